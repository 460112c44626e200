/*
 * Tests how catalogues are read into a BuildManager and then queried, narrowed, selected and
 * walked. Each test builds a catalogue, either from a fixture directory, from files written
 * through the WrittenCatalogue helpers, or from a local HTTP test server. It reads the catalogue
 * through LocalCatalogue or a FileFetcher, then checks the releases, products, add-ons, log lines
 * or exact error texts. Some state outlives a single read and the tests rely on it: the console
 * log is captured by CapturedLog or TerminationAtLogText, the termination flag lives in Progress,
 * and the demanded installer is kept in SelfUpgrade::required(). The narrowing tests call the
 * BuildManager steps in the order the drivers use, starting with checkReleasesState, because the
 * installed-state queries fail before it.
 */
#include "installer/catalogue/BuildManager.h"

#include "installer/catalogue/BuildInfFile.h"
#include "installer/downloads/SelfUpgrade.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Redact.h"
#include "common/xmlbind.h"
#include "common/packages/Package.h"
#include "common/packages/Repository.h"
#include "common/packages/Source.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/PrivateProgress.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/installer/catalogue/CatalogueFiles.h"
#include "tests/installer/catalogue/CatalogueModel.h"
#include "tests/installer/downloads/DownloadTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/algorithm/string/replace.hpp>
#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The directory as the fetcher names files in it (normalised, no final "/").
std::string sourceDirectory(const std::string& directory)
{
    // The empty check keeps pop_back off an empty string. Trimming the final slash lets callers
    // append "/" plus a name without getting a doubled separator.
    std::string text = SourceUrl(directory).getDirectory();
    if (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

// Keeps order and duplicates, so ElementsAre checks both the sequence and any repeated id.
std::vector<std::string> ids(const std::vector<ReleasePtr>& releases)
{
    std::vector<std::string> result;
    for (const ReleasePtr& release : releases) result.push_back(release->id());
    return result;
}

// One entry per build in builds() order. Builds that share a build file give the same config
// string more than once.
std::vector<std::string> configs(const Release& release)
{
    std::vector<std::string> result;
    for (const BuildPtr& build : release.builds()) result.push_back(build->config());
    return result;
}

}  // namespace

// The demo catalogue the program carries reads into one product with two
// releases, their builds below the product file's directory, and every release
// attribute the front ends show.
TEST(BuildManager, ReadsTheDemoCatalogue)
{
    LocalCatalogue catalogue(demoCatalogueDirectory());
    const auto manager = catalogue.read();

    // With 1, getReleases also lists cropped releases, ahead of the kept ones. Straight after
    // reading nothing is cropped, so this is every release.
    const std::vector<ReleasePtr> releases = manager->getReleases(1);
    ASSERT_THAT(ids(releases), ElementsAre("zarni-1.0", "zarni-1.1"));
    const Release& first = *releases[0];
    const Release& second = *releases[1];

    const ProductPtr product = manager->getProduct("zarni");
    ASSERT_TRUE(product);
    EXPECT_EQ(product->name, "Zarni");
    EXPECT_EQ(product->keyPackages, Product::KeyPackages{{"zarni-base"}});
    EXPECT_EQ(product->productSite, "https://www.zarni.example/");
    EXPECT_EQ(product->kbArticleUpgradeFromNotSupportedVersions, "https://kb.zarni.example/upgrade-path");
    EXPECT_EQ(first.product(), product);

    EXPECT_EQ(first.name(), "Zarni 1.0");
    EXPECT_EQ(first.codename(), "Alder");
    EXPECT_EQ(first.getVersion().toString(), "1.0.0");
    EXPECT_EQ(first.upgradeAllowedFrom().toString(), "0.9.0");
    EXPECT_EQ(first.detailsUrl(), "https://www.zarni.example/[locale]/notes/1.0");
    EXPECT_TRUE(first.tags().contains("stable"));
    const std::string rpm10 = "zarni/1.0/redhat-9.build.inf3";
    // One RPM build file serves three systems, so its path appears three times, once per build.
    EXPECT_THAT(configs(first), ElementsAre("zarni/1.0/debian-12.build.inf3", rpm10, rpm10, rpm10));

    EXPECT_TRUE(second.tags().contains("current"));
    EXPECT_FALSE(second.tags().contains("stable"));
    EXPECT_EQ(second.hidePolicy(), Release::hideWeb | Release::hideFiltered);
    const std::string rpm11 = "zarni/1.1/redhat-9.build.inf3";
    EXPECT_THAT(configs(second), ElementsAre("zarni/1.1/debian-12.build.inf3", "zarni/1.1/ubuntu-22.04.build.inf3",
                                             rpm11, rpm11, rpm11));
    // The RPM family's 9 as its systems are read.
    std::vector<std::string> rpmSystems;
    // Skips the Debian and Ubuntu builds, which come first in 1.1's builds, and leaves the three
    // that share the RPM file.
    for (auto build = second.builds().begin() + 2; build != second.builds().end(); ++build)
        rpmSystems.push_back((*build)->osVendor() + " " + (*build)->osVersion());
    EXPECT_THAT(rpmSystems, ElementsAre("RedHat el9", "AlmaLinux 9", "Rocky 9"));
    const BuildPtr redhat = *(second.builds().begin() + 2);
    // The build's directory is the product file's directory, not the directory of its own build
    // file.
    EXPECT_EQ(redhat->directory(), "zarni");
    // Each build points back at the release that owns it.
    EXPECT_EQ(redhat->getParent().get(), &second);
    EXPECT_TRUE(manager->getAddons().empty());
}

// One directory per fault: the operator's text, naming the file and where in it.
TEST(BuildManager, RefusesBrokenCatalogues)
{
    // codes are compared as given to expectError; text is the whole expected message.
    struct Case {
        const char* directory;
        ErrorCodes codes;
        // "D" stands for the fixture directory.
        const char* text;
    };
    const Case cases[] = {
        {"build-missing-os-arch", {1, 1, 1, 3},
         "The 'os_arch' build attribute was not found in file D/zarni.inf3 at  (D/zarni.inf3: row 4, col 5)\n"},
        {"build-inf-missing-attribute", {1, 1, 1, 3},
         "The attribute 'os_arch' of the element 'build' (row 1, col 1) of the file D/products.inf3 was not "
         "found.\n"},
        {"single-build-without-keypackages", {1, 1, 1, 3},
         "The list of product's key packages was not found in the file D/products.inf3\n"},
        {"wrong-root-element", {1, 1, 1, 3}, "Unsupported config file D/products.inf3: the root element is 'Vendors'\n"},
        {"reference-leaves-source", {1, 1, 1, 3},
         "Invalid catalogue data in the element 'product' (row 1, col 28) of the file D/products.inf3: the path "
         "\"../build-missing-os-arch/zarni.inf3\" in the attribute 'reference' leaves the installation source\n"},
        {"reference-absolute", {1, 1, 1, 3},
         "Invalid catalogue data in the element 'product' (row 1, col 28) of the file D/products.inf3: the path "
         "\"/etc/zarni.inf3\" in the attribute 'reference' leaves the installation source\n"},
        {"config-leaves-source", {1, 1, 1, 3},
         "Invalid catalogue data in the element 'build' (row 4, col 5) of the file D/zarni.inf3: the path "
         "\"builds/../../secret.build.inf3\" in the attribute 'config' leaves the installation source\n"},
        {"control-character", {1, 1, 1, 3},
         "Invalid catalogue data in the element 'product' (row 1, col 28) of the file D/products.inf3: the "
         "attribute 'name' holds a control character: \"Zarni\\x1b[2J\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        std::string expected = c.text;
        // The fixtures sit at absolute paths that differ per machine, so "D/" is swapped for the
        // directory as the reader prints it before comparing.
        boost::replace_all(expected, "D/", sourceDirectory(catalogueFixture(c.directory)) + "/");
        LocalCatalogue catalogue(catalogueFixture(c.directory));
        // Each fixture must fail in read() itself with exactly these codes and this text.
        expectError([&] { catalogue.read(); }, c.codes, expected);
    }
}

// A release id used twice in a product is read as it stands, with a warning
// naming the file and the id: selecting the id selects both releases.
TEST(BuildManager, AReleaseIdUsedTwiceIsReadWithAWarning)
{
    LocalCatalogue catalogue(catalogueFixture("duplicate-release-ids"));
    // The log is captured before reading, so the duplicate-id warning issued during the read is
    // kept.
    CapturedLog log(1);
    const auto manager = catalogue.read();
    const std::vector<ReleasePtr> releases = manager->getReleases(0);
    // Both releases survive the read: a repeated id is a warning, not a refusal.
    ASSERT_THAT(ids(releases), ElementsAre("zarni-1.0", "zarni-1.0"));
    EXPECT_EQ(releases[1]->name(), "Zarni 1.0 again");
    EXPECT_THAT(log.text(), HasSubstr("Warning: the release id \"zarni-1.0\" is used more than once in the product "
                                      "\"zarni\" of the file " +
                                      sourceDirectory(catalogueFixture("duplicate-release-ids")) + "/zarni.inf3\n"));
    // Selection matches by id, so one call flags every release carrying it.
    manager->selectRelease("zarni", "zarni-1.0");
    EXPECT_TRUE(releases[0]->isSelected());
    EXPECT_TRUE(releases[1]->isSelected());
    EXPECT_THAT(manager->getSelectedReleaseIds(), ElementsAre("zarni-1.0", "zarni-1.0"));
}

// Without a catalogue file named, "versions.inf3" stands in for a missing
// "products.inf3", and the failure of the first candidate raises nothing.
TEST(BuildManager, FallsBackToVersionsInf3)
{
    // The fixture holds only versions.inf3. The missing products.inf3 must be skipped quietly, not
    // reported.
    LocalCatalogue catalogue(catalogueFixture("versions-inf3-only"));
    const auto manager = catalogue.read();
    EXPECT_THAT(ids(manager->getReleases(0)), ElementsAre("zarni-1.0"));
}

// The failure names the catalogue file the source points to (the first
// candidate), without a password of the source, then every attempt.
TEST(BuildManager, NoRootCandidateNamesEveryAttempt)
{
    // An empty directory makes both default candidates fail, so the message must list each attempt
    // in turn.
    TempDir empty;
    const std::string directory = sourceDirectory(empty.path());
    const std::string failed = "Failed to read product information from the file ";
    LocalCatalogue catalogue(empty.path());
    // The first file named is products.inf3, the candidate the source points to. Each failed
    // candidate adds its own "Can't process" paragraph after it.
    expectError([&] { catalogue.read(); }, {1, 1, 1, 2},
                failed + directory + "/products.inf3: Can't process products.inf3: The file " + directory +
                    "/products.inf3 was not found.\n\nCan't process versions.inf3: The file " + directory +
                    "/versions.inf3 was not found.\n\n\n");
    // A named file is the only candidate.
    expectError([&] { catalogue.read("zarni.inf3"); }, {1, 1, 1, 2},
                failed + directory + "/zarni.inf3: Can't process zarni.inf3: The file " + directory +
                    "/zarni.inf3 was not found.\n\n\n");

    // The same empty directory is served over HTTP to check the message for a remote source.
    HttpTestServer server(empty.path());
    // Held for as long as the fetch inside this test runs.
    const QuickDownloads quick;
    TempDir target;
    std::string withPassword = server.baseUrl();
    withPassword.insert(withPassword.find("://") + 3, "zarni:s3cret@");
    FileFetcher fetcher(SourceUrl(withPassword), target.path(), ModelSettings::downloadRetries);
    // The expected text is built with redact::url, so it holds only if the reader prints the
    // redacted form of the address.
    expectError([&] { BuildManager(fetcher, "zarni.inf3", ModelSettings::catalogue()); }, {1, 1, 1, 2},
                HasSubstr(failed + redact::url(withPassword) + "zarni.inf3: Can't process zarni.inf3: "));
}

// A catalogue file far past the size cap, from a server at fault or from anyone
// on the path of a plain-HTTP one, ends its transfer soon after the cap, its
// size announced or not, and leaves nothing of it in the download directory;
// the failure says why in the XML layer's words.
TEST(BuildManager, ACatalogueFilePastTheCapEndsItsTransferAndLeavesNothing)
{
    const std::uint64_t cap = xmlbind::maxDocumentSize;
    // Thirty-two times the cap, so a client that ignored the cap would receive far more than the
    // bound checked below.
    const std::uint64_t served = 32 * cap;
    struct Case {
        const char* name;
        std::string path;       // the file past the cap
        const char* behaviour;  // the test server's
        ErrorCodes codes;
        std::string text;  // {url}: the file's address
    };
    // The reason names the server's address in brackets, then the XML layer's size message.
    const std::string tooLarge = " (127.0.0.1):\nThe file is larger than 16777216 bytes\n";
    // The first two cases serve the root file itself, with and without an announced length. The
    // third reaches the product file through the written root file, and that failure is reported
    // with different codes.
    const Case cases[] = {
        {"root file, its size announced", "/products.inf3", "generate", {1, 1, 1, 2},
         "Can't process products.inf3: Failed to download the file {url}" + tooLarge},
        {"root file in chunks, its size not announced", "/products.inf3", "generate-chunked", {1, 1, 1, 2},
         "Can't process products.inf3: Failed to download the file {url}" + tooLarge},
        {"product file in chunks", "/zarni/product.inf3", "generate-chunked", {4, 1, 1, 2},
         "Failed to download the file {url}" + tooLarge},
    };
    TempDir source;
    // Only used by the third case: in the first two, the server's generated reply replaces this
    // products.inf3.
    writeFileWithDirectories(source.path() + "/products.inf3",
                             "<vendors><vendor><products><product id=\"zarni\" name=\"Zarni\" "
                             "reference=\"zarni/product.inf3\"/></products></vendor></vendors>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server answers c.path with `served` generated bytes in the given manner, and serves
        // every other path from the source directory.
        HttpTestServer server(source.path(), {{c.path, c.behaviour, std::to_string(served)}});
        const QuickDownloads quick;
        TempDir target;
        std::string text = c.text;
        // baseUrl ends with "/", so the leading "/" of the path is dropped to give the exact
        // address in the message.
        boost::replace_all(text, "{url}", server.baseUrl() + c.path.substr(1));
        FileFetcher fetcher(SourceUrl(server.baseUrl()), target.path(), ModelSettings::downloadRetries);
        // An empty file name means the default root candidates, as in LocalCatalogue::read.
        expectError([&] { BuildManager(fetcher, "", ModelSettings::catalogue()); }, c.codes, HasSubstr(text));

        // Neither the file nor its temporary copy (what else the reading
        // fetched may stay).
        EXPECT_EQ(commandOutput("cd '" + target.path() + "' && find . -path './" + c.path.substr(1) + "*'"), "");
        // The server logs a line "END <path> <n> bytes" once it stops replying. Waiting for that
        // line ensures the count below is final.
        const std::string end = server.awaitRequestLine("END " + c.path + " ");
        ASSERT_NE(end, "") << "the server never ended the reply";
        unsigned long long sent = 0;
        // The count starts after "END ", the path and one space, i.e. 5 + path length. For
        // "/products.inf3" (14 characters) sscanf starts at offset 19.
        ASSERT_EQ(std::sscanf(end.c_str() + 5 + c.path.size(), "%llu bytes", &sent), 1) << end;
        // What the server got to send before the client went: the cap and what
        // the two ends' socket buffers took (up to 36 MiB here), well below all.
        EXPECT_LT(sent, 4 * cap);
        // Confirms the failure came from a real transfer of that path, not from an earlier
        // refusal.
        EXPECT_THAT(server.requests(), ::testing::Contains("GET " + c.path));
    }
}

// A catalogue demanding another installer ends the reading with the request
// for a self-upgrade; nothing of the catalogue is kept.
TEST(BuildManager, AnotherRequiredInstallerEndsTheReading)
{
    LocalCatalogue catalogue(catalogueFixture("requires-other-installer"));
    // The self-upgrade request travels as an exception, so read() returns no manager at all.
    EXPECT_THROW(catalogue.read(), SelfUpgrade::NeedSelfUpgrade);
    // The demanded version and binary name stay readable from SelfUpgrade after the exception has
    // been caught.
    EXPECT_EQ(SelfUpgrade::required().version, "999.0.0");
    EXPECT_EQ(SelfUpgrade::required().binaryName, "kitwright");
}

// Written catalogues for the cases that need no fixture of their own. Reading
// acts on a termination request, so each test has a progress status of its own.
class WrittenCatalogue : public PrivateProgressTest {
protected:
    // Creates any missing directories, so names such as "p/zarni.inf3" can be written directly.
    void write(const std::string& name, const std::string& content) { writeFileWithDirectories(source_.path() + "/" + name, content); }
    // An empty name lets the reader try its default candidates. A given name is the only
    // candidate.
    std::unique_ptr<BuildManager> read(const std::string& fileName = std::string())
    {
        LocalCatalogue catalogue(source_.path());
        return catalogue.read(fileName);
    }
    // Builds the path the way the reader's messages print it, so expected texts can be compared
    // exactly.
    std::string path(const std::string& name) const { return sourceDirectory(source_.path()) + "/" + name; }

    // Releases go after the key packages. Passing other keys lets a test write empty, repeated or
    // invalid key groups.
    static std::string productFile(const std::string& releases, const std::string& keys = "<keypackages><keypackage>zarni-base</keypackage></keypackages>")
    {
        return "<product id=\"zarni\">" + keys + releases + "</product>";
    }
    static std::string rootFile(const std::string& entries)
    {
        return "<vendors><vendor><products>" + entries + "</products></vendor></vendors>";
    }
    // Every release needs an upgrade floor, so "0" is added unless `extra` brings its own. An
    // empty `builds` gives a release without builds, which the reader drops with a log line.
    static std::string release(const std::string& id, const std::string& version, const std::string& extra = "",
                               const std::string& builds =
                                   "<build os_name=\"Linux\" os_vendor=\"Debian\" os_version=\"12\" "
                                   "os_arch=\"x86_64\" config=\"b.build.inf3\"/>")
    {
        // `extra` may give its own upgrade_allowed_from.
        const std::string floor =
            extra.find("upgrade_allowed_from") == std::string::npos ? " upgrade_allowed_from=\"0\"" : "";
        // For example release("z1", "1.0") yields <release id="z1" name="z1" version="1.0"
        // upgrade_allowed_from="0" > around one Debian 12 build, with the name copied from the id.
        return "<release id=\"" + id + "\" name=\"" + id + "\" version=\"" + version + "\"" + floor + " " + extra +
               ">" + builds + "</release>";
    }

    // Each test gets a fresh directory, so files written by one test never reach another.
    TempDir source_;
};

TEST_F(WrittenCatalogue, ProductEntriesAndTheirFiles)
{
    // The capitalised "Product" and the "other" element point at files that do not exist. The read
    // still succeeds, so those entries are passed over rather than read.
    write("products.inf3",
          rootFile("<product id=\"zarni\" name=\"Zarni\" reference=\"p/zarni.inf3\" hidden_to_install=\"on\">"
                   "<incompatible_with prod_id=\"tenebrin\"/></product>"
                   "<Product id=\"skipped\" reference=\"missing.inf3\"/><other reference=\"missing.inf3\"/>"
                   "<product id=\"tenebrin\" name=\"Tenebrin\" reference=\"tenebrin.inf3\"/>"));
    // The file's own id differs from the entry's: the entry names the product.
    write("p/zarni.inf3", productFile(release("z1", "1.0", "tags=\"stable\"") + release("z-nobuild", "1.1", "", "")));
    // Only the first keypackages group counts, so the empty second group here is not a fault
    // (compare "first key group empty" below).
    write("tenebrin.inf3",
          "<product id=\"other\"><keypackages><keypackage>t-base</keypackage></keypackages>"
          "<keypackages/>" +
              release("t1", "2.0") + "</product>");
    CapturedLog log(1);
    const auto manager = read();

    // z-nobuild has no builds and is dropped. The two kept releases follow the order of the
    // product entries.
    EXPECT_THAT(ids(manager->getReleases(0)), ElementsAre("z1", "t1"));
    EXPECT_THAT(log.text(), HasSubstr("In release z-nobuild no builds"));
    const ProductPtr zarni = manager->getProduct("zarni");
    EXPECT_TRUE(zarni->hiddenToInstall);
    EXPECT_THAT(zarni->incompatibleWith, ElementsAre("tenebrin"));
    EXPECT_EQ(manager->getProduct("tenebrin")->name, "Tenebrin");
    // Build configs are resolved against the product file's directory, so "b.build.inf3" under p/
    // becomes "p/b.build.inf3".
    EXPECT_EQ(manager->getRelease("z1")->builds().begin()->get()->config(), "p/b.build.inf3");
    // tenebrin.inf3 sits at the source root, so its config gets no prefix.
    EXPECT_EQ(manager->getRelease("t1")->builds().begin()->get()->config(), "b.build.inf3");
}

TEST_F(WrittenCatalogue, ProductFileRefusals)
{
    struct Case {
        const char* name;
        std::string productFile;
        std::string text;  // " P" stands for the product file's path
    };
    // One valid release, reused by the cases that fault elsewhere in the file.
    const std::string builds = release("r1", "1.0");
    const Case cases[] = {
        {"not XML", "<product", "Syntax error in file P:\n"},
        {"wrong root", "<release/>", "Syntax error in file P:\nthe root element is incorrectly named.\n"},
        {"no id", "<product id=\"\">" + builds + "</product>",
         "The 'id' attribute of the root element was not found in the file P\n"},
        {"first key group empty",
         productFile(builds, "<keypackages/><keypackages><keypackage>a</keypackage></keypackages>"),
         "The list of product's key packages was not found in the file P\n"},
        {"no release", productFile("<releases/>"), "There is no list of product release versions in the file P\n"},
        {"release without id", productFile("<release name=\"n\" version=\"1\" upgrade_allowed_from=\"0\"/>"),
         "The 'id' release version attribute was not found in file P, at  (row 1, col 83)\n"},
        {"empty best_with product",
         productFile(release("r1", "1.0", "", "<build os_name=\"L\" os_vendor=\"V\" os_version=\"1\" os_arch=\"a\" "
                                              "config=\"c\"/><compatibility_info><best_with/></compatibility_info>")),
         "Invalid catalogue data in the element 'best_with' (row 1, col 242) of the file P: Empty prod_id in "
         "best_with\n"},
        {"key package name", productFile(builds, "<keypackages><keypackage>-rf</keypackage></keypackages>"),
         "Invalid catalogue data in the element 'keypackages' (row 1, col 21) of the file P: \"-rf\" is not a valid "
         "Debian or RPM package name\n"},
        {"key package path that climbs",
         productFile(builds, "<keypackages><keypackage>/opt/../zarni</keypackage></keypackages>"),
         "Invalid catalogue data in the element 'keypackages' (row 1, col 21) of the file P: the key package path "
         "\"/opt/../zarni\" has a \"..\" part\n"},
    };
    // The root file stays the same for every case; only the product file is rewritten each time.
    write("products.inf3", rootFile("<product id=\"zarni\" name=\"Zarni\" reference=\"zarni.inf3\"/>"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("zarni.inf3", c.productFile);
        std::string expected = c.text;
        // Matching " P" with its leading space keeps other capital P letters in the texts
        // unchanged.
        boost::replace_all(expected, " P", " " + path("zarni.inf3"));
        // Only the start of the message is fixed, so the reader may append further detail.
        expectError([&] { read(); }, {1, 1, 1, 3}, ::testing::StartsWith(expected));
    }
}

// A product's key package may be given as a path whose last element names
// the package.
TEST_F(WrittenCatalogue, KeyPackageGivenAsAPath)
{
    write("products.inf3", rootFile("<product id=\"zarni\" name=\"Zarni\" reference=\"zarni.inf3\"/>"));
    // The key package is written as a path, and the read must keep the whole path as written.
    write("zarni.inf3", productFile(release("r1", "1.0"),
                                    "<keypackages><keypackage>/usr/share/zarni/web</keypackage></keypackages>"));
    const auto manager = read();
    EXPECT_EQ(manager->getProduct("zarni")->keyPackages, Product::KeyPackages{{"/usr/share/zarni/web"}});
}

TEST_F(WrittenCatalogue, VendorWithoutProducts)
{
    // A vendor with no products element is refused when the root file is parsed, before any
    // product file is read.
    write("products.inf3", "<vendors><vendor/></vendors>");
    expectError([&] { read(); }, {1, 1, 1, 2},
                "Can't parse " + path("products.inf3") +
                    ": There is no child element 'products' in tag 'vendor'\n");
}

TEST_F(WrittenCatalogue, RootFilesThatAreProductOrBuildFiles)
{
    // A named file may itself be a product file. Its product id comes from the file, since there
    // is no root entry to name it.
    write("zarni.inf3", "<product id=\"zarni\" name=\"Zarni\" hidden_to_install=\"yes\">"
                        "<keypackages><keypackage>zarni-base</keypackage></keypackages>" +
                            release("r1", "1.0") + "</product>");
    const auto fromProduct = read("zarni.inf3");
    EXPECT_THAT(ids(fromProduct->getReleases(0)), ElementsAre("r1"));
    EXPECT_TRUE(fromProduct->getProduct("zarni")->hiddenToInstall);
    // With no root entry above it, the build config is kept as written, relative to the source
    // root.
    EXPECT_EQ(fromProduct->getRelease("r1")->builds().begin()->get()->config(), "b.build.inf3");

    // A build file can serve as the root: its attributes describe the only build, and the product
    // and release sit inside it.
    write("single.inf3",
          "<build_1 os_name=\"Linux\" os_vendor=\"Debian\" os_version=\"12\" os_arch=\"x86_64\" environment=\"\" "
          "os_release_name=\"bookworm\" deprecated=\"true\" build_dir=\"d\"><product id=\"loamfeather\">"
          "<keypackages><keypackage>lf</keypackage></keypackages>"
          "<release id=\"lf-1\" name=\"LF 1\" version=\"1.2\" upgrade_allowed_from=\"1.0\"/></product>"
          "<component name=\"c\" description=\"\"><keypackages><keypackage name=\"lf\"/></keypackages></component>"
          "</build_1>");
    const auto fromBuild = read("single.inf3");
    const ReleasePtr single = fromBuild->getRelease("lf-1");
    ASSERT_TRUE(single);
    EXPECT_EQ(single->product()->name, "LoamFeather");
    const BuildPtr build = *single->builds().begin();
    // The build's config is the file that was read, and its directory is empty.
    EXPECT_EQ(build->config(), "single.inf3");
    EXPECT_EQ(build->osReleaseName(), "bookworm");
    EXPECT_TRUE(build->isDeprecated());
    EXPECT_EQ(build->directory(), "");
}

TEST_F(WrittenCatalogue, AddonsSortedAndBrokenAddonFilesSkipped)
{
    // Two plain add-ons, one lazy add-on and one add-on whose file turns out to be faulty.
    write("products.inf3",
          rootFile("<product id=\"zarni\" name=\"Zarni\" reference=\"zarni.inf3\"/>"
                   "<addon id=\"a\" reference=\"addons/a.inf3\"/><lazy_addon id=\"l\" reference=\"l.inf3\"/>"
                   "<addon id=\"broken\" reference=\"broken.inf3\"/>"));
    write("zarni.inf3", productFile(release("r1", "1.0")));
    const std::string range = "<compatibility_info><compatible product_id=\"zarni\" from_version=\"1.0\" "
                              "to_version=\"2.0\"/></compatibility_info>";
    // a.inf3 holds a2 with a build and a1 without one. a1 is still listed, with a log line.
    write("addons/a.inf3", "<addon><release id=\"a2\" version=\"2.0\">" + range +
                               "<build os_name=\"Linux\" os_vendor=\"Debian\" os_version=\"12\" os_arch=\"x86_64\" "
                               "config=\"a2.build.inf3\"/></release><release id=\"a1\" version=\"2.0\">" +
                               range + "</release></addon>");
    write("l.inf3", "<addon><release id=\"l1\" version=\"1.5\">" + range + "</release></addon>");
    // The first release is kept, the one without a range ends the file.
    write("broken.inf3", "<addon><release id=\"b1\" version=\"3.0\">" + range +
                             "</release><release id=\"b2\" version=\"0.5\"/><release id=\"b3\" version=\"0.1\">" +
                             range + "</release></addon>");
    // Captured at a level that keeps the add-on error lines checked below.
    CapturedLog log(2);
    const auto manager = read();

    std::vector<std::string> addons;
    for (const AddonPtr& addon : manager->getAddons()) addons.push_back(addon->id());
    // The expected order follows ascending versions (1.5, 2.0, 2.0, 3.0), with the two 2.0
    // releases in file order. Only b1 survives from the broken file.
    EXPECT_THAT(addons, ElementsAre("l1", "a2", "a1", "b1"));
    // l1 comes from a lazy_addon entry, so it reports itself as lazy.
    EXPECT_TRUE(manager->getAddons()[0]->isLazy());
    // Add-on build configs are resolved against the add-on file's directory, here "addons/".
    EXPECT_EQ(manager->getAddons()[1]->builds().begin()->get()->config(), "addons/a2.build.inf3");
    // Add-on builds have no parent release.
    EXPECT_FALSE(manager->getAddons()[1]->builds().begin()->get()->getParent());
    // The fault in broken.inf3 is logged and reading goes on; it does not fail the whole read.
    EXPECT_THAT(log.text(), HasSubstr("Error in parse " + path("broken.inf3") + ": Absent compatibility_info in addon"));
    EXPECT_THAT(log.text(), HasSubstr("In Addon a1 no builds"));
}

TEST(BuildManager, HidePolicyWords)
{
    // policy is the value parseHidePolicy must return; warns says whether the unrecognised-word
    // warning must appear.
    struct Case {
        const char* text;
        std::int32_t policy;
        bool warns;
    };
    // "cli, web" returns the same policy as "cli,web" but also warns. "CLI" in capitals is not
    // recognised and gives 0. An empty text gives 0 with no warning.
    const Case cases[] = {
        {"cli,web", 3, false},      {"cli, web", 3, true},      {"CLI", 0, true},
        {"interactive,filtered", 259, false}, {"", 0, false}, {"inanycase query", 0x704, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture per case, so one case's warning cannot satisfy the next case's check.
        CapturedLog log(2);
        EXPECT_EQ(BuildManager::parseHidePolicy(c.text), c.policy);
        EXPECT_EQ(log.text().find("Unrecognized control word") != std::string::npos, c.warns);
    }
}

namespace {

// Three products on Debian 12: zarni with releases on two tiers and one for
// another system only, tenebrin that cannot live beside zarni, and loamfeather
// that is offered only while installed.
class NarrowedCatalogue : public WrittenCatalogue {
protected:
    void SetUp() override
    {
        WrittenCatalogue::SetUp();
        // tenebrin's entry declares it cannot live beside zarni, and loamfeather's entry hides it
        // from clean installs.
        write("products.inf3", rootFile("<product id=\"zarni\" name=\"Zarni\" reference=\"zarni.inf3\"/>"
                                        "<product id=\"tenebrin\" name=\"Tenebrin\" reference=\"tenebrin.inf3\">"
                                        "<incompatible_with prod_id=\"zarni\"/></product>"
                                        "<product id=\"loamfeather\" name=\"LoamFeather\" reference=\"lf.inf3\" "
                                        "hidden_to_install=\"true\"/>"));
        // A build for a system other than Debian 12, used so z25 is dropped for the installed
        // system.
        const std::string plan9 = "<build os_name=\"Plan9\" os_vendor=\"Bell\" os_version=\"4\" os_arch=\"x86_64\" "
                                  "config=\"plan9.build.inf3\"/>";
        // z20 can be reached only from 1.1 or later, and z30 only from 2.0. z30 carries the
        // testing tag but is promoted under beta. The kb article supplies the link in the caution
        // text.
        write("zarni.inf3",
              "<product id=\"zarni\"><keypackages><keypackage>zarni-base</keypackage></keypackages>"
              "<kb_article_upgrade_from_not_supported_versions src=\"https://kb.zarni.example/1\"/>" +
                  release("z10", "1.0", "tags=\"stable\"") +
                  release("z11", "1.1", "tags=\"testing\"") +
                  release("z20", "2.0", "tags=\"stable\" upgrade_allowed_from=\"1.1\"") +
                  release("z25", "2.5", "tags=\"stable\"", plan9) +
                  release("z30", "3.0", "tags=\"testing\" promoted_tags=\"beta\" upgrade_allowed_from=\"2.0\"") +
                  "</product>");
        write("tenebrin.inf3", "<product id=\"tenebrin\"><keypackages><keypackage>tenebrin-base</keypackage>"
                               "</keypackages>" +
                                   release("t10", "1.0", "tags=\"stable\"") + "</product>");
        write("lf.inf3", "<product id=\"loamfeather\"><keypackages><keypackage>lf-base</keypackage></keypackages>" +
                             release("l10", "1.0", "tags=\"stable\"") + "</product>");
    }
};

}  // namespace

// The drivers' narrowing, step by step, for several installed systems and
// operator tiers: what is kept, what is offered through a promoted tag, and the
// cautions.
TEST_F(NarrowedCatalogue, NarrowingOrder)
{
    // installed lists package and version records. tiers and keep go to the crop. kept is
    // getReleases(0) afterwards and cropped is what getReleases(1) adds ahead of it. cautions and
    // logged are checked against the manager and the log.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> installed;
        std::vector<std::string> tiers;
        std::vector<std::string> keep;
        std::vector<std::string> kept;
        std::vector<std::string> cropped;
        std::vector<std::string> cautions;
        std::vector<std::string> logged;
    };
    // Expected when 1.0 is installed: z20 accepts only 1.1 or later, so the message limits the
    // upgrade to 1.1 and gives the kb link.
    const std::string caution = "You can upgrade Zarni 1.0 only to Zarni 1.1 or earlier. If you want to upgrade to "
                                "the latest version, refer to the following article: https://kb.zarni.example/1";
    // With no tiers nothing is cropped and only z25 (Plan9) and l10 (hidden) go. With zarni 1.0
    // installed, t10 is dropped for the conflict. A name in keep holds z11 against the stable-only
    // tier, and installed loamfeather keeps l10.
    const Case cases[] = {
        {"nothing installed, no tiers", {}, {}, {}, {"z10", "z11", "z20", "z30", "t10"}, {}, {}, {}},
        {"nothing installed, stable and beta", {}, {"stable", "beta"}, {}, {"z10", "t10"}, {"z30"}, {}, {}},
        {"zarni 1.0 installed",
         {{"zarni-base", "1.0-1"}},
         {"stable", "testing"},
         {},
         {"z10", "z11"},
         {},
         {caution},
         {"DEBUG: drop t10 because version 1.0 of conflicting product 'zarni' is already installed."}},
        {"zarni and loamfeather installed, z11 named",
         {{"zarni-base", "1.0-1"}, {"lf-base", "1.0-2"}},
         {"stable"},
         {"z11"},
         {"z10", "z11", "l10"},
         {},
         {},
         {}},
        {"tenebrin installed drops zarni",
         {{"tenebrin-base", "1.0-1"}},
         {},
         {},
         {"t10"},
         {},
         {},
         {"DEBUG: drop z10 because version 1.0 of conflicting product 'tenebrin' is already installed."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager per case, because each narrowing step removes releases for good.
        const auto manager = read();
        Repository installed;
        for (const auto& package : c.installed) addRecord(installed, package.first, package.second);
        CapturedLog log(3);
        // The installed state must be known before the later steps, which rely on it.
        manager->checkReleasesState(&installed, debian12());
        manager->collectCautions(c.tiers, debian12());
        manager->removeNotActualReleases();
        manager->removeHiddenForCleanInstall();
        manager->cropReleasesByTags(c.tiers, c.keep);

        EXPECT_EQ(ids(manager->getReleases(0)), c.kept);
        std::vector<ReleasePtr> all = manager->getReleases(1);
        // getReleases(1) lists cropped releases first, so cutting the kept count off the end
        // leaves the cropped ones. For stable and beta, z30, z10, t10 minus two leaves z30.
        all.resize(all.size() - c.kept.size());
        EXPECT_EQ(ids(all), c.cropped);
        EXPECT_EQ(plainTexts(manager->cautions()), c.cautions);
        for (const std::string& line : c.logged) EXPECT_THAT(log.text(), HasSubstr(line));
    }
}

// Two installed products that conflict lose each other's releases: both are
// visited before anything is removed.
TEST_F(NarrowedCatalogue, TwoInstalledConflictingProductsDropEachOther)
{
    const auto manager = read();
    Repository installed;
    addRecord(installed, "zarni-base", "1.0-1");
    addRecord(installed, "tenebrin-base", "1.0-1");
    // The state check visits both installed products before removeNotActualReleases drops
    // anything, so each conflict is seen and both products go.
    manager->checkReleasesState(&installed, debian12());
    manager->removeNotActualReleases();
    // Only loamfeather's release is left. removeHiddenForCleanInstall is not called here, so its
    // hidden flag does not remove it.
    EXPECT_THAT(ids(manager->getReleases(0)), ElementsAre("l10"));
    // A product left with no releases is no longer found.
    EXPECT_FALSE(manager->getProduct("zarni"));
    EXPECT_EQ(manager->getProduct("loamfeather")->name, "LoamFeather");
}

TEST_F(NarrowedCatalogue, QueriesAndSelection)
{
    const auto manager = read();
    Repository installed;
    addRecord(installed, "zarni-base", "1.1-1");
    // Before the state check the installed questions are a fault.
    expectError([&] { manager->getInstalledVersion("zarni"); }, {3, 1, 1, 3},
                "release z10 installation state not checked yet\n");
    manager->checkReleasesState(&installed, debian12());

    // The installed version is read from the key package record, without its "-1" part, and
    // matched to z11.
    EXPECT_EQ(manager->getInstalledVersion("zarni"), "1.1");
    EXPECT_EQ(manager->getInstalledReleaseId("zarni"), "z11");
    EXPECT_EQ(manager->getInstalledReleaseVersion("zarni"), "1.1");
    EXPECT_THAT(manager->getInstalledProductIds(), ElementsAre("zarni"));
    EXPECT_EQ(manager->getInstalledVersion("tenebrin"), "");
    // The latest release is z30, even though it is tagged testing and nothing has been narrowed.
    EXPECT_EQ(manager->getLatestReleaseId("zarni"), "z30");
    EXPECT_EQ(manager->findReleaseByVersion("zarni", "2.5")->id(), "z25");
    // A known version under the wrong product finds nothing, rather than raising an error.
    EXPECT_FALSE(manager->findReleaseByVersion("tenebrin", "2.5"));
    // An empty version is a fault, not a miss.
    expectError([&] { manager->findReleaseByVersion("zarni", ""); }, {1, 1, 1, 3},
                Messages::get("err_empty_version") + "\n");

    // An empty product id matches by release id across products, so t10 selects tenebrin's
    // release.
    manager->selectRelease("", "t10");
    EXPECT_THAT(manager->getSelectedReleaseIds(), ElementsAre("t10"));
    manager->selectRelease("zarni", "z20");
    // The list follows catalogue order (zarni before tenebrin), not the order of selection.
    EXPECT_THAT(manager->getSelectedReleaseIds(), ElementsAre("z20", "t10"));
    EXPECT_TRUE(manager->isProductSelected("zarni"));
    // The selected version comes from the chosen release, z20, not from what is installed.
    EXPECT_EQ(manager->getSelectedReleaseVersion("zarni"), "2.0");
    manager->unselectProduct("tenebrin");
    EXPECT_THAT(manager->getSelectedReleaseIds(), ElementsAre("z20"));

    const std::string advice = "\n" + Messages::get("err_no_prod_rel_id_advice") + "\n";
    expectError([&] { manager->selectRelease("zarni", "nope"); }, {2, 1, 1, 2},
                "There is no release with ID 'nope' of product 'zarni' at the installation source." + advice);
    // With an empty product id, the not-found text names the default product, which here is zarni.
    expectError([&] { manager->selectRelease("", "nope"); }, {2, 1, 1, 2},
                "There is no release with ID 'nope' of product '<default=zarni>' at the installation source." +
                    advice);
    expectError([&] { manager->selectRelease("other", "z10"); }, {2, 1, 1, 2},
                "There is no product with ID 'other' at the installation source." + advice);
    // A failed selection clears the flags of the releases that took part.
    EXPECT_TRUE(manager->getSelectedReleaseIds().empty());

    // Something is installed: the default selection leaves everything alone.
    manager->selectDefaultRelease();
    // zarni 1.1 is installed, so selectDefaultRelease leaves the selection empty.
    EXPECT_TRUE(manager->getSelectedReleaseIds().empty());
    Repository nothing;
    // Rechecking against an empty repository forgets the installed state.
    manager->checkReleasesState(&nothing, debian12());
    manager->selectDefaultRelease();
    // With nothing installed, the default selection picks z30.
    EXPECT_THAT(manager->getSelectedReleaseIds(), ElementsAre("z30"));
    manager->unselectAll();
    EXPECT_TRUE(manager->getSelectedReleaseIds().empty());
}

// The walk: cropped releases first, each with its builds and the leave call,
// then the addons.
TEST_F(WrittenCatalogue, AcceptWalksCroppedThenKeptThenAddons)
{
    write("products.inf3", rootFile("<product id=\"zarni\" name=\"Zarni\" reference=\"zarni.inf3\"/>"
                                    "<addon id=\"a\" reference=\"a.inf3\"/>"));
    // Under stable and beta, "kept" stays and "promoted" is cropped, being offered only through
    // its beta promotion.
    write("zarni.inf3", productFile(release("kept", "2.0", "tags=\"stable\"") +
                                    release("promoted", "1.0", "tags=\"testing\" promoted_tags=\"beta\"")));
    // The add-on release has a compatibility range but no builds, so the walk gives it only an
    // addon step.
    write("a.inf3", "<addon><release id=\"a1\" version=\"1\"><compatibility_info><compatible product_id=\"zarni\" "
                    "from_version=\"1\" to_version=\"3\"/></compatibility_info></release></addon>");
    const auto manager = read();
    Repository nothing;
    manager->checkReleasesState(&nothing, debian12());
    // The crop needs the installed state, so the state check comes first, here against an empty
    // repository.
    manager->cropReleasesByTags({"stable", "beta"}, {});

    // Records each Visitor callback in the order accept calls them.
    class Recorder : public BuildManager::Visitor {
    public:
        void visitRelease(const ReleasePtr& release) override { steps.push_back("visit " + release->id()); }
        void leaveRelease(const ReleasePtr& release) override { steps.push_back("leave " + release->id()); }
        void visitBuild(Build* build) override { steps.push_back("build " + build->config()); }
        void visitAddon(Addon* addon) override { steps.push_back("addon " + addon->id()); }
        std::vector<std::string> steps;
    } recorder;
    manager->accept(recorder);
    // Cropped releases are walked before kept ones. Each release's builds come between its visit
    // and leave calls, and add-ons come last.
    EXPECT_THAT(recorder.steps, ElementsAre("visit promoted", "build b.build.inf3", "leave promoted", "visit kept",
                                            "build b.build.inf3", "leave kept", "addon a1"));
    EXPECT_THAT(ids(manager->getReleases(0)), ElementsAre("kept"));
    // A cropped release is still selectable.
    manager->selectRelease("zarni", "promoted");
    EXPECT_EQ(manager->getSelectedReleaseId("zarni"), "promoted");
    // A cropped release can be selected by id, but its selected version reads as empty.
    EXPECT_EQ(manager->getSelectedReleaseVersion("zarni"), "");
}

// The selected releases as (product, release) in the order of the catalogue's
// walk: a cropped release before the kept ones, products as they come; the
// same pairs a visitor collects from accept.
TEST_F(NarrowedCatalogue, SelectedReleasesInWalkOrder)
{
    const auto manager = read();
    Repository nothing;
    manager->checkReleasesState(&nothing, debian12());
    // z30 is cropped, since testing is promoted to beta, and the rest of zarni and tenebrin are
    // kept.
    manager->cropReleasesByTags({"stable", "beta"}, {});
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Nothing has been selected yet, so the list is empty.
    EXPECT_EQ(manager->selectedReleases(), Pairs());

    manager->selectRelease("", "t10");
    manager->selectRelease("zarni", "z30");
    // z30 comes first despite being selected second, because the walk visits cropped releases
    // before kept ones.
    const Pairs expected = {{"zarni", "z30"}, {"tenebrin", "t10"}};
    EXPECT_EQ(manager->selectedReleases(), expected);

    // A visitor that collects selected releases the same way, to show selectedReleases matches the
    // walk.
    class Selected : public BuildManager::Visitor {
    public:
        void visitRelease(const ReleasePtr& release) override
        {
            if (release->isSelected()) pairs.emplace_back(release->product()->id, release->id());
        }
        Pairs pairs;
    } walk;
    manager->accept(walk);
    EXPECT_EQ(walk.pairs, expected);

    manager->unselectProduct("zarni");
    // Unselecting a product removes only that product's pair.
    EXPECT_EQ(manager->selectedReleases(), Pairs({{"tenebrin", "t10"}}));
}

// Every prefix of the demo's files (a download cut short, a file half written)
// is read or refused with the program's error: nothing else leaves the readers.
TEST(BuildManager, TruncatedFilesAreReadOrRefused)
{
    // Both the root file and the product file are cut, one after the other.
    const char* files[] = {"products.inf3", "zarni/product.inf3"};
    // Level 0 keeps the many refusals of this loop off the console.
    CapturedLog quiet(0);
    for (const char* name : files) {
        SCOPED_TRACE(name);
        TempDir copy;
        // A copy, so cutting files never touches the demo the other tests read.
        boost::filesystem::copy(demoCatalogueDirectory(), copy.path() + "/demo",
                                boost::filesystem::copy_options::recursive);
        const std::string path = copy.path() + "/demo/" + name;
        const std::string whole = readFile(path);
        int refused = 0;
        // Tries every length from 0 up to one short of the whole file. Any exception other than
        // the program's `error` escapes and fails the test.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            writeFileWithDirectories(path, whole.substr(0, length));
            try {
                // A successful read of a prefix is allowed; only escaping exceptions count against
                // the reader.
                LocalCatalogue(copy.path() + "/demo").read();
            } catch (const error&) {
                ++refused;
            }
        }
        // At least one prefix must be refused, so the loop really reaches the error paths.
        EXPECT_GT(refused, 0);
    }
}

// Every later use of a release id in one product is warned about, in the order
// of reading: only an earlier release that was kept counts (one with builds),
// the same id in another product does not, and a product listed twice is one
// product across its two files.
TEST_F(WrittenCatalogue, EveryReleaseIdUsedAgainInAProductIsWarnedAboutInOrder)
{
    // zarni is listed twice, with two files. Both files count as one product when checking for
    // reused ids.
    write("products.inf3", rootFile("<product id=\"zarni\" name=\"Zarni\" reference=\"zarni.inf3\"/>"
                                    "<product id=\"tenebrin\" name=\"Tenebrin\" reference=\"tenebrin.inf3\"/>"
                                    "<product id=\"zarni\" name=\"Zarni\" reference=\"more/zarni.inf3\"/>"));
    const std::string noBuilds;
    // In zarni.inf3, the second "1.0" and the "1.0" with version 1.2 are warned about. The second
    // "empty" is not, because the first had no builds and was dropped.
    write("zarni.inf3", productFile(release("1.0", "1.0") + release("empty", "1.1", "", noBuilds) +
                                    release("1.0", "1.0") + release("empty", "1.1") + release("1.0", "1.2") +
                                    release("2.0", "2.0")));
    // The same ids in tenebrin are in another product, so no warning comes from this file.
    write("tenebrin.inf3", productFile(release("1.0", "1.0") + release("empty", "1.1") + release("2.0", "2.0")));
    // "2.0" repeats zarni.inf3's kept 2.0, and the second "3.0" repeats a kept 3.0. Both are
    // warned about, although that later 3.0 has no builds and is itself dropped.
    write("more/zarni.inf3",
          productFile(release("2.0", "2.0") + release("3.0", "3.0") + release("3.0", "3.1", "", noBuilds)));
    CapturedLog log(1);
    const auto manager = read();

    // Ten releases are kept: five from zarni.inf3, three from tenebrin.inf3 and two from
    // more/zarni.inf3, in the order of the product entries.
    EXPECT_THAT(ids(manager->getReleases(0)),
                ElementsAre("1.0", "1.0", "empty", "1.0", "2.0", "1.0", "empty", "2.0", "2.0", "3.0"));
    std::vector<std::string> warnings;
    std::istringstream lines(log.text());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Warning: the release id", 0) == 0) warnings.push_back(line);
    const auto warning = [&](const char* id, const char* file) {
        return "Warning: the release id \"" + std::string(id) +
               "\" is used more than once in the product \"zarni\" of the file " + path(file);
    };
    EXPECT_THAT(warnings, ElementsAre(warning("1.0", "zarni.inf3"), warning("1.0", "zarni.inf3"),
                                      warning("2.0", "more/zarni.inf3"), warning("3.0", "more/zarni.inf3")));
}

namespace {

// Shows what the log writes on the console (every level) and records a
// termination request, SIGTERM as the installer's handler records it, once the
// text shows `trigger` (at once for an empty one).
class TerminationAtLogText {
public:
    // stream_ writes into buffer_, so buffer_ must be built first; the member declarations keep
    // that order.
    explicit TerminationAtLogText(const std::string& trigger)
        : buffer_(trigger), stream_(&buffer_), console_(Log::console), level_(Log::consoleLevel)
    {
        Messages::getLocale();
        Log::console = &stream_;
        // Level 3 sends every level to the console, so debug lines can serve as triggers.
        Log::consoleLevel = 3;
        // The empty string is found in any text, so an empty trigger records the request here,
        // before any reading.
        buffer_.check();
    }
    ~TerminationAtLogText()
    {
        // Restores the console and level, so later tests log as before.
        Log::console = console_;
        Log::consoleLevel = level_;
    }
    TerminationAtLogText(const TerminationAtLogText&) = delete;
    TerminationAtLogText& operator=(const TerminationAtLogText&) = delete;

    const std::string& text() const { return buffer_.text; }

private:
    struct Buffer : std::streambuf {
        explicit Buffer(const std::string& trigger) : trigger(trigger) {}
        // The stream has no put area, so single characters arrive here, and each one is followed
        // by a check for the trigger.
        int overflow(int c) override
        {
            if (c != traits_type::eof()) text += static_cast<char>(c);
            check();
            return traits_type::not_eof(c);
        }
        // Bulk writes arrive here. Checking after each append lets the trigger match as soon as it
        // is complete.
        std::streamsize xsputn(const char* bytes, std::streamsize count) override
        {
            text.append(bytes, static_cast<std::size_t>(count));
            check();
            return count;
        }
        void check()
        {
            // recorded makes the signal fire once, even though the trigger stays in the text.
            if (recorded || text.find(trigger) == std::string::npos) return;
            recorded = true;
            // Records the request the way the installer's SIGTERM handler does. The reader then
            // acts on it at its next check.
            Progress::onSignal(SIGTERM);
        }
        std::string trigger;
        std::string text;
        bool recorded = false;
    };

    Buffer buffer_;
    std::ostream stream_;
    std::ostream* console_;
    int level_;
};

}  // namespace

// A stop request is acted on inside the reading, at the next product, release,
// build or add-on, however many follow: what comes after is never read.
TEST_F(WrittenCatalogue, AStopRequestEndsTheReadingAtTheNextProductReleaseBuildOrAddon)
{
    write("products.inf3", rootFile("<product id=\"p1\" name=\"P1\" reference=\"p1.inf3\"/>"
                                    "<product id=\"p2\" name=\"P2\" reference=\"p2.inf3\"/>"
                                    "<product id=\"p3\" name=\"P3\" reference=\"p3.inf3\"/>"
                                    "<addon id=\"a1\" reference=\"a1.inf3\"/>"
                                    "<addon id=\"a2\" reference=\"a2.inf3\"/>"));
    // Two add-ons that each need p1, so both are kept unless the stop request ends the reading
    // first.
    for (const char* addon : {"a1", "a2"})
        write(std::string(addon) + ".inf3", "<addon><release id=\"" + std::string(addon) +
                                                "\" version=\"1.0\"><compatibility_info><compatible product_id=\"p1\" "
                                                "from_version=\"1.0\" to_version=\"2.0\"/></compatibility_info>"
                                                "</release></addon>");
    // Two builds each; the hide policy of p1-b is logged before its builds are read.
    const std::string builds = "<build os_name=\"Linux\" os_vendor=\"Debian\" os_version=\"12\" os_arch=\"x86_64\" "
                               "config=\"b.build.inf3\"/><build os_name=\"Linux\" os_vendor=\"Ubuntu\" "
                               "os_version=\"22.04\" os_arch=\"x86_64\" config=\"u.build.inf3\"/>";
    // Each product has two releases with two builds each. The hide_tags on the "-b" release makes
    // the log show "Added control word 'web'".
    for (const char* product : {"p1", "p2", "p3"})
        write(std::string(product) + ".inf3",
              productFile(release(std::string(product) + "-a", "1.0", "", builds) +
                          release(std::string(product) + "-b", "2.0", "hide_tags=\"web\"", builds)));
    struct Case {
        const char* name;
        std::string trigger;
        // Logged before the stop was acted on, and never logged.
        std::vector<std::string> read;
        std::vector<std::string> unread;
    };
    // The log line used as the sign that a release has been read to its end.
    const auto releaseDone = [](const std::string& id) { return "parseBestWith: no compatibility info in " + id; };
    // Each trigger is a log line from inside the reading. read lists lines that must already be in
    // the log, and unread lists lines that must never appear after the stop.
    const Case cases[] = {
        {"pending before the reading", "", {}, {"Try to read and parse"}},
        {"while a product file is read: before its first release",
         "Try to read and parse " + path("p2.inf3"),
         {releaseDone("p1-b")},
         {releaseDone("p2-a"), "product entry p3"}},
        {"while a release is read: before its first build",
         "Added control word 'web'",
         {releaseDone("p1-a")},
         {releaseDone("p1-b"), "Try to read and parse " + path("p2.inf3")}},
        {"while an add-on file is read: before the next add-on",
         "BuildManager::parseAddon: " + path("a1.inf3"),
         {releaseDone("p3-b"), "addon entry a1"},
         {"addon entry a2", "BuildManager::parseAddon: " + path("a2.inf3")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's request, so this case's request is the only one in play.
        Progress::resetTermination();
        TerminationAtLogText log(c.trigger);
        try {
            read();
            // Reaching this line means the read returned normally, so the stop was never acted on.
            ADD_FAILURE() << "the reading ended without acting on the stop request";
        } catch (const Progress::Interrupted& interrupted) {
            EXPECT_EQ(interrupted.signal(), SIGTERM);
        }
        // The request stays recorded after the interruption has been thrown.
        EXPECT_TRUE(Progress::isTerminating());
        for (const std::string& text : c.read) EXPECT_THAT(log.text(), HasSubstr(text));
        for (const std::string& text : c.unread) EXPECT_THAT(log.text(), ::testing::Not(HasSubstr(text)));
    }
}

// A refused products file, product file or build information file names the
// file and the XML layer's own reason, the same for all three.
TEST_F(WrittenCatalogue, RefusedFilesNameTheFileAndTheReason)
{
    struct Fault {
        const char* name;
        std::string content;
        std::string reason;
    };
    std::string deep;
    // One level past the depth limit: with the limit of 256 named in the reason, that is 257
    // opening tags.
    for (int level = 0; level <= xmlbind::maxElementDepth; ++level) deep += "<e>";
    const Fault faults[] = {
        {"over the size cap", "<vendors>" + std::string(xmlbind::maxDocumentSize, ' ') + "</vendors>",
         "The file is larger than 16777216 bytes"},
        {"too deep", deep, "Elements are nested deeper than 256 levels"},
        {"NUL byte", std::string("<vendors>\0</vendors>", 20), "The document holds a NUL byte"},
        {"invalid UTF-8", "<vendors name=\"\xff\"/>", "The document is not valid UTF-8"},
    };
    struct File {
        const char* name;
        ErrorCodes codes;
        std::string text;
        std::function<void()> read;
    };
    // The root and product files are reached through a full read. The build file is read on its
    // own through BuildInfFile, with its path and its name relative to the source.
    const File files[] = {
        {"products.inf3", {1, 1, 1, 2}, "Can't parse {path}: {reason}\n", [this] { read(); }},
        {"zarni/product.inf3", {1, 1, 1, 3}, "Syntax error in file {path}:\n{reason}\n", [this] { read(); }},
        {"zarni/1.0/b.build.inf3", {1, 1, 1, 3}, "Syntax error in file {path}:\n{reason}\n",
         [this] { BuildInfFile(path("zarni/1.0/b.build.inf3"), "1.0/b.build.inf3", ModelSettings::catalogue()); }},
    };
    for (const File& file : files) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(file.name) + ", " + fault.name);
            // Both files are rewritten in full each time, so a fault written into one of them by
            // an earlier case does not carry over.
            write("products.inf3", rootFile("<product id=\"zarni\" name=\"Zarni\" reference=\"zarni/product.inf3\"/>"));
            write("zarni/product.inf3", productFile(release("zarni-1.0", "1.0")));
            write(file.name, fault.content);
            std::string expected = file.text;
            boost::replace_all(expected, "{path}", path(file.name));
            boost::replace_all(expected, "{reason}", fault.reason);
            // The file's wording wraps the XML layer's reason, and the fault kinds are checked
            // against all three file kinds.
            expectError(file.read, file.codes, expected);
        }
    }
}
