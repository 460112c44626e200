#include "installer/session/PackagesToRemove.h"

#include "common/StringUtils.h"
#include "common/packages/DebPackage.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"
#include "installer/components/AvailablePackageLookup.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unavailable.h"
#include "tests/installer/engine/PackageRecords.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// What the system's repositories offer, exactly by name, and every name asked:
// a word that is no package name must never reach the package tool.
class RecordedOffers : public AvailablePackageLookup {
public:
    const Package* getAvailablePackage(const std::string& name) override
    {
        asked.push_back(name);
        const auto found = offered.find(name);
        return found == offered.end() ? nullptr : found->second;
    }
    std::map<std::string, const Package*> offered;
    std::vector<std::string> asked;
};

// "installed NAME ARCH INSTALLED-ARCH" (then " =VERSION" where one version of
// several goes), "ambiguous FORMS", "absent" or "unknown".
std::string sorted(const PackagesToRemove& named)
{
    if (!named.ambiguous().empty()) {
        std::string forms;
        for (const std::string& form : named.ambiguous().front().forms) forms += " " + form;
        return "ambiguous" + forms;
    }
    if (!named.installed().empty()) {
        const PackagesToRemove::Named& first = named.installed().front();
        return "installed " + first.name + " " + first.arch + " " + first.installedArch +
               (first.version.empty() ? "" : " =" + first.version);
    }
    if (!named.absent().empty()) return "absent";
    return named.unknown().empty() ? "none" : "unknown";
}

// The installed packages of the Debian rows, as records and as dpkg's status
// file: (name, architecture, Multi-Arch).
const struct DebInstalled {
    const char* name;
    const char* arch;
    const char* multiArch;
} kDebInstalled[] = {
    {"zarni-web", "amd64", "no"},  {"zarni-base", "all", "foreign"}, {"libzarni", "amd64", "same"},
    {"libzarni", "i386", "same"},  {"python3.11", "amd64", "no"},    {"libstdc++6", "amd64", "no"},
    {"libkwx", "i386", "same"},    {"libkwx", "amd64", "same"},      {"dpkg", "amd64", "foreign"},
    {"libonly", "i386", "same"},  {"libkwy", "i386", "same"},       {"libkwy", "armhf", "same"},
    {"libofr", "i386", "same"},
};

void fillDebian(Repository& repository, RecordedOffers& offers)
{
    for (const DebInstalled& package : kDebInstalled)
        listed<DebPackage>(repository, package.name, "1.1.0-1", Package::typeSystem, package.arch);
    listed<DebPackage>(repository, "zarni-dns", "1.1.0-1", Package::typeBuild, "amd64");
    offers.offered["zarni-tools"] = listed<DebPackage>(repository, "zarni-offered-record", "1.0", Package::typeUpdates, "amd64");
    offers.offered["libofr:amd64"] =
        listed<DebPackage>(repository, "libofr-offered-record", "1.1.0-1", Package::typeUpdates, "amd64");
}

}  // namespace

// Each word as dpkg and APT, or rpm and dnf, read it: the installed package it
// names (with the architecture the word names and the one installed), known
// but not installed, or no package the run knows; and what of it was asked of
// the system's repositories. A word that is no name by the family's grammar
// (a pattern, an option, a second word) is asked of no tool.
TEST(PackagesToRemove, WordsAreReadAsTheFamilysToolsReadThem)
{
    const struct Case {
        PackageFamily family;
        const char* word;
        const char* expected;
        std::vector<std::string> asked;
    } cases[] = {
        {PackageFamily::debian, "zarni-web", "installed zarni-web  amd64", {}},
        {PackageFamily::debian, "zarni-web:amd64", "installed zarni-web amd64 amd64", {}},
        // dpkg matches the installed architecture itself: "all" only an
        // "Architecture: all" package; apt's "any" and "native" name the
        // installed package apt acts on, which the package tool then gets:
        // "any" is read as the bare name is.
        {PackageFamily::debian, "zarni-web:i386", "absent", {}},
        {PackageFamily::debian, "zarni-web:all", "absent", {}},
        {PackageFamily::debian, "zarni-web:any", "installed zarni-web amd64 amd64", {}},
        {PackageFamily::debian, "zarni-web:native", "installed zarni-web amd64 amd64", {}},
        {PackageFamily::debian, "zarni-base:any", "installed zarni-base all all", {}},
        {PackageFamily::debian, "zarni-base:native", "installed zarni-base all all", {}},
        {PackageFamily::debian, "libonly:native", "absent", {}},
        {PackageFamily::debian, "libonly:any", "installed libonly i386 i386", {"libonly:amd64"}},
        // A name installed for foreign architectures only: one package that
        // apt takes for the bare name too is named to it with its
        // architecture; where apt reads the bare name as the native package a
        // source offers (libofr), or picks one of several by its own order of
        // architectures (libkwy), which dpkg refuses, the word is ambiguous.
        {PackageFamily::debian, "libonly", "installed libonly i386 i386", {"libonly:amd64"}},
        {PackageFamily::debian, "libofr", "ambiguous libofr:i386", {"libofr:amd64"}},
        {PackageFamily::debian, "libofr:any", "ambiguous libofr:i386", {"libofr:amd64"}},
        {PackageFamily::debian, "libofr:i386", "installed libofr i386 i386", {}},
        {PackageFamily::debian, "libkwy", "ambiguous libkwy:armhf libkwy:i386", {}},
        {PackageFamily::debian, "libkwy:any", "ambiguous libkwy:armhf libkwy:i386", {}},
        {PackageFamily::debian, "libkwy:armhf", "installed libkwy armhf armhf", {}},
        {PackageFamily::debian, "libkwy:native", "absent", {}},
        // A Multi-Arch: same name installed for two architectures, whichever
        // dpkg lists last: apt acts on the native one, and gets it named.
        {PackageFamily::debian, "libzarni", "installed libzarni amd64 amd64", {}},
        {PackageFamily::debian, "libkwx", "installed libkwx amd64 amd64", {}},
        {PackageFamily::debian, "libkwx:any", "installed libkwx amd64 amd64", {}},
        {PackageFamily::debian, "libkwx:native", "installed libkwx amd64 amd64", {}},
        {PackageFamily::debian, "libkwx:i386", "installed libkwx i386 i386", {}},
        {PackageFamily::debian, "zarni-base:all", "installed zarni-base all all", {}},
        {PackageFamily::debian, "zarni-base:amd64", "absent", {}},
        {PackageFamily::debian, "libzarni:i386", "installed libzarni i386 i386", {}},
        {PackageFamily::debian, "libzarni:armhf", "absent", {}},
        {PackageFamily::debian, "python3.11", "installed python3.11  amd64", {}},
        {PackageFamily::debian, "libstdc++6:amd64", "installed libstdc++6 amd64 amd64", {}},
        {PackageFamily::debian, "zarni-dns", "absent", {}},
        {PackageFamily::debian, "zarni-dns:amd64", "absent", {}},
        {PackageFamily::debian, "zarni-tools", "absent", {"zarni-tools"}},
        // A name by the grammar that nothing knows exactly: asked as it stands.
        {PackageFamily::debian, "zarni-we.", "unknown", {"zarni-we."}},
        {PackageFamily::debian, "zarni-web:;id", "unknown", {}},
        {PackageFamily::debian, "zarni-web:AMD64", "unknown", {}},
        {PackageFamily::debian, "zarni-web:", "unknown", {}},
        {PackageFamily::debian, ":amd64", "unknown", {}},
        {PackageFamily::debian, "zarni-*", "unknown", {}},
        {PackageFamily::debian, "zarni-we?", "unknown", {}},
        {PackageFamily::debian, "zarni-web.*", "unknown", {}},
        {PackageFamily::debian, "zarni-[w]eb", "unknown", {}},
        {PackageFamily::debian, "~nzarni", "unknown", {}},
        {PackageFamily::debian, "?name(zarni-web)", "unknown", {}},
        {PackageFamily::debian, "zarni-web^", "unknown", {}},
        {PackageFamily::debian, "Zarni-web", "unknown", {}},
        {PackageFamily::debian, "zarni-web/bookworm", "unknown", {}},
        {PackageFamily::debian, "zarni-web=1.1.0-1", "unknown", {}},
        {PackageFamily::debian, "-oAPT::Get::Simulate=true", "unknown", {}},
        {PackageFamily::debian, "zarni-web zarni-base", "unknown", {}},
        {PackageFamily::rpm, "zarni-web", "installed zarni-web  noarch", {}},
        {PackageFamily::rpm, "zarni-web.noarch", "installed zarni-web noarch noarch", {}},
        {PackageFamily::rpm, "zarni-web.x86_64", "absent", {"zarni-web.x86_64"}},
        {PackageFamily::rpm, "python3.11", "installed python3.11  x86_64", {}},
        {PackageFamily::rpm, "python3.11.x86_64", "installed python3.11 x86_64 x86_64", {}},
        {PackageFamily::rpm, "zarni-dns.noarch", "absent", {"zarni-dns.noarch"}},
        {PackageFamily::rpm, "zarni-tools", "absent", {"zarni-tools"}},
        // rpm's labels, as "rpm -qa" prints them and "rpm -e" takes them.
        {PackageFamily::rpm, "zarni-web-1.1.0", "installed zarni-web  noarch", {}},
        {PackageFamily::rpm, "zarni-web-1.1.0-1", "installed zarni-web  noarch", {}},
        {PackageFamily::rpm, "zarni-web-1.1.0-1.noarch", "installed zarni-web noarch noarch", {}},
        {PackageFamily::rpm, "zarni-web-1.1.0.noarch", "installed zarni-web noarch noarch", {}},
        {PackageFamily::rpm, "python3.11-3.11.7-1.x86_64", "installed python3.11 x86_64 x86_64", {}},
        {PackageFamily::rpm, "zarni-web-1.0-1", "absent", {"zarni-web-1.0-1"}},
        {PackageFamily::rpm, "zarni-web-1.1.0-2", "absent", {"zarni-web-1.1.0-2"}},
        {PackageFamily::rpm, "zarni-web-1.1.0-1.x86_64", "absent", {"zarni-web-1.1.0-1.x86_64"}},
        // One version of an install-only name that rpm holds at three: that
        // version alone, as "rpm -e" and "dnf remove" take the label; the
        // name alone takes them all.
        {PackageFamily::rpm, "opskmod-1.0-1", "installed opskmod  noarch =1.0-1", {}},
        {PackageFamily::rpm, "opskmod-2.0", "installed opskmod  noarch =2.0-1", {}},
        {PackageFamily::rpm, "opskmod-1.0-1.noarch", "installed opskmod noarch noarch =1.0-1", {}},
        {PackageFamily::rpm, "opskmod", "installed opskmod  noarch", {}},
        {PackageFamily::rpm, "opskmod.noarch", "installed opskmod noarch noarch", {}},
        {PackageFamily::rpm, "opskmod-4.0-1", "absent", {"opskmod-4.0-1"}},
        {PackageFamily::rpm, "zarni-web:noarch", "unknown", {}},
        {PackageFamily::rpm, "zarni-web:;id", "unknown", {}},
        {PackageFamily::rpm, "zarni-*", "unknown", {}},
        {PackageFamily::rpm, "zarni-we?", "unknown", {}},
        {PackageFamily::rpm, "zarni-web.*", "unknown", {}},
        {PackageFamily::rpm, "zarni-[w]eb", "unknown", {}},
        {PackageFamily::rpm, "~nzarni", "unknown", {}},
        {PackageFamily::rpm, "?name(zarni-web)", "unknown", {}},
        {PackageFamily::rpm, "-x", "unknown", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Repository repository;
        RecordedOffers offers;
        if (c.family == PackageFamily::debian) {
            fillDebian(repository, offers);
        } else {
            listed<RPMPackage>(repository, "zarni-web", "1.1.0-1", Package::typeSystem, "noarch");
            listed<RPMPackage>(repository, "python3.11", "3.11.7-1", Package::typeSystem, "x86_64");
            for (const char* version : {"1.0-1", "2.0-1", "3.0-1"})
                listed<RPMPackage>(repository, "opskmod", version, Package::typeSystem, "noarch");
            listed<RPMPackage>(repository, "zarni-dns", "1.1.0-1", Package::typeBuild, "noarch");
            offers.offered["zarni-tools"] =
                listed<RPMPackage>(repository, "zarni-offered-record", "1.0", Package::typeUpdates, "noarch");
        }
        const PackagesToRemove named({c.word}, c.family, repository, offers);
        EXPECT_EQ(sorted(named), c.expected);
        EXPECT_EQ(offers.asked, c.asked);
    }
}

// A word given again lands once in the list its first reading chose, and the
// offers are asked once: installed, ambiguous, absent and unknown words each
// given three times, among the others.
TEST(PackagesToRemove, AWordGivenAgainIsNamedOnce)
{
    Repository repository;
    RecordedOffers offers;
    fillDebian(repository, offers);
    const std::vector<std::string> once = {"zarni-web", "libkwy", "zarni-tools", "zarni-*", "libonly"};
    std::vector<std::string> words;
    for (int round = 0; round < 3; ++round) words.insert(words.end(), once.begin(), once.end());
    const PackagesToRemove named(words, PackageFamily::debian, repository, offers);
    std::vector<std::string> installed;
    for (const PackagesToRemove::Named& one : named.installed()) installed.push_back(one.word);
    EXPECT_THAT(installed, ::testing::ElementsAre("zarni-web", "libonly"));
    ASSERT_EQ(named.ambiguous().size(), 1u);
    EXPECT_EQ(named.ambiguous().front().word, "libkwy");
    EXPECT_THAT(named.absent(), ::testing::ElementsAre("zarni-tools"));
    EXPECT_THAT(named.unknown(), ::testing::ElementsAre("zarni-*"));
    EXPECT_THAT(offers.asked, ::testing::ElementsAre("zarni-tools", "libonly:amd64"));
}

// The architecture decision agrees with dpkg's own: dpkg-query finds an
// installed package for a "name:arch" word exactly where the word is read as
// naming the installed package.
TEST(PackagesToRemove, ArchitecturesAreMatchedAsDpkgMatchesThem)
{
    if (toolOnPath("dpkg-query").empty()) KW_SKIP_UNAVAILABLE("dpkg-query is the reference and is not installed");
    TempDir admin;
    ASSERT_FALSE(admin.path().empty());
    boost::filesystem::create_directories(admin.path() + "/info");
    {
        std::ofstream status(admin.path() + "/status");
        for (const DebInstalled& package : kDebInstalled)
            status << "Package: " << package.name << "\nStatus: install ok installed\nPriority: optional\n"
                   << "Architecture: " << package.arch << "\nMulti-Arch: " << package.multiArch
                   << "\nVersion: 1.1.0-1\nMaintainer: Zarni <packages@zarni.example>\nDescription: test\n\n";
        ASSERT_TRUE(status.good());
    }
    Repository repository;
    RecordedOffers offers;
    fillDebian(repository, offers);
    for (const char* name : {"zarni-web", "zarni-base", "libzarni", "libkwx", "python3.11", "zarni-dns"}) {
        // apt's own words "any" and "native" are no architecture of dpkg's.
        for (const char* arch : {"amd64", "i386", "all", "armhf"}) {
            const std::string word = std::string(name) + ":" + arch;
            SCOPED_TRACE(word);
            int status = -1;
            const std::string found = commandOutput("dpkg-query --admindir=" + shellQuote(admin.path()) +
                                                        " -W -f='${Package}:${Architecture}\\n' " + shellQuote(word) +
                                                        " 2>/dev/null",
                                                    &status);
            const PackagesToRemove named({word}, PackageFamily::debian, repository, offers);
            EXPECT_EQ(!named.installed().empty(), !found.empty()) << "dpkg-query: " << found;
        }
    }
}

