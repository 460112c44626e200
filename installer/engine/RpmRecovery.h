#pragma once

#include "common/error.h"

#include <set>
#include <string>
#include <vector>

class YumConfigurator;

// What an RPM transaction that was cut off (a power loss, a kill) or failed
// half-way (a failing %preun of the old version) leaves behind: rpm holds the
// new and the old version of a package at once. rpm keeps no other trace of an
// unfinished transaction, and the package tools then count the newer version as
// installed and have nothing left to do, so an installation completed over that
// state would be reported as done. The repair stays the operator's, named in
// the error, wherever the operator's command can make it: removing an old
// version runs its scriptlets, which may be what failed. Where it cannot (the
// product's own packages require an older version exactly, after a cut of the
// installer's own run, and only the release's repository, which the run holds,
// replaces them), the run completes it (dependentsHandledBy).
//
// Two versions of one name are one package when their architectures are the
// same or one of them is "noarch", whichever is newer: dnf upgrades any
// architecture to noarch and noarch to any, and rpm then erases the older.
// Other architectures (multilib i686 beside x86_64) stand apart.
// Packages that are meant to be installed side by side (what provides a kind
// of the package tool's install-only set: kernels by default, and what the
// operator declared) and rpm's key records are not duplicates.
class RpmRecovery {
public:
    // The query whose lines `olderDuplicates` reads: name.arch, [epoch:]version-release,
    // the NEVRA and the provides of each installed package.
    static const char* const queryFormat;

    // The versions that rpm holds beside a newer version of their package
    // (NEVRAs, in the order of the lines, each naming one installed package to
    // rpm and dnf: with the epoch where the version without it names another
    // too), and whether one of them is of
    // another architecture than that newer version; the installed packages
    // that require one of them (NEVRAs, as rpm names them), which a removal
    // by the package tool would take with them; and of those, the ones that
    // the package tool's upgrade leaves in place: no enabled repository offers
    // a newer version of them, or they are of an install-only kind, whose newer
    // version comes beside them.
    struct Duplicates {
        std::vector<std::string> older;
        bool acrossArchitectures = false;
        std::vector<std::string> dependents;
        std::vector<std::string> unreplaced;
        // The older versions as the package helper's removal of one installed
        // version takes them, and as its plan names them:
        // "name:arch=epoch:version-release".
        std::vector<std::string> olderPackages;
    };

    // Duplicates in the query's lines, with the package tool's install-only
    // kinds (provide names).
    static Duplicates olderDuplicates(const std::vector<std::string>& queryLines,
                                      const std::vector<std::string>& installOnly);
    // The installed packages that rpm's test of a removal (`command`: the
    // helper's YumConfigurator::testRemoval, which tests and prints as `rpm
    // -e --test` does; it ended with `status` and printed these lines) names
    // as requiring what it removes, each once, in rpm's order. A test that failed
    // otherwise (any line that is not one of rpm's failed dependencies, or a
    // failure that names none) says nothing of them and raises error
    // (4,1,2,2) naming `program`, the one that ran; "try again later"
    // (retry 2) only where rpm's database was locked, which a later run may
    // find free.
    static std::vector<std::string> dependentsIn(const std::vector<std::string>& rpmOutput, int status,
                                                 const std::string& command, const std::string& program);
    // Of the dependents, those that the package tool's upgrade leaves in place:
    // of an install-only kind (by their provides in the query's lines), or not
    // among the names of which an enabled repository offers a newer version.
    static std::vector<std::string> unreplacedDependents(const std::vector<std::string>& dependents,
                                                         const std::vector<std::string>& queryLines,
                                                         const std::vector<std::string>& installOnly,
                                                         const std::vector<std::string>& offeredUpgrades);
    // The repair of the package tool ("dnf" or "yum"), each name a word of
    // the shell. dnf's own removal of
    // duplicates pairs versions of one architecture only, and where it can
    // reinstall the newest version of one it also replaces, or refuses to
    // downgrade, those of another: what it leaves would depend on the
    // repositories. So it is named only where no older version has a newer one
    // of another architecture; otherwise dnf removes every older version by
    // name. yum has no removal of its own, and rpm removes them. Where
    // installed packages depend on an older version, a removal by the package
    // tool would take them: the package tool first upgrades those that an
    // upgrade replaces, completing what the cut transaction left, and rpm then
    // removes the older versions, checking what requires them, so that it
    // removes nothing while an installed package still does (one that the
    // upgrade left in place, or one whose upgrade did nothing).
    static std::string removeDuplicatesCommand(const std::string& tool, const Duplicates& held);
    // The command for where a failing %preun makes the repair fail: the same
    // upgrade first, then rpm's removal without the %preun scriptlets.
    static std::string removeWithoutPreunCommand(const std::string& tool, const Duplicates& held);
    // The error (4,1,3,2) for the older versions: the package tool's repair
    // and the command without %preun. "err_rpm_duplicates" when an earlier run
    // of the installer did not finish (`earlierRun`), else
    // "err_rpm_duplicates_held"; "err_rpm_duplicates_dependents" names the
    // dependents the repair upgrades, "err_rpm_duplicates_unreplaced" those it
    // cannot, with the operator's choices for them.
    static error duplicates(const Duplicates& held, const std::string& tool, bool earlierRun);
    // When rpm holds duplicates: logs `situation` with them and raises
    // `duplicates` for the configurator's package tool, changing nothing.
    static void refuseDuplicates(const std::string& situation, const YumConfigurator& configurator,
                                 bool earlierRun);
    // Logs `situation` with the duplicates held and raises `duplicates`.
    [[noreturn]] static void refuse(const std::string& situation, const Duplicates& held, const std::string& tool,
                                    bool earlierRun);
    // After a transaction of the package tool failed (`failure`): where rpm
    // now holds older versions beside newer ones (a %preun of an older
    // version failed, and rpm kept that version), the repair that the next
    // run would refuse with ("err_rpm_duplicates_held", whose command without
    // %preun is the one that works) is added to the failure as its context,
    // so that the failed run names it. Where rpm cannot be read, the failure
    // stays as it is.
    static void tellLeftDuplicates(error& failure, const YumConfigurator& configurator);
    // olderDuplicates of the installed packages, read from rpm, with their
    // dependents, asking the package tool which of them an upgrade from the
    // repositories that stay enabled after the run replaces.
    static Duplicates installedOlderDuplicates(const YumConfigurator& configurator);

    // The names of the dependents, each once, in their order.
    static std::vector<std::string> dependentNames(const Duplicates& held);
    // Whether a run that installs `installing` (name and [epoch:]version-release
    // of each package it installs or upgrades to) and removes the packages
    // named in `removing` (as the operator asked) handles every dependent of
    // the older versions, and there is one: each is upgraded or removed. The
    // packages of a product that require each other at one version leave the
    // cut of their own upgrade so, and only the release's repository, which
    // the run holds, has what replaces them. Such a run removes the older
    // versions in its own transaction, which upgrades or removes the
    // dependents; no command of the operator's could, once the run has ended.
    static bool dependentsHandledBy(const Duplicates& held,
                                    const std::vector<std::pair<std::string, std::string>>& installing,
                                    const std::set<std::string>& removing);
    // Whether a "- name:arch=epoch:version-release" line of the package
    // helper's plan removes one of the dependents that the run was not asked
    // to remove (by name, `removing`): the package tool's answer to its
    // upgrade.
    static bool removesDependent(const Duplicates& held, const std::string& planLine,
                                 const std::set<std::string>& removing);
};
