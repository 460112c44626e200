// The web back end's walk with the real apt and dpkg (suite RealAptWebBackend,
// CTest label "e2e"): scripts/demo.sh runs the built program in web mode on
// the demo catalogue, whose signed repositories it serves on 127.0.0.1, inside
// a throw-away overlay of the cached Debian 12 root, in a network of the
// session's own (the front end's fixed port is the session's alone). The
// root's /tmp is a directory of the test's: the test talks to the back end
// over its local socket from outside the root, as the front end does inside.

#include "common/Messages.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPaths.h"
#include "tests/installer/drivers/DemoSession.h"
#include "tests/installer/webui/BackendSocketClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

using ::testing::HasSubstr;
using ::testing::Not;

// After the walk, the operator's own reinstall of the product's packages is
// cut while dpkg configures them (zarni-base half configured, zarni-web
// unpacked; no failure flag: the run was not the installer's). The installed
// release chosen again in a new wizard has nothing to change, and the back end
// answers with dpkg's unfinished change and the command that finishes it, not
// "already installed". That command, run word for word, ends 0 with dpkg
// clean, and the same choice in the next wizard is then "already installed".
TEST(RealAptWebBackend, WalksThePagesToAnInstallationInTheBackground)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    std::string why;
    // Made, when missing, with this machine's network, before the session
    // takes a network of its own.
    if (debianTestRoot(&why).empty()) FAIL() << why;
    TempDir shared;
    ASSERT_EQ(::chmod(shared.path().c_str(), 01777), 0);

    // zarni-base 1.1's postinst holds while /run/zarni-held exists.
    demo::Session session("--tmp " + shared.path() + " --extra " + testpaths::testDataDirectory() +
                          "/drivers/demo-held-configure");
    session.usePrivateNetwork();
    // Ended by the exit command; the limit only bounds a walk gone wrong. Each
    // wizard starts after its marker, so that the test waits for the back end
    // from the wizard's start: the session's set-up before it (the root, the
    // catalogue's servers) may take long on a loaded machine, and a wait
    // counted from the session's start gave up before the first back end was
    // there, leaving the wizard to its limit.
    const std::string wizard = "timeout -k 10 600 kitwright --web-interface --without-ssl --disable-browser "
                               "--disable-self-upgrade --source \"$SOURCE\"";
    const std::string next = "rm -f /tmp/kitwright_webui_socket; touch /tmp/wizard-";
    session.add("web", next + "1; " + wizard);
    session.add("installed", "dpkg-query -W -f='${Package} ${Version}\\n' 'zarni-*' | sort");
    session.add("lists", "ls /etc/apt/sources.list.d");
    demo::addCutReinstall(session);
    session.add("web-unfinished", next + "2; " + wizard);
    session.add("told", std::string("grep -o \"Run '.*\" /tmp/refusal | grep -o \"'[^']*'\" | tr -d \"'\" >/root/named; "
                        "while read -r named; do echo \"operator: $named\"; "
                        "sh -c \"$named\" </dev/null >/root/operator 2>&1; echo \"exit $?\"; done </root/named; ") +
                            demo::kDpkgState);
    session.add("web-after", next + "3; " + wizard);

    std::map<std::string, std::string> replies;
    BackendSocketClient::Installation installation;
    std::string skip;
    const std::string socket = shared.path() + "/kitwright_webui_socket";
    // The installed release chosen in the wizard that the step `step`
    // starts after `marker`.
    const auto chooseInstalled = [&](const std::string& step, const std::string& marker, const std::string& name) {
        BackendSocketClient client = BackendSocketClient::ofWizardStep(step, shared.path() + "/" + marker, socket);
        client.command("get_releases_list", " session_id=\"s1\"");
        replies[name] = client.command(
            "product_selection", "", "<products><product id=\"zarni\" release_id=\"zarni-1.1\"/></products>");
        replies[name + " page"] = BackendSocketClient::brief(client.command("get_current_page"));
        replies[name + " job"] = BackendSocketClient::brief(client.command("get_progress"));
        privatehost::writeWhole(shared.path() + "/refusal",
                                BackendSocketClient::rootAttribute(replies[name], "error_message"));
        try {
            client.command("exit");
        } catch (const error&) {
            // The back end may end before its reply to "exit": what the test
            // checks was recorded above.
        }
    };
    std::map<std::string, demo::Step> steps = session.run(&skip, [&] {
        BackendSocketClient client = BackendSocketClient::ofWizardStep("web", shared.path() + "/wizard-1", socket);
        replies["releases"] = client.command("get_releases_list", " session_id=\"s1\"");
        replies["product"] = client.command(
            "product_selection", "", "<products><product id=\"zarni\" release_id=\"zarni-1.1\"/></products>");
        replies["types page"] = BackendSocketClient::brief(client.command("get_current_page"));
        replies["type"] = BackendSocketClient::brief(client.command(
            "installation_type_selection", "",
            "<products><product id=\"zarni\" release_id=\"zarni-1.1\" installation_type=\"Typical\"/></products>"));
        replies["installation page"] = BackendSocketClient::brief(client.command("get_current_page"));
        installation = client.followInstallation();
        replies["after"] = client.command("get_releases_list");
        try {
            replies["exit"] = "answered: " + client.command("exit");
        } catch (const error&) {
            replies["exit"] = "no reply";
        }
        chooseInstalled("web-unfinished", "wizard-2", "unfinished");
        chooseInstalled("web-after", "wizard-3", "finished");
    });
    if (!skip.empty()) FAIL() << skip;

    EXPECT_EQ(BackendSocketClient::find(replies["releases"], "release", "id"), "zarni-1.0") << replies["releases"];
    EXPECT_EQ(BackendSocketClient::status(replies["product"]), "warning") << "the release's caution";
    EXPECT_EQ(replies["types page"], "ok installation-types");
    EXPECT_EQ(replies["type"], "ok");
    EXPECT_EQ(replies["installation page"], "ok installation") << "the preset went through to the installation";
    EXPECT_EQ(installation.outcome, "completed") << installation.console;
    EXPECT_THAT(installation.console, HasSubstr(Messages::get("install_ok")));
    EXPECT_EQ(BackendSocketClient::status(replies["after"]), "ok") << replies["after"];
    // The wizard starts over on a fresh catalogue, which reads what dpkg now holds.
    EXPECT_EQ(BackendSocketClient::find(replies["after"], "product", "current_version"), "1.1.0") << replies["after"];
    EXPECT_EQ(BackendSocketClient::find(replies["after"], "release", "id"), "zarni-1.1");
    EXPECT_EQ(BackendSocketClient::find(replies["after"], "release", "action"), "up2date");
    EXPECT_EQ(replies["exit"], "no reply");

    EXPECT_EQ(steps["web"].exitCode, 0) << steps["web"].out << steps["web"].err;
    EXPECT_EQ(steps["installed"].out,
              "zarni-base 1.1.0-1\nzarni-bootstrap 1.1.0-1\nzarni-mail-postfix 1.1.0-1\nzarni-web 1.1.0-1\n")
        << "the Typical type and the build's bootstrap package, as dpkg has them";
    EXPECT_THAT(steps["lists"].out, Not(HasSubstr("tmp"))) << "the temporary list is gone";

    const std::string& cut = steps["cut-state"].out;
    EXPECT_EQ(steps["cut"].exitCode, 137) << steps["cut"].out << steps["cut"].err;
    EXPECT_THAT(cut, testing::ContainsRegex("\nzarni-base iF 1\\.1\\.0-1\n")) << cut;
    EXPECT_THAT(cut, testing::ContainsRegex("\nzarni-web iU 1\\.1\\.0-1\n")) << cut;
    EXPECT_THAT(cut, testing::EndsWith("flag\n")) << "no failure flag: the cut run was not the installer's";

    const std::string dpkgsAnswer = demo::message("err_dpkg_unconfigured", {"zarni-web zarni-base"}) + "\n";
    EXPECT_EQ(BackendSocketClient::status(replies["unfinished"]), "error") << replies["unfinished"];
    EXPECT_EQ(BackendSocketClient::rootAttribute(replies["unfinished"], "error_message"), dpkgsAnswer)
        << replies["unfinished"];
    EXPECT_EQ(replies["unfinished job"], "bad_page components") << "no job";
    EXPECT_EQ(steps["web-unfinished"].exitCode, 0) << steps["web-unfinished"].out << steps["web-unfinished"].err;
    EXPECT_THAT(steps["told"].out, testing::StartsWith("operator: dpkg --configure -a\nexit 0\n"));
    EXPECT_THAT(steps["told"].out, testing::EndsWith("audit\nflag\n")) << "dpkg clean";
    EXPECT_EQ(BackendSocketClient::rootAttribute(replies["finished"], "error_message"),
              Messages::get("components_allready_installed") + "\n")
        << replies["finished"];
    EXPECT_EQ(steps["web-after"].exitCode, 0) << steps["web-after"].out << steps["web-after"].err;
}
