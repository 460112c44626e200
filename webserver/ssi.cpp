// Include pages: the page is copied to the client while its directives,
// tags from "<!--#" to "-->", include other files, run commands, call
// functions the host registered, and show or hide text by conditions.

#include "webserver/features.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kLevels = 6;          // the page and five nested includes
// Include directives carried out for one request. The nesting cap alone
// lets a page that includes itself k times open k^5 files; this bounds the
// work and the output of any page.
constexpr int kMaxIncludes = 256;
constexpr int kTagSize = 512;
constexpr std::size_t kCommandSize = 512;
// In place of a command that could not run: the page's head (200) went out
// before its directives were read, so the page itself says so, where the
// command's output would have been. It is no longer than the shortest tag
// that names a command ("<!--#exec "x"-->"), whose room in the reader's
// buffer is what it is written into.
constexpr char kCommandFailed[] = "[exec failed]";

enum class ReadState { Pass, Tag, Exec, Call };

// Why a file of the page runs no command, includes no program and names
// nothing outside the root: anyone with upload credentials wrote it, or it is
// included, at any depth, by a file held to that. Whatever a file holds
// counts as written by the least trusted page that brought it in.
enum class Restriction { None, Uploaded, MarkUnreadable, IncludedByRestricted };

Restriction restriction_of(UploadMark mark, Restriction includer)
{
    if (mark == UploadMark::present) return Restriction::Uploaded;
    if (mark == UploadMark::unreadable) return Restriction::MarkUnreadable;
    return includer == Restriction::None ? Restriction::None : Restriction::IncludedByRestricted;
}

const char* restriction_text(Restriction why)
{
    switch (why) {
    case Restriction::Uploaded:
        return "the page was written through PUT";
    case Restriction::MarkUnreadable:
        return "the page's upload mark cannot be read";
    case Restriction::IncludedByRestricted:
        return "a page that runs no command includes it";
    case Restriction::None:
        break;
    }
    return "";
}

struct SsiLevel {
    ReadState state = ReadState::Pass;
    bool output = true;           // the condition of this file
    std::FILE* file = nullptr;
    Restriction restriction = Restriction::None;
    char tag[kTagSize];
    int nbuf = 0;
    std::string argument;         // of the function being called
    int pipe = -1;                // the running command's output
    ChildRun command;
};

// Why an include is refused without being tried; each is logged once per
// request, as one refused tag is refused again at every copy of its page.
enum class Refusal { Nesting, Total, Count };

struct SsiState {
    int level = 0;
    int includes = 0;                   // include directives carried out
    bool refusal_logged[static_cast<int>(Refusal::Count)] = {};
    SsiLevel levels[kLevels];
};

// The free part of the reader's buffer.
struct Output {
    char* buf;
    std::size_t len;
    std::size_t n = 0;

    std::size_t room() const { return len - n; }
    void put(const char* data, std::size_t size)
    {
        std::memcpy(buf + n, data, size);
        n += size;
    }
};

SsiState* state_of(kwhttpd_stream* stream)
{
    return static_cast<SsiState*>(stream->chan.ptr);
}

const kwhttpd_ssi_func* find_function(const kwhttpd_ctx* ctx, const std::string& name)
{
    for (const kwhttpd_ssi_func& f : ctx->ssi_funcs)
        if (f.name == name) return &f;
    return nullptr;
}

// Calls the function named by the argument's first word with the rest as
// its input; false when no function has that name.
bool call_named(kwhttpd_conn* conn, const std::string& argument, Output* out, kwhttpd_arg* arg)
{
    const std::size_t blank = argument.find(' ');
    const kwhttpd_ssi_func* f = find_function(conn->ctx, argument.substr(0, blank));
    if (f == nullptr) return false;
    std::string input = blank == std::string::npos ? "" : argument.substr(blank + 1);
    *arg = kwhttpd_arg{};
    arg->connection = conn;
    arg->user_data = f->user_data;
    arg->in.buf = input.data();
    arg->in.len = static_cast<int>(input.size());
    arg->out.buf = out->buf + out->n;
    arg->out.len = static_cast<int>(std::min<std::size_t>(out->room(), 1 << 30));
    f->function(arg);
    out->n += static_cast<std::size_t>(std::max(0, std::min(arg->out.num_bytes, arg->out.len)));
    return true;
}

bool evaluate(kwhttpd_conn* conn, const std::string& argument)
{
    // A condition writes nothing into the page.
    char none[1];
    Output out{none, 0};
    kwhttpd_arg arg{};
    return call_named(conn, argument, &out, &arg) && (arg.flags & KWHTTPD_SSI_TRUE);
}

void call_function(kwhttpd_conn* conn, SsiLevel* level, Output* out)
{
    kwhttpd_arg arg{};
    if (!call_named(conn, level->argument, out, &arg) || (arg.flags & KWHTTPD_OUTPUT_DONE))
        level->state = ReadState::Pass;
}

// Opens a file to include; null (after a warning) when it cannot be read.
std::FILE* open_include(kwhttpd_conn* conn, const std::string& path, UploadMark* mark)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // A pipe or a device would block the server.
        if (fd >= 0) errno = EINVAL;
        cry_counted(conn, "files not included", "ssi: fopen(%s): %s", path.c_str(), last_error_text());
        if (fd >= 0) close(fd);
        return nullptr;
    }
    *mark = read_upload_mark(conn->ctx, fd);
    std::FILE* file = fdopen(fd, "r");
    if (file == nullptr) close(fd);
    return file;
}

// The URI that names `file` below the document root, from the real paths of
// both; empty for a file elsewhere, which no URI names.
std::string uri_below_root(const std::string& root, const std::string& file)
{
    std::string real_root;
    const std::string real = confined_path(root, file, &real_root);
    if (real.empty() || real_root == "/") return real;
    return real.size() == real_root.size() ? "/" : real.substr(real_root.size());
}

void refuse_include(kwhttpd_conn* conn, SsiState* ssi, Refusal why)
{
    bool& logged = ssi->refusal_logged[static_cast<int>(why)];
    if (logged) return;
    logged = true;
    if (why == Refusal::Nesting)
        cry_counted(conn, "includes refused", "ssi: #include: maximum nested level reached");
    else
        cry_counted(conn, "includes refused", "ssi: #include: maximum number of includes reached (%d)",
                    kMaxIncludes);
}

void do_include(kwhttpd_conn* conn, SsiState* ssi, const SsiLevel& level, const std::string& argument)
{
    if (ssi->level >= kLevels - 1) {
        refuse_include(conn, ssi, Refusal::Nesting);
        return;
    }
    // Every include carried out counts, also one that fails with a warning:
    // so the warnings of a page are bounded as well.
    if (ssi->includes >= kMaxIncludes) {
        refuse_include(conn, ssi, Refusal::Total);
        return;
    }
    ++ssi->includes;
    const kwhttpd_ctx* ctx = conn->ctx;
    const std::string root = ctx->options[OPT_ROOT] ? ctx->options[OPT_ROOT] : ".";
    const bool restricted = level.restriction != Restriction::None;
    std::string base;   // the name must stay below it; empty: the operator's own name
    std::string prefix; // put before the name
    std::size_t quote = 0;
    if (argument.compare(0, 1, "\"") == 0) {
        quote = 1;
        // Whoever may upload writes what a restricted file names.
        if (restricted) base = root;
    } else if (argument.compare(0, 6, "file=\"") == 0) {
        quote = 6;
        base = conn->path_base;
        prefix = conn->path.substr(0, conn->path.rfind('/') + 1);
    } else if (argument.compare(0, 9, "virtual=\"") == 0) {
        quote = 9;
        base = root;
        prefix = root + "/";
    }
    // An empty root is the file system's: a restricted file's names are
    // still resolved, so that what they reach is judged by its real path.
    if (restricted && base.empty()) base = "/";
    const std::size_t end = quote ? argument.find('"', quote) : std::string::npos;
    if (end == std::string::npos) {
        cry_counted(conn, "bad includes", "ssi: bad #include: [%.*s]", level.nbuf, level.tag);
        return;
    }
    char name[4096];
    url_decode(argument.data() + quote, end - quote, name, sizeof name);
    const std::string path = prefix + name;
    // The passwords files are never shown, whatever includes them.
    if (path.find(".htpasswd") != std::string::npos) {
        cry_counted(conn, "files not included", "ssi: fopen(%s): %s", path.c_str(), std::strerror(EACCES));
        return;
    }
    std::string opened = path;
    if (!base.empty() && (opened = confined_path(base, path)).empty()) {
        cry_counted(conn, "files not included", "ssi: fopen(%s): %s", path.c_str(), std::strerror(ENOENT));
        return;
    }
    // An include shows only what the same client would get by asking for
    // the file; a refusal reads as a file that cannot be opened.
    if (!may_reach(conn, opened, uri_below_root(root, opened), Reach::Read)) {
        cry_counted(conn, "files not included", "ssi: fopen(%s): %s", path.c_str(), std::strerror(EACCES));
        return;
    }
    // A request for a program's name runs it and never shows its file; a
    // restricted file shows no more. Its real path decides, as for a request.
    if (restricted && runs_as_program(ctx, opened)) {
        cry_counted(conn, "includes refused", "ssi: #include of %s refused: it is run as a program, and %s",
                    opened.c_str(), restriction_text(level.restriction));
        return;
    }
    UploadMark mark = UploadMark::absent;
    std::FILE* file = open_include(conn, opened, &mark);
    if (file == nullptr) return;
    SsiLevel& next = ssi->levels[++ssi->level];
    next = SsiLevel{};
    next.file = file;
    next.restriction = restriction_of(mark, level.restriction);
}

void stop_command(SsiLevel* level, bool cut)
{
    if (level->pipe >= 0) close(level->pipe);
    end_child(level->command, cut);
    level->pipe = -1;
    level->command = ChildRun{};
}

// Copies what the command wrote; false while it has nothing more yet (the
// stream then waits on the command's output).
bool copy_command_output(kwhttpd_stream* stream, SsiLevel* level, Output* out)
{
    while (out->room() > 0) {
        const ssize_t n = read(level->pipe, out->buf + out->n, out->room());
        if (n > 0) {
            out->n += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            stream->chan.wait_fd = level->pipe;
            stream->flags &= ~FLAG_NO_WAIT;
            return false;
        }
        stop_command(level, false);
        level->state = ReadState::Pass;
        break;
    }
    stream->chan.wait_fd = -1;
    stream->flags |= FLAG_NO_WAIT;
    return true;
}

void do_exec(kwhttpd_stream* stream, SsiLevel* level, const std::string& argument, Output* out)
{
    kwhttpd_conn* conn = stream->conn;
    if (argument.size() < 2 || argument.front() != '"' || argument.back() != '"') {
        cry_counted(conn, "bad commands", "ssi: bad exec(%s)", argument.c_str());
        return;
    }
    char command[kCommandSize];
    if (url_decode(argument.data() + 1, argument.size() - 2, command, sizeof command) == 0) {
        cry_counted(conn, "bad commands", "ssi: cannot url_decode: exec(%s)", argument.c_str());
        return;
    }
    if (level->restriction != Restriction::None) {
        cry_counted(conn, "commands refused", "ssi: exec(%s) refused: %s", command,
                    restriction_text(level->restriction));
        return;
    }
    int pipe_fds[2] = {-1, -1};
    const int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ChildRun child;
    if (null_fd >= 0 && pipe2(pipe_fds, O_CLOEXEC) == 0) {
        char sh[] = "sh", dash_c[] = "-c";
        char* argv[] = {sh, dash_c, command, nullptr};
        ChildSetup setup;
        setup.program = "/bin/sh";
        setup.argv = argv;
        setup.in_fd = null_fd;
        setup.out_fd = pipe_fds[1];
        setup.errors_of = command;
        setup.failure = "ssi: exec: ";
        setup.conn = conn;
        child = start_child(setup);
        close(pipe_fds[1]);
    }
    if (null_fd >= 0) close(null_fd);
    if (child.pid < 0 || child.exec_failed) {
        if (child.pid < 0) cry_counted(conn, "commands not started", "ssi: popen(%s): %s", command, last_error_text());
        end_child(child, false);
        if (pipe_fds[0] >= 0) close(pipe_fds[0]);
        out->put(kCommandFailed, std::min(sizeof kCommandFailed - 1, out->room()));
        return;
    }
    set_non_blocking(pipe_fds[0]);
    level->pipe = pipe_fds[0];
    level->command = child;
    level->state = ReadState::Exec;
    copy_command_output(stream, level, out);
}

// The argument of a matched directive: the tag without "<!--#", its final
// "--" and trailing white space, after the first run of white space. Only a
// matched tag is long enough to hold both ends ("<!-->" is not).
std::string directive_argument(const SsiLevel& level)
{
    std::string text(level.tag + 5, static_cast<std::size_t>(level.nbuf - 7));
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t at = 0;
    while (at < text.size() && !std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return text.substr(at);
}

// A complete tag of `nbuf` characters, "<!--#" to "--".
void do_command(kwhttpd_stream* stream, SsiState* ssi, Output* out)
{
    kwhttpd_conn* conn = stream->conn;
    SsiLevel& level = ssi->levels[ssi->level];
    level.state = ReadState::Pass;
    enum class Directive { Include, If, Elif, Else, Endif, Call, Exec, None };
    static const struct {
        const char* name;
        int len;
        Directive directive;
    } table[] = {{"include ", 8, Directive::Include}, {"if ", 3, Directive::If},     {"elif ", 5, Directive::Elif},
                 {"else", 4, Directive::Else},        {"endif", 5, Directive::Endif}, {"call ", 5, Directive::Call},
                 {"exec ", 5, Directive::Exec}};
    Directive directive = Directive::None;
    for (const auto& row : table) {
        if (level.nbuf > row.len + 5 && std::memcmp(level.tag + 5, row.name, static_cast<std::size_t>(row.len)) == 0) {
            directive = row.directive;
            break;
        }
    }
    const std::string argument = directive == Directive::None ? std::string() : directive_argument(level);
    switch (directive) {
    case Directive::Include:
        if (level.output) do_include(conn, ssi, level, argument);
        break;
    case Directive::If:
        level.output = evaluate(conn, argument);
        break;
    case Directive::Elif:
        level.output = !level.output && evaluate(conn, argument);
        break;
    case Directive::Else:
        level.output = !level.output;
        break;
    case Directive::Endif:
        level.output = true;
        break;
    case Directive::Call:
        if (level.output) {
            level.argument = argument;
            level.state = ReadState::Call;
            call_function(conn, &level, out);
        }
        break;
    case Directive::Exec:
        if (level.output) do_exec(stream, &level, argument, out);
        break;
    case Directive::None:
        if (level.output) {
            out->put(level.tag, static_cast<std::size_t>(level.nbuf));
            out->put(">", 1);
        }
        break;
    }
    level.nbuf = 0;
}

// One character of the page in the pass or tag state.
void take_char(kwhttpd_stream* stream, SsiState* ssi, SsiLevel& level, char c, Output* out)
{
    if (level.state == ReadState::Pass) {
        if (c == '<') {
            level.tag[0] = c;
            level.nbuf = 1;
            level.state = ReadState::Tag;
        } else if (level.output) {
            out->put(&c, 1);
        }
        return;
    }
    if (level.nbuf >= kTagSize - 1) {
        // A tag that never closes is text.
        if (level.output) {
            out->put(level.tag, static_cast<std::size_t>(level.nbuf));
            out->put(&c, 1);
        }
        level.nbuf = 0;
        level.state = ReadState::Pass;
    } else if (c == '>' && level.nbuf >= 2 && level.tag[level.nbuf - 1] == '-' && level.tag[level.nbuf - 2] == '-') {
        do_command(stream, ssi, out);
    } else {
        level.tag[level.nbuf++] = c;
        if (level.nbuf <= 5 && std::memcmp(level.tag, "<!--#", static_cast<std::size_t>(level.nbuf)) != 0) {
            if (level.output) out->put(level.tag, static_cast<std::size_t>(level.nbuf));
            level.nbuf = 0;
            level.state = ReadState::Pass;
        }
    }
}

int read_ssi(kwhttpd_stream* stream, char* buf, std::size_t len)
{
    SsiState* ssi = state_of(stream);
    Output out{buf, len};
    for (;;) {
        SsiLevel& level = ssi->levels[ssi->level];
        if (level.state == ReadState::Call) {
            call_function(stream->conn, &level, &out);
            if (level.state == ReadState::Call) break;
            continue;
        }
        if (level.state == ReadState::Exec) {
            if (!copy_command_output(stream, &level, &out) || level.state == ReadState::Exec) break;
            continue;
        }
        const int depth = ssi->level;
        int c = EOF;
        while (out.n + static_cast<std::size_t>(level.nbuf) < len && (c = std::fgetc(level.file)) != EOF) {
            take_char(stream, ssi, level, static_cast<char>(c), &out);
            if (ssi->level != depth || level.state == ReadState::Exec || level.state == ReadState::Call) break;
        }
        if (ssi->level != depth || level.state == ReadState::Exec || level.state == ReadState::Call) continue;
        if (c != EOF) break; // the buffer is full
        // The end of this file: an unfinished tag is text.
        if (level.state == ReadState::Tag && level.output) out.put(level.tag, static_cast<std::size_t>(level.nbuf));
        level.nbuf = 0;
        level.state = ReadState::Pass;
        if (ssi->level == 0) break;
        std::fclose(level.file);
        level.file = nullptr;
        --ssi->level;
    }
    if (out.n == 0 && !(ssi->level == 0 && ssi->levels[0].state == ReadState::Pass && std::feof(ssi->levels[0].file))) {
        // Nothing yet, but the page goes on (a command or a function to wait for).
        errno = EAGAIN;
        return -1;
    }
    return static_cast<int>(out.n);
}

void close_ssi(kwhttpd_stream* stream)
{
    SsiState* ssi = state_of(stream);
    if (ssi == nullptr) return;
    for (SsiLevel& level : ssi->levels) {
        if (level.file) std::fclose(level.file);
        if (level.command.pid > 0) stop_command(&level, true);
    }
    delete ssi;
    stream->chan.ptr = nullptr;
    stream->chan.wait_fd = -1;
}

const kwhttpd_io_class io_ssi = {"ssi", read_ssi, nullptr, close_ssi, nullptr};

} // namespace

void start_ssi_reply(kwhttpd_conn* conn, const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    std::FILE* page = fd >= 0 ? fdopen(fd, "r") : nullptr;
    if (page == nullptr) {
        if (fd >= 0) close(fd);
        send_server_error(conn, 500, "SSI open error");
        return;
    }
    const Restriction restriction = restriction_of(read_upload_mark(conn->ctx, fd), Restriction::None);
    auto* ssi = new (std::nothrow) SsiState;
    if (ssi == nullptr) {
        std::fclose(page);
        send_server_error(conn, 500, "Cannot allocate SSI descriptor");
        return;
    }
    ssi->levels[0].file = page;
    ssi->levels[0].restriction = restriction;
    kwhttpd_stream& loc = conn->loc;
    // An include page's length is known only once it is made: the
    // connection ends after it.
    const std::string_view closing = reply_ends_connection(conn, false) ? kClosingHeader : "";
    const std::size_t head = format_bounded(loc.io.space(), loc.io.spaceLen(),
                                            "HTTP/1.1 200 OK\r\nDate: %s\r\nContent-Type: text/html\r\n%.*s\r\n",
                                            http_date(server_clock()).c_str(), static_cast<int>(closing.size()),
                                            closing.data());
    loc.io.incHead(head);
    loc.headers_len = static_cast<int>(head);
    // The head counts as produced: a slow command later is not a program
    // that never answered.
    conn->local_bytes += head;
    conn->status = 200;
    loc.chan.ptr = ssi;
    loc.io_class = &io_ssi;
    loc.flags |= FLAG_R | FLAG_NO_WAIT;
    if (conn->method == METHOD_HEAD) finish_stream(&loc);
}

void kwhttpd_register_ssi_func(kwhttpd_ctx* ctx, const char* name, kwhttpd_callback function, void* user_data)
{
    if (ctx == nullptr || name == nullptr || function == nullptr) return;
    ctx->ssi_funcs.push_back({name, function, user_data});
}
