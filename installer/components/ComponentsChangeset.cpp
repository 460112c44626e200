/*
 * Keeps a requested action (leave, install, remove) per component, apart from each component's own
 * selection, plus the names the operator gave and the names found in conflict. The marked and will
 * queries read the request when one exists and otherwise defer to the component's selection, so a
 * changeset lies over the components without changing them. MarkComponentsByName fills a changeset
 * during a ComponentManager walk: visit and enterRadioGroup consume pending names and set
 * requests, and finish, called after the walk, reports names never met. Requests are keyed by
 * component object, while the explicit and conflict sets hold names only.
 */
#include "installer/components/ComponentsChangeset.h"

#include "installer/components/KwComponent.h"
#include "installer/components/KwRadioGroup.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"

#include <boost/format.hpp>

#include <algorithm>
#include <functional>
#include <iterator>

ComponentsChangeset& ComponentsChangeset::getDefault(ComponentsChangeset* changeset)
{
    // A function-local static is built on the first call that passes null and is shared by every
    // later caller that has no changeset of its own.
    static ComponentsChangeset processWide;
    return changeset ? *changeset : processWide;
}

const ComponentsChangeset& ComponentsChangeset::getDefault(const ComponentsChangeset* changeset)
{
    // Casting null to the non-const pointer picks the other overload, so both overloads share one
    // process-wide instance instead of keeping two statics.
    return changeset ? *changeset : getDefault(static_cast<ComponentsChangeset*>(nullptr));
}

ComponentsChangeset::request_mode_t& ComponentsChangeset::setRequest(const comp_cptr_t& component)
{
    if (!component) throw KW_INTERNAL_ERROR();
    // emplace leaves an existing entry untouched, so a second call returns the earlier request; a
    // new entry stays REQ_UNSPECIFIED until the caller assigns through the reference, and then the
    // will queries fall back to the component's selection while isMarkedForInstall and
    // isMarkedForRemove answer false.
    return requests_.emplace(component, REQ_UNSPECIFIED).first->second;
}

void ComponentsChangeset::addExplicit(const comp_cptr_t& component)
{
    if (!component) throw KW_INTERNAL_ERROR();
    // Only the name is kept, so naming a component makes every component of that name explicit,
    // whatever its product.
    explicitNames_.insert(component->name);
}

void ComponentsChangeset::addConflict(const std::string& name)
{
    conflicts_.insert(name);
}

ComponentsChangeset::request_mode_t ComponentsChangeset::getRequest(const KwComponent& component) const
{
    // StableOrder is transparent, so the raw address is looked up without building a comp_cptr_t.
    const Requests::const_iterator it = requests_.find(&component);
    return it == requests_.end() ? REQ_UNSPECIFIED : it->second;
}

bool ComponentsChangeset::hasRequest(const KwComponent& component) const
{
    return requests_.find(&component) != requests_.end();
}

bool ComponentsChangeset::isExplicit(const KwComponent* component) const
{
    return component && explicitNames_.count(component->name) != 0;
}

bool ComponentsChangeset::isConflicting(const KwComponent* component) const
{
    return component && conflicts_.count(component->name) != 0;
}

std::vector<std::string> ComponentsChangeset::getConflicts() const
{
    return std::vector<std::string>(conflicts_.begin(), conflicts_.end());
}

bool ComponentsChangeset::isMarkedForInstall(const KwComponent& component) const
{
    // Without a request the component's own selection decides; with one, only REQ_INSTALL counts,
    // so an entry left REQ_UNSPECIFIED reads as not marked.
    if (!hasRequest(component)) return component.getSelection() == KwComponent::SEL_INSTALL;
    return getRequest(component) == REQ_INSTALL;
}

bool ComponentsChangeset::isMarkedForRemove(const KwComponent& component, bool honourExplicit) const
{
    if (!hasRequest(component)) return component.getSelection() == KwComponent::SEL_REMOVE;
    if (getRequest(component) != REQ_REMOVE) return false;
    // Example: a removeOnlyIfExplicit component that a rule requested for removal, with its name
    // never given, is not marked when honourExplicit is set and is marked when it is not.
    if (honourExplicit && component.removeOnlyIfExplicit) return isExplicit(&component);
    return true;
}

bool ComponentsChangeset::willBeInstalled(const KwComponent& component) const
{
    // A stored REQ_UNSPECIFIED also reaches the default branch, so the component's own selection
    // and install mode answer.
    switch (hasRequest(component) ? getRequest(component) : REQ_UNSPECIFIED) {
    case REQ_LEAVE:
        return component.isInstalled();
    case REQ_INSTALL:
        // Installing succeeds in every checked mode except MODE_ERROR; getInstallMode throws if
        // the component was never checked.
        return component.getInstallMode() != KwComponent::MODE_ERROR;
    case REQ_REMOVE:
        return false;
    default:
        return component.willBePresent();
    }
}

bool ComponentsChangeset::willBeInstalledOlder(const KwComponent& component) const
{
    switch (hasRequest(component) ? getRequest(component) : REQ_UNSPECIFIED) {
    case REQ_LEAVE:
        // Leaving an installed component whose mode is MODE_UPGRADE keeps the older build in
        // place.
        return component.getInstallMode() == KwComponent::MODE_UPGRADE;
    case REQ_INSTALL:
    case REQ_REMOVE:
        return false;
    default:
        return component.willBeInstalledOlder();
    }
}

bool ComponentsChangeset::willBeInstalledNew(const KwComponent& component) const
{
    switch (hasRequest(component) ? getRequest(component) : REQ_UNSPECIFIED) {
    case REQ_LEAVE:
        // Leaving counts as new only when the installed build is already up to date.
        return component.getInstallMode() == KwComponent::MODE_UP2DATE;
    case REQ_INSTALL:
        return component.getInstallMode() != KwComponent::MODE_ERROR;
    case REQ_REMOVE:
        return false;
    default:
        return component.willBeInstalledNew();
    }
}

bool ComponentsChangeset::willBeNotInstalled(const KwComponent& component) const
{
    switch (hasRequest(component) ? getRequest(component) : REQ_UNSPECIFIED) {
    case REQ_LEAVE:
        return !component.isInstalled();
    case REQ_INSTALL:
        return false;
    case REQ_REMOVE:
        return true;
    default:
        return component.willBeNotInstalled();
    }
}

bool ComponentsChangeset::StableOrder::less(const KwComponent* a, const KwComponent* b)
{
    // Equal pointers end early, so a component compares equal to itself without fetching product
    // ids.
    if (a == b) return false;
    const std::string productA = a->getProductId();
    const std::string productB = b->getProductId();
    if (productA != productB) return productA < productB;
    if (a->name != b->name) return a->name < b->name;
    // Only two distinct objects with the same product and name reach this step; std::less gives a
    // total order for pointers where the built-in < need not.
    return std::less<const KwComponent*>()(a, b);
}

std::vector<std::string> ComponentsChangeset::getNamesByRequest(request_mode_t request) const
{
    std::vector<std::string> names;
    for (const Requests::value_type& entry : requests_) {
        // Each entry adds its own name, so the same name from two products appears twice.
        if (entry.second == request) names.push_back(entry.first->name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ComponentsChangeset::getNamesByRequest(request_mode_t request,
                                                                const std::string& productId) const
{
    std::vector<std::string> names;
    for (const Requests::value_type& entry : requests_) {
        if (entry.second == request && entry.first->getProductId() == productId) names.push_back(entry.first->name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ComponentsChangeset::getProductIds() const
{
    std::set<std::string> ids;
    // The set both drops repeated product ids and sorts them; entries with any request,
    // REQ_UNSPECIFIED included, contribute.
    for (const Requests::value_type& entry : requests_) ids.insert(entry.first->getProductId());
    return std::vector<std::string>(ids.begin(), ids.end());
}

std::vector<std::string> ComponentsChangeset::namesBy(request_mode_t request, bool named) const
{
    std::vector<std::string> all = getNamesByRequest(request);
    // getNamesByRequest returns a sorted list, so unique drops the repeats from several products;
    // without it set_difference would keep extra copies, e.g. names {a, a} minus explicit {a}
    // would still leave one a.
    all.erase(std::unique(all.begin(), all.end()), all.end());
    std::vector<std::string> result;
    if (named) {
        // Both ranges are sorted by std::string's operator<, as set_intersection and
        // set_difference require: explicitNames_ is a std::set and the list was sorted.
        std::set_intersection(all.begin(), all.end(), explicitNames_.begin(), explicitNames_.end(),
                              std::back_inserter(result));
    } else {
        std::set_difference(all.begin(), all.end(), explicitNames_.begin(), explicitNames_.end(),
                            std::back_inserter(result));
    }
    return result;
}

std::vector<std::string> ComponentsChangeset::getExplicitLeaveNames() const
{
    return namesBy(REQ_LEAVE, true);
}

std::vector<std::string> ComponentsChangeset::getExplicitInstallNames() const
{
    return namesBy(REQ_INSTALL, true);
}

std::vector<std::string> ComponentsChangeset::getExplicitRemoveNames() const
{
    return namesBy(REQ_REMOVE, true);
}

std::vector<std::string> ComponentsChangeset::getImplicitLeaveNames() const
{
    return namesBy(REQ_LEAVE, false);
}

std::vector<std::string> ComponentsChangeset::getImplicitInstallNames() const
{
    return namesBy(REQ_INSTALL, false);
}

std::vector<std::string> ComponentsChangeset::getImplicitRemoveNames() const
{
    return namesBy(REQ_REMOVE, false);
}

bool ComponentsChangeset::hasExplicitChanges() const
{
    // Stops at the first non-empty list, checking removals first.
    return !getExplicitRemoveNames().empty() || !getExplicitInstallNames().empty() ||
           !getExplicitLeaveNames().empty();
}

std::vector<comp_cptr_t> ComponentsChangeset::getDeniedImplicitRemovals() const
{
    std::vector<comp_cptr_t> denied;
    for (const Requests::value_type& entry : requests_) {
        // Explicitness goes by name, so the operator naming a component of the same name in
        // another product also lifts the refusal.
        if (entry.second == REQ_REMOVE && entry.first->removeOnlyIfExplicit && !isExplicit(entry.first.get()))
            denied.push_back(entry.first);
    }
    return denied;
}

std::ostream& operator<<(std::ostream& out, const ComponentsChangeset& changeset)
{
    out << "ComponentsChangeset[";
    bool first = true;
    // Entries come in StableOrder, so the text is ordered by product id, then name.
    for (const ComponentsChangeset::Requests::value_type& entry : changeset.getRequests()) {
        out << (first ? " " : ", ");
        first = false;
        if (changeset.isExplicit(entry.first.get())) out << '!';
        switch (entry.second) {
        case ComponentsChangeset::REQ_LEAVE:
            out << '=';
            break;
        case ComponentsChangeset::REQ_INSTALL:
            out << '+';
            break;
        case ComponentsChangeset::REQ_REMOVE:
            out << '~';
            break;
        default:
            out << '?';
            break;
        }
        out << entry.first->getProductId() << "/" << entry.first->name;
        if (changeset.isConflicting(entry.first.get())) out << " (conflict)";
    }
    return out << " ] (! is explicit, = is leave, + is install, ~ is remove)";
}

ComponentsChangeset::MarkComponentsByName::MarkComponentsByName(ComponentsChangeset* changeset,
                                                                const std::string& productFilter,
                                                                const std::vector<std::string>& names,
                                                                request_mode_t request, bool explicitFlag,
                                                                bool strict)
    : changeset_(changeset), productFilter_(productFilter), request_(request), explicit_(explicitFlag),
      strict_(strict), pending_(names.begin(), names.end())
{
}

void ComponentsChangeset::MarkComponentsByName::setRequest(const comp_cptr_t& component)
{
    // Overwrites any earlier request for the component, whatever it was.
    changeset_->setRequest(component) = request_;
    if (explicit_) changeset_->addExplicit(component);
}

void ComponentsChangeset::MarkComponentsByName::visit(KwComponentPtr component)
{
    // With a filter, components of other products are skipped without consuming the name, so a
    // later node of the right product can still match.
    if (!productFilter_.empty() && component->getProductId() != productFilter_) return;
    // erase returns 0 when the name was never given or an earlier node already took it, so each
    // name marks only the first node bearing it.
    if (pending_.erase(component->name) == 0) return;
    // Removing something not installed is still recorded as a request; the name is only noted for
    // getNotInstalled.
    if (request_ == REQ_REMOVE && !component->isInstalled()) notInstalled_.insert(component->name);
    setRequest(component);
}

void ComponentsChangeset::MarkComponentsByName::enterRadioGroup(boost::shared_ptr<KwRadioGroup> group)
{
    if (!productFilter_.empty() && group->getProductId() != productFilter_) return;
    if (pending_.erase(group->getName()) == 0) return;
    // Leave and remove apply to every child of the group; install gives the request to a single
    // child; any other request consumes the name and marks nothing.
    if (request_ == REQ_LEAVE || request_ == REQ_REMOVE) {
        const KwRadioGroup::Children& children = group->getChildren();
        if (request_ == REQ_REMOVE &&
            std::none_of(children.begin(), children.end(), [](const KwComponentPtr& c) { return c->isInstalled(); }))
            notInstalled_.insert(group->getName());
        for (const KwComponentPtr& child : children) setRequest(child);
    } else if (request_ == REQ_INSTALL) {
        setRequest(group->getChildToInstallOrDefault(changeset_.get()));
    }
}

void ComponentsChangeset::MarkComponentsByName::finish()
{
    // Nothing pending means every name matched, so there is neither a warning nor an error.
    if (pending_.empty()) return;
    {
        // The inner block ends the Log object's lifetime before any throw below, so its destructor
        // runs first.
        Log line(2, true);
        if (productFilter_.empty())
            line << "Warning: the following component(s) were not found: ";
        else
            line << "Warning: the following component(s) were not found in product " << productFilter_ << ": ";
        for (const std::string& name : pending_) line << " '" << name << "'";
    }
    // Only a strict install request fails; leave and remove requests for unknown names are warned
    // about and otherwise ignored.
    if (request_ == REQ_INSTALL && strict_) throw notFoundError("err_comps_not_found_use_list");
}

MessageText ComponentsChangeset::MarkComponentsByName::notFoundText(const char* listAdvice) const
{
    std::string joined;
    // pending_ is a sorted set, so e.g. pending {web, db} joins to "db, web".
    for (const std::string& name : pending_) joined += (joined.empty() ? "" : ", ") + name;
    const std::string& advice = Messages::get(listAdvice);
    if (productFilter_.empty()) return (Messages::format("err_comps_not_found") % joined).text() + advice;
    // The product goes first and the joined names second in the format arguments; the advice text
    // is appended after the formatted message.
    return (Messages::format("err_comps_not_found_in_prod") % productFilter_ % joined).text() + advice;
}

error ComponentsChangeset::MarkComponentsByName::notFoundError(const char* listAdvice) const
{
    error failure(2, 1, 1, 2);
    // The message is streamed into the error, which is returned for the caller to throw.
    failure << notFoundText(listAdvice);
    return failure;
}
