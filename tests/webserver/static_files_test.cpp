// The file step: files below "root" with ranges, validators and MIME types,
// the directory step, the listing and the confinement of paths.

#include "tests/common/CommandOutput.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestFiles.h"
#include "tests/common/Unavailable.h"
#include "tests/webserver/TestHost.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

using namespace webserver_test;

namespace {

const char kSecret[] = "TOPSECRET-not-to-be-served";

void writeSized(const std::string& path, std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>('A' + i % 23);
    std::ofstream(path, std::ios::binary) << data;
}

// A root beside a file named "secret" that must never be served.
class StaticFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = dir.path() + "/root";
        mkdir(root.c_str(), 0755);
        std::ofstream(dir.path() + "/secret") << kSecret;
        writeSized(root + "/file1000", 1000);
        for (const char* name : {"a.TAR.GZ", "x.unknown", "gz", "page.html"}) std::ofstream(root + "/" + name) << name;
        mkdir((root + "/dir").c_str(), 0755);
        mkdir((root + "/idx").c_str(), 0755);
        std::ofstream(root + "/idx/index.html") << "<p>index</p>";
        mkdir((root + "/list").c_str(), 0755);
        mkdir((root + "/list/sub").c_str(), 0755);
        writeSized(root + "/list/small", 1023);
        writeSized(root + "/list/k2", 1024);
        writeSized(root + "/list/big", 1572864);
        std::ofstream(root + "/list/<b>x") << "x";
        // Links that lead out of the root, and one that stays inside.
        symlink("../../secret", (root + "/list/out-file").c_str());
        symlink(dir.path().c_str(), (root + "/list/out-dir").c_str());
        symlink("small", (root + "/list/in-file").c_str());
        // A passwords file protects its directory: it lies in one no test requests.
        mkdir((root + "/locked").c_str(), 0755);
        std::ofstream(root + "/locked/.htpasswd") << "user:realm:hash";
        symlink("../secret", (root + "/link").c_str());
        symlink("locked/.htpasswd", (root + "/pw").c_str());
        mkfifo((root + "/fifo").c_str(), 0644);
    }

    std::string request(TestHost& host, const std::string& text, std::size_t piece = 0)
    {
        Client client(host.port());
        client.send(text, piece);
        return client.readReply();
    }
    std::string get(TestHost& host, const std::string& uri, const std::string& headers = "")
    {
        return request(host, "GET " + uri + " HTTP/1.1\r\nConnection: close\r\n" + headers + "\r\n");
    }

    TempDir dir;
    std::string root;
};

} // namespace

TEST_F(StaticFiles, ByteRanges)
{
    TestHost host({"-ports", "0", "-root", root});
    ASSERT_GT(host.port(), 0) << host.errors();
    const std::string data = readFile(root + "/file1000");
    const struct {
        const char* range;
        const char* status;
        const char* content_range;
        std::string body;
    } cases[] = {
        {"", "HTTP/1.1 200 OK", "", data},
        {"bytes=100-199", "HTTP/1.1 206 Partial Content", "bytes 100-199/1000", data.substr(100, 100)},
        {"bytes=900-", "HTTP/1.1 206 Partial Content", "bytes 900-999/1000", data.substr(900)},
        {"bytes=-100", "HTTP/1.1 206 Partial Content", "bytes 900-999/1000", data.substr(900)},
        {"bytes=990-2000", "HTTP/1.1 206 Partial Content", "bytes 990-999/1000", data.substr(990)},
        {"bytes=900-100", "HTTP/1.1 416 Range Not Satisfiable", "bytes */1000", "Error: 416\r\n"},
        {"bytes=5000-", "HTTP/1.1 416 Range Not Satisfiable", "bytes */1000", "Error: 416\r\n"},
        {"bytes=0-1,5-6", "HTTP/1.1 200 OK", "", data},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        const std::string reply = get(host, "/file1000", *c.range ? std::string("Range: ") + c.range + "\r\n" : "");
        EXPECT_EQ(c.status, statusLine(reply));
        EXPECT_EQ(c.content_range, header(reply, "Content-Range"));
        EXPECT_EQ(std::to_string(c.body.size()), header(reply, "Content-Length"));
        EXPECT_TRUE(body(reply) == c.body) << body(reply).substr(0, 40);
    }
}

TEST_F(StaticFiles, ValidatorsAndNotModified)
{
    TestHost host({"-ports", "0", "-root", root});
    ASSERT_GT(host.port(), 0) << host.errors();
    struct stat st {};
    ASSERT_EQ(0, stat((root + "/file1000").c_str(), &st));
    char etag[64];
    std::snprintf(etag, sizeof etag, "\"%lx.%lx\"", static_cast<unsigned long>(st.st_mtime),
                  static_cast<unsigned long>(st.st_size));
    const std::string reply = get(host, "/file1000");
    EXPECT_EQ(etag, header(reply, "Etag"));
    EXPECT_EQ("bytes", header(reply, "Accept-Ranges"));
    EXPECT_EQ("text/plain", header(reply, "Content-Type"));
    const std::string modified = header(reply, "Last-Modified");
    std::tm utc{};
    gmtime_r(&st.st_mtime, &utc);
    char expected[64];
    std::strftime(expected, sizeof expected, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    EXPECT_EQ(expected, modified);

    // 304 carries no body, so the kept-alive connection serves the next
    // request as it is.
    Client client(host.port());
    client.send("GET /file1000 HTTP/1.1\r\nIf-Modified-Since: " + modified + "\r\n\r\n"
                "GET /page.html HTTP/1.1\r\nConnection: close\r\n\r\n");
    // Without a length the client reads both replies to the end.
    const std::string both = client.readReply();
    EXPECT_EQ("HTTP/1.1 304 Not Modified", statusLine(both));
    EXPECT_EQ(etag, header(both, "Etag"));
    EXPECT_EQ("", header(both, "Content-Length"));
    const std::string next = both.substr(both.find("\r\n\r\n") + 4);
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(next));
    EXPECT_EQ("page.html", body(next));

    std::time_t earlier = st.st_mtime - 1;
    gmtime_r(&earlier, &utc);
    std::strftime(expected, sizeof expected, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(get(host, "/file1000", std::string("If-Modified-Since: ") + expected + "\r\n")));
}

TEST_F(StaticFiles, HeadIsGetWithoutTheBody)
{
    TestHost host({"-ports", "0", "-root", root});
    ASSERT_GT(host.port(), 0) << host.errors();
    // A kept-alive HEAD reply is followed directly by the next reply.
    Client client(host.port());
    client.send("HEAD /file1000 HTTP/1.1\r\n\r\nGET /file1000 HTTP/1.1\r\nConnection: close\r\n\r\n");
    std::string both;
    while (true) {
        const std::string more = client.readReply();
        if (more.empty()) break;
        both += more;
    }
    const std::size_t second = both.find("HTTP/1.1 200", 1);
    ASSERT_NE(std::string::npos, second) << both;
    const std::string head_reply = both.substr(0, second);
    const std::string get_reply = both.substr(second);
    const std::regex date("Date: [^\r]*\r\n");
    // The GET asked for the end of the connection, and its reply says so.
    const std::string get_head = get_reply.substr(0, get_reply.find("\r\n\r\n") + 4);
    EXPECT_EQ("close", header(get_reply, "Connection"));
    EXPECT_EQ("", header(head_reply, "Connection"));
    EXPECT_EQ(std::regex_replace(std::regex_replace(get_head, date, ""), std::regex("Connection: close\r\n"), ""),
              std::regex_replace(head_reply, date, ""));
    EXPECT_EQ(1000u, body(get_reply).size());
}

TEST_F(StaticFiles, MimeTypes)
{
    const struct {
        const char* uri;
        const char* mime_types;
        const char* type;
    } cases[] = {
        {"/a.TAR.GZ", "", "application/x-tar-gz"},
        {"/x.unknown", "", "text/plain"},
        {"/gz", "", "text/plain"},
        {"/page.html", "", "text/html"},
        {"/x.unknown", "unknown=application/x-test,html=text/x-own", "application/x-test"},
        {"/page.html", "unknown=application/x-test,html=text/x-own", "text/x-own"},
        {"/idx/", "", "text/html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.uri) + " " + c.mime_types);
        std::vector<std::string> args{"-ports", "0", "-root", root};
        if (*c.mime_types) args.insert(args.end(), {"-mime_types", c.mime_types});
        TestHost host(args);
        ASSERT_GT(host.port(), 0) << host.errors();
        const std::string reply = get(host, c.uri);
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(reply));
        EXPECT_EQ(c.type, header(reply, "Content-Type"));
    }
}

TEST_F(StaticFiles, DirectoryStep)
{
    TestHost host({"-ports", "0", "-root", root});
    ASSERT_GT(host.port(), 0) << host.errors();
    // The address with a trailing slash, percent-encoded as a URL path, and
    // a real client that follows it to the directory.
    const struct {
        const char* name;
        const char* location;
    } moves[] = {
        {"dir", "/dir/"},
        {"d q\"<i>", "/d%20q%22%3Ci%3E/"},
        {"100%", "/100%25/"},
        {"a?b#c", "/a%3Fb%23c/"},
        {"\xc3\xbc", "/%C3%BC/"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.location);
        mkdir((root + "/" + m.name).c_str(), 0755);
        const std::string uri(m.location, std::strlen(m.location) - 1);
        const std::string moved = get(host, uri);
        EXPECT_EQ("HTTP/1.1 301 Moved Permanently", statusLine(moved));
        EXPECT_EQ(m.location, header(moved, "Location"));
        EXPECT_EQ("200 http://127.0.0.1:" + std::to_string(host.port()) + m.location,
                  commandOutput("curl -s -L --max-redirs 1 --max-time 20 -o /dev/null -w '%{http_code} %{url_effective}' "
                                "'http://127.0.0.1:" + std::to_string(host.port()) + uri + "'"));
    }
    EXPECT_EQ("<p>index</p>", body(get(host, "/idx/")));

    TestHost no_list({"-ports", "0", "-root", root, "-dir_list", "no"});
    ASSERT_GT(no_list.port(), 0) << no_list.errors();
    EXPECT_EQ("HTTP/1.1 403 Directory Listing Denied", statusLine(get(no_list, "/list/")));
}

TEST_F(StaticFiles, Listing)
{
    TestHost host({"-ports", "0", "-root", root});
    ASSERT_GT(host.port(), 0) << host.errors();
    const std::string reply = get(host, "/list/");
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(reply));
    EXPECT_EQ("text/html; charset=utf-8", header(reply, "Content-Type"));
    const std::string page = body(reply);
    EXPECT_NE(std::string::npos, page.find("<h1>Index of /list/</h1>")) << page;
    const char* const date = R"(\d\d-\w{3}-\d{4} \d\d:\d\d)";
    const struct {
        const char* name;
        const char* size;
        const char* modified;
    } rows[] = {
        {"small", "1023", date},
        {"k2", "2k", date},
        {"big", "1.5M", date},
        {"in-file", "1023", date},
        // Listed as the links they are: nothing of their targets shows.
        {"out-file", "-", "-"},
        {"out-dir", "-", "-"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::regex line("<tr><td><a href=\"/list/" + std::string(row.name) + "\">" + row.name +
                              "</a></td><td>&nbsp;" + row.modified + "</td><td>&nbsp;&nbsp;" + row.size +
                              "</td></tr>\n");
        EXPECT_TRUE(std::regex_search(page, line)) << page;
    }
    EXPECT_NE(std::string::npos, page.find("<a href=\"/list/sub/\">sub/</a>")) << page;
    EXPECT_NE(std::string::npos, page.find("&lt;DIR&gt;")) << page;
    EXPECT_NE(std::string::npos, page.find("<a href=\"/list/%3Cb%3Ex\">&lt;b&gt;x</a>")) << page;
    EXPECT_EQ(std::string::npos, page.find("<b>x")) << page;
    EXPECT_NE(std::string::npos, page.find("<a href=\"/list/../\">../</a>")) << page;
}

// The test host's "/echo*" callback covers these names; what is never served
// stays so, and the callback still takes everything else.
TEST_F(StaticFiles, ForbiddenBeforeAnyCallback)
{
    std::ofstream(root + "/echo.htpasswd") << "user:realm:hash";
    symlink("locked/.htpasswd", (root + "/echo-pw").c_str());
    mkfifo((root + "/echo-fifo").c_str(), 0644);
    std::ofstream(root + "/echo-file") << "a plain file";
    TestHost host({"-ports", "0", "-root", root});
    ASSERT_GT(host.port(), 0) << host.errors();
    const struct {
        const char* uri;
        const char* status;
    } cases[] = {
        {"/echo.htpasswd", "HTTP/1.1 403 Forbidden"},
        {"/echo-pw", "HTTP/1.1 403 Forbidden"},
        {"/echo-fifo", "HTTP/1.1 403 Forbidden"},
        {"/echo-file", "HTTP/1.1 200 OK"},
        {"/echo-nothing-there", "HTTP/1.1 200 OK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        const std::string reply = get(host, c.uri);
        EXPECT_EQ(c.status, statusLine(reply));
        EXPECT_EQ(std::string::npos, reply.find("user:realm")) << reply;
        if (std::string(c.status).find("200") != std::string::npos) {
            EXPECT_NE(std::string::npos, body(reply).find(std::string("uri=") + c.uri)) << reply;
        }
    }
    // An index file that leads to the passwords file is passed over.
    mkdir((root + "/pw-index").c_str(), 0755);
    symlink("../locked/.htpasswd", (root + "/pw-index/index.html").c_str());
    const std::string listing = get(host, "/pw-index/");
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(listing));
    EXPECT_EQ(std::string::npos, listing.find("user:realm")) << listing;
}

namespace {

// Paths that try to leave the root, and what each gets.
struct ConfinementCase {
    const char* uri;
    const char* status;
};
const ConfinementCase kConfinementCases[] = {
    {"/../secret", "HTTP/1.1 404 Not Found"},
    {"/%2e%2e/secret", "HTTP/1.1 404 Not Found"},
    {"/a/..%2f..%2fsecret", "HTTP/1.1 404 Not Found"},
    {"/..\\..\\secret", "HTTP/1.1 404 Not Found"},
    {"/%5c..%5csecret", "HTTP/1.1 404 Not Found"},
    {"//etc/passwd", "HTTP/1.1 404 Not Found"},
    {"/link", "HTTP/1.1 404 Not Found"},
    // The URI loses the dot after a slash, so the name never reaches the file.
    {"/.htpasswd", "HTTP/1.1 404 Not Found"},
    {"/pw", "HTTP/1.1 403 Forbidden"},
    {"/fifo", "HTTP/1.1 403 Forbidden"},
};

// The lines of an "strace -f" output file between the lines that name the
// two marker paths.
std::vector<std::string> traceBetween(const std::string& trace, const std::string& from, const std::string& to)
{
    std::vector<std::string> lines;
    std::istringstream in(trace);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find(to) != std::string::npos) break;
        if (inside) lines.push_back(line);
        if (line.find(from) != std::string::npos) inside = true;
    }
    return lines;
}

} // namespace

TEST_F(StaticFiles, PathsStayBelowTheRoot)
{
    TestHost host({"-ports", "0", "-root", root});
    ASSERT_GT(host.port(), 0) << host.errors();
    for (const ConfinementCase& c : kConfinementCases) {
        for (const std::size_t piece : {std::size_t{0}, std::size_t{1}}) {
            SCOPED_TRACE(std::string(c.uri) + (piece ? " byte at a time" : " whole"));
            const std::string reply =
                request(host, std::string("GET ") + c.uri + " HTTP/1.1\r\nConnection: close\r\n\r\n", piece);
            EXPECT_EQ(c.status, statusLine(reply));
            EXPECT_EQ(std::string::npos, reply.find(kSecret));
            EXPECT_EQ(std::string::npos, reply.find("root:"));
        }
    }
}

// The same table under the system's tracer: while it runs, the host opens
// nothing outside the root. Start-up and exit (libraries, the sanitizers'
// reports) lie outside the two marker requests.
TEST_F(StaticFiles, NothingOutsideTheRootIsOpened)
{
    KW_SKIP_WITHOUT_TOOL("strace");
    const std::string trace = dir.path() + "/trace";
    TestHost host({"-ports", "0", "-root", root}, "", "", -1,
                  {toolOnPath("strace"), "-f", "-qq", "-e", "trace=%file", "-o", trace});
    if (host.port() <= 0) KW_SKIP_UNAVAILABLE("the host does not run under strace here: " << host.errors());
    get(host, "/kw-trace-start");
    for (const ConfinementCase& c : kConfinementCases)
        for (const std::size_t piece : {std::size_t{0}, std::size_t{1}})
            request(host, std::string("GET ") + c.uri + " HTTP/1.1\r\nConnection: close\r\n\r\n", piece);
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(get(host, "/file1000")));
    get(host, "/kw-trace-end");
    host.stop();

    char resolved[PATH_MAX];
    ASSERT_NE(nullptr, realpath(root.c_str(), resolved));
    const std::string inside = std::string("\"") + resolved + "/";
    const std::vector<std::string> lines = traceBetween(readFile(trace), "/kw-trace-start", "/kw-trace-end");
    ASSERT_FALSE(lines.empty()) << readFile(trace);
    bool served = false;
    for (const std::string& line : lines) {
        if (line.find(root + "/file1000\"") != std::string::npos && line.find("open") != std::string::npos)
            served = true;
        // Each path the host opened lies below the root.
        if (line.find("open") != std::string::npos) {
            EXPECT_NE(std::string::npos, line.find(inside)) << line;
        }
        EXPECT_EQ(std::string::npos, line.find("\"/etc/passwd")) << line;
    }
    EXPECT_TRUE(served) << "the trace shows the file that was served";
}

// Links below the root are judged by where they lead, at any depth and
// whatever follows them.
TEST_F(StaticFiles, LinksBelowTheRootAreJudgedWhereTheyLead)
{
    TestHost host({"-ports", "0", "-root", root});
    ASSERT_GT(host.port(), 0) << host.errors();
    const struct {
        const char* uri;
        const char* status;
        const char* body;
    } cases[] = {
        {"/list/in-file", "HTTP/1.1 200 OK", "ABCDEFGHIJKLMNOPQRSTUVW"},
        {"/list/out-file", "HTTP/1.1 404 Not Found", nullptr},
        {"/list/out-dir", "HTTP/1.1 404 Not Found", nullptr},
        {"/list/out-dir/", "HTTP/1.1 404 Not Found", nullptr},
        {"/list/out-dir/secret", "HTTP/1.1 404 Not Found", nullptr},
        // Out and back in: the real path lies below the root.
        {"/list/out-dir/root/page.html", "HTTP/1.1 200 OK", "page.html"},
        {"/list/out-dir/root/pw", "HTTP/1.1 403 Forbidden", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        const std::string reply = get(host, c.uri);
        EXPECT_EQ(c.status, statusLine(reply));
        EXPECT_EQ(std::string::npos, reply.find(kSecret));
        EXPECT_EQ(std::string::npos, reply.find("user:realm"));
        if (c.body) {
            EXPECT_NE(std::string::npos, body(reply).find(c.body)) << reply;
        }
    }
}

// The root is the directory it names at each request: a link turned
// elsewhere, or a directory put in its place, serves the new files.
TEST_F(StaticFiles, ARootReplacedIsServedFromItsNewPlace)
{
    const std::string first = dir.path() + "/first";
    const std::string second = dir.path() + "/second";
    const std::string served = dir.path() + "/served";
    for (const std::string& d : {first, second}) mkdir(d.c_str(), 0755);
    std::ofstream(first + "/f") << "one";
    std::ofstream(second + "/f") << "two";
    ASSERT_EQ(0, symlink(first.c_str(), served.c_str()));
    TestHost host({"-ports", "0", "-root", served});
    ASSERT_GT(host.port(), 0) << host.errors();
    EXPECT_EQ("one", body(get(host, "/f")));

    ASSERT_EQ(0, unlink(served.c_str()));
    ASSERT_EQ(0, symlink(second.c_str(), served.c_str()));
    EXPECT_EQ("two", body(get(host, "/f")));

    ASSERT_EQ(0, rename(second.c_str(), (second + ".old").c_str()));
    mkdir(second.c_str(), 0755);
    std::ofstream(second + "/f") << "three";
    EXPECT_EQ("three", body(get(host, "/f")));

    // A root that is gone serves nothing.
    ASSERT_EQ(0, rename(second.c_str(), (second + ".gone").c_str()));
    EXPECT_EQ("HTTP/1.1 404 Not Found", statusLine(get(host, "/f")));
}

// A root reached through links still leads to its directory after a
// directory above it moved (the link following it), while a new directory
// took the old real path: the root's own files are served, not the newcomer's.
TEST_F(StaticFiles, ARootsOldRealPathTakenByAnotherDirectoryIsNotServed)
{
    const std::string data = dir.path() + "/data";
    const std::string outer = dir.path() + "/outer";
    const std::string base = dir.path() + "/base";
    ASSERT_EQ(0, mkdir(data.c_str(), 0755));
    ASSERT_EQ(0, mkdir((data + "/a").c_str(), 0755));
    std::ofstream(data + "/a/f") << "inside";
    ASSERT_EQ(0, symlink(data.c_str(), outer.c_str()));
    ASSERT_EQ(0, symlink((outer + "/a").c_str(), base.c_str()));
    TestHost host({"-ports", "0", "-root", base});
    ASSERT_GT(host.port(), 0) << host.errors();
    EXPECT_EQ("inside", body(get(host, "/f")));

    ASSERT_EQ(0, rename(data.c_str(), (data + "2").c_str()));
    ASSERT_EQ(0, unlink(outer.c_str()));
    ASSERT_EQ(0, symlink((data + "2").c_str(), outer.c_str()));
    ASSERT_EQ(0, mkdir(data.c_str(), 0755));
    ASSERT_EQ(0, mkdir((data + "/a").c_str(), 0755));
    std::ofstream(data + "/a/f") << "outside";
    EXPECT_EQ("inside", body(get(host, "/f")));
}

// A file below the root is found without looking at the directories above
// the root: the root is resolved ahead, not on every request.
TEST_F(StaticFiles, ServingLooksAtNothingAboveTheRoot)
{
    KW_SKIP_WITHOUT_TOOL("strace");
    const std::string trace = dir.path() + "/trace";
    TestHost host({"-ports", "0", "-root", root}, "", "", -1,
                  {toolOnPath("strace"), "-f", "-qq", "-e", "trace=%file", "-o", trace});
    if (host.port() <= 0) KW_SKIP_UNAVAILABLE("the host does not run under strace here: " << host.errors());
    EXPECT_EQ("HTTP/1.1 200 OK", statusLine(get(host, "/file1000")));
    get(host, "/kw-trace-start");
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(get(host, "/file1000")));
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(get(host, "/list/small")));
        EXPECT_EQ("HTTP/1.1 200 OK", statusLine(get(host, "/idx/")));
    }
    get(host, "/kw-trace-end");
    host.stop();

    // Every directory above the root, by the name given and by its real name.
    char resolved[PATH_MAX];
    ASSERT_NE(nullptr, realpath(root.c_str(), resolved));
    std::vector<std::string> above;
    for (const std::string& name : {root, std::string(resolved)})
        for (std::size_t slash = name.rfind('/'); slash != std::string::npos && slash > 0;
             slash = name.rfind('/', slash - 1))
            above.push_back("\"" + name.substr(0, slash) + "\"");
    above.push_back("\"/\"");
    const std::vector<std::string> lines = traceBetween(readFile(trace), "/kw-trace-start", "/kw-trace-end");
    ASSERT_FALSE(lines.empty()) << readFile(trace);
    for (const std::string& line : lines)
        for (const std::string& name : above) EXPECT_EQ(std::string::npos, line.find(name)) << line;
}

namespace {

// Bytes that differ from their neighbours' at every offset, so that a piece
// sent twice, left out or sent from the wrong place shows.
std::string largeData(std::size_t size)
{
    std::string data(size, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : data) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x >> 24);
    }
    return data;
}

void writeData(const std::string& path, const std::string& data)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}

std::string http_date_of(std::time_t when)
{
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// The host as a large file may meet it: over a plain socket, where the
// system may refuse to send the file itself (from the start, or after its
// first call: the tracer answers for the system), and over TLS.
struct LargeFileHost {
    const char* name;
    bool tls;
    const char* refusal; // what the tracer makes of sendfile, or null
};
const LargeFileHost kLargeFileHosts[] = {
    {"http", false, nullptr},
    {"http, sendfile refused", false, "sendfile:error=ENOSYS"},
    {"http, sendfile refused after its first call", false, "sendfile:error=EINVAL:when=2+"},
    {"https", true, nullptr},
};

// The sum of the results of the named calls in an "strace" output, and how
// many calls returned more than nothing.
std::pair<unsigned long long, int> traced(const std::vector<std::string>& lines, const std::string& call)
{
    unsigned long long sum = 0;
    int calls = 0;
    const std::regex returned("^(?:\\d+ +)?" + call + "\\(.* = (\\d+)$");
    std::smatch m;
    for (const std::string& line : lines)
        if (std::regex_search(line, m, returned) && std::stoull(m[1]) > 0) {
            sum += std::stoull(m[1]);
            ++calls;
        }
    return {sum, calls};
}

} // namespace

// A file of many pieces reaches the client byte for byte, whole and in ranges
// across the pieces, on a kept-alive connection that serves the next request
// after it; a file that shrinks while it is sent ends the connection after
// what it still had, and one that grows is sent as it was when asked for.
TEST_F(StaticFiles, LargeFilesAreSentAsTheyAre)
{
    KW_SKIP_WITHOUT_TOOL("strace");
    const TestCertificates certs;
    const std::size_t size = (3u << 20) + 12345;
    const std::string data = largeData(size);
    writeData(root + "/large.bin", data);
    const std::string small = readFile(root + "/file1000");
    struct stat st {};
    ASSERT_EQ(0, stat((root + "/large.bin").c_str(), &st));
    const std::string modified = http_date_of(st.st_mtime);
    const struct {
        const char* method;
        const char* headers;
        const char* status;
        std::string body; // of a reply that has one
        std::string content_range;
    } requests[] = {
        {"GET", "", "HTTP/1.1 200 OK", data, ""},
        {"GET", "Range: bytes=65530-300000\r\n", "HTTP/1.1 206 Partial Content", data.substr(65530, 234471),
         "bytes 65530-300000/" + std::to_string(size)},
        {"GET", "Range: bytes=1048575-2097152\r\n", "HTTP/1.1 206 Partial Content", data.substr(1048575, 1048578),
         "bytes 1048575-2097152/" + std::to_string(size)},
        {"GET", "Range: bytes=-1000001\r\n", "HTTP/1.1 206 Partial Content", data.substr(size - 1000001),
         "bytes " + std::to_string(size - 1000001) + "-" + std::to_string(size - 1) + "/" + std::to_string(size)},
        {"HEAD", "", "HTTP/1.1 200 OK", "", ""},
        {"GET", "If-Modified-Since: %s\r\n", "HTTP/1.1 304 Not Modified", "", ""},
        {"GET", "Range: bytes=70000-\r\n", "HTTP/1.1 206 Partial Content", data.substr(70000),
         "bytes 70000-" + std::to_string(size - 1) + "/" + std::to_string(size)},
    };
    const Client::Transport plain = Client::Transport::Plain;
    for (const LargeFileHost& h : kLargeFileHosts) {
        SCOPED_TRACE(h.name);
        std::vector<std::string> args{"-ports", h.tls ? "0s" : "0", "-root", root};
        if (h.tls) args.insert(args.end(), {"-ssl_cert", certs.keyAndCertificateFile()});
        const std::string trace = dir.path() + "/trace";
        std::vector<std::string> wrapper;
        if (h.refusal)
            wrapper = {toolOnPath("strace"), "-f", "-qq", "-e", "trace=sendfile", "-e",
                       std::string("inject=") + h.refusal, "-o", trace};
        TestHost host(args, "", "", -1, wrapper);
        ASSERT_GT(host.port(), 0) << host.errors();
        const Client::Transport transport = h.tls ? Client::Transport::Tls : plain;

        // One connection for all, each reply framed right for the next.
        Client client(host.port(), 20, transport);
        ASSERT_TRUE(client.connected());
        for (const auto& r : requests) {
            SCOPED_TRACE(std::string(r.method) + " " + r.headers);
            char headers[256];
            std::snprintf(headers, sizeof headers, r.headers, modified.c_str());
            client.send(std::string(r.method) + " /large.bin HTTP/1.1\r\n" + headers + "\r\n");
            const bool bodyless = std::string(r.method) == "HEAD" || std::string(r.status).find("304") != std::string::npos;
            const std::string reply = bodyless ? client.readHead() : client.readReply();
            EXPECT_EQ(r.status, statusLine(reply));
            EXPECT_EQ(r.content_range, header(reply, "Content-Range"));
            if (!bodyless) {
                EXPECT_EQ(std::to_string(r.body.size()), header(reply, "Content-Length"));
                EXPECT_TRUE(body(reply) == r.body) << body(reply).size() << " bytes";
            }
        }
        client.send("GET /file1000 HTTP/1.1\r\n\r\n");
        EXPECT_EQ(small, body(client.readReply()));
        if (h.refusal) {
            host.stop();
            EXPECT_NE(std::string::npos, readFile(trace).find("(INJECTED)")) << readFile(trace);
        }
    }
}

// A file that shrinks while it is sent ends the connection after what it
// still held: its reply is cut, never kept open as if the rest would come,
// nor followed by another reply that the client would take for the rest. One
// that grows is sent at the length its reply gave, and the connection serves
// the next request.
TEST_F(StaticFiles, LargeFileThatChangesWhileSent)
{
    KW_SKIP_WITHOUT_TOOL("strace");
    const TestCertificates certs;
    // Larger than every buffer between the host and the client together: the
    // host's send buffer (4 MiB at most by default), the client's receive
    // buffer, fixed below, and a piece of the host's own.
    const std::size_t size = 16u << 20;
    const std::size_t shrunk = 1u << 20;
    const std::string data = largeData(size);
    const std::string small = readFile(root + "/file1000");
    for (const LargeFileHost& h : kLargeFileHosts) {
        SCOPED_TRACE(h.name);
        std::vector<std::string> args{"-ports", h.tls ? "0s" : "0", "-root", root};
        if (h.tls) args.insert(args.end(), {"-ssl_cert", certs.keyAndCertificateFile()});
        std::vector<std::string> wrapper;
        if (h.refusal)
            wrapper = {toolOnPath("strace"), "-f", "-qq", "-e", "trace=sendfile", "-e",
                       std::string("inject=") + h.refusal, "-o", "/dev/null"};
        TestHost host(args, "", "", -1, wrapper);
        ASSERT_GT(host.port(), 0) << host.errors();
        const Client::Transport transport = h.tls ? Client::Transport::Tls : Client::Transport::Plain;
        {
            SCOPED_TRACE("shrinks");
            writeData(root + "/large.bin", data);
            // A client that waits for the rest of a reply kept open fails in 5 s.
            Client client(host.port(), 5, transport, 256 * 1024);
            client.send("GET /large.bin HTTP/1.1\r\n\r\n");
            ASSERT_TRUE(client.receive(65536));
            ASSERT_EQ(0, truncate((root + "/large.bin").c_str(), static_cast<off_t>(shrunk)));
            const std::string reply = client.readReply();
            EXPECT_TRUE(client.ended()) << "the connection stays open after a cut reply";
            EXPECT_EQ(std::to_string(size), header(reply, "Content-Length"));
            const std::string got = body(reply);
            EXPECT_LT(got.size(), size);
            ASSERT_GE(got.size(), shrunk);
            EXPECT_TRUE(got.compare(0, shrunk, data, 0, shrunk) == 0);
        }
        {
            SCOPED_TRACE("grows");
            const std::string before = data.substr(0, 2u << 20);
            writeData(root + "/large.bin", before);
            Client client(host.port(), 20, transport);
            client.send("GET /large.bin HTTP/1.1\r\n\r\n");
            ASSERT_TRUE(client.receive(65536));
            std::ofstream(root + "/large.bin", std::ios::binary | std::ios::app) << data.substr(0, 1u << 20);
            EXPECT_TRUE(body(client.readReply()) == before);
            client.send("GET /file1000 HTTP/1.1\r\n\r\n");
            EXPECT_EQ(small, body(client.readReply()));
        }
    }
}

// A large file goes to a plain client by the system's copy from the file to
// the socket, whole, however often the socket takes only part; over TLS it
// is read in large pieces, not a few pages at a time.
TEST_F(StaticFiles, LargeFilesMoveInLargePieces)
{
    KW_SKIP_WITHOUT_TOOL("strace");
    const TestCertificates certs;
    const std::size_t size = (2u << 20) + 777;
    const std::string data = largeData(size);
    writeData(root + "/large.bin", data);
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "https" : "http");
        const std::string trace = dir.path() + "/trace";
        std::vector<std::string> args{"-ports", tls ? "0s" : "0", "-root", root};
        if (tls) args.insert(args.end(), {"-ssl_cert", certs.keyAndCertificateFile()});
        TestHost host(args, "", "", -1,
                      {toolOnPath("strace"), "-f", "-qq", "-e", "trace=%file,read,sendfile", "-o", trace});
        if (host.port() <= 0) KW_SKIP_UNAVAILABLE("the host does not run under strace here: " << host.errors());
        const Client::Transport transport = tls ? Client::Transport::Tls : Client::Transport::Plain;
        auto fetch = [&](const std::string& uri) {
            Client client(host.port(), 20, transport);
            client.send("GET " + uri + " HTTP/1.1\r\nConnection: close\r\n\r\n");
            return client.readReply();
        };
        fetch("/kw-trace-start");
        EXPECT_TRUE(body(fetch("/large.bin")) == data);
        fetch("/kw-trace-end");
        host.stop();
        const std::vector<std::string> lines = traceBetween(readFile(trace), "/kw-trace-start", "/kw-trace-end");
        const auto [sent, sendfiles] = traced(lines, "sendfile");
        const auto [read, reads] = traced(lines, "read");
        if (!tls) {
            EXPECT_EQ(size, sent);
            EXPECT_EQ(0, reads) << "no byte of the body passes the host's memory";
        } else {
            EXPECT_EQ(0, sendfiles);
            EXPECT_EQ(size, read);
            EXPECT_LE(reads, 2 * static_cast<int>(size / (128 * 1024)) + 2) << readFile(trace);
        }
    }
}
