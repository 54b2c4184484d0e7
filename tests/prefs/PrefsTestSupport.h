#pragma once
// Temporary directories and helper processes for the preference store tests.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rh::test {

// A fresh directory under the system temp dir, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rh-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The "[error] ..." (or other level's) lines of a log written by a helper process.
inline std::vector<std::string> errorLines(const std::filesystem::path& log,
                                           const std::string& level = "error") {
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("[" + level + "] ")) lines.push_back(line);
    return lines;
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The helper program where another user may run it. The checkout may sit
// under a folder only its owner can enter (root's home is one), so for a run
// as another user the program is copied, once, into a temporary folder that
// anyone may read; the folder goes when the tests end.
inline const std::string& helperForAnyUser() {
    static const std::string path = [] {
        static TempDir dir;
        namespace fs = std::filesystem;
        const fs::path copy = dir.path() / "prefs_test_helper";
        fs::copy_file(RH_PREFS_TEST_HELPER, copy);
        if (chmod(dir.path().c_str(), 0755) != 0 || chmod(copy.c_str(), 0755) != 0) std::abort();
        return copy.string();
    }();
    return path;
}

// The test helper program running as a separate process, its standard output
// read through a pipe. Its log (standard error) goes to errorLog when one is
// given, else to the test's own standard error.
class HelperProcess {
public:
    // With runAs set the helper runs as that user (the test runs as root).
    explicit HelperProcess(const std::vector<std::string>& args, const std::filesystem::path& errorLog = {},
                           std::optional<std::pair<uid_t, gid_t>> runAs = std::nullopt) {
        const std::string program = runAs ? helperForAnyUser() : std::string(RH_PREFS_TEST_HELPER);
        int fds[2];
        if (pipe(fds) != 0) std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            if (!errorLog.empty()) {
                int err = ::open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (err < 0) _exit(126);
                dup2(err, STDERR_FILENO);
                close(err);
            }
            if (runAs && (setgroups(0, nullptr) != 0 || setgid(runAs->second) != 0 ||
                          setuid(runAs->first) != 0 || chdir("/") != 0))
                _exit(125);
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
    }
    ~HelperProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // One line of output without its newline; false at end of output.
    bool readLine(std::string& line) {
        line.clear();
        char c;
        while (read(out_, &c, 1) == 1) {
            if (c == '\n') return true;
            line += c;
        }
        return !line.empty();
    }

    std::string readAll() {
        std::string all, line;
        while (readLine(line)) all += line + "\n";
        return all;
    }

    void kill(int sig) { ::kill(pid_, sig); }

    // Exit code, or 128 + signal number when killed.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// Runs the helper to the end: its output, and its exit code in *code.
inline std::string runHelper(const std::vector<std::string>& args, int* code,
                             const std::filesystem::path& errorLog = {},
                             std::optional<std::pair<uid_t, gid_t>> runAs = std::nullopt) {
    HelperProcess child(args, errorLog, runAs);
    std::string out = child.readAll();
    *code = child.wait();
    return out;
}

}  // namespace rh::test
