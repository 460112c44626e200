// The poll cycle: accepting clients, the workers that own connections and
// their control messages.

#include "webserver/kwhttpd_internal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWorkerWaitMs = 10000;
constexpr std::size_t kControlSize = 12;
// The marks of a hand-over: the listener's TLS, and a client past the cap,
// for whom the worker closes its slowest client.
constexpr std::int32_t kTls = 1;
constexpr std::int32_t kMakeRoom = 2;

void discard_socket(kwhttpd_ctx* ctx, int sock)
{
    unsigned long count = 0;
    if (ctx->turned_away_line.due(&count))
        cry(nullptr, "ctx %p: discarding socket %d, too busy; clients turned away since the last such line: %lu",
            static_cast<void*>(ctx), sock, count);
    close(sock);
}

bool cap_reached(const kwhttpd_ctx* ctx)
{
    return ctx->total_conns >= ctx->settings.max_connections.load(std::memory_order_relaxed);
}

// A new client past the cap takes the place of the slowest client: the one
// that has waited longest for a request head it has not completed, or has
// fallen furthest behind the least rate with its body or its reply, so that
// clients that send or read slowly, or never, cannot keep everyone else out
// for as long as their time-out. It is turned away only when every
// connection is busy with a request that keeps pace.
bool room_for_new_client(kwhttpd_worker* worker)
{
    return !cap_reached(worker->ctx) || close_slowest_client(worker);
}

void read_control(kwhttpd_worker* worker)
{
    char chunk[kControlSize * 32];
    for (;;) {
        const ssize_t n = recv(worker->ctl[0], chunk, sizeof chunk, 0);
        if (n <= 0) break;
        worker->ctl_pending.append(chunk, static_cast<std::size_t>(n));
    }
    std::size_t used = 0;
    for (; worker->ctl_pending.size() - used >= kControlSize; used += kControlSize) {
        const char* message = worker->ctl_pending.data() + used;
        std::uint32_t command = 0;
        std::memcpy(&command, message, 4);
        if (command == CTL_HAND_OVER) {
            std::int32_t sock = 0, marks = 0;
            std::memcpy(&sock, message + 4, 4);
            std::memcpy(&marks, message + 8, 4);
            // From accept4 in the listening thread.
            const kwhttpd_accepted accepted;
            if (!(marks & kMakeRoom) || close_slowest_client(worker))
                add_socket(worker, sock, (marks & kTls) != 0, &accepted);
            else
                discard_socket(worker->ctx, sock);
            // The listening thread counted the client in; now the connection
            // counts, if any.
            --worker->ctx->total_conns;
        } else if (command == CTL_WAKE_UP) {
            kwhttpd_conn* target = nullptr;
            std::memcpy(&target, message + 4, sizeof target);
            // The connection may have ended since the wake-up was sent.
            for (const auto& conn : worker->conns)
                if (conn.get() == target) connection_wake(conn.get());
        } else {
            elog_fatal(nullptr, "ctx %p: ctl cmd %d", static_cast<void*>(worker->ctx), static_cast<int>(command));
        }
    }
    worker->ctl_pending.erase(0, used);
}

kwhttpd_worker* least_busy_worker(kwhttpd_ctx* ctx)
{
    kwhttpd_worker* best = nullptr;
    for (const auto& w : ctx->workers)
        if (best == nullptr || w->num_conns < best->num_conns) best = w.get();
    return best;
}

// Past the cap a client goes to the worker that holds the connection to
// close for it, which that worker closes when it takes the client in; null
// when no worker has one whose time has come.
kwhttpd_worker* worker_to_make_room(kwhttpd_ctx* ctx)
{
    kwhttpd_worker* best = nullptr;
    std::int64_t best_from = monotonic_ms() + 1;
    for (const auto& w : ctx->workers) {
        const std::int64_t from = w->evictable_from_ms.load(std::memory_order_relaxed);
        if (from < best_from) {
            best = w.get();
            best_from = from;
        }
    }
    return best;
}

// The client counts against the cap from here on, so that clients handed
// over at once cannot pass it before the workers take them in.
void hand_over(kwhttpd_ctx* ctx, int sock, bool tls)
{
    const bool make_room = cap_reached(ctx);
    kwhttpd_worker* worker = make_room ? worker_to_make_room(ctx) : least_busy_worker(ctx);
    if (worker == nullptr) {
        discard_socket(ctx, sock);
        return;
    }
    ++ctx->total_conns;
    const std::int32_t payload[2] = {sock, (tls ? kTls : 0) | (make_room ? kMakeRoom : 0)};
    if (!send_control(worker, CTL_HAND_OVER, payload)) {
        --ctx->total_conns;
        discard_socket(ctx, sock);
    }
}

void accept_clients(kwhttpd_ctx* ctx, const kwhttpd_listener& listener, kwhttpd_worker* inline_worker)
{
    for (;;) {
        sockaddr_storage peer{};
        socklen_t peer_len = sizeof peer;
        const int sock = accept4(listener.sock, reinterpret_cast<sockaddr*>(&peer), &peer_len,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (sock < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                cry(nullptr, "ctx %p: cannot accept: %s", static_cast<void*>(ctx), last_error_text());
                ctx->accept_paused_until_ms = monotonic_ms() + kAcceptPauseMs;
            }
            return;
        }
        if (!ctx->acl.empty() && !acl_allows(ctx, peer)) {
            cry(nullptr, "%s is not allowed to connect", address_text(peer).c_str());
            close(sock);
        } else if (inline_worker && !room_for_new_client(inline_worker)) {
            discard_socket(ctx, sock);
        } else if (inline_worker) {
            kwhttpd_accepted accepted;
            accepted.peer = &peer;
            accepted.peer_len = peer_len;
            accepted.local_port = listener.port;
            add_socket(inline_worker, sock, listener.tls, &accepted);
        } else {
            hand_over(ctx, sock, listener.tls);
        }
    }
}

// One cycle of `worker` (may be null), and of the listeners when asked.
void cycle(kwhttpd_ctx* ctx, kwhttpd_worker* worker, int milliseconds, bool with_listeners)
{
    const std::int64_t now = monotonic_ms();
    std::int64_t deadline = now + milliseconds;
    if (with_listeners && now < ctx->accept_paused_until_ms) {
        with_listeners = false;
        deadline = std::min(deadline, ctx->accept_paused_until_ms);
    }
    // At most every listener, the control socket and two per connection.
    const std::size_t most = ctx->listeners.size() + 1 + (worker ? 2 * worker->conns.size() : 0);
    std::vector<pollfd> fds;
    fds.reserve(most);
    if (with_listeners)
        for (const kwhttpd_listener& l : ctx->listeners) fds.push_back({l.sock, POLLIN, 0});
    const std::size_t ctl_index = fds.size();
    const std::size_t first_conn = ctl_index + (worker ? 1 : 0);
    bool no_wait = false;
    // Each watched descriptor: its connection, and whether it is the local side's.
    std::vector<std::pair<kwhttpd_conn*, bool>> watched;
    watched.reserve(most);
    if (worker) {
        fds.push_back({worker->ctl[0], POLLIN, 0});
        std::int64_t evictable_from = kNeverMs;
        for (const auto& conn : worker->conns) {
            conn->revents = conn->local_revents = 0;
            short events = 0;
            const int fd = connection_wait_fd(conn.get(), &events);
            if (fd >= 0 && events) {
                fds.push_back({fd, events, 0});
                watched.emplace_back(conn.get(), false);
            }
            const int local_fd = connection_local_wait_fd(conn.get(), &events);
            if (local_fd >= 0 && events) {
                fds.push_back({local_fd, events, 0});
                watched.emplace_back(conn.get(), true);
            }
            no_wait = no_wait || connection_needs_no_wait(conn.get());
            deadline = std::min(deadline, connection_deadline(conn.get()));
            evictable_from = std::min(evictable_from, connection_evictable_from(conn.get()));
        }
        // Nothing changes the connections while the worker waits, but time.
        worker->evictable_from_ms.store(evictable_from, std::memory_order_relaxed);
    }
    const int timeout = no_wait ? 0 : static_cast<int>(std::max<std::int64_t>(0, deadline - now));
    if (poll(fds.data(), fds.size(), timeout) < 0) return;
    set_server_clock();

    for (std::size_t i = first_conn; i < fds.size(); ++i) {
        const auto& [conn, local] = watched[i - first_conn];
        (local ? conn->local_revents : conn->revents) = fds[i].revents;
    }
    if (with_listeners) {
        std::size_t i = 0;
        for (const kwhttpd_listener& l : ctx->listeners)
            if (fds[i++].revents & POLLIN) accept_clients(ctx, l, worker);
    }
    if (worker == nullptr) return;
    if (fds[ctl_index].revents & POLLIN) read_control(worker);
    for (auto it = worker->conns.begin(); it != worker->conns.end();) {
        kwhttpd_conn* conn = it->get();
        ++it; // the step may release this connection
        const bool remote_ready = conn->revents & (POLLIN | POLLHUP | POLLERR);
        const bool local_ready = conn->local_revents & (POLLIN | POLLOUT | POLLHUP | POLLERR);
        connection_step(conn, remote_ready, local_ready || connection_local_ready(conn));
    }
}

void worker_main(kwhttpd_worker* worker)
{
    while (!worker->exit_flag) cycle(worker->ctx, worker, kWorkerWaitMs, false);
}

bool threaded(const kwhttpd_ctx* ctx)
{
    return !ctx->workers.empty() && ctx->workers.front()->thread.joinable();
}

long thread_count(const char* value)
{
    return value ? std::strtol(value, nullptr, 10) : 1;
}

// Ends the worker's thread, if it has one, and takes in the sockets handed
// over to it that it had not read yet; its connections stay in its list.
void join_worker(kwhttpd_worker* worker)
{
    if (worker->thread.joinable()) {
        worker->exit_flag = true;
        const kwhttpd_conn* none = nullptr;
        send_control(worker, CTL_WAKE_UP, &none);
        worker->thread.join();
    }
    read_control(worker);
    close(worker->ctl[0]);
    close(worker->ctl[1]);
    worker->ctl[0] = worker->ctl[1] = -1;
}

// From worker threads back to one worker served inside kwhttpd_poll, which
// takes over their connections: no client is cut by the change.
void stop_worker_threads(kwhttpd_ctx* ctx)
{
    auto threads = std::move(ctx->workers);
    ctx->workers.clear();
    kwhttpd_worker* inline_worker = add_worker(ctx, false);
    for (const auto& w : threads) {
        join_worker(w.get());
        for (const auto& conn : w->conns) conn->worker = inline_worker;
        inline_worker->num_conns += w->num_conns;
        inline_worker->conns.splice(inline_worker->conns.end(), w->conns);
    }
}

} // namespace

bool send_control(kwhttpd_worker* worker, std::uint32_t command, const void* payload)
{
    char message[kControlSize];
    std::memcpy(message, &command, 4);
    std::memcpy(message + 4, payload, 8);
    if (worker->ctl[1] < 0) return false;
    // A full control pipe means the worker is already due to wake up.
    return send(worker->ctl[1], message, sizeof message, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof message);
}

kwhttpd_worker* add_worker(kwhttpd_ctx* ctx, bool with_thread)
{
    auto worker = std::unique_ptr<kwhttpd_worker>(new (std::nothrow) kwhttpd_worker);
    if (!worker || kwhttpd_socketpair(worker->ctl) != 0) elog_fatal(nullptr, "Cannot allocate worker");
    worker->ctx = ctx;
    kwhttpd_worker* raw = worker.get();
    ctx->workers.push_back(std::move(worker));
    if (with_thread) raw->thread = std::thread(worker_main, raw);
    return raw;
}

void stop_workers(kwhttpd_ctx* ctx)
{
    for (const auto& w : ctx->workers) {
        join_worker(w.get());
        while (!w->conns.empty()) connection_end_now(w->conns.front().get());
    }
    ctx->workers.clear();
}

std::string threads_refusal(const char* value)
{
    if (thread_count(value) >= 1) return "";
    return std::string("bad number of threads: [") + value + "]";
}

// Only noted here: the setter may run on a worker thread (the configuration
// page), which must not join itself, or on the thread that polls while it
// walks the connections of the worker served inside it.
void set_threads(kwhttpd_ctx* ctx, const char* value)
{
    ctx->wanted_threads = thread_count(value);
}

void apply_thread_count(kwhttpd_ctx* ctx)
{
    const long n = ctx->wanted_threads;
    if (n == 1) {
        if (threaded(ctx)) stop_worker_threads(ctx);
        if (ctx->workers.empty()) add_worker(ctx, false);
        return;
    }
    // The worker served inside kwhttpd_poll so far gets a thread of its own
    // and keeps its connections.
    for (const auto& w : ctx->workers)
        if (!w->thread.joinable()) w->thread = std::thread(worker_main, w.get());
    while (ctx->workers.size() < static_cast<std::size_t>(n)) add_worker(ctx, true);
}

void kwhttpd_poll(kwhttpd_ctx* ctx, int milliseconds)
{
    set_server_clock();
    apply_thread_count(ctx);
    kwhttpd_worker* inline_worker = threaded(ctx) || ctx->workers.empty() ? nullptr : ctx->workers.front().get();
    cycle(ctx, inline_worker, milliseconds, true);
}
