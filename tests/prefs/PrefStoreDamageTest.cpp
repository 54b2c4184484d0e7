// A store file that SQLite finds corrupt or not a database is moved aside,
// never deleted, and the game starts with empty preferences after one logged
// error. A sound database that is not a preference file of this version is
// left exactly as it is.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <ostream>
#include <regex>
#include <set>

#include "PrefsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace rh {
namespace {
namespace fs = std::filesystem;

// Local time as year down to second with leading zeros, so comparing two stamps as strings
// compares their times. It has to match the form of the stamp in the damaged files' names.
std::string nowStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// sqlite3_exec runs the statements one after another and stops at the first that fails. The
// connection is closed again before the store under test opens the file.
void runSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Files in dir whose names start with "prefs.sqlite.damaged-" and end in `tail`.
std::vector<fs::path> damagedFiles(const fs::path& dir, const std::string& tail = "") {
    // The optional number tells apart files set aside within the same second. It stands before
    // -wal or -shm, so a side file's name is still the main file's name plus its ending.
    static const std::regex name(R"(prefs\.sqlite\.damaged-\d{8}-\d{6}(-\d+)?(-wal|-shm)?)");
    std::vector<fs::path> found;
    for (auto& entry : fs::directory_iterator(dir)) {
        std::string n = entry.path().filename().string();
        if (n.starts_with("prefs.sqlite.damaged-")) {
            EXPECT_TRUE(std::regex_match(n, name)) << n;
            bool hasSide = n.ends_with("-wal") || n.ends_with("-shm");
            // An empty tail selects the main files and leaves the side files out.
            if (tail.empty() ? !hasSide : n.ends_with(tail)) found.push_back(entry.path());
        }
    }
    // Directory iteration has no set order.
    std::sort(found.begin(), found.end());
    return found;
}

// Returns pointers to the captured entries, so the result must not be used after the log is
// cleared.
std::vector<const LogEntry*> errors(const LogCapture& log) {
    std::vector<const LogEntry*> out;
    for (auto& e : log.entries())
        if (e.level == LogLevel::Error) out.push_back(&e);
    return out;
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> make;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class PrefStoreDamage : public ::testing::TestWithParam<Damage> {
protected:
    test::TempDir dir_;
    fs::path file_ = dir_.path() / "prefs.sqlite";
};

TEST_P(PrefStoreDamage, FileIsMovedAsideWithOneErrorAndAFreshStoreStarts) {
    GetParam().make(file_);
    const std::string before = test::readFile(file_);
    // Taken before and after open(), the two stamps bracket the one in the file name even if the
    // second changes in between.
    const std::string earliest = nowStamp();

    // Starts after the damage is done, so what a store opened by make() may log is not counted.
    LogCapture log;
    auto store = PrefStore::open(dir_.path());
    const std::string latest = nowStamp();

    auto errs = errors(log);
    ASSERT_EQ(errs.size(), 1u);
    EXPECT_NE(errs[0]->text.find(file_.string()), std::string::npos) << errs[0]->text;

    auto aside = damagedFiles(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    const std::string stamp =
        aside[0].filename().string().substr(std::string("prefs.sqlite.damaged-").size());
    EXPECT_LE(earliest, stamp);
    EXPECT_GE(latest, stamp);
    EXPECT_TRUE(test::readFile(aside[0]) == before) << "the damaged file must be kept as it was";
    EXPECT_NE(errs[0]->text.find(aside[0].filename().string()), std::string::npos) << errs[0]->text;

    // The fresh store is a real file, empty, and keeps what is written to it.
    EXPECT_EQ(store->file(), file_);
    EXPECT_FALSE(store->hasKey("Cash"));
    ASSERT_TRUE(store->setInt("Cash", 1000));
    // The first store is closed before the file is opened again, so the value read back comes from
    // disk.
    store.reset();
    log.clear();
    store = PrefStore::open(dir_.path());
    EXPECT_EQ(store->getInt("Cash"), 1000);
    EXPECT_TRUE(errors(log).empty());
}

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const fs::path& file) {
         std::string bytes;
         // The first byte is 11, not the 'S' that starts an SQLite header. As 37 is odd, 256 bytes
         // in a row run through all byte values.
         for (int i = 0; i < 5000; ++i) bytes += char((i * 37 + 11) % 256);
         test::writeFile(file, bytes);
     }},
    {"TextFile", [](const fs::path& file) { test::writeFile(file, "Cash=1000\nSound=1\n"); }},
    {"CorruptPage",
     [](const fs::path& file) {
         {
             auto store = PrefStore::open(file.parent_path());
             // 400 values of 100 characters are 40,000 bytes, enough to fill well over the three
             // pages checked for below.
             for (int i = 0; i < 400; ++i) store->setString("key" + std::to_string(i), std::string(100, 'x'));
         }  // closing the last connection folds the log back into the file
         std::string bytes = test::readFile(file);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 8191, the second page at a page size of 4096. The header in
         // the first page stays whole, so the file still looks like a database.
         for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = char(0xA5 ^ i);
         test::writeFile(file, bytes);
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, PrefStoreDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// A suite of its own, so that these tests get the foreign files and not the damaged ones.
class PrefStoreForeign : public PrefStoreDamage {};

TEST_P(PrefStoreForeign, FileIsLeftAsItIsWithOneErrorAndChangesLastForTheRun) {
    GetParam().make(file_);
    const std::string before = test::readFile(file_);
    LogCapture log;
    auto store = PrefStore::open(dir_.path());
    ASSERT_EQ(errors(log).size(), 1u);
    EXPECT_NE(errors(log)[0]->text.find("left as it is"), std::string::npos) << errors(log)[0]->text;
    EXPECT_TRUE(damagedFiles(dir_.path()).empty());
    EXPECT_TRUE(store->readOnly());
    // The false return says that nothing was saved, yet the next read gives 10: the change is kept
    // in memory while the store lives.
    EXPECT_FALSE(store->setInt("Cash", 10));
    EXPECT_EQ(store->getInt("Cash"), 10);
    // Closed before the comparison, so a write made on closing would show up as well.
    store.reset();
    EXPECT_TRUE(test::readFile(file_) == before) << "the file must be kept as it was";
}

const Damage kForeignFiles[] = {
    {"AnotherProgramsDatabase",
     [](const fs::path& file) { runSql(file, "CREATE TABLE scores (name TEXT, points INTEGER);"); }},
    {"PrefsTableWithOtherColumns",
     [](const fs::path& file) {
         runSql(file,
                "CREATE TABLE prefs (key TEXT, type INTEGER, value TEXT);"
                "PRAGMA application_id = 1380470854; PRAGMA user_version = 1;");
     }},
    {"NewerSchemaVersion",
     [](const fs::path& file) {
         auto store = PrefStore::open(file.parent_path());
         store->setInt("Cash", 5);
         // Closed first, so runSql() changes the version of a finished file that is otherwise a
         // valid store.
         store.reset();
         runSql(file, "PRAGMA user_version = 9;");
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, PrefStoreForeign, ::testing::ValuesIn(kForeignFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefStoreDamageSideFiles, LogAndIndexFilesMoveWithTheDamagedFile) {
    test::TempDir dir;
    test::writeFile(dir.path() / "prefs.sqlite", std::string(3000, '\x5a'));
    test::writeFile(dir.path() / "prefs.sqlite-wal", "old log");
    test::writeFile(dir.path() / "prefs.sqlite-shm", "old index");
    LogCapture log;
    auto store = PrefStore::open(dir.path());
    EXPECT_EQ(errors(log).size(), 1u);

    auto main = damagedFiles(dir.path());
    ASSERT_EQ(main.size(), 1u);
    // SQLite looks for a log under the database's name plus -wal, so the log belongs to the moved
    // file only if it takes over the whole new name.
    EXPECT_EQ(test::readFile(main[0].string() + "-wal"), "old log");
    // SQLite rebuilds the index from the log whenever it opens one; only its name matters.
    EXPECT_TRUE(fs::exists(main[0].string() + "-shm"));
    EXPECT_TRUE(store->setInt("Cash", 1));
}

TEST(PrefStoreDamageSideFiles, TwoDamagedFilesInOneSecondKeepBoth) {
    test::TempDir dir;
    for (const char* junk : {"first junk", "second junk"}) {
        test::writeFile(dir.path() / "prefs.sqlite", std::string(junk) + std::string(2000, '!'));
        // The store closes at the end of the round, so the second round overwrites the fresh file
        // it left behind. Should the clock tick over in between, the stamps differ and the test
        // still holds.
        auto store = PrefStore::open(dir.path());
    }
    auto aside = damagedFiles(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    // Compared as a set because the order of the names doesn't matter; the same content twice
    // would leave one element and fail.
    std::set<std::string> contents{test::readFile(aside[0]).substr(0, 5),
                                   test::readFile(aside[1]).substr(0, 5)};
    EXPECT_EQ(contents, (std::set<std::string>{"first", "secon"}));
}

}  // namespace
}  // namespace rh
