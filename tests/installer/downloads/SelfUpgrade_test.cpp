#include "installer/downloads/SelfUpgrade.h"

#include "common/SourceUrl.h"
#include "common/StartupArguments.h"

#include "common/BuildInfo.h"
#include "common/Opsys.h"
#include "common/md5.h"
#include "installer/downloads/DownloadSeam.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestCertificates.h"
#include "tests/common/TestFiles.h"
#include "tests/installer/catalogue/CatalogueFiles.h"
#include "tests/installer/ModelSettings.h"
#include "tests/installer/downloads/DownloadTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <dirent.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

namespace {

// The root element of a parsed catalogue text.
class Root {
public:
    explicit Root(const std::string& text) { document_.Parse(text.c_str()); }
    const TiXmlElement* get() const { return document_.RootElement(); }

private:
    TiXmlDocument document_;
};

std::string required(const std::string& attributes)
{
    return "<vendors><exact_required_kitwright " + attributes + "/></vendors>";
}

}  // namespace

TEST(SelfUpgrade, SameOrNoRequiredVersionGoesOn)
{
    SelfUpgrade::check_required_KW_version(Root("<vendors/>").get(), true);
    EXPECT_EQ(SelfUpgrade::required().version, "");

    const std::string running = kwVersion();
    SelfUpgrade::check_required_KW_version(
        Root(required("version=\"" + running + "\" binary_directory=\"bin/x86_64\" binary_name=\"kitwright\" "
                      "md5=\"0123456789abcdef0123456789abcdef\""))
            .get(), true);
    const SelfUpgrade::Required read = SelfUpgrade::required();
    EXPECT_EQ(read.version, running);
    EXPECT_EQ(read.binaryDirectory, "bin/x86_64");
    EXPECT_EQ(read.binaryName, "kitwright");
    EXPECT_EQ(read.md5, "0123456789abcdef0123456789abcdef");
}

TEST(SelfUpgrade, AnotherVersionAsksForTheUpgrade)
{
    const Root root(required("version=\"999.1-beta2\" binary_name=\"kitwright\""));
    EXPECT_THROW(SelfUpgrade::check_required_KW_version(root.get(), true), SelfUpgrade::NeedSelfUpgrade);
    EXPECT_EQ(SelfUpgrade::required().version, "999.1-beta2");

    // With self-upgrade disabled the run goes on with a warning.
    CapturedLog log(1);
    EXPECT_NO_THROW(SelfUpgrade::check_required_KW_version(root.get(), false));
    EXPECT_THAT(log.text(), ::testing::HasSubstr("Current kitwright version '" + std::string(kwVersion()) +
                                                 "', required = '999.1-beta2', but won't upgrade self due "
                                                 "--disable-self-upgrade"));
}

// Texts that would reach a path or a command line are refused, and nothing of
// them is kept.
TEST(SelfUpgrade, UnsafeTextsAreRefused)
{
    const char* cases[] = {
        "version=\"1.0; reboot\"",        "version=\"1..0\"",
        "binary_directory=\"../../usr\"", "binary_directory=\"/usr/sbin\"",
        "binary_name=\"bin/kitwright\"",  "binary_name=\"..\"",
        "md5=\"XYZ\"",
    };
    for (const char* attributes : cases) {
        SCOPED_TRACE(attributes);
        SelfUpgrade::resetRequired();
        expectError([&] { SelfUpgrade::check_required_KW_version(Root(required(attributes)).get(), true); },
                    {1, 1, 1, 3},
                    ::testing::StartsWith("Unable to obtain the required version of Zarni Installer: the "));
        EXPECT_EQ(SelfUpgrade::required().version, "");
    }
}

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The demand for a version: equality only, so an older one is a downgrade; an
// empty version is no demand and keeps the record; texts that could reach a
// path or a command line are refused.
TEST(SelfUpgrade, RequiredVersionTable)
{
    enum Outcome { goesOn, upgrade, refused };
    struct Case {
        const char* name;
        std::string attributes;
        bool disabled;
        Outcome outcome;
    };
    const std::string running = kwVersion();
    const Case cases[] = {
        {"equal", "version=\"" + running + "\"", false, goesOn},
        {"lower", "version=\"0.0.1\"", false, upgrade},
        {"higher", "version=\"999.0.0\"", false, upgrade},
        {"empty version", "version=\"\" binary_name=\"other\"", false, goesOn},
        {"disabled", "version=\"999.0.0\"", true, goesOn},
        {"command in the version", "version=\"1.2;id\"", false, refused},
        {"path as the version", "version=\"../x\"", false, refused},
        {"directory leaving the source", "version=\"999.0.0\" binary_directory=\"a/../../x\"", false, refused},
        {"the source itself", "version=\"" + running + "\" binary_directory=\".\"", false, goesOn},
        {"dot and empty parts", "version=\"" + running + "\" binary_directory=\"./bin//x86_64/\"", false, goesOn},
    };
    const std::map<std::string, std::string> directories = {{"the source itself", ""},
                                                            {"dot and empty parts", "bin/x86_64"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelfUpgrade::resetRequired();
        SelfUpgrade::check_required_KW_version(
            Root(required("version=\"" + running + "\" binary_name=\"kept\"")).get(), true);
        const Root root(required(c.attributes));
        switch (c.outcome) {
        case goesOn:
            EXPECT_NO_THROW(SelfUpgrade::check_required_KW_version(root.get(), !c.disabled));
            break;
        case upgrade:
            EXPECT_THROW(SelfUpgrade::check_required_KW_version(root.get(), !c.disabled),
                         SelfUpgrade::NeedSelfUpgrade);
            break;
        case refused:
            expectError([&] { SelfUpgrade::check_required_KW_version(root.get(), !c.disabled); }, {1, 1, 1, 3},
                        ::testing::StartsWith("Unable to obtain the required version of Zarni Installer: "));
            break;
        }
        const SelfUpgrade::Required read = SelfUpgrade::required();
        if (c.outcome == refused || std::string(c.name) == "empty version") {
            EXPECT_EQ(read.binaryName, "kept");
        } else {
            const auto given = directories.find(c.name);
            EXPECT_EQ(read.binaryDirectory, given == directories.end() ? "Zarni_Installer" : given->second);
            EXPECT_EQ(read.binaryName, SelfUpgrade::binaryBaseName());
        }
    }
}

// The base name follows the system as the operator may override it.
TEST(SelfUpgrade, BinaryBaseNameThroughTheOsOverrides)
{
    struct Case {
        const char* vendor;
        const char* version;
        const char* arch;
        const char* expected;
    };
    const Case cases[] = {
        {"Debian", "12.5", "x86_64", "kestavine_installer_Debian_12.0_x86_64"},
        {"Debian", "12", "x86_64", "kestavine_installer_Debian_12.0_x86_64"},
        {"Ubuntu", "22.04.3", "x86_64", "kestavine_installer_Ubuntu_22.04_x86_64"},
        {"Ubuntu", "24", "aarch64", "kestavine_installer_Ubuntu_24.0_aarch64"},
        {"RedHat", "8.10", "x86_64", "kestavine_installer_RedHat_8_x86_64"},
        {"AlmaLinux", "9.4", "i686", "kestavine_installer_AlmaLinux_9_i386"},
        {"CentOS", "7", "i586", "kestavine_installer_CentOS_7_i386"},
        {"Gentoo", "2.14", "i486", "kestavine_installer_Gentoo_2.14_i386"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vendor) + " " + c.version + " " + c.arch);
        Opsys::overrideName = "Linux";
        Opsys::overrideVendor = c.vendor;
        Opsys::overrideVersion = c.version;
        Opsys::overrideArch = c.arch;
        const Opsys::opsys_detect detected;
        Opsys::overrideName = Opsys::overrideVendor = Opsys::overrideVersion = Opsys::overrideArch = "";
        const Opsys system(detected.name, detected.vendor, detected.version, detected.arch, detected.environment);
        EXPECT_EQ(SelfUpgrade::binaryBaseName(system), c.expected);
    }
}

// The newest well-named regular file above the running version; a name with
// anything after the version, a directory or a link does not count.
TEST(SelfUpgrade, CachedBinaryNamePicksTheNewestRegularFile)
{
    TempDir cache;
    const std::string base = "kestavine_installer_Debian_12.0_x86_64";
    for (const char* version : {"3.50.0", "3.51.1", "3.51.1x", "3.52", "3.9.0"})
        writeFileWithDirectories(cache.path() + "/" + base + "_" + version, "binary");
    writeFileWithDirectories(cache.path() + "/" + base + "_3.70.0/inside", "a directory");
    ASSERT_EQ(::symlink((cache.path() + "/" + base + "_3.50.0").c_str(), (cache.path() + "/" + base + "_3.80.0").c_str()),
              0);
    writeFileWithDirectories(cache.path() + "/kestavine_installer_Ubuntu_22.04_x86_64_3.90.0", "other system");

    EXPECT_EQ(SelfUpgrade::cachedBinaryName(cache.path() + "/", base, "3.49.0"), base + "_3.51.1");
    EXPECT_EQ(SelfUpgrade::cachedBinaryName(cache.path() + "/", base, "3.52.0"), base + "_3.52.0");
    EXPECT_EQ(SelfUpgrade::cachedBinaryName(cache.path() + "/missing/", base, "3.49.0"), base + "_3.49.0");
}

// The selected releases become options in walk order: a product option whenever
// the product changes, none for the default product when it comes first.
TEST(SelfUpgrade, SelectionArgumentsTable)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> selected;
        const char* defaultProduct;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nothing selected", {}, "zarni", {}},
        {"other product, then zarni",
         {{"tenebrin", "t1"}, {"tenebrin", "t2"}, {"zarni", "z1"}},
         "zarni",
         {"--select-product-id", "tenebrin", "--select-release-id", "t1", "--select-release-id", "t2",
          "--select-product-id", "zarni", "--select-release-id", "z1"}},
        {"zarni first",
         {{"zarni", "z1"}, {"tenebrin", "t1"}},
         "zarni",
         {"--select-release-id", "z1", "--select-product-id", "tenebrin", "--select-release-id", "t1"}},
        {"zarni first, tenebrin the default",
         {{"zarni", "z1"}, {"tenebrin", "t1"}},
         "tenebrin",
         {"--select-product-id", "zarni", "--select-release-id", "z1", "--select-product-id", "tenebrin",
          "--select-release-id", "t1"}},
        {"tenebrin the default and first",
         {{"tenebrin", "t1"}, {"zarni", "z1"}},
         "tenebrin",
         {"--select-release-id", "t1", "--select-product-id", "zarni", "--select-release-id", "z1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SelfUpgrade::selectionArguments(c.selected, c.defaultProduct), c.expected);
    }
    expectError([] { SelfUpgrade::selectionArguments({{"", "r1"}}, "zarni"); }, {3, 1, 1, 3},
                HasSubstr("SelfUpgrade"));
}

// The start-up arguments come first; the state follows; the proxy password is in
// the vector (the new program needs it) but never in the log line.
TEST(SelfUpgrade, ArgumentsWithStateAndTheirLogLine)
{
    StartupArguments::keep({"/usr/sbin/kitwright", "--select-tier", "stable"});
    Downloader::Proxy proxy;
    proxy.host = "proxy.zarni.example";
    proxy.port = 3128;
    proxy.user = "op";
    proxy.password = "s3cret";
    const SourceUrl source("https://mirror:pw@updates.zarni.example/");
    CapturedLog log(3);
    const std::vector<std::string> arguments =
        SelfUpgrade::get_arguments_with_state("webUI", source, "/root/target", proxy, std::nullopt, "zarni");
    StartupArguments::keep({"kitwright"});
    EXPECT_EQ(log.text().rfind("DEBUG: SelfUpgrade::get_arguments_with_state entry.", 0), 0u) << log.text();
    EXPECT_THAT(arguments,
                ElementsAre("/usr/sbin/kitwright", "--select-tier", "stable", "--source",
                            "https://mirror:pw@updates.zarni.example/", "--target", "/root/target", "--proxy-host",
                            "proxy.zarni.example", "--proxy-port", "3128", "--proxy-user", "op", "--proxy-password",
                            "s3cret", "--disable-browser", "--set-user-interaction-mode", "webUI"));
    const std::string line = SelfUpgrade::argumentsForLog(arguments);
    EXPECT_THAT(line, HasSubstr("'--proxy-password' '***'"));
    EXPECT_THAT(line, HasSubstr("'https://mirror:***@updates.zarni.example/'"));
    EXPECT_THAT(line, ::testing::Not(HasSubstr("s3cret")));
    EXPECT_THAT(line, ::testing::Not(HasSubstr(":pw@")));
}

// The selection comes from the catalogue's walk: only the selected release, and
// for the main product no product option. Without a catalogue there is none.
TEST(SelfUpgrade, ArgumentsCarryTheSelectedReleasesOfTheCatalogue)
{
    LocalCatalogue catalogue(demoCatalogueDirectory());
    const std::unique_ptr<BuildManager> manager = catalogue.read();
    manager->selectRelease("zarni", "zarni-1.1");
    const std::vector<std::string> arguments =
        SelfUpgrade::get_arguments_with_state("textUI", SourceUrl(demoCatalogueDirectory()), "/root/target",
                                              Downloader::Proxy(), manager->selectedReleases(),
                                              BuildManager::defaultProductId);
    const std::vector<std::string> tail(arguments.end() - 5, arguments.end());
    EXPECT_THAT(tail, ElementsAre("--select-release-id", "zarni-1.1", "--disable-browser",
                                  "--set-user-interaction-mode", "textUI"));
    EXPECT_EQ(std::count(arguments.begin(), arguments.end(), "--select-release-id"), 1);
    const std::vector<std::string> withoutCatalogue =
        SelfUpgrade::get_arguments_with_state("textUI", SourceUrl(demoCatalogueDirectory()), "/root/target",
                                              Downloader::Proxy(), std::nullopt, BuildManager::defaultProductId);
    EXPECT_EQ(std::count(withoutCatalogue.begin(), withoutCatalogue.end(), "--select-release-id"), 0);
    EXPECT_EQ(withoutCatalogue.size(), arguments.size() - 2);
}

namespace {

const char* const kCache = "/var/cache/kestavine_installer/";
const char* const kRequired = "7.7.7";
constexpr int kRetries = ModelSettings::downloadRetries;

// A stand-in for an installer binary: it answers the version question and, run
// otherwise, writes its arguments to `argvFile` and exits with 42.
std::string fakeInstaller(const std::string& version, const std::string& argvFile = "/dev/null")
{
    return "#!/bin/sh\n"
           "if [ \"$1\" = --print-version-of-this-binary ]; then echo " +
           version + "; exit 0; fi\nprintf '%s\\n' \"$@\" > '" + argvFile + "'\nexit 42\n";
}

// Name -> mode and content of every entry of the cache directory.
std::map<std::string, std::string> cacheSnapshot()
{
    std::map<std::string, std::string> entries;
    DIR* directory = ::opendir(kCache);
    if (!directory) return entries;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info;
        const std::string path = kCache + name;
        ::lstat(path.c_str(), &info);
        entries[name] = std::to_string(info.st_mode & 07777) + ":" + readFile(path);
    }
    ::closedir(directory);
    return entries;
}

// Runs `body` in a private mount namespace over a fresh /var/cache, so the
// machine's cache is never seen; returns body's result, or kNamespaceRefused.
// Expectations failing in there make the result 1.
int withPrivateCache(const std::function<int()>& body)
{
    return runInPrivateMountNamespace([&body] {
        if (!mountEmptyDirectory("/var/cache")) return int(kNamespaceRefused);
        const int result = body();
        return ::testing::Test::HasFailure() ? 1 : result;
    });
}

// The bytes this process has read from files so far.
std::uint64_t bytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    for (std::string name; io >> name;) {
        std::uint64_t value = 0;
        io >> value;
        if (name == "rchar:") return value;
    }
    ADD_FAILURE() << "no rchar line in /proc/self/io";
    return 0;
}

// An update server's directory with the required binary below "Zarni_Installer".
class SelfUpgradeFetchTest : public ::testing::Test {
protected:
    SelfUpgradeFetchTest()
    {
        putBinary(fakeInstaller(kRequired));
    }

    void putBinary(const std::string& content)
    {
        binary = content;
        writeFileWithDirectories(server.path() + "/Zarni_Installer/kitwright-bin", binary);
        writeFileWithDirectories(server.path() + "/Zarni_Installer/kitwright-bin.md5sum", md5String(binary) + "\n");
    }
    // Demands the required version, with or without the digest in the catalogue.
    void demand(const std::string& md5)
    {
        const std::string digest = md5.empty() ? std::string() : " md5=\"" + md5 + "\"";
        EXPECT_THROW(SelfUpgrade::check_required_KW_version(
                         Root(required(std::string("version=\"") + kRequired + "\" binary_name=\"kitwright-bin\"" +
                                       digest))
                             .get(), true),
                     SelfUpgrade::NeedSelfUpgrade);
    }
    static std::string cachedName() { return SelfUpgrade::binaryBaseName() + "_" + kRequired; }

    static void skipOrExpect(int result)
    {
        if (result == kNamespaceRefused) KW_SKIP_UNAVAILABLE("private mount namespaces are not allowed here");
        EXPECT_EQ(result, 0);
    }

    TempDir server;
    std::string binary;
    QuickDownloads quick;
};

// Fetches the required binary from `source` in a child process that is killed
// at `step` of the replacement, or in the wait after a cut-off download
// attempt; true when the child died by that kill.
bool killedWhileReplacing(const std::string& source, const std::string& step)
{
    std::fflush(nullptr);
    const pid_t replacing = ::fork();
    if (replacing == 0) {
        DownloadSeam killing = DownloadSeam::current();
        killing.sleep = [](std::chrono::seconds) { ::raise(SIGKILL); };
        const DownloadSeam::Override killed(killing);
        SelfUpgrade::ReplacementStepHook hook([&step](const std::string& reached) {
            if (reached == step) ::raise(SIGKILL);
        });
        try {
            SelfUpgrade::getNewVersion(SourceUrl(source), kRetries);
        } catch (...) {
            // Not being killed shows as a normal exit below.
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(replacing, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

// A digest file is one line: 32 hex digits, two blanks and a name. One that
// is longer than SelfUpgrade::maxMd5FileSize is no digest file; it is refused
// without being read whole, however large it is.
TEST(SelfUpgrade, ChecksumFileIsReadUpToItsBound)
{
    TempDir directory;
    const std::string digest = md5String("binary");
    const std::size_t bound = SelfUpgrade::maxMd5FileSize;
    const std::string atTheBound = digest + "  " + std::string(bound - digest.size() - 3, 'n') + "\n";
    const std::string refusal = "Unable to read the MD5 checksum of the new version of Zarni Installer: the file " +
                                directory.path() + "/digest.md5sum is larger than " + std::to_string(bound) +
                                " bytes.\n";
    const struct Case {
        const char* name;
        std::string content;
        std::string digest;  // empty: refused as too large
    } cases[] = {
        {"one line", digest + "  kitwright-bin\n", digest},
        {"the digest alone", digest, digest},
        {"the bound's size", atTheBound, digest},
        {"a byte past the bound", atTheBound + "\n", ""},
        {"ten megabytes of one word", std::string(10 * 1024 * 1024, 'f'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeTestFile(directory.path() + "/digest.md5sum", c.content);
        const std::uint64_t before = bytesReadSoFar();
        if (c.digest.empty())
            expectError([&] { SelfUpgrade::readMd5File(directory.path() + "/digest.md5sum"); }, {1, 1, 1, 3},
                        refusal);
        else
            EXPECT_EQ(SelfUpgrade::readMd5File(directory.path() + "/digest.md5sum"), c.digest);
        EXPECT_LT(bytesReadSoFar() - before, 64u * 1024u);
    }
}

// The binary arrives checked, read-and-execute for root only, with its digest
// beside it and nothing else left over; the digest may come from the catalogue
// or from the ".md5sum" file on the server.
TEST_F(SelfUpgradeFetchTest, BinaryArrivesCheckedAndSealed)
{
    HttpTestServer http(server.path());
    for (const bool digestInCatalogue : {true, false}) {
        SCOPED_TRACE(digestInCatalogue ? "digest in the catalogue" : "digest from the server");
        demand(digestInCatalogue ? md5String(binary) : std::string());
        skipOrExpect(withPrivateCache([&] {
            SelfUpgrade::getNewVersion(SourceUrl(http.baseUrl()), kRetries);
            const std::string name = cachedName();
            EXPECT_EQ(cacheSnapshot(), (std::map<std::string, std::string>{
                                           {name, std::to_string(0500) + ":" + binary},
                                           {name + ".md5sum", std::to_string(0644) + ":" + md5String(binary)}}));
            struct stat info;
            EXPECT_EQ(::stat(kCache, &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0700u);
            return 0;
        }));
    }
}

// A damaged binary never reaches the cache, which keeps what it held byte for byte.
TEST_F(SelfUpgradeFetchTest, WrongDigestLeavesTheCacheUntouched)
{
    HttpTestServer http(server.path());
    const std::string wrong = md5String("another binary");
    demand(wrong);
    skipOrExpect(withPrivateCache([&] {
        const std::string name = cachedName();
        writeFileWithDirectories(kCache + name, "old binary");
        writeFileWithDirectories(kCache + name + ".md5sum", md5String("old binary"));
        const auto before = cacheSnapshot();
        expectError([&] { SelfUpgrade::getNewVersion(SourceUrl(http.baseUrl()), kRetries); }, {4, 1, 1, 2},
                    ::testing::AllOf(HasSubstr("does not match"),
                                     HasSubstr("The required version '7.7.7' was not found on the server.")));
        EXPECT_EQ(cacheSnapshot(), before);
        return 0;
    }));
}

// A refused binary leaves an empty cache: without a digest there is nothing to
// check against, and a binary that says it is another version is dropped before
// it gets the name.
TEST_F(SelfUpgradeFetchTest, RefusedBinaryLeavesNothingInTheCache)
{
    struct Case {
        const char* name;
        std::string reportedVersion;
        bool digestInCatalogue;
        std::string expected;
    };
    const Case cases[] = {
        {"empty .md5sum file", kRequired, false,
         "Unable to read the MD5 checksum of the new version of Zarni Installer."},
        {"another version", "7.7.8", true, "The version 7.7.8 that was downloaded is not suitable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putBinary(fakeInstaller(c.reportedVersion));
        if (!c.digestInCatalogue) writeFileWithDirectories(server.path() + "/Zarni_Installer/kitwright-bin.md5sum", "");
        HttpTestServer http(server.path());
        demand(c.digestInCatalogue ? md5String(binary) : std::string());
        skipOrExpect(withPrivateCache([&] {
            expectError([&] { SelfUpgrade::getNewVersion(SourceUrl(http.baseUrl()), kRetries); }, {1, 1, 1, 3},
                        HasSubstr(c.expected));
            EXPECT_TRUE(cacheSnapshot().empty());
            return 0;
        }));
    }
}

// A digest file past its bound, from the server: the download ends as it
// passes the bound, and nothing of it stays in the cache.
TEST_F(SelfUpgradeFetchTest, ChecksumFilePastItsBoundIsNotDownloadedWhole)
{
    HttpTestServer http(server.path(), {{"/Zarni_Installer/kitwright-bin.md5sum", "generate", "10485760"}});
    demand(std::string());
    skipOrExpect(withPrivateCache([&] {
        expectError([&] { SelfUpgrade::getNewVersion(SourceUrl(http.baseUrl()), kRetries); }, {4, 1, 1, 2},
                    HasSubstr("kitwright-bin.md5sum (127.0.0.1):\nThe file is larger than " +
                              std::to_string(SelfUpgrade::maxMd5FileSize) + " bytes\n"));
        EXPECT_TRUE(cacheSnapshot().empty());
        return 0;
    }));
}

// A valid cached copy is used as it is: nothing is downloaded, its mode is set
// again and its version asked again.
TEST_F(SelfUpgradeFetchTest, ValidCachedCopyIsNotDownloadedAgain)
{
    HttpTestServer http(server.path());
    demand(md5String(binary));
    skipOrExpect(withPrivateCache([&] {
        const std::string name = cachedName();
        writeFileWithDirectories(kCache + name, binary);
        EXPECT_EQ(::chmod((kCache + name).c_str(), 0755), 0);
        SelfUpgrade::getNewVersion(SourceUrl(http.baseUrl()), kRetries);
        EXPECT_EQ(cacheSnapshot()[name], std::to_string(0500) + ":" + binary);
        EXPECT_EQ(readFile(kCache + name + ".md5sum"), md5String(binary));
        return 0;
    }));
    EXPECT_TRUE(http.requests().empty());
}

// From a local source the operator's file is copied, never moved.
TEST_F(SelfUpgradeFetchTest, LocalSourceIsCopied)
{
    demand("");
    skipOrExpect(withPrivateCache([&] {
        SelfUpgrade::getNewVersion(SourceUrl(server.path() + "/"), kRetries);
        EXPECT_EQ(cacheSnapshot()[cachedName()], std::to_string(0500) + ":" + binary);
        return 0;
    }));
    EXPECT_EQ(readFile(server.path() + "/Zarni_Installer/kitwright-bin"), binary);
    EXPECT_EQ(readFile(server.path() + "/Zarni_Installer/kitwright-bin.md5sum"), md5String(binary) + "\n");
}

// Links planted at the temporary names are replaced, not followed.
TEST_F(SelfUpgradeFetchTest, LinksAtTheTemporaryNamesAreNotFollowed)
{
    HttpTestServer http(server.path());
    TempDir elsewhere;
    const std::string victim = elsewhere.path() + "/victim";
    writeFileWithDirectories(victim, "keep me");
    demand(md5String(binary));
    skipOrExpect(withPrivateCache([&] {
        const std::string name = cachedName();
        SelfUpgrade::getCacheDir();
        for (const std::string& planted : {"." + name + ".new", "." + name + ".new.tmp"})
            EXPECT_EQ(::symlink(victim.c_str(), (kCache + planted).c_str()), 0);
        SelfUpgrade::getNewVersion(SourceUrl(http.baseUrl()), kRetries);
        EXPECT_EQ(cacheSnapshot().size(), 2u);
        return 0;
    }));
    EXPECT_EQ(readFile(victim), "keep me");
}

// Over HTTPS the binary and its digest arrive when the server verifies against
// the trust anchor; without it the upgrade fails and the cache stays empty.
TEST_F(SelfUpgradeFetchTest, HttpsNeedsTheTrustAnchor)
{
    const TestCertificates certificates;
    HttpTestServer https(server.path(), {}, &certificates);
    demand("");
    {
        QuickDownloads untrusting;
        skipOrExpect(withPrivateCache([&] {
            expectError([&] { SelfUpgrade::getNewVersion(SourceUrl(https.baseUrl()), kRetries); }, {4, 1, 1, 2},
                        HasSubstr("certificate"));
            EXPECT_TRUE(cacheSnapshot().empty());
            return 0;
        }));
    }
    QuickDownloads trusting(certificates.caFile());
    skipOrExpect(withPrivateCache([&] {
        SelfUpgrade::getNewVersion(SourceUrl(https.baseUrl()), kRetries);
        EXPECT_EQ(cacheSnapshot()[cachedName()], std::to_string(0500) + ":" + binary);
        return 0;
    }));
}

// An HTTPS source whose binary and digest are redirected to a plain-HTTP host
// serving another script with its own digest: the redirect is refused, with or
// without the digest in the catalogue, nothing is asked of that host and the
// cache stays empty.
TEST_F(SelfUpgradeFetchTest, RedirectFromHttpsToHttpIsRefused)
{
    const TestCertificates certificates;
    TempDir elsewhere;
    const std::string other = fakeInstaller(kRequired) + "# another script\n";
    writeFileWithDirectories(elsewhere.path() + "/kitwright-bin", other);
    writeFileWithDirectories(elsewhere.path() + "/kitwright-bin.md5sum", md5String(other) + "\n");
    HttpTestServer plain(elsewhere.path());
    HttpTestServer https(server.path(),
                         {{"/Zarni_Installer/kitwright-bin", "redirect", plain.baseUrl() + "kitwright-bin"},
                          {"/Zarni_Installer/kitwright-bin.md5sum", "redirect", plain.baseUrl() + "kitwright-bin.md5sum"}},
                         &certificates);
    QuickDownloads trusting(certificates.caFile());
    for (const bool digestInCatalogue : {true, false}) {
        SCOPED_TRACE(digestInCatalogue ? "digest in the catalogue" : "digest from the server");
        demand(digestInCatalogue ? md5String(binary) : std::string());
        skipOrExpect(withPrivateCache([&] {
            expectError([&] { SelfUpgrade::getNewVersion(SourceUrl(https.baseUrl()), kRetries); }, {4, 1, 1, 2},
                        HasSubstr("The server redirected the download to " + plain.baseUrl() +
                                  "kitwright-bin" + (digestInCatalogue ? "" : ".md5sum") +
                                  ", which is refused: a download begun over HTTPS is redirected only to HTTPS"));
            EXPECT_TRUE(cacheSnapshot().empty());
            return 0;
        }));
    }
    EXPECT_TRUE(plain.requests().empty());
    EXPECT_THAT(https.requests(), ::testing::ElementsAre("GET /Zarni_Installer/kitwright-bin",
                                                         "GET /Zarni_Installer/kitwright-bin.md5sum"));
}

// Whatever opens the cache removes what a stopped replacement left there, for
// any version: the hidden temporaries of a binary and of its digest. Cached
// pairs and other files stay.
TEST_F(SelfUpgradeFetchTest, OpeningTheCacheRemovesLeftoversOfAnyVersion)
{
    HttpTestServer http(server.path());
    // Older than the running program, so that no start-up switches to it.
    const std::string earlier = SelfUpgrade::binaryBaseName() + "_0.0.9";
    const std::string kept = fakeInstaller("0.0.9");
    struct Opening {
        const char* name;
        std::function<void()> open;
    };
    const Opening openings[] = {
        {"the cache directory", [] { SelfUpgrade::getCacheDir(); }},
        {"a start-up",
         [] {
             StartupArguments::keep({"/usr/sbin/kitwright"});
             SelfUpgrade::switchToCachedVersion();
         }},
        {"the fetch of another version", [&] { SelfUpgrade::getNewVersion(SourceUrl(http.baseUrl()), kRetries); }},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.name);
        SelfUpgrade::resetRequired();
        if (std::string(opening.name) == "the fetch of another version") demand(md5String(binary));
        skipOrExpect(withPrivateCache([&] {
            SelfUpgrade::getCacheDir();
            writeFileWithDirectories(kCache + earlier, kept);
            EXPECT_EQ(::chmod((kCache + earlier).c_str(), 0500), 0);
            writeFileWithDirectories(kCache + earlier + ".md5sum", md5String(kept));
            writeFileWithDirectories(kCache + std::string(".notes.new"), "not the installer's");
            for (const std::string& leftover : {"." + earlier + ".new", "." + earlier + ".new.tmp",
                                                "." + earlier + ".md5sum.new", "." + earlier + ".md5sum.new.tmp"})
                writeFileWithDirectories(kCache + leftover, "part of a download");
            opening.open();
            std::map<std::string, std::string> left = cacheSnapshot();
            left.erase(cachedName());
            left.erase(cachedName() + ".md5sum");
            EXPECT_EQ(left, (std::map<std::string, std::string>{
                                {earlier, std::to_string(0500) + ":" + kept},
                                {earlier + ".md5sum", std::to_string(0644) + ":" + md5String(kept)},
                                {".notes.new", std::to_string(0644) + ":not the installer's"}}));
            return 0;
        }));
    }
    StartupArguments::keep({"kitwright"});
}

// A kill while the binary or its digest is downloaded (here in the wait after a
// cut-off attempt), or at a step after the download, leaves hidden temporaries;
// the next opening of the cache removes them, whatever version comes next.
TEST_F(SelfUpgradeFetchTest, KilledReplacementLeavesNothingAfterTheNextOpening)
{
    struct Case {
        const char* name;
        std::string truncated;  // the file the server cuts off, killed in the wait; empty: none
        bool digestInCatalogue;
        std::string step;  // the step killed at; empty: none
        std::string leftover;
    };
    const std::string name = cachedName();
    const Case cases[] = {
        {"binary downloading", "/Zarni_Installer/kitwright-bin", true, "", "." + name + ".new.tmp"},
        {"digest downloading", "/Zarni_Installer/kitwright-bin.md5sum", false, "", "." + name + ".md5sum.new.tmp"},
        {"fetched", "", true, "fetched", "." + name + ".new"},
        {"sealed", "", true, "sealed", "." + name + ".new"},
        {"version checked", "", false, "version checked", "." + name + ".new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HttpTestServer::Behaviour> behaviours;
        if (!c.truncated.empty()) behaviours.push_back({c.truncated, "truncate", "10"});
        HttpTestServer http(server.path(), behaviours);
        demand(c.digestInCatalogue ? md5String(binary) : std::string());
        skipOrExpect(withPrivateCache([&] {
            SelfUpgrade::getCacheDir();
            EXPECT_TRUE(killedWhileReplacing(http.baseUrl(), c.step));
            EXPECT_EQ(cacheSnapshot().count(c.leftover), 1u) << "the kill leaves the temporary";

            SelfUpgrade::resetRequired();
            SelfUpgrade::getCacheDir();
            for (const auto& entry : cacheSnapshot()) EXPECT_NE(entry.first[0], '.') << entry.first;
            return 0;
        }));
    }
}

// A replacement in progress keeps its temporaries while another run opens the
// cache (a status query's start-up, say): the fetch goes on and succeeds.
TEST_F(SelfUpgradeFetchTest, AnotherOpeningKeepsTheTemporariesOfAReplacementInProgress)
{
    HttpTestServer http(server.path());
    demand(md5String(binary));
    skipOrExpect(withPrivateCache([&] {
        const std::string temporary = SelfUpgrade::getCacheDir() + "." + cachedName() + ".new";
        int openerStatus = -1;
        bool keptWhileFetching = false;
        {
            SelfUpgrade::ReplacementStepHook hook([&](const std::string& step) {
                if (step != "fetched") return;
                std::fflush(nullptr);
                const pid_t opener = ::fork();
                if (opener == 0) {
                    SelfUpgrade::getCacheDir();
                    ::_exit(0);
                }
                while (::waitpid(opener, &openerStatus, 0) < 0 && errno == EINTR) {
                }
                keptWhileFetching = ::access(temporary.c_str(), F_OK) == 0;
            });
            SelfUpgrade::getNewVersion(SourceUrl(http.baseUrl()), kRetries);
        }
        EXPECT_EQ(openerStatus, 0);
        EXPECT_TRUE(keptWhileFetching);
        EXPECT_EQ(cacheSnapshot()[cachedName()], std::to_string(0500) + ":" + binary);
        return 0;
    }));
}

namespace {

// A start-up in a private cache: the cache holds `version`'s binary (with a
// correct ".md5sum" unless `digest` says otherwise); `tamper` then changes what
// the case is about. The child execs into the binary when start-up switches to
// it, so the result is 42 for a switch and 0 when start-up went on.
struct StartupCase {
    const char* name;
    std::string version;
    std::function<void(const std::string& binary)> tamper;
    int expectedResult;
    bool binaryStays;
};

}  // namespace

TEST(SelfUpgradeStartup, SwitchesOnlyToANewerVerifiedBinary)
{
    TempDir output;
    const std::string argvFile = output.path() + "/argv";
    const auto none = [](const std::string&) {};
    const StartupCase cases[] = {
        {"newer copy", "999.0.0", none, 42, true},
        {"cache open to all", "999.0.0", [](const std::string&) { ::chmod(kCache, 0777); }, 0, true},
        {"foreign cache directory", "999.0.0",
         [](const std::string&) { (void)!::chown(kCache, kOtherUser, kOtherGroup); }, 0, true},
        {"foreign binary", "999.0.0",
         [](const std::string& binary) { (void)!::chown(binary.c_str(), kOtherUser, kOtherGroup); }, 0, true},
        {"link as the binary", "999.0.0",
         [](const std::string& binary) {
             ::rename(binary.c_str(), (binary + ".real").c_str());
             (void)!::symlink((binary + ".real").c_str(), binary.c_str());
         },
         0, true},
        {"wrong digest", "999.0.0", [](const std::string& binary) { writeFileWithDirectories(binary + ".md5sum", md5String("x")); },
         0, true},
        {"empty md5sum", "999.0.0", [](const std::string& binary) { writeFileWithDirectories(binary + ".md5sum", ""); },
         0, true},
        {"running version's own copy", kwVersion(), none, 0, false},
    };
    for (const StartupCase& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(argvFile.c_str());
        const int result = withPrivateCache([&] {
            const std::string binary = SelfUpgrade::getCacheDir() + SelfUpgrade::binaryBaseName() + "_" + c.version;
            const std::string content = fakeInstaller(c.version, argvFile);
            writeFileWithDirectories(binary, content);
            EXPECT_EQ(::chmod(binary.c_str(), 0500), 0);
            writeFileWithDirectories(binary + ".md5sum", md5String(content));
            c.tamper(binary);
            StartupArguments::keep({"/usr/sbin/kitwright", "--select-tier", "stable"});
            SelfUpgrade::switchToCachedVersion();
            struct stat info;
            EXPECT_EQ(::lstat(binary.c_str(), &info) == 0, c.binaryStays);
            return 0;
        });
        if (result == kNamespaceRefused) KW_SKIP_UNAVAILABLE("private mount namespaces are not allowed here");
        EXPECT_EQ(result, c.expectedResult);
        if (c.expectedResult == 42) EXPECT_EQ(readFile(argvFile), "--select-tier\nstable\n");
        else EXPECT_EQ(readFile(argvFile), "");
    }
    StartupArguments::keep({"kitwright"});
}

// A program started from the cache never switches again at start-up.
TEST(SelfUpgradeStartup, ProgramInTheCacheStaysPut)
{
    TempDir output;
    const int result = withPrivateCache([&] {
        const std::string binary = SelfUpgrade::getCacheDir() + SelfUpgrade::binaryBaseName() + "_999.0.0";
        const std::string content = fakeInstaller("999.0.0", output.path() + "/argv");
        writeFileWithDirectories(binary, content);
        writeFileWithDirectories(binary + ".md5sum", md5String(content));
        StartupArguments::keep({SelfUpgrade::getCacheDir() + SelfUpgrade::binaryBaseName() + "_" + kwVersion()});
        SelfUpgrade::switchToCachedVersion();
        return 0;
    });
    StartupArguments::keep({"kitwright"});
    if (result == kNamespaceRefused) KW_SKIP_UNAVAILABLE("private mount namespaces are not allowed here");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(output.path() + "/argv"), "");
}

// The fetched binary is started with the state as its arguments, in place of the
// program path; a binary changed after its check is refused instead.
TEST_F(SelfUpgradeFetchTest, RestartStartsTheFetchedBinaryOnlyWhenItStillChecks)
{
    TempDir output;
    const std::string argvFile = output.path() + "/argv";
    putBinary(fakeInstaller(kRequired, argvFile));
    HttpTestServer http(server.path());
    demand(md5String(binary));
    for (const bool tampered : {false, true}) {
        SCOPED_TRACE(tampered ? "tampered" : "as fetched");
        const int result = withPrivateCache([&] {
            SelfUpgrade::getNewVersion(SourceUrl(http.baseUrl()), kRetries);
            if (tampered) {
                const std::string path = kCache + cachedName();
                EXPECT_EQ(::chmod(path.c_str(), 0700), 0);
                std::ofstream(path, std::ios::app) << "# changed\n";
            }
            StartupArguments::keep({"/usr/sbin/kitwright", "--select-tier", "stable"});
            const std::vector<std::string> arguments = SelfUpgrade::get_arguments_with_state(
                "textUI", SourceUrl(http.baseUrl()), "/root/target", Downloader::Proxy(), std::nullopt, "zarni");
            if (!tampered) SelfUpgrade::restart(arguments);  // becomes the binary, which exits with 42
            expectError([&] { SelfUpgrade::restart(arguments); }, {4, 1, 1, 3},
                        HasSubstr("differs from its .md5sum file"));
            return 0;
        });
        if (result == kNamespaceRefused) KW_SKIP_UNAVAILABLE("private mount namespaces are not allowed here");
        if (tampered) {
            EXPECT_EQ(result, 0);
        } else {
            EXPECT_EQ(result, 42);
            EXPECT_EQ(readFile(argvFile), "--select-tier\nstable\n--source\n" + http.baseUrl() +
                                              "\n--target\n/root/target\n--disable-browser\n"
                                              "--set-user-interaction-mode\ntextUI\n");
        }
    }
    StartupArguments::keep({"kitwright"});
}

// A crash at any step of the replacement leaves the old verified binary, the new
// verified one, or a pair that is never started; never a part of either.
TEST_F(SelfUpgradeFetchTest, CrashAtAnyStepLeavesAWholeVerifiedBinaryOrNone)
{
    TempDir output;
    const std::string oldArgv = output.path() + "/old";
    const std::string newArgv = output.path() + "/new";
    putBinary(fakeInstaller(kRequired, newArgv));
    HttpTestServer http(server.path());
    demand(md5String(binary));
    struct Case {
        const char* step;
        const std::string* started;  // null: nothing is started
    };
    const Case cases[] = {
        {"fetched", &oldArgv},        {"sealed", &oldArgv},  {"version checked", &oldArgv},
        {"digest written", nullptr}, {"renamed", &newArgv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ::unlink(oldArgv.c_str());
        ::unlink(newArgv.c_str());
        const int result = withPrivateCache([&] {
            const std::string path = SelfUpgrade::getCacheDir() + cachedName();
            const std::string old = fakeInstaller(kRequired, oldArgv) + "# old\n";
            writeFileWithDirectories(path, old);
            EXPECT_EQ(::chmod(path.c_str(), 0500), 0);
            writeFileWithDirectories(path + ".md5sum", md5String(old));

            EXPECT_TRUE(killedWhileReplacing(http.baseUrl(), c.step));
            const std::string placed = readFile(path);
            EXPECT_TRUE(placed == old || placed == binary);

            SelfUpgrade::resetRequired();
            StartupArguments::keep({"/usr/sbin/kitwright"});
            SelfUpgrade::switchToCachedVersion();
            return 0;
        });
        if (result == kNamespaceRefused) KW_SKIP_UNAVAILABLE("private mount namespaces are not allowed here");
        EXPECT_EQ(result, c.started ? 42 : 0);
        EXPECT_EQ(::access(oldArgv.c_str(), F_OK) == 0, c.started == &oldArgv);
        EXPECT_EQ(::access(newArgv.c_str(), F_OK) == 0, c.started == &newArgv);
    }
    StartupArguments::keep({"kitwright"});
}
