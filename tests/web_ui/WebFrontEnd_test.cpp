/*
 * Runs the front end's server as a separate process through TestHost, in a working directory
 * filled with things a full server would run, list or read. webServerArguments is checked as a
 * table. The other tests fetch with curl or a raw client. They check that the listed static
 * resources are served and everything else gets 404, and that each reply closes its connection.
 * They also check that the secret is taken out of the child's environment and that a busy port
 * ends the process with status 1.
 */
#include "web_ui/WebFrontEnd.h"

#include "tests/common/CommandOutput.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/webserver/TestHost.h"
#include "web_ui/WebResources.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using webserver_test::TestHost;

// The port gets its 's' only with a certificate. Each TLS option is passed only with a certificate
// and a non-empty value, so the first row drops protocols, ciphers and preference even though they
// are set. In every row '-root' comes last.
TEST(WebFrontEnd, ServerArgumentsTable)
{
    struct Case {
        const char* name;
        std::string certificate, protocols, ciphers, preference;
        std::vector<std::string> arguments;
    } cases[] = {
        {"no certificate: no TLS setting is passed", "", "TLSv1.3", "HIGH", "true",
         {"kitwright", "-ports", "8447", "-root", "/r"}},
        {"certificate and every TLS setting", "/c.pem", "TLSv1.2 TLSv1.3", "HIGH", "false",
         {"kitwright", "-ports", "8447s", "-ssl_cert", "/c.pem", "-ssl_protocols", "TLSv1.2 TLSv1.3", "-ssl_ciphers",
          "HIGH", "-ssl_cipher_server_preference", "false", "-root", "/r"}},
        {"an empty setting is left out with its name", "/c.pem", "", "HIGH", "",
         {"kitwright", "-ports", "8447s", "-ssl_cert", "/c.pem", "-ssl_ciphers", "HIGH", "-root", "/r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.arguments, webServerArguments(8447, c.certificate, c.protocols, c.ciphers, c.preference, "/r"));
    }
}

// A working directory full of what the full server would run, list or read:
// a configuration file that would stop the server at start, a CGI program and
// an include page that leave a mark when run, a sub-directory.
class HostileDirectory {
public:
    // The CGI program and the include page both touch mark(). If the mark exists afterwards, one
    // of them was run.
    HostileDirectory()
    {
        writeFileWithDirectories(path() + "/kwhttpd.conf", "this line stops a server that reads it\n");
        writeFileWithDirectories(path() + "/x.cgi", "#!/bin/sh\ntouch '" + mark() + "'\necho\necho ran\n");
        // Without the execute bit the CGI program could not run anyway, and the test would prove
        // nothing.
        chmod((path() + "/x.cgi").c_str(), 0755);
        writeFileWithDirectories(path() + "/x.shtml", "<!--#exec cmd=\"touch '" + mark() + "'\" -->");
        writeFileWithDirectories(path() + "/some_dir/file.txt", "listed");
    }
    const std::string& path() const { return dir_.path(); }
    std::string mark() const { return marks_.path() + "/ran"; }

private:
    TempDir dir_;
    // The marks sit in their own temporary directory, so the mark file never appears among the
    // served files.
    TempDir marks_;
};

// Holds one transfer's fields from curl's write-out line and its saved body.
struct Fetched {
    std::string status;
    std::string connection; // the reply's Connection header
    std::string type;
    std::string body;
};

// Fetches every URI with one curl over TLS; the status, Connection header
// and type per URI.
std::vector<Fetched> fetchAll(const TestCertificates& certificates, int port, const std::vector<std::string>& uris,
                              const std::string& method = "GET")
{
    TempDir bodies;
    // -w prints one line per transfer as status|connection|type, in URI order. -X applies the
    // method to every URI, and --cacert makes the test CA verify the server's certificate.
    std::string command = "curl -sS --max-time 20 --cacert '" + certificates.caFile() + "' -X " + method +
                          " -w '%{http_code}|%header{connection}|%{content_type}\\n'";
    // All URIs go in one curl run, so curl would reuse a connection the server left open. The body
    // for URI i is saved to the file named i.
    for (std::size_t i = 0; i < uris.size(); ++i)
        command += " 'https://127.0.0.1:" + std::to_string(port) + uris[i] + "' -o '" + bodies.path() + "/" +
                   std::to_string(i) + "'";
    int status = 0;
    // Stderr is folded into the output so curl's errors show. A non-zero exit fails the test.
    std::istringstream lines(commandOutput(command + " 2>&1", &status));
    EXPECT_EQ(0, status);
    std::vector<Fetched> fetched;
    for (std::size_t i = 0; i < uris.size(); ++i) {
        Fetched one;
        // Splits a line at its first two '|' and takes the rest as the type. For example,
        // "200|close|text/css" gives "200", "close" and "text/css".
        std::getline(lines, one.status, '|');
        std::getline(lines, one.connection, '|');
        std::getline(lines, one.type);
        one.body = readFile(bodies.path() + "/" + std::to_string(i));
        fetched.push_back(one);
    }
    return fetched;
}

// Takes the extension from the last dot, so the URI must contain one or substr throws
// std::out_of_range. For example, "/js/gui.js" gives ".js". Any extension other than gif, png or
// css maps to text/javascript.
std::string expectedType(const std::string& uri)
{
    const std::string extension = uri.substr(uri.rfind('.'));
    if (extension == ".gif") return "image/gif";
    if (extension == ".png") return "image/png";
    if (extension == ".css") return "text/css";
    return "text/javascript";
}

// Each test gets fresh certificates and a fresh hostile directory.
class WebFrontEndHost : public ::testing::Test {
protected:
    TestCertificates certificates;
    HostileDirectory directory;
};

TEST_F(WebFrontEndHost, ServesEveryStaticFileOverTls)
{
    TestHost host({"0", certificates.keyAndCertificateFile()}, "", directory.path());
    // A non-positive port means the host did not start. Its error output is then printed with the
    // failure.
    ASSERT_GT(host.port(), 0) << host.errors();
    std::vector<std::string> uris;
    for (std::size_t i = 0; i < kStaticFileCount; ++i) uris.push_back(kStaticFiles[i].uri);
    // A query string must not change the file served. The path is compared only up to the '?'.
    uris.push_back("/css/style.css?1.0.0");
    const std::vector<Fetched> fetched = fetchAll(certificates, host.port(), uris);
    for (std::size_t i = 0; i < uris.size(); ++i) {
        SCOPED_TRACE(uris[i]);
        const std::string path = uris[i].substr(0, uris[i].find('?'));
        // prototype.js comes from its own location, and every other file comes from resources/web
        // in the source tree.
        const std::string file = path == "/js/prototype.js" ? testpaths::prototypeScript()
                                                            : testpaths::sourceDirectory() + "/resources/web" + path;
        EXPECT_EQ("200", fetched[i].status);
        // The server closes after a page's reply: curl is told, and does not
        // send its next request on the ended connection.
        EXPECT_EQ("close", fetched[i].connection);
        EXPECT_EQ(expectedType(path), fetched[i].type);
        EXPECT_EQ(readFile(file), fetched[i].body);
        // Stops two empty strings from matching as a pass.
        EXPECT_FALSE(fetched[i].body.empty());
    }
}

// Checks paths a full server would answer: system files, the CGI program, the include page,
// listings, the config file, an unlisted page and a traversal. All of them get 404 with the
// connection closed, for both GET and POST.
TEST_F(WebFrontEndHost, AnswersNothingElse)
{
    TestHost host({"0", certificates.keyAndCertificateFile()}, "", directory.path());
    ASSERT_GT(host.port(), 0) << host.errors();
    const std::vector<std::string> uris = {"/etc/passwd", "/x.cgi", "/x.shtml", "/some_dir/", "/some_dir/file.txt",
                                           "/kwhttpd.conf", "/index.html", "/images/", "/../../etc/passwd"};
    for (const std::string method : {"GET", "POST"}) {
        const std::vector<Fetched> fetched = fetchAll(certificates, host.port(), uris, method);
        for (std::size_t i = 0; i < uris.size(); ++i) {
            SCOPED_TRACE(method + std::string(" ") + uris[i]);
            EXPECT_EQ("404", fetched[i].status);
            EXPECT_EQ("close", fetched[i].connection);
        }
    }
    // PUT is refused too. Afterwards neither the mark nor an uploaded file may exist, so nothing
    // was run or written.
    const std::vector<Fetched> put = fetchAll(certificates, host.port(), {"/uploaded.txt", "/x.cgi"}, "PUT");
    for (const Fetched& answer : put) EXPECT_EQ("404", answer.status);
    EXPECT_FALSE(boost::filesystem::exists(directory.mark()));
    EXPECT_FALSE(boost::filesystem::exists(directory.path() + "/uploaded.txt"));
}

// A page's reply, written by the front end with its own length, goes out
// byte for byte with the server's "Connection: close" after its status line,
// once, and the connection then ends: over HTTP and TLS.
TEST_F(WebFrontEndHost, APagesReplySaysTheConnectionEnds)
{
    const std::string script = readFile(testpaths::sourceDirectory() + "/resources/web/js/gui.js");
    const struct {
        const char* name;
        std::string request;
        std::string head;
        std::string body;
    } cases[] = {
        {"a page that is not there", "GET /index.html HTTP/1.1\r\n\r\n",
         "HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Type: text/plain\r\nContent-Length: 12\r\n\r\n",
         "Error: 404\r\n"},
        {"a script", "GET /js/gui.js HTTP/1.1\r\n\r\n",
         "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: text/javascript\r\n", script},
    };
    // Runs the same cases over plain HTTP and TLS, starting the host with or without the
    // certificate.
    for (const bool tls : {false, true}) {
        std::vector<std::string> arguments = {"0"};
        if (tls) arguments.push_back(certificates.keyAndCertificateFile());
        TestHost host(arguments, "", directory.path());
        ASSERT_GT(host.port(), 0) << host.errors();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (tls ? ", TLS" : ""));
            webserver_test::Client client(host.port(), 30,
                                          tls ? webserver_test::Client::Transport::Tls
                                              : webserver_test::Client::Transport::Plain);
            ASSERT_TRUE(client.connected());
            client.send(c.request);
            const std::string reply = client.readReply();
            // find returning 0 means the reply starts with the expected head. The script's head
            // stops before Content-Length, whose value depends on the file.
            EXPECT_EQ(0u, reply.find(c.head)) << reply.substr(0, 300);
            // Exactly one Connection header, so the server's close is not repeated alongside the
            // front end's own head.
            EXPECT_EQ(1, webserver_test::headerCount(reply, "Connection")) << reply.substr(0, 300);
            EXPECT_EQ(c.body, webserver_test::body(reply));
            // After the reply the connection must end rather than wait for another request.
            EXPECT_TRUE(client.endsAfterDraining());
        }
    }
}

TEST_F(WebFrontEndHost, PlainHttpWithoutCertificate)
{
    // Without a certificate argument the host serves plain HTTP, and Content-Length equals the
    // script file's size.
    TestHost host({"0"}, "", directory.path());
    ASSERT_GT(host.port(), 0) << host.errors();
    const std::string reply = webserver_test::get(host, "/js/gui.js");
    EXPECT_EQ("HTTP/1.1 200 OK", webserver_test::statusLine(reply));
    EXPECT_EQ("text/javascript", webserver_test::header(reply, "Content-Type"));
    EXPECT_EQ(std::to_string(readFile(testpaths::sourceDirectory() + "/resources/web/js/gui.js").size()),
              webserver_test::header(reply, "Content-length"));
}

TEST_F(WebFrontEndHost, TakesTheSecretOutOfItsEnvironment)
{
    ScopedEnvironment secret("WEB_SECRET", "abcdefghijklmnopqrstuvwxyzab");
    TestHost host({"0"}, "", directory.path());
    ASSERT_GT(host.port(), 0) << host.errors();
    // /proc/<pid>/environ holds the child's environment. PATH is still present, so the environment
    // was not wiped, but neither the variable's name nor its value appears.
    const std::string environment = readFile("/proc/" + std::to_string(host.pid()) + "/environ");
    EXPECT_NE(std::string::npos, environment.find("PATH="));
    EXPECT_EQ(std::string::npos, environment.find("WEB_SECRET"));
    EXPECT_EQ(std::string::npos, environment.find("abcdefghijklmnopqrstuvwxyzab"));
}

TEST_F(WebFrontEndHost, BusyPortEndsTheProcessWithTheServersError)
{
    TestHost first({"0"}, "", directory.path());
    ASSERT_GT(first.port(), 0) << first.errors();
    // The second host asks for the first host's port, which is already bound. It must exit with
    // status 1 and report "cannot open port" with that number on stderr.
    TestHost second({std::to_string(first.port())}, "", directory.path());
    const webserver_test::HostExit end = second.wait();
    EXPECT_EQ(1, end.status);
    EXPECT_NE(std::string::npos, end.err.find("cannot open port " + std::to_string(first.port()))) << end.err;
}

}  // namespace
