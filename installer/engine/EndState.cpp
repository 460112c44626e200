#include "installer/engine/EndState.h"

#include "installer/engine/Installer.h"

#include "common/packages/Package.h"
#include "common/packages/Version.h"

#include <algorithm>
#include <set>

namespace {

const char* const kNone = "\xE2\x80\x94";

// The versions of the name held in `records`, in their order, comma-separated.
std::string versionsOf(const EndState::PackageList& records, const std::string& name)
{
    std::string versions;
    for (const Package* record : records)
        if (record->getName() == name) versions += (versions.empty() ? "" : ", ") + record->getVersion().toString();
    return versions;
}

bool holds(const EndState::PackageList& records, const std::string& name)
{
    return std::any_of(records.begin(), records.end(),
                       [&name](const Package* record) { return record->getName() == name; });
}

}  // namespace

std::vector<EndState::Difference> EndState::compare(const PackageList& planned, const PackageList& before,
                                                    const PackageList& now)
{
    std::set<std::string> installing;
    std::set<std::string> removing;
    for (const Package* package : planned) {
        if (Installer::isRemoverPackage(package)) {
            // The removal of one version leaves the name installed.
            if (Installer::removedVersion(package).empty()) removing.insert(Installer::removedName(package));
        }
        else if (package->getType() != Package::typeDummy)
            installing.insert(package->getName());
    }

    std::vector<Difference> differences;
    std::set<std::string> told;
    const auto tell = [&](const std::string& name, const std::string& version) {
        if (told.insert(name).second) differences.push_back({name, version, versionsOf(now, name)});
    };
    for (const Package* package : planned) {
        if (Installer::isRemoverPackage(package)) {
            // A name the plan installs again (an install-only package, another
            // architecture) stays: its planned version says what must be there.
            const std::string name = Installer::removedName(package);
            if (installing.count(name)) continue;
            const std::string arch = package->getArch();
            const std::string version = Installer::removedVersion(package);
            const bool held = std::any_of(now.begin(), now.end(), [&](const Package* record) {
                return record->getName() == name && (arch.empty() || arch == record->getArch()) &&
                       (version.empty() || version == record->getVersion().toString());
            });
            if (held) tell(name, std::string());
            continue;
        }
        if (package->getType() == Package::typeDummy) continue;
        const bool installed = std::any_of(now.begin(), now.end(), [package](const Package* record) {
            return record->getName() == package->getName() &&
                   record->getVersion().compare(package->getVersion()) == 0;
        });
        if (!installed) tell(package->getName(), package->getVersion().toString());
    }
    for (const Package* record : before) {
        const std::string name = record->getName();
        if (removing.count(name) || holds(now, name)) continue;
        tell(name, versionsOf(before, name));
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
