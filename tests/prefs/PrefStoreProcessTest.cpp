// Two game processes writing at once, and a process killed while it writes.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/prefs/PrefStore.h"

namespace rh {
namespace {

// Both start on a store that does not exist yet, so they also race to create it.
TEST(PrefStoreProcesses, TwoWritersAtOnceLoseNothing) {
    test::TempDir tmp;
    const std::string dir = tmp.path().string();
    constexpr int kCount = 300;
    test::HelperProcess a({"write-range", dir, "a", std::to_string(kCount)});
    test::HelperProcess b({"write-range", dir, "b", std::to_string(kCount)});
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);

    auto store = PrefStore::open(tmp.path());
    int missing = 0;
    for (int i = 0; i < kCount; ++i) {
        missing += store->getInt(std::string("a").append(std::to_string(i)), -1) != i;
        missing += store->getInt(std::string("b").append(std::to_string(i)), -1) != i;
    }
    EXPECT_EQ(missing, 0);
}

// Both meet the same damaged file: it is moved aside once, exactly as it was,
// neither the fresh file nor any value written to it is lost, and the player
// is told once. Several rounds, as the two processes interleave differently
// each time.
TEST(PrefStoreProcesses, TwoProcessesMeetingADamagedFileReplaceItOnce) {
    constexpr int kCount = 50;
    const std::string damaged(4096, '\x7f');
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        test::TempDir tmp, logs;
        const std::string dir = tmp.path().string();
        test::writeFile(tmp.path() / "prefs.sqlite", damaged);
        {
            test::HelperProcess a({"write-range", dir, "a", std::to_string(kCount)}, logs.path() / "a.log");
            test::HelperProcess b({"write-range", dir, "b", std::to_string(kCount)}, logs.path() / "b.log");
            ASSERT_EQ(a.wait(), 0) << test::readFile(logs.path() / "a.log");
            ASSERT_EQ(b.wait(), 0) << test::readFile(logs.path() / "b.log");
        }

        std::vector<std::filesystem::path> aside;
        for (auto& entry : std::filesystem::directory_iterator(tmp.path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                aside.push_back(entry.path());
        }
        ASSERT_EQ(aside.size(), 1u);
        const std::string kept = test::readFile(aside[0]);
        EXPECT_TRUE(kept == damaged) << "the damaged file must be kept as it was (" << kept.size()
                                     << " bytes)";

        int movedReports = 0;
        for (const char* name : {"a.log", "b.log"}) {
            auto errors = test::errorLines(logs.path() / name);
            EXPECT_LE(errors.size(), 1u) << name << ": " << test::readFile(logs.path() / name);
            for (auto& line : errors) movedReports += line.find("moved it to") != std::string::npos;
        }
        EXPECT_EQ(movedReports, 1);

        auto store = PrefStore::open(tmp.path());
        int missing = 0;
        for (int i = 0; i < kCount; ++i) {
            missing += store->getInt(std::string("a").append(std::to_string(i)), -1) != i;
            missing += store->getInt(std::string("b").append(std::to_string(i)), -1) != i;
        }
        ASSERT_EQ(missing, 0);
    }
}

// The child reports each index once its values are committed; every reported
// value must be there after the kill, whatever the child was doing at the time.
TEST(PrefStoreProcesses, KilledWriterKeepsEveryCommittedValue) {
    test::TempDir tmp;
    std::vector<int> reported;
    {
        test::HelperProcess child({"write-forever", tmp.path().string()});
        std::string line;
        while (reported.size() < 150 && child.readLine(line)) reported.push_back(std::stoi(line));
        ASSERT_EQ(reported.size(), 150u) << "the writer stopped early";
        child.kill(SIGKILL);
        EXPECT_EQ(child.wait(), 128 + SIGKILL);
        // Reports already in the pipe when the kill landed were committed too.
        while (child.readLine(line)) reported.push_back(std::stoi(line));
    }

    auto store = PrefStore::open(tmp.path());
    EXPECT_EQ(store->file(), tmp.path() / "prefs.sqlite") << "the store was not usable after the kill";
    int wrong = 0;
    for (int i : reported) wrong += store->getInt(std::string("k").append(std::to_string(i)), -1) != i;
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(store->getInt("last", -1), reported.back());
}

// A win writes the unlock and the reward in one batch. Killed at twenty
// moments during a stream of wins, the file always holds a whole win: the
// reward of the level it unlocked, never one without the other.
TEST(PrefStoreProcesses, KilledDuringABatchKeepsAllOfItOrNone) {
    test::TempDir tmp;
    int lastReported = 0;
    for (int kill = 0; kill < 20; ++kill) {
        test::HelperProcess child({"win-forever", tmp.path().string()});
        std::string line;
        // A varying number of wins, so the kill lands at a different point of the commit.
        for (int wins = 0; wins < 1 + kill % 4 && child.readLine(line); ++wins)
            lastReported = std::stoi(line);
        child.kill(SIGKILL);
        ASSERT_EQ(child.wait(), 128 + SIGKILL);
        auto store = PrefStore::open(tmp.path());
        const int unlocked = store->getInt("UnlockLevel", -1);
        EXPECT_EQ(store->getInt("Cash", -1), 100 * unlocked) << "kill " << kill;
        EXPECT_GE(unlocked, 1) << "kill " << kill;
    }
    EXPECT_GE(lastReported, 1);
}

}  // namespace
}  // namespace rh
