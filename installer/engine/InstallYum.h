#pragma once

#include "installer/engine/Installer.h"
#include "installer/engine/RpmRecovery.h"

#include "common/ProgramCall.h"

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

class YumConfigurator;

// The installer of the RPM family. Both its package-manager calls go through
// the helper script the yum configurator wrote: "solve" says what the
// transaction would install and remove, "perform" carries it out. The perform
// run is never signalled: a termination request waits for its end and is acted
// on afterwards; a solve run stops on one. The helper is started directly
// (no shell), its list options (packages, plan lines) one a line on its
// standard input: a plan of thousands of packages does not fit in a command
// line, and the dry run's solve takes the same road as the run. A helper that fails adds its block to the error report
// before the error leaves. resolve refuses, before it asks the helper, when rpm
// holds an older version beside a newer one (RpmRecovery), whether or not an
// earlier run of the installer was cut off: every front door's road to a
// transaction resolves first. The one exception completes a cut of an
// upgrade where every package that requires an older version is one the run
// upgrades (the release's version of each is added to the list where the
// selection leaves it out) or was asked to remove: the older versions go in
// the run's transaction. The perform run of the resolved list asks the helper
// for the request that was solved, with the solve's lines as the plan: the
// helper solves it again and changes nothing unless its transaction is the
// plan that was checked and shown (every package at its planned version and
// architecture, no removal the plan did not hold). So dnf's own transaction
// is carried out: its dependencies stay dnf's ("dependency" in its history),
// a package that an installed one obsoletes is replaced ("Obsoleting"), and
// the install-only limit removes the oldest version as the plan said.
//
// One plan for the run, as the apt back end makes it: the whole request (the
// bootstrapper's packages and the selection) is solved once, and that is the
// resolved list. The bootstrapper's transaction, carried out first, is solved
// again for its packages alone, taking only what the whole plan installs
// (the helper's "-k"): it installs each name at the whole plan's version, and
// what its plan holds joins the one list.
class InstallYum : public Installer {
public:
    InstallYum(Repository* repository, ComponentManager* components, SystemSpecificConfigurator* configurator);

    void doInstall(const PackageList& packages) override;

    // Runs the helper in mode "solve" or "perform" for the list; its standard
    // output goes to `output` (to a stream of its own when null).
    void runHelper(const std::string& mode, const PackageList& packages, std::ostream* output);
    // The helper's run for the mode and the list: the fixed options on its
    // command line, the list options on its input ("--options-from-input").
    ProgramCall helperCommand(const std::string& mode, const PackageList& packages) const;
    // The list as helper options, one "OPTION VALUE" each: "-i name[:arch][=version]"
    // (the version for catalogue packages), "-r name[:arch]" for removers,
    // nothing for extension packages and the removers of installed extensions;
    // of the resolved and the bootstrapper lists, nothing for what their solve
    // added (the perform run gets that as its plan).
    std::vector<std::string> packageArguments(const PackageList& packages) const;
    // Adds what one "+"/"-"/"~" line of a solve run plans to the list (to
    // the resolved list's plan, unless it is the bootstrapper list), which
    // `held` indexes; the package of a "~" line is replaced by one that
    // obsoletes it. Whether the line is one of the plan's.
    bool addPlannedPackage(const std::string& line, PackageList& list, const ListIndex& held);

protected:
    const PackageList& planPackages() override;
    // Older versions rpm holds beside newer ones (a cut transaction).
    std::optional<bool> databaseUnfinished() const override;
    // rpm lists each imported signing key as a package "gpg-pubkey".
    bool signingKeyRecord(const Package* record) const override;
    std::unique_ptr<Source> makeSystemReader(Repository& into) const override;
    bool replacedInPlan(const Package* remover) const override;

private:
    YumConfigurator& yum() const;

    // One transaction's plan: the solve's lines, and what they added to its
    // list. The perform run asks for the list without them and gets the lines
    // as its plan.
    struct Plan {
        std::vector<std::string> lines;
        std::set<const Package*> added;
        bool solved = false;
    };
    // The plan of the bootstrapper list, else the resolved list's (a list
    // the tests hand in adds to that); planOf: null for another list.
    Plan& planFor(const PackageList& packages);
    const Plan* planOf(const PackageList& packages) const;
    // Lets the helper solve `list` and adds its plan to it, each line first
    // shown to `inspect` (may refuse by raising); then checks what the plan
    // removes (checkPlannedRemovals).
    void solve(PackageList& list, const std::function<void(const std::string&)>& inspect);

    // The duplicates the run's transaction removes ("-d" of the helper),
    // none unless resolve found a cut of the installer's own run to complete.
    RpmRecovery::Duplicates held_;
    // The bootstrapper's own transaction comes before the resolved list's,
    // and is solved (within the resolved list's plan), checked and carried
    // out as planned the same way.
    Plan bootstrapperPlan_;
    Plan resolvedPlan_;
    std::set<const Package*> replaced_;
};
