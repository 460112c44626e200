#include "installer/engine/RpmRequirements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAreArray;

// What rpm's check of dependencies (`rpm -V` with every other check left
// out, as rpm 4.18 prints it) names: each requirement an installed package
// misses, with the package's NEVRA and name, in rpm's order, and what dnf
// installs for it (each kind of requirement: a package, a versioned one, a
// path, a virtual name; a rich dependency gives none); the line naming a
// package rpm does not hold and the other lines name nothing.
TEST(RpmRequirements, UnmetRequirementsAsRpmVerifiesThem)
{
    const struct {
        const char* name;
        std::vector<std::string> output;
        // "text | name | required | installable" of each
        std::vector<std::string> unmet;
    } cases[] = {
        {"nothing missing", {}, {}},
        {"one package, two requirements",
         {"Unsatisfied dependencies for zarni-web-1.0.0-1.noarch:",
          "\tzarni-base = 1.0.0-1 is needed by (installed) zarni-web-1.0.0-1.noarch",
          "\t/usr/lib/zarni/lib.so is needed by (installed) zarni-web-1.0.0-1.noarch"},
         {"zarni-web-1.0.0-1.noarch (zarni-base = 1.0.0-1) | zarni-web | zarni-base | zarni-base = 1.0.0-1",
          "zarni-web-1.0.0-1.noarch (/usr/lib/zarni/lib.so) | zarni-web | /usr/lib/zarni/lib.so | "
          "/usr/lib/zarni/lib.so"}},
        {"with an epoch, beside a name not installed",
         {"package zarni-dns is not installed", "Unsatisfied dependencies for zarni-mail-1:2.0-3.el9.x86_64:",
          "\tlibzarni-common >= 2 is needed by (installed) zarni-mail-1:2.0-3.el9.x86_64"},
         {"zarni-mail-1:2.0-3.el9.x86_64 (libzarni-common >= 2) | zarni-mail | libzarni-common | libzarni-common >= 2"}},
        {"a virtual name and a rich dependency",
         {"Unsatisfied dependencies for zarni-php-ext-8.2-1.el9.x86_64:",
          "\tlibzmq.so.5()(64bit) is needed by (installed) zarni-php-ext-8.2-1.el9.x86_64",
          "\t(zarni-php82 or zarni-php83) is needed by (installed) zarni-php-ext-8.2-1.el9.x86_64"},
         {"zarni-php-ext-8.2-1.el9.x86_64 (libzmq.so.5()(64bit)) | zarni-php-ext | libzmq.so.5()(64bit) | "
          "libzmq.so.5()(64bit)",
          "zarni-php-ext-8.2-1.el9.x86_64 ((zarni-php82 or zarni-php83)) | zarni-php-ext |  | "}},
        {"not rpm's lines", {"garbage is needed by (installed) ", " is needed by (installed) x-1-1.noarch", ""}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> unmet;
        for (const UnmetRequirement& missing : RpmRequirements::unmetIn(c.output))
            unmet.push_back(missing.text() + " | " + missing.name + " | " + missing.required + " | " +
                            missing.installable);
        EXPECT_THAT(unmet, ElementsAreArray(c.unmet));
    }
}
