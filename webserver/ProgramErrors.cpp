// The standard error of the server's programs, copied to the log line by
// line within its bounds, by one thread and by the request that ends a run,
// for as long as the program or a job it left writes to it.

#include "webserver/kwhttpd_internal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

// What a pipe holds at most (the system's default): read when a run ends,
// so that a job still writing to it does not hold the reader.
constexpr int kReadsAtTheEnd = 16;
constexpr std::size_t kReadSize = 4096;

void wake(int fd)
{
    const std::uint64_t one = 1;
    (void)!write(fd, &one, sizeof one);
}

} // namespace

ProgramErrors::Opened ProgramErrors::open(const std::string& program, const kwhttpd_conn* conn)
{
    Opened opened;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        // Lingering runs hold what the connections leave; a descriptor gone
        // meanwhile (the limit lowered behind the server's back) is one of
        // theirs.
        const int why = errno;
        bool let_go = false;
        if (why == EMFILE) {
            const std::lock_guard<std::mutex> hold(lock_);
            let_go = let_go_beyond(lingering_ - 1);
        }
        errno = why;
        if (!let_go || pipe2(ends, O_CLOEXEC) != 0) return opened;
    }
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
        return opened;
    }
    Run run;
    run.id = ++last_run_;
    run.fd = ends[0];
    run.budget = &budgets_[program];
    run.program = program;
    run.client = conn ? client_address_text(conn) : "-";
    if (conn) run.request = request_line(conn);
    runs_.push_back(std::move(run));
    wake(wake_);
    opened.fd = ends[1];
    opened.run = last_run_;
    return opened;
}

void ProgramErrors::finish(std::uint64_t run)
{
    const std::lock_guard<std::mutex> hold(lock_);
    const auto found = find(run);
    if (found == runs_.end() || found->lingering) return;
    // What the run wrote before its request ended is in the pipe now; a
    // writer that has not closed it yet may write more, and is not cut off.
    Read read = Read::Some;
    for (int reads = 0; reads < kReadsAtTheEnd && read == Read::Some; ++reads) read = read_some(*found);
    if (read == Read::Ended) {
        erase(found, false);
        // The thread waits on the pipe no longer.
        wake(wake_);
        return;
    }
    found->lingering = true;
    ++lingering_;
    if (let_go_beyond(lingering_room(&ctx_, 0))) wake(wake_);
}

void ProgramErrors::keep_lingering_within(long most)
{
    const std::lock_guard<std::mutex> hold(lock_);
    if (let_go_beyond(most)) wake(wake_);
}

bool ProgramErrors::let_go_beyond(long most)
{
    bool let_go = false;
    while (lingering_ > std::max(0L, most)) {
        auto oldest = runs_.end();
        for (auto it = runs_.begin(); it != runs_.end(); ++it)
            if (it->lingering && (oldest == runs_.end() || it->id < oldest->id)) oldest = it;
        if (oldest == runs_.end()) break;
        cry_counted(let_go_line_, ctx_, "lingering standard errors let go",
                    "standard error of %s: let go while a job the program left still holds it, "
                    "its descriptor needed for connections (%ld lingering)",
                    oldest->program.c_str(), lingering_);
        erase(oldest, true);
        let_go = true;
    }
    return let_go;
}

void ProgramErrors::erase(std::vector<Run>::iterator run, bool drain)
{
    end_run(*run, drain);
    if (run->lingering) --lingering_;
    runs_.erase(run);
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
    std::vector<std::uint64_t> ids;
    for (;;) {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            if (stopping_) break;
            ready.assign(1, pollfd{wake_, POLLIN, 0});
            ids.clear();
            for (const Run& run : runs_) {
                ready.push_back(pollfd{run.fd, POLLIN, 0});
                ids.push_back(run.id);
            }
        }
        if (poll(ready.data(), ready.size(), -1) < 0) continue;
        std::uint64_t woken = 0;
        if (ready[0].revents != 0) (void)!read(wake_, &woken, sizeof woken);
        const std::lock_guard<std::mutex> hold(lock_);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (ready[i + 1].revents == 0) continue;
            // A run its request finished meanwhile is gone, and its
            // descriptor's number may be another's now: runs are known by
            // their number.
            const auto found = find(ids[i]);
            if (found == runs_.end() || read_some(*found) != Read::Ended) continue;
            erase(found, false);
        }
    }
    const std::lock_guard<std::mutex> hold(lock_);
    for (Run& run : runs_) end_run(run, true);
    runs_.clear();
    lingering_ = 0;
}

std::vector<ProgramErrors::Run>::iterator ProgramErrors::find(std::uint64_t id)
{
    for (auto it = runs_.begin(); it != runs_.end(); ++it)
        if (it->id == id) return it;
    return runs_.end();
}

ProgramErrors::Read ProgramErrors::read_some(Run& run)
{
    char data[kReadSize];
    ssize_t n = -1;
    do {
        n = read(run.fd, data, sizeof data);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
        take(run, data, static_cast<std::size_t>(n));
        return Read::Some;
    }
    return n < 0 && errno == EAGAIN ? Read::Nothing : Read::Ended;
}

void ProgramErrors::end_run(Run& run, bool drain)
{
    for (int reads = 0; drain && reads < kReadsAtTheEnd && read_some(run) == Read::Some; ++reads) {
    }
    if (!run.line.empty()) write_line(run);
    close(run.fd);
    run.fd = -1;
}

void ProgramErrors::take(Run& run, const char* data, std::size_t n)
{
    for (std::size_t at = 0; at < n && !run.cut;) {
        const char* end = static_cast<const char*>(std::memchr(data + at, '\n', n - at));
        const std::size_t piece = (end ? static_cast<std::size_t>(end - data) : n) - at;
        // The run's bytes past its bound are left out: its last line ends
        // at the bound.
        const std::size_t room = kProgramErrorsPerRun - run.taken;
        const std::size_t kept = std::min(piece, room);
        run.line.append(data + at, kept);
        run.taken += kept;
        at += kept;
        if (kept < piece || (end == nullptr && run.taken == kProgramErrorsPerRun)) {
            run.cut = true;
        } else if (end == nullptr) {
            break;
        } else {
            ++at; // the line end
        }
        if (!run.cut || !run.line.empty()) write_line(run);
        if (run.cut) say_left_out(run);
    }
}

void ProgramErrors::say_left_out(Run& run)
{
    cry_counted(run.budget->left_out_line, ctx_, "lines left out",
                "standard error of %s: past %zu bytes a run or %zu bytes a second of the program, it is left out",
                run.program.c_str(), kProgramErrorsPerRun, kProgramErrorsPerSecond);
}

void ProgramErrors::write_line(Run& run)
{
    Budget& budget = *run.budget;
    const std::int64_t now = monotonic_ms();
    if (now - budget.window_ms >= kCountedLineEveryMs) {
        budget.window_ms = now;
        budget.bytes = budget.later_bytes = 0;
    }
    // What the entry takes at least: its time stamp and client, the
    // request line, the line itself.
    const std::size_t entry = 64 + run.client.size() + run.request.size() + run.line.size();
    const bool first = !run.first_line_done;
    run.first_line_done = true;
    const bool fits = budget.bytes + entry <= kProgramErrorsPerSecond &&
                      (first || budget.later_bytes + entry <= kProgramErrorsPerSecond / 2);
    if (fits) {
        const std::size_t written =
            write_error_entry(&ctx_, run.client, run.request, run.line, ctx_.error_log == nullptr);
        const std::size_t taken = std::max(written, entry);
        budget.bytes += taken;
        if (!first) budget.later_bytes += taken;
    } else {
        say_left_out(run);
    }
    run.line.clear();
}
