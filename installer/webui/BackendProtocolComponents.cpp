// The component tree and the dependency report of the back-end protocol.

#include "installer/webui/BackendProtocol.h"

#include "installer/catalogue/Build.h"
#include "installer/catalogue/Release.h"
#include "installer/components/ComponentsChangeset.h"
#include "installer/components/KwComponent.h"
#include "installer/components/KwRadioGroup.h"
#include "installer/components/KwSubGroup.h"

#include "common/Log.h"
#include "common/error.h"

#include <cstdint>
#include <memory>

namespace {

// Renders a boolean as the attribute text the protocol uses, "true" or "false".
const char* flag(bool value) { return value ? "true" : "false"; }

// The release a node's build belongs to; a build without one is an internal
// error.
ReleasePtr releaseOf(const BuildPtr& build)
{
    if (!build) throw KW_INTERNAL_ERROR();
    ReleasePtr release = build->getParent();
    if (!release) throw KW_INTERNAL_ERROR();
    return release;
}

// The components that the resolution found in conflict with the selection.
class ConflictingComponentsCollector : public ComponentManager::Visitor {
public:
    // Holds the changeset by reference, so the collector must not outlive it; here it lives as a
    // local for one visit.
    explicit ConflictingComponentsCollector(const ComponentsChangeset& changeset) : changeset_(changeset) {}
    void visit(KwComponentPtr component) override
    {
        if (changeset_.isConflicting(component.get())) conflicting.push_back(component);
    }

    // Read by the caller once the visit has finished.
    std::vector<KwComponentPtr> conflicting;

private:
    const ComponentsChangeset& changeset_;
};

// Appends one <component> entry with id, description and the given type word; the info element
// takes ownership of it.
void appendReportEntry(TiXmlElement* info, const KwComponent& component, const char* type)
{
    TiXmlElement* element = new TiXmlElement("component");
    xmlbind::setAttribute(element, "id", component.name);
    xmlbind::setAttribute(element, "description", component.getDescription());
    xmlbind::setAttribute(element, "type", type);
    info->LinkEndChild(element);
}

}  // namespace

// Creates the empty <products> element that locate finds by name, and copies the hidden product
// ids into a container that visit queries with count.
BackendProtocol::ComponentSender::ComponentSender(TiXmlElement* root, const ComponentsChangeset& changeset,
                                                  const std::vector<std::string>& hiddenProductIds)
    : root_(root), changeset_(changeset), hiddenProducts_(hiddenProductIds.begin(), hiddenProductIds.end())
{
    root->LinkEndChild(new TiXmlElement("products"));
}

// Returns the element the next node must be linked under: it finds or creates the <product> whose
// id matches the build's product, then returns its <components> child or, while a group is open,
// the innermost open group.
xmlbind::ElementHandle BackendProtocol::ComponentSender::locate(const BuildPtr& build)
{
    const ReleasePtr release = releaseOf(build);
    const ProductPtr& product = release->product();
    const xmlbind::ElementHandle products = xmlbind::getChild(root_, "products");
    xmlbind::ElementHandle at = products;
    // The handle steps to the first <product> child with a matching id and becomes false when
    // there is none.
    at.child("product", "id", product->id);
    if (!at) {
        TiXmlElement* element = new TiXmlElement("product");
        xmlbind::setAttribute(element, "id", product->id);
        xmlbind::setAttribute(element, "name", product->name);
        xmlbind::setAttribute(element, "action", release->getActionName());
        xmlbind::setAttribute(element, "uninstall_support", flag(build->uninstallSupport()));
        element->LinkEndChild(new TiXmlElement("components"));
        products->LinkEndChild(element);
        // Linking does not move the handle, so the lookup restarts from <products> to reach the
        // new element; not finding it is an internal error.
        at = products;
        at.child("product", "id", product->id);
        if (!at) throw KW_INTERNAL_ERROR();
    }
    at.child("components");
    if (!at) throw KW_INTERNAL_ERROR();
    // Inside a group the group wins, so its members nest in it; the product lookup above still
    // runs so the product element exists.
    if (!path_.empty()) return xmlbind::ElementHandle(path_.back());
    return at;
}

void BackendProtocol::ComponentSender::enterSubGroup(boost::shared_ptr<KwSubGroup> group)
{
    // Held by unique_ptr until linked, so an exception from locate frees the element.
    std::unique_ptr<TiXmlElement> element(new TiXmlElement("group"));
    xmlbind::setAttribute(element.get(), "name", group->getName());
    xmlbind::setAttribute(element.get(), "description", group->getDescription());
    // Kept before release because the parent takes ownership; pushing it makes later nodes land
    // inside this group until the matching leave.
    TiXmlElement* entered = element.get();
    locate(group->getBuild())->LinkEndChild(element.release());
    path_.push_back(entered);
}

void BackendProtocol::ComponentSender::enterRadioGroup(boost::shared_ptr<KwRadioGroup> group)
{
    std::unique_ptr<TiXmlElement> element(new TiXmlElement("alternative_components"));
    xmlbind::setAttribute(element.get(), "name", group->getName());
    xmlbind::setAttribute(element.get(), "description", group->getDescription());
    // "selected" is true when the group has a child to install under the sender's changeset.
    xmlbind::setAttribute(element.get(), "selected", flag(group->hasChildToInstall(&changeset_)));
    TiXmlElement* entered = element.get();
    locate(group->getBuild())->LinkEndChild(element.release());
    path_.push_back(entered);
}

void BackendProtocol::ComponentSender::leaveSubGroup(boost::shared_ptr<KwSubGroup>)
{
    // A leave without a matching enter is an internal error instead of a pop of an empty stack.
    if (path_.empty()) throw KW_INTERNAL_ERROR();
    path_.pop_back();
}

// A radio group pushes one element like a sub-group, so the same single pop leaves it; the group
// argument is unused, hence nullptr.
void BackendProtocol::ComponentSender::leaveRadioGroup(boost::shared_ptr<KwRadioGroup>) { leaveSubGroup(nullptr); }

void BackendProtocol::ComponentSender::visit(KwComponentPtr component)
{
    // Components of products listed as hidden are dropped before any other check.
    if (hiddenProducts_.count(component->getProductId()) != 0) return;
    // Hidden components appear only once installed, and only when their build
    // allows it.
    if (!component->isShown()) return;
    std::unique_ptr<TiXmlElement> owned(new TiXmlElement("component"));
    TiXmlElement* element = owned.get();
    xmlbind::setAttribute(element, "id", component->name);
    xmlbind::setAttribute(element, "action", component->getInstallModeName());
    xmlbind::setAttribute(element, "serverbuildtime",
                          std::to_string(static_cast<std::int32_t>(component->serverBuildTime())));
    xmlbind::setAttribute(element, "localbuildtime",
                          std::to_string(static_cast<std::int32_t>(component->localBuildTime())));
    xmlbind::setAttribute(element, "serverversion", component->serverVersion());
    xmlbind::setAttribute(element, "localversion", component->localVersion());
    xmlbind::setAttribute(element, "markedForInstall", flag(changeset_.isMarkedForInstall(*component)));
    xmlbind::setAttribute(element, "markedForRemove", flag(changeset_.isMarkedForRemove(*component, true)));
    xmlbind::setAttribute(element, "installed", flag(component->isInstalled()));
    xmlbind::setAttribute(element, "uninstall_support", flag(component->getBuild()->uninstallSupport()));
    // "required" is written only when true; a missing attribute means not required.
    if (component->isRequired()) xmlbind::setAttribute(element, "required", "true");
    xmlbind::setAttribute(element, "description", component->getDescription());
    locate(component->getBuild())->LinkEndChild(owned.release());
}

void BackendProtocol::sendComponents(ComponentManager* components, const std::vector<std::string>& hiddenProductIds,
                                     const ComponentsChangeset* changeset)
{
    {
        // The inner block limits the Log object to this one debug line.
        Log line(3, true);
        line << "DEBUG: BackendProtocol::sendComponents: show_prod_ids: ";
        for (const std::string& id : hiddenProductIds) line << " '" << id << "'";
    }
    if (!components) throw KW_INTERNAL_ERROR();
    // The sender keeps a reference to the changeset that getDefault returns, and lives only for
    // this visit.
    ComponentSender sender(root(), ComponentsChangeset::getDefault(changeset), hiddenProductIds);
    // The manager drives the sender's enter, visit and leave calls; their nesting order shapes the
    // XML under root.
    components->visit(sender);
}

void BackendProtocol::sendComponentsDependenciesInfo(ComponentManager* components, const ComponentsChangeset& changeset)
{
    // The report goes out under the warning status even when it has no entries.
    setStatus("warning");
    // Owned locally until the end, so the internal error thrown below frees the entries already
    // built.
    std::unique_ptr<TiXmlElement> info(new TiXmlElement("dependencies_info"));
    for (const auto& request : changeset.getRequests()) {
        const KwComponent& component = *request.first;
        // Requests the changeset counts as explicit are skipped; other install or remove requests
        // give one entry each, other request kinds none.
        if (changeset.isExplicit(&component)) continue;
        if (request.second == ComponentsChangeset::REQ_INSTALL) {
            appendReportEntry(info.get(), component, "install");
        } else if (request.second == ComponentsChangeset::REQ_REMOVE) {
            // A remove request reads "remove" when the changeset marks the component for removal,
            // else "denied-remove".
            appendReportEntry(info.get(), component,
                              changeset.isMarkedForRemove(component, true) ? "remove" : "denied-remove");
        }
    }
    if (!components) throw KW_INTERNAL_ERROR();
    ConflictingComponentsCollector collector(changeset);
    components->visit(collector);
    // Conflict entries follow all request entries, in the order the manager visited the
    // components.
    for (const KwComponentPtr& component : collector.conflicting) appendReportEntry(info.get(), *component, "conflict");
    root()->LinkEndChild(info.release());
}
