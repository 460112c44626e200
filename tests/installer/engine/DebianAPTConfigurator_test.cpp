#include "installer/engine/DebianAPTConfigurator.h"

#include "installer/sources/AptGpgKeyManager.h"
#include "installer/downloads/Downloader.h"
#include "installer/downloads/FileFetcher.h"
#include "installer/sources/SourceManager.h"

#include "common/Messages.h"
#include "common/Secrets.h"
#include "common/Opsys.h"
#include "common/Progress.h"
#include "common/ShellLaunch.h"
#include "common/error.h"
#include "common/packages/Package.h"
#include "common/packages/Repository.h"
#include "common/packages/Version.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/LockFileOfTheTest.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/RecordedTools.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/installer/ModelSettings.h"
#include "tests/installer/engine/AptPolicy.h"
#include "tests/installer/engine/RealAptRoot.h"
#include "tests/installer/sources/ProductBuilds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const std::string kKeyring = AptGpgKeyManager::keyringPath;
const std::string kLists = DebianAPTConfigurator::sourceListDirectory;
const std::string kSigned = "deb [signed-by=/etc/apt/keyrings/zarni.gpg] https://updates.zarni.example/catalogue/";

// The configurator with its protected lookup and configured mark reachable.
class AptConfigurator : public DebianAPTConfigurator {
public:
    using DebianAPTConfigurator::DebianAPTConfigurator;
    using DebianAPTConfigurator::doGetAvailablePackage;
    using DebianAPTConfigurator::setConfigured;
};

BuildPtr aptBuild(const std::string& fixture, const std::string& config)
{
    return loadedBuildFile(testpaths::testDataDirectory() + "/engine/apt/" + fixture, config, "zarni", "Debian", "12");
}

// The product sources, the settings and a private "/etc/apt" of a configurator
// test (a run that installs). The body runs in a private mount namespace, the stand-in for dpkg also
// over "/usr/bin/dpkg"; what it reports comes back as text.
class AptConfiguration : public ::testing::Test {
protected:
    explicit AptConfiguration(const std::string& source = "https://updates.zarni.example/catalogue/")
        : sourceSettings(ModelSettings::sources(source)), tools_({"apt-get", "apt-cache", "dpkg", "gpg"})
    {
        tools_.passThrough("env", "/usr/bin/env");
    }

    // Runs body in the namespace; returns its report, or the error it raised as
    // "error: <text>".
    std::string inPrivateApt(const std::function<std::string()>& body)
    {
        const std::string dpkg = tools_.add("dpkg");
        const std::string aptKey = tools_.add("apt-key");
        int result = 0;
        const std::string report = reportFromPrivateMountNamespace(
            reports_.path(),
            [&] {
                if (::mount("tmpfs", "/etc/apt", "tmpfs", 0, "mode=0755") != 0) return 2;
                if (::mkdir("/etc/apt/sources.list.d", 0755) != 0) return 3;
                if (::mount(dpkg.c_str(), "/usr/bin/dpkg", nullptr, MS_BIND, nullptr) != 0) return 4;
                if (::access(AptGpgKeyManager::aptKeyProgram, F_OK) == 0 &&
                    ::mount(aptKey.c_str(), AptGpgKeyManager::aptKeyProgram, nullptr, MS_BIND, nullptr) != 0)
                    return 5;
                return 0;
            },
            [&] { return textOrError(body); }, &result);
        if (result != kNamespaceRefused) {
            EXPECT_EQ(result, 0);
        }
        return report;
    }

    // The build's product sources, as the build loader makes them.
    void addSources(const BuildPtr& build)
    {
        builds_.push_back(build);
        manager.addBuildSources(&fetcher, build);
    }

    // Kept while their sources live.
    std::vector<BuildPtr> builds_;
    SourceSettings sourceSettings;
    EngineSettings settings = ModelSettings::engine();
    Repository repository;
    SourceManager manager{&repository, sourceSettings, Opsys("Linux", "Debian", "12", "x86_64", "")};
    TempDir target;
    FileFetcher fetcher{sourceSettings.source, target.path(), ModelSettings::downloadRetries};
    RecordedTools& tools() { return tools_; }

private:
    RecordedTools tools_;
    TempDir reports_;
    // A stop acted on takes the installer lock.
    const LockFileOfTheTest lockFile_{reports_.path()};
};

// The source with a login, as an operator gives a source that demands one.
class AptLoginConfiguration : public AptConfiguration {
protected:
    AptLoginConfiguration() : AptConfiguration("https://kwuser:kw%40secret9@updates.zarni.example/catalogue/") {}
};

// The files of a directory as describeFiles shows them, each name followed by
// its mode.
std::string describeFilesWithModes(const std::string& directory)
{
    std::map<std::string, std::string> files;
    for (const auto& file : filesOf(directory)) {
        struct stat info {};
        ::stat((directory + file.first).c_str(), &info);
        char mode[8];
        std::snprintf(mode, sizeof mode, " %o", static_cast<unsigned>(info.st_mode & 07777));
        files[file.first + mode] = file.second;
    }
    return describeFiles(files);
}

}  // namespace

TEST(DebianAPTConfigurator, ReleaseLinesOfThePolicy)
{
    struct Case {
        std::string line;
        bool isRelease;
        std::string version;
        std::string section;
    };
    const Case cases[] = {
        {"     release v=12.11,o=Debian,a=stable,n=bookworm,l=Debian,c=main,b=amd64\n", true, "12.11", "main"},
        {"     release v=12,o=Debian,a=stable,n=bookworm,l=Debian,c=contrib,b=i386", true, "12", "contrib"},
        {"     release v=22.04,o=Ubuntu,a=jammy,n=jammy,l=Ubuntu,c=universe", true, "22.04", "universe"},
        {"     release v=12.5,o=Debian,a=stable,n=bookworm,l=Debian,b=amd64", true, "12.5", ""},
        // A repository without a version (the product's own) is no release line.
        {"     release o=Zarni,a=bookworm,n=bookworm,l=Zarni,c=main,b=amd64", false, "", ""},
        {"     release a=now", false, "", ""},
        {" 500 cdrom://[Debian GNU/Linux 12.5.0] bookworm/main amd64 Packages", false, "", ""},
        {"     origin mirror.zarni.example", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const DebianAPTConfigurator::PolicyRelease release = DebianAPTConfigurator::parseReleaseLine(c.line);
        EXPECT_EQ(release.isRelease, c.isRelease);
        EXPECT_EQ(release.version, c.version);
        EXPECT_EQ(release.section, c.section);
    }
}

TEST(DebianAPTConfigurator, ReleaseOfTheRunningSystem)
{
    struct Case {
        std::string archive;
        Opsys running;
        bool current;
    };
    const Case cases[] = {
        {"12.15", Opsys("Linux", "Debian", "12.11", "x86_64", ""), true},
        {"12", Opsys("Linux", "Debian", "12.11", "x86_64", ""), true},
        {"11.9", Opsys("Linux", "Debian", "12.11", "x86_64", ""), false},
        {"22.04", Opsys("Linux", "Ubuntu", "22.04", "x86_64", ""), true},
        {"22.10", Opsys("Linux", "Ubuntu", "22.04", "x86_64", ""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive + " on " + c.running.vendor() + " " + c.running.version());
        EXPECT_EQ(DebianAPTConfigurator::isCurrentRelease(c.archive, c.running), c.current);
    }
}

TEST(DebianAPTConfigurator, CandidatesOfTheBatchedPolicy)
{
    const std::vector<std::string> lines = {
        "foo:", "Installed: (none)", "Candidate: 1.0-1", "Version table:", "1.0-1 500",
        "500 http://mirror.zarni.example/debian bookworm/main amd64 Packages",
        "libfoo:i386:", "Installed: (none)", "Candidate: 2:2.0-1",
        "bar:", "Installed: (none)", "Candidate: (none)",
    };
    EXPECT_EQ(DebianAPTConfigurator::parsePolicyCandidates(lines),
              (std::vector<std::pair<std::string, std::string>>{
                  {"foo", "1.0-1"}, {"libfoo:i386", "2:2.0-1"}, {"bar", ""}}));
}

// "apt-cache madison" as apt 2.6 prints it: the name right-aligned, then the
// version and the index the version comes from (URI, then what apt says of
// the index, ending with "Packages"); a source package's line and anything
// else are passed over.
TEST(DebianAPTConfigurator, RepositoriesOfMadisonLines)
{
    const std::vector<std::string> lines = {
        "libzarni-common |    1.0.0-1 | http://127.0.0.1:36505/zarni/debian-12/1.1 bookworm/main amd64 Packages",
        "      zarni-web | 1:1.1.0-1+b1 | http://deb.zarni.example/debian/ bookworm/main i386 Packages",
        "   zarni-flat |        2.0 | file:/srv/flat/ ./ Packages",
        "  zarni-base |    1.1.0-1 | http://deb.zarni.example/debian bookworm/main Sources",
        "N: Unable to locate package nothing",
        "",
    };
    EXPECT_EQ(DebianAPTConfigurator::parseMadisonUris(lines),
              (std::vector<std::string>{"http://127.0.0.1:36505/zarni/debian-12/1.1",
                                        "http://deb.zarni.example/debian", "file:/srv/flat"}));
}

// One "apt-cache policy" for every name; names it did not offer stay null
// without a second question; an unknown name is asked alone.
TEST_F(AptConfiguration, AvailablePackagesFromOneQuery)
{
    tools().answer("apt-cache", "foo:\n  Installed: (none)\n  Candidate: 1.0-1\nlibfoo:i386:\n  Candidate: 2.0-1\n"
                                "bar:\n  Candidate: (none)\n", 1);
    tools().answer("apt-cache", "baz:\n  Installed: (none)\n  Candidate: 3.1\n", 2);
    AptConfigurator configurator("source", nullptr, &manager, &repository, settings);
    configurator.prepareAvailablePackagesList({"foo", "libfoo:i386", "bar", "it's"});

    const Package* foo = configurator.doGetAvailablePackage("foo");
    ASSERT_NE(foo, nullptr);
    EXPECT_STREQ(foo->getName(), "foo");
    EXPECT_EQ(foo->getVersion().toString(), "1.0-1");
    EXPECT_EQ(foo->getType(), 'u');
    EXPECT_EQ(foo->getFileName(), "package_from_apt_cache");
    const Package* qualified = configurator.doGetAvailablePackage("libfoo:i386");
    ASSERT_NE(qualified, nullptr);
    EXPECT_STREQ(qualified->getName(), "libfoo");
    EXPECT_EQ(configurator.doGetAvailablePackage("libfoo"), qualified);
    EXPECT_EQ(configurator.doGetAvailablePackage("bar"), nullptr);
    EXPECT_EQ(configurator.doGetAvailablePackage("it's"), nullptr);
    EXPECT_EQ(tools().calls().size(), 1u);

    const Package* baz = configurator.doGetAvailablePackage("baz");
    ASSERT_NE(baz, nullptr);
    EXPECT_EQ(baz->getVersion().toString(), "3.1");
    EXPECT_THAT(tools().calls(), ElementsAre("apt-cache policy foo libfoo:i386 bar it's", "apt-cache policy baz"));
}

// Key packages of 1,000 names of kilobytes (more than one argument vector holds,
// whatever the stack limit): apt-cache takes them as arguments, in runs of
// "apt-cache policy" each, every name once; each name's answer is read as one
// run over all would give it, none asked again.
TEST_F(AptConfiguration, ThousandsOfKilobytesOfNamesReachAptCacheAsArgumentsAndAreAllAnswered)
{
    tools().behave("apt-cache", "for name in \"$@\"; do\n"
                                "    case $name in\n"
                                "    policy) ;;\n"
                                "    *-offered-*) printf '%s:\\n  Installed: (none)\\n  Candidate: 1.1.0-1\\n' \"$name\" ;;\n"
                                "    *) printf '%s:\\n  Installed: (none)\\n  Candidate: (none)\\n' \"$name\" ;;\n"
                                "    esac\n"
                                "done\n");
    std::vector<std::string> names;
    const std::size_t length = ShellLaunch::vectorLimit() * 3 / 2 / 1000;
    for (int i = 1; i <= 1000; ++i) {
        std::string name = "zarni-huge-module-" + std::to_string(i) + (i % 100 == 1 ? "-offered-" : "-plain-");
        name.resize(length, 'x');
        names.push_back(name);
    }
    AptConfigurator configurator("source", nullptr, &manager, &repository, settings);
    configurator.prepareAvailablePackagesList(names);
    const std::vector<std::string> calls = tools().callsOf("apt-cache");
    EXPECT_GT(calls.size(), 1u);
    std::vector<std::string> arrived;
    for (const std::string& call : calls) {
        ASSERT_EQ(call.compare(0, 18, "apt-cache policy z"), 0) << call.substr(0, 200);
        std::istringstream words(call.substr(17));
        for (std::string word; words >> word;) arrived.push_back(word);
    }
    EXPECT_EQ(arrived, names);
    std::size_t offered = 0;
    for (const std::string& name : names) {
        const Package* package = configurator.doGetAvailablePackage(name);
        if (!package) continue;
        ++offered;
        EXPECT_EQ(package->getName(), name);
        EXPECT_EQ(package->getVersion().toString(), "1.1.0-1");
    }
    EXPECT_EQ(offered, 10u);
    EXPECT_EQ(tools().callsOf("apt-cache").size(), calls.size());
}

// Temporary sources of every product share one file, the persistent ones of a
// product its own; no line end after the last line; the persistent file's old
// content is kept as its backup.
TEST_F(AptConfiguration, ListFilesByteForByte)
{
    addSources(aptBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    addSources(aptBuild("zarni-2.1.build.inf3", "zarni/2.1/build.inf3"));
    addSources(aptBuild("tenebrin-1.0.build.inf3", "tenebrin/1.0/build.inf3"));
    const std::string report = inPrivateApt([&] {
        std::ofstream(kLists + "zarni.list") << "deb http://old.zarni.example/ bookworm main\n";
        AptConfigurator configurator("source", nullptr, &manager, &repository, settings);
        configurator.writeSourceLists();
        return describeFiles(filesOf(kLists));
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    EXPECT_EQ(report, "== 50vk_kitwright.list\n"
                      "## Temporary repositories used by Zarni Installer during installation or update.\n" +
                          kSigned + "zarni/debian-12/2.0 bookworm main\n" + kSigned +
                          "zarni/debian-12/tenebrin bookworm main\n"
                          "== zarni.list\n"
                          "## Persistent repositories for Zarni Products.\n" +
                          kSigned + "zarni/debian-12/2.0-updates bookworm main\n" + kSigned +
                          "zarni/debian-12/2.1-updates bookworm main\n"
                          "== zarni.list.kw_back\n"
                          "deb http://old.zarni.example/ bookworm main\n\n");
}

// A source with a login: the lists name it without the login, which goes,
// decoded, to APT's credentials file of each list (root's alone, whatever
// mode a file there had); an earlier credentials file is kept as the list's
// backup is. The temporary one goes with the temporary list, and a rollback
// puts the persistent one back as it was, or removes it when it was new.
TEST_F(AptLoginConfiguration, TheLoginGoesToACredentialsFileOfRootAlone)
{
    addSources(aptBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    addSources(aptBuild("tenebrin-1.0.build.inf3", "tenebrin/1.0/build.inf3"));
    const struct {
        const char* name;
        std::string before;  // "" none
    } cases[] = {
        {"new credentials", ""},
        {"earlier credentials", "machine https://updates.zarni.example/catalogue/ login kwuser password old\n"},
    };
    const std::string kCredentials = DebianAPTConfigurator::credentialsDirectory;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report = inPrivateApt([&] {
            CapturedLog log(3);
            if (!c.before.empty()) {
                ::mkdir(kCredentials.c_str(), 0755);
                std::ofstream(kCredentials + "zarni.conf") << c.before;
                ::chmod((kCredentials + "zarni.conf").c_str(), 0644);
            }
            AptConfigurator configurator("source", nullptr, &manager, &repository, settings);
            configurator.setConfigured();
            configurator.writeSourceLists();
            std::string text = describeFiles(filesOf(kLists)) + describeFilesWithModes(kCredentials);
            configurator.removeTemporarySources();
            text += "-- temporary removed\n" + describeFilesWithModes(kCredentials);
            configurator.rollback();
            return text + "-- rolled back\n" + describeFilesWithModes(kCredentials) + "-- log\n" + log.text();
        });
        if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
        const std::string line = "deb [signed-by=/etc/apt/keyrings/zarni.gpg] https://updates.zarni.example/catalogue/";
        const std::string login = "machine https://updates.zarni.example/catalogue/ login kwuser password kw@secret9\n";
        const std::string backup = c.before.empty() ? "" : "== zarni.conf.kw_back 644\n" + c.before + "\n";
        EXPECT_EQ(report.substr(0, report.find("-- log\n")),
                  "== 50vk_kitwright.list\n"
                  "## Temporary repositories used by Zarni Installer during installation or update.\n" +
                      line + "zarni/debian-12/2.0 bookworm main\n" + line +
                      "zarni/debian-12/tenebrin bookworm main\n"
                      "== zarni.list\n"
                      "## Persistent repositories for Zarni Products.\n" +
                      line + "zarni/debian-12/2.0-updates bookworm main\n"
                      "== 50vk_kitwright.conf 600\n" + login + "\n"
                      "== zarni.conf 600\n" + login + "\n" + backup +
                      "-- temporary removed\n"
                      "== zarni.conf 600\n" + login + "\n" + backup +
                      "-- rolled back\n" +
                      (c.before.empty() ? "" : "== zarni.conf 644\n" + c.before + "\n"));
        EXPECT_THAT(report.substr(report.find("-- log\n")), Not(HasSubstr("secret9"))) << "the log names no password";
        EXPECT_THAT(report, HasSubstr("add line '" + line + "zarni/debian-12/2.0-updates bookworm main' to persistent"));
    }
}

// A source without a login: the product's credentials file of an earlier run
// goes (APT would go on sending the old login), and comes back when the run
// ends without its changes.
TEST_F(AptConfiguration, CredentialsOfAnEarlierLoginGoWithoutOne)
{
    addSources(aptBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    const std::string kCredentials = DebianAPTConfigurator::credentialsDirectory;
    const std::string earlier = "machine https://updates.zarni.example/ login kwuser password old\n";
    const std::string report = inPrivateApt([&] {
        ::mkdir(kCredentials.c_str(), 0755);
        std::ofstream(kCredentials + "zarni.conf") << earlier;
        std::ofstream(kCredentials + "other.conf") << "machine other.zarni.example login a password b\n";
        AptConfigurator configurator("source", nullptr, &manager, &repository, settings);
        configurator.setConfigured();
        configurator.writeSourceLists();
        std::string text = describeFiles(filesOf(kCredentials));
        configurator.removeTemporarySources();
        configurator.rollback();
        return text + "-- rolled back\n" + describeFiles(filesOf(kCredentials));
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    const std::string other = "== other.conf\nmachine other.zarni.example login a password b\n\n";
    EXPECT_EQ(report, other + "== zarni.conf.kw_back\n" + earlier + "\n-- rolled back\n" + other +
                          "== zarni.conf\n" + earlier + "\n");
}

// A login that no credentials file can hold as given is refused, naming the
// part that holds it (the user or the password) and the source with its
// password masked; nothing is written.
TEST_F(AptConfiguration, ALoginWithABlankIsRefusedWithThePasswordMasked)
{
    struct Case {
        const char* name;
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"blank in the password", "https://kwuser:kw%20secret9@updates.zarni.example/catalogue/",
         "error: The password of the installation source https://kwuser:***@updates.zarni.example/catalogue/ "
         "holds a blank or a control character, which the package tool's credentials cannot hold.\n"},
        {"tab in the user", "https://kw%09user:kwsecret9@updates.zarni.example/catalogue/",
         "error: The user of the installation source https://kw%09user:***@updates.zarni.example/catalogue/ "
         "holds a blank or a control character, which the package tool's credentials cannot hold.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SourceSettings blank = ModelSettings::sources(c.source);
        SourceManager blankSources{&repository, blank, Opsys("Linux", "Debian", "12", "x86_64", "")};
        FileFetcher blankFetcher{blank.source, target.path(), ModelSettings::downloadRetries};
        const BuildPtr build = aptBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3");
        blankSources.addBuildSources(&blankFetcher, build);
        const std::string report = inPrivateApt([&] {
            AptConfigurator configurator("source", nullptr, &blankSources, &repository, settings);
            configurator.writeSourceLists();
            return describeFiles(filesOf(kLists));
        });
        if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
        EXPECT_EQ(report, c.expected);
    }
}

// A reconfiguration after sources were dropped: the dropped lines go, a list
// that lost every source goes back to what it was before the run.
TEST_F(AptConfiguration, ReconfigurationDropsDeactivatedSources)
{
    const BuildPtr main = aptBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3");
    const BuildPtr addon = aptBuild("tenebrin-1.0.build.inf3", "tenebrin/1.0/build.inf3");
    addSources(main);
    addSources(addon);
    const std::string report = inPrivateApt([&] {
        std::ofstream(kLists + "zarni.list") << "old\n";
        AptConfigurator configurator("source", nullptr, &manager, &repository, settings);
        configurator.writeSourceLists();
        manager.removeBuildSources(main);
        configurator.writeSourceLists();
        std::string text = describeFiles(filesOf(kLists));
        manager.removeBuildSources(addon);
        configurator.writeSourceLists();
        return text + "-- after all\n" + describeFiles(filesOf(kLists));
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    EXPECT_EQ(report, "== 50vk_kitwright.list\n"
                      "## Temporary repositories used by Zarni Installer during installation or update.\n" +
                          kSigned + "zarni/debian-12/tenebrin bookworm main\n"
                          "== zarni.list\nold\n\n== zarni.list.kw_back\nold\n\n"
                          "-- after all\n"
                          "== zarni.list\nold\n\n== zarni.list.kw_back\nold\n\n");
}

// A run that ends without its changes puts its lists back as they were.
// apt-get update dropped the index of the sources they named before the run,
// so where the lists put back differ from those the index was read with, it
// is read again: the packages of the sources put back can be installed (an
// operator's reinstall included). Lists put back unchanged, or removed, leave
// the index of what APT is configured with as it is.
TEST_F(AptConfiguration, ListsPutBackOtherThanTheIndexWasReadWithAreReadAgain)
{
    addSources(aptBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    const struct {
        const char* name;
        // What zarni.list holds before the run ("" none); "=" a list of this
        // run's sources that an earlier run committed.
        std::string before;
        bool readAgain;
    } cases[] = {
        {"the list of another release put back", "deb http://old.zarni.example/ bookworm main\n", true},
        {"the list of the same sources put back", "=", false},
        {"a new list removed", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t callsBefore = tools().calls().size();
        const std::string report = inPrivateApt([&] {
            CapturedLog log(2);
            if (c.before == "=") {
                AptConfigurator earlier("source", nullptr, &manager, &repository, settings);
                earlier.setConfigured();
                earlier.writeSourceLists();
                earlier.removeTemporarySources();
                earlier.commitNow();
            } else if (!c.before.empty()) {
                std::ofstream(kLists + "zarni.list") << c.before;
            }
            const std::string listBefore = describeFiles(filesOf(kLists));
            AptConfigurator configurator("source", nullptr, &manager, &repository, settings);
            configurator.setConfigured();
            configurator.writeSourceLists();
            // As a run ends without its changes.
            configurator.removeTemporarySources();
            configurator.rollback();
            const std::string listAfter = describeFiles(filesOf(kLists));
            return (listAfter == listBefore ? std::string("lists as before\n") : "lists changed:\n" + listAfter) +
                   log.text();
        });
        if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
        EXPECT_THAT(report, testing::StartsWith("lists as before\n"));
        const std::vector<std::string> calls = tools().calls();
        const std::vector<std::string> runCalls(calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), calls.end());
        if (c.readAgain) {
            EXPECT_THAT(runCalls, ElementsAre("apt-get update"));
            EXPECT_THAT(report, HasSubstr("the package sources are as before the run: reading the package index again"));
        } else {
            EXPECT_THAT(runCalls, ElementsAre());
        }
    }
}

TEST_F(AptConfiguration, MissingListDirectory)
{
    const std::string report = inPrivateApt([&] {
        ::rmdir("/etc/apt/sources.list.d");
        AptConfigurator configurator("source", nullptr, &manager, &repository, settings);
        try {
            configurator.writeSourceLists();
        } catch (const error& raised) {
            return raised.text() + " " + std::to_string(raised.errorClass()) + std::to_string(raised.retry()) +
                   std::to_string(raised.systemState()) + std::to_string(raised.support());
        }
        return std::string("nothing raised");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    EXPECT_EQ(report, "Can't configure APT sources: /etc/apt/sources.list.d/ not found.\n 4212");
}

// The whole configuration with stand-ins for the tools: lists, keys of the
// builds that check signatures (each once), i386 where missing, the index,
// the release check with warnings for missing sections.
TEST_F(AptConfiguration, ConfigureRunsTheToolsInOrder)
{
    addSources(aptBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    addSources(aptBuild("zarni-2.1.build.inf3", "zarni/2.1/build.inf3"));
    addSources(aptBuild("tenebrin-1.0.build.inf3", "tenebrin/1.0/build.inf3"));
    tools().answer("apt-cache", systemPolicy(""));
    tools().answer("dpkg", "arm64\n", 1);
    const std::string report = inPrivateApt([&] {
        CapturedLog log(3);
        AptConfigurator configurator("source", nullptr, &manager, &repository, settings);
        configurator.configure();
        return log.text() + "\n-- files\n" + describeFiles(filesOf("/etc/apt/keyrings"));
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    EXPECT_THAT(report, HasSubstr("== zarni.gpg\nkeyring of gpg\n"));
    EXPECT_THAT(report, HasSubstr("Warning: not connected 'contrib' repository section"));
    EXPECT_THAT(report, HasSubstr("Warning: not connected 'non-free' repository section"));
    std::vector<std::string> calls;
    for (const std::string& call : tools().calls())
        if (call.compare(0, 7, "apt-key") != 0 &&
            (call.compare(0, 3, "gpg") != 0 || call.find("--import") != std::string::npos))
            calls.push_back(call);
    if (Opsys().arch() != "x86_64") KW_SKIP_UNAVAILABLE("the i386 step belongs to x86_64 systems");
    ASSERT_EQ(calls.size(), 6u) << ::testing::PrintToString(tools().calls());
    EXPECT_THAT(calls[0], HasSubstr("--import"));
    EXPECT_THAT(calls[1], HasSubstr("--import"));
    EXPECT_THAT(std::vector<std::string>(calls.begin() + 2, calls.end()),
                ElementsAre("dpkg --print-foreign-architectures", "dpkg --add-architecture i386", "apt-get update",
                            "apt-cache policy"));
}

namespace {

void recordStop(int signalNumber) { Progress::onSignal(signalNumber); }

// In the process under test: a stand-in that runs "kill -TERM
// $KW_TEST_STOPPED" stops it as a signal handler of the installer records it.
void stoppableByTheTools()
{
    ::setenv("KW_TEST_STOPPED", std::to_string(::getpid()).c_str(), 1);
    Progress::resetTermination();
    struct sigaction handler {};
    handler.sa_handler = recordStop;
    sigemptyset(&handler.sa_mask);
    sigaction(SIGTERM, &handler, nullptr);
}

// "interrupted by N" or "not interrupted", and a line end.
std::string configureUntilStopped(DebianAPTConfigurator& configurator)
{
    try {
        configurator.configure();
        return "not interrupted\n";
    } catch (const Progress::Interrupted& interrupted) {
        return "interrupted by " + std::to_string(interrupted.signal()) + "\n";
    }
}

}  // namespace

// SIGTERM while apt-key imports a key: apt-key's own child (gpg, which writes
// APT's keyring) must not outlive the stop, or it changes /etc/apt/trusted.gpg
// after the rollback has put it back. The stand-in's child ignores SIGTERM and
// writes the keyring once told to go on, which happens after the rollback.
TEST_F(AptConfiguration, TheRollbackAfterAStopDuringTheKeyImportRestoresAptKeysKeyring)
{
    if (::access(AptGpgKeyManager::aptKeyProgram, X_OK) != 0)
        KW_SKIP_UNAVAILABLE("this system has no apt-key to stand in for");
    addSources(aptBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    TempDir fifos;
    const std::string done = fifos.path() + "/done", ready = fifos.path() + "/ready", go = fifos.path() + "/go";
    for (const std::string& fifo : {done, ready, go}) ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    tools().behave("apt-key", "( trap '' TERM; exec 3>" + done + "; echo ready >" + ready + "; read go <" + go +
                                  "; echo 'key of the stopped run' >>" + AptGpgKeyManager::aptKeyKeyringPath +
                                  " ) & read ready <" + ready + "; kill -TERM $KW_TEST_STOPPED; wait\n");
    const std::string report = inPrivateApt([&] {
        std::ofstream(AptGpgKeyManager::aptKeyKeyringPath) << "keys before the run\n";
        stoppableByTheTools();
        const int doneEnd = ::open(done.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        AptConfigurator configurator("source", nullptr, &manager, &repository, settings);
        const std::string text = configureUntilStopped(configurator);
        configurator.rollback();
        if (!releaseHeldChild(go, doneEnd)) return std::string("fifos failed");
        Progress::resetTermination();
        return text + readFile(AptGpgKeyManager::aptKeyKeyringPath);
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    EXPECT_EQ(report, "interrupted by 15\nkeys before the run\n");
}

// SIGTERM while the key manager stops its agent ("gpgconf --kill gpg-agent",
// run from its end, where nothing may leave): the stop ends the configuration
// there, before i386 and the package index, and the rollback leaves the lists
// and keyrings as they were.
TEST_F(AptConfiguration, AStopWhileTheKeyAgentIsStoppedEndsTheConfiguration)
{
    addSources(aptBuild("zarni-2.0.build.inf3", "zarni/2.0/build.inf3"));
    tools().answer("apt-cache", systemPolicy(""));
    TempDir fifos;
    const std::string never = fifos.path() + "/never";
    ASSERT_EQ(::mkfifo(never.c_str(), 0600), 0);
    tools().add("gpgconf");
    // Waits, as the real one does while the agent goes, for a writer that never comes.
    tools().behave("gpgconf", "kill -TERM $KW_TEST_STOPPED; read -r never <" + never + "\n");
    const std::string report = inPrivateApt([&] {
        std::ofstream(kLists + "zarni.list") << "old\n";
        stoppableByTheTools();
        std::string text;
        {
            AptConfigurator configurator("source", nullptr, &manager, &repository, settings);
            text = configureUntilStopped(configurator);
            configurator.rollback();
            configurator.removeTemporarySources();
        }
        Progress::resetTermination();
        return text + describeFiles(filesOf(kLists)) + "-- keyrings\n" + describeFiles(filesOf("/etc/apt/keyrings"));
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    EXPECT_EQ(report, "interrupted by 15\n== zarni.list\nold\n\n-- keyrings\n");
    const std::vector<std::string> calls = tools().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_THAT(calls.back(), testing::StartsWith("gpgconf --homedir "));
    EXPECT_THAT(calls.back(), testing::EndsWith(" --kill gpg-agent"));
    EXPECT_THAT(tools().callsOf("dpkg"), ElementsAre()) << "nothing after the stop";
    EXPECT_THAT(tools().callsOf("apt-get"), ElementsAre()) << "nothing after the stop";
}

TEST_F(AptConfiguration, I386AlreadyThereOrNotInstalling)
{
    if (Opsys().arch() != "x86_64") KW_SKIP_UNAVAILABLE("the i386 step belongs to x86_64 systems");
    tools().answer("apt-cache", systemPolicy("contrib"));
    tools().answer("dpkg", "i386\n");
    settings.skipGpgCheck = true;
    EngineSettings querying = settings;
    querying.installing = false;
    const std::string report = inPrivateApt([&] {
        CapturedLog log(3);
        AptConfigurator registered("source", nullptr, &manager, &repository, settings);
        registered.configure();
        AptConfigurator query("source", nullptr, &manager, &repository, querying);
        query.configure();
        return std::string("done");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    EXPECT_EQ(report, "done");
    EXPECT_THAT(tools().calls(), ElementsAre("dpkg --print-foreign-architectures", "apt-get update",
                                             "apt-cache policy", "apt-get update", "apt-cache policy"));
}

// No repository of the running release: the error carries a second policy
// output whole; a CD-ROM source is noticed; a failing "apt-get update" only warns.
// apt-cache's words (its standard error on the log, the policy in the error)
// show the run's secrets masked by value, the program's words exact.
TEST_F(AptConfiguration, NoSourceForTheRunningRelease)
{
    settings.skipGpgCheck = true;
    settings.installing = false;
    const std::string password = "Qs0plain9";
    Secrets::ofRun().add(password);
    tools().answer("apt-cache", " 500 cdrom://[Debian GNU/Linux 11] bullseye/main amd64 Packages\n"
                                "     release v=11.9,o=Debian,a=oldstable,n=bullseye,l=Debian,c=main,b=amd64\n",
                   1);
    tools().answer("apt-cache", "second answer\n 500 https://mirror.zarni.example/" + password +
                                    " bullseye/main amd64 Packages\n",
                   2);
    tools().behave("apt-cache", "echo 'W: Unable to read /srv/" + password +
                                    "/apt.conf.d/ - DirectoryExists (2: No such file or directory)' >&2\n");
    tools().answer("apt-get", "E: Failed to fetch\n", 0, 100);
    const std::string report = inPrivateApt([&] {
        CapturedLog log(3);
        AptConfigurator configurator("source", nullptr, &manager, &repository, settings);
        std::string text;
        try {
            configurator.configure();
        } catch (const error& raised) {
            text = raised.text() + "|" + std::to_string(raised.errorClass());
        }
        return text + "|cdrom " + std::to_string(configurator.cdromInSource()) + "\n" + log.text();
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    EXPECT_THAT(report, HasSubstr("Not found source for system packages (release " + Opsys().version() +
                                  ") in APT software sources configuration:\nsecond answer\n 500 "
                                  "https://mirror.zarni.example/*** bullseye/main amd64 Packages\n\n|0|cdrom 1\n"));
    EXPECT_THAT(report, HasSubstr("Warning: there are errors in 'apt-get update'"));
    EXPECT_THAT(report, HasSubstr("\nW: Unable to read /srv/***/apt.conf.d/ - DirectoryExists (2: No such file or "
                                  "directory)\n"));
    EXPECT_THAT(report, Not(HasSubstr(password)));
}

// An apt-cache that is not there is named as missing, not taken for a
// system without a repository of its release.
TEST_F(AptConfiguration, AMissingAptCacheIsNamedAsMissing)
{
    settings.skipGpgCheck = true;
    settings.installing = false;
    const std::string report = inPrivateApt([&] {
        ::unlink((tools().directory() + "/apt-cache").c_str());
        AptConfigurator configurator("source", nullptr, &manager, &repository, settings);
        try {
            configurator.configure();
        } catch (const error& raised) {
            return raised.text();
        }
        return std::string("configured");
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("a private mount namespace is not allowed here");
    EXPECT_EQ(report, (Messages::format("err_exec_cmd_not_found") % "apt-cache").str() +
                          " (No such file or directory)" + (Messages::format("err_exec_cmd") % "apt-cache policy").str() +
                          "\n");
}

// With the real apt in a throw-away Debian root: the lists and the keyring are
// written, "apt-get update" accepts the signed repository (apt offers its
// package), the system's own release is found, and the cached root stays as it
// was.
TEST_F(RealApt, ConfigureMakesTheSignedRepositoryUsable)
{
    publish({{"zarni-base", "1.0-1", "", {}}});
    serve();
    const std::string report = configureAndOffer("zarni-base", [] {
        struct stat keyring {};
        const bool keyringWritten = ::stat(kKeyring.c_str(), &keyring) == 0 && keyring.st_size > 0;
        return readFile(DebianAPTConfigurator::temporaryListPath()) + "\nkeyring " +
               std::to_string(keyringWritten) + "\n";
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_THAT(report, HasSubstr("## Temporary repositories used by Zarni Installer during installation or update.\n"
                                  "deb [signed-by=/etc/apt/keyrings/zarni.gpg] http://127.0.0.1:"));
    EXPECT_THAT(report, HasSubstr("/zarni/repo bookworm main\nkeyring 1\n1.0-1\n"));
    EXPECT_THAT(report, Not(HasSubstr("Warning: there are errors in 'apt-get update'")));
    EXPECT_FALSE(::access((lowerRoot() + DebianAPTConfigurator::temporaryListPath()).c_str(), F_OK) == 0);
}

// With the real apt: a word apt would expand (a regular expression by apt's
// rules, which a Debian name's "." and "+" make) is offered only where apt
// knows a package of exactly that name; apt-cache policy never gets it
// otherwise, so that no other package (here zarni-web for "zarni-we.") answers
// for it. The names asked together are answered alike.
TEST_F(RealApt, AWordAptWouldExpandIsAnsweredOnlyForItsExactName)
{
    publish({{"zarni-web", "1.0-1", "", {}}, {"libzarni++1", "2.0-1", "", {}}});
    serve();
    const std::string report = inDebianRoot([&] {
        CapturedLog log(3);
        DebianAPTConfigurator configurator("source", nullptr, &sources, &repository, settings);
        configurator.configure();
        configurator.prepareAvailablePackagesList({"zarni-web", "zarni-w.b", "libzarni++1"});
        std::string answers;
        for (const char* name : {"zarni-web", "zarni-w.b", "libzarni++1", "zarni-we.", "libzarni+.1", "zarni-web.*"}) {
            const Package* offered = configurator.getAvailablePackage(name);
            answers += std::string(name) + " " + (offered ? offered->getVersion().toString() : std::string("none")) +
                       "\n";
        }
        return answers + log.text();
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_THAT(report, HasSubstr("zarni-web 1.0-1\nzarni-w.b none\nlibzarni++1 2.0-1\nzarni-we. none\n"
                                  "libzarni+.1 none\nzarni-web.* none\n"));
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(" policy ") == std::string::npos) continue;
        for (const char* pattern : {"'zarni-w.b'", "'zarni-we.'", "'libzarni+.1'", "'zarni-web.*'"})
            EXPECT_THAT(line, Not(HasSubstr(pattern))) << line;
    }
}

// With the real apt, through a proxy that demands a login whose password holds
// "/", "@" and ":": the proxy variable carries it percent-encoded, so apt
// reaches the product's and the system's repositories through the proxy (the
// proxy relays them), and offers the package.
TEST_F(RealApt, TheRepositoriesAreReachedThroughAProxyThatDemandsALogin)
{
    publish({{"zarni-base", "1.0-1", "", {}}});
    serve();
    HttpTestServer proxy(scratch(), {}, nullptr, 0, {}, {}, {"pu:pp/ss@7:x"});
    setDownloadProxy("127.0.0.1", proxy.port());
    setDownloadProxyAuth("pu", "pp/ss@7:x");
    const std::string report = configureAndOffer("zarni-base");
    setDownloadProxy("", 0);
    setDownloadProxyAuth("", "");
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_THAT(report, ::testing::StartsWith("1.0-1\n"));
    EXPECT_THAT(report, Not(HasSubstr("Warning: there are errors in 'apt-get update'")));
    std::string relayed;
    for (const std::string& line : proxy.requests()) relayed += line + "\n";
    EXPECT_THAT(relayed, HasSubstr("GET /zarni/repo/dists/bookworm/")) << relayed;
    EXPECT_THAT(relayed, HasSubstr("GET /dists/bookworm/")) << relayed;
    EXPECT_THAT(relayed, Not(HasSubstr("407 "))) << relayed;
}

namespace {

class RealAptLogin : public RealApt, public ::testing::WithParamInterface<LoginCase> {
protected:
    RealAptLogin() : RealApt(&GetParam()) {}
};

}  // namespace

// A source and a proxy that each demand exactly one login, with the real apt:
// the source's login reaches apt through its credentials file, the proxy's
// through the proxy variable, percent-encoded, every character as typed ("%41"
// is not "A"), at an address of every class (a path holding "%40", "%20",
// "%2F", "%25" or UTF-8 is asked for as typed, "HTTP://" works, an IPv6
// literal gets its login, a comma and an address after it stay in the path,
// and the second server is asked nothing); the run's repository is offered,
// and no file of the root that another user may read, nor the run's log to
// its last level, holds the password in either form. Without a login, a path
// with a comma, a raw blank, "$" or '"' is asked for as typed, and a local
// directory with a blank and a "%" is read where it lies.
TEST_P(RealAptLogin, TheSourceAndProxyLoginsReachAptAsTyped)
{
    const LoginCase& c = GetParam();
    publish({{"zarni-base", "1.0-1", "", {}}});
    serve();
    const std::unique_ptr<LoginProxy> proxy = c.hasLogin() ? std::make_unique<LoginProxy>(scratch(), c) : nullptr;
    const std::string report = inDebianRoot([&] {
        markPasswordForms(c.hasLogin() ? c.password : std::string("no password"));
        CapturedLog log(3);
        std::string said;
        try {
            DebianAPTConfigurator configurator("source", nullptr, &sources, &repository, settings);
            configurator.configure();
            configurator.prepareAvailablePackagesList({"zarni-base"});
            const Package* offered = configurator.getAvailablePackage("zarni-base");
            said = offered ? offered->getVersion().toString() : std::string("nothing offered");
            // apt's answers name the repository as the run knows it.
            if (configurator.whereOffered("zarni-base") == SystemSpecificConfigurator::Offered::onlyDuringTheRun)
                said += " during the run";
        } catch (const error& refusal) {
            said = "refused: " + refusal.text();
        }
        return said + "\n" + filesOthersMayReadHoldingIt() + log.text();
    });
    if (report == "skip") KW_SKIP_UNAVAILABLE("private namespaces are not allowed here");
    EXPECT_THAT(report, ::testing::StartsWith("1.0-1 during the run\nexit 0\n"));
    EXPECT_THAT(report, Not(HasSubstr("Warning: there are errors in 'apt-get update'")));
    EXPECT_THAT(secondRequests(), ElementsAre());
    const std::string asked = LoginProxy::lines(servedRequests());
    if (!c.local.empty()) {
        EXPECT_THAT(asked, Not(HasSubstr("GET "))) << asked;
        return;
    }
    const std::string authorization =
        c.hasLogin() ? " Authorization: Basic " + base64Encode(c.user + ":" + c.password) : std::string();
    EXPECT_THAT(asked, HasSubstr("\nGET " + servedPath() + "zarni/repo/dists/bookworm/InRelease" + authorization +
                                 "\n"))
        << asked;
    if (!proxy) return;
    const std::string relayed = proxy->relayed();
    EXPECT_THAT(relayed, HasSubstr("\nGET " + servedPath() +
                                   "zarni/repo/dists/bookworm/InRelease Proxy-Authorization: Basic " +
                                   base64Encode("p" + c.user + ":" + c.password) + "\n"))
        << relayed;
    // The masked address names the user, who may be typed as the password is.
    std::string shown = report;
    const std::string masked = "http://" + percentEncode(c.user) + ":***@";
    for (std::string::size_type at; (at = shown.find(masked)) != std::string::npos;) shown.erase(at, masked.size());
    for (const std::string& form : {c.password, percentEncode(c.password)})
        EXPECT_EQ(shown.find(form), std::string::npos) << "no text shows it: " << report;
}

INSTANTIATE_TEST_SUITE_P(RealApt, RealAptLogin, ::testing::ValuesIn(loginCases()),
                         [](const auto& info) { return std::string(info.param.name); });
