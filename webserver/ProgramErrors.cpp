// The standard error of the server's programs, copied to the log within
// its bounds by one thread.

#include "webserver/kwhttpd_internal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace {

void write_all(int fd, const char* data, std::size_t n)
{
    while (n > 0) {
        const ssize_t written = write(fd, data, n);
        if (written < 0 && errno == EINTR) continue;
        // A log that takes nothing more loses the program's text, as it did
        // when the program wrote there itself.
        if (written <= 0) return;
        data += written;
        n -= static_cast<std::size_t>(written);
    }
}

void wake(int fd)
{
    const std::uint64_t one = 1;
    (void)!write(fd, &one, sizeof one);
}

} // namespace

int ProgramErrors::open(int log)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    // Only the server's end waits for nothing: the program writes as to any
    // standard error.
    set_non_blocking(ends[0]);
    const std::lock_guard<std::mutex> hold(lock_);
    if (!thread_.joinable() && !stopping_) {
        wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wake_ >= 0) {
            // No thread, no program: the request that wanted one is answered
            // with the failure, like one whose pipe could not be made.
            try {
                thread_ = std::thread(&ProgramErrors::relay, this);
            } catch (const std::system_error& e) {
                close(wake_);
                wake_ = -1;
                errno = e.code().value();
            }
        }
    }
    if (!thread_.joinable() || stopping_) {
        const int why = stopping_ ? ESHUTDOWN : errno;
        close(ends[0]);
        close(ends[1]);
        errno = why;
        return -1;
    }
    Run run;
    run.fd = ends[0];
    run.log = log;
    added_.push_back(run);
    wake(wake_);
    return ends[1];
}

void ProgramErrors::stop()
{
    {
        const std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
        if (wake_ >= 0) wake(wake_);
    }
    if (thread_.joinable()) thread_.join();
    if (wake_ >= 0) close(wake_);
    wake_ = -1;
}

void ProgramErrors::relay()
{
    std::vector<pollfd> ready;
    for (;;) {
        bool stopping = false;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            runs_.insert(runs_.end(), added_.begin(), added_.end());
            added_.clear();
            stopping = stopping_;
        }
        if (stopping) break;
        ready.assign(1, pollfd{wake_, POLLIN, 0});
        for (const Run& run : runs_) ready.push_back(pollfd{run.fd, POLLIN, 0});
        if (poll(ready.data(), ready.size(), -1) < 0) continue;
        std::uint64_t woken = 0;
        if (ready[0].revents != 0) (void)!read(wake_, &woken, sizeof woken);
        for (std::size_t i = runs_.size(); i-- > 0;) {
            if (ready[i + 1].revents == 0 || copy(runs_[i])) continue;
            close(runs_[i].fd);
            runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // What the pipes hold at most; a program that still writes meanwhile
    // does not hold the server's end.
    for (Run& run : runs_) {
        for (int reads = 0; reads < 16 && copy(run) && errno != EAGAIN; ++reads) {
        }
        close(run.fd);
    }
    runs_.clear();
}

bool ProgramErrors::copy(Run& run)
{
    char data[4096];
    errno = 0;
    const ssize_t n = read(run.fd, data, sizeof data);
    if (n > 0) {
        take(run, data, static_cast<std::size_t>(n));
        return true;
    }
    return n < 0 && (errno == EAGAIN || errno == EINTR);
}

void ProgramErrors::take(Run& run, const char* data, std::size_t n)
{
    const std::int64_t now = monotonic_ms();
    if (now - window_ms_ >= kCountedLineEveryMs) {
        window_ms_ = now;
        window_bytes_ = 0;
    }
    const std::size_t allowed =
        run.cut ? 0 : std::min({n, kProgramErrorsPerRun - run.written, kProgramErrorsPerSecond - window_bytes_});
    write_all(run.log, data, allowed);
    run.written += allowed;
    window_bytes_ += allowed;
    if (allowed > 0) run.line_open = data[allowed - 1] != '\n';
    if (allowed == n || run.cut) return;
    // The rest of this run is left out: its last line ends here.
    run.cut = true;
    if (run.line_open) write_all(run.log, "\n", 1);
    run.line_open = false;
    cry_counted(cut_line_, ctx_, "programs cut",
                "standard error of programs cut: past %zu bytes a program or %zu bytes a second, it is left out",
                kProgramErrorsPerRun, kProgramErrorsPerSecond);
}
