#include "installer/engine/SystemSpecificConfigurator.h"

#include "installer/downloads/Downloader.h"

#include "common/Messages.h"
#include "common/error.h"
#include "common/packages/DebPackage.h"
#include "common/packages/Repository.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// A flavour whose configuration is a set of persistent files with given
// contents; it counts the checks it runs.
class FileConfigurator : public SystemSpecificConfigurator {
public:
    FileConfigurator() : SystemSpecificConfigurator(nullptr, nullptr) {}

    void reconfigureSources() override
    {
        for (const auto& file : files) writePersistentFile(file.first, file.second);
    }
    std::unique_ptr<Installer> createInstaller(ComponentManager*) override
    {
        throw KW_INTERNAL_ERROR() << "no installer in this test";
    }
    void registerFile(const std::string& path) { backupFile(path); }

    std::map<std::string, std::string> files;
    std::map<std::string, const Package*> offered;
    int checks = 0;
    int temporaryRemovals = 0;

protected:
    const Package* doGetAvailablePackage(const std::string& name) override
    {
        const auto it = offered.find(name);
        return it == offered.end() ? nullptr : it->second;
    }
    void doConfigure() override { reconfigureSources(); }
    std::string doCheckConfiguration() override
    {
        ++checks;
        return "a warning";
    }
    void doRemoveTemporarySources() override { ++temporaryRemovals; }

public:
    std::vector<MessageText> takeBackSigningKeys() override
    {
        ++takeBacks;
        return std::vector<MessageText>(keysLeft.begin(), keysLeft.end());
    }
    std::vector<std::string> keysLeft;
    int takeBacks = 0;
};

// The persistent files of a test, in a directory of their own.
class Configurator : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    void write(const std::string& name, const std::string& content) { std::ofstream(path(name)) << content; }

    TempDir dir;
    FileConfigurator configurator;
};

}  // namespace

TEST_F(Configurator, ConfiguresOnceAndChecksOnce)
{
    if (const auto failed = expectError([&] { configurator.checkConfiguration(); })) {
        EXPECT_EQ(failed->errorClass(), 3);
    }
    if (const auto failed = expectError([&] { configurator.getAvailablePackage("zarni-base"); })) {
        expectCodes(*failed, {3, 1, 1, 3});
        EXPECT_THAT(failed->text(), HasSubstr("used before it was initialized"));
    }
    configurator.removeTemporarySources();
    configurator.finishPersistentConfiguration();
    EXPECT_EQ(configurator.temporaryRemovals, 0);

    configurator.configure();
    EXPECT_TRUE(configurator.isConfigured());
    if (const auto failed = expectError([&] { configurator.configure(); })) {
        EXPECT_EQ(failed->errorClass(), 3);
    }
    EXPECT_EQ(configurator.checkConfiguration(), "a warning");
    EXPECT_EQ(configurator.checkConfiguration(), "a warning");
    EXPECT_EQ(configurator.checks, 1);
    EXPECT_EQ(configurator.getAvailablePackage("zarni-base"), nullptr);
    configurator.removeTemporarySources();
    EXPECT_EQ(configurator.temporaryRemovals, 1);
}

// A run that did not succeed puts every persistent file back byte for byte and
// removes the ones it created; a second finish changes nothing.
// The drivers hand the run's configurator to the component state check and the
// package list as their lookup: it answers through the flavour, and refuses
// before it is configured.
TEST_F(Configurator, IsTheLookupOfWhatTheSystemOffers)
{
    const DebPackage offered("zarni-base", "1.2-1");
    configurator.offered["zarni-base"] = &offered;
    AvailablePackageLookup& lookup = configurator;
    if (const auto failed = expectError([&] { lookup.getAvailablePackage("zarni-base"); }))
        expectCodes(*failed, {3, 1, 1, 3});

    configurator.configure();
    EXPECT_EQ(lookup.getAvailablePackage("zarni-base"), &offered);
    EXPECT_EQ(lookup.getAvailablePackage("zarni-web"), nullptr);
}

TEST_F(Configurator, RollbackRestoresThePreviousFiles)
{
    const std::string previous("deb http://old.zarni.example/ bookworm main\n\0binary", 52);
    std::ofstream(path("zarni.list"), std::ios::binary) << previous;
    configurator.files = {{path("zarni.list"), "deb http://updates.zarni.example/ bookworm main\n"},
                          {path("kitwright-sources.repo"), "[zarni]\n"}};
    configurator.configure();
    EXPECT_EQ(readFile(path("zarni.list")), "deb http://updates.zarni.example/ bookworm main\n");
    EXPECT_EQ(readFile(path("zarni.list.kw_back")), previous);
    // Written again in the same run: the backup still holds the state before it.
    configurator.reconfigureSources();
    EXPECT_EQ(readFile(path("zarni.list.kw_back")), previous);

    configurator.rollback();
    EXPECT_FALSE(configurator.commitsChanges());
    EXPECT_EQ(readFile(path("zarni.list")), previous);
    EXPECT_FALSE(exists(path("zarni.list.kw_back")));
    EXPECT_FALSE(exists(path("kitwright-sources.repo")));

    configurator.finishPersistentConfiguration();
    EXPECT_EQ(readFile(path("zarni.list")), previous);
}

// A successful run keeps the new files and drops the backups, also a stale one
// an interrupted run left (it is never overwritten, and restore returns to it).
TEST_F(Configurator, CommitKeepsTheNewFiles)
{
    write("zarni.list", "current\n");
    write("zarni.list.kw_back", "before the interrupted run\n");
    write("zarni.gpg", "keys\n");
    configurator.files = {{path("zarni.list"), "new\n"}};
    configurator.configure();
    configurator.registerFile(path("zarni.gpg"));
    EXPECT_EQ(readFile(path("zarni.list.kw_back")), "before the interrupted run\n");
    EXPECT_THAT(configurator.backedUpFiles(), ElementsAre(path("zarni.gpg"), path("zarni.list")));

    configurator.setCommitChanges();
    configurator.finishPersistentConfiguration();
    EXPECT_EQ(readFile(path("zarni.list")), "new\n");
    EXPECT_EQ(readFile(path("zarni.gpg")), "keys\n");
    EXPECT_FALSE(exists(path("zarni.list.kw_back")));
    EXPECT_FALSE(exists(path("zarni.gpg.kw_back")));
    // A later finish must not delete what the commit kept.
    configurator.rollback();
    EXPECT_EQ(readFile(path("zarni.list")), "new\n");
}

TEST_F(Configurator, StaleBackupIsWhatRestoreReturnsTo)
{
    write("zarni.list", "current\n");
    write("zarni.list.kw_back", "before the interrupted run\n");
    configurator.files = {{path("zarni.list"), "new\n"}};
    configurator.configure();
    configurator.finishPersistentConfiguration();
    EXPECT_EQ(readFile(path("zarni.list")), "before the interrupted run\n");
    EXPECT_FALSE(exists(path("zarni.list.kw_back")));
}

// A failure that ends the run is told after its keys are settled: what the
// take-back leaves joins its words, and one that said nothing changed (the
// packages are as they were) says it no more; a committed run keeps its keys.
TEST_F(Configurator, AFailureIsToldAfterTheKeysAreSettled)
{
    const struct {
        const char* name;
        bool unchanged;
        bool committed;
        std::vector<std::string> left;
        bool saysUnchanged;
        int takeBacks;
    } cases[] = {
        {"all taken back", true, false, {}, true, 1},
        {"a key left", true, false, {"key left: run 'rpm -e k'"}, false, 1},
        {"a key left after a change", false, false, {"key left: run 'rpm -e k'"}, false, 1},
        {"committed", true, true, {"key left: run 'rpm -e k'"}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileConfigurator keyed;
        keyed.keysLeft = c.left;
        if (c.committed) keyed.setCommitChanges();
        error failure(6, 1, 3, 2);
        failure << "the plan failed";
        if (c.unchanged) {
            failure.setSystemState(1);
            failure.mark(error::markUnchanged);
        }
        keyed.settleSigningKeys(failure);
        EXPECT_EQ(keyed.takeBacks, c.takeBacks);
        EXPECT_EQ(failure.isMarked(error::markUnchanged), c.saysUnchanged);
        const std::vector<std::string> notes = plainTexts(failure.stateNotes());
        EXPECT_EQ(notes, c.committed ? std::vector<std::string>() : c.left);
        const std::string words = failure.userText();
        EXPECT_EQ(words.find(Messages::get("error_sys_unchanged")) != std::string::npos, c.saysUnchanged);
        if (!c.committed) {
            for (const std::string& note : c.left) EXPECT_THAT(words, HasSubstr(note));
        }
    }
}

TEST(exportProxyVariable, SetsHttpProxyFromTheDownloadProxy)
{
    struct Case {
        const char* name;
        const char* host;
        const char* user;
        const char* password;
        const char* expected;
    };
    const Case cases[] = {
        {"no user", "proxy.zarni.example", "", "", "http://proxy.zarni.example:3128"},
        {"user and password", "proxy.zarni.example", "operator", "s3cret",
         "http://operator:s3cret@proxy.zarni.example:3128"},
        // apt and dnf read the login percent-decoded; raw, "/", "@" and ":"
        // would end it early.
        {"password with a slash", "proxy.zarni.example", "pu", "pp/ss7", "http://pu:pp%2Fss7@proxy.zarni.example:3128"},
        {"login with at signs and colons", "proxy.zarni.example", "p@u:1", "p/p@s:s 7%",
         "http://p%40u%3A1:p%2Fp%40s%3As%207%25@proxy.zarni.example:3128"},
        {"no host: untouched", "", "", "", "http://operator.set:8080"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment variable("http_proxy", "http://operator.set:8080");
        setDownloadProxy(c.host, 3128);
        setDownloadProxyAuth(c.user, c.password);
        exportProxyVariable();
        EXPECT_STREQ(std::getenv("http_proxy"), c.expected);
    }
    setDownloadProxy("", 0);
    setDownloadProxyAuth("", "");
}
