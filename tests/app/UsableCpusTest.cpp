// The balance runner's pool of workers follows the CPUs the process may run
// on (taskset, a container's cpuset), not the machine's count.
#include <gtest/gtest.h>
#include <sched.h>

#include <thread>
#include <vector>

#include "app/UsableCpus.h"

namespace {

std::vector<int> allowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    std::vector<int> cpus;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &set)) cpus.push_back(i);
    return cpus;
}

// Restricts a fresh thread (affinity is per thread) to the first n allowed CPUs
// and counts from there.
unsigned countWithin(const std::vector<int>& cpus, std::size_t n) {
    unsigned counted = 0;
    std::thread t([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (std::size_t i = 0; i < n; ++i) CPU_SET(cpus[i], &set);
        ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
        counted = rh::app::usableCpus();
    });
    t.join();
    return counted;
}

TEST(UsableCpus, CountsTheAffinityMaskNotTheMachine) {
    const std::vector<int> cpus = allowedCpus();
    ASSERT_FALSE(cpus.empty());
    EXPECT_EQ(rh::app::usableCpus(), cpus.size());
    EXPECT_EQ(countWithin(cpus, 1), 1u);
    if (cpus.size() < 2) GTEST_SKIP() << "only one CPU allowed";
    EXPECT_EQ(countWithin(cpus, 2), 2u);
}

}  // namespace
