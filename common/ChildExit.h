#pragma once

#include <sys/types.h>

// A descriptor that becomes readable when a child process ends, so that a wait
// for a child's output, its end or a termination request sleeps in one poll
// instead of waking every few milliseconds to look. The child is only watched,
// never reaped: its owner still waits for it. Opened right after the fork, while
// the child cannot yet have been reaped, so the descriptor names that child and
// no process that reuses its id later.
class ChildExit {
public:
    // A kernel without process descriptors (before Linux 5.3) leaves fd() at -1:
    // the callers then look at the child at intervals of kFallbackPollMilliseconds.
    explicit ChildExit(pid_t child);
    ~ChildExit();
    ChildExit(const ChildExit&) = delete;
    ChildExit& operator=(const ChildExit&) = delete;

    int fd() const { return fd_; }

    // The poll time-out that a waiter whose other descriptors may stay quiet can
    // afford: none (-1) with a descriptor, otherwise the fallback interval.
    int pollTimeout() const { return fd_ >= 0 ? -1 : kFallbackPollMilliseconds; }

    static constexpr int kFallbackPollMilliseconds = 10;

private:
    int fd_;
};
