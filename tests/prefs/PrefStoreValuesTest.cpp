// Typed values, defaults and keys, on both the file store and the in-memory one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <memory>

#include "PrefsTestSupport.h"
#include "common/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace rh {
namespace {

enum class Backend { File, Memory };
// GoogleTest finds this by argument-dependent lookup, so a failure message names the backend
// instead of printing the enum's raw bytes.
void PrintTo(Backend b, std::ostream* os) { *os << (b == Backend::File ? "File" : "Memory"); }

// A test written with TEST_P on this fixture runs once per Backend value, with a new directory and
// a new store for each run, so keys written by one test are not there for the next.
class PrefStoreValues : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        store_ = GetParam() == Backend::File ? PrefStore::open(dir_.path()) : PrefStore::openInMemory();
        // A store without a file reports an empty path. PrefStore::open can fall back to memory
        // when the file is unusable, and without this check the File runs would then pass without
        // ever touching a file.
        ASSERT_EQ(store_->file().empty(), GetParam() == Backend::Memory);
    }
    test::TempDir dir_;
    // Declared after dir_ so that it is destroyed first: the store is gone before its directory is
    // removed.
    std::unique_ptr<PrefStore> store_;
};

TEST_P(PrefStoreValues, NeverWrittenKeysReadAsTheDefault) {
    EXPECT_FALSE(store_->hasKey("first"));
    // Without a second argument the defaults are 0, 0.0f and the empty string.
    EXPECT_EQ(store_->getInt("first"), 0);
    EXPECT_EQ(store_->getFloat("Volume"), 0.0f);
    EXPECT_EQ(store_->getString("P_name"), "");
    EXPECT_EQ(store_->getInt("UnlockLevel", 7), 7);
    EXPECT_EQ(store_->getFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(store_->getString("P_name", "nobody"), "nobody");
    EXPECT_FALSE(store_->hasKey("first"));  // reading does not create the key
}

TEST_P(PrefStoreValues, WrittenValuesReadBackExactlyAndOverwrite) {
    ASSERT_TRUE(store_->setInt("Cash", 1000));
    // The two ends of the int range, where a narrowing or sign mistake in the storage would show
    // first.
    ASSERT_TRUE(store_->setInt("Low", INT_MIN));
    ASSERT_TRUE(store_->setInt("High", INT_MAX));
    ASSERT_TRUE(store_->setFloat("Volume", 0.7f));
    ASSERT_TRUE(store_->setString("P_name", "Kato"));
    ASSERT_TRUE(store_->setString("Empty", ""));
    // The default passed here differs from the stored value, so a read that wrongly fell back to
    // it would give 5 and fail.
    EXPECT_EQ(store_->getInt("Cash", 5), 1000);
    EXPECT_EQ(store_->getInt("Low"), INT_MIN);
    EXPECT_EQ(store_->getInt("High"), INT_MAX);
    EXPECT_EQ(store_->getFloat("Volume", 1.0f), 0.7f);
    EXPECT_EQ(store_->getString("P_name"), "Kato");
    // An empty string that was stored counts as a value; the default is only for a missing key or
    // another type.
    EXPECT_EQ(store_->getString("Empty", "default"), "");
    EXPECT_TRUE(store_->hasKey("Empty"));

    ASSERT_TRUE(store_->setInt("Cash", 250));
    ASSERT_TRUE(store_->setFloat("Volume", 0.0f));
    ASSERT_TRUE(store_->setString("P_name", "Rin"));
    EXPECT_EQ(store_->getInt("Cash"), 250);
    // The stored zero must win over the default 1.0f, so zero cannot double as a sign for
    // "missing".
    EXPECT_EQ(store_->getFloat("Volume", 1.0f), 0.0f);
    EXPECT_EQ(store_->getString("P_name"), "Rin");
}

TEST_P(PrefStoreValues, ReadingWithAnotherTypeGivesTheDefault) {
    store_->setInt("int", 3);
    store_->setFloat("float", 0.25f);
    store_->setString("string", "12");  // looks like a number, is still a string
    // The stored 3 is not converted to 3.0f. The default -1.0f is unlike any converted value,
    // which tells the two outcomes apart.
    EXPECT_EQ(store_->getFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store_->getString("int", "d"), "d");
    EXPECT_EQ(store_->getInt("float", -1), -1);
    EXPECT_EQ(store_->getString("float"), "");
    EXPECT_EQ(store_->getInt("string", -1), -1);
    EXPECT_EQ(store_->getFloat("string"), 0.0f);
    // A whole-number float stays a float.
    store_->setFloat("whole", 2.0f);
    // Storage that turned 2.0f into the integer 2 would return 2 here instead of -1.
    EXPECT_EQ(store_->getInt("whole", -1), -1);
    EXPECT_EQ(store_->getFloat("whole"), 2.0f);
    // Writing another type replaces the old type.
    store_->setString("int", "now text");
    // One key holds one value: after the string is written, the earlier 3 can no longer be read as
    // an integer.
    EXPECT_EQ(store_->getInt("int", -1), -1);
    EXPECT_EQ(store_->getString("int"), "now text");
}

TEST_P(PrefStoreValues, NanFloatReadsAsTheDefault) {
    ASSERT_TRUE(store_->setFloat("Volume", std::nanf("")));
    // The key exists although its value cannot be read back, so hasKey being true does not promise
    // that a getter returns something other than its default.
    EXPECT_TRUE(store_->hasKey("Volume"));
    EXPECT_EQ(store_->getFloat("Volume", 0.7f), 0.7f);
}

TEST_P(PrefStoreValues, KeysAreCaseSensitive) {
    store_->setInt("Cash", 1);
    store_->setInt("cash", 2);
    store_->setInt("CASH", 3);
    EXPECT_EQ(store_->getInt("Cash"), 1);
    EXPECT_EQ(store_->getInt("cash"), 2);
    EXPECT_EQ(store_->getInt("CASH"), 3);
    EXPECT_FALSE(store_->hasKey("cASH"));
}

TEST_P(PrefStoreValues, KeysAndValuesWithSqlMetacharactersRoundTripVerbatim) {
    // Besides quotes and comment marks, the list has the wildcards of LIKE and GLOB, a string that
    // looks like a bound parameter (?1), and the empty string, which is a valid key.
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "\" OR 1=1 --",
        "%_*?[]",
        "semi;colon",
        "back\\slash",
        "new\nline",
        "  spaced  ",
        "",
        "ключ 🥊",
        "?1",
    };
    for (size_t i = 0; i < keys.size(); ++i) {
        // Each value joins its key with the next one, and the modulo wraps the last around to the
        // first: "?1" stores "?1|it's". The values therefore differ from one another and carry the
        // same awkward characters as the keys.
        ASSERT_TRUE(store_->setString(keys[i], keys[i] + "|" + keys[(i + 1) % keys.size()])) << keys[i];
        ASSERT_TRUE(store_->setInt(keys[i] + "#n", int(i)));
    }
    // Reading starts only after all the writes, so a key that had overwritten another would be
    // noticed.
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store_->getString(keys[i]), keys[i] + "|" + keys[(i + 1) % keys.size()]) << keys[i];
        EXPECT_EQ(store_->getInt(keys[i] + "#n", -1), int(i)) << keys[i];
    }
    EXPECT_FALSE(store_->hasKey("its"));
    // The table is still there and still answers ordinary keys.
    ASSERT_TRUE(store_->setInt("Cash", 5));
    EXPECT_EQ(store_->getInt("Cash"), 5);
}

TEST_P(PrefStoreValues, AnotherTypeIsWarnedOnceForEachKey) {
    store_->setFloat("Cash", 12.5f);
    store_->setString("Level", "3");
    // Capturing starts after the writes, so the counts below cover the reads alone.
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store_->getInt("Cash", 4), 4);
        EXPECT_EQ(store_->getInt("Level"), 0);
    }
    // Three rounds make six mismatched reads, but a key warns only the first time, which leaves
    // one entry for Cash and one for Level.
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_TRUE(log.contains("'Cash' holds a float, read as an integer", LogLevel::Warning));
    EXPECT_TRUE(log.contains("'Level' holds a string, read as an integer", LogLevel::Warning));
    // Reads of the stored type and keys never written stay silent.
    EXPECT_EQ(store_->getFloat("Cash"), 12.5f);
    EXPECT_EQ(store_->getInt("Never"), 0);
    EXPECT_EQ(log.entries().size(), 2u);
}

TEST_P(PrefStoreValues, BatchStoresEveryValueWithItsType) {
    ASSERT_TRUE(store_->setInt("Cash", 1000));
    // Committing an empty batch counts as success.
    EXPECT_TRUE(store_->commit(PrefStore::Batch()));
    // The batch mixes new keys with Cash, which already holds 1000, so it must overwrite as well
    // as insert.
    ASSERT_TRUE(store_->commit(PrefStore::Batch()
                                   .setInt("Player3", 1)
                                   .setInt("Cash", 400)
                                   .setFloat("Volume", 0.5f)
                                   .setString("P_name", "Kato")));
    EXPECT_EQ(store_->getInt("Player3"), 1);
    EXPECT_EQ(store_->getInt("Cash"), 400);
    EXPECT_EQ(store_->getFloat("Volume"), 0.5f);
    EXPECT_EQ(store_->getString("P_name"), "Kato");
}

// The lambda supplies the last part of the test name, giving for example
// Backends/PrefStoreValues.KeysAreCaseSensitive/File.
INSTANTIATE_TEST_SUITE_P(Backends, PrefStoreValues, ::testing::Values(Backend::File, Backend::Memory),
                         [](const auto& info) { return info.param == Backend::File ? "File" : "Memory"; });

// Integers written by something other than the game (an edited or damaged
// file) may not fit an int: they are out of range and read as the default.
TEST(PrefStoreRange, StoredIntegersOutside32BitsReadAsTheDefaultWithAWarning) {
    test::TempDir dir;
    // Opening creates the file and its prefs table. The returned store is a temporary that is
    // destroyed at the end of this statement, before the direct SQLite connection below writes its
    // rows.
    PrefStore::open(dir.path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('max', 2147483647), ('above', 2147483648), "
                           "('min', -2147483648), ('below', -2147483649), ('huge', 4294967297)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = PrefStore::open(dir.path());
    LogCapture log;
    // The values sit on and just past both int limits. 4294967297 is 2^32 + 1, so plain truncation
    // to 32 bits would give a believable 1 instead of the default.
    const std::pair<const char*, int> cases[] = {
        {"max", INT_MAX}, {"above", -1}, {"min", INT_MIN}, {"below", -1}, {"huge", -1}};
    for (auto [key, expected] : cases) {
        EXPECT_EQ(store->getInt(key, -1), expected) << key;
        // An expected -1 marks the rows that do not fit, and just those must have logged a warning
        // naming their key.
        EXPECT_EQ(log.contains(std::string("'") + key + "' holds"), expected == -1) << key;
    }
    EXPECT_TRUE(log.contains("'huge' holds 4294967297, out of range", LogLevel::Warning));
    EXPECT_EQ(log.entries().size(), 3u);
    // A second read of the same key adds nothing, so the count stays at 3: above, below and huge.
    store->getInt("huge");
    EXPECT_EQ(log.entries().size(), 3u) << "once per key";
}

// What the run's dump lists: integers as stored, however wide.
TEST(PrefStoreRange, EntriesListStoredIntegersWhole) {
    test::TempDir dir;
    PrefStore::open(dir.path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    // Neither number fits an int: getInt would give its default for both, while entries() must
    // return them in full 64-bit width.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('Cash', 9000000000), ('Low', -9223372036854775808)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The store is a temporary here, but the list is held by value and outlives it.
    auto entries = PrefStore::open(dir.path())->entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "Cash");
    // std::get throws if the variant holds another type, so this checks the stored type as well as
    // the number.
    EXPECT_EQ(std::get<long long>(entries[0].value), 9000000000LL);
    EXPECT_EQ(std::get<long long>(entries[1].value), LLONG_MIN);
}

// A file made by something else may have a prefs table without NOT NULL on
// its key: rows with a NULL or blob key cannot be read by any key and are
// left out of the list with one warning, the others listed as usual.
TEST(PrefStoreForeignRows, KeysThatAreNotTextAreLeftOutWithOneWarning) {
    test::TempDir dir;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    // SQLite accepts NULL in a primary key that is not INTEGER unless NOT NULL is declared, and
    // treats NULLs as distinct, so both NULL rows go in. The blob key also stays a blob, since
    // TEXT affinity converts numbers but not blobs.
    ASSERT_EQ(
        sqlite3_exec(db,
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                     "PRAGMA application_id = 1380470854; PRAGMA user_version = 1;"
                     "INSERT INTO prefs VALUES (NULL, 5), (NULL, 6), (x'00ff', 3), ('Cash', 7), (12, 8);",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    auto store = PrefStore::open(dir.path());
    ASSERT_FALSE(store->readOnly());
    LogCapture log;
    auto entries = store->entries();
    ASSERT_EQ(entries.size(), 2u) << "the integer key 12 is stored as text by the TEXT column";
    // The list is ordered by key, not by insertion: Cash was inserted before 12, but digits sort
    // ahead of letters.
    EXPECT_EQ(entries[0].key, "12");
    EXPECT_EQ(entries[1].key, "Cash");
    EXPECT_EQ(store->getInt("Cash"), 7);
    // The two NULL keys and the blob key make the 3 rows of the message, reported together in a
    // single entry.
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(
        log.contains("3 rows have a key that is not text (the first: NULL); left out", LogLevel::Warning));
}

TEST(PrefStoreMemory, EachInMemoryStoreIsSeparate) {
    // Both stores are alive at the same time, so a shared in-memory database would let b see the
    // key written through a.
    auto a = PrefStore::openInMemory();
    auto b = PrefStore::openInMemory();
    a->setInt("Cash", 10);
    EXPECT_FALSE(b->hasKey("Cash"));
}

TEST(PrefKeys, PlayerKeyIsPlayerFollowedByTheDecimalIndex) {
    const std::pair<int, const char*> cases[] = {
        {0, "Player0"}, {7, "Player7"}, {10, "Player10"}, {12, "Player12"}, {105, "Player105"}};
    for (auto [index, key] : cases) EXPECT_EQ(prefkeys::playerKey(index), key);
}

}  // namespace
}  // namespace rh
