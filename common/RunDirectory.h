#pragma once

#include <string>

// The run's one private directory for temporary files: "kitwright-run." and the
// process id below "/tmp" (mode 0700). The installer's own temporary files go
// there, and the commands it waits for get it as "TMPDIR", so that what they
// leave (a key tool's gpg home, a package tool's configuration copy) is in it
// too. The run removes it on its ordinary ways out; a run that was killed
// leaves it, and the next run removes it at its start: the directory of a
// process id that no process has any more is stale.
//
// apt runs its download and verify helpers as the unprivileged user "_apt",
// and they fall back to "/tmp" for a TMPDIR that user cannot use. Where that
// user exists (and the run is root's), the directory holds a sub-directory
// "apt" that the user owns (mode 0700) for apt-get's TMPDIR, and the directory
// itself is mode 0711: the user can reach its own sub-directory but, like
// every other user, list nothing.
//
// Process-wide; opened by the process that holds the installer lock, on the
// main thread, before any other thread starts.
class RunDirectory {
public:
    static constexpr const char* namePrefix = "kitwright-run.";
    static constexpr const char* aptHelperUser = "_apt";
    static constexpr const char* aptDirectoryName = "apt";

    // Removes the stale directories, then makes this process's own. One left by
    // this very process id (the program restarted into another copy of itself
    // keeps its id) is emptied first. Raises error (4,1,1,2) when it cannot be
    // made.
    static void open();
    // This process's directory; "/tmp" while none is open.
    static std::string path();
    // The TMPDIR for apt-get: the "apt" sub-directory where there is one, else path().
    static std::string aptPath();
    static bool isOpen();
    // Removes the directory with everything in it, from the process that made
    // it only (a forked child that never executed another program must not).
    // Never raises; what cannot be removed is logged.
    static void close();

    // Removes every directory of the naming scheme whose process id is gone.
    static void removeStale();

    // Where the directories are made; tests give their own.
    static void setParent(const std::string& directory);
};
