// The text wizard end to end: the built program on a terminal (a tmux pane of
// 100x40 inside a private host), driven key by key from the welcome page to the
// installed packages, with the package tools of DemoCatalogueHost: apt-cache
// offers the demo packages, apt-get's dry run plans them and its install writes
// them into the test's dpkg database. /etc/apt is private to each run; its
// changes show in the run's listing.

#include "installer/drivers/InteractiveDriver.h"

#include "common/Messages.h"
#include "installer/engine/DebianAPTConfigurator.h"
#include "installer/engine/Installer.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/installer/catalogue/CatalogueFiles.h"
#include "tests/installer/drivers/DemoCatalogueHost.h"
#include "tests/installer/startup/ProgramTerminal.h"
#include "tests/installer/wizard/WizardScreens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The wizard's runs on the demo catalogue (DemoCatalogueHost); the packages
// page's pager is a stand-in that records its calls and the list it was given.
class InteractiveDriver : public ::testing::Test, public DemoCatalogueHost {
protected:
    InteractiveDriver()
    {
        host_.tools().add("less");
        host_.tools().recordInputAndEnvironment("mail getenforce less", "HTTP_PROXY FTP_PROXY HTTP_PROXY_AUTH");
        offerDemoPackages("zarni-base zarni-web zarni-mail-postfix zarni-bootstrap");
        installIntoStatus();
    }

    // The wizard on the demo catalogue, or on the source the arguments name.
    // The run's inspection is the log, then the persistent list of the product.
    // `prepare` runs inside the host before the program (PrivateHostRun).
    std::unique_ptr<ProgramTerminal> wizard(std::vector<std::string> arguments = {},
                                            std::function<std::shared_ptr<void>()> prepare = nullptr)
    {
        ProgramHost::Run run = demoRun({});
        if (std::find(arguments.begin(), arguments.end(), "--source") != arguments.end()) run.arguments = arguments;
        else run.arguments.insert(run.arguments.begin(), arguments.begin(), arguments.end());
        run.prepare = prepare;
        run.inspect = [] {
            return privatehost::readWhole("/var/log/zarni/install/kitwright3.log") + listMark +
                   privatehost::readWhole(persistentList);
        };
        return std::make_unique<ProgramTerminal>(host_, run);
    }

    // The log and the product's persistent source list after a run.
    static std::string logOf(const PrivateHostResult& result)
    {
        return result.inspected.substr(0, result.inspected.find(listMark));
    }
    static std::string persistentListOf(const PrivateHostResult& result)
    {
        const std::string::size_type at = result.inspected.find(listMark);
        return at == std::string::npos ? std::string() : result.inspected.substr(at + std::strlen(listMark));
    }

    // The persistent list the demo catalogue's Debian 12 build of a release asks for.
    static std::string demoPersistentList(const std::string& release)
    {
        return std::string(DebianAPTConfigurator::persistentListHeader) +
               "\ndeb [signed-by=/etc/apt/keyrings/zarni.gpg] file://" + demoCatalogueDirectory() + "/zarni/debian-12/" +
               release + " bookworm main";
    }

    // A copy of the demo catalogue in the scratch directory with edits: each
    // replaces the first occurrence of a text in a file of the catalogue, or
    // writes the file when the text is empty.
    struct Edit {
        std::string file;
        std::string from;
        std::string to;
    };
    std::string editedDemoCatalogue(const std::vector<Edit>& edits)
    {
        const std::string copy = host_.scratch() + "/catalogue";
        commandOutput("rm -rf '" + copy + "' && cp -r '" + demoCatalogueDirectory() + "' '" + copy + "'");
        for (const Edit& edit : edits) {
            const std::string path = copy + "/" + edit.file;
            if (edit.from.empty()) {
                writeFileWithDirectories(path, edit.to);
                continue;
            }
            std::string text = readFile(path);
            const std::string::size_type at = text.find(edit.from);
            if (at == std::string::npos) ADD_FAILURE() << edit.file << " holds no " << edit.from;
            else text.replace(at, edit.from.size(), edit.to);
            writeFileWithDirectories(path, text);
        }
        return copy;
    }

    // A copy of the demo catalogue in the scratch directory with the files of
    // `extra` (in the catalogue's shape) added or put in place.
    std::string demoCatalogueWith(const std::string& extra)
    {
        const std::string copy = editedDemoCatalogue({});
        commandOutput("cp -r '" + extra + "/.' '" + copy + "'");
        return copy;
    }

    std::vector<std::string> callsOf(const std::string& tool) { return host_.tools().callsOf(tool); }

    static constexpr const char* listMark = "\n@@@ persistent list\n";
    static constexpr const char* persistentList = "/etc/apt/sources.list.d/zarni.list";
};

// Compares the screen with tests/data/wizard/screens/<name>.txt; with
// KW_WRITE_SCREENS set the file is written instead, to be read and checked
// before it is committed.
void expectScreen(const ProgramTerminal& terminal, const std::string& name)
{
    const std::string path = testpaths::testDataDirectory() + "/wizard/screens/" + name + ".txt";
    const std::string screen = terminal.screen();
    if (std::getenv("KW_WRITE_SCREENS")) {
        writeFileWithDirectories(path, screen);
        return;
    }
    EXPECT_EQ(screen, readFile(path)) << "the expected screen is tests/data/wizard/screens/" << name << ".txt";
}

// One step of a walk through the wizard: wait until `waitFor` comes, check the
// screen, then type `typed` and Enter (nothing when it is not given).
struct WizardStep {
    std::string waitFor;
    std::optional<std::string> typed = std::nullopt;
    std::vector<std::string> shows = {};   // texts on the screen
    std::string screen = {};               // the whole screen (expectScreen), when named
    std::vector<std::string> absent = {};  // texts not on the screen
};

// Walks the steps in order. A step whose text does not come fails the test,
// naming the step and showing the screen, and ends the walk: false then.
bool walk(ProgramTerminal& terminal, const std::vector<WizardStep>& steps)
{
    for (std::size_t at = 0; at < steps.size(); ++at) {
        const WizardStep& step = steps[at];
        const std::string name = "step " + std::to_string(at + 1) + ": wait for \"" + step.waitFor + "\"" +
                                 (step.typed ? ", then type \"" + *step.typed + "\"" : std::string());
        SCOPED_TRACE(name);
        if (!terminal.waitFor(step.waitFor)) {
            ADD_FAILURE() << terminal.failure();
            return false;
        }
        if (!step.shows.empty() || !step.absent.empty()) {
            const std::string screen = terminal.screen();
            for (const std::string& text : step.shows) EXPECT_THAT(screen, HasSubstr(text));
            for (const std::string& text : step.absent) EXPECT_THAT(screen, Not(HasSubstr(text)));
        }
        if (!step.screen.empty()) expectScreen(terminal, step.screen);
        if (step.typed) terminal.type(*step.typed);
    }
    return true;
}

// Walks the steps; a failed step ends the test.
#define WALK(terminal, ...)                         \
    do {                                            \
        if (!walk((terminal), __VA_ARGS__)) return; \
    } while (0)

// The wizard's prompts: of a page, and of a page that takes numbers.
std::string actionPrompt()
{
    return Messages::get("wizard_prompt_action") + " [";
}
std::string actionOrNumberPrompt()
{
    return Messages::get("wizard_prompt_action_or_number") + " [";
}

// From the welcome page to the installation types page, whose prompt is the
// next step's to wait for: `releases` typed on the releases page before F,
// `reportAnswer` to the error reports question, Enter after the caution.
std::vector<WizardStep> stepsToTheTypes(const std::vector<std::string>& releases = {}, const std::string& reportAnswer = "n")
{
    std::vector<WizardStep> steps = {{actionPrompt(), "F"}};
    for (const std::string& typed : releases) steps.push_back({actionOrNumberPrompt(), typed});
    steps.push_back({actionOrNumberPrompt(), "F"});
    steps.push_back({"[Y/n]: ", reportAnswer});
    steps.push_back({"(press Enter", ""});
    return steps;
}

// The steps of `first`, then those of `then`.
std::vector<WizardStep> operator+(std::vector<WizardStep> first, const std::vector<WizardStep>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

}  // namespace

TEST_F(InteractiveDriver, MainRoadInstallsTheLatestRelease)
{
    auto terminal = wizard();
    WALK(*terminal, {{actionPrompt(), "F", {}, "main-road-welcome"},
                     {actionOrNumberPrompt(), "F", {}, "main-road-releases"},
                     {"[Y/n]: ", "y"},
                     {"Zarni 1.1 moves the mail queue to a new directory."},
                     {")", ""},
                     {actionOrNumberPrompt(), "3", {}, "main-road-types"},
                     {actionOrNumberPrompt(), "F"},
                     {actionPrompt(), "S", {}, "main-road-packages"},
                     {actionPrompt(), "F"},
                     {Messages::get("install_ok")}});
    const PrivateHostResult result = terminal->finish();
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 0) << terminal->transcript();

    const std::string options = "--assume-yes --show-upgraded --purge --no-reinstall -o APT::Get::List-Cleanup=true "
                                "-o Dpkg::options::=--force-confdef -o Dpkg::options::=--force-confold "
                                "-o APT::Get::AllowUnauthenticated=false -o Acquire::Retries=3 -t bookworm* ";
    const std::string full = "zarni-bootstrap:amd64=1.1.0-1 zarni-base:amd64=1.1.0-1 zarni-web:amd64=1.1.0-1 "
                             "zarni-mail-postfix:amd64=1.1.0-1 zarni-dns:amd64=1.1.0-1 zarni-php82:amd64=8.2.26-1 "
                             "zarni-php83:amd64=8.3.14-1";
    EXPECT_EQ(callsOf("apt-get"),
              (std::vector<std::string>{"apt-get update",
                                        // What the products' packages miss, before the plan that may take it.
                                        "apt-get check", "apt-get " + options + "--just-print install " + full,
                                        // The bootstrapper's own run, planned before anything changes.
                                        "apt-get " + options + "--just-print install zarni-bootstrap:amd64=1.1.0-1",
                                        "apt-get " + options + "install zarni-bootstrap:amd64=1.1.0-1",
                                        "apt-get " + options + "install " + full,
                                        // Before success is said: the products' packages are whole.
                                        "apt-get check"}));
    EXPECT_EQ(installedPackages(),
              "zarni-base 1.1.0-1\nzarni-bootstrap 1.1.0-1\nzarni-dns 1.1.0-1\nzarni-mail-postfix 1.1.0-1\n"
              "zarni-php82 8.2.26-1\nzarni-php83 8.3.14-1\nzarni-web 1.1.0-1\n");
    const std::vector<std::string> pager = callsOf("less");
    ASSERT_GE(pager.size(), 2u);
    EXPECT_EQ(pager[0], "less --version");
    EXPECT_THAT(host_.calls(), ::testing::Contains("less -m -C -PmUse arrow keys for navigation and 'q' to return to installer"));
    EXPECT_THAT(host_.calls(), ::testing::Contains("less stdin:   7. [I] zarni-web-1.1.0-1.amd64"));
    EXPECT_EQ(below(result.listing, "/etc/apt"), "f644 /etc/apt/sources.list.d/zarni.list\n")
        << "the product's persistent list stays, the temporary one and the backups are gone";
    EXPECT_EQ(persistentListOf(result), demoPersistentList("1.1"));
    EXPECT_THAT(result.listing, HasSubstr("f600 /var/kestavine/feedback-enabled\n"));
    EXPECT_THAT(result.listing, Not(HasSubstr(Installer::failureFlagName)));
}

// The installation types page opens with the first type of each product
// chosen, so that Enter goes on with that type's components marked; with two
// products (tests/data/drivers/demo-two-products) the page lists both.
TEST_F(InteractiveDriver, TypesPageOpensOnTheFirstTypeOfEachProduct)
{
    const struct {
        const char* name;
        std::string source;
        std::vector<std::string> releases;  // typed on the releases page before F
        std::string types;                  // on the types page
        std::vector<std::string> applied;   // in the log
        std::string packages;               // on the packages page
    } cases[] = {
        {"one product",
         demoCatalogueDirectory(),
         {},
         "1. (*) Typical\n",
         {"product: zarni, installation type: Typical"},
         "There are 4 packages required"},
        {"two products",
         demoCatalogueWith(testpaths::testDataDirectory() + "/drivers/demo-two-products"),
         {"4"},
         "1. (*) Zarni (Typical installation)\n2. ( ) Tenebrin (Full installation)\n\n"
         "Select the installation type for Zarni Birch:\n\n3. (*) Typical\n",
         {"product: zarni, installation type: Typical", "product: tenebrin, installation type: Full"},
         "There are 6 packages required"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto terminal = wizard({"--source", c.source});
        WALK(*terminal, stepsToTheTypes(c.releases) + std::vector<WizardStep>{{actionOrNumberPrompt(), "", {c.types}},
                                                                        {actionPrompt(), "Q", {c.packages}}});
        const PrivateHostResult result = terminal->finish();
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 0) << terminal->transcript();
        EXPECT_THAT(terminal->transcript(), Not(HasSubstr("components selected"))) << "no components page";
        for (const std::string& applied : c.applied)
            EXPECT_THAT(logOf(result), HasSubstr("Installation types page: " + applied + "\n"));
    }
}

// A build republished on the server while the wizard installs is told once the
// installation has ended well, not only after a failure.
TEST_F(InteractiveDriver, ANewBuildPublishedDuringTheInstallationIsTold)
{
    const std::string catalogue = editedDemoCatalogue({});
    installIntoStatus("for file in '" + catalogue +
                      "'/zarni/1.1/*.build.inf3; do echo '<!-- rebuilt -->' >> \"$file\"; done\n");
    auto terminal = wizard({"--source", catalogue});
    WALK(*terminal, stepsToTheTypes({}, "y") + std::vector<WizardStep>{{actionOrNumberPrompt(), "3"},
                                                                {actionOrNumberPrompt(), "F"},
                                                                {actionPrompt(), "F"},
                                                                {Messages::get("install_ok")},
                                                                {Messages::get("new_build_avail")}});
    const PrivateHostResult result = terminal->finish();
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 0) << terminal->transcript();
}

TEST_F(InteractiveDriver, UnreadableSourceShowsTheSettingsAndFails)
{
    const std::string missing = host_.scratch() + "/no-such-source";
    auto terminal = wizard({"--source", missing});
    // No way back from the settings shown.
    WALK(*terminal, {{actionPrompt(), "F"},
                     {"how to change them? [Y/n]: ", "y"},
                     {actionPrompt() + "Q]: ", "Q", {}, {}, {Messages::get("wizard_legend_b_back")}}});
    const PrivateHostResult result = terminal->finish();
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 1) << "the catalogue's failure ends the run: " << terminal->transcript();
    EXPECT_THAT(terminal->transcript(), HasSubstr("no-such-source"));
    EXPECT_LE(host_.reports().size(), 1u) << "one report at most";
    EXPECT_TRUE(callsOf("apt-get").empty()) << "nothing was configured or installed";
}

TEST_F(InteractiveDriver, InterruptedAtAPromptEndsWithTwo)
{
    const std::string action = Messages::get("wizard_prompt_action");
    const struct {
        const char* name;
        std::vector<std::string> typed;  // before Ctrl-C, each after a prompt
        std::string key;
        int exitCode;
        std::string text;
    } cases[] = {
        {"welcome", {}, "C-c", 2, Messages::get("user_canceled")},
        {"releases", {"F"}, "C-c", 2, Messages::get("user_canceled")},
        {"settings", {"F", "S"}, "C-c", 2, Messages::get("user_canceled")},
        {"end of input at the releases", {"F"}, "C-d", 1, Messages::get("err_user_lost")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto terminal = wizard();
        std::vector<WizardStep> steps;
        for (const std::string& typed : c.typed) steps.push_back({action, typed});
        steps.push_back({action});
        WALK(*terminal, steps);
        terminal->keys(c.key);
        const PrivateHostResult result = terminal->finish();
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, c.exitCode) << terminal->transcript();
        EXPECT_THAT(terminal->transcript(), HasSubstr(c.text));
        EXPECT_EQ(below(result.listing, "/etc/apt"), "") << "no source list is left behind";
        EXPECT_TRUE(callsOf("apt-get").empty());
    }
}

// Inside the components page (the custom type): Ctrl+D at the question a
// toggle asks ends the wizard as at any prompt, with nothing to confirm after
// it; Q inside a sub group quits the wizard.
TEST_F(InteractiveDriver, EndOfInputAndQuitInsideTheComponentsPage)
{
    const std::string action = Messages::get("wizard_prompt_action");
    const std::string actionOrNumber = actionOrNumberPrompt();
    const struct {
        const char* name;
        std::string toggle;  // typed on the components page
        std::string waitFor;
        std::string key;
        int exitCode;
        std::string text;  // in what the wizard prints from then on
    } cases[] = {
        {"Ctrl+D at a toggle's question", "1", "[Y/n]: ", "C-d", 1, Messages::get("err_user_lost")},
        {"q inside a sub group", "5", actionOrNumber, "q Enter", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto terminal = wizard();
        WALK(*terminal, stepsToTheTypes() + std::vector<WizardStep>{{actionOrNumber, "4"},
                                                              {actionOrNumber, "F"},
                                                              {actionOrNumber, c.toggle},
                                                              {c.waitFor}});
        const std::size_t before = terminal->transcript().size();
        terminal->keys(c.key);
        const PrivateHostResult result = terminal->finish();
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, c.exitCode) << terminal->transcript();
        const std::string after = terminal->transcript().substr(before);
        EXPECT_THAT(after, HasSubstr(c.text));
        EXPECT_THAT(after, Not(HasSubstr(Messages::get("message_press_enter")))) << "nothing more to confirm";
        EXPECT_THAT(after, Not(HasSubstr(action))) << "no page after it";
        EXPECT_EQ(installedPackages(), "");
        EXPECT_EQ(below(result.listing, "/etc/apt"), "") << "no source list is left behind";
    }
}

// After a run killed between its erase of the product's older signing key
// and its import (the key's text kept, rpm without it): the warning, with the
// command that imports the key back, is on the screen the operator reads
// before the welcome page clears it, and stays until Enter; the welcome page
// follows, and quitting there ends 0 with the kept file in place.
TEST_F(InteractiveDriver, AKeyAKilledRunKeptIsReadBeforeTheFirstPage)
{
    std::string skip;
    const KeptKey kept = keepAKeyAsAKilledRun(&skip);
    if (kept.file.empty()) KW_SKIP_UNAVAILABLE(skip);
    auto terminal = wizard({}, [this] { return plantKeptKey(); });
    const std::string warning =
        (Messages::format("warn_kept_key_untrusted") % kept.keyId % kept.file % ("rpm --import " + kept.file)).str();
    WALK(*terminal, {{Messages::get("message_press_enter")}});
    // The lines the terminal wrapped joined again.
    const std::string screen = ProgramTerminal::normalized(terminal->tmux("capture-pane -p -J -t kw"));
    EXPECT_THAT(screen, HasSubstr(warning)) << screen;
    EXPECT_THAT(screen, Not(HasSubstr(Messages::get("wizard_prompt_action")))) << "no page yet";
    terminal->type("");
    WALK(*terminal, {{actionPrompt(), "Q"}});
    const PrivateHostResult result = terminal->finish();
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 0) << terminal->transcript();
    EXPECT_THAT(logOf(result), HasSubstr(warning));
}

TEST_F(InteractiveDriver, StoppedFromASecondShell)
{
    const struct {
        const char* name;
        std::string command;
    } cases[] = {
        {"kill -TERM", "kill -TERM $(cat \"$KW_PID_FILE\")"},
        {"kitwright stop", "kitwright stop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto terminal = wizard();
        WALK(*terminal, {{Messages::get("wizard_prompt_action")}});
        terminal->shell(c.command);
        const PrivateHostResult result = terminal->finish();
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 2) << terminal->transcript();
        EXPECT_THAT(terminal->transcript(), HasSubstr(Messages::get("user_canceled")));
    }
}

TEST_F(InteractiveDriver, FailedInstallEndsWithTheError)
{
    installIntoStatus("echo 'E: the stand-in refuses' >&2; exit 100\n");
    auto terminal = wizard();
    WALK(*terminal, {{actionPrompt(), "F"},
                     {actionOrNumberPrompt(), "F"},
                     {"[Y/n]: ", "n"},
                     {"Zarni 1.1 moves the mail queue to a new directory."},
                     {")", ""},
                     {actionOrNumberPrompt(), "1"},
                     {actionOrNumberPrompt(), "F"},
                     {actionPrompt(), "F"}});
    const PrivateHostResult result = terminal->finish();
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 1) << terminal->transcript();
    EXPECT_THAT(terminal->transcript(), Not(HasSubstr(Messages::get("install_ok"))));
    EXPECT_THAT(result.listing, HasSubstr("f600 /var/kestavine/feedback-disabled\n"));
    EXPECT_EQ(below(result.listing, "/etc/apt"), "") << "the temporary source list is gone";
    EXPECT_EQ(installedPackages(), "") << "nothing was installed";
    EXPECT_THAT(logOf(result), HasSubstr("Error: ")) << "the failure is in the log";
}


TEST_F(InteractiveDriver, BackAndForwardRedoesOnlyWhatChanged)
{
    const std::string actionOrNumber = actionOrNumberPrompt();
    const std::string source = demoCatalogueDirectory();

    // The same release again: nothing is configured twice.
    {
        auto terminal = wizard({"--source", source});
        // A choice not taken forward is not kept: the types page is drawn
        // anew, on the first type.
        WALK(*terminal,
             stepsToTheTypes({}, "y") +
                 std::vector<WizardStep>{{actionOrNumber, "2"},
                                   {actionOrNumber, "B"},
                                   {actionOrNumber, "F", {"Products and versions"}},
                                   {actionOrNumber, "1", {"1. (*) Typical\n       Web hosting with mail.\n\n2. ( ) Minimal\n"}},
                                   {actionOrNumber, "F"},
                                   {actionPrompt(), "F"},
                                   {Messages::get("install_ok")}});
        const PrivateHostResult result = terminal->finish();
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 0) << terminal->transcript();
        const std::vector<std::string> calls = host_.calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "apt-get update"), 1) << "configured once";
        EXPECT_EQ(below(result.listing, "/etc/apt/sources.list.d"), "f644 /etc/apt/sources.list.d/zarni.list\n")
            << "going back did not lose the persistent list; the temporary one is gone";
        EXPECT_EQ(persistentListOf(result), demoPersistentList("1.1"));
        EXPECT_EQ(installedPackages(), "zarni-base 1.1.0-1\nzarni-bootstrap 1.1.0-1\nzarni-mail-postfix 1.1.0-1\n"
                                       "zarni-web 1.1.0-1\n");
    }

    // Another release: the builds are loaded and configured again; quitting
    // then leaves no source list behind.
    installed("");
    const std::size_t callsBefore = host_.calls().size();
    {
        auto terminal = wizard({"--source", source});
        WALK(*terminal, stepsToTheTypes({}, "y") + std::vector<WizardStep>{{actionOrNumber, "B"},
                                                                    {actionOrNumber, "1"},
                                                                    {actionOrNumber, "F"},
                                                                    {actionOrNumber, "Q", {"Zarni Alder"}}});
        const PrivateHostResult result = terminal->finish();
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        EXPECT_EQ(result.exitCode, 0) << "quitting is no failure: " << terminal->transcript();
        const std::vector<std::string> calls = host_.calls();
        EXPECT_EQ(std::count(calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), calls.end(), "apt-get update"), 2)
            << "configured again for the other release";
        EXPECT_EQ(below(result.listing, "/etc/apt/sources.list.d"), "") << "nothing installed, nothing kept";
        EXPECT_EQ(installedPackages(), "");
    }
}


TEST_F(InteractiveDriver, SecondRunOffersTheUpdate)
{
    const std::string action = actionPrompt();
    const std::string actionOrNumber = actionOrNumberPrompt();
    offerDemoPackages("");
    // The first run installs the older release, Typical.
    {
        auto terminal = wizard();
        WALK(*terminal, {{action, "F"},
                         {actionOrNumber, "1"},
                         {actionOrNumber, "F"},
                         {"[Y/n]: ", "n"},
                         {actionOrNumber, "1"},
                         {actionOrNumber, "F"},
                         {action, "F"},
                         {Messages::get("install_ok")}});
        const PrivateHostResult result = terminal->finish();
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        ASSERT_EQ(result.exitCode, 0) << terminal->transcript();
        ASSERT_EQ(installedPackages(), "zarni-base 1.0.0-1\nzarni-web 1.0.0-1\n");
    }

    // The second run shows the installed release beside the newer one; the
    // upgrade needs no installation type or components, so the packages page
    // comes next, with the two upgrades. Quitting there changes nothing.
    const std::size_t callsBefore = host_.calls().size();
    auto terminal = wizard();
    WALK(*terminal, {{action, "F"},
                     {actionOrNumber, "2", {"1. (*) Zarni Alder (currently installed)\n2. ( ) Zarni Birch (current)\n"}},
                     {actionOrNumber, "F", {"2. (*) Zarni Birch (current)\n"}},
                     {"[Y/n]: ", "n"},
                     {"(press Enter", ""},
                     {action, "Q", {"There are 2 packages that need to be upgraded"}}});
    const PrivateHostResult result = terminal->finish();
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 0) << "quitting is no failure: " << terminal->transcript();
    EXPECT_THAT(terminal->transcript(), Not(HasSubstr(Messages::get("install_ok"))));
    const std::vector<std::string> calls = host_.calls();
    std::vector<std::string> secondRun;
    for (auto call = calls.begin() + static_cast<std::ptrdiff_t>(callsBefore); call != calls.end(); ++call)
        if (call->compare(0, 8, "apt-get ") == 0 && call->find(" install ") != std::string::npos)
            secondRun.push_back(*call);
    ASSERT_EQ(secondRun.size(), 2u) << "only the dry runs: the whole plan's and the bootstrapper's own";
    for (const std::string& call : secondRun) EXPECT_THAT(call, HasSubstr(" --just-print install "));
    EXPECT_THAT(secondRun[0], HasSubstr(" zarni-base:amd64=1.1.0-1 "));
    EXPECT_EQ(installedPackages(), "zarni-base 1.0.0-1\nzarni-web 1.0.0-1\n") << "nothing was upgraded";
    EXPECT_EQ(below(result.listing, "/etc/apt"), "") << "no source list of the second run is left behind";
}

TEST_F(InteractiveDriver, UnpassedPreExaminationAsksAndStops)
{
    const std::string source = editedDemoCatalogue(
        {{"zarni/1.1/debian-12.build.inf3", "</build>",
          "  <examine scope=\"pre_install\" name=\"free-space\" script=\"examine/free-space.sh\"/>\n</build>"},
         {"zarni/1.1/examine/free-space.sh", "",
          "#!/bin/sh\necho 'Only 20 MB are free below /var/lib/zarni.' >&2\nexit 2\n"}});
    auto terminal = wizard({"--source", source});
    // The question has no default: an empty answer asks again.
    WALK(*terminal, stepsToTheTypes({}, "y") +
                        std::vector<WizardStep>{{actionOrNumberPrompt(), "1"},
                                          {actionOrNumberPrompt(), "F"},
                                          {"[y/n]: ", "",
                                           {Messages::get("examine_unpassed"), "Only 20 MB are free below /var/lib/zarni."}},
                                          {"[y/n]: ", "n"}});
    const PrivateHostResult result = terminal->finish();
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 1) << terminal->transcript();
    EXPECT_THAT(terminal->transcript(), HasSubstr("Resolve all found issues and run Zarni Installer again."));
    EXPECT_THAT(terminal->transcript(), Not(HasSubstr(Messages::get("install_ok"))));
    for (const std::string& call : callsOf("apt-get"))
        EXPECT_THAT(call, Not(HasSubstr(" install "))) << "nothing was resolved or installed: " << call;
    EXPECT_EQ(installedPackages(), "");
    EXPECT_EQ(below(result.listing, "/etc/apt"), "") << "the source lists are gone";
    const std::vector<ReportRecord> reports = host_.reports();
    ASSERT_EQ(reports.size(), 1u) << "the examination's warning only; the stop itself is not reported";
    EXPECT_THAT(reports[0].input, HasSubstr("<severity>warning</severity>"));
    EXPECT_THAT(reports[0].input, HasSubstr("<component>precheck</component>"));
    EXPECT_THAT(reports[0].input, HasSubstr("<user_continued_installation>false</user_continued_installation>"));
}

TEST_F(InteractiveDriver, ResizingTheTerminalKeepsTheAnswer)
{
    // The pager waits until the test has resized the terminal twice.
    host_.tools().behave("less", "case $1 in --version) ;; *) $KW_TMUX wait-for -S paging; $KW_TMUX wait-for paged;; esac\n");
    offerDemoPackages("");
    const std::string action = actionPrompt();
    const std::string actionOrNumber = actionOrNumberPrompt();
    auto terminal = wizard();
    WALK(*terminal, stepsToTheTypes() + std::vector<WizardStep>{{actionOrNumber}});
    // Resized while the installation types wait for an answer: the answer
    // typed afterwards is the one taken.
    terminal->tmux("resize-window -t kw -x 60 -y 20");
    terminal->tmux("resize-window -t kw -x 100 -y 40");
    terminal->type("2");
    WALK(*terminal, {{actionOrNumber, "F", {"2. (*) Minimal"}}, {action, "S", {}, "resize-packages"}});
    ASSERT_TRUE(terminal->waitForSignal("paging")) << terminal->screen();
    terminal->tmux("resize-window -t kw -x 60 -y 20");
    terminal->tmux("resize-window -t kw -x 100 -y 40");
    terminal->tmux("wait-for -S paged");
    WALK(*terminal, {{action, "F"}, {Messages::get("install_ok")}});
    const PrivateHostResult result = terminal->finish();
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 0) << terminal->transcript();
    EXPECT_EQ(installedPackages(), "zarni-base 1.1.0-1\nzarni-bootstrap 1.1.0-1\n") << "Minimal, as typed after the resize";
}

TEST_F(InteractiveDriver, InterruptedDuringTheInstallLetsTheToolFinish)
{
    // The main install (the one with zarni-base) tells the test it runs, then
    // waits until the test lets it go on.
    const std::string release = host_.scratch() + "/install.fifo";
    ASSERT_EQ(::mkfifo(release.c_str(), 0600), 0);
    installIntoStatus("case \" $* \" in *\" zarni-base:\"*) $KW_TMUX wait-for -S installing; read -r _ <" + release +
                      ";; esac\n");
    auto terminal = wizard();
    WALK(*terminal, stepsToTheTypes() + std::vector<WizardStep>{{actionOrNumberPrompt(), "1"},
                                                          {actionOrNumberPrompt(), "F"},
                                                          {actionPrompt(), "F"}});
    ASSERT_TRUE(terminal->waitForSignal("installing")) << terminal->screen();
    terminal->keys("C-c");
    WALK(*terminal, {{Installer::waitingNote}});
    std::ofstream(release) << "go\n";
    const PrivateHostResult result = terminal->finish();
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 2) << terminal->transcript();
    EXPECT_THAT(terminal->transcript(), HasSubstr(Messages::get("user_canceled")));
    EXPECT_THAT(terminal->transcript(), Not(HasSubstr(Messages::get("install_ok"))));
    EXPECT_EQ(installedPackages(), "zarni-base 1.1.0-1\nzarni-bootstrap 1.1.0-1\nzarni-mail-postfix 1.1.0-1\n"
                                   "zarni-web 1.1.0-1\n")
        << "the install tool finished its work";
    // The flag goes only after the post actions: the request was acted on
    // before them, and the next run knows this one was cut short.
    EXPECT_THAT(result.listing, HasSubstr("f644 /var/kestavine/" + std::string(Installer::failureFlagName) + "\n"));
    EXPECT_EQ(below(result.listing, "/etc/apt"), "") << "nothing committed: the source lists are as before the run";
}

// What an installation killed while the package manager worked leaves: the
// packages in (the package manager finished alone) and the failure flag. The
// wizard on the installed release lets the operator go on from the components
// page with nothing to change and completes the installation: it says so, the
// install step runs with the "post" actions for all components and the flag
// goes.
TEST_F(InteractiveDriver, AnUnfinishedInstallationIsCompleted)
{
    installed("zarni-bootstrap 1.1.0-1 zarni-base 1.1.0-1 zarni-web 1.1.0-1 zarni-mail-postfix 1.1.0-1");
    offerDemoPackages("");
    auto terminal = wizard({}, leaveFailureFlag);
    WALK(*terminal, {{actionPrompt(), "F"},
                     {"[Y/n]: ", "n"},
                     {actionOrNumberPrompt(), "F", {}, {}, {Messages::get("components_allready_installed")}},
                     {actionPrompt(), "F"},
                     {Messages::get("install_ok")}});
    const PrivateHostResult result = terminal->finish();
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 0) << terminal->transcript();
    EXPECT_THAT(terminal->transcript(), HasSubstr(Messages::get("completing_unfinished_installation")));
    EXPECT_THAT(logOf(result), HasSubstr("WARNING: Failure of previous installation was detected! Bootstrapper "
                                         "post-actions will be executed for all components"))
        << "the install step ran with the post actions for all components";
    EXPECT_THAT(result.listing, Not(HasSubstr(Installer::failureFlagName))) << "the flag is gone";
}

// The release choice while an earlier run's failure flag stays: the installed
// release is the cut run's, and its row says so and how it is completed,
// where it would say "currently installed"; the other release keeps its tier.
TEST_F(InteractiveDriver, TheReleaseChoiceSaysThatTheInstalledReleasesRunWasCut)
{
    installed("zarni-base 1.0.0-1 zarni-web 1.0.0-1");
    offerDemoPackages("");
    auto terminal = wizard({}, leaveFailureFlag);
    WALK(*terminal, {{actionPrompt(), "F"},
                     {actionOrNumberPrompt(), "Q",
                      {"1. (*) Zarni Alder (an earlier run", "2. ( ) Zarni Birch (current)\n"},
                      {},
                      {"currently installed"}}});
    const PrivateHostResult result = terminal->finish();
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    // The screen wraps the long row; the program wrote it as one line (the
    // terminal's line ends).
    EXPECT_THAT(terminal->transcript(),
                HasSubstr("1. (*) Zarni Alder (" + Messages::get("release_run_cut") + ")\r\n"));
    EXPECT_EQ(result.exitCode, 0) << "quitting is no failure: " << terminal->transcript();
    EXPECT_EQ(installedPackages(), "zarni-base 1.0.0-1\nzarni-web 1.0.0-1\n") << "nothing changed";
}

// dpkg counts a package it unpacked but did not configure (a run killed in the
// middle of a change) as installed. Where the components page would answer
// that there is nothing to change, dpkg's refusal, naming the command that
// finishes its change, comes first and the run fails: the page's "already
// installed" end (every component installed, a build that offers no removal),
// and F with nothing selected.
TEST_F(InteractiveDriver, AnUnfinishedDpkgIsNotTakenForNothingToChange)
{
    offerDemoPackages("");
    host_.tools().answer("dpkg", "The following packages have been unpacked but not yet configured.\n"
                                 "They must be configured using dpkg --configure or the configure\n"
                                 "menu option in dselect for them to work:\n"
                                 " zarni-base           Zarni core\n");
    const std::string typical =
        "zarni-bootstrap 1.1.0-1 zarni-base 1.1.0-1 zarni-web 1.1.0-1 zarni-mail-postfix 1.1.0-1";
    const struct {
        const char* name;
        std::string installed;
        std::string source;
        std::vector<WizardStep> steps;
    } cases[] = {
        {"every component installed, no removal offered",
         typical + " zarni-mail-exim 1.1.0-1 zarni-dns 1.1.0-1 zarni-php82 8.2.26-1 zarni-php83 8.3.14-1",
         editedDemoCatalogue(
             {{"zarni/1.1/debian-12.build.inf3", "uninstall_support=\"yes\"", "uninstall_support=\"no\""}}),
         {{actionPrompt(), "F"}, {"[Y/n]: ", "n"}}},
        {"nothing selected",
         typical,
         demoCatalogueDirectory(),
         {{actionPrompt(), "F"}, {"[Y/n]: ", "n"}, {actionOrNumberPrompt(), "F"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        installed(c.installed);
        holdAs("zarni-base", "install ok unpacked");
        auto terminal = wizard({"--source", c.source});
        WALK(*terminal, c.steps);
        const PrivateHostResult result = terminal->finish();
        KW_SKIP_WITHOUT_PRIVATE_HOST(result);
        const std::string transcript = terminal->transcript();
        EXPECT_EQ(result.exitCode, 1) << transcript;
        EXPECT_THAT(transcript, HasSubstr((Messages::format("err_dpkg_unconfigured") % "zarni-base").str()));
        EXPECT_THAT(transcript, Not(HasSubstr(Messages::get("components_allready_installed"))));
        EXPECT_THAT(transcript, Not(HasSubstr(Messages::get("components_atleast_one"))));
        EXPECT_THAT(result.listing, Not(HasSubstr(Installer::failureFlagName))) << "nothing was begun";
        for (const std::string& call : callsOf("apt-get"))
            EXPECT_THAT(call, Not(HasSubstr(" install "))) << "nothing was installed";
    }
}

// The custom type on an edited demo catalogue whose DNS component asks for a
// role (enum) and a transfer key (password): the components page walked into
// nested groups with toggles, select-all and deselect-all, the settings page
// answered, redone and answered again, and the install run with the settings
// in the release's parameters file, which exists only while the run lasts.
TEST_F(InteractiveDriver, CustomRoadWithComponentSettings)
{
    const std::string settings = "/tmp/zarni-settings.conf";
    const std::string source = editedDemoCatalogue(
        {{"zarni/1.1/debian-12.build.inf3", "upgrade_allowed_from=\"1.0.0\"/>",
          "upgrade_allowed_from=\"1.0.0\" parameters_file=\"" + settings + "\"/>"},
         {"zarni/1.1/debian-12.build.inf3", "size=\"32768\"/>",
          "size=\"32768\">\n      <settings>\n"
          "        <setting id=\"dns-role\" type=\"enum\" default-value=\"primary\">\n"
          "          <description>DNS role</description>\n"
          "          <choice id=\"primary\"><name>Primary</name></choice>\n"
          "          <choice id=\"secondary\"><name>Secondary</name></choice>\n"
          "        </setting>\n"
          "        <setting id=\"dns-key\" type=\"password\" min-length=\"8\">\n"
          "          <name>Transfer key</name>\n"
          "          <description>Zone transfer key</description>\n"
          "        </setting>\n"
          "      </settings>\n    </package>"}});
    const std::string during = host_.scratch() + "/settings-during-install";
    installIntoStatus("cat " + settings + " >" + during + " 2>&1\n");
    offerDemoPackages("");
    const std::string action = actionPrompt();
    const std::string actionOrNumber = actionOrNumberPrompt();
    auto terminal = wizard({"--source", source});
    WALK(*terminal,
         stepsToTheTypes() +
             std::vector<WizardStep>{
                 {actionOrNumber, "4"},
                 {actionOrNumber, "F"},
                 {actionOrNumber, "5", {" 5. [ ] <+> Services // 0 of 3 components selected\n"}},
                 {actionOrNumber, "1"},
                 {actionOrNumber, "2"},
                 {actionOrNumber, "A"},
                 {actionOrNumber, "D", {" 1. [*] PHP 8.2\n 2. [*] PHP 8.3\n"}},
                 {actionOrNumber, "1", {" 1. [ ] PHP 8.2\n 2. [ ] PHP 8.3\n"}},
                 {actionOrNumber, "B"},
                 {actionOrNumber, "B", {" 1. [*] DNS server\n 2. [.] <+> PHP versions // 1 of 2 components selected\n"}},
                 {actionOrNumber, "F", {" 5. [.] <+> Services // 2 of 3 components selected\n"}},
                 {action, "F", {"1 components selected for installation require"}},
                 {"Select a number [", "2"},
                 {"Transfer key: ", "first-key-77"},
                 {"Retype password: ", "first-key-77"},
                 {action, "R"},
                 // Redone: the choice made before is the default now, and the
                 // key typed before is offered masked as the default.
                 {"Select a number [", "", {" 1. ( ) Primary\n 2. (*) Secondary\n"}},
                 {"Transfer key [************]: ", "second-key-99"},
                 {"Retype password: ", "second-key-99"},
                 {action, "F"},
                 {action, "F", {"There are 6 packages required"}},
                 {Messages::get("install_ok")}});
    const PrivateHostResult result = terminal->finish();
    KW_SKIP_WITHOUT_PRIVATE_HOST(result);
    EXPECT_EQ(result.exitCode, 0) << terminal->transcript();
    EXPECT_EQ(installedPackages(), "zarni-base 1.1.0-1\nzarni-bootstrap 1.1.0-1\nzarni-dns 1.1.0-1\n"
                                   "zarni-mail-postfix 1.1.0-1\nzarni-php82 8.2.26-1\nzarni-web 1.1.0-1\n")
        << "the components as chosen: the type's, DNS and PHP 8.2";
    EXPECT_EQ(readFile(during), "dns-role=\"secondary\"\ndns-key=\"second-key-99\"\n")
        << "the install saw the settings as redone";
    EXPECT_THAT(result.listing, Not(HasSubstr(settings))) << "the parameters file is gone after the run";
    EXPECT_THAT(terminal->transcript(), Not(HasSubstr("first-key-77")));
    EXPECT_THAT(terminal->transcript(), Not(HasSubstr("second-key-99"))) << "a key is never shown";
}
