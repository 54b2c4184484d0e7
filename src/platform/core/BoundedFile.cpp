/*
 * Loads whole files under a byte cap and cuts text into lines under two further caps. Both
 * readBoundedFile overloads go through readInto, which opens the path, checks kind and size on the
 * open descriptor, then reads to the end. Failures return false with a message in err; success
 * leaves err as it was.
 */
#include "platform/core/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rh {

namespace {

// Reached only after S_ISREG has failed, so the last line covers whatever the tests above it
// leave.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "not an ordinary file";
}

// Closes the descriptor on each return path of readInto; copying is deleted because two owners
// would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

template <class Buffer>
bool readInto(const std::string& path, std::size_t maxBytes, Buffer& out, std::string& err) {
    out.clear();
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        err = path + ": cannot open file (" + std::strerror(errno) + ")";
        return false;
    }
    // fstat asks about the file already open, so kind and size belong to what will be read even if
    // the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        err = path + ": cannot read file (" + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        err = path + ": " + kindOf(st.st_mode) + ", not a file";
        return false;
    }
    const auto tooLarge = [&](unsigned long long size) {
        err =
            path + ": file of " + std::to_string(size) + " bytes is larger than " + std::to_string(maxBytes);
        return false;
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge(st.st_size);
    // A file still growing is read up to one byte past the cap, no further.
    out.resize(std::size_t(st.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        // A full buffer must grow before the next read, as a read of zero bytes would look like
        // end of file. From 1 byte it grows to 4098, or to the cap plus one if that is less.
        if (used == out.size()) {
            if (used > maxBytes) return tooLarge(used);
            out.resize(std::min(maxBytes + 1, used * 2 + 4096));
        }
        const ssize_t n = ::read(fd.get(), out.data() + used, out.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = path + ": cannot read file (" + std::strerror(errno) + ")";
            return false;
        }
        if (n == 0) break;
        used += std::size_t(n);
    }
    if (used > maxBytes) return tooLarge(used);
    out.resize(used);
    return true;
}

}  // namespace

bool readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& err) {
    return readInto(path, maxBytes, out, err);
}

bool readBoundedFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& out,
                     std::string& err) {
    return readInto(path, maxBytes, out, err);
}

// "a\r\nb\n" gives "a" and "b": a final newline adds no empty line, and empty text gives no lines.
// The length test leaves out the dropped '\r'. After a refusal, lines keeps those accepted before
// it.
bool splitBoundedLines(const std::string& text, std::size_t maxLineBytes, std::size_t maxLines,
                       std::vector<std::string>& lines, std::string& err) {
    lines.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t length = end - start;
        if (length > 0 && text[end - 1] == '\r') --length;
        if (lines.size() == maxLines) {
            err = "more than " + std::to_string(maxLines) + " lines";
            return false;
        }
        if (length > maxLineBytes) {
            err = "line " + std::to_string(lines.size() + 1) + ": longer than " +
                  std::to_string(maxLineBytes) + " bytes";
            return false;
        }
        lines.emplace_back(text, start, length);
        start = end + 1;
    }
    return true;
}

}  // namespace rh
