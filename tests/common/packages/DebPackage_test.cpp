/*
 * Tests DebPackage: its version is a DebVersion ordered by Debian rules, both it and a pointer to
 * it print as name-version.arch, and its dependencies also compare by Debian rules. When dpkg-deb
 * and dpkg are installed, the fixture builds a small .deb and renames it to a path full of shell
 * metacharacters. readInfo() on that file must fill in the control fields, the file time, the size
 * and the MD5. A missing file must raise an error and leave the package as it was.
 */
#include "common/packages/DebPackage.h"

#include "common/StringUtils.h"
#include "common/error.h"
#include "common/packages/DebVersion.h"
#include "common/packages/DependencyLogical.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/TempDir.h"
#include "tests/common/Unavailable.h"
#include "tests/common/packages/GeneratedVersions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>

namespace {

TEST(DebPackage, OrdersByDebianRules)
{
    const DebPackage package("foo", "1:2.3-4ubuntu1");
    EXPECT_EQ(typeid(package.getVersion()), typeid(DebVersion));
    EXPECT_LT(package.getVersion(), DebPackage("foo", "1:2.3-4ubuntu2").getVersion());
    // "~" ranks below the end of a string, so 2.3~rc1 is below 2.3.
    EXPECT_GT(package.getVersion(), DebPackage("foo", "1:2.3~rc1-1").getVersion());
}

// Written as every record is, of either family: name, "-" and the version,
// "." and the architecture ("all" too); scripts that read a dry run's list
// rely on the one form.
TEST(DebPackage, PrintsAsEveryRecord)
{
    const struct {
        const char* name;
        const char* version;
        const char* arch;
        const char* shown;
    } cases[] = {
        {"oldtool", "1.0", "all", "oldtool-1.0.all"},
        {"libkwx", "1.0-1", "i386", "libkwx-1.0-1.i386"},
        {"zarni-web", "1:1.1.0-1", "amd64", "zarni-web-1:1.1.0-1.amd64"},
        {"zarni-base", "1.1.0-1", "", "zarni-base-1.1.0-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // An empty architecture drops the trailing "." and its suffix, as the zarni-base case
        // shows.
        DebPackage package(c.name, c.version);
        package.setArchRaw(c.arch);
        std::ostringstream text;
        // The object and a pointer to it must print the same text.
        text << package << "|" << &package;
        EXPECT_EQ(text.str(), std::string(c.shown) + "|" + c.shown);
    }
}

TEST(DebPackage, DependenciesOrderByDebianRules)
{
    DebPackage package("foo", "1.0");
    package.addRequire("bar (>= 1.0+b1)");
    // The single requirement is expected to be a DependencyLogical, whose version is then checked.
    const auto* requirement = dynamic_cast<const DependencyLogical*>(package.getRequire(0).get());
    ASSERT_NE(requirement, nullptr);
    EXPECT_EQ(typeid(*requirement->getVersion()), typeid(DebVersion));
    EXPECT_EQ(typeid(*package.selfProvide()->getOwner()), typeid(DebPackage));
    // dpkg ranks "+" after letters; rpm would call the two equal.
    EXPECT_FALSE(package.createDependency("bar = 1.0b1")->intersects(package.getRequire(0)));
}

std::string md5sumOf(const std::string& path)
{
    int status = -1;
    // md5sum reads standard input, so its line starts with the 32-character hex digest whatever
    // the path looks like.
    const std::string line = commandOutput("md5sum < " + shellQuote(path), &status);
    EXPECT_EQ(status, 0);
    return line.substr(0, 32);
}

class DebPackageFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        KW_SKIP_WITHOUT_TOOL("dpkg-deb");
        KW_SKIP_WITHOUT_TOOL("dpkg");
        const std::string root = dir_.path() + "/root";
        ASSERT_EQ(::mkdir(root.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir((root + "/DEBIAN").c_str(), 0755), 0);
        // The indented description lines look like Version and Package fields; readInfo must not
        // take them for real fields.
        std::ofstream(root + "/DEBIAN/control")
            << "Package: foo\n"
               "Version: 1.0-1\n"
               "Architecture: all\n"
               "Maintainer: Nobody <nobody@example.invalid>\n"
               "Description: a package made by a test\n"
               " Version: 9.9\n"
               " Package: not-a-field\n";
        int status = -1;
        const std::string built = dir_.path() + "/built.deb";
        const std::string output = commandOutput("dpkg-deb --build " + root + " " + built + " 2>&1", &status);
        // Output includes stderr so that a failed build shows why.
        ASSERT_EQ(status, 0) << output;
        // Read only when the name reaches dpkg as one word, untouched by the shell.
        path_ = dir_.path() + "/it's a $(exit 3) `false` \"pkg\"; *.deb";
        // The build writes to a plain path first; only dpkg's later read uses the hostile name.
        ASSERT_EQ(std::rename(built.c_str(), path_.c_str()), 0);
    }

    TempDir dir_;
    std::string path_;
};

TEST_F(DebPackageFile, ReadInfoReadsTheControlDataAndTheFile)
{
    // These placeholder values must be replaced by what readInfo reads.
    DebPackage package("placeholder", "0");
    package.setFileName(path_);
    package.readInfo();
    EXPECT_STREQ(package.getName(), "foo");
    EXPECT_EQ(typeid(package.getVersion()), typeid(DebVersion));
    EXPECT_EQ(package.getVersion().toString(), "1.0-1");
    EXPECT_STREQ(package.getArch(), "all");

    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    // The install time is taken from the file's modification time.
    EXPECT_EQ(package.getInstallTime(), info.st_mtime);
    EXPECT_EQ(package.getSize(), info.st_size);
    EXPECT_EQ(package.getMD5String(), md5sumOf(path_));
    EXPECT_TRUE(package.matchesFileMD5(path_));
}

TEST_F(DebPackageFile, ReadInfoOfAMissingFileRaisesTheCommandsError)
{
    DebPackage package("placeholder", "0");
    package.setFileName(path_ + ".missing");
    CapturedLog log(0);
    if (const auto e = expectError([&] { package.readInfo(); })) expectCodes(*e, {4, 2, 2, 2});
    // After the failed read, the name and version are unchanged and the size stays 0.
    EXPECT_STREQ(package.getName(), "placeholder");
    EXPECT_EQ(package.getVersion().toString(), "0");
    EXPECT_EQ(package.getSize(), 0);
}

}  // namespace
