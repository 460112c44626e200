#include "installer/downloads/FileFetcher.h"

#include "common/Progress.h"
#include "common/md5.h"
#include "common/xmlbind.h"
#include "installer/downloads/http_error.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/installer/ModelSettings.h"
#include "tests/installer/downloads/DownloadTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <signal.h>
#include <sys/stat.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A local source is read where it lies: nothing is copied to the target
// directory, the offset sits between the source directory and the path, and the
// digest is checked on the file in place.
TEST(FileFetcher, LocalSourceUsesTheFileInPlace)
{
    TempDir source;
    TempDir target;
    writeTestFile(source.path() + "/release/a:b.inf3", "<catalogue/>");
    const std::string digest = md5String("<catalogue/>");

    FileFetcher fetcher(SourceUrl(source.path()), target.path(), ModelSettings::downloadRetries);
    fetcher.setSubdirsOffset("release");
    fetcher.setSubdirsOffset("");
    EXPECT_EQ(fetcher.getSubdirsOffset(), "release/");

    const std::string expected = source.path() + "/release/a:b.inf3";
    EXPECT_EQ(fetcher.getFile("a:b.inf3"), expected);
    EXPECT_EQ(fetcher.getFile("a:b.inf3", digest), expected);
    EXPECT_EQ(fetcher.getFile("a:b.inf3", digest, "elsewhere.inf3"), expected);
    EXPECT_TRUE(boost::filesystem::is_empty(target.path()));

    // A copy keeps the source, offset and target.
    FileFetcher copy(fetcher);
    EXPECT_EQ(copy.getFile("a:b.inf3"), expected);
    EXPECT_EQ(copy.getTargetDirectory(), target.path() + "/");
}

TEST(FileFetcher, LocalSourceFailuresNameTheFileInTheSource)
{
    TempDir source;
    TempDir target;
    writeTestFile(source.path() + "/products.inf3", "changed");
    boost::filesystem::create_directories(source.path() + "/directory");
    const std::string wrong = md5String("original");
    FileFetcher fetcher(SourceUrl(source.path()), target.path(), ModelSettings::downloadRetries);

    expectError([&] { fetcher.getFile("missing.inf3"); }, {4, 2, 1, 1},
                "The file " + source.path() + "/missing.inf3 was not found.\n");
    expectError([&] { fetcher.getFile("directory"); }, {4, 2, 1, 1},
                "The file " + source.path() + "/directory was not found.\n");
    expectError([&] { fetcher.getFile("products.inf3", wrong); }, {4, 1, 1, 2},
                "The MD5 checksum of the " + source.path() +
                    "/products.inf3 file does not match the value specified in the configuration file. Expected: " +
                    wrong + ", actual: " + md5String("changed") + ".\n");
}

namespace {

// A remote source served from `source`, downloading into `target`.
class RemoteFetcherTest : public ::testing::Test {
protected:
    RemoteFetcherTest()
    {
        writeTestFile(source.path() + "/release/products.inf3", content);
    }

    const std::string content = "<catalogue>" + std::string(5000, 'z') + "</catalogue>";
    const std::string digest = md5String(content);
    TempDir source;
    TempDir target;
    QuickDownloads quick;
};

bool isSymlink(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

// The file arrives below the target directory under the offset, its digest
// checked, through a ".tmp" file that is gone afterwards; with the digest known
// and the file present, nothing is downloaded again.
TEST_F(RemoteFetcherTest, FileArrivesInTheTargetWithItsDigestChecked)
{
    HttpTestServer server(source.path());
    FileFetcher fetcher(SourceUrl(server.baseUrl()), target.path(), ModelSettings::downloadRetries);
    fetcher.setSubdirsOffset("release");
    const std::string expected = target.path() + "/release/products.inf3";

    EXPECT_EQ(fetcher.getFile("products.inf3", digest), expected);
    EXPECT_EQ(readFile(expected), content);
    EXPECT_FALSE(boost::filesystem::exists(expected + ".tmp"));
    EXPECT_EQ(fetcher.getFile("products.inf3", digest), expected);
    EXPECT_THAT(server.requests(), ElementsAre("GET /release/products.inf3"));

    // Without a digest the file is always fetched again.
    EXPECT_EQ(fetcher.getFile("products.inf3"), expected);
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(RemoteFetcherTest, StaleFileIsReplacedByTheNewOne)
{
    HttpTestServer server(source.path());
    writeTestFile(target.path() + "/copy.inf3", "stale");
    FileFetcher fetcher(SourceUrl(server.baseUrl()), target.path(), ModelSettings::downloadRetries);
    EXPECT_EQ(fetcher.getFile("release/products.inf3", digest, "copy.inf3"), target.path() + "/copy.inf3");
    EXPECT_EQ(readFile(target.path() + "/copy.inf3"), content);
}

// A download whose digest differs names the ".tmp" file and leaves the old file
// at the result path as it was.
TEST_F(RemoteFetcherTest, WrongDigestKeepsTheOldFile)
{
    HttpTestServer server(source.path(), {{"/release/products.inf3", "corrupt", ""}});
    writeTestFile(target.path() + "/release/products.inf3", "old");
    FileFetcher fetcher(SourceUrl(server.baseUrl()), target.path(), ModelSettings::downloadRetries);
    const std::string temporary = target.path() + "/release/products.inf3.tmp";
    std::string corrupted = content;
    corrupted[0] = static_cast<char>(corrupted[0] ^ 0xFF);

    expectError([&] { fetcher.getFile("release/products.inf3", digest); }, {4, 1, 1, 2},
                "The MD5 checksum of the " + temporary +
                    " file does not match the value specified in the configuration file. Expected: " + digest +
                    ", actual: " + md5String(corrupted) + ".\n");
    EXPECT_EQ(readFile(target.path() + "/release/products.inf3"), "old");
}

TEST_F(RemoteFetcherTest, DownloadFailureLeavesTheResultPathAlone)
{
    HttpTestServer server(source.path());
    writeTestFile(target.path() + "/missing.inf3", "old");
    FileFetcher fetcher(SourceUrl(server.baseUrl()), target.path(), ModelSettings::downloadRetries);
    try {
        fetcher.getFile("missing.inf3");
        ADD_FAILURE() << "no error raised";
    } catch (const http_error& failure) {
        EXPECT_EQ(failure.status(), 404);
        expectCodes(failure, {1, 2, 1, 2});
    }
    EXPECT_EQ(readFile(target.path() + "/missing.inf3"), "old");
    EXPECT_TRUE(quick.waits().empty());
}

// A download that fails, however it fails, leaves nothing in the target
// directory: no ".tmp" file, empty or partial, and no directory made for it;
// a file fetched before keeps its place.
TEST_F(RemoteFetcherTest, FailedDownloadLeavesNothing)
{
    writeTestFile(source.path() + "/release/stalled.inf3", std::string(5000, 's'));
    HttpTestServer server(source.path(), {{"/release/stalled.inf3", "slow", "100"}});
    // A port that was free a moment ago: nothing listens there.
    int closedPort = 0;
    {
        HttpTestServer gone(source.path());
        closedPort = gone.port();
    }
    const std::string refusing = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    writeTestFile(target.path() + "/before.inf3", "fetched before");
    const struct Case {
        const char* name;
        std::string source;
        const char* path;
        bool stop;  // a stop request comes while the download waits to retry
    } cases[] = {
        {"connection refused", refusing, "products.inf3", false},
        {"connection refused, below directories of its own", refusing, "release/deep/versions.inf3", false},
        {"not on the server", server.baseUrl(), "release/missing.inf3", false},
        {"stalled", server.baseUrl(), "release/stalled.inf3", false},
        {"stopped", refusing, "release/products.inf3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DownloadSeam seam = DownloadSeam::current();
        if (c.stop) seam.sleep = [](std::chrono::seconds) { Progress::onSignal(SIGTERM); };
        const DownloadSeam::Override stopping(seam);
        FileFetcher fetcher(SourceUrl(c.source), target.path(), 1);
        bool failedAsExpected = false;
        try {
            fetcher.getFile(c.path);
        } catch (const error& failure) {
            failedAsExpected = !c.stop;
            EXPECT_THAT(failure.text(), HasSubstr("Failed to download the file " + c.source + c.path));
        } catch (const Progress::Interrupted&) {
            failedAsExpected = c.stop;
        }
        Progress::resetTermination();
        EXPECT_TRUE(failedAsExpected);
        EXPECT_EQ(commandOutput("cd '" + target.path() + "' && find . -mindepth 1"), "./before.inf3\n");
    }
}

// A link planted at the ".tmp" name is replaced, not written through.
TEST_F(RemoteFetcherTest, LinkAtTheTemporaryNameIsNotFollowed)
{
    HttpTestServer server(source.path());
    TempDir elsewhere;
    const std::string victim = elsewhere.path() + "/victim";
    writeTestFile(victim, "precious");
    boost::filesystem::create_directories(target.path() + "/release");
    boost::filesystem::create_symlink(victim, target.path() + "/release/products.inf3.tmp");

    FileFetcher fetcher(SourceUrl(server.baseUrl()), target.path(), ModelSettings::downloadRetries);
    const std::string result = fetcher.getFile("release/products.inf3", digest);
    EXPECT_EQ(readFile(result), content);
    EXPECT_FALSE(isSymlink(result));
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_FALSE(boost::filesystem::exists(result + ".tmp"));
}

// Characters that some file systems refuse become "_" in the local name only.
TEST_F(RemoteFetcherTest, LocalNameReplacesAwkwardCharacters)
{
    writeTestFile(source.path() + "/a:b*c.inf3", "odd");
    HttpTestServer server(source.path());
    FileFetcher fetcher(SourceUrl(server.baseUrl()), target.path(), ModelSettings::downloadRetries);
    EXPECT_EQ(fetcher.getFile("a:b*c.inf3"), target.path() + "/a_b_c.inf3");
    EXPECT_EQ(readFile(target.path() + "/a_b_c.inf3"), "odd");
    EXPECT_THAT(server.requests(), ElementsAre("GET /a:b*c.inf3"));
}

// The progress line shows the file; a quiet renderer keeps it off the console,
// and every copy of a fetcher has a renderer of its own.
TEST_F(RemoteFetcherTest, ProgressLineIsShownUnlessQuiet)
{
    HttpTestServer server(source.path());
    FileFetcher fetcher(SourceUrl(server.baseUrl()), target.path(), ModelSettings::downloadRetries);
    {
        CapturedLog shown(0);
        fetcher.getFile("release/products.inf3");
        EXPECT_THAT(shown.text(), HasSubstr("Downloading file release/products.inf3: 100% done"));
    }
    FileFetcher copy(fetcher);
    EXPECT_NE(copy.getRenderer(), fetcher.getRenderer());
    copy.getRenderer()->setQuiet(true);
    {
        CapturedLog shown(0);
        copy.getFile("release/products.inf3");
        EXPECT_EQ(shown.text(), "");
    }
    EXPECT_FALSE(fetcher.getRenderer()->isQuiet());
}

// Paths from the catalogue stay below the source and the target directory.
TEST(FileFetcher, PathsThatLeaveTheirDirectoryAreRefused)
{
    TempDir source;
    TempDir target;
    writeTestFile(source.path() + "/products.inf3", "inside");
    for (const SourceUrl& location : {SourceUrl(source.path()), SourceUrl("http://127.0.0.1:1/zarni/")}) {
        SCOPED_TRACE(location.str());
        FileFetcher fetcher(location, target.path(), ModelSettings::downloadRetries);
        const auto refused = [](const std::string& path) {
            return "The path " + path +
                   " given by the catalogue is not allowed: it must name a file below the installation source.\n";
        };
        for (const std::string path : {"../x", "a/../b", "..", "/etc/passwd", "./..", "", ".", "./"}) {
            SCOPED_TRACE("relative path '" + path + "'");
            expectError([&] { fetcher.getFile(path); }, {1, 1, 1, 2}, refused(path));
        }
        for (const std::string name : {"../evil", "/tmp/evil", "a/../../evil"}) {
            SCOPED_TRACE("local name '" + name + "'");
            expectError([&] { fetcher.getFile("products.inf3", "", name); }, {1, 1, 1, 2}, refused(name));
        }
        for (const std::string offset : {"../up", "/abs", "a/../.."}) {
            SCOPED_TRACE("offset '" + offset + "'");
            expectError([&] { fetcher.setSubdirsOffset(offset); }, {1, 1, 1, 2}, refused(offset));
        }
        EXPECT_EQ(fetcher.getSubdirsOffset(), "");
        fetcher.setSubdirsOffset("builds/deb/");
        EXPECT_EQ(fetcher.getSubdirsOffset(), "builds/deb/");
    }
}

// "." and empty components do not leave the source: the reader lets them pass
// (a build's packages beside its build file, build_dir="."), and so does the
// fetcher, which drops them.
TEST(FileFetcher, DotAndEmptyComponentsStayInTheSource)
{
    TempDir source;
    TempDir target;
    writeFileWithDirectories(source.path() + "/zarni/RPMS/a.rpm", "package");
    FileFetcher fetcher{SourceUrl(source.path()), target.path(), ModelSettings::downloadRetries};
    const std::string root = SourceUrl(source.path()).getDirectory();
    const struct Case {
        const char* offset;
        const char* path;
        const char* shownOffset;
    } cases[] = {
        {"zarni/.", "RPMS/a.rpm", "zarni/"},
        {"zarni", "./RPMS//a.rpm", "zarni/"},
        {"./zarni/./RPMS/", "a.rpm", "zarni/RPMS/"},
        {".", "zarni/RPMS/a.rpm", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.offset) + " " + c.path);
        FileFetcher copy(fetcher);
        copy.setSubdirsOffset(c.offset);
        EXPECT_EQ(copy.getSubdirsOffset(), c.shownOffset);
        EXPECT_EQ(copy.getFile(c.path), root + "zarni/RPMS/a.rpm");
    }
}

// A catalogue document past the size cap, a megabyte past it here, is refused
// as its download passes the cap, its size announced or not: nothing of it
// stays in the target directory, and a file fetched before keeps its place.
TEST_F(RemoteFetcherTest, DocumentPastTheSizeCapLeavesNothing)
{
    const std::string size = std::to_string(xmlbind::maxDocumentSize + 1024 * 1024);
    HttpTestServer server(source.path(), {{"/release/announced.inf3", "generate", size},
                                          {"/release/chunked.inf3", "generate-chunked", size}});
    FileFetcher fetcher(SourceUrl(server.baseUrl()), target.path(), ModelSettings::downloadRetries);
    fetcher.setSubdirsOffset("release");
    writeTestFile(target.path() + "/release/chunked.inf3", "fetched before");
    for (const std::string name : {"announced.inf3", "chunked.inf3"}) {
        SCOPED_TRACE(name);
        expectError([&] { fetcher.getDocument(name); }, {4, 1, 1, 2},
                    "Failed to download the file " + server.baseUrl() + "release/" + name +
                        " (127.0.0.1):\nThe file is larger than 16777216 bytes\n");
    }
    EXPECT_EQ(commandOutput("cd '" + target.path() + "' && find . -type f"), "./release/chunked.inf3\n");
    EXPECT_EQ(readFile(target.path() + "/release/chunked.inf3"), "fetched before");
    // A document within the cap arrives as any file does.
    EXPECT_EQ(fetcher.getDocument("products.inf3"), target.path() + "/release/products.inf3");
    EXPECT_EQ(readFile(target.path() + "/release/products.inf3"), content);
}
