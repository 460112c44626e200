#include "installer/engine/RpmRecovery.h"

#include "installer/sources/SystemPackageTools.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/packages/Version.h"

#include <sys/utsname.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <sstream>

const char* const RpmRecovery::queryFormat = "%{NAME}.%{ARCH}\\t%{EPOCHNUM}:%{VERSION}-%{RELEASE}\\t%{NEVRA}\\t"
                                             "[%{PROVIDENAME} ]\\n";

namespace {

struct Installed {
    std::string arch;
    std::string evr;
    std::string nevra;
    std::size_t line;
};

bool installedSideBySide(const std::string& name, const std::string& provides,
                         const std::vector<std::string>& installOnly)
{
    if (name == "gpg-pubkey") return true;
    std::istringstream words(provides);
    return std::any_of(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>(),
                       [&](const std::string& provided) {
                           return std::find(installOnly.begin(), installOnly.end(), provided) != installOnly.end();
                       });
}

bool older(const Installed& a, const Installed& b) { return Version(a.evr).compare(Version(b.evr)) < 0; }

// The machine's own architecture, as rpm names it: not one an operator set
// for choosing the catalogue's builds.
std::string machineArchitecture()
{
    struct utsname system;
    return ::uname(&system) == 0 ? std::string(system.machine) : std::string();
}

}  // namespace

RpmRecovery::Duplicates RpmRecovery::olderDuplicates(const std::vector<std::string>& queryLines,
                                                     const std::string& machineArch,
                                                     const std::vector<std::string>& installOnly)
{
    std::map<std::string, std::vector<Installed>> byGroup;
    for (std::size_t index = 0; index < queryLines.size(); ++index) {
        std::istringstream fields(queryLines[index]);
        std::string nameArch, evr, nevra, provides;
        if (!std::getline(fields, nameArch, '\t') || !std::getline(fields, evr, '\t') ||
            !std::getline(fields, nevra, '\t'))
            continue;
        std::getline(fields, provides);
        const std::string::size_type dot = nameArch.rfind('.');
        if (dot == std::string::npos || dot == 0 || evr.empty()) continue;
        const std::string name = nameArch.substr(0, dot), arch = nameArch.substr(dot + 1);
        if (installedSideBySide(name, provides, installOnly)) continue;
        const std::string group = name + "." + (arch == "noarch" ? machineArch : arch);
        byGroup[group].push_back(Installed{arch, evr, nevra, index});
    }
    std::vector<std::pair<Installed, bool>> found;
    for (const auto& entry : byGroup) {
        const std::vector<Installed>& versions = entry.second;
        if (versions.size() < 2) continue;
        const auto newest = std::max_element(versions.begin(), versions.end(), older);
        for (auto it = versions.begin(); it != versions.end(); ++it) {
            if (it == newest) continue;
            // dnf's removal of duplicates takes a version out only for a newer
            // one of the same architecture.
            const bool pairedByTool = std::any_of(versions.begin(), versions.end(), [&](const Installed& other) {
                return other.arch == it->arch && older(*it, other);
            });
            found.emplace_back(*it, !pairedByTool);
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first.line < b.first.line; });
    Duplicates held;
    for (const auto& package : found) {
        held.older.push_back(package.first.nevra);
        if (package.second) held.beyondTool.push_back(package.first.nevra);
    }
    return held;
}

RpmRecovery::Duplicates RpmRecovery::installedOlderDuplicates(const std::vector<std::string>& installOnly)
{
    // rpm itself is never signalled: a termination request waits for it.
    const std::vector<std::string> lines = getStoppableCommandOutput(
        std::string(SystemPackageTools::rpm) + " -qa --qf " + shellQuote(queryFormat), true);
    Progress::checkTermination();
    return olderDuplicates(lines, machineArchitecture(), installOnly);
}

namespace {

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

}  // namespace

std::string RpmRecovery::removeDuplicatesCommand(const std::string& tool, const Duplicates& held)
{
    if (tool != "dnf") return std::string(SystemPackageTools::rpm) + " -e " + joined(held.older);
    std::string command;
    if (held.older.size() > held.beyondTool.size()) command = SystemPackageTools::dnfRemoveDuplicates;
    if (!held.beyondTool.empty())
        command += (command.empty() ? "" : " && ") + std::string(SystemPackageTools::dnfRemove) + " " +
                   joined(held.beyondTool);
    return command;
}

error RpmRecovery::duplicates(const Duplicates& held, const std::string& tool, bool earlierRun)
{
    const std::string names = joined(held.older);
    error failure(4, 1, 3, 2);
    failure << (Messages::format(earlierRun ? "err_rpm_duplicates" : "err_rpm_duplicates_held") % names %
                removeDuplicatesCommand(tool, held) % names);
    return failure;
}

void RpmRecovery::refuseDuplicates(const std::string& situation, const std::string& tool,
                                   const std::vector<std::string>& installOnly, bool earlierRun)
{
    Log(3, true) << "DEBUG: install-only kinds of the package tool: " << joined(installOnly);
    const Duplicates held = installedOlderDuplicates(installOnly);
    if (held.older.empty()) return;
    Log(1, true) << "Error: " << situation << ", but rpm holds an older version beside a newer one of these packages: "
                 << joined(held.older) << (earlierRun ? " (an earlier run did not finish)" : "");
    throw duplicates(held, tool, earlierRun);
}
