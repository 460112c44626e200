#include "common/RunDirectory.h"

#include "common/Log.h"
#include "common/error.h"

#include <boost/filesystem.hpp>

#include <dirent.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string& parentDirectory()
{
    static std::string parent = "/tmp";
    return parent;
}

// The opened directory and the process that made it; empty and 0 while none is open.
std::string& openedPath()
{
    static std::string path;
    return path;
}

pid_t& owner()
{
    static pid_t pid = 0;
    return pid;
}

// The opened directory's "apt" sub-directory; empty when it has none.
std::string& aptDirectory()
{
    static std::string path;
    return path;
}

std::string directoryOf(pid_t pid)
{
    return parentDirectory() + "/" + RunDirectory::namePrefix + std::to_string(pid);
}

// The process id a directory name carries, or 0 when the name is not one of ours.
pid_t processIdOf(const std::string& name)
{
    const std::string prefix = RunDirectory::namePrefix;
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) return 0;
    const std::string digits = name.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return 0;
    return static_cast<pid_t>(std::strtol(digits.c_str(), nullptr, 10));
}

bool processExists(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

void removeTree(const std::string& path)
{
    boost::system::error_code failure;
    boost::filesystem::remove_all(path, failure);
    if (failure) Log(1, true) << "Warning: unable to remove " << path << ": " << failure.message();
}

error creationFailure(const std::string& path)
{
    const int code = errno;
    error failure(4, 1, 1, 2);
    failure << "Unable to create the temporary directory " << path << ": " << std::strerror(code);
    return failure;
}

// Makes the sub-directory of apt's unprivileged helpers in `path` and opens
// `path` to traversal; nothing where that user is unknown or the run cannot
// give a directory away. Returns the sub-directory, or "".
std::string makeAptDirectory(const std::string& path)
{
    const passwd* helper = ::getpwnam(RunDirectory::aptHelperUser);
    if (!helper || ::geteuid() != 0) return std::string();
    const std::string apt = path + "/" + RunDirectory::aptDirectoryName;
    if (::mkdir(apt.c_str(), 0700) != 0 || ::chown(apt.c_str(), helper->pw_uid, helper->pw_gid) != 0 ||
        ::chmod(path.c_str(), 0711) != 0)
        throw creationFailure(apt);
    return apt;
}

}  // namespace

void RunDirectory::setParent(const std::string& directory) { parentDirectory() = directory; }

void RunDirectory::removeStale()
{
    std::vector<std::string> stale;
    if (DIR* directory = ::opendir(parentDirectory().c_str())) {
        while (const dirent* entry = ::readdir(directory)) {
            const pid_t pid = processIdOf(entry->d_name);
            if (pid > 0 && pid != ::getpid() && !processExists(pid))
                stale.push_back(parentDirectory() + "/" + entry->d_name);
        }
        ::closedir(directory);
    }
    for (const std::string& path : stale) {
        Log(2, true) << "Removing the temporary directory of an earlier run: " << path;
        removeTree(path);
    }
}

void RunDirectory::open()
{
    removeStale();
    const std::string path = directoryOf(::getpid());
    removeTree(path);
    if (::mkdir(path.c_str(), 0700) != 0) throw creationFailure(path);
    openedPath() = path;
    owner() = ::getpid();
    aptDirectory() = makeAptDirectory(path);
    Log(3, true) << "DEBUG: temporary files of this run go to " << path;
}

bool RunDirectory::isOpen() { return !openedPath().empty(); }

std::string RunDirectory::path() { return isOpen() ? openedPath() : std::string("/tmp"); }

std::string RunDirectory::aptPath() { return isOpen() && !aptDirectory().empty() ? aptDirectory() : path(); }

void RunDirectory::close()
{
    if (!isOpen() || owner() != ::getpid()) return;
    removeTree(openedPath());
    openedPath().clear();
    aptDirectory().clear();
    owner() = 0;
}
