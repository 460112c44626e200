/*
 * Describes an installable component: its name, its description and its key package sets, given
 * either directly or parsed from one "name description" line. The package accessors read the first
 * entry of packages, raise when the list is empty, and cast that entry to the Debian or RPM
 * package type.
 */
#include "installer/components/Component.h"

#include "common/Messages.h"
#include "common/error.h"
#include "common/packages/DebPackage.h"
#include "common/packages/Package.h"
#include "common/packages/RPMPackage.h"

Component::Component(const std::string& name, const std::string& description, const std::string& environment,
                     const std::vector<KeyPackageSet>& keyPackageSets)
    : name(name), description(description), environment(environment), keyPackageSets(keyPackageSets)
{
}

Component::Component(const std::string& text)
{
    // Example: "web Web server" gives the name "web" and the description "Web server". "web" alone
    // gets the fallback description below, and text starting with a blank has an empty name, which
    // is an error.
    const std::string::size_type blank = text.find(' ');
    name = text.substr(0, blank);
    if (blank != std::string::npos) description = text.substr(blank + 1);
    if (name.empty()) throw error(1, 1, 1, 1) << Messages::get("err_bad_component");
    // Lists show the description; a component without one still needs a
    // readable line.
    if (description.empty()) description = name + " (no description available)";
}

const Package* Component::firstPackage() const
{
    if (packages.empty()) throw error(1, 1, 1, 3) << Messages::format("err_empty_comp") % MessageText::name(name);
    return packages.front();
}

const DebPackage* Component::getDebPackage() const
{
    // Null when the first package is of another kind; hasDebPackage relies on that.
    return dynamic_cast<const DebPackage*>(firstPackage());
}

const RPMPackage* Component::getRpmPackage() const
{
    return dynamic_cast<const RPMPackage*>(firstPackage());
}

bool Component::hasDebPackage() const
{
    return getDebPackage() != nullptr;
}
