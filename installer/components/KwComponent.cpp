/*
 * Holds one component's checked install state and its selection, and answers what a run will do to
 * it. The checked state comes in through setCheckedState; until then every accessor that goes
 * through requireChecked throws, so the check must come before the mode, version and most will
 * queries. select, selectForRemoval and deselect refuse moves that would drop a required component
 * or pick one in MODE_ERROR, while markRequired sets the install selection and the required flag
 * without checks. needs and isHardwiredToOutdated relate two components of the same product,
 * reading requests through a ComponentsChangeset, the process-wide one when none is given.
 */
#include "installer/components/KwComponent.h"

#include "installer/components/ComponentsChangeset.h"
#include "installer/components/KwRadioGroup.h"

#include "common/Messages.h"
#include "common/Opsys.h"
#include "common/error.h"

#include <algorithm>
#include <ostream>

namespace {

// Linear search, so a miss scans the whole list.
bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

KwComponent::KwComponent(const BuildPtr& build, const std::string& name, const std::string& description,
                         const std::string& environment, const std::vector<KeyPackageSet>& keyPackageSets)
    : Component(name, description, environment, keyPackageSets), build_(build)
{
    // Every component must carry a build; an empty one is an internal error raised at construction
    // rather than on first use.
    if (!build_) throw KW_INTERNAL_ERROR();
}

KwComponent::KwComponent(const BuildPtr& build, const std::string& text) : Component(text), build_(build)
{
    if (!build_) throw KW_INTERNAL_ERROR();
}

char KwComponent::getStatusMark() const
{
    // A removal selection wins and is tested before getInstallMode, so it needs no checked state;
    // every other mark throws on an unchecked component.
    if (selection_ == SEL_REMOVE) return 'X';
    const int mode = getInstallMode();
    // Up to date outranks the install selection: an up-to-date component selected for install
    // shows '='.
    if (mode == MODE_UP2DATE) return '=';
    if (mode == MODE_ERROR) return '!';
    if (selection_ == SEL_INSTALL) return '*';
    return ' ';
}

std::string KwComponent::getDescription() const
{
    return description;
}

std::string KwComponent::getProductId() const
{
    return productIdOf(build_.get());
}

void KwComponent::requireChecked() const
{
    if (installMode_ == NOT_CHECKED) throw KW_INTERNAL_ERROR();
}

int KwComponent::getInstallMode() const
{
    requireChecked();
    return installMode_;
}

std::string KwComponent::getInstallModeName() const
{
    // Reads installMode_ directly, so an unchecked component reaches the default branch and raises
    // the operator error instead of an internal one.
    switch (installMode_) {
    case MODE_INSTALL:
        return "install";
    case MODE_UPGRADE:
        return "upgrade";
    case MODE_UP2DATE:
        return "up2date";
    case MODE_ERROR:
        return "error";
    default:
        throw error(3, 1, 1, 3) << Messages::get("err_unkn_comp_status");
    }
}

void KwComponent::setCheckedState(const CheckedState& state)
{
    // An unknown mode would make every later query answer nonsense.
    if (state.installMode < MODE_INSTALL || state.installMode > MODE_ERROR) throw KW_INTERNAL_ERROR();
    // All five fields are replaced together, so the versions and times come from the same check as
    // the mode.
    installMode_ = state.installMode;
    localBuildTime_ = state.localBuildTime;
    serverBuildTime_ = state.serverBuildTime;
    localVersion_ = state.localVersion;
    serverVersion_ = state.serverVersion;
}

std::int64_t KwComponent::serverBuildTime() const
{
    requireChecked();
    return serverBuildTime_;
}

std::int64_t KwComponent::localBuildTime() const
{
    requireChecked();
    return localBuildTime_;
}

const std::string& KwComponent::serverVersion() const
{
    requireChecked();
    return serverVersion_;
}

const std::string& KwComponent::localVersion() const
{
    requireChecked();
    return localVersion_;
}

std::string KwComponent::getFullName() const
{
    const std::string product = getProductId();
    // Example: product p and name db give "p/db"; an empty product id gives just "db".
    return product.empty() ? name : product + "/" + name;
}

bool KwComponent::isInstalled() const
{
    const int mode = getInstallMode();
    // Both an older and a current installed build count as installed.
    return mode == MODE_UPGRADE || mode == MODE_UP2DATE;
}

bool KwComponent::isShown() const
{
    // isInstalled runs only for hidden components, so a visible one answers even when unchecked.
    return !hidden || (showInstalledHidden && isInstalled());
}

bool KwComponent::willBeRemoved() const
{
    // Without a removal selection the install mode is never read.
    return selection_ == SEL_REMOVE && isInstalled();
}

bool KwComponent::isScheduledForInstall() const
{
    const int mode = getInstallMode();
    return selection_ == SEL_INSTALL && (mode == MODE_INSTALL || mode == MODE_UPGRADE);
}

bool KwComponent::willBePresent() const
{
    // Present afterwards means installed and not selected for removal, or about to be installed or
    // upgraded.
    return (isInstalled() && selection_ != SEL_REMOVE) || isScheduledForInstall();
}

bool KwComponent::willBeNotInstalled() const
{
    // An installed component goes only if selected for removal; one not installed stays out unless
    // selected for install.
    return isInstalled() ? selection_ == SEL_REMOVE : selection_ != SEL_INSTALL;
}

bool KwComponent::willBeInstalledOlder() const
{
    // MODE_UPGRADE means the installed build is older; it stays older only when neither install
    // nor removal is selected.
    return getInstallMode() == MODE_UPGRADE && selection_ != SEL_INSTALL && selection_ != SEL_REMOVE;
}

bool KwComponent::willBeInstalledNew() const
{
    return isScheduledForInstall() || (getInstallMode() == MODE_UP2DATE && selection_ != SEL_REMOVE);
}

void KwComponent::select()
{
    if (getInstallMode() == MODE_ERROR)
        throw error(1, 1, 1, 2) << Messages::format("err_comp_notavail") % MessageText::name(getFullName());
    selection_ = SEL_INSTALL;
}

void KwComponent::selectForRemoval()
{
    if (getInstallMode() == MODE_ERROR)
        throw error(1, 1, 1, 2) << Messages::format("err_comp_notavail") % MessageText::name(getFullName());
    // Selecting removal twice is accepted, and a required component not yet installed may be
    // marked for removal.
    if (required_ && isInstalled() && selection_ != SEL_REMOVE)
        throw error(2, 1, 1, 1) << Messages::format("err_comprem_required") % MessageText::name(getFullName());
    selection_ = SEL_REMOVE;
}

void KwComponent::deselect()
{
    // Only what this run would newly install is protected: an installed
    // required component stays installed whatever its selection says.
    if (required_ && selection_ == SEL_INSTALL && !isInstalled())
        throw error(2, 1, 1, 1) << Messages::format("err_comp_required") % MessageText::name(getFullName());
    selection_ = SEL_NONE;
}

void KwComponent::markRequired()
{
    // Nothing is refused here, not even a component in MODE_ERROR.
    selection_ = SEL_INSTALL;
    required_ = true;
}

bool KwComponent::matchesEnvironment(const Opsys& system) const
{
    if (environment.empty()) return true;
    // A "dedicated" component also runs on a system with no environment; "cq" needs an exact
    // match, and any other value matches nothing.
    if (environment == "dedicated") return system.environment().empty() || system.environment() == "dedicated";
    if (environment == "cq") return system.environment() == "cq";
    return false;
}

bool KwComponent::matchesEnvironment() const
{
    return matchesEnvironment(Opsys());
}

void KwComponent::appendKeyPackageNames(std::vector<std::string>& names) const
{
    for (const KeyPackageSet& set : keyPackageSets) {
        // For each set the negative names come before the positive ones; duplicates are kept.
        names.insert(names.end(), set.negative.begin(), set.negative.end());
        names.insert(names.end(), set.positive.begin(), set.positive.end());
    }
}

bool KwComponent::needs(const KwComponent& other, const ComponentsChangeset* changeset) const
{
    // Components of different products never need one another.
    if (getProductId() != other.getProductId()) return false;
    const ComponentsChangeset& cs = ComponentsChangeset::getDefault(changeset);
    // Example: this requires db and the changeset will leave db uninstalled, so this needs db.
    if (contains(requiredNames, other.name) && cs.willBeNotInstalled(other)) return true;
    // The other component is hardwired to this one and would stay at an older build, so it is
    // needed at the newer one.
    if (contains(other.hardwiredWith, name) && cs.willBeInstalledOlder(other)) return true;
    const KwRadioGroup* group = other.radioGroup_;
    // When this requires a radio group that would end with no child to install, an installed
    // member requested for removal, or the group's default member, is needed.
    if (group && contains(requiredNames, group->getName()) && !group->hasChildToInstall(&cs)) {
        if (other.isInstalled() && cs.getRequest(other) == ComponentsChangeset::REQ_REMOVE) return true;
        if (other.name == group->getDefaultName()) return true;
    }
    return false;
}

bool KwComponent::conflictsWith(const KwComponent& other, const ComponentsChangeset*) const
{
    if (getProductId() != other.getProductId()) return false;
    // Either side listing the other's name is enough, so the relation is symmetric.
    return contains(conflicts, other.name) || contains(other.conflicts, name);
}

bool KwComponent::isHardwiredToOutdated(const KwComponent& other, const ComponentsChangeset* changeset) const
{
    if (getProductId() != other.getProductId()) return false;
    // The same test as the hardwired clause of needs, taken alone.
    return contains(other.hardwiredWith, name) && ComponentsChangeset::getDefault(changeset).willBeInstalledOlder(other);
}

std::ostream& operator<<(std::ostream& out, const KwComponent& component)
{
    return out << component.getFullName();
}
