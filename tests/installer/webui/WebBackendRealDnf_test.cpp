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

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include <boost/regex.hpp>

using ::testing::HasSubstr;
using ::testing::Not;

// The operator's rpm trusts an older product key; the wizard's configuration
// replaces it with the catalogue's key, and the plan of the components chosen
// (zarni-tools of demo-outside, whose requirement zname dnf's configuration
// excludes)
// fails on the components page, while rpm refuses both restores of the older
// key (as while another tool holds its database: the stand-in of tests/bin in
// front of the real rpm). Before the page tells the failure the keys are
// settled: the page's words name the older key that went and the new one that
// stays, each with the command that mends it; after the wizard's end the keys
// are as told, and the told commands, run word for word, give the operator
// the older key back and take the new one away.
TEST(RealDnfWebBackend, AFailedPlanIsToldWithTheKeysItLeaves)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    TempDir shared;
    ASSERT_EQ(::chmod(shared.path().c_str(), 01777), 0);
    const std::string& olderSummary = YumGpgKeyManager::productKeySummaries()[0];
    const std::string olderUserId = olderSummary.substr(4, olderSummary.size() - 5);
    TempDir keyHome;
    const std::string makeKey = testpaths::sourceDirectory() + "/tests/bin/rpm-repository key '" + keyHome.path() +
                                "/key' '" + olderUserId + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(makeKey.c_str()), 0) << makeKey;
    writeFileWithDirectories(shared.path() + "/older-key.asc", readFile(keyHome.path() + "/key/key.asc"));

    demo::Session session("--el9 --tmp " + shared.path() + " --extra " + testpaths::testDataDirectory() +
                          "/drivers/demo-outside");
    session.usePrivateNetwork();
    const std::string keys = "rpm -qa 'gpg-pubkey*' --qf '%{NAME}-%{VERSION}-%{RELEASE} %{SUMMARY}\\n' | sort";
    // rpm's first import is the configuration's (the catalogue's key); every
    // later one (the restores of the older key) is refused.
    // zarni-tools requires zname, which dnf's configuration keeps out: no
    // plan installs it.
    session.add("web", "echo excludepkgs=zname >>/etc/dnf/dnf.conf && rpm --import /tmp/older-key.asc && " + keys +
                           " >/tmp/keys-before && "
                       "mkdir -p /root/real && mv /usr/bin/rpm /root/real/rpm && cat >/usr/bin/rpm <<'EOF'\n" +
                           readFile(testpaths::sourceDirectory() + "/tests/bin/rpm") +
                           "EOF\nchmod 755 /usr/bin/rpm && rm -f /tmp/kitwright_webui_socket && touch /tmp/wizard; "
                           "KW_TEST_RPM_REAL=/root/real/rpm KW_TEST_RPM_REFUSE=--import KW_TEST_RPM_REFUSED='2 3 4 5' "
                           "KW_TEST_RPM_COUNT=/tmp/rpm-calls timeout -k 10 300 kitwright --web-interface "
                           "--without-ssl --disable-browser --disable-self-upgrade --source \"$SOURCE\"; code=$?; "
                           "mv /root/real/rpm /usr/bin/rpm; exit $code");
    session.add("before", "cat /tmp/keys-before");
    session.add("after", keys);
    session.add("told", "grep -o \"'rpm [^']*'\" /tmp/failure | tr -d \"'\" >/root/told; "
                        "while read -r told; do echo \"ran: $told\"; sh -c \"$told\" </dev/null >/dev/null 2>&1; "
                        "echo \"exit $?\"; done </root/told; " + keys);

    std::map<std::string, std::string> replies;
    const std::string socket = shared.path() + "/kitwright_webui_socket";
    std::string skip;
    std::map<std::string, demo::Step> steps = session.run(&skip, [&] {
        if (!BackendSocketClient::waitForPath(shared.path() + "/wizard", std::chrono::seconds(600))) {
            replies["start"] = "the wizard never started";
            return;
        }
        BackendSocketClient client(socket);
        if (!client.waitForBackend(std::chrono::seconds(300))) {
            replies["start"] = "the back end never answered";
            return;
        }
        client.command("get_releases_list", " session_id=\"s1\"");
        client.command("product_selection", "",
                       "<products><product id=\"zarni\" release_id=\"zarni-1.0\"/></products>");
        replies["product"] = BackendSocketClient::brief(client.command("get_current_page"));
        replies["type"] = BackendSocketClient::brief(client.command(
            "installation_type_selection", "",
            "<products><product id=\"zarni\" release_id=\"zarni-1.0\" installation_type=\"Typical\" "
            "customize=\"true\"/></products>"));
        replies["components"] = client.command(
            "component_selection", "",
            "<products><product id=\"zarni\"><components><component id=\"base\" state=\"install\"/>"
            "<component id=\"web\" state=\"install\"/><component id=\"tools\" state=\"install\"/>"
            "</components></product></products>");
        replies["components page"] = BackendSocketClient::brief(client.command("get_current_page"));
        // A plan that did not fail starts the job, and the wizard ends only
        // after it: it is followed to its end.
        if (replies["components page"] == "ok installation") {
            const BackendSocketClient::Installation job = client.followInstallation();
            replies["job"] = job.outcome + "\n" + job.console;
            replies["after job"] = client.command("get_releases_list");
        }
        privatehost::writeWhole(shared.path() + "/failure",
                                BackendSocketClient::rootAttribute(replies["components"], "error_message"));
        try {
            client.command("exit");
        } catch (const error&) {
            // The back end may end before its reply to "exit".
        }
    });
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(replies.count("start"), 0u) << replies["start"] << steps["web"].out << steps["web"].err;
    EXPECT_EQ(replies["product"], "ok installation-types");
    EXPECT_EQ(replies["type"], "ok");
    const std::string& failed = replies["components"];
    ASSERT_EQ(BackendSocketClient::status(failed), "error") << failed << replies["job"];
    EXPECT_EQ(replies["components page"], "ok components") << "the failure is told on the components page";
    const std::string told = BackendSocketClient::rootAttribute(failed, "error_message");

    const boost::regex olderLine("(gpg-pubkey-([0-9a-f]{8})-[0-9a-f]{8}) " + olderUserId + " public key\n");
    boost::smatch older;
    ASSERT_TRUE(boost::regex_match(steps["before"].out, older, olderLine)) << steps["before"].out;
    const std::string olderRecord = older[1];
    const std::string olderKeyId = older[2];
    const std::string keptFile = "/etc/pki/rpm-gpg/kitwright-kept-" + olderRecord + ".asc";
    const std::string goneNote =
        (Messages::format("error_sys_key_gone") % olderUserId % olderKeyId % ("rpm --import " + keptFile)).str();
    EXPECT_THAT(told, HasSubstr(goneNote)) << told;
    // The new key stays beside no older one, told with the command that takes it away.
    const boost::regex leftNote(".*remove them with 'rpm -e --allmatches (gpg-pubkey-[0-9a-f]{8}-[0-9a-f]{8})'.*");
    boost::smatch left;
    ASSERT_TRUE(boost::regex_match(told, left, leftNote)) << told;
    EXPECT_THAT(told, Not(HasSubstr(Messages::get("error_sys_unchanged"))));

    // After the wizard's end the keys are as the page told them.
    EXPECT_THAT(steps["after"].out, Not(HasSubstr(olderRecord))) << steps["after"].out;
    EXPECT_THAT(steps["after"].out, HasSubstr(std::string(left[1]) + " ")) << steps["after"].out;
    // The told commands, word for word: the older key back, the new one gone.
    EXPECT_THAT(steps["told"].out, HasSubstr("ran: rpm --import " + keptFile + "\nexit 0\n")) << steps["told"].out;
    EXPECT_THAT(steps["told"].out, testing::EndsWith("exit 0\n" + older[0].str())) << steps["told"].out;
}
