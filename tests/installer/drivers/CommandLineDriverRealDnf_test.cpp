// The command line end to end with the real dnf and rpm (suite
// RealDnfProgram, CTest label "e2e"): scripts/demo.sh --el9 runs the built
// program on the demo catalogue, with the trouble packages of
// tests/data/drivers/demo-trouble, inside a throw-away overlay of the cached
// fake RedHat 9 root.

#include "tests/common/PrivateNamespace.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/common/XmlLint.h"
#include "tests/installer/drivers/DemoSession.h"


#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;
using demo::message;
using demo::Session;
using demo::Step;

namespace {

// A step's shell text that runs `command` with the rpm stand-in of tests/bin
// in front of the real rpm (which keeps its name, by which it reads its
// aliases), refusing the calls whose first word is `refuse` and whose numbers
// are in `refused` with rpm's lock messages, its output kept in
// /root/refused.out; the real rpm is back at its path when the text ends,
// whose status is the command's.
// With `signal` ("KILL 1", "TERM 2"), the stand-in sends that signal to the
// program once the numbered call has run or been refused, while the program
// waits for it.
std::string withRpmRefusing(const std::string& refuse, const std::string& refused, const std::string& command,
                            const std::string& signal = std::string())
{
    return "mkdir -p /root/real && mv /usr/bin/rpm /root/real/rpm && cat >/usr/bin/rpm <<'EOF'\n" +
           readFile(testpaths::sourceDirectory() + "/tests/bin/rpm") +
           "EOF\nchmod 755 /usr/bin/rpm && rm -f /tmp/rpm-calls /tmp/rpm-calls.sent && KW_TEST_RPM_REAL=/root/real/rpm KW_TEST_RPM_REFUSE=" +
           refuse + " KW_TEST_RPM_REFUSED='" + refused + "' KW_TEST_RPM_SIGNAL='" + signal +
           "' KW_TEST_RPM_COUNT=/tmp/rpm-calls " + command +
           " >/root/refused.out 2>&1; code=$?; mv /root/real/rpm /usr/bin/rpm; cat /root/refused.out; (exit $code)";
}

// Shell text that runs the command a refused run's words told to take its key
// away (from /root/refused.out), word for word; the step of kToldKeysCommand
// then lists rpm's keys.
const std::string kRunToldErase =
    "told=$(grep -o 'rpm -e --allmatches gpg-pubkey-[0-9a-f]*-[0-9a-f]*' /root/refused.out | head -1); "
    "echo \"$told\"; sh -c \"$told\"; echo \"told exit $?\"";
const std::string kToldKeysCommand = kRunToldErase + "; rpm -q gpg-pubkey --qf '%{SUMMARY}\\n'";

// A failed run whose take-back of the key it imported rpm refused (`refused`,
// on the console or answered in XML) and the step that ran the command it
// told (`told`): the key note stands inside the failure's words, once, and
// nothing says that nothing changed; the told command, word for word, takes
// the key away.
void expectTheKeyLeftInsideTheFailure(const Step& refused, const Step& told, bool xml)
{
    EXPECT_EQ(refused.exitCode, xml ? 0 : 1) << refused.out << refused.err;
    EXPECT_THAT(refused.out, Not(HasSubstr(message("error_sys_unchanged")))) << refused.out;
    const std::string command = told.out.substr(0, told.out.find('\n'));
    EXPECT_THAT(command, ::testing::MatchesRegex("rpm -e --allmatches gpg-pubkey-[0-9a-f]{8}-[0-9a-f]{8}"));
    const std::string note = message("error_sys_keys_left", {command});
    // Inside the failure's words, once: not above them.
    const std::string::size_type at = refused.out.find(note);
    EXPECT_NE(at, std::string::npos) << refused.out;
    EXPECT_GT(at, refused.out.find("ERROR: ")) << refused.out;
    EXPECT_EQ(refused.out.find(note, at + 1), std::string::npos) << refused.out;
    if (xml) {
        EXPECT_THAT(refused.out, ::testing::ContainsRegex("status=\"[a-z_]*error\""));
        EXPECT_THAT(refused.out, HasSubstr("remove them with &apos;" + command + "&apos;"));
    }
    EXPECT_THAT(told.out, HasSubstr("told exit 0\npackage gpg-pubkey is not installed\n")) << told.out;
}

}  // namespace

// One session in the order an operator lives it: a fresh install of 1.0
// whose zarni-base is gone from the repository (it fails before any change,
// and the product's signing key it imported goes again: it ends saying that
// nothing changed, as nothing did), install 1.0, look at a dry run's
// repository file, upgrade to 1.1, an installation whose %pre fails, a
// removal, and a system without any enabled repository of its own. Every
// result is read from rpm and the files, not from the installer's words.
TEST(RealDnfProgram, InstallUpgradeFailRemoveAndNoSystemRepository)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-trouble");
    const std::string source = " --source \"$SOURCE\"";
    const std::string packages = "rpm -q zarni-base zarni-web libzarni-common zarni-trouble";
    const std::string statistics = "cat /var/log/zarni/install/kw_action_time.xml";
    const std::string base = "zarni/1.0/redhat-9/1.0/zarni-base-1.0.0-1.noarch.rpm";
    session.add("without-base", "mv $CATALOGUE/" + base + " /root/ && kitwright install zarni 1.0.0 --preset Typical" +
                                    source + "; code=$?; mv /root/zarni-base-1.0.0-1.noarch.rpm $CATALOGUE/" + base +
                                    "; exit $code");
    session.add("after-without-base", "rpm -q gpg-pubkey --qf '%{SUMMARY}\\n'; " + packages +
                                          "; ls /etc/yum.repos.d; ls /var/kestavine 2>/dev/null; true");
    // The same failure while rpm refuses to erase the key the run imported
    // (the stand-in of tests/bin in front of the real rpm, which keeps its
    // name): the key stays, and the failure's words say so, with the command,
    // on the console and in the XML answer; nothing says that nothing
    // changed. The told command, run word for word, takes the key away.
    const struct {
        const char* form;
        std::string command;
    } refusedRuns[] = {
        {"console", "kitwright install zarni 1.0.0 --preset Typical"},
        {"xml", "kitwright --select-release-id zarni-1.0 --installation-type Typical --enable-xml-output --no-daemon"},
    };
    for (const auto& run : refusedRuns) {
        session.add(std::string("keys-refused-") + run.form,
                    "mv $CATALOGUE/" + base + " /root/ && " + withRpmRefusing("-e", "1 2 3 4 5 6", run.command + source) +
                        "; code=$?; mv /root/zarni-base-1.0.0-1.noarch.rpm $CATALOGUE/" + base + "; exit $code");
        session.add(std::string("keys-told-") + run.form, kToldKeysCommand);
    }
    session.add("install", "kitwright install zarni 1.0.0 --preset Typical" + source);
    session.add("installed", packages);
    session.add("key", "rpm -q gpg-pubkey --qf '%{SUMMARY}\\n'");
    session.add("repos-after-install", "ls /etc/yum.repos.d");
    session.add("statistics-install", statistics);
    session.add("upgrade", "kitwright upgrade zarni-1.1" + source);
    session.add("upgraded", packages);
    session.add("statistics-upgrade", statistics);
    session.add("dry-run", "kitwright add --components dns --dry-run --skip-cleanup" + source +
                               " && cat /etc/yum.repos.d/kitwright-sources.repo && rm /etc/yum.repos.d/kitwright-sources.repo");
    session.add("repos-before", "md5sum /etc/yum.repos.d/*");
    session.add("failing", "touch /etc/zarni-trouble && kitwright add --components trouble" + source);
    session.add("after-failure", packages);
    session.add("repos-after-failure", "md5sum /etc/yum.repos.d/*");
    session.add("remove", "kitwright remove --components web" + source);
    session.add("removed", packages);
    session.add("no-repository",
                "mv /etc/yum.repos.d/el9-base.repo /root/ && kitwright add --components dns" + source);
    session.add("not-added", "rpm -q zarni-dns");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    EXPECT_EQ(steps["without-base"].exitCode, 1) << steps["without-base"].out << steps["without-base"].err;
    EXPECT_THAT(steps["without-base"].out + steps["without-base"].err, HasSubstr(message("error_sys_unchanged")));
    EXPECT_THAT(steps["after-without-base"].out, Not(HasSubstr("Zarni"))) << "the product's key went again";
    EXPECT_THAT(steps["after-without-base"].out,
                HasSubstr("package zarni-base is not installed\npackage zarni-web is not installed\n"
                          "package libzarni-common is not installed\npackage zarni-trouble is not installed\n"
                          "el9-base.repo\n"))
        << "no package, no repository file of the product";
    EXPECT_THAT(steps["after-without-base"].out, Not(HasSubstr("kitwright-installation-failure.flag")));

    for (const char* form : {"console", "xml"}) {
        SCOPED_TRACE(form);
        expectTheKeyLeftInsideTheFailure(steps[std::string("keys-refused-") + form],
                                         steps[std::string("keys-told-") + form], std::string(form) == "xml");
    }

    EXPECT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    EXPECT_EQ(steps["installed"].out, "zarni-base-1.0.0-1.noarch\nzarni-web-1.0.0-1.noarch\n"
                                      "libzarni-common-1.0.0-1.noarch\npackage zarni-trouble is not installed\n");
    // The helper's plan is what rpm then holds, the pulled dependency with it.
    for (const char* planned : {"+ libzarni-common:noarch=0:1.0.0-1\n", "+ zarni-base:noarch=0:1.0.0-1\n",
                                "+ zarni-web:noarch=0:1.0.0-1\n"})
        EXPECT_THAT(steps["install"].out + steps["install"].err, HasSubstr(planned));
    EXPECT_THAT(steps["key"].out, HasSubstr("Zarni Test Packages <packages@zarni.example>"));
    EXPECT_EQ(steps["repos-after-install"].out, "el9-base.repo\n") << "the temporary repository file is gone";
    EXPECT_THAT(steps["statistics-install"].out, HasSubstr("status=\"success\""));
    EXPECT_THAT(steps["statistics-install"].out, HasSubstr("<release version=\"\" new_version=\"zarni-1.0\""));

    EXPECT_EQ(steps["upgrade"].exitCode, 0) << steps["upgrade"].out << steps["upgrade"].err;
    EXPECT_EQ(steps["upgraded"].out, "zarni-base-1.1.0-1.noarch\nzarni-web-1.1.0-1.noarch\n"
                                     "libzarni-common-1.0.0-1.noarch\npackage zarni-trouble is not installed\n");
    EXPECT_THAT(steps["statistics-upgrade"].out,
                HasSubstr("<release version=\"zarni-1.0\" new_version=\"zarni-1.1\" mode=\"upgrade\""));
    EXPECT_THAT(steps["statistics-upgrade"].out,
                HasSubstr("<component name=\"zarni/base\" mode=\"U\" from=\"1.0.0-1\" to=\"1.1.0-1\""));

    EXPECT_EQ(steps["dry-run"].exitCode, 0) << steps["dry-run"].out << steps["dry-run"].err;
    EXPECT_THAT(steps["dry-run"].out, HasSubstr("[zarni-1.1]\nname=Zarni 1.1\nbaseurl="));
    EXPECT_THAT(steps["dry-run"].out, HasSubstr("/zarni/1.1/redhat-9/1.1/\nenabled=0\ngpgcheck=1"));
    EXPECT_THAT(steps["dry-run"].out, HasSubstr("[I] zarni-dns-1.1.0-1.noarch\n"));

    EXPECT_EQ(steps["failing"].exitCode, 1);
    EXPECT_THAT(steps["failing"].out + steps["failing"].err, HasSubstr(message("err_pkginst_yum")));
    EXPECT_EQ(steps["after-failure"].out, steps["upgraded"].out) << "nothing of the failed transaction stays";
    EXPECT_EQ(steps["repos-after-failure"].out, steps["repos-before"].out) << "the repository files as they were";

    EXPECT_EQ(steps["remove"].exitCode, 0) << steps["remove"].out << steps["remove"].err;
    EXPECT_EQ(steps["removed"].out, "zarni-base-1.1.0-1.noarch\npackage zarni-web is not installed\n"
                                    "libzarni-common-1.0.0-1.noarch\npackage zarni-trouble is not installed\n");

    EXPECT_EQ(steps["no-repository"].exitCode, 1);
    EXPECT_THAT(steps["no-repository"].out + steps["no-repository"].err, HasSubstr(message("err_yum_no_repos")));
    EXPECT_EQ(steps["not-added"].out, "package zarni-dns is not installed\n");
}

// A fresh root (test data demo-outside, whose zarni-tools requires zname,
// which the operator's dnf configuration leaves out, so that its plan fails
// before any change; a source with a login) as an operator lives it, each
// result read from rpm and the files:
// - the failed plan while rpm refuses to erase the key the run imported, on
//   the console and answered in XML: the key note stands inside the ERROR
//   words once, nothing says that nothing changed, and the told command,
//   word for word, takes the key away (the command line settles the keys
//   before it tells the failure);
// - over an installation a cut run left unfinished, the same plan as a dry
//   run, in both syntaxes: the command it tells to complete the installation
//   masks the source's password and says to put it back, and run word for
//   word with the password in place of the mask, it is the installation
//   (which tells the same failure of the plan and completes nothing);
// - with an older product key held, a dry run trusts the catalogue's key
//   beside it and erases nothing: rpm refusing imports changes nothing of
//   the end (rpm's keys as before, no kept file, exit 0); rpm refusing the
//   take-back of the catalogue's key ends non-zero, with the words and the
//   command, which run word for word leaves rpm's keys as before;
// - a kept file as a run killed between its erase and its import leaves it:
//   the next run names it first, with the command that restores the key,
//   which works word for word; once rpm trusts that key again, the next run
//   removes the file;
// - the failed plan as an installation that replaced the older key, killed
//   once rpm restored that key and before the catalogue's went: the journal
//   already held the catalogue's key as one to take back, so the next run
//   takes it back, says so, says nothing of packages put in place (none
//   went in), and leaves rpm's keys as at the start and no journal file;
// - an installation that replaces the older key says so in the log at its
//   default level.
TEST(RealDnfProgram, TheKeysOfAFailedPlanOrADryRunAreSettledAndToldFirst)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    const TempDir older;
    const std::string olderUserId = "Zarni Release Team <release@zarni.example>";
    ASSERT_EQ(std::system((testpaths::sourceDirectory() + "/tests/bin/rpm-repository key " + older.path() + " '" +
                           olderUserId + "'")
                              .c_str()),
              0);
    const std::string olderKey = readFile(older.path() + "/key.asc");
    Session session(std::string("--el9 --login kwuser:kwsecret9 --extra ") + testpaths::testDataDirectory() +
                    "/drivers/demo-outside");
    const std::string source = " --source \"$SOURCE\"";
    const std::string keys = "rpm -qa 'gpg-pubkey*' --qf '%{NAME}-%{VERSION}-%{RELEASE} %{SUMMARY}\\n' | sort";
    const std::string plan = "kitwright install zarni 1.0.0 --components tools";
    const struct {
        const char* form;
        std::string command;
    } plans[] = {
        {"console", plan},
        {"xml", "kitwright --select-release-id zarni-1.0 --install-component tools --enable-xml-output --no-daemon"},
    };
    // The operator's dnf leaves out a package zarni-tools requires.
    session.add("excluded", "echo excludepkgs=zname >>/etc/dnf/dnf.conf");
    for (const auto& run : plans) {
        session.add(std::string("plan-refused-") + run.form, withRpmRefusing("-e", "1 2 3 4 5 6", run.command + source));
        session.add(std::string("plan-told-") + run.form, kToldKeysCommand);
    }
    const std::string flag = "mkdir -p /var/kestavine && touch /var/kestavine/kitwright-installation-failure.flag && ";
    session.add("unfinished-dry-run", flag + plan + " --dry-run" + source + " >/root/dry.out 2>&1; code=$?; "
                                                                              "cat /root/dry.out; exit $code");
    session.add("unfinished-typed",
                "told=$(sed -n \"s/.* run '\\(.*\\)' to complete it\\..*/\\1/p\" /root/dry.out | head -1); "
                "echo \"$told\"; typed=$(printf '%s' \"$told\" | sed 's/\\*\\*\\*/kwsecret9/'); "
                "sh -c \"$typed\"; echo \"typed exit $?\"");
    session.add("unfinished-xml", "kitwright --select-release-id zarni-1.0 --install-component tools --show-packages "
                                  "--enable-xml-output --no-daemon" + source);
    session.add("finished", "rm /var/kestavine/kitwright-installation-failure.flag && "
                            "sed -i '/^excludepkgs=zname$/d' /etc/dnf/dnf.conf");
    session.add("older-key", "cat >/root/older.asc <<'EOF'\n" + olderKey + "EOF\nrpm --import /root/older.asc && " +
                                 keys + " >/root/keys-before && cat /root/keys-before");
    const std::string dryRun = "kitwright install zarni 1.0.0 --preset Typical --dry-run" + source;
    const std::string asBefore = "; " + keys + " | cmp - /root/keys-before && echo 'keys as before'; "
                                 "ls /etc/pki/rpm-gpg | grep kitwright-kept; true";
    session.add("dry-imports-refused", withRpmRefusing("--import", "2 3 4 5", dryRun) + "; echo \"exit $?\"" + asBefore);
    session.add("dry-erase-refused", withRpmRefusing("-e", "1 2 3 4", dryRun) + "; echo \"exit $?\"");
    session.add("dry-told", kRunToldErase + asBefore);
    session.add("killed", "name=$(rpm -qa 'gpg-pubkey*' --qf '%{NAME}-%{VERSION}-%{RELEASE} %{SUMMARY}\\n' | "
                          "sed -n 's/ Zarni Release Team.*//p') && kept=/etc/pki/rpm-gpg/kitwright-kept-$name.asc && "
                          "mkdir -p /etc/pki/rpm-gpg && "
                          "rpm -q $name --qf '%{DESCRIPTION}' >$kept && chmod 600 $kept && rpm -e --allmatches $name && "
                          "echo $kept");
    session.add("after-kill", dryRun + " >/root/after-kill 2>&1; code=$?; cat /root/after-kill; exit $code");
    session.add("kill-told", "told=$(sed -n \"s/.*Restore it with '\\([^']*\\)'.*/\\1/p\" /root/after-kill | head -1); "
                             "echo \"$told\"; sh -c \"$told\"; echo \"told exit $?\"" + asBefore);
    session.add("trusted-again", "kitwright list zarni" + source + " >/dev/null; ls /etc/pki/rpm-gpg");
    // The failed plan as an installation (the older key erased, kept, the
    // catalogue's imported), killed once rpm restored the older key (the
    // second import), before the catalogue's key went.
    session.add("restore-cut", "echo excludepkgs=zname >>/etc/dnf/dnf.conf && " +
                                   withRpmRefusing("--import", "", plan + source, "KILL 2") +
                                   "; echo \"exit $?\"; sed -i '/^excludepkgs=zname$/d' /etc/dnf/dnf.conf; "
                                   "cat /tmp/rpm-calls.sent; ls /etc/pki/rpm-gpg | grep kitwright");
    session.add("restore-cut-next", "kitwright list zarni" + source + " >/root/next.out 2>&1; echo \"next exit $?\"; "
                                    "cat /root/next.out" + asBefore + "; ls /etc/pki/rpm-gpg | grep -c kitwright-i");
    // Its own lines of the log: the cut above logged an erase too.
    session.add("replacing", "lines=$(wc -l </var/log/zarni/install/kitwright3.log) && kitwright install zarni 1.0.0 "
                             "--preset Typical" + source + " >/dev/null && " + keys +
                                 " && tail -n +$((lines + 1)) /var/log/zarni/install/kitwright3.log | grep -c "
                                 "-e ') is kept in /etc/pki/rpm-gpg/kitwright-kept-gpg-pubkey-' "
                                 "-e \"Erased the product's older signing keys from rpm's database: gpg-pubkey-\"; "
                                 "ls /etc/pki/rpm-gpg");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    for (const char* form : {"console", "xml"}) {
        SCOPED_TRACE(form);
        const Step& refused = steps[std::string("plan-refused-") + form];
        expectTheKeyLeftInsideTheFailure(refused, steps[std::string("plan-told-") + form], std::string(form) == "xml");
        EXPECT_THAT(refused.out, HasSubstr("zname")) << "the plan failed naming what no repository offers";
    }

    const Step& dry = steps["unfinished-dry-run"];
    EXPECT_EQ(dry.exitCode, 1) << dry.out << dry.err;
    EXPECT_THAT(dry.out + dry.err, Not(HasSubstr("kwsecret9")));
    const std::string masked = plan + " --source 'http://kwuser:***@127.0.0.1:";
    EXPECT_THAT(dry.out, HasSubstr(" run '" + masked)) << dry.out;
    EXPECT_THAT(dry.out, HasSubstr("/'' to complete it. " + message("told_command_password", {"***"}))) << dry.out;
    const Step& typed = steps["unfinished-typed"];
    EXPECT_THAT(typed.out, ::testing::StartsWith(masked)) << typed.out;
    // The installation itself: it tells the same failure, and that it completes nothing either.
    EXPECT_THAT(typed.out, HasSubstr(message("error_sys_still_unfinished"))) << typed.out;
    EXPECT_THAT(typed.out + typed.err, HasSubstr("zname")) << typed.out;
    EXPECT_THAT(typed.out, HasSubstr("typed exit 1\n")) << typed.out;
    const Step& xmlDry = steps["unfinished-xml"];
    EXPECT_THAT(xmlDry.out + xmlDry.err, Not(HasSubstr("kwsecret9")));
    EXPECT_THAT(xmlDry.out, HasSubstr("run &apos;kitwright --select-release-id zarni-1.0 --install-component tools "
                                      "--enable-xml-output --no-daemon --source &apos;http://kwuser:***@127.0.0.1:"))
        << xmlDry.out;

    const std::string& before = steps["older-key"].out;
    ASSERT_THAT(before, HasSubstr(" " + olderUserId + " public key\n")) << steps["older-key"].err;
    const Step& importsRefused = steps["dry-imports-refused"];
    EXPECT_THAT(importsRefused.out, HasSubstr("[I] zarni-base-1.0.0-1.noarch"));
    EXPECT_THAT(importsRefused.out, ::testing::EndsWith("exit 0\nkeys as before\n")) << importsRefused.out;
    const Step& eraseRefused = steps["dry-erase-refused"];
    EXPECT_THAT(eraseRefused.out, HasSubstr("ERROR: " + message("error_dry_run_keys_changed"))) << eraseRefused.out;
    EXPECT_THAT(eraseRefused.out, HasSubstr("exit 1\n"));
    const Step& dryTold = steps["dry-told"];
    EXPECT_THAT(eraseRefused.out, HasSubstr(message("error_sys_keys_left", {dryTold.out.substr(0, dryTold.out.find('\n'))})));
    EXPECT_THAT(dryTold.out, ::testing::EndsWith("told exit 0\nkeys as before\n")) << dryTold.out;

    const std::string kept = steps["killed"].out.substr(0, steps["killed"].out.find('\n'));
    ASSERT_THAT(kept, ::testing::MatchesRegex("/etc/pki/rpm-gpg/kitwright-kept-gpg-pubkey-([0-9a-f]{8})-[0-9a-f]{8}\\.asc"))
        << steps["killed"].err;
    const std::string keyId = kept.substr(kept.find("pubkey-") + 7, 8);
    const Step& afterKill = steps["after-kill"];
    EXPECT_EQ(afterKill.out.find(message("warn_kept_key_untrusted", {keyId, kept, "rpm --import " + kept})), 0u)
        << "named before anything else: " << afterKill.out;
    EXPECT_EQ(steps["kill-told"].out, "rpm --import " + kept + "\ntold exit 0\nkeys as before\n" + kept.substr(17) + "\n")
        << "the kept file stays until a run finds the key trusted again";
    EXPECT_THAT(steps["trusted-again"].out, Not(HasSubstr("kitwright-kept"))) << steps["trusted-again"].out;
    // Killed as it restored the older key, the journal already said that the
    // catalogue's key goes back: the next run takes it back, says so, and
    // says nothing of packages put in place (none went in).
    const Step& restoreCut = steps["restore-cut"];
    std::smatch recorded;
    ASSERT_TRUE(std::regex_search(restoreCut.out, recorded, std::regex("\nkitwright-i[a-z]+-gpg-pubkey-([0-9a-f]{8})-")))
        << restoreCut.out;
    const std::string catalogueKey = recorded[1];
    EXPECT_THAT(restoreCut.out, ::testing::MatchesRegex("(.|\n)*\nexit 137\nsent KILL 2 at call 2\n"
                                                        "kitwright-imported-gpg-pubkey-" + catalogueKey +
                                                        "-[0-9a-f]{8}\\.asc\nkitwright-kept-gpg-pubkey-[0-9a-f-]+\\.asc\n"))
        << "killed at the restore, the catalogue's key recorded as one to take back: " << restoreCut.out;
    const Step& restoreNext = steps["restore-cut-next"];
    EXPECT_THAT(restoreNext.out, HasSubstr("next exit 0\n")) << restoreNext.out;
    EXPECT_THAT(restoreNext.out, HasSubstr(message("warn_imported_key_taken_back", {catalogueKey}))) << restoreNext.out;
    EXPECT_THAT(restoreNext.out, Not(HasSubstr(message("warn_installed_key_stays", {catalogueKey}))));
    EXPECT_THAT(restoreNext.out, Not(HasSubstr("put in place"))) << restoreNext.out;
    EXPECT_THAT(restoreNext.out, ::testing::EndsWith("keys as before\n0\n")) << "no journal file left: " << restoreNext.out;
    const Step& replacing = steps["replacing"];
    EXPECT_EQ(replacing.exitCode, 0) << replacing.out << replacing.err;
    EXPECT_THAT(replacing.out, HasSubstr("Zarni Test Packages <packages@zarni.example> public key\n"));
    EXPECT_THAT(replacing.out, HasSubstr("\n2\n")) << "the erase and the kept file in the log";
    EXPECT_THAT(replacing.out, Not(HasSubstr(olderUserId)));
    EXPECT_THAT(replacing.out, Not(HasSubstr("kitwright-kept"))) << "the installation's own kept file went";
}

// A dry run (test data demo-outside: it imports the catalogue's key, which
// rpm did not hold, and takes it back before it answers) cut at each point of
// its keys' work by a real signal the rpm stand-in sends while the program
// waits for rpm: killed (SIGKILL) once its import ran, once its import was
// refused (the import recorded, not made), once its take-back ran, once its
// take-back was refused; stopped (SIGTERM) during its import, and during a
// take-back rpm refuses (every try). Each cut ends without success; a stop
// that leaves a key tells it at once with the `rpm -e` that removes it, which
// run word for word leaves rpm's keys as at the start. After the next run
// under the lock (a listing), rpm's keys are as at the start, byte for byte,
// and no file of the journal stays. Where rpm refuses that run's take-back
// too, the run names the key first with its `rpm -e`, which works. A kept
// file planted empty or garbled is named as no key, with the commands that
// show and remove it (never an `rpm --import`), and the told removal works.
// A dry run that fails on a refused import says that a dry run installs
// nothing, not that not all packages were installed.
// Each cut first finds rpm's keys as at the start and no journal file (what
// an earlier cut left reads as that cut's), and is seen to reach its point
// (the stand-in tells the signal it sent). Planted under the journal's
// names, a file whose name holds terminal escapes and a directory are told
// with those escaped, in words and commands, and the told commands work
// (`rm -r` for the directory); the XML answer carries each note as a
// warning, as the console shows it.
TEST(RealDnfProgram, ADryRunCutAtEachPointOfItsKeysLeavesThemAsFoundOrTold)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-outside");
    const std::string source = " --source \"$SOURCE\"";
    const std::string keys = "rpm -qa 'gpg-pubkey*' --qf '%{NAME}-%{VERSION}-%{RELEASE} %{SUMMARY}\\n' | sort";
    const std::string dryRun = "kitwright install zarni 1.0.0 --preset Typical --dry-run" + source;
    const std::string asBefore = "; " + keys + " | cmp - /root/keys-before && echo 'keys as before'; "
                                 "ls -b /etc/pki/rpm-gpg 2>/dev/null | grep kitwright; true";
    const std::string next = "kitwright list zarni" + source + " >/root/next.out 2>&1; echo \"next exit $?\"; "
                             "cat /root/next.out" + asBefore;
    session.add("keys-before", keys + " >/root/keys-before; cat /root/keys-before");
    const struct Cut {
        const char* name;
        const char* refuse;
        const char* refused;
        const char* signal;
        int exitCode;
    } cuts[] = {
        {"killed-after-import", "--import", "", "KILL 1", 137},
        {"killed-at-refused-import", "--import", "1", "KILL 1", 137},
        {"killed-after-take-back", "-e", "", "KILL 1", 137},
        {"killed-at-refused-take-back", "-e", "1", "KILL 1", 137},
        {"stopped-during-import", "--import", "", "TERM 1", 2},
        {"stopped-at-refused-take-back", "-e", "1 2 3 4 5 6", "TERM 1", 2},
    };
    const std::string asAtTheStart = keys + " | cmp -s - /root/keys-before && echo 'keys as found at the start'; "
                                            "ls /etc/pki/rpm-gpg | grep kitwright; ";
    for (const Cut& cut : cuts) {
        session.add(cut.name, asAtTheStart + withRpmRefusing(cut.refuse, cut.refused, dryRun, cut.signal) +
                                  "; echo \"exit $?\"; cat /tmp/rpm-calls.sent; " + keys +
                                  " | cmp -s - /root/keys-before && echo 'keys as before'; true");
        if (std::string(cut.signal) == "TERM 1" && std::string(cut.refuse) == "-e")
            session.add(std::string(cut.name) + "-told", kRunToldErase + asBefore);
        session.add(std::string(cut.name) + "-next", next);
    }
    // Stopped by `kitwright stop --terminate` during a take-back rpm refuses:
    // once the run has ended, the stop names the key that stays with its
    // `rpm -e` (the stopped run's console may be nobody's).
    session.add("stop-command", asAtTheStart + "rm -f /root/stop.out; export KW_TEST_RPM_RUN='kitwright stop "
                                "--terminate >/root/stop.out 2>&1; echo stop-ended >>/root/stop.out' "
                                "KW_TEST_RPM_RUN_SAID=/root/stop.out; " +
                                    withRpmRefusing("-e", "1 2 3 4 5 6", dryRun, "TERM 1") +
                                    "; echo \"exit $?\"; unset KW_TEST_RPM_RUN KW_TEST_RPM_RUN_SAID; n=0; "
                                    "until grep -q stop-ended /root/stop.out || [ $n -ge 600 ]; do sleep 0.1; "
                                    "n=$((n + 1)); done; cat /root/stop.out");
    session.add("stop-command-told", "told=$(grep -o 'rpm -e --allmatches gpg-pubkey-[0-9a-f]*-[0-9a-f]*' "
                                     "/root/stop.out | head -1); echo \"$told\"; bash -c \"$told\"; "
                                     "echo \"told exit $?\"" + asBefore);
    session.add("stop-command-next", next);
    // The next run's take-back refused as well: it names the key first.
    session.add("killed-twice", withRpmRefusing("-e", "1", dryRun, "KILL 1") + "; echo \"exit $?\"");
    session.add("refused-next", withRpmRefusing("-e", "1 2", "kitwright list zarni" + source));
    session.add("refused-next-told", kRunToldErase + asBefore);
    session.add("refused-next-next", next);
    // Planted kept files that hold no key, one under a name with terminal
    // escapes, and an import record that is a directory.
    session.add("planted", "mkdir -p /etc/pki/rpm-gpg && : >/etc/pki/rpm-gpg/kitwright-kept-gpg-pubkey-0badf00d-5e6f7a8b.asc"
                           " && echo garbled >'/etc/pki/rpm-gpg/kitwright-kept-gpg-pubkey-1a2b3c4d-5e6f7a8b.asc' && "
                           "printf '\\033[2Jcleared\\n' >\"/etc/pki/rpm-gpg/kitwright-kept-$(printf "
                           "'\\033[2J\\033]0;owned\\007').asc\" && mkdir /etc/pki/rpm-gpg/kitwright-imported-dir.asc && "
                           "kitwright list zarni --xml" + source + " >/root/planted.xml 2>/dev/null; echo \"xml exit $?\"; " +
                               next);
    session.add("planted-xml", "cat /root/planted.xml");
    session.add("planted-told", "sed -n \"s/.*remove it with '\\(.*\\)' once it is not needed.*/\\1/p\" /root/next.out | "
                                "while read -r told; do echo \"$told\"; bash -c \"$told\"; done" + asBefore);
    session.add("import-refused", withRpmRefusing("--import", "1 2 3 4", dryRun) + "; echo \"exit $?\"" + asBefore);
    // A dry run killed at its refused take-back, then the operator erasing
    // the key and importing it again by hand: rpm's record is another, and
    // the next run keeps the key, saying why; erased by hand after, the keys
    // are as before.
    session.add("again-killed", withRpmRefusing("-e", "1", dryRun, "KILL 1") + "; echo \"exit $?\"");
    session.add("again-imported",
                "name=$(ls /etc/pki/rpm-gpg | sed -n 's/^kitwright-imported-\\(.*\\)\\.asc$/\\1/p'); "
                "echo \"$name\" | tee /root/again-name; rpm -q \"$name\" --qf '%{DESCRIPTION}' >/root/again.asc && "
                "rpm -e \"$name\" && rpm --import /root/again.asc && echo 'imported again'");
    session.add("again-next", "kitwright list zarni" + source + " >/root/next.out 2>&1; echo \"next exit $?\"; "
                              "cat /root/next.out; rpm -q \"$(cat /root/again-name)\" && echo trusted; "
                              "ls /etc/pki/rpm-gpg 2>/dev/null | grep kitwright; true");
    session.add("again-erased", "rpm -e \"$(cat /root/again-name)\"" + asBefore);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    const std::string asFound = "keys as before\n";
    const std::string nextTold = steps["refused-next-told"].out;
    const std::string erase = nextTold.substr(0, nextTold.find('\n'));
    const std::string keyId = erase.substr(erase.find("pubkey-") + 7, 8);
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        const Step& cutRun = steps[cut.name];
        EXPECT_THAT(cutRun.out, ::testing::StartsWith("keys as found at the start\n")) << cutRun.out;
        EXPECT_THAT(cutRun.out, HasSubstr("exit " + std::to_string(cut.exitCode) + "\nsent " + cut.signal + " at call "))
            << "the cut's point reached: " << cutRun.out;
        EXPECT_THAT(cutRun.out, Not(HasSubstr("[I] zarni-base"))) << "no answer of success";
        const Step& nextRun = steps[std::string(cut.name) + "-next"];
        EXPECT_THAT(nextRun.out, HasSubstr("next exit 0\n")) << nextRun.out;
        EXPECT_THAT(nextRun.out, ::testing::EndsWith(asFound)) << "rpm's keys as at the start, no journal file left";
        EXPECT_THAT(nextRun.out, Not(HasSubstr("rpm -e"))) << "settled, nothing to tell";
        // A key the cut left trusted is taken back, said on the console.
        const std::string cutName = cut.name;
        const bool leftTrusted = cutName == "killed-after-import" || cutName == "killed-at-refused-take-back";
        EXPECT_EQ(nextRun.out.find(message("warn_imported_key_taken_back", {keyId})) != std::string::npos, leftTrusted)
            << nextRun.out;
    }
    EXPECT_THAT(steps["stopped-during-import"].out, HasSubstr(asFound)) << "taken back at once";
    const Step& stopped = steps["stopped-at-refused-take-back"];
    EXPECT_THAT(stopped.out, HasSubstr(demo::message("user_canceled"))) << stopped.out;
    const std::string told = steps["stopped-at-refused-take-back-told"].out;
    const std::string command = told.substr(0, told.find('\n'));
    EXPECT_THAT(command, ::testing::MatchesRegex("rpm -e --allmatches gpg-pubkey-[0-9a-f]{8}-[0-9a-f]{8}"));
    EXPECT_THAT(stopped.out, HasSubstr(message("error_sys_keys_left", {command}))) << stopped.out;
    EXPECT_THAT(told, HasSubstr("told exit 0\n" + asFound)) << told;

    const Step& stopCommand = steps["stop-command"];
    EXPECT_THAT(stopCommand.out, ::testing::StartsWith("keys as found at the start\n")) << stopCommand.out;
    EXPECT_THAT(stopCommand.out, HasSubstr("exit 2\n")) << stopCommand.out;
    const std::string stopTold = steps["stop-command-told"].out;
    const std::string stopErase = stopTold.substr(0, stopTold.find('\n'));
    EXPECT_THAT(stopErase, ::testing::MatchesRegex("rpm -e --allmatches gpg-pubkey-[0-9a-f]{8}-[0-9a-f]{8}"));
    EXPECT_THAT(stopCommand.out, ::testing::EndsWith(demo::message("stop_sent") + "\n" +
                                                     message("error_sys_keys_left", {stopErase}) + "\nstop-ended\n"))
        << stopCommand.out;
    EXPECT_THAT(stopTold, HasSubstr("told exit 0\n" + asFound)) << stopTold;
    EXPECT_THAT(steps["stop-command-next"].out, ::testing::EndsWith(asFound)) << steps["stop-command-next"].out;

    EXPECT_THAT(steps["killed-twice"].out, HasSubstr("exit 137\n"));
    const Step& refusedNext = steps["refused-next"];
    // Before anything of the program's own (rpm's refusal, echoed, comes first).
    const std::string::size_type named = refusedNext.out.find(message("warn_imported_key_left", {keyId, erase}));
    EXPECT_NE(named, std::string::npos) << refusedNext.out;
    EXPECT_LT(named, refusedNext.out.find("Downloading file")) << "named before anything else: " << refusedNext.out;
    EXPECT_THAT(nextTold, HasSubstr("told exit 0\n" + asFound)) << nextTold;
    EXPECT_THAT(steps["refused-next-next"].out, HasSubstr("next exit 0\n"));
    EXPECT_THAT(steps["refused-next-next"].out, ::testing::EndsWith(asFound)) << "no journal file left";

    const Step& planted = steps["planted"];
    const std::string escaped = "$'/etc/pki/rpm-gpg/kitwright-kept-\\x1B[2J\\x1B]0;owned\\x07.asc'";
    const std::string directory = "/etc/pki/rpm-gpg/kitwright-imported-dir.asc";
    std::vector<std::string> notes = {
        message("warn_key_file_no_key", {escaped, "cat -v " + escaped, "rm " + escaped})};
    for (const char* name : {"gpg-pubkey-0badf00d-5e6f7a8b", "gpg-pubkey-1a2b3c4d-5e6f7a8b"}) {
        const std::string file = std::string("/etc/pki/rpm-gpg/kitwright-kept-") + name + ".asc";
        notes.push_back(message("warn_key_file_no_key", {file, "cat -v " + file, "rm " + file}));
    }
    notes.push_back(message("warn_key_file_no_key", {directory, "ls -la " + directory, "rm -r " + directory}));
    for (const std::string& note : notes) EXPECT_THAT(planted.out, HasSubstr(note)) << planted.out;
    EXPECT_THAT(planted.out, Not(HasSubstr("rpm --import"))) << planted.out;
    EXPECT_EQ(planted.out.find('\x1b'), std::string::npos) << "no escape reaches the terminal raw: " << planted.out;
    EXPECT_THAT(planted.out, HasSubstr("xml exit 0\n")) << planted.out;
    const std::string answer = steps["planted-xml"].out;
    const XmlLint lint(answer.substr(0, answer.find('\n')));
    ASSERT_EQ(lint.complaints(), "") << answer;
    EXPECT_EQ(lint.attribute("/kitwright", "status"), "ok") << answer;
    EXPECT_EQ(lint.value("name(/kitwright/*[1])"), "releases") << answer;
    ASSERT_EQ(lint.value("count(/kitwright/warning)"), std::to_string(notes.size())) << answer;
    for (std::size_t at = 0; at < notes.size(); ++at)
        EXPECT_EQ(lint.value("string(/kitwright/warning[" + std::to_string(at + 1) + "]/text())"), notes[at]);
    EXPECT_EQ(steps["planted-told"].out, "rm " + escaped + "\n"
                                         "rm /etc/pki/rpm-gpg/kitwright-kept-gpg-pubkey-0badf00d-5e6f7a8b.asc\n"
                                         "rm /etc/pki/rpm-gpg/kitwright-kept-gpg-pubkey-1a2b3c4d-5e6f7a8b.asc\n"
                                         "rm -r " + directory + "\n" +
                                             asFound);

    const Step& importRefused = steps["import-refused"];
    EXPECT_THAT(importRefused.out, HasSubstr("Unable to import GPG key.")) << importRefused.out;
    EXPECT_THAT(importRefused.out, HasSubstr(message("error_sys_dry_run"))) << importRefused.out;
    EXPECT_THAT(importRefused.out, Not(HasSubstr(message("error_sys_stable")))) << importRefused.out;
    EXPECT_THAT(importRefused.out, HasSubstr("exit 1\n" + asFound)) << importRefused.out;

    EXPECT_THAT(steps["again-killed"].out, HasSubstr("exit 137\n"));
    const Step& imported = steps["again-imported"];
    EXPECT_EQ(imported.out, "gpg-pubkey-" + keyId + imported.out.substr(19, 9) + "\nimported again\n") << imported.err;
    const Step& again = steps["again-next"];
    EXPECT_THAT(again.out, HasSubstr("next exit 0\n")) << again.out;
    EXPECT_THAT(again.out, HasSubstr(message("warn_imported_key_imported_again", {keyId}))) << again.out;
    EXPECT_THAT(again.out, Not(HasSubstr(message("warn_imported_key_taken_back", {keyId})))) << again.out;
    EXPECT_THAT(again.out, ::testing::EndsWith("trusted\n")) << "kept, and no journal file left: " << again.out;
    EXPECT_THAT(steps["again-erased"].out, ::testing::EndsWith(asFound));
}

// The text wizard on the RPM family, with an older key of the product held:
// opened and left at its packages page (welcome F, releases F, the caution
// Enter, the types page F, the packages page Q), it ends with rpm's keys as it
// found them, byte for byte (each key's "rpm -qi": the older one was never
// erased and imported again), and no kept file. With rpm refusing the
// take-back of the catalogue's key it had put beside the older one, it fails
// (exit 1) naming the key with the command that erases it, which run word for
// word leaves the keys as they were. F on the packages page installs: only
// then does the older key give way, kept and journaled first, as the command
// line's installation does.
TEST(RealDnfProgram, TheTextWizardLeftAtItsPackagesPageLeavesRpmsKeysAsFound)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    const TempDir older;
    const std::string olderUserId = "Zarni Release Team <release@zarni.example>";
    ASSERT_EQ(std::system((testpaths::sourceDirectory() + "/tests/bin/rpm-repository key " + older.path() + " '" +
                           olderUserId + "'")
                              .c_str()),
              0);
    Session session("--el9");
    const std::string keys = "for key in $(rpm -qa 'gpg-pubkey*' | sort); do rpm -qi $key; done";
    const std::string asBefore = "; " + keys + " | cmp - /root/keys-before && echo 'keys as before'; "
                                 "ls /etc/pki/rpm-gpg 2>/dev/null | grep kitwright-kept; true";
    const std::string wizard = "kitwright --source \"$SOURCE\"";
    // The answers from a file: a pipe would hand withRpmRefusing's settings
    // to the pipe's first command alone.
    const std::string looking = wizard + " </root/looking";
    session.add("older-key", "kitwright --disable-feedback && printf 'F\\nF\\n\\nF\\nQ\\n' >/root/looking && "
                             "cat >/root/older.asc <<'EOF'\n" +
                                 readFile(older.path() + "/key.asc") + "EOF\nrpm --import /root/older.asc && " + keys +
                                 " >/root/keys-before && rpm -qa 'gpg-pubkey*'");
    session.add("looked", looking + " >/root/looked 2>&1; echo \"exit $?\"" + asBefore);
    session.add("refused", withRpmRefusing("-e", "1 2", looking) + "; echo \"exit $?\"");
    session.add("told", kRunToldErase + asBefore);
    session.add("installed", "printf 'F\\nF\\n\\nF\\nF\\n' | " + wizard + " >/root/installed 2>&1; echo \"exit $?\"; " +
                                 "rpm -q gpg-pubkey --qf '%{SUMMARY}\\n'; grep -c -e ') is kept in /etc/pki/rpm-gpg/"
                                 "kitwright-kept-gpg-pubkey-' -e \"Erased the product's older signing keys from rpm's "
                                 "database: gpg-pubkey-\" /var/log/zarni/install/kitwright3.log; "
                                 "ls /etc/pki/rpm-gpg 2>/dev/null | grep kitwright-kept; true");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["older-key"].exitCode, 0) << steps["older-key"].out << steps["older-key"].err;
    EXPECT_EQ(steps["looked"].out, "exit 0\nkeys as before\n") << steps["looked"].err;
    const Step& refused = steps["refused"];
    EXPECT_THAT(refused.out, HasSubstr("ERROR: " + message("error_wizard_keys_changed"))) << refused.out;
    EXPECT_THAT(refused.out, ::testing::EndsWith("exit 1\n")) << refused.out;
    const Step& told = steps["told"];
    const std::string command = told.out.substr(0, told.out.find('\n'));
    EXPECT_THAT(command, ::testing::MatchesRegex("rpm -e --allmatches gpg-pubkey-[0-9a-f]{8}-[0-9a-f]{8}"));
    EXPECT_THAT(refused.out, HasSubstr(message("error_sys_keys_left", {command}))) << refused.out;
    EXPECT_THAT(told.out, ::testing::EndsWith("told exit 0\nkeys as before\n")) << told.out;
    const Step& installed = steps["installed"];
    EXPECT_EQ(installed.out, "exit 0\nZarni Test Packages <packages@zarni.example> public key\n2\n")
        << "the older key erased once the installation started, the erase and the kept file in the log, the kept "
           "file gone with the committed installation: "
        << installed.err;
}

// How long a step waits for a package tool's helper that outlived a killed
// run (its transaction goes on to its end), in tenths of a second.
constexpr int kOrphanedHelperWait = 1200;

// Shell text that waits (kOrphanedHelperWait at most) until no helper runs.
std::string untilNoHelperRuns()
{
    return "waited=0; while grep -qs 'dnf_instal[l]' /proc/[0-9]*/cmdline && [ $waited -lt " +
           std::to_string(kOrphanedHelperWait) + " ]; do sleep 0.1; waited=$((waited + 1)); done";
}

// An installation cut off on the RPM family keeps the installed product's key
// trusted, and the next run says so, on an older product key held (test data
// demo-post-signal: zarni-web's %post signals the installer).
// - The text wizard killed as rpm imports the catalogue's key for the
//   installation, the older key already erased and kept: the installation took
//   over its look's record of the key first, so the journal holds the
//   installation's record, not one that erases the key.
// - The text wizard killed in the transaction's %post: dnf ends on its own.
// - The command line stopped (SIGTERM) in the transaction's %post: dnf ends
//   whole, so the packages are in place and their key stays, said with why;
//   the stop still ends the run with 2.
// After each cut the next run (list) keeps the key and leaves no record of
// the catalogue's key. After a cut in the %post it says the key stays for the
// packages put in place, and rpm checks the installed package against it;
// after the import cut, where no package went in, it names the key with the
// `rpm -e` that removes it (which, run word for word, ends 0 and the key is
// gone) and the older key with its import. The operator who runs the cut
// command line installation again instead is told no `rpm -e` at its start:
// a rerun that installs packages signed with that key tells none at its end
// either, and what it tells, run word for word, leaves their signatures
// checked OK; one that fails before any package (on the console, or answered
// in XML) names the key with its `rpm -e` once its transaction failed.
// Then, on the same root with /etc/pki/rpm-gpg read-only (no record can be
// written, the older key's text cannot be kept), the command line in both
// syntaxes and the text wizard each install (exit 0, zarni-web in, the
// catalogue's key trusted beside the older), the import recorded in the log
// alone and no journal file written.
TEST(RealDnfProgram, AnInstallationCutAtAnyPointKeepsTheInstalledProductsKeyTrusted)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    const TempDir older;
    ASSERT_EQ(std::system((testpaths::sourceDirectory() + "/tests/bin/rpm-repository key " + older.path() +
                           " 'Zarni Release Team <release@zarni.example>'")
                              .c_str()),
              0);
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-post-signal");
    const std::string wizard = "kitwright --source \"$SOURCE\" </root/installing";
    const std::string journal = "ls /etc/pki/rpm-gpg | grep kitwright | sed 's/gpg-pubkey-.*//'";
    const std::string next = "kitwright list zarni --source \"$SOURCE\" >/root/next.out 2>&1; echo \"next exit $?\"; "
                             "cat /root/next.out; echo \"signer $(rpm -qa 'gpg-pubkey*' | grep -v -x -f /root/older-name)\"; "
                             "ls /etc/pki/rpm-gpg | grep -c 'kitwright-i'; "
                             "rpm -q zarni-web --qf 'signed: %{RSAHEADER:pgpsig}\\n'";
    // The older key back, the catalogue's gone, as before the first cut.
    const std::string reset = "rpm -e --allmatches $(rpm -qa 'gpg-pubkey*' | grep -v -x -f /root/older-name) && "
                              "rpm --import /root/older.asc && rm -f /etc/pki/rpm-gpg/kitwright-* && "
                              "rpm -qa 'gpg-pubkey*'";
    // The answers from a file: a pipe would hand withRpmRefusing's settings
    // to the pipe's first command alone.
    session.add("older-key", "kitwright --disable-feedback && printf 'F\\nF\\n\\nF\\nF\\n' >/root/installing && "
                             "cat >/root/older.asc <<'EOF'\n" +
                                 readFile(older.path() + "/key.asc") +
                                 "EOF\nrpm --import /root/older.asc && rpm -qa 'gpg-pubkey*' >/root/older-name");
    // The second import is the installation's (the first, the look's).
    session.add("import-cut", withRpmRefusing("--import", "", wizard, "KILL 2") + "; echo \"exit $?\"; " + journal);
    session.add("import-cut-next", next);
    // The key no package is signed with, removed as told, word for word.
    session.add("import-cut-told", "told=$(sed -n \"s/.*remove it with '\\([^']*\\)'.*/\\1/p\" /root/next.out); "
                                   "echo \"$told\"; sh -c \"$told\"; echo \"told exit $?\"; "
                                   "rpm -qa 'gpg-pubkey*' | grep -v -x -f /root/older-name; echo \"left $?\"");
    session.add("import-cut-reset", "rpm --import /root/older.asc && rm -f /etc/pki/rpm-gpg/kitwright-* && "
                                    "rpm -qa 'gpg-pubkey*'");
    session.add("post-cut", "echo KILL >/etc/zarni-post-signal && " + wizard + " >/root/cut.out 2>&1; echo \"exit $?\"; " +
                                "rm /etc/zarni-post-signal; " + untilNoHelperRuns() + "; rpm -q zarni-web; " + journal);
    session.add("post-cut-next", next);
    session.add("post-cut-reset", "rpm -e --nodeps $(rpm -qa 'zarni*') && " + reset);
    session.add("post-stop", "echo TERM >/etc/zarni-post-signal && kitwright install zarni 1.0.0 --preset Typical "
                             "--source \"$SOURCE\" 2>&1; echo \"exit $?\"; rm /etc/zarni-post-signal; rpm -q zarni-web; " +
                                 journal);
    session.add("post-stop-next", next);
    // The operator's rerun of the cut installation, the same command again:
    // cut once rpm imported its key (the command line installs at once: its
    // first import is the installation's), then run again, which installs
    // Zarni 1.1 signed with that key (and leaves it installed, as the rows
    // below start), or fails before any package of it is in place
    // (zarni-bootstrap's file gone from the catalogue: the first
    // transaction's download fails), on the console or answered in XML (the
    // older syntax, its answer in /root/rerun.xml); or the text wizard
    // installs it. Every command its words tell is then run word for word;
    // rpm checks the files of the installed product packages, and the
    // catalogue's key and the installation records left are listed.
    const std::string install = "kitwright install zarni 1.1.0 --preset Typical --source \"$SOURCE\"";
    const std::string bootstrap = "$CATALOGUE/zarni/1.1/redhat-9/1.1/zarni-bootstrap-1.1.0-1.noarch.rpm";
    const auto withoutBootstrap = [&bootstrap](const std::string& command) {
        return "mv " + bootstrap + " /root/ && " + command + "; code=$?; mv /root/zarni-bootstrap-1.1.0-1.noarch.rpm " +
               bootstrap + "; exit $code";
    };
    const struct {
        const char* name;
        std::string command;
    } reruns[] = {
        {"rerun-failing", withoutBootstrap(install)},
        {"rerun-failing-xml",
         withoutBootstrap("kitwright --select-release-id zarni-1.1 --installation-type Typical --enable-xml-output "
                          "--no-daemon --source \"$SOURCE\" >/root/rerun.xml")},
        // The text wizard's operator installs instead: the start's one note
        // (the older key kept) is a page of its own, which Enter takes away.
        {"rerun-wizard", "printf '\\nF\\nF\\n\\nF\\nF\\n' >/root/rerun-answers && kitwright --source \"$SOURCE\" "
                         "</root/rerun-answers"},
        {"rerun", install},
    };
    // As `reset`, after a row that may have left no package and no key but
    // the older.
    const std::string anyReset = "p=$(rpm -qa 'zarni*' 'libzarni*'); { [ -z \"$p\" ] || rpm -e --nodeps $p; } && "
                                 "k=$(rpm -qa 'gpg-pubkey*' | grep -v -x -f /root/older-name); "
                                 "{ [ -z \"$k\" ] || rpm -e --allmatches $k; } && rpm --import /root/older.asc && "
                                 "rm -f /etc/pki/rpm-gpg/kitwright-* && rpm -qa 'gpg-pubkey*'";
    for (const auto& rerun : reruns) {
        const std::string name = rerun.name;
        session.add(name + "-cut", anyReset + " && " + withRpmRefusing("--import", "", install, "KILL 1") +
                                       "; echo \"exit $?\"; " + journal);
        session.add(name, "(" + rerun.command + ") >/root/rerun.out 2>&1; echo \"exit $?\"; cat /root/rerun.out");
        if (name == "rerun-failing-xml") session.add(name + "-answer", "cat /root/rerun.xml");
        session.add(name + "-told",
                    "grep -o \"'rpm [^']*'\" /root/rerun.out | tr -d \"'\" | sort -u | while read -r told; do "
                    "echo \"told: $told\"; sh -c \"$told\" </dev/null; echo \"told exit $?\"; done; "
                    "for p in $(rpm -qa 'zarni*' 'libzarni*'); do "
                    "rpm -K \"$(find \"$CATALOGUE\" -name \"$p.rpm\" | head -1)\" | sed 's,^.*/,,'; done; "
                    "echo \"signer $(rpm -qa 'gpg-pubkey*' | grep -v -x -f /root/older-name)\"; "
                    "ls /etc/pki/rpm-gpg | grep -c 'kitwright-installed-'");
    }
    // The key directory read-only (a bind mount of the row's own namespace),
    // no package of the product and no key of the catalogue's: each front
    // end installs, its import recorded in the log alone.
    const std::string log = "/var/log/zarni/install/kitwright3.log";
    session.add("read-only", "rpm -e --nodeps $(rpm -qa 'zarni*') && " + reset +
                                 " && mount --bind /etc/pki/rpm-gpg /etc/pki/rpm-gpg && "
                                 "mount -o remount,bind,ro /etc/pki/rpm-gpg && ! touch /etc/pki/rpm-gpg/x 2>/dev/null");
    const struct {
        const char* name;
        std::string command;
    } readOnly[] = {
        {"commands", "kitwright install zarni 1.1.0 --preset Typical --source \"$SOURCE\""},
        {"options", "kitwright --select-release-id zarni-1.1 --installation-type Typical --source \"$SOURCE\""},
        {"wizard", wizard},
    };
    for (const auto& run : readOnly)
        session.add(std::string("read-only-") + run.name,
                    "lines=$(wc -l <" + log + "); " + run.command + " >/root/read-only.out 2>&1; echo \"exit $?\"; "
                    "rpm -q zarni-web; echo \"signer $(rpm -qa 'gpg-pubkey*' | grep -v -x -f /root/older-name)\"; "
                    "tail -n +$((lines + 1)) " + log + " | grep -c 'signing key gpg-pubkey-.* is recorded in the log "
                    "alone'; ls /etc/pki/rpm-gpg | grep -c kitwright; "
                    "rpm -e --nodeps $(rpm -qa 'zarni*') $(rpm -qa 'gpg-pubkey*' | grep -v -x -f /root/older-name); "
                    "cat /root/read-only.out");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["older-key"].exitCode, 0) << steps["older-key"].out << steps["older-key"].err;
    EXPECT_EQ(steps["read-only"].exitCode, 0) << steps["read-only"].out << steps["read-only"].err;
    for (const auto& run : readOnly) {
        SCOPED_TRACE(run.name);
        const Step& installed = steps[std::string("read-only-") + run.name];
        // Installed, the catalogue's key trusted beside the older one (which
        // stays: its text cannot be kept), the import in the log alone, no
        // file of the journal.
        EXPECT_THAT(installed.out, ::testing::MatchesRegex("exit 0\nzarni-web-1.1.0-1.noarch\n"
                                                           "signer gpg-pubkey-[0-9a-f]{8}-[0-9a-f]{8}\n[1-9]\n0\n(.|\n)*"))
            << installed.out << installed.err;
    }
    // No rerun tells an erase at its start (what the run's own packages may
    // make false waits for them). Those that install tell none at their end
    // either (their packages are signed with the key), and what they tell,
    // run word for word, leaves every installed product package's signature
    // checked OK, the key trusted. The failing one names the key
    // with its `rpm -e` once its transaction failed, true then, on the
    // console and as the XML answer's last warning: run word for word, it
    // takes the key away, and no package of the product is in place. None
    // leaves an installation record.
    for (const auto& rerun : reruns) {
        SCOPED_TRACE(rerun.name);
        const std::string name = rerun.name;
        const bool installs = name == "rerun" || name == "rerun-wizard";
        const bool xml = name == "rerun-failing-xml";
        const Step& cut = steps[name + "-cut"];
        EXPECT_THAT(cut.out, ::testing::EndsWith("exit 137\nkitwright-installed-\nkitwright-kept-\n"))
            << "killed once rpm imported the installation's key: " << cut.out;
        const Step& again = steps[name];
        const Step& told = steps[name + "-told"];
        EXPECT_THAT(again.out, ::testing::StartsWith(installs || xml ? "exit 0\n" : "exit 1\n"))
            << again.out << again.err;
        EXPECT_THAT(told.out, Not(HasSubstr("told exit 1"))) << told.out;
        EXPECT_THAT(told.out, Not(HasSubstr("NOT OK"))) << told.out;
        EXPECT_THAT(told.out, ::testing::EndsWith(installs ? "\n0\n" : "\nsigner \n0\n")) << told.out;
        if (installs) {
            if (name == "rerun") {
                EXPECT_THAT(again.out, HasSubstr(demo::message("install_ok"))) << again.out;
            }
            EXPECT_THAT(again.out, Not(HasSubstr("rpm -e"))) << again.out;
            for (const char* package : {"zarni-web-1.1.0-1", "zarni-base-1.1.0-1", "zarni-bootstrap-1.1.0-1"})
                EXPECT_THAT(told.out, HasSubstr(std::string(package) + ".noarch.rpm: digests signatures OK\n"))
                    << told.out;
            EXPECT_THAT(told.out, ::testing::ContainsRegex("\nsigner gpg-pubkey-[0-9a-f]{8}-[0-9a-f]{8}\n"))
                << told.out;
            continue;
        }
        // Not fatal: the rerun that installs is checked either way.
        std::smatch erase;
        if (!std::regex_search(told.out, erase,
                               std::regex("told: (rpm -e --allmatches gpg-pubkey-([0-9a-f]{8})-[0-9a-f]{8})\n"))) {
            ADD_FAILURE() << "no erase told: " << told.out;
            continue;
        }
        const std::string note = message("warn_installed_key_unused", {erase[2].str(), erase[1].str()});
        const std::string::size_type at = again.out.find(note);
        EXPECT_NE(at, std::string::npos) << again.out;
        if (at != std::string::npos) {
            EXPECT_GT(at, again.out.find("Installing packages")) << "told after the transaction: " << again.out;
        }
        EXPECT_EQ(again.out.find("rpm -e"), again.out.find(erase[1].str())) << "the one erase told: " << again.out;
        if (xml) {
            const std::string answer = steps[name + "-answer"].out;
            const XmlLint lint(answer);
            ASSERT_EQ(lint.complaints(), "") << answer;
            EXPECT_EQ(lint.attribute("/kitwright", "status"), "error") << answer;
            EXPECT_EQ(lint.value("string(/kitwright/warning[last()]/text())"), note) << answer;
            EXPECT_EQ(lint.value("count(/kitwright/warning[contains(., 'rpm -e')])"), "1") << answer;
        }
        EXPECT_THAT(told.out, Not(HasSubstr("digests"))) << "no package of the product in place: " << told.out;
    }
    // Each cut first shows that its point was reached.
    EXPECT_THAT(steps["import-cut"].out, ::testing::EndsWith("exit 137\nkitwright-installed-\nkitwright-kept-\n"))
        << "killed once the installation's record replaced the look's: " << steps["import-cut"].out;
    // The bootstrapper's transaction went in before: the older key went for
    // good with it, and the catalogue's is the installation's.
    EXPECT_EQ(steps["post-cut"].out, "exit 137\nzarni-web-1.1.0-1.noarch\nkitwright-installed-\n")
        << "killed in the %post, dnf ended on its own";
    const Step& stopped = steps["post-stop"];
    EXPECT_THAT(stopped.out, HasSubstr(demo::message("user_canceled"))) << stopped.out;
    EXPECT_THAT(stopped.out, ::testing::EndsWith("exit 2\nzarni-web-1.0.0-1.noarch\n"))
        << "stopped in the %post, the packages in place, no journal file: " << stopped.out;
    for (const char* cut : {"import-cut", "post-cut", "post-stop"}) {
        SCOPED_TRACE(cut);
        const Step& nextRun = steps[std::string(cut) + "-next"];
        EXPECT_THAT(nextRun.out, HasSubstr("next exit 0\n")) << nextRun.out;
        // rpm trusts the catalogue's key (the one key beside the older), and
        // no record is left.
        std::smatch signer;
        ASSERT_TRUE(std::regex_search(nextRun.out, signer,
                                      std::regex("\nsigner (gpg-pubkey-([0-9a-f]{8})-[0-9a-f]{8})\n0\n")))
            << nextRun.out;
        const std::string keyId = signer[2];
        EXPECT_THAT(nextRun.out, Not(HasSubstr(message("warn_imported_key_taken_back", {keyId})))) << nextRun.out;
        if (std::string(cut) == "post-stop") {
            // Said by the stopped run itself; the older key went as with a commit.
            EXPECT_THAT(stopped.out, HasSubstr(message("keys_kept_packages_in_place", {keyId}))) << stopped.out;
            EXPECT_THAT(nextRun.out, Not(HasSubstr(message("warn_installed_key_stays", {keyId})))) << nextRun.out;
        } else if (std::string(cut) == "import-cut") {
            // No package went in: the key stays (that run's package tool may
            // still be at work), named with the command that removes it.
            const std::string erase = "rpm -e --allmatches " + signer[1].str();
            EXPECT_THAT(nextRun.out, HasSubstr(message("warn_installed_key_unused", {keyId, erase}))) << nextRun.out;
            EXPECT_THAT(nextRun.out, Not(HasSubstr("put in place"))) << nextRun.out;
            EXPECT_EQ(steps["import-cut-told"].out, erase + "\ntold exit 0\nleft 1\n") << "the key gone as told";
        } else {
            EXPECT_THAT(nextRun.out, HasSubstr(message("warn_installed_key_stays", {keyId}))) << nextRun.out;
        }
        if (std::string(cut) != "post-stop") {
            EXPECT_EQ(nextRun.out.find("rpm --import /etc/pki/rpm-gpg/kitwright-kept-gpg-pubkey-") != std::string::npos,
                      std::string(cut) == "import-cut")
                << "the older key named with its import where it was not gone for good yet: " << nextRun.out;
        }
        // The package in place is signed with the key rpm trusts.
        if (std::string(cut) != "import-cut") {
            EXPECT_THAT(nextRun.out, ::testing::MatchesRegex("(.|\n)*\nsigned: .*, Key ID [0-9a-f]{8}" + keyId + "\n"))
                << nextRun.out;
        }
    }
}

// A catalogue signed as many vendors sign (test data demo-subkey-signed: the
// 1.1 packages signed by the signing subkey of a "Zarni Packaging" key that
// only certifies, and zarni-web's %post signals the installer): rpm imports
// the key as gpg-pubkey-<the key's own id> and verifies the subkey's
// signatures with it. The command line's installation killed in zarni-web's
// %post: dnf ends on its own, the packages in place, signed by the subkey.
// The next run (list) says the key stays for the packages it put in place,
// and never names the `rpm -e` that would leave them unverifiable.
TEST(RealDnfProgram, AnInstallationsKeyWhoseSubkeySignedThePackagesStaysForThem)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-subkey-signed");
    session.add("post-cut", "kitwright --disable-feedback && echo KILL >/etc/zarni-post-signal && kitwright install "
                            "zarni 1.1.0 --preset Typical --source \"$SOURCE\" >/root/cut.out 2>&1; echo \"exit $?\"; "
                            "rm /etc/zarni-post-signal; " + untilNoHelperRuns() + "; rpm -q zarni-web; "
                            "ls /etc/pki/rpm-gpg | grep kitwright | sed 's/gpg-pubkey-.*//'");
    session.add("next", "kitwright list zarni --source \"$SOURCE\" 2>&1; echo \"next exit $?\"; "
                        "echo \"key $(rpm -qa 'gpg-pubkey*')\"; ls /etc/pki/rpm-gpg | grep -c 'kitwright-i'; "
                        "rpm -q zarni-web --qf 'signed: %{RSAHEADER:pgpsig}\\n'");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["post-cut"].out, "exit 137\nzarni-web-1.1.0-1.noarch\nkitwright-installed-\n")
        << "killed in the %post, dnf ended on its own: " << steps["post-cut"].out << steps["post-cut"].err;
    const Step& next = steps["next"];
    EXPECT_THAT(next.out, HasSubstr("next exit 0\n")) << next.out;
    std::smatch held;
    ASSERT_TRUE(std::regex_search(next.out, held,
                                  std::regex("\nkey gpg-pubkey-([0-9a-f]{8})-[0-9a-f]{8}\n0\nsigned: .*, Key ID "
                                             "([0-9a-f]{16})\n")))
        << "one key, no record left, the package signed: " << next.out;
    const std::string keyId = held[1];
    EXPECT_NE(held[2].str().substr(8), keyId) << "signed by the subkey, not the key rpm names its record by";
    EXPECT_THAT(next.out, HasSubstr(message("warn_installed_key_stays", {keyId}))) << next.out;
    EXPECT_THAT(next.out, Not(HasSubstr("rpm -e"))) << next.out;
}

// Package names to remove on the RPM family, on a root with Zarni installed
// (Typical): a blank name is refused as the incorrect value it is, a name that
// is neither installed nor offered by the sources, or no package name at all
// (a pattern dnf would expand, apt's "name:arch", which rpm and dnf do not
// take), is refused naming it (as XML too), with the command that lists the
// installed packages, which works word for word; a known package that is not
// installed, or not of the architecture named ("name.arch", as rpm reads it),
// is told so; none of them changes what rpm holds, reaches the package tool's
// helper or says "already installed". An installed one is removed, with the
// architecture named, and nothing else goes; dnf check stays clean. A label
// naming one version of the operator's install-only opskmod, which rpm holds
// at 1.0, 2.0 and 3.0 (test data demo-dnf-plan), removes that version alone,
// as "rpm -e" and "dnf remove" do; the others stay.
TEST(RealDnfProgram, PackageRemovalsTakeOnlyPackagesTheyKnow)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-dnf-plan");
    const std::string source = " --source \"$SOURCE\"";
    const std::string installed = "rpm -qa 'zarni-*' opskmod | sort";
    const std::string log = "/var/log/zarni/install/kitwright3.log";
    const std::string xml = " --enable-xml-output --no-daemon";
    const std::string listed = "rpm -qa";
    const auto notFound = [&](const std::string& word) { return message("err_pkgs_not_found", {word, listed}); };
    const auto notInstalled = [](const std::string& word) {
        return message("pkgs_not_installed_not_removed", {word});
    };
    session.add("install", "kitwright install zarni --preset Typical --with php82 php83" + source);
    session.add("kmods", "cd $CATALOGUE/zarni/1.0/redhat-9/1.0/ && rpm -i opskmod-1.0-1.noarch.rpm "
                         "opskmod-2.0-1.noarch.rpm opskmod-3.0-1.noarch.rpm");
    session.add("before", installed);
    // The command the refusal tells, run word for word.
    session.add("told", "kitwright --select-product-id zarni --remove-package zarni-dnss" + source +
                            " >/root/refused 2>&1; told=$(sed -n \"s/.* Run '\\([^']*\\)' .*/\\1/p\" /root/refused); "
                            "echo \"$told\"; sh -c \"$told\" | grep -c '^zarni-base-1.1.0-1.noarch$'");
    // The labels rpm itself takes for an installed package, as "rpm -qa"
    // prints it and shorter.
    session.add("rpm-reads", "rpm -q zarni-base-1.1.0 zarni-base-1.1.0-1 zarni-base-1.1.0-1.noarch "
                             "zarni-base-1.1.0.noarch zarni-base.noarch; rpm -q zarni-base-1.0.0-1 | sed 's/ is .*//'");
    const struct Case {
        const char* name;
        std::string arguments;
        int exitCode;
        std::string refusal;  // empty: none
        std::string told;     // on the console; empty: nothing
        std::string removed;  // the package removed; empty: none
        std::string reached;  // the helper's removal of it ("-r WORD"); empty: nothing reaches it
    } cases[] = {
        {"blank", "--remove-package ' ' " + xml, 0, message("err_param_invalid", {"--remove-package", " "}), "", "",
         ""},
        {"unknown", "--remove-package zarni-dnss", 1, notFound("zarni-dnss"), "", "", ""},
        {"unknown-xml", "--remove-package zarni-dnss" + xml, 0, notFound("zarni-dnss"), "", "", ""},
        {"not-installed", "--remove-package zarni-dns", 0, "", notInstalled("zarni-dns"), "", ""},
        // rpm's own form: the installed architecture itself.
        {"arch-other", "--remove-package zarni-web.x86_64", 0, "", notInstalled("zarni-web.x86_64"), "", ""},
        {"arch-other-xml", "--remove-package zarni-web.x86_64" + xml, 0, "", "", "", ""},
        {"apt-form", "--remove-package zarni-web:noarch", 1, notFound("zarni-web:noarch"), "", "", ""},
        {"apt-form-xml", "--remove-package 'zarni-web:;id'" + xml, 0, notFound("zarni-web:;id"), "", "", ""},
        {"glob", "--remove-package 'zarni-*'", 1, notFound("zarni-*"), "", "", ""},
        {"glob-one", "--remove-package 'zarni-we?'", 1, notFound("zarni-we?"), "", "", ""},
        {"glob-arch", "--remove-package 'zarni-web.*'", 1, notFound("zarni-web.*"), "", "", ""},
        {"pattern-short", "--remove-package '~nzarni'", 1, notFound("~nzarni"), "", "", ""},
        {"pattern", "--remove-package '?name(zarni-web)'", 1, notFound("?name(zarni-web)"), "", "", ""},
        {"arch-installed", "--remove-package zarni-bootstrap.noarch", 0, "", "", "zarni-bootstrap",
         "-r zarni-bootstrap:noarch"},
        // rpm's labels, as rpm reads them: name-version, name-version-release,
        // and each with the architecture, as "rpm -qa" (the command the
        // refusal tells) prints them.
        {"label-other", "--remove-package zarni-base-1.0.0-1", 0, "", notInstalled("zarni-base-1.0.0-1"), "", ""},
        {"label-nv", "--remove-package zarni-php82-8.2.26", 0, "", "", "zarni-php82", "-r zarni-php82"},
        {"label-nvr", "--remove-package zarni-php83-8.3.14-1", 0, "", "", "zarni-php83", "-r zarni-php83"},
        {"label-nvra-xml", "--remove-package zarni-mail-postfix-1.1.0-1.noarch" + xml, 0, "", "",
         "zarni-mail-postfix", "-r zarni-mail-postfix:noarch"},
        {"installed", "--remove-package zarni-web", 0, "", "", "zarni-web", "-r zarni-web"},
        // One version of the install-only name; the last one left is the name.
        {"kmod-nvra-xml", "--remove-package opskmod-1.0-1.noarch" + xml, 0, "", "", "opskmod-1.0-1",
         "-r opskmod:noarch=1.0-1"},
        {"kmod-nv", "--remove-package opskmod-2.0", 0, "", "", "opskmod-2.0-1", "-r opskmod=2.0-1"},
        {"kmod-nvr", "--remove-package opskmod-3.0-1", 0, "", "", "opskmod-3.0-1", "-r opskmod"},
    };
    for (const Case& c : cases) {
        session.add(c.name, "wc -l <" + log + " >/root/mark; kitwright --select-product-id zarni " + c.arguments +
                                source);
        session.add(std::string(c.name) + "-after", "tail -n +$(($(cat /root/mark) + 1)) " + log +
                                                        " | sed -n 's/.*started: //p'; echo installed; " + installed);
    }
    session.add("check", "dnf check && echo 'dnf check: clean'");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;
    ASSERT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    ASSERT_EQ(steps["kmods"].exitCode, 0) << steps["kmods"].err;
    EXPECT_EQ(steps["told"].out, listed + "\n1\n") << steps["told"].err;
    EXPECT_EQ(steps["rpm-reads"].out, "zarni-base-1.1.0-1.noarch\nzarni-base-1.1.0-1.noarch\n"
                                      "zarni-base-1.1.0-1.noarch\nzarni-base-1.1.0-1.noarch\n"
                                      "zarni-base-1.1.0-1.noarch\npackage zarni-base-1.0.0-1\n");

    std::string present = steps["before"].out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Step& run = steps[c.name];
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        if (c.arguments.find(xml) != std::string::npos) {
            const XmlLint document(run.out);
            EXPECT_EQ(document.attribute("/kitwright", "status"), c.refusal.empty() ? "ok" : "error") << run.out;
            EXPECT_EQ(document.attribute("/kitwright", "error_message"), c.refusal.empty() ? "" : c.refusal + "\n");
        } else if (!c.refusal.empty()) {
            EXPECT_THAT(run.out + run.err, HasSubstr(c.refusal + "\n"));
        }
        if (!c.told.empty()) {
            EXPECT_THAT(run.err, HasSubstr(c.told + "\n"));
        }
        EXPECT_THAT(run.out + run.err, Not(HasSubstr(message("components_allready_installed"))));
        const std::string& after = steps[std::string(c.name) + "-after"].out;
        const std::string helper = after.substr(0, after.find("installed\n"));
        const std::string state = after.substr(after.find("installed\n") + 10);
        if (c.reached.empty()) {
            EXPECT_THAT(helper, Not(HasSubstr(" -r "))) << "nothing reached the helper's removal";
        } else {
            EXPECT_TRUE(helper.find(" " + c.reached + " ") != std::string::npos ||
                        helper.find(" " + c.reached + "\n") != std::string::npos)
                << helper;
        }
        if (!c.removed.empty()) {
            // The package's lines: the name, or a label, then "-" or ".".
            const auto removed = [&c](const std::string& line) {
                return line.compare(0, c.removed.size(), c.removed) == 0 && line.size() > c.removed.size() &&
                       (line[c.removed.size()] == '-' || line[c.removed.size()] == '.');
            };
            EXPECT_THAT("\n" + present, ::testing::ContainsRegex("\n" + c.removed + "[-.][^\n]*noarch\n"));
            std::string expected;
            std::istringstream lines(present);
            for (std::string line; std::getline(lines, line);)
                if (!removed(line)) expected += line + "\n";
            EXPECT_EQ(state, expected) << "the package named went, and nothing else";
            present = state;
        } else {
            EXPECT_EQ(state, present) << "rpm holds what it held";
        }
    }
    EXPECT_EQ(steps["check"].out, "dnf check: clean\n") << steps["check"].err;
}

// A source that demands a login, on the RPM family: dnf gets it from the
// temporary repository file's own "username=" and "password=" settings, in
// a file root alone may read, and the installation works; when the run ends
// the file is gone, and no file the run changed holds the password (the log,
// the error report, the statistics, dnf's logs), nor what the run printed. A
// source with no host where the program looks for one, or with a NUL, is
// refused before dnf or libcurl sees it (demo::refusedSources), and says no
// success.
TEST(RealDnfProgram, ASourceLoginReachesDnfOnlyThroughARepositoryFileOfRoot)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --login kwuser:kwsecret9 --login ") + demo::kThirdLogin);
    const std::string source = " --source \"$SOURCE\"";
    session.add("start", "touch /root/kw-start");
    session.add("install", "kitwright install zarni 1.1.0 --preset Typical" + source);
    session.add("installed", "rpm -q zarni-base zarni-web");
    session.add("dry-run", "kitwright add --components dns --dry-run --skip-cleanup" + source +
                               " && stat -c '%a %U' /etc/yum.repos.d/kitwright-sources.repo && "
                               "sed 's|127.0.0.1:[0-9]*|HOST|' /etc/yum.repos.d/kitwright-sources.repo");
    session.add("next-run", "kitwright list zarni" + source + " >/dev/null; ls /etc/yum.repos.d");
    // The same login typed without a scheme, with a later "://" and with a
    // comma and a second address in the path (which dnf would split): the
    // served catalogue is found below each path too (the server reads each
    // "//" as one "/").
    session.add("later-scheme", "mkdir -p '/srv/catalogue/lg/x:' '/srv/catalogue/lg,http:' && "
                                "ln -s ../.. '/srv/catalogue/lg/x:/y' && "
                                "ln -s .. '/srv/catalogue/lg,http:/127.0.0.1:9' && "
                                "kitwright add --components dns --dry-run --skip-cleanup "
                                "--source \"${SOURCE#http://}lg/x://y/\" && "
                                "stat -c '%a %U' /etc/yum.repos.d/kitwright-sources.repo && "
                                "sed 's|127.0.0.1:[0-9]*|HOST|' /etc/yum.repos.d/kitwright-sources.repo");
    session.add("comma", "kitwright add --components dns --source \"${SOURCE#http://}lg,http://127.0.0.1:9/\" && "
                         "rpm -q zarni-dns && ls /etc/yum.repos.d");
    session.add("served-below-nl", demo::kServedBelowNl);
    for (const demo::RefusedSource& row : demo::refusedSources())
        session.add(row.name, demo::refusedSourceStep(row, "rpm -e zarni-dns", "/etc/yum.repos.d /var/log"));
    session.add("nuls-in-the-log", demo::kNulsInTheLog);
    // A local catalogue typed with a leading "//" (as "$ROOT/srv/catalogue/"
    // gives with ROOT=/) is that directory, not a host named "srv".
    session.add("double-slash-directory", "rpm -e zarni-dns >/dev/null 2>&1; "
                                          "kitwright add --components dns --source \"/$CATALOGUE/\" && rpm -q zarni-dns");
    session.add("holding", "find / -xdev -type f -newer /root/kw-start ! -path '/proc/*' -exec grep -l -F "
                           "-e kwsecret9 -e Qs0slash3 {} + 2>/dev/null; true");
    session.add("check", "dnf check");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    EXPECT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    EXPECT_EQ(steps["installed"].out, "zarni-base-1.1.0-1.noarch\nzarni-web-1.1.0-1.noarch\n");
    EXPECT_EQ(steps["dry-run"].exitCode, 0) << steps["dry-run"].out << steps["dry-run"].err;
    EXPECT_THAT(steps["dry-run"].out, HasSubstr("600 root\n## Temporary repositories"));
    EXPECT_THAT(steps["dry-run"].out, HasSubstr("baseurl=http://HOST/zarni/1.1/redhat-9/1.1/\n"
                                                "username=kwuser\npassword=kwsecret9\nenabled=0\n"));
    EXPECT_EQ(steps["next-run"].out, "el9-base.repo\n") << "the next run removed the file the last one left";
    EXPECT_EQ(steps["later-scheme"].exitCode, 0) << steps["later-scheme"].out << steps["later-scheme"].err;
    EXPECT_THAT(steps["later-scheme"].out, HasSubstr("600 root\n## Temporary repositories"));
    EXPECT_THAT(steps["later-scheme"].out, HasSubstr("baseurl=http://HOST/lg/x://y/zarni/1.1/redhat-9/1.1/\n"
                                                     "username=kwuser\npassword=kwsecret9\nenabled=0\n"));
    EXPECT_EQ(steps["comma"].exitCode, 0) << steps["comma"].out << steps["comma"].err;
    EXPECT_THAT(steps["comma"].out, HasSubstr("zarni-dns-1.1.0-1.noarch\nel9-base.repo\n"))
        << "dnf asked the one host below the comma's path with the login";
    EXPECT_EQ(steps["holding"].out, "") << "no file the run changed holds the password";
    for (const char* name : {"install", "dry-run", "next-run", "later-scheme", "comma"}) {
        SCOPED_TRACE(name);
        EXPECT_THAT(steps[name].err, Not(HasSubstr("kwsecret9")));
    }
    for (const char* name : {"install", "comma"}) EXPECT_THAT(steps[name].out, Not(HasSubstr("kwsecret9"))) << name;
    EXPECT_EQ(steps["check"].exitCode, 0) << steps["check"].out << steps["check"].err;

    demo::expectRefusedSources(steps);
    EXPECT_EQ(steps["nuls-in-the-log"].out, "0\n") << "no raw NUL in the log or an error report";
    const Step& local = steps["double-slash-directory"];
    EXPECT_EQ(local.exitCode, 0) << local.out << local.err;
    EXPECT_THAT(local.out, HasSubstr("zarni-dns-1.1.0-1.noarch\n"));
    EXPECT_THAT(local.out + local.err, Not(HasSubstr("http://srv")));
}

// A power cut in the upgrade from 1.0 to 1.1 while rpm holds both versions of
// zarni-base (every process of the run killed in the %post of 1.1), then the
// same command, as an operator lives it: it is refused with the repair named,
// not completed over the duplicate, and the temporary repository file the cut
// left is gone; the named repair, run word for word (answering dnf's
// question), leaves 1.1 alone, and the same command then completes the upgrade.
// Until it does, the releases list (both syntaxes) says of the installed
// release that a run did not finish and how it is completed, not that it is
// installed.
TEST(RealDnfProgram, APowerCutInTheUpgradeIsRefusedUntilTheNamedRepair)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-cut");
    const std::string upgrade = "kitwright upgrade zarni-1.1 --source \"$SOURCE\"";
    const std::string state = "rpm -qa 'zarni*' | sort; ls /etc/yum.repos.d";
    session.add("install", "kitwright install zarni 1.0.0 --preset Typical --source \"$SOURCE\"");
    session.add("killed", "touch /etc/zarni-cut && " + upgrade);
    session.add("killed-state", "rm /etc/zarni-cut; " + state);
    session.add("list-cut", "kitwright list zarni --source \"$SOURCE\"");
    session.add("legacy-cut", "kitwright --select-product-id zarni --show-releases --source \"$SOURCE\"");
    session.add("xml-cut", "kitwright list zarni --xml --source \"$SOURCE\"");
    session.add("again", upgrade + " >/root/again 2>&1; code=$?; cat /root/again; exit $code");
    session.add("again-state", state);
    session.add("repair", "repair=$(sed -n \"s/.* Run '\\([^']*\\)' (where .*/\\1/p\" /root/again); "
                          "echo \"$repair\"; echo y | sh -c \"$repair\" >/root/repair 2>&1; echo \"exit $?\"");
    session.add("repaired", state);
    session.add("completed", upgrade);
    session.add("completed-state", state + "; ls /var/kestavine");
    session.add("list-completed", "kitwright list zarni --source \"$SOURCE\"");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    EXPECT_EQ(steps["killed"].exitCode, 137) << steps["killed"].out << steps["killed"].err;
    const std::string duplicated = "zarni-base-1.0.0-1.noarch\nzarni-base-1.1.0-1.noarch\n"
                                   "zarni-bootstrap-1.1.0-1.noarch\nzarni-web-1.0.0-1.noarch\n";
    EXPECT_EQ(steps["killed-state"].out, duplicated + "el9-base.repo\nkitwright-sources.repo\n");
    EXPECT_EQ(steps["list-cut"].exitCode, 0) << steps["list-cut"].err;
    EXPECT_THAT(steps["list-cut"].out, testing::ContainsRegex("\nzarni +zarni-1.1 +\\(Zarni 1.1\\) +\\(an earlier"));
    EXPECT_THAT(steps["list-cut"].out, HasSubstr(" (" + message("release_run_cut") + ")\n"));
    EXPECT_THAT(steps["list-cut"].out, Not(HasSubstr("currently installed")));
    EXPECT_EQ(steps["legacy-cut"].out, steps["list-cut"].out);
    EXPECT_EQ(XmlLint(steps["xml-cut"].out).value("string(//release[@id='zarni-1.1']/@action)"), "update")
        << steps["xml-cut"].out;
    EXPECT_EQ(XmlLint(steps["xml-cut"].out).value("string(//release[@id='zarni-1.1']/@run_cut)"), "true")
        << steps["xml-cut"].out;
    EXPECT_EQ(XmlLint(steps["xml-cut"].out).value("string(//release[@id='zarni-1.1']/warning)"),
              message("release_run_cut"));
    EXPECT_EQ(steps["again"].exitCode, 1) << steps["again"].out;
    EXPECT_THAT(steps["again"].out,
                HasSubstr(message("err_rpm_duplicates", {"zarni-base-1.0.0-1.noarch", "dnf remove --duplicates",
                                                         "rpm -e --nopreun zarni-base-1.0.0-1.noarch"})));
    EXPECT_THAT(steps["again"].out, Not(HasSubstr(message("completing_unfinished_installation"))));
    EXPECT_THAT(steps["again"].out, Not(HasSubstr(message("install_ok"))));
    EXPECT_EQ(steps["again-state"].out, duplicated + "el9-base.repo\n")
        << "nothing changed, and the temporary repository file is gone";
    EXPECT_EQ(steps["repair"].out, "dnf remove --duplicates\nexit 0\n");
    EXPECT_EQ(steps["repaired"].out,
              "zarni-base-1.1.0-1.noarch\nzarni-bootstrap-1.1.0-1.noarch\nzarni-web-1.0.0-1.noarch\nel9-base.repo\n");
    EXPECT_EQ(steps["completed"].exitCode, 0) << steps["completed"].out << steps["completed"].err;
    EXPECT_THAT(steps["completed"].out + steps["completed"].err, HasSubstr(message("install_ok")));
    EXPECT_EQ(steps["completed-state"].out,
              "zarni-base-1.1.0-1.noarch\nzarni-bootstrap-1.1.0-1.noarch\nzarni-web-1.1.0-1.noarch\nel9-base.repo\n")
        << "1.1 installed, the failure flag gone";
    EXPECT_THAT(steps["list-completed"].out,
                testing::ContainsRegex("\nzarni +zarni-1.1 +\\(Zarni 1.1\\) +\\(currently installed\\)\n"));
}

// The programs the project ships start on the libcurl of each system without a
// word from the loader: Debian's (symbol version CURL_OPENSSL_4), RedHat 9's
// (no symbol versions) and a GnuTLS build's (CURL_GNUTLS_3), each put in turn
// in place of the root's libcurl.so.4 (stand-ins of cmake/Libcurl.cmake). The
// error-report tool, given no arguments, ends with 2. First, with the root's
// own libcurl answering as RedHat 9's 7.76.1 does, the program downloads.
TEST(RealDnfProgram, TheProgramsStartSilentlyOnTheLibcurlOfEverySystem)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    const TempDir tmp;
    namespace fs = boost::filesystem;
    fs::copy_file(testpaths::errorReportTool(), tmp.path() + "/send-error-report");
    fs::copy_file(testpaths::libcurlAsOlder(), tmp.path() + "/libcurl-as-older.so");
    Session session("--el9 --tmp " + tmp.path());
    // A sanitizer build's runtime then comes second, after the preloaded library.
    session.add("list-on-7.76.1", "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 "
                                  "LD_PRELOAD=/tmp/libcurl-as-older.so KW_TEST_LIBCURL=7.76.1 "
                                  "kitwright list --source \"$SOURCE\"");
    const char* const systems[] = {"openssl", "unversioned", "gnutls"};
    for (const char* system : systems) {
        const std::string standIn = std::string("libkw_libcurl_") + system + ".so";
        fs::copy_file(testpaths::libcurlStandIns() + "/" + standIn, tmp.path() + "/" + standIn);
        session.add(system, "cp /tmp/" + standIn +
                                " /usr/lib/x86_64-linux-gnu/libcurl.so.4 && kitwright --version >/dev/null && "
                                "{ /tmp/send-error-report </dev/null; echo \"tool $?\"; }");
    }
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;
    EXPECT_EQ(steps["list-on-7.76.1"].exitCode, 0) << steps["list-on-7.76.1"].out << steps["list-on-7.76.1"].err;
    EXPECT_THAT(steps["list-on-7.76.1"].out, HasSubstr("zarni"));
    for (const char* system : systems) {
        SCOPED_TRACE(system);
        EXPECT_EQ(steps[system].exitCode, 0);
        EXPECT_EQ(steps[system].out, "tool 2\n");
        EXPECT_EQ(steps[system].err, "");
    }
}

// Packages that change their architecture between releases (zarni-arch,
// noarch in 1.0 and x86_64 in 1.1; zarni-arch32, i686 in 1.0 and noarch in
// 1.1) beside one the operator declared install-only in dnf's configuration
// and holds in two versions (zkmod), as an operator lives it. The install of
// the installed release answers "already installed": zkmod's versions are no
// duplicates. A power cut in the %post of zarni-arch 1.1 during the upgrade
// leaves the 1.0 of both beside their 1.1, and the operator's own zsys is held
// in three versions (an i686 and two noarch, one of them the newest), its zq
// 1.0 without an Epoch beside the same version with Epoch 1, and its xlib 1.0
// (i686) beside 1.1 (noarch) with xuser 1.0, which requires xlib 1.0 exactly
// and whose 1.1 the system's repository offers. dnf's removal of duplicates
// pairs one architecture only, and a removal by the package tool would take
// xuser: the same command is refused, blaming the cut run, naming xuser and
// the upgrade of xuser before rpm's removal of every older version, zq's
// with its epoch; run word for word (answering dnf's questions), it leaves
// the newest of each, zq with Epoch 1, both zkmod versions and xuser, now
// 1.1, with rpm consistent by dnf's own check, and the same command then
// completes.
TEST(RealDnfProgram, AnArchitectureChangeCutAndTheOperatorsInstallOnlyPackages)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-arch");
    const std::string source = " --source \"$SOURCE\"";
    const std::string upgrade = "kitwright upgrade zarni-1.1" + source;
    const std::string state = "rpm -qa 'zarni*' 'zkmod*' 'zsys*' 'zq*' 'xlib*' 'xuser*' | sort";
    const std::string checked = "; dnf check && echo 'dnf check: clean'";
    const std::string operatorPackages = "$CATALOGUE/zarni/1.0/redhat-9/1.0/";
    const std::string operatorPackages11 = "$CATALOGUE/zarni/1.1/redhat-9/1.1/";
    // Before dnf first reads the system's repository, which then offers xuser 1.1.
    session.add("system-repository", "cp " + operatorPackages11 +
                                         "xuser-1.1-1.x86_64.rpm /srv/el9 && rm -r /srv/el9/repodata && "
                                         "createrepo_c -q /srv/el9");
    session.add("install", "kitwright install zarni 1.0.0 --preset Typical" + source +
                               " && kitwright add --components arch,arch32" + source);
    session.add("operator", "printf '[main]\\ninstallonlypkgs=zkmod\\n' >/etc/dnf/dnf.conf && dnf install -y " +
                                operatorPackages + "zkmod-1.0-1.noarch.rpm && dnf install -y " + operatorPackages +
                                "zkmod-1.1-1.noarch.rpm");
    session.add("installed", state);
    session.add("install-again", "kitwright install zarni 1.0.0 --preset Typical" + source);
    session.add("killed", "touch /etc/zarni-cut && " + upgrade);
    session.add("killed-state",
                "rm /etc/zarni-cut; cd " + operatorPackages +
                    " && rpm -i zsys-0.9-1.i686.rpm zsys-1.0-1.noarch.rpm zsys-1.1-1.noarch.rpm && rpm -i "
                    "zq-1.0-1.x86_64.rpm xlib-1.0-1.i686.rpm xuser-1.0-1.x86_64.rpm && rpm -i xlib-1.1-1.noarch.rpm " +
                    operatorPackages11 + "zq-1.0-1.x86_64.rpm && " + state);
    session.add("again", upgrade + " >/root/again 2>&1; code=$?; cat /root/again; exit $code");
    session.add("repair", "repair=$(sed -n \"s/.* Run '\\([^']*\\)' (where .*/\\1/p\" /root/again); "
                          "echo \"$repair\"; yes | sh -c \"$repair\" >/root/repair 2>&1; echo \"exit $?\"");
    session.add("repair-output", "cat /root/repair");
    session.add("repaired", state + "; rpm -q --qf '%{NAME} epoch %{EPOCHNUM}\\n' zq" + checked);
    session.add("completed", upgrade);
    session.add("completed-state", state + checked + "; ls /var/kestavine");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["system-repository"].exitCode, 0) << steps["system-repository"].err;
    ASSERT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    ASSERT_EQ(steps["operator"].exitCode, 0) << steps["operator"].out << steps["operator"].err;
    const std::string products = "zarni-base-1.0.0-1.noarch\nzarni-web-1.0.0-1.noarch\n";
    const std::string kept = "zkmod-1.0-1.noarch\nzkmod-1.1-1.noarch\n";
    EXPECT_EQ(steps["installed"].out, "zarni-arch-1.0-1.noarch\nzarni-arch32-1.0-1.i686\n" + products + kept);
    EXPECT_EQ(steps["install-again"].exitCode, 1);
    EXPECT_THAT(steps["install-again"].out + steps["install-again"].err,
                HasSubstr(message("err_prod_ver_already_installed", {"1.0.0", "zarni"})));

    EXPECT_EQ(steps["killed"].exitCode, 137) << steps["killed"].out << steps["killed"].err;
    const std::string operators = "xlib-1.0-1.i686\nxlib-1.1-1.noarch\nxuser-1.0-1.x86_64\n";
    EXPECT_EQ(steps["killed-state"].out,
              operators +
                  "zarni-arch-1.0-1.noarch\nzarni-arch-1.1-1.x86_64\nzarni-arch32-1.0-1.i686\nzarni-arch32-1.1-1.noarch\n"
                  "zarni-base-1.0.0-1.noarch\nzarni-base-1.1.0-1.noarch\nzarni-bootstrap-1.1.0-1.noarch\n"
                  "zarni-web-1.0.0-1.noarch\n" +
                  kept + "zq-1.0-1.x86_64\nzq-1.0-1.x86_64\nzsys-0.9-1.i686\nzsys-1.0-1.noarch\nzsys-1.1-1.noarch\n");
    const std::string older = "zarni-base-1.0.0-1.noarch zarni-arch32-1.0-1.i686 zarni-arch-1.0-1.noarch "
                              "zsys-1.0-1.noarch zsys-0.9-1.i686 xlib-1.0-1.i686 zq-0:1.0-1.x86_64";
    const std::string repair = "dnf upgrade xuser && rpm -e " + older;
    EXPECT_EQ(steps["again"].exitCode, 1) << steps["again"].out;
    EXPECT_THAT(steps["again"].out,
                HasSubstr(message("err_rpm_duplicates",
                                  {older, repair, "dnf upgrade xuser && rpm -e --nopreun " + older}) +
                          " " + message("err_rpm_duplicates_dependents", {"xuser-1.0-1.x86_64"})));
    EXPECT_EQ(steps["repair"].out, repair + "\nexit 0\n");
    EXPECT_THAT(steps["repair-output"].out, HasSubstr("Upgrading:\n xuser "));
    EXPECT_THAT(steps["repair-output"].out, Not(HasSubstr("Removing dependent packages")));
    const std::string newest = "zarni-arch-1.1-1.x86_64\nzarni-arch32-1.1-1.noarch\nzarni-base-1.1.0-1.noarch\n"
                               "zarni-bootstrap-1.1.0-1.noarch\n";
    const std::string operatorsKept = "xlib-1.1-1.noarch\nxuser-1.1-1.x86_64\n";
    const std::string operatorsNewest = "zq-1.0-1.x86_64\nzsys-1.1-1.noarch\n";
    EXPECT_EQ(steps["repaired"].out, operatorsKept + newest + "zarni-web-1.0.0-1.noarch\n" + kept + operatorsNewest +
                                         "zq epoch 1\ndnf check: clean\n")
        << "the cut came before zarni-web 1.1, which the completion installs";
    const std::string upgraded =
        operatorsKept + newest + "zarni-web-1.1.0-1.noarch\n" + kept + operatorsNewest;
    EXPECT_EQ(steps["completed"].exitCode, 0) << steps["completed"].out << steps["completed"].err;
    EXPECT_THAT(steps["completed"].out + steps["completed"].err, HasSubstr(message("install_ok")));
    EXPECT_EQ(steps["completed-state"].out, upgraded + "dnf check: clean\n")
        << "1.1 installed, both zkmod versions kept, the failure flag gone";
}

// A power cut in the program's own upgrade from 1.0 to 1.1 where the product's
// packages require each other at one version-release (demo-cut-exact: every
// process killed in the %post of zarni-base 1.1), as an operator lives it, with
// the default builds and with builds whose repository stays in the system
// (persistent_repo): rpm holds libzarni-common and zarni-base 1.0 beside 1.1,
// and zarni-web 1.0, which requires zarni-base 1.0 exactly and of which only
// the release's repository, which the program holds while it runs, offers a
// newer version. Each command the operator may run next completes the cut run
// in its own transaction, then makes its own change: the same upgrade,
// 'update', the addition of a component (both syntaxes) and the removal of
// web, whose zarni-web then goes as asked instead of being upgraded. Each also
// completes a cut whose failure flag was lost. The end state: every component
// kept at the release, one version each, dnf check clean, the failure flag
// gone. Whatever the program tells instead is followed word for word, and the
// same command run again: the row ends at that state or fails. The command
// after it answers as on a machine that was never cut.
// One road over the cut: the command run next, with the default builds or
// those whose repository stays (persistent), or after the failure flag was
// lost; each its own test, since each lives a whole session.
namespace {

// What the cut rows start from (test data demo-cut-exact), once `builds`
// changed the session's catalogue: Zarni 1.0 installed, and the upgrade to
// 1.1 cut by zarni-base 1.1's %post while /etc/zarni-cut exists, which ends
// every process of the root but its first (the upgrade's end, SIGKILL, is
// checked there).
std::string cutUpgrade(const std::string& builds)
{
    return builds + " && kitwright install zarni 1.0.0 --preset Typical --source \"$SOURCE\" && "
                    "{ touch /etc/zarni-cut && kitwright upgrade zarni-1.1 --source \"$SOURCE\"; [ $? = 137 ]; }";
}

}  // namespace

struct CutRoad {
    const char* name;
    const char* command;
    bool persistent;
    bool flagLost;
    bool webAdded;             // to the command's own change, and said so
    const char* packages;      // at the end, besides the release's own
    int nextExitCode;
    const char* nextKey;       // what the command says when run again
    std::vector<std::string> nextArguments;
};

// Named by its road alone, so that the test's name is the same in every build.
void PrintTo(const CutRoad& road, std::ostream* out)
{
    *out << road.name << (road.persistent ? " persistent" : "") << (road.flagLost ? " flag lost" : "");
}

class RealDnfProgramCut : public ::testing::TestWithParam<CutRoad> {};

TEST_P(RealDnfProgramCut, ACutOfTheOwnUpgradeWithExactRequirementsIsCompleted)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    const CutRoad& road = GetParam();
    const std::string buildFiles = "$CATALOGUE/zarni/1.0/redhat-9.build.inf3 $CATALOGUE/zarni/1.1/redhat-9.build.inf3";
    const std::string repositories =
        road.persistent ? "el9-base.repo\nzarni.repo\n[zarni-1.1]\n" : "el9-base.repo\n";
    const std::string release =
        "libzarni-common-1.1.0-1.noarch\nzarni-base-1.1.0-1.noarch\nzarni-bootstrap-1.1.0-1.noarch\n";
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-cut-exact");
    const std::string command = road.command + std::string(" --source \"$SOURCE\"");
    const std::string state = "rpm -qa 'zarni*' 'libzarni*' | sort; "
                              "dnf check >/root/check 2>&1 && echo 'dnf check: clean' || cat /root/check; "
                              "ls /var/kestavine; ls /etc/yum.repos.d; "
                              "grep -hs '^\\[' /etc/yum.repos.d/zarni.repo";
    // The builds change the session's own copy of the catalogue, after the
    // cut of the state the rows of those builds share.
    const std::string builds = road.persistent ? "sed -i 's/^<build /<build persistent_repo=\"yes\" /' " + buildFiles
                                               : std::string("true");
    session.startFrom(cutUpgrade(builds));
    session.add("builds", builds);
    const std::string lost = road.flagLost ? "rm /var/kestavine/*.flag; " : "";
    session.add("killed-state", "rm /etc/zarni-cut; " + lost + "rpm -qa 'zarni*' 'libzarni*' | sort; ls /var/kestavine");
    session.add("again", command + " >/root/again 2>&1; code=$?; cat /root/again; exit $code");
    session.add("told", "repair=$(sed -n \"s/.* Run '\\([^']*\\)' (where .*/\\1/p\" /root/again); "
                        "[ -z \"$repair\" ] || { echo \"$repair\"; yes | sh -c \"$repair\" >/root/told 2>&1; "
                        "echo \"exit $?\"; " + command + " >/root/after 2>&1; echo \"again $?\"; }");
    session.add("completed-state", state);
    session.add("next", command);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["builds"].exitCode, 0) << steps["builds"].err;
    EXPECT_EQ(steps["killed-state"].out,
              "libzarni-common-1.0.0-1.noarch\nlibzarni-common-1.1.0-1.noarch\nzarni-base-1.0.0-1.noarch\n"
              "zarni-base-1.1.0-1.noarch\nzarni-bootstrap-1.1.0-1.noarch\nzarni-web-1.0.0-1.noarch\n" +
                  std::string(road.flagLost ? "" : "kitwright-installation-failure.flag\n"));
    EXPECT_EQ(steps["again"].exitCode, 0) << steps["again"].out;
    if (!road.flagLost) {
        EXPECT_THAT(steps["again"].out, HasSubstr(message("completing_unfinished_installation")));
    }
    EXPECT_THAT(steps["again"].out, HasSubstr(message("install_ok")));
    const std::string added = message("completing_cut_upgrade", {"zarni-web"});
    if (road.webAdded) {
        EXPECT_THAT(steps["again"].out, HasSubstr(added));
    } else {
        EXPECT_THAT(steps["again"].out, Not(HasSubstr(added)));
    }
    EXPECT_EQ(steps["told"].out, "") << "nothing is left to the operator";
    EXPECT_EQ(steps["completed-state"].out, release + road.packages + "dnf check: clean\n" + repositories)
        << "the release whole, one version each, the failure flag gone";
    EXPECT_EQ(steps["next"].exitCode, road.nextExitCode) << steps["next"].out << steps["next"].err;
    EXPECT_THAT(steps["next"].out + steps["next"].err, HasSubstr(message(road.nextKey, road.nextArguments)));
}

namespace {

// Each road with the default builds and the persistent repository; the lost
// flag's roads with the default builds.
std::vector<CutRoad> cutRoads()
{
    const char* const web = "zarni-web-1.1.0-1.noarch\n";
    const char* const dnsWeb = "zarni-dns-1.1.0-1.noarch\nzarni-web-1.1.0-1.noarch\n";
    const char* const add = "kitwright add --components dns";
    const CutRoad roads[] = {
        {"Upgrade", "kitwright upgrade zarni-1.1", false, false, false, web, 1, "err_prod_ver_already_installed",
         {"1.1.0", "zarni"}},
        {"Update", "kitwright update", false, false, false, web, 0, "components_allready_installed", {}},
        {"Add", add, false, false, true, dnsWeb, 0, "components_allready_installed", {}},
        {"OptionSyntax", "kitwright --select-product-id zarni --select-release-current --install-component dns",
         false, false, true, dnsWeb, 0, "components_allready_installed", {}},
        {"Remove", "kitwright remove --components web", false, false, false, "", 0,
         "comps_not_installed_not_removed", {"web"}},
    };
    std::vector<CutRoad> all;
    for (const CutRoad& road : roads) {
        all.push_back(road);
        CutRoad persistent = road;
        persistent.persistent = true;
        all.push_back(persistent);
    }
    CutRoad upgradeLost = roads[0];
    upgradeLost.flagLost = true;
    CutRoad addLost = roads[2];
    addLost.flagLost = true;
    all.push_back(upgradeLost);
    all.push_back(addLost);
    return all;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(RealDnfProgram, RealDnfProgramCut, ::testing::ValuesIn(cutRoads()),
                         [](const ::testing::TestParamInfo<CutRoad>& info) {
                             return std::string(info.param.name) + (info.param.persistent ? "PersistentRepository" : "") +
                                    (info.param.flagLost ? "FlagLost" : "");
                         });

// The same cut (demo-cut-exact), after which zarni-base 1.0's %preun fails
// (/etc/zarni-preun-fails, an older version's broken scriptlet), as an
// operator lives it: the same command's completion upgrades zarni-web and
// removes libzarni-common 1.0, but rpm keeps zarni-base 1.0 beside 1.1. The
// run fails, never saying success, and names the repair at once; its commands
// are run word for word against the repositories left enabled (the first,
// dnf's own removal, meets the failing %preun again, as the text foresees, and
// the one it names for that case follows), and the same command then completes
// the run: every component at the release, one version each, dnf check clean,
// the failure flag gone.
TEST(RealDnfProgram, ACutWhoseOlderVersionsPreunFailsEndsWithTheToldRepair)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-cut-exact");
    const std::string upgrade = "kitwright upgrade zarni-1.1 --source \"$SOURCE\"";
    const std::string state = "rpm -qa 'zarni*' 'libzarni*' | sort; "
                              "dnf check >/root/check 2>&1 && echo 'dnf check: clean' || cat /root/check; "
                              "ls /var/kestavine; ls /etc/yum.repos.d";
    session.startFrom(cutUpgrade("true"));
    session.add("again", "rm /etc/zarni-cut; touch /etc/zarni-preun-fails; " + upgrade +
                             " >/root/again 2>&1; code=$?; cat /root/again; exit $code");
    session.add("failed-state", state);
    // Each command the text names, in its order, until one succeeds.
    session.add("told", "for repair in \"$(sed -n \"s/.* Run '\\([^']*\\)' (where .*/\\1/p\" /root/again)\" "
                        "\"$(sed -n \"s/.* run '\\([^']*\\)' instead.*/\\1/p\" /root/again)\"; do "
                        "[ -n \"$repair\" ] || continue; echo \"$repair\"; yes | sh -c \"$repair\" >/root/told 2>&1; "
                        "code=$?; echo \"exit $code\"; [ $code -ne 0 ] || break; done");
    session.add("completed", upgrade);
    session.add("completed-state", state);
    session.add("installed", upgrade);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    EXPECT_EQ(steps["again"].exitCode, 1) << steps["again"].out;
    EXPECT_THAT(steps["again"].out, Not(HasSubstr(message("install_ok"))));
    EXPECT_THAT(steps["again"].out,
                HasSubstr(message("err_rpm_duplicates_held", {"zarni-base-1.0.0-1.noarch", "dnf remove --duplicates",
                                                              "rpm -e --nopreun zarni-base-1.0.0-1.noarch"})));
    EXPECT_EQ(steps["failed-state"].out,
              "libzarni-common-1.1.0-1.noarch\nzarni-base-1.0.0-1.noarch\nzarni-base-1.1.0-1.noarch\n"
              "zarni-bootstrap-1.1.0-1.noarch\nzarni-web-1.1.0-1.noarch\n"
              "zarni-base-1.0.0-1.noarch has missing requires of libzarni-common = 1.0.0-1\n"
              "zarni-base-1.0.0-1.noarch is a duplicate with zarni-base-1.1.0-1.noarch\n"
              "Error: Check discovered 2 problem(s)\n"
              "kitwright-installation-failure.flag\nel9-base.repo\n")
        << "rpm kept the older version whose %preun failed";
    EXPECT_EQ(steps["told"].out, "dnf remove --duplicates\nexit 1\nrpm -e --nopreun zarni-base-1.0.0-1.noarch\nexit 0\n");
    EXPECT_EQ(steps["completed"].exitCode, 0) << steps["completed"].out << steps["completed"].err;
    EXPECT_THAT(steps["completed"].out + steps["completed"].err, HasSubstr(message("install_ok")));
    EXPECT_EQ(steps["completed-state"].out,
              "libzarni-common-1.1.0-1.noarch\nzarni-base-1.1.0-1.noarch\nzarni-bootstrap-1.1.0-1.noarch\n"
              "zarni-web-1.1.0-1.noarch\ndnf check: clean\nel9-base.repo\n")
        << "the release whole, one version each, the failure flag gone";
    EXPECT_EQ(steps["installed"].exitCode, 1) << steps["installed"].out << steps["installed"].err;
    EXPECT_THAT(steps["installed"].out + steps["installed"].err,
                HasSubstr(message("err_prod_ver_already_installed", {"1.1.0", "zarni"})));
}

// Installed packages that require the older of two versions rpm holds where
// no upgrade replaces them, as an operator lives it on a root with Zarni 1.0,
// beside xlib 1.0 (i686) and 1.1 (noarch), each row after the last one's
// packages are gone: wuser 1.0, which requires xlib 1.0 exactly and of which
// nothing offers a newer version; wuser beside xuser 1.0, whose 1.1 the
// system's repository offers; and wkmod 1.0, install-only in the operator's
// configuration beside its 1.1 (the repository's 1.2 would come beside
// them). The installation of the installed release is refused each time,
// naming apart what no upgrade replaces; in the second row an earlier run did
// not finish, and the installation that completes it is refused so. The told command, run word for word
// (answering dnf's questions), leaves no requirement unmet: it fails and
// removes nothing (upgrading xuser first, as it says). The operator's choice
// of removing such a package together with the older versions, by adding its
// name at the end of the command, leaves rpm consistent by dnf's own check.
TEST(RealDnfProgram, ADependentThatNoUpgradeReplacesKeepsWhatItRequires)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-arch");
    const std::string source = " --source \"$SOURCE\"";
    const std::string operatorPackages = "$CATALOGUE/zarni/1.0/redhat-9/1.0/";
    const std::string operatorPackages11 = "$CATALOGUE/zarni/1.1/redhat-9/1.1/";
    const std::string state = "rpm -qa 'xlib*' 'xuser*' 'wuser*' 'wkmod*' | sort";
    // Before dnf first reads the system's repository, which then offers xuser 1.1 and wkmod 1.2.
    session.add("system-repository", "cp " + operatorPackages11 + "xuser-1.1-1.x86_64.rpm " + operatorPackages11 +
                                         "wkmod-1.2-1.noarch.rpm /srv/el9 && rm -r /srv/el9/repodata && "
                                         "createrepo_c -q /srv/el9");
    session.add("install", "kitwright install zarni 1.0.0 --preset Typical" + source);
    const std::string unfinished =
        "mkdir -p /var/kestavine && touch /var/kestavine/kitwright-installation-failure.flag && ";
    const struct {
        std::string name;
        std::string before;  // run first
        std::string held;    // installed beside xlib 1.0 before xlib 1.1
        std::string added;   // the operator's choice, at the end of the command
    } rows[] = {
        {"unreplaced", "", "wuser-1.0-1.x86_64.rpm", ""},
        {"two", unfinished, "xuser-1.0-1.x86_64.rpm wuser-1.0-1.x86_64.rpm", "wuser-1.0-1.x86_64"},
        {"install-only", "printf '[main]\\ninstallonlypkgs=wkmod\\n' >/etc/dnf/dnf.conf && ",
         "wkmod-1.0-1.noarch.rpm wkmod-1.1-1.noarch.rpm", "wkmod-1.0-1.noarch"},
    };
    for (const auto& row : rows) {
        session.add(row.name + "-held", row.before + "cd " + operatorPackages + " && rpm -i xlib-1.0-1.i686.rpm " +
                                            row.held + " && rpm -i xlib-1.1-1.noarch.rpm && " + state);
        session.add(row.name + "-asked", "kitwright install zarni 1.0.0 --preset Typical" + source +
                                             " >/root/asked 2>&1; code=$?; cat /root/asked; exit $code");
        session.add(row.name + "-told", "repair=$(sed -n \"s/.* Run '\\([^']*\\)' (where .*/\\1/p\" /root/asked); "
                                        "echo \"$repair\" | tee /root/repair; yes | sh -c \"$repair\" >/dev/null 2>&1; "
                                        "echo \"exit $?\"");
        session.add(row.name + "-after", state + "; dnf check 2>&1 | grep requires; true");
        if (!row.added.empty())
            session.add(row.name + "-chosen", "yes | sh -c \"$(cat /root/repair) " + row.added +
                                                  "\" >/dev/null 2>&1; echo \"exit $?\"; " + state +
                                                  "; dnf check && echo 'dnf check: clean'");
        session.add(row.name + "-gone", "rm -f /var/kestavine/*.flag; " + state + " | xargs -r rpm -e --nodeps");
    }
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["system-repository"].exitCode, 0) << steps["system-repository"].err;
    ASSERT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    const std::string xlib = "xlib-1.0-1.i686";
    const struct {
        std::string name;
        const char* key;
        std::string held;
        std::string command;
        std::string nopreun;
        std::string texts;
        std::string after;
        std::string chosen;
    } expected[] = {
        {"unreplaced", "err_rpm_duplicates_held", "wuser-1.0-1.x86_64\nxlib-1.0-1.i686\nxlib-1.1-1.noarch\n",
         "rpm -e " + xlib, "rpm -e --nopreun " + xlib, message("err_rpm_duplicates_unreplaced", {"wuser-1.0-1.x86_64"}),
         "wuser-1.0-1.x86_64\nxlib-1.0-1.i686\nxlib-1.1-1.noarch\n", ""},
        {"two", "err_rpm_duplicates", "wuser-1.0-1.x86_64\nxlib-1.0-1.i686\nxlib-1.1-1.noarch\nxuser-1.0-1.x86_64\n",
         "dnf upgrade xuser && rpm -e " + xlib, "dnf upgrade xuser && rpm -e --nopreun " + xlib,
         message("err_rpm_duplicates_dependents", {"xuser-1.0-1.x86_64"}) + " " +
             message("err_rpm_duplicates_unreplaced", {"wuser-1.0-1.x86_64"}),
         "wuser-1.0-1.x86_64\nxlib-1.0-1.i686\nxlib-1.1-1.noarch\nxuser-1.1-1.x86_64\n",
         "exit 0\nxlib-1.1-1.noarch\nxuser-1.1-1.x86_64\ndnf check: clean\n"},
        {"install-only", "err_rpm_duplicates_held",
         "wkmod-1.0-1.noarch\nwkmod-1.1-1.noarch\nxlib-1.0-1.i686\nxlib-1.1-1.noarch\n",
         "rpm -e " + xlib, "rpm -e --nopreun " + xlib, message("err_rpm_duplicates_unreplaced", {"wkmod-1.0-1.noarch"}),
         "wkmod-1.0-1.noarch\nwkmod-1.1-1.noarch\nxlib-1.0-1.i686\nxlib-1.1-1.noarch\n",
         "exit 0\nwkmod-1.1-1.noarch\nxlib-1.1-1.noarch\ndnf check: clean\n"},
    };
    for (const auto& row : expected) {
        SCOPED_TRACE(row.name);
        const auto step = [&](const char* what) -> const Step& { return steps[row.name + "-" + what]; };
        ASSERT_EQ(step("held").exitCode, 0) << step("held").err;
        EXPECT_EQ(step("held").out, row.held);
        EXPECT_EQ(step("asked").exitCode, 1) << step("asked").out;
        EXPECT_THAT(step("asked").out,
                    HasSubstr(message(row.key, {xlib, row.command, row.nopreun}) + " " + row.texts));
        EXPECT_EQ(step("told").out, row.command + "\nexit 1\n") << "rpm refuses the removal";
        EXPECT_EQ(step("after").out, row.after) << "nothing removed, no requirement unmet";
        if (!row.chosen.empty()) {
            EXPECT_EQ(step("chosen").out, row.chosen);
        }
        EXPECT_EQ(step("gone").exitCode, 0) << step("gone").err;
    }
}

// Two states an operator makes outside the installer, with no cut run
// recorded, as the operator lives them. First rpm holds the operator's own
// xlib 1.0 (i686) beside 1.1 (noarch): every command that would run a
// transaction (add, upgrade, remove, and the option syntax's install) is
// refused, naming the older version, and rpm is left as it was. Then, with
// xlib whole again, zarni-base 1.1 is put in with rpm, so that the product's
// own zarni-web 1.0, which requires zarni-base 1.0 exactly, misses what it
// requires (dnf check says so): the installation of release 1.1 is not
// answered "already installed" but refused naming zarni-web; an added
// component is installed, but the run fails naming zarni-web instead of
// saying the changes were applied; the upgrade to 1.1 upgrades zarni-web and
// completes, with dnf check clean.
TEST(RealDnfProgram, CommandsOverWhatWasChangedOutsideTheInstaller)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-outside");
    const std::string source = " --source \"$SOURCE\"";
    const std::string state = "rpm -qa 'zarni*' 'xlib*' | sort";
    const std::string checked = "; dnf check >/root/check 2>&1 && echo 'dnf check: clean' || cat /root/check";
    const std::string packages10 = "$CATALOGUE/zarni/1.0/redhat-9/1.0/";
    session.add("install", "kitwright install zarni 1.0.0 --preset Typical" + source);
    session.add("operator", "rpm -i " + packages10 + "xlib-1.0-1.i686.rpm && rpm -i " + packages10 +
                                "xlib-1.1-1.noarch.rpm && " + state);
    const char* const overDuplicates[][2] = {
        {"add", "kitwright add --components tools"},
        {"upgrade", "kitwright upgrade zarni-1.1"},
        {"remove", "kitwright remove --components web"},
        {"option-syntax",
         "kitwright --select-product-id zarni --select-release-current --install-component tools"},
    };
    for (const auto& road : overDuplicates) session.add(road[0], road[1] + source);
    session.add("untouched", state);
    session.add("outside", "rpm -e xlib-1.0-1.i686 && rpm -U --nodeps $CATALOGUE/zarni/1.1/redhat-9/1.1/"
                           "zarni-base-1.1.0-1.noarch.rpm && " + state + checked);
    session.add("install-outside", "kitwright install zarni 1.1.0 --preset Typical" + source);
    session.add("add-outside", "kitwright add --components dns" + source);
    session.add("added", state + checked);
    session.add("upgrade-outside", "kitwright upgrade zarni-1.1" + source);
    session.add("upgraded", state + checked);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    const std::string installed = "zarni-base-1.0.0-1.noarch\nzarni-web-1.0.0-1.noarch\n";
    const std::string duplicates = "xlib-1.0-1.i686\nxlib-1.1-1.noarch\n" + installed;
    ASSERT_EQ(steps["operator"].out, duplicates) << steps["operator"].err;
    const std::string held = message("err_rpm_duplicates_held", {"@", "@", "@"});
    for (const auto& road : overDuplicates) {
        SCOPED_TRACE(road[0]);
        const Step& step = steps[road[0]];
        EXPECT_EQ(step.exitCode, 1) << step.out << step.err;
        EXPECT_THAT(step.out + step.err, HasSubstr(held.substr(0, held.find('@')) + "xlib-1.0-1.i686."));
        EXPECT_THAT(step.out + step.err, Not(HasSubstr(message("install_ok"))));
    }
    EXPECT_EQ(steps["untouched"].out, duplicates) << "nothing of a refused command reached rpm";

    const std::string missing = "zarni-web-1.0.0-1.noarch has missing requires of zarni-base = 1.0.0-1";
    const std::string outside = "xlib-1.1-1.noarch\nzarni-base-1.1.0-1.noarch\nzarni-web-1.0.0-1.noarch\n";
    ASSERT_THAT(steps["outside"].out, HasSubstr(outside + missing + "\nError: Check discovered 1 problem(s)\n"));
    // zarni-web is older than the release whose zarni-base it requires: 'update' is what mends it.
    const std::string named =
        message("err_product_requires_missing", {"zarni-web-1.0.0-1.noarch (zarni-base = 1.0.0-1)",
                                                 message("err_requires_update", {"zarni-web-1.0.0-1.noarch"})});
    EXPECT_EQ(steps["install-outside"].exitCode, 1);
    EXPECT_THAT(steps["install-outside"].out + steps["install-outside"].err, HasSubstr(named));
    EXPECT_THAT(steps["install-outside"].out + steps["install-outside"].err,
                Not(HasSubstr(message("err_prod_ver_already_installed", {"1.1.0", "zarni"}))));
    EXPECT_EQ(steps["add-outside"].exitCode, 1);
    EXPECT_THAT(steps["add-outside"].out + steps["add-outside"].err, HasSubstr(named));
    EXPECT_THAT(steps["add-outside"].out + steps["add-outside"].err, Not(HasSubstr(message("install_ok"))));
    EXPECT_THAT(steps["added"].out, HasSubstr("zarni-dns-1.1.0-1.noarch\n"));
    EXPECT_THAT(steps["added"].out, HasSubstr("zarni-web-1.0.0-1.noarch\n" + missing + "\n"));
    EXPECT_EQ(steps["upgrade-outside"].exitCode, 0) << steps["upgrade-outside"].out << steps["upgrade-outside"].err;
    EXPECT_THAT(steps["upgrade-outside"].out + steps["upgrade-outside"].err, HasSubstr(message("install_ok")));
    EXPECT_THAT(steps["upgraded"].out, HasSubstr("zarni-web-1.1.0-1.noarch\ndnf check: clean\n"));
}

// What the product's own package requires of what is not the product's (a
// path, a package, a version of one: zarni-tools of demo-outside), removed
// with rpm -e --nodeps outside the installer, as the operator lives it. No
// command that changes nothing passes over it, and none of them sends the
// operator to 'update', which changes nothing here: each tells dnf's install
// of what is missing, in rpm's words. Run word for word once the installer
// has ended (answering dnf's question), it installs them from the system's
// repository; then the same commands pass and dnf check is clean.
TEST(RealDnfProgram, AMissingRequirementIsToldWithTheCommandThatInstallsIt)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-outside");
    const std::string source = " --source \"$SOURCE\"";
    const std::string state = "rpm -qa 'zarni*' zfile zname 'zver*' | sort";
    const std::string checked = "; dnf check >/root/check 2>&1 && echo 'dnf check: clean' || cat /root/check";
    session.add("system-repository", "cp $CATALOGUE/zarni/1.0/redhat-9/1.0/z[fnv]*.rpm /srv/el9 && "
                                     "rm -r /srv/el9/repodata && createrepo_c -q /srv/el9");
    session.add("install", "kitwright install zarni 1.0.0 --preset Typical" + source +
                               " && kitwright add --components tools" + source);
    session.add("removed", "rpm -e --nodeps zfile zname zver && " + state + checked);
    const char* const refused[][2] = {
        {"install", "kitwright install zarni 1.0.0 --preset Typical"},
        {"add", "kitwright add --components tools"},
        {"option-syntax", "kitwright --select-product-id zarni --select-release-current --install-component tools"},
        {"update", "kitwright update"},
    };
    for (const auto& road : refused)
        session.add(std::string("refused-") + road[0],
                    road[1] + source + " >/root/refused 2>&1; code=$?; cat /root/refused; exit $code");
    session.add("told", "told=$(sed -n \"s/.* run '\\(.*\\)'\\..*/\\1/p\" /root/refused); echo \"$told\"; "
                        "yes | sh -c \"$told\" >/root/told 2>&1; echo \"exit $?\"");
    session.add("mended-update", "kitwright update" + source);
    session.add("mended-add", "kitwright add --components tools" + source);
    session.add("mended", state + checked + "; ls /etc/yum.repos.d");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["system-repository"].exitCode, 0) << steps["system-repository"].err;
    ASSERT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    const std::string tools = "zarni-tools-1.0.0-1.noarch";
    ASSERT_THAT(steps["removed"].out,
                HasSubstr("zarni-base-1.0.0-1.noarch\nzarni-tools-1.0.0-1.noarch\nzarni-web-1.0.0-1.noarch\n" + tools +
                          " has missing requires of /opt/zfile/marker\n"));
    const std::string said = message(
        "err_product_requires_missing",
        {tools + " (/opt/zfile/marker), " + tools + " (zname), " + tools + " (zver = 1.1-1)",
         message("err_requires_install", {tools, "dnf install /opt/zfile/marker zname 'zver = 1.1-1'"})});
    for (const auto& road : refused) {
        SCOPED_TRACE(road[0]);
        const Step& step = steps[std::string("refused-") + road[0]];
        EXPECT_EQ(step.exitCode, 1) << step.out << step.err;
        EXPECT_THAT(step.out + step.err, HasSubstr(said));
        EXPECT_THAT(step.out + step.err, Not(HasSubstr("'update'")));
    }
    EXPECT_EQ(steps["told"].out, "dnf install /opt/zfile/marker zname 'zver = 1.1-1'\nexit 0\n");
    for (const char* name : {"mended-update", "mended-add"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(steps[name].exitCode, 0) << steps[name].out << steps[name].err;
        EXPECT_THAT(steps[name].out + steps[name].err, HasSubstr(message("components_allready_installed")));
    }
    EXPECT_EQ(steps["mended"].out, "zarni-base-1.0.0-1.noarch\nzarni-tools-1.0.0-1.noarch\nzarni-web-1.0.0-1.noarch\n"
                                   "zfile-1.0-1.noarch\nzname-1.0-1.noarch\nzver-1.1-1.noarch\ndnf check: clean\n"
                                   "el9-base.repo\n")
        << "what the told command installed came from the system's repository";
}

namespace {

// What the rows over the requirements of zarni-tools (test data demo-outside)
// start from, once `builds` changed the session's catalogue: Zarni 1.0
// installed, then its component tools.
std::string toolsAdded(const std::string& builds)
{
    return builds + " && kitwright install zarni 1.0.0 --preset Typical --source \"$SOURCE\" && "
                    "kitwright add --components tools --source \"$SOURCE\"";
}

}  // namespace

// What zarni-tools requires of what is not the product's (the path zfile
// owns), removed with rpm -e --nodeps where no enabled repository offers it
// any more (the operator had it from elsewhere; the test takes it out of the
// product's repository): dnf's install of it would fail ("Unable to find a
// match"), so no command is told, and the refusal names what is missing on
// every road that reads the installed state. Once the operator has put it back
// from where it came, the same command passes and dnf check is clean.
TEST(RealDnfProgram, ARequirementNoRepositoryOffersIsNamedWithNoCommand)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-outside");
    const std::string source = " --source \"$SOURCE\"";
    const std::string repository = "$CATALOGUE/zarni/1.0/redhat-9/1.0";
    const std::string state = "rpm -q zfile; dnf check >/root/check 2>&1 && echo 'dnf check: clean' || cat /root/check";
    const char* const roads[][2] = {
        {"add", "kitwright add --components tools"},
        {"update", "kitwright update"},
        {"install", "kitwright install zarni 1.0.0 --preset Typical"},
    };
    session.startFrom(toolsAdded("true"));
    session.add("removed", "mv " + repository + "/zfile-1.0-1.noarch.rpm /root/ && rm -r " + repository +
                               "/repodata && createrepo_c -q " + repository +
                               " && dnf clean all >/dev/null && rpm -e --nodeps zfile");
    for (const auto& road : roads) {
        session.add(road[0], road[1] + source + " >/root/ran 2>&1; code=$?; cat /root/ran; exit $code");
        session.add(std::string(road[0]) + "-told", demo::followToldCommand("/root/ran"));
    }
    session.add("refused-state", state);
    session.add("put-back", "rpm -i /root/zfile-1.0-1.noarch.rpm");
    session.add("again", std::string(roads[0][1]) + source);
    session.add("final-state", state);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["removed"].exitCode, 0) << steps["removed"].err;
    const std::string tools = "zarni-tools-1.0.0-1.noarch";
    const std::string said =
        message("err_product_requires_missing",
                {tools + " (/opt/zfile/marker)", message("err_requires_unoffered", {tools, "/opt/zfile/marker"})});
    for (const auto& road : roads) {
        SCOPED_TRACE(road[0]);
        const Step& ran = steps[road[0]];
        EXPECT_EQ(ran.exitCode, 1) << ran.out << ran.err;
        EXPECT_THAT(ran.out, HasSubstr(said));
        EXPECT_THAT(ran.out, Not(HasSubstr("dnf install"))) << "no install that finds nothing";
        EXPECT_EQ(steps[std::string(road[0]) + "-told"].out, "") << "no command told";
    }
    EXPECT_THAT(steps["refused-state"].out, HasSubstr("package zfile is not installed\n")) << "nothing changed";
    ASSERT_EQ(steps["put-back"].exitCode, 0) << steps["put-back"].err;
    EXPECT_EQ(steps["again"].exitCode, 0) << steps["again"].out << steps["again"].err;
    EXPECT_THAT(steps["again"].out + steps["again"].err, HasSubstr(message("components_allready_installed")));
    EXPECT_EQ(steps["final-state"].out, "zfile-1.0-1.noarch\ndnf check: clean\n");
}

// The same requirements of zarni-tools, removed with rpm -e --nodeps, where
// only the product's repository offers them (nothing is copied into the
// system's), as the operator lives it on every road that used to refuse. With
// the default builds that repository is the run's alone: dnf's install,
// told after the run, would find nothing, so the run installs them in its own
// transaction and says the changes were applied. With builds whose
// repository stays in the system (persistent_repo) dnf's install of them is
// told and works word for word. Either way the end is the same: what was
// missing installed, dnf check clean, no repository of the run left behind,
// and the same command run again is not refused over them.
TEST(RealDnfProgram, AMissingRequirementOnlyTheProductOffersIsMendedWordForWord)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    const std::string builds = "$CATALOGUE/zarni/1.0/redhat-9.build.inf3 $CATALOGUE/zarni/1.1/redhat-9.build.inf3";
    const std::string told = "dnf install /opt/zfile/marker zname 'zver = 1.1-1'";
    const struct {
        std::string name;
        std::string builds;  // run first
        bool toldToTheOperator;
        std::string repositories;
    } rows[] = {
        {"default builds", "true", false, "el9-base.repo\n"},
        {"persistent repository", "sed -i 's/^<build /<build persistent_repo=\"yes\" /' " + builds, true,
         "el9-base.repo\nzarni.repo\n"},
    };
    const char* const roads[][2] = {
        {"install", "kitwright install zarni 1.0.0 --preset Typical"},
        {"add", "kitwright add --components tools"},
        {"option-syntax", "kitwright --select-product-id zarni --select-release-current --install-component tools"},
        {"update", "kitwright update"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-outside");
        const std::string source = " --source \"$SOURCE\"";
        const std::string state = "rpm -qa 'zarni*' zfile zname 'zver*' | sort; "
                                  "dnf check >/root/check 2>&1 && echo 'dnf check: clean' || cat /root/check; "
                                  "ls /etc/yum.repos.d";
        // The builds change the session's own copy of the catalogue, after
        // the state the sessions of those builds share.
        session.startFrom(toolsAdded(row.builds));
        session.add("builds", row.builds);
        for (const auto& road : roads)
            demo::addMendingRoad(session, road[0], road[1] + source, "rpm -e --nodeps zfile zname zver", state);
        std::string skip;
        std::map<std::string, Step> steps = session.run(&skip);
        if (!skip.empty()) FAIL() << skip;

        ASSERT_EQ(steps["builds"].exitCode, 0) << steps["builds"].err;
        const std::string tools = "zarni-tools-1.0.0-1.noarch";
        const std::string said = message(
            "err_product_requires_missing",
            {tools + " (/opt/zfile/marker), " + tools + " (zname), " + tools + " (zver = 1.1-1)",
             message("err_requires_install", {tools, told})});
        for (const auto& road : roads) {
            SCOPED_TRACE(road[0]);
            const bool install = std::string(road[0]) == "install";
            demo::expectMendedRoad(
                steps, road[0],
                {row.toldToTheOperator ? told : "", said,
                 "zarni-base-1.0.0-1.noarch\nzarni-tools-1.0.0-1.noarch\nzarni-web-1.0.0-1.noarch\n"
                 "zfile-1.0-1.noarch\nzname-1.0-1.noarch\nzver-1.1-1.noarch\ndnf check: clean\n" +
                     row.repositories,
                 install ? message("err_prod_ver_already_installed", {"1.0.0", "zarni"})
                         : message("components_allready_installed"),
                 install});
        }
    }
}

namespace {

// The operator's plugin for Zarni 1.0 on the RPM family (demo-operator-exact).
demo::ExactDependant rpmPlugin()
{
    demo::ExactDependant family;
    family.demoOptions = std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-operator-exact";
    family.installPlugin = "rpm -i $CATALOGUE/zarni/1.0/redhat-9/1.0/opsplug-1.0-1.noarch.rpm";
    family.removePlugin = "rpm -e opsplug";
    family.state = "rpm -qa 'zarni*' 'libzarni*' 'opsplug*' | sort; "
                   "dnf check >/root/check 2>&1 && echo 'dnf check: clean' || cat /root/check";
    family.held = "libzarni-common-1.0.0-1.noarch\nopsplug-1.0-1.noarch\nzarni-base-1.0.0-1.noarch\n"
                  "zarni-web-1.0.0-1.noarch\ndnf check: clean\n";
    family.upgraded = "libzarni-common-1.0.0-1.noarch\nzarni-base-1.1.0-1.noarch\nzarni-bootstrap-1.1.0-1.noarch\n"
                      "zarni-web-1.1.0-1.noarch\ndnf check: clean\n";
    family.plugin = "opsplug-1.0-1.noarch";
    return family;
}

}  // namespace

// The operator's plugin requires zarni-base 1.0.0 exactly: dnf's solve would
// skip the upgrade and rpm keep 1.0, while the run said it applied the
// changes. Every road of the upgrade refuses before any change, naming the
// plugin; without it the upgrade goes through.
TEST(RealDnfProgram, AnOperatorsPackageRequiringTheInstalledVersionStopsTheUpgrade)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    demo::expectEveryUpgradeRoadRefused(rpmPlugin());
}

// With --force-remove-packages-tree the upgrade removes the plugin and says so.
TEST(RealDnfProgram, TheForcedUpgradeRemovesTheOperatorsPackageAndSaysSo)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    demo::expectForcedUpgradeRemovesThePlugin(rpmPlugin(), demo::kUpgradeRoads[0]);
}

TEST(RealDnfProgram, TheForcedUpgradeByTheOptionSyntaxRemovesTheOperatorsPackage)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    demo::expectForcedUpgradeRemovesThePlugin(rpmPlugin(), demo::kUpgradeRoads[1]);
}

TEST(RealDnfProgram, TheForcedUpgradeAnsweredInXmlRemovesTheOperatorsPackage)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    demo::expectForcedUpgradeRemovesThePlugin(rpmPlugin(), demo::kUpgradeRoads[2]);
}

// The transaction carried out is the one the program checked and showed, and
// it is the one dnf by hand (EL9's best=True) makes on the same state (test
// data demo-dnf-plan). One session, as an operator lives it: the system's
// repository offers the operator's packages and the dependencies, the operator
// installs some and excludes exdep 2 in dnf.conf; Zarni 1.1 installs with
// libzarni-common at the version zarni-base pins, below the newest its
// repository holds; each component then comes with its dependency at the
// version dnf by hand takes: cdep 1.0 beside the operator's opsc (2.0
// conflicts with it), opsdep 1.1 (pinned; 1.2 is newest), bdep 1.0 (2.0 is
// broken), newtool replacing oldtool (said), opskmod 4.0 with the oldest of
// the three install-only versions gone, exdep 1.0. Then the operator's own
// "dnf upgrade zarni-web" pulls newdep in, and the removal of web removes
// zarni-web and no more. Each run ends well, rpm holds what it planned, dnf
// check is clean, no failure flag is left.
TEST(RealDnfProgram, WhatRunsIsThePlanThatDnfByHandMakes)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-dnf-plan");
    const std::string source = " --source \"$SOURCE\"";
    const std::string offered = "$CATALOGUE/zarni/1.0/redhat-9/1.0/";
    // dnf by hand, as EL9 sets it, with the release's repository: what it
    // would install and remove, one "section name version" line each.
    const std::string byHand =
        "dnf --setopt=best=True --nogpgcheck --repofrompath=zarni,$CATALOGUE/zarni/1.1/redhat-9/1.1 "
        "--assumeno ";
    const std::string summary = " 2>&1 | awk '/^[A-Z][a-z ]*:$/ {s = $0} /^ [a-z]/ {print s, $1, $3} "
                                "/^ +replacing/ {print \"replacing\", $2, $3}'; true";
    const std::string state = "rpm -qa 'zarni*' 'libzarni*' 'ops*' cdep bdep oldtool newtool exdep newdep | sort; "
                              "dnf check && echo 'dnf check: clean'; "
                              "ls /var/kestavine/kitwright-installation-failure.flag 2>/dev/null; true";
    session.add("system", "cd " + offered + " && for name in opsc cdep opsdep opsuser bdep oldtool newtool opskmod "
                              "exdep newdep zarni-web-1.1.1; do cp $name-[0-9]*.rpm /srv/el9; done && "
                              "rm -r /srv/el9/repodata && createrepo_c -q /srv/el9 && "
                              "echo 'exclude=exdep-2*' >>/etc/dnf/dnf.conf");
    // oldtool by rpm: dnf would install newtool for it, which obsoletes it.
    session.add("operator", "rpm -i " + offered + "oldtool-1.0-1.noarch.rpm && "
                            "dnf install -q -y opsc opsdep-1.0 opsuser opskmod-1.0 && "
                            "dnf install -q -y opskmod-2.0 && dnf install -q -y opskmod-3.0");
    session.add("install-hand", byHand + "install zarni-base zarni-web zarni-mail-postfix" + summary);
    session.add("install", "kitwright install zarni 1.1.0 --preset Typical" + source);
    const char* const components[] = {"pconf", "ppin", "pbroken", "pobs", "pkmod", "pex"};
    for (const char* component : components) {
        session.add(std::string(component) + "-hand", byHand + "install zarni-" + component + summary);
        // The listing of the install-only name at its limit: the version the
        // run installs beside the others and the one it removes, as text and
        // as XML.
        if (std::string(component) == "pkmod")
            for (const char* form : {"", " --xml"})
                session.add(*form ? "pkmod-dry-xml" : "pkmod-dry",
                            "kitwright add --components pkmod --dry-run" + std::string(form) + source);
        // The replacement dnf makes, named as one in the XML listing too.
        if (std::string(component) == "pobs")
            session.add("pobs-dry-xml", "kitwright add --components pobs --dry-run --xml" + source);
        session.add(component, "kitwright add --components " + std::string(component) + source);
    }
    session.add("added", state);
    session.add("web-upgraded", "dnf upgrade -q -y zarni-web >/dev/null && rpm -q newdep");
    session.add("remove-hand", byHand + "remove zarni-web" + summary);
    session.add("remove", "kitwright remove --components web" + source);
    session.add("removed", state);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["system"].exitCode, 0) << steps["system"].err;
    ASSERT_EQ(steps["operator"].exitCode, 0) << steps["operator"].out << steps["operator"].err;
    const auto expectRan = [&](const std::string& name) {
        SCOPED_TRACE(name);
        const Step& ran = steps[name];
        EXPECT_EQ(ran.exitCode, 0) << ran.out << ran.err;
        EXPECT_THAT(ran.out + ran.err, HasSubstr(message("install_ok")));
    };
    EXPECT_THAT(steps["install-hand"].out, HasSubstr("Installing dependencies: libzarni-common 1.0.0-1\n"));
    expectRan("install");
    const struct {
        const char* component;
        std::vector<std::string> byHand;  // what dnf by hand takes
    } cases[] = {
        {"pconf", {"Installing dependencies: cdep 1.0-1\n"}},
        {"ppin", {"Upgrading: opsdep 1.1-1\n"}},
        {"pbroken", {"Installing dependencies: bdep 1.0-1\n"}},
        {"pobs", {"Installing: newtool 2.0-1\nreplacing oldtool.noarch 1.0-1\n"}},
        {"pkmod", {"Installing: opskmod 4.0-1\n", "Removing: opskmod 1.0-1\n"}},
        {"pex", {"Installing dependencies: exdep 1.0-1\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        for (const std::string& taken : c.byHand)
            EXPECT_THAT(steps[std::string(c.component) + "-hand"].out, HasSubstr(taken));
        expectRan(c.component);
    }
    EXPECT_THAT(steps["pobs"].out + steps["pobs"].err, HasSubstr(message("replacing_packages", {"oldtool-1.0-1.noarch"})));
    EXPECT_EQ(steps["pobs-dry-xml"].exitCode, 0) << steps["pobs-dry-xml"].err;
    const XmlLint obsoleted(steps["pobs-dry-xml"].out);
    EXPECT_EQ(obsoleted.complaints(), "") << steps["pobs-dry-xml"].out;
    EXPECT_EQ(obsoleted.attribute("//package[@name='oldtool']", "action"), "remove");
    EXPECT_EQ(obsoleted.attribute("//package[@name='oldtool']", "replaced"), "true");
    // dnf by hand removes opskmod 1.0 (above); the dry run lists that version.
    EXPECT_EQ(steps["pkmod-dry"].exitCode, 0) << steps["pkmod-dry"].err;
    EXPECT_THAT(steps["pkmod-dry"].out, HasSubstr("[R] opskmod-1.0-1.noarch\n"));
    // 4.0 goes beside 2.0 and 3.0: an install, as dnf says it, named as rpm names it.
    EXPECT_THAT(steps["pkmod-dry"].out, HasSubstr("[I] opskmod-4.0-1.noarch\n"));
    EXPECT_THAT(steps["pkmod-dry"].out, Not(HasSubstr("[R] opskmod-3.0")));
    EXPECT_EQ(steps["pkmod-dry-xml"].exitCode, 0) << steps["pkmod-dry-xml"].err;
    EXPECT_THAT(steps["pkmod-dry-xml"].out,
                HasSubstr("<package action=\"remove\" name=\"opskmod\" version=\"1.0\" release=\"1\""));
    EXPECT_THAT(steps["pkmod-dry-xml"].out,
                HasSubstr("<package action=\"install\" name=\"opskmod\" version=\"4.0\" release=\"1\""));
    const std::string kept = "opsc-1.0-1.noarch\nopsdep-1.1-1.noarch\nopskmod-2.0-1.noarch\nopskmod-3.0-1.noarch\n"
                             "opskmod-4.0-1.noarch\nopsuser-1.0-1.noarch\n";
    const std::string products = "zarni-base-1.1.0-1.noarch\nzarni-bootstrap-1.1.0-1.noarch\n"
                                 "zarni-mail-postfix-1.1.0-1.noarch\n"
                                 "zarni-pbroken-1.1.0-1.noarch\nzarni-pconf-1.1.0-1.noarch\nzarni-pex-1.1.0-1.noarch\n"
                                 "zarni-pkmod-1.1.0-1.noarch\nzarni-pobs-1.1.0-1.noarch\nzarni-ppin-1.1.0-1.noarch\n";
    EXPECT_EQ(steps["added"].out, "bdep-1.0-1.noarch\ncdep-1.0-1.noarch\nexdep-1.0-1.noarch\n"
                                  "libzarni-common-1.0.0-1.noarch\nnewtool-2.0-1.noarch\n" +
                                      kept + products + "zarni-web-1.1.0-1.noarch\ndnf check: clean\n");
    ASSERT_EQ(steps["web-upgraded"].out, "newdep-1.0-1.noarch\n") << steps["web-upgraded"].err;
    EXPECT_THAT(steps["remove-hand"].out, HasSubstr("Removing: zarni-web 1.1.1-1\n"));
    expectRan("remove");
    EXPECT_EQ(steps["removed"].out, "bdep-1.0-1.noarch\ncdep-1.0-1.noarch\nexdep-1.0-1.noarch\n"
                                    "libzarni-common-1.0.0-1.noarch\nnewdep-1.0-1.noarch\nnewtool-2.0-1.noarch\n" +
                                        kept + products + "dnf check: clean\n")
        << "zarni-web removed as asked; newdep, which nothing of the product asked for, kept";
}

// One road where the bootstrapper's transaction, carried out first, meets a
// name that the product's packages pin below its newest version (test data
// demo-boot-pin): `before` sets the root up (ending well on any version of
// the program), `change` is the run, `installed` what rpm then holds of the
// names the road looks at (`names`), `pinned` the name pinned with the one
// version ("version-release") the run installs and `newer` the one it must
// never install, `bootstrapper` the bootstrapper's package the run installs
// with it, and `post` what the components' "post" actions wrote.
struct BootstrapperRoad {
    const char* name;
    std::vector<std::string> before;
    std::string change;
    std::string bootstrapper;
    std::string names;
    std::string installed;
    std::string pinned;
    std::string version;
    std::string newer;
    std::string post;
};

void PrintTo(const BootstrapperRoad& road, std::ostream* out) { *out << road.name; }

class RealDnfProgramBootstrapper : public ::testing::TestWithParam<BootstrapperRoad> {};

// Each road ends as dnf by hand ends, in one transaction: exit 0 with
// "install_ok", the pinned version installed (the newer one at no time), dnf
// check clean, no failure flag, the "post" actions run, the release
// "currently installed" in `list`; and the dry run, as text and as XML,
// lists the pinned version alone, and the bootstrapper's package with it.
TEST_P(RealDnfProgramBootstrapper, TheBootstrappersTransactionKeepsToTheOnePlan)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    const BootstrapperRoad& road = GetParam();
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-boot-pin");
    const std::string source = " --source \"$SOURCE\"";
    for (std::size_t step = 0; step < road.before.size(); ++step)
        session.add("before-" + std::to_string(step), road.before[step]);
    session.add("dry", "kitwright " + road.change + " --dry-run" + source);
    session.add("dry-xml", "kitwright " + road.change + " --dry-run --xml" + source);
    session.add("change", "kitwright " + road.change + source);
    session.add("state", "rpm -q " + road.names + "; dnf check && echo 'dnf check: clean'; "
                         "ls /var/kestavine/kitwright-installation-failure.flag 2>/dev/null; true");
    session.add("post", "cat /var/log/zarni-post-actions");
    session.add("list", "kitwright list zarni" + source);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    for (std::size_t step = 0; step < road.before.size(); ++step) {
        const Step& before = steps["before-" + std::to_string(step)];
        ASSERT_EQ(before.exitCode, 0) << road.before[step] << "\n" << before.out << before.err;
    }
    const std::string pinned = road.pinned + "-" + road.version;
    const std::string newer = road.pinned + "-" + road.newer;
    const Step& dry = steps["dry"];
    EXPECT_EQ(dry.exitCode, 0) << dry.out << dry.err;
    EXPECT_THAT(dry.out, HasSubstr("[I] " + pinned + ".noarch\n"));
    EXPECT_THAT(dry.out, HasSubstr("[I] " + road.bootstrapper + ".noarch\n"));
    EXPECT_THAT(dry.out, Not(HasSubstr(newer)));
    const XmlLint xml(steps["dry-xml"].out);
    const std::string listed = "//package[@name='" + road.pinned + "']";
    EXPECT_EQ(xml.value("count(" + listed + ")"), "1") << steps["dry-xml"].out;
    EXPECT_EQ(xml.value("concat(" + listed + "/@action, ' ', " + listed + "/@version, '-', " + listed + "/@release)"),
              "install " + road.version)
        << steps["dry-xml"].out;
    const Step& change = steps["change"];
    EXPECT_EQ(change.exitCode, 0) << change.out << change.err;
    EXPECT_THAT(change.out + change.err, HasSubstr(message("install_ok")));
    EXPECT_THAT(change.out + change.err, Not(HasSubstr(newer))) << "installed at one version, changed again";
    EXPECT_EQ(steps["state"].out, road.installed + "dnf check: clean\n") << steps["state"].err;
    EXPECT_EQ(steps["post"].out, road.post);
    EXPECT_THAT(steps["list"].out,
                ::testing::ContainsRegex("\nzarni +zarni-1.1 +\\(Zarni 1.1\\) +\\(currently installed\\)\n"))
        << steps["list"].out;
}

namespace {

std::vector<BootstrapperRoad> bootstrapperRoads()
{
    const std::string product = "$CATALOGUE/zarni/1.1/redhat-9/1.1/";
    const std::string offered = "$CATALOGUE/zarni/1.0/redhat-9/1.0/";
    const std::string release = "zarni-base zarni-bootstrap zarni-bootpost libzarni-common";
    const std::string installed = "zarni-base-1.1.0-1.noarch\nzarni-bootstrap-1.1.0-1.noarch\n"
                                  "zarni-bootpost-1.1.0-1.noarch\nlibzarni-common-1.0.0-1.noarch\n";
    const std::string typical = "install zarni 1.1.0 --preset Typical --with bootpost";
    return {
        // The library is not installed yet: a fresh machine.
        {"Install", {}, typical, "zarni-bootstrap-1.1.0-1", release, installed, "libzarni-common", "1.0.0-1", "1.1.0-1", "bootpost\n"},
        // The library is new in the release.
        {"Upgrade", {"kitwright install zarni 1.0.0 --preset Typical --with bootpost --source \"$SOURCE\""},
         "upgrade zarni-1.1", "zarni-bootstrap-1.1.0-1", release, installed, "libzarni-common", "1.0.0-1", "1.1.0-1", "bootpost\n"},
        // The operator's repository offers the newer version of what a
        // component's bootstrapper package requires without a version; the
        // release goes over the library installed by hand at its pinned
        // version, which the bootstrapper then leaves as it is.
        {"OperatorsDependency",
         {"cd " + offered + " && cp opsboot-[0-9]*.rpm /srv/el9 && rm -r /srv/el9/repodata && "
          "createrepo_c -q /srv/el9",
          "rpm -i " + product + "libzarni-common-1.0.0-1.noarch.rpm",
          "kitwright " + typical + " --source \"$SOURCE\""},
         "add --components opsboot", "zarni-opsboot-1.1.0-1", "zarni-opsboot zarni-opspin opsboot",
         "zarni-opsboot-1.1.0-1.noarch\nzarni-opspin-1.1.0-1.noarch\nopsboot-1.0-1.noarch\n", "opsboot", "1.0-1",
         "2.0-1", "bootpost\nopsboot\n"},
    };
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(RealDnfProgram, RealDnfProgramBootstrapper, ::testing::ValuesIn(bootstrapperRoads()),
                         [](const ::testing::TestParamInfo<BootstrapperRoad>& info) { return info.param.name; });

// A plan of thousands of packages (test data demo-large-plan): the component
// scale's package requires the operator's perl-Scale-All, which requires
// 2,400 packages with names of real length, all in the operator's repository.
// Their plan lines, given to the helper as one shell string, made more than
// the 128 KiB Linux takes as one argument. The dry run and the run take the
// same road; each ends well, the dry run listing every package, the run
// installing what dnf by hand installs for the operator's package, with the
// component's own: exit 0, "install_ok", dnf check clean, no failure flag,
// and no line of the terminal holding the plan.
TEST(RealDnfProgram, APlanOfThousandsOfPackagesInstallsAsDnfByHand)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-large-plan");
    const std::string source = " --source \"$SOURCE\"";
    session.add("operator", "printf '[operator]\\nname=operator\\nbaseurl=file:///srv/catalogue/operator/redhat-9\\n"
                            "enabled=1\\ngpgcheck=0\\n' >/etc/yum.repos.d/operator.repo");
    session.add("install", "kitwright install zarni 1.1.0 --preset Typical" + source);
    session.add("before", "rpm -qa --qf '%{NAME}\\n' | sort >/root/before");
    session.add("hand", "dnf --assumeno install perl-Scale-All 2>&1 | awk '/^ [a-zA-Z]/ && $1 != \"Package\" {print $1}' | sort");
    session.add("dry", "kitwright add --components scale --dry-run" + source);
    session.add("change", "kitwright add --components scale" + source);
    session.add("added", "rpm -qa --qf '%{NAME}\\n' | sort | comm -13 /root/before -");
    session.add("state", "dnf check && echo 'dnf check: clean'; "
                         "ls /var/kestavine/kitwright-installation-failure.flag 2>/dev/null; true");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["operator"].exitCode, 0) << steps["operator"].err;
    ASSERT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    const std::string byHand = steps["hand"].out;
    ASSERT_THAT(byHand, HasSubstr("perl-Scale-Dependency-Generated-2400\n"));
    ASSERT_EQ(std::count(byHand.begin(), byHand.end(), '\n'), 2401) << byHand.substr(0, 2000);
    for (const char* name : {"dry", "change"}) {
        SCOPED_TRACE(name);
        const Step& ran = steps[name];
        EXPECT_EQ(ran.exitCode, 0) << ran.out.substr(0, 4000) << ran.err.substr(0, 4000);
        EXPECT_LT(demo::longestLine(ran.out + ran.err), 1000u);
    }
    const std::string dry = steps["dry"].out;
    EXPECT_THAT(dry, HasSubstr("[I] perl-Scale-Dependency-Generated-2400-5.32.1-480.el9.noarch\n"));
    EXPECT_THAT(dry, HasSubstr("[I] zarni-scale-1.1.0-1.noarch\n"));
    std::size_t listed = 0;
    for (std::size_t at = dry.find("[I] "); at != std::string::npos; at = dry.find("[I] ", at + 1)) ++listed;
    EXPECT_EQ(listed, 2402u);
    EXPECT_THAT(steps["change"].out + steps["change"].err, HasSubstr(message("install_ok")));
    std::vector<std::string> expected;
    std::istringstream handLines(byHand);
    for (std::string line; std::getline(handLines, line);) expected.push_back(line);
    expected.push_back("zarni-scale");
    std::sort(expected.begin(), expected.end());
    std::string expectedText;
    for (const std::string& name : expected) expectedText += name + "\n";
    EXPECT_EQ(steps["added"].out, expectedText) << "the package database holds what dnf by hand installs";
    EXPECT_EQ(steps["state"].out, "dnf check: clean\n");
}

// A product whose component huge (in no preset; test data demo-large-plan,
// components.many) names 4,000 packages, each a key package, none of them in
// a repository: 172 KB of names, past the 128 KiB one argument may hold. Its
// components are shown, its Typical installed, the installation updated and
// checked as a small product's: every question over the names (rpm's check of
// what the product's packages miss, dnf's "info" of the key packages) takes
// them as arguments, as rpm by hand takes them, so each command ends well
// (exit 0, no failure flag, no line of the terminal holding the names).
TEST(RealDnfProgram, AProductOfThousandsOfNamesIsShownInstalledAndUpdatedAsRpmChecksThemByHand)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--el9 --extra ") + testpaths::testDataDirectory() + "/drivers/demo-large-plan");
    demo::addLargeProductRoad(session);
    session.add("hand", "printf 'zarni-huge-module-%05d-of-a-large-product\\n' $(seq 1 4000) | "
                        "xargs rpm -V --nofiles --nodigest --nosignature --noscripts zarni-base zarni-web | "
                        "grep -c 'is not installed'");
    session.add("state", "rpm -q zarni-base zarni-web; "
                         "ls /var/kestavine/kitwright-installation-failure.flag 2>/dev/null; true");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    demo::expectLargeProductRoadEndsWell(steps);
    EXPECT_EQ(steps["hand"].out, "4000\n") << "rpm by hand takes the names as arguments";
    EXPECT_THAT(steps["state"].out, HasSubstr("zarni-base-1.1.0-1.noarch\nzarni-web-1.1.0-1.noarch\n"));
    EXPECT_THAT(steps["state"].out, Not(HasSubstr("failure.flag")));
}
