/*
 * Owns the two descriptors of a close-on-exec pipe: out_ is the read end, where data comes out,
 * and in_ is the write end. Each is -1 once it is closed or released. The accessors and the close
 * methods raise an error on an end that is already closed. A release hands the descriptor to the
 * caller, and the destructor closes whatever is still held, ignoring failures.
 */
#include "common/Pipe.h"

#include "common/error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Forgets the end before closing it, so that a failed close is never tried
// again on a number the system may already have given to another file.
void closeEnd(int& end, const void* pipe, const char* name)
{
    if (end == -1) return;
    const int fd = end;
    end = -1;
    if (::close(fd) != 0) {
        const int failure = errno;
        throw error(4, 2, 1, 1) << "Pipe: " << pipe << " Can't close " << name << " fd " << fd << ":"
                                << std::strerror(failure);
    }
}

}  // namespace

Pipe::Pipe() : out_(-1), in_(-1)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw error(4, 2, 1, 1) << "Pipe: Can't create pipe: " << std::strerror(errno);
    out_ = ends[0];
    in_ = ends[1];
}

Pipe::~Pipe()
{
    if (out_ != -1) ::close(out_);
    if (in_ != -1) ::close(in_);
}

int Pipe::out() const
{
    if (out_ == -1) throw error(3, 2, 1, 3) << "Pipe: out() end is already closed";
    return out_;
}

int Pipe::in() const
{
    if (in_ == -1) throw error(3, 2, 1, 3) << "Pipe: in() end is already closed";
    return in_;
}

void Pipe::closeOut() { closeEnd(out_, this, "out"); }

void Pipe::closeIn() { closeEnd(in_, this, "in"); }

int Pipe::releaseOut()
{
    const int fd = out();
    // Setting -1 stops the destructor from closing a descriptor the caller now owns.
    out_ = -1;
    return fd;
}

int Pipe::releaseIn()
{
    const int fd = in();
    in_ = -1;
    return fd;
}

std::size_t Pipe::capacity(int fd)
{
    const int size = fcntl(fd, F_GETPIPE_SZ);
    // When the size query fails or reports zero, one MiB (1 << 20) is assumed.
    return size > 0 ? static_cast<std::size_t>(size) : std::size_t(1) << 20;
}
