/*
 * Tests ComponentsExamine, which gathers examination scripts from components and builds into pre
 * and post phases by the release's mode, fetches each script through a FileFetcher into a private
 * copy below the target directory, labels that copy with chcon, runs it with placeholder arguments
 * and turns exit codes, signals and time limits into ExamineResults. The fixture copies the
 * fixture scripts into a temporary source and puts a recording chcon first on PATH. It points two
 * environment variables at files in a work directory, where the scripts leave their arguments and
 * a line per run. Each test adds components or build steps, builds a ComponentsExamine, reads its
 * registered examinations or runs a phase, then checks results, log lines and those files.
 */
#include "installer/engine/ComponentsExamine.h"

#include "installer/components/ComponentManager.h"
#include "installer/engine/ExamineResultFormatter.h"
#include "installer/downloads/FileFetcher.h"

#include "common/Messages.h"
#include "common/Progress.h"
#include "common/fileops.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/RecordedTools.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/common/packages/ReaderTestSupport.h"
#include "tests/installer/components/ComponentTree.h"
#include "tests/installer/ModelSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const std::string kSource = testpaths::testDataDirectory() + "/engine/examine-source";

// directory "dist/" makes a relative script resolve below the source's "dist" directory, so
// "checks/missing.sh" is looked for at source/dist/checks/missing.sh; a script starting with "/"
// is taken from the source's root.
ExamineStep makeStep(const std::string& scope, const std::string& name, const std::string& script,
                     const std::string& options = "", bool always = false, const std::string& launcher = "")
{
    ExamineStep step;
    step.scope = scope;
    step.name = name;
    step.script = script;
    step.launcher = launcher;
    step.options = options;
    step.always = always;
    // As the build loader sets it for "dist/build.inf3".
    step.directory = "dist/";
    return step;
}

// A missing file gives an empty list, which is how a test sees that no script ran.
std::vector<std::string> lines(const std::string& path)
{
    std::vector<std::string> result;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

std::vector<std::string> names(const std::vector<Examination>& examinations)
{
    std::vector<std::string> result;
    for (const Examination& examination : examinations) result.push_back(examination.script.name());
    return result;
}

// A local source holding a copy of the fixture scripts (the runner changes their
// mode), a product "zarni" whose release 2.0 has the build "dist/build.inf3" for
// Debian 12, recorded chcon calls, and the files the scripts write into.
class ComponentsExamineTest : public ReaderTest {
protected:
    // work_ is declared before argv_ and runs_, so its path exists when their initializers read
    // it; the recording tools' directory comes first on PATH so that the chcon in it is the one
    // the runner finds.
    ComponentsExamineTest()
        : systemPath_(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"),
          tools_({"chcon"}),
          path_("PATH", tools_.directory() + ":" + systemPath_),
          argv_("KW_TEST_EXAMINE_ARGV", work_.path() + "/argv"),
          runs_("KW_TEST_EXAMINE_RUNS", work_.path() + "/runs")
    {
    }

    void SetUp() override
    {
        ReaderTest::SetUp();
        // The base fixture may skip the test; the copying below is then not done.
        if (IsSkipped()) return;
        namespace fs = boost::filesystem;
        // The iterator visits a directory before its entries, so each target directory is created
        // before the files copied into it.
        for (fs::recursive_directory_iterator it(kSource), end; it != end; ++it) {
            const fs::path target = fs::path(source_.path()) / fs::relative(it->path(), kSource);
            if (fs::is_directory(it->path()))
                fs::create_directories(target);
            else
                fs::copy_file(it->path(), target);
        }
        // The fetcher reads from the copied source and writes into target_, where the private
        // copies of the scripts are made.
        fetcher_ =
            std::make_unique<FileFetcher>(SourceUrl(source_.path()), target_.path(), ModelSettings::downloadRetries);
        product_ = makeProduct("zarni");
        release_ = makeRelease(product_, "zarni-2.0", "2.0");
        // One build for Debian 12 on x86_64, found at "dist/build.inf3", which is why makeStep's
        // directory is "dist/".
        build_ = addBuild(release_, "Debian", "12", "x86_64", "", "dist/build.inf3");
        // With no package record, the release's state is that of a first install.
        installed("");
    }

    // The product installed in that version ("" none), and the release's state.
    void installed(const std::string& version, const Opsys& system = debian12())
    {
        // The version is written to the package record as given, so it may hold any text.
        if (!version.empty()) addRecord(repository_, "base-package", version.c_str());
        // checkState runs again on each call, so the state follows the last version recorded.
        release_->checkState(&repository_, system);
    }

    KwComponentPtr addComponent(const std::string& name, const std::vector<ExamineStep>& steps,
                                int mode = KwComponent::MODE_INSTALL, int selection = KwComponent::SEL_INSTALL,
                                const BuildPtr& build = BuildPtr())
    {
        // Without a build given, the component belongs to the fixture's release build.
        KwComponentPtr component = makeComponent(build ? build : build_, name, mode, selection);
        component->examinations = steps;
        components_.addRootNode(component);
        return component;
    }

    std::unique_ptr<ComponentsExamine> examine(const std::string& workMode = "INTERACTIVE_CONSOLE",
                                               const std::string& commandLine = "kitwright ")
    {
        // The running system is always Debian 12 here, matching the fixture's build.
        return std::make_unique<ComponentsExamine>(&components_, fetcher_.get(), workMode, commandLine, debian12());
    }

    // The lines the examinations appended to the run record.
    std::vector<std::string> runs() const { return lines(work_.path() + "/runs"); }
    std::vector<std::string> argv() const { return lines(work_.path() + "/argv"); }

    // Members are built in this order, which the constructor's initializers rely on.
    std::string systemPath_;
    RecordedTools tools_;
    TempDir work_;
    ScopedEnvironment path_;
    ScopedEnvironment argv_;
    ScopedEnvironment runs_;
    TempDir source_;
    TempDir target_;
    Repository repository_;
    std::unique_ptr<FileFetcher> fetcher_;
    ProductPtr product_;
    ReleasePtr release_;
    BuildPtr build_;
    ComponentManager components_;
};

TEST_F(ComponentsExamineTest, ExitCodesAndSignalsBecomeResults)
{
    struct Case {
        const char* argument;
        bool reported;
        bool unpassed;
        std::string extraLine;
    };
    // Exit 0 reports nothing; 1 and 3 are reported but still pass; 2 is reported as unpassed; a
    // signal adds a line naming it to the error text.
    const Case cases[] = {
        {"0", false, false, ""},
        {"1", true, false, ""},
        {"2", true, true, ""},
        {"3", true, false, ""},
        {"INT", true, false, (Messages::format("examine_signal") % "SIGINT (2)").str() + "\n"},
        {"KILL", true, false, (Messages::format("examine_signal") % "SIGKILL (9)").str() + "\n"},
    };
    // The mode and text of the source's script are recorded so the end of the test can show that
    // running it changed neither.
    const std::string script = source_.path() + "/dist/checks/exit-with.sh";
    struct stat before;
    ASSERT_EQ(::stat(script.c_str(), &before), 0);
    const std::string content = readFile(script);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        // A fresh manager and ComponentsExamine per case, so each phase starts without results.
        ComponentManager components;
        KwComponentPtr component = makeComponent(build_, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL);
        component->examinations = {makeStep("pre_install", "exit", "checks/exit-with.sh", c.argument)};
        components.addRootNode(component);
        ComponentsExamine examine(&components, fetcher_.get(), "INTERACTIVE_CONSOLE", "kitwright ", debian12());
        CapturedLogLines log(2);
        // The phase returns true only when it reported nothing.
        EXPECT_EQ(examine.doPreExamine(false), !c.reported);
        ASSERT_EQ(examine.preResults().size(), c.reported ? 1u : 0u);
        if (c.reported) {
            const ExamineResult& result = examine.preResults().front();
            EXPECT_EQ(result.name, "exit");
            EXPECT_EQ(result.output, std::string("output of ") + c.argument + "\n");
            EXPECT_EQ(result.error, std::string("error of ") + c.argument + "\n" + c.extraLine);
            EXPECT_EQ(result.unpassed, c.unpassed);
            EXPECT_EQ(ComponentsExamine::hasUnpassed(examine.preResults()), c.unpassed);
        }
        // The script ran from a private copy below the target directory.
        const std::string copies = target_.path() + "/examine.";
        // The copy lies in a numbered directory under an "examine." directory with a six-character
        // suffix, and the case's option follows it as a separate quoted word.
        EXPECT_THAT(log.text(), ::testing::ContainsRegex("Examination executed \\['" + copies +
                                                         "[A-Za-z0-9]{6}/1/exit-with.sh' " + c.argument +
                                                         "\\] with code "));
        ASSERT_FALSE(tools_.calls().empty());
        // The last chcon call labels the copy that ran.
        EXPECT_THAT(tools_.calls().back(), ::testing::ContainsRegex("^chcon system_u:object_r:bin_t:s0 " + copies +
                                                                    "[A-Za-z0-9]{6}/1/exit-with.sh$"));
        // The copy's path is cut out of the recorded chcon call, to check the modes of the file
        // and its directories.
        const std::string copy = tools_.calls().back().substr(tools_.calls().back().find(copies));
        struct stat info;
        ASSERT_EQ(::stat(copy.c_str(), &info), 0);
        // Both the copy and its "examine." directory two levels up are readable only by the owner.
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        ASSERT_EQ(::stat(fileops::parent_path(fileops::parent_path(copy)).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u);
    }
    // One chcon call for each of the six cases.
    EXPECT_EQ(tools_.calls().size(), 6u);
    // The operator's file is as it was, and no copy outlives its run.
    struct stat after;
    ASSERT_EQ(::stat(script.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(readFile(script), content);
    // The target directory is empty again: each run removes its copy and its directories.
    EXPECT_EQ(commandOutput("ls -A '" + target_.path() + "'"), "");
}

// The arguments a script receives, for each phase and work mode, with values that
// hold shell syntax: each placeholder is one argument, and nothing runs.
TEST_F(ComponentsExamineTest, PlaceholdersReachTheScriptAsArguments)
{
    // The planted file exists only if some value was run by a shell.
    const std::string planted = work_.path() + "/x";
    const std::string preset = "Typical $(touch " + planted + ") 'q' \"d\"";
    const std::string argument = "'--hostile=`touch " + planted + "`; touch " + planted + "'";
    // As the start-up arguments give it: each word quoted, a blank after each.
    const std::string commandLine = "'kitwright' '--select-product-id' " + argument + " ";
    components_.storeInstallationType(preset, "zarni");
    // PRESET lists tenebrin before zarni although zarni's type was stored first.
    components_.storeInstallationType("Full", "tenebrin");
    const std::string options = "{RC} {RC} {PRESET} {WORK_MODE} {FROM_RELEASE_VERSION} {TO_RELEASE_VERSION} "
                                "{OS_NAME} {OS_VERSION} {OS_ARCH} {KW_HOME} {ARGUMENTS}";
    // One always-run step per scope, so the pre phase and both post phases have a script to run.
    for (const char* scope : {"pre_install", "post_install"})
        addComponent(std::string("c-") + scope, {makeStep(scope, scope, "checks/argv.sh", options, true)});

    struct Phase {
        const char* name;
        bool (*run)(ComponentsExamine&);
        const char* returnCode;
    };
    const Phase phases[] = {
        {"pre", [](ComponentsExamine& e) { return e.doPreExamine(false); }, "0"},
        {"post", [](ComponentsExamine& e) { return e.doPostExamine(false); }, "0"},
        {"failure post", [](ComponentsExamine& e) { return e.doFailurePostExamine(); }, "1"},
    };
    // "7" is no known work mode; it still reaches the script unchanged as text.
    const char* const workModes[] = {"INTERACTIVE_CONSOLE", "NON_INTERACTIVE", "INTERACTIVE_WEB_UI", "7"};
    for (const Phase& phase : phases) {
        for (const char* workMode : workModes) {
            SCOPED_TRACE(std::string(phase.name) + ", " + workMode);
            ::unlink((work_.path() + "/argv").c_str());
            auto examine = this->examine(workMode, commandLine);
            // The phase returns true: argv.sh leaves nothing that gets reported.
            EXPECT_TRUE(phase.run(*examine));
            // FROM is empty since nothing is installed; TO is the release version "2.0"; ARGUMENTS
            // is the command line without its last blank, each quoted word kept as one argument.
            EXPECT_THAT(argv(), ElementsAre(phase.returnCode, phase.returnCode, "tenebrin:Full zarni:" + preset,
                                            workMode, "", "2.0", "Linux", "12", "x86_64", get_home_dir(),
                                            "'kitwright' '--select-product-id' '--hostile=`touch " + planted +
                                                "`; touch " + planted + "'"));
        }
    }
    struct stat info;
    EXPECT_NE(::stat(planted.c_str(), &info), 0) << "a placeholder value ran a command";
}

// The installed version comes from the package database, which any package may
// write: it reaches the script as text.
TEST_F(ComponentsExamineTest, TheFromVersionIsTheInstalledProductVersion)
{
    const std::string planted = work_.path() + "/x";
    const std::string version = "1.5 $(touch " + planted + ") 'q'";
    // The package record's version holds a command substitution and quotes.
    installed(version);
    addComponent("base", {makeStep("pre_upgrade", "versions", "checks/argv.sh",
                                   "{FROM_RELEASE_VERSION} {TO_RELEASE_VERSION}")},
                 KwComponent::MODE_UPGRADE);
    auto examine = this->examine();
    ASSERT_EQ(examine->preExaminations().size(), 1u);
    // The version read from the package database is passed along unchanged as the examination's
    // fromVersion.
    EXPECT_EQ(examine->preExaminations()[0].fromVersion, release_->installedVersion());
    EXPECT_TRUE(examine->doPreExamine(false));
    EXPECT_THAT(argv(), ElementsAre(release_->installedVersion(), "2.0"));
    // The version kept its shell syntax, so the planted-file check below means something.
    EXPECT_THAT(release_->installedVersion(), HasSubstr("$(touch "));
    struct stat info;
    EXPECT_NE(::stat(planted.c_str(), &info), 0) << "the version ran a command";
}

// Build-level examinations take the release's mode: install, upgrade (minor or
// major), up2date for the installed release, error for one that is not actual.
TEST_F(ComponentsExamineTest, ScopesRegisterByTheModeOfTheirPhase)
{
    // "pre" and "any" fit no phase and should never be registered.
    const char* scopes[] = {"pre_install", "pre_upgrade", "pre_update", "pre_any", "post_install",
                            "post_upgrade", "post_update", "post_any", "pre", "any"};
    for (const char* scope : scopes) build_->addExamine(makeStep(scope, scope, "checks/ran.sh"));
    // A component that will be removed brings its build's examinations.
    addComponent("base", {}, KwComponent::MODE_UP2DATE, KwComponent::SEL_REMOVE);

    struct Case {
        const char* name;
        const char* installedVersion;
        Opsys system;
        std::vector<std::string> pre;
        std::vector<std::string> post;
    };
    const Case cases[] = {
        {"install", "", debian12(), {"pre_install", "pre_any"}, {"post_install", "post_any"}},
        {"upgrade", "1.0", debian12(), {"pre_upgrade", "pre_any"}, {"post_upgrade", "post_any"}},
        {"up2date", "2.0", debian12(), {"pre_update", "pre_any"}, {"post_update", "post_any"}},
        {"not actual", "", Opsys("Linux", "RedHat", "9", "x86_64", ""), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Repository repository;
        // An empty version writes no record, which puts the release in install mode.
        if (*c.installedVersion) addRecord(repository, "base-package", c.installedVersion);
        release_->checkState(&repository, c.system);
        auto examine = this->examine();
        EXPECT_EQ(names(examine->preExaminations()), c.pre);
        EXPECT_EQ(names(examine->postExaminations()), c.post);
    }
}

TEST_F(ComponentsExamineTest, AComponentBringsItsOwnExaminationsOnlyWhenItIsInstalled)
{
    // The component's own steps, one for install, one for upgrade and one for any mode.
    const std::vector<ExamineStep> steps = {makeStep("pre_install", "own-install", "checks/ran.sh"),
                                            makeStep("pre_upgrade", "own-upgrade", "checks/ran.sh"),
                                            makeStep("pre_any", "own-any", "checks/ran.sh")};
    struct Case {
        const char* name;
        int mode;
        int selection;
        std::vector<std::string> pre;
    };
    const Case cases[] = {
        {"install", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL, {"own-install", "own-any"}},
        {"upgrade", KwComponent::MODE_UPGRADE, KwComponent::SEL_INSTALL, {"own-upgrade", "own-any"}},
        {"up to date, selected", KwComponent::MODE_UP2DATE, KwComponent::SEL_INSTALL, {}},
        {"removed", KwComponent::MODE_UP2DATE, KwComponent::SEL_REMOVE, {}},
        {"not selected", KwComponent::MODE_INSTALL, KwComponent::SEL_NONE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentManager components;
        KwComponentPtr component = makeComponent(build_, "web", c.mode, c.selection);
        component->examinations = steps;
        components.addRootNode(component);
        ComponentsExamine examine(&components, fetcher_.get(), "INTERACTIVE_CONSOLE", "kitwright ", debian12());
        EXPECT_EQ(names(examine.preExaminations()), c.pre);
    }
}

TEST_F(ComponentsExamineTest, TheSameExaminationIsRegisteredOnceUnderTheFirstOwner)
{
    const ExamineStep same = makeStep("pre_install", "same", "checks/ran.sh", "{RC}");
    // A script taken from the root ("/dist/...") names the same file as "checks/ran.sh" taken from
    // "dist/", so this step duplicates the first.
    ExamineStep sameFromTheRoot = same;
    sameFromTheRoot.script = "/dist/checks/ran.sh";
    sameFromTheRoot.directory = "elsewhere/";
    addComponent("first", {same});
    // The third step differs from the first only in its options, and is registered as a second
    // examination.
    addComponent("second", {sameFromTheRoot, makeStep("pre_install", "same", "checks/ran.sh", "{RC} {RC}")});
    CapturedLogLines log(2);
    auto examine = this->examine();
    ASSERT_EQ(examine->preExaminations().size(), 2u);
    // The duplicate keeps the first component as its owner and is registered only once.
    EXPECT_EQ(examine->preExaminations()[0].owner, "first");
    EXPECT_EQ(examine->preExaminations()[1].owner, "second");
    EXPECT_THAT(log.text(), HasSubstr("Examination added: same, context=\"first\", script=dist/checks/ran.sh, "
                                      "launcher=~empty, options=\"{RC}\", always=false\n"));
    EXPECT_TRUE(examine->doPreExamine(false));
    // ran.sh writes its arguments as one line: "0" for the first examination, "0 0" for the
    // second.
    EXPECT_THAT(runs(), ElementsAre("0", "0 0"));
}

// An addon's build attached to the release brings the examinations of the
// release's own build for the running system as well, each build once; both are
// owned by the release.
TEST_F(ComponentsExamineTest, AnAddonBuildAlsoBringsItsReleasesBuild)
{
    build_->addExamine(makeStep("pre_any", "release-check", "checks/ran.sh"));
    const BuildPtr addonBuild = boost::make_shared<Build>(ReleasePtr(), "Linux", "Debian", "12", "x86_64", "",
                                                          "addons/a/build.inf3", "");
    // setParent attaches the addon's build to the release, whose own build for the running system
    // is then brought as well.
    addonBuild->setParent(release_);
    addonBuild->addExamine(makeStep("pre_any", "addon-check", "checks/ran.sh"));
    addComponent("addon-part", {}, KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL, addonBuild);
    addComponent("base", {});
    auto examine = this->examine();
    // The addon's examination comes first; the release's build is taken once though two components
    // lead to it.
    EXPECT_THAT(names(examine->preExaminations()), ElementsAre("addon-check", "release-check"));
    EXPECT_EQ(examine->preExaminations()[0].owner, release_->name());
    EXPECT_EQ(examine->preExaminations()[1].owner, release_->name());
}

TEST_F(ComponentsExamineTest, SkippingRunsOnlyTheExaminationsMarkedAlways)
{
    addComponent("base", {makeStep("pre_install", "skippable", "checks/ran.sh", "skippable"),
                          makeStep("pre_install", "always", "checks/ran.sh", "always", true)});
    // With skipping, only the step marked always runs, and the phase reports nothing.
    EXPECT_TRUE(examine()->doPreExamine(true));
    EXPECT_THAT(runs(), ElementsAre("always"));
}

TEST_F(ComponentsExamineTest, EachPhaseRunsOnce)
{
    addComponent("base", {makeStep("pre_install", "warns", "checks/exit-with.sh", "1"),
                          makeStep("post_install", "post-warns", "checks/exit-with.sh", "3", true),
                          makeStep("post_install", "post-ran", "checks/ran.sh", "post {RC}", true)});
    auto examine = this->examine();
    // exit-with.sh with "1" is reported as a warning, so the phase returns false.
    EXPECT_FALSE(examine->doPreExamine(false));
    CapturedLogLines log(2);
    // A second call finds the phase done: it logs this and runs nothing again.
    EXPECT_FALSE(examine->doPreExamine(false));
    EXPECT_THAT(log.text(), HasSubstr("ComponentsExamine::doPreExamine: already has results\n"));
    EXPECT_EQ(examine->preResults().size(), 1u);

    EXPECT_FALSE(examine->doPostExamine(false));
    // The failure post phase shares the post results, so it runs nothing after doPostExamine.
    EXPECT_FALSE(examine->doFailurePostExamine());
    EXPECT_THAT(log.text(), HasSubstr("ComponentsExamine::doFailurePostExamine: already has results\n"));
    ASSERT_EQ(examine->postResults().size(), 1u);
    // Only the script exiting with 3 is reported; post-ran passed.
    EXPECT_EQ(examine->postResults()[0].name, "post-warns");
    EXPECT_THAT(runs(), ElementsAre("post 0")) << "the failure run ran nothing";
}

TEST_F(ComponentsExamineTest, APhaseWithoutExaminationsStaysOpen)
{
    addComponent("base", {makeStep("post_install", "post-only", "checks/ran.sh")});
    auto examine = this->examine();
    CapturedLogLines log(1);
    // With no pre examination, the phase is not marked done: each call searches again and finds
    // nothing.
    EXPECT_TRUE(examine->doPreExamine(false));
    EXPECT_TRUE(examine->doPreExamine(false));
    // The second call looked again, and found nothing again.
    const std::string line = "ComponentsExamine::doPreExamine: no components for examination\n";
    const std::string text = log.text();
    const std::string::size_type first = text.find(line);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(line, first + 1), std::string::npos) << text;
    EXPECT_THAT(runs(), ElementsAre());
}

TEST_F(ComponentsExamineTest, ScriptsAndLaunchersAreFoundBelowTheSource)
{
    addComponent("base", {makeStep("pre_install", "relative", "checks/ran.sh", "relative"),
                          makeStep("pre_install", "from-root", "/checks/ran-at-root.sh", "from-root"),
                          makeStep("pre_install", "launched", "checks/ran.sh", "with launcher", false,
                                   "checks/launcher.sh")});
    CapturedLogLines log(2);
    EXPECT_TRUE(examine()->doPreExamine(false));
    // The launcher is called with the copy of its script and then the options, and writes its own
    // line before the script's.
    EXPECT_THAT(runs(), ElementsAre("relative", "at-root from-root", "launched ran.sh", "with launcher"));
    // The launcher and its script both run from private copies.
    const std::string copies = target_.path() + "/examine.[A-Za-z0-9]{6}/";
    // The script and the launcher got different numbered directories under the same "examine."
    // directory, and the launcher's copy ran with the script's copy as its first argument.
    EXPECT_THAT(log.text(), ::testing::ContainsRegex("Examination executed \\['" + copies + "4/launcher.sh' '" +
                                                     copies + "3/ran.sh' with launcher\\] with code 0\n"));
    // The launcher's copy is labeled last, after the script's.
    EXPECT_THAT(tools_.calls().back(),
                ::testing::ContainsRegex("^chcon system_u:object_r:bin_t:s0 " + copies + "4/launcher.sh$"));
}

TEST_F(ComponentsExamineTest, AScriptThatCannotBeFetchedStopsThePhase)
{
    struct Case {
        const char* name;
        const char* script;
        ErrorCodes codes;
        std::string reason;
    };
    const Case cases[] = {
        {"missing", "checks/missing.sh", {4, 2, 1, 1},
         (Messages::format("err_misfile") % (source_.path() + "/dist/checks/missing.sh")).str()},
        {"leaves the source", "../../outside.sh", {1, 1, 1, 2},
         (Messages::format("err_unsafe_path") % "dist/../../outside.sh").str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComponentManager components;
        KwComponentPtr component = makeComponent(build_, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL);
        component->examinations = {makeStep("pre_install", "warns", "checks/exit-with.sh", "1"),
                                   makeStep("pre_install", "broken", c.script)};
        components.addRootNode(component);
        ComponentsExamine examine(&components, fetcher_.get(), "INTERACTIVE_CONSOLE", "kitwright ", debian12());
        // The error names the examination that failed, then the reason.
        expectError([&] { examine.doPreExamine(false); }, c.codes,
                    (Messages::format("err_examine_launch_failed") % "broken").str() + "\n" + c.reason + "\n");
        // The warning from the first step stays in the results after the error.
        EXPECT_EQ(examine.preResults().size(), 1u) << "the results so far stay";
        // Not done: a second call runs the phase again.
        expectError([&] { examine.doPreExamine(false); }, c.codes, HasSubstr("broken"));
    }
}

TEST_F(ComponentsExamineTest, AScriptPastTheTimeLimitIsStoppedAsAWarning)
{
    addComponent("base", {makeStep("pre_install", "runs-on", "checks/runs-on.sh")});
    auto examine = this->examine();
    // The first limit, one second, stops the script.
    examine->setLimits({std::chrono::seconds(1), std::chrono::seconds(10)});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(examine->doPreExamine(false));
    // The phase ends well before the ten seconds, so the script was stopped rather than waited
    // for.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
    ASSERT_EQ(examine->preResults().size(), 1u);
    // Reaching the time limit is a warning: the result is not unpassed, and its error is the
    // time-limit message with the limit in seconds.
    EXPECT_FALSE(examine->preResults()[0].unpassed);
    EXPECT_EQ(examine->preResults()[0].error, (Messages::format("examine_time_limit") % 1).str() + "\n");
}

// Installed as the child's SIGTERM handler, so the signal reaches Progress as it would in the
// installer.
void recordTermination(int signalNumber)
{
    Progress::onSignal(signalNumber);
}

// The installer (a forked child with the start-up's signal routing) gets SIGTERM
// while a script runs: the script and what it started end, and the phase leaves
// with Progress::Interrupted.
TEST_F(ComponentsExamineTest, ATerminationRequestStopsARunningScript)
{
    const std::string ready = work_.path() + "/ready";
    // runs-on.sh writes its pid into this FIFO; opening it for reading blocks until the script
    // writes, so SIGTERM is sent only while the script runs.
    ASSERT_EQ(::mkfifo(ready.c_str(), 0600), 0);
    const ScopedEnvironment readyPipe("KW_TEST_EXAMINE_READY", ready);
    addComponent("base", {makeStep("pre_install", "runs-on", "checks/runs-on.sh")});
    auto examine = this->examine();

    int outcome[2];
    ASSERT_EQ(::pipe(outcome), 0);
    // Buffered output is flushed before fork so the child does not write it a second time.
    std::fflush(nullptr);
    const pid_t installer = ::fork();
    ASSERT_GE(installer, 0);
    if (installer == 0) {
        ::close(outcome[0]);
        struct sigaction handler;
        std::memset(&handler, 0, sizeof handler);
        handler.sa_handler = recordTermination;
        sigemptyset(&handler.sa_mask);
        sigaction(SIGTERM, &handler, nullptr);
        // The child reports one byte through the pipe: 'i' for an interruption by SIGTERM, 's' for
        // another signal, 'e' for another exception, 'n' when the phase returned.
        char result = 'n';
        try {
            examine->doPreExamine(false);
        } catch (const Progress::Interrupted& interrupted) {
            result = interrupted.signal() == SIGTERM ? 'i' : 's';
        } catch (...) {
            result = 'e';
        }
        (void)!::write(outcome[1], &result, 1);
        // _exit leaves without running the test framework's exit code in the child.
        _exit(0);
    }
    ::close(outcome[1]);
    std::string scriptPid;
    {
        std::ifstream fifo(ready);
        // Blocks until the script has started and written its pid.
        std::getline(fifo, scriptPid);
    }
    const auto start = std::chrono::steady_clock::now();
    ::kill(installer, SIGTERM);
    char result = 0;
    // Blocks until the child has reported, so the time measured covers the whole stop.
    EXPECT_EQ(::read(outcome[0], &result, 1), 1);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(outcome[0]);
    int status = 0;
    ::waitpid(installer, &status, 0);
    EXPECT_EQ(result, 'i') << "i: interrupted by SIGTERM; s: another signal; e: another failure";
    // Ending within two seconds shows the script was stopped rather than run to its end.
    EXPECT_LT(seconds, 2.0);
    const pid_t script = static_cast<pid_t>(std::atoi(scriptPid.c_str()));
    ASSERT_GT(script, 0);
    // The script was the installer's child; once the installer has ended it is gone
    // or an orphan zombie, never running.
    std::ifstream stat("/proc/" + std::to_string(script) + "/stat");
    std::string text;
    std::getline(stat, text);
    // In /proc/<pid>/stat the state follows the name in parentheses; a missing file means the
    // process is gone, and state Z means it is a zombie.
    EXPECT_TRUE(!stat || text.find(") Z") != std::string::npos) << text;
}

TEST_F(ComponentsExamineTest, ANullComponentManagerIsRefused)
{
    try {
        ComponentsExamine examine(nullptr, fetcher_.get(), "INTERACTIVE_CONSOLE", "kitwright ", debian12());
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& refused) {
        // The constructor refuses a null manager with std::invalid_argument and exactly this text.
        EXPECT_STREQ(refused.what(), "setInstallationType: Invalid argument 'componentManager'.");
    }
}

TEST_F(ComponentsExamineTest, PreResultsFormatForTheOperator)
{
    addComponent("base", {makeStep("pre_install", "exit", "checks/exit-with.sh", "2")});
    auto examine = this->examine();
    EXPECT_FALSE(examine->doPreExamine(false));
    // The formatter gives the examination's name, then its error text indented by two blanks; the
    // script's output is not part of it.
    EXPECT_EQ(formatExamineResults(ExamineResultFormatter(), examine->preResults()), "exit\n  error of 2\n");
}

}  // namespace
