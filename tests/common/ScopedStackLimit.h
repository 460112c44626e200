#pragma once

#include <sys/resource.h>

#include <cstddef>

// Lowers the stack limit of the test's process (and so of every program it
// starts) for the life of the object, as an operator's "ulimit -s" does, and
// then puts back what was there: the kernel's bound on a program's argument
// vector is a quarter of it, at least 128 KiB (ShellLaunch::vectorLimit), so
// that a few hundred names pass the bound where the default stack takes
// thousands of long ones. Meant for the main thread of a test, whose stack
// stays far below the limit; threads already started keep theirs.
class ScopedStackLimit {
public:
    explicit ScopedStackLimit(std::size_t bytes)
    {
        set_ = ::getrlimit(RLIMIT_STACK, &before_) == 0;
        if (!set_) return;
        struct rlimit lowered = before_;
        if (before_.rlim_cur == RLIM_INFINITY || before_.rlim_cur > bytes) lowered.rlim_cur = bytes;
        set_ = ::setrlimit(RLIMIT_STACK, &lowered) == 0;
    }
    ~ScopedStackLimit()
    {
        if (set_) ::setrlimit(RLIMIT_STACK, &before_);
    }
    ScopedStackLimit(const ScopedStackLimit&) = delete;
    ScopedStackLimit& operator=(const ScopedStackLimit&) = delete;

    // Whether the limit is the lowered one.
    bool lowered() const { return set_; }

private:
    struct rlimit before_ {};
    bool set_ = false;
};
