/*
 * Builds each component's settings tree from its XML settings element and walks that tree to load,
 * save and export values. createParams hands each child to create, which makes a Param through
 * createSetting or as a group, keeps top-level ones in params_ and files nested ones under their
 * parent's branch. accept drives any Visitor over the tree depth first and enters only the chosen
 * branch of a defined setting; the loader, the taker, the exporter and the saver are such
 * visitors. The constructor makes the manager the one reached through ParamManager::current, which
 * defaults use for placeholders, and the destructor clears it and removes exported files.
 * exportToFiles exports first and saves the options file only after the export succeeded.
 */
#include "installer/params/ParamManager.h"

#include "installer/catalogue/Build.h"
#include "installer/components/KwComponent.h"
#include "installer/params/ParamFileExport.h"
#include "installer/params/ParamFileSaver.h"
#include "installer/params/ParamTypes.h"
#include "installer/catalogue/Placeholders.h"

#include "common/FilesRemovedAtExit.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"
#include "common/fileops.h"
#include "common/xmlbind.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <tinyxml.h>

#include <algorithm>
#include <map>

namespace {

// The attribute's value, or "" when it is absent.
std::string attribute(const TiXmlElement& element, const char* name)
{
    // An absent attribute and an empty one both give "", so callers cannot tell them apart.
    const std::string* value = element.Attribute(std::string(name));
    return value ? *value : std::string();
}

bool isSettingId(const std::string& id)
{
    // Only ASCII letters, digits, underscore and hyphen pass: "db-port_2" is accepted, while
    // "db.port" and "" are refused.
    if (id.empty()) return false;
    for (const char c : id) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

error documentError() { return error(1, 1, 1, 3); }

// Calls `walk` with each "group" and "setting" child, in document order.
template <class Walk>
void forSettingChildren(const TiXmlElement& parent, Walk walk)
{
    for (const TiXmlElement* child = parent.FirstChildElement(); child; child = child->NextSiblingElement())
        if (child->ValueStr() == "group" || child->ValueStr() == "setting") walk(*child);
}

// Whether the setting takes part when the walk skips: active and changeable.
bool isChangeable(const Param& param) { return !param.isInactive() && !param.is_readonly(); }

}  // namespace

ParamManager* ParamManager::current = nullptr;

ParamManager::Visitor::~Visitor() = default;

// A later manager replaces an earlier one in current; only the one that is current clears it when
// it ends.
ParamManager::ParamManager() { current = this; }

std::string ParamManager::localizedText(const TiXmlElement& element, const char* name)
{
    const std::string& locale = Messages::getLocale();
    // The language is the locale up to its first dot: "de_DE.UTF-8" gives "de_DE", and a locale
    // without a dot is taken whole.
    const std::string language = locale.substr(0, locale.find('.'));
    Log(3, true) << "DEBUG: ParamManager::get_localized_text_from_subnode. Find for lang=" << language;
    std::string result;
    for (const TiXmlElement* child = element.FirstChildElement(name); child; child = child->NextSiblingElement(name)) {
        const bool matches = attribute(*child, "lang") == language;
        // The first non-empty text is kept as a fallback and any child whose lang matches replaces
        // it, the last match winning. Example: "Port" with lang="en" then "Anschluss" with
        // lang="de_DE" give "Anschluss" for de_DE and "Port" for fr.
        if (!result.empty() && !matches) continue;
        const std::string text = xmlbind::getText(xmlbind::Element(const_cast<TiXmlElement*>(child)), false);
        if (result.empty() || matches) result = text;
    }
    return result;
}

void ParamManager::createParams(const KwComponentPtr& component, const std::shared_ptr<TiXmlElement>& settings)
{
    if (!component || !settings) throw KW_INTERNAL_ERROR() << "settings without a component or an element";
    // Added on the way out, so a failure anywhere below carries one line naming the component and
    // its build's config file; a component without a build names no file.
    const auto context = [&component](error& failure) {
        failure.addLevel(1, 1, 1, 3) << "Invalid settings of the component " << component->name << " in the file "
                                     << (component->getBuild() ? component->getBuild()->config() : std::string());
    };
    try {
        for (const TiXmlElement* child = settings->FirstChildElement(); child; child = child->NextSiblingElement())
            create(component, *child, nullptr, std::string());
    } catch (error& failure) {
        context(failure);
        throw;
    } catch (const xmlbind::err& failure) {
        // The binding's faults are catalogue data errors like any other.
        error wrapped = documentError();
        // Only the binding's message is kept; the rethrown error is a document error with the same
        // context.
        wrapped << failure.message;
        context(wrapped);
        throw wrapped;
    }
}

ParamPtr ParamManager::create(const KwComponentPtr& owner, const TiXmlElement& element, SubParams* parent,
                              const std::string& branch)
{
    ParamPtr param;
    // A group gets fixed placeholder name and error texts; only its description comes from the
    // document.
    if (element.ValueStr() == "group") {
        param = std::make_shared<ParamGroup>(owner);
        param->setTexts("__group_cant_have_name__", localizedText(element, "description"),
                        "__group_cant_have_errmsg__");
    } else if (element.ValueStr() == "setting") {
        param = createSetting(owner, element);
    } else {
        throw documentError() << "Unsupported tag <" << element.ValueStr() << "> in config.";
    }

    // Nested settings go into the parent's branch, not params_, so params_ holds only top-level
    // settings and accept reaches the rest through branches.
    if (parent) {
        parent->addToBranch(branch, param);
    } else {
        Log(3, true) << "ParamManager::create: push back " << param->getId();
        params_.push_back(param);
    }

    // Settings that are not SubParams carry no nested settings and end here.
    auto* sub = dynamic_cast<SubParams*>(param.get());
    if (!sub) return param;
    const std::string type = attribute(element, "type");
    // An enum opens one branch per choice, named by the choice id, holding the settings inside
    // that choice; settings placed directly under the enum are not read.
    if (element.ValueStr() == "setting" && type == "enum") {
        for (const TiXmlElement* choice = element.FirstChildElement("choice"); choice;
             choice = choice->NextSiblingElement("choice")) {
            const std::string choiceId = attribute(*choice, "id");
            forSettingChildren(*choice, [&](const TiXmlElement& child) { create(owner, child, sub, choiceId); });
        }
    } else {
        // Another setting with branches puts its children under "true", so they apply only while
        // it is on; a group uses the one branch "".
        const std::string subBranch = element.ValueStr() == "setting" ? "true" : "";
        forSettingChildren(element, [&](const TiXmlElement& child) { create(owner, child, sub, subBranch); });
    }
    return param;
}

ParamPtr ParamManager::createSetting(const KwComponentPtr& owner, const TiXmlElement& element)
{
    if (element.ValueStr() != "setting") throw KW_INTERNAL_ERROR() << "not a setting: " << element.ValueStr();
    const std::string id = attribute(element, "id");
    const std::string type = attribute(element, "type");
    // The id is checked before any text or object is made; a missing id reads as "" and is refused
    // here.
    if (!isSettingId(id)) throw documentError() << "ERROR: invalid '<setting id=' in config: '" << id << "'";

    const std::string name = localizedText(element, "name");
    const std::string description = localizedText(element, "description");
    const std::string errorMessage = localizedText(element, "error-message");

    ParamPtr param;
    if (type == "integer") {
        // Bounds, lengths and patterns are passed as raw attribute text, "" when absent, for each
        // type to read.
        param = std::make_shared<ParamInteger>(owner, id, attribute(element, "min"), attribute(element, "max"));
    } else if (type == "boolean") {
        param = std::make_shared<ParamBool>(owner, id);
    } else if (type == "string") {
        param = std::make_shared<ParamString>(owner, id, attribute(element, "min-length"),
                                              attribute(element, "max-length"), attribute(element, "regex"));
    } else if (type == "password") {
        param = std::make_shared<ParamPassword>(owner, id, attribute(element, "min-length"),
                                                attribute(element, "max-length"), attribute(element, "regex"),
                                                attribute(element, "validate-with-login"));
    } else if (type == "float") {
        param = std::make_shared<ParamFloat>(owner, id, attribute(element, "min"), attribute(element, "max"));
    } else if (type == "email") {
        param = std::make_shared<ParamEmail>(owner, id);
    } else if (type == "domain-name") {
        param = std::make_shared<ParamDomain>(owner, id);
    } else if (type == "host-name") {
        param = std::make_shared<ParamHostname>(owner, id);
    } else if (type == "static-text") {
        param = std::make_shared<ParamStatic>(owner, id);
    } else if (type == "hidden") {
        param = std::make_shared<ParamHidden>(owner, id);
    } else if (type == "enum") {
        ParamEnum::Choices choices;
        for (const TiXmlElement* choice = element.FirstChildElement("choice"); choice;
             choice = choice->NextSiblingElement("choice"))
            choices.emplace_back(attribute(*choice, "id"), localizedText(*choice, "name"));
        // A page would otherwise offer a first choice that does not exist.
        if (choices.empty()) throw documentError() << "The choice setting '" << id << "' has no choices";
        auto choiceParam = std::make_shared<ParamEnum>(owner, id);
        choiceParam->setChoices(choices);
        param = choiceParam;
    } else if (type == "path") {
        const bool mustExist =
            xmlbind::getBoolAttribute(xmlbind::Element(const_cast<TiXmlElement*>(&element)), "exists");
        param = std::make_shared<ParamPath>(owner, id, mustExist);
    } else if (type == "url") {
        param = std::make_shared<ParamUrl>(owner, id);
    } else {
        throw documentError() << "Unsupported 'setting type' in config: " << type;
    }
    param->setTexts(name, description, errorMessage);

    // An absent behaviour stays regular, as does an explicit "regular"; any other unknown word is
    // a document error.
    const std::string behaviour = attribute(element, "behaviour");
    if (behaviour == "secure") {
        param->setBehaviour(Param::Behaviour::secure);
    } else if (behaviour == "detectable") {
        param->setBehaviour(Param::Behaviour::detectable);
        xmlbind::getChild(xmlbind::Element(const_cast<TiXmlElement*>(&element)), "read-setting-value");
    } else if (!behaviour.empty() && behaviour != "regular") {
        throw documentError() << "Unsupported attribute 'behaviour' value " << behaviour;
    }
    // Stored as a value the operator enters would be: the front ends and the
    // placeholders see "true", not "yes".
    if (const std::string* defaultValue = element.Attribute(std::string("default-value")))
        param->setDefault(param->canonical(*defaultValue));
    return param;
}

void ParamManager::prepareLoad(ComponentManager&) {}

ParamManager::ParamLoader::ParamLoader(const ComponentSettings& componentSettings)
{
    for (const auto& product : componentSettings)
        for (const auto& setting : product.second) values_[product.first][setting.first] = setting.second;
}

void ParamManager::ParamLoader::visit(const ParamPtr& param)
{
    Log(3, true) << "ParamManager::ParamLoader::visit: entry";
    if (dynamic_cast<const ParamStatic*>(param.get()) || dynamic_cast<const ParamHidden*>(param.get())) return;
    // Settings are filed under the product of their first owner, the same key the saver writes
    // under.
    const std::string key = param->getComponents().front()->getProductId();
    if (key.empty()) throw KW_INTERNAL_ERROR() << "the setting " << param->getId() << " has no product";

    const auto product = values_.find(key);
    // A product or setting absent from the file leaves the setting as it was, default included.
    if (product == values_.end()) return;
    const auto setting = product->second.find(param->getId());
    if (setting == product->second.end()) return;
    // An entry without a value leaves a password alone; any other type takes it as "".
    if (!setting->second && dynamic_cast<const ParamPassword*>(param.get())) return;
    const std::string value = setting->second.value_or(std::string());
    // Only this masked form goes to the log and the complaints, so a password value never reaches
    // them.
    const std::string shown = param->shown(value);

    // Read-only settings are passed over here, before setValue would throw on them.
    if (param->is_readonly()) {
        Log(2, true) << "DEBUG: ParamLoader: skip of set read-only option: [" << key << "][" << param->getId()
                     << "]=" << shown;
        return;
    }
    Log(2, true) << "DEBUG: ParamLoader: set component from option: [" << key << "][" << param->getId()
                 << "]=" << shown;
    if (param->setValue(value)) return;
    Log(3, true) << "DEBUG: ParamLoader: Set param error: " << param->getErrorMessage();
    // A refused value does not stop the walk: each complaint gets its own line, and
    // loadFromOptions throws them all together.
    complaints_ << (Messages::format("err_param_invalid") % param->getId() % shown) << " : "
                << param->getErrorMessage() << "\n";
}

void ParamManager::loadFromOptions(const ComponentSettings& componentSettings)
{
    // Walked from the start without skipping, so inactive top-level settings are loaded too; visit
    // itself passes over read-only ones.
    ParamLoader loader(componentSettings);
    accept(loader);
    const std::string complaints = loader.complaints();
    if (complaints.empty()) return;
    // Each complaint ends its line, and the error's text adds its own line end
    // after them: scripts compare the answer whole.
    throw error(2, 1, 1, 1) << complaints;
}

std::vector<std::string> ParamManager::untakenSettings(const std::map<std::string, std::set<std::string>>& given)
{
    class Taker : public Visitor {
    public:
        void visit(const ParamPtr& param) override
        {
            if (dynamic_cast<const ParamStatic*>(param.get()) || dynamic_cast<const ParamHidden*>(param.get())) return;
            taken.emplace(param->getComponents().front()->getProductId(), param->getId());
        }
        std::set<std::pair<std::string, std::string>> taken;
    } taker;
    // Walked with skip, so settings whose top-level setting is inactive or read-only, and settings
    // of an unchosen branch, count as not taken.
    accept(taker, ParamPtr(), true);
    std::vector<std::string> untaken;
    for (const auto& product : given)
        for (const std::string& name : product.second)
            if (taker.taken.count({product.first, name}) == 0) untaken.push_back(name);
    return untaken;
}

void ParamManager::accept(Visitor& visitor, const ParamPtr& start, bool skip)
{
    struct Walk {
        Visitor& visitor;
        const ParamPtr& start;
        bool active;

        void walk(const ParamPtr& param)
        {
            // Visiting begins at `start` and stays on for everything walked after it, later
            // top-level settings included; with no start it is on from the outset.
            if (param == start) active = true;
            if (active) visitor.visit(param);
            const std::shared_ptr<SubParams> sub = std::dynamic_pointer_cast<SubParams>(param);
            if (!sub) return;
            if (active) visitor.enterGroup(sub);
            std::vector<std::string> branches = sub->getBranchNames();
            // An undefined setting walks all its branches in name order; a defined one walks only
            // the branch its value names, or none. Example: a boolean set to "false" with only a
            // "true" branch walks nothing below it.
            if (!sub->isUndefined()) {
                const std::string chosen = sub->getStoredValue();
                branches.clear();
                if (sub->hasBranch(chosen)) branches.push_back(chosen);
            }
            for (const std::string& branch : branches) {
                if (active) visitor.enterBranch(sub, branch);
                for (const ParamPtr& child : sub->getBranch(branch)) walk(child);
                if (active) visitor.leaveBranch(sub, branch);
            }
            if (active) visitor.leaveGroup(sub);
        }
    } walker{visitor, start, !start};

    // begin and end are called even when no setting is visited.
    visitor.begin();
    // A copy: a visitor may not change the list, but the walk must not depend on it.
    const std::vector<ParamPtr> params = params_;
    for (const ParamPtr& param : params) {
        // The skip looks at top-level settings only; nested ones are walked whatever their own
        // state.
        if (skip && (param->isInactive() || param->is_readonly())) continue;
        walker.walk(param);
    }
    visitor.end();
}

int ParamManager::countComponentsWithParams() const
{
    std::set<const KwComponent*> owners;
    for (const ParamPtr& param : params_) {
        // Only top-level settings are counted, each owner once however many settings it has.
        if (!isChangeable(*param)) continue;
        for (const KwComponentPtr& owner : param->getComponents()) owners.insert(owner.get());
    }
    return static_cast<int>(owners.size());
}

int ParamManager::countComponentsWithDefinedParams() const
{
    // One undefined setting outweighs any number of defined ones.
    std::map<const KwComponent*, int> sums;
    for (const ParamPtr& param : params_) {
        if (!isChangeable(*param)) continue;
        // Example: three defined settings and one undefined sum to 3 - 100 = -97, so the component
        // is not counted; three defined alone sum to 3 and it is.
        const int weight = param->isDefined() ? 1 : -100;
        for (const KwComponentPtr& owner : param->getComponents()) sums[owner.get()] += weight;
    }
    int count = 0;
    for (const auto& sum : sums)
        if (sum.second > 0) ++count;
    return count;
}

std::string ParamManager::substitutePlaceholders(const std::string& text)
{
    // Built-in placeholders are replaced first; each name still left is looked up by id among the
    // top-level settings, and nested settings are not searched.
    return replacePlaceholders(substitute_builtin_placeholders(text), [this](const std::string& name,
                                                                             std::string& value) {
        // expanding_ holds the names being expanded: if a's default names b and b's names a,
        // expanding a reaches a again and this lookup answers false instead of recursing.
        if (expanding_.count(name)) return false;
        for (const ParamPtr& param : params_) {
            if (param->getId() != name) continue;
            expanding_.insert(name);
            try {
                value = param->getValue();
            } catch (...) {
                // Only to keep the cycle guard right; the failure goes on.
                expanding_.erase(name);
                throw;
            }
            expanding_.erase(name);
            return true;
        }
        return false;
    });
}

void ParamManager::exportToFiles(const ComponentOptionsFile& optionsFile)
{
    std::vector<std::string> opened;
    // Whatever happens, every file that was opened is removed when the manager ends.
    const auto keep = [&] {
        for (const std::string& path : opened)
            if (std::find(exportFiles_.begin(), exportFiles_.end(), path) == exportFiles_.end())
                exportFiles_.push_back(path);
    };
    try {
        // The exporter fills `opened` as it goes, so the files it opened are known even when it
        // fails midway.
        ParamFileExport exporter(opened);
        accept(exporter, ParamPtr(), true);
        exporter.finish();
    } catch (...) {
        // Only to record the files opened so far; the failure goes on.
        keep();
        throw;
    }
    // A failed export throws past this point, so the options file is then not saved.
    keep();
    saveToFile(optionsFile);
}

void ParamManager::saveToFile(const ComponentOptionsFile& optionsFile)
{
    const std::string& path = optionsFile.path;
    const std::string directory = fileops::dirname(path);
    // Messages name this fixed relative path, not the full path of the file.
    const std::string shownPath = ".kitwright/options.ini";
    // Each failure in this function is logged and ends the save; none is thrown, so the run goes
    // on.
    if (fileops::exists(directory) && !fileops::is_directory(directory)) {
        Log(0, true) << "ERROR: path " << directory << " exists, but it is not directory";
        return;
    }
    if (!fileops::exists(directory)) {
        try {
            // The parent is created first; the options directory itself is made with mkdir for
            // mode 0700, and EEXIST from a concurrent creation is accepted.
            fileops::create_directory(fileops::dirname(directory));
        } catch (const error& failure) {
            Log(0, true) << "ERROR: " << failure.text();
            return;
        }
        if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
            const std::string reason = std::strerror(errno);
            Log(0, true) << "ERROR: " << (Messages::format("err_file_create") % shownPath) << ": " << reason;
            return;
        }
    }

    ParamFileSaver saver;
    // Walked with skip, so the values of inactive or read-only top-level settings are not
    // collected.
    accept(saver, ParamPtr(), true);
    ParamFileSaver::Settings existing;
    try {
        existing = optionsFile.read(path);
    } catch (const error& failure) {
        // Rewriting a file that cannot be read would lose what it holds.
        Log(0, true) << "ERROR: " << (Messages::format("err_file_create") % shownPath) << ": " << failure.text();
        return;
    }
    const ParamFileSaver::Sections sections = saver.merged(existing);
    if (sections.empty()) Log(3, true) << "ParamManager::ParamFileSaver::~ParamFileSaver: nothing to dump";
    try {
        // The whole text is written with mode 0600, even when the merge is empty.
        fileops::replace_file(path, ParamFileSaver::format(sections), 0600);
    } catch (const error& failure) {
        Log(0, true) << "ERROR: " << (Messages::format("err_file_create") % shownPath) << ": " << failure.text();
    }
}

void ParamManager::removeExportFiles()
{
    // A failed removal is logged and the loop goes on; each path is passed to
    // FilesRemovedAtExit::forget whether or not it was removed.
    for (const std::string& path : exportFiles_) {
        try {
            fileops::remove(path);
        } catch (const error& failure) {
            Log(0, true) << failure.text();
        }
        FilesRemovedAtExit::forget(path);
    }
    exportFiles_.clear();
}

ParamManager::~ParamManager()
{
    removeExportFiles();
    // A manager made later stays current.
    if (current == this) current = nullptr;
}
