/*
 * Checks SourceSysRPM, which fills a Repository from an rpm package database, against what rpm
 * itself reports. One database holding three small packages is built once per run with rpmbuild.
 * Each fixture test points PATH at the test programs and KW_TEST_RPM_DBPATH at that database.
 * Tests compare the reader's names, arches, versions and provides with rpm's query output. They
 * check that readFull replaces the readBrief records in place and writes the cache file anew with
 * mode 0600. Failures and stderr warnings are driven through KW_TEST_RPM_EXIT and
 * KW_TEST_RPM_REAL, usually after a readBrief.
 */
#include "common/packages/SourceSysRPM.h"

#include "common/Lock.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/error.h"
#include "common/packages/DependencyFile.h"
#include "common/packages/Package.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/PlantedFiles.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/common/TestPaths.h"
#include "tests/common/packages/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Three small noarch packages: alpha (with an epoch, virtual provides, a
// requirement, a conflict, an obsolete, a file, a link and a directory) and
// beta from one build recipe, gamma from another; beta and gamma both hold
// /opt/kwtest/shared.txt with different content.
const char* const mainRecipe = R"(Name: kwtest-alpha
Version: 1.2
Release: 3
Epoch: 2
Summary: kitwright reader test
License: MIT
BuildArch: noarch
Provides: kwtest-cap = 4.5
Provides: kwtest-plain
Requires: kwtest-beta >= 1.0
Conflicts: kwtest-old < 1.0
Obsoletes: kwtest-ancient < 3
%description
test
%package -n kwtest-beta
Summary: kitwright reader test
%description -n kwtest-beta
test
%install
mkdir -p %{buildroot}/opt/kwtest
echo alpha > %{buildroot}/opt/kwtest/alpha.txt
ln -s alpha.txt %{buildroot}/opt/kwtest/alpha.link
echo beta > %{buildroot}/opt/kwtest/shared.txt
%files
%dir /opt/kwtest
/opt/kwtest/alpha.txt
/opt/kwtest/alpha.link
%files -n kwtest-beta
/opt/kwtest/shared.txt
)";

// A separate recipe lets gamma's shared.txt clash with beta's, which is why the install below
// needs --replacefiles.
const char* const otherRecipe = R"(Name: kwtest-gamma
Version: 0.9
Release: 1
Summary: kitwright reader test
License: MIT
BuildArch: noarch
%description
test
%install
mkdir -p %{buildroot}/opt/kwtest
echo gamma > %{buildroot}/opt/kwtest/shared.txt
%files
/opt/kwtest/shared.txt
)";

// Returns false if the file cannot be opened or written; the stream state after the insertion
// covers both cases.
bool writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out);
}

// Uses the dependency's own print, so comparisons see the same text form rpm's query gives, such
// as "kwtest-beta >= 1.0".
std::string printed(const DependencyPtr& dependency)
{
    std::ostringstream out;
    dependency->print(out);
    return out.str();
}

std::vector<std::string> printedAll(const std::vector<DependencyPtr>& list)
{
    std::vector<std::string> texts;
    for (const DependencyPtr& dependency : list) texts.push_back(printed(dependency));
    return texts;
}

// Splits on newlines. A trailing newline adds no empty last element, and empty text gives an empty
// vector.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) result.push_back(line);
    return result;
}

// The test database with the three packages, built once per run of the test
// program (rpmbuild takes seconds per recipe) and only read by the tests.
struct BuiltDatabase {
    // The TempDir lives as long as the static, so the database stays in place for every test in
    // the run.
    TempDir dir;
    std::string path;     // empty when it could not be built
    std::string failure;  // why not, for the test that needs it
};

const BuiltDatabase& builtDatabase()
{
    // The first caller builds and every later caller gets the same result, success or failure.
    // rpmbuild therefore runs at most once, and each test reports the same failure text.
    static BuiltDatabase built;
    static bool tried = false;
    if (tried) return built;
    tried = true;
    const std::string top = built.dir.path() + "/top";
    const std::string database = built.dir.path() + "/db";
    // Both directories and both recipe files must exist before rpmbuild runs; any failure here
    // leaves path empty.
    if (::mkdir(database.c_str(), 0700) != 0 || ::mkdir(top.c_str(), 0700) != 0 ||
        !writeText(top + "/main.recipe", mainRecipe) || !writeText(top + "/other.recipe", otherRecipe)) {
        built.failure = "cannot prepare " + built.dir.path();
        return built;
    }
    // _topdir keeps SOURCES, BUILD and RPMS inside the temp directory. _build_id_links none keeps
    // build-id link entries out of the packages' file lists.
    const std::string build = "rpmbuild --quiet --define '_topdir " + top + "' --define '_build_id_links none' -bb ";
    for (const char* recipe : {"/main.recipe", "/other.recipe"}) {
        int status = -1;
        // stderr is folded into the captured output so that a failed build carries rpmbuild's own
        // messages into failure.
        const std::string output = commandOutput(build + top + recipe + " 2>&1", &status);
        if (status != 0) {
            built.failure = output;
            return built;
        }
    }
    int status = -1;
    // --justdb records the packages without putting their files on the system. --nodeps lets
    // alpha's requirement on beta go unchecked. --replacefiles lets beta and gamma both claim
    // shared.txt. The glob takes every noarch package built above.
    const std::string output = commandOutput("rpm --initdb --dbpath " + database + " && rpm -i --dbpath " +
                                                 database + " --nodeps --justdb --replacefiles " + top +
                                                 "/RPMS/noarch/*.rpm 2>&1",
                                             &status);
    if (status != 0) {
        built.failure = output;
        return built;
    }
    // path is set only after every step succeeded, so a non-empty path means a complete database.
    built.path = database;
    return built;
}

// The shared test database, read through the rpm stand-in of tests/bin.
class RpmDatabase : public ReaderTest {
protected:
    void SetUp() override
    {
        // The base SetUp may skip; its skip must be honoured before anything else runs.
        ReaderTest::SetUp();
        if (IsSkipped()) return;
        // The tools are checked before builtDatabase, which runs both of them.
        KW_SKIP_WITHOUT_TOOL("rpm");
        KW_SKIP_WITHOUT_TOOL("rpmbuild");
        const BuiltDatabase& built = builtDatabase();
        // Fails the test with rpmbuild's or rpm's output when the shared build did not succeed.
        ASSERT_FALSE(built.path.empty()) << built.failure;
        database = built.path;
        // The cache path lies in this test's own directory, so each test starts without a cache
        // file.
        cacheFile = dir.path() + "/system_packages.cache";
        // Both overrides are held as members so they stay in force for the whole test body.
        path = std::make_unique<ScopedEnvironment>("PATH", pathWithTestPrograms());
        dbpath = std::make_unique<ScopedEnvironment>("KW_TEST_RPM_DBPATH", database);
    }

    // rpm's own answer to a query format, on the test database.
    std::string query(const std::string& format, const std::string& package = std::string()) const
    {
        int status = -1;
        // Calls /usr/bin/rpm by absolute path with --dbpath, bypassing the PATH set in SetUp, so
        // expected values come straight from rpm. With no package given it queries all packages
        // with -qa. EXPECT rather than ASSERT is used because ASSERT cannot appear in a function
        // returning a value.
        const std::string output = commandOutput("/usr/bin/rpm --dbpath " + database + " -q" +
                                                     (package.empty() ? "a" : " " + package) + " --queryformat '" +
                                                     format + "'",
                                                 &status);
        EXPECT_EQ(status, 0);
        return output;
    }

    // Each installed package as "name arch [epoch:]version-release | provides".
    std::vector<std::string> rpmView() const
    {
        std::vector<std::string> view;
        // %|EPOCH?{...}| prints "epoch:" only for packages that have an epoch. The bracketed part
        // repeats once per provide, and each repeat ends in a comma.
        for (const std::string& line :
             lines(query(R"(%{NAME} %{ARCH} %|EPOCH?{%{EPOCH}:}|%{VERSION}-%{RELEASE} |[ %{PROVIDENAME} %{PROVIDEFLAGS:depflags} %{PROVIDEVERSION},]\n)"))) {
            // "a = 1," and "b  ," become " a = 1" and " b".
            std::string text;
            std::size_t start = 0;
            // The prefix keeps everything up to and including the bar, for example "kwtest-gamma
            // noarch 0.9-1 |", the same prefix readerView builds.
            const std::size_t bar = line.find('|');
            text = line.substr(0, bar + 1);
            std::vector<std::string> provides;
            start = bar + 1;
            for (;;) {
                const std::size_t comma = line.find(',', start);
                if (comma == std::string::npos) break;
                std::string provide = line.substr(start, comma - start);
                // Trims both ends. An all-space piece becomes empty: the first erase clears it,
                // and the second erases from position 0, which is a no-op.
                provide.erase(0, provide.find_first_not_of(' '));
                provide.erase(provide.find_last_not_of(' ') + 1);
                provides.push_back(provide);
                start = comma + 1;
            }
            // Sorting the provides within a line, and then the lines, makes the view independent
            // of the order rpm lists things in.
            std::sort(provides.begin(), provides.end());
            for (const std::string& provide : provides) text += " " + provide;
            view.push_back(text);
        }
        std::sort(view.begin(), view.end());
        return view;
    }

    // Builds the same line shape from the repository. File provides are dropped because
    // PROVIDENAME in rpm's query lists none. The version comes from Version::toString, which
    // writes "epoch:" only when an epoch was given.
    static std::vector<std::string> readerView(const Repository& repository)
    {
        std::vector<std::string> view;
        for (const Package* package : repository.getPackages()) {
            std::vector<std::string> provides;
            for (const DependencyPtr& provide : package->getProvides())
                if (!dynamic_cast<const DependencyFile*>(provide.get())) provides.push_back(printed(provide));
            std::sort(provides.begin(), provides.end());
            std::string text = std::string(package->getName()) + " " + package->getArch() + " " +
                               package->getVersion().toString() + " |";
            for (const std::string& provide : provides) text += " " + provide;
            view.push_back(text);
        }
        std::sort(view.begin(), view.end());
        return view;
    }

    const Package* installed(const Repository& repository, const char* name)
    {
        // The EXPECT reports a missing package by name. The pointer is returned either way.
        const Package* package = repository.findInstalled(name);
        EXPECT_NE(package, nullptr) << name;
        return package;
    }

    // Each test gets a fresh directory, which holds only the cache file.
    TempDir dir;
    std::string database;
    std::string cacheFile;
    std::unique_ptr<ScopedEnvironment> path;
    std::unique_ptr<ScopedEnvironment> dbpath;
};

TEST_F(RpmDatabase, BriefReadAgreesWithRpm)
{
    Repository repository;
    // Passing cacheFile keeps the reader away from the default cache path in /tmp.
    SourceSysRPM source(&repository, cacheFile);
    source.readBrief();

    EXPECT_EQ(readerView(repository), rpmView());
    // The three packages are alpha and beta from the main recipe and gamma from the other recipe.
    EXPECT_EQ(repository.getPackages().size(), 3u);
    for (const Package* package : repository.getPackages()) {
        SCOPED_TRACE(package->getName());
        // typeid on the dereferenced pointer checks the dynamic type, so a record of a subclass
        // would not pass.
        EXPECT_EQ(typeid(*package), typeid(RPMPackage));
        EXPECT_EQ(package->getType(), 's');
        EXPECT_EQ(package->getSource(), &source);
        EXPECT_TRUE(package->getRequires().empty());
        EXPECT_TRUE(package->getConflicts().empty());
        EXPECT_TRUE(package->getObsoletes().empty());
        EXPECT_NE(package->getInstallTime(), 0);
        EXPECT_NE(package->getBuildTime(), 0);
    }
    const Package* alpha = installed(repository, "kwtest-alpha");
    // A brief record's file name carries name, version and release but neither arch nor epoch,
    // unlike the full record's name checked in the next test.
    EXPECT_EQ(alpha->getFileName(), "system_installed_brief_kwtest-alpha-1.2-3.rpm");
    EXPECT_EQ(std::to_string(alpha->getInstallTime()), lines(query("%{INSTALLTIME}\\n", "kwtest-alpha")).at(0));
    EXPECT_EQ(std::to_string(alpha->getBuildTime()), lines(query("%{BUILDTIME}\\n", "kwtest-alpha")).at(0));
    EXPECT_FALSE(source.isFullRead());
    // No full read yet: no cache file.
    EXPECT_FALSE(std::ifstream(cacheFile).good());
    // After a brief read the shared progress step is check_system_packages; after a full read it
    // is read_system_packages.
    Progress::SharedStatus status;
    EXPECT_EQ(std::string(status.data().stepId), "check_system_packages");
}

TEST_F(RpmDatabase, FullReadCompletesTheBriefRecordsInPlace)
{
    CapturedLog log(1);
    Repository repository;
    SourceSysRPM source(&repository, cacheFile);
    source.readBrief();
    // Copies the pointer list before readFull so that the brief records can be compared, index by
    // index, with the records that replace them.
    const std::vector<Package*> brief = repository.getPackages();
    source.readFull();
    EXPECT_TRUE(source.isFullRead());

    // Every full record took its brief record's place; the brief records carry
    // the full lists.
    const std::vector<Package*>& full = repository.getPackages();
    ASSERT_EQ(full.size(), brief.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        SCOPED_TRACE(full[i]->getName());
        // Each full record is a new object, but it sits at its brief record's index and has the
        // same name.
        EXPECT_NE(full[i], brief[i]);
        EXPECT_EQ(full[i]->getName(), brief[i]->getName());
        EXPECT_EQ(full[i]->getSource(), &source);
        EXPECT_EQ(brief[i]->getProvides(), full[i]->getProvides());
        EXPECT_EQ(brief[i]->getRequires(), full[i]->getRequires());
    }
    EXPECT_EQ(readerView(repository), rpmView());

    const Package* alpha = installed(repository, "kwtest-alpha");
    // After the full read the file name also carries the arch, so alpha becomes
    // "system_installed_kwtest-alpha-1.2-3.noarch.rpm".
    EXPECT_EQ(alpha->getFileName(), "system_installed_kwtest-alpha-1.2-3.noarch.rpm");
    EXPECT_EQ(printedAll(alpha->getConflicts()), (std::vector<std::string>{"kwtest-old < 1.0"}));
    EXPECT_EQ(printedAll(alpha->getObsoletes()), (std::vector<std::string>{"kwtest-ancient < 3"}));
    // rpm's own "rpmlib(...)" requirements are not kept.
    EXPECT_EQ(printedAll(alpha->getRequires()), (std::vector<std::string>{"kwtest-beta >= 1.0"}));

    // The files, as rpm lists them, with their modes and digests or link targets.
    std::vector<std::string> files;
    // File provides are taken in getProvides order and compared with rpm's FILENAMES order. alpha
    // has three: the directory, alpha.txt and alpha.link.
    for (const DependencyPtr& provide : alpha->getProvides())
        if (const auto* file = dynamic_cast<const DependencyFile*>(provide.get()))
            files.push_back(file->toString() + " " + std::to_string(file->getMode()) + " " +
                            file->getDigestText());
    std::vector<std::string> expected;
    for (const std::string& line : lines(query("[%{FILENAMES}|%{FILEMODES}|%{FILEDIGESTS}|%{FILELINKTOS}\\n]",
                                               "kwtest-alpha"))) {
        // name|mode|digest|link: a digest is kept as its first 32 digits.
        std::istringstream fields(line);
        std::string name, mode, digest, link;
        std::getline(fields, name, '|');
        std::getline(fields, mode, '|');
        std::getline(fields, digest, '|');
        std::getline(fields, link);
        // FILEMODES prints decimal. A directory with mode 040755 shows as 16877, and masking with
        // S_IFMT gives S_IFDIR. Such an entry, like a link, is compared by its link text, which is
        // empty for a directory. Regular files are compared by digest.
        const bool regular = (std::stoi(mode) & S_IFMT) == S_IFREG;
        expected.push_back(name + " " + mode + " " + (regular ? digest.substr(0, 32) : link));
    }
    EXPECT_EQ(files, expected);
    EXPECT_EQ(files.size(), 3u);

    // The requires graph and the file conflict over shared.txt.
    const Package* beta = installed(repository, "kwtest-beta");
    const Package* gamma = installed(repository, "kwtest-gamma");
    // alpha depends on beta through its Requires line.
    EXPECT_TRUE(repository.dependsOn(alpha, beta));
    // beta and gamma conflict in both directions only through shared.txt. alpha and beta share no
    // file; alpha's own Conflicts names kwtest-old, which is not installed.
    EXPECT_TRUE(repository.isConflicting(beta, gamma));
    EXPECT_TRUE(repository.isConflicting(gamma, beta));
    EXPECT_FALSE(repository.isConflicting(alpha, beta));

    // The cache file holds exactly what rpm printed, readable by root only.
    const std::string command = SourceSysRPM::fullCommand();
    // The command must begin with "rpm ". substr(3) keeps the leading space and the arguments, so
    // the same query runs on /usr/bin/rpm with --dbpath put in front.
    ASSERT_EQ(command.rfind("rpm ", 0), 0u);
    int status = -1;
    const std::string rpmOutput = commandOutput("/usr/bin/rpm --dbpath " + database + command.substr(3), &status);
    ASSERT_EQ(status, 0);
    // The cache file matches rpm's output byte for byte.
    EXPECT_EQ(readFile(cacheFile), rpmOutput);
    struct stat info;
    ASSERT_EQ(::lstat(cacheFile.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // 07777 keeps only the permission bits; 0600 means owner read and write and nothing for anyone
    // else.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_NE(log.text().find("read cache file"), std::string::npos);
    Progress::SharedStatus shared;
    EXPECT_EQ(std::string(shared.data().stepId), "read_system_packages");
    EXPECT_EQ(std::string(shared.data().stepTitle), Messages::get("read_system_packages"));
}

TEST_F(RpmDatabase, TheCacheFileIsMadeAnewNeverThroughALink)
{
    // One case plants a symlink to a victim file at the cache path; the other leaves a stale
    // regular cache with a package named stale.
    const struct {
        const char* name;
        bool link;
    } cases[] = {{"a planted link", true}, {"an old copy", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string victim = dir.path() + "/victim";
        ASSERT_TRUE(writeText(victim, "precious\n"));
        ::unlink(cacheFile.c_str());
        if (c.link)
            ASSERT_EQ(::symlink(victim.c_str(), cacheFile.c_str()), 0);
        else
            ASSERT_TRUE(writeText(cacheFile, "F:stale\nN:stale\nV:1\nX:\n"));
        ::chmod(cacheFile.c_str(), 0644);

        Repository repository;
        SourceSysRPM source(&repository, cacheFile);
        source.readFull();
        // An unchanged victim shows the cache was not written through the link.
        EXPECT_EQ(readFile(victim), "precious\n");
        struct stat info;
        // lstat, not stat, so a symlink left at the path would be seen as a link rather than as
        // its target.
        ASSERT_EQ(::lstat(cacheFile.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        // No stale record means the packages came from rpm's fresh output, not from the old file.
        EXPECT_EQ(repository.findLatestByName("stale"), nullptr);
        EXPECT_NE(repository.findInstalled("kwtest-gamma"), nullptr);
    }
}

TEST_F(RpmDatabase, FailuresOfTheFullRead)
{
    const struct {
        const char* name;
        const char* exitCode;
        bool missingDirectory;
        // key names the message expected inside the error text for that case.
        const char* key;
    } cases[] = {
        {"rpm fails", "1", false, "err_exec_non_zero"},
        {"the cache file cannot be made", nullptr, true, "err_rpm_info_full_read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Repository repository;
        // A cache path under a directory that does not exist cannot be created.
        SourceSysRPM source(&repository, c.missingDirectory ? dir.path() + "/missing/file.cache" : cacheFile);
        source.readBrief();
        std::unique_ptr<ScopedEnvironment> exitCode;
        // Only the rpm-fails case sets KW_TEST_RPM_EXIT, which makes rpm end with status 1.
        if (c.exitCode) exitCode = std::make_unique<ScopedEnvironment>("KW_TEST_RPM_EXIT", c.exitCode);
        const std::string detail = Messages::get(c.key);
        // The text must start with the err_rpm_info_full line and contain the case's message up to
        // its first '%'. The rest of that message is filled in at run time; when it has no '%',
        // the whole message is used.
        expectError([&] { source.readFull(); }, {4, 1, 1, 2},
                    ::testing::AllOf(::testing::StartsWith(Messages::get("err_rpm_info_full") + "\n"),
                                     ::testing::HasSubstr(detail.substr(0, detail.find('%')))));
        EXPECT_FALSE(source.isFullRead());
        // The brief records stay.
        EXPECT_EQ(repository.getPackages().size(), 3u);
    }
}

// What rpm says on its standard error over the full read (a package path
// in its warnings) is logged as a warning, the run's secrets masked in it by
// value, the program's words exact; the read goes on.
TEST_F(RpmDatabase, RpmsWarningsOverTheFullReadShowTheRunsSecretsMasked)
{
    const std::string password = "Qs0plain9";
    // The secret is registered before the warning is produced, so the masking applies to rpm's
    // stderr.
    Secrets::ofRun().add(password);
    const std::string warning =
        "warning: /srv/" + password + "/zarni-web-1.0-1.noarch.rpm: Header V4 RSA/SHA256 Signature, key ID 1a2b3c4d: NOKEY";
    std::string shown = warning;
    // The expected log text is the warning with the secret replaced by "***".
    shown.replace(shown.find(password), password.size(), "***");
    // The real rpm under its own name, saying the warning first.
    const std::string real = dir.path() + "/real/rpm";
    // The script writes the warning to stderr and then execs /usr/bin/rpm with the same arguments,
    // so stdout still carries the real package list.
    writeFileWithDirectories(real, "#!/bin/sh\necho '" + warning + "' >&2\nexec /usr/bin/rpm \"$@\"\n");
    ASSERT_EQ(::chmod(real.c_str(), 0755), 0);
    const ScopedEnvironment saying("KW_TEST_RPM_REAL", real);
    Repository repository;
    SourceSysRPM source(&repository, cacheFile);
    source.readBrief();
    // Both captures start after readBrief, so they hold only what the full read logs.
    CapturedLog console(3);
    CapturedLogLines log(3);
    source.readFull();
    EXPECT_TRUE(source.isFullRead());
    EXPECT_THAT(log.text(), ::testing::HasSubstr("Warning: rpm: " + shown + "\n")) << log.text();
    // The secret must not appear anywhere in the log, not just in the warning line.
    EXPECT_THAT(log.text(), ::testing::Not(::testing::HasSubstr(password)));
}

TEST_F(RpmDatabase, AFailingBriefReadRaisesTheCommandError)
{
    // Status 3 makes the expected text read "Error 3 in execution of rpm".
    ScopedEnvironment exitCode("KW_TEST_RPM_EXIT", "3");
    Repository repository;
    SourceSysRPM source(&repository, cacheFile);
    // The block runs only if readBrief raised an error; otherwise expectError reports the missing
    // error itself.
    if (const auto failure = expectError([&] { source.readBrief(); })) {
        EXPECT_EQ(failure->errorClass(), 4);
        EXPECT_EQ(failure->retry(), 2);
        EXPECT_THAT(failure->text(), ::testing::HasSubstr("Error 3 in execution of rpm"));
    }
    // Even though the packages are in the repository, the brief read does not count as done.
    EXPECT_FALSE(source.isBriefRead());
    // Everything rpm printed was read first.
    EXPECT_EQ(repository.getPackages().size(), 3u);
}

// The real path in /tmp, in a private mount namespace with a /tmp of its own:
// whatever another user planted there is removed, never followed or read, and
// the installer's own file is used in place.
TEST_F(RpmDatabase, TheDefaultCacheFileInAPrivateTmp)
{
    // Copied so the lambda, which runs inside the namespace, can capture it by reference.
    const std::string databaseDir = database;
    for (const Plant& plant : plants()) {
        SCOPED_TRACE(plant.name);
        const int result = runInPrivateMountNamespace([&databaseDir, &plant]() -> int {
            // Opened inside the namespace, so that it can be mounted again below
            // the new /tmp that hides it.
            const int database = ::open(databaseDir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (database < 0) return 10;
            // The stand-in rpm lives in the source tree, which may itself lie below /tmp.
            const std::string testPrograms = testpaths::sourceDirectory() + "/tests/bin";
            const int programs = ::open(testPrograms.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (programs < 0) return 10;
            // Failure to mount a fresh /tmp is the signal for the caller to skip rather than fail.
            if (!mountEmptyDirectory("/tmp", "mode=1777")) return kNamespaceRefused;
            // Each distinct return value names the step that failed, so a nonzero result points to
            // the place it broke.
            if (::mkdir("/tmp/db", 0700) != 0 || ::mkdir("/tmp/bin", 0700) != 0) return 11;
            const std::string databaseSource = "/proc/self/fd/" + std::to_string(database);
            const std::string programsSource = "/proc/self/fd/" + std::to_string(programs);
            if (::mount(databaseSource.c_str(), "/tmp/db", nullptr, MS_BIND, nullptr) != 0 ||
                ::mount(programsSource.c_str(), "/tmp/bin", nullptr, MS_BIND, nullptr) != 0)
                return 12;
            ::setenv("KW_TEST_RPM_DBPATH", "/tmp/db", 1);
            ::setenv("PATH", "/tmp/bin:/usr/sbin:/usr/bin:/sbin:/bin", 1);
            // Points the lock file into the new /tmp as well, so the run touches nothing outside
            // the namespace.
            Lock::setFilePath("/tmp/kvo-installer.lock");
            if (!makeVictim()) return 13;
            const std::string path = SourceSysRPM::cacheFilePath;
            // The default cache path must be this fixed name in /tmp; plants target exactly that
            // path.
            if (path != "/tmp/kitwright_system_packages.cache") return 14;
            struct stat before;
            {
                // The plant is made as plant.user. The block ends the planter before the read, and
                // before records the planted inode.
                LingeringProcess planter(plant.user, [&] { return plant.make(path); });
                if (!planter.done() || ::lstat(path.c_str(), &before) != 0) return 14;
            }

            Repository repository;
            // Built without a cache path, so the reader uses cacheFilePath.
            SourceSysRPM reader(&repository);
            try {
                reader.readFull();
            } catch (const error& failure) {
                // Prints the error text so the test log shows why the read failed.
                std::fprintf(stderr, "%s", failure.text().c_str());
                return 15;
            }
            if (!victimIntact()) return 16;
            struct stat info;
            // The cache must be a regular file owned by root with mode 0600 and a single link. A
            // planted hard link would raise st_nlink above 1.
            if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != 0 ||
                (info.st_mode & 07777) != 0600 || info.st_nlink != 1)
                return 17;
            // The inode stays the same only for plants that are kept in place; every other plant
            // must be replaced by a new file.
            if ((info.st_ino == before.st_ino) != plant.keepsInode) return 18;
            const std::string cache = readFile(path);
            // The file must hold the fresh rpm output, which names gamma, and nothing from a
            // planted stale copy.
            if (cache.find("N:kwtest-gamma\n") == std::string::npos || cache.find("stale") != std::string::npos)
                return 19;
            if (repository.findLatestByName("stale")) return 20;
            return repository.findInstalled("kwtest-alpha") ? 0 : 21;
        });
        if (result == kNamespaceRefused) KW_SKIP_UNAVAILABLE("a private mount namespace with its own /tmp is not allowed here");
        EXPECT_EQ(result, 0);
    }
}

}  // namespace
