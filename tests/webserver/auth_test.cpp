// Digest authentication against the test host: which passwords file
// protects a path, the check of the credentials (curl's and hand-made ones),
// the nonces the server issues, what uploads and include pages may reach,
// and the passwords-file writer.

#include "tests/common/CommandOutput.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/webserver/DigestCredentials.h"
#include "tests/webserver/ServerContext.h"
#include "tests/webserver/TestHost.h"
#include "webserver/features.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

using namespace webserver_test;

namespace {

// A root with a protected directory "p" (user "u", realm "R", password "p").
class DigestAuth : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.path() + "/root";
        writeFileWithDirectories(root + "/p/page.txt", "protected page");
        writeFileWithDirectories(root + "/open.txt", "open page");
        writeFileWithDirectories(root + "/x.htpasswd", "u:R:0123");
        std::ofstream(root + "/p/.htpasswd") << passwordsLine(DigestCredentials{});
    }

    // A nonce the host has just issued.
    std::string freshNonce(TestHost& host) { return challengeNonce(get(host, "/p/page.txt")); }
    // One request with a body, with credentials for it when `who` is set.
    std::string ask(TestHost& host, const std::string& nonce, const std::string& method, const std::string& uri,
                    const DigestCredentials* who, const std::string& body_text = "")
    {
        return request(host, method + " " + uri + " HTTP/1.1\r\nConnection: close\r\nContent-Length: " +
                                 std::to_string(body_text.size()) + "\r\n" +
                                 (who ? who->header(method, uri, nonce) : "") + "\r\n" + body_text);
    }
    // The status code curl reports for `uri` with Digest credentials.
    std::string curlStatus(TestHost& host, const std::string& user_password, const std::string& uri)
    {
        return commandOutput("curl -s -o /dev/null -w '%{http_code}' --digest -u '" + user_password +
                             "' http://127.0.0.1:" + std::to_string(host.port()) + uri);
    }

    TempDir dir;
    std::string root;
};

} // namespace

TEST_F(DigestAuth, NoCredentialsGetTheChallenge)
{
    TestHost host({"-ports", "0", "-root", root, "-auth_realm", "R"});
    ASSERT_GT(host.port(), 0) << host.errors();
    const std::string reply = get(host, "/p/page.txt");
    EXPECT_EQ("HTTP/1.1 401 Unauthorized", statusLine(reply));
    const std::string challenge = header(reply, "WWW-Authenticate");
    EXPECT_EQ(0u, challenge.find("Digest qop=\"auth\", realm=\"R\", nonce=\"")) << challenge;
    EXPECT_EQ("Error: 401\r\n", body(reply));
    // No options and no passwords file beside the path: every request passes.
    EXPECT_EQ("open page", body(get(host, "/open.txt")));
}

TEST_F(DigestAuth, CurlDigestIsServed)
{
    TestHost host({"-ports", "0", "-root", root, "-auth_realm", "R"});
    ASSERT_GT(host.port(), 0) << host.errors();
    EXPECT_EQ("protected page", commandOutput("curl -s --digest -u u:p http://127.0.0.1:" +
                                              std::to_string(host.port()) + "/p/page.txt"));
    EXPECT_EQ("401", curlStatus(host, "u:wrong", "/p/page.txt"));
    EXPECT_EQ("401", curlStatus(host, "v:p", "/p/page.txt"));
    // A query is part of the URI the credentials name.
    EXPECT_EQ("200", curlStatus(host, "u:p", "/p/page.txt?a=1"));
}

TEST_F(DigestAuth, HandMadeCredentials)
{
    TestHost host({"-ports", "0", "-root", root, "-auth_realm", "R"});
    ASSERT_GT(host.port(), 0) << host.errors();
    DigestCredentials qop;
    DigestCredentials rfc2069;
    rfc2069.with_qop = false;
    const std::string nonce = freshNonce(host);
    ASSERT_FALSE(nonce.empty());
    const std::string good = qop.response("GET", "/p/page.txt", nonce);
    const struct {
        const char* name;
        std::string authorization;
        const char* status;
    } cases[] = {
        {"qop auth", qop.header("GET", "/p/page.txt", nonce), "HTTP/1.1 200 OK"},
        {"the older form without qop", rfc2069.header("GET", "/p/page.txt", nonce), "HTTP/1.1 200 OK"},
        {"31-character response", qop.header("GET", "/p/page.txt", nonce, good.substr(0, 31)),
         "HTTP/1.1 401 Unauthorized"},
        {"credentials for another uri", qop.header("GET", "/p/other.txt", nonce), "HTTP/1.1 401 Unauthorized"},
        {"uri of another path, response for it",
         qop.header("GET", "/p/other.txt", nonce, qop.response("GET", "/p/page.txt", nonce)),
         "HTTP/1.1 401 Unauthorized"},
        {"nonce the server never issued", qop.header("GET", "/p/page.txt", "1234567"), "HTTP/1.1 401 Unauthorized"},
        {"nonce with a forged time", qop.header("GET", "/p/page.txt", "1" + nonce), "HTTP/1.1 401 Unauthorized"},
        {"basic credentials", "Authorization: Basic dTpwdTpwdTpwdTpwdTpwdTpw\r\n", "HTTP/1.1 401 Unauthorized"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string reply = get(host, "/p/page.txt", c.authorization);
        EXPECT_EQ(c.status, statusLine(reply));
        EXPECT_EQ(std::string(c.status).find("200") != std::string::npos ? "protected page" : "Error: 401\r\n",
                  body(reply));
    }
}

TEST_F(DigestAuth, ExpiredNonceIsStale)
{
    // In process: only this process's nonces are good, so the test makes old
    // ones with the server's own key.
    ServerContext ctx({"-root", root, "-auth_realm", "R"});
    DigestCredentials c;
    const auto serve = [&](std::time_t age) {
        const std::string nonce = digest_nonce(server_clock() - age);
        return ctx.serve("GET /p/page.txt HTTP/1.1\r\n" + c.header("GET", "/p/page.txt", nonce) + "\r\n");
    };
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(serve(0)));
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(serve(299)));
    const std::string old = serve(301);
    EXPECT_EQ("HTTP/1.1 401 Unauthorized", statusLine(old));
    EXPECT_NE(std::string::npos, header(old, "WWW-Authenticate").find(", stale=true")) << old;
    // A nonce from the future was never issued.
    EXPECT_EQ("HTTP/1.1 401 Unauthorized", statusLine(serve(-60)));
    // A wrong password with an old nonce is refused without "stale".
    c.password = "wrong";
    EXPECT_EQ(std::string::npos, header(serve(301), "WWW-Authenticate").find("stale"));
}

TEST_F(DigestAuth, PasswordsFileLines)
{
    DigestCredentials right;
    DigestCredentials wrong;
    wrong.password = "other";
    DigestCredentials prefix_realm;
    prefix_realm.realm = "Rx";
    // The hash of the right credentials, under a realm that only starts like "R".
    const std::string prefix_line = "u:" + std::string("Rx") + ":" + md5String("u:R:p") + "\n";
    const struct {
        const char* name;
        std::string file;
        const char* realm;
        const char* status;
    } cases[] = {
        {"one line", passwordsLine(right), "R", "200"},
        {"the first line for the user decides", passwordsLine(wrong) + passwordsLine(right), "R", "401"},
        {"other users first", "v:R:" + md5String("v:R:p") + "\n" + passwordsLine(right), "R", "200"},
        {"a line of another realm", prefix_line, "R", "401"},
        {"the configured realm is a prefix of the line's", passwordsLine(right), "R", "200"},
        {"a line's realm is a prefix of the configured one", "u:R:" + md5String("u:RR:p") + "\n", "RR", "401"},
        {"empty hash, then the right line", "u:R:\n" + passwordsLine(right), "R", "200"},
        {"no separators", "garbage\n\n::\n", "R", "401"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(root + "/p/.htpasswd") << c.file;
        TestHost host({"-ports", "0", "-root", root, "-auth_realm", c.realm});
        ASSERT_GT(host.port(), 0) << host.errors();
        EXPECT_EQ(c.status, curlStatus(host, "u:p", "/p/page.txt"));
    }
}

TEST_F(DigestAuth, WhichFileProtects)
{
    const std::string other = dir.path() + "/other.pw";
    DigestCredentials o;
    o.password = "o";
    std::ofstream(other) << passwordsLine(o);
    const struct {
        const char* name;
        std::vector<std::string> options;
        const char* uri;
        const char* user_password;
        const char* status;
    } cases[] = {
        {"the file beside the path", {}, "/p/page.txt", "u:p", "200"},
        {"a protect item wins", {"-protect", "/p=" + other}, "/p/page.txt", "u:o", "200"},
        {"a protect item, wrong file's password", {"-protect", "/p=" + other}, "/p/page.txt", "u:p", "401"},
        {"an unopenable protect file falls back", {"-protect", "/p=" + dir.path() + "/missing"}, "/p/page.txt", "u:p", "200"},
        {"the global file", {"-auth_gpass", other}, "/open.txt", "u:o", "200"},
        {"the global file replaces the one beside", {"-auth_gpass", other}, "/p/page.txt", "u:p", "401"},
        {"a registered callback below a protected directory", {}, "/p/echo", "u:p", "200"},
        {"an index file in a protected directory", {"-index_files", "p/page.txt"}, "/", "u:p", "200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"-ports", "0", "-root", root, "-auth_realm", "R"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        TestHost host(args);
        ASSERT_GT(host.port(), 0) << host.errors();
        EXPECT_EQ("HTTP/1.1 401 Unauthorized", statusLine(get(host, c.uri)));
        EXPECT_EQ(c.status, curlStatus(host, c.user_password, c.uri));
    }
    TestHost host({"-ports", "0", "-root", root, "-protect", "/p=" + dir.path() + "/missing"});
    ASSERT_GT(host.port(), 0) << host.errors();
    get(host, "/p/page.txt");
    EXPECT_NE(std::string::npos, host.errors().find("check_auth: cannot open " + dir.path() + "/missing: No such file"))
        << host.errors();
}

TEST_F(DigestAuth, ProtectionFollowsTheFileReached)
{
    // A trailing segment, an encoded "/" or a dot segment must not move the
    // request out of the directory of the file it reaches.
    writeFileWithDirectories(root + "/p/prog.cgi", "#!/bin/sh\nprintf 'Content-Type: text/plain\\r\\n\\r\\n"
                                                   "info=%s\\n' \"$PATH_INFO\"\ncat\n");
    chmod((root + "/p/prog.cgi").c_str(), 0755);
    writeFileWithDirectories(root + "/p/page.shtml", "include page");
    // "w" may upload but is no user of "p".
    DigestCredentials uploader;
    uploader.user = "w";
    const std::string put_file = dir.path() + "/put.pw";
    std::ofstream(put_file) << passwordsLine(DigestCredentials{}) << passwordsLine(uploader);
    TestHost host({"-ports", "0", "-root", root, "-auth_realm", "R", "-auth_PUT", put_file});
    ASSERT_GT(host.port(), 0) << host.errors();
    const std::string nonce = freshNonce(host);
    ASSERT_FALSE(nonce.empty());
    const auto ask = [&](const std::string& method, const std::string& uri, const DigestCredentials* who,
                         const std::string& body_text = "") {
        return this->ask(host, nonce, method, uri, who, body_text);
    };
    const DigestCredentials user;
    const struct {
        const char* method;
        const char* uri;
        const char* body;
        const char* served;
    } cases[] = {
        {"GET", "/p/page.txt", "", "protected page"},
        {"GET", "/p/page.txt/", "", "protected page"},
        {"GET", "/p/page.txt/x", "", "protected page"},
        {"GET", "/p/page.txt%2F", "", "protected page"},
        {"GET", "/p/page.txt%2Fx", "", "protected page"},
        {"GET", "/p//page.txt/", "", "protected page"},
        {"GET", "/p/./page.txt/y", "", "protected page"},
        {"HEAD", "/p/page.txt/x", "", ""},
        {"GET", "/p/page.shtml/x", "", "include page"},
        {"GET", "/p/prog.cgi/info", "", "info=/info\n"},
        {"POST", "/p/prog.cgi/info", "body", "info=/info\nbody"},
        {"POST", "/p/prog.cgi%2Finfo", "body", "info=/info\nbody"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.uri);
        EXPECT_EQ("HTTP/1.1 401 Unauthorized", statusLine(ask(c.method, c.uri, nullptr, c.body)));
        const std::string served = ask(c.method, c.uri, &user, c.body);
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(served)) << served;
        EXPECT_EQ(c.served, body(served));
    }
    // The passwords file itself, whatever follows it.
    for (const char* uri : {"/p/.htpasswd", "/p/.htpasswd/x", "/p/.htpasswd%2F", "/p/./.htpasswd/"}) {
        SCOPED_TRACE(uri);
        for (const DigestCredentials* who : {static_cast<const DigestCredentials*>(nullptr), &user}) {
            const std::string reply = ask("GET", uri, who);
            EXPECT_NE("HTTP/1.1 200 OK", statusLine(reply)) << reply;
            EXPECT_EQ(std::string::npos, reply.find(md5String("u:R:p"))) << reply;
        }
    }
    // An upload's credentials are not those of the directory its target lies in.
    EXPECT_EQ("HTTP/1.1 401 Unauthorized", statusLine(ask("DELETE", "/p/page.txt/", &uploader)));
    EXPECT_EQ("protected page", readFile(root + "/p/page.txt"));
    EXPECT_EQ("HTTP/1.1 401 Unauthorized", statusLine(ask("PUT", "/p/made/", &uploader)));
    struct stat st {};
    EXPECT_NE(0, stat((root + "/p/made").c_str(), &st));
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(ask("PUT", "/p/made/", &user)));
    EXPECT_EQ(0, stat((root + "/p/made").c_str(), &st));
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(ask("DELETE", "/p/page.txt/", &user)));
    EXPECT_NE(0, stat((root + "/p/page.txt").c_str(), &st));
}

TEST_F(DigestAuth, IncludesAndUploadsReachOnlyWhatTheClientMay)
{
    // "w" may upload but is no user of "p"; "u" is both.
    DigestCredentials uploader;
    uploader.user = "w";
    const DigestCredentials user;
    const std::string put_file = dir.path() + "/put.pw";
    std::ofstream(put_file) << passwordsLine(user) << passwordsLine(uploader);
    const std::string secret = dir.path() + "/outside/secret.txt";
    writeFileWithDirectories(secret, "outside secret");
    writeFileWithDirectories(root + "/open/keep.txt", "");
    // The operator's own include page.
    writeFileWithDirectories(root + "/own.shtml", "[<!--#include \"" + secret + "\" -->|"
                                                  "<!--#include virtual=\"/p/page.txt\" -->|"
                                                  "<!--#include file=\"open.txt\" -->]");
    // The operator's programs, under every name the server runs: a request
    // for one runs it and never shows its source.
    const std::string program =
        "#!/bin/sh\n# DB_PASSWORD=s3cret\nprintf 'Content-Type: text/plain\\r\\n\\r\\nran\\n'\n";
    for (const char* name : {"app.cgi", "Upper.CGI", "run.sh"}) {
        writeFileWithDirectories(root + "/" + name, program);
        chmod((root + "/" + name).c_str(), 0755);
    }
    ASSERT_EQ(0, symlink("app.cgi", (root + "/src.html").c_str()));
    // The operator's files that an include page may bring in: a command and
    // a name outside the root, a file that includes those, and a program.
    writeFileWithDirectories(root + "/notes.html",
                             "notes[<!--#exec \"echo notes-ran\" -->|<!--#include \"" + secret + "\" -->]");
    writeFileWithDirectories(root + "/mid.html", "mid(<!--#include virtual=\"/notes.html\" -->)");
    writeFileWithDirectories(root + "/progs.html", "progs(<!--#include virtual=\"/app.cgi\" -->)");
    writeFileWithDirectories(root + "/own-notes.shtml", "[<!--#include virtual=\"/notes.html\" -->]");
    writeFileWithDirectories(root + "/own-progs.shtml", "[<!--#include virtual=\"/app.cgi\" -->]");
    // The operator's page that includes a page written through PUT, then
    // runs a command and includes the operator's notes itself.
    writeFileWithDirectories(root + "/own-up.shtml", "{<!--#include virtual=\"/up/notes.shtml\" -->|"
                                                     "<!--#exec \"echo own\" -->|"
                                                     "<!--#include virtual=\"/notes.html\" -->}");
    TestHost host({"-ports", "0", "-root", root, "-auth_realm", "R", "-auth_PUT", put_file, "-cgi_ext",
                   "cgi,pl,php,sh"});
    ASSERT_GT(host.port(), 0) << host.errors();
    const std::string nonce = freshNonce(host);
    ASSERT_FALSE(nonce.empty());
    const DigestCredentials* const none = nullptr;
    const std::string virtual_includes =
        "[<!--#include virtual=\"/p/page.txt\" -->|<!--#include virtual=\"/open.txt\" -->]";
    const std::string notes_shown = "notes[notes-ran\n|outside secret]";
    const struct {
        const char* method;
        const char* uri;
        const DigestCredentials* who;
        std::string body;
        const char* status;
        std::string served;  // the reply's body; "-": not checked
        const char* present; // exists below the root afterwards; empty: none
        const char* absent;  // does not exist below the root afterwards
    } cases[] = {
        // Pages written through PUT include only what the client may read, and only below the root.
        {"PUT", "/up/shadow.shtml", &uploader, "[<!--#include \"" + secret + "\" -->]", "201 Created", "-",
         "up/shadow.shtml", ""},
        {"GET", "/up/shadow.shtml", none, "", "200 OK", "[]", "", ""},
        {"GET", "/up/shadow.shtml", &user, "", "200 OK", "[]", "", ""},
        {"PUT", "/up/virtual.shtml", &uploader, virtual_includes, "201 Created", "-", "up/virtual.shtml", ""},
        {"GET", "/up/virtual.shtml", none, "", "200 OK", "[|open page]", "", ""},
        {"GET", "/up/virtual.shtml", &uploader, "", "200 OK", "[|open page]", "", ""},
        {"GET", "/up/virtual.shtml", &user, "", "200 OK", "[protected page|open page]", "", ""},
        {"PUT", "/file.shtml", &uploader, "[<!--#include file=\"p/page.txt\" -->]", "201 Created", "-",
         "file.shtml", ""},
        {"GET", "/file.shtml", none, "", "200 OK", "[]", "", ""},
        {"PUT", "/bare.shtml", &uploader, "[<!--#include \"" + root + "/p/page.txt\" -->]", "201 Created", "-",
         "bare.shtml", ""},
        {"GET", "/bare.shtml", none, "", "200 OK", "[]", "", ""},
        {"GET", "/bare.shtml", &user, "", "200 OK", "[protected page]", "", ""},
        {"GET", "/p/page.txt", none, "", "401 Unauthorized", "Error: 401\r\n", "", ""},
        // The operator's own page, with and without the credentials of "p".
        {"GET", "/own.shtml", none, "", "200 OK", "[outside secret||open page]", "", ""},
        {"GET", "/own.shtml", &user, "", "200 OK", "[outside secret|protected page|open page]", "", ""},
        // A page written through PUT includes nothing that a request for the
        // same name runs as a program, by any name that reaches one.
        {"GET", "/app.cgi", none, "", "200 OK", "ran\n", "", ""},
        {"GET", "/src.html", none, "", "200 OK", "ran\n", "", ""},
        {"GET", "/Upper.CGI", none, "", "200 OK", "ran\n", "", ""},
        {"GET", "/run.sh", none, "", "200 OK", "ran\n", "", ""},
        {"PUT", "/up/cgi-virtual.shtml", &uploader, "[<!--#include virtual=\"/app.cgi\" -->]", "201 Created", "-",
         "", ""},
        {"GET", "/up/cgi-virtual.shtml", none, "", "200 OK", "[]", "", ""},
        {"PUT", "/up/cgi-file.shtml", &uploader, "[<!--#include file=\"../app.cgi\" -->]", "201 Created", "-", "",
         ""},
        {"GET", "/up/cgi-file.shtml", none, "", "200 OK", "[]", "", ""},
        {"PUT", "/up/cgi-bare.shtml", &uploader, "[<!--#include \"" + root + "/app.cgi\" -->]", "201 Created", "-",
         "", ""},
        {"GET", "/up/cgi-bare.shtml", none, "", "200 OK", "[]", "", ""},
        {"PUT", "/up/cgi-encoded.shtml", &uploader, "[<!--#include virtual=\"/app%2Ecgi\" -->]", "201 Created",
         "-", "", ""},
        {"GET", "/up/cgi-encoded.shtml", none, "", "200 OK", "[]", "", ""},
        {"PUT", "/up/cgi-cut.shtml", &uploader, "[<!--#include virtual=\"/app.cgi%00.txt\" -->]", "201 Created",
         "-", "", ""},
        {"GET", "/up/cgi-cut.shtml", none, "", "200 OK", "[]", "", ""},
        {"PUT", "/up/cgi-case.shtml", &uploader, "[<!--#include virtual=\"/Upper.CGI\" -->]", "201 Created", "-",
         "", ""},
        {"GET", "/up/cgi-case.shtml", none, "", "200 OK", "[]", "", ""},
        {"PUT", "/up/cgi-configured.shtml", &uploader, "[<!--#include virtual=\"/run.sh\" -->]", "201 Created",
         "-", "", ""},
        {"GET", "/up/cgi-configured.shtml", none, "", "200 OK", "[]", "", ""},
        {"PUT", "/up/cgi-link.shtml", &uploader, "[<!--#include virtual=\"/src.html\" -->]", "201 Created", "-",
         "", ""},
        {"GET", "/up/cgi-link.shtml", none, "", "200 OK", "[]", "", ""},
        // What a page written through PUT includes is held to the same,
        // however deep and whoever wrote it.
        {"GET", "/notes.html", none, "", "200 OK", readFile(root + "/notes.html"), "", ""},
        {"PUT", "/up/notes.shtml", &uploader, "[<!--#include virtual=\"/notes.html\" -->]", "201 Created", "-", "",
         ""},
        {"GET", "/up/notes.shtml", none, "", "200 OK", "[notes[|]]", "", ""},
        {"PUT", "/up/mid.shtml", &uploader, "[<!--#include virtual=\"/mid.html\" -->]", "201 Created", "-", "", ""},
        {"GET", "/up/mid.shtml", none, "", "200 OK", "[mid(notes[|])]", "", ""},
        {"PUT", "/up/progs.shtml", &uploader, "[<!--#include virtual=\"/progs.html\" -->]", "201 Created", "-", "",
         ""},
        {"GET", "/up/progs.shtml", none, "", "200 OK", "[progs()]", "", ""},
        // The operator's pages keep their commands and includes, also in the
        // files they include, and around a page written through PUT.
        {"GET", "/own-notes.shtml", none, "", "200 OK", "[" + notes_shown + "]", "", ""},
        {"GET", "/own-progs.shtml", none, "", "200 OK", "[" + program + "]", "", ""},
        {"GET", "/own-up.shtml", none, "", "200 OK", "{[notes[|]]|own\n|" + notes_shown + "}", "", ""},
        // Every directory an upload makes, writes into or removes from.
        {"PUT", "/p/newdir/f.txt", &uploader, "x", "401 Unauthorized", "-", "", "p/newdir"},
        {"PUT", "/p/newdir2/sub/f.txt", &uploader, "x", "401 Unauthorized", "-", "", "p/newdir2"},
        {"PUT", "/p/direct.txt", &uploader, "x", "401 Unauthorized", "-", "", "p/direct.txt"},
        {"PUT", "/p/newdir3/", &uploader, "", "401 Unauthorized", "-", "", "p/newdir3"},
        {"DELETE", "/p/page.txt", &uploader, "", "401 Unauthorized", "-", "p/page.txt", ""},
        {"PUT", "/open/new/f.txt", &uploader, "x", "201 Created", "-", "open/new/f.txt", ""},
        {"PUT", "/p/newdir/f.txt", &user, "x", "201 Created", "-", "p/newdir/f.txt", ""},
        {"PUT", "/p/newdir4/", &user, "", "200 OK", "-", "p/newdir4", ""},
        {"DELETE", "/p/newdir4/", &uploader, "", "401 Unauthorized", "-", "p/newdir4", ""},
        {"DELETE", "/p/newdir4/", &user, "", "200 OK", "-", "", "p/newdir4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.uri + (c.who ? " as " + c.who->user : ""));
        const std::string reply = ask(host, nonce, c.method, c.uri, c.who, c.body);
        EXPECT_EQ(std::string("HTTP/1.1 ") + c.status, statusLine(reply)) << reply;
        if (c.served != "-") {
            EXPECT_EQ(c.served, body(reply));
        }
        struct stat st {};
        if (*c.present) {
            EXPECT_EQ(0, lstat((root + "/" + c.present).c_str(), &st)) << c.present;
        }
        if (*c.absent) {
            EXPECT_NE(0, lstat((root + "/" + c.absent).c_str(), &st)) << c.absent;
        }
    }
    // The operator reads why the first of each kind was left out; the
    // others, which a client may repeat at will, are counted with the next
    // line of their kind.
    const std::string errors = host.errors();
    for (const char* line : {"/app.cgi refused: it is run as a program, and the page was written through PUT; "
                             "includes refused since the last such line: 1",
                             "ssi: exec(echo notes-ran) refused: a page that runs no command includes it; "
                             "commands refused since the last such line: 1"}) {
        EXPECT_NE(std::string::npos, errors.find(line)) << line << "\n" << errors;
    }
}

TEST_F(DigestAuth, UserIsKnownOnlyAfterSuccess)
{
    const std::string log = dir.path() + "/access.log";
    TestHost host({"-ports", "0", "-root", root, "-auth_realm", "R", "-access_log", log});
    ASSERT_GT(host.port(), 0) << host.errors();
    const std::string echoed =
        commandOutput("curl -s --digest -u u:p http://127.0.0.1:" + std::to_string(host.port()) + "/p/echo");
    EXPECT_NE(std::string::npos, echoed.find("\nuser=u\n")) << echoed;
    EXPECT_EQ("401", curlStatus(host, "intruder:p", "/p/page.txt"));
    host.stop();
    const std::string lines = readFile(log);
    EXPECT_NE(std::string::npos, lines.find(" - u [")) << lines;
    EXPECT_EQ(std::string::npos, lines.find("intruder")) << lines;
}

TEST_F(DigestAuth, PasswordsFileNeverServed)
{
    TestHost host({"-ports", "0", "-root", root});
    ASSERT_GT(host.port(), 0) << host.errors();
    EXPECT_EQ("HTTP/1.1 403 Forbidden", statusLine(get(host, "/x.htpasswd")));
}

TEST_F(DigestAuth, UpdatePasswordsFile)
{
    const std::string file = dir.path() + "/pw";
    // The "-A" form runs before any option is read.
    const auto run = [&](std::vector<std::string> args) { return TestHost(args).wait(); };
    HostExit made = run({"-A", file, "R", "u", "p"});
    EXPECT_EQ(0, made.status) << made.err;
    EXPECT_EQ(passwordsLine(DigestCredentials{}), readFile(file));
    struct stat st {};
    ASSERT_EQ(0, stat(file.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 07777);

    DigestCredentials v;
    v.user = "v";
    std::ofstream(file) << "a:R:1\n" << passwordsLine(DigestCredentials{}) << "u:S:2\n" << passwordsLine(v);
    chmod(file.c_str(), 0640);
    EXPECT_EQ(0, run({"-A", file, "R", "u", "new"}).status);
    DigestCredentials changed;
    changed.password = "new";
    EXPECT_EQ("a:R:1\n" + passwordsLine(changed) + "u:S:2\n" + passwordsLine(v), readFile(file));
    ASSERT_EQ(0, stat(file.c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777);

    // A failure leaves nothing half-written and says why.
    const HostExit failed = run({"-A", dir.path() + "/missing-dir/pw", "R", "u", "p"});
    EXPECT_EQ(1, failed.status);
    EXPECT_NE(std::string::npos, failed.err.find("Cannot open " + dir.path() + "/missing-dir/pw.")) << failed.err;
    const HostExit colon = run({"-A", file, "R", "u:x", "p"});
    EXPECT_EQ(1, colon.status);
    EXPECT_EQ("a:R:1\n" + passwordsLine(changed) + "u:S:2\n" + passwordsLine(v), readFile(file));
    EXPECT_EQ("pw\n", commandOutput("ls " + dir.path() + " | grep pw"));
}
