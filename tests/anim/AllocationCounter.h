#pragma once
// Counts heap allocations made by this test program between start and stop
// (the global operator new is replaced in AllocationCounter.cpp).
namespace rh::anim::test {

void startCountingAllocations();
long stopCountingAllocations();  // allocations since the start

}  // namespace rh::anim::test
