// What a CGI program writes and what an include page holds, through the
// embedded server's socket-free entry. The program is "/bin/cat" over a file
// holding the input, so no input is ever run; the page is marked as written
// through PUT, so its commands are refused, and so are those of every file it
// includes: nothing of a program's file, of a command's output or of a file
// outside the root reaches its reply.
#include "tests/fuzz/FuzzTargets.h"

#include "webserver/kwhttpd.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

kwhttpd_ctx* makeServer(const std::string& root, std::vector<std::string> options)
{
    mkdir(root.c_str(), 0755);
    std::vector<std::string> args{"fuzz", "-ports", "", "-root", root, "-request_timeout", "10"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return kwhttpd_init(static_cast<int>(args.size()), argv.data());
}

void writeInput(const std::string& path, const std::string& input)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << input;
}

std::string statusOf(const std::string& reply)
{
    return reply.substr(0, reply.find("\r\n"));
}

std::string bodyOf(const std::string& reply)
{
    const std::size_t at = reply.find("\r\n\r\n");
    return at == std::string::npos ? "" : reply.substr(at + 4);
}

void condition(kwhttpd_arg* arg)
{
    if (arg->in.len == 3 && std::memcmp(arg->in.buf, "yes", 3) == 0) arg->flags |= KWHTTPD_SSI_TRUE;
}

void echoInput(kwhttpd_arg* arg)
{
    kwhttpd_printf(arg, "<%.*s>", arg->in.len, arg->in.buf);
    arg->flags |= KWHTTPD_OUTPUT_DONE;
}

// Bytes that only a program's file, a command's output or a file outside the
// root holds: one in a reply to a page without it was brought in from there.
const struct {
    char byte;
    const char* what;
} kForeignBytes[] = {
    {'\xf1', "an uploaded page shows no program's file"},
    {'\xf2', "an uploaded page and what it includes run no command"},
    {'\xf3', "an uploaded page and what it includes read nothing outside the root"},
};

// The operator's files beside the uploaded page: a program (also by a link
// of another name) and notes that run a command and name a file outside the
// root, which an operator's page may include.
void operatorFiles(const std::string& root)
{
    const std::string outside = root + "-outside.txt";
    std::ofstream(outside) << "outside\xf3";
    std::ofstream(root + "/prog.cgi") << "#!/bin/sh\n# \xf1\n";
    fuzz::require(symlink("prog.cgi", (root + "/link.html").c_str()) == 0, "the link to the program can be made");
    std::ofstream(root + "/notes.html") << "notes<!--#exec \"printf '\\362'\" -->"
                                        << "<!--#include \"" << outside << "\" -->";
}

}  // namespace

namespace fuzz {

int cgiReply(const std::uint8_t* data, std::size_t size)
{
    static const std::string root = scratchDirectory() + "/cgi";
    static kwhttpd_ctx* ctx = makeServer(root, {"-cgi_interp", "/bin/cat"});
    const std::string input = text(data, size);
    writeInput(root + "/reply.cgi", input);
    // What the driver saw explains a reply without a status line: whether the
    // program's bytes arrived, how it ended, and what its socket said.
    std::string trace;
    const std::string reply =
        kwhttpd_serve_bytes(ctx, "GET /reply.cgi HTTP/1.1\r\nConnection: close\r\n\r\n", 0, &trace);
    require(reply.compare(0, 9, "HTTP/1.1 ") == 0, "a reply starts with a status line", reply + "\n" + trace);
    const std::string status = statusOf(reply);
    // A machine too busy to start "/bin/cat" in time gives the time-out reply.
    if (status == "HTTP/1.1 500 Error running CGI" || status == "HTTP/1.1 500 Bad headers sent" ||
        status == "HTTP/1.1 504 Gateway Timeout") {
        require(bodyOf(reply) == "Error: " + status.substr(9, 3) + "\r\n", "a refused head gives the error reply", reply);
        return 0;
    }
    const int code = std::atoi(status.c_str() + 9);
    require(code >= 100 && code <= 599, "the status is one the program may give", reply);
    // The client asked for the end of the connection: the server's line says
    // it comes, unless the program's own head does. Then the program's head
    // and body are relayed as they came.
    std::string relayed = reply.substr(status.size() + 2);
    const std::string closing = "Connection: close\r\n";
    if (relayed.compare(0, closing.size(), closing) == 0 && input.compare(0, closing.size(), closing) != 0)
        relayed.erase(0, closing.size());
    require(input.compare(0, relayed.size(), relayed) == 0, "the program's bytes are relayed unchanged", reply);
    return 0;
}

int ssiPage(const std::uint8_t* data, std::size_t size)
{
    static const std::string root = scratchDirectory() + "/ssi";
    static kwhttpd_ctx* ctx = [] {
        kwhttpd_ctx* made = makeServer(root, {});
        kwhttpd_register_ssi_func(made, "f", condition, nullptr);
        kwhttpd_register_ssi_func(made, "echo", echoInput, nullptr);
        std::ofstream(root + "/inc.html") << "included";
        operatorFiles(root);
        return made;
    }();
    const std::string input = text(data, size);
    const std::string page = root + "/page.shtml";
    writeInput(page, input);
    require(setxattr(page.c_str(), "user.kwhttpd.upload", "PUT", 3, 0) == 0, "the page is marked as uploaded");
    const std::string request = "GET /page.shtml HTTP/1.1\r\nConnection: close\r\n\r\n";
    const std::string reply = kwhttpd_serve_bytes(ctx, request, 0);
    require(statusOf(reply) == "HTTP/1.1 200 OK", "an include page is served", reply);
    if (input.find('<') == std::string::npos)
        require(bodyOf(reply) == input, "a page without tags is itself", reply);
    require(bodyOf(kwhttpd_serve_bytes(ctx, request, 0)) == bodyOf(reply), "a page reads the same twice", input);
    for (const auto& foreign : kForeignBytes)
        if (input.find(foreign.byte) == std::string::npos)
            require(bodyOf(reply).find(foreign.byte) == std::string::npos, foreign.what, input);
    return 0;
}

}  // namespace fuzz
