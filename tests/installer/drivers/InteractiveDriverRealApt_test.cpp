// The text wizard with the real apt and dpkg (suite RealAptInteractive, CTest
// label "e2e"): scripts/demo.sh runs the built program on the demo catalogue,
// whose signed repositories it serves on 127.0.0.1, inside a throw-away
// overlay of the cached Debian 12 root. The operator's answers come on
// standard input, one line each, as typed.

#include "common/Messages.h"
#include "tests/common/TestPaths.h"
#include "tests/common/Unavailable.h"
#include "tests/installer/drivers/DemoSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <string>

using ::testing::HasSubstr;
using ::testing::Not;

// The main road installs the Full type. Then the operator's own reinstall of
// zarni-base and zarni-web is cut while dpkg configures them (zarni-base half
// configured, zarni-web unpacked, no failure flag): dpkg reads both as
// installed, so a new wizard on the installed release has nothing to change,
// and F on its components page answers with dpkg's unfinished change and the
// command that finishes it, and the run fails. That command, run word for
// word, ends 0 with dpkg clean, and the next wizard then asks for a component
// to select, as on any installed release.
TEST(RealAptInteractive, MainRoadInstallsTheFullType)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    // zarni-base 1.1's postinst holds while /run/zarni-held exists.
    demo::Session session("--extra " + testpaths::testDataDirectory() + "/drivers/demo-held-configure");
    // Welcome F; the releases page (one product, the latest preselected) F; the
    // feedback question y; the release's caution Enter; the installation types
    // page 3 (Full) and F; the packages page F.
    session.add("wizard", "printf 'F\\nF\\ny\\n\\n3\\nF\\nF\\n' | kitwright --source \"$SOURCE\" 2>&1");
    session.add("installed", "dpkg-query -W -f='${Package} ${Version}\\n' 'zarni-*' | sort");
    session.add("lists", "ls /etc/apt/sources.list.d");
    session.add("feedback", "ls /var/kestavine");
    demo::addCutReinstall(session);
    // On the installed release: welcome F; the components page F; Enter after
    // what it answers; Q. What the wizard prints is kept for the next step.
    const std::string installedRelease =
        "printf 'F\\nF\\n\\nQ\\n' | kitwright --source \"$SOURCE\" >/root/wizard 2>&1; code=$?; cat /root/wizard; "
        "exit $code";
    session.add("unfinished", installedRelease);
    session.add("told",
                std::string("grep -o \"Run '.*\" /root/wizard | grep -o \"'[^']*'\" | tr -d \"'\" >/root/named; "
                            "while read -r named; do echo \"operator: $named\"; "
                            "sh -c \"$named\" </dev/null >/root/operator 2>&1; echo \"exit $?\"; done </root/named; ") +
                    demo::kDpkgState);
    session.add("finished", installedRelease);
    std::string skip;
    std::map<std::string, demo::Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    const std::string& wizard = steps["wizard"].out;
    EXPECT_EQ(steps["wizard"].exitCode, 0) << wizard << steps["wizard"].err;
    EXPECT_THAT(wizard, HasSubstr(Messages::get("install_ok"))) << wizard;
    EXPECT_EQ(steps["installed"].out,
              "zarni-base 1.1.0-1\nzarni-bootstrap 1.1.0-1\nzarni-dns 1.1.0-1\nzarni-mail-postfix 1.1.0-1\n"
              "zarni-php82 8.2.26-1\nzarni-php83 8.3.14-1\nzarni-web 1.1.0-1\n");
    EXPECT_THAT(steps["lists"].out, Not(HasSubstr("tmp"))) << "the temporary list is gone";
    EXPECT_THAT(steps["feedback"].out, HasSubstr("feedback-enabled"));

    const std::string& cut = steps["cut-state"].out;
    EXPECT_EQ(steps["cut"].exitCode, 137) << steps["cut"].out << steps["cut"].err;
    EXPECT_THAT(cut, testing::ContainsRegex("\nzarni-base iF 1\\.1\\.0-1\n")) << cut;
    EXPECT_THAT(cut, testing::ContainsRegex("\nzarni-web iU 1\\.1\\.0-1\n")) << cut;
    EXPECT_THAT(cut, testing::EndsWith("flag\n")) << "no failure flag: the cut run was not the installer's";

    const std::string& unfinished = steps["unfinished"].out;
    EXPECT_EQ(steps["unfinished"].exitCode, 1) << unfinished;
    EXPECT_THAT(unfinished, HasSubstr(demo::message("err_dpkg_unconfigured", {"zarni-web zarni-base"})));
    EXPECT_THAT(unfinished, Not(HasSubstr(Messages::get("components_atleast_one"))));
    EXPECT_THAT(unfinished, Not(HasSubstr(Messages::get("components_allready_installed"))));
    EXPECT_THAT(steps["told"].out, testing::StartsWith("operator: dpkg --configure -a\nexit 0\n"));
    EXPECT_THAT(steps["told"].out, testing::EndsWith("audit\nflag\n")) << "dpkg clean";

    const std::string& finished = steps["finished"].out;
    EXPECT_EQ(steps["finished"].exitCode, 0) << finished;
    EXPECT_THAT(finished, HasSubstr(Messages::get("components_atleast_one"))) << finished;
    EXPECT_THAT(finished, Not(HasSubstr("dpkg --configure -a"))) << finished;
}
