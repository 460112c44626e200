/*
 * Tests SourceSysDeb, which reads the system's dpkg database into a Repository. Each check
 * compares the reader's records, shown by describe() as name, architecture, version and sorted
 * provides, with the same form built from dpkg-query's own output. One test uses the machine's
 * database. The DebianDatabase fixture writes a status file of its own into a temporary admindir
 * and exports it through PATH and KW_TEST_DPKG_ADMINDIR, so the other tests cover package states,
 * provides, the version a cut upgrade was bringing, and failing or missing queries.
 */
#include "common/packages/SourceSysDeb.h"

#include "common/Messages.h"
#include "common/Progress.h"
#include "common/error.h"
#include "common/packages/DebPackage.h"
#include "common/packages/Package.h"
#include "common/packages/Repository.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unavailable.h"
#include "tests/common/packages/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Splits at every occurrence and keeps empty pieces: "a\t\tb" gives {"a", "", "b"} and "" gives
// {""}, so a line with four tabs always yields five fields.
std::vector<std::string> splitText(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        // With no separator left, substr with npos takes the rest of the text as the last piece.
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + separator.size();
    }
}

// Renders a dependency through its own print, so expectations use the reader's text form, such as
// "kw-api = 4.5".
std::string printedProvide(const DependencyPtr& provide)
{
    std::ostringstream out;
    provide->print(out);
    return out.str();
}

// A record as "name arch version | provide, provide, ..." with the provides sorted.
std::string describe(const Package& package)
{
    std::vector<std::string> provides;
    for (const DependencyPtr& provide : package.getProvides()) provides.push_back(printedProvide(provide));
    std::sort(provides.begin(), provides.end());
    std::string text = std::string(package.getName()) + " " + package.getArch() + " " +
                       package.getVersion().toString() + " |";
    for (const std::string& provide : provides) text += " " + provide;
    return text;
}

// dpkg-query's own view: every package whose files are on the disk, as
// describe() shows it, with the package itself among its provides at its version.
std::vector<std::string> dpkgView(const std::string& admindir)
{
    // An empty admindir queries dpkg's default database, the machine's own; otherwise the given
    // directory is read.
    const std::string option = admindir.empty() ? std::string() : " --admindir=" + admindir;
    int status = -1;
    // The format gives five tab-separated fields per package: name, architecture, version, the
    // status word of db:Status, and the raw Provides field.
    const std::string output = commandOutput(
        "dpkg-query" + option +
            " -W -f='${Package}\\t${Architecture}\\t${Version}\\t${db:Status-Status}\\t${Provides}\\n'",
        &status);
    EXPECT_EQ(status, 0);
    std::vector<std::string> view;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> fields = splitText(line, "\t");
        // Anything other than five fields means the format or the split went wrong; the line is
        // reported and skipped, so the rest still compares.
        if (fields.size() != 5) {
            ADD_FAILURE() << "unexpected dpkg-query line: " << line;
            continue;
        }
        // Only packages with no files on disk are dropped; every other state, even deinstall or
        // half-configured, counts as installed.
        if (fields[3] == "not-installed" || fields[3] == "config-files") continue;
        // The package's own name at its version is always one of its provides, as the reader
        // records it.
        std::vector<std::string> provides{fields[0] + " = " + fields[2]};
        if (!fields[4].empty()) {
            for (const std::string& entry : splitText(fields[4], ", ")) {
                // "name (= version)" reads as "name = version".
                const std::size_t open = entry.find(" (= ");
                // Only exact relations are rewritten. "kw-api (= 4.5)" has open 6, so it becomes
                // "kw-api" + " = " + the 3 characters from 10, which is "4.5" with the closing
                // parenthesis dropped.
                provides.push_back(open == std::string::npos
                                       ? entry
                                       : entry.substr(0, open) + " = " + entry.substr(open + 4, entry.size() - open - 5));
            }
        }
        std::sort(provides.begin(), provides.end());
        std::string text = fields[0] + " " + fields[1] + " " + fields[2] + " |";
        for (const std::string& provide : provides) text += " " + provide;
        view.push_back(text);
    }
    // Sorting both views makes the comparison independent of the order dpkg-query and the
    // repository list packages in.
    std::sort(view.begin(), view.end());
    return view;
}

std::vector<std::string> readerView(const Repository& repository)
{
    std::vector<std::string> view;
    for (const Package* package : repository.getPackages()) view.push_back(describe(*package));
    std::sort(view.begin(), view.end());
    return view;
}

// Runs against the machine's real database and is skipped where dpkg-query is not installed.
TEST_F(ReaderTest, DebianReaderFindsWhatDpkgQueryReportsInstalledOnThisMachine)
{
    KW_SKIP_WITHOUT_TOOL("dpkg-query");
    Repository repository;
    SourceSysDeb source(&repository);
    source.readBrief();

    const std::vector<std::string> expected = dpkgView("");
    // An empty view would make the equality pass trivially, so at least one installed package is
    // required.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(readerView(repository), expected);
    for (const Package* package : repository.getPackages()) {
        // Every record must be a DebPackage of kind 's', tied to this source, with the file name
        // "<name>_installed.deb".
        ASSERT_EQ(typeid(*package), typeid(DebPackage)) << package;
        EXPECT_EQ(package->getType(), 's');
        EXPECT_EQ(package->getSource(), &source);
        EXPECT_EQ(package->getFileName(), std::string(package->getName()) + "_installed.deb");
    }
}

// A dpkg database of the test's own, read through the dpkg-query stand-in.
class DebianDatabase : public ReaderTest {
protected:
    // After the base SetUp, this creates an empty "available" file in the directory and points
    // PATH and KW_TEST_DPKG_ADMINDIR at the test programs and this directory, so the dpkg-query
    // the reader runs reads the test's status file.
    void SetUp() override
    {
        ReaderTest::SetUp();
        // A skipped test sets up no files and changes no environment.
        if (IsSkipped()) return;
        std::ofstream(dir.path() + "/available").close();
        path = std::make_unique<ScopedEnvironment>("PATH", pathWithTestPrograms());
        admindir = std::make_unique<ScopedEnvironment>("KW_TEST_DPKG_ADMINDIR", dir.path());
    }

    // One stanza of dpkg's status file.
    void addPackage(const std::string& name, const std::string& status, const std::string& version,
                    const std::string& extra = std::string())
    {
        // The Version line is left out when version is empty, and extra fields go before
        // Description; the blank line ends the stanza.
        status_ += "Package: " + name + "\nStatus: " + status + "\nPriority: optional\nMaintainer: Test <t@example.org>\n"
                   "Architecture: amd64\n" + (version.empty() ? std::string() : "Version: " + version + "\n") + extra +
                   "Description: test package\n\n";
        // The whole accumulated text is rewritten on each call, so the file always holds every
        // stanza added since status_ was last cleared.
        std::ofstream(dir.path() + "/status") << status_;
    }

    TempDir dir;
    std::string status_;
    // Held by pointer so the variables are set only after the skip check in SetUp, and released
    // with the fixture.
    std::unique_ptr<ScopedEnvironment> path;
    std::unique_ptr<ScopedEnvironment> admindir;
};

TEST_F(DebianDatabase, TheStateDecidesWhatIsInstalled)
{
    const struct {
        const char* name;
        const char* status;
        const char* extra;
        bool installed;
    } cases[] = {
        {"kw-installed", "install ok installed", "", true},
        {"kw-hold", "hold ok installed", "", true},
        // Selected for removal, but its files are still there.
        {"kw-deinstall", "deinstall ok installed", "", true},
        {"kw-purge", "purge ok installed", "", true},
        {"kw-half-configured", "install ok half-configured", "", true},
        {"kw-unpacked", "install ok unpacked", "", true},
        {"kw-triggers", "install ok triggers-pending", "Triggers-Pending: kw-trigger\n", true},
        {"kw-config-files", "deinstall ok config-files", "", false},
        {"kw-config-files-held", "hold ok config-files", "", false},
    };
    // Every package gets the same version, so only its state decides whether it is read as
    // installed.
    for (const auto& c : cases) addPackage(c.name, c.status, "1.0-1", c.extra);
    // A purged stanza has no Version line at all.
    addPackage("kw-not-installed", "purge ok not-installed", "");

    CapturedLog log(1);
    Repository repository;
    SourceSysDeb source(&repository);
    source.readBrief();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(repository.findInstalled(c.name) != nullptr, c.installed);
    }
    // The not-installed stanza adds no record of any kind, not just no installed one.
    EXPECT_EQ(repository.findLatestByName("kw-not-installed"), nullptr);
    EXPECT_EQ(readerView(repository), dpkgView(dir.path()));

    EXPECT_NE(log.text().find("DebRepository: readSystemPackagesBrief: execute " + SourceSysDeb::queryCommand()),
              std::string::npos);
    // The read also reports its progress step: the log has the step's message, and the shared
    // progress status holds its id and title.
    EXPECT_NE(log.text().find(Messages::get("check_system_packages")), std::string::npos);
    Progress::SharedStatus status;
    EXPECT_EQ(std::string(status.data().stepId), "check_system_packages");
    EXPECT_EQ(std::string(status.data().stepTitle), Messages::get("check_system_packages"));
}

TEST_F(DebianDatabase, ProvidesWithAndWithoutVersions)
{
    // An epoch version and one unversioned and one exact virtual provide.
    addPackage("kw-mailer", "install ok installed", "1:2.0-3", "Provides: mail-transport-agent, kw-api (= 4.5)\n");
    // An empty Provides field adds nothing beyond the package's own provide.
    addPackage("kw-bare", "install ok installed", "7.1", "Provides: \n");
    Repository repository;
    SourceSysDeb source(&repository);
    source.readFull();
    EXPECT_TRUE(source.isFullRead());

    const Package* mailer = repository.findInstalled("kw-mailer");
    ASSERT_NE(mailer, nullptr);
    std::vector<std::string> provides;
    for (const DependencyPtr& provide : mailer->getProvides()) provides.push_back(printedProvide(provide));
    // The package's own provide comes first, then the Provides entries in field order, with "(=
    // 4.5)" read as "= 4.5".
    EXPECT_EQ(provides, (std::vector<std::string>{"kw-mailer = 1:2.0-3", "mail-transport-agent", "kw-api = 4.5"}));
    const Package* bare = repository.findInstalled("kw-bare");
    ASSERT_NE(bare, nullptr);
    ASSERT_EQ(bare->getProvides().size(), 1u);
    EXPECT_EQ(printedProvide(bare->getProvide(0)), "kw-bare = 7.1");

    // A product package's requirements find them: by the versioned provide, by
    // the virtual name and by the package's own name.
    std::string text = "F:app-1.0-1.noarch.rpm\nN:app\nV:1.0\nL:1\nA:noarch\n"
                       "R:kw-api = 4.5\nR:mail-transport-agent\nR:kw-bare >= 7\nR:kw-api > 4.5\nX:\n";
    // fmemopen lets addFromCache read the in-memory record as a build record (kind 'b'), as from a
    // cache file.
    std::FILE* stream = ::fmemopen(&text[0], text.size(), "r");
    ASSERT_NE(stream, nullptr);
    repository.addFromCache(stream, 'b', Repository::dups_append, nullptr);
    std::fclose(stream);
    const Package* app = repository.findLatestByName("app");
    std::vector<std::string> required;
    for (const Package* package : repository.getRequired(app)) required.push_back(package->getName());
    // kw-mailer appears twice because it meets both "kw-api = 4.5" and mail-transport-agent;
    // kw-bare meets ">= 7" through its own provide at 7.1.
    EXPECT_EQ(required, (std::vector<std::string>{"kw-mailer", "kw-mailer", "kw-bare"}));
    ASSERT_NE(repository.getUnresolvedRequire(app), nullptr);
    // "kw-api > 4.5" stays unresolved because the only kw-api on offer is exactly 4.5.
    EXPECT_EQ(printedProvide(repository.getUnresolvedRequire(app)), "kw-api > 4.5");
}

// An upgrade cut off while dpkg unpacked it leaves the package it replaced
// at its old version for a reinstall, and the packages unpacked before it at
// their new versions: only an exact requirement of one of those says what
// version the upgrade was bringing. Any other state, or a requirement that is
// not exact, says nothing, and the listed versions stay dpkg's.
TEST_F(DebianDatabase, TheVersionACutUpgradeWasBringingComesFromWhatItUnpacked)
{
    const struct {
        const char* name;
        const char* baseStatus;
        const char* webStatus;
        const char* depends;
        const char* target;
    } cases[] = {
        {"cut in the unpack", "install reinstreq half-installed", "install ok unpacked", "zarni-base (= 1.1.0-1)",
         "1.1.0-1"},
        {"with an architecture and among others", "install reinstreq half-installed", "install ok unpacked",
         "libc6 (>= 2.36), zarni-base:amd64 (= 1.1.0-1), debconf | debconf-2.0", "1.1.0-1"},
        {"flagged for a reinstall, the unpack undone", "install reinstreq installed", "install ok unpacked",
         "zarni-base (= 1.1.0-1)", "1.1.0-1"},
        {"the dependant configured", "install reinstreq half-installed", "install ok installed",
         "zarni-base (= 1.1.0-1)", ""},
        {"a requirement that is not exact", "install reinstreq half-installed", "install ok unpacked",
         "zarni-base (>= 1.1.0-1)", ""},
        {"the version dpkg holds", "install reinstreq half-installed", "install ok unpacked",
         "zarni-base (= 1.0.0-1)", ""},
        {"nothing left for a reinstall", "install ok installed", "install ok unpacked", "zarni-base (= 1.1.0-1)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the text makes the next addPackage rewrite the status file with this case's two
        // stanzas only.
        status_.clear();
        addPackage("zarni-base", c.baseStatus, "1.0.0-1");
        addPackage("zarni-web", c.webStatus, "1.1.0-1", std::string("Depends: ") + c.depends + "\n");
        Repository repository;
        SourceSysDeb source(&repository);
        source.readBrief();
        // zarni-base gets a target only when it waits for a reinstall, zarni-web is still
        // unpacked, and its exact requirement names a version other than 1.0.0-1; otherwise the
        // result is empty.
        EXPECT_EQ(source.cutTargetVersion("zarni-base"), c.target);
        EXPECT_EQ(source.cutTargetVersion("zarni-web"), "");
        ASSERT_NE(repository.findInstalled("zarni-base"), nullptr);
        EXPECT_EQ(repository.findInstalled("zarni-base")->getVersion().toString(), "1.0.0-1") << "dpkg's own";
    }
}

// With KW_TEST_DPKG_EXIT set to 2, the query exits nonzero after its output; the records it listed
// are kept, but the brief read is not marked done.
TEST_F(DebianDatabase, AFailingQueryRaisesAfterReadingEverything)
{
    addPackage("kw-first", "install ok installed", "1.0");
    addPackage("kw-second", "install ok installed", "2.0");
    ScopedEnvironment exitCode("KW_TEST_DPKG_EXIT", "2");
    Repository repository;
    SourceSysDeb source(&repository);
    expectError([&] { source.readBrief(); }, {4, 2, 2, 2}, "dpkg-query command failed\n");
    EXPECT_FALSE(source.isBriefRead());
    EXPECT_NE(repository.findInstalled("kw-first"), nullptr);
    EXPECT_NE(repository.findInstalled("kw-second"), nullptr);
}

TEST_F(DebianDatabase, AMissingDpkgQueryIsAFailureNotAnEmptySystem)
{
    // Only awk can be found: the pipeline itself would succeed.
    TempDir tools;
    // A symlink to the real awk in an otherwise empty directory, made the whole PATH, leaves
    // dpkg-query unfindable; the reader must throw instead of reporting an empty system.
    ASSERT_EQ(::symlink(commandOutput("command -v awk | tr -d '\\n'").c_str(), (tools.path() + "/awk").c_str()), 0);
    ScopedEnvironment onlyAwk("PATH", tools.path());
    Repository repository;
    SourceSysDeb source(&repository);
    EXPECT_THROW(source.readBrief(), error);
    EXPECT_FALSE(source.isBriefRead());
}

}  // namespace
