// The server's logger, the access log and the clocks.

#include "webserver/kwhttpd_internal.h"

#include "common/StringUtils.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Written by the thread that runs kwhttpd_poll, read by the worker threads.
std::atomic<std::time_t> clock_seconds{0};

// A line of the context `ctx` (null: of none) about the request of `conn`
// (null: of none).
void cry_message(const kwhttpd_ctx* ctx, kwhttpd_conn* conn, std::string_view message)
{
    const bool has_request = conn && conn->has_request;
    write_error_entry(ctx, conn ? client_address_text(conn) : "-",
                      has_request ? request_line(conn) : std::string_view(), message,
                      ctx == nullptr || !ctx->settings.inetd, has_request && conn->request_cut);
}

void vcry(const kwhttpd_ctx* ctx, kwhttpd_conn* conn, const char* format, va_list ap)
{
    char message[kLogLineMax + 1];
    std::vsnprintf(message, sizeof message, format, ap);
    cry_message(ctx, conn, message);
}

void cry_in(const kwhttpd_ctx* ctx, kwhttpd_conn* conn, const char* format, ...) __attribute__((format(printf, 3, 4)));
void cry_in(const kwhttpd_ctx* ctx, kwhttpd_conn* conn, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vcry(ctx, conn, format, ap);
    va_end(ap);
}

void vcry_counted(kwhttpd_counted_line& line, const kwhttpd_ctx* ctx, kwhttpd_conn* conn, const char* counted,
                  const char* format, va_list ap)
{
    unsigned long count = 0;
    if (!line.due(&count)) return;
    char message[kLogLineMax + 1];
    std::vsnprintf(message, sizeof message, format, ap);
    cry_in(ctx, conn, "%s; %s since the last such line: %lu", message, counted, count);
}

// The code point of the well-formed UTF-8 character `character`.
char32_t code_point(std::string_view character)
{
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(character[i])); };
    static const char32_t lead_bits[] = {0, 0, 0x1f, 0x0f, 0x07};
    char32_t c = byte(0) & lead_bits[character.size()];
    for (std::size_t i = 1; i < character.size(); ++i) c = (c << 6) | (byte(i) & 0x3f);
    return c;
}

// Characters that print nothing but change how a terminal or an editor shows
// the rest of a line: the C1 controls, the line and paragraph separators,
// and the bidirectional controls, which can make a line read otherwise
// than it is written.
bool changes_how_a_line_reads(char32_t c)
{
    return c < 0xa0 || c == 0x061c || c == 0x200e || c == 0x200f || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

// How a byte is written in a piece of a log line of one kind, when it
// stands alone: itself, a two-character escape, or \xHH. A byte of 0x80 and
// above stands alone only where it is no part of a UTF-8 character that
// stays; it is \xHH then.
struct ByteEscape {
    char text[4];
    std::uint8_t size;
    bool plain; // the byte stands for itself
};
using EscapeTable = std::array<ByteEscape, 256>;

EscapeTable make_escape_table(LogField kind)
{
    static const char hex[] = "0123456789abcdef";
    EscapeTable table{};
    for (int b = 0; b < 256; ++b) {
        ByteEscape& escape = table[static_cast<std::size_t>(b)];
        const auto set = [&](std::string_view text) {
            std::copy(text.begin(), text.end(), escape.text);
            escape.size = static_cast<std::uint8_t>(text.size());
            escape.plain = text.size() == 1;
        };
        const char c = static_cast<char>(b);
        switch (c) {
        case '\\': set("\\\\"); break;
        case '\n': set("\\n"); break;
        case '\r': set("\\r"); break;
        case '\t': set("\\t"); break;
        case '"': set(kind == LogField::text ? "\"" : "\\\""); break;
        case ' ': set(kind == LogField::bare ? "\\x20" : " "); break;
        default:
            if (b < 0x20 || b >= 0x7f) {
                const char hex_escape[] = {'\\', 'x', hex[b >> 4], hex[b & 0xf]};
                set(std::string_view(hex_escape, sizeof hex_escape));
            } else
                set(std::string_view(&c, 1));
        }
    }
    return table;
}

const EscapeTable& escape_table(LogField kind)
{
    static const std::array<EscapeTable, 3> tables = [] {
        std::array<EscapeTable, 3> made{};
        for (const LogField each : {LogField::text, LogField::quoted, LogField::bare})
            made[static_cast<std::size_t>(each)] = make_escape_table(each);
        return made;
    }();
    return tables[static_cast<std::size_t>(kind)];
}

// The most bytes one character's escape takes: a three-byte character
// written as three \xHH.
constexpr std::size_t kLongestEscape = 12;

// A piece of a log line that came from a client or a program.
struct LogPiece {
    std::string_view text;
    LogField kind;
    bool cut = false; // only the start of what was sent
};

// The pieces of one line escaped so that together they take at most `room`
// bytes: the pieces that fit stay whole, and the longest share what the
// others leave, each cut with its mark. So a long user agent cannot push the
// status off its line, nor a long request line the agent.
template <std::size_t N>
std::array<std::string, N> log_fields_within(const std::array<LogPiece, N>& pieces, std::size_t room)
{
    std::array<std::string, N> fields;
    std::array<std::size_t, N> shortest_first;
    for (std::size_t i = 0; i < N; ++i) {
        fields[i] = log_field(pieces[i].text, pieces[i].kind, SIZE_MAX, pieces[i].cut);
        shortest_first[i] = i;
    }
    std::sort(shortest_first.begin(), shortest_first.end(),
              [&](std::size_t a, std::size_t b) { return fields[a].size() < fields[b].size(); });
    std::size_t left = room;
    for (std::size_t k = 0; k < N; ++k) {
        const std::size_t i = shortest_first[k];
        const std::size_t share = left / (N - k);
        if (fields[i].size() > share) fields[i] = log_field(pieces[i].text, pieces[i].kind, share, pieces[i].cut);
        left -= fields[i].size();
    }
    return fields;
}

} // namespace

std::string log_field(std::string_view text, LogField kind, std::size_t room, bool cut)
{
    // Never less than the mark: a mark cut short could end in a lone
    // backslash, which would escape the quote that closes its field.
    room = std::max(room, kLogCutMark.size());
    // Escaped into a buffer that takes the whole escaped text, or what fits
    // in `room` and the one character that passes it; a table gives each
    // byte's escape, so that a client's field of 16 KB that all wants
    // escaping costs the serving thread little more than copying it.
    const EscapeTable& escapes = escape_table(kind);
    const std::size_t whole = 4 * text.size();
    const std::size_t capacity = whole <= room ? whole : std::min(whole, room + kLongestEscape);
    // Each escape is stored as four bytes at once, so the buffer has room
    // for three more than the last one takes.
    std::string out(capacity + 3, '\0');
    char* const begin = out.data();
    char* end = begin;
    // The length of the longest escaped start of whole characters that
    // leaves room for the mark.
    const std::size_t marked_room = room - std::min(room, kLogCutMark.size());
    std::size_t fits_with_mark = 0;
    bool marked = cut;
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char u = static_cast<unsigned char>(text[at]);
        if (escapes[u].plain) {
            // A run of bytes that stand for themselves is copied at once.
            // Each is a character of its own, so the longest start that
            // leaves room for the mark ends in the run where the run
            // reaches it.
            std::size_t run = at + 1;
            while (run < text.size() && escapes[static_cast<unsigned char>(text[run])].plain) ++run;
            const std::size_t size = static_cast<std::size_t>(end - begin);
            const std::size_t run_size = run - at;
            if (size <= marked_room) fits_with_mark = std::min(marked_room, size + run_size);
            const std::size_t copied = std::min(run_size, room - size);
            std::memcpy(end, text.data() + at, copied);
            end += copied;
            if (copied < run_size) {
                marked = true;
                break;
            }
            at = run;
            continue;
        }
        std::size_t length = 1;
        if (u < 0xc2 || u > 0xf4) {
            // ASCII, or a byte that starts no UTF-8 character: it stands alone.
            std::memcpy(end, escapes[u].text, 4);
            end += escapes[u].size;
        } else {
            length = std::max<std::size_t>(utf8CharLength(text, at), 1);
            const std::string_view character = text.substr(at, length);
            if (length > 1 && !changes_how_a_line_reads(code_point(character))) {
                std::memcpy(end, character.data(), length);
                end += length;
            } else {
                for (const char c : character) {
                    std::memcpy(end, escapes[static_cast<unsigned char>(c)].text, 4);
                    end += 4;
                }
            }
        }
        at += length;
        const std::size_t size = static_cast<std::size_t>(end - begin);
        if (size > room) {
            marked = true;
            break;
        }
        if (size <= marked_room) fits_with_mark = size;
    }
    if (marked) {
        out.resize(fits_with_mark);
        out += kLogCutMark;
    } else {
        out.resize(static_cast<std::size_t>(end - begin));
    }
    return out;
}

std::string log_escaped(std::string_view text)
{
    return log_field(text, LogField::text);
}

std::string log_quoted(std::string_view text)
{
    return "\"" + log_field(text, LogField::quoted) + "\"";
}

std::size_t write_error_entry(const kwhttpd_ctx* ctx, std::string_view client, std::string_view request,
                              std::string_view message, bool to_standard_error, bool request_cut)
{
    if (to_standard_error) std::fprintf(stderr, "%s\n", log_escaped(message).c_str());
    if (ctx == nullptr || ctx->error_log == nullptr) return 0;
    char date[64];
    const std::time_t now = server_clock();
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%a %b %d %H:%M:%S %Y", &local);
    const auto entry = [&](const std::string& request_field, const std::string& message_field) {
        return std::string("[") + date + "] [error] [client " + std::string(client) + "] \"" + request_field + "\" " +
               message_field;
    };
    const std::size_t fixed = entry("", "").size();
    const auto fields = log_fields_within<2>(
        {{{request.empty() ? "-" : request, LogField::quoted, request_cut}, {message, LogField::text}}},
        kLogLineMax - fixed);
    const std::string line = entry(fields[0], fields[1]);
    std::fprintf(ctx->error_log, "%s\n", line.c_str());
    std::fflush(ctx->error_log);
    return line.size() + 1;
}

void cry(kwhttpd_conn* conn, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vcry(conn ? conn->ctx : nullptr, conn, format, ap);
    va_end(ap);
}

void cry_counted(kwhttpd_counted_line& line, kwhttpd_conn* conn, const char* counted, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vcry_counted(line, conn ? conn->ctx : nullptr, conn, counted, format, ap);
    va_end(ap);
}

void cry_counted(kwhttpd_counted_line& line, const kwhttpd_ctx& ctx, const char* counted, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vcry_counted(line, &ctx, nullptr, counted, format, ap);
    va_end(ap);
}

void cry_counted(kwhttpd_conn* conn, const char* counted, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vcry_counted(conn->ctx->request_lines.of(format), conn->ctx, conn, counted, format, ap);
    va_end(ap);
}

void cry_counted_bytes(kwhttpd_conn* conn, const char* kind, const char* counted, std::string_view message)
{
    unsigned long count = 0;
    if (!conn->ctx->request_lines.of(kind).due(&count)) return;
    cry_message(conn->ctx, conn,
                std::string(message) + "; " + counted + " since the last such line: " + std::to_string(count));
}

void elog_fatal(kwhttpd_conn* conn, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    vcry(conn ? conn->ctx : nullptr, conn, format, ap);
    va_end(ap);
    std::exit(1);
}

bool kwhttpd_counted_line::due(unsigned long* count)
{
    const std::lock_guard<std::mutex> hold(lock_);
    ++uncounted_;
    const std::int64_t now = monotonic_ms();
    if (last_line_ms_ != 0 && now - last_line_ms_ < kCountedLineEveryMs) return false;
    *count = uncounted_;
    last_line_ms_ = now;
    uncounted_ = 0;
    return true;
}

kwhttpd_counted_line& kwhttpd_counted_lines::of(const char* format)
{
    const std::lock_guard<std::mutex> hold(lock_);
    const auto found = lines_.find(std::string_view(format));
    return found != lines_.end() ? found->second : lines_.try_emplace(format).first->second;
}

std::string client_address_text(const kwhttpd_conn* conn)
{
    return address_text(conn->peer);
}

std::string_view request_line(const kwhttpd_conn* conn)
{
    if (!conn->has_request) return {};
    return std::string_view(conn->request).substr(0, conn->request_line_len);
}

std::string address_text(const sockaddr_storage& peer)
{
    char text[INET6_ADDRSTRLEN] = "";
    if (peer.ss_family == AF_INET) {
        const auto* sin = reinterpret_cast<const sockaddr_in*>(&peer);
        inet_ntop(AF_INET, &sin->sin_addr, text, sizeof text);
    } else if (peer.ss_family == AF_INET6) {
        const auto* sin6 = reinterpret_cast<const sockaddr_in6*>(&peer);
        if (IN6_IS_ADDR_V4MAPPED(&sin6->sin6_addr))
            inet_ntop(AF_INET, &sin6->sin6_addr.s6_addr[12], text, sizeof text);
        else
            inet_ntop(AF_INET6, &sin6->sin6_addr, text, sizeof text);
    } else {
        return "-";
    }
    return text;
}

void write_access_log(kwhttpd_conn* conn)
{
    std::FILE* log = conn->ctx->access_log;
    if (log == nullptr || !conn->has_request) return;
    char date[64];
    std::tm utc{};
    const std::time_t birth = conn->birth;
    gmtime_r(&birth, &utc);
    std::strftime(date, sizeof date, "%d/%b/%Y:%H:%M:%S", &utc);
    const std::string client = client_address_text(conn);
    const auto line = [&](const std::string& user, const std::string& request, const std::string& referer,
                          const std::string& agent) {
        return client + " - " + user + " [" + date + " +0000] \"" + request + "\" " + std::to_string(conn->status) +
               " " + std::to_string(conn->local_bytes) + " \"" + referer + "\" \"" + agent + "\"";
    };
    // An absent header is "-" in its quotes, as the combined format has it.
    const auto value = [](const kwhttpd_headers::text& header) {
        return header.ptr ? std::string_view(header.ptr, header.len) : std::string_view("-");
    };
    const std::size_t fixed = line("", "", "", "").size();
    // A refused request may have sent none.
    const std::string_view request = request_line(conn);
    const auto fields = log_fields_within<4>({{{value(conn->hdr.user), LogField::bare},
                                               {request.empty() ? "-" : request, LogField::quoted, conn->request_cut},
                                               {value(conn->hdr.referer), LogField::quoted},
                                               {value(conn->hdr.user_agent), LogField::quoted}}},
                                             kLogLineMax - fixed);
    // The user is a bare field: an empty one would take no room in the line.
    const std::string text = line(fields[0].empty() ? "-" : fields[0], fields[1], fields[2], fields[3]);
    std::fprintf(log, "%s\n", text.c_str());
    std::fflush(log);
}

std::time_t server_clock()
{
    return clock_seconds.load(std::memory_order_relaxed);
}

void set_server_clock()
{
    clock_seconds.store(std::time(nullptr), std::memory_order_relaxed);
}

std::int64_t monotonic_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
