#include "common/ChildExit.h"

#include <sys/syscall.h>
#include <unistd.h>

ChildExit::ChildExit(pid_t child) : fd_(-1)
{
#ifdef SYS_pidfd_open
    // The system call rather than its library wrapper: older C libraries of the
    // RPM systems lack the wrapper although their kernels have the call.
    // Process descriptors are always close-on-exec.
    if (child > 0) fd_ = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    if (fd_ < 0) fd_ = -1;
#else
    (void)child;
#endif
}

ChildExit::~ChildExit()
{
    if (fd_ >= 0) ::close(fd_);
}
