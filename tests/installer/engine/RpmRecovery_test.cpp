#include "installer/engine/RpmRecovery.h"

#include "common/Messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

}  // namespace

// The older of two installed versions of a name and architecture, in the
// order rpm listed them; rpm's order decides (epoch first, then version and
// release segment by segment), not the order of the lines. Versions meant to
// stand side by side (kernels, what provides an install-only kind, rpm's key
// records) and one name in two architectures are no duplicates.
TEST(RpmRecovery, OlderDuplicates)
{
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> older;
    } cases[] = {
        {"none", {line("zarni-base", "noarch", "0:1.0.0-1", "zarni-base-1.0.0-1.noarch")}, {}},
        {"an upgrade cut off",
         {line("zarni-base", "noarch", "0:1.1.0-1", "zarni-base-1.1.0-1.noarch"),
          line("libzarni-common", "noarch", "0:1.0.0-1", "libzarni-common-1.0.0-1.noarch"),
          line("zarni-web", "noarch", "0:1.0.0-1", "zarni-web-1.0.0-1.noarch"),
          line("zarni-base", "noarch", "0:1.0.0-1", "zarni-base-1.0.0-1.noarch"),
          line("zarni-web", "noarch", "0:1.1.0-1", "zarni-web-1.1.0-1.noarch")},
         {"zarni-web-1.0.0-1.noarch", "zarni-base-1.0.0-1.noarch"}},
        {"three versions",
         {line("zarni-base", "noarch", "0:1.10-1", "zarni-base-1.10-1.noarch"),
          line("zarni-base", "noarch", "0:1.9-1", "zarni-base-1.9-1.noarch"),
          line("zarni-base", "noarch", "0:1.10-1.el9", "zarni-base-1.10-1.el9.noarch")},
         {"zarni-base-1.10-1.noarch", "zarni-base-1.9-1.noarch"}},
        {"the epoch first",
         {line("zarni-base", "noarch", "1:1.0-1", "zarni-base-1:1.0-1.noarch"),
          line("zarni-base", "noarch", "0:2.0-1", "zarni-base-2.0-1.noarch")},
         {"zarni-base-2.0-1.noarch"}},
        {"two architectures",
         {line("libzarni", "x86_64", "0:1.0-1", "libzarni-1.0-1.x86_64"),
          line("libzarni", "i686", "0:1.0-1", "libzarni-1.0-1.i686")},
         {}},
        {"side by side",
         {line("kernel", "x86_64", "0:5.14.0-70.el9", "kernel-5.14.0-70.el9.x86_64"),
          line("kernel", "x86_64", "0:5.14.0-162.el9", "kernel-5.14.0-162.el9.x86_64"),
          line("kernel-core", "x86_64", "0:5.14.0-70.el9", "kernel-core-5.14.0-70.el9.x86_64",
               "installonlypkg(kernel) kernel-core(x86-64)"),
          line("kernel-core", "x86_64", "0:5.14.0-162.el9", "kernel-core-5.14.0-162.el9.x86_64",
               "installonlypkg(kernel) kernel-core(x86-64)"),
          line("gpg-pubkey", "(none)", "0:5a6340b3-6229229e", "gpg-pubkey-5a6340b3-6229229e"),
          line("gpg-pubkey", "(none)", "0:fd431d51-4ae0493b", "gpg-pubkey-fd431d51-4ae0493b")},
         {}},
        {"lines that are not the query's", {"", "garbage", "a\tb"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(RpmRecovery::olderDuplicates(c.lines), ElementsAreArray(c.older));
    }
}

// The refusal names the package tool's repair (dnf's own; yum has none, and
// rpm removes the older versions) and the rpm command that removes them
// without their %preun.
TEST(RpmRecovery, TheErrorNamesBothRepairs)
{
    const std::vector<std::string> older = {"zarni-base-1.0.0-1.noarch", "zarni-web-1.0.0-1.noarch"};
    EXPECT_EQ(RpmRecovery::removeDuplicatesCommand("dnf", older), "dnf remove --duplicates");
    EXPECT_EQ(RpmRecovery::removeDuplicatesCommand("yum", older),
              "rpm -e zarni-base-1.0.0-1.noarch zarni-web-1.0.0-1.noarch");
    const error failure = RpmRecovery::duplicates(older, "dnf");
    EXPECT_EQ(failure.text(), (Messages::format("err_rpm_duplicates") %
                               "zarni-base-1.0.0-1.noarch zarni-web-1.0.0-1.noarch" % "dnf remove --duplicates" %
                               "zarni-base-1.0.0-1.noarch zarni-web-1.0.0-1.noarch")
                                      .str() +
                                  "\n");
    EXPECT_THAT(failure.text(), ::testing::HasSubstr("Run 'dnf remove --duplicates' (where a package's %preun "
                                                     "scriptlet fails there, run 'rpm -e --nopreun "
                                                     "zarni-base-1.0.0-1.noarch zarni-web-1.0.0-1.noarch' instead)"));
}
