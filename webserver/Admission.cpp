#include "webserver/Admission.h"

#include "webserver/kwhttpd_internal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A worker handed a client to make room for, until it has taken it in and
// offered again, or one it holds: it is handed no other meanwhile, for the
// place it makes is that client's.
constexpr std::int64_t kAwaited = Admission::kNever - 1;

// How many connections whose bytes wait unread one choice passes over
// before it gives up: each costs a walk of the worker's connections.
constexpr int kMostPassedOver = 8;

// How often a worker that holds a client looks for a place freed elsewhere.
constexpr std::int64_t kHeldRetryMs = 100;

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
    return taken_ >= settings_.max_connections.load(std::memory_order_relaxed);
}

Admission::Turn Admission::next_turn(const kwhttpd_ctx* ctx, std::int64_t now, std::int64_t* wake_at_ms)
{
    if (!cap_reached()) {
        waiting_since_ms_ = 0;
        return Turn::TakeIn;
    }
    // Said before the offers are read, so that an offer or a free place that
    // comes meanwhile wakes this thread (see wake).
    wait_until_ms_ = kNever;
    waiting_ = true;
    std::int64_t earliest = kNever;
    for (const auto& w : ctx->workers) {
        const std::int64_t from = w->offer.closable_from_ms.load();
        if (from != kAwaited) earliest = std::min(earliest, from);
    }
    if (earliest <= now || !cap_reached()) {
        waiting_ = false;
        waiting_since_ms_ = 0;
        return cap_reached() ? Turn::MakeRoom : Turn::TakeIn;
    }
    if (waiting_since_ms_ == 0) waiting_since_ms_ = now;
    const std::int64_t waited_enough = waiting_since_ms_ + kPlaceWaitMs;
    if (now >= waited_enough) {
        waiting_ = false;
        return Turn::TurnAway;
    }
    *wake_at_ms = std::min(earliest, waited_enough);
    wait_until_ms_ = *wake_at_ms;
    return Turn::Wait;
}

void Admission::clear_wake()
{
    std::uint64_t count = 0;
    while (read(wake_fd_, &count, sizeof count) > 0) {
    }
}

kwhttpd_worker* Admission::worker_for(const kwhttpd_ctx* ctx, Turn turn)
{
    kwhttpd_worker* best = nullptr;
    if (turn == Turn::TakeIn) {
        for (const auto& w : ctx->workers)
            if (best == nullptr || w->num_conns < best->num_conns) best = w.get();
    } else if (turn == Turn::MakeRoom) {
        // The earliest offer, even if it moved past now since the turn was
        // given, else any worker: it holds the client until it may make room
        // or a place frees.
        std::int64_t best_from = kNever;
        for (const auto& w : ctx->workers) {
            const std::int64_t from = w->offer.closable_from_ms.load();
            if (from != kAwaited && (best == nullptr || from < best_from)) {
                best = w.get();
                best_from = from;
            }
        }
        if (best == nullptr && !ctx->workers.empty()) best = ctx->workers.front().get();
        // Threaded: until it has taken the client in and offered again.
        if (best && best->thread.joinable()) best->offer.closable_from_ms = kAwaited;
    }
    if (best) place_taken();
    return best;
}

void Admission::waited_turned_away(std::int64_t now)
{
    waiting_since_ms_ = now;
}

void Admission::offer(kwhttpd_worker* worker, std::int64_t closable_from_ms)
{
    if (!worker->held_clients.empty()) closable_from_ms = kAwaited;
    worker->offer.closable_from_ms = closable_from_ms;
    if (waiting_ && closable_from_ms < wait_until_ms_) wake();
}

void Admission::place_freed()
{
    --taken_;
    wake();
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
    unsigned long count = 0;
    if (conn->ctx->eviction_line.due(&count))
        cry(conn, "closed for a new client: %s; closings since the last such line: %lu",
            connection_eviction_reason(conn, monotonic_ms()).c_str(), count);
    connection_close_for_new_client(conn);
}

void Admission::hold(kwhttpd_worker* worker, int sock, bool tls)
{
    ++held_;
    worker->held_clients.push_back({sock, tls, monotonic_ms()});
}

bool Admission::claim_free_place()
{
    int held = held_.load();
    const long cap = settings_.max_connections.load(std::memory_order_relaxed);
    while (held > 0 && taken_.load() - held < cap)
        if (held_.compare_exchange_weak(held, held - 1)) return true;
    return false;
}

void Admission::take_in(kwhttpd_worker* worker, int sock, bool tls)
{
    // From accept4 in the listening thread.
    const kwhttpd_accepted accepted;
    add_socket(worker, sock, tls, &accepted);
    // Counted in since it was handed over; now the connection counts, if any.
    place_freed();
}

std::int64_t Admission::seat_held(kwhttpd_worker* worker, std::int64_t now)
{
    auto& held = worker->held_clients;
    while (!held.empty()) {
        const kwhttpd_held_client client = held.front();
        if (!claim_free_place()) {
            // Only of a connection older than this call: none taken in now is
            // closed for the next.
            kwhttpd_conn* slowest = slowest_client(worker, now);
            if (slowest) {
                // Given up before the place frees, so that no other holder
                // takes the place made for this client.
                --held_;
                close_for_new_client(slowest);
            } else if (now >= client.since_ms + kPlaceWaitMs) {
                --held_;
                turn_away(worker->ctx, client.sock);
                place_freed();
                held.pop_front();
                continue;
            } else {
                return std::min(now + kHeldRetryMs, client.since_ms + kPlaceWaitMs);
            }
        }
        held.pop_front();
        take_in(worker, client.sock, client.tls);
    }
    return kNever;
}

void Admission::seat_all_held(kwhttpd_worker* worker)
{
    for (const kwhttpd_held_client& client : worker->held_clients) {
        --held_;
        take_in(worker, client.sock, client.tls);
    }
    worker->held_clients.clear();
}

void Admission::turn_away(kwhttpd_ctx* ctx, int sock)
{
    unsigned long count = 0;
    if (ctx->turned_away_line.due(&count))
        cry(nullptr, "ctx %p: discarding socket %d, too busy; clients turned away since the last such line: %lu",
            static_cast<void*>(ctx), sock, count);
    close(sock);
}
