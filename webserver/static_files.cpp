// The file step: a request that no callback takes is served from below
// "root" (or an alias): a regular file with its validator and one byte
// range, a directory by its index file or a listing.

#include "common/StringUtils.h"
#include "webserver/kwhttpd_internal.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

const struct {
    std::string_view extension;
    const char* type;
} kMimeTypes[] = {
    {"html", "text/html"}, {"htm", "text/html"}, {"txt", "text/plain"}, {"css", "text/css"},
    {"ico", "image/x-icon"}, {"gif", "image/gif"}, {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"},
    {"png", "image/png"}, {"svg", "image/svg+xml"}, {"torrent", "application/x-bittorrent"},
    {"wav", "audio/x-wav"}, {"mp3", "audio/x-mp3"}, {"mid", "audio/mid"}, {"m3u", "audio/x-mpegurl"},
    {"ram", "audio/x-pn-realaudio"}, {"ra", "audio/x-pn-realaudio"}, {"doc", "application/msword"},
    {"exe", "application/octet-stream"}, {"zip", "application/x-zip-compressed"},
    {"xls", "application/excel"}, {"tgz", "application/x-tar-gz"}, {"tar.gz", "application/x-tar-gz"},
    {"tar", "application/x-tar"}, {"gz", "application/x-gunzip"}, {"arj", "application/x-arj-compressed"},
    {"rar", "application/x-arj-compressed"}, {"rtf", "application/rtf"}, {"pdf", "application/pdf"},
    {"swf", "application/x-shockwave-flash"}, {"mpg", "video/mpeg"}, {"mpeg", "video/mpeg"},
    {"asf", "video/x-ms-asf"}, {"avi", "video/x-msvideo"}, {"bmp", "image/bmp"},
};

// The name ends in "." and the extension, and is longer than the extension.
bool has_extension(const char* name, std::size_t length, const char* extension, std::size_t ext_length)
{
    // The last characters first: most rows of the table end otherwise.
    return ext_length > 0 && ext_length < length && name[length - ext_length - 1] == '.' &&
           lower_ascii(name[length - 1]) == lower_ascii(extension[ext_length - 1]) &&
           compare_nocase(name + length - ext_length, extension, ext_length) == 0;
}

// A body of this size or more goes from the file to a plain client socket
// without passing the reply buffer; a smaller one goes with the head in one
// write.
constexpr big_int_t kDirectFrom = 65536;
// The piece of a body that does pass the buffer (over TLS, or where the
// system refuses the direct way): one read and as many writes as the
// client's socket takes.
constexpr std::size_t kFilePiece = 131072;

int read_file(kwhttpd_stream* stream, char* buf, std::size_t len)
{
    // The next piece is read once the last has gone: topping up a buffer that
    // still holds unsent bytes would move them first. Until the client's
    // socket has taken some, the source waits.
    if (stream->io.dataLen() > 0 && stream->io.total > static_cast<big_int_t>(stream->headers_len)) {
        stream->flags |= FLAG_IDLE;
        errno = EAGAIN;
        return -1;
    }
    return static_cast<int>(read(stream->chan.sock, buf, len));
}

int send_file(kwhttpd_stream* from, kwhttpd_stream* to, std::size_t len)
{
    // sendfile has no MSG_NOSIGNAL.
    const ssize_t n = without_sigpipe(
        [&] { return sendfile(to->chan.sock, from->chan.sock, nullptr, std::min<std::size_t>(len, 1U << 30)); });
    if (n < 0 && (errno == EINVAL || errno == ENOSYS)) {
        // Not for this file or on this system: the rest is read and written
        // from where the file's offset stands.
        from->flags = (from->flags & ~FLAG_DIRECT) | FLAG_R | FLAG_NO_WAIT;
        from->io.reserve(kFilePiece);
        errno = EAGAIN;
        return -1;
    }
    return static_cast<int>(n);
}

void close_file(kwhttpd_stream* stream)
{
    if (stream->chan.sock >= 0) close(stream->chan.sock);
    stream->chan.sock = -1;
}

const kwhttpd_io_class io_file = {"file", read_file, nullptr, close_file, nullptr, send_file};

// The byte range the Range header asks for. Only one "bytes=" range is
// honoured; a list or a header that is not a byte range gets the whole file.
enum class RangeAnswer { Whole, Part, Unsatisfiable };

RangeAnswer requested_range(const kwhttpd_conn* conn, big_int_t size, big_int_t* first, big_int_t* length)
{
    const kwhttpd_headers::text& range = conn->hdr.range;
    if (range.ptr == nullptr || range.len == 0) return RangeAnswer::Whole;
    const std::string value(range.ptr, range.len);
    if (value.compare(0, 6, "bytes=") != 0 || value.find(',') != std::string::npos) return RangeAnswer::Whole;
    const std::string rangeText = value.substr(6);
    const std::size_t dash = rangeText.find('-');
    const std::string from = rangeText.substr(0, dash);
    const std::string to = dash == std::string::npos ? "" : rangeText.substr(dash + 1);
    auto digits = [](const std::string& s) { return !s.empty() && s.size() <= 19 && s.find_first_not_of("0123456789") == std::string::npos; };
    if (dash == std::string::npos || (!from.empty() && !digits(from)) || (!to.empty() && !digits(to)) ||
        (from.empty() && to.empty()))
        return RangeAnswer::Whole;
    if (from.empty()) {
        // The last N bytes.
        const big_int_t suffix = std::strtoull(to.c_str(), nullptr, 10);
        if (suffix == 0 || size == 0) return RangeAnswer::Unsatisfiable;
        *length = std::min(suffix, size);
        *first = size - *length;
        return RangeAnswer::Part;
    }
    *first = std::strtoull(from.c_str(), nullptr, 10);
    big_int_t last = to.empty() ? size - 1 : std::strtoull(to.c_str(), nullptr, 10);
    // A reversed range or one past the end has no bytes to send; a length
    // computed from it would wrap.
    if (*first >= size || last < *first) return RangeAnswer::Unsatisfiable;
    last = std::min(last, size - 1);
    *length = last - *first + 1;
    return RangeAnswer::Part;
}

// Writes a reply head into a buffer, keeping at most `size` - 1 characters
// as format_bounded does; every file reply makes one, so no format string is
// read for it.
class HeadWriter {
public:
    HeadWriter(char* buf, std::size_t size) : buf_(buf), size_(size) {}

    HeadWriter& operator<<(std::string_view text)
    {
        const std::size_t n = size_ == 0 ? 0 : std::min(text.size(), size_ - 1 - used_);
        std::memcpy(buf_ + used_, text.data(), n);
        used_ += n;
        return *this;
    }
    HeadWriter& number(unsigned long long value, unsigned base)
    {
        char digits[24];
        char* p = digits + sizeof digits;
        do {
            *--p = "0123456789abcdef"[value % base];
            value /= base;
        } while (value != 0);
        return *this << std::string_view(p, static_cast<std::size_t>(digits + sizeof digits - p));
    }
    std::size_t length()
    {
        if (size_ > 0) buf_[used_] = '\0';
        return used_;
    }

private:
    char* buf_;
    std::size_t size_;
    std::size_t used_ = 0;
};

void send_not_modified(kwhttpd_conn* conn, const struct stat& st)
{
    kwhttpd_stream& loc = conn->loc;
    conn->status = 304;
    // A 304 reply has no body: a kept-alive client would read one as the
    // start of the next reply.
    const std::string_view closing = reply_ends_connection(conn, true) ? kClosingHeader : "";
    const std::size_t n = format_bounded(
        loc.io.space(), loc.io.spaceLen(), "HTTP/1.1 304 Not Modified\r\nDate: %s\r\nEtag: \"%lx.%lx\"\r\n%.*s\r\n",
        http_date(server_clock()).c_str(), static_cast<unsigned long>(st.st_mtime),
        static_cast<unsigned long>(st.st_size), static_cast<int>(closing.size()), closing.data());
    loc.io.incHead(n);
    loc.content_len = n;
    finish_stream(&loc);
}

void serve_file(kwhttpd_conn* conn, const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) close(fd);
        send_server_error(conn, 500, "Internal Error");
        return;
    }
    if (conn->hdr.if_modified_since != 0 && st.st_mtime <= conn->hdr.if_modified_since) {
        close(fd);
        send_not_modified(conn, st);
        return;
    }
    conn->loc.chan.sock = fd;
    conn->loc.io_class = &io_file;
    start_file_reply(conn, st);
}

// A regular file by its name: a program, an include page or a file to send.
// Programs and include pages are never sent as files: without their feature
// they do not exist.
void serve_regular_file(kwhttpd_conn* conn, const std::string& path)
{
    const kwhttpd_ctx* ctx = conn->ctx;
    const kwhttpd_features& features = kwhttpd_feature_table;
    if (runs_as_program(ctx, path)) {
        if (features.start_cgi)
            features.start_cgi(conn, path);
        else
            send_server_error(conn, 404, "Not Found");
    } else if (match_extension_list(path.c_str(), ctx->options[OPT_SSI_EXT])) {
        if (features.start_ssi)
            features.start_ssi(conn, path);
        else
            send_server_error(conn, 404, "Not Found");
    } else {
        serve_file(conn, path);
    }
}

// Dispatch step for a path that does not exist: a "/" after an existing
// file (beyond the root) splits it into that file and the path info, which
// a program receives. Returns the file's real path, or empty.
std::string split_path_info(kwhttpd_conn* conn)
{
    const std::size_t floor = conn->path_base.size() + 2;
    for (std::size_t slash = conn->path.rfind('/'); slash != std::string::npos && slash > floor;
         slash = conn->path.rfind('/', slash - 1)) {
        const std::string file = confined_path(conn->path_base, conn->path.substr(0, slash));
        struct stat st {};
        if (file.empty() || stat(file.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) return "";
        conn->path_info = conn->path.c_str() + slash + 1;
        return file;
    }
    return "";
}

// The real path of a base, from the worker's memory while one stat of the
// base shows the same directory as when it was resolved; resolved again when
// the base was replaced (another directory, or a link turned elsewhere). A
// base reached through links is also checked at its remembered real path:
// a directory above that path may have been replaced while the base still
// leads to the old one, and the remembered text would then name another place.
// Null when the base cannot be resolved.
const std::string* resolved_base(kwhttpd_conn* conn, const std::string& base)
{
    struct stat st {};
    if (conn->worker == nullptr || stat(base.c_str(), &st) != 0) return nullptr;
    std::vector<kwhttpd_resolved_base>& known = conn->worker->resolved_bases;
    kwhttpd_resolved_base* entry = nullptr;
    for (kwhttpd_resolved_base& candidate : known) {
        if (candidate.base != base) continue;
        if (candidate.dev == st.st_dev && candidate.ino == st.st_ino && candidate.ctime.tv_sec == st.st_ctim.tv_sec &&
            candidate.ctime.tv_nsec == st.st_ctim.tv_nsec) {
            struct stat at_real {};
            if (candidate.real == base ||
                (stat(candidate.real.c_str(), &at_real) == 0 && at_real.st_dev == st.st_dev &&
                 at_real.st_ino == st.st_ino))
                return &candidate.real;
        }
        entry = &candidate;
        break;
    }
    char real[PATH_MAX];
    if (realpath(base.c_str(), real) == nullptr || stat(real, &st) != 0) return nullptr;
    if (entry == nullptr) {
        // A server has a root and a few aliases; a bound keeps a changing
        // base from growing the list.
        if (known.size() >= 16) known.erase(known.begin());
        known.emplace_back();
        entry = &known.back();
        entry->base = base;
    }
    entry->real = real;
    entry->dev = st.st_dev;
    entry->ino = st.st_ino;
    entry->ctime = st.st_ctim;
    return &entry->real;
}

// The real path of `dir` (a real directory at or below the real base `root`)
// followed by `rest`, when it lies at or below `root`; empty otherwise, as
// confined_path answers. Only `rest` is resolved, one name at a time, with
// the status each name's lookup gives; a link met on the way is resolved whole
// and its target checked against `root`. `st` receives the status of the
// result. `last`, when given, is the status of the whole path's last name,
// already read.
std::string confined_below(const std::string& root, std::string real, const std::string& rest, struct stat* st,
                           const struct stat* last)
{
    std::size_t position = 0;
    bool resolved_any = false;
    while (true) {
        while (position < rest.size() && rest[position] == '/') ++position;
        if (position == rest.size()) break;
        std::size_t end = rest.find('/', position);
        if (end == std::string::npos) end = rest.size();
        const std::size_t length = end - position;
        // A name after a name that is not a directory: realpath refuses it too.
        if (resolved_any && !S_ISDIR(st->st_mode)) return "";
        if (length == 1 && rest[position] == '.') {
            position = end;
            continue;
        }
        if (length == 2 && rest[position] == '.' && rest[position + 1] == '.') {
            // Not in a normalised URI; resolved whole, as before.
            const std::string whole = real + "/" + rest.substr(position);
            const std::string found = confined_path(root, whole);
            if (found.empty() || stat(found.c_str(), st) != 0) return "";
            return found;
        }
        if (real.size() != 1) real += '/';
        real.append(rest, position, length);
        if (real.size() >= PATH_MAX) return "";
        // The whole path's last name, read without following it: a
        // trailing "/" would have followed a link.
        if (end == rest.size() && last != nullptr)
            *st = *last;
        else if (lstat(real.c_str(), st) != 0)
            return "";
        if (S_ISLNK(st->st_mode)) {
            const std::string found = confined_path(root, real + rest.substr(end));
            if (found.empty() || stat(found.c_str(), st) != 0) return "";
            return found;
        }
        resolved_any = true;
        position = end;
    }
    // A "/" after a name that is not a directory.
    if (resolved_any && !S_ISDIR(st->st_mode) && rest.back() == '/') return "";
    if (!resolved_any && stat(real.c_str(), st) != 0) return "";
    return real;
}

// The real path of the request's path when it lies at or below its base
// (empty otherwise), with its status in `st`. `root` is the base's real path,
// or null when it could not be resolved ahead.
std::string static_path(kwhttpd_conn* conn, const std::string* root, struct stat* st)
{
    const std::string& base = conn->path_base;
    const std::string& path = conn->path;
    // The part below the base, when the path is the base's text followed by it.
    const bool below = root != nullptr && path.compare(0, base.size(), base) == 0 &&
                       (path.size() == base.size() || path[base.size()] == '/' || (!base.empty() && base.back() == '/'));
    if (!below) {
        const std::string found = confined_path(base, path);
        if (found.empty() || stat(found.c_str(), st) != 0) return "";
        return found;
    }
    return confined_below(*root, *root, path.substr(base.size()), st, conn->has_path_lstat ? &conn->path_lstat : nullptr);
}

} // namespace

void format_http_date(std::time_t when, char* text)
{
    // A file reply carries the time of the request and the file's: the two
    // texts are kept per thread, as they mostly repeat from one reply to the next.
    struct Known {
        bool set = false;
        std::time_t when = 0;
        char text[kHttpDateSize] = "";
    };
    thread_local Known known[2];
    thread_local unsigned next = 0;
    for (const Known& k : known) {
        if (k.set && k.when == when) {
            std::memcpy(text, k.text, kHttpDateSize);
            return;
        }
    }
    std::tm utc{};
    gmtime_r(&when, &utc);
    if (std::strftime(text, kHttpDateSize, "%a, %d %b %Y %H:%M:%S GMT", &utc) == 0) text[0] = '\0';
    Known& slot = known[next++ % 2];
    slot.set = true;
    slot.when = when;
    std::memcpy(slot.text, text, kHttpDateSize);
}

std::string http_date(std::time_t when)
{
    char text[kHttpDateSize];
    format_http_date(when, text);
    return text;
}

std::string confined_path(const std::string& base, const std::string& path, std::string* real_base)
{
    char resolved_base[PATH_MAX];
    char resolved[PATH_MAX];
    if (realpath(base.c_str(), resolved_base) == nullptr || realpath(path.c_str(), resolved) == nullptr) return "";
    const std::string b = resolved_base;
    if (real_base) *real_base = b;
    const std::string r = resolved;
    if (r == b) return r;
    const std::string prefix = b == "/" ? b : b + "/";
    return r.compare(0, prefix.size(), prefix) == 0 ? r : "";
}

std::string lookup_mime_type(const kwhttpd_ctx* ctx, const char* name, std::size_t length)
{
    const char* types = ctx->options[OPT_MIME_TYPES];
    std::string_view item;
    while (next_option_item(&types, &item)) {
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos || eq == 0) continue;
        if (has_extension(name, length, item.data(), eq)) return std::string(item.substr(eq + 1));
    }
    for (const auto& row : kMimeTypes)
        if (has_extension(name, length, row.extension.data(), row.extension.size())) return row.type;
    return "text/plain";
}

void start_file_reply(kwhttpd_conn* conn, const struct stat& st)
{
    kwhttpd_stream& loc = conn->loc;
    if (conn->mime_type.empty()) conn->mime_type = lookup_mime_type(conn->ctx, conn->uri.c_str(), conn->uri.size());
    const big_int_t size = static_cast<big_int_t>(st.st_size);
    big_int_t first = 0;
    big_int_t length = size;
    const RangeAnswer range = requested_range(conn, size, &first, &length);
    if (range == RangeAnswer::Unsatisfiable) {
        const std::string reason =
            "Range Not Satisfiable\r\nContent-Range: bytes */" + std::to_string(size);
        send_server_error(conn, 416, reason.c_str());
        return;
    }
    char extra[128] = "";
    int status = 200;
    const char* reason = "OK";
    if (range == RangeAnswer::Part) {
        if (lseek(loc.chan.sock, static_cast<off_t>(first), SEEK_SET) < 0) {
            send_server_error(conn, 500, "Internal Error");
            return;
        }
        format_bounded(extra, sizeof extra, "Content-Range: bytes %llu-%llu/%llu\r\n",
                       static_cast<unsigned long long>(first), static_cast<unsigned long long>(first + length - 1),
                       static_cast<unsigned long long>(size));
        status = 206;
        reason = "Partial Content";
    }
    // A client is told that the connection ends after the reply; without
    // it, it would send its next request into the closing connection.
    char now_text[kHttpDateSize];
    char modified_text[kHttpDateSize];
    format_http_date(server_clock(), now_text);
    format_http_date(st.st_mtime, modified_text);
    HeadWriter out(loc.io.space(), loc.io.spaceLen());
    out << "HTTP/1.1 ";
    out.number(static_cast<unsigned>(status), 10) << " " << reason << "\r\nDate: " << now_text
                                                   << "\r\nLast-Modified: " << modified_text << "\r\nEtag: \"";
    out.number(static_cast<unsigned long>(st.st_mtime), 16) << ".";
    out.number(static_cast<unsigned long>(st.st_size), 16) << "\"\r\nContent-Type: " << conn->mime_type
                                                          << "\r\nContent-Length: ";
    out.number(length, 10) << "\r\nAccept-Ranges: bytes\r\n" << extra
                           << (reply_ends_connection(conn, true) ? kClosingHeader : "") << "\r\n";
    const std::size_t head = out.length();
    loc.io.incHead(head);
    loc.headers_len = static_cast<int>(head);
    // The buffer's total counts the head too: the reply ends after the head
    // and exactly `length` body bytes.
    loc.content_len = head + length;
    conn->status = status;
    if (conn->method == METHOD_HEAD) {
        finish_stream(&loc); // the head alone
        return;
    }
    // A body over TLS passes the buffer to be encrypted.
    if (length >= kDirectFrom && conn->rem.io_class == &io_socket) {
        loc.flags |= FLAG_DIRECT;
    } else {
        loc.io.reserve(head + static_cast<std::size_t>(std::min<big_int_t>(length, kFilePiece)));
        loc.flags |= FLAG_R | FLAG_NO_WAIT;
    }
}

bool runs_as_program(const kwhttpd_ctx* ctx, const std::string& path)
{
    return match_extension_list(path.c_str(), ctx->options[OPT_CGI_EXT]);
}

bool is_forbidden_path(const std::string& path, struct stat* entry, bool* has_entry)
{
    if (has_entry) *has_entry = false;
    if (path.find(".htpasswd") != std::string::npos) return true;
    // Every request passes here: only a link is resolved, as only a link can
    // give the entry another name.
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return false;
    if (entry) *entry = st;
    if (has_entry) *has_entry = true;
    if (S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) == nullptr || stat(resolved, &st) != 0) return false;
        if (std::strstr(resolved, ".htpasswd") != nullptr) return true;
    }
    return !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
}

void serve_static_path(kwhttpd_conn* conn)
{
    kwhttpd_ctx* ctx = conn->ctx;
    if (conn->method == METHOD_PUT || conn->method == METHOD_DELETE) {
        if (kwhttpd_feature_table.serve_upload == nullptr)
            send_server_error(conn, 404, "Not Found");
        else
            kwhttpd_feature_table.serve_upload(conn);
        return;
    }
    // Whatever the URI held, nothing outside the base is served: a symbolic
    // link that leads out counts as missing.
    const std::string* root = resolved_base(conn, conn->path_base);
    struct stat st {};
    std::string path = static_path(conn, root, &st);
    if (path.empty()) {
        path = split_path_info(conn);
        if (path.empty() || stat(path.c_str(), &st) != 0) {
            send_server_error(conn, 404, "Not Found");
            return;
        }
    }
    // The file a request reaches may lie in another directory than its path
    // names: "/p/f.txt/x" reaches "p/f.txt" with the path info "x". Without
    // path info the file is the request's path, which the dispatcher checked.
    if (conn->path_info) {
        const std::size_t length = static_cast<std::size_t>(conn->path_info - conn->path.c_str()) - 1;
        if (!reach_or_challenge(conn, conn->path.substr(0, length), uri_of_path_prefix(conn, length), Reach::Read))
            return;
    }
    if (S_ISDIR(st.st_mode)) {
        if (conn->uri.empty() || conn->uri.back() != '/') {
            const std::string reason = "Moved Permanently\r\nLocation: " + percentEncodePath(conn->uri + "/");
            send_server_error(conn, 301, reason.c_str());
            return;
        }
        for (const std::string& item : split_option_list(ctx->options[OPT_INDEX_FILES])) {
            struct stat index_st {};
            const std::string index = root ? confined_below(*root, path, "/" + item, &index_st, nullptr)
                                           : confined_path(conn->path_base, path + "/" + item);
            // The real path names no link: its own status is the one to judge.
            if (index.empty() || index.find(".htpasswd") != std::string::npos ||
                (!root && stat(index.c_str(), &index_st) != 0) || !S_ISREG(index_st.st_mode))
                continue;
            // An item may name a file in another directory.
            if (!reach_or_challenge(conn, conn->path + item, conn->uri + item, Reach::Read)) return;
            conn->mime_type = lookup_mime_type(ctx, item.c_str(), item.size());
            serve_regular_file(conn, index);
            return;
        }
        if (!option_is_true(ctx, OPT_DIR_LIST) || kwhttpd_feature_table.start_dir_listing == nullptr) {
            send_server_error(conn, 403, "Directory Listing Denied");
            return;
        }
        kwhttpd_feature_table.start_dir_listing(conn, path);
        return;
    }
    // Devices, pipes and sockets are not files to send: a FIFO would block.
    // The check before the callbacks saw the same; the entry may have changed.
    if (!S_ISREG(st.st_mode)) {
        send_server_error(conn, 403, "Forbidden");
        return;
    }
    serve_regular_file(conn, path);
}
