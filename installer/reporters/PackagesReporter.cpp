/*
 * Turns a resolved package set into install, upgrade and remove entries, then prints them as
 * numbered text lines or as three XML groups with counts. A dummy record that obsoletes a name
 * stands for removing the installed package the repository finds for it. System packages obsoleted
 * by a listed package, and not named in the list, are added as removals replaced by that package.
 * Entries are sorted by action and then by name. put chooses the form by the reporter's own xml
 * flag.
 */
#include "installer/reporters/PackagesReporter.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/packages/ExtCatalogPackage.h"
#include "common/packages/Package.h"
#include "common/packages/Repository.h"
#include "common/xmlbind.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <set>
#include <sstream>
#include <string>

namespace {

// An extension is known to the operator by its title (the extension command
// and the install step name it so), not by its catalogue record, which has no
// version of its own.
std::string shownName(const Package& package)
{
    const auto* extension = dynamic_cast<const ExtCatalogPackage*>(&package);
    // The display name is used only when it is non-empty; otherwise the package's stream form is
    // used.
    if (extension && !extension->getDisplayName().empty()) return extension->getDisplayName();
    std::ostringstream text;
    text << package;
    return text.str();
}

const char* actionName(PackagesReporter::Action action)
{
    // Every action other than install and upgrade is named "remove".
    switch (action) {
    case PackagesReporter::actionInstall: return "install";
    case PackagesReporter::actionUpgrade: return "upgrade";
    default: return "remove";
    }
}

// One of the three lists of the XML form with its counts; byte totals are 64-bit,
// since a list of packages may well add up to more than 2 GiB.
struct PackageGroup {
    explicit PackageGroup(const char* name) : element(name) {}

    void add(const PackagesReporter::Entry& entry)
    {
        const Package& package = *entry.package;
        TiXmlElement item("package");
        xmlbind::setAttribute(&item, "action", actionName(entry.action));
        xmlbind::setAttribute(&item, "name", package.getName());
        xmlbind::setAttribute(&item, "version", package.getVersion().getEpochVersion());
        xmlbind::setAttribute(&item, "release", std::string(package.getVersion().getRelease()));
        xmlbind::setAttribute(&item, "arch", package.getArch());
        xmlbind::setAttribute(&item, "size", std::to_string(package.getSize()));
        if (entry.replaced) {
            xmlbind::setAttribute(&item, "replaced", "true");
            if (entry.replacedBy) {
                std::ostringstream by;
                by << *entry.replacedBy;
                xmlbind::setAttribute(&item, "replaced_by", by.str());
            }
        }
        element.InsertEndChild(item);
        // A removal is counted but its size is not added to bytes: installing a 10-byte package
        // and removing a 20-byte one gives bytes 10.
        if (entry.action == PackagesReporter::actionRemove) {
            ++removals;
            return;
        }
        // The increment goes to upgrades or to installs, whichever counter the action selects.
        ++(entry.action == PackagesReporter::actionUpgrade ? upgrades : installs);
        bytes += package.getSize();
    }

    TiXmlElement element;
    std::int64_t installs = 0;
    std::int64_t upgrades = 0;
    std::int64_t removals = 0;
    std::int64_t bytes = 0;
};

void setNumber(TiXmlElement& element, const char* name, std::int64_t value)
{
    xmlbind::setAttribute(&element, name, std::to_string(value));
}

}  // namespace

PackagesReporter::PackagesReporter(std::int32_t status, const std::vector<const Package*>* packages,
                                   const Repository* repository, bool xml, const Replacements* replacements)
    : Reporter(status), packages_(packages), repository_(repository), xml_(xml), replacements_(replacements)
{
}

std::vector<PackagesReporter::Entry> PackagesReporter::entries() const
{
    const std::vector<const Package*>& packages = *packages_;
    const Repository& repository = *repository_;
    std::vector<Entry> entries;
    // The returned reference is used before the next add, since push_back may move the stored
    // entries.
    const auto add = [&entries](const Package* package, Action action) -> Entry& {
        Log(3, true) << "create pkgentry " << *package << " " << static_cast<int>(action);
        entries.push_back({package, action});
        return entries.back();
    };

    // The name a remover (a dummy record) takes away.
    const auto removedName = [](const Package* package) {
        // Only a dummy record's first obsoleted dependency counts; any other package gives an
        // empty name.
        const DependencyPtr removed = package->getType() == Package::typeDummy ? package->getObsolete(0) : nullptr;
        return removed ? removed->toString() : std::string();
    };

    for (const Package* package : packages) {
        const std::string removed = removedName(package);
        if (!removed.empty()) {
            // The architecture and version the remover names, where a name is
            // installed for several or at several versions.
            const Package* installed = repository.findRemoved(package);
            // A remover whose target the repository does not find adds no entry at all, not even
            // an install of itself.
            if (!installed) continue;
            Entry& entry = add(installed, actionRemove);
            // The replacement map is consulted only for removals that come from removers.
            if (replacements_) {
                const auto replacement = replacements_->find(installed);
                if (replacement != replacements_->end()) {
                    entry.replaced = true;
                    entry.replacedBy = replacement->second;
                }
            }
            continue;
        }
        // A package is an upgrade when the repository reports its name already installed, and an
        // install otherwise.
        add(package, repository.upgradesInstalled(package->getName()) ? actionUpgrade : actionInstall);
    }

    // Names in the resolved list are excluded from obsolete removals, so a package being upgraded
    // is not also listed as removed.
    std::set<std::string> named;
    for (const Package* package : packages) named.insert(package->getName());
    for (const Package* package : packages) {
        // A remover's removal is its entry already: the installed package
        // provides its own name, so the remover obsoletes it a second time.
        const std::string removed = removedName(package);
        // Only system packages are added, and none whose name is the remover's own target, which
        // already has its entry.
        for (const Package* obsoleted : repository.getObsoletedBy(package))
            if (obsoleted->getType() == Package::typeSystem && !named.count(obsoleted->getName()) &&
                obsoleted->getName() != removed) {
                Entry& entry = add(obsoleted, actionRemove);
                entry.replaced = true;
                entry.replacedBy = package;
            }
    }

    // Entries are ordered by their Action values, then by name. The stable sort keeps the input
    // order among entries with the same action and name.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.action != b.action) return a.action < b.action;
        return std::strcmp(a.package->getName(), b.package->getName()) < 0;
    });
    return entries;
}

std::ostream& PackagesReporter::put(std::ostream& out) const
{
    const std::vector<Entry> list = entries();

    if (!xml_) {
        std::ostringstream lines;
        int number = 0;
        for (const Entry& entry : list) {
            // Installs of dummy records are hidden, and the numbering counts only printed lines,
            // so the numbers run without gaps.
            if (entry.action == actionInstall && entry.package->getType() == Package::typeDummy) continue;
            const char* mark = entry.action == actionRemove ? ". [R] " : entry.action == actionUpgrade ? ". [U] " : ". [I] ";
            // setw(3) right-aligns the number, so the first line reads "  1. [I] " followed by the
            // name.
            lines << std::setw(3) << ++number << mark << shownName(*entry.package) << "\n";
        }
        // With no line printed, a message takes the list's place. Everything is written to out in
        // one piece from the buffer.
        if (number == 0) lines << Messages::get("packages_no_reqpackages") << "\n";
        out << lines.str();
        out.flush();
        return out;
    }

    PackageGroup system("system_packages");
    PackageGroup build("build_packages");
    for (const Entry& entry : list) {
        // Every removal goes to the system group. Other entries go by type: build packages to the
        // build group, updates to the system group; any other type is left out of the XML.
        if (entry.action == actionRemove)
            system.add(entry);
        else if (entry.package->getType() == Package::typeBuild)
            build.add(entry);
        else if (entry.package->getType() == Package::typeUpdates)
            system.add(entry);
    }
    setNumber(system.element, "install_num", system.installs);
    setNumber(system.element, "upgrade_num", system.upgrades);
    setNumber(system.element, "remove_num", system.removals);
    setNumber(system.element, "bytes", system.bytes);
    TiXmlElement kernel("kernel_packages");
    // The kernel group is always written with zero counts.
    setNumber(kernel, "install_num", 0);
    setNumber(kernel, "bytes", 0);
    setNumber(build.element, "install_num", build.installs);
    setNumber(build.element, "upgrade_num", build.upgrades);
    // The build group's remove count is always 0, because removals never go to that group.
    setNumber(build.element, "remove_num", 0);
    setNumber(build.element, "bytes", build.bytes);

    TiXmlElement packages("packages");
    packages.InsertEndChild(system.element);
    packages.InsertEndChild(kernel);
    packages.InsertEndChild(build.element);
    return printXml(out, &packages);
}
