/*
 * Implements the setting base and the setting with branches. A value enters through setValue,
 * which asks the owners' install modes whether the setting is read-only, registers a secret,
 * checks the text with the type's validate and stores it with applyValue. Reads fall back from the
 * stored value to the default, whose placeholders the current ParamManager fills when there is
 * one. Owners sit in a list without duplicates, and both read-only and inactive are worked out
 * from that list on every call. SubParams keeps its branches in a map keyed by the value that
 * opens them, and counts as defined only when the chosen branch is.
 */
#include "installer/params/Param.h"

#include "installer/components/KwComponent.h"
#include "installer/params/ParamManager.h"

#include "common/Log.h"
#include "common/Secrets.h"
#include "common/error.h"

Param::Param(const KwComponentPtr& owner, const std::string& id) : id_(id) { addComponent(owner); }

Param::~Param() = default;

bool Param::isDefined() const { return !undefined_; }

bool Param::setValue(const std::string& text)
{
    // The read-only check comes first, so a refused change neither registers a secret nor replaces
    // the last input. It also throws when there is no owner, because is_readonly walks
    // getComponents.
    if (is_readonly()) throw error(3, 1, 1, 2) << "Param::setValue: try to change read-only param";
    // A setting of a password type is registered, valid or not: from now on
    // a text read from a carrier (CarriedText: a tool's words, a command's
    // output) shows it masked by value, in whatever shape; the program's own
    // lines show the setting as its mask (shown()).
    if (isSecret()) Secrets::ofRun().add(text);
    // The input is kept even when refused, so it can be shown again; value_ and undefined_ change
    // only on acceptance.
    input_ = text;
    if (!validate(text)) {
        valid_ = false;
        return false;
    }
    // applyValue runs before the setting is marked defined, so a type may store a normalised form
    // in its place.
    applyValue(text);
    undefined_ = false;
    valid_ = true;
    return true;
}

void Param::applyValue(const std::string& text) { value_ = text; }

std::string Param::getValue() const
{
    // A defined value wins even when it is empty; an undefined setting with no default gives ""
    // and never reaches getDefault's throw.
    if (isDefined()) return value_;
    if (hasDefault_) return getDefault();
    return std::string();
}

std::string Param::getDefault() const
{
    if (!hasDefault_) throw error(3, 1, 1, 3) << "Param::getDefault - default value is not set for opton " << id_;
    // Computed when read: a default may name the locale or another setting.
    if (ParamManager* manager = ParamManager::current) return manager->substitutePlaceholders(defaultValue_);
    return defaultValue_;
}

void Param::setDefault(const std::string& text)
{
    defaultValue_ = text;
    hasDefault_ = true;
}

void Param::setTexts(const std::string& name, const std::string& description, const std::string& errorMessage)
{
    name_ = name;
    description_ = description;
    errorMessage_ = errorMessage;
}

std::string Param::getErrorMessage() const { return getErrorText().str(); }

MessageText Param::getErrorText() const
{
    // Example: a message "Bad port" with the detail "must be below 65536" gives "Bad port - must
    // be below 65536".
    if (validationError_.empty()) return errorMessage_;
    return errorMessage_ + " - " + validationError_;
}

const std::vector<KwComponentPtr>& Param::getComponents() const
{
    if (components_.empty()) throw KW_INTERNAL_ERROR() << "the setting " << id_ << " has no component";
    return components_;
}

void Param::addComponent(const KwComponentPtr& component)
{
    if (!component) throw KW_INTERNAL_ERROR() << "the setting " << id_ << " is given no component";
    // Owners are compared by pointer, so two distinct components with the same name are both
    // accepted.
    for (const KwComponentPtr& owner : components_)
        if (owner == component)
            throw error(3, 1, 1, 2) << "Component " << component->name << " contains param " << id_ << " twice";
    components_.push_back(component);
}

bool Param::is_readonly() const
{
    bool readonly = false;
    // One owner in upgrade or up-to-date mode is enough; the loop still checks every owner and
    // logs on each call.
    for (const KwComponentPtr& owner : getComponents()) {
        const int mode = owner->getInstallMode();
        if (mode == KwComponent::MODE_UPGRADE || mode == KwComponent::MODE_UP2DATE) readonly = true;
    }
    Log(3, true) << "Param::is_readonly: " << id_ << " return " << (readonly ? "true" : "false");
    return readonly;
}

bool Param::isInactive() const
{
    // One owner that is not scheduled makes the setting inactive, even when the other owners are
    // scheduled.
    for (const KwComponentPtr& owner : getComponents())
        if (!owner->isScheduledForInstall()) return true;
    return false;
}

// The mask is always three stars, whatever the length of the text.
std::string Param::shown(const std::string& text) const { return isSecret() ? std::string("***") : text; }

std::ostream& operator<<(std::ostream& out, const Param& param)
{
    out << param.typeName() << " " << param.getId();
    // The stored value is printed, not getValue, so a default never appears; an undefined setting
    // prints only its type and id.
    if (!param.isUndefined()) out << "=" << param.shown(param.getStoredValue());
    return out;
}

bool SubParams::isDefined() const
{
    if (isUndefined()) return false;
    const auto branch = branches_.find(value_);
    // Example: a boolean set to "false" with only a "true" branch is defined; otherwise one
    // undefined sub-setting, checked through its own virtual isDefined, makes the whole undefined.
    if (branch == branches_.end()) return true;
    for (const ParamPtr& param : branch->second)
        if (!param->isDefined()) return false;
    return true;
}

std::vector<std::string> SubParams::getBranchNames() const
{
    std::vector<std::string> names;
    // The names come from the map's keys, so each appears once whatever was added.
    for (const auto& branch : branches_) names.push_back(branch.first);
    return names;
}

std::vector<ParamPtr> SubParams::getBranch(const std::string& name) const
{
    Log(3, true) << "DEBUG: SubParams::getBranch: br=" << name << ", param ID " << getId();
    const auto branch = branches_.find(name);
    if (branch == branches_.end())
        throw KW_INTERNAL_ERROR() << "the setting " << getId() << " has no branch " << name;
    return branch->second;
}

// operator[] creates the branch on first use; adding the same setting twice keeps it twice.
void SubParams::addToBranch(const std::string& name, const ParamPtr& param) { branches_[name].push_back(param); }
