/*
 * Opens one log per run. openLogFile ensures the log directory exists and is private, then picks
 * the shared file or a per-run name built from the start time. For a per-run file it first prunes
 * older per-run files through cleanupSeparateLogs, so the new file completes the kept count, and
 * finally hands the path to Log with the truncate option.
 */
#include "installer/process/LogFile.h"

#include "common/Log.h"
#include "common/error.h"
#include "common/fileops.h"
#include "installer/options/Options.h"

#include <sys/stat.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

void openLogFile(std::time_t startTime)
{
    // A second call, once a file is open, changes nothing.
    if (!Log::fileName().empty()) return;
    const Options& options = Options::getInstance();
    // A completion answer is asked on every Tab: it leaves no trace.
    if (options.isCompletion()) return;

    const std::string dir = logfile::directory;
    boost::system::error_code ignored;
    // A failure to check the directory counts as "not a directory", so creating it is tried.
    if (!boost::filesystem::is_directory(dir, ignored) && !fileops::create_directory(dir)) {
        error failure(2, 1, 1, 3);
        failure << "Unable to create directory: " << dir;
        throw failure;
    }
    // The log holds the command line and the system's state: for root only.
    if (::chmod(dir.c_str(), 0700) != 0) {
        const std::string reason = std::strerror(errno);
        error failure(4, 1, 1, 2);
        failure << "Unable to make the log directory " << dir << " private: " << reason;
        throw failure;
    }

    std::string name = logfile::sharedName;
    if (options.separateLogs) {
        // A negative stored-log count becomes 0, which prunes nothing. Pruning runs before the new
        // file exists, which is why only keep - 1 old files survive.
        cleanupSeparateLogs(dir, logfile::separatePrefix, static_cast<unsigned>(std::max(0, options.maxStoredSeparateLogs)));
        std::tm local = {};
        ::localtime_r(&startTime, &local);
        char buffer[64];
        // strftime returns 0 when the name does not fit the buffer.
        if (std::strftime(buffer, sizeof buffer, logfile::separatePattern, &local) == 0) throw KW_INTERNAL_ERROR();
        name = buffer;
    }
    Log::openFile(dir + "/" + name, options.truncateLog);
}

int cleanupSeparateLogs(const std::string& dir, const std::string& prefix, unsigned keep)
{
    namespace fs = boost::filesystem;
    boost::system::error_code failure;
    if (!fs::is_directory(dir, failure)) {
        Log(2, true) << "Cleanup of separated log files failed. Expected logs directory not found at: " << dir;
        return -1;
    }

    std::vector<std::string> paths;
    // Only names that begin with the prefix are collected; shorter names never match.
    for (fs::directory_iterator entry(dir, failure), end; !failure && entry != end; entry.increment(failure)) {
        if (entry->path().filename().string().compare(0, prefix.size(), prefix) == 0)
            paths.push_back(entry->path().string());
    }
    // An unreadable directory prunes nothing and still returns 0, unlike a missing one.
    if (failure) {
        Log(1, true) << "Warning: cannot read the log directory " << dir << ": " << failure.message();
        return 0;
    }

    // keep - 1 in unsigned arithmetic: keep 0 never prunes.
    if (keep - 1 >= paths.size()) return 0;
    // The names sort by their time: newest first.
    std::sort(paths.begin(), paths.end(), std::greater<std::string>());
    // With keep 3 and five files, indices 2 to 4 are removed, leaving two plus the new file.
    for (std::size_t i = keep - 1; i < paths.size(); ++i) {
        fs::remove(paths[i], failure);
        if (failure)
            Log(1, true) << "Warning: cannot remove the old log file " << paths[i] << ": " << failure.message();
        else
            Log(3, true) << "DEBUG: removed the old log file " << paths[i];
    }
    return 0;
}
