// Two game processes writing at once, and a process killed while it writes.
#include <gtest/gtest.h>

#include <signal.h>

#include <set>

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
        missing += store->getInt("a" + std::to_string(i), -1) != i;
        missing += store->getInt("b" + std::to_string(i), -1) != i;
    }
    EXPECT_EQ(missing, 0);
}

// Both meet the same damaged file: it is moved aside once, and neither the
// fresh file nor any value written to it is lost.
TEST(PrefStoreProcesses, TwoProcessesMeetingADamagedFileReplaceItOnce) {
    constexpr int kCount = 50;
    for (int round = 0; round < 5; ++round) {
        test::TempDir tmp;
        const std::string dir = tmp.path().string();
        test::writeFile(tmp.path() / "prefs.sqlite", std::string(4096, '\x7f'));
        test::HelperProcess a({"write-range", dir, "a", std::to_string(kCount)});
        test::HelperProcess b({"write-range", dir, "b", std::to_string(kCount)});
        ASSERT_EQ(a.wait(), 0);
        ASSERT_EQ(b.wait(), 0);

        int asideFiles = 0;
        for (auto& entry : std::filesystem::directory_iterator(tmp.path()))
            asideFiles += entry.path().filename().string().find(".damaged-") != std::string::npos &&
                          !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm");
        EXPECT_EQ(asideFiles, 1);
        auto store = PrefStore::open(tmp.path());
        int missing = 0;
        for (int i = 0; i < kCount; ++i) {
            missing += store->getInt("a" + std::to_string(i), -1) != i;
            missing += store->getInt("b" + std::to_string(i), -1) != i;
        }
        ASSERT_EQ(missing, 0) << "round " << round;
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
    for (int i : reported) wrong += store->getInt("k" + std::to_string(i), -1) != i;
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(store->getInt("last", -1), reported.back());
}

}  // namespace
}  // namespace rh
