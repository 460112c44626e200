/*
 * Bootstrapper actions are shell commands read from <action> elements, each tagged with a
 * sequence, a stage, an operation and an order. performActions gathers the execute-stage actions
 * of one sequence and runs them in ascending sequence-order. These are the component actions of
 * the components the run installs or keeps, then the build actions of each product's base
 * component. It then gathers and runs the commit stage, or the rollback stage if a critical action
 * failed. ActionSequence holds raw pointers borrowed from the shared_ptr lists on components and
 * builds, so the ComponentManager must outlive it. performPkgsFailureActions runs only the "pkgs"
 * rollback.
 */
#include "installer/engine/Bootstrapper.h"

#include "installer/catalogue/Build.h"
#include "installer/catalogue/Product.h"
#include "installer/catalogue/Release.h"
#include "installer/components/ComponentManager.h"
#include "installer/components/KwComponent.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/SystemUtils.h"
#include "common/error.h"
#include "common/xmlbind.h"

#include <boost/format.hpp>

#include <algorithm>
#include <limits>
#include <map>
#include <sstream>

namespace {

std::int32_t readSequenceOrder(const xmlbind::Element& element)
{
    // The value is read as 64 bits first, so an out-of-range value such as 3000000000 is refused
    // with err_non_digit instead of wrapping when narrowed.
    const std::int64_t order = strToLong(xmlbind::getOptionalAttribute(element, "sequence-order"));
    if (order < std::numeric_limits<std::int32_t>::min() || order > std::numeric_limits<std::int32_t>::max())
        throw error() << Messages::get("err_non_digit");
    return static_cast<std::int32_t>(order);
}

std::string attributeOr(const xmlbind::Element& element, const char* name, const char* absent)
{
    // Separates an absent attribute (null) from an empty one. Only absence takes the default, so
    // stage="" stays empty and matches no stage.
    const std::string* value = element.element()->Attribute(std::string(name));
    return value ? *value : std::string(absent);
}

}  // namespace

Action::~Action() = default;

// critical holds unless the attribute is exactly "false", so "False" or "0" still mean critical.
// stage defaults to execute and operation to install; sequence has no default.
Action::Action(const xmlbind::Element& element, const std::string& parentName)
    : sequence_(xmlbind::getAttribute(element, "sequence")),
      stage_(attributeOr(element, "stage", "execute")),
      sequenceOrder_(readSequenceOrder(element)),
      operation_(attributeOr(element, "operation", "install")),
      parentName_(parentName),
      critical_(attributeOr(element, "critical", "true") != "false")
{
}

namespace Bootstrapper {

Action_ExecCmd::Action_ExecCmd(const xmlbind::Element& element, const std::string& parentName)
    : Action(element, parentName),
      command_(xmlbind::getAttribute(element, "exec-cmd")),
      arch_(xmlbind::getOptionalAttribute(element, "arch"))
{
}

Action* Action_ExecCmd::clone() const { return new Action_ExecCmd(*this); }

void Action_ExecCmd::substitute(const std::string& placeholder, const std::string& value)
{
    // Only the first occurrence is replaced. An empty placeholder would match at position 0, so it
    // is ignored.
    const std::string::size_type at = command_.find(placeholder);
    if (placeholder.empty() || at == std::string::npos) return;
    command_.replace(at, placeholder.size(), value);
}

std::string Action_ExecCmd::describe() const
{
    return "parent_name='" + parentName() + "', sequence='" + sequence() + "', stage='" + stage() +
           "', sequence_order='" + (boost::format("%d") % sequenceOrder()).str() + "', operation='" + operation() +
           "', exec_cmd='" + command_ + "', m_arch='" + arch_ + "'";
}

bool Action_ExecCmd::execute() const
{
    const std::string description = describe();
    Log(3, true) << " Execute bootstrapper action: " << command_;
    Stopwatch stopwatch;
    std::ostringstream output;
    // Only the exit code decides success; the captured output is kept just for the log line.
    const int code = executeCommand(command_, true, false, &output);
    const long seconds = static_cast<long>(stopwatch.elapsed());
    const std::string collected = output.str();
    Log(2, true) << "Bootstrapper has finished action (exec time: " << seconds << " sec.): " << description
                 << ", exit code: " << (boost::format("%d") % code).str() << ", output: " << CarriedText(collected);
    return code == 0;
}

bool SequenceMatch::matches(const Action& action) const
{
    // All three fields must be equal. The gathering code therefore sets operation before every
    // match, since an empty one would match only actions whose operation is empty.
    return action.sequence() == sequence && action.stage() == stage && action.operation() == operation;
}

std::ostream& operator<<(std::ostream& out, const SequenceMatch& match)
{
    return out << match.sequence << "/" << match.stage << "/" << match.operation;
}

void loadActions(ActionList& actions, const TiXmlElement& element, const std::string& parentName)
{
    const xmlbind::Element parent(const_cast<TiXmlElement*>(&element));
    for (xmlbind::Element item : xmlbind::ChildElements(parent, "action")) {
        // Each <action> child becomes an Action_ExecCmd appended in document order, owned by the
        // list through shared_ptr.
        auto action = std::make_shared<Action_ExecCmd>(item, parentName);
        Log(3, true) << " add action sequence: " << action->sequence() << ", sequence_order:" << action->sequenceOrder()
                     << ", operation:" << action->operation() << ", stage:" << action->stage()
                     << ", exec_cmd: " << action->command();
        actions.push_back(action);
    }
}

namespace {

enum class ProductOperation { remove = 1, install = 2 };

void appendMatching(const ActionList& list, const SequenceMatch& match, ActionSequence& actions)
{
    // Null entries are skipped. Each pointer appended is borrowed from the list's shared_ptr and
    // lives only as long as that list does.
    for (const std::shared_ptr<Action>& action : list)
        if (action && match.matches(*action)) actions.push_back(action.get());
}

// Takes the component actions in walk order and records, per product, whether
// the run keeps or gets one of its components or only takes them away.
class SequenceGetter : public ComponentManager::Visitor {
public:
    SequenceGetter(const SequenceMatch& match, ActionSequence& actions, bool allComponents)
        : match(match), actions_(actions), allComponents_(allComponents)
    {
    }

    void visit(KwComponentPtr component) override
    {
        const int selection = component->getSelection();
        // A component counts as taken when it is selected for install, or when it is unselected,
        // installed and either has upgraded packages or allComponents is set. Example: an
        // installed component with no upgrade and allComponents false contributes no actions.
        const bool taken = selection == KwComponent::SEL_INSTALL ||
                           (selection == KwComponent::SEL_NONE && component->isInstalled() &&
                            (component->isPackagesUpgraded() || allComponents_));
        if (taken && !component->bootstrapperActions.empty()) {
            // Component actions are always matched as install, whatever operation the caller's
            // match held.
            match.operation = "install";
            Log(3, true) << component->name << ": get component specific actions for " << match;
            appendMatching(component->bootstrapperActions, match, actions_);
        } else {
            Log(3, true) << component->name << ": do not run component specific actions for " << match;
        }

        const std::string productId = productOf(*component);
        // Install overwrites any entry, while remove is added only when the product has none yet.
        // A product with any component that stays or arrives is therefore install, whatever the
        // visit order.
        if (component->willBePresent()) {
            operations[productId] = ProductOperation::install;
        } else if (component->willBeRemoved()) {
            auto found = operations.find(productId);
            if (found == operations.end()) operations.emplace(productId, ProductOperation::remove);
        }
    }

    SequenceMatch match;
    // std::map orders products by id, which fixes the order in which build actions are collected
    // before the sort.
    std::map<std::string, ProductOperation> operations;

private:
    static std::string productOf(const KwComponent& component)
    {
        const BuildPtr& build = component.getBuild();
        const ReleasePtr release = build ? build->getParent() : ReleasePtr();
        if (!release || !release->product())
            throw KW_INTERNAL_ERROR() << " (component " << component.name << " has no product)";
        return release->product()->id;
    }

    ActionSequence& actions_;
    bool allComponents_;
};

}  // namespace

void getActionsSequence(ComponentManager& components, SequenceMatch& match, ActionSequence& actions,
                        bool allComponents)
{
    SequenceGetter getter(match, actions, allComponents);
    components.visit(getter);
    for (const auto& product : getter.operations) {
        getter.match.operation = product.second == ProductOperation::install ? "install" : "remove";
        Log(3, true) << product.first << ": get build specific actions for " << getter.match;
        const KwComponentPtr base = components.getBaseComponent(product.first);
        // A product without a base component or a build contributes no build actions.
        if (base && base->getBuild()) appendMatching(base->getBuild()->bootstrapActions(), getter.match, actions);
    }
    // The caller's match gets back the operation set last. Both gathering paths set operation
    // before matching, so a leftover value never affects the next call.
    match = getter.match;
    // stable_sort keeps the collected order among equal orders: component actions in walk order,
    // then build actions by product id. Example: orders 5, 1, 5 run as 1 and then the two 5s in
    // their collected order.
    std::stable_sort(actions.begin(), actions.end(), [](const Action* left, const Action* right) {
        return left->sequenceOrder() < right->sequenceOrder();
    });
}

bool runActions(const ActionSequence& actions)
{
    for (const Action* action : actions)
        if (!action->execute() && action->isCritical()) return false;
    return true;
}

bool performActions(ComponentManager& components, const std::string& sequence, bool allComponents)
{
    SequenceMatch match{sequence, "execute", std::string()};
    ActionSequence actions;
    getActionsSequence(components, match, actions, allComponents);
    const bool executed = runActions(actions);

    match.stage = executed ? "commit" : "rollback";
    actions.clear();
    // A rollback takes no actions of components that were merely installed
    // before: they took no part in this run.
    if (!executed) allComponents = false;
    getActionsSequence(components, match, actions, allComponents);
    // The commit or rollback outcome is not checked; the return value reports only the execute
    // stage.
    runActions(actions);
    return executed;
}

bool performPkgsFailureActions(ComponentManager& components)
{
    SequenceMatch match{"pkgs", "rollback", std::string()};
    ActionSequence actions;
    // With allComponents false, installed components with no upgraded packages contribute no
    // component actions.
    getActionsSequence(components, match, actions, false);
    return runActions(actions);
}

}  // namespace Bootstrapper
