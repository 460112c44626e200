#include "installer/engine/AptRequirements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAreArray;

// What apt-get check (apt 2.6) names among its lines: each unmet dependency of
// a package among the names, a package's further ones on the indented lines
// below its first, an architecture qualifier left out; packages that are not
// among the names, and the lines around the list, name nothing.
TEST(AptRequirements, UnmetDependenciesAsAptChecksThem)
{
    const std::vector<std::string> names = {"zarni-web", "zarni-base", "zarni-dns"};
    const std::vector<std::string> heading = {"Reading package lists...", "Building dependency tree...",
                                              "You might want to run 'apt --fix-broken install' to correct these.",
                                              "The following packages have unmet dependencies:"};
    const struct {
        const char* name;
        std::vector<std::string> listed;
        std::vector<std::string> unmet;
    } cases[] = {
        {"nothing unmet", {}, {}},
        {"one of the products' packages",
         {" zarni-web : Depends: zarni-base (= 1.0.0-1) but 1.1.0-1 is installed"},
         {"zarni-web (Depends: zarni-base (= 1.0.0-1) but 1.1.0-1 is installed)"}},
        {"further lines, a qualifier, another's package",
         {" zarni-base:amd64 : Depends: libzarni-common but it is not installed",
          "                    PreDepends: libzarni-boot (>= 2)", " operator-tool : Depends: libx but it is not installed",
          " zarni-dns : Depends: bind9"},
         {"zarni-base (Depends: libzarni-common but it is not installed)", "zarni-base (PreDepends: libzarni-boot (>= 2))",
          "zarni-dns (Depends: bind9)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> output = heading;
        output.insert(output.end(), c.listed.begin(), c.listed.end());
        output.push_back("E: Unmet dependencies. Try 'apt --fix-broken install' with no packages (or specify a solution).");
        EXPECT_THAT(AptRequirements::unmetIn(output, names), ElementsAreArray(c.unmet));
    }
    EXPECT_THAT(AptRequirements::unmetIn({" zarni-web : Depends: zarni-base"}, names),
                ElementsAreArray(std::vector<std::string>()))
        << "no line before apt's heading names anything";
}
