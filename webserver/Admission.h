#pragma once

// Who gets a place under the connection cap, and when. The thread that
// accepts and the workers ask this one object, so that the rule reads here:
//
// - Below the cap a new client is taken in at once, by the worker with the
//   fewest connections of those that can serve it now (see below), counted
//   against it from the hand-over on, before it has read it: clients that
//   come together are spread over the workers.
// - At the cap a new client takes the place of the slowest client, when one
//   may be closed now (connection_evictable_from: an unfinished head or
//   handshake once it has had the grace to speak, a body or reply once it
//   has fallen the grace behind the least rate; the slowest is the one
//   furthest past that time). A connection whose bytes wait unread is not
//   judged: the server has not looked at what it sent.
// - When none may be closed yet, new clients wait in the kernel's listening
//   queue: the listeners accept nobody until a place frees or a connection
//   may be closed, and then take in as many as places are made for, in the
//   order the clients came: a client that reconnects the moment it is
//   closed goes behind those already waiting. A client taken in is never
//   closed for one taken in after it in the same turn.
// - Every client taken in, below the cap or past it, on the thread that
//   accepts or for a worker, comes from the listener whose first waiting
//   client came first: a flood waiting on one port never keeps a client of
//   another out. Clients of several listeners first seen in the same look
//   came in an order nobody knows: those listeners take turns.
// - A client that the server has no descriptor left to take in with (its
//   limit lowered behind its back, the system's table full) is as one past
//   the cap: when accept fails for want of descriptors, the cap counts as
//   reached until a place frees, for a second at most, and the place is
//   made before the client is taken in.
// - Nobody waits without end: a client that has waited the settings'
//   place_wait_ms for a place is turned away (one log line a second), each
//   from when it came, as far as the server can tell: the length of the
//   listening queue, read as it waits, says by when each of those in it had
//   come.
//
// Each worker keeps its connections to itself, without locks: before it
// waits, it offers the time from which the first of them may be closed. A
// client past the cap stays in the listening queue until it has a place:
// the accepting thread asks the worker with the earliest offer to close its
// slowest connection, and takes the first client in once a place has freed,
// wherever it freed. The offer may be stale by the time the worker looks
// (its slowest has sent bytes, or ended); a worker that does not answer at
// once (busy in a handler) is passed over for the next offer, so that the
// first place that can be made on any worker is made.
//
// One rule tells, on both roads, which worker can serve now: a worker
// thread that has been out of its wait for kAnswerMs or longer is busy (a
// slow handler, a program start) and reads neither a hand-over nor an ask
// for room until it is done. It is handed no new client while another
// worker is not busy, and asked for no room; its offer counts again once
// it waits again. The worker served inside kwhttpd_poll is the thread that
// accepts: it is never busy to it.

#include <atomic>
#include <cstdint>
#include <deque>
#include <limits>

struct kwhttpd_conn;
struct kwhttpd_ctx;
struct kwhttpd_hand_over;
struct kwhttpd_listener;
struct kwhttpd_worker;
struct kwhttpd_settings;

class Admission {
public:
    // No time: no connection may be closed for a new client.
    static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
    // How long a worker may be out of its wait, or leave an ask for room
    // unanswered, before it counts as busy: a worker answers within its
    // cycle, unless a handler keeps it busy.
    static constexpr std::int64_t kAnswerMs = 100;

    // A worker's offer to the accepting thread: from when the first of its
    // connections may be closed for a new client; when it was asked to
    // close its slowest (0: it was not, or it has answered); and since when
    // its thread has been out of its wait (0: it waits).
    struct Offer {
        std::atomic<std::int64_t> closable_from_ms{kNever};
        std::atomic<std::int64_t> asked_at_ms{0};
        std::atomic<std::int64_t> awake_since_ms{0};
    };

    // The clients in a listener's queue, as far as the accepting thread can
    // tell when each came: the first `count` clients ever queued there had
    // come by `by_ms`.
    struct Arrivals {
        std::int64_t by_ms;
        std::int64_t count;
    };
    struct Queue {
        std::int64_t taken = 0;      // clients accepted from it so far
        std::int64_t last_turn = 0;  // the turn its last client was taken in (0: none yet)
        std::deque<Arrivals> came;   // of those not taken yet, oldest first
    };

    // What the accepting thread does with the next client in a listening queue.
    enum class Turn {
        TakeIn,   // below the cap
        MakeRoom, // past the cap, in place of the slowest client
        TurnAway, // it has waited for a place too long
        Wait,     // leave it in the queue
        Watch,    // nobody waits: look again when one comes
    };

    explicit Admission(const kwhttpd_settings& settings);
    ~Admission();
    Admission(const Admission&) = delete;
    Admission& operator=(const Admission&) = delete;

    // The accepting thread, before it polls the listeners, and for each
    // client it takes from them: whether to accept now, and how. `*first` is
    // the listener whose first client came first of all that wait, the one
    // to accept from on TakeIn, MakeRoom and TurnAway. On Wait, `*wake_at_ms`
    // is the latest time to ask again; wake_fd() becomes readable when a
    // place frees or an offer comes before.
    Turn next_turn(kwhttpd_ctx* ctx, std::int64_t now, std::int64_t* wake_at_ms, kwhttpd_listener** first);
    // Readable while the accepting thread should ask again; cleared by it.
    int wake_fd() const { return wake_fd_; }
    void clear_wake();
    // The accepting thread has taken a client from `queue`.
    void accepted(Queue& queue)
    {
        ++queue.taken;
        queue.last_turn = ++turns_;
    }
    // The worker to hand a client to at `now`: of those that can serve it,
    // the one with the fewest connections (of all when none can), the
    // client counted against it and in the cap; null when there is none.
    kwhttpd_worker* worker_for(const kwhttpd_ctx* ctx, std::int64_t now);
    // A client that worker_for chose could not be handed over: neither
    // counts it any longer.
    void not_handed_over(kwhttpd_worker* worker);
    // MakeRoom with worker threads: asks the worker with the earliest offer
    // of those that can answer now to close its slowest connection closable
    // at `turn_start`, so that none taken in since is closed for the next.
    // False when it cannot be asked.
    bool ask_for_room(const kwhttpd_ctx* ctx, std::int64_t turn_start);

    // A worker, before it waits.
    void offer(kwhttpd_worker* worker, std::int64_t closable_from_ms);
    // A worker thread, when its wait ends at `now`.
    void woke(kwhttpd_worker* worker, std::int64_t now);
    // A worker, for a client handed to it.
    void take_in(kwhttpd_worker* worker, const kwhttpd_hand_over& client);
    // A worker asked at `asked_at` to make room, once this cycle's bytes are
    // read: closes its slowest connection closable by then, while the cap is
    // reached; else offers nothing until its next offer.
    void make_room(kwhttpd_worker* worker, std::int64_t asked_at);
    // The slowest client of `worker` that may be closed for a new client
    // from before `before`; null when none may.
    kwhttpd_conn* slowest_client(kwhttpd_worker* worker, std::int64_t before);
    void close_for_new_client(kwhttpd_conn* conn);

    // Places taken and freed: a connection, or a client handed to a worker.
    void place_taken() { ++taken_; }
    void place_freed();
    long places_taken() const { return taken_; }
    // The accepting thread had no descriptor left to take a client in with.
    void out_of_descriptors(std::int64_t now);
    // Turns away a client that gets no place (one log line a second).
    void turn_away(kwhttpd_ctx* ctx, int sock);

private:
    bool cap_reached() const;
    // The one rule of both roads: the worker is busy at `now` (see above).
    static bool busy(const kwhttpd_worker& worker, std::int64_t now);
    void wake();
    // Reads the listening queues: the listener whose first waiting client
    // came first, null when nobody waits; `*waiting`, how many wait in all.
    kwhttpd_listener* first_come(kwhttpd_ctx* ctx, std::int64_t now, std::int64_t* waiting);

    const kwhttpd_settings& settings_;
    std::atomic<int> taken_{0};
    // Until then the cap counts as reached (see out_of_descriptors).
    std::atomic<std::int64_t> out_of_descriptors_until_ms_{0};
    std::int64_t turns_ = 0; // clients the accepting thread has taken from the listeners
    int wake_fd_ = -1;
    // Set while the accepting thread waits for a place, with the offers that
    // wake it: those before this time.
    std::atomic<bool> waiting_{false};
    std::atomic<std::int64_t> wake_for_offers_before_ms_{0};
};
