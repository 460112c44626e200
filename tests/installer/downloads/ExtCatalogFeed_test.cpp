/*
 * Checks how the extension catalog feed is turned into items and how the curl-based downloader
 * fetches it. Most tests go through `ExtCatalog::Feed::load`, either with a stub downloader that
 * hands over fixed JSON text or with a downloader aimed at a local HTTP test server. The tests
 * cover items that are kept or skipped, whole feeds that are refused, request paths and encoding,
 * password masking in the progress line, and the answer size cap. `QuickDownloads` keeps retry
 * waits and stall timeouts short for the server-backed cases.
 */
#include "installer/downloads/ExtCatalogFeed.h"

#include "installer/downloads/ExtCatalogCurlFeedDownloader.h"
#include "installer/downloads/http_error.h"

#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/TempDir.h"
#include "tests/installer/downloads/DownloadTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

namespace {

// A feed text handed over as it is.
class TextDownloader : public ExtCatalog::IFeedDownloader {
public:
    // Returns the stored text for every request, so feed parsing can be tested without a network.
    explicit TextDownloader(std::string text) : text_(std::move(text)) {}
    std::string download(const std::string& platform, const std::string& version,
                         const std::string& apiVersion) override
    {
        // Records the three request values joined by spaces, so a test can inspect what the feed
        // asked for.
        asked = platform + " " + version + " " + apiVersion;
        return text_;
    }
    std::string asked;

private:
    std::string text_;
};

ExtCatalog::Items parse(const std::string& text)
{
    // The API version is left to the feed itself; callers supply only the platform "unix" and the
    // version "18.0".
    return ExtCatalog::Feed(std::make_shared<TextDownloader>(text)).load("unix", "18.0");
}

std::string item(const std::string& code, const std::string& name, const std::string& url)
{
    // Values are pasted into the JSON unescaped, so arguments must contain no quote or backslash.
    return "{\"code\": \"" + code + "\", \"name\": \"" + name + "\", \"download_url\": \"" + url + "\"}";
}

const std::string kUrl = "https://ext.zarni.example/get/";

}  // namespace

TEST(ExtCatalogFeed, ItemsAreReadAndBadOnesSkipped)
{
    const std::string text = "[" + item("backup", "Backup Manager", kUrl + "backup.zip") + ", " +
                             "{\"name\": \"No URL\", \"code\": \"nourl\", \"extra\": [1, {\"x\": 2}]}, " +
                             item("backup", "Second Backup", kUrl + "other.zip") + ", " +
                             item("a;rm -rf /", "Evil", kUrl + "evil.zip") + ", " +
                             item("local", "Local", "file:///etc/shadow") + ", " +
                             "{\"code\": {\"nested\": 1}, \"name\": \"n\", \"download_url\": \"" + kUrl + "n\"}, " +
                             "\"plain text\", " + item("seo", "", kUrl + "seo.zip?v=1&x=2") + "]";
    // Bad items are logged and skipped instead of failing the load. A duplicate code keeps its
    // first item. An empty name is accepted, which is why "seo" survives. Of the eight entries,
    // only "backup" and "seo" remain.
    CapturedLogLines log(2);
    const ExtCatalog::Items items = parse(text);
    ASSERT_EQ(items.size(), 2u);
    // The first "backup" wins, so the second item's name and URL are dropped.
    EXPECT_EQ(items.at("backup").displayName, "Backup Manager");
    EXPECT_EQ(items.at("backup").downloadUrl, kUrl + "backup.zip");
    EXPECT_EQ(items.at("seo").downloadUrl, kUrl + "seo.zip?v=1&x=2");
    const std::string lines = log.text();
    EXPECT_THAT(lines, HasSubstr("Downloading Extensions Catalog feed...\n"));
    EXPECT_THAT(lines, HasSubstr("Failed to parse Extensions Catalog feed item: No such node (download_url).\n"));
    EXPECT_THAT(lines, HasSubstr("Failed to parse Extensions Catalog feed item: duplicate of 'code' attribute has "
                                 "been detected.\n"));
    EXPECT_THAT(lines, HasSubstr("the 'code' attribute is not a plain name: \"a;rm -rf /\""));
    EXPECT_THAT(lines, HasSubstr("the 'download_url' attribute of 'local' is not an http(s) URL"));
    EXPECT_THAT(lines, HasSubstr("the 'code' attribute is not a plain name: \"\""));
    EXPECT_THAT(lines, HasSubstr("Failed to parse Extensions Catalog feed item: No such node (download_url).\n"));
}

TEST(ExtCatalogFeed, EmptyAndBrokenFeeds)
{
    EXPECT_THAT(parse("[]"), IsEmpty());
    EXPECT_THAT(parse("  [ ]\n"), IsEmpty());
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"not JSON", "<html>not json</html>"},
        {"cut short", "[" + item("a", "A", kUrl)},
        {"an object", "{\"code\": \"a\"}"},
        {"a string", "\"text\""},
        {"too deep", std::string(100000, '[') + std::string(100000, ']')},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every broken text, including 100000 nested brackets and empty input, raises the same
        // parse error with codes {4, 1, 1, 2}.
        expectError([&] { parse(c.text); }, {4, 1, 1, 2}, HasSubstr("Failed to parse Extensions Catalog feed: "));
    }
}

TEST(ExtCatalogFeed, ANullDownloaderIsAnInternalError)
{
    // A missing downloader, an empty base URL, or an empty base in `requestPath` are each reported
    // as an internal error with codes {3, 1, 1, 3}.
    expectError([] { ExtCatalog::Feed(std::shared_ptr<ExtCatalog::IFeedDownloader>()); }, {3, 1, 1, 3},
                HasSubstr("An internal error occurred"));
    expectError([] { ExtCatalog::CurlFeedDownloader("", 3); }, {3, 1, 1, 3}, HasSubstr("An internal error occurred"));
    expectError([] { ExtCatalog::CurlFeedDownloader::requestPath("", "1", "v4"); }, {3, 1, 1, 3},
                HasSubstr("An internal error occurred"));
}

// The request below the base URL, with one "/" whether or not the base ends
// with one, and its values percent-encoded.
TEST(ExtCatalogCurlFeedDownloader, RequestsTheFeedOfTheVersion)
{
    TempDir root;
    writeTestFile(root.path() + "/catalog/api/v4/packages",
                  "[" + item("backup", "Backup Manager", kUrl + "backup.zip") + "]");
    HttpTestServer server(root.path());
    QuickDownloads quick;
    CapturedLogLines log;
    // The same base is given with and without a trailing "/". Both must produce an identical
    // request, which the two equal entries below confirm.
    const std::string bases[] = {server.baseUrl() + "catalog", server.baseUrl() + "catalog/"};
    for (const std::string& base : bases) {
        SCOPED_TRACE(base);
        // The space and the "&" in the version are percent-encoded as %20 and %26, so the version
        // stays one query value.
        const ExtCatalog::Items items = ExtCatalog::Feed(base, 3).load("unix", "18.0 beta&x");
        EXPECT_THAT(items, ElementsAre(Pair("backup", ::testing::_)));
    }
    EXPECT_THAT(server.requests(),
                ElementsAre("GET /catalog/api/v4/packages?platform=unix&version=18.0%20beta%26x&kw-compatible",
                            "GET /catalog/api/v4/packages?platform=unix&version=18.0%20beta%26x&kw-compatible"));
    EXPECT_THAT(log.text(), HasSubstr("Debug: download extension catalog feed: " + server.baseUrl() +
                                      "catalog/api/v4/packages?platform=unix&version=18.0%20beta%26x&kw-compatible\n"));
}

// The progress line names the feed with its password masked, however the
// feed's address is typed: the log's own mask sees only a login after a scheme.
TEST(ExtCatalogCurlFeedDownloader, TheProgressLineMasksTheFeedsPassword)
{
    TempDir root;
    writeTestFile(root.path() + "/catalog/api/v4/packages", "[]");
    HttpTestServer server(root.path());
    QuickDownloads quick;
    // Strips the scheme, so the second case gives the feed address as login@host:port/path.
    const std::string hostAndPort = server.baseUrl().substr(std::string("http://").size());
    const struct {
        const char* name;
        std::string feed;
        std::string shown;
    } cases[] = {
        {"with a scheme", "http://kwuser:Qs0plain@" + hostAndPort + "catalog",
         "http://kwuser:***@" + hostAndPort + "catalog/api/v4/packages?platform=unix&version=18.0&kw-compatible"},
        {"without a scheme", "kwuser:Qs0plain@" + hostAndPort + "catalog",
         "kwuser:***@" + hostAndPort + "catalog/api/v4/packages?platform=unix&version=18.0&kw-compatible"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two captures are checked: the console text and the logged lines. The password must
        // appear in neither of them.
        CapturedLog shown(0);
        CapturedLogLines logged(2);
        EXPECT_THAT(ExtCatalog::Feed(c.feed, 3).load("unix", "18.0"), IsEmpty());
        // The masked address is followed by ": " in the progress line, whether or not the address
        // had a scheme.
        EXPECT_THAT(logged.text(), HasSubstr(c.shown + ": "));
        EXPECT_THAT(logged.text(), ::testing::Not(HasSubstr("Qs0plain")));
        EXPECT_THAT(shown.text(), ::testing::Not(HasSubstr("Qs0plain")));
    }
    // One request per case, so masking does not change what is sent.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(ExtCatalogCurlFeedDownloader, RefusedAndOverSizeAnswers)
{
    TempDir root;
    // One byte over the cap, so the size check must refuse it.
    writeTestFile(root.path() + "/big/api/v4/packages",
                  std::string(ExtCatalog::CurlFeedDownloader::maxAnswerSize + 1, ' '));
    writeTestFile(root.path() + "/fits/api/v4/packages",
                  "[" + std::string(ExtCatalog::CurlFeedDownloader::maxAnswerSize - 2, ' ') + "]");
    HttpTestServer server(root.path(), {{"/gone/api/v4/packages", "status", "404"}});
    QuickDownloads quick;
    CapturedLog quiet(0);
    try {
        // A 404 surfaces as `http_error` carrying the status.
        ExtCatalog::Feed(server.baseUrl() + "gone", 3).load("unix", "18.0");
        ADD_FAILURE() << "loaded";
    } catch (const http_error& failure) {
        EXPECT_EQ(failure.status(), 404);
    }
    // One request only: a refusing status is not retried.
    EXPECT_EQ(server.requests().size(), 1u);
    expectError([&] { ExtCatalog::Feed(server.baseUrl() + "big", 3).load("unix", "18.0"); }, {4, 1, 1, 2},
                "Failed to parse Extensions Catalog feed: the answer is larger than 16777216 bytes.\n");
    EXPECT_THAT(ExtCatalog::Feed(server.baseUrl() + "fits", 3).load("unix", "18.0"), IsEmpty());
}
