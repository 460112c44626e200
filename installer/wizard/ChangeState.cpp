/*
 * Turns a component's install mode and status mark into a ChangeState and, when toggling, into the
 * next state of a per-state cycle of marks. Each usable state has a table pairing marks with
 * instantiators. makeChangeState finds the current mark there and either builds that entry or
 * steps to the following one, skipping removal where it is not allowed. Applying a state builds a
 * one-request changeset, has the manager resolve it, asks for confirmation and only then applies
 * it. ChangeStateInvalid's apply throws on every path.
 */
#include "installer/wizard/ChangeState.h"

#include "installer/components/ComponentManager.h"
#include "installer/wizard/ChangesetConsequences.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"

#include <boost/format.hpp>

#include <array>
#include <utility>
#include <vector>

namespace {

typedef std::vector<std::pair<char, std::shared_ptr<const ChangeState::BaseInstantiator>>> Transitions;

template <class T>
std::pair<char, std::shared_ptr<const ChangeState::BaseInstantiator>> entry(char mark)
{
    return {mark, std::make_shared<ChangeState::Instantiator<T>>()};
}

// The marks a component of each usable state passes through, in toggle order.
const std::array<Transitions, 3>& transitionTables()
{
    // Rows are picked by the numeric ComponentState value in makeChangeState, so their order must
    // follow that enum's numbering; Unusable is filtered out before any lookup.
    static const std::array<Transitions, 3> tables = {
        Transitions{entry<ChangeStateLeaveInstalled>('='), entry<ChangeStateRemove>('X')},
        Transitions{entry<ChangeStateUpdate>('*'), entry<ChangeStateNoUpdate>(' '), entry<ChangeStateRemove>('X')},
        Transitions{entry<ChangeStateLeaveNotInstalled>(' '), entry<ChangeStateInstall>('*')},
    };
    return tables;
}

}  // namespace

ComponentState componentStateOf(const KwComponent& component)
{
    // Any install mode other than the three listed maps to Unusable, which makeChangeState turns
    // into ChangeStateInvalid.
    switch (component.getInstallMode()) {
    case KwComponent::MODE_UP2DATE:
        return ComponentState::UpToDate;
    case KwComponent::MODE_UPGRADE:
        return ComponentState::Upgradable;
    case KwComponent::MODE_INSTALL:
        return ComponentState::NotInstalled;
    default:
        return ComponentState::Unusable;
    }
}

std::ostream& operator<<(std::ostream& out, ComponentState state)
{
    return out << static_cast<int>(state);
}

bool isRemovalAllowed(const KwComponent& component)
{
    // Removal needs uninstall support from both the component's build and the component itself.
    return component.getBuild()->uninstallSupport() && component.uninstallSupport;
}

std::unique_ptr<ChangeState> makeChangeState(ComponentState state, char mark, const KwComponentPtr& component,
                                             bool toggle)
{
    if (state == ComponentState::Unusable || mark == '!')
        return std::unique_ptr<ChangeState>(new ChangeStateInvalid(state, mark, component));

    const Transitions& table = transitionTables()[static_cast<std::size_t>(state)];
    std::size_t at = 0;
    while (at < table.size() && table[at].first != mark) ++at;
    // A mark missing from the state's row is an internal error, not an invalid state.
    if (at == table.size()) throw KW_INTERNAL_ERROR() << " Mark '" << mark << "' in component state " << state;
    // Without toggling, the state of the current mark itself is built.
    if (!toggle) return table[at].second->create(state, mark, component);

    // For example, Upgradable with mark ' ' is at 1, so next is 2 ('X'); if removal is not
    // allowed, next wraps to 0 ('*').
    std::size_t next = (at + 1) % table.size();
    if (table[next].first == 'X' && !isRemovalAllowed(*component)) next = (next + 1) % table.size();
    // For example, UpToDate with '=' is at 0; next is 1 ('X'), and if removal is not allowed, next
    // wraps back to 0, so no other mark exists and the invalid state results.
    if (next == at) return std::unique_ptr<ChangeState>(new ChangeStateInvalid(state, mark, component));
    return table[next].second->create(state, mark, component);
}

bool toggleComponentMark(ComponentManager& manager, const KwComponentPtr& component, DlgMaker& dialogs)
{
    // The current state comes from the component's mode and mark; the toggle then steps from it.
    const std::unique_ptr<ChangeState> current =
        makeChangeState(componentStateOf(*component), component->getStatusMark(), component, false);
    const std::unique_ptr<ChangeState> next =
        makeChangeState(current->state(), current->mark(), current->component(), true);
    return next->apply(manager, dialogs);
}

bool ChangeState::applyRequest(ComponentManager& manager, DlgMaker& dialogs,
                               ComponentsChangeset::request_mode_t request) const
{
    ComponentsChangeset changeset;
    changeset.setRequest(component_) = request;
    // An unresolvable request throws before any dialog is shown.
    if (!manager.resolveComponents(&changeset))
        throw error(5, 1, 1, 2) << boost::format("Unable to change state for %s due to inter-component dependencies") %
                                       component_->getFullName();
    const bool confirmed = confirmChangesetConsequences(changeset, dialogs);
    // When the operator declines, the manager is left unchanged and false is returned.
    if (confirmed) manager.applyChangeset(changeset);
    return confirmed;
}

bool ChangeStateLeaveInstalled::apply(ComponentManager& manager, DlgMaker& dialogs) const
{
    return applyRequest(manager, dialogs, ComponentsChangeset::REQ_LEAVE);
}

bool ChangeStateLeaveNotInstalled::apply(ComponentManager& manager, DlgMaker& dialogs) const
{
    return applyRequest(manager, dialogs, ComponentsChangeset::REQ_LEAVE);
}

bool ChangeStateInstall::apply(ComponentManager& manager, DlgMaker& dialogs) const
{
    return applyRequest(manager, dialogs, ComponentsChangeset::REQ_INSTALL);
}

bool ChangeStateUpdate::apply(ComponentManager& manager, DlgMaker& dialogs) const
{
    return applyRequest(manager, dialogs, ComponentsChangeset::REQ_INSTALL);
}

bool ChangeStateNoUpdate::apply(ComponentManager& manager, DlgMaker& dialogs) const
{
    return applyRequest(manager, dialogs, ComponentsChangeset::REQ_LEAVE);
}

bool ChangeStateRemove::apply(ComponentManager& manager, DlgMaker& dialogs) const
{
    return applyRequest(manager, dialogs, ComponentsChangeset::REQ_REMOVE);
}

bool ChangeStateInvalid::apply(ComponentManager&, DlgMaker&) const
{
    const KwComponent& target = *component();
    // The checks go from the broadest cause to the narrowest; the component-level uninstall check
    // applies only to the '=' mark.
    if (state() == ComponentState::Unusable || mark() == '!')
        throw error(1, 1, 1, 2) << Messages::format("err_comp_notavail") % MessageText::name(target.getFullName());
    if (!target.getBuild()->uninstallSupport())
        throw error(2, 1, 1, 1) << Messages::format("err_comp_instalr") % target.getDescription();
    if (mark() == '=' && !target.uninstallSupport)
        throw error(2, 1, 1, 1) << Messages::format("err_comp_uninstall_not_supported") % target.getDescription();
    Log(2, true) << "Warning: components state machine reached ChangeStateInvalid with unrecognized state";
    throw KW_INTERNAL_ERROR();
}
