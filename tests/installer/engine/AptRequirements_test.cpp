#include "installer/engine/AptRequirements.h"

#include "common/Secrets.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/RecordedTools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// What apt-get check (apt 2.6) names among its lines: each unmet dependency of
// a package among the names, a package's further ones on the indented lines
// below its first, alternatives on the lines below as one, an architecture
// qualifier left out, with what apt-get installs for a Depends or PreDepends
// (none for a Breaks); packages that are not among the names are read as
// others', alike, and the lines around the list name nothing.
TEST(AptRequirements, UnmetDependenciesAsAptChecksThem)
{
    const std::vector<std::string> names = {"zarni-web", "zarni-base", "zarni-dns", "zarni-mail"};
    const std::vector<std::string> heading = {"Reading package lists...", "Building dependency tree...",
                                              "You might want to run 'apt --fix-broken install' to correct these.",
                                              "The following packages have unmet dependencies:"};
    const struct {
        const char* name;
        std::vector<std::string> listed;
        // "text | required | installable" of each
        std::vector<std::string> unmet;
        // the same of the packages that are not among the names
        std::vector<std::string> others;
    } cases[] = {
        {"nothing unmet", {}, {}, {}},
        {"one of the products' packages",
         {" zarni-web : Depends: zarni-base (= 1.0.0-1) but 1.1.0-1 is installed"},
         {"zarni-web (Depends: zarni-base (= 1.0.0-1) but 1.1.0-1 is installed) | zarni-base | zarni-base"},
         {}},
        {"further lines, a qualifier, another's package",
         {" zarni-base:amd64 : Depends: libzarni-common but it is not installed",
          "                    PreDepends: libzarni-boot (>= 2)", " operator-tool : Depends: libx but it is not installed",
          " zarni-dns : Depends: bind9"},
         {"zarni-base (Depends: libzarni-common but it is not installed) | libzarni-common | libzarni-common",
          "zarni-base (PreDepends: libzarni-boot (>= 2)) | libzarni-boot | libzarni-boot",
          "zarni-dns (Depends: bind9) | bind9 | bind9"},
         {"operator-tool (Depends: libx but it is not installed) | libx | libx"}},
        {"alternatives, a qualified dependency, a Breaks",
         {" zarni-mail : Depends: zarni-mail-postfix but it is not installed or",
          "                       zarni-mail-exim but it is not installed",
          "              Depends: libzarni-sso:amd64 but it is not installed",
          " operator-tool : Depends: liba but it is not installed or", "                 libb but it is not installed",
          " zarni-web : Breaks: zarni-base (< 1.1) but 1.0.0-1 is installed"},
         {"zarni-mail (Depends: zarni-mail-postfix but it is not installed or zarni-mail-exim but it is not installed)"
          " | zarni-mail-postfix | zarni-mail-postfix",
          "zarni-mail (Depends: libzarni-sso:amd64 but it is not installed) | libzarni-sso | libzarni-sso",
          "zarni-web (Breaks: zarni-base (< 1.1) but 1.0.0-1 is installed) |  | "},
         {"operator-tool (Depends: liba but it is not installed or libb but it is not installed) | liba | liba"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> output = heading;
        output.insert(output.end(), c.listed.begin(), c.listed.end());
        output.push_back("E: Unmet dependencies. Try 'apt --fix-broken install' with no packages (or specify a solution).");
        const auto read = [&](AptRequirements::Whose whose) {
            std::vector<std::string> unmet;
            for (const UnmetRequirement& missing : AptRequirements::unmetIn(output, names, whose))
                unmet.push_back(missing.text() + " | " + missing.required + " | " + missing.installable);
            return unmet;
        };
        EXPECT_THAT(read(AptRequirements::Whose::named), ElementsAreArray(c.unmet));
        EXPECT_THAT(read(AptRequirements::Whose::others), ElementsAreArray(c.others));
    }
    EXPECT_TRUE(AptRequirements::unmetIn({" zarni-web : Depends: zarni-base"}, names).empty())
        << "no line before apt's heading names anything";
}

// apt-get's words on its standard error (a configuration path, a source's
// address) go to the log with the check's count, the run's secrets masked in
// them by value, the program's words exact.
TEST(AptRequirements, AptsWordsBesideTheCheckAreLoggedWithTheRunsSecretsMasked)
{
    const std::string password = "Qs0plain9";
    Secrets::ofRun().add(password);
    RecordedTools tools{"apt-get"};
    tools.answer("apt-get", "The following packages have unmet dependencies:\n"
                            " zarni-web : Depends: zarni-base (= 1.0.0-1) but 0.9.0-1 is installed\n", 0, 1);
    tools.behave("apt-get", "echo 'W: Unable to read /srv/" + password +
                                "/apt.conf.d/ - DirectoryExists (2: No such file or directory)' >&2\n");
    CapturedLog console(3);
    CapturedLogLines log(3);
    EXPECT_EQ(AptRequirements::installedUnmet({"zarni-web"}, AptRequirements::Whose::named).size(), 1u);
    EXPECT_THAT(log.text(), HasSubstr("' ended with 1, 1 unmet dependencies of the products' packages: W: Unable to "
                                      "read /srv/***/apt.conf.d/ - DirectoryExists (2: No such file or directory)\n"))
        << log.text();
    EXPECT_THAT(log.text(), Not(HasSubstr(password)));
}
