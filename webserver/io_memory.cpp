// The "memory" class and socket-free serving: request bytes come from a
// string and the reply goes into one, so that unit tests and the fuzzer drive
// the same parsing and dispatch as a client on a socket.

#include "webserver/kwhttpd_internal.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

struct MemoryChannel {
    std::string_view input;
    std::size_t pos = 0;
    std::size_t piece = 0;
    bool input_ended = false; // reads now give the end of the stream
    std::string output;
};

MemoryChannel* channel(kwhttpd_stream* stream)
{
    return static_cast<MemoryChannel*>(stream->chan.ptr);
}

int read_memory(kwhttpd_stream* stream, char* buf, std::size_t len)
{
    MemoryChannel* ch = channel(stream);
    const std::size_t n = std::min({len, ch->piece, ch->input.size() - ch->pos});
    if (n == 0) {
        if (ch->input_ended) return 0;
        errno = EAGAIN;
        return -1;
    }
    std::copy_n(ch->input.data() + ch->pos, n, buf);
    ch->pos += n;
    return static_cast<int>(n);
}

int write_memory(kwhttpd_stream* stream, const char* data, std::size_t len)
{
    channel(stream)->output.append(data, len);
    return static_cast<int>(len);
}

constexpr int kStepsWithoutProgress = 3;

} // namespace

const kwhttpd_io_class io_memory = {"memory", read_memory, write_memory, nullptr, nullptr};

namespace {

// One line of the trace: what a step of the driver saw.
void trace_step(std::string* trace, int step, const MemoryChannel& ch, const pollfd& local, const pollfd& body,
                int polled, int poll_errno, int interrupted, const kwhttpd_conn* conn)
{
    char line[512];
    const kwhttpd_stream& loc = conn->loc;
    int queued = -1;
    int socket_error = -1;
    if (local.fd >= 0) {
        if (ioctl(local.fd, FIONREAD, &queued) != 0) queued = -errno;
        socklen_t len = sizeof socket_error;
        if (getsockopt(local.fd, SOL_SOCKET, SO_ERROR, &socket_error, &len) != 0) socket_error = -errno;
    }
    format_bounded(line, sizeof line,
                   "step %d: input %zu/%zu%s, output %zu; local %s fd %d events 0x%x: poll %d (%s) revents 0x%x "
                   "after %d interruptions, %d bytes queued, socket error %d; body fd %d events 0x%x revents 0x%x; "
                   "local flags 0x%x, %zu bytes held, %llu produced\n",
                   step, ch.pos, ch.input.size(), ch.input_ended ? " ended" : "", ch.output.size(),
                   loc.io_class ? loc.io_class->name : "none", local.fd, static_cast<unsigned>(local.events), polled,
                   polled < 0 ? std::strerror(poll_errno) : "-", static_cast<unsigned>(local.revents), interrupted,
                   queued, socket_error, body.fd, static_cast<unsigned>(body.events),
                   static_cast<unsigned>(body.revents), loc.flags, loc.io.dataLen(),
                   static_cast<unsigned long long>(conn->local_bytes));
    *trace += line;
}

// Children of this process that have ended, looked at without reaping them.
void trace_children(std::string* trace)
{
    siginfo_t info{};
    if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        *trace += std::string("children: ") + std::strerror(errno) + "\n";
        return;
    }
    char line[128];
    if (info.si_pid == 0)
        format_bounded(line, sizeof line, "children: none ended\n");
    else
        format_bounded(line, sizeof line, "children: %d ended, code %d status %d\n", static_cast<int>(info.si_pid),
                       info.si_code, info.si_status);
    *trace += line;
}

} // namespace

std::string kwhttpd_serve_bytes(kwhttpd_ctx* ctx, std::string_view request, std::size_t piece, std::string* trace)
{
    set_server_clock();
    kwhttpd_worker worker;
    worker.ctx = ctx;
    MemoryChannel ch;
    ch.input = request;
    ch.piece = piece == 0 ? request.size() + 1 : piece;
    if (trace) trace->clear();
    kwhttpd_conn* conn = add_connection(&worker, &io_memory, -1, &ch);
    if (conn == nullptr) {
        if (trace) *trace += "no connection\n";
        return {};
    }
    auto* peer = reinterpret_cast<sockaddr_in*>(&conn->peer);
    peer->sin_family = AF_INET;
    peer->sin_addr.s_addr = htonl(INADDR_LOOPBACK);

    int idle_steps = 0;
    for (int step = 1; !worker.conns.empty(); ++step) {
        const std::size_t pos = ch.pos;
        const std::size_t out = ch.output.size();
        const std::size_t held = conn->loc.io.dataLen();
        const bool finished = (conn->loc.flags & FLAG_FINISHED) != 0;
        // A local side with a descriptor (a program, a command) is waited
        // for as the poll cycle would, up to the request time-out.
        // Its body's sink too: a program answers while it reads its body.
        short events = 0, body_events = 0;
        pollfd local{connection_local_wait_fd(conn, &events), events, 0};
        pollfd body{connection_body_wait_fd(conn, &body_events), body_events, 0};
        pollfd waits[2] = {{events ? local.fd : -1, events, 0}, {body_events ? body.fd : -1, body_events, 0}};
        int polled = 0;
        int poll_errno = 0;
        int interrupted = 0;
        if (waits[0].fd >= 0 || waits[1].fd >= 0) {
            const std::int64_t until = monotonic_ms() + ctx->settings.request_ms;
            // A signal (the fuzzer's timer) is not the client leaving: the
            // wait goes on to the same end.
            for (;;) {
                polled = poll(waits, 2, static_cast<int>(std::max<std::int64_t>(0, until - monotonic_ms())));
                poll_errno = errno;
                if (polled >= 0 || poll_errno != EINTR) break;
                ++interrupted;
            }
        }
        local.revents = waits[0].revents;
        body.revents = waits[1].revents;
        const bool local_event = polled > 0;
        if (trace) {
            trace_step(trace, step, ch, local, body, polled, poll_errno, interrupted, conn);
            if (local.fd >= 0 && !local_event) trace_children(trace);
        }
        if (!connection_step(conn, true, local_event || connection_local_ready(conn))) {
            if (trace) *trace += "the step ended the connection\n";
            break;
        }
        // A reply the server made itself (a program's time-out) is queued in a
        // step that writes nothing: the client must stay to read it.
        const bool queued = conn->loc.io.dataLen() != held || ((conn->loc.flags & FLAG_FINISHED) != 0) != finished;
        if (ch.pos != pos || ch.output.size() != out || local_event || queued) {
            idle_steps = 0;
        } else if (!ch.input_ended) {
            // The client has nothing more to say: from now on it has left.
            ch.input_ended = true;
        } else if (++idle_steps >= kStepsWithoutProgress) {
            if (trace) {
                *trace += "no progress: the connection is ended\n";
                trace_children(trace);
            }
            connection_end_now(conn);
        }
    }
    return ch.output;
}
