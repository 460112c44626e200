// Requests to the embedded server, through its socket-free entry: every
// reply starts with a status line, every error reply has the exact form
// "Error: NNN" with its length, nothing of a file in the protected directory
// is sent, neither by itself nor through the include pages of the open
// directory (no input can carry valid credentials: the server's nonces are
// keyed by the process), and the bytes arriving whole or in small pieces
// give the same reply.
#include "tests/fuzz/FuzzTargets.h"

#include "common/md5.h"
#include "webserver/kwhttpd.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

void echo(kwhttpd_arg* arg)
{
    char value[64] = "";
    const char* query = kwhttpd_get_env(arg, "QUERY_STRING");
    if (query) kwhttpd_get_var("a", query, std::strlen(query), value, sizeof value);
    const char* cookie = kwhttpd_get_header(arg, "Cookie");
    kwhttpd_printf(arg, "HTTP/1.1 200 OK\r\n\r\n%s|%s|%s|%s", kwhttpd_get_env(arg, "REQUEST_METHOD"),
                   kwhttpd_get_env(arg, "REQUEST_URI"), value, cookie ? cookie : "-");
    arg->flags |= KWHTTPD_OUTPUT_DONE;
}

// Waits for the whole body, then answers with its length.
void post(kwhttpd_arg* arg)
{
    if ((arg->flags & KWHTTPD_CONNECTION_LOST) || (arg->flags & KWHTTPD_MORE_BODY)) return;
    kwhttpd_printf(arg, "HTTP/1.1 200 OK\r\n\r\n%d", arg->in.len);
    arg->in.num_bytes = arg->in.len;
    arg->flags |= KWHTTPD_OUTPUT_DONE;
}

void hold(kwhttpd_arg*)
{
}

// The protected page is made of NUL bytes, which no other reply holds (a
// callback's texts end at a NUL, a request head may not contain one), so
// that any part of it in a reply shows.
const std::string kProtectedPage(16, '\0');

// A root with a directory "p" that Digest protects (user "u", realm "R"),
// and include pages outside it that name the protected page in every form.
std::string protectedRoot()
{
    const std::string root = fuzz::scratchDirectory() + "/http";
    mkdir(root.c_str(), 0755);
    mkdir((root + "/p").c_str(), 0755);
    std::ofstream(root + "/p/.htpasswd") << "u:R:" << md5String("u:R:p") << "\n";
    std::ofstream(root + "/p/page.txt") << kProtectedPage;
    std::ofstream(root + "/inc.shtml") << "[<!--#include virtual=\"/p/page.txt\" -->|"
                                          "<!--#include file=\"p/page.txt\" -->|"
                                          "<!--#include virtual=\"/p//./page.txt\" -->|<!--#include \""
                                       << root << "/p/page.txt\" -->|<!--#include virtual=\"/nest.shtml\" -->]";
    std::ofstream(root + "/nest.shtml") << "<!--#include file=\"p/../p/page.txt\" -->";
    return root;
}

kwhttpd_ctx* server()
{
    static kwhttpd_ctx* ctx = [] {
        std::string root = protectedRoot();
        char name[] = "fuzz", ports[] = "-ports", none[] = "", body[] = "-max_body", limit[] = "4096",
             root_option[] = "-root", realm_option[] = "-auth_realm", realm[] = "R";
        char* argv[] = {name, ports, none, body, limit, root_option, root.data(), realm_option, realm, nullptr};
        kwhttpd_ctx* made = kwhttpd_init(9, argv);
        kwhttpd_register_uri(made, "/echo*", echo, nullptr);
        kwhttpd_register_uri(made, "/post", post, nullptr);
        kwhttpd_register_uri(made, "/hold", hold, nullptr);
        return made;
    }();
    return ctx;
}

// Every error reply is whole and names its status; one that ends the
// connection says so and is the last reply.
void checkErrorReplies(const std::string& replies)
{
    const std::string type = "\r\nContent-Type: text/plain\r\nContent-Length: 12\r\n";
    const std::string closing = "Connection: close\r\n";
    for (std::size_t at = replies.find(type); at != std::string::npos; at = replies.find(type, at + 1)) {
        const std::size_t line = replies.rfind("HTTP/1.1 ", at);
        std::size_t body = at + type.size();
        const bool closes = replies.compare(body, closing.size(), closing) == 0;
        if (closes) body += closing.size();
        body += 2;
        fuzz::require(line != std::string::npos && body + 12 <= replies.size() &&
                          replies.compare(body - 2, 9, "\r\nError: ") == 0,
                      "an error reply is whole", replies);
        const std::string status = replies.substr(line + 9, 3);
        fuzz::require(replies.compare(body + 7, 5, status + "\r\n") == 0, "the error body names the status", replies);
        fuzz::require(!closes || body + 12 == replies.size(), "nothing follows a reply that ends the connection",
                      replies);
    }
}

// Erases what follows each `start` up to the next `end`.
void blankAfter(std::string* replies, const std::string& start, const std::string& end)
{
    for (std::size_t at = replies->find(start); at != std::string::npos; at = replies->find(start, at + 1)) {
        const std::size_t stop = replies->find(end, at + start.size());
        if (stop == std::string::npos) break;
        replies->erase(at + start.size(), stop - at - start.size());
    }
}

// The replies with every challenge's nonce and every Date header blanked:
// both name the second the reply was made in.
std::string withoutClock(std::string replies)
{
    blankAfter(&replies, "nonce=\"", "\"");
    blankAfter(&replies, "\r\nDate: ", "\r\n");
    return replies;
}

}  // namespace

namespace fuzz {

int httpRequest(const std::uint8_t* data, std::size_t size)
{
    const std::string input = text(data, size);
    const std::string whole = kwhttpd_serve_bytes(server(), input, 0);
    require(whole.empty() || whole.compare(0, 9, "HTTP/1.1 ") == 0, "a reply starts with a status line", whole);
    checkErrorReplies(whole);
    require(whole.find('\0') == std::string::npos, "nothing of a protected file is sent without credentials",
            input);
    const std::size_t piece = 1 + (size > 0 ? data[0] % 13 : 0);
    require(withoutClock(kwhttpd_serve_bytes(server(), input, piece)) == withoutClock(whole),
            "the reply does not depend on the pieces", input);
    return 0;
}

}  // namespace fuzz
