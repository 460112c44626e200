/*
 * Exercises the file helpers against real temporary directories. It covers the existence and kind
 * tests with their log lines, removal, copying, and whole-file replacement with their owner and
 * mode rules. It also covers directory and empty-file creation, the stdio file guard, whole-line
 * search, and the pure path-string helpers. Error texts are compared with catalogue messages
 * formatted by key, with the system's error wording as the last argument, and log output is
 * compared through CapturedLog. The tests that change process state keep the change contained:
 * Umask restores the mask at scope exit, and the size-limit test runs in a death-test child. The
 * ownership cases call chown on other ids, so they need a process allowed to change owners.
 */
#include "common/fileops.h"

#include "common/Messages.h"
#include "common/error.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/CommandOutput.h"
#include "tests/common/ErrorExpectations.h"
#include "tests/common/TempDir.h"

#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <boost/format.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Returns the permission bits including set-id and sticky, or 0 when stat fails; 0 is distinct
// from every mode the tests expect.
mode_t modeOf(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// Formats a two-argument catalogue message, typically a path and the system's error text.
std::string format(const char* key, const std::string& a, const std::string& b)
{
    return (Messages::format(key) % a % b).str();
}

// Sets the process umask for one test and puts the old one back.
class Umask {
public:
    // umask returns the previous mask, which is saved so the destructor restores it even when an
    // ASSERT ends the test early.
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }

private:
    mode_t previous_;
};

TEST(Fileops, ExistsLooksOnlyAtLocalPaths)
{
    TempDir dir;
    const std::string file = dir.path() + "/present";
    writeFile(file, "x");
    // logTail is what the log line carries right after the path; the ftp and http forms are
    // reported as not local even though the rest names a present file, while the https form is
    // looked up as an ordinary, absent path.
    struct Case {
        std::string path;
        bool expected;
        std::string logTail;
    } cases[] = {
        {file, true, " - yes"},
        {dir.path(), true, " - yes"},
        {dir.path() + "/absent", false, " - no"},
        {"ftp://" + file, false, "no (not local)"},
        {"http://" + file, false, "no (not local)"},
        {"https://kitwright.invalid/x", false, " - no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A fresh capture per case, so each expectation sees exactly the one line that exists()
        // logs.
        CapturedLog log;
        EXPECT_EQ(fileops::exists(c.path), c.expected);
        EXPECT_EQ(log.text(), "fileops::exists: " + c.path + c.logTail + "\n");
    }
}

TEST(Fileops, KindTests)
{
    TempDir dir;
    const std::string fifo = dir.path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string file = dir.path() + "/file";
    writeFile(file, "x");
    struct Case {
        std::string path;
        bool isFile;
        bool isDirectory;
    } cases[] = {
        {file, true, false},      {fifo, true, false},   {"/dev/null", true, false},
        {dir.path(), false, true}, {dir.path() + "/missing", false, false},
        {file + "/below-a-file", false, false},
    };
    // is_file is true for non-directory entries such as a FIFO and /dev/null, not only regular
    // files; a path below a plain file is neither kind and does not throw.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fileops::is_file(c.path), c.isFile);
        EXPECT_EQ(fileops::is_directory(c.path), c.isDirectory);
    }
    // The file holds the single byte "x".
    EXPECT_EQ(fileops::file_size(file), 1u);
}

TEST(Fileops, FailingStatusQueries)
{
    // A name longer than the system allows is neither absent nor present: the
    // kind tests log and say no, the existence test lets the error through.
    const std::string tooLong = "/tmp/" + std::string(300, 'n');
    CapturedLog log;
    EXPECT_FALSE(fileops::is_file(tooLong));
    EXPECT_FALSE(fileops::is_directory(tooLong));
    for (const char* operation : {"is_file", "is_directory"})
        EXPECT_NE(log.text().find(std::string("fileops::") + operation + ": " + tooLong + ": File name too long\n"),
                  std::string::npos)
            << operation << "\n" << log.text();
    EXPECT_THROW(fileops::exists(tooLong), boost::filesystem::filesystem_error);
}

TEST(Fileops, RemoveTakesFilesLinksAndEmptyDirectories)
{
    TempDir dir;
    const std::string file = dir.path() + "/file";
    const std::string link = dir.path() + "/dangling";
    const std::string empty = dir.path() + "/empty";
    writeFile(file, "x");
    // The link's target does not exist, so the link itself must be removed; lstat is used below so
    // that the check tests the link and does not follow it.
    ASSERT_EQ(::symlink("/nonexistent/target", link.c_str()), 0);
    ASSERT_EQ(::mkdir(empty.c_str(), 0755), 0);

    // A missing path is included: remove logs its line and returns without raising.
    for (const std::string& path : {file, link, empty, dir.path() + "/missing"}) {
        SCOPED_TRACE(path);
        CapturedLog log;
        fileops::remove(path);
        EXPECT_EQ(log.text(), "fileops::remove(" + path + ")\n");
        struct stat info;
        EXPECT_NE(::lstat(path.c_str(), &info), 0);
    }
}

TEST(Fileops, RemoveOfANonEmptyDirectoryFails)
{
    TempDir dir;
    writeFile(dir.path() + "/inside", "x");
    // Failing to remove the directory is reported with err_rmfile2 and the system text, with codes
    // 4, 1, 1, 2.
    expectError([&] { fileops::remove(dir.path()); }, {4, 1, 1, 2},
                format("err_rmfile2", dir.path(), "Directory not empty") + "\n");
}

TEST(Fileops, CopyReplacesTheTarget)
{
    TempDir dir;
    Umask mask(022);
    std::string content;
    // 200000 bytes of the values 0 to 250 repeating, a content that a truncated or shifted copy
    // would not reproduce.
    for (int i = 0; i < 200000; ++i) content += static_cast<char>(i % 251);
    const std::string from = dir.path() + "/from";
    const std::string to = dir.path() + "/to";
    writeFile(from, content);
    writeFile(to, "old content");
    ASSERT_EQ(::chmod(to.c_str(), 0600), 0);

    fileops::copy_file(from, to);
    EXPECT_EQ(readFile(to), content);
    // The replaced file keeps its mode.
    EXPECT_EQ(modeOf(to), 0600u);

    const std::string emptyDirectory = dir.path() + "/was-a-directory";
    ASSERT_EQ(::mkdir(emptyDirectory.c_str(), 0755), 0);
    // An empty directory at the target is replaced by a regular file holding the content.
    fileops::copy_file(from, emptyDirectory);
    EXPECT_EQ(readFile(emptyDirectory), content);

    const std::string synced = dir.path() + "/synced";
    // copy_file_synced returns 0 on success.
    EXPECT_EQ(fileops::copy_file_synced(from, synced), 0);
    EXPECT_EQ(readFile(synced), content);

    // Nothing but the copies is left behind.
    EXPECT_EQ(commandOutput("ls -A '" + dir.path() + "'"), "from\nsynced\nto\nwas-a-directory\n");
}

// Owner and mode after a copy, as cp leaves them: a replaced file keeps its
// owner and mode, a new file gets the source's permission bits less the umask.
TEST(Fileops, CopyKeepsOwnerAndModeAsCpDoes)
{
    TempDir dir;
    Umask mask(022);
    const struct Case {
        const char* name;
        mode_t source;
        bool targetExists;
        uid_t targetOwner;
        mode_t targetMode;
    } cases[] = {
        {"new target of an executable", 0755, false, 0, 0},
        {"new target of a private file", 0600, false, 0, 0},
        {"new target of a set-user-id program", 04755, false, 0, 0},
        {"new target of a read-only file", 0444, false, 0, 0},
        {"another user's file", 0755, true, 65534, 0640},
        {"root's private file", 0644, true, 0, 0600},
        {"a set-user-id program of another user", 0644, true, 65534, 04711},
    };
    // Each case runs plain and synced, and the same setup is repeated for cp so the two results
    // can be compared directly.
    for (const Case& c : cases) {
        for (bool synced : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (synced ? ", synced" : ""));
            const std::string from = dir.path() + "/from";
            const std::string ours = dir.path() + "/ours";
            const std::string theirs = dir.path() + "/theirs";
            writeFile(from, "new content\n");
            ASSERT_EQ(::chmod(from.c_str(), c.source), 0);
            // Both targets are removed first, so a case without a target really starts with none.
            for (const std::string& target : {ours, theirs}) {
                ::unlink(target.c_str());
                if (!c.targetExists) continue;
                writeFile(target, "old content\n");
                // Owner and group are both set to targetOwner, which needs the right to give files
                // away.
                ASSERT_EQ(::chown(target.c_str(), c.targetOwner, c.targetOwner), 0);
                ASSERT_EQ(::chmod(target.c_str(), c.targetMode), 0);
            }
            if (synced)
                fileops::copy_file_synced(from, ours);
            else
                fileops::copy_file(from, ours);
            int status = -1;
            // cp is the reference, and its exit status must be 0.
            commandOutput("cp '" + from + "' '" + theirs + "'", &status);
            ASSERT_EQ(status, 0);

            EXPECT_EQ(readFile(ours), "new content\n");
            struct stat mine, cp;
            ASSERT_EQ(::lstat(ours.c_str(), &mine), 0);
            ASSERT_EQ(::lstat(theirs.c_str(), &cp), 0);
            // The permission bits including set-id, the owner and the group must all match what cp
            // left.
            EXPECT_EQ(mine.st_mode & 07777, cp.st_mode & 07777);
            EXPECT_EQ(mine.st_uid, cp.st_uid);
            EXPECT_EQ(mine.st_gid, cp.st_gid);
            // Beyond matching cp, the owner is checked outright: an existing target keeps its
            // owner, and a new one belongs to the effective user.
            EXPECT_EQ(mine.st_uid, c.targetExists ? c.targetOwner : ::geteuid());
        }
    }
}

TEST(Fileops, CopyFailuresInTheOperatorsWords)
{
    TempDir dir;
    const std::string from = dir.path() + "/from";
    writeFile(from, "x");
    const std::string fullDirectory = dir.path() + "/full";
    ASSERT_EQ(::mkdir(fullDirectory.c_str(), 0755), 0);
    writeFile(fullDirectory + "/inside", "x");
    const std::string missing = dir.path() + "/missing";

    struct Case {
        const char* name;
        std::string from;
        std::string to;
        std::string text;
    } cases[] = {
        {"missing source", missing, dir.path() + "/to", (Messages::format("err_copy1") % missing).str()},
        {"source is a directory", dir.path(), dir.path() + "/to",
         format("err_copy2", dir.path(), dir.path())},
        {"target is a non-empty directory", from, fullDirectory,
         format("err_rmfile2", fullDirectory, "Directory not empty")},
    };
    // Each failure has its own key: err_copy1 names only the source, err_copy2 names the directory
    // twice, and err_rmfile2 reports the target directory that could not be removed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectError([&] { fileops::copy_file(c.from, c.to); }, {4, 1, 1, 2}, c.text + "\n");
    }
    // The failed copy leaves the non-empty directory's contents untouched.
    EXPECT_EQ(readFile(fullDirectory + "/inside"), "x");
}

// A write that the system refuses half-way (here the file size limit) fails the
// copy with the operator's text and leaves the old target whole. Run in a child
// that ends by _Exit, past every destructor: `directory` is the test's own.
void copyPastTheSizeLimit(const std::string& directory, bool synced)
{
    const std::string from = directory + "/from";
    const std::string to = directory + "/to";
    // The 100000-byte source is far past the 4096-byte limit set below.
    writeFile(from, std::string(100000, 'n'));
    writeFile(to, "old");
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, an over-limit write fails with an error instead of killing the child.
    // Each check below exits with its own code, so a failing run shows which check failed.
    struct rlimit limit = {4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(10);
    try {
        if (synced)
            fileops::copy_file_synced(from, to);
        else
            fileops::copy_file(from, to);
        // Reaching this point means the copy did not throw.
        std::_Exit(11);
    } catch (const error& e) {
        if (e.text() != format("err_filewrite2", to, "File too large") + "\n") std::_Exit(12);
        // This write failure carries retry code 2 and class 4.
        if (e.retry() != 2 || e.errorClass() != 4) std::_Exit(13);
    }
    if (readFile(to) != "old") std::_Exit(14);
    // Nothing but the source and the old target may remain in the directory.
    if (commandOutput("ls -A '" + directory + "'") != "from\nto\n") std::_Exit(15);
    std::_Exit(0);
}

TEST(FileopsDeathTest, FailedWritesLeaveTheOldTarget)
{
    for (const bool synced : {false, true}) {
        // A fresh directory per run; EXPECT_EXIT runs the body in a child, so the size limit and
        // the ignored signal never reach the test process.
        const TempDir dir;
        EXPECT_EXIT(copyPastTheSizeLimit(dir.path(), synced), ::testing::ExitedWithCode(0), "");
    }
}

TEST(Fileops, CreateDirectoryMakesEveryMissingParent)
{
    TempDir dir;
    // A umask of 0 means the 0755 checked below is the mode create_directory itself uses, not one
    // reduced by the umask.
    Umask mask(0);
    // Doubled and trailing slashes are accepted, and all three levels are made.
    const std::string path = dir.path() + "/a//b/c/";
    EXPECT_TRUE(fileops::create_directory(path));
    for (const char* made : {"/a", "/a/b", "/a/b/c"}) {
        SCOPED_TRACE(made);
        EXPECT_TRUE(fileops::is_directory(dir.path() + made));
        EXPECT_EQ(modeOf(dir.path() + made), 0755u);
    }
    // The call returns false when the directory already exists, and also when a file holds the
    // name; in that case the file is left as it was.
    EXPECT_FALSE(fileops::create_directory(dir.path() + "/a/b"));

    const std::string file = dir.path() + "/file";
    writeFile(file, "x");
    EXPECT_FALSE(fileops::create_directory(file));
    EXPECT_EQ(readFile(file), "x");
}

TEST(Fileops, CreateDirectoryBelowAFileFails)
{
    TempDir dir;
    const std::string file = dir.path() + "/file";
    writeFile(file, "x");
    const std::string path = file + "/sub/deeper";
    CapturedLog log(1);
    expectError([&] { fileops::create_directory(path); }, {4, 1, 1, 2},
                format("err_mkdir", path, "File exists") + "\n");
    // The log names the component that could not be made, here the file, while the error text
    // names the whole requested path.
    EXPECT_EQ(log.text(), "Can't create directory " + path + ": error in create " + file + ": File exists\n");
}

TEST(Fileops, CreateEmptyFile)
{
    TempDir dir;
    // A umask of 0, so the 0600 below is the mode the call asks for.
    Umask mask(0);
    const std::string fresh = dir.path() + "/fresh";
    EXPECT_EQ(fileops::create_empty_file(fresh), 0);
    EXPECT_EQ(modeOf(fresh), 0600u);
    EXPECT_EQ(readFile(fresh), "");

    const std::string full = dir.path() + "/full";
    writeFile(full, "content");
    // An existing file is truncated to empty, and the call still returns 0.
    EXPECT_EQ(fileops::create_empty_file(full), 0);
    EXPECT_EQ(readFile(full), "");

    const std::string impossible = dir.path() + "/missing/file";
    // A missing parent fails with retry code 2, where most other failures in these tests carry 1.
    expectError([&] { fileops::create_empty_file(impossible); }, {4, 2, 1, 2},
                format("err_filewrite1", impossible, "No such file or directory") + "\n");
}

TEST(Fileops, ReplaceFileWritesWholeFilesOnly)
{
    TempDir dir;
    Umask mask(022);
    const std::string path = dir.path() + "/options.ini";
    writeFile(path, "old");
    fileops::replace_file(path, "new content\n");
    EXPECT_EQ(readFile(path), "new content\n");
    EXPECT_EQ(modeOf(path), 0644u);
    // Nothing but the target is left in the directory after the replace.
    EXPECT_EQ(commandOutput("ls -A '" + dir.path() + "'"), "options.ini\n");

    const std::string impossible = dir.path() + "/missing/options.ini";
    // Only the text is checked here, not the codes.
    if (const auto e = expectError([&] { fileops::replace_file(impossible, "x"); })) {
        EXPECT_EQ(e->text(), format("err_filewrite1", impossible, "No such file or directory") + "\n");
    }
}

// A replaced file keeps its owner and mode, as after a copy; a new one gets the
// mode asked for less the umask.
TEST(Fileops, ReplaceFileKeepsTheOwnerAndModeOfTheFileItReplaces)
{
    TempDir dir;
    Umask mask(022);
    const struct Case {
        const char* name;
        bool targetExists;
        uid_t targetOwner;
        mode_t targetMode;
        mode_t asked;
        mode_t expectedMode;
    } cases[] = {
        {"new file", false, 0, 0, 0666, 0644},
        {"new private file", false, 0, 0, 0600, 0600},
        {"another user's file", true, 65534, 0640, 0666, 0640},
        {"root's private file", true, 0, 0600, 0666, 0600},
        {"a readable file asked private", true, 0, 0644, 0600, 0644},
        {"a set-group-id file of another user", true, 65534, 02750, 0666, 02750},
    };
    // asked is the mode passed to replace_file. A new file gets asked less the 022 umask (0666
    // gives 0644, 0600 gives 0600). An existing file keeps its old mode, even when asked is
    // narrower or the old mode has a set-id bit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first lets each case start from its own state.
        const std::string path = dir.path() + "/settings.xml";
        ::unlink(path.c_str());
        if (c.targetExists) {
            writeFile(path, "old content\n");
            ASSERT_EQ(::chown(path.c_str(), c.targetOwner, c.targetOwner), 0);
            ASSERT_EQ(::chmod(path.c_str(), c.targetMode), 0);
        }
        fileops::replace_file(path, "new content\n", c.asked);
        EXPECT_EQ(readFile(path), "new content\n");
        struct stat info;
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.expectedMode);
        EXPECT_EQ(info.st_uid, c.targetExists ? c.targetOwner : ::geteuid());
        // The group follows the same rule: an existing file keeps its group, and a new one gets
        // the effective group.
        EXPECT_EQ(info.st_gid, c.targetExists ? c.targetOwner : ::getegid());
    }
}

TEST(Fileops, StdioFileOpenFailuresNameTheDirection)
{
    TempDir dir;
    const std::string missing = dir.path() + "/missing/file";
    struct Case {
        const char* mode;
        const char* key;
    } cases[] = {{"r", "err_fileread1"}, {"a+", "err_fileread1"}, {"w", "err_filewrite1"}};
    // "a+" both reads and writes, yet its open failure uses the read key; only "w" uses the write
    // key.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        expectError([&] { fileops::StdioFile file(missing, c.mode); }, {4, 1, 1, 2},
                    format(c.key, missing, "No such file or directory") + "\n");
    }
}

TEST(Fileops, StdioFileReportsAFailedClose)
{
    TempDir dir;
    const std::string path = dir.path() + "/written";
    // The descriptor is closed behind the stream's back, so flushing its buffer
    // on close fails: data would be lost, and the guard says so.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(descriptor, 0);
    const auto closeFailure = expectError([&] {
        // The guard takes an existing descriptor plus the path used in messages; closing the
        // descriptor underneath makes the flush of the buffered text fail in the guard's
        // destructor.
        fileops::StdioFile file(descriptor, path, "w");
        std::fputs("buffered", file.get());
        ::close(descriptor);
    });
    if (closeFailure) {
        EXPECT_EQ(closeFailure->text(), format("err_filewrite2", path, "Bad file descriptor") + "\n");
    }

    // While another exception is on its way, the close failure is only logged.
    const int second = ::open(path.c_str(), O_WRONLY, 0600);
    ASSERT_GE(second, 0);
    CapturedLog log(1);
    try {
        fileops::StdioFile file(second, path, "w");
        std::fputs("buffered", file.get());
        ::close(second);
        // The exception caught must be this one, not one raised by the guard while unwinding.
        throw std::runtime_error("first failure");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first failure");
    }
    EXPECT_NE(log.text().find(format("err_filewrite2", path, "Bad file descriptor")), std::string::npos)
        << log.text();
}

TEST(Fileops, FileContainsLineComparesTrimmedWholeLines)
{
    TempDir dir;
    const std::string path = dir.path() + "/list";
    // The last line has no newline and still counts. The long line of 5000 "g" followed by "gamma"
    // matches only in full.
    writeFile(path, "alpha\n  beta  \n" + std::string(5000, 'g') + "gamma\n\tdelta");
    struct Case {
        std::string line;
        bool expected;
    } cases[] = {
        {"alpha", true},   {"  alpha ", true},  {"beta", true},   {"delta", true},
        {"gamma", false},  {std::string(4000, 'g'), false},     {"alp", false},
        {std::string(5000, 'g') + "gamma", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 20));
        // Lines match after trimming spaces and tabs at both ends, on the file's side and the
        // searched side, so "  alpha " and the tab-led "delta" are found; a prefix such as "alp"
        // or 4000 "g" is not.
        EXPECT_EQ(fileContainsLine(path, c.line), c.expected);
    }
    // A missing file raises an error rather than returning false.
    EXPECT_THROW(fileContainsLine(dir.path() + "/missing", "x"), error);
}

TEST(Fileops, PathSplittingTable)
{
    struct Case {
        const char* path;
        const char* base;
        const char* dir;
    } cases[] = {
        {"/usr/lib/file.so", "file.so", "/usr/lib"},
        {"file", "file", ""},
        {"/", "", ""},
        {"/top", "top", ""},
        {"dir/", "", "dir"},
        {"a//b", "b", "a/"},
        {"", "", ""},
    };
    // basename agrees with filename, and dirname with parent_path, on every row; the parent of a
    // root-level name is empty rather than "/", and "a//b" keeps one slash in its directory part.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fileops::basename(c.path), c.base);
        EXPECT_EQ(fileops::filename(c.path), c.base);
        EXPECT_EQ(fileops::dirname(c.path), c.dir);
        EXPECT_EQ(fileops::parent_path(c.path), c.dir);
    }
}

TEST(Fileops, TrailingCharacterTable)
{
    struct Case {
        const char* text;
        const char* stripped;
        const char* ensured;
    } cases[] = {
        {"", "", "/"}, {"/", "", "/"}, {"///", "", "///"}, {"a/b//", "a/b", "a/b//"}, {"a", "a", "a/"},
    };
    // strip_trailing removes every trailing slash, even down to an empty string; ensure_trailing
    // adds one only when none is present, so "///" and "a/b//" stay as they are.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string stripped = c.text;
        fileops::strip_trailing(stripped, '/');
        EXPECT_EQ(stripped, c.stripped);
        std::string ensured = c.text;
        fileops::ensure_trailing(ensured, '/');
        EXPECT_EQ(ensured, c.ensured);
    }
}

// "." and empty components name nothing; what is absolute or keeps a ".."
// leaves the directory ("-" stands for no result).
TEST(Fileops, ConfinedPathTable)
{
    const struct Case {
        const char* path;
        const char* confined;
    } cases[] = {
        {"RPMS/x.rpm", "RPMS/x.rpm"}, {".", ""}, {"", ""}, {"./RPMS", "RPMS"}, {"a//b/./c/", "a/b/c"},
        {"a/.", "a"}, {"...", "..."}, {".hidden/x", ".hidden/x"}, {"..", "-"}, {"a/../b", "-"},
        {"./..", "-"}, {"a/..", "-"}, {"/etc/passwd", "-"}, {"/", "-"}, {"..x/y", "..x/y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // "..." and "..x" are ordinary names; a component that is exactly ".." rejects the path
        // even where it would end up inside, as in "a/..".
        const std::optional<std::string> confined = fileops::confinedPath(c.path);
        EXPECT_EQ(confined ? *confined : std::string("-"), c.confined);
    }
}

TEST(Fileops, HomeDirectoryComesFromTheUserDatabase)
{
    int status = 0;
    // The expected home directory is read from the passwd database for the current uid, and the
    // trailing newline is dropped below.
    std::string expected = commandOutput("getent passwd \"$(id -u)\" | cut -d: -f6", &status);
    ASSERT_EQ(status, 0);
    while (!expected.empty() && expected.back() == '\n') expected.pop_back();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(get_home_dir(), expected);
    // A second call must give the same result as the first.
    EXPECT_EQ(get_home_dir(), expected);
}

}  // namespace
