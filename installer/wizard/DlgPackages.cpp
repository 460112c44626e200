/*
 * Tallies the package list once, at construction, into the three counts the page reads; nothing
 * here changes them afterwards.
 */
#include "installer/wizard/DlgPackages.h"

#include "common/packages/Package.h"
#include "common/packages/Repository.h"

DlgPackages::DlgPackages(const PackageList& packages, Repository& repository)
    : packages_(packages), repository_(repository)
{
    for (const Package* package : packages_) {
        const bool placeholder = package->getType() == 'd';
        // A placeholder with no obsoletes, or whose first one is null, falls through to the
        // upgrade test; if it is no upgrade, it is counted nowhere.
        if (placeholder && !package->getObsoletes().empty() && package->getObsoletes().front())
            ++removals_;
        else if (repository_.upgradesInstalled(package->getName()))
            ++upgrades_;
        else if (!placeholder)
            ++installs_;
    }
}
