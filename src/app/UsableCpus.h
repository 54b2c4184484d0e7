#pragma once
// How many CPUs this process may run on: its affinity mask (taskset, a
// container's cpuset), not the machine's count, so a pool of workers does
// not oversubscribe the cores it was given.

namespace rh::app {

// At least 1.
unsigned usableCpus();

}  // namespace rh::app
