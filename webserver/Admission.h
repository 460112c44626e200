#pragma once

// Who gets a place under the connection cap, and when. The thread that
// accepts and the workers ask this one object, so that the rule reads here:
//
// - Below the cap a new client is taken in at once, by the least busy worker.
// - At the cap a new client takes the place of the slowest client, when one
//   may be closed now (connection_evictable_from: an unfinished head or
//   handshake once it has had the grace to speak, a body or reply once it
//   has fallen the grace behind the least rate; the slowest is the one
//   furthest past that time). A connection whose bytes wait unread is not
//   judged: the server has not looked at what it sent.
// - When none may be closed yet, new clients wait in the kernel's listening
//   queue: the listeners accept nobody until a place frees or a connection
//   may be closed, and then take in as many as places can be made for, in
//   the order the clients came: a client that reconnects the moment it is
//   closed goes behind those already waiting. A client taken in is never
//   closed for one taken in after it in the same turn.
// - Nobody waits without end: clients that have waited kPlaceWaitMs for a
//   place are turned away, one log line a second (a client handed to a
//   worker that holds it may wait as long again there).
//
// Each worker keeps its connections to itself, without locks: before it
// waits, it offers the time from which the first of them may be closed, and
// the accepting thread hands a client past the cap to the worker with the
// earliest offer, which then closes its slowest connection and takes the
// client in. The offer may be stale by the time the worker looks (its
// slowest has sent bytes, or ended): the worker then holds the client, its
// place counted, and takes it in when one of its connections may be closed
// or a place frees anywhere, or turns it away once it has waited
// kPlaceWaitMs. A worker that holds a client offers nothing meanwhile; a
// later client handed to another worker may be seated there first.

#include <atomic>
#include <cstdint>
#include <limits>

struct kwhttpd_conn;
struct kwhttpd_ctx;
struct kwhttpd_worker;
struct kwhttpd_settings;

class Admission {
public:
    // No time: no connection may be closed for a new client.
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

    // A worker's offer to the accepting thread: from when the first of its
    // connections may be closed for a new client.
    struct Offer {
        std::atomic<std::int64_t> closable_from_ms{kNever};
    };

    // What the accepting thread does with the next client in the listening queue.
    enum class Turn {
        TakeIn,   // below the cap
        MakeRoom, // past the cap, in place of the slowest client
        TurnAway, // it has waited for a place too long
        Wait,     // leave it in the queue
    };

    explicit Admission(const kwhttpd_settings& settings);
    ~Admission();
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;

    // The accepting thread, before it polls the listeners: whether to accept
    // now, and how. On Wait, `*wake_at_ms` is the latest time to ask again;
    // wake_fd() becomes readable when a place frees or an offer comes before.
    Turn next_turn(const kwhttpd_ctx* ctx, std::int64_t now, std::int64_t* wake_at_ms);
    // Readable while the accepting thread should ask again; cleared by it.
    int wake_fd() const { return wake_fd_; }
    void clear_wake();
    // The worker to hand a client to for `turn` (TakeIn or MakeRoom), the
    // client counted in; null when none may take it.
    kwhttpd_worker* worker_for(const kwhttpd_ctx* ctx, Turn turn);
    // The accepting thread has turned away every client that waited: the
    // next ones wait again.
    void waited_turned_away(std::int64_t now);

    // A worker, before it waits.
    void offer(kwhttpd_worker* worker, std::int64_t closable_from_ms);
    // A worker, for a client handed to it below the cap, or one it held
    // that has a place now.
    void take_in(kwhttpd_worker* worker, int sock, bool tls);
    // A worker, for a client handed to it past the cap: held until it is
    // taken in.
    void hold(kwhttpd_worker* worker, int sock, bool tls);
    // A worker, before it offers: takes in the clients it holds, in the
    // order they came, as far as places free or can be made now; turns away
    // those that waited too long. The latest time to try again (kNever:
    // none held).
    std::int64_t seat_held(kwhttpd_worker* worker, std::int64_t now);
    // A worker whose thread ends: takes in every client it holds, past the
    // cap if need be, for they have waited their turn.
    void seat_all_held(kwhttpd_worker* worker);
    // The slowest client of `worker` that may be closed for a new client
    // from before `before`; null when none may.
    kwhttpd_conn* slowest_client(kwhttpd_worker* worker, std::int64_t before);
    void close_for_new_client(kwhttpd_conn* conn);

    // Places taken and freed: a connection, or a client handed to a worker.
    void place_taken() { ++taken_; }
    void place_freed();
    // Turns away a client that gets no place (one log line a second).
    void turn_away(kwhttpd_ctx* ctx, int sock);

private:
    bool cap_reached() const;
    void wake();
    // A place under the cap for a held client, free now: claimed for it.
    bool claim_free_place();

    const kwhttpd_settings& settings_;
    std::atomic<int> taken_{0};
    // Of those, clients the workers hold: each has a place once fewer than
    // the cap are taken by the others.
    std::atomic<int> held_{0};
    int wake_fd_ = -1;
    // Set while the accepting thread waits for a place, with the time it
    // asks again at the latest.
    std::atomic<bool> waiting_{false};
    std::atomic<std::int64_t> wait_until_ms_{0};
    // Since when clients past the cap have waited (0: they do not); the
    // accepting thread's own.
    std::int64_t waiting_since_ms_ = 0;
};
