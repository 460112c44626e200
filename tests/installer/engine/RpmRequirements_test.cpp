#include "installer/engine/RpmRequirements.h"

#include "common/Messages.h"
#include "common/Secrets.h"
#include "common/ShellLaunch.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/RecordedTools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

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

// The check of a product of 1,000 packages with names of kilobytes (more than one
// argument vector holds, whatever the stack limit): every name reaches rpm as
// an argument, in runs each with rpm's options, nothing lost or repeated, and
// what the runs name is what one run over all would name. A run that fails
// without a word of explanation is a check that could not be made, named by
// that run. The stand-in answers as rpm does: a line for each name it does
// not hold, the unsatisfied requirements of the one it holds, and an exit
// code for the packages it found fault with.
TEST(RpmRequirements, ThousandsOfKilobytesOfNamesReachRpmAsArgumentsAndAreAllChecked)
{
    RecordedTools tools{"rpm"};
    tools.behave("rpm", "faults=0\n"
                        "for name in \"$@\"; do\n"
                        "    case $name in\n"
                        "    -*) ;;\n"
                        "    zarni-web) faults=$((faults + 1))\n"
                        "        printf 'Unsatisfied dependencies for zarni-web-1.0.0-1.noarch:\\n'\n"
                        "        printf '\\tzarni-base = 1.0.0-1 is needed by (installed) zarni-web-1.0.0-1.noarch\\n' ;;\n"
                        "    *) faults=$((faults + 1)); printf 'package %s is not installed\\n' \"$name\" ;;\n"
                        "    esac\n"
                        "done\n"
                        "[ \"$faults\" = 0 ] || return 1\n");
    std::vector<std::string> names;
    const std::size_t length = ShellLaunch::vectorLimit() * 3 / 2 / 1000;
    for (int i = 1; i <= 1000; ++i) {
        std::string name = "zarni-huge-module-" + std::to_string(i) + "-of-a-large-product-";
        name.resize(length, 'x');
        names.push_back(i == 700 ? "zarni-web" : name);
    }
    std::vector<std::string> unmet;
    for (const UnmetRequirement& missing : RpmRequirements::installedUnmet(names))
        unmet.push_back(missing.text() + " | " + missing.name);
    EXPECT_THAT(unmet, ElementsAreArray({"zarni-web-1.0.0-1.noarch (zarni-base = 1.0.0-1) | zarni-web"}));

    const std::string options = "rpm -V --nofiles --nodigest --nosignature --noscripts";
    const std::vector<std::string> calls = tools.callsOf("rpm");
    EXPECT_GT(calls.size(), 1u);
    std::vector<std::string> arrived;
    for (const std::string& call : calls) {
        ASSERT_EQ(call.compare(0, options.size() + 1, options + " "), 0) << call.substr(0, 200);
        std::istringstream words(call.substr(options.size()));
        for (std::string word; words >> word;) arrived.push_back(word);
    }
    EXPECT_EQ(arrived, names);

    // A run that fails and names nothing.
    tools.behave("rpm", "case \" $* \" in *\" zarni-web \"*) printf 'error: rpmdb: damaged\\n' >&2; return 1 ;; esac\n"
                        "return 0\n");
    if (const auto e = expectError([&] { RpmRequirements::installedUnmet(names); })) {
        expectCodes(*e, {4, 2, 2, 2});
        EXPECT_THAT(e->text(), HasSubstr((Messages::format("err_exec_non_zero") % "rpm" % 1).str()));
        EXPECT_THAT(e->text(), HasSubstr(options + " (followed by its "));
    }
}

// rpm's words on its standard error (a database path) go to the log with
// the check's counts, the run's secrets masked in them by value, the
// program's words exact.
TEST(RpmRequirements, RpmsWordsBesideTheCheckAreLoggedWithTheRunsSecretsMasked)
{
    const std::string password = "Qs0plain9";
    Secrets::ofRun().add(password);
    RecordedTools tools{"rpm"};
    tools.answer("rpm", "Unsatisfied dependencies for zarni-web-1.0.0-1.noarch:\n"
                        "\tzarni-base = 1.0.0-1 is needed by (installed) zarni-web-1.0.0-1.noarch\n", 0, 1);
    tools.behave("rpm", "echo 'warning: Found bdb_ro Packages database while attempting sqlite backend: using "
                        "bdb_ro backend in /srv/" + password + "/rpm' >&2\n");
    CapturedLog console(3);
    CapturedLogLines log(3);
    EXPECT_EQ(RpmRequirements::installedUnmet({"zarni-web"}).size(), 1u);
    EXPECT_THAT(log.text(), HasSubstr("' ended with 1, 1 unmet requirement(s), 0 name(s) not installed: warning: "
                                      "Found bdb_ro Packages database while attempting sqlite backend: using bdb_ro "
                                      "backend in /srv/***/rpm\n"))
        << log.text();
    EXPECT_THAT(log.text(), Not(HasSubstr(password)));
}
