// Where the preference file lives, and what happens when it cannot be used.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <system_error>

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
class DirectoryLock {
public:
    explicit DirectoryLock(const fs::path& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~DirectoryLock() {
        if (fd_ >= 0) close(fd_);
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    int fd_;
};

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
        return std::unique_ptr<PrefStore>(new PrefStore(nullptr, {}));
    }
    return std::unique_ptr<PrefStore>(new PrefStore(db, {}));
}

std::unique_ptr<PrefStore> PrefStore::open(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path file = dir / kFileName;
    if (ec) {
        logError("Preference store " + file.string() + ": cannot create the directory (" + ec.message() +
                 "); preferences will not be kept after this run");
        return openInMemory();
    }

    // Game processes open the file one at a time; once open they share it
    // freely. SQLite finds a file's journal and log by name, so a process that
    // had the damaged file open while another moved it aside would take the
    // fresh file's journal for its own: it would roll it back into the file
    // moved aside (truncating the player's old data) or delete the fresh
    // file's log. The lock also keeps two processes from setting up one fresh
    // file at once, and makes sure only one of them moves a damaged file.
    DirectoryLock lock(dir);
    const bool existed = fs::exists(file, ec);
    prefdb::OpenResult result = prefdb::openFile(file);
    if (result.status == prefdb::OpenStatus::Damaged && existed) return replaceDamaged(file, result.reason);
    if (result.status == prefdb::OpenStatus::Ok) return std::unique_ptr<PrefStore>(new PrefStore(result.db, file));
    logError("Preference store " + file.string() + " cannot be used (" + result.reason +
             "); preferences will not be kept after this run");
    return openInMemory();
}

// Logs exactly one error line, whatever happens.
std::unique_ptr<PrefStore> PrefStore::replaceDamaged(const fs::path& file, const std::string& reason) {
    std::error_code ec;
    fs::path aside = moveAside(file, ec);
    if (ec) {
        logError("Preference store " + file.string() + " cannot be used (" + reason +
                 "; cannot move it aside: " + ec.message() + "); preferences will not be kept after this run");
        return openInMemory();
    }
    std::string moved =
        "Preference store " + file.string() + " is damaged (" + reason + "); moved it to " + aside.string();
    prefdb::OpenResult result = prefdb::openFile(file);
    if (result.status != prefdb::OpenStatus::Ok) {
        logError(moved + "; a fresh file cannot be made either (" + result.reason +
                 "); preferences will not be kept after this run");
        return openInMemory();
    }
    logError(moved + " and started with empty preferences");
    return std::unique_ptr<PrefStore>(new PrefStore(result.db, file));
}

}  // namespace rh
