// A store the game may read but not write keeps the player's progress: it is
// read as it is, changes last for the run only, and nothing is renamed.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "PrefsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace rh {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Checks that a store which can be read but not written opens read-only, holds changes for the run
// and leaves its file alone. The permission tests write a store, hand it to a user without root
// rights and run the helper as that user, reading its warnings from a log file. The lock tests
// stay in this process: a second handle holds a write transaction or the folder's lock while
// PrefStore::open is given a short wait. Counting entries by level shows that opening warns once
// and that refused writes share one further warning.
size_t count(const LogCapture& log, LogLevel level) {
    size_t n = 0;
    for (auto& e : log.entries()) n += e.level == level;
    return n;
}

std::vector<std::string> dirNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    return names;
}

// Files moved aside carry "damaged" in their names, so a match means that a store which was merely
// read-only was taken for a broken one.
bool anyDamaged(const fs::path& dir) {
    for (auto& n : dirNames(dir))
        if (n.find("damaged") != std::string::npos) return true;
    return false;
}

// Permissions mean nothing to root: as root the helper runs as "nobody".
struct Runner {
    // Empty when the test is not root: the helper then keeps the current user, and uid and gid
    // stay the caller's own.
    std::optional<std::pair<uid_t, gid_t>> runAs;
    uid_t uid = geteuid();
    gid_t gid = getegid();
    bool available = true;
};

// Only root without a "nobody" account gives available = false, and callers must then skip. The
// ids are copied out because getpwnam returns storage that a later call may overwrite.
Runner nonRootRunner() {
    Runner r;
    if (geteuid() != 0) return r;
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) {
        r.available = false;
        return r;
    }
    r.runAs = std::make_pair(nobody->pw_uid, nobody->pw_gid);
    r.uid = nobody->pw_uid;
    r.gid = nobody->pw_gid;
    return r;
}

// A failed ASSERT returns from this function only: the test is marked as failed, but the caller
// carries on.
void own(const fs::path& path, const Runner& r, mode_t mode) {
    ASSERT_EQ(chown(path.c_str(), r.uid, r.gid), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

struct Permissions {
    const char* name;
    mode_t folder;
    mode_t file;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name instead of as raw
// bytes.
void PrintTo(const Permissions& p, std::ostream* os) { *os << p.name; }

class PrefStoreReadOnly : public ::testing::TestWithParam<Permissions> {
protected:
    // The store is written while everything is still writable and closed by the inner block, so
    // bytes_ is the file at rest. The modes are cut last, since after that the store could not be
    // created.
    void SetUp() override {
        runner_ = nonRootRunner();
        if (!runner_.available) GTEST_SKIP() << "running as root with no 'nobody' user to drop to";
        {
            auto store = PrefStore::open(data_);
            ASSERT_TRUE(store->setInt("Cash", 1234));
            ASSERT_TRUE(store->setString("P_name", "Kato"));
        }
        bytes_ = test::readFile(data_ / "prefs.sqlite");
        // mkdtemp makes the directory 0700, so without this a helper running as another user could
        // not reach data_ inside it.
        own(tmp_.path(), runner_, 0755);
        own(data_, runner_, GetParam().folder);
        own(data_ / "prefs.sqlite", runner_, GetParam().file);
    }
    // Without write permission on the folder, a test that is not root could not delete the file in
    // it when tmp_ is destroyed.
    void TearDown() override { chmod(data_.c_str(), 0755); }

    // Runs the helper as the runner; its warnings and errors are in log_.
    std::string helper(std::vector<std::string> args, int* code) {
        // The directory goes right after the command: {"get", "int", "Cash"} becomes get DIR int
        // Cash.
        args.insert(args.begin() + 1, data_.string());
        return test::runHelper(args, code, log_, runner_.runAs);
    }
    // The log is truncated each time a helper starts, so this sees the latest run only.
    std::vector<std::string> lines(const char* level) { return test::errorLines(log_, level); }

    test::TempDir tmp_;
    // Initialised from tmp_, which must therefore stay declared above it. The log lies beside this
    // folder, not in it, so it neither meets the restricted mode nor shows up among the store's
    // files.
    fs::path data_ = tmp_.path() / "data";
    fs::path log_ = tmp_.path() / "helper.log";
    Runner runner_;
    std::string bytes_;
};

TEST_P(PrefStoreReadOnly, ProgressIsReadAndChangesLastOnlyForTheRun) {
    int code = -1;
    EXPECT_EQ(helper({"get", "int", "Cash"}, &code), "1234\n");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(helper({"get", "string", "P_name"}, &code), "Kato\n");
    auto warnings = lines("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("opens read-only"), std::string::npos) << warnings[0];
    EXPECT_TRUE(lines("error").empty());

    // The run reads back what it wrote; the setter says it was not kept.
    EXPECT_EQ(helper({"set-get", "int", "Cash", "5"}, &code), "5 not kept\n");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(lines("warning").size(), 2u) << "the open, and one for the refused change";

    // Many refused writes: still one warning for them.
    helper({"write-range", "k", "20"}, &code);
    EXPECT_EQ(code, 1) << "the writes report that they were not kept";
    EXPECT_EQ(lines("warning").size(), 2u);
    EXPECT_TRUE(lines("error").empty());

    EXPECT_FALSE(anyDamaged(data_));
    EXPECT_TRUE(test::readFile(data_ / "prefs.sqlite") == bytes_) << "the file is left exactly as it was";
    EXPECT_EQ(dirNames(data_), std::vector<std::string>{"prefs.sqlite"}) << "no log or index file is left";

    // Writable again: the next run keeps what it writes.
    chmod(data_.c_str(), 0755);
    chmod((data_ / "prefs.sqlite").c_str(), 0644);
    EXPECT_EQ(helper({"set-get", "int", "Cash", "7"}, &code), "7 kept\n");
    EXPECT_EQ(PrefStore::open(data_)->getInt("Cash"), 7);
}

// A run that crashed left its log behind: a read-only run reads the log too
// where it can, and the index file it had to make does not keep the next run
// from writing.
TEST_P(PrefStoreReadOnly, ALeftOverLogIsReadAndTheNextWritableRunKeepsItsChanges) {
    chmod(data_.c_str(), 0755);
    chmod((data_ / "prefs.sqlite").c_str(), 0644);
    int code = -1;
    {
        // A process killed with its last value only in the log.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data_ / "prefs.sqlite").c_str(), &db), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(
            sqlite3_exec(db, "UPDATE prefs SET value = 4321 WHERE key = 'Cash'", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    fs::remove(data_ / "prefs.sqlite-shm");
    for (const char* f : {"prefs.sqlite", "prefs.sqlite-wal"}) own(data_ / f, runner_, GetParam().file);
    own(data_, runner_, GetParam().folder);
    // SQLite reads a log only through its index file, which a read-only
    // folder cannot hold: there the file is read as it lies on disk.
    const bool folderWritable = GetParam().folder & S_IWUSR;
    EXPECT_EQ(helper({"get", "int", "Cash"}, &code), folderWritable ? "4321\n" : "1234\n");
    chmod(data_.c_str(), 0755);
    for (auto& entry : fs::directory_iterator(data_)) chmod(entry.path().c_str(), 0644);
    EXPECT_EQ(helper({"set-get", "int", "Cash", "7"}, &code), "7 kept\n");
}

// Folder mode, then file mode. One missing write permission, on either the file or the folder, is
// enough to give the same behaviour.
const Permissions kPermissions[] = {
    {"ReadOnlyFile", 0755, 0444},
    {"ReadOnlyFolder", 0555, 0444},
    // SQLite cannot make its log next to the file, so the file is read only.
    {"ReadOnlyFolderWritableFile", 0555, 0644},
};

INSTANTIATE_TEST_SUITE_P(Kinds, PrefStoreReadOnly, ::testing::ValuesIn(kPermissions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreReadOnlyFolder, WithNoFileYetTheRunStartsEmptyAndCreatesNothing) {
    Runner runner = nonRootRunner();
    if (!runner.available) GTEST_SKIP() << "running as root with no 'nobody' user to drop to";
    test::TempDir tmp;
    fs::path data = tmp.path() / "data";
    fs::create_directory(data);
    own(tmp.path(), runner, 0755);
    own(data, runner, 0555);
    int code = -1;
    // The helper exits before printing if file() is empty, so this output also shows that the
    // store still names a file although none exists.
    EXPECT_EQ(test::runHelper({"set-get", data.string(), "int", "Cash", "7"}, &code, tmp.path() / "log",
                              runner.runAs),
              "7 not kept\n");
    EXPECT_TRUE(dirNames(data).empty());
    chmod(data.c_str(), 0755);
}

// Another process in the middle of a long write transaction.
class HeldLock {
public:
    // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would lock nothing until the
    // first statement that needs it.
    explicit HeldLock(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Clearing db_ makes a second call do nothing, so the destructor may follow an explicit
    // release.
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }
    ~HeldLock() { release(); }

private:
    sqlite3* db_ = nullptr;
};

class PrefStoreLock : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PrefStore::open(tmp_.path())->setInt("Cash", 1234)); }
    test::TempDir tmp_;
    fs::path file_ = tmp_.path() / "prefs.sqlite";
};

TEST_F(PrefStoreLock, HeldLongerThanTheWaitOpensReadOnlyWithAWarning) {
    HeldLock lock(file_);
    LogCapture log;
    auto store = PrefStore::open(tmp_.path(), 200ms);
    EXPECT_TRUE(store->readOnly());
    EXPECT_EQ(store->file(), file_) << "the file, not a store in memory";
    EXPECT_TRUE(log.contains("longer than 0.2 s", LogLevel::Warning));
    EXPECT_EQ(count(log, LogLevel::Error), 0u);
    EXPECT_EQ(store->getInt("Cash"), 1234);
    EXPECT_FALSE(store->setInt("Cash", 5));
    EXPECT_FALSE(store->setFloat("Volume", 0.5f));
    EXPECT_EQ(store->getInt("Cash"), 5);
    // One warning for the open and one for both refused writes, although they touch different
    // keys.
    EXPECT_EQ(count(log, LogLevel::Warning), 2u);
    lock.release();
    store.reset();
    EXPECT_EQ(PrefStore::open(tmp_.path())->getInt("Cash"), 1234);
    EXPECT_FALSE(anyDamaged(tmp_.path()));
}

TEST_F(PrefStoreLock, ReleasedWithinTheWaitOpensForWriting) {
    auto lock = std::make_unique<HeldLock>(file_);
    // Lets go after about 100 ms, well within the 2000 ms that open may wait. The thread uses lock
    // by reference, so it is joined before lock goes out of scope.
    std::thread releaser([&] {
        std::this_thread::sleep_for(100ms);
        lock->release();
    });
    LogCapture log;
    auto store = PrefStore::open(tmp_.path(), 2000ms);
    releaser.join();
    EXPECT_FALSE(store->readOnly());
    EXPECT_TRUE(store->setInt("Cash", 5));
    EXPECT_EQ(count(log, LogLevel::Warning) + count(log, LogLevel::Error), 0u);
}

// Another program holding the file in SQLite's exclusive locking mode keeps
// every reader out: after the wait the run reads the file as it lies on disk.
TEST_F(PrefStoreLock, ExclusiveLockOfAnotherProgramStillReadsTheProgressWithinTheWait) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "INSERT INTO prefs VALUES ('Other', 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    auto store = PrefStore::open(tmp_.path());
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, PrefStore::kLockWait + 500ms);
    EXPECT_LE(PrefStore::kLockWait, 2s);
    EXPECT_TRUE(store->readOnly());
    EXPECT_EQ(store->file(), file_) << "the file, not an empty store in memory";
    EXPECT_EQ(store->getInt("Cash"), 1234);
    EXPECT_FALSE(store->hasKey("Other")) << "the other program's uncommitted write is not seen";
    EXPECT_EQ(count(log, LogLevel::Error), 0u);
    EXPECT_TRUE(log.contains("opens read-only", LogLevel::Warning));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.reset();
    EXPECT_FALSE(anyDamaged(tmp_.path()));
    EXPECT_TRUE(PrefStore::open(tmp_.path())->setInt("Cash", 5)) << "writable again once the program let go";
}

// A read-only store takes a batch for the run only, like single writes.
TEST_F(PrefStoreLock, BatchOnAReadOnlyStoreIsReadBackButNotKept) {
    HeldLock lock(file_);
    auto store = PrefStore::open(tmp_.path(), 200ms);
    ASSERT_TRUE(store->readOnly());
    EXPECT_FALSE(store->commit(PrefStore::Batch().setInt("UnlockLevel", 2).setInt("Cash", 1500)));
    EXPECT_EQ(store->getInt("UnlockLevel"), 2);
    EXPECT_EQ(store->getInt("Cash"), 1500);
    lock.release();
    store.reset();
    auto next = PrefStore::open(tmp_.path());
    EXPECT_EQ(next->getInt("Cash"), 1234);
    EXPECT_FALSE(next->hasKey("UnlockLevel"));
}

// Another process stuck while opening the folder (it holds the folder's lock).
TEST_F(PrefStoreLock, FolderLockHeldLongerThanTheWaitOpensReadOnly) {
    // An flock belongs to the open file description, so holding it through this descriptor also
    // blocks a separate open of the folder in the same process. Closing the descriptor releases
    // it.
    int fd = ::open(tmp_.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    LogCapture log;
    auto start = std::chrono::steady_clock::now();
    auto store = PrefStore::open(tmp_.path(), 200ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "waits about the given time, not for ever";
    close(fd);
    EXPECT_TRUE(store->readOnly());
    EXPECT_EQ(store->getInt("Cash"), 1234);
    EXPECT_TRUE(log.contains("opens read-only", LogLevel::Warning));
}

}  // namespace
}  // namespace rh
