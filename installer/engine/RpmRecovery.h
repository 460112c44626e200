#pragma once

#include "common/error.h"

#include <string>
#include <vector>

// What an RPM transaction that was cut off (a power loss, a kill) or failed
// half-way (a failing %preun of the old version) leaves behind: rpm holds the
// new and the old version of a package at once. rpm keeps no other trace of an
// unfinished transaction, and the package tools then count the newer version as
// installed and have nothing left to do, so an installation completed over that
// state would be reported as done. Nothing is repaired automatically: removing
// an old version runs its scriptlets, which may be what failed, so the repair
// stays the operator's, named in the error.
//
// Versions of one name count together when their architectures are the same,
// or one is "noarch" and the other the machine's: rpm upgrades one into the
// other. Other architectures (multilib i686 beside x86_64) stand apart.
// Packages that are meant to be installed side by side (what provides a kind
// of the package tool's install-only set: kernels by default, and what the
// operator declared) and rpm's key records are not duplicates.
class RpmRecovery {
public:
    // The query whose lines `olderDuplicates` reads: name.arch, [epoch:]version-release,
    // the NEVRA and the provides of each installed package.
    static const char* const queryFormat;

    // The versions below the newest of each name that rpm holds more than
    // once (NEVRAs, in the order of the lines), and those of them that dnf's
    // own removal of duplicates leaves, which pairs versions of one
    // architecture only: no newer version of their architecture is installed.
    struct Duplicates {
        std::vector<std::string> older;
        std::vector<std::string> beyondTool;
    };

    // Duplicates in the query's lines, on a machine of architecture
    // `machineArch`, with the package tool's install-only kinds (provide names).
    static Duplicates olderDuplicates(const std::vector<std::string>& queryLines, const std::string& machineArch,
                                      const std::vector<std::string>& installOnly);
    // olderDuplicates of the installed packages, read from rpm, on this machine.
    static Duplicates installedOlderDuplicates(const std::vector<std::string>& installOnly);

    // The repair of the package tool ("dnf" or "yum"): dnf's own removal of
    // the older versions, and its removal by name of those that leaves; yum
    // has none of its own, and rpm removes them.
    static std::string removeDuplicatesCommand(const std::string& tool, const Duplicates& held);
    // The error (4,1,3,2) for the older versions: the package tool's repair,
    // and for the case where a failing %preun makes that fail, the rpm command
    // that removes them without it. "err_rpm_duplicates" when an earlier run of
    // the installer did not finish (`earlierRun`), else "err_rpm_duplicates_held".
    static error duplicates(const Duplicates& held, const std::string& tool, bool earlierRun);
    // When rpm holds duplicates: logs `situation` with them and raises
    // `duplicates`, changing nothing.
    static void refuseDuplicates(const std::string& situation, const std::string& tool,
                                 const std::vector<std::string>& installOnly, bool earlierRun);
};
