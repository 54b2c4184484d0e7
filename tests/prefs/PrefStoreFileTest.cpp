// Where the store lives, and that its values outlive the process that wrote them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "PrefsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"

namespace rh {
namespace {
namespace fs = std::filesystem;

// Checks where PrefStore puts its file and that values reach another store object or another
// process. The tests work in fresh temporary directories, and a LogCapture made before the open
// under test lets this count show that the open logged no error. The two-process test keeps its
// own store open while the helper program reads and writes the same directory. The default
// directory is checked by swapping environment variables through ScopedEnv, which puts them back
// when it goes out of scope.
size_t errorCount(const LogCapture& log) {
    size_t n = 0;
    for (auto& e : log.entries()) n += e.level == LogLevel::Error;
    return n;
}

TEST(PrefStoreFile, OpenCreatesTheDirectoryAndFile) {
    test::TempDir tmp;
    const fs::path dir = tmp.path() / "nested" / "data";
    LogCapture log;
    auto store = PrefStore::open(dir);
    EXPECT_EQ(store->file(), dir / "prefs.sqlite");
    EXPECT_TRUE(fs::is_regular_file(dir / "prefs.sqlite"));
    EXPECT_EQ(errorCount(log), 0u);
}

TEST(PrefStoreFile, ValuesSurviveClosingAndReopening) {
    test::TempDir tmp;
    {
        // The enclosing block destroys this store before the second open, so the values read below
        // can only come from the file.
        auto store = PrefStore::open(tmp.path());
        store->setInt("Cash", 1000);
        store->setFloat("Volume", 0.7f);
        store->setString("P_name", "Kato");
    }
    LogCapture log;
    auto store = PrefStore::open(tmp.path());
    EXPECT_EQ(store->getInt("Cash"), 1000);
    EXPECT_EQ(store->getFloat("Volume"), 0.7f);
    EXPECT_EQ(store->getString("P_name"), "Kato");
    EXPECT_EQ(errorCount(log), 0u);
}

TEST(PrefStoreFile, EmptyFileIsANewStoreNotADamagedOne) {
    test::TempDir tmp;
    test::writeFile(tmp.path() / "prefs.sqlite", "");
    LogCapture log;
    auto store = PrefStore::open(tmp.path());
    EXPECT_EQ(errorCount(log), 0u);
    EXPECT_TRUE(store->setInt("Cash", 3));
    // Counted while the store is still open, because SQLite normally deletes -wal and -shm when
    // the last connection closes. A file moved aside as damaged would be a fourth entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 3)
        << "only prefs.sqlite and its -wal and -shm";
}

// Both processes keep their store open: each sees the other's writes at once.
TEST(PrefStoreFile, TwoProcessesShareValues) {
    test::TempDir tmp;
    const std::string dir = tmp.path().string();
    auto store = PrefStore::open(tmp.path());
    store->setInt("Cash", 1234);
    store->setFloat("Volume", 0.7f);
    store->setString("P_name", "it's \"Kato\"");

    int code = -1;
    EXPECT_EQ(test::runHelper({"get", dir, "int", "Cash"}, &code), "1234\n");
    EXPECT_EQ(code, 0);
    // The helper prints floats with %.9g, enough digits to tell any two floats apart, so 0.7f
    // shows as 0.699999988.
    EXPECT_EQ(test::runHelper({"get", dir, "float", "Volume"}, &code), "0.699999988\n");
    EXPECT_EQ(test::runHelper({"get", dir, "string", "P_name"}, &code), "it's \"Kato\"\n");
    // Volume holds a float, so the helper's int read gives the default 0.
    EXPECT_EQ(test::runHelper({"get", dir, "int", "Volume"}, &code), "0\n");

    test::runHelper({"set", dir, "int", "Cash", "2234"}, &code);
    ASSERT_EQ(code, 0);
    test::runHelper({"set", dir, "float", "Volume", "0.25"}, &code);
    test::runHelper({"set", dir, "string", "Fresh", "from the other side"}, &code);
    EXPECT_EQ(store->getInt("Cash"), 2234);
    EXPECT_EQ(store->getFloat("Volume"), 0.25f);
    EXPECT_EQ(store->getString("Fresh"), "from the other side");
}

// Nullopt unsets the variable, while an empty string sets it to empty; old_ keeps the same
// distinction for the restore. Only the pointer to the name is stored, so the name must outlive
// the object, as the literals used here do.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, because setenv or unsetenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PrefStoreFile, DefaultDirectoryFollowsTheEnvironment) {
    struct Case {
        std::optional<std::string> dataDir, xdg, home;
        fs::path expected;
    };
    // ROUNDHOUSE_DATA_DIR comes first and is used as it is, whereas the other two get a suffix.
    // Empty counts as unset, and a relative XDG_DATA_HOME is passed over in favour of HOME.
    const Case cases[] = {
        {"/games/rh", "/xdg", "/home/p", "/games/rh"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/roundhouse"},
        {"", "/xdg", "/home/p", "/xdg/roundhouse"},
        {std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/roundhouse"},
        {std::nullopt, "", "/home/p", "/home/p/.local/share/roundhouse"},
        {std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/roundhouse"},
    };
    for (const auto& c : cases) {
        ScopedEnv a("ROUNDHOUSE_DATA_DIR", c.dataDir), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(PrefStore::defaultDirectory(), c.expected);
    }
}

}  // namespace
}  // namespace rh
