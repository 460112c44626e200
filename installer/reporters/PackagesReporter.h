#pragma once

#include "installer/reporters/Reporter.h"

#include "common/checked_pointer.h"
#include "installer/engine/Installer.h"

#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

class Package;
class Repository;

// What a package list means for the system: which packages are installed,
// upgraded and removed. The command line prints it for a dry run; the drivers
// keep its text form for the error report.
//
// A dummy remover in the list stands for the removal of the installed package it
// obsoletes; an installed package that a package of the list obsoletes, and that
// the list does not name, is removed too, replaced by that package. A removal
// the package tool's plan replaces (the installer's Replacements) is one as well.
class PackagesReporter : public Reporter {
public:
    enum Action {
        actionInstall = 0,
        actionUpgrade = 1,
        actionRemove = 2,
    };
    // The installer's record of what the plan replaces.
    typedef Installer::Replacements Replacements;
    struct Entry {
        const Package* package;
        Action action;
        bool replaced = false;              // a removal that is a replacement
        const Package* replacedBy = nullptr;  // by what, where known
    };

    // The list, the repository and the replacements are borrowed and outlive
    // the reporter; `xml` chooses the form (the text kept for the error report
    // is taken without); no replacements: none but what the list obsoletes.
    PackagesReporter(std::int32_t status, const std::vector<const Package*>* packages, const Repository* repository,
                     bool xml, const Replacements* replacements = nullptr);

    // Text: one numbered line "  N. [I|U|R] package" per entry (dummy records
    // are not installed, so not listed), or the "packages_no_reqpackages" text.
    // XML: "packages" with "system_packages", "kernel_packages" and
    // "build_packages", their counts and byte totals, and one "package" per
    // install or upgrade of a catalogue or system-repository package and per
    // removal; a removal that is a replacement says so with "replaced"
    // ("true") and, where known, "replaced_by" (the package as every record is
    // printed). Its action stays "remove", and it counts as one.
    std::ostream& put(std::ostream& out) const override;

private:
    // The entries, each logged at level 3: installs, then upgrades, then
    // removals, each by name.
    std::vector<Entry> entries() const;

    checked_pointer<const std::vector<const Package*>> packages_;
    checked_pointer<const Repository> repository_;
    bool xml_;
    const Replacements* replacements_;
};
