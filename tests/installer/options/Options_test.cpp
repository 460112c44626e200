/*
 * Checks the Options record with GoogleTest: the values a record built with no command line holds,
 * the mode, action and request setters and when they refuse, release tiers, the closing checks,
 * how a source is refused, the rebuilt command lines and the process-wide record. Most tests build
 * a record through the DefaultsOnly tag and call one member; others parse words through the
 * fixture's build() or the string-vector constructor. The tests share process-wide state with
 * Options: the fixture's home directory, the output settings xmlOutput and statusPrefix,
 * environment variables, and the arguments kept by StartupArguments::keep that the command-line
 * builders read. Rebuilt command lines are run through the shell with commandOutput to check that
 * it hands each word back as given. Tests of the process-wide record each run in a forked child,
 * because the record lasts as long as its process.
 */
#include "installer/options/Options.h"

#include "common/Messages.h"
#include "common/SystemUtils.h"
#include "common/error.h"
#include "installer/options/OutputSettings.h"
#include "common/UpdateServer.h"
#include "common/StartupArguments.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unavailable.h"
#include "tests/installer/options/OptionsFixture.h"

#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs `body` with standard output on `descriptor`.
void withStandardOutput(int descriptor, const std::function<void()>& body)
{
    // The old standard output is kept on a spare descriptor so it can be put back after the body
    // runs; without this, every later test would write to the terminal or file under test.
    const int saved = ::dup(STDOUT_FILENO);
    ASSERT_GE(saved, 0);
    ASSERT_GE(::dup2(descriptor, STDOUT_FILENO), 0);
    // While the body runs, descriptor 1 is the given descriptor, so code that asks standard output
    // about itself (such as its window size) asks that descriptor.
    body();
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
}

}  // namespace

// Each row pairs a field's name with its value turned to text and the expected text, so numbers,
// flags and lists are compared in one loop and a failure names the field.
TEST_F(OptionsTest, Defaults)
{
    // The DefaultsOnly tag builds a record without reading any command line, so every field holds
    // its built-in value.
    const Options options{Options::DefaultsOnly{}};

    // Both values are held as strings so that one EXPECT_EQ covers ints, bools and joined lists
    // alike.
    struct Case {
        const char* name;
        std::string actual;
        std::string expected;
    };
    // Flags are written as "true" or "false" so that a failure prints a readable value rather than
    // 0 or 1.
    const auto text = [](bool value) { return std::string(value ? "true" : "false"); };
    // The last two rows are not members of the record: they check that building it leaves the
    // output settings xmlOutput and statusPrefix off and empty.
    const Case cases[] = {
        {"mode", std::to_string(options.mode), "0"},
        {"action", std::to_string(options.action), "0"},
        {"commandKind", std::to_string(options.commandKind), "0"},
        {"source", options.source.str(), UpdateServer::defaultRootUrl},
        {"useSystemUpdates", text(options.useSystemUpdates), "true"},
        {"target", options.target, home() + "/kestavine"},
        {"releaseTiers", joined(options.releaseTiers), "stable,release,current"},
        {"tiersDefault", text(options.tiersDefault), "true"},
        {"showAllReleases", text(options.showAllReleases), "false"},
        {"proxyHost", options.proxyHost, ""},
        {"proxyPort", std::to_string(options.proxyPort), "3128"},
        {"proxyUser", options.proxyUser, ""},
        {"proxyPassword", options.proxyPassword, ""},
        {"truncateLog", text(options.truncateLog), "false"},
        {"separateLogs", text(options.separateLogs), "false"},
        {"maxStoredSeparateLogs", std::to_string(options.maxStoredSeparateLogs), "20"},
        {"notifyEmail", options.notifyEmail, ""},
        {"verbosity", std::to_string(options.verbosity), "0"},
        {"strict", text(options.strict), "false"},
        {"debug", text(options.debug), "false"},
        {"noDaemon", text(options.noDaemon), "false"},
        {"webUiStartPage", options.webUiStartPage, ""},
        {"skipCleanup", text(options.skipCleanup), "false"},
        {"disableSelfUpgrade", text(options.disableSelfUpgrade), "false"},
        {"showHiddenComponents", text(options.showHiddenComponents), "false"},
        {"extCatalogUrl", options.extCatalogUrl, ""},
        {"skipComponentsCheck", text(options.skipComponentsCheck), "false"},
        {"forceRemovePackagesTree", text(options.forceRemovePackagesTree), "false"},
        {"showOptions", text(options.showOptions), "false"},
        {"removeEverything", text(options.removeEverything), "false"},
        {"interactiveUninstall", text(options.interactiveUninstall), "false"},
        {"sslCert", options.sslCert, ""},
        {"sslProtocols", options.sslProtocols, ""},
        {"sslCiphers", options.sslCiphers, ""},
        {"sslCipherServerPreference", options.sslCipherServerPreference, ""},
        {"withoutSsl", text(options.withoutSsl), "false"},
        {"openBrowser", text(options.openBrowser), "true"},
        {"packagesToRemove", joined(options.packagesToRemove), ""},
        {"feedbackProduct", options.feedbackProduct, ""},
        {"feedbackGroupId", options.feedbackGroupId, ""},
        {"downloadRetries", std::to_string(options.downloadRetries), "3"},
        {"skipGpgCheck", text(options.skipGpgCheck), "false"},
        {"terminate", text(options.terminate), "false"},
        {"command", options.command, ""},
        {"arguments", joined(options.arguments), ""},
        {"variables", std::to_string(options.variables.size()), "0"},
        {"releaseIds", joined(options.releaseIds), ""},
        {"productSelections", std::to_string(options.productSelections.size()), "0"},
        {"componentRequests", std::to_string(options.componentRequests.size()), "0"},
        {"componentSettings", std::to_string(options.componentSettings.size()), "0"},
        {"prodIdSelector", options.prodIdSelector, ""},
        {"releaseIdSelector", options.releaseIdSelector, ""},
        {"versionSelector", options.versionSelector, ""},
        {"xmlOutput", text(xmlOutput), "false"},
        {"statusPrefix", statusPrefix, ""},
    };
    // SCOPED_TRACE puts the row's field name into any failure reported inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

// The default source is the update server's root: remote, over HTTPS (the channel
// authenticates what comes from it), a directory.
TEST_F(OptionsTest, DefaultSourceIsTheUpdateServerRoot)
{
    const Options options{Options::DefaultsOnly{}};
    EXPECT_FALSE(options.source.isLocal());
    EXPECT_EQ(options.source.str().compare(0, 8, "https://"), 0);
    EXPECT_EQ(options.source.str().back(), '/');
    EXPECT_EQ(SourceUrl(options.source.str()), options.source);
}

TEST_F(OptionsTest, TargetBelowTheHomeDirectory)
{
    // The override ends in a slash, yet the expected target has exactly one slash before the name,
    // so the name is joined without doubling it: "/h/" gives "/h/kestavine".
    Options::homeOverride = home() + "/";
    EXPECT_EQ(Options(Options::DefaultsOnly{}).target, home() + "/kestavine");

    // Without an override: the effective user's home from the user database.
    Options::homeOverride.clear();
    // Takes the home directory, the sixth colon-separated field, from the user database entry for
    // the effective uid and strips the trailing newline so it compares as a plain path.
    const std::string userHome = commandOutput("getent passwd \"$(id -u)\" | cut -d: -f6 | tr -d '\\n'");
    ASSERT_FALSE(userHome.empty());
    std::string expected = userHome;
    // A slash is added only when the database entry lacks one, so the expectation holds whether or
    // not the entry ends in a slash.
    if (expected.back() != '/') expected += '/';
    EXPECT_EQ(Options(Options::DefaultsOnly{}).target, expected + "kestavine");
}

TEST_F(OptionsTest, HelpWidthFollowsTheTerminal)
{
    // Opens a pseudo-terminal master; on a system without one the test is skipped rather than
    // failed.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) KW_SKIP_UNAVAILABLE("no pseudo terminal");
    // The slave side is the descriptor that will stand in for standard output; its window size is
    // what the record reads.
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    // The window is set to 120 columns so the width read back can be told apart from the fallback
    // of 80.
    struct winsize size = {};
    size.ws_col = 120;
    size.ws_row = 40;
    ASSERT_EQ(::ioctl(terminal, TIOCSWINSZ, &size), 0);

    int width = 0;
    // The record is built while standard output is the terminal, so helpWidth follows its 120
    // columns.
    withStandardOutput(terminal, [&] { width = Options(Options::DefaultsOnly{}).helpWidth; });
    EXPECT_EQ(width, 120);

    // A terminal that reports 0 columns must not give a help width of 0; the record falls back to
    // 80 instead.
    size.ws_col = 0;  // a terminal that reports no width
    ASSERT_EQ(::ioctl(terminal, TIOCSWINSZ, &size), 0);
    withStandardOutput(terminal, [&] { width = Options(Options::DefaultsOnly{}).helpWidth; });
    EXPECT_EQ(width, 80);
    ::close(terminal);
    ::close(master);

    // A regular file is not a terminal, so there is no window size to read and the width again
    // falls back to 80.
    TempDir directory;
    const int file = ::open((directory.path() + "/out").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    withStandardOutput(file, [&] { width = Options(Options::DefaultsOnly{}).helpWidth; });
    ::close(file);
    EXPECT_EQ(width, 80);
}

// A command line with nothing on it is the interactive wizard with every default.
TEST_F(OptionsTest, EmptyCommandLine)
{
    // The vector holds only the program name, so no options at all are parsed.
    const Options options(std::vector<std::string>{"kitwright"});
    EXPECT_EQ(options.mode, Options::modeTextWizard);
    EXPECT_EQ(options.action, Options::actionNone);
    EXPECT_EQ(joined(options.releaseTiers), "stable,release,current");
    EXPECT_TRUE(options.tiersDefault);
    EXPECT_EQ(options.downloadRetries, 3);
}

// The setters in the order the fillers call them, with the mode and action that
// result or the refusal.
TEST_F(OptionsTest, WorkModesActionsAndTheirConflicts)
{
    // Each step names which setter to call, the option word it passes, the numeric code for it
    // and, for request steps, the product the request belongs to.
    enum Kind { mode, action, request };
    struct Step {
        Kind kind;
        std::string option;
        int value;
        std::string product;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int mode;    // after the steps, or after the refused one
        int action;
        std::string refusal;  // empty: all steps succeed
    };
    // Traced: in "action then mode", show-releases sets mode 1 and action 4, and the later
    // web-interface is refused, so mode stays 1. In "console then action", console mode 0 gives
    // way and the action's mode 1 stands. A dry run (action 9) wins over an install (action 10) in
    // either order. Request modes clash only within one product; the expected refusal names the
    // new option first and then the one it clashes with.
    const Case cases[] = {
        {"console then web", {{mode, "console-interface", 0, ""}, {mode, "web-interface", 2, ""}}, 2, 0, ""},
        {"the same mode twice", {{mode, "web-interface", 2, ""}, {mode, "web-interface", 2, ""}}, 2, 0, ""},
        {"two modes",
         {{mode, "web-interface", 2, ""}, {mode, "query-status", 9, ""}},
         2, 0, overrideText("query-status", "web-interface")},
        {"action then mode",
         {{action, "show-releases", 4, ""}, {mode, "web-interface", 2, ""}},
         1, 4, overrideText("web-interface", "show-releases")},
        {"mode then action",
         {{mode, "web-interface", 2, ""}, {action, "show-releases", 4, ""}},
         2, 0, overrideText("show-releases", "web-interface")},
        {"console then action", {{mode, "console-interface", 0, ""}, {action, "show-releases", 4, ""}}, 1, 4, ""},
        {"upgrade command", {{mode, "upgrade", 1, ""}, {action, "upgrade", 10, ""}}, 1, 10, ""},
        {"dry run after install", {{action, "install-component", 10, ""}, {action, "show-packages", 9, ""}}, 1, 9, ""},
        {"install after dry run", {{action, "show-packages", 9, ""}, {action, "install-component", 10, ""}}, 1, 9, ""},
        {"install, dry run, install",
         {{action, "install-component", 10, ""}, {action, "show-packages", 9, ""}, {action, "install-everything", 10, ""}},
         1, 9, ""},
        {"two actions",
         {{action, "check-updates", 1, ""}, {action, "show-components", 7, ""}},
         1, 1, overrideText("show-components", "check-updates")},
        {"the same action twice", {{action, "show-releases", 4, ""}, {action, "show-releases", 4, ""}}, 1, 4, ""},
        {"third action after a dry run",
         {{action, "show-packages", 9, ""}, {action, "install-component", 10, ""}, {action, "show-components", 7, ""}},
         1, 9, overrideText("show-components", "show-packages")},
        {"listed components add up",
         {{request, "install-component", 5, ""}, {request, "install-component", 5, ""}, {request, "remove-component", 5, ""}},
         0, 0, ""},
        {"two request modes",
         {{request, "install-component", 5, ""}, {request, "upgrade-installed-components", 3, ""}},
         0, 0, overrideText("upgrade-installed-components", "install-component")},
        {"request modes of two products",
         {{request, "install-component", 5, "A"}, {request, "upgrade-installed-components", 3, "B"}}, 0, 0, ""},
        {"conflict names the product's own option",
         {{request, "install-component", 5, "A"}, {request, "remove-everything", 2, "B"},
          {request, "upgrade-installed-components", 3, "A"}},
         0, 0, overrideText("upgrade-installed-components", "install-component")},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options options{Options::DefaultsOnly{}};
        std::string refusal;
        // The whole sequence is in one try, so the first refusal stops the remaining steps and the
        // record shows the state at that point.
        try {
            for (const Step& step : c.steps) {
                if (step.kind == mode) options.setMode(step.option, step.value);
                if (step.kind == action) options.setAction(step.option, step.value);
                if (step.kind == request) options.setRequestMode(step.product, step.option, step.value);
            }
        } catch (const error& failure) {
            // Every refusal in this table carries the same four classification values, checked
            // here as well as its text.
            refusal = failure.text();
            EXPECT_EQ(failure.errorClass(), 2);
            EXPECT_EQ(failure.retry(), 1);
            EXPECT_EQ(failure.systemState(), 1);
            EXPECT_EQ(failure.support(), 2);
        }
        // An empty expected refusal means no step may have raised.
        EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(options.mode, c.mode);
        EXPECT_EQ(options.action, c.action);
    }
}

// A refused request mode leaves the first one in place.
TEST_F(OptionsTest, RequestKeepsItsFirstMode)
{
    Options options{Options::DefaultsOnly{}};
    // The empty product id is a key of its own in componentRequests; the refused second call must
    // not replace its mode.
    options.setRequestMode("", "install-component", Options::ComponentRequest::modeListed);
    EXPECT_THROW(options.setRequestMode("", "install-everything", Options::ComponentRequest::modeInstallAll), error);
    ASSERT_EQ(options.componentRequests.size(), 1u);
    EXPECT_EQ(options.componentRequests.at("").mode, Options::ComponentRequest::modeListed);
}

TEST_F(OptionsTest, ProductSelections)
{
    Options options{Options::DefaultsOnly{}};
    // An empty product id for a current or latest selection is stored as the default product id,
    // which the expectations below give as zarni.
    options.addProductSelection(Options::ProductSelection::current, "");
    options.addProductSelection(Options::ProductSelection::latest, "tenebrin");
    options.addProductSelection(Options::ProductSelection::exact, "", "ZARNI_12_5_30");

    struct Expected {
        std::string prodId;
        int type;
        std::string releaseId;
    };
    const Expected expected[] = {
        {"zarni", Options::ProductSelection::current, ""},
        {"tenebrin", Options::ProductSelection::latest, ""},
        {"", Options::ProductSelection::exact, "ZARNI_12_5_30"},  // an exact release keeps its product as given
    };
    ASSERT_EQ(options.productSelections.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(options.productSelections[i].prodId, expected[i].prodId);
        EXPECT_EQ(options.productSelections[i].type, expected[i].type);
        EXPECT_EQ(options.productSelections[i].releaseId, expected[i].releaseId);
    }
    // The selection made with an empty id is found under the id it was stored as, and an id never
    // selected is not found.
    EXPECT_TRUE(options.isProdIDSelected("zarni"));
    EXPECT_FALSE(options.isProdIDSelected("other"));

    // The log is captured from here on, so only the call below is searched for the message giving
    // the id and the answer.
    CapturedLog log;
    options.isProdIDSelected("tenebrin");
    EXPECT_NE(log.text().find("Options::isProdIDSelected: tenebrin true"), std::string::npos) << log.text();
}

// Selections that no caller may make are internal errors, and nothing is added.
TEST_F(OptionsTest, ImpossibleSelectionsAreInternalErrors)
{
    Options options{Options::DefaultsOnly{}};
    // The three calls: an exact selection with no release id through the adder, the same through
    // the ProductSelection constructor, and a selection type, 5, that none of the named types
    // stands for.
    const std::function<void()> calls[] = {
        [&] { options.addProductSelection(Options::ProductSelection::exact, "zarni", ""); },
        [&] { Options::ProductSelection("zarni", Options::ProductSelection::exact); },
        [&] { options.addProductSelection(5, "zarni"); },
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // expectError yields the failure when the call raised one; each must be an internal error
        // of class 3 whose text names the Options source file.
        if (const auto failure = expectError(calls[i])) {
            EXPECT_EQ(failure->errorClass(), 3);
            EXPECT_NE(failure->text().find("installer/options/Options"), std::string::npos) << failure->text();
        }
    }
    // Even the adder's refused calls must leave the list empty, so a refusal comes before anything
    // is stored.
    EXPECT_TRUE(options.productSelections.empty());
}

TEST_F(OptionsTest, ReleaseTiers)
{
    struct Case {
        const char* name;
        std::function<void(Options&)> change;
        std::string tiers;
        bool tiersDefault;
        bool showAll;
    };
    // setTiers splits on commas, trims blanks and drops empty items: " stable , ,testing," gives
    // "stable,testing". Each change clears tiersDefault, and only enableAllReleases sets
    // showAllReleases, emptying the list as it does so.
    const Case cases[] = {
        {"comma list", [](Options& o) { o.setTiers("testing,stable"); }, "testing,stable", false, false},
        {"blanks and empty items", [](Options& o) { o.setTiers(" stable , ,testing,"); }, "stable,testing", false, false},
        {"empty text empties the list", [](Options& o) { o.setTiers(""); }, "", false, false},
        {"list", [](Options& o) { o.setTierList({"beta"}); }, "beta", false, false},
        {"all releases", [](Options& o) { o.enableAllReleases(); }, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options options{Options::DefaultsOnly{}};
        c.change(options);
        EXPECT_EQ(joined(options.releaseTiers), c.tiers);
        EXPECT_EQ(options.tiersDefault, c.tiersDefault);
        EXPECT_EQ(options.showAllReleases, c.showAll);
    }
}

// A background web UI launch narrows only the built-in tiers.
TEST_F(OptionsTest, WebSecretTiers)
{
    struct Case {
        const char* name;
        const char* secret;  // null: unset
        const char* tierOption;  // null: none given
        std::string tiers;
    };
    const Case cases[] = {
        {"no secret", nullptr, nullptr, "stable,release,current"},
        {"empty secret", "", nullptr, "stable,release,current"},
        {"secret", "abcdefghijklmnopqrst", nullptr, "stable,release"},
        {"secret and a tier option", "abcdefghijklmnopqrst", "testing", "testing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The variable is set or removed before each record is built, so one case's secret never
        // carries into the next.
        if (c.secret)
            setEnv("WEB_SECRET", c.secret);
        else
            unsetEnv("WEB_SECRET");
        Options options{Options::DefaultsOnly{}};
        if (c.tierOption) options.setTiers(c.tierOption);
        // A secret that is set and non-empty narrows the built-in three tiers to two; an empty one
        // counts as unset, and tiers given by an option are left as they are.
        options.applyWebSecretTiers();
        EXPECT_EQ(joined(options.releaseTiers), c.tiers);
    }

    // The construction applies it for the legacy syntax.
    setEnv("WEB_SECRET", "abcdefghijklmnopqrst");
    // Building from a command line applies the narrowing without a separate call.
    EXPECT_EQ(joined(Options(std::vector<std::string>{"kitwright"}).releaseTiers), "stable,release");
}

TEST_F(OptionsTest, ClosingChecks)
{
    // The existing certificate is a one-line file in the fixture's home; the missing one is never
    // created, so checks on it see no file.
    const std::string existing = home() + "/own.pem";
    std::ofstream(existing) << "-----BEGIN CERTIFICATE-----\n";
    const std::string missing = home() + "/missing.pem";

    struct Case {
        const char* name;
        std::function<void(Options&)> setUp;
        std::string refusal;  // empty: accepted
        int retry;
        std::string sslCert;  // after an accepted check
    };
    // Refusal texts end in a newline, so the expected ones are built from the same messages with a
    // newline added.
    const std::string showOptions = Messages::get("err_opt_show_options_wo_components") + "\n";
    const std::string interactive = Messages::get("err_opt_int_uninst_wo_rm_everything") + "\n";
    const auto misfile = [](const std::string& path) { return (Messages::format("err_misfile") % path).str() + "\n"; };
    // Rules traced by the rows: show-options needs the show-components action, an interactive
    // uninstall needs removeEverything, and only in web mode with SSL must a named certificate be
    // an existing regular file (missing or a directory is refused with retry 2). No certificate
    // named is accepted, and outside web mode the path is kept unchecked.
    const Case cases[] = {
        {"defaults", [](Options&) {}, "", 0, ""},
        {"show-options without components", [](Options& o) { o.showOptions = true; }, showOptions, 1, ""},
        {"show-options with components",
         [](Options& o) { o.showOptions = true; o.setAction("show-components", 7); }, "", 0, ""},
        {"interactive uninstall alone", [](Options& o) { o.interactiveUninstall = true; }, interactive, 1, ""},
        {"interactive uninstall of everything",
         [](Options& o) { o.interactiveUninstall = true; o.removeEverything = true; }, "", 0, ""},
        {"web mode, missing certificate",
         [&](Options& o) { o.setMode("web-interface", 2); o.sslCert = missing; }, misfile(missing), 2, ""},
        {"web mode, certificate is a directory",
         [&](Options& o) { o.setMode("web-interface", 2); o.sslCert = home(); }, misfile(home()), 2, ""},
        {"web mode, own certificate",
         [&](Options& o) { o.setMode("web-interface", 2); o.sslCert = existing; }, "", 0, existing},
        {"web mode without SSL", [](Options& o) { o.setMode("web-interface", 2); o.withoutSsl = true; }, "", 0, ""},
        // Start-up makes the default one (DefaultCertificate_test).
        {"web mode, no certificate named", [](Options& o) { o.setMode("web-interface", 2); }, "", 0, ""},
        {"missing certificate outside web mode", [&](Options& o) { o.sslCert = missing; }, "", 0, missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options options{Options::DefaultsOnly{}};
        c.setUp(options);
        std::string refusal;
        try {
            options.checkOptions();
            // sslCert is compared only when the check passes, to show the named path is kept as
            // given.
            EXPECT_EQ(options.sslCert, c.sslCert);
        } catch (const error& failure) {
            // The retry value differs between rows (1 for option combinations, 2 for a
            // certificate), so it comes from the case.
            refusal = failure.text();
            EXPECT_EQ(failure.errorClass(), 2);
            EXPECT_EQ(failure.retry(), c.retry);
            EXPECT_EQ(failure.systemState(), 1);
            EXPECT_EQ(failure.support(), 2);
        }
        EXPECT_EQ(refusal, c.refusal);
    }
    // A certificate the operator names is never rewritten, usable or not.
    std::ifstream own(existing);
    // Reading the file back shows no case, accepted or refused, wrote to the operator's
    // certificate.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(own), {}), "-----BEGIN CERTIFICATE-----\n");
}

// A source no reader takes is refused where it is given, in both syntaxes and
// in the rc file, before anything is read from it, with the source's own
// refusal (which names it masked); a later good one replaces a refused one.
TEST_F(OptionsTest, ASourceNoReaderTakesIsRefusedAtEntry)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string rcSource;
        const char* said;  // empty: accepted
    };
    // The "said" column is a fragment the refusal must hold, not the whole text; an empty one
    // means the line must be accepted. An at sign in a path is accepted alone, but a
    // user:password@ shape inside the path, or after a scheme missing its colon, is refused.
    const Case cases[] = {
        {"a query, command syntax", {"install", "zarni", "--source", "http://127.0.0.1:8080/q/?k=a@b/"}, "",
         "holds a query (\"?\")"},
        {"a query, legacy syntax", {"--source", "127.0.0.1:8080/q?k"}, "", "holds a query (\"?\")"},
        {"a query in the rc file", {}, "http://127.0.0.1:8080/q/?k", "holds a query"},
        {"a line feed in a password without a scheme", {"install", "zarni", "--source", "kwuser:Qs0pl\nain@h/"},
         "", "control character"},
        {"read two ways", {"--source", "http://kwuser:Qs0plain@b/c@h/"}, "", "can be read in two ways"},
        {"no login: an at sign in the path", {"--source", "http://127.0.0.1:8080/pub@y/"}, "", ""},
        {"another reader's login in the path", {"--source", "http://127.0.0.1:8080/pub:Qs0plain@y/"}, "",
         "holds a login, or what another reader may take for one"},
        {"the colon left out", {"--source", "https//kwuser:Qs0plain@127.0.0.1:8080/"}, "",
         "holds a login, or what another reader may take for one"},
        {"a good source after a refused one in the rc file", {"--source", "http://127.0.0.1:8080/q/"},
         "http://127.0.0.1:8080/q/?k", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rc file gets a single SOURCE line only for cases that name one; otherwise no rc file
        // exists for the build.
        if (!c.rcSource.empty()) writeHomeFile(".kitwrightrc", "SOURCE=" + c.rcSource + "\n");
        std::string refusal;
        try {
            build(c.arguments);
        } catch (const error& failure) {
            refusal = failure.text();
            EXPECT_EQ(failure.errorClass(), 2);
            EXPECT_EQ(failure.support(), 2);
        }
        // The rc file is removed after each case so that its source does not reach the next one.
        boost::filesystem::remove(home() + "/.kitwrightrc");
        // An empty C string in "said" marks a source that must be accepted, so no refusal may have
        // been raised.
        if (!*c.said) {
            EXPECT_EQ(refusal, "");
            continue;
        }
        EXPECT_NE(refusal.find(c.said), std::string::npos) << refusal;
        // The refusal must not hold "Qs0pl", the part common to every password-like text in the
        // table, including the one split by a line feed, so it shows the source masked.
        EXPECT_EQ(refusal.find("Qs0pl"), std::string::npos) << refusal;
    }
}

TEST_F(OptionsTest, ExtensionCatalogueNeed)
{
    using Request = Options::ComponentRequest;
    struct Case {
        const char* name;
        int mode;
        int action;
        int commandKind;
        std::vector<int> requestModes;
        bool canSkip;
    };
    // A row's mode, action, command kind and request modes together decide the answer: upgrades
    // and removals alone can skip the extension catalogue, while any listed component,
    // installation type, wizard, web back end or component list cannot.
    const Case cases[] = {
        {"text wizard", 0, 0, 0, {}, false},
        {"web back end", 2, 0, 0, {}, false},
        {"version", 4, 0, 0, {}, true},
        {"status query", 9, 0, 0, {}, true},
        {"component list", 1, 7, 0, {}, false},
        {"install command", 1, 9, Options::commandInstall, {}, false},
        {"add or remove command", 1, 10, Options::commandAddRemove, {Request::modeListed}, false},
        {"release list", 1, 4, 0, {}, true},
        {"dry run of an upgrade", 1, 9, Options::commandUpgrade, {Request::modeUpgradeInstalled}, true},
        {"installation without requests", 1, 10, 0, {}, true},
        {"upgrade and removal only", 1, 10, 0, {Request::modeUpgradeInstalled, Request::modeRemoveAll}, true},
        {"installation of components", 1, 10, 0, {Request::modeUpgradeInstalled, Request::modeListed}, false},
        {"installation type", 1, 10, Options::commandUpdate, {Request::modeInstallType}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options options{Options::DefaultsOnly{}};
        options.mode = c.mode;
        options.action = c.action;
        options.commandKind = c.commandKind;
        // Each request mode is given to its own product key ("p0", "p1"), so several modes can
        // coexist without the per-product clash rule refusing them.
        for (std::size_t i = 0; i < c.requestModes.size(); ++i)
            options.componentRequests["p" + std::to_string(i)].mode = c.requestModes[i];
        EXPECT_EQ(options.canSkipExtCatalog(), c.canSkip);
    }
}

TEST_F(OptionsTest, BackgroundMode)
{
    struct Case {
        const char* name;
        bool xml;
        int action;
        bool noDaemon;
        bool background;
    };
    // Only XML output with a real installation (action 10) and a daemon allowed counts as
    // background; a dry run (action 9), noDaemon or text output each rule it out.
    const Case cases[] = {
        {"XML installation", true, 10, false, true},
        {"in the foreground", true, 10, true, false},
        {"dry run", true, 9, false, false},
        {"text output", false, 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options options{Options::DefaultsOnly{}};
        // xmlOutput is process-wide output state, not a member of the record, so it is set
        // directly for each case.
        xmlOutput = c.xml;
        options.setAction("install-component", c.action);
        options.noDaemon = c.noDaemon;
        EXPECT_EQ(options.isBackgroundMode(), c.background);
    }
}

TEST_F(OptionsTest, CompletionRequest)
{
    namespace po = boost::program_options;
    struct Case {
        const char* name;
        int mode;
        bool completion;
        bool debug;
        bool expected;
    };
    // Completion needs mode 7 and the completion variable present, and debugging turns it off;
    // mode 8 with the variable is not completion.
    const Case cases[] = {
        {"command help with completion", 7, true, false, true},
        {"debugging", 7, true, true, false},
        {"command help only", 7, false, false, false},
        {"commands overview", 8, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options options{Options::DefaultsOnly{}};
        options.mode = c.mode;
        options.debug = c.debug;
        // Only the key is inserted, with an empty value, so the case checks that the option's
        // presence alone counts.
        if (c.completion) options.variables.insert({"completion", po::variable_value(boost::any(), false)});
        EXPECT_EQ(options.isCompletion(), c.expected);
    }
}

// The rebuilt command line goes to "/bin/sh -c": the shell must hand every argument
// back exactly, whatever it holds, and run nothing of it.
TEST_F(OptionsTest, CommandLineSurvivesTheShell)
{
    // Both lines run in a private directory that must stay empty.
    TempDir cwd;
    // The words hold a command substitution, a quote, doubled blanks, double quotes, a backslash,
    // a variable, backticks, a semicolon and an empty word, each of which the shell would change
    // or run if quoted wrongly.
    const std::vector<std::string> arguments = {
        "/usr/sbin/kitwright", "--source", "http://h/$(touch injected)", "it's", "two  words",
        "\"quoted\"", "back\\slash", "$HOME", "`touch injected`", "semi;colon", "",
    };
    // getCommandLine rebuilds its text from the kept arguments, so they are set here before it is
    // called.
    StartupArguments::keep(arguments);

    const std::string line = Options::getCommandLine();
    // Each word is followed by a blank, so the rebuilt line ends in one.
    EXPECT_EQ(line.back(), ' ');
    int status = -1;
    // printf prints each word the shell hands it on its own line; the trailing ls lists the
    // private directory, which is empty unless a substitution created the injected file.
    const std::string output =
        commandOutput("cd '" + cwd.path() + "' && printf '%s\\n' " + line + " && ls", &status);
    ASSERT_EQ(status, 0);
    std::string expected;
    for (const std::string& argument : arguments) expected += argument + "\n";
    // The expected output is every word plus a newline, the empty word giving an empty line, and
    // nothing from ls; this shows each word came back unchanged and nothing ran.
    EXPECT_EQ(output, expected);

    const std::string web = Options::getWebInterfaceCommandLine();
    const std::string webOutput = commandOutput("cd '" + cwd.path() + "' && printf '%s\\n' " + web + " && ls", &status);
    ASSERT_EQ(status, 0);
    // The web back end's line is the same words followed by three fixed flags.
    EXPECT_EQ(webOutput, expected + "--web-interface\n--with-ssl\n--disable-browser\n");
}

// The command a dry run shows the work of: the same words without those that
// asked for the dry run, as each syntax's parser took them (an abbreviation
// too), and the other words as typed, each quoted only where the shell needs
// it; a password masked, as everywhere it is shown. Read back by the options
// once each password is put back in place of the mask, it is the run that
// installs, word for word.
TEST_F(OptionsTest, TheCommandWithoutTheDryRunIsTheRunThatInstalls)
{
    const struct {
        std::vector<std::string> words;
        std::string without;
        // The passwords are listed in the order their masks appear in the shown line, since each
        // replaces the first mask still left.
        std::vector<std::string> passwords;  // the values the mask stands for, in order
    } cases[] = {
        {{"update", "zarni", "--dry-run", "--source", "http://h/x y"}, "kitwright update zarni --source 'http://h/x y'",
         {}},
        {{"install", "zarni", "--dry", "--preset", "Typical"}, "kitwright install zarni --preset Typical", {}},
        {{"add", "--dry-run", "--components", "dns"}, "kitwright add --components dns", {}},
        {{"--select-product-id", "zarni", "--show-packages", "--install-component", "dns"},
         "kitwright --select-product-id zarni --install-component dns", {}},
        {{"--select-product-id", "zarni", "--install-component", "dns", "--show-pack"},
         "kitwright --select-product-id zarni --install-component dns", {}},
        {{"add", "zarni", "--components", "php83", "--dry-run", "--source", "http://kwuser:PW-s3cret@h:8/c/"},
         "kitwright add zarni --components php83 --source 'http://kwuser:***@h:8/c/'", {"PW-s3cret"}},
        {{"--select-product-id", "zarni", "--install-component", "dns", "--show-packages", "--source",
          "https://kw:PW-one@h/", "--proxy-password", "PW two"},
         "kitwright --select-product-id zarni --install-component dns --source 'https://kw:***@h/' "
         "--proxy-password '***'",
         {"PW-one", "PW two"}},
        // A setting's value is masked as in every shown command line (it may be a password).
        {{"--select-product-id", "zarni", "--set-option", "php_version=8.3", "--install-component", "php",
          "--show-packages"},
         "kitwright --select-product-id zarni --set-option 'php_version=***' --install-component php",
         {"8.3"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"kitwright"};
        arguments.insert(arguments.end(), c.words.begin(), c.words.end());
        SCOPED_TRACE(Options::commandLineOf(arguments));
        StartupArguments::keep(arguments);
        // The dry-run words must parse as the show-packages action before the line without it is
        // built.
        const std::unique_ptr<Options> dry = build(c.words);
        EXPECT_EQ(dry->action, Options::actionShowPackages);
        const Options::ToldCommand without = dry->commandLineWithoutDryRun();
        EXPECT_EQ(without.line, c.without);
        // masked is true exactly when the shown line hid at least one value.
        EXPECT_EQ(without.masked, !c.passwords.empty());
        // The operator puts each password back where the mask stands, and the
        // shell hands the words back to the parser as typed.
        std::string typed = without.line;
        // Each mask is replaced in turn by the value it stands for, as an operator would type it.
        for (const std::string& password : c.passwords) {
            const std::string::size_type at = typed.find("***");
            ASSERT_NE(at, std::string::npos) << typed;
            typed.replace(at, 3, password);
        }
        EXPECT_EQ(typed.find("***"), std::string::npos) << typed;
        int status = -1;
        // The shell splits the typed line into words, and printf prints one word per line for
        // comparison.
        const std::string words = commandOutput("printf '%s\\n' " + typed, &status);
        ASSERT_EQ(status, 0);
        std::vector<std::string> again;
        std::istringstream lines(words);
        for (std::string line; std::getline(lines, line);) again.push_back(line);
        std::vector<std::string> expected;
        // The expected words are the original ones with only the dry-run words removed,
        // abbreviations included, so the shown command is the same run without the dry run.
        for (const std::string& word : arguments)
            if (word != "--dry-run" && word != "--dry" && word != "--show-packages" && word != "--show-pack")
                expected.push_back(word);
        EXPECT_EQ(again, expected);
        ASSERT_FALSE(again.empty());
        // Parsing the words back without the program name must give the install action, the run
        // that installs.
        const std::unique_ptr<Options> installing = build(std::vector<std::string>(again.begin() + 1, again.end()));
        EXPECT_EQ(installing->action, Options::actionInstall);
    }
}

// The form of the web back end's command line that the log shows: every
// argument still there, no secret.
TEST_F(OptionsTest, ShownCommandLineMasksSecrets)
{
    // The kept arguments include a proxy password and a setting whose value is a password, both of
    // which the shown form must mask.
    StartupArguments::keep({"/usr/sbin/kitwright", "--service-mode", "--proxy-password", "pw-one", "--set-option",
                            "admin_password=pw-two"});
    // The true argument asks for the form shown in the log, with secret values replaced by "***".
    const std::string shown = Options::getWebInterfaceCommandLine(true);
    // No "pw-" text may remain, which covers both secret values.
    EXPECT_EQ(shown.find("pw-"), std::string::npos) << shown;
    int status = -1;
    const std::string words = commandOutput("printf '%s\\n' " + shown, &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(words, "/usr/sbin/kitwright\n--service-mode\n--proxy-password\n***\n--set-option\nadmin_password=***\n"
                     "--web-interface\n--with-ssl\n--disable-browser\n");
    // The form without the argument still carries the real password, since it is the line that is
    // run.
    EXPECT_NE(Options::getWebInterfaceCommandLine().find("pw-one"), std::string::npos);
}

TEST_F(OptionsTest, DefaultPageOverride)
{
    Options options{Options::DefaultsOnly{}};
    CapturedLog log;
    // One call sets the field, the environment variable and a log line; all three are checked.
    options.setDefaultPageOverride("update_components");
    EXPECT_EQ(options.webUiStartPage, "update_components");
    EXPECT_EQ(getEnv("KW_WEB_UI_DEFAULT_PAGE_OVERRIDE"), "update_components");
    EXPECT_NE(log.text().find("set KW_WEB_UI_DEFAULT_PAGE_OVERRIDE env var to update_components"), std::string::npos)
        << log.text();
    // The variable is removed so the override does not reach later tests in this process.
    unsetEnv("KW_WEB_UI_DEFAULT_PAGE_OVERRIDE");
}

TEST_F(OptionsTest, UsageTexts)
{
    std::ostringstream usage;
    Options::printUsage(usage);
    // The usage text must be exactly these messages joined in this order, with nothing added
    // between them.
    const char* const keys[] = {
        "usage_header", "usage_install", "usage_remove", "usage_upgrade", "usage_selectors",
        "usage_list", "usage_feedback", "usage_download", "usage_proxy", "usage_override",
        "usage_no_warn", "usage_automation", "usage_web", "usage_console", "usage_obsolete",
        "usage_deprecated", "usage_logging", "usage_help", "usage_end",
    };
    std::string expected;
    for (const char* key : keys) expected += Messages::get(key);
    EXPECT_EQ(usage.str(), expected);

    std::ostringstream commands;
    Options::printCommandsUsage(commands);
    // The commands usage is one message printed as it stands.
    EXPECT_EQ(commands.str(), Messages::get("usage_commands"));
}

// The process-wide record. Each scenario runs in a child process of its own: the
// record, once made, lives as long as its process.
class OptionsInstanceTest : public OptionsTest {
protected:
    // Gives the scenarios access to getInstance with a builder of their choosing.
    static Options& instance(const std::function<std::unique_ptr<Options>()>& build)
    {
        return Options::getInstance(build);
    }

    // Runs `body` in a forked child; returns what it reported (empty: all well).
    static std::string inChild(const std::function<std::string()>& body)
    {
        // The pipe carries the child's report to the parent; the child has no other way to reach
        // the test framework.
        int channel[2];
        if (::pipe(channel) != 0) return "no pipe";
        // All stdio buffers are flushed before the fork so that output still buffered is not
        // written twice, once by each process.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child < 0) return "no fork";
        if (child == 0) {
            ::close(channel[0]);
            // Other tests of this process may have made the record already; the
            // scenario starts without one.
            Options::instance_ = nullptr;
            std::string report;
            try {
                // An exception from the scenario is caught and turned into a report, so the child
                // always writes a report and exits.
                report = body();
            } catch (...) {
                // The child has no test framework of its own to report to.
                report = "the scenario raised";
            }
            // A short write ends the child with status 1, which the parent reports as a failed
            // child.
            const ssize_t written = ::write(channel[1], report.data(), report.size());
            // _exit ends the child without running the exit handlers and static destructors of its
            // copy of the test program.
            _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
        }
        ::close(channel[1]);
        std::string report;
        char buffer[512];
        ssize_t count;
        while ((count = ::read(channel[0], buffer, sizeof buffer)) > 0) report.append(buffer, count);
        ::close(channel[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child killed by a signal or exiting with a non-zero status adds a note to the report,
        // so the test fails even on an empty report.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child failed)";
        return report;
    }
};

TEST_F(OptionsInstanceTest, BuiltOnceFromTheKeptCommandLine)
{
    const std::string report = inChild([] {
        // With no builder given, getInstance builds the record from the kept arguments, here only
        // the program name.
        StartupArguments::keep({"kitwright"});
        Options& first = Options::getInstance();
        // A value set through the first reference must be seen through the second, showing both
        // name one record.
        first.proxyHost = "proxy.example.com";
        Options& second = Options::getInstance();
        if (&first != &second) return std::string("a second record");
        if (second.proxyHost != "proxy.example.com") return std::string("the record lost a value");
        return std::string();
    });
    EXPECT_EQ(report, "");
}

// A failed build raises once; afterwards the defaults stand in.
TEST_F(OptionsInstanceTest, FallbackAfterAFailedBuild)
{
    const std::string report = inChild([] {
        int builds = 0;
        // The builder counts its calls and sets non-default values before raising, so a fallback
        // that kept its record would show 7 and 8080.
        const auto failing = [&builds]() -> std::unique_ptr<Options> {
            ++builds;
            auto options = std::make_unique<Options>(Options::DefaultsOnly{});
            options->downloadRetries = 7;
            options->proxyPort = 8080;
            error failure(2, 1, 1, 2);
            failure << "rc file broken";
            throw failure;
        };
        try {
            // The first call must pass on the builder's error unchanged.
            instance(failing);
            return std::string("no error");
        } catch (const error& failure) {
            if (failure.text() != "rc file broken\n") return "another error: " + failure.text();
        }
        // The second call must not run the builder again and returns a record with the default
        // values, 3 retries and port 3128.
        Options& fallback = instance(failing);
        if (builds != 1) return std::string("built again");
        // The fallback must be the same record getInstance returns with no builder.
        if (&fallback != &Options::getInstance()) return std::string("not the process-wide record");
        if (fallback.downloadRetries != 3 || fallback.proxyPort != 3128) return std::string("not the defaults");
        return std::string();
    });
    EXPECT_EQ(report, "");
}

// The words alone tell whether XML output is asked for, as the parsers read them.
TEST_F(OptionsTest, XmlOutputReadFromTheWordsAlone)
{
    struct Case {
        std::vector<std::string> arguments;
        bool xml;
    };
    // Traced: the legacy syntax takes --enable-xml-output and its abbreviation --enable-xml; the
    // command syntax takes --xml and its abbreviation --xm. The option of one syntax asks for
    // nothing in the other, and a different option with the same prefix, --enable-feedback, asks
    // for nothing.
    const std::vector<Case> cases = {
        {{}, false},
        {{"--enable-xml-output"}, true},
        {{"--query-status", "--enable-xml"}, true},
        {{"--query-status"}, false},
        {{"--enable-feedback"}, false},
        {{"list", "--xml"}, true},
        {{"list", "--xm"}, true},
        {{"list"}, false},
        {{"list", "--enable-xml-output"}, false},
        {{"--query-status", "--xml"}, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& word : c.arguments) shown += word + " ";
        SCOPED_TRACE(shown);
        std::vector<std::string> commandLine = {"kitwright"};
        commandLine.insert(commandLine.end(), c.arguments.begin(), c.arguments.end());
        // The words are judged without building a record, and must agree with what the parsers do
        // below.
        EXPECT_EQ(Options::asksForXmlOutput(commandLine), c.xml);
        // xmlOutput is cleared before each build so that only this case's parse can set it.
        xmlOutput = false;
        // A build either sets xmlOutput as the words predicted or refuses the line; a refusal is
        // allowed only where no XML output was asked for.
        try {
            build(c.arguments);
            EXPECT_EQ(xmlOutput, c.xml) << "the parser reads it otherwise";
        } catch (...) {
            // A command line the parsers refuse: only the words were asked.
            EXPECT_FALSE(c.xml) << "the parser refused a command line with XML output";
        }
        // xmlOutput is cleared again so later cases and tests start with text output.
        xmlOutput = false;
    }
}
