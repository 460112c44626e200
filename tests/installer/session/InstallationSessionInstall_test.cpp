#include "installer/session/InstallationSession.h"

#include "installer/catalogue/BuildManager.h"
#include "installer/components/ComponentManager.h"
#include "installer/drivers/SettingsFromOptions.h"
#include "installer/engine/ComponentsExamine.h"
#include "installer/engine/DebianAPTConfigurator.h"
#include "installer/engine/ExamineResultFormatter.h"
#include "installer/engine/InstallDeb.h"
#include "installer/engine/Installer.h"
#include "installer/engine/TimeReport.h"
#include "installer/options/Options.h"
#include "installer/process/Feedback.h"
#include "installer/process/ReportError.h"

#include "common/Messages.h"
#include "common/Secrets.h"
#include "common/Progress.h"
#include "common/fileops.h"
#include "common/packages/DebPackage.h"
#include "common/packages/SourceSysRPM.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/RecordedTools.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/common/XmlLint.h"
#include "tests/installer/catalogue/CatalogueFiles.h"
#include "tests/installer/catalogue/LoadedCatalogue.h"
#include "tests/installer/components/ComponentTree.h"
#include "tests/installer/engine/AptPolicy.h"
#include "tests/installer/engine/RealAptRoot.h"
#include "tests/installer/ModelSettings.h"
#include "tests/installer/options/ProcessOptions.h"
#include "tests/installer/startup/ReportRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

const std::string kExamineSource = testpaths::testDataDirectory() + "/engine/examine-source";
const std::string kStatistics = std::string(TimeReport::directory) + "/" + TimeReport::fileName;

// The APT configurator counted as configured without running the tools.
class ConfiguredApt : public DebianAPTConfigurator {
public:
    ConfiguredApt(ComponentManager* components, SourceManager* sources, Repository* repository)
        : DebianAPTConfigurator("zarni", components, sources, repository, ModelSettings::engine())
    {
        setConfigured();
    }
};

// One installation of the demo catalogue's base component (release 1.1 on
// Debian 12, nothing installed yet) through the APT back end, with stand-ins
// for apt-get, apt-cache and dpkg, and a post-installation examination
// (checks/exit-with.sh) that ends with the code given: an installation
// session on a copy of the demo catalogue that carries the examination
// scripts, with a configurator that counts as configured. Made inside the
// private directories of runInstallation, with the options' clean-up and check
// switches as they are when it is made. With Made::bySession the session makes
// and configures the configurator itself (no signing keys, no foreign
// architecture) and the plan is left to the test: apt-get's first call is then
// the index update, its second apt's check. With Made::chosen the run stops
// once the release is chosen: the road after the choice is the test's, with
// engineBySession.
class InstallationRun {
public:
    enum class Made { configured, bySession, chosen };

    InstallationRun(const std::string& postExitCode, bool postAlways, Made made = Made::configured)
        : systemPath_(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"),
          tools_({"apt-get", "apt-cache", "dpkg", "chcon"}),
          path_("PATH", tools_.directory() + ":" + systemPath_)
    {
        Options::homeOverride = home_.path();
        namespace fs = boost::filesystem;
        for (const std::string& from : {demoCatalogueDirectory(), kExamineSource}) {
            for (fs::recursive_directory_iterator it(from), end; it != end; ++it) {
                const fs::path target = fs::path(source_.path()) / fs::relative(it->path(), from);
                // Read and written: boost's copy fails across into a tmpfs.
                if (!fs::is_directory(it->path()))
                    writeFileWithDirectories(target.string(), readFile(it->path().string()));
            }
        }

        session = std::make_unique<InstallationSession>(SettingsFromOptions::session(processOptions()), debian12());
        InstallationSession::Parts repository;
        repository.repository = std::make_unique<Repository>();
        session->adopt(std::move(repository));
        session->fetchCatalogue(SourceUrl(source_.path()), target_.path(), ModelSettings::downloadRetries,
                                ModelSettings::catalogue());
        session->builds()->checkReleasesState(session->repository(), debian12());
        session->builds()->selectRelease("zarni", "zarni-1.1");
        if (made != Made::configured) tools_.answer("apt-cache", systemPolicy(""));
        if (made == Made::chosen) return;
        session->loadChosenBuilds(ModelSettings::sources(), ModelSettings::catalogue(), false);
        ComponentManager& components = *session->components();
        ComponentManager::CheckInstalled check(*session->repository(), nullptr);
        components.visit(check);
        base = components.getBaseComponent("zarni");
        base->setSelection(KwComponent::SEL_INSTALL);
        ExamineStep step;
        step.scope = "post_any";
        step.name = "after";
        step.script = "checks/exit-with.sh";
        step.options = postExitCode;
        step.always = postAlways;
        step.directory = "dist/";
        base->examinations = {step};
        session->startExamination(ModelSettings::engine());

        if (made == Made::bySession) {
            session->configureSystem("zarni", engineBySession());
            return;
        }
        InstallationSession::Parts configurator;
        configurator.configurator =
            std::make_unique<ConfiguredApt>(&components, session->sources(), session->repository());
        session->adopt(std::move(configurator));
        // apt's check of what installed packages miss, its plan for the
        // selection, then its installation.
        tools_.answer("apt-get", "Inst zarni-base (1.1.0-1 Zarni:bookworm [amd64])\n", 2);
        session->createInstaller().resolve();
    }

    // After the bootstrapper's own dry run (apt-get's third call), the
    // bootstrapper package goes first (its fourth), then the selection (its
    // fifth), which ends with the code given. Each call that succeeds leaves
    // what it installed in dpkg's status, as apt-get's does: the run reads it
    // again to see what it did. A failing one leaves the status as it was.
    void aptInstallEndsWith(int exitCode)
    {
        tools_.answer("apt-get", "Setting up zarni-bootstrap (1.1.0-1) ...\n", 4);
        tools_.answer("apt-get", "Setting up zarni-base (1.1.0-1) ...\n", 5, exitCode);
        const std::string installingCalls = exitCode == 0 ? "4|5" : "4";
        tools_.behave("apt-get", "case \" $* \" in *\" --just-print \"*) ;; *\" install \"*)\n"
                                 "  case $call in " + installingCalls + ") ;; *) return 0;; esac\n"
                                 "  mkdir -p /var/lib/dpkg/updates /var/lib/dpkg/info\n"
                                 "  for argument in \"$@\"; do case $argument in zarni-*)\n"
                                 "    package=${argument%%=*}; package=${package%%:*}\n"
                                 "    grep -qsx \"Package: $package\" /var/lib/dpkg/status ||\n"
                                 "    printf 'Package: %s\\nStatus: install ok installed\\nPriority: optional\\n"
                                 "Maintainer: test\\nArchitecture: amd64\\nVersion: 1.1.0-1\\nDescription: %s\\n\\n' "
                                 "\"$package\" \"$package\" >>/var/lib/dpkg/status;; esac; done;;\n"
                                 "esac\n");
    }

    void perform() { session->install(); }

    // The engine's settings of a configuration the session makes.
    static EngineSettings engineBySession()
    {
        EngineSettings engine = ModelSettings::engine();
        engine.skipGpgCheck = true;
        engine.installing = false;
        return engine;
    }

    // The calls of the package tools, in order.
    std::vector<std::string> toolCalls() const { return tools_.calls(); }

    // apt-get's answer on its call `call` (the first is 1).
    void aptAnswers(int call, const std::string& text, int exitCode) { tools_.answer("apt-get", text, call, exitCode); }

    bool commitsChanges() { return session->configurator()->commitsChanges(); }

    // What each installing call of apt-get installed.
    std::vector<std::string> installCalls() const
    {
        std::vector<std::string> installs;
        for (const std::string& call : tools_.calls()) {
            const std::string::size_type at = call.find(" install ");
            if (call.compare(0, 8, "apt-get ") == 0 && at != std::string::npos &&
                call.find("--just-print") == std::string::npos)
                installs.push_back(call.substr(at + 9));
        }
        return installs;
    }

    // The status of the one statistics record, "" without a file.
    static std::string statisticsStatus()
    {
        const std::string text = readFile(kStatistics);
        const std::string::size_type at = text.find("status=\"");
        if (at == std::string::npos) return std::string();
        return text.substr(at + 8, text.find('"', at + 8) - at - 8);
    }

private:
    std::string systemPath_;
    RecordedTools tools_;
    ScopedEnvironment path_;
    TempDir home_;
    // The demo catalogue with the examination scripts, and the downloads.
    TempDir source_;
    TempDir target_;

public:
    // Released before the directories and tools it works with.
    std::unique_ptr<InstallationSession> session;
    KwComponentPtr base;
};

// Runs body where the fixed places an installation writes to are private and
// empty: /tmp (installed-package cache, lock), /var (statistics, failure flag),
// /opt (the error-report tool), /etc/apt (the package sources); the progress
// status is private too.
void inPrivateSystem(const std::function<void()>& body)
{
    const int result = runOverPrivateDirectories({"/tmp", "/var", "/opt", "/etc/apt"}, [&] {
        try {
            for (const char* directory : {"/var/kestavine", "/var/log/zarni/install", "/etc/apt/sources.list.d"})
                boost::filesystem::create_directories(directory);
            fileops::replace_file(SourceSysRPM::cacheFilePath, "cached records\n");
            body();
        } catch (const error& raised) {
            ADD_FAILURE() << "raised: " << raised.text();
        } catch (const std::exception& raised) {
            ADD_FAILURE() << "raised: " << raised.what();
        }
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    if (result == kNamespaceRefused) KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_EQ(result, 0);
}

// The options' clean-up and check switches for one run, put back afterwards.
struct Switches {
    Switches(bool skipCleanup, bool skipChecks)
        : savedCleanup(processOptions().skipCleanup), savedChecks(processOptions().skipComponentsCheck)
    {
        processOptions().skipCleanup = skipCleanup;
        processOptions().skipComponentsCheck = skipChecks;
    }
    ~Switches()
    {
        processOptions().skipCleanup = savedCleanup;
        processOptions().skipComponentsCheck = savedChecks;
    }
    bool savedCleanup;
    bool savedChecks;
};

// Opening a cancel-unsafe section fails while one is open: the step must have
// closed its own.
bool cancelSafe()
{
    try {
        Progress::markCancelUnsafe();
    } catch (const error&) {
        return false;
    }
    Progress::markCancelSafe();
    return true;
}

}  // namespace

// A good installation: packages installed, statistics saved as a success, the
// changes kept, the cache removed, the operator told.
TEST(SessionInstall, ASuccessfulInstallation)
{
    inPrivateSystem([] {
        InstallationRun run("0", false);
        run.aptInstallEndsWith(0);
        CapturedLog log(2);
        run.perform();
        EXPECT_THAT(run.installCalls(), ElementsAre("zarni-bootstrap:amd64=1.1.0-1",
                                                     "zarni-bootstrap:amd64=1.1.0-1 zarni-base:amd64=1.1.0-1"));
        EXPECT_EQ(InstallationRun::statisticsStatus(), "success");
        EXPECT_TRUE(run.commitsChanges());
        EXPECT_FALSE(fileops::exists(SourceSysRPM::cacheFilePath));
        EXPECT_TRUE(fileops::exists(ReportError::toolPath));
        EXPECT_FALSE(fileops::exists(Installer::failureFlagPath()));
        EXPECT_THAT(log.text(), ContainsRegex(Messages::get("Kitwright") + ": installation time [0-9]+ sec\\.\n"));
        EXPECT_THAT(log.text(), EndsWith("\n\n" + Messages::get("install_ok") + "\n"));
        EXPECT_THAT(log.text(), Not(HasSubstr(Messages::get("examine_post_results"))));
        EXPECT_TRUE(cancelSafe());
    });
}

// Warnings of the post-installation examination are shown; the run still ends
// well. With --skip-cleanup the installed-package cache stays.
TEST(SessionInstall, PostExaminationWarningsAndSkippedCleanup)
{
    inPrivateSystem([] {
        Switches switches(true, false);
        InstallationRun run("1", false);
        run.aptInstallEndsWith(0);
        CapturedLog log(0);
        run.perform();
        EXPECT_THAT(log.text(), HasSubstr(Messages::get("examine_post_results") + "\nafter\n  error of 1\n"));
        EXPECT_THAT(log.text(), EndsWith(Messages::get("install_ok") + "\n"));
        EXPECT_TRUE(fileops::exists(SourceSysRPM::cacheFilePath));
        EXPECT_EQ(InstallationRun::statisticsStatus(), "success");
    });
}

// With --skip-components-check only the checks marked always run.
TEST(SessionInstall, SkippedChecks)
{
    inPrivateSystem([] {
        Switches switches(false, true);
        InstallationRun run("2", false);
        run.aptInstallEndsWith(0);
        CapturedLog log(0);
        run.perform();
        EXPECT_THAT(log.text(), Not(HasSubstr(Messages::get("examine_post_results"))));
        EXPECT_THAT(log.text(), EndsWith(Messages::get("install_ok") + "\n"));
    });
}

// An important issue found after the installation fails the run; the packages
// are in, so the statistics say success and the package sources stay.
TEST(SessionInstall, AnUnpassedPostExaminationFailsTheRun)
{
    inPrivateSystem([] {
        InstallationRun run("2", false);
        run.aptInstallEndsWith(0);
        CapturedLog log(0);
        expectError([&] { run.perform(); }, {6, 1, 1, 2},
                    Messages::get("examine_unpassed") + "\nafter\n  error of 2\n\n");
        EXPECT_EQ(InstallationRun::statisticsStatus(), "success");
        EXPECT_TRUE(run.commitsChanges());
        EXPECT_THAT(log.text(), Not(HasSubstr(Messages::get("install_ok"))));
        EXPECT_TRUE(cancelSafe());
    });
}

// A failing package manager: statistics saved as a failure, the failure
// post-examination shown, the failure itself goes on, nothing kept.
TEST(SessionInstall, AFailingInstallerStillReports)
{
    inPrivateSystem([] {
        InstallationRun run("1", true);
        run.aptInstallEndsWith(100);
        CapturedLog log(0);
        if (const auto e = expectError([&] { run.perform(); })) {
            expectCodes(*e, {6, 1, 3, 3});
            EXPECT_THAT(e->text(), HasSubstr(Messages::get("err_debinstall")));
        }
        EXPECT_EQ(InstallationRun::statisticsStatus(), "failed");
        EXPECT_THAT(log.text(), HasSubstr(Messages::get("examine_post_results") + "\nafter\n  error of 1\n"));
        EXPECT_THAT(log.text(), Not(HasSubstr(Messages::get("install_ok"))));
        EXPECT_FALSE(run.commitsChanges());
        EXPECT_TRUE(fileops::exists(SourceSysRPM::cacheFilePath));
        // The bootstrapper's own install went through before the selection's
        // failed: dpkg holds a product's package the run changed, so the run
        // is left to complete and the flag stays (one that changed none of
        // them drops it: InstallerInstall.Scenarios).
        const std::string status = readFile("/var/lib/dpkg/status");
        EXPECT_THAT(status, HasSubstr("Package: zarni-bootstrap\n"));
        EXPECT_THAT(status, Not(HasSubstr("Package: zarni-base\n")));
        EXPECT_TRUE(fileops::exists(Installer::failureFlagPath()));
        EXPECT_TRUE(cancelSafe());
    });
}

// A plan apt refuses: what apt said, the package sources and the installed
// packages reach the run's error report through the configurator the session
// made, and the failure goes on. apt's words are a secret's carrier (a
// repository's path): the report holds them with the run's secrets masked by
// value.
TEST(SessionInstall, AFailedResolveReachesTheErrorReport)
{
    inPrivateSystem([] {
        ReportError::clearMessage();
        const std::string password = "Qs0plain9";
        Secrets::ofRun().add(password);
        InstallationRun run("0", false, InstallationRun::Made::bySession);
        run.aptAnswers(3, "E: Unable to locate package zarni-base\nW: Skipping acquire of configured file "
                          "'main/binary-i386/Packages' as repository 'https://mirror.zarni.example/" + password +
                          " bookworm InRelease' doesn't support architecture 'i386'\n", 100);
        CapturedLog log(0);
        if (const auto e = expectError([&] { run.session->createInstaller().resolve(); })) {
            expectCodes(*e, {5, 1, 1, 3});
            EXPECT_THAT(e->text(), HasSubstr(Messages::get("err_installation_stopped_apt_error")));
        }
        const std::string report = ReportError::collectedMessage();
        EXPECT_THAT(report, StartsWith("Apt failed to resolve packages:\nError: " +
                                       Messages::get("err_installation_stopped_apt_error") + "\n\nCommand line: "));
        EXPECT_THAT(report, HasSubstr("--just-print install "));
        EXPECT_THAT(report, HasSubstr("\nReturn code: 100\nOutput:E: Unable to locate package zarni-base\nW: "
                                      "Skipping acquire of configured file 'main/binary-i386/Packages' as repository "
                                      "'https://mirror.zarni.example/*** bookworm InRelease' doesn't support "
                                      "architecture 'i386'\n\nSources list:\n# /etc/apt/sources.list.d/"));
        EXPECT_THAT(report, Not(HasSubstr(password)));
        EXPECT_THAT(report, ContainsRegex("\nInstalled in system packages:\n.*\n$"));
        ReportError::clearMessage();
    });
}

// An installing run (a wizard's, the command line's install) whose
// configuration fails asked the package tool for no package: its words say
// that nothing was changed, not that not all packages were installed. A
// query's words stay as they were (a dry run says its own).
TEST(SessionInstall, AFailedConfigurationSaysNoPackageWasTried)
{
    for (const bool installing : {true, false}) {
        SCOPED_TRACE(installing ? "installing" : "a query");
        inPrivateSystem([&] {
            InstallationRun run("0", false, InstallationRun::Made::chosen);
            // Inside the private /etc/apt: APT's sources cannot be written.
            boost::filesystem::remove_all("/etc/apt/sources.list.d");
            EngineSettings engine = InstallationRun::engineBySession();
            engine.installing = installing;
            CapturedLog log(0);
            if (const auto e = expectError([&] {
                    run.session->prepareChosenBuilds(ModelSettings::sources(), ModelSettings::catalogue(), "zarni",
                                                     engine, InstallationSession::ChosenBuildsRoad());
                })) {
                const std::string text = e->userText();
                EXPECT_EQ(text.find(Messages::get("error_sys_stable")) == std::string::npos, installing) << text;
                EXPECT_EQ(text.find(Messages::get("error_sys_unchanged")) != std::string::npos, installing) << text;
            }
            EXPECT_EQ(run.toolCalls(), std::vector<std::string>()) << "no package tool ran";
        });
    }
}

// The road after the operator's choice, step by step: each front end's hook
// runs between the steps it sits between, and one that raises (a failure, an
// operator's stop, a termination signal) ends the road before the next step:
// no package tool runs after a hook refused, and nothing is marked.
TEST(PrepareChosenBuilds, WalksTheStepsInOrderAndEndsWhereAHookRaises)
{
    using Base = InstallationSession::BaseComponent;
    enum class Raise { nothing, failure, stop };
    const struct {
        const char* name;
        Raise atLoaded;
        Raise atExtensions;
        Base base;
        std::vector<std::string> steps;
        bool configured;
        bool typesStored;
    } cases[] = {
        {"the command line's road", Raise::nothing, Raise::nothing, Base::untouched,
         {"loaded", "extensions"}, true, false},
        {"the text wizard's road: a new base is left to the types page", Raise::nothing, Raise::nothing,
         Base::selectedWhenUpgraded, {"loaded", "extensions"}, true, true},
        {"the web back end's road", Raise::nothing, Raise::nothing, Base::selected, {"loaded", "extensions"}, true,
         true},
        {"a failure once the builds are loaded", Raise::failure, Raise::nothing, Base::selected, {"loaded"}, false,
         false},
        {"a stop before the configuration", Raise::nothing, Raise::stop, Base::selected, {"loaded", "extensions"},
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inPrivateSystem([&] {
            InstallationRun run("0", false, InstallationRun::Made::chosen);
            InstallationSession& session = *run.session;
            std::vector<std::string> steps;
            const auto raise = [](Raise what) {
                if (what == Raise::failure) throw error(2, 1, 1, 1) << "refused by the front end";
                if (what == Raise::stop) throw Progress::Interrupted(SIGTERM);
            };
            InstallationSession::ChosenBuildsRoad road;
            road.loaded = [&] {
                steps.push_back("loaded");
                EXPECT_NE(session.components(), nullptr);
                EXPECT_TRUE(session.configurator().isDummy()) << "loaded before the system is configured";
                raise(c.atLoaded);
            };
            road.extensionsAdded = [&] {
                steps.push_back("extensions");
                EXPECT_TRUE(session.configurator().isDummy()) << "added before the system is configured";
                EXPECT_TRUE(run.toolCalls().empty()) << "no package tool ran yet";
                raise(c.atExtensions);
            };
            road.configurationChecked = [&](const std::string& check) {
                ADD_FAILURE() << "apt's configuration has nothing to check: " << check;
            };
            road.base = c.base;
            try {
                session.prepareChosenBuilds(ModelSettings::sources(), ModelSettings::catalogue(), "zarni",
                                            InstallationRun::engineBySession(), road);
                EXPECT_EQ(c.atLoaded, Raise::nothing);
                EXPECT_EQ(c.atExtensions, Raise::nothing);
            } catch (const error& failure) {
                EXPECT_EQ(c.atLoaded, Raise::failure) << failure.text();
            } catch (const Progress::Interrupted& stop) {
                EXPECT_EQ(c.atExtensions, Raise::stop);
                EXPECT_EQ(stop.signal(), SIGTERM);
            }
            EXPECT_EQ(steps, c.steps);
            EXPECT_EQ(!session.configurator().isDummy(), c.configured);
            EXPECT_EQ(!run.toolCalls().empty(), c.configured) << "the package tools run only to configure";
            // Read after the configuration, from what the configured sources
            // offer: a new installation. Unread, the state is refused.
            const KwComponentPtr base = session.components()->getBaseComponent("zarni");
            const auto installedState = [&] {
                try {
                    return base->getInstallModeName();
                } catch (const error&) {
                    return std::string("not read");
                }
            };
            EXPECT_EQ(installedState(), c.configured ? "install" : "not read");
            EXPECT_EQ(session.components()->getInstallationTypes().count("zarni") == 1, c.typesStored);
        });
    }
}

// The error report of a pre-examination that did not pass: a warning from
// "precheck" with the results, and the operator's answer only when one was
// asked (the web back end sends it before its page asks).
TEST(PreExaminationReport, TellsTheOperatorsAnswerOnlyWhenOneWasAsked)
{
    using Answer = InstallationSession::PrecheckAnswer;
    const struct {
        const char* name;
        Answer answer;
        std::string continued;
        std::string lastLine;
    } cases[] = {
        {"not asked", Answer::notAsked, "", ""},
        {"went on", Answer::wentOn, "true", "User continued installation: Yes\n"},
        {"stopped", Answer::stopped, "false", "User continued installation: No\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inPrivateSystem([&] {
            InstallationRun run("0", false);
            ExamineStep step;
            step.scope = "pre_any";
            step.name = "before";
            step.script = "checks/exit-with.sh";
            step.options = "2";
            step.directory = "dist/";
            run.base->examinations = {step};
            ASSERT_FALSE(run.session->examine(ModelSettings::engine()));
            const std::string results =
                formatExamineResults(ExamineResultFormatter(), run.session->examination()->preResults());
            ASSERT_THAT(results, HasSubstr("error of 2"));

            RecordPipe pipe;
            Feedback::setEnabled(true);
            ReportError::clearMessage();
            run.session->reportUnpassedPreExamination(c.answer);
            EXPECT_TRUE(ReportError::collectedMessage().empty());

            const Record report = pipe.read();
            ASSERT_TRUE(report.complete) << "the tool got one report";
            const XmlLint document(report.input);
            EXPECT_EQ(document.value("string(/error/severity)"), "warning");
            EXPECT_EQ(document.value("string(/error/component)"), "precheck");
            EXPECT_EQ(document.value("string(//user_continued_installation)"), c.continued);
            EXPECT_EQ(decodeBase64(document.value("string(/error/message)")),
                      Messages::get("examine_unpassed") + "\n" + results + "\n" + c.lastLine);
        });
    }
}

TEST(RunPostExamination, MarksTheChangesForCommitFirst)
{
    inPrivateSystem([] {
        InstallationRun run("2", false);
        expectError([&] { run.session->runPostExamination(); }, {6, 1, 1, 2},
                    HasSubstr(Messages::get("examine_unpassed")));
        EXPECT_TRUE(run.commitsChanges());
        // The run failed before the clean-up.
        EXPECT_TRUE(fileops::exists(SourceSysRPM::cacheFilePath));
    });
}

// The real apt and dpkg in a throw-away Debian root: a dry run leaves the
// package configuration as it found it; an installation through the step
// installs, keeps the product's persistent list and drops the temporary one.
TEST_F(RealApt, ADryRunLeavesAndAnInstallationKeepsThePackageConfiguration)
{
    publish({{"libzarni", "1.0-1", "", {}}, {"zarni-base", "1.1.0-1", "libzarni (>= 1.0)", {}}});
    serve();
    // The session's parts, made by hand around the served build: the
    // statistics name the demo catalogue's release of that version, and the
    // product sources are the served build's.
    TempDir downloads;
    InstallationSession::Parts parts;
    parts.repository = std::make_unique<Repository>();
    Repository& repository = *parts.repository;
    parts.fetcher = std::make_unique<FileFetcher>(SourceUrl(demoCatalogueDirectory()), downloads.path(),
                                                  ModelSettings::downloadRetries);
    parts.builds = std::make_unique<BuildManager>(*parts.fetcher, "", ModelSettings::catalogue());
    parts.builds->checkReleasesState(&repository, debian12());
    parts.builds->selectRelease("zarni", "zarni-1.1");
    build->getParent()->checkState(&repository, debian12());
    parts.sources = std::make_unique<SourceManager>(&repository, sourceSettings, debian12());
    TempDir servedDownloads;
    FileFetcher served(sourceSettings.source, servedDownloads.path(), ModelSettings::downloadRetries);
    parts.sources->addBuildSources(&served, build);
    SourceManager& sources = *parts.sources;
    parts.params = std::make_unique<ParamManager>();
    const std::string report = inDebianRoot([&] {
        // Every file below /etc/apt with its bytes, and dpkg's status.
        typedef std::map<std::string, std::string> Files;
        const auto listing = [] {
            Files files;
            for (boost::filesystem::recursive_directory_iterator it("/etc/apt"), end; it != end; ++it)
                if (boost::filesystem::is_regular_file(it->path()))
                    files[it->path().string()] = readFile(it->path().string());
            files["/var/lib/dpkg/status"] = readFile("/var/lib/dpkg/status");
            return files;
        };
        // The files that differ, "as before" when none does.
        const auto changes = [](const Files& before, const Files& after) {
            std::string text;
            for (const auto& file : after) {
                const auto old = before.find(file.first);
                if (old == before.end())
                    text += " added " + file.first;
                else if (old->second != file.second)
                    text += " changed " + file.first;
            }
            for (const auto& file : before)
                if (after.count(file.first) == 0) text += " removed " + file.first;
            return text.empty() ? std::string("as before") : text;
        };
        boost::filesystem::create_directories(TimeReport::directory);
        const Files before = listing();
        std::string text;
        CapturedLog log(0);
        parts.components = std::make_unique<ComponentManager>();
        ComponentManager& components = *parts.components;
        const KwComponentPtr base = makeComponent(build, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL);
        auto package = std::make_unique<DebPackage>("zarni-base", "1.1.0-1");
        package->setType(Package::typeBuild);
        base->packages.push_back(repository.addPackage(std::move(package), nullptr));
        components.addRootNode(base);
        {
            auto configurator = std::make_unique<ConfiguredApt>(&components, &sources, &repository);
            configurator->reconfigureSources();
            driver::auto_configurator holder(std::move(configurator), true);
            InstallDeb installer(&repository, &components, holder.get());
            text += "dry run plan: " + std::to_string(installer.resolve().size()) + "\n";
        }
        text += "after the dry run: " + changes(before, listing()) + "\n";
        {
            InstallationSession session(SettingsFromOptions::session(processOptions()), debian12());
            parts.configurator = std::make_unique<ConfiguredApt>(&components, &sources, &repository);
            parts.configurator->reconfigureSources();
            session.adopt(std::move(parts));
            session.createInstaller().resolve();
            session.startExamination(settings);
            session.install();
        }
        text += "installed:\n" + installed("zarni-base libzarni");
        text += "after the installation:" + changes(before, listing()) + "\n";
        text += "statistics: " + InstallationRun::statisticsStatus() + "\n";
        return text + log.text();
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_THAT(report, HasSubstr("dry run plan: 2\nafter the dry run: as before\n"
                                  "installed:\nlibzarni ii 1.0-1\nzarni-base ii 1.1.0-1\n"
                                  "after the installation: added /etc/apt/keyrings/zarni.gpg added /etc/apt/trusted.gpg "
                                  "changed /var/lib/dpkg/status\nstatistics: success\n"));
    EXPECT_THAT(report, EndsWith(Messages::get("install_ok") + "\n"));
}
