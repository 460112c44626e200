#include "common/SpinLock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

// Threads that change a plain counter only under the lock never lose a change,
// however their turns interleave.
TEST(SpinLock, OneHolderAtATime)
{
    SpinLock lock;
    long counter = 0;
    constexpr int threads = 4;
    constexpr int rounds = 20000;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < rounds; ++i) {
                const std::lock_guard<SpinLock> guard(lock);
                counter = counter + 1;
            }
        });
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(counter, long{threads} * rounds);
}

}  // namespace
