#include "installer/startup/Startup.h"

#include "common/BuildInfo.h"
#include "common/FilesRemovedAtExit.h"
#include "common/Lock.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/StringUtils.h"
#include "installer/engine/DebianAPTConfigurator.h"
#include "installer/engine/YumConfigurator.h"
#include "installer/options/Options.h"
#include "installer/options/OutputSettings.h"
#include "installer/reporters/Reporter.h"
#include "installer/process/SystemExit.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CompiledLocales.h"
#include "tests/common/HttpTestServer.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPaths.h"
#include "tests/common/XmlLint.h"
#include "tests/installer/options/ProcessOptions.h"
#include "tests/installer/startup/ProgramHost.h"
#include "tests/installer/startup/ReportRecords.h"

#include <boost/format.hpp>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

namespace {

std::string versionLine()
{
    return Messages::get("Kitwright") + " " + kwVersion() + " (revision " + kwRevision() + ")\n";
}

// The status document a reporter prints for these values.
std::string statusDocument(int status, const std::string& message, const std::string& errorClass,
                           const std::string& prefix = "")
{
    const std::string previous = statusPrefix;
    statusPrefix = prefix;
    std::ostringstream out;
    Reporter(status, message, errorClass.c_str()).printXml(out);
    statusPrefix = previous;
    return out.str();
}

// What an in-process options record of this command line prints for its help.
std::string commandHelp(const std::vector<std::string>& commandLine)
{
    processOptions();
    Options options(commandLine);
    options.helpWidth = 80;
    std::ostringstream out;
    options.printCommandHelp(out);
    return out.str();
}

std::string usageText(void (*print)(std::ostream&))
{
    std::ostringstream out;
    print(out);
    return out.str();
}

// Whether xmllint accepts the text as a well-formed document.
bool wellFormed(const std::string& document) { return XmlLint(document).complaints().empty(); }

// Every run past the options checks the self-upgrade cache, which is made when missing.
const std::string cacheListing = "d700 /var/cache/kestavine_installer\n";
const std::string sharedLogListing = cacheListing +
                                     "d755 /var/log/zarni\nd700 /var/log/zarni/install\n"
                                     "f600 /var/log/zarni/install/kitwright3.log\n";
// The status answer of a refused command line starts so.
const std::string refusal = "\nERROR: ";

// --- A lock holder inside the private host ---

int holderSignals = -1;

void recordHolderSignal(int number)
{
    const char* text = number == SIGHUP ? "HUP\n" : number == SIGTERM ? "TERM\n" : "other\n";
    (void)!::write(holderSignals, text, std::strlen(text));
}

// A root process holding a record lock on byte 0 of the installer's lock file,
// as a running installer does, writing each termination signal it gets to
// `signalsFile`.
std::function<std::shared_ptr<void>()> lockHolder(const std::string& signalsFile)
{
    return [signalsFile] {
        return std::make_shared<LingeringProcess>(0, [signalsFile] {
            holderSignals = ::open(signalsFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            struct sigaction action;
            std::memset(&action, 0, sizeof action);
            action.sa_handler = recordHolderSignal;
            ::sigaction(SIGHUP, &action, nullptr);
            ::sigaction(SIGTERM, &action, nullptr);
            const int fd = ::open("/tmp/kvo-installer.lock", O_RDWR | O_CREAT, 0600);
            struct flock range;
            std::memset(&range, 0, sizeof range);
            range.l_type = F_WRLCK;
            range.l_whence = SEEK_SET;
            range.l_start = 0;
            range.l_len = 1;
            return holderSignals >= 0 && fd >= 0 && ::fcntl(fd, F_SETLK, &range) == 0;
        });
    };
}

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One run of the program under a real locale, and what it answered.
struct LocaleRun {
    std::string locale;
    std::vector<std::string> arguments;
    uid_t user = 0;  // another user's run is refused: its answer is on the error output
    std::string name() const
    {
        std::string text = locale;
        for (const std::string& argument : arguments) text += " " + argument;
        return text;
    }
};
struct LocaleAnswer {
    std::string status;  // the exit status as the shell prints it
    std::string out;
    std::string err;
};

// Runs the program once for each run, all in one private host with the compiled
// locales (so a run costs one start of the program), and fills `answers` in the
// order of `runs`. Returns why the host was refused, or nothing.
std::string runUnderLocales(const std::vector<LocaleRun>& runs, std::vector<LocaleAnswer>& answers)
{
    ProgramHost host;
    // Each run's answer goes to files of its own in the directory the test shares with the host.
    const auto answer = [&host](std::size_t row, const char* stream) {
        return host.scratch() + "/row" + std::to_string(row) + "." + stream;
    };
    std::string script;
    for (std::size_t row = 0; row < runs.size(); ++row) {
        script += "LC_ALL=" + runs[row].locale;
        if (runs[row].user != 0)
            script += " setpriv --reuid=" + std::to_string(runs[row].user) + " --regid=" + std::to_string(kOtherGroup) +
                      " --clear-groups";
        script += " kitwright";
        for (const std::string& argument : runs[row].arguments) script += " '" + argument + "'";
        script += " >" + answer(row, "out") + " 2>" + answer(row, "err") + "; echo $? >" + answer(row, "status") + "\n";
    }
    ProgramHost::Run settings;
    settings.environment = {"LOCPATH=" + compiledLocales(),
                            "LSAN_OPTIONS=suppressions=" + testpaths::testDataDirectory() + "/messages/libc-locale.supp"};
    settings.visible = {compiledLocales()};
    const PrivateHostResult result = host.script(script, settings);
    if (!result.skipped.empty()) return result.skipped;
    EXPECT_EQ(result.exitCode, 0) << result.err;
    for (std::size_t row = 0; row < runs.size(); ++row)
        answers.push_back({readText(answer(row, "status")), readText(answer(row, "out")), readText(answer(row, "err"))});
    return "";
}

}  // namespace

// Each row: what the program prints, how it exits, and what it leaves behind.
TEST(Startup, ExitCodesAndAnswers)
{
    ProgramHost host;
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        uid_t user;
        std::string out;
        ::testing::Matcher<const std::string&> err;
        int exitCode;
        std::string listing;
    };
    const std::string notRoot = Messages::get("err_not_root");
    const std::vector<Case> cases = {
        {"--version", {"--version"}, 0, versionLine(), "", 0, sharedLogListing},
        {"-v", {"-v"}, 0, versionLine(), "", 0, sharedLogListing},
        {"version", {"version"}, 0, versionLine(), "", 0, sharedLogListing},
        {"bare version: no log", {"--print-version-of-this-binary"}, 0, std::string(kwVersion()) + "\n", "", 0, ""},
        {"option help", {"--help-options"}, 0, usageText(Options::printUsage), "", 0, sharedLogListing},
        {"-h", {"-h"}, 0, usageText(Options::printCommandsUsage), "", 0, sharedLogListing},
        {"help", {"help"}, 0, usageText(Options::printCommandsUsage), "", 0, sharedLogListing},
        {"help install", {"help", "install"}, 0, commandHelp({"kitwright", "help", "install"}), "", 0,
         sharedLogListing},
        {"completion: no log", {"help", "install", "-c"}, 0, commandHelp({"kitwright", "help", "install", "-c"}), "", 0,
         cacheListing},
        {"stop with nothing running", {"stop"}, 0, Messages::get("stop_already_stopped") + "\n", "", 0,
         "f600 /tmp/kvo-installer.lock\n" + sharedLogListing},
        {"unknown command", {"frobnicate"}, 0, refusal, "", 1, ""},
        {"unknown option of a command", {"install", "--bogus"}, 0, refusal, "", 1, ""},
        {"unknown legacy option", {"--bogus"}, 0, refusal, HasSubstr("--bogus"), 1, ""},
        // The web back end's default certificate is made only for a record that
        // passed every check: a refused run leaves nothing in the home directory.
        {"refused web back end", {"--web-interface", "--interactive-uninstall"}, 0, refusal, ::testing::_, 1, ""},
        {"not root", {"--version"}, kOtherUser, "", notRoot + "\n", 1, ""},
        {"not root with XML output", {"--query-status", "--enable-xml-output"}, kOtherUser,
         statusDocument(1, notRoot, ""), HasSubstr(notRoot), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHost::Run run;
        run.arguments = c.arguments;
        run.user = c.user;
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        if (c.out == refusal) {
            // A refused command line: an error status (its text in RefusalsNameTheirCause).
            EXPECT_THAT(result.out, ::testing::StartsWith(refusal));
        } else {
            EXPECT_EQ(result.out, c.out);
        }
        EXPECT_THAT(result.err, c.err);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.listing, c.listing);
    }
}

TEST(Startup, RefusalsNameTheirCause)
{
    ProgramHost host;
    const PrivateHostResult command = host.run({"frobnicate"});
    KW_SKIP_WITHOUT_PRIVATE_HOST(command);
    EXPECT_THAT(command.out, HasSubstr("frobnicate"));

    const PrivateHostResult option = host.run({"install", "--bogus"});
    const std::string hint = (Messages::format("err_opt_parse_add") % "install").str();
    EXPECT_THAT(option.out, HasSubstr("bogus"));
    EXPECT_THAT(option.out, HasSubstr(hint));

    const PrivateHostResult xml = host.run({"--query-status", "--enable-xml-output", "--no-such-option"});
    EXPECT_EQ(xml.exitCode, 0);
    EXPECT_TRUE(wellFormed(xml.out)) << xml.out;
    EXPECT_THAT(xml.out, HasSubstr("status=\"query_error\""));
    EXPECT_EQ(xml.listing, "");

    ProgramHost::Run notRoot;
    notRoot.arguments = {"--query-status", "--enable-xml-output"};
    notRoot.user = kOtherUser;
    const PrivateHostResult refused = host.run(notRoot);
    EXPECT_TRUE(wellFormed(refused.out)) << refused.out;
}

// A source in the rc file that no reader takes: a run that reads the source is
// refused with the file named, the password masked; the version is still
// answered.
TEST(Startup, ARefusedRcSourceStopsOnlyTheRunsThatReadIt)
{
    ProgramHost host;
    const auto rcFile = [] {
        privatehost::writeWhole("/root/.kitwrightrc", "SOURCE=http://kwuser:Qs0plain@127.0.0.1:8080/q/?k\n");
        return nullptr;
    };
    ProgramHost::Run version;
    version.arguments = {"--version"};
    version.prepare = rcFile;
    const PrivateHostResult answered = host.run(version);
    KW_SKIP_WITHOUT_PRIVATE_HOST(answered);
    EXPECT_EQ(answered.out, versionLine());
    EXPECT_EQ(answered.exitCode, 0);

    ProgramHost::Run list = version;
    list.arguments = {"list"};
    const PrivateHostResult refused = host.run(list);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.out, HasSubstr("SOURCE"));
    EXPECT_THAT(refused.out, HasSubstr("/root/.kitwrightrc"));
    EXPECT_THAT(refused.out, HasSubstr("holds a query"));
    EXPECT_THAT(refused.out + refused.err, Not(HasSubstr("Qs0plain")));
}

// A driver mode takes the lock and runs its driver, whose failure is printed.
TEST(Startup, DriverModeFailuresArePrinted)
{
    ProgramHost host;
    const PrivateHostResult result = host.run({"list", "--source", "/nonexistent-catalogue/"});
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.out, HasSubstr("ERROR: "));
    EXPECT_THAT(result.out, HasSubstr("/nonexistent-catalogue/"));
    EXPECT_THAT(result.listing, HasSubstr("f600 /tmp/kvo-installer.lock\n"));
    EXPECT_THAT(result.listing, HasSubstr("f600 /var/log/zarni/install/kitwright3.log\n"));
}

// The background launch starts the program's own command line as the web
// back end, detached, with the one-time secret in its environment only, and
// prints that secret: the operator's way into the wizard. The run is given a
// stand-in's path as its own, so the stand-in records what would have started.
TEST(Startup, WebWizardLaunchStartsTheBackEndWithTheSecret)
{
    ProgramHost host;
    const std::string relaunched = host.tools().add("kitwright");
    host.tools().recordInputAndEnvironment("mail getenforce kitwright",
                                           "WEB_SECRET KW_WEB_UI_DEFAULT_PAGE_OVERRIDE KW_HIDDEN_ARGUMENTS");
    const std::string launched = Messages::get("status_daemon_launched");
    struct Case {
        const char* name;
        std::string launch;
        bool xml;
        std::string startPage;  // what the back end is told to open
    };
    const std::vector<Case> cases = {
        {"text", "--service-mode", false, "KW_WEB_UI_DEFAULT_PAGE_OVERRIDE unset"},
        {"XML, on the update page", "--service-mode=update", true,
         "KW_WEB_UI_DEFAULT_PAGE_OVERRIDE=update_components"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHost::Run run;
        run.arguments = {c.launch, "--proxy-host", "h", "--proxy-password", "S3cr3t-pw"};
        if (c.xml) run.arguments.push_back("--enable-xml-output");
        run.argumentZero = relaunched;
        run.inspect = [] { return readText("/var/log/zarni/install/kitwright3.log"); };
        const std::size_t before = host.calls().size();
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");

        std::string secret;
        if (c.xml) {
            const XmlLint answer(result.out);
            EXPECT_EQ(answer.complaints(), "") << result.out;
            EXPECT_EQ(answer.attribute("/kitwright", "status"), "ok");
            EXPECT_EQ(answer.attribute("/kitwright", "error_message"), launched);
            secret = answer.attribute("/kitwright/data", "secret");
        } else {
            const std::string head = launched + "\nSecret: ";
            ASSERT_THAT(result.out, ::testing::StartsWith(head));
            secret = result.out.substr(head.size());
        }
        EXPECT_THAT(secret, MatchesRegex("[a-z]{28}"));

        const std::vector<std::string> calls = host.calls();
        const std::vector<std::string> started(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end());
        std::string line = "kitwright";
        for (const std::string& argument : run.arguments) line += " " + (argument == "S3cr3t-pw" ? "***" : argument);
        // Started once, with no input, the secret in its environment, and so
        // the proxy password (the 5th argument), which its command line masks.
        EXPECT_EQ(started, std::vector<std::string>({line + " --web-interface --with-ssl --disable-browser",
                                                     "kitwright env: WEB_SECRET=" + secret,
                                                     "kitwright env: " + c.startPage,
                                                     "kitwright env: KW_HIDDEN_ARGUMENTS=5:S3cr3t-pw"}));
        EXPECT_THAT(result.inspected, HasSubstr("Execute command "));
        EXPECT_THAT(result.inspected, Not(HasSubstr(secret)));
        EXPECT_THAT(result.inspected, Not(HasSubstr("S3cr3t")));
    }
}

TEST(Startup, BusyAnswers)
{
    ProgramHost host;
    const std::string signals = host.scratch() + "/signals";
    const std::string locked = Messages::get("status_locked_by_another");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string out;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {"an installation", {"list"}, "\nBUSY: " + locked + "\n", 1},
        {"an installation, XML", {"list", "--xml"}, statusDocument(2, locked, ""), 0},
        {"the legacy releases list", {"--show-releases"}, "\nERROR: Installer is busy.\n", 1},
        {"the legacy releases list, XML", {"--show-releases", "--enable-xml-output"},
         statusDocument(1, "Installer is busy.", ""), 0},
        {"the bare version while locked", {"--print-version-of-this-binary"}, std::string(kwVersion()) + "\n", 0},
        {"an XML installation in the background", {"install", "--xml"}, statusDocument(2, locked, "", "install_"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHost::Run run;
        run.arguments = c.arguments;
        run.prepare = lockHolder(signals);
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(readText(signals), "");
    }
}

TEST(Startup, StopSignalsTheHolder)
{
    ProgramHost host;
    struct Case {
        std::vector<std::string> arguments;
        std::string received;
    };
    for (const Case& c : {Case{{"stop"}, "HUP\n"}, Case{{"stop", "--terminate"}, "TERM\n"}}) {
        SCOPED_TRACE(c.received);
        const std::string signals = host.scratch() + "/signals-" + c.received.substr(0, c.received.size() - 1);
        ProgramHost::Run run;
        run.arguments = c.arguments;
        run.prepare = lockHolder(signals);
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.out, Messages::get("stop_sent") + "\n");
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(readText(signals), c.received);
    }
}

// The detached process takes the lock and tells the foreground, which announces
// the installation and ends with 0; the detached run goes on and logs.
TEST(Startup, BackgroundInstallationStartsOnceTheLockIsHeld)
{
    ProgramHost host;
    ProgramHost::Run run;
    run.arguments = {"install", "--xml", "--source", "/nonexistent-catalogue/"};
    run.inspect = [] { return readText("/var/log/zarni/install/kitwright3.log"); };
    const PrivateHostResult result = host.run(run);
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.out, statusDocument(0, "Installation started", "", "install_"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(result.inspected, HasSubstr("Installer was successfully started."));
    EXPECT_THAT(result.inspected, HasSubstr("Error: "));
    EXPECT_THAT(result.inspected, HasSubstr("/nonexistent-catalogue/"));
}

// The background installation is a copy the run forked, and runs as long as
// the installation does; its command line, readable by every local user, holds
// no password of the source (nor does its environment). Its catalogue trickles
// in, so the copy is still there when the foreground has ended.
TEST(Startup, TheBackgroundInstallationShowsNoSourcePassword)
{
    // The last two hold a raw "/", which ended the masked login early.
    for (const std::string password : {"kwsecret9", "kw/secret9", "a/b+c="}) {
        SCOPED_TRACE(password);
        TempDir served;
        ASSERT_EQ(::mkdir((served.path() + "/nothere").c_str(), 0755), 0);
        privatehost::writeWhole(served.path() + "/nothere/products.inf3", std::string(100000, ' '), 0644);
        HttpTestServer server(served.path(), {{"/nothere/products.inf3", "slow", "10"}});
        ProgramHost host;
        ProgramHost::Run run;
        const std::string masked = "http://kwuser:***@127.0.0.1:" + std::to_string(server.port()) + "/nothere/";
        run.arguments = {"install", "zarni", "--xml", "--source",
                         "http://kwuser:" + password + "@127.0.0.1:" + std::to_string(server.port()) + "/nothere/"};
        run.during = [](pid_t program) {
            // The foreground ends once its copy holds the lock; it stays unreaped for the host.
            siginfo_t ended;
            while (::waitid(P_PID, static_cast<id_t>(program), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
            }
            const std::string texts = privatehost::processTexts(" --xml ");
            // The run's own PID namespace: this ends the copy and nothing else.
            ::kill(-1, SIGKILL);
            return texts;
        };
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.out, statusDocument(0, "Installation started", "", "install_"));
        std::istringstream lines(result.during);
        int copies = 0;
        for (std::string line; std::getline(lines, line);) {
            SCOPED_TRACE(line);
            for (const std::string& form : {password, percentEncode(password)}) EXPECT_THAT(line, Not(HasSubstr(form)));
            EXPECT_THAT(line, Not(HasSubstr("secret9")));
            if (line.find(" env: ") == std::string::npos && line.find(" --xml ") != std::string::npos) {
                ++copies;
                EXPECT_THAT(line, HasSubstr(" --source " + masked));
            }
        }
        EXPECT_EQ(copies, 1) << result.during;
    }
}

TEST(Startup, LogFiles)
{
    ProgramHost host;
    const auto perRunFiles = [](int count) {
        return [count]() -> std::shared_ptr<void> {
            privatehost::makeDirectories("/var/log/zarni/install");
            for (int day = 1; day <= count; ++day) {
                char name[96];
                std::snprintf(name, sizeof name, "/var/log/zarni/install/kitwright3_2020-01-%02d_0000.log", day);
                privatehost::writeWhole(name, "old\n");
            }
            privatehost::writeWhole("/var/log/zarni/install/other.log", "other\n");
            return nullptr;
        };
    };
    const auto countPerRun = [](const std::string& listing) {
        int count = 0;
        for (std::string::size_type at = 0; (at = listing.find("/kitwright3_", at)) != std::string::npos; ++at) ++count;
        return count;
    };

    {
        SCOPED_TRACE("25 old per-run files, 20 kept: the 19 newest and the new one");
        ProgramHost::Run run;
        run.arguments = {"--version", "--separate-logs"};
        run.prepare = perRunFiles(25);
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(countPerRun(result.listing), 20);
        EXPECT_THAT(result.listing, Not(HasSubstr("kitwright3_2020-01-06_0000.log")));
        EXPECT_THAT(result.listing, HasSubstr("kitwright3_2020-01-07_0000.log"));
        EXPECT_THAT(result.listing, HasSubstr("other.log"));
        EXPECT_THAT(result.listing, MatchesRegex("(.|\n)*f600 /var/log/zarni/install/kitwright3_20[0-9-]+_[0-9]{4}\\.log\n(.|\n)*"));
    }
    {
        SCOPED_TRACE("the kept count of the rc file");
        ProgramHost::Run run;
        run.arguments = {"--version", "--separate-logs"};
        const auto files = perRunFiles(25);
        run.prepare = [files] {
            privatehost::writeWhole("/root/.kitwrightrc", "MAX_STORED_SEPARATE_LOGS=5\n");
            return files();
        };
        const PrivateHostResult result = host.run(run);
        EXPECT_EQ(countPerRun(result.listing), 5);
    }
    {
        SCOPED_TRACE("--truncate-log empties the shared file; without it the run appends");
        for (const bool truncate : {false, true}) {
            ProgramHost::Run run;
            run.arguments = {"--version"};
            if (truncate) run.arguments.push_back("--truncate-log");
            run.prepare = [] {
                privatehost::makeDirectories("/var/log/zarni/install");
                privatehost::writeWhole("/var/log/zarni/install/kitwright3.log", "an earlier run\n");
                return nullptr;
            };
            run.inspect = [] { return readText("/var/log/zarni/install/kitwright3.log"); };
            const PrivateHostResult result = host.run(run);
            EXPECT_EQ(result.inspected.find("an earlier run") != std::string::npos, !truncate);
            EXPECT_THAT(result.inspected, HasSubstr("Command line arguments: "));
        }
    }
    {
        SCOPED_TRACE("a log directory that cannot be made ends the run");
        ProgramHost::Run run;
        run.arguments = {"--version"};
        run.prepare = [] {
            privatehost::makeDirectories("/var/log/zarni");
            privatehost::writeWhole("/var/log/zarni/install", "not a directory\n");
            return nullptr;
        };
        const PrivateHostResult result = host.run(run);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.out, ::testing::StartsWith("\nERROR: Unable to create directory: /var/log/zarni/install\n"));
    }
    {
        SCOPED_TRACE("modes 0700 and 0600 under umask 000");
        ProgramHost::Run run;
        run.arguments = {"--version"};
        run.umask = 0;
        const PrivateHostResult result = host.run(run);
        EXPECT_EQ(result.listing, sharedLogListing);
    }
}

// The children see the proxy of the options (the SELinux query of a failing run
// shows their environment); a proxy the operator exported stays; the password
// reaches no log, mail or output.
TEST(Startup, ProxyEnvironmentOfTheChildren)
{
    ProgramHost host;
    const std::vector<std::string> proxy = {"list", "--proxy-host", "proxy.zarni.example", "--proxy-port", "8080",
                                            "--proxy-user", "op", "--proxy-password", "s3cret", "--email",
                                            "ops@mail.zarni.example", "--source", "/nonexistent-catalogue/"};
    ProgramHost::Run run;
    run.arguments = proxy;
    run.inspect = [] { return readText("/var/log/zarni/install/kitwright3.log"); };
    const PrivateHostResult result = host.run(run);
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 1);
    const std::vector<std::string> calls = host.calls();
    EXPECT_THAT(calls, ::testing::IsSupersetOf({"getenforce env: HTTP_PROXY=proxy.zarni.example:8080",
                                                "getenforce env: FTP_PROXY=proxy.zarni.example:8080",
                                                "getenforce env: HTTP_PROXY_AUTH=op:s3cret"}));
    EXPECT_THAT(result.inspected, HasSubstr("--proxy-password *** "));
    for (const std::string& text : {result.inspected, result.out, result.err})
        EXPECT_THAT(text, Not(HasSubstr("s3cret")));
    // The mail's command line and body; its recorded environment is the children's.
    for (const std::string& call : calls) {
        if (call.compare(0, 8, "mail -s ") == 0 || call.compare(0, 12, "mail stdin: ") == 0) {
            EXPECT_THAT(call, Not(HasSubstr("s3cret")));
        }
    }

    ProgramHost preset;
    run.environment = {"HTTP_PROXY=own.zarni.example:3128"};
    const PrivateHostResult kept = preset.run(run);
    EXPECT_THAT(preset.calls(), ::testing::IsSupersetOf({"getenforce env: HTTP_PROXY=own.zarni.example:3128",
                                                         "getenforce env: FTP_PROXY unset",
                                                         "getenforce env: HTTP_PROXY_AUTH unset"}));
    EXPECT_EQ(kept.exitCode, 1);
}

// A login typed into the proxy's host ("pu:pw@host") is the option's value
// read as an address: the banner's command line and the log's line of the
// download proxy show its password masked where it stands, a short one
// (which no value mask takes) as a long one; the log file is read as bytes.
TEST(Startup, ALoginTypedIntoTheProxyHostIsMaskedInTheLogFile)
{
    struct Case {
        const char* name;
        std::string password;
    };
    const std::vector<Case> cases = {{"a short password", "pw"}, {"a password of the value mask's length", "Qs0plain"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHost host;
        ProgramHost::Run run;
        run.arguments = {"list", "--proxy-host", "pu:" + c.password + "@proxy.zarni.example", "--proxy-port", "3128",
                         "--source", "/nonexistent-catalogue/"};
        run.inspect = [] { return readText("/var/log/zarni/install/kitwright3.log"); };
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.inspected, HasSubstr("--proxy-host pu:***@proxy.zarni.example "));
        EXPECT_THAT(result.inspected, HasSubstr("Download proxy: pu:***@proxy.zarni.example:3128\n"));
        for (const std::string& text : {result.inspected, result.out, result.err})
            EXPECT_THAT(text, Not(HasSubstr("pu:" + c.password + "@")));
    }
}

TEST(Startup, NoticeMail)
{
    {
        SCOPED_TRACE("a run that reached a driver sends once, with the failure subject");
        ProgramHost host;
        const PrivateHostResult result =
            host.run({"list", "--email", "ops@mail.zarni.example", "--source", "/nonexistent-catalogue/"});
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        std::vector<std::string> mails;
        for (const std::string& call : host.calls())
            if (call.compare(0, 8, "mail -s ") == 0) mails.push_back(call);
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_THAT(mails[0], MatchesRegex("mail -s Failed to update the Panel at .* ops@mail.zarni.example"));
        EXPECT_THAT(host.calls(), ::testing::Contains("mail stdin: Zarni Installer."));
    }
    {
        SCOPED_TRACE("a mail command that fails gives no sent line");
        ProgramHost host;
        host.tools().fail("mail");
        ProgramHost::Run run;
        run.arguments = {"list", "--email", "ops@mail.zarni.example", "--source", "/nonexistent-catalogue/"};
        run.inspect = [] { return readText("/var/log/zarni/install/kitwright3.log"); };
        const PrivateHostResult result = host.run(run);
        EXPECT_THAT(result.inspected, Not(HasSubstr("A message was sent to")));
        EXPECT_THAT(result.inspected, HasSubstr(Messages::get("err_send_mail")));
    }
    {
        // A scheduled installation refused because another installer runs must
        // still tell its address; the busy answer comes before the lock is taken.
        SCOPED_TRACE("a busy answer sends the failure notice");
        ProgramHost host;
        ProgramHost::Run run;
        run.arguments = {"install", "zarni", "--email", "ops@mail.zarni.example", "--source", "/nonexistent-catalogue/"};
        run.prepare = lockHolder(host.scratch() + "/signals");
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.out, HasSubstr("BUSY: " + Messages::get("status_locked_by_another")));
        std::vector<std::string> mails;
        for (const std::string& call : host.calls())
            if (call.compare(0, 8, "mail -s ") == 0) mails.push_back(call);
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_THAT(mails[0], MatchesRegex("mail -s Failed to update the Panel at .* ops@mail.zarni.example"));
        EXPECT_THAT(host.calls(), ::testing::Contains("mail stdin: " + Messages::get("status_locked_by_another")));
    }
    {
        SCOPED_TRACE("a version answer sends nothing");
        ProgramHost host;
        const PrivateHostResult result = host.run({"--version", "--notify-email", "ops@mail.zarni.example"});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(host.calls().empty());
    }
}

// --- The ways out of a run, in process ---

TEST(Startup, WaysOut)
{
    struct Case {
        const char* name;
        bool xml;
        std::function<void()> body;
        int exitCode;
        std::string out;
    };
    const std::string internal = "Internal error: unexpected exception caught";
    const std::vector<Case> cases = {
        {"SystemExit 0", false, [] { driver::raiseSystemExit(0); }, 0, ""},
        {"SystemExit 1", false, [] { driver::raiseSystemExit(1); }, 1, ""},
        {"SystemExit 7", true, [] { driver::raiseSystemExit(7); }, 7, ""},
        {"a standard exception", false, [] { errno = 0; throw std::runtime_error("boom"); }, 1,
         "\nERROR: " + internal + ". Description: \"boom\"\n"},
        {"a standard exception with errno", false, [] { errno = ENOENT; throw std::runtime_error("boom"); }, 1,
         "\nERROR: " + internal + ". Description: \"boom\", errno=2: " + std::strerror(ENOENT) + "\n"},
        {"anything else", false, [] { throw 42; }, 1, "\nERROR: " + internal + "\n"},
        {"anything else, XML", true, [] { throw 42; }, 1, statusDocument(1, internal, "")},
    };
    const TempDir scratch;
    const std::string secretFile = scratch.path() + "/parameters";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(secretFile) << "admin_password=x\n";
        FilesRemovedAtExit::add(secretFile);
        xmlOutput = c.xml;
        std::ostringstream out;
        std::streambuf* const previous = std::cout.rdbuf(out.rdbuf());
        CapturedLog log(1);
        const int code = runInstaller(c.body);
        std::cout.rdbuf(previous);
        xmlOutput = false;
        EXPECT_EQ(code, c.exitCode);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_NE(::access(secretFile.c_str(), F_OK), 0) << "the registered file outlived the run";
        EXPECT_TRUE(FilesRemovedAtExit::paths().empty());
    }
}

// A web back end left idle ends with 0 and tells why on the console the web
// launcher had silenced; it prints no status answer.
TEST(Startup, IdleWebBackEndEndsWithZero)
{
    std::ostringstream out;
    std::streambuf* const previous = std::cout.rdbuf(out.rdbuf());
    CapturedLog console(-1);
    const int code = runInstaller([] { exitOnIdleTimeout(); });
    std::cout.rdbuf(previous);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(console.text(), Messages::get("webinterface_exit_by_timeout") + "\n");
    EXPECT_EQ(out.str(), "");
}

// A termination signal acted on ends with 2, also with XML output, and leaves the
// shared status failed.
TEST(Startup, InterruptionEndsWithTwo)
{
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "text");
        const int result = runInPrivateMountNamespace([&] {
            std::string why;
            if (!enterPrivateIpcNamespace(&why)) return kNamespaceRefused;
            mountEmptyDirectory("/tmp", "mode=1777");
            Lock::setFilePath(Lock::defaultFilePath);
            xmlOutput = xml;
            std::ostringstream out;
            std::cout.rdbuf(out.rdbuf());
            Progress::resetTermination();
            const int code = runInstaller([] {
                Progress::onSignal(SIGTERM);
                Progress::checkTermination();
            });
            Progress::SharedStatus status;
            const bool failed = status.data().failed == 1;
            return code * 10 + (failed ? 1 : 0) + (out.str() == (xml ? statusDocument(1, Messages::get("user_canceled"),
                                                                                      "user")
                                                                      : "\nERROR: " + Messages::get("user_canceled") + "\n")
                                                      ? 100
                                                      : 0);
        });
        if (result == kNamespaceRefused) KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
        EXPECT_EQ(result, 121) << "exit code * 10 + shared status failed + 100 for the expected answer";
    }
}

// The status query answers with the lock state, also while another installer
// holds the lock; launching the web wizard while one runs is a busy answer.
TEST(Startup, StatusQueryAndBusyLaunch)
{
    ProgramHost host;
    const std::string signals = host.scratch() + "/signals";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool locked;
        std::string text;  // in the answer
        bool xml;
    };
    const std::vector<Case> cases = {
        {"not running", {"--query-status"}, false, Messages::get("status_not_locked"), false},
        {"not running, XML", {"--query-status", "--enable-xml-output"}, false, "query_ok", true},
        {"running", {"--query-status"}, true, Messages::get("status_locked_by_another"), false},
        {"running, XML", {"--query-status", "--enable-xml-output"}, true, "query_busy", true},
        {"web wizard launch while running", {"--service-mode"}, true, Messages::get("status_busy"), false},
        {"web wizard launch while running, XML", {"--service-mode", "--enable-xml-output"}, true, "busy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHost::Run run;
        run.arguments = c.arguments;
        if (c.locked) run.prepare = lockHolder(signals);
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 0);
        if (c.xml) {
            const XmlLint answer(result.out);
            EXPECT_EQ(answer.complaints(), "") << result.out;
            EXPECT_EQ(answer.attribute("/kitwright", "status"), c.text);
        } else {
            EXPECT_THAT(result.out, HasSubstr(c.text));
        }
        EXPECT_EQ(result.err, "");
    }
    EXPECT_EQ(readText(signals), "");
}

// --- Feedback actions and the error report of a failed command-line run ---

namespace {

// The lines of a run's listing for paths below `dir`.
std::string listingBelow(const std::string& listing, const std::string& dir)
{
    std::istringstream lines(listing);
    std::string below;
    for (std::string line; std::getline(lines, line);)
        if (line.find(" " + dir) != std::string::npos) below += line + "\n";
    return below;
}

// Puts the flag files named into /var/kestavine before the run, and with
// `readOnly` makes the directory a read-only mount of itself.
std::function<std::shared_ptr<void>()> feedbackFiles(const std::vector<std::string>& names, bool readOnly = false)
{
    return [names, readOnly]() -> std::shared_ptr<void> {
        privatehost::makeDirectories("/var/kestavine");
        for (const std::string& name : names) privatehost::writeWhole("/var/kestavine/" + name, "");
        if (readOnly && (::mount("/var/kestavine", "/var/kestavine", nullptr, MS_BIND, nullptr) != 0 ||
                         ::mount(nullptr, "/var/kestavine", nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0))
            std::perror("read-only /var/kestavine");
        return nullptr;
    };
}

// A command-line run that fails inside the mode-1 handler: the feedback group
// cannot be stored in a read-only directory.
const std::vector<std::string> failingGroupIdRun = {"--set-feedback-group-id", "g-7"};

}  // namespace

TEST(Startup, FeedbackActionsStoreTheirFileAndPrintNothing)
{
    ProgramHost host;
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> planted;
        std::string files;       // the listing below /var/kestavine afterwards
        const char* readBack;    // the file whose content is checked, or null
        std::string content;
    };
    const std::string dir = "d755 /var/kestavine\n";
    const std::vector<Case> cases = {
        {"enable, none before", {"--enable-feedback"}, {}, dir + "f600 /var/kestavine/feedback-enabled\n", nullptr, ""},
        {"enable over both", {"--enable-feedback"}, {"feedback-enabled", "feedback-disabled"},
         dir + "f600 /var/kestavine/feedback-enabled\n", nullptr, ""},
        {"disable over enabled", {"--disable-feedback"}, {"feedback-enabled"},
         dir + "f600 /var/kestavine/feedback-disabled\n", nullptr, ""},
        {"disable, none before", {"--disable-feedback"}, {}, dir + "f600 /var/kestavine/feedback-disabled\n", nullptr,
         ""},
        {"product with blanks, stored unchanged", {"--set-feedback-product", " zarni "}, {},
         dir + "f600 /var/kestavine/feedback-product\n", "feedback-product", " zarni "},
        {"group id", {"--set-feedback-group-id", "g-7"}, {"feedback-enabled"},
         dir + "f600 /var/kestavine/feedback-enabled\nf600 /var/kestavine/feedback-group-id\n", "feedback-group-id",
         "g-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHost::Run run;
        run.arguments = c.arguments;
        run.prepare = feedbackFiles(c.planted);
        const std::string readBack = c.readBack ? std::string("/var/kestavine/") + c.readBack : std::string();
        run.inspect = [readBack] { return readBack.empty() ? std::string() : readText(readBack); };
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(listingBelow(result.listing, "/var/kestavine"), c.files);
        EXPECT_EQ(result.inspected, c.content);
    }
    EXPECT_TRUE(host.reports().empty());
}

TEST(Startup, FeedbackActionsFailClearlyOnAReadOnlyDirectory)
{
    ProgramHost host;
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--enable-feedback"},
                                               {"--disable-feedback"},
                                               {"--set-feedback-product", "zarni"},
                                               {"--set-feedback-group-id", "g-7"}}) {
        SCOPED_TRACE(arguments.front());
        ProgramHost::Run run;
        run.arguments = arguments;
        run.prepare = feedbackFiles({"feedback-disabled"}, true);
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 1);
        // Storing a flag may first remove the other one.
        EXPECT_THAT(result.out, MatchesRegex("\nERROR: (Failed to open the file|Unable to delete the file) "
                                             "/var/kestavine/feedback-[a-z-]+( for writing)?: Read-only file "
                                             "system\\.?\n(.|\n)*"));
        EXPECT_EQ(listingBelow(result.listing, "/var/kestavine"),
                  "d755 /var/kestavine\nf600 /var/kestavine/feedback-disabled\n");
    }
    EXPECT_TRUE(host.reports().empty()) << "the operator refused feedback";
}

// A failure inside the mode-1 handler, with the operator's consent: one report
// to the tool, which is handed "install" and the document.
TEST(Startup, FailedCommandLineRunSendsOneReport)
{
    ProgramHost host;
    ProgramHost::Run run;
    run.arguments = failingGroupIdRun;
    run.prepare = feedbackFiles({"feedback-enabled"}, true);
    const PrivateHostResult result = host.run(run);
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 1) << "sending leaves the exit code";
    ASSERT_THAT(result.out, ::testing::StartsWith("\nERROR: "));
    const std::string userText = result.out.substr(std::string("\nERROR: ").size());

    const std::vector<ReportRecord> reports = host.reports();
    ASSERT_EQ(reports.size(), 1u);
    // No "zarni" release was selected, so no --version.
    EXPECT_EQ(reports[0].arguments, std::vector<std::string>({"install"}));
    const XmlLint lint(reports[0].input);
    EXPECT_EQ(lint.complaints(), "") << reports[0].input;
    // One line: line ends only inside texts (the summary ends with one).
    EXPECT_EQ(reports[0].input.find(">\n<"), std::string::npos);
    EXPECT_EQ(reports[0].input.find("\n<"), std::string::npos);
    std::string children;
    const int count = std::stoi(lint.value("count(/error/*)"));
    for (int at = 1; at <= count; ++at) children += lint.value("name(/error/*[" + std::to_string(at) + "])") + ",";
    EXPECT_EQ(children, "source,severity,datetime,summary,component,message,additional_info,");
    std::string additional;
    const int infoCount = std::stoi(lint.value("count(/error/additional_info/*)"));
    for (int at = 1; at <= infoCount; ++at)
        additional += lint.value("name(/error/additional_info/*[" + std::to_string(at) + "])") + ",";
    EXPECT_EQ(additional, "kw_version,kw_revision,kw_launch_string,kw_source_url,");
    EXPECT_EQ(lint.value("string(/error/severity)"), "error");
    EXPECT_EQ(lint.value("string(/error/component)"), "installer");
    EXPECT_THAT(lint.value("string(/error/summary)"),
                ::testing::StartsWith("Failed to open the file /var/kestavine/feedback-group-id for writing"));
    EXPECT_EQ(lint.value("string(//kw_version)"), kwVersion());
    EXPECT_EQ(lint.value("string(//kw_launch_string)"), testpaths::recordingProgram() + " --set-feedback-group-id g-7 ");
    EXPECT_EQ(decodeBase64(lint.value("string(/error/message)")), "\nERROR: \n" + userText);
}

// Nothing the operator typed as a password leaves the machine or reaches the
// log or the notice mail, in any form.
TEST(Startup, ReportOfAFailedRunHoldsNoSecret)
{
    ProgramHost host;
    ProgramHost::Run run;
    run.arguments = {"--proxy-host", "h", "--proxy-user", "u", "--proxy-password", "S3cr3t-pw", "--set-option",
                     "admin_password=S3cr3t-pw", "--notify-email", "ops@mail.zarni.example"};
    run.arguments.insert(run.arguments.end(), failingGroupIdRun.begin(), failingGroupIdRun.end());
    run.prepare = feedbackFiles({"feedback-enabled"}, true);
    run.inspect = [] { return readText("/var/log/zarni/install/kitwright3.log"); };
    const PrivateHostResult result = host.run(run);
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 1);
    const std::vector<ReportRecord> reports = host.reports();
    ASSERT_EQ(reports.size(), 1u);
    const XmlLint lint(reports[0].input);
    EXPECT_THAT(lint.value("string(//kw_launch_string)"), HasSubstr("--proxy-password *** "));
    // The mail's command line and body (its recorded environment is the
    // children's, which carries the proxy credentials by design).
    std::string mail;
    for (const std::string& call : host.calls())
        if (call.compare(0, 8, "mail -s ") == 0 || call.compare(0, 12, "mail stdin: ") == 0) mail += call + "\n";
    EXPECT_THAT(mail, HasSubstr("mail stdin: "));
    EXPECT_THAT(result.inspected, HasSubstr("Command line arguments: "));
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"the report", reports[0].input},
        {"its message", decodeBase64(lint.value("string(/error/message)"))},
        {"the log", result.inspected},
        {"the mail", mail},
        {"the output", result.out + result.err},
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.first);
        // Also not percent-encoded (S3cr3t%2Dpw) or cut off at the "-".
        EXPECT_THAT(text.second, Not(HasSubstr("S3cr3t")));
    }
}

// A source whose password holds what an operator types (quotes, a blank, "#",
// "?", "<", ">", an encoded "@") fails on a missing catalogue (404): the report
// names the source as the log does, and no form of the password (as typed,
// escaped for XML, percent-encoded) reaches the report, its message, the log or
// the output.
TEST(Startup, ReportOfAFailedSourceHoldsNoFormOfItsPassword)
{
    ProgramHost host;
    const std::vector<std::string> passwords = {"pa'ss9", "pa\"ss8", "zq b9",      "pa#ss7", "pa?ss5",
                                                "pa<ss4", "pa>ss3", "pa%40ss2", "kw/secret9", "a/b+c="};
    // Each typed with its scheme, and one without: the program reads that one
    // as a network address too, and masks it wherever it writes it.
    std::vector<std::pair<std::string, std::string>> sources;
    for (const std::string& password : passwords) sources.emplace_back("http://", password);
    sources.emplace_back("", "Qs0plain");
    std::size_t sent = 0;
    for (const auto& [scheme, password] : sources) {
        SCOPED_TRACE(scheme + password);
        // A network of the run's own: a password that cuts the URL elsewhere
        // ("#", "?") makes a host name of its user, looked up nowhere.
        const int port = 8080;
        const std::string address = "127.0.0.1:" + std::to_string(port) + "/nothere/";
        ProgramHost::Run run;
        // The fewest tries, their waits cut short (a source whose host is
        // looked up nowhere fails each time).
        run.program = testpaths::shortWaitProgram();
        run.arguments = {"-", "--select-product-id", "zarni", "--install-everything", "--source",
                         scheme + "ap:" + password + "@" + address, "--download-retry-count", "1"};
        run.privateNetwork = true;
        const std::string empty = host.scratch();
        run.prepare = [empty, port]() -> std::shared_ptr<void> {
            feedbackFiles({"feedback-enabled"})();
            return std::make_shared<HttpTestServer>(empty, std::vector<HttpTestServer::Behaviour>{}, nullptr, port);
        };
        run.inspect = [] { return readText("/var/log/zarni/install/kitwright3.log"); };
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 1) << result.out;
        const std::vector<ReportRecord> reports = host.reports();
        ASSERT_EQ(reports.size(), sent + 1);
        const ReportRecord& report = reports[sent++];
        const XmlLint lint(report.input);
        EXPECT_EQ(lint.complaints(), "") << report.input;
        EXPECT_EQ(lint.value("string(//kw_source_url)"), "http://ap:***@" + address);
        EXPECT_THAT(lint.value("string(//kw_launch_string)"), HasSubstr(" " + scheme + "ap:***@" + address));
        EXPECT_THAT(result.inspected, HasSubstr(" --source " + scheme + "ap:***@" + address));
        const std::vector<std::pair<const char*, std::string>> texts = {
            {"the report", report.input},
            {"its message", decodeBase64(lint.value("string(/error/message)"))},
            {"the log", result.inspected},
            {"the output", result.out + result.err},
        };
        std::string escaped;
        for (const char c : password) {
            switch (c) {
            case '\'': escaped += "&apos;"; break;
            case '"': escaped += "&quot;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            default: escaped += c;
            }
        }
        for (const auto& text : texts) {
            SCOPED_TRACE(text.first);
            for (const std::string& form : {password, escaped, percentEncode(password), percentDecode(password)})
                EXPECT_THAT(text.second, Not(HasSubstr(form)));
        }
    }
}

// A source's password in a shape no URL mask reads (a path on disk, a
// fragment, a host named "https") is masked by its value: the console, the
// log and the error reports of the refused or failed run hold it in no form.
TEST(Startup, ARefusedSourceShowsItsPasswordNowhere)
{
    ProgramHost host;
    const std::string password = "Qs0v4lue";
    const std::vector<std::string> sources = {
        "file:////kwuser:" + password + "@127.0.0.1:18555/zarni/",
        "https://kw#u:" + password + ":/@127.0.0.1:18555/lg/",
        "https//kwuser:" + password + "@127.0.0.1:18555/zarni/",
        "http://127.0.0.1:18555/lg/?kwuser:" + password + "@x",
    };
    std::string reports;
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        ProgramHost::Run run;
        run.program = testpaths::shortWaitProgram();
        run.arguments = {"-", "--select-product-id", "zarni", "--install-everything", "--source", source,
                         "--download-retry-count", "1"};
        run.privateNetwork = true;
        run.prepare = feedbackFiles({"feedback-enabled"});
        run.inspect = [] { return readText("/var/log/zarni/install/kitwright3.log"); };
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 1) << result.out;
        EXPECT_THAT(result.out + result.err, HasSubstr("***")) << result.out << result.err;
        for (const std::string& shown : {result.out + result.err, result.inspected}) {
            EXPECT_THAT(shown, Not(HasSubstr("Qs0v4"))) << shown;
            EXPECT_THAT(shown, Not(HasSubstr("4lue"))) << shown;
        }
    }
    for (const ReportRecord& report : host.reports()) {
        const XmlLint lint(report.input);
        for (const std::string& shown : {report.input, decodeBase64(lint.value("string(/error/message)"))})
            EXPECT_THAT(shown, Not(HasSubstr("Qs0v4"))) << shown;
    }
}

// Without consent nothing is sent; a tool that cannot be written out is only
// logged; either way the run's failure stays what it was.
TEST(Startup, ReportIsSentOnlyWithConsentAndNeverChangesTheOutcome)
{
    struct Case {
        const char* name;
        std::vector<std::string> planted;
        bool blockTool;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"disabled", {"feedback-disabled"}, false, ""},
        {"both flag files count as disabled", {"feedback-enabled", "feedback-disabled"}, false, ""},
        // The feedback actions are not the driver's work: they do not ask.
        {"undecided", {}, false, ""},
        {"the tool cannot be written", {"feedback-enabled"}, true,
         "Error occurred while trying to analyse error report: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHost host;
        ProgramHost::Run run;
        run.arguments = failingGroupIdRun;
        const auto files = feedbackFiles(c.planted, true);
        const bool blockTool = c.blockTool;
        run.prepare = [files, blockTool] {
            if (blockTool) {
                privatehost::makeDirectories("/opt/kvo/admin");
                privatehost::writeWhole("/opt/kvo/admin/bin", "not a directory\n");
            }
            return files();
        };
        run.inspect = [] { return readText("/var/log/zarni/install/kitwright3.log"); };
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.out, ::testing::StartsWith("\nERROR: Failed to open the file /var/kestavine/"));
        EXPECT_TRUE(host.reports().empty());
        EXPECT_EQ(listingBelow(result.listing, "/opt/kvo/admin/bin/"), "");
        if (!c.logged.empty()) {
            EXPECT_THAT(result.inspected, HasSubstr(c.logged));
        }
    }
}

// --- The command-line driver's failures and the report ---

namespace {

// A source path that does not exist: the command-line driver fails on its
// first fetch, inside the mode-1 handler.
const std::vector<std::string> missingSourceRun = {"install", "zarni", "--source", "/nonexistent-catalogue/"};

// The build of the running system pinned, so a catalogue fixture's build is
// this system's anywhere.
const std::vector<std::string> debian12Overrides = {"--override-os-name",    "Linux", "--override-os-vendor", "Debian",
                                           "--override-os-version", "12",    "--override-os-arch",   "x86_64"};

}  // namespace

// The driver counts an undecided operator as agreeing; a refusal, by either
// flag file, stops the report; with XML output the run exits with 0, also when
// the failure happens in the background installation.
TEST(Startup, MissingSourceIsReportedUnderTheConsentRules)
{
    enum Output { text, xml, xmlInTheBackground };
    struct Case {
        const char* name;
        std::vector<std::string> planted;
        std::vector<std::string> arguments;
        Output output;
        std::size_t reports;
        int exitCode;
    };
    std::vector<std::string> inBackground = missingSourceRun;
    inBackground.push_back("--xml");
    // Only the option syntax keeps an XML installation in the foreground.
    const std::vector<std::string> inForeground = {"--select-product-id", "zarni",    "--install-everything",
                                                   "--source",            "/nonexistent-catalogue/",
                                                   "--enable-xml-output", "--no-daemon"};
    const std::vector<Case> cases = {
        {"enabled", {"feedback-enabled"}, missingSourceRun, text, 1, 1},
        {"undecided", {}, missingSourceRun, text, 1, 1},
        {"undecided, XML", {}, inForeground, xml, 1, 0},
        {"enabled, XML in the background", {"feedback-enabled"}, inBackground, xmlInTheBackground, 1, 0},
        {"disabled", {"feedback-disabled"}, missingSourceRun, text, 0, 1},
        {"both flag files", {"feedback-enabled", "feedback-disabled"}, missingSourceRun, text, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHost host;
        ProgramHost::Run run;
        run.arguments = c.arguments;
        run.prepare = feedbackFiles(c.planted);
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, c.exitCode);
        // What the operator was told of the failure; the background run tells
        // only that it started.
        std::string userText;
        if (c.output == text) {
            ASSERT_THAT(result.out, ::testing::StartsWith("\nERROR: "));
            userText = result.out.substr(std::string("\nERROR: ").size());
        } else {
            const XmlLint answer(result.out);
            EXPECT_EQ(answer.complaints(), "") << result.out;
            const std::string message = answer.attribute("/kitwright", "error_message");
            if (c.output == xml) {
                userText = message + "\n";
            } else {
                EXPECT_EQ(message, "Installation started");
            }
        }
        if (c.output != xmlInTheBackground) {
            EXPECT_THAT(userText, HasSubstr("/nonexistent-catalogue/"));
        }

        const std::vector<ReportRecord> reports = host.reports();
        ASSERT_EQ(reports.size(), c.reports);
        if (reports.empty()) continue;
        EXPECT_EQ(reports[0].arguments, std::vector<std::string>({"install"})) << "no release was selected";
        const XmlLint lint(reports[0].input);
        EXPECT_EQ(lint.complaints(), "") << reports[0].input;
        EXPECT_EQ(lint.value("string(//kw_source_url)"), "/nonexistent-catalogue/");
        EXPECT_THAT(lint.value("string(/error/summary)"), HasSubstr("/nonexistent-catalogue/"));
        const std::string message = decodeBase64(lint.value("string(/error/message)"));
        EXPECT_THAT(message, HasSubstr("/nonexistent-catalogue/products.inf3"));
        if (!userText.empty()) {
            EXPECT_EQ(message, "\nERROR: \n" + userText);
        }
    }
}

// The tool is told the version of the "zarni" release the run chose, and only
// while the feedback belongs to "zarni".
TEST(Startup, ReportNamesTheChosenZarniVersionOnlyForZarniFeedback)
{
    struct Case {
        const char* name;
        const char* feedbackProduct;  // null: no file
        std::vector<std::string> arguments;
    };
    const std::vector<Case> cases = {
        {"no feedback product file", nullptr, {"install", "--version", "1.1.0"}},
        {"feedback product zarni, padded", " zarni\n", {"install", "--version", "1.1.0"}},
        {"feedback product tenebrin", "tenebrin", {"install"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHost host;
        ProgramHost::Run run;
        run.arguments = {"install", "zarni", "1.1.0", "--source",
                         testpaths::testDataDirectory() + "/startup/zarni-build-file-missing/"};
        run.arguments.insert(run.arguments.end(), debian12Overrides.begin(), debian12Overrides.end());
        const std::string product = c.feedbackProduct ? c.feedbackProduct : "";
        const bool plantProduct = c.feedbackProduct != nullptr;
        run.prepare = [product, plantProduct]() -> std::shared_ptr<void> {
            privatehost::makeDirectories("/var/kestavine");
            privatehost::writeWhole("/var/kestavine/feedback-enabled", "");
            if (plantProduct) privatehost::writeWhole("/var/kestavine/feedback-product", product);
            return nullptr;
        };
        const PrivateHostResult result = host.run(run);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.out, HasSubstr("missing.build.inf3"));
        const std::vector<ReportRecord> reports = host.reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].arguments, c.arguments);
    }
}

// The first line the operator reads, in the language the locale of the run
// selects: the lines its language's tables pin word for word (the name that
// opens the version answer, the usage line of each help page, the command-help
// prefix before the command's synopsis). All runs share one private host, so a
// row costs one start of the program.
TEST(Startup, FirstLinesFollowTheLanguageWithRealLocales)
{
    using ::testing::StartsWith;
    using ::testing::StrEq;
    if (compiledLocales().empty()) KW_SKIP_UNAVAILABLE("localedef could not compile the test locales");
    const std::string version = std::string(" ") + kwVersion() + " (revision " + kwRevision() + ")";
    struct Case {
        const char* locale;
        std::vector<std::string> arguments;
        ::testing::Matcher<std::string> firstLine;
        // Run as the other user, the program refuses to start: the line is the
        // first of its error output, and it exits with 1.
        uid_t user = 0;
    };
    const std::vector<Case> cases = {
        {"da_DK.UTF-8", {"help", "install"}, StartsWith("Anvendelse: installer install [SELECTOR ...]")},
        {"de_DE.UTF-8", {"help", "install"}, StartsWith("Verwendung: installer install [SELECTOR ...]")},
        {"el_GR.UTF-8", {"--help-options"}, StrEq("\u03a7\u03c1\u03ae\u03c3\u03b7: installer [OPTIONS]")},
        {"fr_FR.UTF-8", {"--version"}, StrEq("Programme d'installation de Zarni" + version)},
        {"he_IL.UTF-8", {"--version"}, StrEq("\u05de\u05ea\u05e7\u05d9\u05df Zarni" + version)},
        {"id_ID.UTF-8", {"--version"}, StrEq("Pemasang Zarni" + version)},
        {"it_IT.UTF-8", {"help"}, StrEq("Utilizzo: installer COMANDO [OPZIONI]")},
        {"it_IT.UTF-8", {"--help-options"}, StrEq("Usage: installer [OPZIONI]")},
        {"it_IT.UTF-8", {"help", "install"}, StartsWith("Utilizzo: installer install [SELECTOR ...]")},
        {"ja_JP.UTF-8", {"--version"}, StrEq("Zarni \u30a4\u30f3\u30b9\u30c8\u30fc\u30e9" + version)},
        {"ja_JP.UTF-8", {"help"}, StrEq("\u4f7f\u7528\u65b9\u6cd5\uff1ainstaller COMMAND [OPTIONS]")},
        {"ja_JP.UTF-8", {"--help-options"}, StrEq("\u4f7f\u7528\u65b9\u6cd5\uff1ainstaller [OPTIONS]")},
        {"ko_KR.UTF-8", {"--version"}, StrEq("Zarni Installer" + version)},
        {"ko_KR.UTF-8", {"help"}, StrEq("\uc0ac\uc6a9: installer COMMAND [OPTIONS]")},
        {"ko_KR.UTF-8", {"--help-options"}, StrEq("\uc0ac\uc6a9\ubc95: installer [\uc635\uc158]")},
        {"ms_MY.UTF-8", {"help"}, StrEq("Penggunaan: installer COMMAND [OPTIONS]")},
        {"ms_MY.UTF-8", {"--help-options"}, StrEq("Penggunaan: installer [PILIHAN]")},
        {"nb_NO.UTF-8", {"--help-options"}, StrEq("Bruk: installer [ALTERNATIVER]")},
        {"nl_NL.UTF-8", {"help"}, StrEq("Gebruik: installer OPDRACHT [OPTIES]")},
        {"nl_NL.UTF-8", {"--help-options"}, StrEq("Gebruik: installer [OPTIES]")},
        {"pl_PL.UTF-8", {"--help-options"}, StrEq("U\u017cycie: installer [OPCJE]")},
        {"sv_SE.UTF-8", {"help"}, StrEq("Anv\u00e4ndning: installer COMMAND [OPTIONS]")},
        {"sv_SE.UTF-8", {"--help-options"}, StrEq("Anv\u00e4ndning: installer [OPTIONS]")},
        {"th_TH.UTF-8", {"--version"}, StrEq("Zarni Installer" + version)},
        {"th_TH.UTF-8", {"help", "install"}, StartsWith("\u0e01\u0e32\u0e23\u0e43\u0e0a\u0e49\u0e07\u0e32\u0e19: installer install [SELECTOR ...]")},
        {"tl_PH.UTF-8", {"--version"}, StrEq("Zarni Installer" + version)},
        {"vi_VN.UTF-8", {"--version"}, StrEq("B\u1ed9 c\u00e0i Zarni" + version)},
        {"tr_TR.UTF-8", {"--version"}, StrEq("Zarni Kurulumcusu" + version)},
        {"uk_UA.UTF-8", {"--version"}, StrEq("Zarni Installer" + version)},
        {"uk_UA.UTF-8", {"--version"},
         StrEq("Zarni Installer \u043f\u043e\u0432\u0438\u043d\u0435\u043d \u0432\u0438\u043a\u043e\u043d\u0443"
               "\u0432\u0430\u0442\u0438\u0441\u044f \u0437 \u043f\u043e\u0432\u043d\u043e\u0432\u0430\u0436"
               "\u0435\u043d\u043d\u044f\u043c\u0438 \u043a\u043e\u0440\u0438\u0441\u0442\u0443\u0432\u0430\u0447"
               "\u0430 root."),
         kOtherUser},
    };
    std::vector<LocaleRun> runs;
    for (const Case& c : cases) runs.push_back({c.locale, c.arguments, c.user});
    std::vector<LocaleAnswer> answers;
    const std::string skipped = runUnderLocales(runs, answers);
    if (!skipped.empty()) KW_SKIP_UNAVAILABLE(skipped);
    for (std::size_t row = 0; row < cases.size(); ++row) {
        SCOPED_TRACE(runs[row].name());
        const bool refused = cases[row].user != 0;
        EXPECT_EQ(answers[row].status, refused ? "1\n" : "0\n") << answers[row].err;
        const std::string& out = refused ? answers[row].err : answers[row].out;
        EXPECT_THAT(out.substr(0, out.find('\n')), cases[row].firstLine);
    }
}

// The help pages under a real locale are the texts of the language's catalogue,
// put together as the program's help does: the option help's blocks one after
// another (where their edges make the gaps between them, which the Arabic help
// runs on); the help of a command: the usage prefix, the command and its
// English synopsis, then its description, explanations and examples formatted
// with the product, a version and a release; the command list. The lines the
// languages' rules pin stand in them as they say.
TEST(Startup, HelpIsTheLanguagesTextsPutTogetherWithRealLocales)
{
    if (compiledLocales().empty()) KW_SKIP_UNAVAILABLE("localedef could not compile the test locales");
    struct Case {
        const char* locale;
        const char* catalogue;  // the name the program's catalogue is built for
        std::vector<std::string> pinnedLines;
    };
    const std::vector<Case> cases = {
        {"cs_CZ.UTF-8", "cs_CZ.UTF-8", {"   list    Vyp\u00ed\u0161e dostupn\u00e9 produkty, vyd\u00e1n\u00ed, p\u0159edvolby a sou\u010d\u00e1sti",
                                          "   --components panel horde"}},
        {"ca_ES.UTF-8", "ca_ES.UTF-8", {"   list-all Llista tots els productes disponibles i les seves versions",
                                          " --components panel horde", "   install testing"}},
        {"ar_EG.UTF-8", "ar", {"  \u062e\u064a\u0627\u0631\u0627\u062a", " \u0627\u0644\u062a\u062b\u0628\u064a\u062a:"}},
    };
    const std::string synopsis =
        "[SELECTOR ...] [(--preset PRESET [--with COMPONENTS] [--without COMPONENTS] | --components COMPONENTS)]";
    std::vector<LocaleRun> runs;
    for (const Case& c : cases) {
        runs.push_back({c.locale, {"--help-options"}});
        runs.push_back({c.locale, {"help", "install"}});
        runs.push_back({c.locale, {"help"}});
    }
    std::vector<LocaleAnswer> answers;
    const std::string skipped = runUnderLocales(runs, answers);
    if (!skipped.empty()) KW_SKIP_UNAVAILABLE(skipped);
    for (std::size_t row = 0; row < cases.size(); ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(c.locale);
        Messages::messages_rep catalogue(c.locale);
        ASSERT_EQ(catalogue.locale, c.catalogue);
        const auto text = [&catalogue](const char* key) { return catalogue.getMessage(key); };

        std::string optionHelp = text("usage_header");
        for (const char* key : {"usage_install", "usage_remove", "usage_upgrade", "usage_selectors", "usage_list",
                                "usage_feedback", "usage_download", "usage_proxy", "usage_override", "usage_no_warn",
                                "usage_automation", "usage_web", "usage_console", "usage_obsolete", "usage_deprecated",
                                "usage_logging", "usage_help"})
            optionHelp += text(key);
        optionHelp += text("usage_end");
        const LocaleAnswer& options = answers[3 * row];
        EXPECT_EQ(options.status, "0\n") << options.err;
        EXPECT_EQ(options.out, optionHelp);

        boost::format help(text("usage_cmd_install") + "\n\n" + text("usage_components") + "\n" +
                           text("usage_selector") + "\n" + text("usage_cmd_install_tail"));
        help.exceptions(boost::io::all_error_bits ^ boost::io::too_many_args_bit);
        const std::string commandHelp = text("usage_cmd_prefix") + "install " + synopsis + "\n\n" +
                                        (help % "zarni" % "12.5.30" % "ZARNI_12_5_30").str() + "\n";
        const LocaleAnswer& install = answers[3 * row + 1];
        EXPECT_EQ(install.status, "0\n") << install.err;
        EXPECT_EQ(install.out.substr(0, commandHelp.size()), commandHelp);

        const LocaleAnswer& commands = answers[3 * row + 2];
        EXPECT_EQ(commands.status, "0\n") << commands.err;
        EXPECT_EQ(commands.out, text("usage_commands"));

        const std::string all = "\n" + options.out + install.out + commands.out;
        for (const std::string& line : c.pinnedLines)
            EXPECT_NE(all.find("\n" + line + "\n"), std::string::npos) << line;
    }
}

// The starting values the runs rely on, seen from outside: the XML status
// values before and after the options that give them their prefix; the log
// text written before the log file opens, which comes first in the file; no
// proxy for the children without proxy options; the package managers' list
// and repository files.
TEST(Startup, StartingValues)
{
    ProgramHost host;
    struct StatusCase {
        const char* name;
        std::vector<std::string> arguments;
        const char* status;
    };
    const StatusCase statusCases[] = {
        {"before any option is read", {"--enable-xml-output", "--no-such-option"}, "error"},
        {"after an installation option",
         {"--install-everything", "--enable-xml-output", "--no-daemon", "--source", "/nonexistent-catalogue/"},
         "install_error"},
        {"after the status query", {"--query-status", "--enable-xml-output"}, "query_ok"},
    };
    for (const StatusCase& c : statusCases) {
        SCOPED_TRACE(c.name);
        const PrivateHostResult result = host.run(c.arguments);
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(XmlLint(result.out).attribute("/kitwright", "status"), c.status) << result.out;
    }

    {
        SCOPED_TRACE("the text logged before the log file opens comes first in it, in order, once");
        ProgramHost::Run run;
        run.arguments = {"list", "--source", "/nonexistent-catalogue/"};
        run.inspect = [] { return readText("/var/log/zarni/install/kitwright3.log"); };
        const PrivateHostResult result = host.run(run);
        const std::string::size_type banner = result.inspected.find(Messages::get("Kitwright") + " " + kwVersion());
        ASSERT_NE(banner, std::string::npos) << result.inspected;
        // The catalogue's choice of language is logged before the banner, both before the file opens.
        EXPECT_LT(result.inspected.find("Environment locale name is "), banner) << result.inspected;
        EXPECT_EQ(result.inspected.find(Messages::get("Kitwright") + " " + kwVersion(), banner + 1), std::string::npos);
        EXPECT_GT(result.inspected.find("/nonexistent-catalogue/"), result.inspected.find("Command line arguments: "));

        SCOPED_TRACE("no proxy variable in a child's environment without proxy options");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(host.calls(), ::testing::IsSupersetOf({"getenforce env: HTTP_PROXY unset",
                                                           "getenforce env: FTP_PROXY unset",
                                                           "getenforce env: HTTP_PROXY_AUTH unset"}));
    }

    SCOPED_TRACE("the package managers' files: their directories with the file names appended");
    EXPECT_EQ(DebianAPTConfigurator::temporaryListPath(), "/etc/apt/sources.list.d/50vk_kitwright.list");
    EXPECT_EQ(YumConfigurator::temporaryRepoPath(), "/etc/yum.repos.d/kitwright-sources.repo");
}
