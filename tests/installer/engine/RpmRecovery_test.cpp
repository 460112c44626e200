#include "installer/engine/RpmRecovery.h"

#include "installer/sources/SystemPackageTools.h"

#include "common/Messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAreArray;
using ::testing::Not;

namespace {

// One line of the installed-packages query, as rpm prints it.
std::string line(const std::string& name, const std::string& arch, const std::string& evr, const std::string& nevra,
                 const std::string& provides = std::string())
{
    return name + "." + arch + "\t" + evr + "\t" + nevra + "\t" + name + " " + provides;
}

// dnf's install-only kinds when its configuration adds none.
const std::vector<std::string> defaultInstallOnly(std::begin(SystemPackageTools::rpmInstallOnlyProvides),
                                                  std::end(SystemPackageTools::rpmInstallOnlyProvides));

}  // namespace

// The older of two installed versions of a name, in the order rpm listed
// them; rpm's order decides (epoch first, then version and release segment by
// segment), not the order of the lines. Two versions of a name are one package
// to rpm and dnf when their architectures are the same or one is noarch,
// whichever is newer: dnf upgrades any architecture to noarch and noarch to
// any, and rpm then erases the older. Other architectures (multilib i686 beside
// x86_64) stand apart. Versions meant to stand side by side (what provides a
// kind of the package tool's install-only set, rpm's key records) are no
// duplicates. The told dnf command is dnf's own removal of duplicates where
// every older version has a newer one of its own architecture; it pairs one
// architecture only, and where it can reinstall the newest version it also
// replaces, or refuses to downgrade, the versions of another architecture, so
// otherwise every older version is removed by name.
TEST(RpmRecovery, OlderDuplicates)
{
    const std::string byName = "dnf remove ";
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> installOnly;
        std::vector<std::string> older;
        std::string command;
    } cases[] = {
        {"none", {line("zarni-base", "noarch", "0:1.0.0-1", "zarni-base-1.0.0-1.noarch")}, defaultInstallOnly, {}, ""},
        {"an upgrade cut off",
         {line("zarni-base", "noarch", "0:1.1.0-1", "zarni-base-1.1.0-1.noarch"),
          line("libzarni-common", "noarch", "0:1.0.0-1", "libzarni-common-1.0.0-1.noarch"),
          line("zarni-web", "noarch", "0:1.0.0-1", "zarni-web-1.0.0-1.noarch"),
          line("zarni-base", "noarch", "0:1.0.0-1", "zarni-base-1.0.0-1.noarch"),
          line("zarni-web", "noarch", "0:1.1.0-1", "zarni-web-1.1.0-1.noarch")},
         defaultInstallOnly,
         {"zarni-web-1.0.0-1.noarch", "zarni-base-1.0.0-1.noarch"},
         "dnf remove --duplicates"},
        {"three versions",
         {line("zarni-base", "noarch", "0:1.10-1", "zarni-base-1.10-1.noarch"),
          line("zarni-base", "noarch", "0:1.9-1", "zarni-base-1.9-1.noarch"),
          line("zarni-base", "noarch", "0:1.10-1.el9", "zarni-base-1.10-1.el9.noarch")},
         defaultInstallOnly,
         {"zarni-base-1.10-1.noarch", "zarni-base-1.9-1.noarch"},
         "dnf remove --duplicates"},
        {"the epoch first",
         {line("zarni-base", "noarch", "1:1.0-1", "zarni-base-1:1.0-1.noarch"),
          line("zarni-base", "noarch", "0:2.0-1", "zarni-base-2.0-1.noarch")},
         defaultInstallOnly,
         {"zarni-base-2.0-1.noarch"},
         "dnf remove --duplicates"},
        {"multilib",
         {line("libzarni", "x86_64", "0:1.0-1", "libzarni-1.0-1.x86_64"),
          line("libzarni", "i686", "0:1.1-1", "libzarni-1.1-1.i686")},
         defaultInstallOnly,
         {},
         ""},
        {"multilib versions of an upgrade cut off",
         {line("libzarni", "x86_64", "0:1.0-1", "libzarni-1.0-1.x86_64"),
          line("libzarni", "i686", "0:1.0-1", "libzarni-1.0-1.i686"),
          line("libzarni", "x86_64", "0:1.1-1", "libzarni-1.1-1.x86_64"),
          line("libzarni", "i686", "0:1.1-1", "libzarni-1.1-1.i686")},
         defaultInstallOnly,
         {"libzarni-1.0-1.x86_64", "libzarni-1.0-1.i686"},
         "dnf remove --duplicates"},
        {"noarch upgraded to x86_64",
         {line("zarni-arch", "noarch", "0:1.0-1", "zarni-arch-1.0-1.noarch"),
          line("zarni-arch", "x86_64", "0:1.1-1", "zarni-arch-1.1-1.x86_64"),
          line("zarni-base", "noarch", "0:1.1.0-1", "zarni-base-1.1.0-1.noarch"),
          line("zarni-base", "noarch", "0:1.0.0-1", "zarni-base-1.0.0-1.noarch")},
         defaultInstallOnly,
         {"zarni-arch-1.0-1.noarch", "zarni-base-1.0.0-1.noarch"},
         byName + "zarni-arch-1.0-1.noarch zarni-base-1.0.0-1.noarch"},
        {"noarch upgraded to i686",
         {line("zarni-arch", "noarch", "0:1.0-1", "zarni-arch-1.0-1.noarch"),
          line("zarni-arch", "i686", "0:1.1-1", "zarni-arch-1.1-1.i686")},
         defaultInstallOnly,
         {"zarni-arch-1.0-1.noarch"},
         byName + "zarni-arch-1.0-1.noarch"},
        {"i686 made noarch",
         {line("zarni-arch", "i686", "0:1.0-1", "zarni-arch-1.0-1.i686"),
          line("zarni-base", "noarch", "0:1.1.0-1", "zarni-base-1.1.0-1.noarch"),
          line("zarni-arch", "noarch", "0:1.1-1", "zarni-arch-1.1-1.noarch"),
          line("zarni-base", "noarch", "0:1.0.0-1", "zarni-base-1.0.0-1.noarch")},
         defaultInstallOnly,
         {"zarni-arch-1.0-1.i686", "zarni-base-1.0.0-1.noarch"},
         byName + "zarni-arch-1.0-1.i686 zarni-base-1.0.0-1.noarch"},
        {"i686 and x86_64 of one version made noarch",
         {line("zarni-arch", "x86_64", "0:1.0-1", "zarni-arch-1.0-1.x86_64"),
          line("zarni-arch", "i686", "0:1.0-1", "zarni-arch-1.0-1.i686"),
          line("zarni-arch", "noarch", "0:1.1-1", "zarni-arch-1.1-1.noarch")},
         defaultInstallOnly,
         {"zarni-arch-1.0-1.x86_64", "zarni-arch-1.0-1.i686"},
         byName + "zarni-arch-1.0-1.x86_64 zarni-arch-1.0-1.i686"},
        {"an i686 and an older noarch version beside the newest noarch",
         {line("zarni-arch", "i686", "0:0.9-1", "zarni-arch-0.9-1.i686"),
          line("zarni-arch", "noarch", "0:1.0-1", "zarni-arch-1.0-1.noarch"),
          line("zarni-arch", "noarch", "0:1.1-1", "zarni-arch-1.1-1.noarch")},
         defaultInstallOnly,
         {"zarni-arch-0.9-1.i686", "zarni-arch-1.0-1.noarch"},
         byName + "zarni-arch-0.9-1.i686 zarni-arch-1.0-1.noarch"},
        {"an older noarch version beside a newer one and x86_64",
         {line("zarni-arch", "noarch", "0:1.0-1", "zarni-arch-1.0-1.noarch"),
          line("zarni-arch", "noarch", "0:1.1-1", "zarni-arch-1.1-1.noarch"),
          line("zarni-arch", "x86_64", "0:1.2-1", "zarni-arch-1.2-1.x86_64")},
         defaultInstallOnly,
         {"zarni-arch-1.0-1.noarch", "zarni-arch-1.1-1.noarch"},
         byName + "zarni-arch-1.0-1.noarch zarni-arch-1.1-1.noarch"},
        {"an older noarch version beside multilib versions apart",
         {line("libzarni", "noarch", "0:0.9-1", "libzarni-0.9-1.noarch"),
          line("libzarni", "i686", "0:1.0-1", "libzarni-1.0-1.i686"),
          line("libzarni", "x86_64", "0:1.1-1", "libzarni-1.1-1.x86_64")},
         defaultInstallOnly,
         {"libzarni-0.9-1.noarch"},
         byName + "libzarni-0.9-1.noarch"},
        {"side by side",
         {line("kernel", "x86_64", "0:5.14.0-70.el9", "kernel-5.14.0-70.el9.x86_64"),
          line("kernel", "x86_64", "0:5.14.0-162.el9", "kernel-5.14.0-162.el9.x86_64"),
          line("kernel-core", "x86_64", "0:5.14.0-70.el9", "kernel-core-5.14.0-70.el9.x86_64",
               "installonlypkg(kernel) kernel-core(x86-64)"),
          line("kernel-core", "x86_64", "0:5.14.0-162.el9", "kernel-core-5.14.0-162.el9.x86_64",
               "installonlypkg(kernel) kernel-core(x86-64)"),
          line("gpg-pubkey", "(none)", "0:5a6340b3-6229229e", "gpg-pubkey-5a6340b3-6229229e"),
          line("gpg-pubkey", "(none)", "0:fd431d51-4ae0493b", "gpg-pubkey-fd431d51-4ae0493b")},
         defaultInstallOnly,
         {},
         ""},
        {"install-only by the operator's configuration",
         {line("zkmod", "noarch", "0:1.0-1", "zkmod-1.0-1.noarch"),
          line("zkmod", "noarch", "0:1.1-1", "zkmod-1.1-1.noarch"),
          line("zarni-base", "noarch", "0:1.1.0-1", "zarni-base-1.1.0-1.noarch"),
          line("zarni-base", "noarch", "0:1.0.0-1", "zarni-base-1.0.0-1.noarch")},
         {"kernel", "installonlypkg(kernel)", "zkmod"},
         {"zarni-base-1.0.0-1.noarch"},
         "dnf remove --duplicates"},
        {"an epoch-less version beside the same one with an epoch",
         {line("zq", "x86_64", "0:1.0-1", "zq-1.0-1.x86_64"), line("zq", "x86_64", "1:1.0-1", "zq-1:1.0-1.x86_64"),
          line("zqa", "noarch", "0:1.0-1", "zqa-1.0-1.noarch"), line("zqa", "x86_64", "0:1.1-1", "zqa-1.1-1.x86_64")},
         defaultInstallOnly,
         {"zq-0:1.0-1.x86_64", "zqa-1.0-1.noarch"},
         byName + "zq-0:1.0-1.x86_64 zqa-1.0-1.noarch"},
        {"an epoch-less version beside the same one of another architecture with an epoch",
         {line("zq", "noarch", "0:1.0-1", "zq-1.0-1.noarch"), line("zq", "x86_64", "1:1.0-1", "zq-1:1.0-1.x86_64")},
         defaultInstallOnly,
         {"zq-1.0-1.noarch"},
         byName + "zq-1.0-1.noarch"},
        {"an epoch-less version beside the same one with an epoch alone",
         {line("zq", "x86_64", "1:1.0-1", "zq-1:1.0-1.x86_64"), line("zq", "x86_64", "0:1.0-1", "zq-1.0-1.x86_64")},
         defaultInstallOnly,
         {"zq-0:1.0-1.x86_64"},
         "dnf remove --duplicates"},
        {"lines that are not the query's", {"", "garbage", "a\tb"}, defaultInstallOnly, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RpmRecovery::Duplicates held = RpmRecovery::olderDuplicates(c.lines, c.installOnly);
        EXPECT_THAT(held.older, ElementsAreArray(c.older));
        EXPECT_EQ(held.olderPackages.size(), held.older.size());
        if (!c.older.empty()) {
            EXPECT_EQ(RpmRecovery::removeDuplicatesCommand("dnf", held), c.command);
        }
    }
}

// The installed packages that rpm says require an older version, from what
// `rpm -e --test` of the older versions printed and how it ended (each package
// once, in rpm's order). rpm's warnings change nothing (Debian's build of rpm
// adds its notice to every removal). A test that failed for any other reason
// than failed dependencies says nothing of them: it is refused, not read as
// "none".
TEST(RpmRecovery, DependentsOfTheOlderVersionsAsRpmNamesThem)
{
    const std::vector<std::string> debianNotice = {
        "rpm: RPM should not be used directly install RPM packages, use Alien instead!",
        "rpm: However assuming you know what you are doing..."};
    const std::vector<std::string> failed = {"error: Failed dependencies:",
                                             "\txlib = 1.0-1 is needed by (installed) xuser-1.0-1.x86_64",
                                             "\txlib(abi) = 1 is needed by (installed) xuser-1.0-1.x86_64",
                                             "\t/usr/lib/zq/1 is needed by (installed) zq-tools-1:2.0-3.el9.noarch"};
    const std::vector<std::string> named = {"xuser-1.0-1.x86_64", "zq-tools-1:2.0-3.el9.noarch"};
    auto with = [](std::vector<std::string> lines, const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    const struct {
        const char* name;
        std::vector<std::string> lines;
        int status;
        bool refused;
        std::vector<std::string> dependents;
    } cases[] = {
        {"nothing requires them", {}, 0, false, {}},
        {"a warning", {"warning: Signature not supported. Hash algorithm SHA1 not available."}, 0, false, {}},
        {"failed dependencies", with(failed, {"garbage is needed by", ""}), 1, false, named},
        {"failed dependencies with Debian's notice", with(debianNotice, failed), 1, false, named},
        {"a version that is not installed", with(debianNotice, {"error: package xlib-1.0-1.i686 is not installed"}),
         1, true, {}},
        {"a name of several packages",
         {"error: \"xlib\" specifies multiple packages:", "  xlib-1.0-1.i686", "  xlib-1.1-1.noarch"}, 1, true, {}},
        {"the database locked",
         {"error: can't create transaction lock on /var/lib/rpm/.rpm.lock (Resource temporarily unavailable)"}, 1,
         true, {}},
        {"failed dependencies and another failure", with(failed, {"error: rpmdb: damaged header #7 retrieved"}), 1,
         true, {}},
        {"a failed dependency in another form", {"error: Failed dependencies:", "\txlib = 1.0-1 is wanted"}, 1, true,
         {}},
        {"failed dependencies naming no package", {"error: Failed dependencies:", "\txlib is needed by (installed) "},
         1, true, {}},
        {"a failure without a word", {}, 1, true, {}},
        {"killed", debianNotice, 137, true, {}},
        {"failed dependencies said over a success", failed, 0, true, {}},
    };
    // The helper's test, which prints as rpm's; a failure names the helper
    // and says "try again later" only where rpm's database was locked.
    const std::string helper = "/opt/kvo/bin/dnf_install";
    const std::string command = helper + " --test-remove --options-from-input <<< '-d xlib:i686=1.0-1'";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refused) {
            try {
                RpmRecovery::dependentsIn(c.lines, c.status, command, helper);
                ADD_FAILURE() << "read as no dependents";
            } catch (const error& refused) {
                EXPECT_THAT(refused.text(), ::testing::HasSubstr(command));
                EXPECT_THAT(refused.text(),
                            ::testing::HasSubstr((Messages::format("err_exec_non_zero") % helper % c.status).str()));
                const bool locked = std::string(c.name) == "the database locked";
                EXPECT_EQ(refused.retry(), locked ? 2 : 1);
                EXPECT_EQ(refused.userText().find(Messages::get("error_rep_again")) != std::string::npos, locked);
                for (const std::string& line : c.lines) EXPECT_THAT(refused.text(), ::testing::HasSubstr(line));
            }
        } else {
            EXPECT_THAT(RpmRecovery::dependentsIn(c.lines, c.status, command, helper), ElementsAreArray(c.dependents));
        }
    }
}

// Of the dependents, those that the package tool's upgrade leaves in place:
// no enabled repository offers a newer version of them, or they are of an
// install-only kind, whose newer version comes beside them (the operator's
// zkmod 1.0 beside 1.1, whatever a repository offers).
TEST(RpmRecovery, DependentsThatAnUpgradeLeavesInPlace)
{
    const std::vector<std::string> lines = {
        line("xuser", "x86_64", "0:1.0-1", "xuser-1.0-1.x86_64"),
        line("wuser", "x86_64", "0:1.0-1", "wuser-1.0-1.x86_64"),
        line("zkmod", "noarch", "0:1.0-1", "zkmod-1.0-1.noarch"),
        line("zkmod", "noarch", "0:1.1-1", "zkmod-1.1-1.noarch"),
        line("kernel-core", "x86_64", "0:5.14.0-70.el9", "kernel-core-5.14.0-70.el9.x86_64",
             "installonlypkg(kernel)"),
        line("zq-tools", "noarch", "1:2.0-3.el9", "zq-tools-1:2.0-3.el9.noarch"),
    };
    const std::vector<std::string> installOnly = {"kernel", "installonlypkg(kernel)", "zkmod"};
    const std::vector<std::string> dependents = {"xuser-1.0-1.x86_64", "wuser-1.0-1.x86_64", "zkmod-1.0-1.noarch",
                                                 "kernel-core-5.14.0-70.el9.x86_64", "zq-tools-1:2.0-3.el9.noarch"};
    const struct {
        const char* name;
        std::vector<std::string> offered;
        std::vector<std::string> unreplaced;
    } cases[] = {
        {"none offered", {}, dependents},
        {"some offered", {"xuser", "zq-tools"},
         {"wuser-1.0-1.x86_64", "zkmod-1.0-1.noarch", "kernel-core-5.14.0-70.el9.x86_64"}},
        {"all offered", {"xuser", "wuser", "zkmod", "kernel-core", "zq-tools"},
         {"zkmod-1.0-1.noarch", "kernel-core-5.14.0-70.el9.x86_64"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(RpmRecovery::unreplacedDependents(dependents, lines, installOnly, c.offered),
                    ElementsAreArray(c.unreplaced));
    }
}

// The helper's form of each older version, as its removal of one installed
// version takes it and its plan names it: name, architecture, the epoch
// always (rpm's query names none as 0), version and release.
TEST(RpmRecovery, OlderVersionsInTheHelpersForm)
{
    const RpmRecovery::Duplicates held = RpmRecovery::olderDuplicates(
        {line("zarni-base", "noarch", "0:1.1.0-1", "zarni-base-1.1.0-1.noarch"),
         line("zq", "x86_64", "1:1.0-1", "zq-1:1.0-1.x86_64"), line("zq", "x86_64", "0:1.0-1", "zq-1.0-1.x86_64"),
         line("zarni-base", "noarch", "0:1.0.0-1", "zarni-base-1.0.0-1.noarch"),
         line("zarni-arch", "i686", "2:1.0-1", "zarni-arch-2:1.0-1.i686"),
         line("zarni-arch", "noarch", "2:1.1-1", "zarni-arch-2:1.1-1.noarch")},
        defaultInstallOnly);
    EXPECT_THAT(held.olderPackages,
                ElementsAreArray({"zq:x86_64=0:1.0-1", "zarni-base:noarch=0:1.0.0-1", "zarni-arch:i686=2:1.0-1"}));
}

// A run completes a cut only where it upgrades or, as the operator asked,
// removes every package that requires an older version (and there is one):
// the product's packages that require each other at one version. A dependent
// the run installs at its own version or older, or leaves alone, leaves the
// repair the operator's, as do older versions that nothing requires. A plan
// line that removes a dependent is the package tool's answer to its upgrade,
// unless the run was asked to remove it.
TEST(RpmRecovery, DependentsThatTheRunUpgradesOrRemoves)
{
    RpmRecovery::Duplicates held;
    held.older = {"zarni-base-1.0.0-1.noarch"};
    held.dependents = {"zarni-web-1.0.0-1.noarch", "zarni-tools-1:2.0-1.el9.noarch", "zarni-web-1.0.0-1.x86_64"};
    EXPECT_THAT(RpmRecovery::dependentNames(held), ElementsAreArray({"zarni-web", "zarni-tools"}));
    const std::pair<std::string, std::string> web11{"zarni-web", "1.1.0-1"}, tools{"zarni-tools", "1:2.1-1.el9"};
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> installing;
        std::set<std::string> removing;
        bool handled;
    } cases[] = {
        {"both upgraded", {{"zarni-base", "1.1.0-1"}, web11, tools}, {}, true},
        {"one of them", {web11}, {}, false},
        {"the installed version", {{"zarni-web", "1.0.0-1"}, tools}, {}, false},
        {"a lower epoch", {web11, {"zarni-tools", "2.1-1.el9"}}, {}, false},
        {"nothing", {}, {}, false},
        {"one removed, one upgraded", {tools}, {"zarni-web"}, true},
        {"both removed", {}, {"zarni-tools", "zarni-web"}, true},
        {"another removed", {web11}, {"zarni-base"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RpmRecovery::dependentsHandledBy(held, c.installing, c.removing), c.handled);
    }
    RpmRecovery::Duplicates alone;
    alone.older = held.older;
    EXPECT_FALSE(RpmRecovery::dependentsHandledBy(alone, {web11}, {})) << "no dependent: the operator's repair";

    for (const char* removal : {"- zarni-web:noarch=0:1.0.0-1", "- zarni-tools:noarch=1:2.0-1.el9"})
        EXPECT_TRUE(RpmRecovery::removesDependent(held, removal, {"zarni-base"})) << removal;
    for (const char* other : {"+ zarni-web:noarch=0:1.1.0-1", "- zarni-web:noarch=0:1.1.0-1",
                              "- zarni-base:noarch=0:1.0.0-1", "- zarni-tools:noarch=0:2.0-1.el9", "garbage"})
        EXPECT_FALSE(RpmRecovery::removesDependent(held, other, {})) << other;
    EXPECT_FALSE(RpmRecovery::removesDependent(held, "- zarni-web:noarch=0:1.0.0-1", {"zarni-web"}))
        << "the operator asked for its removal";
}

// The refusal names the package tool's repair (dnf's own removal of
// duplicates, or its removal by name of every older version where one of them
// is of another architecture than a newer one; yum has none, and rpm removes
// the older versions) and the command that removes them without their %preun.
// Where installed packages require an older version, a removal by the package
// tool would take them: the repair upgrades those that an upgrade replaces and
// rpm removes the older versions, refusing while anything still requires one,
// so that no command named leaves a requirement unmet; the %preun command
// repeats the upgrade. Those that no upgrade replaces are named apart, with
// the operator's choices, and stay out of the upgrade. Names are words of the
// shell, quoted only where the shell would change them. The refusal blames an
// earlier run only when the failure flag says one did not finish; otherwise it
// says what rpm holds.
TEST(RpmRecovery, TheErrorNamesTheRepairsAndBlamesAnEarlierRunOnlyWhenOneFailed)
{
    const std::string base = "zarni-base-1.0.0-1.noarch", web = "zarni-web-1.0.0-1.noarch",
                      arch = "zarni-arch-1.0-1.i686", xlib = "xlib-1.0-1.i686";
    const std::string xuser = "xuser-1.0-1.x86_64", xtools = "xtools-1:2.0-1.el9.noarch",
                      wuser = "wuser-1.0-1.x86_64", zkmod = "zkmod-1.0-1.noarch";
    const std::string odd = "zarni-{odd}-1.0-1.noarch", oddUser = "z$user-1.0-1.noarch";
    const struct {
        const char* name;
        RpmRecovery::Duplicates held;
        const char* tool;
        bool earlierRun;
        const char* key;
        std::string command;
        std::string nopreun;
        std::string names;
        std::string upgraded;
        std::string unreplaced;
    } cases[] = {
        {"dnf after a cut run", {{base, web}, false, {}, {}, {}}, "dnf", true, "err_rpm_duplicates",
         "dnf remove --duplicates", "rpm -e --nopreun " + base + " " + web, base + " " + web, "", ""},
        {"yum after a cut run", {{base, web}, false, {}, {}, {}}, "yum", true, "err_rpm_duplicates",
         "rpm -e " + base + " " + web, "rpm -e --nopreun " + base + " " + web, base + " " + web, "", ""},
        {"an architecture change beside others", {{arch, base}, true, {}, {}, {}}, "dnf", true, "err_rpm_duplicates",
         "dnf remove " + arch + " " + base, "rpm -e --nopreun " + arch + " " + base, arch + " " + base, "", ""},
        {"an architecture change alone", {{arch}, true, {}, {}, {}}, "dnf", true, "err_rpm_duplicates",
         "dnf remove " + arch, "rpm -e --nopreun " + arch, arch, "", ""},
        {"yum after an architecture change", {{arch, base}, true, {}, {}, {}}, "yum", true, "err_rpm_duplicates",
         "rpm -e " + arch + " " + base, "rpm -e --nopreun " + arch + " " + base, arch + " " + base, "", ""},
        {"no run of the installer failed", {{base}, false, {}, {}, {}}, "dnf", false, "err_rpm_duplicates_held",
         "dnf remove --duplicates", "rpm -e --nopreun " + base, base, "", ""},
        {"dependents of an architecture change", {{arch, base}, true, {xuser, xtools}, {}, {}}, "dnf", true,
         "err_rpm_duplicates", "dnf upgrade xuser xtools && rpm -e " + arch + " " + base,
         "dnf upgrade xuser xtools && rpm -e --nopreun " + arch + " " + base, arch + " " + base,
         xuser + " " + xtools, ""},
        {"dependents within one architecture", {{base}, false, {xuser, xtools}, {}, {}}, "dnf", false,
         "err_rpm_duplicates_held", "dnf upgrade xuser xtools && rpm -e " + base,
         "dnf upgrade xuser xtools && rpm -e --nopreun " + base, base, xuser + " " + xtools, ""},
        {"dependents on yum", {{base}, false, {xuser}, {}, {}}, "yum", true, "err_rpm_duplicates",
         "yum upgrade xuser && rpm -e " + base, "yum upgrade xuser && rpm -e --nopreun " + base, base, xuser, ""},
        {"a dependent that no upgrade replaces", {{xlib}, true, {wuser}, {wuser}, {}}, "dnf", false,
         "err_rpm_duplicates_held", "rpm -e " + xlib, "rpm -e --nopreun " + xlib, xlib, "", wuser},
        {"two dependents, one of them replaced", {{xlib}, true, {xuser, wuser}, {wuser}, {}}, "dnf", false,
         "err_rpm_duplicates_held", "dnf upgrade xuser && rpm -e " + xlib,
         "dnf upgrade xuser && rpm -e --nopreun " + xlib, xlib, xuser, wuser},
        {"an install-only dependent on yum", {{xlib}, true, {zkmod}, {zkmod}, {}}, "yum", true, "err_rpm_duplicates",
         "rpm -e " + xlib, "rpm -e --nopreun " + xlib, xlib, "", zkmod},
        {"names the shell would change", {{odd, base}, true, {oddUser}, {}, {}}, "dnf", true, "err_rpm_duplicates",
         "dnf upgrade 'z$user' && rpm -e 'zarni-{odd}-1.0-1.noarch' " + base,
         "dnf upgrade 'z$user' && rpm -e --nopreun 'zarni-{odd}-1.0-1.noarch' " + base, odd + " " + base, oddUser,
         ""},
        {"a name the shell would change without dependents", {{odd}, true, {}, {}, {}}, "dnf", true,
         "err_rpm_duplicates", "dnf remove 'zarni-{odd}-1.0-1.noarch'",
         "rpm -e --nopreun 'zarni-{odd}-1.0-1.noarch'", odd, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RpmRecovery::removeDuplicatesCommand(c.tool, c.held), c.command);
        EXPECT_EQ(RpmRecovery::removeWithoutPreunCommand(c.tool, c.held), c.nopreun);
        const error failure = RpmRecovery::duplicates(c.held, c.tool, c.earlierRun);
        std::string expected = (Messages::format(c.key) % c.names % c.command % c.nopreun).str();
        if (!c.upgraded.empty())
            expected += " " + (Messages::format("err_rpm_duplicates_dependents") % c.upgraded).str();
        if (!c.unreplaced.empty())
            expected += " " + (Messages::format("err_rpm_duplicates_unreplaced") % c.unreplaced).str();
        EXPECT_EQ(failure.text(), expected + "\n");
        EXPECT_THAT(failure.text(), ::testing::HasSubstr("Run '" + c.command + "' (where a package's %preun "
                                                         "scriptlet fails there, run '" +
                                                         c.nopreun + "' instead)"));
        EXPECT_EQ(failure.text().rfind("An earlier run was cut off or failed", 0) == 0, c.earlierRun);
        EXPECT_THAT(c.command + c.nopreun, Not(::testing::HasSubstr("--nodeps")));
    }
}
