#include "installer/engine/Installer.h"

#include "installer/components/ComponentManager.h"
#include "installer/engine/Bootstrapper.h"
#include "installer/components/ProductsProgress.h"
#include "installer/engine/SystemSpecificConfigurator.h"

#include "common/Messages.h"
#include "common/Opsys.h"
#include "common/Progress.h"
#include "common/packages/DebPackage.h"
#include "common/packages/ExtCatalogPackage.h"
#include "common/packages/Repository.h"
#include "common/packages/Source.h"

#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/RecordedTools.h"
#include "tests/common/Unavailable.h"
#include "tests/common/packages/ResolverFixture.h"
#include "tests/installer/components/ComponentTree.h"
#include "tests/installer/sources/ExtensionStandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A configurator with nothing to configure: the installer only borrows it.
class InertConfigurator : public SystemSpecificConfigurator {
public:
    InertConfigurator() : SystemSpecificConfigurator(nullptr, nullptr) {}
    void reconfigureSources() override {}
    std::unique_ptr<Installer> createInstaller(ComponentManager*) override
    {
        throw KW_INTERNAL_ERROR() << "the tests make their installer themselves";
    }

protected:
    const Package* doGetAvailablePackage(const std::string&) override { return nullptr; }
    void doConfigure() override {}
    void doRemoveTemporarySources() override {}
};

// A back end that installs nothing; the frame's own operations are under test.
class IdleInstaller : public Installer {
public:
    IdleInstaller(SystemSpecificConfigurator* configurator) : Installer(nullptr, nullptr, configurator) {}
    const PackageList& planPackages() override { return resolvedList(); }
    void doInstall(const PackageList&) override {}
};

// The keys of a run's configuration, as an RPM-family configurator keeps
// them: its take-back is a line of the recording tool's call list, "take back
// keys", and fails where the scenario says (`left`: the notes it tells).
class KeyedConfigurator : public InertConfigurator {
public:
    std::vector<MessageText> takeBackSigningKeys() override;
    std::vector<std::string> left;
};

bool present(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

const std::string kFlag = "/var/kestavine/kitwright-installation-failure.flag";

}  // namespace

TEST(Installer, FailureFlagPathIsTheSystemsFile) { EXPECT_EQ(Installer::failureFlagPath(), kFlag); }

TEST(Installer, ConstructionRegistersItsProductsProgress)
{
    InertConfigurator configurator;
    CapturedLogLines log;
    {
        IdleInstaller installer(&configurator);
        EXPECT_NE(ProductsProgress::instance(), nullptr);
        EXPECT_THAT(log.text(), HasSubstr("Installer::Installer: create ProductsProgress\n"));
        EXPECT_TRUE(installer.resolvedList().empty());
    }
    EXPECT_EQ(ProductsProgress::instance(), nullptr);
}

TEST(Installer, CheckPackageSetOnlyLogs)
{
    InertConfigurator configurator;
    IdleInstaller installer(&configurator);
    CapturedLogLines log(1);
    installer.checkPackageSet();
    EXPECT_EQ(log.text(), "Check package set before installation\n");
}

TEST(Installer, SetCommitChangesKeepsTheConfiguratorsFiles)
{
    InertConfigurator configurator;
    IdleInstaller installer(&configurator);
    CapturedLogLines log;
    installer.setCommitChanges();
    EXPECT_TRUE(configurator.commitsChanges());
    EXPECT_THAT(log.text(), HasSubstr("SystemSpecificConfigurator: set commitChanges flag = true\n"));
}

TEST(Installer, WithoutConfiguratorSetCommitChangesIsAnInternalError)
{
    IdleInstaller installer(nullptr);
    expectError([&] { installer.setCommitChanges(); }, {3, 1, 0, 3}, HasSubstr("NULL pointer"));
}

TEST(Installer, FailureFlagIsSetFoundAndCleared)
{
    expectWithExtensionStandIn([] {
        InertConfigurator configurator;
        IdleInstaller installer(&configurator);
        {
            CapturedLogLines log;
            // The directory is missing: it is made, or the recovery rule would be lost.
            EXPECT_FALSE(installer.processFailureFlag(true));
            struct stat info;
            ASSERT_EQ(::stat("/var/kestavine", &info), 0);
            const mode_t mask = ::umask(0);
            ::umask(mask);
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(info.st_mode & 07777, 0755u & ~mask);
            EXPECT_TRUE(present(kFlag));
            EXPECT_THAT(log.text(), HasSubstr("DEBUG installation failure flag file does not exist: " + kFlag + "\n"));
            EXPECT_THAT(log.text(), Not(HasSubstr("WARNING")));
        }
        {
            CapturedLogLines log;
            EXPECT_TRUE(installer.processFailureFlag(true));
            EXPECT_TRUE(present(kFlag));
            EXPECT_THAT(log.text(), HasSubstr("DEBUG installation failure flag file exists: " + kFlag + "\n"));
            EXPECT_THAT(log.text(),
                        HasSubstr("WARNING: Failure of previous installation was detected! Bootstrapper post-actions "
                                  "will be executed for all components at the end of the current installation.\n"));
        }
        EXPECT_FALSE(installer.processFailureFlag(false));
        EXPECT_FALSE(present(kFlag));
        // Clearing a flag that is not there is no trouble.
        CapturedLogLines quiet(1);
        EXPECT_FALSE(installer.processFailureFlag(false));
        EXPECT_EQ(quiet.text(), "");
    }, false);
}

// A flag that cannot be made raises, with the path and the reason: the package
// step must not start without it. One that cannot be removed is only logged.
TEST(Installer, FailureFlagTroubleRaisesWhenSettingAndIsLoggedWhenClearing)
{
    struct Case {
        const char* name;
        std::function<void()> plant;
        bool set;
        std::string path;    // what the raised error names
        const char* reason;  // the raised error's, or the logged line's, end
    };
    const Case cases[] = {
        {"the flag directory is a file",
         [] { ASSERT_EQ(::close(::open("/var/kestavine", O_WRONLY | O_CREAT, 0644)), 0); }, true, "/var/kestavine/",
         "File exists"},
        {"the flag directory cannot be written",
         [] {
             ASSERT_EQ(::mkdir("/var/kestavine", 0755), 0);
             ASSERT_EQ(::mount("tmpfs", "/var/kestavine", "tmpfs", MS_RDONLY, "mode=0755"), 0);
         },
         true, kFlag, "Read-only file system"},
        {"a link in the flag's place is not followed",
         [] {
             ASSERT_EQ(::mkdir("/var/kestavine", 0755), 0);
             ASSERT_EQ(::mkdir("/var/elsewhere", 0755), 0);
             ASSERT_EQ(::symlink("/var/elsewhere/planted", kFlag.c_str()), 0);
         },
         true, kFlag, "Too many levels of symbolic links"},
        {"the flag cannot be removed",
         [] {
             ASSERT_EQ(::mkdir("/var/kestavine", 0755), 0);
             ASSERT_EQ(::mkdir(kFlag.c_str(), 0755), 0);
             ASSERT_EQ(::mkdir((kFlag + "/inside").c_str(), 0755), 0);
         },
         false, kFlag, "Directory not empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectWithExtensionStandIn([&c] {
            c.plant();
            InertConfigurator configurator;
            IdleInstaller installer(&configurator);
            CapturedLogLines log(1);
            if (c.set) {
                if (const auto raised = expectError([&] { installer.processFailureFlag(true); })) {
                    EXPECT_THAT(raised->text(), HasSubstr(c.path));
                    EXPECT_THAT(raised->text(), HasSubstr(c.reason));
                    expectCodes(*raised, {4, 1, 1, 2});
                }
            } else {
                EXPECT_FALSE(installer.processFailureFlag(false));
                EXPECT_THAT(log.text(), HasSubstr("Error occurred while trying to process installation failure flag "
                                                  "file: '" + kFlag + "'. ERROR: "));
                EXPECT_THAT(log.text(), HasSubstr(c.reason));
            }
            EXPECT_FALSE(present("/var/elsewhere/planted"));
        }, false);
    }
}

namespace {

void record(const std::string& line)
{
    const char* log = std::getenv("KW_TEST_TOOL_LOG");
    ASSERT_NE(log, nullptr);
    std::ofstream(log, std::ios::app) << line << "\n";
}

// A back end whose installation is a line in the recording tool's call list,
// "doInstall <names> flag|no-flag", so that it shows in order with the actions
// and the extension commands; it fails, or a stop is requested while it runs,
// when told.
class RecordingInstaller : public Installer {
public:
    RecordingInstaller(Repository* repository, ComponentManager* components, SystemSpecificConfigurator* configurator)
        : Installer(repository, components, configurator)
    {
    }
    const PackageList& planPackages() override
    {
        if (planFailure) throw *planFailure;
        bootstrapperPackages() = bootstrapper;
        resolvedPackages() = resolved;
        return resolvedList();
    }
    void doInstall(const PackageList& packages) override
    {
        std::string line = "doInstall";
        for (const Package* package : packages) line += std::string(" ") + package->getName();
        record(line + (present(kFlag) ? " flag" : " no-flag"));
        if (failure) throw *failure;
        if (stopRequested) Progress::onSignal(SIGTERM);
    }

    PackageList bootstrapper;
    PackageList resolved;
    std::optional<error> failure;
    std::optional<error> planFailure;
    bool stopRequested = false;
    // What the package database holds at each read ("name version" items),
    // before and after the change; none: a back end without a database.
    std::vector<std::vector<std::string>> databases;
    // What the package tool says of a change left unfinished; none: it cannot tell.
    std::optional<bool> unfinished = false;

protected:
    // A reader that lists the next of `databases` in the form of dpkg's.
    class ListedReader : public Source {
    public:
        ListedReader(Repository* repository, std::vector<std::string> held) : Source(repository), held_(std::move(held)) {}

    protected:
        void loadBrief() override
        {
            for (const std::string& item : held_) {
                const std::string::size_type blank = item.find(' ');
                auto record = std::make_unique<DebPackage>(item.substr(0, blank).c_str(), item.substr(blank + 1));
                record->setType(Package::typeSystem);
                addPackage(std::move(record));
            }
        }
        void loadFull() override {}

    private:
        std::vector<std::string> held_;
    };

    std::optional<bool> databaseUnfinished() const override { return unfinished; }
    // As rpm lists an imported signing key.
    bool signingKeyRecord(const Package* record) const override
    {
        return std::string(record->getName()) == "gpg-pubkey";
    }

    std::unique_ptr<Source> makeSystemReader(Repository& into) const override
    {
        if (reads_ >= databases.size()) return nullptr;
        return std::make_unique<ListedReader>(&into, databases[reads_++]);
    }

private:
    mutable std::size_t reads_ = 0;
};

std::vector<MessageText> KeyedConfigurator::takeBackSigningKeys()
{
    record("take back keys");
    return std::vector<MessageText>(left.begin(), left.end());
}

std::string actionElement(const std::string& sequence, const std::string& stage, const std::string& name,
                          int code = 0)
{
    return "<action sequence=\"" + sequence + "\" stage=\"" + stage + "\" exec-cmd=\"act " + name +
           (code ? "; exit " + std::to_string(code) : std::string()) + "\"/>";
}

Bootstrapper::ActionList actions(const std::vector<std::string>& elements)
{
    std::string xml = "<bootstrapper>";
    for (const std::string& element : elements) xml += element;
    TiXmlDocument document;
    document.Parse((xml + "</bootstrapper>").c_str());
    Bootstrapper::ActionList list;
    Bootstrapper::loadActions(list, *document.RootElement(), "test");
    return list;
}

const ExtCatalogPackage* addExtensionRecord(Repository& repository, const std::string& code, char kind)
{
    auto extension = std::make_unique<ExtCatalogPackage>(("ext-" + code).c_str());
    extension->setType(kind);
    extension->setCode(code);
    extension->setDisplayName(code);
    extension->setDownloadUrl("https://ext.zarni.example/" + code + ".zip");
    return static_cast<const ExtCatalogPackage*>(repository.addPackage(std::move(extension), nullptr));
}

struct Scenario {
    const char* name;
    bool flagDirectory = true;
    bool flagDirectoryReadOnly = false;
    bool earlierFlag = false;
    int prepCode = 0;
    int postCode = 0;
    bool installFails = false;
    int failureState = 2;  // the system state the failing back end claims
    bool stop = false;
    bool bootstrapperPackage = false;
    std::vector<std::string> calls;
    bool flagAfter = false;
    // The package sources are kept once the packages are installed, whatever
    // comes after.
    bool committed = true;
    // Empty: install returns normally.
    std::string error;
    ErrorCodes codes = {4, 0, 2, 2};
    // The failure ends saying that nothing changed (error::markUnchanged).
    bool saysUnchanged = false;
    std::vector<std::string> logLines;
    std::vector<std::string> absentLines;
    // The package database before and after the change; none: not read.
    std::vector<std::vector<std::string>> databases;
    // The plan removes the installed extension foo before anything else.
    bool removesExtension = true;
    // What the configurator's take-back of the run's signing keys tells (it
    // failed); none: it took them back.
    std::vector<std::string> keysLeft;
    // The notes the failure ends with after its state's line, in order.
    std::vector<std::string> notes;
};

const char* const kUninstall = "extension --uninstall foo";
const char* const kAsItWas = "The package database holds what it held before: the failure left the software as it was\n";
const char* const kInstall = "extension --upgrade-url https://ext.zarni.example/bar.zip";
const char* const kDoInstall = "doInstall dummy_obsoleter_ext-foo zarni-web ext-bar flag";
const char* const kDoInstallOnly = "doInstall zarni-web ext-bar flag";
const char* const kTakeBack = "take back keys";

std::string stillUnfinished() { return Messages::get("error_sys_still_unfinished"); }
std::string removedExtensions(const std::string& names)
{
    return (Messages::format("error_sys_extensions_removed") % names).str();
}

std::vector<Scenario> scenarios()
{
    std::vector<Scenario> list;
    Scenario s;
    s.name = "success";
    s.calls = {kUninstall, "act prep", kDoInstall, "act post", kInstall};
    s.logLines = {"Installing packages\n", "DEBUG installation failure flag file does not exist: " + kFlag + "\n",
                  "installPrep: Perform PREP actions\n", "installPost: Perform POST actions\n",
                  "Install command successfully completed\n"};
    list.push_back(s);

    s = Scenario();
    s.name = "the flag directory is missing";
    s.flagDirectory = false;
    s.calls = {kUninstall, "act prep", kDoInstall, "act post", kInstall};
    s.logLines = {"Install command successfully completed\n"};
    list.push_back(s);

    s = Scenario();
    s.name = "bootstrapper packages first";
    s.bootstrapperPackage = true;
    s.calls = {kUninstall, "doInstall zarni-boot no-flag", "act prep", kDoInstall, "act post", kInstall};
    list.push_back(s);

    s = Scenario();
    s.name = "the installation fails";
    // The extension went before the failure: the failure names it.
    s.notes = {removedExtensions("foo")};
    s.installFails = true;
    s.calls = {kUninstall, "act prep", kDoInstall, "act pkgs-undo"};
    s.flagAfter = true;
    s.committed = false;
    s.error = "dpkg broke\n";
    s.codes = {6, 1, 2, 2};
    s.logLines = {"DEBUG: Bootstrapper::performPkgsFailureActions\n"};
    s.absentLines = {"installPost: Perform POST actions", "DEBUG install extension packages"};
    list.push_back(s);

    s = Scenario();
    s.name = "the flag cannot be written";
    s.notes = {removedExtensions("foo")};
    s.flagDirectoryReadOnly = true;
    s.calls = {kUninstall, "act prep", "act pkgs-undo"};
    s.committed = false;
    s.error = "Unable to create the file " + kFlag + ": Read-only file system\n";
    s.codes = {4, 1, 1, 2};
    s.logLines = {"DEBUG: Bootstrapper::performPkgsFailureActions\n"};
    s.absentLines = {"installPost: Perform POST actions"};
    list.push_back(s);

    s = Scenario();
    s.name = "an earlier run failed";
    s.earlierFlag = true;
    s.calls = {kUninstall, "act prep", kDoInstall, "act old-post", "act post", kInstall};
    s.logLines = {"WARNING: Failure of previous installation was detected! Bootstrapper post-actions will be "
                  "executed for all components at the end of the current installation.\n",
                  "Install command successfully completed\n"};
    list.push_back(s);

    s = Scenario();
    s.name = "prep actions fail";
    s.notes = {removedExtensions("foo")};
    s.prepCode = 1;
    s.calls = {kUninstall, "act prep", "act prep-back"};
    s.committed = false;
    s.error = "Failed to perform the PREP actions of the components before the installation of packages.\n";
    list.push_back(s);

    s = Scenario();
    s.name = "post actions fail";
    s.postCode = 2;
    s.calls = {kUninstall, "act prep", kDoInstall, "act post", "act post-back"};
    s.flagAfter = true;
    s.error = "Failed to perform the POST actions of the components after the installation of packages.\n";
    list.push_back(s);

    // The package tool ended well: the package database is the verdict.
    s = Scenario();
    s.name = "the database holds what the plan asked";
    s.databases = {{"zarni-web 0.9", "opsplug 1.0"}, {"zarni-web 1.0", "opsplug 1.0"}};
    s.calls = {kUninstall, "act prep", kDoInstall, "act post", kInstall};
    s.logLines = {"DEBUG: the package database holds what the run planned\n",
                  "Install command successfully completed\n"};
    list.push_back(s);

    const auto differs = [](const std::string& text) {
        return (Messages::format("err_state_differs") % text).str() + "\n";
    };
    // The bootstrapper's own transaction is judged at once: the run stops
    // before any action or the main change builds on it.
    s = Scenario();
    s.name = "the bootstrapper's install removed a package nothing asked away";
    s.notes = {removedExtensions("foo")};
    s.bootstrapperPackage = true;
    s.databases = {{"zarni-web 0.9", "opsplug 1.0"}, {"zarni-web 0.9", "zarni-boot 1.0"}};
    s.calls = {kUninstall, "doInstall zarni-boot no-flag"};
    s.committed = false;
    s.error = differs("opsplug: 1.0 \xE2\x86\x92 \xE2\x80\x94");
    s.codes = {6, 1, 3, 3};
    s.absentLines = {"installPrep: Perform PREP actions"};
    list.push_back(s);

    // A failed run that left the product's packages as it found them leaves
    // nothing to complete: the flag it set goes, so that no release reads as
    // cut; one that changed one of them keeps it.
    const std::string unchanged = "The products' packages are as before the run: no unfinished installation is left\n";
    s = Scenario();
    s.name = "the package tool skipped the upgrade";
    s.removesExtension = false;
    s.databases = {{"zarni-web 0.9", "opsplug 1.0"}, {"zarni-web 0.9", "opsplug 1.0"},
                   {"zarni-web 0.9", "opsplug 1.0"}};
    s.calls = {"act prep", kDoInstallOnly, "act pkgs-undo", kTakeBack};
    s.committed = false;
    s.error = differs("zarni-web: 1.0 \xE2\x86\x92 0.9");
    // Nothing changed: the software is as it was, and the run ends saying so.
    s.codes = {6, 1, 1, 3};
    s.saysUnchanged = true;
    s.logLines = {unchanged, kAsItWas};
    s.absentLines = {"installPost: Perform POST actions"};
    list.push_back(s);

    s.saysUnchanged = false;
    s.name = "the package tool removed a package nothing asked away";
    s.calls = {"act prep", kDoInstallOnly, "act pkgs-undo"};
    s.databases = {{"zarni-web 0.9", "opsplug 1.0"}, {"zarni-web 1.0"}, {"zarni-web 1.0"}};
    s.flagAfter = true;
    s.error = differs("opsplug: 1.0 \xE2\x86\x92 \xE2\x80\x94");
    s.codes = {6, 1, 3, 3};
    s.logLines = {};
    s.absentLines = {"installPost: Perform POST actions", unchanged, kAsItWas};
    list.push_back(s);

    s.name = "the package tool removed an operator's package and skipped the upgrade";
    s.databases = {{"zarni-web 0.9", "opsplug 1.0"}, {"zarni-web 0.9"}, {"zarni-web 0.9"}};
    s.flagAfter = false;
    s.error = differs("zarni-web: 1.0 \xE2\x86\x92 0.9; opsplug: 1.0 \xE2\x86\x92 \xE2\x80\x94");
    s.logLines = {unchanged};
    s.absentLines = {"installPost: Perform POST actions"};
    list.push_back(s);

    s = Scenario();
    s.name = "the package tool failed before any change";
    s.removesExtension = false;
    s.installFails = true;
    s.databases = {{"zarni-web 0.9"}, {"zarni-web 0.9"}};
    s.calls = {"act prep", kDoInstallOnly, "act pkgs-undo", kTakeBack};
    s.committed = false;
    s.error = "dpkg broke\n";
    // "Unsure" as the back end said it, but the database says the failure
    // changed nothing, and the run ends saying so.
    s.codes = {6, 1, 1, 2};
    s.saysUnchanged = true;
    s.logLines = {unchanged, kAsItWas};
    list.push_back(s);

    s.name = "the package tool failed once it changed the product's package";
    s.calls = {"act prep", kDoInstallOnly, "act pkgs-undo"};
    s.databases = {{"zarni-web 0.9"}, {"zarni-web 1.0"}};
    s.flagAfter = true;
    s.codes = {6, 1, 2, 2};
    s.saysUnchanged = false;
    s.logLines = {};
    s.absentLines = {unchanged, kAsItWas};
    list.push_back(s);

    // "Might be inoperable" only where something changed: the package
    // database read after the failure is the judge, whatever failed.
    s = Scenario();
    s.name = "a failure said to break the system that changed nothing";
    s.removesExtension = false;
    s.installFails = true;
    s.failureState = 3;
    s.databases = {{"zarni-web 0.9", "opsplug 1.0"}, {"zarni-web 0.9", "opsplug 1.0"}};
    s.calls = {"act prep", kDoInstallOnly, "act pkgs-undo", kTakeBack};
    s.committed = false;
    s.error = "dpkg broke\n";
    s.codes = {6, 1, 1, 2};
    s.saysUnchanged = true;
    s.logLines = {unchanged, kAsItWas};
    list.push_back(s);

    // The extension the plan replaces went first: no package changed, but
    // the failure names it and what to run.
    s.name = "an extension removed, then a failure that changed no package";
    s.removesExtension = true;
    s.calls = {kUninstall, "act prep", kDoInstall, "act pkgs-undo", kTakeBack};
    s.codes = {6, 1, 2, 2};
    s.saysUnchanged = false;
    s.notes = {removedExtensions("foo")};
    s.logLines = {unchanged};
    s.absentLines = {kAsItWas};
    list.push_back(s);

    s.name = "a failure said to break the system that changed an operator's package";
    s.calls = {kUninstall, "act prep", kDoInstall, "act pkgs-undo"};
    s.databases = {{"zarni-web 0.9", "opsplug 1.0"}, {"zarni-web 0.9", "opsplug 1.1"}};
    s.codes = {6, 1, 3, 2};
    s.logLines = {unchanged, "Warning: the run changed the package database before it failed: +opsplug-1.1 "
                             "-opsplug-1.0\n"};
    list.push_back(s);

    s.name = "a failure said to break the system, the database unread";
    s.databases = {{"zarni-web 0.9", "opsplug 1.0"}};
    s.flagAfter = true;
    s.codes = {6, 1, 3, 2};
    s.logLines = {};
    s.absentLines = {unchanged, kAsItWas};
    list.push_back(s);

    // The configuration imported the product's signing key before the plan:
    // a run that changed no package takes it back, and says that nothing
    // changed only where it could.
    s = Scenario();
    s.name = "a key imported, then a failure that changed no package";
    s.removesExtension = false;
    s.installFails = true;
    s.databases = {{"zarni-web 0.9", "gpg-pubkey 999d6f4d-6b218618"},
                   {"zarni-web 0.9", "gpg-pubkey 999d6f4d-6b218618"}};
    s.calls = {"act prep", kDoInstallOnly, "act pkgs-undo", kTakeBack};
    s.committed = false;
    s.error = "dpkg broke\n";
    s.codes = {6, 1, 1, 2};
    s.saysUnchanged = true;
    s.logLines = {kAsItWas};
    list.push_back(s);

    s.name = "a key imported that cannot be taken back, then a failure that changed no package";
    s.keysLeft = {(Messages::format("error_sys_keys_left") % "rpm -e --allmatches gpg-pubkey-999d6f4d-6b218618").str()};
    s.saysUnchanged = false;
    s.notes = s.keysLeft;
    s.logLines = {};
    s.absentLines = {kAsItWas};
    list.push_back(s);

    s = Scenario();
    s.name = "the bootstrapper's failure said to break the system that changed nothing";
    s.removesExtension = false;
    s.bootstrapperPackage = true;
    s.installFails = true;
    s.failureState = 3;
    s.databases = {{"zarni-web 0.9"}, {"zarni-web 0.9"}};
    s.calls = {"doInstall zarni-boot no-flag", kTakeBack};
    s.committed = false;
    s.error = "dpkg broke\n";
    s.codes = {6, 1, 1, 2};
    s.saysUnchanged = true;
    s.logLines = {kAsItWas};
    s.absentLines = {"installPrep: Perform PREP actions"};
    list.push_back(s);

    // An installation an earlier run left unfinished is still so after a
    // failure that changed nothing more: the run ends saying so, and what to
    // run, not that nothing changed.
    s = Scenario();
    s.name = "a second failure over a set flag that changed nothing";
    s.removesExtension = false;
    s.earlierFlag = true;
    s.installFails = true;
    s.databases = {{"zarni-web 0.9"}, {"zarni-web 0.9"}};
    s.calls = {"act prep", kDoInstallOnly, "act pkgs-undo", kTakeBack};
    s.flagAfter = true;
    s.committed = false;
    s.error = "dpkg broke\n";
    s.codes = {6, 1, 3, 2};
    s.notes = {stillUnfinished()};
    s.absentLines = {unchanged, kAsItWas};
    list.push_back(s);

    s.name = "a second failure over a set flag, an extension removed first";
    s.removesExtension = true;
    s.calls = {kUninstall, "act prep", kDoInstall, "act pkgs-undo", kTakeBack};
    s.notes = {stillUnfinished(), removedExtensions("foo")};
    list.push_back(s);

    // A stop has no failure's words: the extension it leaves removed is told
    // before it ends the run.
    s = Scenario();
    s.name = "a stop requested during the installation";
    s.stop = true;
    // The stop takes the run's key changes back before it ends the run.
    s.calls = {kUninstall, "act prep", kDoInstall, kTakeBack};
    s.flagAfter = true;
    s.error = "interrupted";
    s.logLines = {(Messages::format("stop_extensions_removed") % "foo").str() + "\n"};
    s.absentLines = {"installPost: Perform POST actions"};
    list.push_back(s);

    s.name = "a stop requested during an installation that removed no extension";
    s.removesExtension = false;
    s.calls = {"act prep", kDoInstallOnly, kTakeBack};
    s.logLines = {};
    s.absentLines = {"installPost: Perform POST actions", "extensions were removed"};
    list.push_back(s);
    return list;
}

}  // namespace

TEST(InstallerInstall, Scenarios)
{
    for (const Scenario& c : scenarios()) {
        SCOPED_TRACE(c.name);
        RecordedTools tools{"act"};
        expectWithExtensionStandIn([&] {
            Progress::resetTermination();
            if (c.flagDirectory) {
                ASSERT_EQ(::mkdir("/var/kestavine", 0755), 0);
            }
            if (c.earlierFlag) {
                ASSERT_EQ(::close(::open(kFlag.c_str(), O_WRONLY | O_CREAT, 0644)), 0);
            }
            if (c.flagDirectoryReadOnly) {
                ASSERT_EQ(::mount("tmpfs", "/var/kestavine", "tmpfs", MS_RDONLY, "mode=0755"), 0);
            }

            ProductBuild zarni = makeProductBuild("zarni");
            ComponentManager components;
            KwComponentPtr base =
                makeComponent(zarni.build, "base", KwComponent::MODE_INSTALL, KwComponent::SEL_INSTALL);
            base->bootstrapperActions = actions(
                {actionElement("prep", "execute", "prep", c.prepCode), actionElement("prep", "rollback", "prep-back"),
                 actionElement("post", "execute", "post", c.postCode), actionElement("post", "rollback", "post-back"),
                 actionElement("pkgs", "rollback", "pkgs-undo")});
            KwComponentPtr old = makeComponent(zarni.build, "old", KwComponent::MODE_UP2DATE, KwComponent::SEL_NONE);
            old->bootstrapperActions = actions({actionElement("post", "execute", "old-post")});
            components.addRootNode(old);
            components.addRootNode(base);

            Repository repository;
            addExtensionRecord(repository, "foo", 's');
            KeyedConfigurator configurator;
            configurator.left = c.keysLeft;
            RecordingInstaller installer(&repository, &components, &configurator);
            if (c.removesExtension) installer.resolved = {repository.addRemoverFor("ext-foo", "")};
            installer.resolved.push_back(addRecord(repository, "zarni-web", "1.0", 'b'));
            installer.resolved.push_back(addExtensionRecord(repository, "bar", 'e'));
            if (c.bootstrapperPackage) installer.bootstrapper = {addRecord(repository, "zarni-boot", "1.0", 'b')};
            if (c.installFails) installer.failure = error(6, 1, c.failureState, 2) << "dpkg broke";
            installer.stopRequested = c.stop;
            installer.databases = c.databases;
            installer.resolve();

            CapturedLogLines log;
            if (c.error.empty()) {
                installer.install();
            } else if (c.error == "interrupted") {
                EXPECT_THROW(installer.install(), Progress::Interrupted);
            } else {
                const std::optional<error> raised = expectError([&] { installer.install(); });
                if (raised) {
                    EXPECT_EQ(raised->text(), c.error);
                    expectCodes(*raised, c.codes);
                    EXPECT_EQ(raised->isMarked(error::markUnchanged), c.saysUnchanged);
                    EXPECT_EQ(plainTexts(raised->stateNotes()), c.notes);
                    // The closing words: nothing changed only where nothing did.
                    EXPECT_EQ(raised->userText().find(Messages::get("error_sys_unchanged")) != std::string::npos,
                              c.saysUnchanged);
                    for (const std::string& note : c.notes) EXPECT_THAT(raised->userText(), HasSubstr(note));
                }
            }
            EXPECT_EQ(tools.calls(), c.calls);
            EXPECT_EQ(present(kFlag), c.flagAfter);
            EXPECT_EQ(configurator.commitsChanges(), c.committed);
            for (const std::string& line : c.logLines) EXPECT_THAT(log.text(), HasSubstr(line));
            for (const std::string& line : c.absentLines) EXPECT_THAT(log.text(), Not(HasSubstr(line)));
            if (!c.error.empty()) {
                EXPECT_THAT(log.text(), Not(HasSubstr("Install command successfully completed")));
            }
            Progress::resetTermination();
        });
    }
}

namespace {

// The group of a resolver scenario's build records, completed by the install step.
class InstallStepResolution : public ::testing::Test {
protected:
    Installer::PackageList buildRecords() const
    {
        Installer::PackageList list;
        for (const Package* package : repository.getPackages())
            if (package->getType() == Package::typeBuild) list.push_back(package);
        return list;
    }

    Repository repository;
};

}  // namespace

TEST_F(InstallStepResolution, CompletesTheGroupOfAChain)
{
    if (Opsys().arch() != "x86_64") KW_SKIP_UNAVAILABLE("the scenario's records are for x86_64");
    loadScenario(repository, "simple-chain");
    const Installer::PackageList installList = buildRecords();
    Installer::PackageList group = installList;
    CapturedLogLines log;
    Installer::prepareInstallStep(group, installList, repository, false);
    EXPECT_EQ(namesOf(group), "app liba libb");
    EXPECT_THAT(log.text(), HasSubstr("DEBUG: prepareInstallStep: resolve results for package(s):\n"));
    EXPECT_THAT(log.text(), HasSubstr("DEBUG: ----  end of resolving results ---- \n"));
}

// The resolver's own explanation of an unresolvable requirement leaves the step
// unchanged.
TEST_F(InstallStepResolution, AnUnresolvableRequirementStopsTheStep)
{
    loadScenario(repository, "unresolvable");
    const Installer::PackageList installList = buildRecords();
    Installer::PackageList group = installList;
    CapturedLogLines log;
    expectError([&] { Installer::prepareInstallStep(group, installList, repository, false); }, {5, 1, 1, 3},
                "Unable to install the \"app\" package.\n");
    EXPECT_THAT(log.text(), HasSubstr("dependency 'libfoo' is unresolved"));
}

TEST_F(InstallStepResolution, InstalledRecordsReplaceWhatTheyObsoleteAndOlderVersions)
{
    loadScenario(repository, "obsoleter-repairs-conflict");
    loadScenario(repository, "upgrade-keeps-requirers");
    const Package* newtool = recordOf(repository, "newtool", Package::typeUpdates);
    const Package* lib = recordOf(repository, "lib", Package::typeBuild);
    ASSERT_NE(newtool, nullptr);
    ASSERT_NE(lib, nullptr);
    ASSERT_NE(repository.findInstalled("oldtool"), nullptr);
    ASSERT_NE(repository.findInstalled("client"), nullptr);
    const Package* remover = repository.addRemoverFor("client", "");

    Installer::updateSystemRepository(repository, {newtool, lib, remover});

    EXPECT_EQ(repository.findInstalled("newtool"), newtool);
    EXPECT_EQ(repository.findInstalled("lib"), lib);
    EXPECT_EQ(repository.findByName("lib").size(), 1u);
    EXPECT_EQ(repository.findInstalled("oldtool"), nullptr);
    EXPECT_EQ(repository.findInstalled("client"), nullptr);
    EXPECT_EQ(remover->getType(), Package::typeDummy);
    for (const Package* purged : repository.getPurgedPackages()) EXPECT_EQ(purged->getType(), Package::typePurge);
    EXPECT_EQ(repository.getPurgedPackages().size(), 3u);
}

TEST_F(InstallStepResolution, TheSmallRepositoryListsResolvedAndInstalledRecords)
{
    loadScenario(repository, "upgrade-keeps-requirers");
    const Package* lib = recordOf(repository, "lib", Package::typeBuild);
    const Package* client = recordOf(repository, "client", Package::typeSystem);
    const Source* source = lib->getSource();
    {
        const std::unique_ptr<Repository> small = Installer::makeSmallRepository({lib}, repository);
        std::set<std::string> listed;
        for (const Package* package : small->getPackages())
            listed.insert(std::string(package->getName()) + "~" + static_cast<char>(package->getType()));
        EXPECT_EQ(listed, (std::set<std::string>{"lib~b", "lib~s", "client~s"}));
        EXPECT_THAT(small->getRequired(client), ::testing::Contains(recordOf(repository, "lib", Package::typeSystem)));
    }
    EXPECT_EQ(lib->getSource(), source);
    EXPECT_TRUE(repository.isListed(lib));
    EXPECT_EQ(recordOf(repository, "lib", Package::typeBuild), lib);
}

// A plan that fails (a source's login refused, the package tool's solve
// failing) is judged as the install step's failures are: by what the package
// database holds after it beside what the run read at its start. The plan
// changes nothing, so the system is not said to be broken; a database that
// changed meanwhile, or cannot be read, keeps the failure's own word, and so
// does one the package tool finds unfinished (an earlier change): the
// software may not work then, whatever this run did.
TEST(InstallerResolve, AFailedPlanIsJudgedByThePackageDatabase)
{
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> databases;  // read after the failure
        std::optional<bool> unfinished;
        int state;
    } cases[] = {
        {"as the run found it", {{"zarni-web 0.9", "opsplug 1.0"}}, false, 1},
        {"changed meanwhile", {{"zarni-web 0.9", "opsplug 1.1"}}, false, 3},
        {"unread", {}, false, 3},
        {"as the run found it, with an unfinished change", {{"zarni-web 0.9", "opsplug 1.0"}}, true, 3},
        {"as the run found it, the tool unable to tell", {{"zarni-web 0.9", "opsplug 1.0"}}, std::nullopt, 3},
        // The run imports its signing keys before it plans: no software.
        {"a signing key imported", {{"zarni-web 0.9", "opsplug 1.0", "gpg-pubkey 836f49ad-6b218618"}}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Repository repository;
        addRecord(repository, "zarni-web", "0.9", 's');
        addRecord(repository, "opsplug", "1.0", 's');
        // An installed extension is no record of the package tool's.
        addExtensionRecord(repository, "foo", 's');
        ComponentManager components;
        InertConfigurator configurator;
        RecordingInstaller installer(&repository, &components, &configurator);
        installer.planFailure = error(6, 1, 3, 3) << "the solve failed";
        installer.databases = c.databases;
        installer.unfinished = c.unfinished;
        CapturedLog log(1);
        if (const auto e = expectError([&] { installer.resolve(); })) {
            expectCodes(*e, {6, 1, c.state, 3});
            EXPECT_EQ(e->text(), "the solve failed\n");
            EXPECT_EQ(e->userText().find(Messages::get("error_sys_broken")) != std::string::npos, c.state == 3);
        }
        EXPECT_EQ(log.text().find("the failure left the software as it was") != std::string::npos, c.state == 1);
    }
}


// A plan that fails over an installation an earlier run left unfinished
// changes nothing more, and still ends saying that the installation is
// unfinished and what to run, not that nothing changed.
// A failed plan over an installation an earlier run left unfinished says so,
// with what completes it: the same command, or for a dry run (which completes
// nothing) the command that is not one.
TEST(InstallerResolve, AFailedPlanOverAnUnfinishedInstallationSaysSo)
{
    const struct {
        std::string command;
        bool masked;
    } cases[] = {
        {std::string(), false},
        {"kitwright upgrade zarni-1.1 --source http://127.0.0.1:8480/", false},
        // Where the command's password stands masked, the words say what to put in its place.
        {"kitwright upgrade zarni-1.1 --source 'http://kw:***@127.0.0.1:8480/'", true},
    };
    for (const auto& c : cases) {
        const std::string& completing = c.command;
        SCOPED_TRACE(completing);
        RecordedTools tools{};
        expectWithExtensionStandIn([&] {
            ASSERT_EQ(::mkdir("/var/kestavine", 0755), 0);
            ASSERT_EQ(::close(::open(kFlag.c_str(), O_WRONLY | O_CREAT, 0644)), 0);
            Repository repository;
            addRecord(repository, "zarni-web", "0.9", 's');
            ComponentManager components;
            KeyedConfigurator configurator;
            RecordingInstaller installer(&repository, &components, &configurator);
            installer.setCompletingCommand(completing, c.masked);
            installer.planFailure = error(6, 1, 1, 3) << "the solve failed";
            installer.databases = {{"zarni-web 0.9"}};
            if (const auto e = expectError([&] { installer.resolve(); })) {
                expectCodes(*e, {6, 1, 3, 3});
                EXPECT_FALSE(e->isMarked(error::markUnchanged));
                std::string note = completing.empty()
                                       ? stillUnfinished()
                                       : (Messages::format("error_sys_still_unfinished_dry_run") % completing).str();
                if (c.masked) note += " " + (Messages::format("told_command_password") % "***").str();
                EXPECT_EQ(plainTexts(e->stateNotes()), std::vector<std::string>{note});
                EXPECT_THAT(e->userText(), HasSubstr(Messages::get("error_sys_broken")));
                if (!completing.empty()) {
                    EXPECT_THAT(e->userText(), Not(HasSubstr(stillUnfinished())));
                }
            }
            // The plan's failure need not end the run: the keys stay for the next plan.
            EXPECT_THAT(tools.calls(), ::testing::IsEmpty());
            EXPECT_TRUE(present(kFlag));
        });
    }
}
