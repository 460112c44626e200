#pragma once

#include <string>
#include <vector>

class Package;

// What a run's package change must leave, judged from the package database
// alone, never from the package tool's exit code: every package the run
// installs at the version it planned, every package it removes gone, and every
// package that was installed before and was not planned away still there
// (at any version: an upgrade the plan did not name is the tool's own). What
// the tool's plan said it would remove counts as planned: a replacement, an
// older kernel of an install-only name, the older half of a cut upgrade.
//
// Plain data in, plain data out: the records are borrowed for the call.
class EndState {
public:
    using PackageList = std::vector<const Package*>;

    // One package whose state is not the planned one: its name with its
    // architecture as every record is written (Package::nameWithArch), the
    // version planned (empty: none, it was to be removed) and the versions held
    // now (empty: none, it is gone).
    struct Difference {
        std::string name;
        std::string planned;
        std::string now;
    };

    // `planned`: the run's lists (packages to install and removers) as they
    // go to the package tool; `before` and `now`: the installed records
    // before and after the change. What the removers of `mayGo` take may be
    // gone or still there (a step of a run whose plan removes it later).
    static std::vector<Difference> compare(const PackageList& planned, const PackageList& before,
                                           const PackageList& now, const PackageList& mayGo = PackageList());
    // The differences as the operator reads them: "name[.arch]: planned → now",
    // with "—" for no version.
    static std::string describe(const std::vector<Difference>& differences);
};
