#include "webserver/Admission.h"

#include "webserver/kwhttpd_internal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A worker handed a client to make room for, until it has taken it in and
// offered again: it is handed no other meanwhile, for the place it makes is
// that client's.
constexpr std::int64_t kAwaited = Admission::kNever - 1;

// How many connections whose bytes wait unread one choice passes over
// before it gives up: each costs a walk of the worker's connections.
constexpr int kMostPassedOver = 8;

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
        std::int64_t best_from = monotonic_ms() + 1;
        for (const auto& w : ctx->workers) {
            const std::int64_t from = w->offer.closable_from_ms.load();
            if (from < best_from) {
                best = w.get();
                best_from = from;
            }
        }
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

bool Admission::make_room(kwhttpd_worker* worker)
{
    kwhttpd_conn* slowest = slowest_client(worker, monotonic_ms() + 1);
    if (slowest) close_for_new_client(slowest);
    return slowest != nullptr;
}

void Admission::turn_away(kwhttpd_ctx* ctx, int sock)
{
    unsigned long count = 0;
    if (ctx->turned_away_line.due(&count))
        cry(nullptr, "ctx %p: discarding socket %d, too busy; clients turned away since the last such line: %lu",
            static_cast<void*>(ctx), sock, count);
    close(sock);
}
