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
// Packages that are meant to be installed side by side (the package tool's
// default install-only kinds: kernels and what provides "installonlypkg(...)")
// and rpm's key records are not duplicates.
class RpmRecovery {
public:
    // The query whose lines `olderDuplicates` reads: name.arch, [epoch:]version-release,
    // the NEVRA and the provides of each installed package.
    static const char* const queryFormat;

    // The NEVRAs of every version below the newest of each name and
    // architecture that rpm holds more than once, in the order of the lines.
    static std::vector<std::string> olderDuplicates(const std::vector<std::string>& queryLines);
    // olderDuplicates of the installed packages, read from rpm.
    static std::vector<std::string> installedOlderDuplicates();

    // The repair of the package tool ("dnf" or "yum"): dnf's own removal of
    // the older versions; yum has none of its own, and rpm removes them.
    static std::string removeDuplicatesCommand(const std::string& tool, const std::vector<std::string>& older);
    // The error (4,1,3,2) "err_rpm_duplicates" for the older versions: the
    // package tool's repair, and for the case where a failing %preun makes
    // that fail, the rpm command that removes them without it.
    static error duplicates(const std::vector<std::string>& older, const std::string& tool);
    // When rpm holds duplicates: logs `situation` with them and raises
    // `duplicates`, changing nothing.
    static void refuseDuplicates(const std::string& situation, const std::string& tool);
};
