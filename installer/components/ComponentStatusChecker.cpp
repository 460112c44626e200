/*
 * Decides each component's install mode from the system's state: up to date, upgrade, install or
 * error. It checks every key package set against the installed database and the available
 * packages, then the build packages, and keeps the latest build times and highest versions seen.
 * KwComponent::checkInstalled runs one ComponentStatusChecker, which stores the result in the
 * component and tells the parent release about updates or installable components. findLatest picks
 * the highest version among the component's own package, the repository's, and an optional
 * lookup's. PackagesByName, a name index of the component's packages, guards against the list
 * having changed since it was built.
 */
#include "installer/components/AvailablePackageLookup.h"
#include "installer/components/KwComponent.h"

#include "installer/catalogue/Release.h"
#include "installer/sources/SourceConfigLazyAddon.h"

#include "common/Log.h"
#include "common/error.h"
#include "common/packages/Package.h"
#include "common/packages/Repository.h"
#include "common/packages/Version.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// A package name may be given as a path; the installed database knows it by
// its last element.
std::string baseName(const std::string& name)
{
    const std::string::size_type slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The latest build time and the highest version among the packages it saw.
// The package itself is kept rather than a copy of its version, so that later
// comparisons still use the package's own version rules (Debian or RPM).
struct Tracker {
    std::int64_t time = 0;
    const Package* highest = nullptr;

    void update(const Package* package)
    {
        if (!package) return;
        time = std::max(time, package->getBuildTime());
        // On equal versions the package seen first stays highest; time starts at 0, so packages
        // with no build time leave it there.
        if (!highest || highest->getVersion() < package->getVersion()) highest = package;
    }
    std::string versionText() const { return highest ? highest->getVersion().toString() : std::string(); }
};

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += " '" + name + "'";
    return text;
}

// Accepts records that do not come from a lazy addon source, and those of the
// one lazy addon build the component came from.
class IncludeFromLazyAddon : public Package::Predicate {
public:
    explicit IncludeFromLazyAddon(const BuildPtr& build) : build_(build) {}
    // A null build accepts no lazy-addon record at all.
    bool operator()(const Package* package) const override
    {
        const SourceConfigLazyAddon* lazy = dynamic_cast<const SourceConfigLazyAddon*>(package->getSource());
        if (!lazy) return true;
        return build_ && lazy->getBuild() == build_;
    }

private:
    BuildPtr build_;
};

// One installed-state check of one component: the component-wide findings over
// every key package set, then the build packages.
class ComponentStatusChecker {
public:
    ComponentStatusChecker(KwComponent& component, const Repository& repository,
                           AvailablePackageLookup* available)
        : component_(component), own_(component), repository_(repository), lookup_(available)
    {
    }

    void run()
    {
        const std::string fullName = component_.getFullName();
        Log(3, true) << "Check installation state for component " << fullName << ":";
        for (const KeyPackageSet& set : component_.keyPackageSets) {
            // The first key set found installed and latest ends the scan. installedLatest_ is
            // reassigned per set, so an earlier set cannot make a later one count as latest.
            if (installedLatest_) break;
            checkKeypackages(set);
        }
        const std::string installedVersion = installedTracker_.versionText();
        const std::string availableVersion = availableTracker_.versionText();
        Log(3, true) << " by keypackages:" << " is_comp_available=" << available_
                     << ", is_comp_installed_latest=" << installedLatest_ << ", is_comp_installed=" << isInstalled_
                     << ", avbl_time=" << availableTracker_.time << ", inst_ver=" << installedVersion
                     << ", avail_ver=" << availableVersion;
        checkBuildPackages();

        // Installed and available, or installed with nothing available, both mean upgrade. For
        // example, available_ true and isInstalled_ false gives install, and all three flags false
        // give error.
        const int mode = installedLatest_                 ? KwComponent::MODE_UP2DATE
                         : (available_ && isInstalled_) ? KwComponent::MODE_UPGRADE
                         : available_                   ? KwComponent::MODE_INSTALL
                         : isInstalled_                 ? KwComponent::MODE_UPGRADE
                                                        : KwComponent::MODE_ERROR;
        // Missed packages join the list only here. findLatest throws when the component's package
        // count no longer matches own_, so adding them during the key set checks would break it.
        component_.packages.insert(component_.packages.end(), missed_.begin(), missed_.end());

        KwComponent::CheckedState state;
        state.installMode = mode;
        if (mode != KwComponent::MODE_ERROR) {
            state.serverBuildTime = availableTracker_.time;
            state.serverVersion = availableTracker_.versionText();
        }
        // Server time and version are kept for every mode but error; local ones only for upgrade
        // and up to date.
        if (mode == KwComponent::MODE_UPGRADE || mode == KwComponent::MODE_UP2DATE) {
            state.localBuildTime = installedTracker_.time;
            state.localVersion = installedTracker_.versionText();
        }
        component_.setCheckedState(state);

        const std::string modeName = component_.getInstallModeName();
        Log(3, true) << "Component " << fullName << ": mode=" << mode;
        Log(1, true) << "Component " << fullName << ": mode " << modeName << ", "
                     << " installed_buildtime=" << state.localBuildTime << ", "
                     << " available_buildtime=" << state.serverBuildTime;

        const ReleasePtr release = component_.getBuild()->getParent();
        if (mode == KwComponent::MODE_UPGRADE && release) release->setHasUpdates();
        if (mode == KwComponent::MODE_INSTALL && release) release->addComponentName(component_.name);
    }

private:
    // A set counts as installed when no negative package and every positive package is installed
    // and every provided name has an installed provider. It counts as latest when, in addition, no
    // available candidate is newer. The results are OR-ed into the component-wide installed and
    // available flags.
    void checkKeypackages(const KeyPackageSet& set)
    {
        bool setInstalled = true;
        bool setAvailable = true;
        bool setLatest = true;

        Log(3, true) << " test negative keypackages set: " << joined(set.negative);
        for (const std::string& name : set.negative) {
            // One installed negative package is enough to rule the set out as installed, so the
            // loop stops there. Availability is left untouched.
            if (!setInstalled) break;
            const std::string base = baseName(name);
            if (const Package* installed = repository_.findInstalled(base)) {
                Log(3, true) << "  In system installed " << installed;
                setLatest = false;
                setInstalled = false;
            } else {
                Log(3, true) << "  Package " << base << " is not installed";
            }
        }

        Log(3, true) << " test positive keypackages set: " << joined(set.positive);
        for (const std::string& name : set.positive) {
            if (!setInstalled && !setAvailable) break;
            const Package* installed = repository_.findInstalled(name);
            if (installed) {
                Log(3, true) << "  In system installed " << installed;
            } else {
                Log(3, true) << "  Package " << name << " is not installed";
                setLatest = false;
                setInstalled = false;
            }
            // The extra lookup is asked only for packages that are not installed.
            const Package* candidate =
                component_.findLatest(name, own_, repository_, installed ? nullptr : lookup_, true);
            if (candidate)
                Log(3, true) << "  Following package is available: " << candidate;
            else
                Log(3, true) << "  New version of package " << name << " is not available.";
            installedTracker_.update(installed);
            availableTracker_.update(candidate);
            if (installed) {
                // An installed key package missing from the component's own list is recorded once,
                // to be added to the list after all checks.
                if (!own_.holds(installed->getName()) && missedSeen_.insert(installed).second) {
                    Log(3, true) << "adding missed base package " << installed << " to component " << component_.name
                                 << " " << component_.description;
                    missed_.push_back(installed);
                }
                if (candidate && installed->getVersion() < candidate->getVersion()) setLatest = false;
                continue;
            }
            // Only a package that is neither installed nor offered makes the set unavailable.
            if (!candidate) setAvailable = false;
        }

        Log(3, true) << " test key provides set: " << joined(set.provides);
        for (const std::string& name : set.provides) {
            if (!setAvailable) break;
            // Only an installed provider shows what the system has; offered
            // providers are candidates, not evidence of an installation.
            const Package* provider = repository_.findInstalledProvider(name);
            installedTracker_.update(provider);
            if (!provider) {
                Log(3, true) << "  No package installed in system provides " << name;
                // A provided name with no installed provider clears all three set flags at once.
                setInstalled = setAvailable = setLatest = false;
                break;
            }
            Log(3, true) << "  In system installed " << provider;
            const Package* candidate = component_.findLatest(provider->getName(), own_, repository_, nullptr, true);
            availableTracker_.update(candidate);
            if (candidate) {
                Log(3, true) << "  Following package is available: " << candidate;
                if (provider->getVersion() < candidate->getVersion()) setLatest = false;
            } else {
                Log(3, true) << "  New version of package " << provider << " that provides " << name
                             << " is not available";
                setAvailable = false;
            }
        }

        isInstalled_ = isInstalled_ || setInstalled;
        available_ = available_ || setAvailable;
        installedLatest_ = setInstalled && setLatest;
    }

    void checkBuildPackages()
    {
        // Build packages decide when there are no key sets, or when the key sets already found the
        // component available and latest. Each build package must then be installed at least at
        // its version. A component with neither key sets nor build packages keeps all flags false
        // and ends in error mode.
        if (component_.keyPackageSets.empty() || (available_ && installedLatest_)) {
            if (!component_.packages.empty()) {
                Log(3, true) << " Iterate for build packages...";
                installedLatest_ = true;
                available_ = true;
                for (const Package* build : component_.packages) {
                    availableTracker_.update(build);
                    const Package* installed = repository_.findInstalled(baseName(build->getName()));
                    installedTracker_.update(installed);
                    if (installed) {
                        isInstalled_ = true;
                        Log(3, true) << "  Compare system " << installed << "\n"
                                     << "      with build " << build;
                        if (installed->getVersion() < build->getVersion()) installedLatest_ = false;
                        Log(3, true) << "   currently is_comp_installed_latest=" << installedLatest_;
                    } else {
                        Log(3, true) << "  Package " << build->getName() << " is not installed";
                        installedLatest_ = false;
                    }
                }
            }
        } else {
            // Otherwise the build packages only raise the available build time; the flags and
            // versions stay as the key sets left them.
            for (const Package* build : component_.packages)
                availableTracker_.time = std::max(availableTracker_.time, build->getBuildTime());
        }
        const std::string installedVersion = installedTracker_.versionText();
        const std::string availableVersion = availableTracker_.versionText();
        Log(3, true) << " KwComponent: after build packages: inst_time=" << installedTracker_.time
                     << ", avbl_time=" << availableTracker_.time << ", inst_ver=" << installedVersion
                     << ", avail_ver=" << availableVersion;
        Log(3, true) << " finally check installed: is_comp_installed_latest=" << installedLatest_
                     << ", is_comp_available=" << available_ << ", is_comp_installed=" << isInstalled_;
    }

    KwComponent& component_;
    // The component's list as the check found it: the missed packages join it
    // only once the key package sets are all checked.
    const KwComponent::PackagesByName own_;
    const Repository& repository_;
    AvailablePackageLookup* lookup_;
    bool installedLatest_ = false;
    bool isInstalled_ = false;
    bool available_ = false;
    std::vector<const Package*> missed_;
    std::unordered_set<const Package*> missedSeen_;
    Tracker installedTracker_;
    Tracker availableTracker_;
};

}  // namespace

void KwComponent::checkInstalled(const Repository& repository, AvailablePackageLookup* available)
{
    if (installMode_ == MODE_ERROR) {
        const std::string fullName = getFullName();
        Log(3, true) << "Check installation state for component " << fullName << ":";
        return;
    }
    ComponentStatusChecker(*this, repository, available).run();
}

// The count is stored so indexes() can tell when the component's package list has grown or shrunk
// since.
KwComponent::PackagesByName::PackagesByName(const KwComponent& component)
    : component_(&component), size_(component.packages.size())
{
    first_.reserve(size_);
    // emplace keeps the first of a name.
    for (const Package* package : component.packages) first_.emplace(package->getName(), package);
}

// Throws when the indexed component's package count has changed since construction.
const Package* KwComponent::PackagesByName::first(const std::string& name) const
{
    if (!indexes(*component_)) throw KW_INTERNAL_ERROR();
    const auto found = first_.find(name);
    return found == first_.end() ? nullptr : found->second;
}

bool KwComponent::PackagesByName::indexes(const KwComponent& component) const
{
    // Compares only the component's identity and its package count, not the packages themselves.
    return &component == component_ && component.packages.size() == size_;
}

const Package* KwComponent::findLatest(const std::string& name, const Repository& repository,
                                       AvailablePackageLookup* available, bool lazy) const
{
    return findLatest(name, PackagesByName(*this), repository, available, lazy);
}

const Package* KwComponent::findLatest(const std::string& name, const PackagesByName& own,
                                       const Repository& repository, AvailablePackageLookup* available,
                                       bool lazy) const
{
    // An index built for another component, or for an outdated package list, throws instead of
    // answering.
    if (!own.indexes(*this)) throw KW_INTERNAL_ERROR();
    const std::string base = baseName(name);
    const Package* candidates[3] = {own.first(base), nullptr, nullptr};
    candidates[1] = lazy ? findLatestLazy(repository, base) : repository.findLatestByName(base);
    // The lookup is queried with the name as given; the own list and the repository get only its
    // last path element.
    if (available) candidates[2] = available->getAvailablePackage(name);
    // The component's own package wins a tie, then the repository's.
    const Package* best = nullptr;
    // Candidates are compared in order own, repository, lookup. A strict less-than keeps the
    // earlier one on equal versions.
    for (const Package* candidate : candidates) {
        if (!candidate) continue;
        if (!best || best->getVersion() < candidate->getVersion()) best = candidate;
    }
    return best;
}

const Package* KwComponent::findLatestLazy(const Repository& repository, const std::string& name) const
{
    // Restricts the repository search to records outside any lazy addon, plus those of this
    // component's lazy addon build.
    return repository.findLatestMatching(name, IncludeFromLazyAddon(getLazyAddonBuild()));
}

// Applies the checker's installed test to a single set, without looking at availability. Any
// installed negative package, missing positive package or missing provider gives false, and an
// empty set gives true.
bool KwComponent::isKeySetInstalled(const Repository& repository, const KeyPackageSet& set) const
{
    for (const std::string& name : set.negative)
        if (repository.findInstalled(baseName(name))) return false;
    for (const std::string& name : set.positive)
        if (!repository.findInstalled(baseName(name))) return false;
    for (const std::string& name : set.provides)
        if (!repository.findInstalledProvider(name)) return false;
    return true;
}
