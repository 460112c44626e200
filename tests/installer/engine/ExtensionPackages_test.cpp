/*
 * Checks how ExtensionPackages turns a list of package records into runs of the extension command.
 * In the cases shown, removers of installed extension records become "--uninstall" calls, feed
 * extension records become "--upgrade-url" calls, and plain system packages and installed
 * extensions are passed over. Each test builds records in a fresh Repository through the two
 * helpers below and runs inside expectWithExtensionStandIn. It then reads back the calls
 * RecordedTools saw, the captured log and any error. The bracketed variable on each recorded call
 * shows it reached the child, while the checks of getenv show the installer's own environment
 * stays without it.
 */
#include "installer/engine/ExtensionPackages.h"

#include "common/Messages.h"
#include "common/Secrets.h"
#include "common/packages/DebPackage.h"
#include "common/packages/ExtCatalogPackage.h"
#include "common/packages/Repository.h"

#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/RecordedTools.h"
#include "tests/installer/sources/ExtensionStandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// An extension record of the kind ('s' installed, 'e' from the feed).
const ExtCatalogPackage* addExtension(Repository& repository, const std::string& code, char kind,
                                      const std::string& url = "https://ext.zarni.example/x.zip")
{
    // The record is named "ext-" plus the code, so addRemoverFor("ext-foo") below points at the
    // extension whose code is "foo", and the command is run with the code, not the name.
    auto record = std::make_unique<ExtCatalogPackage>(("ext-" + code).c_str());
    record->setType(kind);
    record->setCode(code);
    // "The " plus the code is the text the tests expect in `removed`, in the log lines and in the
    // error messages.
    record->setDisplayName("The " + code);
    record->setDownloadUrl(url);
    return static_cast<const ExtCatalogPackage*>(repository.addPackage(std::move(record), nullptr));
}

const Package* addSystemPackage(Repository& repository, const char* name)
{
    // A Debian record of type 's', for names that look like an extension's but belong to the
    // system package manager.
    auto record = std::make_unique<DebPackage>(name, "1.0");
    record->setType('s');
    return repository.addPackage(std::move(record), nullptr);
}

}  // namespace

TEST(ExtensionPackages, RemoversOfInstalledExtensionsOnly)
{
    RecordedTools tools{};
    tools.recordVariable("ZARNI_INTERNAL_PHP_EXEC");
    expectWithExtensionStandIn([&] {
        Repository repository;
        addExtension(repository, "foo", 's');
        // ext-plain has the extension prefix but is a DebPackage, so its remover must not reach
        // the extension command.
        addSystemPackage(repository, "ext-plain");
        // The feed record 'new' is not a remover, so removal passes it over; only ext-foo's
        // remover yields a call.
        const std::vector<const Package*> list = {repository.addRemoverFor("ext-foo", ""),
                                                  repository.addRemoverFor("ext-plain", ""),
                                                  addExtension(repository, "new", 'e')};
        CapturedLogLines log;
        std::vector<std::string> removed;
        // removePackages appends the display name of each extension it uninstalled to `removed`.
        ExtensionPackages(&repository).removePackages(list, removed);
        EXPECT_THAT(removed, ElementsAre("The foo"));
        // The system package's remover is the package manager's business.
        EXPECT_THAT(tools.calls(), ElementsAre("extension --uninstall foo [ZARNI_INTERNAL_PHP_EXEC=1]"));
        EXPECT_THAT(log.text(), HasSubstr("DEBUG remove extension packages: "));
        EXPECT_THAT(log.text(), HasSubstr("DEBUG uninstalling extension package ext-foo\n"));
        EXPECT_THAT(log.text(), HasSubstr(Messages::get("install_remove") + "The foo\n"));
        // Never set in the installer's own environment.
        EXPECT_EQ(std::getenv("ZARNI_INTERNAL_PHP_EXEC"), nullptr);
    });
}

TEST(ExtensionPackages, InstallsFeedPackagesNotInstalledOnes)
{
    RecordedTools tools{};
    tools.recordVariable("ZARNI_INTERNAL_PHP_EXEC");
    expectWithExtensionStandIn([&] {
        Repository repository;
        // The URL of 'wanted' holds a blank, so it fails the check that the second half of this
        // test relies on.
        const std::vector<const Package*> list = {addExtension(repository, "present", 's'),
                                                  addSystemPackage(repository, "zarni-base"),
                                                  addExtension(repository, "wanted", 'e',
                                                               "https://ext.zarni.example/a b?x='1'")};
        // The URL with a blank never reaches a shell; the one above fails the check.
        const std::vector<const Package*> good = {list[0], list[1],
                                                  addExtension(repository, "fine", 'e',
                                                               "https://ext.zarni.example/get?x='1'&y=2")};
        CapturedLogLines log;
        // The single recorded call keeps the quotes and the ampersand of the URL inside one
        // argument.
        ExtensionPackages(&repository).installPackages(good);
        EXPECT_THAT(tools.calls(), ElementsAre("extension --upgrade-url https://ext.zarni.example/get?x='1'&y=2 "
                                               "[ZARNI_INTERNAL_PHP_EXEC=1]"));
        EXPECT_THAT(log.text(), HasSubstr("DEBUG installing extension package ext-fine\n"));
        EXPECT_THAT(log.text(), HasSubstr(Messages::get("install_install_package") + "The fine\n"));
        expectError([&] { ExtensionPackages(&repository).installPackages(list); }, {4, 0, 2, 2},
                    HasSubstr("Failed to install the extension 'The wanted'"));
        // Still one call: the blank URL was refused before any command ran, and 'present' and
        // zarni-base were skipped again.
        EXPECT_EQ(tools.calls().size(), 1u);
    });
}

TEST(ExtensionPackages, EmptyListsRunNothing)
{
    RecordedTools tools{};
    expectWithExtensionStandIn([&] {
        Repository repository;
        CapturedLogLines log;
        std::vector<std::string> removed;
        // Empty lists and a null package must each return without launching anything, yet the two
        // list methods still log "(empty)".
        ExtensionPackages(&repository).removePackages({}, removed);
        EXPECT_THAT(removed, IsEmpty());
        ExtensionPackages(&repository).installPackages({});
        ExtensionPackages(&repository).installPackage(nullptr);
        EXPECT_THAT(tools.calls(), IsEmpty());
        EXPECT_THAT(log.text(), HasSubstr("DEBUG remove extension packages: (empty)\n"));
        EXPECT_THAT(log.text(), HasSubstr("DEBUG install extension packages: (empty)\n"));
    });
}

// The extension command's words (both its outputs: a path, an address) are a
// secret's carrier: the log line and the error show them with the run's
// secrets masked by value, the program's words exact.
TEST(ExtensionPackages, AFailingCommandGivesItsErrorOutput)
{
    const std::string password = "Qs0plain9";
    // The run's secret list is shared by every later output, so any text carrying the password
    // must show "***" in its place.
    Secrets::ofRun().add(password);
    RecordedTools tools{};
    tools.recordVariable("ZARNI_INTERNAL_PHP_EXEC");
    // The answer goes to stdout and the exit text to stderr, with exit code 3; both carry the
    // password so both masking paths are tested.
    tools.answer("extension", "fetching /srv/" + password + "/x.zip");
    tools.exitWith("extension", 3, "boom at /srv/" + password);
    expectWithExtensionStandIn([&] {
        Repository repository;
        const ExtCatalogPackage* installed = addExtension(repository, "foo", 's');
        const ExtCatalogPackage* offered = addExtension(repository, "bar", 'e');
        struct Case {
            const char* name;
            std::function<void()> run;
            const char* text;
            const char* line;
        };
        // The error text carries stderr only, while the log line carries the exit code, stdout and
        // stderr; the uninstall line also says no_versioning_data.
        const Case cases[] = {
            {"uninstall", [&] { ExtensionPackages(&repository).uninstallPackage(installed); },
             "Failed to uninstall the extension 'The foo' (package: foo):\nboom at /srv/***\n",
             "Extension package ext-foo no_versioning_data uninstallation failed with code 3, stdout: fetching "
             "/srv/***/x.zip\n\nstderr: boom at /srv/***\n"},
            {"install", [&] { ExtensionPackages(&repository).installPackage(offered); },
             "Failed to install the extension 'The bar' (package: bar):\nboom at /srv/***\n",
             "Extension package ext-bar installation failed with code 3, stdout: fetching /srv/***/x.zip\n\n"
             "stderr: boom at /srv/***\n"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            CapturedLogLines log(1);
            expectError(c.run, {4, 0, 2, 2}, c.text);
            EXPECT_THAT(log.text(), HasSubstr(c.line)) << log.text();
            EXPECT_THAT(log.text(), Not(HasSubstr(password)));
            // Even after a failing run the variable is not left in the installer's own
            // environment.
            EXPECT_EQ(std::getenv("ZARNI_INTERNAL_PHP_EXEC"), nullptr);
        }
        // One call per case, in the order the cases ran, each with the variable set for the child.
        EXPECT_THAT(tools.calls(), ElementsAre("extension --uninstall foo [ZARNI_INTERNAL_PHP_EXEC=1]",
                                               "extension --upgrade-url https://ext.zarni.example/x.zip "
                                               "[ZARNI_INTERNAL_PHP_EXEC=1]"));
    });
}

TEST(ExtensionPackages, UnsafeValuesNeverReachTheShell)
{
    RecordedTools tools{};
    expectWithExtensionStandIn([&] {
        Repository repository;
        // A code with shell metacharacters and a URL with the file scheme, both meant to be
        // refused by value.
        const ExtCatalogPackage* badCode = addExtension(repository, "a;rm -rf /", 's');
        const ExtCatalogPackage* badUrl = addExtension(repository, "b", 'e', "file:///etc/shadow");
        expectError([&] { ExtensionPackages(&repository).uninstallPackage(badCode); }, {4, 0, 2, 2},
                    HasSubstr("refused to run the extension command with --uninstall \"a;rm -rf /\""));
        expectError([&] { ExtensionPackages(&repository).installPackage(badUrl); }, {4, 0, 2, 2},
                    HasSubstr("refused to run the extension command with --upgrade-url \"file:///etc/shadow\""));
        // No recorded call proves both refusals came before any command was started, with the
        // error quoting the refused value.
        EXPECT_THAT(tools.calls(), IsEmpty());
    });
}
