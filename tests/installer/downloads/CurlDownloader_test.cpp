#include "installer/downloads/CurlDownloader.h"

#include "installer/downloads/http_error.h"
#include "common/Address.h"
#include "common/Redact.h"
#include "common/SourceUrl.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestCertificates.h"
#include "tests/installer/downloads/DownloadTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <streambuf>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const int defaultRetries = 3;

// The libcurl releases a download meets: the one installed, and 7.76.1 (the
// one RedHat 9 ships), which knows the protocols a transfer may use only as
// masks. The installer's tests reach libcurl through a stand-in that answers
// as the release KW_TEST_LIBCURL names (tests/installer/downloads/libcurl_as_older.cpp).
struct LibcurlRelease {
    const char* name;
    const char* as;  // empty: the installed one
};
const LibcurlRelease libcurlReleases[] = {{"the installed libcurl", ""}, {"libcurl 7.76.1", "7.76.1"}};

// Empty when the curl_easy_setopt that the program's calls reach answers as
// the stand-in does for KW_TEST_LIBCURL=7.76.1 (it refuses the protocols
// given by name, which that release does not know); else what it answered. A
// build whose linker dropped the stand-in would run every row on the installed
// libcurl alone, and pass them without testing a thing.
std::string standInUnanswered()
{
    const ScopedEnvironment older("KW_TEST_LIBCURL", "7.76.1");
    // Looked up as the program's own calls are bound, by the loader's order.
    using Setopt = CURLcode (*)(CURL*, CURLoption, ...);
    const auto setopt = reinterpret_cast<Setopt>(::dlsym(RTLD_DEFAULT, "curl_easy_setopt"));
    if (!setopt) return "no curl_easy_setopt is loaded";
    const std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle) return "libcurl gives no handle";
    const CURLcode code = setopt(handle.get(), CURLOPT_PROTOCOLS_STR, "http");
    if (code == CURLE_UNKNOWN_OPTION) return std::string();
    return std::string("the protocols by name were answered \"") + curl_easy_strerror(code) +
           "\": the tests do not reach libcurl through the stand-in (linked after libcurl, or not at all)";
}

std::unique_ptr<ScopedEnvironment> answeringAs(const LibcurlRelease& release)
{
    return *release.as ? std::make_unique<ScopedEnvironment>("KW_TEST_LIBCURL", release.as)
                       : std::make_unique<ScopedEnvironment>("KW_TEST_LIBCURL");
}

// A served directory with one file, "file.bin", and the settings that make
// retries instant.
class CurlDownloaderTest : public ::testing::Test {
protected:
    CurlDownloaderTest() { writeTestFile(root.path() + "/dir/file.bin", content); }

    static std::unique_ptr<CurlDownloader> downloaderFor(const std::string& name,
                                                         const std::vector<std::string>& baseUrls,
                                                         int retries = defaultRetries)
    {
        auto downloader = std::make_unique<CurlDownloader>(name, retries);
        for (const std::string& url : baseUrls) downloader->addBaseUrl(url);
        return downloader;
    }

    // Raises what the download raises; returns the body otherwise.
    static std::string fetch(Downloader& downloader)
    {
        std::ostringstream out;
        downloader.download(out);
        return out.str();
    }

    const std::string content = std::string(20000, 'k') + "end";
    TempDir root;
    QuickDownloads quick;
};

}  // namespace

TEST_F(CurlDownloaderTest, FetchesTheFileAndReportsItsBytes)
{
    HttpTestServer server(root.path());
    CurlDownloader downloader(std::string("file.bin"), defaultRetries);
    downloader.addBaseUrl(server.baseUrl() + "dir");
    EXPECT_EQ(downloader.baseUrls().front().text(), server.baseUrl() + "dir/");

    std::ostringstream out;
    out << "kept:";
    downloader.download(out);
    EXPECT_EQ(out.str(), "kept:" + content);
    EXPECT_EQ(downloader.bytes()->value(), content.size());
    EXPECT_EQ(downloader.bytes()->maximum(), content.size());
    EXPECT_EQ(downloader.attempts()->value(), 0u);
    EXPECT_EQ(downloader.peerAddress(), "127.0.0.1");
    EXPECT_TRUE(quick.waits().empty());
    EXPECT_THAT(server.requests(), ElementsAre("GET /dir/file.bin"));
}

// The default retry count gives four attempts with waits of 3, 7 and 15 seconds,
// counted down second by second in the attempts text; a server that answers 500
// every time ends in an http_error with that status.
TEST_F(CurlDownloaderTest, RetriesWithGrowingWaitsThenFailsWithTheStatus)
{
    HttpTestServer server(root.path(), {{"/dir/file.bin", "status", "500"}});
    auto downloader = downloaderFor("file.bin", {server.baseUrl() + "dir/"});
    auto recorder = std::make_shared<TextRecorder>(downloader->attempts());
    downloader->attempts()->addObserver(recorder);

    try {
        fetch(*downloader);
        ADD_FAILURE() << "no error raised";
    } catch (const http_error& failure) {
        EXPECT_EQ(failure.status(), 500);
        EXPECT_EQ(failure.url(), server.baseUrl() + "dir/file.bin");
        expectCodes(failure, {1, 2, 1, 2});
        EXPECT_THAT(failure.text(), HasSubstr("Failed to download the file " + server.baseUrl() +
                                              "dir/file.bin (127.0.0.1):\n"));
        EXPECT_THAT(failure.text(), HasSubstr("500"));
    }
    EXPECT_EQ(server.requests().size(), 4u);
    EXPECT_EQ(quick.waits().size(), 25u);
    EXPECT_EQ(quick.totalWait(), 25);
    EXPECT_EQ(downloader->attempts()->value(), 3u);
    EXPECT_EQ(downloader->attempts()->maximum(), 3u);

    // The countdown of the first wait, then the text cleared for attempt 2.
    ASSERT_GE(recorder->texts.size(), 4u);
    EXPECT_THAT(recorder->texts[0], HasSubstr(". Will retry in 3 second(s)..."));
    EXPECT_THAT(recorder->texts[1], HasSubstr(". Will retry in 2 second(s)..."));
    EXPECT_THAT(recorder->texts[2], HasSubstr(". Will retry in 1 second(s)..."));
    EXPECT_EQ(recorder->texts[3], "");
    EXPECT_THAT(recorder->texts[4], HasSubstr(". Will retry in 7 second(s)..."));
}

TEST_F(CurlDownloaderTest, SucceedsOnceTheServerRecovers)
{
    HttpTestServer server(root.path(), {{"/dir/file.bin", "fail-then-serve", "2"}});
    auto downloader = downloaderFor("file.bin", {server.baseUrl() + "dir/"});
    EXPECT_EQ(fetch(*downloader), content);
    EXPECT_EQ(server.requests().size(), 3u);
    EXPECT_EQ(quick.totalWait(), 3 + 7);
    EXPECT_EQ(downloader->attempts()->value(), 2u);
}

// A server that says the file is not there loses its base URL at once: with no
// other base URL left the download fails without a wait.
TEST_F(CurlDownloaderTest, RefusingStatusDropsTheOnlyBaseUrlWithoutWaiting)
{
    for (const char* status : {"401", "402", "403", "404", "418"}) {
        SCOPED_TRACE(status);
        HttpTestServer server(root.path(), {{"/dir/file.bin", "status", status}});
        QuickDownloads counted;
        auto downloader = downloaderFor("file.bin", {server.baseUrl() + "dir/"});
        try {
            fetch(*downloader);
            ADD_FAILURE() << "no error raised";
        } catch (const http_error& failure) {
            EXPECT_EQ(failure.status(), std::stol(status));
        }
        EXPECT_TRUE(downloader->baseUrls().empty());
        EXPECT_TRUE(counted.waits().empty());
        EXPECT_EQ(server.requests().size(), 1u);
    }
}

TEST_F(CurlDownloaderTest, RefusingBaseUrlIsDroppedAndTheNextOneUsed)
{
    HttpTestServer server(root.path());
    auto downloader = downloaderFor("file.bin", {server.baseUrl() + "elsewhere/", server.baseUrl() + "dir/"});
    EXPECT_EQ(fetch(*downloader), content);
    EXPECT_THAT(server.requests(), ElementsAre("GET /elsewhere/file.bin", "GET /dir/file.bin"));
    ASSERT_EQ(downloader->baseUrls().size(), 1u);
    EXPECT_EQ(downloader->baseUrls().front().text(), server.baseUrl() + "dir/");
    EXPECT_EQ(quick.totalWait(), 3);
}

// Without an HTTP status the failure is a plain error, never an http_error: a
// refused connection (HTTP and FTP alike) and a transfer that stops short.
TEST_F(CurlDownloaderTest, FailureWithoutHttpStatusIsPlainError)
{
    HttpTestServer server(root.path(), {{"/dir/file.bin", "truncate", "100"}});
    // A port that was free a moment ago: nothing listens there.
    int closedPort = 0;
    {
        HttpTestServer gone(root.path());
        closedPort = gone.port();
    }
    const std::string closed = "127.0.0.1:" + std::to_string(closedPort) + "/";
    const std::vector<std::string> baseUrls = {"http://" + closed, "ftp://" + closed, server.baseUrl() + "dir/"};
    for (const std::string& baseUrl : baseUrls) {
        SCOPED_TRACE(baseUrl);
        auto downloader = downloaderFor("file.bin", {baseUrl}, 1);
        try {
            fetch(*downloader);
            ADD_FAILURE() << "no error raised";
        } catch (const http_error& failure) {
            ADD_FAILURE() << "an http_error: " << failure;
        } catch (const error& failure) {
            expectCodes(failure, {4, 1, 1, 2});
            EXPECT_THAT(failure.text(), HasSubstr("Failed to download the file " + baseUrl + "file.bin ("));
        }
        EXPECT_EQ(downloader->attempts()->value(), 1u);
    }
}

// An attempt that completes with fewer bytes than an earlier, failed attempt
// delivered is not trusted: it counts as failed and is retried.
TEST_F(CurlDownloaderTest, CompleteButShorterAttemptCountsAsFailed)
{
    HttpTestServer server(root.path(), {{"/dir/file.bin", "truncate", "100"}});
    // The first attempt gets 100 bytes of the long file and breaks off; then
    // the server's file shrinks to 50 bytes, which it sends whole.
    DownloadSeam seam = DownloadSeam::current();
    seam.sleep = [this](std::chrono::seconds) { writeTestFile(root.path() + "/dir/file.bin", std::string(50, 's')); };
    const DownloadSeam::Override shrinking(seam);
    auto downloader = downloaderFor("file.bin", {server.baseUrl() + "dir/"});
    expectError([&] { fetch(*downloader); }, {4, 1, 1, 2},
                HasSubstr("file.bin (127.0.0.1):\nUnexpected size of file\n"));
    EXPECT_EQ(server.requests().size(), 4u);
}

// A body fetched into memory has a time limit of its own: a transfer that
// goes on, fast enough for the low-speed limit, fails when it is reached.
TEST_F(CurlDownloaderTest, DownloadUrlEndsAtItsTimeLimit)
{
    writeTestFile(root.path() + "/slow.bin", std::string(maxUrlBodySize, 'x'));
    HttpTestServer server(root.path(), {{"/slow.bin", "slow", "2000"}});
    DownloadSeam seam = DownloadSeam::current();
    seam.urlBodyTimeout = std::chrono::seconds(1);
    const DownloadSeam::Override limited(seam);
    expectError([&] { downloadUrl(server.baseUrl() + "slow.bin"); }, {4, 1, 1, 2},
                HasSubstr("Failed to download the file " + server.baseUrl() + "slow.bin:\nOperation timed out"));
}

// A stalled transfer fails by the low-speed limit (one second here) and is
// retried like any other failure.
TEST_F(CurlDownloaderTest, StalledTransferFailsByTheLowSpeedLimit)
{
    HttpTestServer server(root.path(), {{"/dir/file.bin", "slow", "100"}});
    auto downloader = downloaderFor("file.bin", {server.baseUrl() + "dir/"}, 1);
    expectError([&] { fetch(*downloader); }, {4, 1, 1, 2}, HasSubstr("file.bin (127.0.0.1):\n"));
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(quick.totalWait(), 3);
}

// The downloader follows redirects only to the protocols it allows: a redirect to
// a local file is refused at once, without retries, and nothing of it is read.
TEST_F(CurlDownloaderTest, RedirectToLocalFileIsRefusedAtOnce)
{
    writeTestFile(root.path() + "/secret", "local secret");
    HttpTestServer server(root.path(), {{"/dir/file.bin", "redirect", "file://" + root.path() + "/secret"}});
    auto downloader = downloaderFor("file.bin", {server.baseUrl() + "dir/"});
    std::ostringstream out;
    expectError([&] { downloader->download(out); }, {4, 1, 1, 2}, HasSubstr("Failed to download the file"));
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(quick.waits().empty());
    EXPECT_EQ(server.requests().size(), 1u);
}

// One redirect is followed, never to a weaker channel: a download begun over
// HTTPS goes on only over HTTPS, and FTP is never a target. A refused redirect
// fails at once, without retries, says where it led, and nothing is asked of
// or read from its target.
TEST_F(CurlDownloaderTest, RedirectNeverLeavesHttpsNorLeadsToFtp)
{
    ASSERT_EQ(standInUnanswered(), "");
    const TestCertificates certificates;
    QuickDownloads trusting(certificates.caFile());
    const std::string moved = "the file that moved";
    writeTestFile(root.path() + "/moved/file.bin", moved);
    HttpTestServer plainTarget(root.path());
    HttpTestServer secureTarget(root.path(), {}, &certificates);
    const std::string toPlain = plainTarget.baseUrl() + "moved/file.bin";
    const std::string toSecure = secureTarget.baseUrl() + "moved/file.bin";
    const std::string toFtp = "ftp://127.0.0.1:" + std::to_string(plainTarget.port()) + "/moved/file.bin";
    const std::string onlyHttps = "a download begun over HTTPS is redirected only to HTTPS";
    const std::string onlyHttp = "a download is redirected only to HTTP or HTTPS";
    struct Case {
        const char* name;
        bool fromHttps;
        std::string target;
        std::string refusal;  // empty: followed
    };
    const Case cases[] = {
        {"https to http", true, toPlain, onlyHttps}, {"https to ftp", true, toFtp, onlyHttps},
        {"http to ftp", false, toFtp, onlyHttp},     {"https to https", true, toSecure, ""},
        {"http to http", false, toPlain, ""},        {"http to https", false, toSecure, ""},
    };
    for (const LibcurlRelease& release : libcurlReleases) {
        SCOPED_TRACE(release.name);
        const auto libcurl = answeringAs(release);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            HttpTestServer origin(root.path(), {{"/dir/file.bin", "redirect", c.target}},
                                  c.fromHttps ? &certificates : nullptr);
            std::unique_ptr<CurlDownloader> downloader;
            ASSERT_EQ(textOrError([&] {
                          downloader = downloaderFor("file.bin", {origin.baseUrl() + "dir/"});
                          return std::string();
                      }),
                      "");
            std::ostringstream out;
            if (c.refusal.empty()) {
                downloader->download(out);
                EXPECT_EQ(out.str(), moved);
            } else {
                expectError([&] { downloader->download(out); }, {4, 1, 1, 2},
                            HasSubstr("The server redirected the download to " + c.target + ", which is refused: " +
                                      c.refusal));
                EXPECT_EQ(out.str(), "");
                EXPECT_EQ(downloader->attempts()->value(), 0u);
            }
            EXPECT_THAT(origin.requests(), ElementsAre("GET /dir/file.bin"));
        }
    }
    EXPECT_TRUE(trusting.waits().empty());
    // Once for each release: only from http to http, and from either to https.
    EXPECT_THAT(plainTarget.requests(), ElementsAre("GET /moved/file.bin", "GET /moved/file.bin"));
    EXPECT_THAT(secureTarget.requests(), ElementsAre("GET /moved/file.bin", "GET /moved/file.bin",
                                                     "GET /moved/file.bin", "GET /moved/file.bin"));
}

// A libcurl that takes neither the names nor the masks of the protocols a
// transfer may use is never used for a transfer.
TEST_F(CurlDownloaderTest, NoTransferWithoutTheProtocolsSet)
{
    ASSERT_EQ(standInUnanswered(), "");
    HttpTestServer server(root.path());
    const ScopedEnvironment libcurl("KW_TEST_LIBCURL", "no-protocols");
    const std::string setupFailure = "Failed to set up the 'curl' library for the download.\n";
    expectError([&] { downloaderFor("file.bin", {server.baseUrl() + "dir/"}); }, {3, 1, 1, 3}, setupFailure);
    expectError([&] { downloadUrl(server.baseUrl() + "dir/file.bin"); }, {3, 1, 1, 3}, setupFailure);
    EXPECT_TRUE(server.requests().empty());
}

// A stream that takes no more data (a full disk) fails the download at once.
TEST_F(CurlDownloaderTest, FullDiskFailsAtOnceWithNoSpace)
{
    struct FullDisk : std::streambuf {
        std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
        int overflow(int) override { return traits_type::eof(); }
    } full;
    std::ostream out(&full);
    HttpTestServer server(root.path());
    auto downloader = downloaderFor("file.bin", {server.baseUrl() + "dir/"});
    expectError([&] { downloader->download(out); }, {4, 1, 1, 2},
                "Unable to save the downloaded data: there is not enough free disk space.\n");
    EXPECT_TRUE(quick.waits().empty());
    EXPECT_EQ(server.requests().size(), 1u);
}

// HTTPS works against a server whose certificate chains to the trust anchor the
// test gives; without it the certificate does not verify and the download fails
// at once, without retries.
TEST_F(CurlDownloaderTest, HttpsVerifiesTheServerAgainstTheTrustAnchor)
{
    const TestCertificates certificates;
    HttpTestServer server(root.path(), {}, &certificates);
    ASSERT_EQ(server.baseUrl().compare(0, 8, "https://"), 0);
    {
        QuickDownloads trusting(certificates.caFile());
        auto downloader = downloaderFor("file.bin", {server.baseUrl() + "dir/"});
        EXPECT_EQ(fetch(*downloader), content);
    }
    {
        QuickDownloads untrusting;
        auto downloader = downloaderFor("file.bin", {server.baseUrl() + "dir/"});
        expectError([&] { fetch(*downloader); }, {4, 1, 1, 2}, HasSubstr("certificate"));
        EXPECT_TRUE(untrusting.waits().empty());
        EXPECT_EQ(downloader->attempts()->value(), 0u);
    }
    EXPECT_THAT(server.requests(), ElementsAre("GET /dir/file.bin"));
}

// The process-wide proxy carries the download; its password never reaches the log.
TEST_F(CurlDownloaderTest, DownloadsThroughTheProxyWithoutLoggingItsPassword)
{
    HttpTestServer proxy(root.path());
    CapturedLog log;
    setDownloadProxy("127.0.0.1", proxy.port());
    setDownloadProxyAuth("proxy-user", "pr0xy-s3cret");
    auto downloader = downloaderFor("file.bin", {"http://mirror.zarni.example/dir/"});
    std::string body;
    try {
        body = fetch(*downloader);
    } catch (const error& failure) {
        ADD_FAILURE() << failure.text();
    }
    setDownloadProxy("", 0);
    setDownloadProxyAuth("", "");
    EXPECT_EQ(body, content);
    EXPECT_THAT(proxy.requests(), ElementsAre("GET /dir/file.bin"));
    EXPECT_THAT(log.text(), HasSubstr("proxy-user password ***"));
    EXPECT_EQ(log.text().find("pr0xy-s3cret"), std::string::npos) << log.text();
}

// Every character an operator types into a login arrives as typed, through a
// source and a proxy that each demand exactly that login: libcurl takes the
// source's login from the address (percent-encoded, as SourceUrl keeps it) and
// the proxy's from its options, which it percent-decodes ("%41" would reach
// the proxy as "A"). The address typed raw reaches the same login where it
// reads one way; where it reads two ways it is refused and nothing is asked.
// The log shows no form of a password.
TEST_F(CurlDownloaderTest, EveryLoginReachesTheSourceAndTheProxyAsTyped)
{
    struct Case {
        std::string user;
        std::string password;
    };
    std::vector<Case> cases;
    std::string printable;
    for (char c = ' '; c <= '~'; ++c) {
        printable += c;
        cases.push_back({"kw" + std::string(1, c) + "u", "Qp" + std::string(1, c) + "1z"});
    }
    for (const char* password : {"Qp1%41", "%2FQq6", "Qc6$basearch$x", "Qc4://x", "Qc2a@b/c", "12#34", "p\xc3\xa4\xe2\x82\xac\xc3\x9f"})
        cases.push_back({"kwuser", password});
    std::string longPassword;
    while (longPassword.size() < 600) longPassword += printable;
    cases.push_back({"kwuser", longPassword.substr(0, 600)});

    std::vector<std::string> logins, proxyLogins;
    for (const Case& c : cases) {
        logins.push_back(c.user + ":" + c.password);
        proxyLogins.push_back("pu" + c.user + ":" + c.password);
    }
    HttpTestServer source(root.path(), {}, nullptr, 0, {"Authorization"}, logins);
    HttpTestServer proxy(root.path(), {}, nullptr, 0, {"Proxy-Authorization"}, {}, proxyLogins);
    const std::string hostAndPath = "@127.0.0.1:" + std::to_string(source.port()) + "/dir/";
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user + " " + c.password.substr(0, 20));
        setDownloadProxy("127.0.0.1", proxy.port());
        setDownloadProxyAuth("pu" + c.user, c.password);
        const std::string encoded = "http://" + percentEncode(c.user) + ":" + percentEncode(c.password) + hostAndPath;
        const std::string raw = "http://" + c.user + ":" + c.password + hostAndPath;
        const Address rawRead = Address::read(raw);
        const Address::Login rawLogin = rawRead.login();
        const bool rawRefused = rawRead.fault() != Address::Fault::none;
        std::vector<std::string> typed = {encoded};
        if (rawRefused || (rawLogin.user == c.user && rawLogin.password == c.password)) typed.push_back(raw);
        for (const std::string& address : typed) {
            CapturedLog log;
            const bool refused = address == raw && rawRefused;
            std::string body;
            try {
                body = fetch(*downloaderFor("file.bin", {SourceUrl(address).str()}));
                EXPECT_FALSE(refused) << "fetched what reads two ways";
            } catch (const error& failure) {
                EXPECT_TRUE(refused) << failure.text();
                EXPECT_THAT(failure.text(), HasSubstr("ercent-encode"));  // "Percent-encode", or "percent-encoded" mid-sentence
                EXPECT_EQ(failure.text().find(c.password), std::string::npos);
            }
            if (refused) {
                EXPECT_EQ(proxy.requests().size(), asked) << "nothing asked of any host";
            } else {
                EXPECT_EQ(body, content);
                const std::vector<std::string> sourceRequests = source.requests();
                const std::vector<std::string> proxyRequests = proxy.requests();
                ASSERT_FALSE(sourceRequests.empty());
                EXPECT_EQ(sourceRequests.back(),
                          "GET /dir/file.bin Authorization: Basic " + base64Encode(c.user + ":" + c.password));
                EXPECT_EQ(proxyRequests.back(), "GET /dir/file.bin Proxy-Authorization: Basic " +
                                                    base64Encode("pu" + c.user + ":" + c.password));
            }
            asked = proxy.requests().size();
            for (const std::string& form :
                 {c.password, percentEncode(c.password), percentEncode(c.password, HexCase::lower)})
                EXPECT_EQ(log.text().find(form), std::string::npos) << log.text();
        }
    }
    setDownloadProxy("", 0);
    setDownloadProxyAuth("", "");
}

// An address without a login ("@" nowhere before its first "/", "?" or "#")
// reads one way whatever "@" its path, query or fragment holds, also after a
// port or typed without a scheme: it is fetched from its own host, as libcurl
// reads it, and the log names it as typed, with no mask.
TEST_F(CurlDownloaderTest, AnAddressWithoutALoginIsFetchedFromItsHost)
{
    writeTestFile(root.path() + "/pub@x/file.bin", content);
    HttpTestServer server(root.path());
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string base;
        std::string name;
        std::string request;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + port + "/pub@x/", "file.bin", "GET /pub@x/file.bin"},
        {"http://localhost:" + port + "/pub@x/", "file.bin", "GET /pub@x/file.bin"},
        {SourceUrl("127.0.0.1:" + port + "/pub@x/").str(), "file.bin", "GET /pub@x/file.bin"},
        // The server names the path decoded.
        {"http://127.0.0.1:" + port + "/pub%40x/", "file.bin", "GET /pub@x/file.bin"},
        {"http://127.0.0.1:" + port + "/dir/", "file.bin?x@y", "GET /dir/file.bin?x@y"},
        {"http://127.0.0.1:" + port + "/dir/", "file.bin#x@y", "GET /dir/file.bin"},
        {"http://127.0.0.1:" + port + "/dir/", "file.bin?x@y#z@w", "GET /dir/file.bin?x@y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base + c.name);
        CapturedLog log;
        EXPECT_EQ(fetch(*downloaderFor(c.name, {c.base})), content);
        const std::vector<std::string> requests = server.requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back(), c.request);
        EXPECT_THAT(log.text(), HasSubstr(c.base + c.name));
        EXPECT_EQ(log.text().find(redact::mask), std::string::npos) << log.text();
    }
}

TEST_F(CurlDownloaderTest, NoBaseUrlIsAnError)
{
    CurlDownloader downloader(std::string("file.bin"), defaultRetries);
    expectError([&] { fetch(downloader); }, {3, 1, 1, 3},
                "No download locations are specified for the installation source.\n");
}

TEST_F(CurlDownloaderTest, DownloadUrlFetchesIntoMemory)
{
    ASSERT_EQ(standInUnanswered(), "");
    writeTestFile(root.path() + "/large.bin", std::string(maxUrlBodySize + 1, 'x'));
    writeTestFile(root.path() + "/limit.bin", std::string(maxUrlBodySize, 'x'));
    HttpTestServer server(root.path());

    for (const LibcurlRelease& release : libcurlReleases) {
        SCOPED_TRACE(release.name);
        const auto libcurl = answeringAs(release);
        EXPECT_EQ(textOrError([&] {
                      const std::vector<char> body = downloadUrl(server.baseUrl() + "dir/file.bin");
                      return std::string(body.begin(), body.end());
                  }),
                  content);
        EXPECT_EQ(downloadUrl(server.baseUrl() + "limit.bin").size(), maxUrlBodySize);

        expectError([&] { downloadUrl(server.baseUrl() + "large.bin"); }, {4, 1, 1, 2},
                    "Failed to download the file " + server.baseUrl() + "large.bin:\nlarger than " +
                        std::to_string(maxUrlBodySize) + " bytes\n");
        expectError([&] { downloadUrl(server.baseUrl() + "missing.png"); }, {4, 1, 1, 2},
                    HasSubstr("Failed to download the file " + server.baseUrl() + "missing.png:\n"));
        // Only http and https.
        expectError([&] { downloadUrl("ftp://127.0.0.1:" + std::to_string(server.port()) + "/dir/file.bin"); },
                    {4, 1, 1, 2}, HasSubstr("Failed to download the file ftp://"));
        expectError([&] { downloadUrl("file://" + root.path() + "/dir/file.bin"); }, {4, 1, 1, 2},
                    HasSubstr("Failed to download the file file://"));
    }
}

// A download with a size cap ends its transfer once the file passes the cap,
// whether the server announced the size or sends chunks of no announced size,
// on both libcurl releases: at once, without retries, no more than the cap
// written, the cap named. A file of the cap's size passes.
TEST_F(CurlDownloaderTest, TransferEndsOnceTheFilePassesTheSizeCap)
{
    ASSERT_EQ(standInUnanswered(), "");
    const std::uint64_t cap = 1024 * 1024;
    struct Case {
        const char* name;
        const char* behaviour;  // the test server's
        std::uint64_t size;
    };
    const Case cases[] = {
        {"announced, past the cap", "generate", 8 * cap},
        {"in chunks, past the cap", "generate-chunked", 8 * cap},
        {"announced, the cap's size", "generate", cap},
        {"in chunks, the cap's size", "generate-chunked", cap},
    };
    for (const LibcurlRelease& release : libcurlReleases) {
        SCOPED_TRACE(release.name);
        const auto libcurl = answeringAs(release);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            HttpTestServer server(root.path(), {{"/dir/big.inf3", c.behaviour, std::to_string(c.size)}});
            auto downloader = downloaderFor("big.inf3", {server.baseUrl() + "dir/"});
            downloader->setMaxSize(cap);
            std::ostringstream out;
            if (c.size > cap) {
                expectError([&] { downloader->download(out); }, {4, 1, 1, 2},
                            "Failed to download the file " + server.baseUrl() +
                                "dir/big.inf3 (127.0.0.1):\nThe file is larger than 1048576 bytes\n");
                EXPECT_LE(out.str().size(), cap);
                EXPECT_EQ(downloader->attempts()->value(), 0u);
            } else {
                EXPECT_EQ(textOrError([&] { return fetch(*downloader); }).size(), cap);
            }
            const std::vector<std::string> requests = server.requests();
            EXPECT_EQ(std::count(requests.begin(), requests.end(), "GET /dir/big.inf3"), 1);
        }
    }
    EXPECT_TRUE(quick.waits().empty());
}
