#include "common/RunDirectory.h"

#include "common/Command.h"
#include "common/ProgramCall.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// A process id that no process has: a child that has ended and been reaped.
pid_t goneProcessId()
{
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

// The directories below a test parent, put back to the system's at the end.
class RunDirectoryScene {
public:
    RunDirectoryScene() { RunDirectory::setParent(parent.path()); }
    ~RunDirectoryScene()
    {
        RunDirectory::close();
        RunDirectory::setParent("/tmp");
    }
    RunDirectoryScene(const RunDirectoryScene&) = delete;
    RunDirectoryScene& operator=(const RunDirectoryScene&) = delete;

    std::string of(const std::string& name) const { return parent.path() + "/" + name; }

    TempDir parent;
};

}  // namespace

// A killed run's directory (its process is gone) goes at the next start, with
// what is in it; a running process's and names of other kinds stay. The run's
// own is private, is the commands' TMPDIR, and goes with the run.
TEST(RunDirectory, StaleDirectoriesGoAndTheRunsOwnIsTheCommandsTemporaryDirectory)
{
    RunDirectoryScene scene;
    const std::string prefix = RunDirectory::namePrefix;
    const std::string stale = scene.of(prefix + std::to_string(goneProcessId()));
    const std::string running = scene.of(prefix + std::to_string(::getppid()));
    const std::string other = scene.of(prefix + "x1");
    for (const std::string& directory : {stale, running, other}) ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((stale + "/apt-key-gpghome.AbCdEf").c_str(), 0700), 0);
    std::ofstream(stale + "/gpg.public.key.AbCdEfGh") << "key\n";

    EXPECT_EQ(RunDirectory::path(), "/tmp") << "no run directory yet";
    RunDirectory::open();
    const std::string own = scene.of(prefix + std::to_string(::getpid()));
    EXPECT_EQ(RunDirectory::path(), own);
    EXPECT_FALSE(exists(stale));
    EXPECT_TRUE(exists(running));
    EXPECT_TRUE(exists(other));
    // apt's unprivileged helpers get a sub-directory of their own user's, which
    // they reach through a directory no one but root can list.
    const passwd* helper = ::getpwnam(RunDirectory::aptHelperUser);
    const bool aptDirectory = helper && ::geteuid() == 0;
    struct stat status {};
    ASSERT_EQ(::stat(own.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, aptDirectory ? 0711u : 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());
    if (aptDirectory) {
        EXPECT_EQ(RunDirectory::aptPath(), own + "/apt");
        ASSERT_EQ(::stat(RunDirectory::aptPath().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0700u);
        EXPECT_EQ(status.st_uid, helper->pw_uid);
    } else {
        EXPECT_EQ(RunDirectory::aptPath(), own);
    }

    std::ostringstream output;
    executeCommand("echo \"$TMPDIR\"", false, true, &output);
    EXPECT_EQ(output.str(), own + "\n");
    // A program given a TMPDIR of its own (apt-get's, for its helpers) reads
    // that one, the only one in its environment.
    std::ostringstream programOutput;
    ProgramCall printsTemporary("sh", {"-c", "env | grep -c '^TMPDIR='; echo \"$TMPDIR\""});
    printsTemporary.addVariable("TMPDIR=" + RunDirectory::aptPath());
    executeProgram(printsTemporary, false, true, &programOutput);
    EXPECT_EQ(programOutput.str(), "1\n" + RunDirectory::aptPath() + "\n");

    // A restart into another copy of the program keeps the process id: its
    // directory starts empty.
    std::ofstream(own + "/left") << "from before the restart\n";
    RunDirectory::open();
    EXPECT_FALSE(exists(own + "/left"));

    RunDirectory::close();
    EXPECT_FALSE(exists(own));
    EXPECT_EQ(RunDirectory::path(), "/tmp");
    EXPECT_EQ(RunDirectory::aptPath(), "/tmp");
}
