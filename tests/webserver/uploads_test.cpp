// "PUT" and "DELETE" against the test host: credentials from the
// "auth_PUT" file, the statuses, and paths that stay below the root.

#include "tests/common/CommandOutput.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestFiles.h"
#include "tests/webserver/DigestCredentials.h"
#include "tests/webserver/ServerContext.h"
#include "tests/webserver/TestHost.h"
#include "webserver/kwhttpd_internal.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace webserver_test;

namespace {

// Stand-ins for the calls that set and read an upload's mark.
int markNotSupported(int, const char*, const void*, std::size_t, int)
{
    errno = ENOTSUP;
    return -1;
}
ssize_t readNotSupported(int, const char*, void*, std::size_t)
{
    errno = ENOTSUP;
    return -1;
}
int markDenied(int, const char*, const void*, std::size_t, int)
{
    errno = EACCES;
    return -1;
}
ssize_t readNoMark(int, const char*, void*, std::size_t)
{
    errno = ENODATA;
    return -1;
}

// A rename made right after the server reads a file's mark, by a stand-in
// for that read: an upload put over the file between the server's check and
// its run, as the rename that ends a "PUT" does.
struct Swap {
    std::string from, to;
};
Swap pendingSwap;
ssize_t readThenSwap(int fd, const char* name, void* value, std::size_t size)
{
    const ssize_t n = fgetxattr(fd, name, value, size);
    const int saved = errno;
    if (!pendingSwap.from.empty() && rename(pendingSwap.from.c_str(), pendingSwap.to.c_str()) != 0)
        ADD_FAILURE() << "rename " << pendingSwap.from << ": " << std::strerror(errno);
    pendingSwap = {};
    errno = saved;
    return n;
}

bool exists(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

mode_t modeOf(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A root beside an "outside" directory that nothing may reach; "out" in the
// root links to it, "lnk" to a file in it.
class Uploads : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.path() + "/root";
        outside = dir.path() + "/outside";
        passwords = dir.path() + "/put.pw";
        writeFileWithDirectories(root + "/old.txt", "old content");
        writeFileWithDirectories(outside + "/secret", "secret");
        symlink(outside.c_str(), (root + "/out").c_str());
        symlink((outside + "/secret").c_str(), (root + "/lnk").c_str());
        std::ofstream(passwords) << passwordsLine(DigestCredentials{});
    }

    // One request with credentials for its method and URI (none when
    // `credentials` is null).
    std::string send(TestHost& host, const std::string& method, const std::string& uri, const std::string& headers,
                     const std::string& body_text, const DigestCredentials* credentials)
    {
        std::string auth;
        if (credentials) {
            Client probe(host.port());
            probe.send(method + " " + uri + " HTTP/1.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            auth = credentials->header(method, uri, challengeNonce(probe.readReply()));
        }
        Client client(host.port());
        client.send(method + " " + uri + " HTTP/1.1\r\nConnection: close\r\n" + auth + headers + "\r\n" + body_text);
        return client.readReply();
    }
    std::string put(TestHost& host, const std::string& uri, const std::string& data,
                    const DigestCredentials* credentials = &user)
    {
        return send(host, "PUT", uri, "Content-Length: " + std::to_string(data.size()) + "\r\n", data, credentials);
    }
    // The same through a server without sockets.
    std::string put(const ServerContext& server, const std::string& uri, const std::string& data)
    {
        const std::string nonce = challengeNonce(server.serve("PUT " + uri + " HTTP/1.1\r\nContent-Length: 0\r\n\r\n"));
        return server.serve("PUT " + uri + " HTTP/1.1\r\n" + user.header("PUT", uri, nonce) +
                            "Content-Length: " + std::to_string(data.size()) + "\r\n\r\n" + data);
    }

    static const DigestCredentials user;
    TempDir dir;
    std::string root, outside, passwords;
};

const DigestCredentials Uploads::user{};

} // namespace

// A stored upload's reply has its length: the connection goes on to the
// client's next request, unless the client said it closes; then the reply
// says so, once, and the connection ends.
TEST_F(Uploads, AStoredUploadsReplyKeepsTheConnectionUnlessItSaysItCloses)
{
    TestHost host({"-ports", "0", "-root", root, "-auth_realm", "R", "-auth_PUT", passwords});
    ASSERT_GT(host.port(), 0) << host.errors();
    for (const bool closes : {false, true}) {
        SCOPED_TRACE(closes ? "the client says it closes" : "the client keeps the connection");
        Client probe(host.port());
        probe.send("PUT /kept.txt HTTP/1.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        const std::string auth = user.header("PUT", "/kept.txt", challengeNonce(probe.readReply()));
        Client client(host.port());
        client.send("PUT /kept.txt HTTP/1.1\r\n" + auth + (closes ? "Connection: close\r\n" : "") +
                    "Content-Length: 5\r\n\r\nhello");
        const std::string stored = client.readReply();
        EXPECT_EQ("5\r\n", body(stored));
        EXPECT_EQ(closes ? 1 : 0, headerCount(stored, "Connection")) << stored;
        if (closes) {
            EXPECT_EQ("close", header(stored, "Connection"));
            EXPECT_TRUE(client.closedByServer());
            continue;
        }
        client.send("GET /kept.txt HTTP/1.1\r\n\r\n");
        const std::string next = client.readReply();
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(next));
        EXPECT_EQ("hello", body(next));
    }
}

TEST_F(Uploads, PutStatuses)
{
    TestHost host({"-ports", "0", "-root", root, "-auth_realm", "R", "-auth_PUT", passwords});
    ASSERT_GT(host.port(), 0) << host.errors();

    const std::string created = put(host, "/a/b/new.txt", "0123456789");
    EXPECT_EQ("HTTP/1.1 201 Created", statusLine(created));
    EXPECT_EQ("4", header(created, "Content-Length"));
    EXPECT_EQ("10\r\n", body(created));
    EXPECT_EQ("0123456789", readFile(root + "/a/b/new.txt"));
    EXPECT_EQ(0644u, modeOf(root + "/a/b/new.txt"));
    EXPECT_EQ(0755u, modeOf(root + "/a"));
    // The file says it came through PUT.
    char mark[8] = "";
    EXPECT_EQ(3, getxattr((root + "/a/b/new.txt").c_str(), "user.kwhttpd.upload", mark, sizeof mark));

    const std::string replaced = put(host, "/old.txt", "new");
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(replaced));
    EXPECT_EQ("3\r\n", body(replaced));
    EXPECT_EQ("new", readFile(root + "/old.txt"));
    EXPECT_EQ("HTTP/1.1 201 Created", statusLine(put(host, "/empty.txt", "")));
    EXPECT_EQ("", readFile(root + "/empty.txt"));

    const std::string made_dir = put(host, "/new/dir/", "");
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(made_dir));
    EXPECT_EQ("Error: 200\r\n", body(made_dir));
    EXPECT_TRUE(exists(root + "/new/dir"));

    EXPECT_EQ("HTTP/1.1 411 Length Required", statusLine(send(host, "PUT", "/nolength.txt", "", "", &user)));
    EXPECT_FALSE(exists(root + "/nolength.txt"));
    EXPECT_EQ("HTTP/1.1 501 PUT Range Not Implemented",
              statusLine(send(host, "PUT", "/old.txt", "Range: bytes=0-1\r\nContent-Length: 2\r\n", "xx", &user)));
    EXPECT_EQ("new", readFile(root + "/old.txt"));

    // curl's own Digest upload.
    const std::string file = dir.path() + "/upload.bin";
    writeFileWithDirectories(file, std::string(300000, 'z'));
    EXPECT_EQ("201", commandOutput("curl -s -o /dev/null -w '%{http_code}' --digest -u u:p -T " + file +
                                   " http://127.0.0.1:" + std::to_string(host.port()) + "/c/upload.bin"));
    EXPECT_EQ(std::string(300000, 'z'), readFile(root + "/c/upload.bin"));
}

TEST_F(Uploads, CredentialsAreNeeded)
{
    DigestCredentials wrong;
    wrong.password = "wrong";
    TestHost host({"-ports", "0", "-root", root, "-auth_realm", "R", "-auth_PUT", passwords});
    ASSERT_GT(host.port(), 0) << host.errors();
    EXPECT_EQ("HTTP/1.1 401 Unauthorized", statusLine(put(host, "/x.txt", "x", nullptr)));
    EXPECT_EQ("HTTP/1.1 401 Unauthorized", statusLine(put(host, "/x.txt", "x", &wrong)));
    EXPECT_EQ("HTTP/1.1 401 Unauthorized", statusLine(send(host, "DELETE", "/old.txt", "", "", &wrong)));
    EXPECT_FALSE(exists(root + "/x.txt"));
    EXPECT_TRUE(exists(root + "/old.txt"));

    // Without "auth_PUT" nobody may write, and with an unreadable file neither.
    TestHost open_host({"-ports", "0", "-root", root, "-auth_realm", "R"});
    ASSERT_GT(open_host.port(), 0) << open_host.errors();
    EXPECT_EQ("HTTP/1.1 401 Unauthorized", statusLine(put(open_host, "/x.txt", "x")));
    EXPECT_EQ("HTTP/1.1 401 Unauthorized", statusLine(send(open_host, "DELETE", "/old.txt", "", "", &user)));
    TestHost missing_host({"-ports", "0", "-root", root, "-auth_realm", "R", "-auth_PUT", dir.path() + "/none"});
    ASSERT_GT(missing_host.port(), 0) << missing_host.errors();
    EXPECT_EQ("HTTP/1.1 401 Unauthorized", statusLine(put(missing_host, "/x.txt", "x")));
    EXPECT_FALSE(exists(root + "/x.txt"));
}

TEST_F(Uploads, NothingOutsideTheRoot)
{
    TestHost host({"-ports", "0", "-root", root, "-auth_realm", "R", "-auth_PUT", passwords});
    ASSERT_GT(host.port(), 0) << host.errors();
    const struct {
        const char* method;
        const char* uri;
        const char* status;
    } cases[] = {
        {"PUT", "/out/x.txt", "HTTP/1.1 500 PUT Directory Error"},
        {"PUT", "/out/new/x.txt", "HTTP/1.1 500 PUT Directory Error"},
        {"PUT", "/../escape.txt", "HTTP/1.1 201 Created"},
        {"PUT", "/%2e%2e/escape2.txt", "HTTP/1.1 201 Created"},
        {"PUT", "/a/..%2f..%2fescape3.txt", "HTTP/1.1 201 Created"},
        {"PUT", "/x.htpasswd", "HTTP/1.1 403 Forbidden"},
        {"DELETE", "/out/secret", "HTTP/1.1 500 DELETE Error"},
        {"DELETE", "/../outside/secret", "HTTP/1.1 500 DELETE Error"},
        {"DELETE", "/", "HTTP/1.1 403 Forbidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.uri);
        const std::string reply = c.method == std::string("PUT") ? put(host, c.uri, "data")
                                                                 : send(host, "DELETE", c.uri, "", "", &user);
        EXPECT_EQ(c.status, statusLine(reply));
    }
    EXPECT_EQ("secret\n", commandOutput("ls " + outside));
    EXPECT_EQ("secret", readFile(outside + "/secret"));
    EXPECT_FALSE(exists(dir.path() + "/escape.txt"));
    EXPECT_TRUE(exists(root + "/escape.txt"));
    EXPECT_TRUE(exists(root + "/a/escape3.txt"));

    // A link at the name is replaced by the file, never written through.
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(put(host, "/lnk", "replaced")));
    EXPECT_EQ("secret", readFile(outside + "/secret"));
    EXPECT_EQ("replaced", readFile(root + "/lnk"));
}

TEST_F(Uploads, BrokenOffUploadKeepsTheOldFile)
{
    TestHost host({"-ports", "0", "-root", root, "-auth_realm", "R", "-auth_PUT", passwords});
    ASSERT_GT(host.port(), 0) << host.errors();
    Client probe(host.port());
    probe.send("PUT /old.txt HTTP/1.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    const std::string nonce = challengeNonce(probe.readReply());
    Client client(host.port());
    client.send("PUT /old.txt HTTP/1.1\r\n" + user.header("PUT", "/old.txt", nonce) +
                "Content-Length: 100\r\n\r\nonly ten b");
    shutdown(client.fd(), SHUT_WR);
    EXPECT_TRUE(client.closedByServer());
    EXPECT_EQ("old content", readFile(root + "/old.txt"));
    EXPECT_EQ("lnk\nold.txt\nout\n", commandOutput("ls -A " + root));
}

TEST_F(Uploads, Delete)
{
    TestHost host({"-ports", "0", "-root", root, "-auth_realm", "R", "-auth_PUT", passwords});
    ASSERT_GT(host.port(), 0) << host.errors();
    const std::string removed = send(host, "DELETE", "/old.txt", "", "", &user);
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(removed));
    EXPECT_EQ("Error: 200\r\n", body(removed));
    EXPECT_FALSE(exists(root + "/old.txt"));
    EXPECT_EQ("HTTP/1.1 500 DELETE Error", statusLine(send(host, "DELETE", "/old.txt", "", "", &user)));
    // A link is removed itself; what it points to stays.
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(send(host, "DELETE", "/out", "", "", &user)));
    EXPECT_FALSE(exists(root + "/out"));
    EXPECT_EQ("secret", readFile(outside + "/secret"));
    ASSERT_EQ(0, mkdir((root + "/empty").c_str(), 0755));
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(send(host, "DELETE", "/empty/", "", "", &user)));
    EXPECT_FALSE(exists(root + "/empty"));
}

TEST_F(Uploads, OverTls)
{
    TestCertificates certs;
    TestHost host({"-ports", "0s", "-ssl_cert", certs.keyAndCertificateFile(), "-root", root, "-auth_realm", "R",
                   "-auth_PUT", passwords});
    ASSERT_GT(host.port(), 0) << host.errors();
    const std::string url = "https://127.0.0.1:" + std::to_string(host.port());
    const std::string curl = "curl -s --max-time 20 --cacert '" + certs.caFile() + "' --digest -u u:p ";
    const std::string file = dir.path() + "/tls.txt";
    writeFileWithDirectories(file, "over TLS");
    EXPECT_EQ("201", commandOutput(curl + "-o /dev/null -w '%{http_code}' -T " + file + " " + url + "/tls/up.txt"));
    EXPECT_EQ("over TLS", commandOutput(curl + url + "/tls/up.txt"));
    EXPECT_EQ("200", commandOutput(curl + "-o /dev/null -w '%{http_code}' -X DELETE " + url + "/tls/up.txt"));
    EXPECT_FALSE(exists(root + "/tls/up.txt"));
}

// A file system that keeps no marks (vfat, NFS without them): the upload is
// kept, and it runs no command. Where only setting the mark fails, an
// unmarked upload would look like the operator's own page: that upload
// still fails.
TEST_F(Uploads, FileSystemWithoutMarks)
{
    const std::string uploaded = "x<!--#exec \"echo ran\" -->y";
    const struct {
        const char* name;
        kwhttpd_mark_calls calls;
        const char* status;
    } cases[] = {
        {"no marks at all", {markNotSupported, readNotSupported}, "HTTP/1.1 201 Created"},
        {"marks that cannot be set", {markDenied, readNoMark}, "HTTP/1.1 500 PUT Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unlink((root + "/up.shtml").c_str());
        ServerContext server({"-root", root, "-auth_realm", "R", "-auth_PUT", passwords});
        server.get()->upload_mark = c.calls;
        const std::string reply = put(server, "/up.shtml", uploaded);
        EXPECT_EQ(c.status, statusLine(reply)) << reply;
        const bool kept = statusLine(reply) == "HTTP/1.1 201 Created";
        EXPECT_EQ(kept, exists(root + "/up.shtml"));
        if (kept) {
            EXPECT_EQ(uploaded, readFile(root + "/up.shtml"));
            EXPECT_EQ("xy", body(server.serve("GET /up.shtml HTTP/1.1\r\n\r\n")));
        }
        EXPECT_EQ("lnk\nold.txt\nout\n" + std::string(kept ? "up.shtml\n" : ""), commandOutput("ls -A " + root));
    }
}

// Where no mark can be read, the operator's programs and include pages
// follow one rule: a server that takes uploads cannot tell an upload from the
// operator's file and runs neither, with one line each that says why; one
// that takes none wrote none of the files, and runs both. Where the mark can
// be read and is not there, both run either way.
TEST_F(Uploads, UnreadableMarkIsOneRuleForProgramsAndPages)
{
    writeFileWithDirectories(root + "/own.shtml", "<!--#exec \"echo own\" -->|");
    writeFileWithDirectories(root + "/own.cgi", "#!/bin/sh\nprintf 'Content-Type: text/plain\\r\\n\\r\\nown\\n'\n");
    chmod((root + "/own.cgi").c_str(), 0755);
    const kwhttpd_mark_calls noMarks{markNotSupported, readNotSupported};
    const kwhttpd_mark_calls notMarked{fsetxattr, readNoMark};
    const struct {
        const char* name;
        kwhttpd_mark_calls calls;
        bool uploads;
        const char* program; // the program's reply
        const char* page;    // the include page's body
    } cases[] = {
        {"no marks, uploads taken", noMarks, true, "HTTP/1.1 403 Forbidden", "|"},
        {"no marks, no uploads", noMarks, false, "HTTP/1.1 200 OK", "own\n|"},
        {"not marked, uploads taken", notMarked, true, "HTTP/1.1 200 OK", "own\n|"},
        {"not marked, no uploads", notMarked, false, "HTTP/1.1 200 OK", "own\n|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = dir.path() + "/error.log";
        unlink(log.c_str());
        std::vector<std::string> options = {"-root", root, "-error_log", log};
        if (c.uploads) options.insert(options.end(), {"-auth_realm", "R", "-auth_PUT", passwords});
        ServerContext server(options);
        server.get()->upload_mark = c.calls;
        const std::string program = server.serve("GET /own.cgi HTTP/1.1\r\n\r\n");
        EXPECT_EQ(c.program, statusLine(program)) << program;
        const bool runs = statusLine(program) == "HTTP/1.1 200 OK";
        EXPECT_EQ(runs ? "own\n" : "Error: 403\r\n", body(program));
        EXPECT_EQ(c.page, body(server.serve("GET /own.shtml HTTP/1.1\r\n\r\n")));
        const std::string errors = readFile(log);
        const bool refused = std::string(c.page) == "|";
        EXPECT_EQ(!runs, errors.find(root + "/own.cgi: not run: its upload mark cannot be read") != std::string::npos)
            << errors;
        EXPECT_EQ(refused, errors.find("ssi: exec(echo own) refused: the page's upload mark cannot be read") !=
                               std::string::npos)
            << errors;
    }
}

// A file written through PUT never runs as a program, whatever runs it,
// under any name the operator gives it and with any mode: its content is the
// uploader's. Only a file the operator makes anew runs; one the operator
// writes into keeps the mark, as the file's other attributes stay.
TEST_F(Uploads, UploadedProgramNeverRuns)
{
    const std::string evil = "#!/bin/sh\ntouch ran-here\nprintf 'Content-Type: text/plain\\r\\n\\r\\nEVIL-RAN-0\\n'\n";
    const std::string own = "#!/bin/sh\nprintf 'Content-Type: text/plain\\r\\n\\r\\nown\\n'\n";
    const struct {
        const char* name;
        std::vector<std::string> options;
        mode_t mode; // the operator's mode on every program file
    } hosts[] = {
        {"run by an interpreter", {"-cgi_interp", "/bin/sh"}, 0644},
        {"run by another interpreter", {"-cgi_interp", "/bin/bash"}, 0644},
        {"run by its own first line", {}, 0755},
    };
    for (const auto& h : hosts) {
        SCOPED_TRACE(h.name);
        std::vector<std::string> options = {"-ports", "0", "-root", root, "-auth_realm", "R", "-auth_PUT", passwords};
        options.insert(options.end(), h.options.begin(), h.options.end());
        const std::string up = root + "/up";
        TestHost host(options);
        ASSERT_GT(host.port(), 0) << host.errors();
        // What the operator does with the uploads: gives each a program's
        // name, then replaces one with a new file and writes into another.
        for (const char* name : {"renamed", "replaced", "written-into"}) {
            const std::string uploaded = up + "/" + name + ".txt";
            const std::string program = up + "/" + name + ".cgi";
            unlink(uploaded.c_str());
            unlink(program.c_str());
            EXPECT_EQ("HTTP/1.1 201 Created", statusLine(put(host, std::string("/up/") + name + ".txt", evil))) << name;
            ASSERT_EQ(0, rename(uploaded.c_str(), program.c_str())) << name;
        }
        writeFileWithDirectories(up + "/new.tmp", own);
        ASSERT_EQ(0, rename((up + "/new.tmp").c_str(), (up + "/replaced.cgi").c_str()));
        std::ofstream(up + "/written-into.cgi", std::ios::trunc) << own;
        writeFileWithDirectories(root + "/own.cgi", own);
        for (const char* name : {"up/renamed.cgi", "up/replaced.cgi", "up/written-into.cgi", "own.cgi"})
            chmod((root + "/" + name).c_str(), h.mode);
        const struct {
            const char* method;
            const char* uri;
            const char* status;
            const char* served;
        } cases[] = {
            {"GET", "/up/renamed.cgi", "HTTP/1.1 403 Forbidden", "Error: 403\r\n"},
            {"POST", "/up/renamed.cgi", "HTTP/1.1 403 Forbidden", "Error: 403\r\n"},
            {"GET", "/up/renamed.cgi/info?q=1", "HTTP/1.1 403 Forbidden", "Error: 403\r\n"},
            {"GET", "/up/written-into.cgi", "HTTP/1.1 403 Forbidden", "Error: 403\r\n"},
            {"GET", "/up/replaced.cgi", "HTTP/1.1 200 OK", "own\n"},
            {"GET", "/own.cgi", "HTTP/1.1 200 OK", "own\n"},
        };
        int refused = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.method) + " " + c.uri);
            const bool post = c.method == std::string("POST");
            const std::string reply =
                send(host, c.method, c.uri, post ? "Content-Length: 4\r\n" : "", post ? "data" : "", nullptr);
            EXPECT_EQ(c.status, statusLine(reply)) << reply;
            EXPECT_EQ(c.served, body(reply));
            refused += std::string(c.status) == "HTTP/1.1 403 Forbidden";
        }
        EXPECT_FALSE(exists(up + "/ran-here"));
        // The first refusal says why; the others, which a client may repeat
        // at will, are counted with the next such line, a second later.
        const std::string errors = host.errors();
        std::size_t lines = 0;
        for (std::size_t at = errors.find("not run: it was written through PUT"); at != std::string::npos;
             at = errors.find("not run: it was written through PUT", at + 1))
            ++lines;
        EXPECT_LE(1u, lines) << errors;
        EXPECT_LE(lines, static_cast<std::size_t>(refused)) << errors;
        EXPECT_NE(std::string::npos,
                  errors.find(up + "/renamed.cgi: not run: it was written through PUT; programs not run since the last "
                                   "such line: 1"))
            << errors;
    }
}

// The file that runs is the file whose mark was read: an upload renamed over
// the operator's program or include page right after the server read the
// mark (by the operator: no "PUT" stores a file under a program's name)
// never runs, and the operator's file that was checked runs in its place,
// under any interpreter; the next request finds the upload and refuses it.
TEST_F(Uploads, UploadSwappedInAfterTheCheckNeverRuns)
{
    const std::string ran = root + "/ran-here";
    const std::string evilProgram =
        "#!/bin/sh\ntouch " + ran + "\nprintf 'Content-Type: text/plain\\r\\n\\r\\nEVIL\\n'\n";
    const std::string evilPage = "<!--#exec \"touch " + ran + "; echo EVIL\" -->";
    const struct {
        const char* name;
        std::vector<std::string> options;
        mode_t mode; // of every program file
    } hosts[] = {
        {"run by its own first line", {}, 0755},
        {"run by an interpreter", {"-cgi_interp", "/bin/sh"}, 0644},
    };
    const struct {
        const char* file;
        const char* request;
        const char* served;
    } cases[] = {
        {"own.cgi", "GET /own.cgi HTTP/1.1\r\n\r\n", "own\n"},
        {"own.cgi", "POST /own.cgi/info HTTP/1.1\r\nContent-Length: 4\r\n\r\ndata", "own\n"},
        {"own.shtml", "GET /own.shtml HTTP/1.1\r\n\r\n", "own\n|"},
    };
    for (const auto& h : hosts) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(h.name) + ": " + c.request);
            const bool program = std::string(c.file) == "own.cgi";
            std::vector<std::string> options = {"-root", root, "-auth_realm", "R", "-auth_PUT", passwords};
            options.insert(options.end(), h.options.begin(), h.options.end());
            ServerContext server(options);
            // Files made anew: the upload a row before is here now, with its mark.
            unlink((root + "/own.cgi").c_str());
            unlink((root + "/own.shtml").c_str());
            writeFileWithDirectories(root + "/own.cgi", "#!/bin/sh\nprintf 'Content-Type: text/plain\\r\\n\\r\\nown\\n'\n");
            writeFileWithDirectories(root + "/own.shtml", "<!--#exec \"echo own\" -->|");
            const std::string upload = std::string("/up/") + c.file + ".new";
            ASSERT_EQ("HTTP/1.1 201 Created", statusLine(put(server, upload, program ? evilProgram : evilPage)));
            for (const char* name : {"/own.cgi", "/up/own.cgi.new"}) chmod((root + name).c_str(), h.mode);
            server.get()->upload_mark.get = readThenSwap;
            pendingSwap = {root + upload, root + "/" + c.file};
            const std::string reply = server.serve(c.request);
            EXPECT_EQ("HTTP/1.1 200 OK", statusLine(reply)) << reply;
            EXPECT_EQ(c.served, body(reply));
            EXPECT_FALSE(exists(root + upload)) << "the upload was put over the operator's file";
            const std::string next = server.serve(c.request);
            EXPECT_EQ(program ? "HTTP/1.1 403 Forbidden" : "HTTP/1.1 200 OK", statusLine(next)) << next;
            EXPECT_FALSE(exists(ran));
            unlink(ran.c_str());
        }
    }
}

// No upload ever takes a name that runs as a program: a "PUT" to it is
// refused whatever the case of its extension, and the operator's program
// stays and runs, by its own name, on either road. The name is the one a
// program is started by, so nothing a client sends can put an upload there
// between the check of a program and its start. Other names take uploads.
TEST_F(Uploads, NoUploadTakesTheNameOfAProgram)
{
    const std::string own = "#!/bin/sh\nprintf 'Content-Type: text/plain\\r\\n\\r\\n%s\\n' \"$0\"\n";
    const struct {
        const char* name;
        std::vector<std::string> options;
        const char* served; // what the program says its name is
    } hosts[] = {
        {"run by its own first line", {}, "own.cgi\n"},
        {"run by an interpreter", {"-cgi_interp", "/bin/sh"}, "own.cgi\n"},
    };
    for (const auto& h : hosts) {
        SCOPED_TRACE(h.name);
        writeFileWithDirectories(root + "/own.cgi", own);
        chmod((root + "/own.cgi").c_str(), 0755);
        std::vector<std::string> options = {"-ports", "0", "-root", root, "-auth_realm", "R", "-auth_PUT", passwords};
        options.insert(options.end(), h.options.begin(), h.options.end());
        TestHost host(options);
        ASSERT_GT(host.port(), 0) << host.errors();
        const std::string evil = "#!/bin/sh\nprintf 'Content-Type: text/plain\\r\\n\\r\\nEVIL\\n'\n";
        for (const char* uri : {"/own.cgi", "/up/new.cgi", "/up/new.PL", "/up/new.php"}) {
            SCOPED_TRACE(uri);
            const bool existed = exists(root + uri);
            EXPECT_EQ("HTTP/1.1 403 Forbidden", statusLine(put(host, uri, evil)));
            EXPECT_EQ(existed, exists(root + uri));
        }
        // The first refusal is named; the others, which a client may repeat
        // at will, are counted with the next such line.
        EXPECT_NE(std::string::npos,
                  host.errors().find("PUT " + root + "/own.cgi: not stored: the name runs as a program; uploads "
                                     "refused since the last such line: 1"))
            << host.errors();
        EXPECT_EQ(own, readFile(root + "/own.cgi"));
        const std::string reply = send(host, "GET", "/own.cgi", "", "", nullptr);
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(reply)) << host.errors();
        EXPECT_EQ(h.served, body(reply));
        EXPECT_EQ("HTTP/1.1 201 Created", statusLine(put(host, "/up/new.txt", evil)));
        EXPECT_EQ(evil, readFile(root + "/up/new.txt"));
        unlink((root + "/up/new.txt").c_str());
    }
}
