// The package lists of a selection: what the system package manager is asked
// to install and remove.

#include "installer/components/ComponentManager.h"

#include "installer/catalogue/Build.h"
#include "installer/catalogue/Release.h"
#include "installer/components/AvailablePackageLookup.h"
#include "installer/components/KwComponent.h"
#include "installer/components/KwRadioGroup.h"
#include "installer/components/ProductsProgress.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/checked_pointer.h"
#include "common/error.h"
#include "common/packages/Dependency.h"
#include "common/packages/Package.h"
#include "common/packages/PkgManager.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

typedef std::vector<const Package*> PackageList;

// True only for a dummy record with a first obsolete entry; that entry names the package the
// remover takes away.
bool isRemover(const Package* package)
{
    return package->getType() == Package::typeDummy && package->getObsolete(0);
}

// One list being built, with the lookups its steps share.
class ListBuilder {
public:
    // Indexes what the list already holds, so a package listed before this builder started is
    // skipped by name like one the builder added itself.
    ListBuilder(PackageList& list, Repository& repository, AvailablePackageLookup* available)
        : list_(list), repository_(repository), available_(available)
    {
        for (const Package* listed : list_) index(listed);
    }

    // For each catalogue record, the repository's record of the same name, version and
    // architecture is what gets listed; a record the repository lacks raises err_misheaders with
    // ".inf3" and ".hdr.gz". With a null component the log names "<unknown>" and no progress is
    // registered.
    void addBuildPackages(const KwComponent* component, const std::vector<const Package*>& records)
    {
        const std::string owner = component ? component->name : std::string("<unknown>");
        for (const Package* record : records) {
            const Package* listedRecord =
                repository_.findPackage(record->getName(), record->getVersion(), record->getArch());
            if (!listedRecord) {
                Log(1, true) << "Package " << record << " from inf3 file not found in build headers (hdr.gz) file.";
                throw error(1, 1, 1, 3) << boost::format(Messages::get("err_misheaders")) % ".inf3" % ".hdr.gz";
            }
            // The check is by name alone, so a second architecture of a name already listed is
            // skipped too.
            if (hasName(listedRecord->getName())) continue;
            if (const Package* installed = repository_.findInstalled(listedRecord->getName())) {
                // The installed version must be strictly older: installed 2.0 against listed 2.0
                // gives !(2.0 < 2.0), true, so the package is skipped.
                if (!(installed->getVersion() < listedRecord->getVersion())) {
                    Log(1, true) << "  skip package '" << listedRecord << "'" << " from component " << owner
                                 << " - same or newer version of this package is already installed (in system "
                                 << installed << ")";
                    continue;
                }
                if (listedRecord->getType() != Package::typeBuild) {
                    Log(1, true) << "  skip package '" << listedRecord << "'" << " from component " << owner
                                 << " - package is shipped by another vendor" << " (in system " << installed << ")";
                    continue;
                }
                // Only warns; the package is still added. For an RPM offered as "i686" over an
                // installed "i586", both arches start with 'i' and differ, so this is true;
                // "x86_64" to "i686" is false.
                if (changesIntelArch(installed, listedRecord)) {
                    Log(1, true) << "Warning: The package architecture will be changed during upgrade: Trying to "
                                    "upgrade "
                                 << installed << " to " << listedRecord;
                }
            }
            add(listedRecord);
            Log(3, true) << "  Scheduling the following package for installation: " << listedRecord->getFileName();
            registerProgress(component, listedRecord);
        }
    }

    // A name may carry a prefix up to its last '/'; only the part after it is checked against the
    // list, so "a/b/pkg" is skipped when "pkg" is listed. Unlike addBuildPackages, the vendor
    // check comes before the version check, and skips are logged at level 2.
    void addKeyPackages(const KwComponent& component, const KwComponent::PackagesByName& own,
                        const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            const std::string::size_type slash = name.rfind('/');
            if (hasName(slash == std::string::npos ? name : name.substr(slash + 1))) continue;
            // A name with no candidate only warns, so a missing key package never stops the list.
            const Package* candidate = component.findLatest(name, own, repository_, available_, false);
            if (!candidate) {
                Log(1, true) << "Warning: key package " << name << " is not available";
                continue;
            }
            const Package* record =
                repository_.findPackage(candidate->getName(), candidate->getVersion(), candidate->getArch());
            // When the repository has no record of the candidate's name, version and architecture,
            // the candidate found through the lookup is listed itself.
            if (!record) record = candidate;
            if (const Package* installed = repository_.findInstalled(record->getName())) {
                if (record->getType() != Package::typeBuild) {
                    Log(2, true) << "  skip keypackage '" << record << "'" << " from component " << component.name
                                 << " - package is shipped by another vendor" << " (in system " << installed << ")";
                    continue;
                }
                if (!(installed->getVersion() < record->getVersion())) {
                    Log(2, true) << "  skip keypackage '" << record << "'" << " from component " << component.name
                                 << " - same or newer version of this package is already installed" << " (in system "
                                 << installed << ")";
                    continue;
                }
            }
            add(record);
            Log(3, true) << "  add package from keypackage to install list: " << record->getFileName();
            registerProgress(&component, record);
        }
    }

    // The key packages of a component to install: those of its first set that
    // has key provides and describes the installed system, with the installed
    // providers of those provides; else the positive names of its first set.
    void addKeySetPackages(const KwComponent& component)
    {
        if (component.keyPackageSets.empty()) return;
        // Built once and shared by every addKeyPackages call for this component.
        const KwComponent::PackagesByName own(component);
        for (const KeyPackageSet& set : component.keyPackageSets) {
            // Sets without provides, or whose packages are not installed, are passed over.
            if (set.provides.empty() || !component.isKeySetInstalled(repository_, set)) continue;
            addKeyPackages(component, own, set.positive);
            std::vector<std::string> providers;
            for (const std::string& provide : set.provides) {
                // Installed providers only, as the installed-state check sees them.
                const Package* provider = repository_.findInstalledProvider(provide);
                if (!provider) {
                    // A single provide with no installed provider aborts the whole list.
                    throw error(1, 1, 1, 3) << "Failed to add package to install list by key provide: no packages "
                                               "that provide '"
                                            << provide << "' are installed.";
                }
                providers.push_back(provider->getName());
            }
            addKeyPackages(component, own, providers);
            // Only the first set that qualifies is used.
            return;
        }
        // The fallback takes the first set's positive names even when that set has provides.
        addKeyPackages(component, own, component.keyPackageSets.front().positive);
    }

    // Names that are not installed are passed over; the remover is made with an empty
    // architecture.
    void addRemovalsOf(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            if (!repository_.findInstalled(name)) continue;
            add(repository_.addRemoverFor(name, std::string()));
            Log(3, true) << "  Scheduling the following package for remove: " << name;
        }
    }

    // One remover per build package, keyed by name and architecture, so a package shared by two
    // removed components is scheduled once. The log adds ":arch" only when the architecture is not
    // empty.
    void addRemoversFor(const KwComponent& component)
    {
        for (const Package* build : component.packages) {
            const std::string arch = build->getArch();
            if (removed_.count(removalKey(build->getName(), arch))) continue;
            add(repository_.addRemoverFor(build->getName(), arch));
            Log line(3, true);
            line << "  Scheduling the following package for remove: " << build->getName();
            if (!arch.empty()) line << ":" << arch;
        }
    }

    // The manager's extra lists: packages to install first, then the removers
    // of packages that are installed.
    void addExtraPackages(const PackageList& extra)
    {
        // A copy, so the manager's own list keeps its order.
        PackageList ordered = extra;
        // Removers to the front: scan from the front for a package and from
        // the back for a remover, and exchange them until the scans meet.
        std::size_t front = 0;
        std::size_t back = ordered.size();
        // Trace with [P1, R1, P2, R2]: front stops at 0 on P1, back stops at 4 on R2, and the swap
        // gives [R2, R1, P2, P1]. Front then runs to 2, back falls to 2, and the scans meet. The
        // exchanges reorder within each group, so here P2 is added before P1.
        for (;;) {
            while (front < back && isRemover(ordered[front])) ++front;
            while (back > front && !isRemover(ordered[back - 1])) --back;
            if (front >= back) break;
            std::swap(ordered[front], ordered[back - 1]);
        }
        PackageList packages;
        PackageList removers;
        for (const Package* package : ordered) (isRemover(package) ? removers : packages).push_back(package);
        // Extra packages go through the build-package checks with no component: a record the
        // repository lacks raises, and no progress is registered.
        addBuildPackages(nullptr, packages);
        for (const Package* remover : removers) {
            // A remover joins only when what it removes is installed; the name is taken from its
            // first obsolete entry.
            if (repository_.findInstalled(remover->getObsolete(0)->toString())) add(remover);
        }
    }

private:
    // Every package joins the list here, and its indexes with it: a list of
    // thousands asked, for each package, whether it holds one already would
    // cost the square of its length (10,000 removers: seconds).
    void add(const Package* package)
    {
        // The only path into the list, so the name and removal indexes always match its contents.
        list_.push_back(package);
        index(package);
    }
    void index(const Package* package)
    {
        names_.insert(package->getName());
        // A remover is indexed under the name it removes joined with its own architecture, the key
        // addRemoversFor checks.
        if (isRemover(package)) removed_.insert(removalKey(package->getObsolete(0)->toString(), package->getArch()));
    }
    // The '\n' keeps pairs apart: ("ab", "c") gives "ab\nc" and ("a", "bc") gives "a\nbc".
    static std::string removalKey(const std::string& name, const std::string& arch) { return name + '\n' + arch; }

    bool hasName(const std::string& name) const { return names_.count(name) != 0; }

    static bool changesIntelArch(const Package* installed, const Package* offered)
    {
        if (!dynamic_cast<const RPMPackage*>(offered)) return false;
        const std::string from = installed->getArch();
        const std::string to = offered->getArch();
        return !from.empty() && !to.empty() && from != to && from[0] == 'i' && to[0] == 'i';
    }

    static void registerProgress(const KwComponent* component, const Package* package)
    {
        ProductsProgress* progress = ProductsProgress::instance();
        // Nothing is recorded without a progress instance or a component; otherwise the package is
        // counted under the build's parent.
        if (!progress || !component) return;
        progress->add_product_package(component->getBuild()->getParent(), package->getName());
    }

    PackageList& list_;
    Repository& repository_;
    AvailablePackageLookup* available_;
    // The names of the listed packages, and of what the listed removers
    // remove with its architecture (removalKey).
    std::unordered_set<std::string> names_;
    std::unordered_set<std::string> removed_;
};

}  // namespace

// Components are walked first, then the extra removers, then the additional upgrades. Packages the
// walk listed are therefore skipped by name when the extras repeat them. A component scheduled for
// installation contributes build, rmpackages and key-set entries; one being removed contributes
// removers.
void ComponentManager::getPackagesToInstall(std::vector<const Package*>& list, Repository& repository,
                                            AvailablePackageLookup* available)
{
    class PackagesToInstall : public Visitor {
    public:
        PackagesToInstall(ListBuilder& builder) : builder_(builder) {}
        void visit(KwComponentPtr component) override
        {
            if (component->isScheduledForInstall()) {
                Log(3, true) << "Get packages for installation from selected component " << component->name;
                builder_.addBuildPackages(component.get(), component->packages);
                if (!component->rmPackages.empty()) {
                    Log(3, true) << "Get packages for removal from selected component " << component->name
                                 << " (via <rmpackages>)";
                    builder_.addRemovalsOf(component->rmPackages);
                }
                builder_.addKeySetPackages(*component);
            } else if (component->willBeRemoved()) {
                Log(3, true) << "Get packages for removal from selected component " << component->name;
                if (const KwRadioGroup* group = component->getRadioGroup()) {
                    // The switch to the other member removes these packages
                    // through package dependencies.
                    const KwComponentPtr chosen = group->getChildToInstallOrDefault();
                    // The chosen child is the default when no member is scheduled for
                    // installation. Only when it installs are this member's packages left to
                    // dependencies; otherwise removers are listed.
                    if (chosen->isScheduledForInstall()) {
                        Log(3, true) << "  Skip packages of component " << component->name
                                     << " as it is part of radio group "
                                     << "and packages should be removed via package dependencies "
                                     << "(of packages from component " << chosen->name << ")";
                        return;
                    }
                }
                builder_.addRemoversFor(*component);
            }
        }

    private:
        ListBuilder& builder_;
    };

    checked_pointer<AvailablePackageLookup> checked(available);
    ListBuilder builder(list, repository, &*checked);
    Log(2, true) << "Getting packages to installation list:";
    PackagesToInstall walk(builder);
    visit(walk);
    // Extras come after the walk, so only names the walk did not already list are added.
    builder.addExtraPackages(extraRemovers_);
    builder.addExtraPackages(additionalUpgradePackages_);
    // A remover is a dummy record: the log names what it removes, apart.
    std::vector<const Package*> installs;
    std::string removed;
    // The split covers the whole list, including entries present before this call. For example, a
    // remover of "foo" with arch "x86_64" is logged as "foo:x86_64 ".
    for (const Package* package : list) {
        if (!PkgManager::isRemover(package)) {
            installs.push_back(package);
            continue;
        }
        const std::string arch = package->getArch();
        removed += package->getObsolete(0)->toString() + (arch.empty() ? "" : ":" + arch) + " ";
    }
    const std::string text = packageListText(installs);
    Log(2, true) << "Following packages will be installed: " << text;
    if (!removed.empty()) Log(2, true) << "Following packages will be removed: " << removed;
    Log(2, true) << " ----------------";
}

// No lookup of what the system offers is given, since only build packages are listed here. The
// first scheduled component of each product also brings its build's packages, credited in the
// progress to the product's base component.
void ComponentManager::getBootstrapperPackagesToInstall(std::vector<const Package*>& list, Repository& repository)
{
    class PackagesToInstall : public Visitor {
    public:
        PackagesToInstall(ListBuilder& builder, ComponentManager& manager) : builder_(builder), manager_(manager) {}
        void visit(KwComponentPtr component) override
        {
            if (!component->isScheduledForInstall()) return;
            Log(3, true) << "Get bootstrapper packages to installation from selected component " << component->name;
            builder_.addBuildPackages(component.get(), component->bootstrapperPackages);
            const std::string productId = component->getProductId();
            // The product set makes the build's packages join once per product, at that product's
            // first scheduled component in walk order.
            if (!products_.insert(productId).second) return;
            Log(3, true) << "Get bootstrapper packages to installation from selected product with id " << productId;
            const std::vector<Package*>& own = component->getBuild()->packages();
            // The build's packages are copied into a vector of const pointers. getBaseComponent
            // raises on an empty tree.
            builder_.addBuildPackages(manager_.getBaseComponent(productId).get(),
                                      std::vector<const Package*>(own.begin(), own.end()));
        }

    private:
        ListBuilder& builder_;
        ComponentManager& manager_;
        std::set<std::string> products_;
    };

    ListBuilder builder(list, repository, nullptr);
    Log(2, true) << "\nGetting bootstrapper packages to installation list:";
    PackagesToInstall walk(builder, *this);
    visit(walk);
    // The log text covers the whole list, including entries present before this call.
    const std::string text = packageListText(list);
    Log(2, true) << "Following bootstrapper packages will be installed: " << text;
    Log(2, true) << " ---------------- ";
}
