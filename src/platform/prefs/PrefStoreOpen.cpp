// Where the preference file lives, and what happens when it cannot be used.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <thread>

#include "PrefDatabase.h"
#include "PrefStore.h"
#include "platform/core/Log.h"

namespace rh {
namespace fs = std::filesystem;

namespace {

const char* envValue(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

std::string timestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Holds an exclusive lock on the data directory while it lives (released by
// the kernel too if the process dies). Without a lock (a directory that cannot
// be opened, a file system without flock) the store is opened all the same.
// heldByOther() is true when another process kept it for longer than the wait.
class DirectoryLock {
public:
    DirectoryLock(const fs::path& dir, std::chrono::milliseconds wait)
        : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) return;
            if (std::chrono::steady_clock::now() >= deadline) {
                heldByOther_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~DirectoryLock() {
        if (fd_ >= 0) close(fd_);
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    bool heldByOther() const { return heldByOther_; }

private:
    int fd_;
    bool heldByOther_ = false;
};

// Why this process may not write the store, or "" when it may. Root may
// write whatever the mode bits say; access() knows that.
std::string whyNotWritable(const fs::path& dir, const fs::path& file) {
    std::error_code ec;
    if (fs::exists(file, ec) && ::access(file.c_str(), W_OK) != 0) return "the file is read-only";
    if (::access(dir.c_str(), W_OK) != 0) return "its folder is read-only";
    return {};
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    return file.parent_path() / (file.filename().string() + suffix);
}

// Renames the damaged file (and the log and index SQLite keeps next to it) to
// prefs.sqlite.damaged-YYYYMMDD-HHMMSS, adding -2, -3... when two break within
// one second. Nothing is deleted: the player's old progress stays on disk.
fs::path moveAside(const fs::path& file, std::error_code& ec) {
    std::string base = ".damaged-" + timestampNow();
    fs::path target = withSuffix(file, base);
    for (int n = 2; fs::exists(target) || fs::exists(withSuffix(target, "-wal")); ++n)
        target = withSuffix(file, base + "-" + std::to_string(n));
    fs::rename(file, target, ec);
    if (ec) return {};
    for (const char* side : {"-wal", "-shm"}) {
        fs::path from = withSuffix(file, side);
        std::error_code sideEc;
        if (fs::exists(from, sideEc)) fs::rename(from, withSuffix(target, side), sideEc);
    }
    return target;
}

}  // namespace

fs::path PrefStore::defaultDirectory() {
    if (const char* dir = envValue("ROUNDHOUSE_DATA_DIR")) return dir;
    // Relative XDG paths are invalid by the XDG rules and are ignored.
    if (const char* xdg = envValue("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "roundhouse";
    if (const char* home = envValue("HOME")) return fs::path(home) / ".local" / "share" / "roundhouse";
    return fs::current_path() / "roundhouse";
}

std::unique_ptr<PrefStore> PrefStore::openInMemory() {
    sqlite3* db = prefdb::openMemory();
    if (!db) {
        logError("Preference store: cannot create an in-memory database");
        return transient();
    }
    return std::unique_ptr<PrefStore>(new PrefStore(db, {}, true));
}

// Nothing to read, changes kept for this run only.
std::unique_ptr<PrefStore> PrefStore::transient() {
    return std::unique_ptr<PrefStore>(new PrefStore(nullptr, {}, false));
}

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& dir, std::chrono::milliseconds lockWait) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path file = dir / kFileName;
    if (!fs::is_directory(dir, ec)) {
        logError("Preference store " + file.string() + ": cannot create the directory (" + ec.message() +
                 "); preferences will not be kept after this run");
        return transient();
    }

    // Game processes open the file one at a time; once open they share it
    // freely. SQLite finds a file's journal and log by name, so a process that
    // had the damaged file open while another moved it aside would take the
    // fresh file's journal for its own: it would roll it back into the file
    // moved aside (truncating the player's old data) or delete the fresh
    // file's log. The lock also keeps two processes from setting up one fresh
    // file at once, and makes sure only one of them moves a damaged file. A
    // process that cannot get the lock in time only reads the file.
    DirectoryLock lock(dir, lockWait);
    std::string notWritable = whyNotWritable(dir, file);
    if (lock.heldByOther())
        notWritable =
            "another process has been opening it for longer than " + std::to_string(lockWait.count()) + " ms";
    const bool existed = fs::exists(file, ec);
    prefdb::OpenResult result =
        prefdb::openFile(file, lockWait, notWritable.empty(), notWritable, lock.heldByOther());
    switch (result.status) {
        case prefdb::OpenStatus::Ok:
            sqlite3_busy_timeout(result.db, int(std::max(lockWait, kWriteWait).count()));
            return std::unique_ptr<PrefStore>(new PrefStore(result.db, file, true));
        case prefdb::OpenStatus::ReadOnly:
            logWarning("Preference store " + file.string() + " opens read-only (" + result.reason +
                       "): saved progress is read, changes are kept for this run only");
            return std::unique_ptr<PrefStore>(new PrefStore(result.db, file, false));
        case prefdb::OpenStatus::Damaged:
            if (existed && !lock.heldByOther() && notWritable != "its folder is read-only")
                return replaceDamaged(file, result.reason, lockWait);
            break;
        case prefdb::OpenStatus::Foreign:
            logError("Preference store " + file.string() + " cannot be used (" + result.reason +
                     "); it is left as it is, and preferences will not be kept after this run");
            return transient();
        case prefdb::OpenStatus::Failed:
            break;
    }
    logError("Preference store " + file.string() + " cannot be used (" + result.reason +
             "); preferences will not be kept after this run");
    return transient();
}

// Logs exactly one error line, whatever happens.
std::unique_ptr<PrefStore> PrefStore::replaceDamaged(const fs::path& file, const std::string& reason,
                                                     std::chrono::milliseconds lockWait) {
    std::error_code ec;
    fs::path aside = moveAside(file, ec);
    if (ec) {
        logError("Preference store " + file.string() + " cannot be used (" + reason +
                 "; cannot move it aside: " + ec.message() +
                 "); preferences will not be kept after this run");
        return transient();
    }
    std::string moved =
        "Preference store " + file.string() + " is damaged (" + reason + "); moved it to " + aside.string();
    prefdb::OpenResult result = prefdb::openFile(file, lockWait, true);
    if (result.status != prefdb::OpenStatus::Ok) {
        sqlite3_close_v2(result.db);
        logError(moved + "; a fresh file cannot be made either (" + result.reason +
                 "); preferences will not be kept after this run");
        return transient();
    }
    logError(moved + " and started with empty preferences");
    sqlite3_busy_timeout(result.db, int(std::max(lockWait, kWriteWait).count()));
    return std::unique_ptr<PrefStore>(new PrefStore(result.db, file, true));
}

}  // namespace rh
