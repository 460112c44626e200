// The poll cycle: accepting clients, the workers that own connections and
// their control messages.

#include "webserver/kwhttpd_internal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int kWorkerWaitMs = 10000;
constexpr std::size_t kControlSize = 12;
static_assert(sizeof(kwhttpd_hand_over*) <= kControlSize - 4, "a hand-over message carries the client's address");

// Hands the client to the worker the admission chooses, which takes it in.
void hand_over(kwhttpd_ctx* ctx, const kwhttpd_hand_over& client)
{
    kwhttpd_worker* worker = ctx->admission.worker_for(ctx, monotonic_ms());
    if (worker == nullptr) {
        ctx->admission.turn_away(ctx, client.sock);
        return;
    }
    std::unique_ptr<kwhttpd_hand_over> handed(new (std::nothrow) kwhttpd_hand_over(client));
    const kwhttpd_hand_over* payload = handed.get();
    if (handed && send_control(worker, CTL_HAND_OVER, &payload)) {
        handed.release(); // the worker's now
        return;
    }
    ctx->admission.not_handed_over(worker);
    ctx->admission.turn_away(ctx, client.sock);
}

// Accepts the client whose turn it is, from `listener`; false when none was
// there to accept.
bool accept_client(kwhttpd_ctx* ctx, kwhttpd_listener& listener, Admission::Turn turn, kwhttpd_conn* place,
                   kwhttpd_worker* inline_worker)
{
    kwhttpd_hand_over client{-1, listener.tls, {}};
    kwhttpd_accepted& accepted = client.accepted;
    socklen_t peer_len = sizeof accepted.peer;
    const auto accept_next = [&] {
        peer_len = sizeof accepted.peer;
        client.sock = accept4(listener.sock, reinterpret_cast<sockaddr*>(&accepted.peer), &peer_len,
                              SOCK_NONBLOCK | SOCK_CLOEXEC);
        return client.sock >= 0;
    };
    const auto out_of_descriptors = [] { return errno == EMFILE || errno == ENFILE; };
    // What the new connection may hold is taken from the lingering standard
    // errors of programs first.
    ctx->program_errors.keep_lingering_within(lingering_room(ctx, 1));
    if (!accept_next() && place && out_of_descriptors()) {
        // The place is made first: its descriptor is the one to take the
        // client in with.
        ctx->admission.close_for_new_client(place);
        place = nullptr;
        accept_next();
    }
    if (client.sock < 0) {
        if (out_of_descriptors() || errno == ENOBUFS || errno == ENOMEM) {
            const bool no_descriptor = out_of_descriptors();
            cry_counted(ctx->accept_line, nullptr, "failures", "ctx %p: cannot accept: %s", static_cast<void*>(ctx),
                        last_error_text());
            const std::int64_t now = monotonic_ms();
            ctx->accept_paused_until_ms = now + kAcceptPauseMs;
            if (no_descriptor) ctx->admission.out_of_descriptors(now);
        }
        return false;
    }
    accepted.peer_len = peer_len;
    accepted.local_port = listener.port;
    accepted.accepted_ms = monotonic_ms();
    ctx->admission.accepted(listener.queue);
    if (!ctx->acl.empty() && !acl_allows(ctx, accepted.peer)) {
        cry_counted(ctx->refused_line, nullptr, "clients refused", "%s is not allowed to connect",
                    address_text(accepted.peer).c_str());
        close(client.sock);
    } else if (turn == Admission::Turn::TurnAway) {
        ctx->admission.turn_away(ctx, client.sock);
    } else if (inline_worker) {
        if (place) ctx->admission.close_for_new_client(place);
        add_socket(inline_worker, client.sock, client.tls, &accepted);
    } else {
        hand_over(ctx, client);
    }
    return true;
}

// Takes in the clients waiting in the listeners' queues, as the admission
// says: all of them below the cap; past it, as many as places are made for,
// in the order they came: here, of connections older than this turn, so
// that none taken in now is closed for the next; with worker threads, by
// the workers asked to, the clients staying queued until their place is
// made. Or turns away those that waited too long.
void accept_clients(kwhttpd_ctx* ctx, kwhttpd_worker* inline_worker)
{
    Admission& admission = ctx->admission;
    const std::int64_t turn_start = monotonic_ms();
    for (;;) {
        std::int64_t wake_at = 0;
        kwhttpd_listener* first = nullptr;
        const Admission::Turn turn = admission.next_turn(ctx, monotonic_ms(), &wake_at, &first);
        if (turn == Admission::Turn::Wait || turn == Admission::Turn::Watch) return;
        kwhttpd_conn* place = nullptr;
        if (turn == Admission::Turn::MakeRoom && !inline_worker) {
            if (!admission.ask_for_room(ctx, turn_start)) return;
            continue;
        }
        if (turn == Admission::Turn::MakeRoom &&
            (place = admission.slowest_client(inline_worker, turn_start)) == nullptr)
            return;
        if (!accept_client(ctx, *first, turn, place, inline_worker)) return;
    }
}

// One cycle of `worker` (may be null), and of the listeners when asked.
void cycle(kwhttpd_ctx* ctx, kwhttpd_worker* worker, int milliseconds, bool with_listeners)
{
    const std::int64_t now = monotonic_ms();
    std::int64_t deadline = now + milliseconds;
    // At most the control socket, three per connection (the client, the
    // local side's source and its body's sink), and every listener or the
    // admission's wake-up.
    const std::size_t most = 1 + (worker ? 3 * worker->conns.size() : 0) + ctx->listeners.size() + 1;
    std::vector<pollfd> fds;
    fds.reserve(most);
    bool no_wait = false;
    // Each watched descriptor: its connection, and whether it is the local side's.
    std::vector<std::pair<kwhttpd_conn*, bool>> watched;
    watched.reserve(most);
    if (worker) {
        fds.push_back({worker->ctl[0], POLLIN, 0});
        if (worker->room_asked_at_ms) {
            // What the last poll saw has been read by now: it tells nothing
            // of which connection may be closed.
            for (const auto& conn : worker->conns) conn->revents = conn->local_revents = 0;
            ctx->admission.make_room(worker, worker->room_asked_at_ms);
            worker->room_asked_at_ms = 0;
        }
        std::int64_t evictable_from = kNeverMs;
        for (const auto& conn : worker->conns) {
            conn->revents = conn->local_revents = 0;
            short events = 0;
            const int fd = connection_wait_fd(conn.get(), &events);
            if (fd >= 0 && events) {
                fds.push_back({fd, events, 0});
                watched.emplace_back(conn.get(), false);
            }
            // Both of the local side's: a program answers while it reads its body.
            for (const auto wait_fd : {connection_local_wait_fd, connection_body_wait_fd}) {
                const int local_fd = wait_fd(conn.get(), &events);
                if (local_fd >= 0 && events) {
                    fds.push_back({local_fd, events, 0});
                    watched.emplace_back(conn.get(), true);
                }
            }
            no_wait = no_wait || connection_needs_no_wait(conn.get());
            deadline = std::min(deadline, connection_deadline(conn.get()));
            evictable_from = std::min(evictable_from, connection_evictable_from(conn.get()));
        }
        // Nothing changes the connections while the worker waits, but time.
        ctx->admission.offer(worker, evictable_from);
    }
    const std::size_t first_conn = worker ? 1 : 0;
    const std::size_t end_conn = fds.size();
    // The listeners, when the admission would take a client in now; else
    // its wake-up, for a place that frees or a connection that may be closed.
    bool listening = false;
    if (with_listeners && now < ctx->accept_paused_until_ms) {
        deadline = std::min(deadline, ctx->accept_paused_until_ms);
    } else if (with_listeners) {
        std::int64_t wake_at = 0;
        kwhttpd_listener* first = nullptr;
        if (ctx->admission.next_turn(ctx, now, &wake_at, &first) == Admission::Turn::Wait) {
            fds.push_back({ctx->admission.wake_fd(), POLLIN, 0});
            deadline = std::min(deadline, wake_at);
        } else {
            listening = true;
            for (const kwhttpd_listener& l : ctx->listeners) fds.push_back({l.sock, POLLIN, 0});
        }
    }
    const int timeout = no_wait ? 0 : static_cast<int>(std::max<std::int64_t>(0, deadline - now));
    const int ready = poll(fds.data(), fds.size(), timeout);
    // A worker thread tells the thread that accepts that it is awake: if it
    // stays so (in a slow handler), it is passed over for new clients. The
    // worker served inside kwhttpd_poll is that thread.
    if (worker && !with_listeners) ctx->admission.woke(worker, monotonic_ms());
    if (ready < 0) return;
    set_server_clock();

    for (std::size_t i = first_conn; i < end_conn; ++i) {
        const auto& [conn, local] = watched[i - first_conn];
        (local ? conn->local_revents : conn->revents) |= fds[i].revents;
    }
    if (listening) {
        const bool readable = std::any_of(fds.begin() + static_cast<std::ptrdiff_t>(end_conn), fds.end(),
                                          [](const pollfd& l) { return (l.revents & POLLIN) != 0; });
        if (readable) accept_clients(ctx, worker);
    } else if (end_conn < fds.size() && (fds[end_conn].revents & POLLIN)) {
        ctx->admission.clear_wake();
    }
    if (worker == nullptr) return;
    if (fds[0].revents & POLLIN) read_control(worker);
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
    // Every message sent is read before the connection closes: a hand-over
    // left unread would leave its client with nobody to serve it.
    for (;;) {
        read_control(worker);
        {
            const std::lock_guard<std::mutex> hold(worker->ctl_send_lock);
            if (worker->ctl_unsent.empty()) {
                close(worker->ctl[0]);
                close(worker->ctl[1]);
                worker->ctl[0] = worker->ctl[1] = -1;
                return;
            }
        }
        pollfd readable{worker->ctl[0], POLLIN, 0};
        poll(&readable, 1, kWorkerWaitMs);
    }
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

// Sends what waits for room, as far as there is room; false when the
// connection has failed, and what waited is dropped: it can no longer reach
// the worker. The caller holds the send lock.
bool send_unsent_control(kwhttpd_worker* worker)
{
    std::string& unsent = worker->ctl_unsent;
    while (!unsent.empty()) {
        const ssize_t n = send(worker->ctl[1], unsent.data(), unsent.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (n < 0) {
            unsent.clear();
            return false;
        }
        unsent.erase(0, static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

void read_control(kwhttpd_worker* worker)
{
    char chunk[kControlSize * 32];
    for (;;) {
        for (;;) {
            const ssize_t n = recv(worker->ctl[0], chunk, sizeof chunk, 0);
            if (n <= 0) break;
            worker->ctl_pending.append(chunk, static_cast<std::size_t>(n));
        }
        // What waited for room goes now that the worker has made some. While
        // any waits, the connection holds bytes: the worker's poll wakes for
        // them, and it reads and sends on then.
        const std::lock_guard<std::mutex> hold(worker->ctl_send_lock);
        const std::size_t unsent = worker->ctl_unsent.size();
        if (unsent == 0 || !send_unsent_control(worker) || worker->ctl_unsent.size() == unsent) break;
    }
    std::size_t used = 0;
    for (; worker->ctl_pending.size() - used >= kControlSize; used += kControlSize) {
        const char* message = worker->ctl_pending.data() + used;
        std::uint32_t command = 0;
        std::memcpy(&command, message, 4);
        if (command == CTL_HAND_OVER) {
            kwhttpd_hand_over* handed = nullptr;
            std::memcpy(&handed, message + 4, sizeof handed);
            const std::unique_ptr<kwhttpd_hand_over> client(handed);
            worker->ctx->admission.take_in(worker, *client);
        } else if (command == CTL_MAKE_ROOM) {
            // Answered from the start of the next cycle on, once this
            // cycle's bytes are read: until then the connections that sent
            // them are not judged.
            std::memcpy(&worker->room_asked_at_ms, message + 4, 8);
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

bool send_control(kwhttpd_worker* worker, std::uint32_t command, const void* payload)
{
    char message[kControlSize];
    std::memcpy(message, &command, 4);
    std::memcpy(message + 4, payload, 8);
    const std::lock_guard<std::mutex> hold(worker->ctl_send_lock);
    if (worker->ctl[1] < 0) return false;
    // A message the connection has no room for, or room for a part of, is
    // sent on when the worker reads: none is lost (a hand-over or a wake-up
    // with it), and none is cut, which would put the worker's reading of
    // every later message out of step.
    worker->ctl_unsent.append(message, sizeof message);
    return send_unsent_control(worker);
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
