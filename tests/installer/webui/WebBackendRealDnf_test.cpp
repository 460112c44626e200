// The web back end with the real dnf and rpm (suite RealDnfWebBackend, CTest
// label "e2e"): scripts/demo.sh runs the built program in web mode on the
// demo catalogue inside a throw-away overlay of the cached RedHat 9 root, in
// a network of the session's own; the root's /tmp is a directory of the
// test's, where the test talks to the back end over its local socket, as the
// front end does inside.

#include "common/Messages.h"
#include "installer/sources/YumGpgKeyManager.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/installer/drivers/DemoSession.h"
#include "tests/installer/webui/BackendSocketClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include <boost/regex.hpp>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const std::string kKeys = "rpm -qa 'gpg-pubkey*' --qf '%{NAME}-%{VERSION}-%{RELEASE} %{SUMMARY}\\n' | sort";

// What a wizard walked to a failed plan left: the session's steps, the
// replies by name, why it could not run.
struct Walk {
    std::map<std::string, demo::Step> steps;
    std::map<std::string, std::string> replies;
    std::string skip;
};

// The EL9 root trusts an older product key (user id `olderUserId`); dnf's
// configuration excludes zname, which zarni-tools of demo-outside requires,
// so that no plan with it is made. The wizard chooses zarni 1.0 with base,
// web and tools on its components page, with rpm refusing its calls whose
// first word is `refuse` ("--import", "-e") numbered `refused` (the stand-in
// of tests/bin in front of the real rpm, as while another tool holds rpm's
// database). With `goOn` the operator then chooses base and web alone
// and the installation is followed to its end. Steps after the wizard:
// "before" (the keys before it), "after" (the keys after its end), "told"
// (each rpm command the failure's words quote, run word for word, then the keys).
Walk walkToAFailedPlan(const std::string& olderUserId, const std::string& refuse, const std::string& refused,
                       bool goOn)
{
    Walk walk;
    TempDir shared;
    if (::chmod(shared.path().c_str(), 01777) != 0) {
        walk.skip = "no shared directory";
        return walk;
    }
    TempDir keyHome;
    const std::string makeKey = testpaths::sourceDirectory() + "/tests/bin/rpm-repository key '" + keyHome.path() +
                                "/key' '" + olderUserId + "' >/dev/null 2>&1";
    if (std::system(makeKey.c_str()) != 0) {
        walk.skip = "failed: " + makeKey;
        return walk;
    }
    writeFileWithDirectories(shared.path() + "/older-key.asc", readFile(keyHome.path() + "/key/key.asc"));

    demo::Session session("--el9 --tmp " + shared.path() + " --extra " + testpaths::testDataDirectory() +
                          "/drivers/demo-outside");
    session.usePrivateNetwork();
    session.add("web", "echo excludepkgs=zname >>/etc/dnf/dnf.conf && rpm --import /tmp/older-key.asc && " + kKeys +
                           " >/tmp/keys-before && "
                           "mkdir -p /root/real && mv /usr/bin/rpm /root/real/rpm && cat >/usr/bin/rpm <<'EOF'\n" +
                           readFile(testpaths::sourceDirectory() + "/tests/bin/rpm") +
                           "EOF\nchmod 755 /usr/bin/rpm && rm -f /tmp/kitwright_webui_socket && touch /tmp/wizard; "
                           "KW_TEST_RPM_REAL=/root/real/rpm KW_TEST_RPM_REFUSE=" + refuse + " KW_TEST_RPM_REFUSED='" +
                           refused +
                           "' KW_TEST_RPM_COUNT=/tmp/rpm-calls timeout -k 10 300 kitwright --web-interface "
                           "--without-ssl --disable-browser --disable-self-upgrade --source \"$SOURCE\"; code=$?; "
                           "mv /root/real/rpm /usr/bin/rpm; exit $code");
    session.add("before", "cat /tmp/keys-before");
    session.add("after", kKeys);
    session.add("told", "grep -o \"'rpm [^']*'\" /tmp/failure | tr -d \"'\" >/root/told; "
                        "while read -r told; do echo \"ran: $told\"; sh -c \"$told\" </dev/null >/dev/null 2>&1; "
                        "echo \"exit $?\"; done </root/told; " + kKeys);

    std::map<std::string, std::string>& replies = walk.replies;
    const std::string socket = shared.path() + "/kitwright_webui_socket";
    const auto choose = [](const std::string& components) {
        std::string content = "<products><product id=\"zarni\"><components>";
        for (const char* name : {"base", "web", "tools"})
            if (components.find(name) != std::string::npos)
                content += std::string("<component id=\"") + name + "\" state=\"install\"/>";
        return content + "</components></product></products>";
    };
    walk.steps = session.run(&walk.skip, [&] {
        BackendSocketClient client = BackendSocketClient::ofWizardStep("web", shared.path() + "/wizard", socket);
        client.command("get_releases_list", " session_id=\"s1\"");
        client.command("product_selection", "",
                       "<products><product id=\"zarni\" release_id=\"zarni-1.0\"/></products>");
        replies["product"] = BackendSocketClient::brief(client.command("get_current_page"));
        replies["type"] = BackendSocketClient::brief(client.command(
            "installation_type_selection", "",
            "<products><product id=\"zarni\" release_id=\"zarni-1.0\" installation_type=\"Typical\" "
            "customize=\"true\"/></products>"));
        replies["components"] = client.command("component_selection", "", choose("base web tools"));
        replies["components page"] = BackendSocketClient::brief(client.command("get_current_page"));
        privatehost::writeWhole(shared.path() + "/failure",
                                BackendSocketClient::rootAttribute(replies["components"], "error_message"));
        if (goOn && replies["components page"] == "ok components")
            replies["again"] = BackendSocketClient::brief(client.command("component_selection", "", choose("base web")));
        // A job started (also by a plan that did not fail) ends the wizard
        // only after it: it is followed to its end.
        if (BackendSocketClient::brief(client.command("get_current_page")) == "ok installation") {
            const BackendSocketClient::Installation job = client.followInstallation();
            replies["job"] = job.outcome + "\n" + job.console;
            client.command("get_progress");
        }
        try {
            client.command("exit");
        } catch (const error&) {
            // The back end may end before its reply to "exit".
        }
    });
    return walk;
}

std::string olderUserId()
{
    const std::string& summary = YumGpgKeyManager::productKeySummaries()[0];
    return summary.substr(4, summary.size() - 5);
}

}  // namespace

// The operator's rpm trusts an older product key; the wizard, which only
// looks until an installation starts, puts the catalogue's key beside it, and
// the plan of the components chosen fails on the components page, while rpm
// refuses every erase. Before the page tells the failure the keys are
// settled: the page's words name the new key that stays, with the command
// that takes it away, and nothing of the older key, which was never erased;
// after the wizard's end the keys are as told, and the told command, run word
// for word, leaves rpm's keys as they were before the wizard.
TEST(RealDnfWebBackend, AFailedPlanIsToldWithTheKeysItLeaves)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    const std::string userId = olderUserId();
    Walk walk = walkToAFailedPlan(userId, "-e", "1 2 3 4 5 6 7 8 9 10", false);
    if (!walk.skip.empty()) FAIL() << walk.skip;
    std::map<std::string, std::string>& replies = walk.replies;
    std::map<std::string, demo::Step>& steps = walk.steps;

    EXPECT_EQ(replies["product"], "ok installation-types");
    EXPECT_EQ(replies["type"], "ok");
    const std::string& failed = replies["components"];
    ASSERT_EQ(BackendSocketClient::status(failed), "error") << failed << replies["job"];
    EXPECT_EQ(replies["components page"], "ok components") << "the failure is told on the components page";
    const std::string told = BackendSocketClient::rootAttribute(failed, "error_message");

    const boost::regex olderLine("(gpg-pubkey-([0-9a-f]{8})-[0-9a-f]{8}) " + userId + " public key\n");
    boost::smatch older;
    ASSERT_TRUE(boost::regex_match(steps["before"].out, older, olderLine)) << steps["before"].out;
    const std::string olderRecord = older[1];
    EXPECT_THAT(told, Not(HasSubstr(olderRecord))) << "the older key was never erased: " << told;
    EXPECT_THAT(told, Not(HasSubstr("rpm --import"))) << told;
    // The new key stays beside the older one, told with the command that takes it away.
    const boost::regex leftNote(".*remove them with 'rpm -e --allmatches (gpg-pubkey-[0-9a-f]{8}-[0-9a-f]{8})'.*");
    boost::smatch left;
    ASSERT_TRUE(boost::regex_match(told, left, leftNote)) << told;
    EXPECT_THAT(told, Not(HasSubstr(Messages::get("error_sys_unchanged"))));

    // After the wizard's end the keys are as the page told them.
    EXPECT_THAT(steps["after"].out, HasSubstr(olderRecord + " ")) << steps["after"].out;
    EXPECT_THAT(steps["after"].out, HasSubstr(std::string(left[1]) + " ")) << steps["after"].out;
    // The told command, word for word: the keys as before the wizard.
    EXPECT_THAT(steps["told"].out, HasSubstr("ran: rpm -e --allmatches " + std::string(left[1]) + "\nexit 0\n"))
        << steps["told"].out;
    EXPECT_THAT(steps["told"].out, testing::EndsWith("exit 0\n" + older[0].str())) << steps["told"].out;
}

// Where rpm takes the keys back, the failed plan's words say nothing of them,
// and rpm trusts the older key alone again while the page tells it. The
// operator goes on with other components: the installation imports the
// catalogue's key again first (dnf checks every package's signature) and
// completes; the installed product keeps the catalogue's key.
TEST(RealDnfWebBackend, AfterAFailedPlanTheInstallationImportsTheKeysAgain)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    const std::string userId = olderUserId();
    Walk walk = walkToAFailedPlan(userId, "", "", true);
    if (!walk.skip.empty()) FAIL() << walk.skip;
    std::map<std::string, std::string>& replies = walk.replies;
    std::map<std::string, demo::Step>& steps = walk.steps;

    const std::string& failed = replies["components"];
    ASSERT_EQ(BackendSocketClient::status(failed), "error") << failed << replies["job"];
    EXPECT_EQ(BackendSocketClient::rootAttribute(failed, "error_message"),
              "The Yum utility failed to process the packages.\n");
    EXPECT_EQ(replies["again"], "ok");
    EXPECT_THAT(replies["job"], testing::StartsWith("completed\n")) << replies["job"];
    EXPECT_THAT(replies["job"], HasSubstr(Messages::get("install_ok")));
    EXPECT_THAT(steps["after"].out, Not(HasSubstr(userId))) << "the older key replaced for good";
    EXPECT_THAT(steps["after"].out, HasSubstr(" public key\n")) << steps["after"].out;
}

// The operator's rpm trusts an older product key. The web wizard looks:
// Zarni 1.1 with its Typical type, up to its examination page (a check of
// tests/data/webui/demo-unpassed-examine that never passes), where the
// operator reads and exits. While it looks, rpm trusts the older key still
// and the catalogue's beside it (the older key gives way only when an
// installation starts); once it has exited, rpm's keys are as it found them,
// byte for byte (each key's "rpm -qi": the older one was never erased and
// imported again), and no journal file stays. The same look with rpm
// refusing every erase ends 1, naming the catalogue's key with the `rpm -e`
// that takes it away (the wizard's own settle: the end of the run would
// leave it to the journal unsaid), which run word for word, and the next
// run, leave the keys as found. With the key directory read-only, the
// command line's dry run and the wizard's look alike leave them as found.
TEST(RealDnfWebBackend, ALookLeftAtTheExaminationPageLeavesRpmsKeysAsFound)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    TempDir shared;
    ASSERT_EQ(::chmod(shared.path().c_str(), 01777), 0);
    TempDir keyHome;
    const std::string makeKey = testpaths::sourceDirectory() + "/tests/bin/rpm-repository key '" + keyHome.path() +
                                "/key' '" + olderUserId() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(makeKey.c_str()), 0) << makeKey;
    writeFileWithDirectories(shared.path() + "/older-key.asc", readFile(keyHome.path() + "/key/key.asc"));

    const std::string everyKey = "rpm -qa 'gpg-pubkey*' | sort | xargs rpm -qi";
    const std::string asFound = everyKey + " | cmp - /root/every-key-before && echo 'keys as found'; "
                                           "ls -b /etc/pki/rpm-gpg | grep kitwright; true";
    const std::string wizard = "timeout -k 10 300 kitwright --web-interface --without-ssl --disable-browser "
                               "--disable-self-upgrade --source \"$SOURCE\"";
    demo::Session session("--el9 --tmp " + shared.path() + " --extra " + testpaths::testDataDirectory() +
                          "/webui/demo-unpassed-examine");
    session.usePrivateNetwork();
    // The older key trusted and the keys listed before the wizard starts;
    // then the keys while the wizard looks, listed beside it when the test
    // asks (the file list-keys), at most 300 s after the wizard starts.
    session.add("keys-before", "rpm --import /tmp/older-key.asc && " + kKeys + " >/tmp/keys-before && " + everyKey +
                                   " >/root/every-key-before");
    session.add("web", "rm -f /tmp/kitwright_webui_socket; "
                       "{ n=0; until [ -e /tmp/list-keys ] || [ $n -ge 3000 ]; do sleep 0.1; n=$((n + 1)); "
                       "done; " + kKeys + " >/tmp/keys-during; touch /tmp/keys-listed; } & touch /tmp/wizard-1; " +
                           wizard);
    session.add("after", asFound);
    session.add("refused", "mkdir -p /root/real && mv /usr/bin/rpm /root/real/rpm && cat >/usr/bin/rpm <<'EOF'\n" +
                               readFile(testpaths::sourceDirectory() + "/tests/bin/rpm") +
                               "EOF\nchmod 755 /usr/bin/rpm && rm -f /tmp/kitwright_webui_socket && touch /tmp/wizard-2; "
                               "KW_TEST_RPM_REAL=/root/real/rpm KW_TEST_RPM_REFUSE=-e "
                               "KW_TEST_RPM_REFUSED='1 2 3 4 5 6 7 8 9 10' KW_TEST_RPM_COUNT=/tmp/rpm-calls " +
                               wizard + " >/root/refused.out 2>&1; code=$?; mv /root/real/rpm /usr/bin/rpm; "
                               "cat /root/refused.out; exit $code");
    session.add("refused-told", "told=$(grep -o 'rpm -e --allmatches gpg-pubkey-[0-9a-f]*-[0-9a-f]*' "
                                "/root/refused.out | head -1); echo \"$told\"; bash -c \"$told\"; "
                                "echo \"told exit $?\"; kitwright list zarni --source \"$SOURCE\" >/dev/null 2>&1; " +
                                    asFound);
    // With the key directory read-only (no record can be written), the
    // command line's dry run and the wizard's look go on alike without the
    // catalogue's key (the installation imports it when it starts, as the
    // command line's does) and leave the keys as found.
    session.add("read-only", "mkdir -p /etc/pki/rpm-gpg && mount --bind /etc/pki/rpm-gpg /etc/pki/rpm-gpg && "
                             "mount -o remount,bind,ro /etc/pki/rpm-gpg && ! touch /etc/pki/rpm-gpg/x 2>/dev/null && "
                             "kitwright install zarni 1.0.0 --preset Typical --dry-run --source \"$SOURCE\" "
                             ">/root/dry.out 2>&1; echo \"dry exit $?\"; " + asFound +
                                 "; rm -f /tmp/kitwright_webui_socket; touch /tmp/wizard-3; " + wizard +
                                 " >/dev/null 2>&1; echo \"wizard exit $?\"; " + asFound);
    std::map<std::string, std::string> replies;
    std::string skip;
    // Each look's number and the step that starts its wizard.
    const std::pair<std::string, std::string> looks[] = {{"1", "web"}, {"2", "refused"}, {"3", "read-only"}};
    std::map<std::string, demo::Step> steps = session.run(&skip, [&] {
        for (const auto& [look, step] : looks) {
            BackendSocketClient client = BackendSocketClient::ofWizardStep(
                step, shared.path() + "/wizard-" + look, shared.path() + "/kitwright_webui_socket");
            client.command("get_releases_list", " session_id=\"s1\"");
            client.command("product_selection", "",
                           "<products><product id=\"zarni\" release_id=\"zarni-1.1\"/></products>");
            replies["type" + look] = BackendSocketClient::brief(
                client.command("installation_type_selection", "",
                               "<products><product id=\"zarni\" release_id=\"zarni-1.1\" "
                               "installation_type=\"Typical\"/></products>"));
            replies["page" + look] = BackendSocketClient::brief(client.command("get_current_page"));
            replies["examination" + look] = client.command("get_pre_examine");
            if (look == "1") {
                privatehost::writeWhole(shared.path() + "/list-keys", "now\n");
                if (BackendSocketClient::waitForPath(shared.path() + "/keys-listed", std::chrono::seconds(120)))
                    replies["during"] = readFile(shared.path() + "/keys-during");
            }
            try {
                client.command("exit");
            } catch (const error&) {
                // The back end may end before its reply to "exit".
            }
        }
    });
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["keys-before"].exitCode, 0) << steps["keys-before"].err;
    for (const char* look : {"1", "2", "3"}) {
        SCOPED_TRACE(look);
        EXPECT_EQ(replies[std::string("page") + look], "ok examine") << replies[std::string("type") + look];
        EXPECT_THAT(replies[std::string("examination") + look], HasSubstr("this check never passes"));
    }
    const std::string before = readFile(shared.path() + "/keys-before");
    const boost::regex olderLine("gpg-pubkey-[0-9a-f]{8}-[0-9a-f]{8} " + olderUserId() + " public key\n");
    ASSERT_TRUE(boost::regex_match(before, olderLine)) << before;
    // While it looks: the older key and the catalogue's beside it.
    EXPECT_THAT(replies["during"], HasSubstr(before)) << "the older key stays while the wizard looks";
    EXPECT_EQ(std::count(replies["during"].begin(), replies["during"].end(), '\n'), 2) << replies["during"];
    EXPECT_EQ(steps["web"].exitCode, 0) << steps["web"].out << steps["web"].err;
    EXPECT_EQ(steps["after"].out, "keys as found\n") << steps["after"].out;

    const demo::Step& refused = steps["refused"];
    EXPECT_EQ(refused.exitCode, 1) << refused.out;
    EXPECT_THAT(refused.out, HasSubstr(Messages::get("error_wizard_keys_changed"))) << refused.out;
    const std::string told = steps["refused-told"].out;
    EXPECT_THAT(told.substr(0, told.find('\n')),
                ::testing::MatchesRegex("rpm -e --allmatches gpg-pubkey-[0-9a-f]{8}-[0-9a-f]{8}"));
    EXPECT_THAT(told, ::testing::EndsWith("told exit 0\nkeys as found\n")) << told;

    EXPECT_EQ(steps["read-only"].out, "dry exit 0\nkeys as found\nwizard exit 0\nkeys as found\n")
        << steps["read-only"].out << steps["read-only"].err;
}
