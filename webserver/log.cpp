// The server's logger, the access log and the clocks.

#include "webserver/kwhttpd_internal.h"

#include "common/StringUtils.h"

#include <arpa/inet.h>

#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kLogLineMax = 16384;

// Written by the thread that runs kwhttpd_poll, read by the worker threads.
std::atomic<std::time_t> clock_seconds{0};

// A line of the context `ctx` (null: of none) about the request of `conn`
// (null: of none).
void vcry(const kwhttpd_ctx* ctx, kwhttpd_conn* conn, const char* format, va_list ap)
{
    char message[kLogLineMax];
    std::vsnprintf(message, sizeof message, format, ap);
    // The request line ends at a NUL byte as it was read.
    write_error_entry(ctx, conn ? client_address_text(conn) : "-",
                      conn && conn->has_request ? std::string_view(conn->request.c_str()) : std::string_view(),
                      message, ctx == nullptr || !ctx->settings.inetd);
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
    char message[kLogLineMax];
    std::vsnprintf(message, sizeof message, format, ap);
    cry_in(ctx, conn, "%s; %s since the last such line: %lu", message, counted, count);
}

// A header value as a quoted field of the access log; "-" for none, quoted
// as the combined format has it.
std::string quoted(const kwhttpd_headers::text& value)
{
    return log_quoted(value.ptr ? std::string_view(value.ptr, value.len) : std::string_view("-"));
}

std::string escaped(std::string_view text, bool in_quotes)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        const unsigned char u = static_cast<unsigned char>(c);
        const std::size_t character = u < 0x80 ? 1 : utf8CharLength(text, at);
        // The C1 controls (U+0080 to U+009F) move a terminal as the others do.
        const bool c1 = character == 2 && u == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0;
        if (character > 1 && !c1) {
            out.append(text, at, character);
            at += character - 1;
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '"' && in_quotes) {
            out += "\\\"";
        } else if (u < 0x20 || u >= 0x7f) {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string log_escaped(std::string_view text)
{
    return escaped(text, false);
}

std::string log_quoted(std::string_view text)
{
    return "\"" + escaped(text, true) + "\"";
}

std::size_t write_error_entry(const kwhttpd_ctx* ctx, std::string_view client, std::string_view request,
                              std::string_view message, bool to_standard_error)
{
    const std::string text = log_escaped(message);
    if (to_standard_error) std::fprintf(stderr, "%s\n", text.c_str());
    if (ctx == nullptr || ctx->error_log == nullptr) return 0;
    char date[64];
    const std::time_t now = server_clock();
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%a %b %d %H:%M:%S %Y", &local);
    char line[kLogLineMax];
    const std::size_t n =
        format_bounded(line, sizeof line, "[%s] [error] [client %.*s] %s %s", date, static_cast<int>(client.size()),
                       client.data(), log_quoted(request.empty() ? "-" : request).c_str(), text.c_str());
    std::fprintf(ctx->error_log, "%s\n", line);
    std::fflush(ctx->error_log);
    return n + 1;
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
    const kwhttpd_headers::text& user = conn->hdr.user;
    char line[kLogLineMax];
    const std::string user_text = user.ptr ? log_escaped(std::string_view(user.ptr, user.len)) : "-";
    format_bounded(line, sizeof line, "%s - %s [%s %+05d] %s %d %lu %s %s", client_address_text(conn).c_str(),
                   user_text.c_str(), date, 0, log_quoted(conn->request.c_str()).c_str(), conn->status,
                   static_cast<unsigned long>(conn->local_bytes), quoted(conn->hdr.referer).c_str(),
                   quoted(conn->hdr.user_agent).c_str());
    std::fprintf(log, "%s\n", line);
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
