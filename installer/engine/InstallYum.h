#pragma once

#include "installer/engine/Installer.h"
#include "installer/engine/RpmRecovery.h"

#include <memory>
#include <ostream>
#include <string>

class YumConfigurator;

// The installer of the RPM family. Both its package-manager calls go through
// the helper script the yum configurator wrote: "solve" says what the
// transaction would install and remove, "perform" carries it out. The perform
// run is never signalled: a termination request waits for its end and is acted
// on afterwards; a solve run stops on one. Every varying word of the command
// line is shell-quoted. A helper that fails adds its block to the error report
// before the error leaves. resolve refuses, before it asks the helper, when rpm
// holds an older version beside a newer one (RpmRecovery), whether or not an
// earlier run of the installer was cut off: every front door's road to a
// transaction resolves first. The one exception completes a cut of an
// upgrade where every package that requires an older version is one the run
// upgrades (the release's version of each is added to the list where the
// selection leaves it out) or was asked to remove: the older versions go in
// the run's transaction.
class InstallYum : public Installer {
public:
    InstallYum(Repository* repository, ComponentManager* components, SystemSpecificConfigurator* configurator);

    const PackageList& resolve() override;
    void doInstall(const PackageList& packages) override;

    // Runs the helper in mode "solve" or "perform" for the list; its standard
    // output goes to `output` (to a stream of its own when null).
    void runHelper(const std::string& mode, const PackageList& packages, std::ostream* output);
    // The helper's command line for the mode and the list.
    std::string helperCommand(const std::string& mode, const PackageList& packages) const;
    // The list as helper options, each after a blank: " -i name[:arch][=version]"
    // (the version for catalogue packages), " -r name[:arch]" for removers,
    // nothing for extension packages and the removers of installed extensions.
    std::string packageArguments(const PackageList& packages) const;
    // Adds what one "+"/"-" line of a solve run plans to the list.
    void addPlannedPackage(const std::string& line, PackageList& list) const;

protected:
    std::unique_ptr<Source> makeSystemReader(Repository& into) const override;

private:
    YumConfigurator& yum() const;

    // The duplicates the run's transaction removes ("-d" of the helper),
    // none unless resolve found a cut of the installer's own run to complete.
    RpmRecovery::Duplicates held_;
};
