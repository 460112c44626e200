#include "installer/engine/RpmRequirements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAreArray;

// What rpm's check of dependencies (`rpm -V` with every other check left
// out, as rpm 4.18 prints it) names: each requirement an installed package
// misses, with the package's NEVRA, in rpm's order; the line naming a package
// rpm does not hold and the other lines name nothing.
TEST(RpmRequirements, UnmetRequirementsAsRpmVerifiesThem)
{
    const struct {
        const char* name;
        std::vector<std::string> output;
        std::vector<std::string> unmet;
    } cases[] = {
        {"nothing missing", {}, {}},
        {"one package, two requirements",
         {"Unsatisfied dependencies for zarni-web-1.0.0-1.noarch:",
          "\tzarni-base = 1.0.0-1 is needed by (installed) zarni-web-1.0.0-1.noarch",
          "\t/usr/lib/zarni/lib.so is needed by (installed) zarni-web-1.0.0-1.noarch"},
         {"zarni-web-1.0.0-1.noarch (zarni-base = 1.0.0-1)", "zarni-web-1.0.0-1.noarch (/usr/lib/zarni/lib.so)"}},
        {"with an epoch, beside a name not installed",
         {"package zarni-dns is not installed", "Unsatisfied dependencies for zarni-mail-1:2.0-3.el9.x86_64:",
          "\tlibzarni-common >= 2 is needed by (installed) zarni-mail-1:2.0-3.el9.x86_64"},
         {"zarni-mail-1:2.0-3.el9.x86_64 (libzarni-common >= 2)"}},
        {"not rpm's lines", {"garbage is needed by (installed) ", " is needed by (installed) x-1-1.noarch", ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(RpmRequirements::unmetIn(c.output), ElementsAreArray(c.unmet));
    }
}
