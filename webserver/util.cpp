// Small helpers used across the server.

#include "webserver/kwhttpd_internal.h"

#include <fcntl.h>
#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>

// Reads the current status flags and adds O_NONBLOCK to them; if F_GETFL fails, the descriptor is
// left as it was.
void set_non_blocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

void set_close_on_exec(int fd)
{
    // F_SETFD replaces the descriptor flags as a whole with FD_CLOEXEC, and the result is not
    // checked.
    fcntl(fd, F_SETFD, FD_CLOEXEC);
}

namespace {

// Inside a call of without_sigpipe on this thread: SIGPIPE is held back
// already, and the outermost call takes back one that a write raised.
thread_local bool pipe_signal_held = false;
// Set by nested calls that saw EPIPE, so that the outermost call knows a SIGPIPE may be waiting to
// be taken back.
thread_local bool pipe_signal_raised = false;

} // namespace

// Blocks SIGPIPE for the length of `call`, takes back any SIGPIPE the call raised, restores the
// caller's mask and returns the call's result with its errno.
ssize_t without_sigpipe(const std::function<ssize_t()>& call)
{
    // A run of writes (a body moving to a program) holds the signal back
    // once, not around each write.
    if (pipe_signal_held) {
        const ssize_t n = call();
        if (n < 0 && errno == EPIPE) pipe_signal_raised = true;
        return n;
    }
    sigset_t pipe_signal, previous, pending;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
    // One that was already held back for the caller stays the caller's.
    const bool blocked_before = sigismember(&previous, SIGPIPE) == 1;
    // A SIGPIPE already pending under the caller's own block is left alone; it is never consumed
    // here.
    const bool pending_before = blocked_before && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    pipe_signal_held = true;
    pipe_signal_raised = false;
    const ssize_t n = call();
    const int error = errno;
    pipe_signal_held = false;
    if (((n < 0 && error == EPIPE) || pipe_signal_raised) && !pending_before) {
        const timespec no_wait{0, 0};
        // A zero timeout makes sigtimedwait take a pending SIGPIPE without waiting, and the loop
        // ends once none is left.
        while (sigtimedwait(&pipe_signal, nullptr, &no_wait) == SIGPIPE) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    // Restored because the mask change and the draining may overwrite the errno that the call
    // left.
    errno = error;
    return n;
}

const char* last_error_text()
{
    return std::strerror(errno);
}

// Copies at most size-1 characters and always ends dst with a terminator; with size 4, "hello"
// becomes "hel", and size 0 writes nothing.
void copy_bounded(char* dst, const char* src, std::size_t size)
{
    if (size == 0) return;
    std::size_t i = 0;
    for (; i + 1 < size && src[i] != '\0'; ++i) dst[i] = src[i];
    dst[i] = '\0';
}

int compare_nocase(const char* a, const char* b, std::size_t n)
{
    int diff = 0;
    do {
        diff = lower_ascii(*a) - lower_ascii(*b);
        // Stops at the first difference, or where both strings end together; a shorter string
        // compares against the other's next character through its terminator.
        if (diff != 0 || *a == '\0') break;
        ++a;
        ++b;
    } while (--n > 0);
    return diff;
}

std::size_t format_bounded(char* buf, std::size_t size, const char* format, ...)
{
    if (size == 0) return 0;
    va_list ap;
    va_start(ap, format);
    const int n = std::vsnprintf(buf, size, format, ap);
    va_end(ap);
    if (n < 0) {
        buf[0] = '\0';
        return 0;
    }
    // Returns the length actually in buf: with size 8 and 12 characters of output, it returns 7.
    return static_cast<std::size_t>(n) < size ? static_cast<std::size_t>(n) : size - 1;
}

// Skips spaces and commas, then takes the item up to the next separator and moves the cursor past
// it; false when no item is left.
bool next_option_item(const char** cursor, std::string_view* item)
{
    const char* p = *cursor;
    if (p == nullptr) return false;
    while (*p == ' ' || *p == ',') ++p;
    const char* start = p;
    while (*p != '\0' && *p != ' ' && *p != ',') ++p;
    *cursor = p;
    *item = std::string_view(start, static_cast<std::size_t>(p - start));
    return p != start;
}

std::vector<std::string> split_option_list(const char* text)
{
    std::vector<std::string> items;
    std::string_view item;
    while (next_option_item(&text, &item)) items.emplace_back(item);
    return items;
}

// Every request asks this of two lists: no copies of their items.
bool match_extension_list(const char* path, const char* list)
{
    const std::size_t path_len = std::strlen(path);
    std::string_view ext;
    while (next_option_item(&list, &ext)) {
        // Leaves room for the dot: "a.gif" (5) with "gif" (3) puts the dot at 5-3-1 = 1.
        if (ext.size() >= path_len) continue;
        const char* dot = path + path_len - ext.size() - 1;
        if (*dot == '.' && compare_nocase(dot + 1, ext.data(), ext.size()) == 0) return true;
    }
    return false;
}

const char* status_reason(int status)
{
    static const struct {
        int status;
        const char* reason;
    } reasons[] = {
        {200, "OK"}, {201, "Created"}, {202, "Accepted"}, {204, "No Content"}, {206, "Partial Content"},
        {301, "Moved Permanently"}, {302, "Found"}, {303, "See Other"}, {304, "Not Modified"},
        {307, "Temporary Redirect"}, {308, "Permanent Redirect"}, {400, "Bad Request"}, {401, "Unauthorized"},
        {403, "Forbidden"}, {404, "Not Found"}, {405, "Method Not Allowed"}, {409, "Conflict"}, {410, "Gone"},
        {411, "Length Required"}, {413, "Request Entity Too Large"}, {415, "Unsupported Media Type"},
        {429, "Too Many Requests"}, {500, "Internal Server Error"}, {501, "Not Implemented"},
        {502, "Bad Gateway"}, {503, "Service Unavailable"}, {504, "Gateway Timeout"},
    };
    for (const auto& r : reasons)
        if (r.status == status) return r.reason;
    // A status without a name of its own is named by its class.
    static const char* const classes[] = {"Informational", "OK", "Redirection", "Client Error", "Server Error"};
    // Indexes by hundreds: 418 gives 4-1 = 3, "Client Error", and 250 gives "OK".
    return status >= 100 && status <= 599 ? classes[status / 100 - 1] : "Unknown";
}
