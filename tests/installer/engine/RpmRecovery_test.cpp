#include "installer/engine/RpmRecovery.h"

#include "installer/sources/SystemPackageTools.h"

#include "common/Messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

using ::testing::ElementsAreArray;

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
// segment), not the order of the lines. noarch and the machine's architecture
// are one package to rpm, which upgrades one into the other; other
// architectures (multilib) stand apart. Versions meant to stand side by side
// (what provides a kind of the package tool's install-only set, rpm's key
// records) are no duplicates. `beyondTool` holds the older versions that dnf's
// own removal of duplicates leaves: no newer version of their architecture.
TEST(RpmRecovery, OlderDuplicates)
{
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> installOnly;
        std::vector<std::string> older;
        std::vector<std::string> beyondTool;
    } cases[] = {
        {"none", {line("zarni-base", "noarch", "0:1.0.0-1", "zarni-base-1.0.0-1.noarch")}, defaultInstallOnly, {}, {}},
        {"an upgrade cut off",
         {line("zarni-base", "noarch", "0:1.1.0-1", "zarni-base-1.1.0-1.noarch"),
          line("libzarni-common", "noarch", "0:1.0.0-1", "libzarni-common-1.0.0-1.noarch"),
          line("zarni-web", "noarch", "0:1.0.0-1", "zarni-web-1.0.0-1.noarch"),
          line("zarni-base", "noarch", "0:1.0.0-1", "zarni-base-1.0.0-1.noarch"),
          line("zarni-web", "noarch", "0:1.1.0-1", "zarni-web-1.1.0-1.noarch")},
         defaultInstallOnly,
         {"zarni-web-1.0.0-1.noarch", "zarni-base-1.0.0-1.noarch"},
         {}},
        {"three versions",
         {line("zarni-base", "noarch", "0:1.10-1", "zarni-base-1.10-1.noarch"),
          line("zarni-base", "noarch", "0:1.9-1", "zarni-base-1.9-1.noarch"),
          line("zarni-base", "noarch", "0:1.10-1.el9", "zarni-base-1.10-1.el9.noarch")},
         defaultInstallOnly,
         {"zarni-base-1.10-1.noarch", "zarni-base-1.9-1.noarch"},
         {}},
        {"the epoch first",
         {line("zarni-base", "noarch", "1:1.0-1", "zarni-base-1:1.0-1.noarch"),
          line("zarni-base", "noarch", "0:2.0-1", "zarni-base-2.0-1.noarch")},
         defaultInstallOnly,
         {"zarni-base-2.0-1.noarch"},
         {}},
        {"multilib",
         {line("libzarni", "x86_64", "0:1.0-1", "libzarni-1.0-1.x86_64"),
          line("libzarni", "i686", "0:1.1-1", "libzarni-1.1-1.i686")},
         defaultInstallOnly,
         {},
         {}},
        {"noarch upgraded to the machine's architecture",
         {line("zarni-arch", "noarch", "0:1.0-1", "zarni-arch-1.0-1.noarch"),
          line("zarni-arch", "x86_64", "0:1.1-1", "zarni-arch-1.1-1.x86_64"),
          line("zarni-base", "noarch", "0:1.1.0-1", "zarni-base-1.1.0-1.noarch"),
          line("zarni-base", "noarch", "0:1.0.0-1", "zarni-base-1.0.0-1.noarch")},
         defaultInstallOnly,
         {"zarni-arch-1.0-1.noarch", "zarni-base-1.0.0-1.noarch"},
         {"zarni-arch-1.0-1.noarch"}},
        {"the machine's architecture made noarch, with a multilib version apart",
         {line("zarni-arch", "x86_64", "0:1.0-1", "zarni-arch-1.0-1.x86_64"),
          line("zarni-arch", "i686", "0:1.0-1", "zarni-arch-1.0-1.i686"),
          line("zarni-arch", "noarch", "0:1.1-1", "zarni-arch-1.1-1.noarch")},
         defaultInstallOnly,
         {"zarni-arch-1.0-1.x86_64"},
         {"zarni-arch-1.0-1.x86_64"}},
        {"an older noarch version beside a newer one and the machine's",
         {line("zarni-arch", "noarch", "0:1.0-1", "zarni-arch-1.0-1.noarch"),
          line("zarni-arch", "noarch", "0:1.1-1", "zarni-arch-1.1-1.noarch"),
          line("zarni-arch", "x86_64", "0:1.2-1", "zarni-arch-1.2-1.x86_64")},
         defaultInstallOnly,
         {"zarni-arch-1.0-1.noarch", "zarni-arch-1.1-1.noarch"},
         {"zarni-arch-1.1-1.noarch"}},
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
         {}},
        {"install-only by the operator's configuration",
         {line("zkmod", "noarch", "0:1.0-1", "zkmod-1.0-1.noarch"),
          line("zkmod", "noarch", "0:1.1-1", "zkmod-1.1-1.noarch"),
          line("zarni-base", "noarch", "0:1.1.0-1", "zarni-base-1.1.0-1.noarch"),
          line("zarni-base", "noarch", "0:1.0.0-1", "zarni-base-1.0.0-1.noarch")},
         {"kernel", "installonlypkg(kernel)", "zkmod"},
         {"zarni-base-1.0.0-1.noarch"},
         {}},
        {"lines that are not the query's", {"", "garbage", "a\tb"}, defaultInstallOnly, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RpmRecovery::Duplicates held = RpmRecovery::olderDuplicates(c.lines, "x86_64", c.installOnly);
        EXPECT_THAT(held.older, ElementsAreArray(c.older));
        EXPECT_THAT(held.beyondTool, ElementsAreArray(c.beyondTool));
    }
}

// The refusal names the package tool's repair (dnf's own removal of
// duplicates, and a removal by name of what that leaves; yum has none, and rpm
// removes the older versions) and the rpm command that removes them without
// their %preun. It blames an earlier run only when the failure flag says one
// did not finish; otherwise it says what rpm holds.
TEST(RpmRecovery, TheErrorNamesTheRepairsAndBlamesAnEarlierRunOnlyWhenOneFailed)
{
    const std::string base = "zarni-base-1.0.0-1.noarch", web = "zarni-web-1.0.0-1.noarch",
                      arch = "zarni-arch-1.0-1.noarch";
    const struct {
        const char* name;
        RpmRecovery::Duplicates held;
        const char* tool;
        bool earlierRun;
        const char* key;
        std::string command;
        std::string names;
    } cases[] = {
        {"dnf after a cut run", {{base, web}, {}}, "dnf", true, "err_rpm_duplicates", "dnf remove --duplicates",
         base + " " + web},
        {"yum after a cut run", {{base, web}, {}}, "yum", true, "err_rpm_duplicates", "rpm -e " + base + " " + web,
         base + " " + web},
        {"an architecture change beside others", {{arch, base}, {arch}}, "dnf", true, "err_rpm_duplicates",
         "dnf remove --duplicates && dnf remove " + arch, arch + " " + base},
        {"an architecture change alone", {{arch}, {arch}}, "dnf", true, "err_rpm_duplicates", "dnf remove " + arch,
         arch},
        {"no run of the installer failed", {{base}, {}}, "dnf", false, "err_rpm_duplicates_held",
         "dnf remove --duplicates", base},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RpmRecovery::removeDuplicatesCommand(c.tool, c.held), c.command);
        const error failure = RpmRecovery::duplicates(c.held, c.tool, c.earlierRun);
        EXPECT_EQ(failure.text(), (Messages::format(c.key) % c.names % c.command % c.names).str() + "\n");
        EXPECT_THAT(failure.text(), ::testing::HasSubstr("Run '" + c.command + "' (where a package's %preun "
                                                         "scriptlet fails there, run 'rpm -e --nopreun " +
                                                         c.names + "' instead)"));
        EXPECT_EQ(failure.text().rfind("An earlier run was cut off or failed", 0) == 0, c.earlierRun);
    }
}
