#include "webserver/Admission.h"

#include "webserver/kwhttpd_internal.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// How many connections whose bytes wait unread one choice passes over
// before it gives up: each costs a walk of the worker's connections.
constexpr int kMostPassedOver = 8;

// How long a failed accept for want of descriptors makes the cap count as
// reached, unless a place frees first: time to make a place, and a limit
// raised again is soon used.
constexpr std::int64_t kOutOfDescriptorsMs = 1000;

// How often the accepting thread reads the listening queues while clients
// wait in them: the most by which it may take a client to have come later
// than it did.
constexpr std::int64_t kQueueLookMs = 250;

// The clients in the listening queue of `sock`: accepted by the kernel, not
// yet by the server. The kernel tells it, for a listening socket, in the
// field that otherwise counts unacknowledged segments. 1 when it does not
// tell, so that the queue is looked at again.
std::int64_t queue_length(int sock)
{
    tcp_info info{};
    socklen_t len = sizeof info;
    if (getsockopt(sock, IPPROTO_TCP, TCP_INFO, &info, &len) != 0) return 1;
    return info.tcpi_unacked;
}

// Reads the listening queue: the clients that came since it was last read
// had come by `now`. The count of those waiting in it.
std::int64_t look(Admission::Queue& queue, int sock, std::int64_t now)
{
    const std::int64_t waiting = queue_length(sock);
    while (!queue.came.empty() && queue.came.front().count <= queue.taken) queue.came.pop_front();
    const std::int64_t known = queue.came.empty() ? queue.taken : queue.came.back().count;
    if (queue.taken + waiting > known) queue.came.push_back({now, queue.taken + waiting});
    return waiting;
}

} // namespace

Admission::Admission(const kwhttpd_settings& settings)
    : settings_(settings), wake_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (wake_fd_ < 0) elog_fatal(nullptr, "eventfd: %s", last_error_text());
}

Admission::~Admission()
{
    close(wake_fd_);
}

bool Admission::cap_reached() const
{
    const int taken = taken_;
    return taken >= settings_.cap() || (taken > 0 && monotonic_ms() < out_of_descriptors_until_ms_);
}

kwhttpd_listener* Admission::first_come(kwhttpd_ctx* ctx, std::int64_t now, std::int64_t* waiting)
{
    kwhttpd_listener* first = nullptr;
    *waiting = 0;
    for (kwhttpd_listener& l : ctx->listeners) {
        const std::int64_t in_queue = look(l.queue, l.sock, now);
        *waiting += in_queue;
        if (in_queue == 0) continue;
        const std::int64_t came = l.queue.came.front().by_ms;
        if (first == nullptr || came < first->queue.came.front().by_ms ||
            (came == first->queue.came.front().by_ms && l.queue.last_turn < first->queue.last_turn))
            first = &l;
    }
    return first;
}

Admission::Turn Admission::next_turn(kwhttpd_ctx* ctx, std::int64_t now, std::int64_t* wake_at_ms,
                                     kwhttpd_listener** first)
{
    std::int64_t waiting = 0;
    if (!cap_reached()) {
        *first = first_come(ctx, now, &waiting);
        return *first ? Turn::TakeIn : Turn::Watch;
    }
    // Said before the offers are read, so that an offer or a free place that
    // comes meanwhile wakes this thread (see wake).
    wake_for_offers_before_ms_ = kNever;
    waiting_ = true;
    // The earliest offer of a worker that can answer and was not asked to
    // make room, and the asks still awaited: a busy worker, or one that has
    // not answered within kAnswerMs, is passed over, its offer left unread
    // until it has answered and waits again.
    std::int64_t earliest = kNever;
    std::int64_t next_overdue = kNever;
    std::int64_t awaited = 0;
    for (const auto& w : ctx->workers) {
        if (busy(*w, now)) continue;
        const std::int64_t asked_at = w->offer.asked_at_ms.load();
        if (asked_at == 0) {
            earliest = std::min(earliest, w->offer.closable_from_ms.load());
        } else if (now < asked_at + kAnswerMs) {
            ++awaited;
            next_overdue = std::min(next_overdue, asked_at + kAnswerMs);
        }
    }
    *first = first_come(ctx, now, &waiting);
    if (*first == nullptr || !cap_reached()) {
        waiting_ = false;
        return *first == nullptr ? Turn::Watch : Turn::TakeIn;
    }
    // No more places are asked for than clients wait.
    const bool offers_help = awaited < waiting;
    if (offers_help && earliest <= now) {
        waiting_ = false;
        return Turn::MakeRoom;
    }
    const std::int64_t waited_enough = (*first)->queue.came.front().by_ms + settings_.place_wait_ms.load();
    if (now >= waited_enough) {
        waiting_ = false;
        return Turn::TurnAway;
    }
    // While the asks awaited match the clients, an offer helps once one of
    // them is overdue.
    const std::int64_t offer_helps_at = offers_help ? earliest : std::max(earliest, next_overdue);
    *wake_at_ms = std::min({waited_enough, now + kQueueLookMs, offer_helps_at});
    wake_for_offers_before_ms_ = offers_help ? *wake_at_ms : std::numeric_limits<std::int64_t>::min();
    return Turn::Wait;
}

void Admission::clear_wake()
{
    std::uint64_t count = 0;
    while (read(wake_fd_, &count, sizeof count) > 0) {
    }
}

bool Admission::busy(const kwhttpd_worker& worker, std::int64_t now)
{
    const std::int64_t awake_since = worker.offer.awake_since_ms.load();
    return awake_since != 0 && now - awake_since >= kAnswerMs;
}

void Admission::woke(kwhttpd_worker* worker, std::int64_t now)
{
    worker->offer.awake_since_ms = now;
}

kwhttpd_worker* Admission::worker_for(const kwhttpd_ctx* ctx, std::int64_t now)
{
    kwhttpd_worker* best = nullptr;
    bool best_busy = true;
    for (const auto& w : ctx->workers) {
        const bool w_busy = busy(*w, now);
        if (best == nullptr || (best_busy && !w_busy) ||
            (w_busy == best_busy && w->num_conns < best->num_conns)) {
            best = w.get();
            best_busy = w_busy;
        }
    }
    if (best == nullptr) return nullptr;
    // Counted now, not once the worker has read the hand-over: until then
    // it would stay the one with the fewest, and get every client that comes.
    ++best->num_conns;
    place_taken();
    return best;
}

void Admission::not_handed_over(kwhttpd_worker* worker)
{
    --worker->num_conns;
    place_freed();
}

bool Admission::ask_for_room(const kwhttpd_ctx* ctx, std::int64_t turn_start)
{
    const std::int64_t now = monotonic_ms();
    kwhttpd_worker* best = nullptr;
    std::int64_t best_from = kNever;
    for (const auto& w : ctx->workers) {
        const std::int64_t from = w->offer.closable_from_ms.load();
        if (w->offer.asked_at_ms.load() == 0 && !busy(*w, now) && (best == nullptr || from < best_from)) {
            best = w.get();
            best_from = from;
        }
    }
    if (best == nullptr) return false;
    best->offer.asked_at_ms = turn_start;
    if (send_control(best, CTL_MAKE_ROOM, &turn_start)) return true;
    best->offer.asked_at_ms = 0;
    return false;
}

void Admission::offer(kwhttpd_worker* worker, std::int64_t closable_from_ms)
{
    worker->offer.closable_from_ms = closable_from_ms;
    worker->offer.awake_since_ms = 0;
    if (waiting_ && worker->offer.asked_at_ms.load() == 0 && closable_from_ms < wake_for_offers_before_ms_) wake();
}

void Admission::make_room(kwhttpd_worker* worker, std::int64_t asked_at)
{
    // Only of a connection closable by the time of the ask: none taken in
    // since is closed for the next.
    kwhttpd_conn* slowest = cap_reached() ? slowest_client(worker, asked_at + 1) : nullptr;
    if (slowest == nullptr) {
        // The offer was stale: none until the worker offers again, lest the
        // accepting thread ask it at once once more.
        worker->offer.closable_from_ms = kNever;
        worker->offer.asked_at_ms = 0;
        wake();
        return;
    }
    // Answered before the place frees, so that the accepting thread, woken by
    // it, may ask this worker again.
    worker->offer.asked_at_ms = 0;
    close_for_new_client(slowest);
}

void Admission::place_freed()
{
    --taken_;
    // A descriptor too.
    out_of_descriptors_until_ms_ = 0;
    wake();
}

void Admission::out_of_descriptors(std::int64_t now)
{
    out_of_descriptors_until_ms_ = now + kOutOfDescriptorsMs;
}

void Admission::wake()
{
    if (!waiting_.exchange(false)) return;
    const std::uint64_t one = 1;
    if (write(wake_fd_, &one, sizeof one) < 0) {
        // Already due to wake: the counter is full.
    }
}

kwhttpd_conn* Admission::slowest_client(kwhttpd_worker* worker, std::int64_t before)
{
    std::vector<const kwhttpd_conn*> passed_over;
    for (int pass = 0; pass <= kMostPassedOver; ++pass) {
        kwhttpd_conn* slowest = nullptr;
        std::int64_t slowest_from = before;
        for (const auto& conn : worker->conns) {
            const std::int64_t from = connection_evictable_from(conn.get());
            if (from < slowest_from &&
                std::find(passed_over.begin(), passed_over.end(), conn.get()) == passed_over.end()) {
                slowest = conn.get();
                slowest_from = from;
            }
        }
        if (slowest == nullptr || !connection_has_unread_bytes(slowest)) return slowest;
        passed_over.push_back(slowest);
    }
    return nullptr;
}

void Admission::close_for_new_client(kwhttpd_conn* conn)
{
    cry_counted(conn->ctx->eviction_line, conn, "closings", "closed for a new client: %s",
                connection_eviction_reason(conn, monotonic_ms()).c_str());
    connection_close_for_new_client(conn);
}

void Admission::take_in(kwhttpd_worker* worker, const kwhttpd_hand_over& client)
{
    add_socket(worker, client.sock, client.tls, &client.accepted);
    // Counted against the worker and in the cap since it was handed over;
    // now the connection counts, if any.
    not_handed_over(worker);
}

void Admission::turn_away(kwhttpd_ctx* ctx, int sock)
{
    cry_counted(ctx->turned_away_line, nullptr, "clients turned away", "ctx %p: discarding socket %d, too busy",
                static_cast<void*>(ctx), sock);
    close(sock);
}
