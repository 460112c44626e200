#pragma once

// The server's records, shared by its modules; nothing outside webserver/
// includes this header.

#include "webserver/Admission.h"
#include "webserver/IoBuffer.h"
#include "webserver/kwhttpd.h"

#include <netinet/in.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/xattr.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct kwhttpd_conn;
struct kwhttpd_stream;

using big_int_t = std::uint64_t;

// Limits that bound one request.
constexpr std::size_t kMaxRequestLine = 8192;
constexpr std::size_t kMaxHeaderLine = 8192;
constexpr std::size_t kMaxHead = 32768;
constexpr std::size_t kReplyBufferSize = 1048576;
constexpr long kDefaultMaxBody = 1048576;
// The piece by which a body moves from the client straight to a local side
// that takes it as fast as it comes (a program that reads its input): read
// only as far as the local side has room for it, so that it passes the
// worker's one buffer (kwhttpd_worker::body_piece) without staying there.
// The pipe to a program holds 64 KiB: a piece about that long costs one
// read and one write, where the connection's buffer would cost sixteen of each.
constexpr std::size_t kBodyPieceSize = 65536;
// The pieces a step moves of one body before the worker turns to its other
// connections.
constexpr int kBodyPiecesPerStep = 16;
// What the server holds of a request body that its local side takes as it
// comes (a program's input, an upload's file): a program that reads slowly,
// or not before it has worked, leaves the rest in the client's socket and
// the kernel's buffers. The first block a connection reads its head into:
// a waiting body costs the server no memory beyond it.
constexpr std::size_t kBodyBufferSize = IoBuffer::kFirstSize;
// The rest of a body that the local side left unread which the server still
// reads and drops after the reply, so that the connection keeps its framing
// for the next request: the bodies of ordinary forms, about what the
// kernel's buffers took of a body before the local side did. Dropping costs
// no memory, only the reading; a longer rest costs the client more to send
// than a new connection does, and the reply then says the connection closes.
constexpr big_int_t kMostBodyDropped = 1048576;
constexpr long kDefaultRequestTimeout = 60;
constexpr long kDefaultKeepAliveTimeout = 75;
constexpr long kDefaultMaxConnections = 1000;
// The least average rate (bytes a second) at which a client that the server
// waits on must send its body or take its reply, a sixteenth of a slow
// 64 KB/s link (falling a request timeout behind ends it); and how far ahead
// of it the bytes it moved can put it.
constexpr big_int_t kLeastClientRate = 4096;
constexpr std::int64_t kPaceCreditMs = 2000;
// A reader's kernel acknowledges what it reads in lumps, seconds apart: how
// long after a reply's books start the client's kernel may still be filling
// its buffers (its acknowledgements may wait 200 ms); the share of what a
// reader has taken that it may bank; and how many times as long as it has
// kept its books it may bank.
constexpr std::int64_t kReplyFillMs = 500;
constexpr big_int_t kReplyLumpShare = 4;
constexpr std::int64_t kReplyCreditPerKeptMs = 4;
// How far behind the least rate a client may fall before a new client past
// the cap may take its place; and how long it may leave its request head
// unfinished (a TLS handshake included) from its connect, or from the head's
// first bytes, before that: the few round trips of a slow link.
constexpr std::int64_t kEvictionGraceMs = 2000;
// Whatever a reader has taken, once it stops reading it may be closed for a
// new client within a minute: its buffers take its last bytes within the
// fill time, what it banks reaches at most this far past that, and it then
// falls the grace behind, with seconds to spare for a busy server.
constexpr std::int64_t kMostReplyBankMs = 55000;
static_assert(kReplyFillMs + kMostReplyBankMs + kEvictionGraceMs < 60000);
constexpr std::int64_t kCountedLineEveryMs = 1000;
constexpr int kReplyIdleSeconds = 3600;
constexpr int kLingerMs = 2000;     // drain pause that ends a closing connection
constexpr int kLingerCapMs = 10000;
constexpr int kAcceptPauseMs = 100;
// How long clients past the cap wait in the listening queue for a place at
// the most. A reader that reads nothing banks a quarter of what its kernel's
// buffers took is worth (8 s for the 128 KiB of a connection over loopback),
// and then takes the grace to fall far enough behind to give its place up.
// Twice that.
constexpr std::int64_t kPlaceWaitMs =
    2 * (static_cast<std::int64_t>(128 * 1024 * 1000 / kLeastClientRate / kReplyLumpShare) + kReplyFillMs +
         kEvictionGraceMs);

// Option slots; 24 and 25 have no option. The slots from 27 on hold the
// limits that protect the connection cap from idle and slow clients.
enum kwhttpd_option_slot : int {
    OPT_ROOT = 0, OPT_INDEX_FILES = 1, OPT_PORTS = 2, OPT_DIR_LIST = 3, OPT_CGI_EXT = 4,
    OPT_CGI_INTERP = 5, OPT_CGI_ENV = 6, OPT_SSI_EXT = 7, OPT_AUTH_REALM = 8, OPT_AUTH_GPASS = 9,
    OPT_AUTH_PUT = 10, OPT_ACCESS_LOG = 11, OPT_ERROR_LOG = 12, OPT_MIME_TYPES = 13,
    OPT_SSL_CERT = 14, OPT_SSL_PROTOCOLS = 15, OPT_SSL_CIPHERS = 16,
    OPT_SSL_CIPHER_SERVER_PREFERENCE = 17, OPT_ALIASES = 18, OPT_ACL = 19, OPT_INETD = 20,
    OPT_UID = 21, OPT_CFG_URI = 22, OPT_PROTECT = 23, OPT_THREADS = 26,
    OPT_MAX_CONNECTIONS = 27, OPT_MAX_BODY = 28, OPT_REQUEST_TIMEOUT = 29,
    OPT_KEEP_ALIVE_TIMEOUT = 30,
    OPT_SLOT_COUNT = 31
};

using kwhttpd_setter = void (*)(kwhttpd_ctx*, const char* value);

struct kwhttpd_option {
    const char* name;
    const char* description;
    const char* default_value;
    kwhttpd_setter setter;
    int slot;
    // Why the option cannot take a value (empty when it can); null when it
    // takes every value. A refusal is fatal at start-up and leaves the
    // option as it was at run time.
    std::string (*refusal)(const char* value) = nullptr;
};

// The option table in the order of the usage text and of the setter calls.
extern const kwhttpd_option kwhttpd_options[];
extern const std::size_t kwhttpd_option_count;
const kwhttpd_option* find_option(const char* name);
// Sets one option at run time and runs its setter, unless the option refuses
// the value or does not exist: then it returns the reason and changes nothing.
std::string apply_option(kwhttpd_ctx* ctx, const char* name, const char* value);
// "1", "yes", "true" or "jawohl"; a missing option is false.
bool option_is_true(const kwhttpd_ctx* ctx, int slot);
bool is_true_word(const char* text);
// The option's number, or `fallback` when it is unset or not a plain number.
long option_number(const kwhttpd_ctx* ctx, int slot, long fallback);

// The method numbers (`conn->method`), in the order of the method table.
enum kwhttpd_method : int { METHOD_GET = 0, METHOD_POST = 1, METHOD_PUT = 2, METHOD_DELETE = 3, METHOD_HEAD = 4 };

// Stream flags.
enum : unsigned {
    FLAG_HEAD_PARSED = 1, FLAG_TLS_READY = 2, FLAG_R = 4, FLAG_W = 8, FLAG_FINISHED = 0x10,
    FLAG_KEEP_OPEN = 0x20, FLAG_NO_WAIT = 0x40, FLAG_HELD = 0x80,
    // A callback's last call made no progress: it is called again only after
    // new request data, freed reply space or a wake-up, so that the poll call
    // can wait instead of spinning.
    FLAG_IDLE = 0x100,
    // The reply's body goes from the local side's descriptor straight to the
    // client's socket, by the class's `send` (a file by sendfile), once the
    // head in the buffer has gone; nothing of the body passes the buffer.
    FLAG_DIRECT = 0x200,
};

// An I/O class: a data source or sink behind a stream.
struct kwhttpd_io_class {
    const char* name;
    int (*read)(kwhttpd_stream*, char* buf, std::size_t len);
    int (*write)(kwhttpd_stream*, const char* data, std::size_t len);
    void (*close)(kwhttpd_stream*);
    // Bytes the class holds decoded but not yet read, which no poll call
    // announces; null when it holds none.
    std::size_t (*pending)(const kwhttpd_stream*);
    // Sends up to `len` of the source's next bytes to the plain socket of the
    // client stream `to` itself, as a write does (-1 with EAGAIN: none
    // taken); null when the class cannot. A source that cannot any more
    // (the system refuses it) clears FLAG_DIRECT and is read as usual.
    int (*send)(kwhttpd_stream* from, kwhttpd_stream* to, std::size_t len) = nullptr;
    // How many bytes of the request body the local side takes now in one
    // write, as far as it can tell (a program's input: the room in its
    // pipe); null for a class that cannot tell, whose body then moves
    // through the connection's buffer only.
    std::size_t (*body_room)(const kwhttpd_stream*) = nullptr;
};

extern const kwhttpd_io_class io_socket;
extern const kwhttpd_io_class io_ssl;
extern const kwhttpd_io_class io_embedded;
extern const kwhttpd_io_class io_memory;

struct kwhttpd_embedded_binding {
    bool called = false; // the callback ran at least once
    bool done = false;   // it signalled KWHTTPD_OUTPUT_DONE
    void* state = nullptr;
    kwhttpd_callback callback = nullptr;
    void* user_data = nullptr;
    // What the callback wrote of its reply's head, held until the head ends,
    // so that the server's closing line can go after the status line unless
    // the head has a Connection line of its own (see pass_callback_head).
    std::string head;
    bool head_passed = false; // the head went out; the rest passes as written
};

struct kwhttpd_channel {
    int sock = -1;                    // socket, descriptor
    void* ptr = nullptr;              // class-owned data (memory channel, TLS object)
    kwhttpd_embedded_binding embedded;
    // A local side that has no data at once (a program's socket, a command's
    // pipe) is read when this descriptor is ready; -1 for a side that never waits.
    int wait_fd = -1;
    // A local side that takes the request body on a descriptor of its own (a
    // program's input) is written when this one is ready; -1 for none.
    int body_fd = -1;
};

struct kwhttpd_stream {
    kwhttpd_conn* conn = nullptr;
    kwhttpd_channel chan;
    IoBuffer io;
    const kwhttpd_io_class* io_class = nullptr;
    int headers_len = 0;
    big_int_t content_len = 0; // 0: unknown
    unsigned flags = 0;
};

// The parsed header record; text fields point into the request copy.
struct kwhttpd_headers {
    struct text { const char* ptr = nullptr; std::size_t len = 0; };
    big_int_t content_length = 0;
    bool has_content_length = false;
    text content_type, connection;
    std::time_t if_modified_since = 0;
    text user, authorization, user_agent, referer, cookie, location, range;
    unsigned long status = 0;
    text transfer_encoding, expect;
};

// A client that sent "Expect: 100-continue" waits to be told to send its
// body (curl for a second, then it sends it anyway), and after a final
// reply that came before it sends its next request instead: what follows
// the head is its body only once it has been told. Whether it asked, and
// how far the telling has gone.
enum class ContinueStage {
    unasked, // the client sends its body unasked, or has none
    awaited, // it waits to be told; nothing takes its body yet
    telling, // the local side takes the body: "100 Continue" is going out
    told,    // it went out whole, before any reply byte
};

struct kwhttpd_worker;

// How well a client keeps pace while the server waits on it, for the rest of
// a request body or to take reply data: since when it waits (0: it does not),
// and the bytes the client has moved since. A client owes a least average
// rate from then on, which a drip of bytes cannot fake as it renews a pause.
struct kwhttpd_pace {
    std::int64_t since_ms = 0;
    big_int_t bytes = 0;
    big_int_t taken = 0;  // of a reply: every byte the client took since, however far ahead
    std::int64_t counted_ms = 0; // of a reply: when its books were last counted
    bool filled = false;  // of a reply: counted once the client's buffers had time to fill
};

struct kwhttpd_conn {
    kwhttpd_worker* worker = nullptr;
    kwhttpd_ctx* ctx = nullptr;
    sockaddr_storage peer{};
    socklen_t peer_len = 0;
    std::time_t birth = 0;
    std::int64_t last_activity_ms = 0;  // last read or write, monotonic
    std::int64_t request_start_ms = 0;  // acceptance or the end of the last request
    std::int64_t linger_until_ms = 0;   // set while a closed reply drains the client
    std::int64_t linger_cap_ms = 0;     // the drain never lasts beyond this
    bool served_one = false;            // a request has ended on this connection
    bool must_close = false;            // the connection ends after this reply (or its framing is lost)
    ContinueStage continue_stage = ContinueStage::unasked;
    std::size_t continue_sent = 0;      // bytes of "100 Continue" written
    short revents = 0;                  // of the client socket, this poll cycle
    short local_revents = 0;            // of the local side's descriptors, this poll cycle
    std::size_t scan_pos = 0;           // head bytes already scanned
    std::size_t line_start = 0;         // start of the head line being scanned
    int local_port = 0;
    int status = 0;
    int method = -1;
    std::string uri;
    std::string query_text;             // after the first "?", not decoded
    bool has_request = false;           // `request` holds a request line
    bool request_cut = false;           // it holds only the start of one (a refused request's)
    std::size_t request_line_len = 0;   // the request line's bytes at the start of `request`
    unsigned long major = 0, minor = 0;
    std::string request;                // the head; the request line NUL-terminated
    const char* headers = nullptr;
    const char* query = nullptr;
    const char* path_info = nullptr;
    std::string path;
    std::string path_base;              // root or alias target: nothing above it is served
    // What the forbidden-path check learnt of `path` itself (not following a
    // link), so that the file step need not ask again.
    struct stat path_lstat {};
    bool has_path_lstat = false;
    std::string mime_type;
    kwhttpd_headers hdr;
    std::string auth_user;              // the user Digest admitted; `hdr.user` points here
    // The passwords files this request has been checked against, each with
    // the reason it could not be opened (0: it was, and the credentials passed).
    std::vector<std::pair<std::string, int>> auth_checked;
    // Every header line: the name and the value, both NUL-terminated in `request`.
    std::vector<std::pair<const char*, const char*>> header_lines;
    big_int_t body_consumed = 0;        // request-body bytes consumed by the local side
    big_int_t local_bytes = 0;          // bytes the local side produced (access log)
    kwhttpd_pace body_pace;             // the rest of the request body
    kwhttpd_pace reply_pace;            // reply data the client's socket would not take
    big_int_t reply_acked = 0;          // the client's acknowledged bytes when `reply_pace` was last counted
    kwhttpd_stream rem, loc;
};

// A base (root or alias target) as a worker resolved it: its real path, and
// the identity of the directory it named then. One stat of the base tells
// whether the base still names that directory.
struct kwhttpd_resolved_base {
    std::string base;
    std::string real;
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec ctime {};
};

// Control messages to a worker: 4-byte command, 8 bytes of payload.
// Make-room: the time of the ask (8 bytes).
enum : std::uint32_t { CTL_HAND_OVER = 0, CTL_WAKE_UP = 1, CTL_MAKE_ROOM = 2 };

// No time: a connection that cannot be closed for a new client.
constexpr std::int64_t kNeverMs = Admission::kNever;

struct kwhttpd_worker {
    // Its connections, and the clients handed over to it that it has not
    // read yet.
    std::atomic<int> num_conns{0};
    Admission::Offer offer; // to the thread that accepts, made before it waits
    std::atomic<bool> exit_flag{false};
    int ctl[2] = {-1, -1};
    kwhttpd_ctx* ctx = nullptr;
    std::list<std::unique_ptr<kwhttpd_conn>> conns;
    std::thread thread; // not joinable for the worker served inside kwhttpd_poll
    std::string ctl_pending; // a control message not yet read whole
    // Control messages its connection had no room for yet, oldest first;
    // the lock also keeps each message whole and in order among senders.
    std::mutex ctl_send_lock;
    std::string ctl_unsent;
    // When the accepting thread asked it to make room, read but not
    // answered yet (0: none).
    std::int64_t room_asked_at_ms = 0;
    // The bases this worker's requests were served from; only its own thread
    // touches them.
    std::vector<kwhttpd_resolved_base> resolved_bases;
    // Where a body passes on its way from a client to a program (made at
    // the first such body); empty between steps, so the worker's
    // connections share it.
    std::unique_ptr<char[]> body_piece;
};

struct kwhttpd_registered_uri {
    std::string pattern;
    kwhttpd_callback callback;
    void* user_data;
};

struct kwhttpd_error_handler {
    int status;
    kwhttpd_callback callback;
    void* user_data;
};

struct kwhttpd_acl_entry {
    std::uint32_t ip;
    std::uint32_t mask;
    char flag; // '+' or '-'
};

struct kwhttpd_ssi_func {
    std::string name;
    kwhttpd_callback function;
    void* user_data;
};

// The calls that set and read the mark an upload leaves on its file (an
// extended attribute): a seam, so that a test can stand in for a file
// system that refuses them, or act right after the server read a mark.
struct kwhttpd_mark_calls {
    int (*set)(int fd, const char* name, const void* value, std::size_t size, int flags) = fsetxattr;
    ssize_t (*get)(int fd, const char* name, void* value, std::size_t size) = fgetxattr;
};

struct kwhttpd_listener {
    int sock;
    bool tls;
    int port; // the local port of every connection it accepts
    Admission::Queue queue;
};

// The options that every cycle or connection consults, as numbers: read when
// the server starts and again when one of them changes at run time, never
// parsed on each use. Workers read them while the configuration page may set
// them, hence the atomics.
struct kwhttpd_settings {
    std::atomic<long> max_connections{kDefaultMaxConnections};
    // The connections that the descriptors the process may open leave room
    // for (see fit_descriptor_limit).
    std::atomic<long> descriptors_allow{std::numeric_limits<long>::max()};
    // The descriptors the process may open past those the server keeps for
    // itself: its connections' and, in what they leave, the lingering
    // standard errors of programs (see lingering_room).
    std::atomic<long> descriptors_for_work{std::numeric_limits<long>::max()};
    // The cap in force: "max_connections", as far as descriptors allow.
    long cap() const { return std::min(max_connections.load(), descriptors_allow.load()); }
    std::atomic<long> max_body{kDefaultMaxBody};
    std::atomic<std::int64_t> request_ms{kDefaultRequestTimeout * 1000};
    std::atomic<std::int64_t> keep_alive_ms{kDefaultKeepAliveTimeout * 1000};
    std::atomic<bool> inetd{false};
    // How long a client past the cap waits in the listening queue for a place
    // before it is turned away (see Admission). No option sets it, and
    // read_settings leaves it: a host program that must see clients turned
    // away within seconds (the tests' host) sets it once, before it serves.
    std::atomic<std::int64_t> place_wait_ms{kPlaceWaitMs};
};
void read_settings(kwhttpd_ctx* ctx);
// A connection holds its client's socket and, while it replies, the source
// of its reply (a file, a directory listing, a program's socket, an include
// page) and, while a program or command runs for it, the server's end of
// that program's standard error; an include page running a command holds
// the command's output besides its page, a program that takes a request
// body the server's end of its input besides its socket. Every connection
// is counted at the most any holds, so that as many programs and include
// pages with commands as the cap lets in run at once.
constexpr long kDescriptorsPerConnection = 4;
// The descriptors the server keeps for itself whatever its connections, as
// its options stand (listeners, workers).
long descriptor_reserve(const kwhttpd_ctx* ctx);
// Fits the process's open files limit to the cap, at start-up and whenever
// an option changes (read_settings): raises the soft limit as far as the cap
// needs, within the hard one, and sets how many connections the limit then
// allows, saying once when that is fewer than "max_connections".
void fit_descriptor_limit(kwhttpd_ctx* ctx);
// How many lingering standard errors of programs (see ProgramErrors) the
// descriptors leave room for beside the connections taken in and
// `arriving` more: what those connections may hold is theirs first.
long lingering_room(const kwhttpd_ctx* ctx, long arriving);

// An error-log line that a flood of clients would repeat thousands of times
// a second (megabytes a minute): it is written at most once a second, and
// tells how many times it happened since the last.
class kwhttpd_counted_line {
public:
    // Counts one more; true when the line is due, with `*count` the number
    // since the last line, this one included.
    bool due(unsigned long* count);

private:
    std::mutex lock_;
    std::int64_t last_line_ms_ = 0;
    unsigned long uncounted_ = 0;
};

// The counted lines of the warnings that a request can cause, and so a
// client repeat at will: one line for each kind, which its format names.
class kwhttpd_counted_lines {
public:
    kwhttpd_counted_line& of(const char* format);

private:
    std::mutex lock_;
    std::map<std::string, kwhttpd_counted_line, std::less<>> lines_;
};

// A program's own standard error (a CGI program's, an include page
// command's) goes to the log line by line, each line an entry of its own,
// but a client can run the program thousands of times a second: the first
// kProgramErrorsPerRun bytes of each run are written, and a program (its
// file, or an include page's command) has kProgramErrorsPerSecond bytes of
// the log a second, of which the lines after the first of each run may take
// half. What is past a bound is left out, and a counted line of the program
// says so. So one busy program, whoever asks for it, never takes another's
// lines from the log, nor the first line of its own next run (the one that
// says most often what went wrong).
constexpr std::size_t kProgramErrorsPerRun = 8192;
constexpr std::size_t kProgramErrorsPerSecond = 16384;

// Each run writes its standard error into a pipe of its own, which one
// thread of the server, started with the first program, reads at once and
// copies to the log within the bounds: a program never waits on the log,
// however much it writes. The server's end lasts as long as anyone writes
// to it: the program after its request ended, and every job it left
// holding its standard error, whose lines are the run's entries too, so
// that none is killed by a broken pipe for writing there. Such a lingering
// end is one descriptor, kept in what the connections leave of the budget
// (lingering_room): when a connection needs it, the end of the oldest
// lingering run is let go, and a counted line says so.
class ProgramErrors {
public:
    explicit ProgramErrors(const kwhttpd_ctx& ctx) : ctx_(ctx) {}
    ~ProgramErrors() { stop(); }
    ProgramErrors(const ProgramErrors&) = delete;
    ProgramErrors& operator=(const ProgramErrors&) = delete;

    // A run's pipe: the end the child takes as its standard error, and the
    // number by which the run is finished.
    struct Opened {
        int fd = -1;           // close-on-exec; -1 with errno set when none could be made
        std::uint64_t run = 0;
    };
    // A new pipe for a run of `program` (the file that runs, or an include
    // page's command: whose bounds it counts against) serving `conn`'s
    // request, whose client and request line open each of its entries.
    Opened open(const std::string& program, const kwhttpd_conn* conn);
    // The run's request has ended: what its pipe holds now is copied, and
    // the server's end is closed once nobody writes to it any more; until
    // then the run lingers. A run already ended, or unknown, is left as is.
    void finish(std::uint64_t run);
    // Lets go the oldest lingering runs until at most `most` linger.
    void keep_lingering_within(long most);
    // Copies what the programs wrote so far and ends the thread; a program
    // that writes after that gets a broken pipe.
    void stop();

private:
    // The share of the log of one program, for the current second.
    struct Budget {
        std::int64_t window_ms = 0;
        std::size_t bytes = 0;       // written this second
        std::size_t later_bytes = 0; // of which lines after a run's first
        kwhttpd_counted_line left_out_line;
    };
    struct Run {
        std::uint64_t id = 0;
        int fd = -1;                 // the pipe's read end
        Budget* budget = nullptr;    // the program's, in budgets_
        std::string program;
        std::string client, request; // what opens each of its entries
        std::string line;            // the line begun and not yet ended
        std::size_t taken = 0;       // bytes of the run kept or left out so far
        bool first_line_done = false;
        bool cut = false;            // past its bound: the rest is left out
        bool lingering = false;      // its request has ended, a writer has not
    };
    enum class Read { Some, Nothing, Ended };
    void relay();
    Read read_some(Run& run);
    // Reads what the pipe holds now (what it can hold at most), ends the
    // run's last line and closes the server's end.
    void end_run(Run& run, bool drain);
    void take(Run& run, const char* data, std::size_t n);
    void write_line(Run& run);
    // The program's counted line of what was left out.
    void say_left_out(Run& run);
    std::vector<Run>::iterator find(std::uint64_t id);
    // Ends the run and forgets it.
    void erase(std::vector<Run>::iterator run, bool drain);
    // Lets go the oldest lingering runs until at most `most` linger; false
    // when none lingered to let go.
    bool let_go_beyond(long most);

    const kwhttpd_ctx& ctx_;
    // Held by whoever copies (the thread, or a worker finishing its run),
    // never while waiting.
    std::mutex lock_;
    std::vector<Run> runs_;
    // One for each program that has run: as many as the operator's programs
    // and include commands, whatever clients ask.
    std::map<std::string, Budget> budgets_;
    std::uint64_t last_run_ = 0;
    long lingering_ = 0;         // runs whose request has ended
    kwhttpd_counted_line let_go_line_;
    bool stopping_ = false;
    int wake_ = -1;              // an eventfd that tells the thread of a change
    std::thread thread_;
};

struct kwhttpd_ctx {
    void* ssl_ctx = nullptr; // the TLS context (SSL_CTX), when "ssl_cert" is set
    std::list<kwhttpd_registered_uri> uris;
    std::list<kwhttpd_error_handler> error_handlers;
    std::list<kwhttpd_ssi_func> ssi_funcs; // in registration order
    std::list<kwhttpd_acl_entry> acl;
    std::list<kwhttpd_listener> listeners;
    std::list<std::unique_ptr<kwhttpd_worker>> workers;
    std::FILE* access_log = nullptr;
    std::FILE* error_log = nullptr;
    char* options[OPT_SLOT_COUNT] = {};
    kwhttpd_settings settings;
    kwhttpd_counted_line eviction_line;  // a connection closed for a new client
    kwhttpd_counted_line turned_away_line; // a new client turned away
    kwhttpd_counted_line refused_line;     // a client the address filter refuses
    kwhttpd_counted_line accept_line;      // a client the listener could not accept
    kwhttpd_counted_line adopt_line;       // an accepted client that could not be taken in
    kwhttpd_counted_line no_reply_line;    // a request whose handler or program never answered
    kwhttpd_counted_line slow_reader_line; // a reply closed for falling behind
    kwhttpd_counted_line idle_line;        // a connection closed after its idle hour
    kwhttpd_counted_lines request_lines;   // the warnings that a request can cause
    ProgramErrors program_errors{*this};   // the standard error of the server's programs
    Admission admission{settings};
    // The "threads" count that kwhttpd_poll brings the workers to before its
    // next cycle.
    std::atomic<long> wanted_threads{1};
    kwhttpd_mark_calls upload_mark;
    // Out of descriptors: the listeners rest until then, so that a readable
    // listener that cannot accept does not spin the poll loop.
    std::int64_t accept_paused_until_ms = 0;
    // The cap and what descriptors allowed when the bound was last said (0:
    // not bound), so that it is said once.
    long descriptors_said_for_cap = 0;
    long descriptors_said_allow = 0;
};

// What a client does with an entry: reads it (GET, HEAD, POST, a program,
// an include) or makes, replaces or removes it (PUT, DELETE).
enum class Reach { Read, Write };

// Optional features, each in its own source file; the core library has none
// of them, the full library all that exist.
struct kwhttpd_features {
    // Reads the configuration file into the option slots (no setter runs).
    // `named` is the file given on the command line, or null.
    void (*read_config)(kwhttpd_ctx*, const char* argv0, const char* named);
    // Registers the configuration page at `uri`.
    void (*register_config_page)(kwhttpd_ctx*, const char* uri);
    // Whether the client's credentials reach an entry (see may_reach).
    bool (*may_reach)(kwhttpd_conn*, const std::string& entry, std::string_view uri, Reach how);
    // Answers a refused request with the challenge.
    void (*challenge)(kwhttpd_conn*);
    // Serves a request that no callback takes: files, listings, uploads,
    // programs. Without it such a request is answered 404.
    void (*serve_path)(kwhttpd_conn*);
    // Lists the directory `path` (its real path) as an HTML table.
    void (*start_dir_listing)(kwhttpd_conn*, const std::string& path);
    // "PUT" and "DELETE" of `conn->path`, below `conn->path_base`.
    void (*serve_upload)(kwhttpd_conn*);
    // Runs the program `path` (its real path) and relays its reply.
    void (*start_cgi)(kwhttpd_conn*, const std::string& path);
    // Serves the include page `path` (its real path).
    void (*start_ssi)(kwhttpd_conn*, const std::string& path);
};
extern const kwhttpd_features kwhttpd_feature_table;

// Logger: a warning, or a fatal error that ends the process with status 1.
void cry(kwhttpd_conn* conn, const char* format, ...) __attribute__((format(printf, 2, 3)));
[[noreturn]] void elog_fatal(kwhttpd_conn* conn, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// A warning that a client's action could repeat thousands of times a second:
// written when `line` is due, followed by "; `counted` since the last such
// line: " and the count.
void cry_counted(kwhttpd_counted_line& line, kwhttpd_conn* conn, const char* counted, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The same for a warning of the context, which no request causes alone: it
// reaches the context's error log too.
void cry_counted(kwhttpd_counted_line& line, const kwhttpd_ctx& ctx, const char* counted, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The same for a warning that a request can cause: its line is the one of
// its kind (its format) in the context's `request_lines`.
void cry_counted(kwhttpd_conn* conn, const char* counted, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The same for a message that holds what a program sent, any byte a NUL
// included, which a format would cut: `kind` names its line as a format
// names the others.
void cry_counted_bytes(kwhttpd_conn* conn, const char* kind, const char* counted, std::string_view message);
void write_access_log(kwhttpd_conn* conn);
// The bound of a line of either log, its line end not counted.
constexpr std::size_t kLogLineMax = 16383;
// Ends a piece of a log line that was cut to keep its line within the bound.
// Every backslash of the text is doubled, so no text escapes to it.
constexpr std::string_view kLogCutMark = "\\...";
// How a piece of a log line is escaped (see log_field): as the text of a
// message; as a quoted field (a request line, a header value), where a
// double quote is \" too, so that a client's quote never ends the field; or
// as a bare field (the user), where a blank is \x20 and a double quote \"
// too, so that the field stays one word.
enum class LogField { text, quoted, bare };
// A piece of a log line that came from a client or a program (a request
// line, a path, a header, a user name, a program's head or standard error),
// kept on its line: control bytes and line ends become escapes (a line end
// the two characters \n, an escape byte \x1b), and a backslash is doubled so
// that no escape is ambiguous; a byte that is no part of well-formed UTF-8,
// a C1 control, a line or paragraph separator (U+2028, U+2029) and a
// bidirectional control (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069) become \xHH for each of their bytes too, while other UTF-8 text
// stays as it is. So every entry of a log is one line that reads as the
// server wrote it, whatever a client or a program sends.
// When the escaped text is longer than `room` bytes (never taken below the
// mark's size), it is cut before the first character whose escape would not
// fit beside kLogCutMark, never inside an escape or a character, and the
// mark follows: the piece takes at most `room` bytes.
// `cut` says that `text` is only the start of what was sent: it is marked
// as a piece cut here is.
std::string log_field(std::string_view text, LogField kind, std::size_t room = SIZE_MAX, bool cut = false);
// The message text of a log line: log_field of the text kind, whole.
std::string log_escaped(std::string_view text);
// A quoted field of a log line: log_field of the quoted kind, whole, in
// double quotes.
std::string log_quoted(std::string_view text);
// The one writer of the error log's entries: `message` for the request
// `request` (empty: none) of the client `client`, escaped, goes to the error
// log when one is open, and to standard error too when `to_standard_error`
// (the message alone). The request and the message share what the entry's
// bound leaves them, as log_field cuts them; `request_cut` marks a request
// line of which only the start was read. Returns the bytes the entry took in
// the error log.
std::size_t write_error_entry(const kwhttpd_ctx* ctx, std::string_view client, std::string_view request,
                              std::string_view message, bool to_standard_error, bool request_cut = false);
// The dotted IPv4 client address, or the IPv6 text of a native IPv6 client.
std::string client_address_text(const kwhttpd_conn* conn);
// The request line of `conn` as it was read, every byte of it: a refused
// request's may hold NUL bytes, which must reach the logs escaped rather
// than end the line there. Empty when there is none.
std::string_view request_line(const kwhttpd_conn* conn);
std::string address_text(const sockaddr_storage& peer);

// Server clock (seconds) and the monotonic clock for deadlines.
std::time_t server_clock();
void set_server_clock();
std::int64_t monotonic_ms();

// Utilities.
void set_non_blocking(int fd);
void set_close_on_exec(int fd);
// Runs `call`, a write that raises SIGPIPE where its reader has gone (to a
// pipe, or by sendfile to a client), which ends a process that does not
// ignore it: the signal is held back for this thread during the call, and
// one that the call raised is taken back; its EPIPE tells the caller.
// Calls within `call` hold nothing back again: the outermost call does.
ssize_t without_sigpipe(const std::function<ssize_t()>& call);
const char* last_error_text();
void copy_bounded(char* dst, const char* src, std::size_t size);
int compare_nocase(const char* a, const char* b, std::size_t n);
// Protocol names are ASCII: lowered by value, whatever the process's locale.
inline int lower_ascii(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
}
std::size_t format_bounded(char* buf, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
bool match_extension_list(const char* path, const char* list);
// The reason text of a reply status ("Not Found" for 404).
const char* status_reason(int status);
// Items of an option list: separated by runs of blanks and commas.
std::vector<std::string> split_option_list(const char* text);
// The next item of an option list from `*cursor` on (which may be null),
// without copying it; false after the last one.
bool next_option_item(const char** cursor, std::string_view* item);

// Setters (options table).
void set_ports(kwhttpd_ctx*, const char*);
void set_acl(kwhttpd_ctx*, const char*);
void set_uid(kwhttpd_ctx*, const char*);
void set_access_log(kwhttpd_ctx*, const char*);
void set_error_log(kwhttpd_ctx*, const char*);
void set_inetd(kwhttpd_ctx*, const char*);
void set_threads(kwhttpd_ctx*, const char*);
std::string threads_refusal(const char* value);
void set_cfg_uri(kwhttpd_ctx*, const char*);
void close_listeners(kwhttpd_ctx* ctx);
// Sets the listening queues' length again once the cap has changed.
void fit_listen_backlogs(kwhttpd_ctx* ctx);
// True when the ACL lets the client in.
bool acl_allows(const kwhttpd_ctx* ctx, const sockaddr_storage& peer);

// TLS: the context from the "ssl_*" options (fatal on error), the TLS
// object of an accepted socket (null when none can be made), one handshake
// step (sets FLAG_TLS_READY, or FLAG_FINISHED on failure) and the close
// notification that ends a reply.
void setup_tls_context(kwhttpd_ctx* ctx);
void free_tls_context(kwhttpd_ctx* ctx);
void* ssl_attach(kwhttpd_ctx* ctx, int sock);
void ssl_release(void* tls);
void ssl_handshake_step(kwhttpd_stream* stream);
void ssl_send_close_notify(kwhttpd_stream* stream);

// The bytes the peer of a TCP socket has acknowledged since the connection
// began, as they went on the wire (TLS records whole): what it has taken of
// everything the socket was handed, less what the socket still holds. False
// when the kernel does not tell.
bool socket_bytes_acknowledged(int sock, big_int_t* acknowledged);
// The bytes a socket holds that its peer has not acknowledged yet, sent or
// not; 0 when the kernel does not tell.
big_int_t socket_bytes_held(int sock);

// Workers.
kwhttpd_worker* add_worker(kwhttpd_ctx* ctx, bool with_thread);
// Brings the workers to the "threads" count last set, on the thread that
// polls and between its cycles.
void apply_thread_count(kwhttpd_ctx* ctx);
void stop_workers(kwhttpd_ctx* ctx);
// Sends a control message to the worker: what its connection has no room
// for waits, in order, until the worker has read. False when it cannot be
// sent at all (the worker has stopped, or its connection failed).
bool send_control(kwhttpd_worker* worker, std::uint32_t command, const void* payload);
// Reads the control messages that have come, and acts on each.
void read_control(kwhttpd_worker* worker);

// Connections.
// What accept4 already told of a socket it made non-blocking and
// close-on-exec, so that adding it asks nothing again: a client that has
// reset since can no longer be asked who it was.
struct kwhttpd_accepted {
    sockaddr_storage peer{};
    socklen_t peer_len = 0; // 0: asked of the socket
    int local_port = -1;    // -1: asked of the socket
    // When it was accepted (monotonic_ms), 0 where unknown: its wait counts
    // from then, not from when a busy worker took it in.
    std::int64_t accepted_ms = 0;
};
// A client the accepting thread hands to a worker: a hand-over message
// carries its address, and the worker that reads it owns it.
struct kwhttpd_hand_over {
    int sock;
    bool tls;
    kwhttpd_accepted accepted;
};
// `accepted` null: a socket from elsewhere (inetd), whose flags are set here.
kwhttpd_conn* add_socket(kwhttpd_worker* worker, int sock, bool tls, const kwhttpd_accepted* accepted = nullptr);
kwhttpd_conn* add_connection(kwhttpd_worker* worker, const kwhttpd_io_class* remote, int sock,
                             void* remote_data);
// One processing step; false when the connection was released.
bool connection_step(kwhttpd_conn* conn, bool remote_ready, bool local_ready);
// Releases the connection at once.
void connection_close(kwhttpd_conn* conn);
// Ends the connection as the end of a request does (access-log line
// included), whatever its state: the end of the server or of a socket-free run.
void connection_end_now(kwhttpd_conn* conn);
void finish_stream(kwhttpd_stream* stream);
// When the connection next needs a step without an event (monotonic ms): its
// nearest deadline, or the time its client's books need counting again.
std::int64_t connection_deadline(const kwhttpd_conn* conn);
// The remote side waits in poll: its socket, or -1.
int connection_wait_fd(const kwhttpd_conn* conn, short* events);
// The local side waits in poll: its wait descriptor, or -1.
int connection_local_wait_fd(const kwhttpd_conn* conn, short* events);
// The local side waits in poll to take more of the request body: its body
// descriptor, or -1.
int connection_body_wait_fd(const kwhttpd_conn* conn, short* events);
bool connection_needs_no_wait(const kwhttpd_conn* conn);
bool connection_local_ready(const kwhttpd_conn* conn);
void connection_wake(kwhttpd_conn* conn);
// No request head has been read whole since the connection began or its last
// request ended (a TLS handshake under way included), and nothing serves it.
bool connection_waits_for_head(const kwhttpd_conn* conn);
// From when the connection may be closed for a new client (kNeverMs: it may
// not): for an unfinished head, once the client has had the grace to speak
// since its start; for a body or reply data that the client moves below the
// least rate, once it has fallen the grace behind. The earliest is the
// slowest client: of those that may be closed, the one furthest past its
// time. A reply's books are counted again first when they show the client
// due.
std::int64_t connection_evictable_from(kwhttpd_conn* conn);
// Bytes the client sent wait unread, in its socket or decoded by TLS, and
// the server has room to read them.
bool connection_has_unread_bytes(const kwhttpd_conn* conn);
// How far ahead a reader may bank at the least rate, having taken `taken`
// bytes of a reply whose books have run `kept_ms` (see count_reply_taken);
// never more than kMostReplyBankMs.
std::int64_t reply_bank_ms(big_int_t taken, std::int64_t kept_ms);
// Books a count of a reply at `now`: `taken`, the bytes the client took
// since the count before (see count_reply_taken).
void bank_reply_taken(kwhttpd_pace& pace, big_int_t taken, std::int64_t now);
// Why the connection may be closed for a new client, for the error log.
std::string connection_eviction_reason(const kwhttpd_conn* conn, std::int64_t now);
// Closes the connection, without a reply, for a new client.
void connection_close_for_new_client(kwhttpd_conn* conn);
// Bytes of this request's body in the client buffer and not yet consumed.
std::size_t body_available(const kwhttpd_conn* conn);
bool body_incomplete(const kwhttpd_conn* conn);
// The request's "Connection" header says "close".
bool client_asks_close(const kwhttpd_conn* conn);
// Decided as a reply's head is written, and said in it with
// kClosingHeader: whether the connection ends after this reply. It does
// for a reply of unknown length (`length_known` false), when the client or
// its HTTP version asks it, when the request stream has lost its framing,
// and when the rest of the body cannot be dropped after the reply: more is
// left than the server drops (kMostBodyDropped), or the client was never
// told to send it (ContinueStage::awaited), so that what it sends next may
// be its next request. The connection is then marked to close.
bool reply_ends_connection(kwhttpd_conn* conn, bool length_known);
constexpr std::string_view kClosingHeader = "Connection: close\r\n";

// Requests.
void parse_http_request(kwhttpd_conn* conn);
void decide_what_to_do(kwhttpd_conn* conn);
void send_server_error(kwhttpd_conn* conn, int status, const char* reason);
// May this client reach `entry`? The one answer for every way to a file:
// the request's path, the file it reaches, the entries an upload makes,
// replaces or removes, and the files an include page names. `entry` is a
// path as the request or the page names it (its directory's passwords file
// applies, not that of a link's target); `uri` names it for the "protect"
// items, empty for a file that no URI names. Reading needs the credentials
// of the first "protect" item whose file opens, else of "auth_gpass", else
// of the ".htpasswd" in the entry's directory, when it exists; writing also
// needs those of "auth_PUT". It answers nothing to the client. Without the
// authentication feature every entry may be read and none written.
bool may_reach(kwhttpd_conn* conn, const std::string& entry, std::string_view uri, Reach how);
// The same; a refusal is answered with the challenge.
bool reach_or_challenge(kwhttpd_conn* conn, const std::string& entry, std::string_view uri, Reach how);
// The part of the request's URI that names its path's first `length`
// characters (a path that ends below its base).
std::string_view uri_of_path_prefix(const kwhttpd_conn* conn, std::size_t length);
int url_decode(const char* src, std::size_t src_len, char* dst, std::size_t dst_size);
// The head length of the buffer: 0 when incomplete, -1 when it holds a byte
// that no head may hold.
int get_headers_len(const char* buf, std::size_t len);
std::time_t parse_http_date(const char* text, std::size_t len);

// Static files (the file step).
// True for a path that is never served whatever would serve it: one naming a
// passwords file (also through a link) or an existing entry that is neither a
// regular file nor a directory.
// `entry`, when given, receives the status of `path` itself (not following a
// link); `has_entry` tells whether it could be read.
bool is_forbidden_path(const std::string& path, struct stat* entry = nullptr, bool* has_entry = nullptr);
void serve_static_path(kwhttpd_conn* conn);
// Whether the server runs the regular file `path` (its real path) as a
// program instead of sending it; such a file is never sent, whatever asks.
bool runs_as_program(const kwhttpd_ctx* ctx, const std::string& path);
// The type for a name (a URI or an index file name); "text/plain" when
// neither "mime_types" nor the built-in table knows it.
std::string lookup_mime_type(const kwhttpd_ctx* ctx, const char* name, std::size_t length);
// The reply head and body of the regular file open in `loc.chan.sock`.
void start_file_reply(kwhttpd_conn* conn, const struct stat& st);
// The real path of `path` when it lies at or below the real path of `base`;
// empty otherwise (also when it does not exist). `real_base`, when given,
// receives the real path of `base`.
std::string confined_path(const std::string& base, const std::string& path, std::string* real_base = nullptr);
// An HTTP date ("%a, %d %b %Y %H:%M:%S GMT").
std::string http_date(std::time_t when);
// The same text in `text`, which holds at least kHttpDateSize bytes.
constexpr std::size_t kHttpDateSize = 64;
void format_http_date(std::time_t when, char* text);

// Callbacks.
void attach_callback(kwhttpd_conn* conn, kwhttpd_callback callback, void* user_data);
bool match_uri_pattern(const char* pattern, const char* uri);
void call_embedded_callback(kwhttpd_conn* conn, unsigned flags);
