// Connections: adoption, the processing step, moving data between the
// streams and their classes, deadlines and the end of a request.

#include "webserver/kwhttpd_internal.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool remote_is_socket(const kwhttpd_conn* conn)
{
    return (conn->rem.io_class == &io_socket || conn->rem.io_class == &io_ssl) && conn->rem.chan.sock >= 0;
}

// How many more bytes the server reads from the client now. A head may
// fill the buffer, which it must fit whole, and so may a body that a
// callback reads from memory; any other body is read only as its local side
// takes it, beyond a small buffer (kBodyBufferSize).
std::size_t remote_room(const kwhttpd_conn* conn)
{
    const IoBuffer& io = conn->rem.io;
    const bool body_as_taken = (conn->rem.flags & FLAG_HEAD_PARSED) && conn->loc.io_class != &io_embedded;
    const std::size_t most = body_as_taken ? std::min(io.limit(), kBodyBufferSize) : io.limit();
    return io.dataLen() < most ? most - io.dataLen() : 0;
}

bool remote_pending(const kwhttpd_conn* conn)
{
    const kwhttpd_stream& rem = conn->rem;
    return rem.io_class && rem.io_class->pending && remote_room(conn) > 0 && rem.io_class->pending(&rem) > 0;
}

bool would_block(int result)
{
    return result < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK);
}

// The bytes a client moves count as time at the least rate, but never more
// than `credit_ms` (a few seconds) ahead of when it moved them, `moved_ms`
// (0: now): a fast start (or the kernel's buffers filling) banks no licence
// to stop later.
void credit_pace(kwhttpd_pace& pace, big_int_t bytes, std::int64_t credit_ms = kPaceCreditMs,
                 std::int64_t moved_ms = 0)
{
    const std::int64_t ahead = (moved_ms ? moved_ms : monotonic_ms()) + credit_ms - pace.since_ms;
    const big_int_t most = ahead > 0 ? static_cast<big_int_t>(ahead) * kLeastClientRate / 1000 : 0;
    pace.bytes = std::min(pace.bytes + bytes, most);
}

// Bytes of the request came from the client: it is active and keeps its
// body's pace, and a callback waiting for them may run again.
void note_client_bytes(kwhttpd_conn* conn, std::size_t n)
{
    conn->last_activity_ms = monotonic_ms();
    if (conn->body_pace.since_ms) credit_pace(conn->body_pace, static_cast<big_int_t>(n));
    conn->loc.flags &= ~FLAG_IDLE;
}

// Reply bytes the client has yet to take: in the buffer, or still in the
// file that the local side sends straight to the client's socket.
bool reply_pending(const kwhttpd_conn* conn)
{
    return conn->loc.io.dataLen() > 0 || (conn->loc.flags & FLAG_DIRECT);
}

// A local side that ends before the length its reply gave (a file that
// shrank) leaves the reply short: the connection ends after what was sent,
// so that the client sees the reply cut instead of waiting for the rest or
// taking the next reply for it.
void finish_short_source(kwhttpd_stream* stream)
{
    if (stream->content_len != 0 && stream->io.total < stream->content_len) stream->conn->must_close = true;
    finish_stream(stream);
}

// Starts the books of a reply that the client's socket would not take whole,
// or counts what the client has taken since they were last counted: the bytes
// its kernel acknowledged. The server's writes are no measure of it: the
// kernel lets the server write again only once much of the send buffer has
// drained, seconds apart for a client that reads steadily at a few times the
// least rate. A client without such a count (no TCP socket) is credited what
// was `written` to it.
//
// The client's kernel, too, acknowledges a steady reader in lumps: once its
// buffer is full it opens the window again only after the reader has freed
// a good part of it (at least a segment, 64 KiB over loopback), 4 to 8 s
// apart at four times the least rate, and never more than its buffer holds.
// So a client may bank a quarter of what the bytes it has taken of this
// reply are worth, its buffers' first filling included: enough to reach its
// first lump at four times the least rate. It may also bank four times as
// long as it has kept its books, as its kernel's lumps grow with its buffer.
// Never less than the few seconds any client may, nor more than a ceiling
// (reply_bank_ms), counted from the books' last count: the bytes may have
// been taken any time since, as a reader's kernel takes its last ones when
// it stops, which the books may count only once they show it due. Whoever
// keeps its place has taken its reply at the least rate on average. The
// books are counted again once the buffers have had time to fill, so that
// what a client that reads nothing has taken is counted before its books
// have run long: it then takes nothing more, and falls behind after a
// quarter of what they hold, or the ceiling.
void count_reply_taken(kwhttpd_conn* conn, big_int_t written)
{
    kwhttpd_pace& pace = conn->reply_pace;
    big_int_t acked = 0;
    const bool told = remote_is_socket(conn) && socket_bytes_acknowledged(conn->rem.chan.sock, &acked);
    big_int_t taken = told ? acked - std::min(acked, conn->reply_acked) : written;
    if (told) conn->reply_acked = std::max(conn->reply_acked, acked);
    const std::int64_t now = monotonic_ms();
    if (pace.since_ms == 0) {
        // This reply's bytes only, not earlier replies' on the connection.
        pace.since_ms = now;
        taken = std::min(taken, conn->local_bytes);
    }
    pace.filled = pace.filled || now >= pace.since_ms + kReplyFillMs;
    bank_reply_taken(pace, taken, now);
}

// The local side takes the request body: a client that waits to be told
// to send it is told now, before any reply byte.
bool local_takes_body(const kwhttpd_conn* conn)
{
    const kwhttpd_stream& loc = conn->loc;
    return (loc.flags & FLAG_W) && loc.io_class && loc.io_class->write;
}

constexpr std::string_view kContinueReply = "HTTP/1.1 100 Continue\r\n\r\n";

void tell_continue(kwhttpd_conn* conn)
{
    kwhttpd_stream& rem = conn->rem;
    const std::size_t sent = conn->continue_sent;
    const int n = rem.io_class->write(&rem, kContinueReply.data() + sent, kContinueReply.size() - sent);
    if (n > 0) {
        conn->continue_sent += static_cast<std::size_t>(n);
        conn->last_activity_ms = monotonic_ms();
        if (conn->continue_sent == kContinueReply.size()) conn->continue_stage = ContinueStage::told;
    } else if (!would_block(n)) {
        finish_stream(&rem);
    }
}

void read_stream(kwhttpd_stream* stream)
{
    kwhttpd_conn* conn = stream->conn;
    const std::size_t room = stream == &conn->rem ? remote_room(conn) : stream->io.spaceLen();
    if (room == 0) return;
    std::size_t len = std::min(room, stream->io.spaceLen());
    if (stream == &conn->loc && stream->content_len != 0)
        len = std::min<big_int_t>(len, stream->content_len - stream->io.total);
    const bool head_empty = stream == &conn->rem && !(conn->rem.flags & FLAG_HEAD_PARSED) &&
                            conn->rem.io.dataLen() == 0;
    const int n = stream->io_class->read(stream, stream->io.space(), len);
    if (n > 0) {
        stream->io.incHead(static_cast<std::size_t>(n));
        if (stream == &conn->rem) {
            note_client_bytes(conn, static_cast<std::size_t>(n));
            // A new head starts its own time-out, also on a kept-alive connection.
            if (head_empty) conn->request_start_ms = conn->last_activity_ms;
        } else {
            conn->local_bytes += static_cast<big_int_t>(n);
        }
    } else if (!would_block(n) && !(stream->flags & FLAG_KEEP_OPEN)) {
        if (stream == &conn->loc)
            finish_short_source(stream);
        else
            finish_stream(stream);
    }
    if (stream == &conn->loc && stream->content_len != 0 && stream->io.total >= stream->content_len)
        finish_stream(stream);
}

// The local side's next bytes go to the client's socket by its class: they
// count as read from it and written to the client at once.
int send_direct(kwhttpd_stream* from, kwhttpd_stream* to)
{
    kwhttpd_conn* conn = from->conn;
    // The socket took all it could at the last call: until the poll call
    // says it takes more, another would only be refused.
    if (!(conn->revents & (POLLOUT | POLLERR | POLLHUP))) {
        errno = EAGAIN;
        return -1;
    }
    const int n = from->io_class->send(from, to, from->content_len - from->io.total);
    if (n > 0) {
        from->io.total += static_cast<big_int_t>(n);
        conn->local_bytes += static_cast<big_int_t>(n);
        if (from->io.total >= from->content_len) finish_stream(from);
    } else if (n == 0) {
        finish_short_source(from);
        errno = EAGAIN; // nothing went, and the client is not at fault
        return -1;
    }
    return n;
}

void write_stream(kwhttpd_stream* from, kwhttpd_stream* to)
{
    kwhttpd_conn* conn = from->conn;
    const bool to_body_sink = to == &conn->loc;
    // A reply's books end once the client has taken all its socket was
    // handed: until then the server still waits on it, also while its own
    // buffer is empty, and the client keeps what it has banked.
    if (!to_body_sink && conn->reply_pace.since_ms && remote_is_socket(conn) &&
        socket_bytes_held(conn->rem.chan.sock) == 0)
        conn->reply_pace = kwhttpd_pace{};
    const bool direct = !to_body_sink && from->io.dataLen() == 0 && (from->flags & FLAG_DIRECT);
    const std::size_t len = to_body_sink ? body_available(conn) : from->io.dataLen();
    const int n = direct ? send_direct(from, to) : to->io_class->write(to, from->io.data(), len);
    if (n > 0) {
        if (!direct) from->io.incTail(static_cast<std::size_t>(n));
        if (to_body_sink) {
            conn->body_consumed += static_cast<big_int_t>(n);
        } else {
            conn->last_activity_ms = monotonic_ms();
            conn->loc.flags &= ~FLAG_IDLE; // reply space has been freed
        }
    } else if (!would_block(n) && !(to->flags & FLAG_KEEP_OPEN)) {
        finish_stream(to);
        return;
    }
    if (to_body_sink) return;
    // The client's books start at the first write its socket would not take
    // whole: until then the server did not wait on it.
    if (reply_pending(conn))
        count_reply_taken(conn, n > 0 ? static_cast<big_int_t>(n) : 0);
    else if (!remote_is_socket(conn))
        conn->reply_pace = kwhttpd_pace{};
}

// The rest of the body goes from the client straight to a local side that
// says how much it takes at once (a program's input), by pieces of that
// size, while both sides are ready; the connection's buffer then holds
// nothing between steps. A local side that takes little or nothing leaves
// the body to the buffer, as much as a waiting body may hold
// (kBodyBufferSize), and to the client's socket.
bool body_moves_straight(const kwhttpd_conn* conn)
{
    const kwhttpd_stream& loc = conn->loc;
    return body_incomplete(conn) && loc.io_class && loc.io_class->body_room && loc.io_class->write &&
           (loc.flags & FLAG_W) && !(loc.flags & (FLAG_IDLE | FLAG_FINISHED)) && conn->rem.io_class;
}

// Reads up to `len` body bytes from the client into `buf`, as many as it
// has: their count (`*drained`: the client had no more for now), or the
// read's result when none came.
int read_body_piece(kwhttpd_conn* conn, char* buf, std::size_t len, bool* drained)
{
    std::size_t got = 0;
    while (got < len) {
        const int n = conn->rem.io_class->read(&conn->rem, buf + got, len - got);
        if (n <= 0) {
            if (got == 0) return n;
            *drained = true;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return static_cast<int>(got);
}

// Moves the body from the client to the local side until one of them has
// no more for now (or the step's share is moved): the buffer's bytes
// first, then pieces as long as the local side has room for. A piece the
// local side takes only in part (it said more than it took) leaves the
// rest in the buffer, where it goes first the next time. SIGPIPE is held
// back once for the whole run of writes.
void move_body(kwhttpd_conn* conn)
{
    kwhttpd_stream& rem = conn->rem;
    kwhttpd_stream& loc = conn->loc;
    without_sigpipe([&]() -> ssize_t {
        for (int pieces = 0; pieces < kBodyPiecesPerStep; ++pieces) {
            if (body_available(conn) > 0) {
                write_stream(&rem, &loc);
                if (body_available(conn) > 0) {
                    // The local side is full: the buffer takes what it may hold.
                    if (body_moves_straight(conn) && remote_room(conn) > 0) read_stream(&rem);
                    break;
                }
            }
            if (!body_moves_straight(conn)) break;
            const big_int_t left = conn->hdr.content_length - rem.io.total;
            const std::size_t room = static_cast<std::size_t>(
                std::min<big_int_t>({loc.io_class->body_room(&loc), kBodyPieceSize, left, rem.io.limit()}));
            if (room < std::min<big_int_t>(kBodyBufferSize, left)) {
                // Little room: through the buffer, a waiting body's share at most.
                const big_int_t before = rem.io.total;
                read_stream(&rem);
                if (rem.io.total == before) break;
                continue;
            }
            kwhttpd_worker* worker = conn->worker;
            if (!worker->body_piece) worker->body_piece.reset(new char[kBodyPieceSize]);
            char* piece = worker->body_piece.get();
            bool drained = false;
            const int n = read_body_piece(conn, piece, room, &drained);
            if (n <= 0) {
                if (!would_block(n) && !(rem.flags & FLAG_KEEP_OPEN)) finish_stream(&rem);
                break;
            }
            note_client_bytes(conn, static_cast<std::size_t>(n));
            const int written = loc.io_class->write(&loc, piece, static_cast<std::size_t>(n));
            const int write_error = errno;
            const std::size_t taken = written > 0 ? static_cast<std::size_t>(written) : 0;
            rem.io.total += taken;
            conn->body_consumed += taken;
            // What the local side left waits in the buffer (which grows for it).
            for (std::size_t kept = taken; kept < static_cast<std::size_t>(n);) {
                const std::size_t len = std::min(rem.io.spaceLen(), static_cast<std::size_t>(n) - kept);
                std::memcpy(rem.io.space(), piece + kept, len);
                rem.io.incHead(len);
                kept += len;
            }
            if (written < 0 && !(write_error == EINTR || write_error == EAGAIN || write_error == EWOULDBLOCK) &&
                !(loc.flags & FLAG_KEEP_OPEN)) {
                finish_stream(&loc);
                break;
            }
            if (drained || taken < static_cast<std::size_t>(n)) break;
        }
        return 0;
    });
}

void close_local_class(kwhttpd_conn* conn)
{
    if (conn->loc.io_class && conn->loc.io_class->close) conn->loc.io_class->close(&conn->loc);
    conn->loc.io_class = nullptr;
}

// Back to the state of a fresh connection, keeping unread pipelined bytes.
void reset_for_next_request(kwhttpd_conn* conn)
{
    conn->continue_stage = ContinueStage::unasked;
    conn->continue_sent = 0;
    conn->loc.io_class = nullptr;
    conn->loc.flags = 0;
    conn->loc.content_len = 0;
    conn->loc.chan = kwhttpd_channel{};
    conn->loc.io.clear();
    conn->loc.io.trim();
    conn->rem.flags = FLAG_R | FLAG_W | (conn->rem.flags & FLAG_TLS_READY);
    conn->rem.content_len = 0;
    conn->rem.headers_len = 0;
    conn->rem.io.total = 0;
    conn->query = conn->path_info = conn->headers = nullptr;
    conn->request.clear();
    conn->uri.clear();
    conn->query_text.clear();
    conn->path.clear();
    conn->path_base.clear();
    conn->has_path_lstat = false;
    conn->mime_type.clear();
    conn->hdr = kwhttpd_headers{};
    conn->auth_user.clear();
    conn->auth_checked.clear();
    conn->header_lines.clear();
    conn->has_request = false;
    conn->request_cut = false;
    conn->request_line_len = 0;
    conn->method = -1;
    conn->major = conn->minor = 0;
    conn->status = 0;
    conn->body_consumed = 0;
    conn->local_bytes = 0;
    conn->body_pace = conn->reply_pace = kwhttpd_pace{};
    conn->scan_pos = conn->line_start = 0;
    conn->birth = server_clock();
    conn->request_start_ms = monotonic_ms();
    conn->served_one = true;
}

// The client's words, its HTTP version or the request's framing end the
// connection after this request, whatever is left of the body.
bool request_ends_connection(const kwhttpd_conn* conn)
{
    return client_asks_close(conn) || conn->must_close || (conn->rem.flags & FLAG_FINISHED) || conn->major == 0 ||
           conn->minor == 0;
}

// The same, or the reply's framing: a reply without a length ends with the
// connection.
bool framing_ends_connection(const kwhttpd_conn* conn)
{
    return request_ends_connection(conn) || conn->loc.content_len == 0;
}

bool wants_close(const kwhttpd_conn* conn)
{
    return framing_ends_connection(conn) || conn->hdr.content_length > conn->body_consumed;
}

// The reply has gone out whole while the client still sends a body that
// the local side left (a program that answered without reading it all):
// the rest is read and dropped, so that the connection keeps its framing
// for the next request. A rest beyond kMostBodyDropped is not: the reply
// said the connection closes (reply_ends_connection).
bool drops_rest_of_body(const kwhttpd_conn* conn)
{
    return (conn->loc.flags & FLAG_FINISHED) && conn->loc.io.dataLen() == 0 && (conn->rem.flags & FLAG_HEAD_PARSED) &&
           conn->hdr.content_length > conn->body_consumed &&
           conn->hdr.content_length - conn->body_consumed <= kMostBodyDropped && !framing_ends_connection(conn);
}

void drop_body_read(kwhttpd_conn* conn)
{
    const std::size_t n = body_available(conn);
    conn->rem.io.incTail(n);
    conn->body_consumed += static_cast<big_int_t>(n);
}

// The server still reads the request body: for the local side, or to drop
// the rest after the reply.
bool body_awaited(const kwhttpd_conn* conn)
{
    return body_incomplete(conn) && (!(conn->loc.flags & FLAG_FINISHED) || drops_rest_of_body(conn));
}

// True when closing the client's socket now cannot turn into a reset: the
// client said it closes after this reply (so sends nothing more), every byte
// it sent has been read, and no bytes wait in the socket. A TLS client still
// answers our close notification, so it always drains.
bool nothing_more_from_client(const kwhttpd_conn* conn)
{
    int unread = 0;
    return conn->rem.io_class == &io_socket && client_asks_close(conn) && conn->rem.io.dataLen() == 0 &&
           conn->hdr.content_length <= conn->body_consumed && ioctl(conn->rem.chan.sock, FIONREAD, &unread) == 0 &&
           unread == 0;
}

// Closing a socket that still has unread client bytes makes the kernel send
// a reset, which can destroy the reply before the client has read it; so the
// write side is shut first and the client's bytes are drained for a while.
// When none can come, the socket is closed at once: the drain would only
// cost the client's closing one more wake-up of this thread.
bool close_after_reply(kwhttpd_conn* conn)
{
    if (!remote_is_socket(conn) || nothing_more_from_client(conn)) {
        connection_close(conn);
        return false;
    }
    if (conn->rem.io_class == &io_ssl) ssl_send_close_notify(&conn->rem);
    shutdown(conn->rem.chan.sock, SHUT_WR);
    conn->rem.io.clear();
    conn->rem.io.release();
    conn->loc.io.clear();
    conn->loc.io.release();
    conn->linger_until_ms = monotonic_ms() + kLingerMs;
    conn->linger_cap_ms = monotonic_ms() + kLingerCapMs;
    return true;
}

// The end of a request (keep-alive or close); false when the connection was released.
bool end_request(kwhttpd_conn* conn)
{
    write_access_log(conn);
    if (conn->ctx->settings.inetd) std::exit(0);
    close_local_class(conn);
    if (wants_close(conn)) return close_after_reply(conn);
    reset_for_next_request(conn);
    return true;
}

bool linger_step(kwhttpd_conn* conn, bool remote_ready)
{
    if (remote_ready) {
        char discard[4096];
        for (int reads = 0; reads < 64; ++reads) {
            const ssize_t n = recv(conn->rem.chan.sock, discard, sizeof discard, 0);
            if (n > 0) {
                conn->linger_until_ms = std::min(monotonic_ms() + kLingerMs, conn->linger_cap_ms);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
            connection_close(conn);
            return false;
        }
    }
    if (monotonic_ms() >= conn->linger_until_ms) {
        connection_close(conn);
        return false;
    }
    return true;
}

// A program or command that has not begun the reply gets as long as a
// client gets for its head, not the hour of an idle reply.
bool local_waits_for_first_bytes(const kwhttpd_conn* conn)
{
    return conn->loc.chan.wait_fd >= 0 && conn->loc.io_class && conn->local_bytes == 0;
}

bool body_waits_on_client(const kwhttpd_conn* conn)
{
    return conn->body_pace.since_ms && body_awaited(conn) && remote_room(conn) > 0;
}

bool reply_waits_on_client(const kwhttpd_conn* conn)
{
    return conn->reply_pace.since_ms && reply_pending(conn) && !(conn->loc.flags & FLAG_HELD) &&
           conn->rem.io_class;
}

// When the client, moving bytes at the least rate since the server began to
// wait on it, would have moved as many as it has.
std::int64_t due_ms(const kwhttpd_pace& pace)
{
    return pace.since_ms + static_cast<std::int64_t>(pace.bytes * 1000 / kLeastClientRate);
}

// When a reply's books need counting again: once the client's buffers have
// had time to fill, and whenever they show it due.
std::int64_t next_count_ms(const kwhttpd_pace& pace)
{
    return pace.filled ? due_ms(pace) : std::min(due_ms(pace), pace.since_ms + kReplyFillMs);
}

// The client keeps taking its reply between the server's writes: once its
// books need it, they are counted again before it is judged, and before the
// worker waits, so that what the worker publishes is what it would judge.
void count_reply_when_due(kwhttpd_conn* conn)
{
    if (reply_waits_on_client(conn) && monotonic_ms() >= next_count_ms(conn->reply_pace)) count_reply_taken(conn, 0);
}

// The nearest deadline of the connection: the end of its time to send a head
// or a body, of a kept-alive pause, of a drain, or of a reply.
std::int64_t time_out_at(const kwhttpd_conn* conn);

bool handshake_unfinished(const kwhttpd_conn* conn)
{
    return conn->rem.io_class == &io_ssl && !(conn->rem.flags & FLAG_TLS_READY);
}

// The paces run while the server waits on the client. A body starts its own
// at the end of the head, crediting the body bytes that came with it; it
// starts again while the local side leaves no room for more, which is no
// fault of the client.
void keep_paces(kwhttpd_conn* conn)
{
    kwhttpd_pace& body = conn->body_pace;
    if (!body_awaited(conn)) {
        body = kwhttpd_pace{};
    } else if (body.since_ms == 0) {
        body = kwhttpd_pace{monotonic_ms(), 0};
        credit_pace(body, conn->rem.io.total);
    } else if (remote_room(conn) == 0) {
        body = kwhttpd_pace{monotonic_ms(), 0};
    }
}

// A reply that the client does not take would stay in the kernel's buffers
// for minutes after the close: the connection is reset instead.
void drop_untaken_reply(kwhttpd_conn* conn)
{
    if (!remote_is_socket(conn) || !reply_waits_on_client(conn)) return;
    const linger reset{1, 0};
    setsockopt(conn->rem.chan.sock, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
}

} // namespace

std::int64_t reply_bank_ms(big_int_t taken, std::int64_t kept_ms)
{
    const auto lumps_ms = static_cast<std::int64_t>(taken * 1000 / kLeastClientRate / kReplyLumpShare);
    return std::min(kMostReplyBankMs, std::max({kPaceCreditMs, kReplyCreditPerKeptMs * kept_ms, lumps_ms}));
}

void bank_reply_taken(kwhttpd_pace& pace, big_int_t taken, std::int64_t now)
{
    const std::int64_t last_counted = pace.counted_ms ? pace.counted_ms : now;
    pace.counted_ms = now;
    if (taken == 0) return;
    pace.taken += taken;
    credit_pace(pace, taken, reply_bank_ms(pace.taken, now - pace.since_ms), last_counted);
}

std::string connection_eviction_reason(const kwhttpd_conn* conn, std::int64_t now)
{
    char text[160];
    if (connection_waits_for_head(conn)) {
        format_bounded(text, sizeof text, "its %s was unfinished after %lld ms",
                       handshake_unfinished(conn) ? "TLS handshake" : "request head",
                       static_cast<long long>(now - conn->request_start_ms));
        return text;
    }
    const bool body = body_waits_on_client(conn) &&
                      (!reply_waits_on_client(conn) || due_ms(conn->body_pace) <= due_ms(conn->reply_pace));
    format_bounded(text, sizeof text, "%s was %lld ms behind %llu bytes a second",
                   body ? "its request body" : "taking its reply",
                   static_cast<long long>(now - due_ms(body ? conn->body_pace : conn->reply_pace)),
                   static_cast<unsigned long long>(kLeastClientRate));
    return text;
}

namespace {

// A deadline passed: the head or the body came too slowly, a kept-alive
// connection stayed idle, or a reply made no progress.
bool handle_timeout(kwhttpd_conn* conn)
{
    // Nothing can be answered before the handshake: it ends as a failed one does.
    if (handshake_unfinished(conn)) {
        connection_close(conn);
        return false;
    }
    const bool waiting_for_head = connection_waits_for_head(conn);
    if (waiting_for_head && conn->served_one && conn->rem.io.dataLen() == 0) {
        connection_close(conn);
        return false;
    }
    // A client that stops sending the rest of a body after its reply has
    // been answered: nothing is left to say to it.
    if (drops_rest_of_body(conn)) {
        connection_end_now(conn);
        return false;
    }
    // A body that waits for the local side to take it (the server has no
    // room for more) waits on the program, not on the client.
    const bool slow_body = body_awaited(conn) && remote_room(conn) > 0;
    if ((waiting_for_head || slow_body) && conn->local_bytes == 0) {
        conn->must_close = true;
        send_server_error(conn, 408, "Request Timeout");
        return true;
    }
    if (local_waits_for_first_bytes(conn)) {
        cry_counted(conn->ctx->no_reply_line, conn, "requests unanswered", "%s: no reply within %lld seconds",
                    conn->path.c_str(), static_cast<long long>(conn->ctx->settings.request_ms / 1000));
        conn->must_close = true;
        send_server_error(conn, 504, "Gateway Timeout");
        return true;
    }
    if (reply_waits_on_client(conn) && monotonic_ms() < conn->last_activity_ms + 1000LL * kReplyIdleSeconds) {
        cry_counted(conn->ctx->slow_reader_line, conn, "closings",
                    "connection closed: taking its reply was %lld ms behind %llu bytes a second",
                    static_cast<long long>(monotonic_ms() - due_ms(conn->reply_pace)),
                    static_cast<unsigned long long>(kLeastClientRate));
        drop_untaken_reply(conn);
    } else {
        cry_counted(conn->ctx->idle_line, conn, "closings", "connection idle for %d seconds, closed",
                    kReplyIdleSeconds);
    }
    connection_end_now(conn);
    return false;
}

} // namespace

kwhttpd_conn* add_connection(kwhttpd_worker* worker, const kwhttpd_io_class* remote, int sock,
                             void* remote_data)
{
    auto conn = std::unique_ptr<kwhttpd_conn>(new (std::nothrow) kwhttpd_conn);
    if (!conn) return nullptr;
    kwhttpd_ctx* ctx = worker->ctx;
    conn->worker = worker;
    conn->ctx = ctx;
    conn->birth = server_clock();
    conn->last_activity_ms = conn->request_start_ms = monotonic_ms();
    conn->rem.conn = conn->loc.conn = conn.get();
    conn->rem.io_class = remote;
    conn->rem.chan.sock = sock;
    conn->rem.chan.ptr = remote_data;
    conn->rem.flags = FLAG_R | FLAG_W;
    // Room for a whole head and more, so that an overlong one is seen as such.
    conn->rem.io.setLimit(std::max<std::size_t>(2 * kMaxHead, static_cast<std::size_t>(ctx->settings.max_body.load())));
    conn->loc.io.setLimit(kReplyBufferSize);
    kwhttpd_conn* raw = conn.get();
    worker->conns.push_back(std::move(conn));
    ++worker->num_conns;
    ctx->admission.place_taken();
    return raw;
}

kwhttpd_conn* add_socket(kwhttpd_worker* worker, int sock, bool tls, const kwhttpd_accepted* accepted)
{
    const bool fatal = worker->ctx->settings.inetd;
    auto fail = [&](const char* what, const char* why) {
        close(sock);
        if (fatal) elog_fatal(nullptr, "add_socket: %s%s", what, why);
        cry_counted(worker->ctx->adopt_line, nullptr, "clients not taken in", "add_socket: %s%s", what, why);
        return nullptr;
    };
    if (accepted == nullptr) set_non_blocking(sock);
    // A reply leaves in pieces (a head, then the body; over TLS after the
    // handshake's last records): without this each later piece waits for the
    // client's delayed acknowledgement of the one before, some 40 ms.
    const int no_delay = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &no_delay, sizeof no_delay);
    sockaddr_storage peer{};
    socklen_t peer_len = sizeof peer;
    if (accepted && accepted->peer_len > 0) {
        peer = accepted->peer;
        peer_len = accepted->peer_len;
    } else if (getpeername(sock, reinterpret_cast<sockaddr*>(&peer), &peer_len) != 0) {
        return fail("", last_error_text());
    }
    void* tls_object = nullptr;
    if (tls && (tls_object = ssl_attach(worker->ctx, sock)) == nullptr) return fail("SSL_new: ", std::strerror(ENOMEM));
    kwhttpd_conn* conn = add_connection(worker, tls ? &io_ssl : &io_socket, sock, tls_object);
    if (conn == nullptr) {
        ssl_release(tls_object);
        return fail("calloc: ", std::strerror(ENOMEM));
    }
    // The client that was accepted first has waited longest, whichever
    // worker took it in first.
    if (accepted && accepted->accepted_ms > 0) conn->last_activity_ms = conn->request_start_ms = accepted->accepted_ms;
    conn->peer = peer;
    conn->peer_len = peer_len;
    sockaddr_storage local{};
    socklen_t local_len = sizeof local;
    if (accepted && accepted->local_port >= 0)
        conn->local_port = accepted->local_port;
    else if (getsockname(sock, reinterpret_cast<sockaddr*>(&local), &local_len) == 0)
        conn->local_port = ntohs(local.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&local)->sin6_port
                                                              : reinterpret_cast<sockaddr_in*>(&local)->sin_port);
    if (accepted == nullptr) set_close_on_exec(sock);
    // A client mostly sends its request right after connecting: it is read
    // in this cycle's step, without waiting a cycle for the socket to be
    // polled. A read that finds nothing yet changes nothing (but for the
    // connection's read buffer, made on its first read either way).
    if (!tls) conn->revents = POLLIN;
    if (tls) {
        ssl_handshake_step(&conn->rem);
        // A failed handshake ends the connection without a reply or a log line.
        if (conn->rem.flags & FLAG_FINISHED) {
            connection_close(conn);
            return nullptr;
        }
    }
    return conn;
}

void finish_stream(kwhttpd_stream* stream)
{
    if (stream->io_class && stream->io_class->close) stream->io_class->close(stream);
    stream->io_class = nullptr;
    stream->flags &= ~(FLAG_R | FLAG_W | FLAG_NO_WAIT | FLAG_IDLE | FLAG_DIRECT);
    stream->flags |= FLAG_FINISHED;
}

std::size_t body_available(const kwhttpd_conn* conn)
{
    if (!(conn->rem.flags & FLAG_HEAD_PARSED)) return 0;
    const big_int_t left = conn->hdr.content_length - conn->body_consumed;
    return static_cast<std::size_t>(std::min<big_int_t>(left, conn->rem.io.dataLen()));
}

bool client_asks_close(const kwhttpd_conn* conn)
{
    const kwhttpd_headers::text& c = conn->hdr.connection;
    return c.ptr && c.len >= 5 && compare_nocase(c.ptr, "close", 5) == 0;
}

bool body_incomplete(const kwhttpd_conn* conn)
{
    return (conn->rem.flags & FLAG_HEAD_PARSED) && conn->rem.io.total < conn->hdr.content_length;
}

bool reply_ends_connection(kwhttpd_conn* conn, bool length_known)
{
    const big_int_t rest = conn->hdr.content_length - std::min(conn->body_consumed, conn->hdr.content_length);
    const bool rest_undroppable =
        rest > 0 && (rest > kMostBodyDropped || conn->continue_stage == ContinueStage::awaited);
    if (!length_known || rest_undroppable || request_ends_connection(conn)) conn->must_close = true;
    return conn->must_close;
}

bool connection_step(kwhttpd_conn* conn, bool remote_ready, bool local_ready)
{
    if (conn->linger_until_ms) return linger_step(conn, remote_ready);
    kwhttpd_stream& rem = conn->rem;
    kwhttpd_stream& loc = conn->loc;
    for (;;) {
        // Body bytes held at the start of the step had the local side
        // watched for room in the poll call: only readiness moves them.
        const bool body_watched = body_available(conn) > 0;
        remote_ready = remote_ready || remote_pending(conn);
        if (remote_ready && rem.io_class && remote_room(conn) > 0 && !body_moves_straight(conn)) read_stream(&rem);
        if (connection_waits_for_head(conn) && rem.io.dataLen() > 0) parse_http_request(conn);
        if (conn->continue_stage == ContinueStage::awaited && local_takes_body(conn))
            conn->continue_stage = ContinueStage::telling;
        keep_paces(conn);
        // A source that never blocks (a file, a callback) is read in the step
        // that started it, so that its reply leaves with the head in one write.
        local_ready = local_ready || connection_local_ready(conn);
        if (local_ready && loc.io_class && loc.io_class->read && (loc.flags & FLAG_R) && loc.io.hasSpace())
            read_stream(&loc);
        const bool straight = body_moves_straight(conn);
        if (straight && (remote_ready || local_ready || !body_watched)) move_body(conn);
        if (!straight && body_available(conn) > 0 && (loc.flags & FLAG_W) && !(loc.flags & FLAG_IDLE) &&
            loc.io_class && loc.io_class->write)
            write_stream(&rem, &loc);
        if (conn->continue_stage == ContinueStage::telling && rem.io_class) tell_continue(conn);
        if (reply_pending(conn) && rem.io_class && !(loc.flags & FLAG_HELD) &&
            conn->continue_stage != ContinueStage::telling)
            write_stream(&loc, &rem);
        if (drops_rest_of_body(conn)) drop_body_read(conn);

        count_reply_when_due(conn);
        if (monotonic_ms() >= time_out_at(conn) && !handle_timeout(conn)) return false;
        const bool request_over = (rem.flags & FLAG_FINISHED) ||
                                  ((loc.flags & FLAG_FINISHED) && loc.io.dataLen() == 0 && !drops_rest_of_body(conn));
        if (!request_over) return true;
        if (!end_request(conn)) return false;
        if (conn->linger_until_ms || rem.io.dataLen() == 0) return true;
        // A pipelined request is waiting: serve it in this step.
        remote_ready = local_ready = false;
    }
}

std::int64_t connection_deadline(const kwhttpd_conn* conn)
{
    const std::int64_t deadline = time_out_at(conn);
    if (!reply_waits_on_client(conn)) return deadline;
    // A client that keeps pace is seen to before its books show it due.
    const std::int64_t count_at = next_count_ms(conn->reply_pace);
    return count_at > monotonic_ms() ? std::min(deadline, count_at) : deadline;
}

namespace {

std::int64_t time_out_at(const kwhttpd_conn* conn)
{
    if (conn->linger_until_ms) return conn->linger_until_ms;
    const kwhttpd_settings& settings = conn->ctx->settings;
    const std::int64_t request_ms = settings.request_ms.load(std::memory_order_relaxed);
    if (connection_waits_for_head(conn)) {
        if (conn->served_one && conn->rem.io.dataLen() == 0)
            return conn->request_start_ms + settings.keep_alive_ms.load(std::memory_order_relaxed);
        return conn->request_start_ms + request_ms;
    }
    // A pause ends a body as before; a drip that keeps renewing the pause
    // ends when it falls a request timeout behind the least rate.
    if (body_awaited(conn)) {
        const std::int64_t paused = conn->last_activity_ms + request_ms;
        return body_waits_on_client(conn) ? std::min(paused, due_ms(conn->body_pace) + request_ms) : paused;
    }
    if (local_waits_for_first_bytes(conn)) return conn->last_activity_ms + request_ms;
    const std::int64_t idle = conn->last_activity_ms + 1000LL * kReplyIdleSeconds;
    return reply_waits_on_client(conn) ? std::min(idle, due_ms(conn->reply_pace) + request_ms) : idle;
}

} // namespace

int connection_wait_fd(const kwhttpd_conn* conn, short* events)
{
    *events = 0;
    if (!remote_is_socket(conn)) return -1;
    if (conn->linger_until_ms || remote_room(conn) > 0) *events |= POLLIN;
    if (!conn->linger_until_ms && ((reply_pending(conn) && !(conn->loc.flags & FLAG_HELD)) ||
                                   conn->continue_stage == ContinueStage::telling))
        *events |= POLLOUT;
    return conn->rem.chan.sock;
}

int connection_local_wait_fd(const kwhttpd_conn* conn, short* events)
{
    *events = 0;
    const kwhttpd_stream& loc = conn->loc;
    if (conn->linger_until_ms || loc.chan.wait_fd < 0 || loc.io_class == nullptr) return -1;
    if ((loc.flags & FLAG_R) && loc.io.hasSpace()) *events |= POLLIN;
    return loc.chan.wait_fd;
}

int connection_body_wait_fd(const kwhttpd_conn* conn, short* events)
{
    *events = 0;
    const kwhttpd_stream& loc = conn->loc;
    if (conn->linger_until_ms || loc.chan.body_fd < 0 || loc.io_class == nullptr) return -1;
    if ((loc.flags & FLAG_W) && body_available(conn) > 0) *events |= POLLOUT;
    return loc.chan.body_fd;
}

bool connection_local_ready(const kwhttpd_conn* conn)
{
    return (conn->loc.flags & FLAG_NO_WAIT) && !(conn->loc.flags & FLAG_IDLE);
}

bool connection_needs_no_wait(const kwhttpd_conn* conn)
{
    if (!conn->linger_until_ms && remote_pending(conn)) return true;
    if (!connection_local_ready(conn)) return false;
    return ((conn->loc.flags & FLAG_R) && conn->loc.io.hasSpace()) ||
           ((conn->loc.flags & FLAG_W) && body_available(conn) > 0);
}

bool connection_waits_for_head(const kwhttpd_conn* conn)
{
    return !(conn->rem.flags & FLAG_HEAD_PARSED) && conn->loc.io_class == nullptr && !(conn->loc.flags & FLAG_FINISHED);
}

std::int64_t connection_evictable_from(kwhttpd_conn* conn)
{
    if (conn->linger_until_ms) return kNeverMs;
    count_reply_when_due(conn);
    if (connection_waits_for_head(conn)) return conn->request_start_ms + kEvictionGraceMs;
    std::int64_t from = kNeverMs;
    if (body_waits_on_client(conn)) from = due_ms(conn->body_pace) + kEvictionGraceMs;
    if (reply_waits_on_client(conn)) from = std::min(from, due_ms(conn->reply_pace) + kEvictionGraceMs);
    return from;
}

bool connection_has_unread_bytes(const kwhttpd_conn* conn)
{
    // Bytes the server has no room to read wait on the server, not on the
    // client: they tell nothing new of it.
    if (remote_room(conn) == 0) return false;
    if (conn->revents & POLLIN) return true; // seen by this cycle's poll, not read yet
    if (remote_pending(conn)) return true;
    int unread = 0;
    return remote_is_socket(conn) && ioctl(conn->rem.chan.sock, FIONREAD, &unread) == 0 && unread > 0;
}

void connection_close_for_new_client(kwhttpd_conn* conn)
{
    drop_untaken_reply(conn);
    connection_close(conn);
}

void connection_wake(kwhttpd_conn* conn)
{
    conn->loc.flags &= ~(FLAG_HELD | FLAG_IDLE);
}

void connection_close(kwhttpd_conn* conn)
{
    close_local_class(conn);
    if (conn->rem.io_class && conn->rem.io_class->close) conn->rem.io_class->close(&conn->rem);
    conn->rem.io_class = nullptr;
    kwhttpd_worker* worker = conn->worker;
    --worker->num_conns;
    conn->ctx->admission.place_freed();
    for (auto it = worker->conns.begin(); it != worker->conns.end(); ++it) {
        if (it->get() == conn) {
            worker->conns.erase(it);
            return;
        }
    }
}

void connection_end_now(kwhttpd_conn* conn)
{
    if (!conn->linger_until_ms) write_access_log(conn);
    connection_close(conn);
}
