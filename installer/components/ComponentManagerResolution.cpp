// Component dependency resolution: completing a changeset with what the
// relations between components imply, and applying it.

#include "installer/components/ComponentManager.h"

#include "installer/components/ComponentsChangeset.h"
#include "installer/components/KwComponent.h"
#include "installer/components/KwRadioGroup.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/checked_pointer.h"
#include "common/error.h"
#include "common/packages/Dependency.h"
#include "common/packages/Package.h"
#include "common/packages/Repository.h"

#include <boost/format.hpp>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>

namespace {

// Turns a request code into its name for the log lines below; any value outside the four known
// codes gives "REQ_UNKNOWN".
const char* requestName(int request)
{
    switch (request) {
    case ComponentsChangeset::REQ_UNSPECIFIED:
        return "REQ_UNSPECIFIED";
    case ComponentsChangeset::REQ_LEAVE:
        return "REQ_LEAVE";
    case ComponentsChangeset::REQ_INSTALL:
        return "REQ_INSTALL";
    case ComponentsChangeset::REQ_REMOVE:
        return "REQ_REMOVE";
    default:
        return "REQ_UNKNOWN";
    }
}

// Comparator for every component-keyed set and map in this file, the Resolver's and
// needAlsoRemove's alike.
typedef ComponentsChangeset::StableOrder ByIdentity;

// The working state of one resolution.
class Resolver : public ComponentManager::Visitor {
public:
    explicit Resolver(ComponentsChangeset& changeset) : changeset_(changeset) {}

    // Only components without a request and not in error mode become pending, flagged true while
    // still undecided. Components that already have a request are seeded by run() instead.
    void visit(KwComponentPtr component) override
    {
        if (component->getInstallMode() == KwComponent::MODE_ERROR) return;
        if (changeset_.hasRequest(*component)) return;
        pending_.emplace(component, true);
    }

    // Returns true when the completed changeset holds no conflicting pair. The changeset keeps
    // every request made here either way.
    bool run()
    {
        {
            std::ostringstream before;
            before << changeset_;
            Log(3, true) << "DEBUG: ComponentManager::resolveComponents() before resolve: " << before.str();
        }
        // Every component requested before resolution starts the queue, and all of them count as
        // explicit, operator-made changes.
        for (const ComponentsChangeset::Requests::value_type& entry : changeset_.getRequests()) {
            queue_.push_back(entry.first);
            initial_.insert(entry.first);
        }
        for (const comp_cptr_t& component : initial_) changeset_.addExplicit(component);

        // A component is queued again each time request() changes it, so its rules run again
        // against the newer state. It is popped only after both rules have run.
        while (!queue_.empty()) {
            const comp_cptr_t current = queue_.front();
            applyRadioGroupRule(current);
            applyPendingRules(current);
            queue_.pop_front();
        }
        // Conflicts are judged once, on the final state, not while requests are still being added.
        const bool conflict = findConflict();
        std::ostringstream after;
        after << changeset_;
        Log(3, true) << "DEBUG: ComponentManager::resolveComponents() after resolve: " << after.str() << "; resolution "
                     << (conflict ? "resulted in conflicts" : "succeeded");
        return !conflict;
    }

private:
    // Sets or overwrites the request and queues the component, so its own radio group and pending
    // rules run later in turn.
    void request(const comp_cptr_t& component, int value)
    {
        changeset_.setRequest(component) = value;
        queue_.push_back(component);
    }

    // Installing one member of a radio group asks every other member to be removed. The removal
    // counts as explicit when that member is not present now, or when the installed member was
    // itself an initial request.
    void applyRadioGroupRule(const comp_cptr_t& current)
    {
        const KwRadioGroup* group = current->getRadioGroup();
        if (!group || !changeset_.willBeInstalled(*current)) return;
        for (const KwComponentPtr& other : group->getChildren()) {
            if (other == current) continue;
            // Two members asked for by the operator are a conflict to report,
            // not a choice to settle here by whichever comes first.
            if (initial_.count(other) != 0 && changeset_.getRequest(*other) == ComponentsChangeset::REQ_INSTALL)
                continue;
            // Clearing the pending flag stops applyPendingRules from later giving this member a
            // different request.
            const bool named = !other->willBePresent() || initial_.count(current) != 0;
            request(other, ComponentsChangeset::REQ_REMOVE);
            if (named) changeset_.addExplicit(other);
            const auto it = pending_.find(other);
            if (it != pending_.end()) it->second = false;
        }
    }

    // Each still-undecided component is tested against the current one. The first matching case
    // sets its request, and the component then leaves the pending set for good, so it gets at most
    // one request here. An open entry has no request yet, which is why its own state is read from
    // the component itself and not from the changeset.
    void applyPendingRules(const comp_cptr_t& current)
    {
        const ComponentsChangeset& cs = changeset_;
        for (auto& entry : pending_) {
            if (!entry.second) continue;
            const KwComponent& other = *entry.first;
            int value = ComponentsChangeset::REQ_UNSPECIFIED;
            // A component that will be installed forces removal of a present component it
            // conflicts with.
            if (cs.willBeInstalled(*current) && current->conflictsWith(other, &cs) && other.willBePresent()) {
                value = ComponentsChangeset::REQ_REMOVE;
            } else if (cs.willBeInstalledOlder(*current) && other.isHardwiredToOutdated(*current, &cs) &&
                       other.willBeInstalledNew()) {
                // Current goes in at the older version while other is pinned to that version and
                // would go in new. An upgradable other is then held at its installed state; any
                // other is removed.
                value = other.getInstallMode() == KwComponent::MODE_UPGRADE ? ComponentsChangeset::REQ_LEAVE
                                                                             : ComponentsChangeset::REQ_REMOVE;
            } else if (cs.willBeInstalledNew(*current) && current->isHardwiredToOutdated(other, &cs) &&
                       other.willBeInstalledOlder()) {
                // The reverse: current goes in new but is pinned to other's outdated version, so
                // other must be installed at that older version too.
                value = ComponentsChangeset::REQ_INSTALL;
            } else if (cs.willBeInstalled(*current) && current->needs(other, &cs) && other.willBeNotInstalled()) {
                value = ComponentsChangeset::REQ_INSTALL;
            } else if (cs.willBeNotInstalled(*current) && other.needs(*current, &cs) && other.willBePresent()) {
                value = ComponentsChangeset::REQ_REMOVE;
            }
            if (value == ComponentsChangeset::REQ_UNSPECIFIED) continue;
            entry.second = false;
            request(entry.first, value);
        }
    }

    // Tests the pair in one direction only for conflictsWith. findConflict checks both orders, so
    // w.conflictsWith(v) is still covered.
    bool conflicting(const KwComponent& v, const KwComponent& w) const
    {
        const ComponentsChangeset& cs = changeset_;
        const bool vIn = cs.willBeInstalled(v);
        const bool wIn = cs.willBeInstalled(w);
        if (v.needs(w, &cs) && vIn && !wIn) return true;
        if (w.needs(v, &cs) && wIn && !vIn) return true;
        if (v.conflictsWith(w, &cs) && vIn && wIn) return true;
        // Two installed members of the same radio group conflict; a component outside any group
        // never matches here.
        return v.getRadioGroup() && v.getRadioGroup() == w.getRadioGroup() && vIn && wIn;
    }

    // Compares every ordered pair of requested components. It stops at the first conflicting pair,
    // so only those two names are recorded and logged.
    bool findConflict()
    {
        const ComponentsChangeset::Requests& requests = changeset_.getRequests();
        for (const auto& v : requests) {
            for (const auto& w : requests) {
                if (v.first == w.first || !conflicting(*v.first, *w.first)) continue;
                changeset_.addConflict(v.first->name);
                changeset_.addConflict(w.first->name);
                logConflict(*v.first, v.second, *w.first, w.second);
                return true;
            }
        }
        return false;
    }

    // Names the first initial request in ByIdentity order and counts the rest. For three initial
    // requests the text reads like "REQ_INSTALL of component 'x' and 2 more change(s)".
    void logConflict(const KwComponent& v, int vRequest, const KwComponent& w, int wRequest) const
    {
        std::string initial = "unknown (empty) initial component change";
        if (!initial_.empty()) {
            const comp_cptr_t& first = *initial_.begin();
            initial = std::string(requestName(changeset_.getRequest(*first))) + " of component '" + first->name + "'";
            if (initial_.size() > 1)
                initial += " and " + std::to_string(initial_.size() - 1) + " more change(s)";
        }
        const bool vIn = changeset_.willBeInstalled(v);
        const bool wIn = changeset_.willBeInstalled(w);
        Log(2, true) << "Warning: found inter-component dependencies conflict between " << "'" << v.name
                     << "' (will be installed: " << (vIn ? "1" : "0") << ", request = " << requestName(vRequest)
                     << ") and " << "'" << w.name << "' (will be installed: " << (wIn ? "1" : "0")
                     << ", request = " << requestName(wRequest) << ") " << "while trying to resolve " << initial;
    }

    ComponentsChangeset& changeset_;
    // Components whose rules are still to run; the same component may appear more than once.
    std::deque<comp_cptr_t> queue_;
    // Components that had a request before resolution began; the radio group rule and conflict log
    // consult it.
    std::set<comp_cptr_t, ByIdentity> initial_;
    // Components without a request when visited, true while no rule has decided them yet.
    std::map<comp_cptr_t, bool, ByIdentity> pending_;
};

// The components a resolution changed besides the operator's choice, told at
// level 0: the message of `key` and each name in quotes; nothing when none.
void tellComponentNames(const char* key, const std::vector<std::string>& names)
{
    if (names.empty()) return;
    std::string list;
    for (const std::string& name : names) list += " '" + name + "'";
    Log(0, true) << Messages::get(key) << list;
}

}  // namespace

// Builds a changeset from each component's own scheduled state. A scheduled install becomes
// REQ_INSTALL, otherwise a scheduled removal becomes REQ_REMOVE, and both are marked explicit.
// Components in error mode or with nothing scheduled are left out.
void ComponentManager::getCurrentChanges(ComponentsChangeset* changeset)
{
    class CurrentChanges : public Visitor {
    public:
        explicit CurrentChanges(ComponentsChangeset* changeset) : changeset_(changeset) {}
        void visit(KwComponentPtr component) override
        {
            if (component->getInstallMode() == KwComponent::MODE_ERROR) return;
            int request = ComponentsChangeset::REQ_UNSPECIFIED;
            if (component->isScheduledForInstall())
                request = ComponentsChangeset::REQ_INSTALL;
            else if (component->willBeRemoved())
                request = ComponentsChangeset::REQ_REMOVE;
            if (request == ComponentsChangeset::REQ_UNSPECIFIED) return;
            changeset_->setRequest(component) = request;
            changeset_->addExplicit(component);
        }
        checked_pointer<ComponentsChangeset> changeset_;
    } walk(changeset);
    visit(walk);
}

// The visit must come before run(), since it fills the pending set the rules work on.
bool ComponentManager::resolveComponents(ComponentsChangeset* changeset)
{
    checked_pointer<ComponentsChangeset> checked(changeset);
    Resolver resolver(*checked);
    visit(resolver);
    return resolver.run();
}

// The changeset is applied only if resolution found no conflict. Otherwise nothing is applied and
// the error points the operator to the log file.
void ComponentManager::resolveAndApplyChangeset(ComponentsChangeset* changeset)
{
    if (resolveComponents(changeset)) {
        applyChangeset(*changeset);
        return;
    }
    throw error(5, 1, 1, 2) << "Unable to resolve components request mode changeset due to inter-component "
                               "dependencies. "
                            << "You possibly need to remove some of the conflicting components. " << "Check '"
                            << Log::fileName() << "' for more details.";
}

// Resolves a one-request changeset built fresh for this call, and applies it or throws just as
// resolveAndApplyChangeset does.
void ComponentManager::changeComponentState(const KwComponentPtr& component, int request)
{
    ComponentsChangeset changeset;
    changeset.setRequest(component) = request;
    if (resolveComponents(&changeset)) {
        applyChangeset(changeset);
        return;
    }
    throw error(5, 1, 1, 2) << boost::format("Unable to change state for %s due to inter-component dependencies. ") %
                                   component->getFullName()
                            << "Check '" << Log::fileName() << "' for more details.";
}

void ComponentManager::selectByInstallationType(const std::string& typeName, const std::string& productId,
                                                bool strict)
{
    // The chosen type is stored before it is acted on, so it is kept even when a later step
    // throws.
    Log(2, true) << "Select components by installation type: product = " << productId
                 << ", installation type = " << typeName;
    storeInstallationType(typeName, productId);
    const InstTypes::ProductEntry& product = instTypes_.getProduct(productId);
    const InstTypes::InstType& type = product.getInstType(typeName);
    std::vector<std::string> names = type.components;
    // A full installation type sets selections directly over the product's root trees and does not
    // go through the resolver.
    if (type.kind == InstTypes::kindFull) {
        // The product's own components: another product's tree is that
        // product's choice.
        setSelectionRecursive(roots_.begin(), roots_.end(), KwComponent::SEL_INSTALL, productId, false);
        return;
    }
    // A custom type starts from the components of the product's first type. With no types, or a
    // first type listing none, only the product's base component is installed.
    if (type.kind == InstTypes::kindCustom) {
        names = product.types.empty() ? std::vector<std::string>() : product.types.front().components;
        if (names.empty()) {
            changeComponentState(getBaseComponent(productId), ComponentsChangeset::REQ_INSTALL);
            return;
        }
    }
    ComponentsChangeset changeset;
    // For the remaining kinds the type's listed components are marked for install, passing strict
    // through to the marker, then resolved and applied.
    ComponentsChangeset::MarkComponentsByName marker(&changeset, productId, names, ComponentsChangeset::REQ_INSTALL,
                                                     true, strict);
    visit(marker);
    resolveAndApplyChangeset(&changeset);
}

ComponentManager::MarkComponentsForUpgrade::MarkComponentsForUpgrade(const std::vector<std::string>& classes)
    : classes_(classes), changeset_(std::make_unique<ComponentsChangeset>())
{
}

ComponentManager::MarkComponentsForUpgrade::~MarkComponentsForUpgrade() = default;

// True when any filter class appears in the given set; an empty filter never matches here.
bool ComponentManager::MarkComponentsForUpgrade::meetsClasses(const std::set<std::string>& classes) const
{
    for (const std::string& name : classes_)
        if (classes.count(name) != 0) return true;
    return false;
}

// Only components in upgrade mode are considered. With no class filter, or a component-level class
// match, the whole component is requested for install. Otherwise only its packages with a matching
// class are collected for a separate upgrade, and the component is flagged as having upgraded
// packages.
void ComponentManager::MarkComponentsForUpgrade::visit(KwComponentPtr component)
{
    if (component->getInstallMode() != KwComponent::MODE_UPGRADE) return;
    if (classes_.empty() || meetsClasses(component->classes)) {
        changeset_->setRequest(component) = ComponentsChangeset::REQ_INSTALL;
        return;
    }
    bool any = false;
    for (const Package* package : component->packages) {
        if (!meetsClasses(package->getClassSet())) continue;
        additional_.push_back(package);
        any = true;
    }
    if (any) component->setPackagesUpgraded(true);
}

// The additional packages are recorded only after the changeset was applied; a conflict throws
// first and records none of them.
void ComponentManager::MarkComponentsForUpgrade::apply(ComponentManager& manager)
{
    manager.resolveAndApplyChangeset(changeset_.get());
    manager.markAdditionalPackagesForUpgrade(additional_);
}

namespace {

// The names that identify a component's packages: its build packages and the
// positive names of its key package sets.
std::vector<std::string> packageNamesOf(const KwComponent& component)
{
    std::vector<std::string> names;
    for (const Package* package : component.packages) names.push_back(package->getName());
    for (const KeyPackageSet& set : component.keyPackageSets)
        names.insert(names.end(), set.positive.begin(), set.positive.end());
    return names;
}

}  // namespace

void ComponentManager::markAdditionalPackagesForUpgrade(const std::vector<const Package*>& packages)
{
    const std::string text = packageListText(packages);
    Log(3, true) << "DEBUG ComponentManager::markAdditionalPackagesForUpgrade: " << text;
    // Appends without removing duplicates from earlier calls.
    additionalUpgradePackages_.insert(additionalUpgradePackages_.end(), packages.begin(), packages.end());
}

std::vector<std::string> ComponentManager::olderThanRelease(const std::string& productId)
{
    class Older : public Visitor {
    public:
        explicit Older(const std::string& product) : product_(product) {}
        void visit(KwComponentPtr component) override
        {
            // Names of the product's components in upgrade mode, in visit order.
            if (component->getProductId() == product_ && component->getInstallMode() == KwComponent::MODE_UPGRADE)
                names.push_back(component->name);
        }
        std::vector<std::string> names;

    private:
        const std::string& product_;
    } walk(productId);
    visit(walk);
    return walk.names;
}

// Each name appears once, in the order first seen. With olderOnly set, only components in upgrade
// mode contribute.
std::vector<std::string> ComponentManager::packageNames(bool olderOnly)
{
    class Names : public Visitor {
    public:
        explicit Names(bool older) : older_(older) {}
        void visit(KwComponentPtr component) override
        {
            if (older_ && component->getInstallMode() != KwComponent::MODE_UPGRADE) return;
            for (const std::string& name : packageNamesOf(*component))
                if (seen.insert(name).second) names.push_back(name);
        }
        std::set<std::string> seen;
        std::vector<std::string> names;

    private:
        bool older_;
    } walk(olderOnly);
    visit(walk);
    return walk.names;
}

std::map<std::string, ComponentManager::Holder> ComponentManager::holdersOf(const std::vector<std::string>& packageNames)
{
    class Holders : public Visitor {
    public:
        explicit Holders(const std::vector<std::string>& names) : names_(names.begin(), names.end()) {}
        void visit(KwComponentPtr component) override
        {
            // emplace keeps the first component visited that holds a name, so later holders of the
            // same package are not reported.
            for (const std::string& name : packageNamesOf(*component))
                if (names_.count(name)) found.emplace(name, Holder{component->getProductId(), component->name});
        }
        std::map<std::string, Holder> found;

    private:
        std::set<std::string> names_;
    } walk(packageNames);
    visit(walk);
    return walk.found;
}

std::unordered_map<std::string, const Package*> ComponentManager::releasePackages()
{
    class Collect : public Visitor {
    public:
        void visit(KwComponentPtr component) override
        {
            // The first package visited under each name wins; later ones with the same name are
            // ignored.
            for (const Package* package : component->packages) first.emplace(package->getName(), package);
        }
        std::unordered_map<std::string, const Package*> first;
    } walk;
    visit(walk);
    return walk.first;
}

// Finds unselected components whose build packages the given packages include. A name owned by any
// selected component is skipped. A name owned only by unselected components maps to the last such
// component visited, because owner[name] overwrites.
std::vector<std::string> ComponentManager::needAlsoInstall(const std::vector<const Package*>& packages)
{
    class NeedAlso : public Visitor {
    public:
        void visit(KwComponentPtr component) override
        {
            for (const std::string& name : packageNamesOf(*component)) {
                if (component->getSelection() == KwComponent::SEL_INSTALL)
                    selected.insert(name);
                else
                    owner[name] = component->name;
            }
        }
        std::set<std::string> selected;
        std::map<std::string, std::string> owner;
    } walk;
    visit(walk);

    std::set<std::string> result;
    std::string reported;
    for (const Package* package : packages) {
        if (package->getType() != Package::typeBuild) continue;
        const std::string name = package->getName();
        if (walk.selected.count(name) != 0) continue;
        const auto it = walk.owner.find(name);
        if (it == walk.owner.end()) continue;
        reported += " '" + name + "'";
        result.insert(it->second);
    }
    // Logged even when nothing was found, with an empty list.
    Log(2, true) << "The following packages from not selected components will be installed because they are "
                    "required by other components' packages you selected for installation: "
                 << reported;
    // Sorted and free of duplicates, since the names pass through a set.
    return std::vector<std::string>(result.begin(), result.end());
}

std::vector<comp_cptr_t> ComponentManager::needAlsoRemove(const std::vector<const Package*>& packages,
                                                          const Repository& repository, bool* denied)
{
    class NeedAlsoRemove : public Visitor {
    public:
        // Only installed components not already selected for removal can be affected. The first
        // visited owner of a positive key package name keeps it.
        void visit(KwComponentPtr component) override
        {
            if (!component->isInstalled() || component->getSelection() == KwComponent::SEL_REMOVE) return;
            for (const KeyPackageSet& set : component->keyPackageSets)
                for (const std::string& name : set.positive) owner.emplace(name, component);
        }
        std::map<std::string, comp_cptr_t> owner;
    } walk;
    visit(walk);

    std::set<comp_cptr_t, ByIdentity> affected;
    std::set<comp_cptr_t, ByIdentity> refused;
    const auto take = [&](const std::string& name) {
        const auto it = walk.owner.find(name);
        if (it == walk.owner.end()) return;
        affected.insert(it->second);
        if (it->second->removeOnlyIfExplicit) refused.insert(it->second);
    };
    // Only dummy packages count. A match is made both through what the repository says they
    // obsolete and through the names of their own obsoletes dependencies.
    for (const Package* package : packages) {
        if (package->getType() != Package::typeDummy) continue;
        for (const Package* obsoleted : repository.getObsoletedBy(package)) take(obsoleted->getName());
        for (const DependencyPtr& obsolete : package->getObsoletes()) take(obsolete->toString());
    }
    // With a denied flag and any component that may only be removed explicitly, just those
    // components are returned and the flag is set. In every other case all affected ones are
    // returned and the flag, if given, is cleared.
    const bool onlyRefused = denied && !refused.empty();
    if (denied) *denied = onlyRefused;
    const std::set<comp_cptr_t, ByIdentity>& result = onlyRefused ? refused : affected;
    {
        std::string text;
        for (const comp_cptr_t& component : result)
            text += (text.empty() ? "" : ", ") + component->description + " (" + component->name + ")";
        Log(2, true) << "The following components should be removed due to packages dependencies: " << text;
    }
    return std::vector<comp_cptr_t>(result.begin(), result.end());
}

void ComponentManager::applyComponentLists(const std::string& productId, const std::vector<std::string>& install,
                                           const std::vector<std::string>& remove, UnknownNames unknown,
                                           const char* listAdvice)
{
    ComponentsChangeset changeset;
    // A list that names nothing the product has would change nothing, and the
    // run would end as if all were done already.
    const auto takeUnknown = [&](const ComponentsChangeset::MarkComponentsByName& marked,
                                 const std::vector<std::string>& asked) {
        const std::set<std::string>& unknownNames = marked.getPending();
        if (unknownNames.empty()) return;
        // alone holds when every distinct asked name is unknown. For asked {a, b, b} with both
        // unknown, 2 == 2, so refuseWhenAlone throws; with only b unknown, 1 != 2, so it only
        // warns.
        const bool alone = unknownNames.size() == std::set<std::string>(asked.begin(), asked.end()).size();
        if (unknown == UnknownNames::refuse || (unknown == UnknownNames::refuseWhenAlone && alone))
            throw marked.notFoundError(listAdvice);
        Log(0, true) << "Warning: " << marked.notFoundText(listAdvice);
    };
    ComponentsChangeset::MarkComponentsByName installs(&changeset, productId, install,
                                                       ComponentsChangeset::REQ_INSTALL, true, false);
    visit(installs);
    // Removals are marked after installs, on the same changeset.
    ComponentsChangeset::MarkComponentsByName removals(&changeset, productId, remove, ComponentsChangeset::REQ_REMOVE,
                                                       true, false);
    visit(removals);
    takeUnknown(installs, install);
    takeUnknown(removals, remove);
    // Names asked for removal that are not installed are only reported, not treated as errors.
    if (!removals.getNotInstalled().empty()) {
        std::string absent;
        for (const std::string& name : removals.getNotInstalled()) absent += (absent.empty() ? "" : ", ") + name;
        Log(0, true) << (Messages::format("comps_not_installed_not_removed") % absent);
    }
    const bool resolved = resolveComponents(&changeset);

    // Denied implicit removals are checked first, so they are reported even when resolution found
    // no conflict.
    const std::vector<comp_cptr_t> denied = changeset.getDeniedImplicitRemovals();
    if (!denied.empty()) {
        std::string list;
        for (const comp_cptr_t& component : denied)
            list += (list.empty() ? "" : ", ") + component->description + " (" + component->name + ")";
        throw error(5, 1, 1, 2) << Messages::get("err_deps_deny_implicit_remove") << list;
    }
    const std::vector<std::string> conflicts = changeset.getConflicts();
    if (!resolved || !conflicts.empty()) {
        std::string list;
        for (const std::string& name : conflicts) list += (list.empty() ? "" : ", ") + name;
        throw error(5, 1, 1, 2) << Messages::get("err_deps_conflict") << list;
    }

    // The operator hears of the implied additions and removals only once the changeset is known to
    // be applicable, just before it is applied.
    tellComponentNames("added_comps_by_deps", changeset.getImplicitInstallNames());
    tellComponentNames("removed_comps_by_deps", changeset.getImplicitRemoveNames());
    applyChangeset(changeset);
}

void ComponentManager::tellAddedByDependencies(const std::vector<const Package*>& packages)
{
    // needAlsoInstall also writes its own level-2 log line; this adds the level-0 notice of the
    // component names.
    tellComponentNames("added_comps_by_deps", needAlsoInstall(packages));
}
