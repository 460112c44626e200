/*
 * Tests `Opsys`, which describes an operating system by name, vendor, version, architecture and
 * environment. `opsys_detect` reads release files under a given root, either a fixture tree from
 * the test data or a temporary one. Name and arch agree with `uname` whatever the tree holds. The
 * static `override*` strings replace detected fields process-wide, so the fixture clears them
 * around each test. The remaining tests cover the detection shared by default-constructed objects,
 * vendor families, strict and loose `match`, and printing.
 */
#include "common/Opsys.h"

#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/common/Unavailable.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {

// Fixture trees live in the "opsys" folder of the test data directory, one folder per case named
// as in the tables below.
std::string fixture(const std::string& name) { return testpaths::testDataDirectory() + "/opsys/" + name; }

// Fails the test if the command exits nonzero and returns its output up to the first newline, or
// all of it when there is none.
std::string firstLineOf(const std::string& command)
{
    int status = 0;
    std::string line = commandOutput(command, &status);
    EXPECT_EQ(status, 0) << command;
    return line.substr(0, line.find('\n'));
}

// Clears the process-wide override texts around a test.
class OpsysOverrides : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    // Clearing again afterwards keeps a test that stopped midway from leaking overrides into later
    // tests in the same process.
    void TearDown() override { clear(); }
    static void clear()
    {
        Opsys::overrideName.clear();
        Opsys::overrideVendor.clear();
        Opsys::overrideVersion.clear();
        Opsys::overrideArch.clear();
        Opsys::overrideEnvironment.clear();
    }
};

// Each fixture gives vendor, version and environment, while name and arch must equal what `uname`
// reports on the machine running the test. RedHat versions gain an "el" or "es" prefix ("el8.6",
// "es5.11"), CentOS keeps all three parts ("7.9.2009"), and a tree with no release files gives
// empty fields.
TEST_F(OpsysOverrides, FixtureTrees)
{
    struct Case {
        const char* tree;
        const char* vendor;
        const char* version;
        const char* environment;
    } cases[] = {
        {"ubuntu", "Ubuntu", "20.04", ""},
        {"debian-lsb-id-only", "Debian", "10.13", ""},
        {"redhat", "RedHat", "el8.6", ""},
        {"centos", "CentOS", "7.9.2009", ""},
        {"almalinux", "AlmaLinux", "9.3", ""},
        {"rocky", "Rocky", "9.3", ""},
        {"cloudlinux", "CloudLinux", "8.9", ""},
        {"cloudlinux-redhat-release-only", "CloudLinux", "7.9", ""},
        {"oracle", "Oracle", "8.9", ""},
        {"cellvanti-container", "CQLinux", "7.9", "cq"},
        {"container-envid-zero", "CentOS", "7.9.2009", ""},
        {"enterprise-server", "RedHat", "es5.11", ""},
        {"unnumbered-release", "RedHat", "", ""},
        {"no-release-files", "", "", ""},
    };
    // Read once outside the loop, since no fixture changes them.
    const std::string name = firstLineOf("uname -s");
    const std::string arch = firstLineOf("uname -m");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        const Opsys::opsys_detect detected(fixture(c.tree));
        EXPECT_EQ(detected.vendor, c.vendor);
        EXPECT_EQ(detected.version, c.version);
        EXPECT_EQ(detected.environment, c.environment);
        EXPECT_EQ(detected.name, name);
        EXPECT_EQ(detected.arch, arch);
    }
}

TEST_F(OpsysOverrides, DetectionIsLogged)
{
    CapturedLog log(2);
    const Opsys::opsys_detect detected(fixture("cellvanti-container"));
    // Detection writes exactly one log line with all five fields in this order, even when the
    // environment is "cq".
    EXPECT_EQ(log.text(), "Got OS name " + detected.name + ", vendor CQLinux, version 7.9, arch " + detected.arch +
                              ", environment cq\n");
}

// Overrides apply field by field. With only the environment set, the vendor is still read from the
// tree, and that environment override still holds for the second detection.
TEST_F(OpsysOverrides, OverridesReplaceDetectedFields)
{
    Opsys::overrideEnvironment = "dedicated";
    const Opsys::opsys_detect dedicated(fixture("cellvanti-container"));
    EXPECT_EQ(dedicated.environment, "dedicated");
    EXPECT_EQ(dedicated.vendor, "CQLinux");

    Opsys::overrideName = "Linux";
    Opsys::overrideVendor = "Ubuntu";
    Opsys::overrideVersion = "22.04";
    Opsys::overrideArch = "aarch64";
    const Opsys::opsys_detect all(fixture("redhat"));
    EXPECT_EQ(all.name, "Linux");
    EXPECT_EQ(all.vendor, "Ubuntu");
    EXPECT_EQ(all.version, "22.04");
    EXPECT_EQ(all.arch, "aarch64");
    EXPECT_EQ(all.environment, "dedicated");
}

// Default-constructed objects share one detected description through `rep()`. Any override set
// after the first detection in the process is ignored.
TEST_F(OpsysOverrides, RunningSystemIsDetectedOnce)
{
    const Opsys first;
    Opsys::overrideVendor = "Changed";  // too late: the system is already known
    const Opsys second;
    EXPECT_EQ(&first.rep(), &second.rep());
    EXPECT_EQ(second.vendor(), first.vendor());
    EXPECT_NE(second.vendor(), "Changed");
}

TEST(Opsys, RunningSystemAgreesWithTheSystemTools)
{
    struct stat info;
    // Runs only where /etc/debian_version exists and /etc/lsb-release does not, since a host with
    // lsb-release can report another vendor.
    if (::stat("/etc/lsb-release", &info) == 0 || ::stat("/etc/debian_version", &info) != 0)
        KW_SKIP_UNAVAILABLE("this check reads /etc/debian_version; the fixture trees cover other systems");
    const Opsys running;
    EXPECT_EQ(running.vendor(), "Debian");
    EXPECT_EQ(running.version(), firstLineOf("grep -oE '[0-9.]+' /etc/debian_version | head -n 1"));
    EXPECT_EQ(running.name(), firstLineOf("uname -s"));
    EXPECT_EQ(running.arch(), firstLineOf("uname -m"));
    EXPECT_TRUE(running.isDebian());
    EXPECT_FALSE(running.isRedHat());
}

// Families come from the exact vendor text, case included: "debian" and "REDHAT" belong to none,
// and Oracle is in neither family.
TEST(Opsys, Families)
{
    struct Case {
        const char* vendor;
        bool debian;
        bool redhat;
    } cases[] = {
        {"Debian", true, false},     {"Ubuntu", true, false},    {"CentOS", false, true},
        {"RedHat", false, true},     {"CloudLinux", false, true}, {"CQLinux", false, true},
        {"AlmaLinux", false, true},  {"Rocky", false, true},     {"Oracle", false, false},
        {"debian", false, false},    {"REDHAT", false, false},   {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vendor);
        const Opsys system("Linux", c.vendor, "1", "x86_64", "");
        EXPECT_EQ(system.isDebian(), c.debian);
        EXPECT_EQ(system.isRedHat(), c.redhat);
    }
}

// `match(running, false)` is strict and `match(running, true)` loose. RedHat, Debian and CentOS
// accept a required major version against a longer running one, while Ubuntu and Oracle need it
// exact. For Microsoft only the text before the dash counts. An older i386–i686 build matches
// newer hardware, never the reverse. Empty fields on either side pass only loosely.
TEST(Opsys, MatchTable)
{
    struct System {
        const char* name;
        const char* vendor;
        const char* version;
        const char* arch;
    };
    struct Case {
        const char* label;
        System required;
        System running;
        bool strict;
        bool loose;
    } cases[] = {
        {"identical", {"Linux", "Debian", "12", "x86_64"}, {"Linux", "Debian", "12", "x86_64"}, true, true},
        {"RedHat major version", {"Linux", "RedHat", "8", "x86_64"}, {"Linux", "RedHat", "8.6", "x86_64"}, true, true},
        {"Debian major version", {"Linux", "Debian", "10", "x86_64"}, {"Linux", "Debian", "10.13", "x86_64"}, true,
         true},
        {"CentOS major version", {"Linux", "CentOS", "7", "x86_64"}, {"Linux", "CentOS", "7.9.2009", "x86_64"}, true,
         true},
        {"Debian other major", {"Linux", "Debian", "11", "x86_64"}, {"Linux", "Debian", "12.5", "x86_64"}, false,
         false},
        {"Ubuntu needs the exact version", {"Linux", "Ubuntu", "20", "x86_64"}, {"Linux", "Ubuntu", "20.04", "x86_64"},
         false, false},
        {"Oracle needs the exact version", {"Linux", "Oracle", "8", "x86_64"}, {"Linux", "Oracle", "8.9", "x86_64"},
         false, false},
        {"Microsoft before the dash", {"Windows", "Microsoft", "6.1-x86", ""}, {"Windows", "Microsoft", "6.1-x64", ""},
         true, true},
        {"other vendor", {"Linux", "Debian", "12", "x86_64"}, {"Linux", "Ubuntu", "12", "x86_64"}, false, false},
        {"other name", {"FreeBSD", "Debian", "12", "x86_64"}, {"Linux", "Debian", "12", "x86_64"}, false, false},
        {"i386 build on i686", {"Linux", "RedHat", "8", "i386"}, {"Linux", "RedHat", "8", "i686"}, true, true},
        {"i586 build on i686", {"Linux", "RedHat", "8", "i586"}, {"Linux", "RedHat", "8", "i686"}, true, true},
        {"i486 build on i586", {"Linux", "RedHat", "8", "i486"}, {"Linux", "RedHat", "8", "i586"}, true, true},
        {"i686 build on i586", {"Linux", "RedHat", "8", "i686"}, {"Linux", "RedHat", "8", "i586"}, false, false},
        {"i686 build on i386", {"Linux", "RedHat", "8", "i686"}, {"Linux", "RedHat", "8", "i386"}, false, false},
        {"x86_64 build on i686", {"Linux", "RedHat", "8", "x86_64"}, {"Linux", "RedHat", "8", "i686"}, false, false},
        {"empty required fields", {"", "", "", ""}, {"Linux", "Debian", "12", "x86_64"}, false, true},
        {"empty running fields", {"Linux", "Ubuntu", "22.04", "x86_64"}, {"", "", "", ""}, false, true},
        {"empty required version only", {"Linux", "Ubuntu", "", "x86_64"}, {"Linux", "Ubuntu", "22.04", "x86_64"},
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The required side carries environment "cq" and the running side none, yet "identical"
        // matches both ways, so the environment does not enter `match`.
        const Opsys required(c.required.name, c.required.vendor, c.required.version, c.required.arch, "cq");
        const Opsys running(c.running.name, c.running.vendor, c.running.version, c.running.arch, "");
        EXPECT_EQ(required.match(running, false), c.strict);
        EXPECT_EQ(required.match(running, true), c.loose);
    }
}

// The release files of the RPM family's real lines as they are read, and a
// catalogue build that must match each strictly and one that must not: an
// enterprise line's version is read with "el" in front, so a build names
// "el9" for it, while the rebuilds carry their own vendor and a plain version.
TEST(Opsys, RealRpmFamilyReleaseLines)
{
    struct Build {
        const char* vendor;
        const char* version;
    };
    const struct Case {
        const char* file;
        const char* line;
        const char* vendor;
        const char* version;
        Build matching;
        Build notMatching;
    } cases[] = {
        {"redhat-release", "Red Hat Enterprise Linux Server release 7.9 (Maipo)", "RedHat", "el7.9", {"RedHat", "el7"},
         {"RedHat", "7"}},
        {"redhat-release", "Red Hat Enterprise Linux release 8.10 (Ootpa)", "RedHat", "el8.10", {"RedHat", "el8"},
         {"RedHat", "el9"}},
        {"redhat-release", "Red Hat Enterprise Linux release 9.4 (Plow)", "RedHat", "el9.4", {"RedHat", "el9"},
         {"RedHat", "9"}},
        {"almalinux-release", "AlmaLinux release 9.4 (Seafoam Ocelot)", "AlmaLinux", "9.4", {"AlmaLinux", "9"},
         {"RedHat", "el9"}},
        {"rocky-release", "Rocky Linux release 9.4 (Blue Onyx)", "Rocky", "9.4", {"Rocky", "9"}, {"Rocky", "8"}},
        {"redhat-release", "CentOS Stream release 9", "CentOS", "9", {"CentOS", "9"}, {"RedHat", "9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh root per case keeps one case's release file from being read in the next.
        TempDir root;
        // The rebuilds keep a redhat-release beside their own file.
        writeFileWithDirectories(root.path() + "/etc/redhat-release", std::string(c.line) + "\n");
        // For RedHat and CentOS lines this is the same redhat-release path, written again with the
        // same content.
        writeFileWithDirectories(root.path() + "/etc/" + c.file, std::string(c.line) + "\n");
        const Opsys::opsys_detect detected(root.path());
        EXPECT_EQ(detected.vendor, c.vendor);
        EXPECT_EQ(detected.version, c.version);
        const Opsys running("Linux", detected.vendor, detected.version, "x86_64", "");
        // "RedHat 7" fails against "el7.9", and "RedHat el9" fails against AlmaLinux "9.4", so
        // both vendor and the "el" prefix must agree.
        EXPECT_TRUE(Opsys("Linux", c.matching.vendor, c.matching.version, "x86_64", "").match(running, false));
        EXPECT_FALSE(Opsys("Linux", c.notMatching.vendor, c.notMatching.version, "x86_64", "").match(running, false));
    }
}

// `operator<<` quotes vendor, name, version and arch in that order. `rep().print` writes the same
// and, for environment "cq", adds " under cq".
TEST(Opsys, Description)
{
    std::ostringstream plain;
    plain << Opsys("Linux", "Debian", "12.11", "x86_64", "");
    EXPECT_EQ(plain.str(), "'Debian' 'Linux' '12.11' 'x86_64'");

    std::ostringstream container;
    Opsys("Linux", "CQLinux", "7.9", "x86_64", "cq").rep().print(container);
    EXPECT_EQ(container.str(), "'CQLinux' 'Linux' '7.9' 'x86_64' under cq");
}

}  // namespace
