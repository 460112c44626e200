#include "installer/reporters/PackagesReporter.h"

#include "common/Messages.h"
#include "common/packages/DebPackage.h"
#include "common/packages/ExtCatalogPackage.h"
#include "common/packages/Package.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/TestPaths.h"
#include "tests/common/XmlLint.h"
#include "tests/common/packages/ResolverFixture.h"
#include "tests/installer/engine/PackageRecords.h"
#include "tests/installer/reporters/ReporterTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace {

// The repository of tests/data/reporters/packages and a list that installs,
// upgrades and removes: new packages of the build and of the system's
// repositories, upgrades of installed ones, a remover of an installed package,
// a remover of something not installed, a dummy placeholder, and a new package
// that obsoletes an installed one.
class PackagesAnswer : public ReporterTest {
protected:
    void SetUp() override
    {
        loadCacheFiles(repository, testpaths::testDataDirectory() + "/reporters/packages");
        auto placeholder = std::make_unique<Package>("placeholder", std::string("1.0"));
        placeholder->setType(static_cast<char>(Package::typeDummy));
        const Package* dummy = repository.addPackage(std::move(placeholder), nullptr);
        list = {record("zarni-web", Package::typeBuild),
                record("zarni-dns", Package::typeBuild),
                record("libfoo", Package::typeUpdates),
                record("new-tool", Package::typeUpdates),
                repository.addRemoverFor("old-mailer", ""),
                repository.addRemoverFor("ghost", ""),
                dummy};
    }

    const Package* record(const char* name, Package::type_t kind)
    {
        const Package* found = recordOf(repository, name, kind);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    Repository repository;
    std::vector<const Package*> list;
};

// Installs first, then upgrades, then removals, each by name; the dummy
// placeholder is no installation and takes no number.
TEST_F(PackagesAnswer, TextLines)
{
    const PackagesReporter reporter(0, &list, &repository, false);
    CapturedLogLines log(3);
    EXPECT_EQ(text(reporter), "  1. [I] new-tool-2.0-1.x86_64\n"
                              "  2. [I] zarni-dns-1:1.2-3.x86_64\n"
                              "  3. [U] libfoo-1.1-1.x86_64\n"
                              "  4. [U] zarni-web-1.1-1.x86_64\n"
                              "  5. [R] legacy-tool-0.9-1.x86_64\n"
                              "  6. [R] old-mailer-2.0-1.x86_64\n");
    EXPECT_THAT(log.text(), HasSubstr("create pkgentry old-mailer-2.0-1.x86_64 2\n"));
    EXPECT_THAT(log.text(), HasSubstr("create pkgentry placeholder-1.0 0\n"));
    // The reporter's form is its own: the XML output setting does not choose it.
    EXPECT_EQ(xml(reporter), text(reporter));
}

// System and build packages counted apart, removals under the system's, byte
// totals beyond 32 bits.
TEST_F(PackagesAnswer, XmlCountsAndTotals)
{
    const std::string line = xml(PackagesReporter(0, &list, &repository, true));
    const XmlLint lint(line);
    ASSERT_EQ(lint.complaints(), "") << line;
    EXPECT_EQ(lint.attribute("/kitwright", "status"), "ok");
    EXPECT_EQ(lint.value("name(/kitwright/packages/*[1])"), "system_packages");
    EXPECT_EQ(lint.value("name(/kitwright/packages/*[2])"), "kernel_packages");
    EXPECT_EQ(lint.value("name(/kitwright/packages/*[3])"), "build_packages");

    const std::string system = "/kitwright/packages/system_packages";
    EXPECT_EQ(lint.attribute(system, "install_num"), "1");
    EXPECT_EQ(lint.attribute(system, "upgrade_num"), "1");
    EXPECT_EQ(lint.attribute(system, "remove_num"), "2");
    EXPECT_EQ(lint.attribute(system, "bytes"), "3000002000");
    const std::string kernel = "/kitwright/packages/kernel_packages";
    EXPECT_EQ(lint.attribute(kernel, "install_num"), "0");
    EXPECT_EQ(lint.attribute(kernel, "bytes"), "0");
    EXPECT_EQ(lint.value("count(" + kernel + "/*)"), "0");
    const std::string build = "/kitwright/packages/build_packages";
    EXPECT_EQ(lint.attribute(build, "install_num"), "1");
    EXPECT_EQ(lint.attribute(build, "upgrade_num"), "1");
    EXPECT_EQ(lint.attribute(build, "remove_num"), "0");
    EXPECT_EQ(lint.attribute(build, "bytes"), "1200");

    // Each package in the entries' order with its attributes in order.
    EXPECT_THAT(line, HasSubstr("<system_packages install_num=\"1\" upgrade_num=\"1\" remove_num=\"2\" "
                                "bytes=\"3000002000\">"
                                "<package action=\"install\" name=\"new-tool\" version=\"2.0\" release=\"1\" "
                                "arch=\"x86_64\" size=\"2000\" />"
                                "<package action=\"upgrade\" name=\"libfoo\" version=\"1.1\" release=\"1\" "
                                "arch=\"x86_64\" size=\"3000000000\" />"
                                "<package action=\"remove\" name=\"legacy-tool\" version=\"0.9\" release=\"1\" "
                                "arch=\"x86_64\" size=\"300\" replaced=\"true\" replaced_by=\"new-tool-2.0-1.x86_64\" />"
                                "<package action=\"remove\" name=\"old-mailer\" version=\"2.0\" release=\"1\" "
                                "arch=\"x86_64\" size=\"400\" /></system_packages>"));
    EXPECT_THAT(line, HasSubstr("<build_packages install_num=\"1\" upgrade_num=\"1\" remove_num=\"0\" bytes=\"1200\">"
                                "<package action=\"install\" name=\"zarni-dns\" version=\"1:1.2\" release=\"3\" "
                                "arch=\"x86_64\" size=\"700\" />"
                                "<package action=\"upgrade\" name=\"zarni-web\" version=\"1.1\" release=\"1\" "
                                "arch=\"x86_64\" size=\"500\" /></build_packages>"));
    EXPECT_EQ(lint.value("count(//package[@name='placeholder'])"), "0");
}

// An installed package that the list names itself is not removed by an
// obsoleting package of the list; one obsoleted by two packages is reported once
// per obsoleter.
TEST_F(PackagesAnswer, ObsoletedInstalledPackages)
{
    auto second = std::make_unique<Package>("other-tool", std::string("1.0-1"));
    second->setType(static_cast<char>(Package::typeUpdates));
    second->addObsolete("legacy-tool");
    const Package* otherTool = repository.addPackage(std::move(second), nullptr);
    std::vector<const Package*> twoObsoleters = {record("new-tool", Package::typeUpdates), otherTool};
    EXPECT_EQ(text(PackagesReporter(0, &twoObsoleters, &repository, false)), "  1. [I] new-tool-2.0-1.x86_64\n"
                                                                             "  2. [I] other-tool-1.0-1\n"
                                                                             "  3. [R] legacy-tool-0.9-1.x86_64\n"
                                                                             "  4. [R] legacy-tool-0.9-1.x86_64\n");

    std::vector<const Package*> keeps = {record("new-tool", Package::typeUpdates),
                                         record("legacy-tool", Package::typeSystem)};
    EXPECT_EQ(text(PackagesReporter(0, &keeps, &repository, false)), "  1. [I] new-tool-2.0-1.x86_64\n"
                                                                     "  2. [U] legacy-tool-0.9-1.x86_64\n");
}

// A removal that the plan replaces is named as a replacement, by what where
// the plan says it, still a removal and counted as one; the text form keeps
// its "[R]" line.
TEST_F(PackagesAnswer, ReplacementsAreNamedAsSuch)
{
    auto renamed = std::make_unique<Package>("mailer", std::string("3.0-1"));
    renamed->setType(static_cast<char>(Package::typeUpdates));
    renamed->setArchRaw("x86_64");
    const Package* mailer = repository.addPackage(std::move(renamed), nullptr);
    const Package* oldMailer = repository.findInstalled("old-mailer");
    const Package* zarniWeb = repository.findInstalled("zarni-web");
    ASSERT_NE(oldMailer, nullptr);
    ASSERT_NE(zarniWeb, nullptr);
    const std::vector<const Package*> replacing = {mailer, repository.addRemoverFor("old-mailer", ""),
                                                   repository.addRemoverFor("zarni-web", "")};
    const struct {
        const char* name;
        PackagesReporter::Replacements replacements;
        const char* oldMailer;  // the attributes after "size"
    } cases[] = {
        {"by a package the plan installs", {{oldMailer, mailer}}, " replaced=\"true\" replaced_by=\"mailer-3.0-1.x86_64\""},
        {"by a package the plan does not name", {{oldMailer, nullptr}}, " replaced=\"true\""},
        {"no replacement", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = xml(PackagesReporter(0, &replacing, &repository, true, &c.replacements));
        const XmlLint lint(line);
        ASSERT_EQ(lint.complaints(), "") << line;
        EXPECT_THAT(line, HasSubstr("<package action=\"remove\" name=\"old-mailer\" version=\"2.0\" release=\"1\" "
                                    "arch=\"x86_64\" size=\"400\"" + std::string(c.oldMailer) + " />"));
        EXPECT_EQ(lint.value("count(//package[@name='zarni-web']/@replaced)"), "0") << "an ordinary removal";
        EXPECT_EQ(lint.attribute("/kitwright/packages/system_packages", "remove_num"), "2");
        EXPECT_EQ(text(PackagesReporter(0, &replacing, &repository, false, &c.replacements)),
                  "  1. [I] mailer-3.0-1.x86_64\n"
                  "  2. [R] old-mailer-2.0-1.x86_64\n"
                  "  3. [R] zarni-web-1.0-1.x86_64\n");
    }
}

TEST_F(PackagesAnswer, EmptyAnswers)
{
    const std::vector<const Package*> empty;
    EXPECT_EQ(text(PackagesReporter(0, &empty, &repository, false)), Messages::get("packages_no_reqpackages") + "\n");
    // Only a remover of something not installed: nothing to do either.
    const std::vector<const Package*> ghost = {repository.addRemoverFor("ghost", "")};
    EXPECT_EQ(text(PackagesReporter(0, &ghost, &repository, false)), Messages::get("packages_no_reqpackages") + "\n");

    const XmlLint lint(xml(PackagesReporter(0, &empty, &repository, true)));
    ASSERT_EQ(lint.complaints(), "");
    EXPECT_EQ(lint.value("count(//package)"), "0");
    EXPECT_EQ(lint.attribute("/kitwright/packages/kernel_packages", "install_num"), "0");
    EXPECT_EQ(lint.attribute("/kitwright/packages/system_packages", "bytes"), "0");
}

// Debian packages are written as every record is, and a remover of one
// architecture of a name installed for two (Multi-Arch: same) shows that one,
// whichever dpkg listed last.
TEST(PackagesAnswerDebian, NamesAsEveryRecordAndTheArchitectureRemoved)
{
    Repository repository;
    const auto add = [&repository](const char* name, const char* version, char kind, const char* arch) {
        auto record = std::make_unique<DebPackage>(name, version);
        record->setType(kind);
        record->setArchRaw(arch);
        return repository.addPackage(std::move(record), nullptr);
    };
    add("libkwx", "1.0-1", Package::typeSystem, "amd64");
    add("libkwx", "1.0-1", Package::typeSystem, "i386");
    add("oldtool", "1.0", Package::typeSystem, "all");
    const std::vector<const Package*> list = {add("newtool", "2.0", Package::typeUpdates, "all"),
                                              repository.addRemoverFor("libkwx", "amd64"),
                                              repository.addRemoverFor("oldtool", "")};
    std::ostringstream out;
    out << PackagesReporter(0, &list, &repository, false);
    EXPECT_EQ(out.str(), "  1. [I] newtool-2.0.all\n"
                         "  2. [R] libkwx-1.0-1.amd64\n"
                         "  3. [R] oldtool-1.0.all\n");
}

// An extension shows by its title, as the install step and the extension
// command name it, whether the plan removes it or installs it; its catalogue
// record has no version of its own.
TEST(PackagesAnswerExtensions, ShownByTheirTitles)
{
    Repository repository;
    const auto add = [&repository](const char* name, const char* title, char kind) {
        auto record = std::make_unique<ExtCatalogPackage>(name);
        record->setType(kind);
        record->setDisplayName(title);
        return repository.addPackage(std::move(record), nullptr);
    };
    add("ext-oldtool", "Old Tool", Package::typeSystem);
    const std::vector<const Package*> list = {add("ext-newtool", "New Tool", Package::typeExtension),
                                              repository.addRemoverFor("ext-oldtool", "")};
    std::ostringstream out;
    out << PackagesReporter(0, &list, &repository, false);
    EXPECT_EQ(out.str(), "  1. [I] New Tool\n"
                         "  2. [R] Old Tool\n");
}

// The remover of one version of an install-only name (an rpm label naming it)
// shows that version, not the newest that rpm holds.
TEST(PackagesAnswerRpm, TheVersionRemovedOfAnInstallOnlyName)
{
    Repository repository;
    for (const char* version : {"1.0-1", "2.0-1", "3.0-1"})
        listed<RPMPackage>(repository, "opskmod", version, Package::typeSystem, "noarch");
    const std::vector<const Package*> list = {repository.addRemoverFor("opskmod", "", "2.0-1")};
    std::ostringstream out;
    out << PackagesReporter(0, &list, &repository, false);
    EXPECT_EQ(out.str(), "  1. [R] opskmod-2.0-1.noarch\n");
}

// dnf's install-only limit removes the oldest version of a name installed
// at three: the listing names the version the plan removes, not the newest.
// The new version goes beside the others, so it is an install where the
// installed ones provide a kind the package tool installs side by side, and
// an upgrade where they do not or the tool's kinds are not known.
TEST_F(PackagesAnswer, AnInstallOnlyRemovalNamesTheVersionThePlanRemoves)
{
    const struct {
        const char* provided;
        std::vector<std::string> kinds;
        const char* mark;
    } cases[] = {
        {"installonlypkg(kernel-module)", {"kernel", "installonlypkg(kernel-module)"}, "[I]"},
        {"installonlypkg(kernel-module)", {}, "[U]"},
        {"opskmod-abi", {"kernel", "installonlypkg(kernel-module)"}, "[U]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.provided) + " " + c.mark);
        Repository installed;
        const auto add = [&installed, &c](const char* version, char kind) {
            auto record = std::make_unique<RPMPackage>("opskmod", version);
            record->setType(kind);
            record->setArchRaw("noarch");
            if (kind == Package::typeSystem) record->addProvide(c.provided);
            return installed.addPackage(std::move(record), nullptr);
        };
        for (const char* version : {"1.0-1", "2.0-1", "3.0-1"}) add(version, Package::typeSystem);
        installed.setInstallOnlyKinds(c.kinds);
        const std::vector<const Package*> plan = {add("4.0-1", Package::typeUpdates),
                                                  installed.addRemoverFor("opskmod", "noarch", "0:1.0-1")};
        EXPECT_EQ(text(PackagesReporter(0, &plan, &installed, false)),
                  "  1. " + std::string(c.mark) + " opskmod-4.0-1.noarch\n  2. [R] opskmod-1.0-1.noarch\n");
        const XmlLint lint(xml(PackagesReporter(0, &plan, &installed, true)));
        ASSERT_EQ(lint.complaints(), "");
        EXPECT_EQ(lint.value("string(//package[@action='remove']/@version)"), "1.0");
        EXPECT_EQ(lint.value("string(//package[@name='opskmod'][@version='4.0']/@action)"),
                  c.mark[1] == 'I' ? "install" : "upgrade");
        EXPECT_EQ(lint.value("string(//system_packages/@install_num)"), c.mark[1] == 'I' ? "1" : "0");
    }
}

TEST_F(PackagesAnswer, MissingDataIsTheNullPointerError)
{
    for (const PackagesReporter& reporter :
         {PackagesReporter(0, &list, nullptr, true), PackagesReporter(0, nullptr, &repository, true)}) {
        std::ostringstream out;
        if (const auto failed = expectError([&] { out << reporter; })) {
            EXPECT_EQ(failed->errorClass(), 3);
        }
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
