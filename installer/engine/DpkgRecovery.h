#pragma once

#include "common/error.h"

#include <string>
#include <vector>

// What dpkg leaves behind when it was stopped in the middle of a change (files
// in its journal directory, packages "dpkg --audit" names), and the one
// automatic recovery: "dpkg --configure -a", which only finishes what dpkg had
// begun and is what apt itself asks for. A reinstall would download and replace
// files, possibly of packages that are not the product's, so it stays the
// operator's step, named precisely in the error.
class DpkgRecovery {
public:
    // dpkg's journal of a change it has not finished.
    static constexpr const char* journalDirectory = "/var/lib/dpkg/updates";

    // What is unfinished: a line for a non-empty journal, then what "dpkg
    // --audit" prints; empty when dpkg is clean.
    static std::string audit();
    // The package names an audit text lists (its lines that start with a
    // blank), each once, in order.
    static std::vector<std::string> packagesOf(const std::string& audit);

    // How dpkg holds the packages an audit names, read from its status.
    struct Unfinished {
        // Those only a reinstall mends: half installed, flagged for one, or
        // installed (the audit names an installed package for its missing
        // database files), and those whose state dpkg-query did not tell.
        std::vector<std::string> toReinstall;
        // Those whose configuration (their maintainer script) did not end.
        std::vector<std::string> halfConfigured;
        // Those unpacked and not configured: after "dpkg --configure -a",
        // what they depend on is not installed.
        std::vector<std::string> unpacked;
    };
    // `packages` with the states of dpkg-query's "${binary:Package} ${Status}"
    // lines ("zarni-base install ok half-configured"). A package unpacked or
    // half configured, or awaiting triggers, needs "dpkg --configure -a" alone:
    // a reinstall would fetch its version again, which the lists of the moment
    // may not offer, and would not finish it any better.
    static Unfinished classify(const std::vector<std::string>& packages, const std::string& states);
    // The sentence for an error whose cause may be the unfinished change.
    static std::string hint();

    // When dpkg is not clean: logs the audit, runs "dpkg --configure -a" once
    // to its end (a termination request waits for it) and audits again. Still
    // not clean raises `unfinished` after that run, unless `leftToTheRun`
    // holds for what is left and the names of the packages the run installs
    // or removes (`installing`): then the result is false, and the run goes
    // on to change them. True when dpkg is clean.
    static bool recoverOnce(const std::vector<std::string>& installing = {});
    // Whether the packages still unfinished after "dpkg --configure -a"
    // (`held`, of the audit's `packages`) are the run's to finish: each is
    // one the run installs or removes, none stopped in its maintainer script,
    // and one is unpacked with what it depends on missing. So a cut of an
    // upgrade leaves the product's packages that depend on each other at one
    // version: the new version of one unpacked, the one it depends on left
    // for a reinstall, which the lists put back after the run (the older
    // release's) cannot give; only the release's packages, which the run
    // installs, meet them.
    static bool leftToTheRun(const std::vector<std::string>& packages, const Unfinished& held,
                             const std::vector<std::string>& installing);
    // The error (4,1,3,2) for what `audit` names, with the commands that
    // finish it as the states of its packages ask (`classify`): where none
    // needs a reinstall, "dpkg --configure -a" alone, "err_dpkg_configure_failed"
    // naming the packages whose maintainer script failed when that command has
    // just failed (`configureFailed`), else "err_dpkg_unconfigured". Where an
    // upgrade cut off in dpkg's unpack left them (SourceSysDeb::cutTargets),
    // "err_dpkg_cut_upgrade": no reinstall, which cannot meet what it
    // unpacked, but the next run that changes packages. Otherwise
    // "err_dpkg_interrupted": that command, then the reinstall of those that
    // need one.
    static error unfinished(const std::string& audit, bool configureFailed = false);
    // After the package tool's change failed: where dpkg is then not clean,
    // puts in front of `failure` what the operator does. Where none of the
    // packages needs a reinstall (a maintainer script failed, and dpkg has
    // unpacked or half configured them), "err_apt_script_failed" naming them:
    // the cause removed, the same command finishes them. Otherwise what
    // `unfinished` names. Where dpkg cannot be audited then, `failure` stays
    // as it was; the next run audits again.
    static void tellUnfinished(error& failure);
    // When dpkg is not clean: logs `situation` with the audit and raises
    // `unfinished`, changing nothing. For the runs that would end without a
    // change of their own, which must not end as if dpkg were whole.
    static void refuseUnfinished(const std::string& situation);
};
