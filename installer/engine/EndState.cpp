#include "installer/engine/EndState.h"

#include "installer/engine/Installer.h"

#include "common/packages/DependencyLogical.h"
#include "common/packages/Package.h"
#include "common/packages/Repository.h"
#include "common/packages/Version.h"

#include <algorithm>
#include <set>

namespace {

const char* const kNone = "\xE2\x80\x94";

// The versions of the records `accept` accepts, in their order, comma-separated.
template <class Accept>
std::string versionsWhere(const EndState::PackageList& records, const Accept& accept)
{
    std::string versions;
    for (const Package* record : records)
        if (accept(record)) versions += (versions.empty() ? "" : ", ") + record->getVersion().toString();
    return versions;
}

std::string versionsOf(const EndState::PackageList& records, const std::string& name)
{
    return versionsWhere(records, [&name](const Package* record) { return record->getName() == name; });
}

bool holds(const EndState::PackageList& records, const std::string& name)
{
    return std::any_of(records.begin(), records.end(),
                       [&name](const Package* record) { return record->getName() == name; });
}

}  // namespace

std::vector<EndState::Difference> EndState::compare(const PackageList& planned, const PackageList& before,
                                                    const PackageList& now, const PackageList& mayGo)
{
    std::set<std::string> installing;
    PackageList removers;
    for (const Package* package : mayGo)
        if (Installer::isRemoverPackage(package)) removers.push_back(package);
    for (const Package* package : planned) {
        if (Installer::isRemoverPackage(package))
            removers.push_back(package);
        else if (package->getType() != Package::typeDummy)
            installing.insert(package->getName());
    }
    const auto plannedAway = [&removers](const Package* record) {
        return std::any_of(removers.begin(), removers.end(),
                           [record](const Package* remover) { return Repository::removes(remover, record); });
    };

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
            if (Installer::removedVersion(package).empty() && installing.count(Installer::removedName(package))) continue;
            const auto removed = [package](const Package* record) { return Repository::removes(package, record); };
            const auto left = std::find_if(now.begin(), now.end(), removed);
            if (left != now.end()) tell(**left, std::string(), versionsWhere(now, removed));
            continue;
        }
        if (package->getType() == Package::typeDummy) continue;
        const bool installed = std::any_of(now.begin(), now.end(), [package](const Package* record) {
            return record->getName() == package->getName() &&
                   record->getVersion().compare(package->getVersion()) == 0;
        });
        if (!installed) tell(*package, package->getVersion().toString(), versionsOf(now, package->getName()));
    }
    for (const Package* record : before) {
        const std::string name = record->getName();
        if (plannedAway(record) || holds(now, name)) continue;
        tell(*record, versionsOf(before, name), std::string());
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
