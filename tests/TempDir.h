#pragma once
// A scratch folder of one test: made fresh under the system's temporary
// folder (TMPDIR), with a unique name, and removed with everything in it when
// the test is done, also when the test fails or a folder inside was made
// read-only. Tests that hand a folder to the game or to a child process use
// this rather than a name of their own, so that no run leaves one behind.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace rh::test {

class TempDir {
public:
    // tag names the folder ("rh_<tag>_XXXXXX") so that a leftover says whose it is.
    explicit TempDir(std::string_view tag = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("rh_" + std::string(tag) + "_XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() { removeAll(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& rel) const { return path_ / rel; }
    operator const std::filesystem::path&() const { return path_; }
    std::string string() const { return path_.string(); }

    // Removes a tree, first giving its owner back the right to change every
    // folder in it (a test of read-only data leaves some without it).
    static void removeAll(const std::filesystem::path& root) {
        std::error_code ec;
        if (std::filesystem::remove_all(root, ec) != static_cast<std::uintmax_t>(-1) && !ec) return;
        namespace fs = std::filesystem;
        ::chmod(root.c_str(), S_IRWXU);
        for (auto it =
                 fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), S_IRWXU);
        fs::remove_all(root, ec);
    }

private:
    std::filesystem::path path_;
};

}  // namespace rh::test
