/*
 * Prints the components answer as text or as XML. The text form walks the component manager with a
 * visitor that writes one line per listed component. When settings are asked for, that visitor
 * runs a fresh OptionsPrinter over the parameter manager, and the printer writes only the settings
 * whose first component is the one being printed. The XML form builds one release element per
 * selected release and walks every component again for each one, keeping those whose build's
 * parent release has that release's id. The whole tree is printed through printXml at the end.
 */
#include "installer/reporters/ComponentsReporter.h"

#include "installer/catalogue/Build.h"
#include "installer/components/ComponentManager.h"
#include "installer/components/KwComponent.h"
#include "installer/options/OutputSettings.h"
#include "installer/params/ParamTypes.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"
#include "common/xmlbind.h"

#include <tinyxml.h>

#include <iomanip>

namespace {

bool listed(const KwComponent& component, bool upgradableOnly)
{
    // Without upgradableOnly every component is listed; with it, only those whose install mode is
    // MODE_UPGRADE.
    return !upgradableOnly || component.getInstallMode() == KwComponent::MODE_UPGRADE;
}

}  // namespace

void ComponentsReporter::OptionsPrinter::visit(const ParamPtr& param)
{
    // printing_ is set anew on each visit, and enterBranch and leaveBranch read it, so branch
    // headings and indentation follow whether the last visited setting belongs to component_. A
    // setting belongs to it when component_ is the first component the setting names.
    printing_ = param->getComponents().front() == component_;
    if (!printing_) return;
    // The group pseudo-setting and hidden settings write no line and are not counted, but
    // printing_ keeps the value just set for the branch calls.
    if (param->getId() == ParamGroup::groupId || dynamic_cast<const ParamHidden*>(param.get())) return;
    out_ << indent() << "Option: " << param->getId() << " - " << param->getDescription() << "\n";
    // An enumerated setting lists each choice as its key and text, two blanks deeper than the
    // setting's own line.
    if (const auto* choice = dynamic_cast<const ParamEnum*>(param.get()))
        for (const auto& entry : choice->getChoices())
            out_ << indent() << "  " << entry.first << " - " << entry.second << "\n";
    printValue(*param);
    // The count covers only settings whose line was printed; the text reporter sums it over
    // components to decide whether to log comps_no_options.
    ++count_;
}

void ComponentsReporter::OptionsPrinter::printValue(const Param& param)
{
    std::string label;
    std::string text;
    // A stored value wins over the default. A setting with neither gets no value line, but its
    // Option line has already been printed and counted.
    if (!param.isUndefined()) {
        label = "Current: ";
        text = param.getStoredValue();
    } else if (param.hasDefault()) {
        label = "Default: ";
        text = param.getDefault();
    } else {
        return;
    }
    // Booleans are shown as yes or no. Any other stored or default text, such as "1", raises an
    // internal error.
    if (dynamic_cast<const ParamBool*>(&param)) {
        if (text == "true")
            text = "yes";
        else if (text == "false")
            text = "no";
        else
            throw KW_INTERNAL_ERROR() << "ComponentsReporter: the boolean setting " << param.getId()
                                    << " holds neither true nor false";
    }
    // The value line sits two blanks deeper than the setting: at the starting indent of 4,
    // "Current: " follows six blanks.
    out_ << indent() << "  " << label << param.shown(text) << "\n";
}

void ComponentsReporter::OptionsPrinter::enterBranch(const std::shared_ptr<SubParams>& param, const std::string& branch)
{
    if (!printing_) return;
    // A group gets a heading line. Any other setting with sub-settings names the variant that was
    // entered; for a boolean that name is always "yes", whatever branch text is passed.
    if (param->getId() == ParamGroup::groupId)
        out_ << indent() << "=== " << param->getDescription() << " ===\n";
    else
        out_ << indent() << "For variant '" << (dynamic_cast<const ParamBool*>(param.get()) ? "yes" : branch)
             << "' following sub-options available:\n";
    // Each branch entered while printing adds two blanks, and leaveBranch removes two while
    // printing_ is set: one branch level below the start prints at 6.
    indent_ += 2;
}

void ComponentsReporter::OptionsPrinter::leaveBranch(const std::shared_ptr<SubParams>&, const std::string&)
{
    if (printing_) indent_ -= 2;
}

ComponentsReporter::ComponentsReporter(std::int32_t status, const std::vector<ReleasePtr>* releases,
                                       ComponentManager* components, ParamManager* params, bool upgradableOnly,
                                       bool showOptions)
    : Reporter(status), releases_(releases), components_(components), params_(params),
      upgradableOnly_(upgradableOnly), showOptions_(showOptions)
{
}

// xmlOutput chooses between the two forms.
std::ostream& ComponentsReporter::put(std::ostream& out) const { return xmlOutput ? putXml(out) : putText(out); }

std::ostream& ComponentsReporter::putText(std::ostream& out) const
{
    class TextComponentsReporter : public ComponentManager::Visitor {
    public:
        TextComponentsReporter(std::ostream& out, ParamManager& params, bool upgradableOnly, bool showOptions)
            : out_(out), params_(params), upgradableOnly_(upgradableOnly), showOptions_(showOptions)
        {
        }
        void visit(KwComponentPtr component) override
        {
            if (!listed(*component, upgradableOnly_)) return;
            // The name is left-aligned in 18 columns, so "db" is followed by 16 blanks before "[".
            // std::right is restored because std::left would otherwise stay in force on the
            // stream.
            out_ << "  " << std::left << std::setw(18) << component->name << std::right << "["
                 << component->getInstallModeName() << "]" << " - " << component->description << "\n";
            if (!showOptions_) return;
            // A fresh printer for each component starts its indent, printing flag and count over.
            OptionsPrinter printer(component, out_);
            params_.accept(printer);
            count_ += printer.count();
        }
        void finish() override
        {
            // finish runs after the walk. When settings were asked for and none was printed for
            // any component, a message goes to the log at level 0 rather than to out.
            if (showOptions_ && count_ == 0) Log(0, true) << Messages::get("comps_no_options");
        }

    private:
        std::ostream& out_;
        ParamManager& params_;
        bool upgradableOnly_;
        bool showOptions_;
        int count_ = 0;
    } reporter(out, *params_, upgradableOnly_, showOptions_);
    components_->visit(reporter);
    return out;
}

std::ostream& ComponentsReporter::putXml(std::ostream& out) const
{
    class CompNodeInserter : public ComponentManager::Visitor {
    public:
        CompNodeInserter(TiXmlElement& components, const Release& release, bool upgradableOnly, bool showOptions)
            : components_(components), release_(release), upgradableOnly_(upgradableOnly), showOptions_(showOptions)
        {
        }
        void visit(KwComponentPtr component) override
        {
            // A component without a build has no parent release and is skipped, as is one from
            // another release or one that is not listed.
            const ReleasePtr parent = component->getBuild() ? component->getBuild()->getParent() : ReleasePtr();
            if (!parent || parent->id() != release_.id() || !listed(*component, upgradableOnly_)) return;
            TiXmlElement element("component");
            std::string classes;
            // Class names are joined with commas, so {a, b} gives "a,b"; the separator is added
            // only once the text is non-empty.
            for (const std::string& name : component->classes) classes += (classes.empty() ? "" : ",") + name;
            xmlbind::setAttribute(&element, "id", component->name);
            xmlbind::setAttribute(&element, "classes", classes);
            xmlbind::setAttribute(&element, "action", component->getInstallModeName());
            xmlbind::setAttribute(&element, "serverbuildtime", std::to_string(component->serverBuildTime()));
            xmlbind::setAttribute(&element, "localbuildtime", std::to_string(component->localBuildTime()));
            xmlbind::setAttribute(&element, "serverversion", component->serverVersion());
            xmlbind::setAttribute(&element, "localversion", component->localVersion());
            // kernelupdate is always written as "false", and "required" appears only when it is
            // true.
            xmlbind::setAttribute(&element, "kernelupdate", "false");
            if (component->isRequired()) xmlbind::setAttribute(&element, "required", "true");
            TiXmlElement description("description");
            xmlbind::addText(&description, component->description);
            element.InsertEndChild(description);
            TiXmlElement dependencies("dependencies");
            // Each name in a list becomes one dependency element tagged with its type; the lists
            // are written in the order hardwired, required, conflict.
            const auto add = [&dependencies](const std::vector<std::string>& names, const char* type) {
                for (const std::string& name : names) {
                    TiXmlElement dependency("dependency");
                    xmlbind::setAttribute(&dependency, "id", name);
                    xmlbind::setAttribute(&dependency, "type", type);
                    dependencies.InsertEndChild(dependency);
                }
            };
            add(component->hardwiredWith, "hardwired");
            add(component->requiredNames, "required");
            add(component->conflicts, "conflict");
            element.InsertEndChild(dependencies);
            components_.InsertEndChild(element);
            // The refusal comes after the first listed component is built but before printXml
            // runs, so nothing reaches out. When no component is listed in any selected release,
            // nothing is raised.
            if (showOptions_)
                throw error(3, 1, 1, 3) << "ComponentsReporter: --show-options with --enable-xml-output is not "
                                           "implemented.";
        }

    private:
        TiXmlElement& components_;
        const Release& release_;
        bool upgradableOnly_;
        bool showOptions_;
    };

    TiXmlElement list("releases");
    for (const ReleasePtr& release : *releases_) {
        // Unselected releases are left out entirely, together with their components.
        if (!release->isSelected()) continue;
        TiXmlElement element("release");
        xmlbind::setAttribute(&element, "id", release->id());
        xmlbind::setAttribute(&element, "version", release->getVersion().getEpochVersion());
        TiXmlElement description("description");
        xmlbind::addText(&description, release->name());
        element.InsertEndChild(description);
        TiXmlElement components("components");
        CompNodeInserter inserter(components, *release, upgradableOnly_, showOptions_);
        // The visitor walks all components once per selected release and keeps only those whose
        // parent release has this release's id.
        components_->visit(inserter);
        element.InsertEndChild(components);
        list.InsertEndChild(element);
    }
    return printXml(out, &list);
}
