#pragma once

#include "installer/engine/Installer.h"

#include "common/ProgramCall.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class DebianAPTConfigurator;

// The installer of Debian and Ubuntu: apt-get completes the selection's
// package list in a dry run, whose plan becomes package records, and installs
// the whole list in one command, retried while another process holds the dpkg
// lock. The bootstrapper's packages, installed first in a command of their
// own, have their own dry run too, whose plan joins the same list. A dpkg
// left unfinished by an earlier run is recovered once before the first change
// (DpkgRecovery). The install command runs to its end: a termination request
// waits for it and is acted on afterwards.
//
// apt-get and apt-cache are started directly (no shell), each package one
// argument: a list of thousands of packages does not fit in one shell string
// (Linux takes no argument beyond 128 KiB), while the argument vector takes
// all that the stack limit allows (a quarter of it: 2 MiB for the usual 8
// MiB, some 60,000 packages). The plan is refused before anything changes
// where the install command of the whole plan would not fit even there, so
// that the dry run never approves what the run cannot start. Failures add
// their block to the error report before they leave; there and on the
// terminal a long list is counted, not named (ProgramCall::shown).
class InstallDeb : public Installer {
public:
    static constexpr const char* aptGetProgram = "/usr/bin/apt-get";
    // The install command runs at most this often while the lock is busy,
    // waiting lockWaitSeconds between runs.
    static constexpr int lockAttempts = 31;
    static constexpr int lockWaitSeconds = 60;

    // The configurator must be the APT one ("err_deb_initobj") and apt-get must
    // be installed ("err_no_apt").
    InstallDeb(Repository* repository, ComponentManager* components, SystemSpecificConfigurator* configurator);

    void doInstall(const PackageList& packages) override;

    // The apt-get run up to its action: fixed options, the signature and
    // retry options, and the base component's target release ("-t name*").
    ProgramCall buildBaseCommand() const;
    // The apt-get run that installs the list and the `more` words, or, with
    // justPrint, its dry run.
    ProgramCall buildCommand(bool justPrint, const PackageList& packages,
                             const std::vector<std::string>& more = {}) const;
    // The list as apt-get words: catalogue packages with their version,
    // removers as "name-", nothing for extension packages, the removers of
    // installed extensions and other dummy records.
    std::vector<std::string> packageArguments(const PackageList& packages) const;
    // Adds what one line of the dry run plans to the list (see the patterns),
    // which `held` indexes. A package the plan brings in gets as its
    // obsoletes what it replaces (readReplacements), so that the removal it
    // causes reads as replaced.
    void addPlannedPackage(const std::string& line, PackageList& list, const ListIndex& held) const;
    // What each package of `records` (apt-cache show's paragraphs) replaces,
    // by "name version": the entries of its Replaces whose package it also
    // Breaks or Conflicts with, as Debian declares a package that takes
    // another's place (a rename: Breaks, Replaces, Provides), without
    // architecture qualifiers.
    static std::map<std::string, std::vector<std::string>> replacementsIn(const std::string& records);

protected:
    const PackageList& planPackages() override;
    // What "dpkg --audit" (and dpkg's journal) names.
    std::optional<bool> databaseUnfinished() const override;
    // The wait before the next run of the install command: lockWaitSeconds in
    // steps of a second, acting on termination requests between them.
    virtual void waitForLock(int seconds);
    std::unique_ptr<Source> makeSystemReader(Repository& into) const override;

private:
    // The error report's view of the system: its APT sources and installed
    // packages.
    void reportSystemState() const;
    // Where `unfinished` (the packages dpkg's audit names) was left by an
    // upgrade cut off in dpkg's unpack, each that the run neither installs nor
    // removes joins the list at the loaded release's version.
    void addReleaseVersionsOfCut(const std::vector<std::string>& unfinished);
    // apt-get's dry run of the install of `request` (the resolved or the
    // bootstrapper list) with `requirements` (UnmetRequirement::installable
    // words) beside it: its plan joins the resolved list (addPlannedPackage).
    // A failing run adds its block and the system's state to the error
    // report; `interrupted` (dpkg's audit found an unfinished change) names
    // the recovery in its error. A dry run the kernel would not start (its
    // request past the argument bound) is refused as planTooLong refuses.
    // While installed packages miss what they require (namesToMend), apt
    // plans the request's packages without what they depend on ("but it is
    // not going to be installed"), as it does by hand: a dry run that apt
    // refuses so is run again with those named too, as an operator would,
    // until apt plans it or names nothing new (dependenciesNamed_).
    void addDryRunPlan(const PackageList& request, const std::vector<std::string>& requirements, bool interrupted);
    // apt changes nothing while an installed package misses what it requires,
    // unless the same command mends it: the bootstrapper's own run, which
    // comes first, carries the whole plan's change of each package named to
    // mend (namesToMend), so that the state the whole plan mends does not
    // refuse the bootstrapper's packages alone.
    // The dependencies named so (dependenciesNamed_) come along too.
    void addMendsTo(PackageList& bootstrapper) const;
    // What apt's refusal of a dry run (`aptOutput`) says it does not install
    // of what the `named` packages depend on ("Depends: X but it is not going
    // to be installed", the first alternative), that neither `named` nor
    // `more` holds: the words to name beside the request.
    static std::vector<std::string> unplannedDependencies(const std::string& aptOutput,
                                                          const std::vector<std::string>& named,
                                                          const std::vector<std::string>& more);
    // The refusal (4,1,1,2) "err_deb_plan_too_long" of an apt-get run over
    // `packages` packages that the kernel would not start, `reason` the sizes
    // (ShellLaunch::tooLong): what to do instead, before anything changed.
    static error planTooLong(std::size_t packages, const std::string& reason);
    // Where the dry run's `plan` removes a package, reads what the packages
    // it installs replace ("apt-cache show" of each at its planned version).
    void readReplacements(const std::string& plan);

    DebianAPTConfigurator* apt_;
    bool dpkgRecovered_ = false;
    // replacementsIn of the plan's packages, once resolve read them.
    std::map<std::string, std::vector<std::string>> replaces_;
    // What addDryRunPlan named beside the request for apt to plan it.
    std::vector<std::string> dependenciesNamed_;
};
