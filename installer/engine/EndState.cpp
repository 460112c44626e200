#include "installer/engine/EndState.h"

#include "installer/engine/Installer.h"

#include "common/packages/DependencyLogical.h"
#include "common/packages/Package.h"
#include "common/packages/Repository.h"
#include "common/packages/Version.h"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>

namespace {

const char* const kNone = "\xE2\x80\x94";

// The records of a list by name, each name's in the list's order: every
// question below is about one name, and asked of the whole list for each of
// thousands of packages it cost the square of the plan's size.
using ByName = std::unordered_map<std::string, EndState::PackageList>;

ByName byName(const EndState::PackageList& records)
{
    ByName index;
    for (const Package* record : records) index[record->getName()].push_back(record);
    return index;
}

const EndState::PackageList& named(const ByName& index, const std::string& name)
{
    static const EndState::PackageList none;
    const auto found = index.find(name);
    return found == index.end() ? none : found->second;
}

// The versions of the records `accept` accepts, in their order, comma-separated.
template <class Accept>
std::string versionsWhere(const EndState::PackageList& records, const Accept& accept)
{
    std::string versions;
    for (const Package* record : records)
        if (accept(record)) versions += (versions.empty() ? "" : ", ") + record->getVersion().toString();
    return versions;
}

std::string versionsOf(const EndState::PackageList& records)
{
    return versionsWhere(records, [](const Package*) { return true; });
}

}  // namespace

std::vector<EndState::Difference> EndState::compare(const PackageList& planned, const PackageList& before,
                                                    const PackageList& now, const PackageList& mayGo)
{
    std::set<std::string> installing;
    // The removers by the name they remove: a remover takes only records of
    // that name (Repository::removes).
    ByName removers;
    for (const Package* package : mayGo)
        if (Installer::isRemoverPackage(package)) removers[Installer::removedName(package)].push_back(package);
    for (const Package* package : planned) {
        if (Installer::isRemoverPackage(package))
            removers[Installer::removedName(package)].push_back(package);
        else if (package->getType() != Package::typeDummy)
            installing.insert(package->getName());
    }
    const auto plannedAway = [&removers](const Package* record) {
        const PackageList& taking = named(removers, record->getName());
        return std::any_of(taking.begin(), taking.end(),
                           [record](const Package* remover) { return Repository::removes(remover, record); });
    };
    const ByName nowByName = byName(now);
    const ByName beforeByName = byName(before);

    // One difference for each package, named with its architecture.
    std::vector<Difference> differences;
    std::set<std::string> told;
    const auto tell = [&](const Package& package, const std::string& planned, const std::string& held) {
        const std::string shown = package.nameWithArch();
        if (told.insert(shown).second) differences.push_back({shown, planned, held});
    };
    for (const Package* package : planned) {
        if (Installer::isRemoverPackage(package)) {
            // A remover of the whole name yields where the plan installs the
            // name again (another architecture): the planned version says what
            // must be there. One of one version (the oldest of an install-only
            // name) says which of them must be gone.
            const std::string name = Installer::removedName(package);
            if (Installer::removedVersion(package).empty() && installing.count(name)) continue;
            const PackageList& held = named(nowByName, name);
            const auto removed = [package](const Package* record) { return Repository::removes(package, record); };
            const auto left = std::find_if(held.begin(), held.end(), removed);
            if (left != held.end()) tell(**left, std::string(), versionsWhere(held, removed));
            continue;
        }
        if (package->getType() == Package::typeDummy) continue;
        const PackageList& held = named(nowByName, package->getName());
        const bool installed = std::any_of(held.begin(), held.end(), [package](const Package* record) {
            return record->getVersion().compare(package->getVersion()) == 0;
        });
        if (!installed) tell(*package, package->getVersion().toString(), versionsOf(held));
    }
    for (const Package* record : before) {
        const std::string name = record->getName();
        if (plannedAway(record) || nowByName.count(name)) continue;
        tell(*record, versionsOf(named(beforeByName, name)), std::string());
    }
    return differences;
}

std::string EndState::describe(const std::vector<Difference>& differences)
{
    std::string text;
    for (const Difference& difference : differences)
        text += (text.empty() ? "" : "; ") + difference.name + ": " +
                (difference.planned.empty() ? kNone : difference.planned) + " \xE2\x86\x92 " +
                (difference.now.empty() ? kNone : difference.now);
    return text;
}
