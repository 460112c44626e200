// The command line end to end with the real apt and dpkg (suite RealAptProgram,
// CTest label "e2e"): scripts/demo.sh runs the built program on the demo
// catalogue, whose signed repositories it serves on 127.0.0.1, inside a
// throw-away overlay of the cached Debian 12 root (private mount, PID and IPC
// namespaces), so nothing of this machine's package configuration is touched.

#include "common/SourceUrl.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TestPaths.h"
#include "tests/common/TypedHttpsForms.h"
#include "tests/installer/drivers/DemoSession.h"


#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;
using demo::expectDocument;
using demo::auditOf;
using demo::kDpkgState;
using demo::kHalfConfiguredJournaled;
using demo::killPointLogger;
using demo::kKillPointRemoved;
using demo::message;
using demo::Session;
using demo::Step;

TEST(RealAptProgram, QueriesAnswerAlikeInBothSyntaxes)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session;
    const std::string source = " --source \"$SOURCE\"";
    session.add("products", "kitwright list" + source);
    session.add("products-xml", "kitwright list --xml" + source);
    session.add("all", "kitwright list-all" + source);
    session.add("all-xml", "kitwright list-all --xml" + source);
    session.add("releases", "kitwright list zarni" + source);
    session.add("releases-xml", "kitwright list zarni --xml" + source);
    session.add("legacy-releases", "kitwright --select-product-id zarni --show-releases" + source);
    session.add("legacy-releases-xml",
                "kitwright --select-product-id zarni --show-releases --enable-xml-output" + source);
    session.add("components", "kitwright list zarni 1.1.0 --components" + source);
    session.add("components-xml", "kitwright list zarni 1.1.0 --components --xml" + source);
    session.add("legacy-components",
                "kitwright --select-product-id zarni --select-release-id zarni-1.1 --show-components" + source);
    session.add("apt-before", "find /etc/apt -type f | sort | xargs md5sum; md5sum /var/lib/dpkg/status");
    session.add("dry-run", "kitwright install zarni --preset Full --dry-run" + source);
    session.add("dry-run-xml", "kitwright install zarni --preset Full --dry-run --xml" + source);
    session.add("apt-after", "find /etc/apt -type f | sort | xargs md5sum; md5sum /var/lib/dpkg/status");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    for (const char* name : {"products", "all", "releases", "legacy-releases", "components", "legacy-components",
                             "dry-run"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(steps[name].exitCode, 0) << steps[name].out << steps[name].err;
    }
    EXPECT_THAT(steps["products"].out, HasSubstr("zarni"));
    EXPECT_THAT(steps["all"].out, HasSubstr("zarni-1.1"));
    EXPECT_EQ(steps["legacy-releases"].out, steps["releases"].out);
    EXPECT_EQ(steps["legacy-releases-xml"].out, steps["releases-xml"].out);
    EXPECT_EQ(steps["legacy-components"].out, steps["components"].out);
    EXPECT_THAT(steps["components"].out, HasSubstr("mail-postfix"));

    for (const char* name : {"products-xml", "all-xml", "releases-xml", "legacy-releases-xml", "components-xml",
                             "dry-run-xml"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(steps[name].exitCode, 0);
        expectDocument(steps[name], "ok");
    }
    EXPECT_EQ(XmlLint(steps["products-xml"].out).value("string(//product/@id)"), "zarni");
    EXPECT_EQ(XmlLint(steps["components-xml"].out).value("string(//release/@id)"), "zarni-1.1");
    EXPECT_EQ(XmlLint(steps["dry-run-xml"].out).value("count(//package[@name='zarni-base'])"), "1")
        << steps["dry-run-xml"].out;

    EXPECT_THAT(steps["dry-run"].out, HasSubstr("zarni-base"));
    EXPECT_EQ(steps["apt-after"].out, steps["apt-before"].out) << "a dry run leaves /etc/apt and dpkg as they were";
}

TEST(RealAptProgram, InstallsAndRefusesWhatCannotBeDone)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session;
    const std::string source = " --source \"$SOURCE\"";
    session.add("apt-before", "find /etc/apt -type f | sort | xargs md5sum; md5sum /var/lib/dpkg/status");
    session.add("bogus", "kitwright install --bogus" + source);
    session.add("conflict", "kitwright list --presets --sources" + source);
    session.add("retries", "kitwright --download-retry-count 0 --show-releases" + source);
    session.add("upgrade-missing", "kitwright upgrade zarni-1.1" + source);
    session.add("upgrade-missing-xml", "kitwright upgrade zarni-1.1 --xml" + source);
    session.add("apt-unchanged", "find /etc/apt -type f | sort | xargs md5sum; md5sum /var/lib/dpkg/status");
    session.add("install", "kitwright install zarni --preset Typical" + source);
    session.add("installed", "dpkg-query -W -f='${Package} ${Version}\\n' 'zarni-*' | sort");
    // The build's pre-examination ran, and what it printed is logged.
    session.add("examined", "grep -A2 'Examination executed \\[.*/examine/disk-space.sh' "
                            "/var/log/zarni/install/kitwright3.log | sed -n 's/.*\\] with code /code /p; "
                            "s/.*\\(free space below \\/\\):.*/\\1/p'");
    session.add("lists", "ls /etc/apt/sources.list.d");
    session.add("statistics", "find / -xdev -name kw_action_time.xml");
    session.add("again", "kitwright install zarni" + source);
    session.add("nothing-to-do", "kitwright add --components base" + source);
    session.add("remove-package", "kitwright --remove-package zarni-web" + source);
    session.add("removed", "dpkg-query -W -f='${Package} ${db:Status-Abbrev}\\n' zarni-web");
    // What zarni-base depends on, removed outside the installer: nothing to
    // install is then not "already installed", and no command that changes
    // nothing passes over it. The refusal tells apt-get's install of it, which
    // works word for word once the installer has ended; then the same commands
    // pass and dpkg and apt are clean.
    session.add("broken", "dpkg -r --force-depends libzarni-common >/dev/null 2>&1; kitwright add --components base" +
                              source);
    session.add("broken-install", "kitwright install zarni 1.1.0 --preset Typical" + source);
    session.add("broken-update", "kitwright update" + source + " >/root/update 2>&1; code=$?; cat /root/update; "
                                 "exit $code");
    session.add("told", "told=$(sed -n \"s/.* run '\\(.*\\)'\\..*/\\1/p\" /root/update); echo \"$told\"; "
                        "yes | sh -c \"$told\" >/root/told 2>&1; echo \"exit $?\"");
    session.add("mended-update", "kitwright update" + source);
    session.add("mended-add", "kitwright add --components base" + source);
    session.add("mended", "dpkg-query -W -f='${Package} ${db:Status-Abbrev}\\n' libzarni-common; dpkg --audit; "
                          "apt-get check -qq && echo 'apt-get check: clean'");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    const struct {
        const char* name;
        std::string text;
    } refusals[] = {
        {"bogus", "--bogus"},
        {"conflict", message("err_opt_conflict", {"presets", "sources"})},
        {"retries", message("err_retry_arg", {"--download-retry-count"})},
        {"upgrade-missing", message("err_prod_nocurrent", {"zarni"})},
        {"again", message("err_prod_ver_already_installed", {"1.1.0", "zarni"})},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        EXPECT_EQ(steps[refusal.name].exitCode, 1);
        EXPECT_THAT(steps[refusal.name].out + steps[refusal.name].err, HasSubstr(refusal.text));
    }
    EXPECT_EQ(steps["apt-unchanged"].out, steps["apt-before"].out) << "refused runs change nothing";
    EXPECT_EQ(steps["upgrade-missing-xml"].exitCode, 0) << "an XML answer tells the failure in the document";
    expectDocument(steps["upgrade-missing-xml"], "error");

    EXPECT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    EXPECT_THAT(steps["install"].err, HasSubstr(message("install_ok")));
    EXPECT_EQ(steps["installed"].out,
              "zarni-base 1.1.0-1\nzarni-bootstrap 1.1.0-1\nzarni-mail-postfix 1.1.0-1\nzarni-web 1.1.0-1\n");
    EXPECT_EQ(steps["examined"].out, "code 0\nfree space below /\n") << "the pre-examination passed";
    EXPECT_THAT(steps["lists"].out, Not(HasSubstr("tmp"))) << "the temporary list is gone";
    EXPECT_THAT(steps["statistics"].out, HasSubstr("kw_action_time.xml"));

    // Not 'update', which changes nothing here: apt-get's install of what is missing.
    const std::string told = message(
        "err_product_requires_missing",
        {"zarni-base (Depends: libzarni-common but it is not installed)",
         message("err_requires_install", {"zarni-base", "apt-get install libzarni-common"})});
    for (const char* name : {"broken", "broken-install", "broken-update"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(steps[name].exitCode, 1);
        EXPECT_THAT(steps[name].out + steps[name].err, HasSubstr(told));
    }
    EXPECT_EQ(steps["told"].out, "apt-get install libzarni-common\nexit 0\n");
    for (const char* name : {"mended-update", "mended-add"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(steps[name].exitCode, 0) << steps[name].out << steps[name].err;
        EXPECT_THAT(steps[name].err, HasSubstr(message("components_allready_installed")));
    }
    EXPECT_EQ(steps["mended"].out, "libzarni-common ii \napt-get check: clean\n") << "dpkg --audit said nothing";

    EXPECT_EQ(steps["nothing-to-do"].exitCode, 0) << steps["nothing-to-do"].err;
    EXPECT_THAT(steps["nothing-to-do"].err, HasSubstr(message("components_allready_installed")));
    EXPECT_EQ(steps["remove-package"].exitCode, 0) << steps["remove-package"].err;
    EXPECT_THAT(steps["removed"].out, Not(HasSubstr("ii"))) << steps["removed"].out;
}

// Package names to remove, as an operator (or a script) gives them, on a root
// with Zarni installed (Typical), as text and as XML: an empty or blank name is
// refused as the incorrect value it is; a name that is neither installed nor
// offered by the sources, or no package name at all (a pattern apt would
// expand, an architecture that is no word of dpkg's), is refused naming it,
// with the command that lists the installed packages, which works word for
// word; beside a known name it is told and the rest goes on; a known package
// that is not installed, or not of the architecture named ("name:arch", read
// as dpkg reads it), is told so. Only an installed package reaches apt-get's
// install (dry or real), with the architecture named, and a run that removes
// nothing never says "already installed". A word apt-get would read as an
// option reaches it neither, and no pattern reaches apt-cache. apt-get and
// apt-cache are wrapped to record their calls, each word followed by a blank.
TEST(RealAptProgram, PackageRemovalsTakeOnlyPackagesTheyKnow)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/demo-rename");
    const std::string source = " --source \"$SOURCE\"";
    const std::string installed = "dpkg-query -W -f='${binary:Package} ${db:Status-Abbrev}\\n' 'zarni-*' libkwx "
                                  "libkwy opsa opsb 2>/dev/null | sort";
    session.add("install", "kitwright install zarni --preset Typical" + source);
    // The operator's own: libkwx (Multi-Arch: same) for amd64 and i386,
    // libkwy (Multi-Arch: same) for the foreign i386 and armhf only, opsa and
    // opsb.
    session.add("operators", std::string(demo::kOperatorDebs) +
                                 "dpkg --add-architecture i386 && dpkg --add-architecture armhf && "
                                 "operatorDeb libkwx 1.0-1 amd64 'Multi-Arch: same' && "
                                 "operatorDeb libkwx 1.0-1 i386 'Multi-Arch: same' && "
                                 "operatorDeb libkwy 1.0-1 i386 'Multi-Arch: same' && "
                                 "operatorDeb libkwy 1.0-1 armhf 'Multi-Arch: same' && operatorDeb opsa 1.0 amd64 && "
                                 "operatorDeb opsb 1.0 amd64 && dpkg -i /srv/ops/*.deb >/dev/null");
    for (const char* tool : {"apt-get", "apt-cache"})
        session.add(std::string("wrap-") + tool,
                    std::string("printf '#!/bin/sh\\necho \"$* \" >>/root/") + tool + "-calls\\nexec /usr/bin/" + tool +
                        " \"$@\"\\n' >/usr/local/sbin/" + tool + " && chmod 755 /usr/local/sbin/" + tool);
    session.add("before", installed);
    // The listing of that removal shows the architecture apt acts on.
    session.add("multi-arch-shown",
                "kitwright --select-product-id zarni --remove-package libkwx --show-packages" + source);
    // The command the refusal tells, run word for word.
    session.add("told", "kitwright --select-product-id zarni --remove-package zarni-dnss" + source +
                            " >/root/refused 2>&1; told=$(sed -n \"s/.* Run '\\([^']*\\)' .*/\\1/p\" /root/refused); "
                            "echo \"$told\"; sh -c \"$told\" | grep -c '^ii  zarni-base '");
    const std::string listed = "dpkg -l";
    const std::string advice = message("err_pkgs_not_found", {"zarni-dnss", listed});
    const std::string xml = " --enable-xml-output --no-daemon";
    const auto notFound = [&](const std::string& word) { return message("err_pkgs_not_found", {word, listed}); };
    const auto notInstalled = [](const std::string& word) {
        return message("pkgs_not_installed_not_removed", {word});
    };
    const auto foreignOnly = [](const std::string& word, const std::string& forms) {
        return message("err_pkg_foreign_only", {word, forms});
    };
    const struct Case {
        const char* name;
        std::string arguments;
        int exitCode;
        std::string refusal;  // on standard output (as XML, the error message); empty: none
        std::string told;     // on the console; empty: nothing
        std::string removed;  // the package removed; empty: none
        std::string reached;  // the word of apt-get's install that removes it; empty: NAME-
        std::string before = {};  // commands run before the row; empty: none
    } cases[] = {
        {"empty", "--remove-package ''", 1, message("err_param_invalid", {"--remove-package", ""}), "", "", ""},
        {"empty-xml", "--remove-package ''" + xml, 0, message("err_param_invalid", {"--remove-package", ""}), "",
         "", ""},
        {"blank", "--remove-package ' '", 1, message("err_param_invalid", {"--remove-package", " "}), "", "", ""},
        {"blank-xml", "--remove-package ' '" + xml, 0, message("err_param_invalid", {"--remove-package", " "}), "",
         "", ""},
        {"unknown", "--remove-package zarni-dnss", 1, advice, "", "", ""},
        {"unknown-xml", "--remove-package zarni-dnss" + xml, 0, advice, "", "", ""},
        {"option-word", "--remove-package=-oAPT::Get::Simulate=true", 1, notFound("-oAPT::Get::Simulate=true"), "",
         "", ""},
        {"unknown-beside-known", "--remove-package zarni-dnss --remove-package zarni-dns", 0, "",
         "Warning: " + advice + "\n" + notInstalled("zarni-dns"), "", ""},
        {"not-installed", "--remove-package zarni-dns", 0, "", notInstalled("zarni-dns"), "", ""},
        {"not-installed-xml", "--remove-package zarni-dns" + xml, 0, "", "", "", ""},
        // apt's own form, read as dpkg reads it: the installed architecture
        // itself, "all" only for an "Architecture: all" package; apt's "any"
        // and "native" as apt reads them, the installed package apt acts on,
        // which apt-get then gets by its architecture.
        {"arch-other", "--remove-package zarni-web:i386", 0, "", notInstalled("zarni-web:i386"), "", ""},
        {"arch-all", "--remove-package zarni-web:all", 0, "", notInstalled("zarni-web:all"), "", ""},
        {"arch-any-xml", "--remove-package opsa:any" + xml, 0, "", "", "opsa", "opsa:amd64-"},
        {"arch-native", "--remove-package opsb:native", 0, "", "", "opsb", "opsb:amd64-"},
        // A Multi-Arch: same package on two architectures, by its bare name:
        // the native one, which apt acts on, is planned, removed and judged;
        // the other stays.
        {"multi-arch", "--remove-package libkwx", 0, "", "", "libkwx:amd64", "libkwx:amd64-"},
        // A name installed for foreign architectures only. Installed twice,
        // dpkg refuses the bare name and apt picks one by its order of
        // architectures: refused, naming what to give instead ("any" alike).
        // Installed once it is what apt and dpkg act on, and apt-get gets it
        // by its architecture; but where a source offers the native package,
        // apt reads the bare name as that one, not installed: refused too.
        {"foreign-several", "--remove-package libkwy", 1, foreignOnly("libkwy", "libkwy:armhf, libkwy:i386"), "",
         "", ""},
        {"foreign-several-any-xml", "--remove-package libkwy:any" + xml, 0,
         foreignOnly("libkwy:any", "libkwy:armhf, libkwy:i386"), "", "", ""},
        {"foreign-named", "--remove-package libkwy:armhf", 0, "", "", "libkwy:armhf", "libkwy:armhf-"},
        {"foreign-one", "--remove-package libkwy", 0, "", "", "libkwy:i386", "libkwy:i386-"},
        {"foreign-native-offered", "--remove-package libkwx", 1, foreignOnly("libkwx", "libkwx:i386"), "", "", "",
         "operatorRepository && apt-get update -qq >/dev/null 2>&1 && "},
        // "any" as apt reads it: the bare name, here the native package a
        // source offers, which is not installed.
        {"foreign-native-offered-any", "--remove-package libkwx:any", 1, foreignOnly("libkwx:any", "libkwx:i386"),
         "", "", ""},
        {"arch-no-word", "--remove-package 'zarni-web:;id'", 1, notFound("zarni-web:;id"), "", "", ""},
        {"arch-no-word-xml", "--remove-package 'zarni-web:;id'" + xml, 0, notFound("zarni-web:;id"), "", "", ""},
        {"arch-installed", "--remove-package zarni-bootstrap:amd64", 0, "", "", "zarni-bootstrap",
         "zarni-bootstrap:amd64-"},
        // Patterns apt would expand into the installed packages.
        {"glob", "--remove-package 'zarni-*'", 1, notFound("zarni-*"), "", "", ""},
        {"glob-xml", "--remove-package 'zarni-*'" + xml, 0, notFound("zarni-*"), "", "", ""},
        {"glob-one", "--remove-package 'zarni-we?'", 1, notFound("zarni-we?"), "", "", ""},
        {"regex", "--remove-package 'zarni-web.*'", 1, notFound("zarni-web.*"), "", "", ""},
        {"regex-name", "--remove-package 'zarni-we.'", 1, notFound("zarni-we."), "", "", ""},
        {"pattern-short", "--remove-package '~nzarni'", 1, notFound("~nzarni"), "", "", ""},
        {"pattern", "--remove-package '?name(zarni-web)'", 1, notFound("?name(zarni-web)"), "", "", ""},
        {"installed-xml", "--remove-package zarni-mail-postfix" + xml, 0, "", "", "zarni-mail-postfix", ""},
        {"installed", "--remove-package zarni-web", 0, "", "", "zarni-web", ""},
        // No option takes package names to install.
        {"install-package", "--install-package zarni-dns", 1, "unrecognized option '--install-package'", "", "", ""},
    };
    for (const Case& c : cases) {
        session.add(c.name, std::string(demo::kOperatorDebs) + c.before +
                                "rm -f /root/apt-get-calls /root/apt-cache-calls; PATH=/usr/local/sbin:$PATH "
                                "kitwright --select-product-id zarni " + c.arguments + source);
        session.add(std::string(c.name) + "-after", "cat /root/apt-get-calls 2>/dev/null; echo apt-cache; "
                                                    "cat /root/apt-cache-calls 2>/dev/null; echo installed; " +
                                                        installed);
    }
    // What apt itself makes of those words on that state.
    session.add("apt-reads-any", "for word in libkwx- libkwx:any-; do apt-get -s install $word | grep -i libkwx; done");
    // No run above left the failure flag, nor a release read as cut.
    session.add("uncut", "ls /var/kestavine/kitwright-installation-failure.flag 2>&1; kitwright list zarni" + source);
    // The operator's oldtool, and newtool in the operator's repository, which
    // takes its place as Debian renames a package (Breaks, Replaces and
    // Provides oldtool); zarni-dns requires newtool (test data demo-rename).
    session.add("rename-setup",
                std::string(demo::kOperatorDebs) +
                    "operatorDeb oldtool 1.0 all && dpkg -i /srv/ops/oldtool_1.0_all.deb >/dev/null && "
                    "operatorDeb newtool 2.0 all 'Breaks: oldtool (<< 2.0)' 'Replaces: oldtool (<< 2.0)' "
                    "'Provides: oldtool (= 2.0)' && operatorRepository");
    session.add("rename-dry-xml", "kitwright add zarni --components dns --dry-run --xml" + source);
    session.add("rename", "kitwright add zarni --components dns" + source);
    session.add("rename-after",
                "dpkg-query -W -f='${binary:Package} ${db:Status-Abbrev}${Version}\\n' newtool zarni-dns; "
                "dpkg-query -W -f='${db:Status-Abbrev}' oldtool | grep -q '^.i' || echo 'oldtool gone'; "
                "echo audit; dpkg --audit; apt-get check -qq && echo 'apt-get check: clean'; "
                "ls /var/kestavine/kitwright-installation-failure.flag 2>&1");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;
    ASSERT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    ASSERT_EQ(steps["operators"].exitCode, 0) << steps["operators"].err;
    EXPECT_EQ(steps["told"].out, listed + "\n1\n") << steps["told"].err;

    EXPECT_THAT(steps["multi-arch-shown"].out, HasSubstr(". [R] libkwx-1.0-1.amd64\n"));
    EXPECT_THAT(steps["multi-arch-shown"].out, Not(HasSubstr("[R] libkwx-1.0-1.i386")));
    EXPECT_EQ(steps["apt-reads-any"].out, "Package 'libkwx' is not installed, so not removed. Did you mean 'libkwx:i386'?\n"
                                          "Package 'libkwx' is not installed, so not removed. Did you mean 'libkwx:i386'?\n");
    const Step& uncut = steps["uncut"];
    EXPECT_THAT(uncut.out, HasSubstr("No such file or directory")) << "no flag left";
    EXPECT_THAT(uncut.out + uncut.err, Not(HasSubstr(Messages::get("release_run_cut"))));

    // The rename is a replacement, told as such: not refused, nothing else
    // removed, dpkg and apt clean.
    const Step& rename = steps["rename"];
    EXPECT_EQ(rename.exitCode, 0) << rename.out << rename.err;
    EXPECT_THAT(rename.out + rename.err, HasSubstr(message("replacing_package", {"oldtool-1.0.all", "newtool-2.0.all"})));
    EXPECT_THAT(rename.out + rename.err, HasSubstr(message("install_ok")));
    // The XML listing names it as the replacement it is, still a removal.
    const XmlLint renameXml(steps["rename-dry-xml"].out);
    EXPECT_EQ(renameXml.complaints(), "") << steps["rename-dry-xml"].out;
    EXPECT_EQ(renameXml.attribute("//package[@name='oldtool']", "action"), "remove");
    EXPECT_EQ(renameXml.attribute("//package[@name='oldtool']", "replaced"), "true");
    EXPECT_EQ(renameXml.attribute("//package[@name='oldtool']", "replaced_by"), "newtool-2.0.all");
    EXPECT_THAT(rename.out + rename.err, Not(HasSubstr("oldtool 1.0"))) << "one form for every record";
    EXPECT_EQ(steps["rename-after"].out,
              "newtool ii 2.0\n"
              "zarni-dns ii 1.1.0-1\n"
              "oldtool gone\n"
              "audit\n"
              "apt-get check: clean\n"
              "ls: cannot access '/var/kestavine/kitwright-installation-failure.flag': No such file or directory\n");

    std::string present = steps["before"].out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Step& run = steps[c.name];
        const std::string& after = steps[std::string(c.name) + "-after"].out;
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        if (c.arguments.find(xml) != std::string::npos) {
            const XmlLint document(run.out);
            EXPECT_EQ(document.complaints(), "") << run.out;
            EXPECT_EQ(document.attribute("/kitwright", "status"), c.refusal.empty() ? "ok" : "error") << run.out;
            EXPECT_EQ(document.attribute("/kitwright", "error_message"), c.refusal.empty() ? "" : c.refusal + "\n");
        } else if (!c.refusal.empty()) {
            EXPECT_THAT(run.out + run.err, HasSubstr(c.refusal));
        }
        if (!c.told.empty()) {
            EXPECT_THAT(run.err, HasSubstr(c.told + "\n"));
        }
        if (c.exitCode == 0 && c.refusal.empty() && c.told.empty() && c.removed.empty() &&
            c.arguments.find(xml) == std::string::npos)
            ADD_FAILURE() << "a row that says nothing";
        EXPECT_THAT(run.out + run.err, Not(HasSubstr(message("components_allready_installed"))));
        EXPECT_THAT(run.out + run.err, Not(HasSubstr("internal error")));

        const std::string calls = after.substr(0, after.find("apt-cache\n"));
        const std::string cacheCalls =
            after.substr(after.find("apt-cache\n") + 10, after.find("installed\n") - after.find("apt-cache\n") - 10);
        const std::string state = after.substr(after.find("installed\n") + 10);
        // No word apt would expand reaches its policy.
        std::istringstream cacheLines(cacheCalls);
        for (std::string line; std::getline(cacheLines, line);)
            if (line.compare(0, 7, "policy ") == 0) {
                for (const char* pattern : {"*", "?", "~", "zarni-we. "}) EXPECT_THAT(line, Not(HasSubstr(pattern)));
            }
        if (c.removed.empty()) {
            EXPECT_THAT(calls, Not(HasSubstr("install"))) << "nothing reached apt-get's install";
            EXPECT_EQ(state, present) << "nothing changed";
        } else {
            const std::string reached = c.reached.empty() ? c.removed + "-" : c.reached;
            EXPECT_THAT(calls, HasSubstr(" install ")) << calls;
            EXPECT_THAT(calls, HasSubstr(" " + reached + " ")) << calls;
            EXPECT_THAT(state, Not(HasSubstr(c.removed + " ii"))) << "removed";
            // Nothing else went.
            const auto others = [&](const std::string& list) {
                std::string kept;
                std::istringstream lines(list);
                for (std::string line; std::getline(lines, line);)
                    if (line.compare(0, c.removed.size() + 1, c.removed + " ") != 0) kept += line + "\n";
                return kept;
            };
            EXPECT_EQ(others(state), others(present));
            present = state;
        }
    }
}

// One session in the order an operator lives it, with the trouble package of
// tests/data/drivers/demo-trouble: a build whose key is not the repository's
// is refused; install 1.0; the upgrade to 1.1 with zarni-web's package gone
// from the repository, twice: the first puts the bootstrapper's package in
// and fails, the second fails changing nothing more, and both end saying the
// software may not work (the second that the earlier installation is still
// unfinished and what to run), not that nothing changed; the package back,
// the upgrade to 1.1 completes it; an installation whose postinst fails, the
// next run recovering it, a removal. Every result is read from dpkg, gpg and
// the files, not from the installer's words.
TEST(RealAptProgram, InstallUpgradeFailRecoverAndRemove)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/demo-trouble");
    const std::string source = " --source \"$SOURCE\"";
    // The packages dpkg knows, by name.
    const std::string packages = "dpkg-query -W -f='${Package} ${db:Status-Abbrev}${Version}\\n' zarni-base zarni-web "
                                 "libzarni-common zarni-trouble zarni-dns 2>/dev/null";
    const std::string aptFiles = "find /etc/apt -type f | sort | xargs md5sum";
    const std::string statistics = "cat /var/log/zarni/install/kw_action_time.xml";
    const std::string flag = "ls /var/kestavine/kitwright-installation-failure.flag 2>/dev/null; true";
    const std::string build = "$CATALOGUE/zarni/1.1/debian-12.build.inf3";
    // The 1.1 build given the key of the 1.0 repository.
    session.add("apt-before", aptFiles);
    session.add("wrong-key", "cp " + build + " /root/build && { sed '/<gpg_public_key>/,$d' /root/build; "
                             "printf '<gpg_public_key>%s</gpg_public_key>\\n</build>\\n' "
                             "\"$(cat $CATALOGUE/zarni/debian-12/1.0/key.asc)\"; } >" + build +
                             " && kitwright install zarni 1.1.0 --preset Typical --dry-run" + source);
    session.add("after-wrong-key", aptFiles + "; cp /root/build " + build);
    session.add("install", "kitwright install zarni 1.0.0 --preset Typical" + source);
    session.add("installed", packages);
    session.add("list", "ls /etc/apt/sources.list.d; sed \"s|$SOURCE|SOURCE/|\" /etc/apt/sources.list.d/zarni.list");
    session.add("leftovers", "find / -xdev -name '*.kw_back'; " + flag +
                                 "; grep -c 'Install command successfully completed' /var/log/zarni/install/kitwright3.log");
    session.add("keyring", "stat -c %a /etc/apt/keyrings/zarni.gpg; gpg --show-keys /etc/apt/keyrings/zarni.gpg "
                           "2>/dev/null | grep -c 'uid.*Zarni Test Packages <packages@zarni.example>'");
    session.add("architectures", "dpkg --print-foreign-architectures");
    session.add("statistics-install", statistics);
    // The served package goes, and comes back whatever the run did.
    const std::string web = "zarni/debian-12/1.1/pool/zarni-web_1.1.0-1_amd64.deb";
    const std::string withoutWeb = "mv $CATALOGUE/" + web + " /root/ && kitwright upgrade zarni-1.1" + source +
                                   "; code=$?; mv /root/zarni-web_1.1.0-1_amd64.deb $CATALOGUE/" + web + "; exit $code";
    session.add("upgrade-without-web", withoutWeb);
    session.add("after-upgrade-without-web", packages + " zarni-bootstrap; " + flag);
    session.add("upgrade-without-web-again", withoutWeb);
    session.add("after-upgrade-without-web-again", packages + " zarni-bootstrap; " + flag);
    session.add("upgrade", "kitwright upgrade zarni-1.1" + source);
    session.add("upgraded", packages);
    session.add("list-upgraded", "sed \"s|$SOURCE|SOURCE/|\" /etc/apt/sources.list.d/zarni.list");
    session.add("statistics-upgrade", statistics);
    session.add("before-failure", aptFiles);
    session.add("failing", "touch /etc/zarni-trouble && kitwright add --components trouble" + source);
    session.add("after-failure", aptFiles + "; " + flag + "; dpkg --audit | grep '^ ' | awk '{print $1}'");
    session.add("list-failed", "kitwright list zarni" + source);
    session.add("recover", "rm /etc/zarni-trouble && kitwright add --components dns" + source);
    session.add("recovery-logged", "for line in \"running 'dpkg --configure -a' once\" "
                                   "'WARNING: Failure of previous installation was detected!'; do "
                                   "grep -c \"$line\" /var/log/zarni/install/kitwright3.log; done");
    session.add("recovered", packages + "; " + flag + "; dpkg --audit");
    session.add("list-recovered", "kitwright list zarni" + source);
    session.add("remove", "kitwright remove --components web" + source);
    session.add("removed", packages);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    EXPECT_EQ(steps["wrong-key"].exitCode, 1) << steps["wrong-key"].out << steps["wrong-key"].err;
    EXPECT_EQ(steps["after-wrong-key"].out, steps["apt-before"].out) << "the refused run put every file back";

    EXPECT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    EXPECT_EQ(steps["installed"].out, "libzarni-common ii 1.0.0-1\nzarni-base ii 1.0.0-1\nzarni-web ii 1.0.0-1\n");
    EXPECT_EQ(steps["list"].out, "zarni.list\n## Persistent repositories for Zarni Products.\n"
                                 "deb [signed-by=/etc/apt/keyrings/zarni.gpg] SOURCE/zarni/debian-12/1.0 bookworm main")
        << "only the persistent list stays, with its exact lines";
    EXPECT_EQ(steps["leftovers"].out, "1\n") << "no backup and no failure flag left; the success logged";
    EXPECT_EQ(steps["keyring"].out, "644\n1\n");
    EXPECT_EQ(steps["architectures"].out, "i386\n") << "the root had none; the run added it";
    EXPECT_THAT(steps["statistics-install"].out, HasSubstr("status=\"success\""));
    EXPECT_THAT(steps["statistics-install"].out, HasSubstr("<release version=\"\" new_version=\"zarni-1.0\""));

    // A run that changed the product says so; so does one over it that
    // changed nothing more: the installation is still unfinished.
    const std::string cut = "libzarni-common ii 1.0.0-1\nzarni-base ii 1.0.0-1\nzarni-bootstrap ii 1.1.0-1\n"
                            "zarni-web ii 1.0.0-1\n/var/kestavine/kitwright-installation-failure.flag\n";
    for (const char* name : {"upgrade-without-web", "upgrade-without-web-again"}) {
        SCOPED_TRACE(name);
        const Step& failed = steps[name];
        EXPECT_EQ(failed.exitCode, 1) << failed.out << failed.err;
        EXPECT_THAT(failed.out + failed.err, HasSubstr(message("error_sys_broken")));
        EXPECT_THAT(failed.out + failed.err, Not(HasSubstr(message("error_sys_unchanged"))));
        EXPECT_EQ(steps[std::string("after-") + name].out, cut);
    }
    EXPECT_THAT(steps["upgrade-without-web"].out + steps["upgrade-without-web"].err,
                Not(HasSubstr(message("error_sys_still_unfinished"))));
    EXPECT_THAT(steps["upgrade-without-web-again"].out + steps["upgrade-without-web-again"].err,
                HasSubstr(message("completing_unfinished_installation")));
    EXPECT_THAT(steps["upgrade-without-web-again"].out + steps["upgrade-without-web-again"].err,
                HasSubstr(message("error_sys_still_unfinished")));

    EXPECT_EQ(steps["upgrade"].exitCode, 0) << steps["upgrade"].out << steps["upgrade"].err;
    EXPECT_EQ(steps["upgraded"].out, "libzarni-common ii 1.0.0-1\nzarni-base ii 1.1.0-1\nzarni-web ii 1.1.0-1\n");
    EXPECT_EQ(steps["list-upgraded"].out, "## Persistent repositories for Zarni Products.\n"
                                          "deb [signed-by=/etc/apt/keyrings/zarni.gpg] SOURCE/zarni/debian-12/1.1 "
                                          "bookworm main");
    EXPECT_THAT(steps["statistics-upgrade"].out,
                HasSubstr("<release version=\"zarni-1.0\" new_version=\"zarni-1.1\" mode=\"upgrade\""));
    EXPECT_THAT(steps["statistics-upgrade"].out,
                HasSubstr("<component name=\"zarni/base\" mode=\"U\" from=\"1.0.0-1\" to=\"1.1.0-1\""));

    EXPECT_EQ(steps["failing"].exitCode, 1);
    EXPECT_THAT(steps["failing"].out + steps["failing"].err, HasSubstr(message("err_debinstall")));
    EXPECT_EQ(steps["after-failure"].out, steps["before-failure"].out +
                                              "/var/kestavine/kitwright-installation-failure.flag\nzarni-trouble\n")
        << "lists and keyring byte for byte as before, the flag set, dpkg naming only that package";

    // While the flag stays, the installed release is not said to be installed.
    EXPECT_EQ(steps["list-failed"].exitCode, 0) << steps["list-failed"].err;
    EXPECT_THAT(steps["list-failed"].out, HasSubstr("zarni-1.1 "));
    EXPECT_THAT(steps["list-failed"].out, HasSubstr("(" + message("release_run_cut") + ")\n"));
    EXPECT_THAT(steps["list-failed"].out, Not(HasSubstr("currently installed")));

    EXPECT_EQ(steps["recover"].exitCode, 0) << steps["recover"].out << steps["recover"].err;
    // The post actions ran for all in each run over the flag: the second
    // upgrade without zarni-web, the upgrade, and this one.
    EXPECT_EQ(steps["recovery-logged"].out, "1\n3\n") << "dpkg recovered, the post actions run for all";
    EXPECT_EQ(steps["recovered"].out, "libzarni-common ii 1.0.0-1\nzarni-base ii 1.1.0-1\nzarni-dns ii 1.1.0-1\n"
                                      "zarni-trouble ii 1.1.0-1\nzarni-web ii 1.1.0-1\n")
        << "the flag gone and dpkg clean";
    EXPECT_THAT(steps["list-recovered"].out, HasSubstr("(currently installed)\n"));

    EXPECT_EQ(steps["remove"].exitCode, 0) << steps["remove"].out << steps["remove"].err;
    EXPECT_THAT(steps["removed"].out, HasSubstr("zarni-base ii 1.1.0-1\n"));
    EXPECT_THAT(steps["removed"].out, Not(HasSubstr("zarni-web ii")));
    EXPECT_THAT(steps["removed"].out, HasSubstr("zarni-dns ii 1.1.0-1\n")) << "the others untouched";
}

// The files of the root changed since /root/kw-start (the changed part of
// the throw-away root) that hold the text, one per line.
// The served catalogue below the paths "lg/x://y/" and "lg,http://127.0.0.1:9/"
// as the server reads them (each "//" one "/").
const char kBelowPaths[] = "mkdir -p '/srv/catalogue/lg/x:' '/srv/catalogue/lg,http:' && "
                           "ln -s ../.. '/srv/catalogue/lg/x:/y' && ln -s .. '/srv/catalogue/lg,http:/127.0.0.1:9' && ";

// The requests the catalogue's server got since it had logged $n of them,
// one line for each kind: "served" or "refused" (401), who asked ("apt" by
// its User-Agent, else "kitwright") and the login sent (base64, "none").
const char kRequestsSince[] =
    "tail -n +$((n + 1)) \"$REQUESTS\" | awk '{ login = \"none\"; for (i = 1; i < NF; i++) "
    "if ($i == \"Basic\") login = $(i + 1); print ($1 == \"401\" ? \"refused \" : \"served \") "
    "(/APT-HTTP/ ? \"apt\" : \"kitwright\") \" \" login }' | sort -u";

// The step that lists the releases of an address typed with "https" (a form
// of TypedHttpsForms, with the demo's login and port) against the demo's
// plain server, then prints the requests the server got since.
std::string httpsFormStep(const typedHttpsForms::Form& form)
{
    std::string typed = form.typed;
    for (const auto& [from, to] : {std::pair<std::string, std::string>("Qs0plain", "kwsecret9"),
                                   std::pair<std::string, std::string>("/zarni/", "/"),
                                   std::pair<std::string, std::string>("'", "'\\''")})
        for (std::string::size_type at = typed.find(from); at != std::string::npos; at = typed.find(from, at + to.size()))
            typed.replace(at, from.size(), to);
    const std::string::size_type port = typed.find("PORT");
    typed.replace(port, 4, "'\"$P\"'");
    return std::string("n=$(wc -l <\"$REQUESTS\"); P=$(echo \"$SOURCE\" | sed 's|.*127.0.0.1:\\([0-9]*\\)/.*|\\1|'); "
                       "kitwright list --tries 1 --source '") +
           typed + "'; echo \"exit $?\"; echo @asked; " + kRequestsSince;
}

std::string filesHolding(const std::string& text)
{
    return "find / -xdev -type f -newer /root/kw-start ! -path '/proc/*' -exec grep -l -F -e '" + text +
           "' {} + 2>/dev/null; true";
}

// A source that demands a login, as an operator gives it ("http://user:
// password@host/"): the installation works, and the password reaches apt
// only through the product's credentials file, which root alone may read;
// no other file the run changed holds it (the log, the lists, the error
// report, the statistics), nor what the run printed. The operator's own apt
// works with what the run left. A failing run with another login puts the
// credentials back as they were, with the list. A source with no host where
// the program looks for one, or with a NUL, is refused before apt or libcurl
// sees it (demo::refusedSources), and so is a scheme written with one slash,
// which the plain server would otherwise get a login from. A user alone is
// sent by apt to the host the program asks.
TEST(RealAptProgram, ASourceLoginReachesAptOnlyThroughItsCredentialsFile)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    // In a network of its own, the catalogue served on port 80: the names
    // the last steps make 127.0.0.1 reach it (the forms without a port).
    Session session(std::string("--login kwuser:kwsecret9 --login other:secret2 --login ") + demo::kThirdLogin +
                    " --login localhost/: --extra " + testpaths::testDataDirectory() + "/drivers/demo-trouble" +
                    " --port 80");
    session.usePrivateNetwork();
    const std::string source = " --source \"$SOURCE\"";
    const std::string credentials = "stat -c '%a %U %n' /etc/apt/auth.conf.d/*; "
                                    "sed 's|127.0.0.1:[0-9]*|HOST|' /etc/apt/auth.conf.d/zarni.conf "
                                    "/etc/apt/sources.list.d/zarni.list";
    session.add("start", "touch /root/kw-start");
    session.add("install", "kitwright install zarni 1.1.0 --preset Typical" + source);
    session.add("installed", "dpkg-query -W -f='${Package} ${Version}\\n' 'zarni-*' | sort");
    session.add("credentials", credentials);
    session.add("holding", filesHolding("kwsecret9"));
    // apt's "Fetched ... (2,401 B/s)" line may hold any number: the refusal
    // is matched by its words, and the lines are shown, not counted.
    session.add("operator", "apt-get update 2>&1 | grep -e '^Err' -e '^W:' -e '^E:' -e Unauthorized; "
                            "apt-get install --reinstall -y zarni-web >/dev/null 2>&1 && echo reinstalled");
    session.add("failing", "touch /etc/zarni-trouble && kitwright add --components trouble --source "
                           "\"$(echo \"$SOURCE\" | sed s/kwuser:kwsecret9/other:secret2/)\"");
    session.add("after-failure", credentials);
    session.add("holding-other", filesHolding("secret2"));
    // The same login typed without a scheme, with a later "://" and with a
    // comma and a second address in the path: the served catalogue is found
    // below each path too.
    session.add("later-scheme", std::string("rm /etc/zarni-trouble && ") + kBelowPaths +
                                    "kitwright add --components dns --source \"${SOURCE#http://}lg/x://y/\"");
    session.add("later-scheme-files", credentials);
    session.add("later-scheme-operator", "apt-get update 2>&1 | grep -e '^Err' -e '^W:' -e '^E:' -e Unauthorized; "
                                         "apt-get install --reinstall -y zarni-dns >/dev/null 2>&1 && echo reinstalled");
    session.add("comma", "dpkg -r zarni-dns >/dev/null && kitwright add --components dns --source "
                         "\"${SOURCE#http://}lg,http://127.0.0.1:9/\"");
    session.add("comma-files", credentials);
    session.add("comma-operator", "apt-get update 2>&1 | grep -e '^Err' -e '^W:' -e '^E:' -e Unauthorized; "
                                  "apt-get install --reinstall -y zarni-dns >/dev/null 2>&1 && echo reinstalled");
    session.add("served-below-nl", demo::kServedBelowNl);
    for (const demo::RefusedSource& row : demo::refusedSources())
        session.add(row.name, demo::refusedSourceStep(row, "dpkg -r zarni-dns", "/etc/apt /var/lib/apt /var/log"));
    session.add("holding-third", filesHolding("Qs0slash3"));
    session.add("nuls-in-the-log", demo::kNulsInTheLog);
    session.add("holding-later", filesHolding("kwsecret9"));
    // A local catalogue typed with a leading "//" (as "$ROOT/srv/catalogue/"
    // gives with ROOT=/) is that directory, not a host named "srv": its
    // releases are listed (the one reading of the source every command
    // takes, in a second where an install took half a minute).
    session.add("double-slash-directory", "kitwright list-all --source \"/$CATALOGUE/\"");
    // A scheme with one slash, as typed in haste: refused before anything is
    // asked, so the server, plain HTTP, gets no request and no login.
    session.add("one-slash", std::string("n=$(wc -l <\"$REQUESTS\"); kitwright add --components dns --tries 1 "
                                         "--source \"$(echo \"$SOURCE\" | sed 's|^http://|https:/|')\"; ") +
                                 "echo \"exit $?\"; echo @asked; " + kRequestsSince);
    // Typed with "https" but wrapped, mistyped or with too few slashes:
    // refused before anything is asked, or fetched with TLS, which the plain
    // server cannot read; no login reaches it in clear.
    // The forms meant with TLS that a shell can pass and name the server's
    // port: the ordinary plain forms would be served.
    std::vector<typedHttpsForms::Form> httpsForms;
    for (const typedHttpsForms::Form& form : typedHttpsForms::forms())
        if (form.meant == typedHttpsForms::Meant::tls && form.typed.find("PORT") != std::string::npos &&
            form.typed.find('\0') == std::string::npos)
            httpsForms.push_back(form);
    for (std::size_t form = 0; form < httpsForms.size(); ++form)
        session.add("https-form-" + std::to_string(form), httpsFormStep(httpsForms[form]));
    // A user alone holding an encoded "/" (the server takes the login
    // "localhost/" with an empty password): apt asks the host the program
    // asks, with the same login, and the operator's apt goes on working.
    session.add("user-alone", std::string("dpkg -r zarni-dns >/dev/null 2>&1; n=$(wc -l <\"$REQUESTS\"); "
                                          "kitwright add --components dns --source "
                                          "\"$(echo \"$SOURCE\" | sed 's|kwuser:kwsecret9@|localhost%2F@|')\" "
                                          ">/root/said 2>&1; echo \"exit $?\"; "
                                          "sed 's|127.0.0.1:[0-9]*|HOST|' /etc/apt/sources.list.d/zarni.list; "
                                          "echo; echo @asked; ") +
                                  kRequestsSince + "; cat /root/said >&2");
    session.add("user-alone-operator", "apt-get update 2>&1 | grep -e '^Err' -e '^W:' -e '^E:' -e Unauthorized; "
                                       "apt-get install --reinstall -y zarni-dns >/dev/null 2>&1 && echo reinstalled");
    // An address typed with the scheme's colon left out, or with a login
    // past a host without slashes, names no port: a reader that took it
    // would ask the host "https" (or "http", "kw", "h", "mirror") on port
    // 80 in plain HTTP, with the password in the path or the login. Here
    // each of those names is 127.0.0.1 and port 80 the catalogue's server,
    // which logs every request's path and login (one it is sent plainly
    // reaches it, as "reached" shows): each form is refused before anything
    // is asked, also where a ":" stands in brackets after a "/" (no host
    // stands there) and typed in the rc file, and its password is in no
    // request, nothing printed and no file the runs changed (the log, an
    // error report).
    const std::string asked = "; echo \"exit $?\"; echo @asked; tail -n +$((n + 1)) \"$REQUESTS\" | "
                              "while read -r line; do echo \"$line\"; login=${line##*Basic }; "
                              "[ \"$login\" = \"$line\" ] || echo \"login $(echo \"${login%% *}\" | base64 -d)\"; done";
    session.add("reached", "echo '127.0.0.1 https http kw h mirror' >>/etc/hosts && touch /root/kw-start && "
                           "n=$(wc -l <\"$REQUESTS\"); kitwright list --tries 1 --source http://kwuser:kwsecret9@https/" +
                               asked);
    const std::vector<std::string> forms = {"https//kwuser:Qs0plain@h/",         "http//kwuser:Qs0plain@h/",
                                            "kw/user:Qs0plain@https/zarni/",     "https//[:]Qs0plain@h/zarni/",
                                            "http//[:]Qs0plain@h/zarni/",        "https//[cafe:beef]Qs0plain@h/zarni/",
                                            "mirror/[:]Qs0plain@h/zarni/",       "https//[:]pw@h/"};
    for (std::size_t form = 0; form < forms.size(); ++form)
        session.add("form-" + std::to_string(form), "n=$(wc -l <\"$REQUESTS\"); kitwright list --tries 1 --source '" +
                                                        forms[form] + "'" + asked);
    session.add("rc-form", "n=$(wc -l <\"$REQUESTS\"); printf 'SOURCE=\"https//[:]Qs0plain@h/zarni/\"\\n' "
                           ">/root/.kitwrightrc && kitwright list --tries 1" + asked + "; rm /root/.kitwrightrc");
    session.add("holding-plain", filesHolding("Qs0plain"));
    session.add("log", "cat /var/log/zarni/install/*");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    EXPECT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    EXPECT_EQ(steps["installed"].out,
              "zarni-base 1.1.0-1\nzarni-bootstrap 1.1.0-1\nzarni-mail-postfix 1.1.0-1\nzarni-web 1.1.0-1\n");
    const std::string kept = "600 root /etc/apt/auth.conf.d/zarni.conf\n"
                             "machine http://HOST/ login kwuser password kwsecret9\n"
                             "## Persistent repositories for Zarni Products.\n"
                             "deb [signed-by=/etc/apt/keyrings/zarni.gpg] http://HOST/zarni/debian-12/1.1 bookworm main";
    EXPECT_EQ(steps["credentials"].out, kept) << "one credentials file, root's alone; the list without the login";
    EXPECT_EQ(steps["holding"].out, "/etc/apt/auth.conf.d/zarni.conf\n") << "no other changed file holds it";
    EXPECT_EQ(steps["operator"].out, "reinstalled\n") << "apt reads the login: no error, no refusal";
    for (const char* name : {"install", "failing"}) {
        SCOPED_TRACE(name);
        EXPECT_THAT(steps[name].out + steps[name].err, Not(HasSubstr("kwsecret9")));
        EXPECT_THAT(steps[name].out + steps[name].err, Not(HasSubstr("secret2")));
    }

    EXPECT_EQ(steps["failing"].exitCode, 1) << steps["failing"].out << steps["failing"].err;
    EXPECT_THAT(steps["failing"].out + steps["failing"].err, HasSubstr(message("err_debinstall")));
    EXPECT_EQ(steps["after-failure"].out, kept) << "the credentials put back with the list, and no backup left";
    EXPECT_EQ(steps["holding-other"].out, "") << "the failed run's login stays nowhere";

    // Without a scheme, one host asked with the login by the program and apt.
    for (const auto& [name, path] : {std::pair("later-scheme", "lg/x://y/"), std::pair("comma", "lg,http://127.0.0.1:9/")}) {
        SCOPED_TRACE(name);
        const std::string& run = name;
        EXPECT_EQ(steps[run].exitCode, 0) << steps[run].out << steps[run].err;
        EXPECT_THAT(steps[run].out + steps[run].err, Not(HasSubstr("kwsecret9")));
        EXPECT_EQ(steps[run + "-files"].out,
                  std::string("600 root /etc/apt/auth.conf.d/zarni.conf\nmachine http://HOST/") + path +
                      " login kwuser password kwsecret9\n## Persistent repositories for Zarni Products.\n"
                      "deb [signed-by=/etc/apt/keyrings/zarni.gpg] http://HOST/" + path +
                      "zarni/debian-12/1.1 bookworm main");
        EXPECT_EQ(steps[run + "-operator"].out, "reinstalled\n") << "apt reads the login below the path";
    }
    EXPECT_EQ(steps["holding-later"].out, "/etc/apt/auth.conf.d/zarni.conf\n") << "nor the log, nor a list";

    demo::expectRefusedSources(steps);
    EXPECT_EQ(steps["holding-third"].out, "") << "the login of a refused source stays nowhere";
    EXPECT_EQ(steps["nuls-in-the-log"].out, "0\n") << "no raw NUL in the log or an error report";
    const Step& local = steps["double-slash-directory"];
    EXPECT_EQ(local.exitCode, 0) << local.out << local.err;
    EXPECT_THAT(local.out, HasSubstr("zarni-1.1"));
    EXPECT_THAT(local.out + local.err, Not(HasSubstr("http://srv")));

    const Step& oneSlash = steps["one-slash"];
    EXPECT_THAT(oneSlash.out, Not(HasSubstr("exit 0"))) << oneSlash.out << oneSlash.err;
    EXPECT_THAT(oneSlash.out, testing::EndsWith("@asked\n")) << "no request reached the listener";
    EXPECT_THAT(oneSlash.out + oneSlash.err, Not(HasSubstr("kwsecret9")));
    for (std::size_t form = 0; form < httpsForms.size(); ++form) {
        SCOPED_TRACE(httpsForms[form].name);
        const Step& step = steps["https-form-" + std::to_string(form)];
        EXPECT_THAT(step.out, Not(HasSubstr("exit 0"))) << step.out << step.err;
        EXPECT_THAT(step.out + step.err, Not(HasSubstr("kwsecret9")));
        const std::string::size_type asked = step.out.find("@asked\n");
        ASSERT_NE(asked, std::string::npos) << step.out << step.err;
        std::istringstream requests(step.out.substr(asked + 7));
        for (std::string request; std::getline(requests, request);)
            EXPECT_THAT(request, testing::EndsWith(" none")) << "a login reached the plain server: " << step.err;
    }
    const Step& alone = steps["user-alone"];
    // The login "localhost/:" in base64, from the program (libcurl) and from apt.
    EXPECT_EQ(alone.out, "exit 0\n## Persistent repositories for Zarni Products.\n"
                         "deb [signed-by=/etc/apt/keyrings/zarni.gpg] http://localhost%252F@HOST/zarni/debian-12/1.1 "
                         "bookworm main\n@asked\nserved apt bG9jYWxob3N0Lzo=\nserved kitwright bG9jYWxob3N0Lzo=\n")
        << alone.err;
    EXPECT_EQ(steps["user-alone-operator"].out, "reinstalled\n") << "apt reads the user alone: no error";

    const Step& reached = steps["reached"];
    EXPECT_THAT(reached.out, HasSubstr("(Zarni)")) << reached.out << reached.err;
    EXPECT_THAT(reached.out, HasSubstr("GET /zarni/product.inf3")) << "the host \"https\" is the listener on port 80";
    EXPECT_THAT(reached.out, HasSubstr("login kwuser:kwsecret9\n")) << "and it logs the login it is sent";
    for (std::size_t form = 0; form <= forms.size(); ++form) {
        const std::string typed = form < forms.size() ? forms[form] : "https//[:]Qs0plain@h/zarni/";
        SCOPED_TRACE(typed);
        const Step& step = steps[form < forms.size() ? "form-" + std::to_string(form) : std::string("rc-form")];
        EXPECT_THAT(step.out + step.err, Not(HasSubstr("Qs0plain")));
        EXPECT_THAT(step.out + step.err, Not(HasSubstr(typed))) << "shown masked";
        const std::optional<std::string> refusal = SourceUrl(typed).refusal();
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(demo::holdsMessage(step.out + step.err, *refusal)) << step.out << step.err;
        EXPECT_THAT(step.out, HasSubstr("exit 1\n@asked\n"));
        EXPECT_THAT(step.out, testing::EndsWith("@asked\n")) << "no request reached the listener";
    }
    EXPECT_EQ(steps["holding-plain"].out, "") << "no file the runs changed holds the password";
    EXPECT_THAT(steps["log"].out, HasSubstr("http://kwuser:***@https/")) << "the log read is the runs' own";
    EXPECT_THAT(steps["log"].out, Not(HasSubstr("Qs0plain")));
}

namespace {

const char kLog[] = "/var/log/zarni/install/kitwright3.log";

}  // namespace

// SIGTERM while a postinst runs (the trouble package's, slow while the pipe
// /run/zarni-slow exists): apt-get and dpkg finish, the package ends "ii", the
// run ends interrupted with the failure flag set and nothing of it left
// running; the next run recovers and ends "ok".
TEST(RealAptProgram, TerminationDuringASlowPostinst)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/demo-trouble");
    const std::string source = " --source \"$SOURCE\"";
    session.add("install", "kitwright install zarni 1.1.0 --preset Typical" + source);
    session.add("terminated", "mkfifo /run/zarni-slow && { kitwright add --components trouble" + source +
                                  " >/root/out 2>&1 & pid=$!; read -r running </run/zarni-slow; kill -TERM $pid; "
                                  "echo go >/run/zarni-slow; wait $pid; echo \"exit $?\"; cat /root/out; "
                                  "rm /run/zarni-slow; }");
    // The processes of the package tools and the installer still in the root.
    session.add("left", "cat /proc/[0-9]*/comm 2>/dev/null | grep -E 'apt|dpkg|kitwright|ld-linux'; true");
    session.add("state", kDpkgState);
    session.add("waited", std::string("grep -c 'Termination requested: waiting for the package manager' ") + kLog);
    session.add("next", "kitwright add --components dns" + source);
    session.add("next-state", kDpkgState);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    EXPECT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    EXPECT_THAT(steps["terminated"].out, testing::StartsWith("exit 2\n")) << steps["terminated"].out;
    EXPECT_THAT(steps["terminated"].out, HasSubstr(message("user_canceled")));
    EXPECT_EQ(steps["left"].out, "") << "no apt, dpkg or installer process left";
    EXPECT_THAT(steps["state"].out, HasSubstr("zarni-trouble ii 1.1.0-1\n"));
    EXPECT_THAT(steps["state"].out, testing::EndsWith("audit\nflag\n/var/kestavine/kitwright-installation-failure.flag\n"))
        << "dpkg clean, the flag set";
    EXPECT_EQ(steps["waited"].out, "1\n");

    EXPECT_EQ(steps["next"].exitCode, 0) << steps["next"].out << steps["next"].err;
    EXPECT_THAT(steps["next-state"].out, HasSubstr("zarni-dns ii 1.1.0-1\n"));
    EXPECT_THAT(steps["next-state"].out, testing::EndsWith("audit\nflag\n")) << "dpkg clean, the flag gone";
}

// SIGKILL of the installer alone while dpkg configures the main package set
// (the trouble package's postinst, slow while the pipe /run/zarni-slow
// exists): apt-get and dpkg, orphaned, finish; the failure flag stays and the
// "post" actions never ran. The same command again completes the
// installation: it says so, the post actions run (the trouble component's
// writes a line) and the flag goes. Killed in its own installation, the
// preset's command finds its product installed, and completes all the same:
// the preset selects its components again, so one that the kill left out (a
// kill before dpkg reached it; the purge stands for that) is installed too.
struct KilledCommand {
    const char* name;
    // What is installed before the killed command ("" nothing).
    const char* before;
    // Killed, then run again.
    const char* command;
    // What the kill left out, removed after it ("" nothing).
    const char* leftOut;
};

void PrintTo(const KilledCommand& killed, std::ostream* out) { *out << killed.name; }

class RealAptProgramKilledCommand : public ::testing::TestWithParam<KilledCommand> {};

TEST_P(RealAptProgramKilledCommand, AKilledInstallationIsCompletedByTheSameCommand)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    const KilledCommand& killed = GetParam();
    Session session(std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/demo-trouble");
    const std::string source = " --source \"$SOURCE\"";
    const std::string command = killed.command + source;
    const std::string postActions = "cat /var/log/zarni-post-actions 2>/dev/null; true";
    if (*killed.before != '\0') session.add("install", killed.before + source);
    // The package tools' processes are waited for once the installer is gone.
    session.add("killed", "mkfifo /run/zarni-slow && { " + command +
                              " >/root/out 2>&1 & pid=$!; read -r running </run/zarni-slow; "
                              "tools=$(grep -lxE 'apt-get|dpkg' /proc/[0-9]*/comm | cut -d/ -f3); kill -KILL $pid; "
                              "wait $pid; echo \"exit $?\"; echo go >/run/zarni-slow; "
                              "for tool in $tools; do tail --pid=$tool -f /dev/null; done; rm /run/zarni-slow; }");
    session.add("killed-state", kDpkgState);
    session.add("killed-post-actions", postActions);
    if (*killed.leftOut != '\0') session.add("left-out", killed.leftOut);
    session.add("again", command);
    session.add("again-post-actions", postActions);
    session.add("again-state", kDpkgState);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    if (*killed.before != '\0') {
        EXPECT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    }
    EXPECT_EQ(steps["killed"].out, "exit 137\n") << steps["killed"].err;
    EXPECT_THAT(steps["killed-state"].out, HasSubstr("zarni-trouble ii 1.1.0-1\n"));
    EXPECT_THAT(steps["killed-state"].out,
                testing::EndsWith("audit\nflag\n/var/kestavine/kitwright-installation-failure.flag\n"))
        << "the package manager finished, the flag stayed";
    EXPECT_EQ(steps["killed-post-actions"].out, "") << "the post actions did not run";
    if (*killed.leftOut != '\0') {
        EXPECT_EQ(steps["left-out"].exitCode, 0) << steps["left-out"].err;
    }

    EXPECT_EQ(steps["again"].exitCode, 0) << steps["again"].out << steps["again"].err;
    EXPECT_THAT(steps["again"].err, HasSubstr(message("completing_unfinished_installation")));
    EXPECT_THAT(steps["again"].err, HasSubstr(message("install_ok")));
    EXPECT_EQ(steps["again-post-actions"].out, "trouble\n") << "the post actions ran";
    EXPECT_THAT(steps["again-state"].out, HasSubstr("zarni-web ii 1.1.0-1\n")) << "the preset's components are in";
    EXPECT_THAT(steps["again-state"].out, testing::EndsWith("audit\nflag\n")) << "dpkg clean, the flag gone";
}

INSTANTIATE_TEST_SUITE_P(
    RealAptProgram, RealAptProgramKilledCommand,
    ::testing::Values(KilledCommand{"Add", "kitwright install zarni 1.1.0 --preset Typical",
                                    "kitwright add --components trouble", ""},
                      KilledCommand{"Preset", "", "kitwright install zarni 1.1.0 --preset Typical --with trouble",
                                    "dpkg --purge zarni-web"}),
    [](const ::testing::TestParamInfo<KilledCommand>& info) { return std::string(info.param.name); });

// A kill while "apt-get update" verifies a release file (its verify helper,
// which runs as the unprivileged "_apt" user, held in gpgv), then the same
// command once more: what the killed run's package tools had made in the
// root's /tmp (their configuration copy, the signed file split in two, the
// key tool's gpg home) is gone with the run's own directory, whether the kill
// took every process at once or the installer ended the command on SIGTERM.
// Ended on SIGTERM, the run also takes back the i386 architecture it had
// registered before the update: the system is as before it.
class RealAptProgramUpdateKill : public ::testing::TestWithParam<const char*> {};

TEST_P(RealAptProgramUpdateKill, NothingOfTheRunIsLeftInTmpAfterTheNextRun)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session;
    const std::string install = "kitwright install zarni 1.1.0 --preset Typical --source \"$SOURCE\"";
    // The installer's lock file stays, as after every run.
    const std::string tmp = "ls -A /tmp | grep -vx kvo-installer.lock";
    const std::string architectures = "dpkg --print-foreign-architectures";
    session.add("before", tmp);
    session.add("architectures-before", architectures);
    session.add("killed", std::string("mkfifo -m 0666 /run/zarni-verify && "
                                      "printf '#!/bin/sh\\necho verifying >/run/zarni-verify\\n"
                                      "read -r never </run/zarni-verify\\n' >/usr/local/bin/gpgv-held && "
                                      "chmod 0755 /usr/local/bin/gpgv-held && "
                                      "echo 'Apt::Key::gpgvcommand \"/usr/local/bin/gpgv-held\";' "
                                      ">/etc/apt/apt.conf.d/99gpgv-held && { ") +
                              install + " >/root/out 2>&1 & pid=$!; read -r verifying </run/zarni-verify; " +
                              GetParam() + "; wait $pid; echo \"exit $?\"; cat /root/out; }");
    // Every process of the killed run has ended: the kill took them all, or the
    // installer killed what was left of the command's group before it ended.
    session.add("released", "rm /etc/apt/apt.conf.d/99gpgv-held /usr/local/bin/gpgv-held /run/zarni-verify");
    session.add("architectures-killed", architectures);
    session.add("again", install);
    session.add("after", tmp);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    EXPECT_THAT(steps["killed"].out, testing::StartsWith("exit ")) << steps["killed"].err;
    EXPECT_THAT(steps["killed"].out, HasSubstr(message("process_apt_get_update"))) << "killed in the update";
    if (std::string(GetParam()).find("TERM") != std::string::npos) {
        EXPECT_THAT(steps["killed"].out, testing::StartsWith("exit 2\n"));
        EXPECT_THAT(steps["killed"].out, HasSubstr(message("user_canceled")));
        EXPECT_EQ(steps["architectures-killed"].out, steps["architectures-before"].out)
            << "the architectures as before the stopped run";
    }
    EXPECT_EQ(steps["again"].exitCode, 0) << steps["again"].out << steps["again"].err;
    EXPECT_EQ(steps["after"].out, steps["before"].out) << "nothing of either run left in /tmp";
}

INSTANTIATE_TEST_SUITE_P(RealAptProgram, RealAptProgramUpdateKill,
                         ::testing::Values("kill -KILL -1", "kill -TERM $pid"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.index == 0 ? "EveryProcessKilled" : "InstallerTerminated");
                         });

// SIGTERM while the key step stops its gpg agent ("gpgconf --kill gpg-agent",
// held by a stand-in in front of the root's own gpgconf until the stop ends
// it): the run ends "Interrupted by user" with 2, as a stop anywhere else in
// the key step does, and leaves APT's files, dpkg's state and architectures
// and the installed packages as they were, with nothing of it left running.
TEST(RealAptProgram, AStopWhileTheKeyAgentIsStoppedEndsTheRun)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session;
    const std::string system = "find /etc/apt -type f | sort | xargs md5sum; md5sum /var/lib/dpkg/status; "
                               "dpkg --print-foreign-architectures; dpkg-query -W 'zarni-*' 2>&1";
    session.add("before", system);
    session.add("terminated",
                std::string("mkfifo /run/zarni-gpgconf && "
                            "printf '#!/bin/sh\\ncase \"$*\" in *\"--kill gpg-agent\"*)\\n"
                            "echo stopping >/run/zarni-gpgconf; read -r never </run/zarni-gpgconf ;;\\nesac\\n"
                            "exec /usr/bin/gpgconf \"$@\"\\n' >/usr/local/bin/gpgconf && "
                            "chmod 0755 /usr/local/bin/gpgconf && { "
                            "kitwright install zarni 1.1.0 --preset Typical --source \"$SOURCE\" >/root/out 2>&1 & "
                            "pid=$!; read -r stopping </run/zarni-gpgconf; kill -TERM $pid; wait $pid; "
                            "echo \"exit $?\"; cat /root/out; }"));
    session.add("left", "rm /usr/local/bin/gpgconf; "
                        "cat /proc/[0-9]*/comm 2>/dev/null | grep -E 'apt|dpkg|kitwright|gpgconf'; true");
    session.add("after", system);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    EXPECT_THAT(steps["terminated"].out, testing::StartsWith("exit 2\n")) << steps["terminated"].out;
    EXPECT_THAT(steps["terminated"].out, HasSubstr(message("user_canceled")));
    EXPECT_THAT(steps["terminated"].out, Not(HasSubstr(message("install_ok"))));
    EXPECT_EQ(steps["left"].out, "") << "nothing of the run left running";
    EXPECT_EQ(steps["after"].out, steps["before"].out) << "the system as before the run";
}

// A power cut in the upgrade from 1.0 to 1.1 once the packages and the post
// actions are done and the failure flag is gone (in the post-examination,
// held by a script of the test's catalogue), then the same upgrade again: it
// is refused, 1.1 being installed, and APT's files stay those of 1.1 that the
// cut run wrote, with no backup of 1.0 left to put back over them.
TEST(RealAptProgram, APowerCutAfterTheUpgradeKeepsItsSources)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/demo-held-examine");
    const std::string upgrade = "kitwright upgrade zarni-1.1 --source \"$SOURCE\"";
    const std::string apt = "find /etc/apt -type f | sort | xargs md5sum";
    session.add("before", "kitwright install zarni 1.0.0 --preset Typical --source \"$SOURCE\"");
    session.add("killed", "mkfifo /run/zarni-examine && { " + upgrade +
                              " >/root/out 2>&1 & pid=$!; read -r examining </run/zarni-examine; kill -KILL -1; "
                              "wait $pid; echo \"exit $?\"; cat /root/out; }");
    session.add("killed-state", "rm /run/zarni-examine; ls /var/kestavine; dpkg-query -W zarni-base");
    session.add("killed-apt", apt);
    session.add("again", upgrade);
    session.add("after-apt", apt);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["before"].exitCode, 0) << steps["before"].out << steps["before"].err;
    EXPECT_THAT(steps["killed"].out, testing::StartsWith("exit 137\n")) << steps["killed"].err;
    EXPECT_EQ(steps["killed-state"].out, "zarni-base\t1.1.0-1\n") << "1.1 installed, the failure flag gone";
    EXPECT_NE(steps["again"].exitCode, 0) << "1.1 is installed already: " << steps["again"].out;
    EXPECT_EQ(steps["after-apt"].out, steps["killed-apt"].out) << "the sources and keys of the installed 1.1";
    EXPECT_THAT(steps["after-apt"].out, Not(HasSubstr(".kw_back")));
}

// SIGKILL of the whole run (kitwright, apt-get, dpkg and the scripts) at a
// point of dpkg's work inside the install command, then the same command
// again, as often as its answers ask: it ends "ok" with the recovery logged
// when dpkg was left unfinished; or it fails with the error naming 'dpkg
// --configure -a' and the reinstall command, which the operator runs before
// the next run; or, once dpkg is clean and the product's key package
// installed, with the refusal of an installed version that points to "add",
// which the next run does. The last run ends "ok"; no run ends "ok", and no
// run is refused as "already installed", while dpkg is not clean.
//
// The points: five drawn from a seed, and the one where the key package is
// unpacked and not configured, which dpkg's installed state already counts
// as installed.
struct KillPoint {
    const char* name;
    // Which of the seeded points, or -1 for the key package's.
    int seeded;
};

void PrintTo(const KillPoint& point, std::ostream* out) { *out << point.name; }

class RealAptProgramKill : public ::testing::TestWithParam<KillPoint> {
public:
    // dpkg reports seven status lines for each of the three packages of the
    // installation (libzarni-common, zarni-base, zarni-web) over its runs; a
    // seeded point is one of them, five drawn from the seed (KW_KILL_SEED, or 29).
    static int seededLine(int index)
    {
        const char* seed = std::getenv("KW_KILL_SEED");
        std::vector<int> points(21);
        std::iota(points.begin(), points.end(), 1);
        std::shuffle(points.begin(), points.end(), std::mt19937(seed ? std::strtoul(seed, nullptr, 10) : 29));
        return points[static_cast<std::size_t>(index)];
    }

    // The point as a shell "case" pattern over "N LINE", N counting dpkg's
    // status lines ("status: PACKAGE: STATE", dpkg's --status-fd form).
    static std::string pattern(const KillPoint& point)
    {
        if (point.seeded < 0) return "*'status: zarni-base'*': unpacked'";
        return "'" + std::to_string(seededLine(point.seeded)) + " '*";
    }
};

TEST_P(RealAptProgramKill, TheNextRunsRecoverOrNameTheCommands)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    const KillPoint& point = GetParam();
    const std::string at = pattern(point);
    SCOPED_TRACE("killed at the dpkg status line " + at);
    RecordProperty("kill_point", at);
    Session session;
    const std::string install = "kitwright install zarni 1.0.0 --preset Typical --source \"$SOURCE\"";
    session.add("killed", killPointLogger(at) + install);
    session.add("killed-state", kKillPointRemoved + std::string(kDpkgState));
    // Up to three more runs, each line "run N exit CODE dpkg clean|unfinished",
    // with what the operator did after a failed one.
    session.add("runs",
                "command='" + install +
                    "'; for run in 2 3 4; do sh -c \"$command\" >/root/run 2>&1; code=$?; "
                    "if [ -z \"$(dpkg --audit; ls /var/lib/dpkg/updates)\" ]; then dpkg=clean; else dpkg=unfinished; "
                    "fi; echo \"run $run exit $code dpkg $dpkg\"; [ $code != 0 ] || break; "
                    "reinstall=$(sed -n \"s/.*then '\\(apt-get install --reinstall [^']*\\)'.*/\\1/p\" /root/run | "
                    "head -1); "
                    "if [ -n \"$reinstall\" ]; then echo \"operator: dpkg --configure -a; $reinstall\"; "
                    "dpkg --configure -a >/dev/null 2>&1; "
                    // Where dpkg named no package (its journal held the change),
                    // the answer says to reinstall what dpkg --audit names.
                    "case $reinstall in *'<'*) names=$(dpkg --audit | sed -n 's/^ \\([^ ][^ ]*\\) .*/\\1/p'); "
                    "reinstall=${names:+apt-get install --reinstall $(echo $names)} ;; esac; "
                    "[ -z \"$reinstall\" ] || DEBIAN_FRONTEND=noninteractive $reinstall -y >/root/operator "
                    "2>&1 || { echo 'the reinstall failed:'; tail -5 /root/operator; }; "
                    "[ -z \"$(dpkg --audit)\" ] || { echo 'dpkg unfinished after them:'; tail -8 /root/operator; }; "
                    "elif grep -q \"'add' command\" /root/run; then echo 'operator: add'; "
                    "command='kitwright add --components base,web --source \"$SOURCE\"'; "
                    "else cat /root/run; break; fi; done");
    session.add("recoveries", std::string("grep -c \"running 'dpkg --configure -a' once\" ") + kLog + "; true");
    session.add("final-state", kDpkgState);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    EXPECT_EQ(steps["killed"].exitCode, 137) << steps["killed"].out << steps["killed"].err;
    const bool unfinished = !auditOf(steps["killed-state"].out).empty();
    SCOPED_TRACE("after the kill: " + steps["killed-state"].out);
    const std::string& runs = steps["runs"].out;
    SCOPED_TRACE("the runs after it:\n" + runs);
    RecordProperty("runs", runs);

    std::istringstream lines(runs);
    std::string lastRun;
    bool askedForCommands = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, 4, "run ") == 0) {
            lastRun = line;
            if (line.find(" exit 0 ") != std::string::npos) {
                EXPECT_THAT(line, HasSubstr("dpkg clean")) << "a success only over a clean dpkg";
            }
        } else if (line.compare(0, 10, "operator: ") == 0) {
            askedForCommands = askedForCommands || line.find("--reinstall") != std::string::npos;
            // A refused run changes nothing: the state after it is the one it refused.
            if (line == "operator: add") {
                EXPECT_THAT(lastRun, HasSubstr("dpkg clean")) << "\"already installed\" only over a clean dpkg";
            }
        } else {
            ADD_FAILURE() << "neither a run nor what its answer asked for: " << line;
        }
    }
    EXPECT_THAT(lastRun, HasSubstr(" exit 0 dpkg clean"));
    EXPECT_EQ(steps["recoveries"].out != "0\n" || askedForCommands, unfinished)
        << "an unfinished dpkg is recovered (logged) or its commands named, and only then";
    EXPECT_THAT(steps["final-state"].out,
                testing::StartsWith("libzarni-common ii 1.0.0-1\nzarni-base ii 1.0.0-1\nzarni-web ii 1.0.0-1\n"));
    if (point.seeded < 0) {
        // dpkg tells its logger of the new state around the moment it journals
        // it, so the kill finds zarni-base unpacked or still half-installed,
        // or unpacked with the reinstall still required (dpkg journals the
        // state and clears that flag apart): unfinished every way.
        EXPECT_THAT(steps["killed-state"].out,
                    testing::AnyOf(HasSubstr("zarni-base iU 1.0.0-1\n"), HasSubstr("zarni-base iHR1.0.0-1\n"),
                                   HasSubstr("zarni-base iUR1.0.0-1\n")));
        EXPECT_THAT(steps["killed-state"].out, HasSubstr("libzarni-common iU 1.0.0-1\n"));
        // The next run completes the installation, the flag being set: its own
        // "dpkg --configure -a" finishes what it can (libzarni-common, and
        // zarni-base when it was unpacked whole), and the commands are named
        // for a zarni-base left half installed, and for it alone.
        EXPECT_NE(steps["recoveries"].out, "0\n") << "the next run recovered dpkg itself first";
        const std::string named = "operator: dpkg --configure -a; apt-get install --reinstall ";
        if (runs.find(named) == std::string::npos) {
            EXPECT_THAT(runs, testing::StartsWith("run 2 exit 0 dpkg clean\n"));
        } else {
            ASSERT_THAT(runs, testing::StartsWith("run 2 exit 1 dpkg unfinished\n" + named));
            std::istringstream packages(runs.substr(runs.find(named) + named.size(),
                                                    runs.find('\n', runs.find(named)) - runs.find(named) -
                                                        named.size()));
            std::vector<std::string> names{std::istream_iterator<std::string>(packages), {}};
            EXPECT_THAT(names, testing::ElementsAre("zarni-base"))
                << "what the recovery could not finish, the key package, is named with the commands that finish it";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RealAptProgram, RealAptProgramKill,
                         ::testing::Values(KillPoint{"Seeded0", 0}, KillPoint{"Seeded1", 1}, KillPoint{"Seeded2", 2},
                                           KillPoint{"Seeded3", 3}, KillPoint{"Seeded4", 4},
                                           KillPoint{"KeyPackageUnpacked", -1}),
                         [](const ::testing::TestParamInfo<KillPoint>& info) { return std::string(info.param.name); });

// The pipe of the held preinst of zarni-base 1.1 (test data
// "demo-held-configure"), and what the cut in its unpack waits for: the
// preinst saying into it that it holds, which dpkg runs only once it has
// journaled the package half-installed.
const char kHeldInUnpack[] = "/run/zarni-held-unpack";
const char kHeldInUnpackSaid[] = "read -r held </run/zarni-held-unpack";

// SIGKILL of the whole upgrade from 1.0 to 1.1 (a power cut) where dpkg's
// status logger sees zarni-base enter a state, then the same upgrade again.
// The postinst of zarni-base 1.1 holds while the pipe /run/zarni-held exists
// (test data "demo-held-configure"), so that a cut in its configure phase
// finds it there and not already configured; its preinst holds while the pipe
// /run/zarni-held-unpack exists, saying so into it, so that a cut in its
// unpack finds it half installed and not already unpacked.
// Cut while dpkg unpacks it, zarni-base is left half-installed, which only a
// reinstall mends: the run refuses and names the commands, which the operator
// runs word for word, each ending 0, and the same upgrade then completes. Cut
// while dpkg configures it, "dpkg --configure -a" alone mends it: the dry
// run's refusal names it alone, the operator runs it, and the same upgrade
// then completes, naming no command. Cut there with
// the postinst failing again in that run, the refusal names the package whose
// script failed and "dpkg --configure -a" alone: the packages are unpacked at
// 1.1, which the lists the refusal puts back (1.0's) cannot reinstall; once
// the operator has removed the cause the script gave, the command works word
// for word. Every way 1.1 ends installed, dpkg clean and the failure flag gone.
// Before those runs, dry runs change nothing: the install of 1.1 is refused
// with the commands that finish dpkg's change, a reinstall only for a package
// half installed, and the plan of an "add" says first that dpkg is
// unfinished. Cut in configure, the operator runs what the dry run's refusal
// named, word for word, and the same dry run then meets a clean dpkg.
// Each point is cut twice: with the demo's packages, where zarni-web depends
// on zarni-base at any version, and with zarni-web depending on zarni-base at
// its own version exactly, as real products' packages do (test data
// "demo-held-configure-exact"). Cut in the unpack there, zarni-web 1.1 is left
// unpacked beside zarni-base to reinstall, which the lists put back after the
// run cannot meet: the same upgrade completes it without a command. With the
// exact fixture, cut in the configure phase, the other commands an operator
// may run next complete the cut in the same way, each making its own change
// too: 'add' of a component, 'update', and 'remove' of web, which then goes
// as asked. Each command, run once more, answers as on a machine that was
// never cut.
struct UpgradeKillPoint {
    const char* name;
    // The test data of the catalogue's packages.
    const char* fixture;
    // The state dpkg's status line reports for zarni-base at the cut, and
    // which of the lines with it: dpkg reports the installed zarni-base
    // half-configured once while its old prerm runs in the unpack, and again
    // when it configures the new one.
    const char* state;
    int occurrence;
    // The pipe that holds dpkg at the cut (the scripts of zarni-base 1.1 hold
    // while it exists), removed after the cut.
    const char* held;
    // How dpkg lists zarni-base after the cut (a regular expression).
    const char* left;
    // The runs after the cut, with the commands they named run by the
    // operator (a regular expression).
    const char* runs;
    // What the cut waits for (a shell condition): the state journaled, or
    // the script dpkg runs after journaling it saying that it holds.
    const char* journaled;
    // A file that makes zarni-base's postinst fail (made before the cut, and
    // removed by the operator after the refusal), if any.
    const char* cause;
    // Whether the operator runs the commands the dry run's refusal named.
    bool followsDryRun;
    // The command run after the cut ("" the same upgrade), a name for it,
    // what dpkg then lists first, and what the command says when run again.
    const char* road = "";
    const char* roadName = "";
    const char* installed = "libzarni-common ii 1.0.0-1\nzarni-base ii 1.1.0-1\nzarni-bootstrap ii 1.1.0-1\n"
                            "zarni-web ii 1.1.0-1\n";
    const char* next = "err_prod_ver_already_installed";
};

void PrintTo(const UpgradeKillPoint& point, std::ostream* out) { *out << point.name << point.roadName; }

class RealAptProgramUpgradeKill : public ::testing::TestWithParam<UpgradeKillPoint> {};

TEST_P(RealAptProgramUpgradeKill, TheSameUpgradeOrTheCommandsItNamesMendIt)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    const UpgradeKillPoint& point = GetParam();
    Session session(std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/" + point.fixture);
    const std::string source = " --source \"$SOURCE\"";
    const std::string upgrade = "kitwright upgrade zarni-1.1" + source;
    const std::string command = (*point.road ? std::string(point.road) : "kitwright upgrade zarni-1.1") + source;
    const std::string cause = *point.cause ? std::string("rm ") + point.cause + "; " : std::string();
    // Zarni 1.0 installed, as every row of the fixture starts.
    session.startFrom("kitwright install zarni 1.0.0 --preset Typical" + source);
    if (*point.cause) session.add("cause", std::string("touch ") + point.cause);
    session.add("killed", std::string("mkfifo ") + point.held + "; " +
                              killPointLogger(std::string("*'status: zarni-base'*': ") + point.state + "'",
                                              point.occurrence, point.journaled) +
                              upgrade);
    session.add("killed-state", std::string("rm ") + point.held + "; " + kKillPointRemoved + kDpkgState);
    const std::string dryInstall = "kitwright install zarni 1.1.0 --preset Typical --dry-run" + source;
    session.add("dry-install", dryInstall + " >/root/dry 2>&1; code=$?; cat /root/dry; exit $code");
    session.add("dry-add", "kitwright add --components dns --dry-run" + source);
    session.add("after-dry-runs", kDpkgState);
    if (point.followsDryRun)
        session.add("told", "grep -o \"Run '.*\" /root/dry | grep -o \"'[^']*'\" | tr -d \"'\" >/root/named; "
                            "while read -r named; do echo \"operator: $named\"; "
                            "sh -c \"$named\" </dev/null >/root/operator 2>&1; echo \"exit $?\"; done </root/named; " +
                                dryInstall + " >/root/dry 2>&1; echo \"again exit $?\"; cat /root/dry");
    // The command (the same upgrade, or the row's road); after a refusal
    // (kept), the cause removed where the fixture has one, each command its
    // answer names in quotes, word for word and with no input, then the same
    // command again.
    session.add("runs", "command='" + command +
                            "'; for run in 2 3; do sh -c \"$command\" >/root/run 2>&1; code=$?; "
                            "echo \"run $run exit $code\"; [ $code != 0 ] || break; cp /root/run /root/refused; "
                            "grep -o \"Run '.*\" /root/run | grep -o \"'[^']*'\" | tr -d \"'\" >/root/named; "
                            "[ -s /root/named ] || { cat /root/run; break; }; " + cause +
                            "while read -r named; do echo \"operator: $named\"; "
                            "sh -c \"$named\" </dev/null >/root/operator 2>&1; echo \"exit $?\"; "
                            "done </root/named; done; cat /root/run");
    session.add("refused", "cat /root/refused 2>/dev/null; true");
    session.add("final-state", kDpkgState);
    session.add("apt-check", "apt-get check >/dev/null && echo clean");
    session.add("next", command);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    EXPECT_EQ(steps["killed"].exitCode, 137) << steps["killed"].out << steps["killed"].err;
    // The first line is the one the cut came at.
    const std::string& killed = steps["killed-state"].out;
    SCOPED_TRACE("after the cut: " + killed);
    EXPECT_THAT(killed.substr(0, killed.find('\n')),
                testing::AllOf(testing::StartsWith("status: zarni-base"), testing::EndsWith(point.state)));
    EXPECT_THAT(killed, testing::ContainsRegex(point.left));
    EXPECT_THAT(killed, HasSubstr("/var/kestavine/kitwright-installation-failure.flag"));
    EXPECT_NE(auditOf(steps["killed-state"].out), "") << "dpkg left unfinished";

    const Step& dryRun = steps["dry-install"];
    EXPECT_EQ(dryRun.exitCode, 1) << dryRun.out << dryRun.err;
    const Step& dryAdd = steps["dry-add"];
    const bool exact = std::string(point.fixture).find("-exact") != std::string::npos;
    if (std::string(point.state) == "half-installed" && exact) {
        // zarni-web 1.1, unpacked, requires zarni-base 1.1 exactly: 1.1 is
        // the release of the cut run, which reads as installed, and the dry
        // run tells no reinstall of the 1.0 dpkg holds, which cannot meet it.
        const std::string cut = message("err_dpkg_cut_upgrade", {"@", "zarni-base"});
        EXPECT_THAT(dryRun.out, HasSubstr(cut.substr(0, cut.find('@')))) << dryRun.out;
        EXPECT_THAT(dryRun.out, HasSubstr(cut.substr(cut.find('@') + 1))) << dryRun.out;
        EXPECT_THAT(dryRun.out, Not(HasSubstr("--reinstall"))) << "no command that fails word for word";
        EXPECT_EQ(dryAdd.exitCode, 0) << dryAdd.out << dryAdd.err;
        EXPECT_THAT(dryAdd.out, HasSubstr("zarni-dns")) << "the plan, of the cut run's release";
    } else if (std::string(point.state) == "half-installed") {
        // 1.0 is the installed release there, which has no "dns" to add.
        EXPECT_THAT(dryRun.out, HasSubstr("then 'apt-get install --reinstall zarni-base'")) << dryRun.out;
    } else {
        EXPECT_THAT(dryRun.out, HasSubstr(message("err_dpkg_unconfigured", {"zarni-web zarni-base"})))
            << dryRun.out;
        EXPECT_THAT(dryRun.out, Not(HasSubstr("--reinstall"))) << "a reinstall mends no unpacked package";
        EXPECT_EQ(dryAdd.exitCode, 0) << dryAdd.out << dryAdd.err;
        EXPECT_THAT(dryAdd.err, HasSubstr("Warning: " + message("warn_dpkg_unfinished"))) << dryAdd.err;
        EXPECT_THAT(dryAdd.out, HasSubstr("zarni-dns")) << "the plan";
    }
    EXPECT_EQ(steps["after-dry-runs"].out, killed.substr(killed.find('\n') + 1)) << "the dry runs changed nothing";
    if (point.followsDryRun) {
        EXPECT_THAT(steps["told"].out, testing::StartsWith("operator: dpkg --configure -a\nexit 0\nagain exit 1\n"));
        EXPECT_THAT(steps["told"].out, HasSubstr(message("err_prod_ver_already_installed", {"1.1.0", "zarni"})))
            << "the same dry run over a clean dpkg";
    }
    const std::string& runs = steps["runs"].out;
    SCOPED_TRACE("the runs after the cut:\n" + runs);
    EXPECT_THAT(runs, testing::MatchesRegex(point.runs));
    if (*point.cause) {
        const std::string& refused = steps["refused"].out;
        EXPECT_THAT(refused, HasSubstr("zarni-base: cannot configure while")) << "the script's own words";
        EXPECT_THAT(refused, HasSubstr(message("err_dpkg_configure_failed", {"zarni-web zarni-base", "zarni-base"})))
            << refused;
        EXPECT_THAT(refused, Not(HasSubstr("--reinstall"))) << "no command the put-back lists cannot run";
    }
    EXPECT_THAT(runs, HasSubstr(message("install_ok")));
    EXPECT_THAT(steps["final-state"].out, testing::StartsWith(std::string(point.installed) + "audit\n"));
    EXPECT_THAT(steps["final-state"].out, testing::EndsWith("audit\nflag\n")) << "dpkg clean, the flag gone";
    EXPECT_EQ(steps["apt-check"].out, "clean\n") << steps["apt-check"].err;
    const std::string next = std::string(point.next) == "err_prod_ver_already_installed"
                                 ? message(point.next, {"1.1.0", "zarni"})
                             : std::string(point.next) == "comps_not_installed_not_removed" ? message(point.next, {"web"})
                                                                                              : message(point.next);
    EXPECT_THAT(steps["next"].out + steps["next"].err, HasSubstr(next)) << "as on a machine never cut";
}

// The points, each with both fixtures.
std::vector<UpgradeKillPoint> upgradeKillPoints()
{
    const UpgradeKillPoint points[] = {
        // dpkg runs the new preinst once it has journaled the old version
        // half-installed: held there, the cut finds it so, to be reinstalled
        // (dpkg does not wait for its logger, which, late, would find it
        // unpacked at 1.1 or further). "dpkg --configure -a" finishes what it
        // can; the reinstall mends zarni-base.
        UpgradeKillPoint{"Unpack", "", "half-installed", 1, kHeldInUnpack, "\nzarni-base iHR1\\.0\\.0-1\n",
                         "run 2 exit 1\noperator: dpkg --configure -a\nexit [01]\n"
                         "operator: apt-get install --reinstall zarni-base\nexit 0\n"
                         "run 3 exit 0\n(.|\n)*",
                         kHeldInUnpackSaid, "", false},
        // The held postinst keeps it half-configured once journaled: the
        // cut waits for that.
        UpgradeKillPoint{"Configure", "", "half-configured", 2, "/run/zarni-held", "\nzarni-base iF 1\\.1\\.0-1\n",
                         "run 2 exit 0\n(.|\n)*", kHalfConfiguredJournaled, "", true},
        UpgradeKillPoint{"ConfigureFailing", "", "half-configured", 2, "/run/zarni-held",
                         "\nzarni-base iF 1\\.1\\.0-1\n",
                         "run 2 exit 1\noperator: dpkg --configure -a\nexit 0\nrun 3 exit 0\n(.|\n)*",
                         kHalfConfiguredJournaled, "/etc/zarni-base-fails", false},
    };
    std::vector<UpgradeKillPoint> rows;
    for (const char* fixture : {"demo-held-configure", "demo-held-configure-exact"})
        for (UpgradeKillPoint point : points) {
            point.fixture = fixture;
            // Depending on zarni-base at its own version, zarni-web 1.1 is
            // unpacked before the cut in zarni-base's unpack, and "dpkg
            // --configure -a" cannot configure it: the reinstall of zarni-base
            // from the lists put back after the run (1.0's) cannot meet it, so
            // the same upgrade, which holds 1.1's, completes it itself.
            if (std::string(fixture) == "demo-held-configure-exact" && std::string(point.name) == "Unpack")
                point.runs = "run 2 exit 0\n(.|\n)*";
            rows.push_back(point);
        }
    // The other roads after a cut in the unpack and the configure phase, with
    // the exact fixture: each completes the cut run's upgrade on its first run
    // (after the cut in the unpack, dpkg keeps zarni-base at 1.0 and zarni-web
    // 1.1 unpacked; 1.1, the cut run's release, is the one each loads).
    const struct {
        const char* name;
        const char* command;
        const char* installed;
        const char* next;
        bool configure;
    } roads[] = {
        {"Add", "kitwright add --components dns",
         "libzarni-common ii 1.0.0-1\nzarni-base ii 1.1.0-1\nzarni-bootstrap ii 1.1.0-1\nzarni-dns ii 1.1.0-1\n"
         "zarni-web ii 1.1.0-1\n",
         "components_allready_installed", true},
        {"Update", "kitwright update",
         "libzarni-common ii 1.0.0-1\nzarni-base ii 1.1.0-1\nzarni-bootstrap ii 1.1.0-1\nzarni-web ii 1.1.0-1\n",
         "components_allready_installed", true},
        {"Remove", "kitwright remove --components web",
         "libzarni-common ii 1.0.0-1\nzarni-base ii 1.1.0-1\nzarni-bootstrap ii 1.1.0-1\n",
         "comps_not_installed_not_removed", true},
        // 1.1's Typical holds mail, which 1.0's did not.
        {"Install", "kitwright install zarni 1.1.0 --preset Typical",
         "libzarni-common ii 1.0.0-1\nzarni-base ii 1.1.0-1\nzarni-bootstrap ii 1.1.0-1\nzarni-mail-postfix ii 1.1.0-1\n"
         "zarni-web ii 1.1.0-1\n",
         "err_prod_ver_already_installed", false},
    };
    for (const UpgradeKillPoint* cut : {&points[0], &points[1]})
        for (const auto& road : roads) {
            const bool unpack = cut == &points[0];
            if (!unpack && !road.configure) continue;
            UpgradeKillPoint point = *cut;
            point.fixture = "demo-held-configure-exact";
            if (unpack) point.runs = "run 2 exit 0\n(.|\n)*";
            point.road = road.command;
            point.roadName = road.name;
            point.installed = road.installed;
            point.next = road.next;
            rows.push_back(point);
        }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(RealAptProgram, RealAptProgramUpgradeKill, ::testing::ValuesIn(upgradeKillPoints()),
                         [](const ::testing::TestParamInfo<UpgradeKillPoint>& info) {
                             const bool exact = std::string(info.param.fixture).find("-exact") != std::string::npos;
                             return std::string(exact ? "Exact" : "") + info.param.name + info.param.roadName;
                         });

// What zarni-base depends on, removed with dpkg -r --force-depends, where only
// the product's source offers it, as the operator lives it on every road that
// used to refuse. With builds whose source is the run's alone ("apt_source")
// apt-get's install, told after the run, would not find it, so the run
// installs it in its own transaction and says the changes were applied. With
// the demo's builds, whose source stays in the system
// ("persistent_apt_source"), apt-get's install of it is told and works word
// for word. Either way the end is the same: it is installed, dpkg --audit and
// apt-get check are clean, no list of the run is left behind, and the same
// command run again is not refused over it.
TEST(RealAptProgram, AMissingDependencyOnlyTheProductOffersIsMendedWordForWord)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    const std::string told = "apt-get install libzarni-common";
    const struct {
        std::string name;
        std::string builds;  // run first
        bool toldToTheOperator;
        std::string lists;
    } rows[] = {
        {"source of the run", "sed -i 's/persistent_apt_source=/apt_source=/' "
                              "$CATALOGUE/zarni/1.0/debian-12.build.inf3 $CATALOGUE/zarni/1.1/debian-12.build.inf3",
         false, ""},
        {"persistent source", "true", true, "zarni.list\n"},
    };
    const char* const roads[][2] = {
        {"install", "kitwright install zarni 1.1.0 --preset Typical"},
        {"add", "kitwright add --components base"},
        {"option-syntax", "kitwright --select-product-id zarni --select-release-current --install-component base"},
        {"update", "kitwright update"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Session session;
        const std::string source = " --source \"$SOURCE\"";
        const std::string state = "dpkg-query -W -f='${Package} ${db:Status-Abbrev}\\n' libzarni-common; dpkg --audit; "
                                  "apt-get check -qq && echo 'apt-get check: clean'; ls /etc/apt/sources.list.d";
        session.add("builds", row.builds);
        session.add("installed", "kitwright install zarni 1.1.0 --preset Typical" + source);
        for (const auto& road : roads)
            demo::addMendingRoad(session, road[0], road[1] + source, "dpkg -r --force-depends libzarni-common",
                                 state);
        std::string skip;
        std::map<std::string, Step> steps = session.run(&skip);
        if (!skip.empty()) FAIL() << skip;

        ASSERT_EQ(steps["builds"].exitCode, 0) << steps["builds"].err;
        ASSERT_EQ(steps["installed"].exitCode, 0) << steps["installed"].out << steps["installed"].err;
        const std::string said = message(
            "err_product_requires_missing",
            {"zarni-base (Depends: libzarni-common but it is not installed)",
             message("err_requires_install", {"zarni-base", told})});
        for (const auto& road : roads) {
            SCOPED_TRACE(road[0]);
            const bool install = std::string(road[0]) == "install";
            demo::expectMendedRoad(steps, road[0],
                                   {row.toldToTheOperator ? told : "", said,
                                    "libzarni-common ii \napt-get check: clean\n" + row.lists,
                                    install ? message("err_prod_ver_already_installed", {"1.1.0", "zarni"})
                                            : message("components_allready_installed"),
                                    install});
        }
    }
}

// What zarni-web depends on (zextra, test data "demo-unoffered"), the
// operator's own package installed with dpkg -i from a file, removed with dpkg
// -r --force-depends: no repository offers it, so apt-get's install of it
// would fail word for word, and no command is told; the refusal names what is
// missing on every road that reads the installed state. Once the operator has
// installed it again from the file, the same command passes with dpkg --audit
// and apt-get check clean.
//
// Then both go (zextra and libzarni-common, which the system's repositories
// offer): apt-get installs nothing while zarni-web misses zextra, so the
// refusal tells what no repository offers first and apt-get's install after
// it; a command that changes components (add --components dns) is told that
// refusal in place of apt's failure of its plan. Done in the told
// order (the file, then the told command word for word), each ends 0 and the
// same addition goes through with dpkg --audit and apt-get check clean.
TEST(RealAptProgram, ADependencyNoRepositoryOffersIsNamedWithNoCommand)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/demo-unoffered");
    const std::string source = " --source \"$SOURCE\"";
    const std::string state = "dpkg-query -W -f='${Package} ${db:Status-Abbrev}\\n' zextra; dpkg --audit; "
                              "apt-get check -qq && echo 'apt-get check: clean'";
    const char* const roads[][2] = {
        {"add", "kitwright add --components base"},
        {"update", "kitwright update"},
        {"install", "kitwright install zarni 1.1.0 --preset Typical"},
    };
    session.add("own-package", "mkdir -p /root/zextra/DEBIAN && printf 'Package: zextra\\nVersion: 1.0\\n"
                               "Architecture: all\\nMaintainer: Operator <root@zarni.example>\\n"
                               "Description: a library of the operator\\n' >/root/zextra/DEBIAN/control && "
                               "dpkg-deb -b /root/zextra /root/zextra.deb >/dev/null && dpkg -i /root/zextra.deb");
    session.add("installed", "kitwright install zarni 1.1.0 --preset Typical" + source);
    session.add("removed", "dpkg -r --force-depends zextra");
    for (const auto& road : roads) {
        session.add(road[0], road[1] + source + " >/root/ran 2>&1; code=$?; cat /root/ran; exit $code");
        session.add(std::string(road[0]) + "-told", demo::followToldCommand("/root/ran"));
    }
    session.add("refused-state", state);
    session.add("put-back", "dpkg -i /root/zextra.deb");
    session.add("again", std::string(roads[0][1]) + source);
    session.add("final-state", state);
    const std::string add = "kitwright add zarni --components dns" + source;
    session.add("both-removed", "dpkg -r --force-depends zextra libzarni-common");
    session.add("both-add-dns", add + " >/root/ran 2>&1; code=$?; cat /root/ran; exit $code");
    session.add("both-refused-state", "dpkg-query -W -f='${Package} ${db:Status-Abbrev}\\n' zarni-dns zextra "
                                      "libzarni-common 2>/dev/null | grep ' ii'; true");
    // In the told order: what no repository offers from where it was
    // obtained, then the told command word for word, then the addition.
    session.add("both-first", "dpkg -i /root/zextra.deb >/dev/null");
    session.add("both-told", demo::followToldCommand("/root/ran"));
    session.add("both-added", add);
    session.add("both-state", "dpkg-query -W -f='${Package} ${db:Status-Abbrev}\\n' zarni-dns zextra "
                              "libzarni-common; dpkg --audit; apt-get check -qq && echo 'apt-get check: clean'");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["own-package"].exitCode, 0) << steps["own-package"].out << steps["own-package"].err;
    ASSERT_EQ(steps["installed"].exitCode, 0) << steps["installed"].out << steps["installed"].err;
    ASSERT_EQ(steps["removed"].exitCode, 0) << steps["removed"].err;
    const std::string said =
        message("err_product_requires_missing", {"zarni-web (Depends: zextra but it is not installable)",
                                                 message("err_requires_unoffered", {"zarni-web", "zextra"})});
    for (const auto& road : roads) {
        SCOPED_TRACE(road[0]);
        const Step& ran = steps[road[0]];
        EXPECT_EQ(ran.exitCode, 1) << ran.out << ran.err;
        EXPECT_THAT(ran.out, HasSubstr(said));
        EXPECT_THAT(ran.out, Not(HasSubstr("apt-get install"))) << "no install that finds nothing";
        EXPECT_EQ(steps[std::string(road[0]) + "-told"].out, "") << "no command told";
    }
    EXPECT_THAT(steps["refused-state"].out, Not(HasSubstr("zextra ii"))) << "nothing changed";
    ASSERT_EQ(steps["put-back"].exitCode, 0) << steps["put-back"].err;
    EXPECT_EQ(steps["again"].exitCode, 0) << steps["again"].out << steps["again"].err;
    EXPECT_THAT(steps["again"].out + steps["again"].err, HasSubstr(message("components_allready_installed")));
    EXPECT_EQ(steps["final-state"].out, "zextra ii \napt-get check: clean\n");

    ASSERT_EQ(steps["both-removed"].exitCode, 0) << steps["both-removed"].err;
    const std::string told = "apt-get install libzarni-common";
    const std::string inOrder = message(
        "err_product_requires_missing",
        {"zarni-base (Depends: libzarni-common but it is not installed), zarni-web (Depends: zextra but it is not "
         "installable)",
         message("err_requires_unoffered", {"zarni-web", "zextra"}) + " " +
             message("err_requires_install", {"zarni-base", told})});
    const Step& refused = steps["both-add-dns"];
    EXPECT_EQ(refused.exitCode, 1) << refused.out;
    EXPECT_THAT(refused.out, HasSubstr(inOrder));
    EXPECT_THAT(refused.out, Not(HasSubstr("fix-broken"))) << "apt's own advice is not the operator's";
    EXPECT_THAT(refused.out, Not(HasSubstr(message("err_installation_stopped_apt_error"))));
    EXPECT_EQ(steps["both-refused-state"].out, "") << "nothing installed";
    ASSERT_EQ(steps["both-first"].exitCode, 0) << steps["both-first"].err;
    EXPECT_EQ(steps["both-told"].out, told + "\nexit 0\n") << steps["both-told"].err;
    EXPECT_EQ(steps["both-added"].exitCode, 0) << steps["both-added"].out << steps["both-added"].err;
    EXPECT_THAT(steps["both-added"].out + steps["both-added"].err, HasSubstr(message("install_ok")));
    EXPECT_EQ(steps["both-state"].out, "libzarni-common ii \nzarni-dns ii \nzextra ii \napt-get check: clean\n")
        << "dpkg --audit said nothing";
}

// Zarni 1.1 (test data "demo-unoffered") with the product's key package forced
// out beside what it depends on and the operator's zextra (dpkg -r
// --force-depends zextra libzarni-common zarni-base): the product no longer
// counts as installed, so the 'add' command refuses it ("not installed
// yet"). The installation, by the command line and by the text wizard, is
// refused telling what no repository offers first and then the install of
// the release with the component that holds the key package, never 'add'.
// In the told order (zextra from its file, then the told command word for
// word) the command ends 0 and dpkg's audit and apt-get check are clean: the
// run names what apt, over the broken state, plans no dependency of
// (libzarni-common) beside its request, as the install by hand does.
TEST(RealAptProgram, AProductWithoutItsKeyPackageIsToldTheInstallThatWorks)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/demo-unoffered");
    const std::string source = " --source \"$SOURCE\"";
    session.add("own-package", "mkdir -p /root/zextra/DEBIAN && printf 'Package: zextra\\nVersion: 1.0\\n"
                               "Architecture: all\\nMaintainer: Operator <root@zarni.example>\\n"
                               "Description: a library of the operator\\n' >/root/zextra/DEBIAN/control && "
                               "dpkg-deb -b /root/zextra /root/zextra.deb >/dev/null && dpkg -i /root/zextra.deb");
    session.add("installed", "kitwright install zarni 1.1.0 --preset Typical" + source);
    session.add("removed", "dpkg -r --force-depends zextra libzarni-common zarni-base");
    // The text wizard: welcome F; the releases page F; the feedback question
    // y; the release's caution Enter; the installation types page F (Typical).
    session.add("wizard", "printf 'F\\nF\\ny\\n\\nF\\n' | kitwright" + source + " 2>&1");
    session.add("refused", "kitwright install zarni 1.1.0 --preset Typical" + source +
                               " >/root/ran 2>&1; code=$?; cat /root/ran; exit $code");
    session.add("first", "dpkg -i /root/zextra.deb >/dev/null");
    session.add("told", "told=$(sed -n \"s/.* the '\\(install [^']*\\)' command installs.*/\\1/p\" /root/ran); "
                        "echo \"$told\"; kitwright $told" + source + " >/root/told 2>&1; code=$?; echo \"exit $code\"; "
                        "[ $code = 0 ] || cat /root/told >&2");
    session.add("state", "dpkg-query -W -f='${Package} ${db:Status-Abbrev}\\n' zarni-base libzarni-common zextra; "
                         "dpkg --audit; apt-get check -qq && echo 'apt-get check: clean'");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["own-package"].exitCode, 0) << steps["own-package"].out << steps["own-package"].err;
    ASSERT_EQ(steps["installed"].exitCode, 0) << steps["installed"].out << steps["installed"].err;
    ASSERT_EQ(steps["removed"].exitCode, 0) << steps["removed"].err;
    const std::string told = "install zarni 1.1.0 --components base";
    const std::string said = message(
        "err_product_requires_missing",
        {"zarni-mail-postfix (Depends: zarni-base but it is not installed), zarni-web (Depends: zarni-base but it is "
         "not installed), zarni-web (Depends: zextra but it is not installable)",
         message("err_requires_unoffered", {"zarni-web", "zextra"}) + " " +
             message("err_requires_install_release", {"zarni-mail-postfix, zarni-web", told})});
    for (const char* road : {"wizard", "refused"}) {
        SCOPED_TRACE(road);
        const Step& ran = steps[road];
        EXPECT_EQ(ran.exitCode, 1) << ran.out << ran.err;
        EXPECT_THAT(ran.out, HasSubstr(said));
        EXPECT_THAT(ran.out, Not(HasSubstr("'add'"))) << "a product that is not installed is no 'add' command's";
    }
    ASSERT_EQ(steps["first"].exitCode, 0) << steps["first"].err;
    EXPECT_EQ(steps["told"].out, told + "\nexit 0\n") << steps["told"].err;
    EXPECT_EQ(steps["state"].out, "libzarni-common ii \nzarni-base ii \nzextra ii \napt-get check: clean\n")
        << "dpkg --audit said nothing";
}

// The upgrade from 1.0 to 1.1 where zarni-base 1.0's prerm fails (test data
// "demo-held-configure-exact": zarni-web requires zarni-base at its own
// version, and zarni-base 1.0's prerm fails while /etc/zarni-base-prerm-fails
// exists). dpkg gives up on zarni-base, 1.1 having no prerm to try instead,
// and leaves zarni-web 1.1 unpacked: the run fails, names what dpkg left
// unfinished and what the operator does, the same command again failing the
// same way while the cause is there. Once the operator has removed it, the same
// command completes: 1.1 installed, dpkg clean and the failure flag gone.
TEST(RealAptProgram, AnOlderPrermFailingInTheUpgradeNamesTheRepair)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/demo-held-configure-exact");
    const std::string upgrade = "kitwright upgrade zarni-1.1 --source \"$SOURCE\"";
    // As the cut rows of the fixture start (RealAptProgramUpgradeKill).
    session.startFrom("kitwright install zarni 1.0.0 --preset Typical --source \"$SOURCE\"");
    for (const char* run : {"failed", "again"})
        session.add(run, "touch /etc/zarni-base-prerm-fails; " + upgrade + " 2>&1");
    session.add("failed-state", kDpkgState);
    session.add("repaired", "rm /etc/zarni-base-prerm-fails && " + upgrade + " 2>&1");
    session.add("final-state", kDpkgState);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    // dpkg's state holds zarni-base at 1.0, installed again after its prerm
    // failed: the sentence names what dpkg left unfinished, and dpkg's own
    // words above it the package whose script failed.
    const std::string told = message("err_apt_script_failed", {"zarni-web"});
    for (const char* run : {"failed", "again"}) {
        const Step& failed = steps[run];
        SCOPED_TRACE(run);
        EXPECT_EQ(failed.exitCode, 1) << failed.out << failed.err;
        EXPECT_THAT(failed.out, HasSubstr("zarni-base: cannot stop while")) << "the script's own words";
        EXPECT_THAT(failed.out, HasSubstr("there is no script in the new version of the package - giving up"));
        EXPECT_THAT(failed.out, HasSubstr("old zarni-base package pre-removal script subprocess returned error"));
        EXPECT_THAT(failed.out, HasSubstr(told)) << failed.out;
        EXPECT_LT(failed.out.find(told), failed.out.find(message("err_debinstall"))) << "in front of the failure";
        EXPECT_THAT(failed.out, Not(HasSubstr(message("install_ok"))));
    }
    const std::string& left = steps["failed-state"].out;
    EXPECT_THAT(left, HasSubstr("\nzarni-web iU 1.1.0-1\n")) << left;
    EXPECT_THAT(left, HasSubstr("/var/kestavine/kitwright-installation-failure.flag")) << left;
    const Step& repaired = steps["repaired"];
    EXPECT_EQ(repaired.exitCode, 0) << repaired.out << repaired.err;
    EXPECT_THAT(repaired.out, HasSubstr(message("install_ok")));
    EXPECT_THAT(steps["final-state"].out,
                testing::StartsWith("libzarni-common ii 1.0.0-1\nzarni-base ii 1.1.0-1\nzarni-bootstrap ii 1.1.0-1\n"
                                    "zarni-web ii 1.1.0-1\n"));
    EXPECT_THAT(steps["final-state"].out, testing::EndsWith("audit\nflag\n")) << "dpkg clean, the flag gone";
}

// zarni-base 1.1 put in by the operator with dpkg --force-depends over Zarni
// 1.0 (test data "demo-held-configure-exact"): zarni-web 1.0 requires
// zarni-base 1.0 exactly and misses it. Release 1.1 installs its bootstrapper
// package (zarni-bootstrap) in an apt-get run of its own before the rest, and
// apt changes nothing while zarni-web misses what it requires unless the same
// command mends it. The installation of 1.1 is refused telling 'update'; the
// told command, run word for word, ends 0 with zarni-web and the bootstrapper
// at 1.1, dpkg's audit and apt-get check clean.
TEST(RealAptProgram, TheToldUpdateMendsAPackageBeforeTheBootstrappersRun)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/demo-held-configure-exact");
    const std::string source = " --source \"$SOURCE\"";
    const std::string checked = "apt-get check -qq 2>&1 && echo 'apt-get check: clean'";
    session.startFrom("kitwright install zarni 1.0.0 --preset Typical" + source);
    // apt trusts its cache while dpkg's status file keeps the size and the
    // second of its last change; 1.1.0-1 is as long as 1.0.0-1, and a session
    // that waited for the kept state starts within the second the state's
    // last apt run cached. The operator's change is an older one: the cache
    // made before it goes with it.
    session.add("outside", "dpkg --force-depends -i $(find $CATALOGUE -name 'zarni-base_1.1.0-1_*.deb' | head -n 1) "
                           "2>&1; rm -f /var/cache/apt/pkgcache.bin /var/cache/apt/srcpkgcache.bin; "
                           "apt-get check 2>&1");
    session.add("refused", "kitwright install zarni 1.1.0 --preset Typical" + source);
    session.add("update", "kitwright update" + source);
    session.add("state", std::string(kDpkgState) + "; " + checked);
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_THAT(steps["outside"].out, HasSubstr("zarni-web : Depends: zarni-base (= 1.0.0-1) but 1.1.0-1 is installed"))
        << steps["outside"].err;
    const Step& refused = steps["refused"];
    EXPECT_EQ(refused.exitCode, 1) << refused.out << refused.err;
    EXPECT_THAT(refused.out, HasSubstr(message("err_requires_update", {"zarni-web"})));
    const Step& update = steps["update"];
    EXPECT_EQ(update.exitCode, 0) << update.out << update.err;
    EXPECT_THAT(update.out + update.err, HasSubstr(message("install_ok"))) << update.out << update.err;
    EXPECT_THAT(update.out + update.err, Not(HasSubstr(message("err_requires_update", {"zarni-web"}))));
    EXPECT_THAT(steps["state"].out,
                testing::StartsWith("libzarni-common ii 1.0.0-1\nzarni-base ii 1.1.0-1\nzarni-bootstrap ii 1.1.0-1\n"
                                    "zarni-web ii 1.1.0-1\n"));
    EXPECT_THAT(steps["state"].out, testing::EndsWith("audit\nflag\napt-get check: clean\n"));
}

// The same start, with the operator's own broken package beside it:
// opsbroken, which depends on opsmissing that no repository offers, put in
// with dpkg --force-depends. apt-get installs nothing while it misses that,
// so no run of the installer nor any install can pass, and it is not the
// installer's to mend or remove. The installation of 1.1, the dry run of the
// update and the update are each refused naming opsbroken and what it
// misses as the operator's, telling no command (never the 'update' that is
// refused the same way), and opsbroken is left as it was. Once the operator
// removed it, the same commands run again in the order told: the
// installation is refused in other words (the products' own repair,
// 'update'), and that update passes with dpkg's audit and apt-get check
// clean.
TEST(RealAptProgram, AnOperatorsBrokenPackageIsNamedAsTheOperatorsAndNoCommandLoops)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/demo-held-configure-exact");
    const std::string source = " --source \"$SOURCE\"";
    const std::string ops = "dpkg-query -W -f='${Package} ${Version} ${db:Status-Abbrev}\\n' opsbroken zarni-base "
                            "zarni-web 2>&1";
    const char* const roads[][2] = {
        {"install", "kitwright install zarni 1.1.0 --preset Typical"},
        {"dry-run", "kitwright update --dry-run"},
        {"update", "kitwright update"},
    };
    session.startFrom("kitwright install zarni 1.0.0 --preset Typical" + source);
    session.add("outside", std::string(demo::kOperatorDebs) +
                               "dpkg --force-depends -i $(find $CATALOGUE -name 'zarni-base_1.1.0-1_*.deb' | head -n 1) "
                               ">/dev/null 2>&1; operatorDeb opsbroken 1.0 all 'Depends: opsmissing' && "
                               "dpkg --force-depends -i /srv/ops/opsbroken_1.0_all.deb >/dev/null 2>&1; "
                               "apt-get check 2>&1");
    session.add("before", ops);
    for (const auto& road : roads) {
        session.add(road[0], road[1] + source + " >/root/ran 2>&1; code=$?; cat /root/ran; exit $code");
        session.add(std::string(road[0]) + "-told", demo::followToldCommand("/root/ran"));
    }
    session.add("refused-state", ops);
    session.add("mended", "dpkg -r opsbroken >/dev/null");
    session.add("again", std::string(roads[0][1]) + source);
    session.add("told-update", std::string(roads[2][1]) + source);
    session.add("state", std::string(kDpkgState) + "; apt-get check -qq 2>&1 && echo 'apt-get check: clean'");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_THAT(steps["outside"].out, HasSubstr("zarni-web : Depends: zarni-base (= 1.0.0-1) but 1.1.0-1 is installed"))
        << steps["outside"].err;
    ASSERT_THAT(steps["outside"].out, HasSubstr("opsbroken : Depends: opsmissing but it is not installable"));
    const std::string operators =
        message("err_others_require_missing", {"opsbroken (Depends: opsmissing but it is not installable)"});
    for (const auto& road : roads) {
        SCOPED_TRACE(road[0]);
        const Step& ran = steps[road[0]];
        EXPECT_EQ(ran.exitCode, 1) << ran.out << ran.err;
        EXPECT_THAT(ran.out, HasSubstr(operators));
        EXPECT_THAT(ran.out, Not(HasSubstr(message("err_requires_update", {"zarni-web"})))) << "refused the same way";
        EXPECT_THAT(ran.out, Not(HasSubstr("fix-broken"))) << "apt's own advice removes what is not the installer's";
        EXPECT_EQ(steps[std::string(road[0]) + "-told"].out, "") << "no command told";
    }
    EXPECT_EQ(steps["refused-state"].out, steps["before"].out) << "nothing changed, opsbroken left as it was";
    EXPECT_THAT(steps["before"].out, HasSubstr("opsbroken 1.0 ii"));

    ASSERT_EQ(steps["mended"].exitCode, 0) << steps["mended"].err;
    const Step& again = steps["again"];
    EXPECT_EQ(again.exitCode, 1) << again.out << again.err;
    EXPECT_THAT(again.out, HasSubstr(message("err_requires_update", {"zarni-web"})));
    EXPECT_THAT(again.out, Not(HasSubstr(operators)));
    const Step& update = steps["told-update"];
    EXPECT_EQ(update.exitCode, 0) << update.out << update.err;
    EXPECT_THAT(update.out + update.err, HasSubstr(message("install_ok")));
    EXPECT_THAT(steps["state"].out,
                testing::StartsWith("libzarni-common ii 1.0.0-1\nzarni-base ii 1.1.0-1\nzarni-bootstrap ii 1.1.0-1\n"
                                    "zarni-web ii 1.1.0-1\n"));
    EXPECT_THAT(steps["state"].out, testing::EndsWith("audit\nflag\napt-get check: clean\n"));
}

namespace {

// The operator's plugin for Zarni 1.0 on Debian (demo-operator-exact).
demo::ExactDependant debPlugin()
{
    demo::ExactDependant family;
    family.demoOptions = std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/demo-operator-exact";
    family.installPlugin = "dpkg -i $(find $CATALOGUE -name 'opsplug_1.0-1_*.deb') >/dev/null";
    family.removePlugin = "dpkg -P opsplug >/dev/null";
    family.state = "dpkg-query -W -f='${Package} ${Version} ${db:Status-Abbrev}\\n' 'zarni-*' 'libzarni*' opsplug "
                   "2>/dev/null | sort; apt-get check -qq && echo 'apt-get check: clean'";
    family.held = "libzarni-common 1.0.0-1 ii \nopsplug 1.0-1 ii \nzarni-base 1.0.0-1 ii \n"
                  "zarni-web 1.0.0-1 ii \napt-get check: clean\n";
    family.upgraded = "libzarni-common 1.0.0-1 ii \nzarni-base 1.1.0-1 ii \nzarni-bootstrap 1.1.0-1 ii \n"
                      "zarni-web 1.1.0-1 ii \napt-get check: clean\n";
    family.plugin = "opsplug-1.0-1.amd64";
    return family;
}

}  // namespace

// The operator's plugin depends on zarni-base (= 1.0.0-1): apt would purge it
// and the run say it applied the changes. Every road of the upgrade refuses
// before any change, naming the plugin; without it the upgrade goes through.
TEST(RealAptProgram, AnOperatorsPackageRequiringTheInstalledVersionStopsTheUpgrade)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    demo::expectEveryUpgradeRoadRefused(debPlugin());
}

// With --force-remove-packages-tree the upgrade removes the plugin and says so.
TEST(RealAptProgram, TheForcedUpgradeRemovesTheOperatorsPackageAndSaysSo)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    demo::expectForcedUpgradeRemovesThePlugin(debPlugin(), demo::kUpgradeRoads[0]);
}

TEST(RealAptProgram, TheForcedUpgradeByTheOptionSyntaxRemovesTheOperatorsPackage)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    demo::expectForcedUpgradeRemovesThePlugin(debPlugin(), demo::kUpgradeRoads[1]);
}

TEST(RealAptProgram, TheForcedUpgradeAnsweredInXmlRemovesTheOperatorsPackage)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    demo::expectForcedUpgradeRemovesThePlugin(debPlugin(), demo::kUpgradeRoads[2]);
}

// A plan larger than one argument may be (test data demo-large-plan): the
// component scale's package requires the operator's libscale-all-perl, which
// requires 800 packages with names of 179 characters, all in the operator's
// repository (144 kB of names: dpkg takes too long over thousands here).
// As words of one shell string they made more than the 128 KiB Linux takes as
// one argument, which the dry run did not meet and the run met after the
// bootstrapper. The dry run and the run take the same road; each ends well,
// the run installing what apt by hand installs for the operator's package,
// with the component's own: exit 0, "install_ok", apt-get check and dpkg's
// audit clean, no failure flag, and no line of the terminal holding the plan.
TEST(RealAptProgram, APlanLargerThanOneArgumentInstallsAsAptByHand)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/demo-large-plan");
    const std::string source = " --source \"$SOURCE\"";
    session.add("operator", "echo 'deb [trusted=yes] file:/srv/catalogue/operator/debian-12 ./' "
                            ">/etc/apt/sources.list.d/operator.list && apt-get update -q >/dev/null");
    session.add("install", "kitwright install zarni 1.1.0 --preset Typical" + source);
    session.add("before", "dpkg-query -W -f='${Package}\\n' | sort >/root/before");
    session.add("hand", "apt-get --just-print install libscale-all-perl | awk '/^Inst/ {print $2}' | sort");
    session.add("dry", "kitwright add --components scale --dry-run" + source);
    session.add("change", "kitwright add --components scale" + source);
    session.add("added", "dpkg-query -W -f='${Package}\\n' | sort | comm -13 /root/before -");
    session.add("state", "apt-get check -q >/dev/null && dpkg --audit && echo 'clean'; "
                         "ls /var/kestavine/kitwright-installation-failure.flag 2>/dev/null; true");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    ASSERT_EQ(steps["operator"].exitCode, 0) << steps["operator"].err;
    ASSERT_EQ(steps["install"].exitCode, 0) << steps["install"].out << steps["install"].err;
    const std::string byHand = steps["hand"].out;
    const std::string lastDependency = "libscale-dependency-0800-of-an-operators-repository-whose-names-are-long-so-"
                                       "that-fewer-packages-cross-the-bound-linux-sets-on-one-argument-of-a-command-"
                                       "line-built-for-apt-get-perl";
    ASSERT_THAT(byHand, HasSubstr(lastDependency + "\n"));
    ASSERT_EQ(std::count(byHand.begin(), byHand.end(), '\n'), 801) << byHand.substr(0, 2000);
    for (const char* name : {"dry", "change"}) {
        SCOPED_TRACE(name);
        const Step& ran = steps[name];
        EXPECT_EQ(ran.exitCode, 0) << ran.out.substr(0, 4000) << ran.err.substr(0, 4000);
        EXPECT_LT(demo::longestLine(ran.out + ran.err), 1000u);
    }
    EXPECT_THAT(steps["dry"].out, HasSubstr(lastDependency));
    EXPECT_THAT(steps["change"].out + steps["change"].err, HasSubstr(message("install_ok")));
    std::vector<std::string> expected;
    std::istringstream handLines(byHand);
    for (std::string line; std::getline(handLines, line);) expected.push_back(line);
    expected.push_back("zarni-scale");
    std::sort(expected.begin(), expected.end());
    std::string expectedText;
    for (const std::string& name : expected) expectedText += name + "\n";
    EXPECT_EQ(steps["added"].out, expectedText) << "the package database holds what apt by hand installs";
    EXPECT_EQ(steps["state"].out, "clean\n");
}

// A product whose component huge (in no preset; test data demo-large-plan,
// components.many) names 4,000 key packages, none of them in a repository:
// 172 KB of names, past the 128 KiB one argument may hold. Its components are
// shown, its Typical installed and the installation updated as a small
// product's: "apt-cache policy" takes the key packages as arguments, as it
// does by hand, so each command ends well (exit 0, no failure flag, no line
// of the terminal holding the names).
TEST(RealAptProgram, AProductOfThousandsOfKeyPackagesIsShownInstalledAndUpdatedAsAptCacheAnswersByHand)
{
    if (::geteuid() != 0) KW_SKIP_UNAVAILABLE("the throw-away root needs root");
    Session session(std::string("--extra ") + testpaths::testDataDirectory() + "/drivers/demo-large-plan");
    demo::addLargeProductRoad(session);
    session.add("hand", "apt-cache policy $(printf 'zarni-huge-module-%05d-of-a-large-product\\n' $(seq 1 4000)) "
                        "zarni-base | grep -c 'Candidate:'");
    session.add("state", "dpkg-query -W -f='${Package} ${db:Status-Abbrev}\\n' zarni-base zarni-web; "
                         "ls /var/kestavine/kitwright-installation-failure.flag 2>/dev/null; true");
    std::string skip;
    std::map<std::string, Step> steps = session.run(&skip);
    if (!skip.empty()) FAIL() << skip;

    demo::expectLargeProductRoadEndsWell(steps);
    EXPECT_EQ(steps["hand"].out, "1\n") << "apt-cache by hand takes the names as arguments";
    EXPECT_EQ(steps["state"].out, "zarni-base ii \nzarni-web ii \n");
}
