#pragma once

#include <atomic>
#include <thread>

// The lock of the package model's pools (pooled texts, pooled versions, the
// blocks of dependency records), taken a million times when a large system is
// read, nearly always by the one thread that reads it: free, it costs one
// atomic exchange and one store, about half of what a mutex does. A thread
// that finds it taken yields until it is free. Held while a pool looks up or
// stores an item, which now and then grows the pool (a table rebuilt, a block
// mapped): never across a wait for another thread or a process.
// Meets BasicLockable, for std::lock_guard.
class SpinLock {
public:
    void lock() noexcept
    {
        while (locked_.exchange(true, std::memory_order_acquire))
            while (locked_.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
    void unlock() noexcept { locked_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> locked_{false};
};
