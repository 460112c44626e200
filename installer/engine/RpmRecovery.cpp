#include "installer/engine/RpmRecovery.h"

#include "installer/sources/SystemPackageTools.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/packages/Version.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <sstream>

const char* const RpmRecovery::queryFormat = "%{NAME}.%{ARCH}\\t%{EPOCHNUM}:%{VERSION}-%{RELEASE}\\t%{NEVRA}\\t"
                                             "[%{PROVIDENAME} ]\\n";

namespace {

struct Installed {
    std::string name;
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

std::string withoutEpoch(const std::string& evr) { return evr.substr(evr.find(':') + 1); }

// rpm's NEVRA leaves out an absent epoch, and rpm and dnf then match that name
// to every epoch of the version: where another version differs in its epoch
// only, the name carries the epoch, which both take exactly.
std::string removalName(const Installed& version, const std::vector<Installed>& versions)
{
    const bool another = std::any_of(versions.begin(), versions.end(), [&](const Installed& other) {
        return &other != &version && other.arch == version.arch && withoutEpoch(other.evr) == withoutEpoch(version.evr);
    });
    return another ? version.name + "-" + version.evr + "." + version.arch : version.nevra;
}

// As dnf upgrades them: to and from noarch, or within one architecture.
bool onePackage(const Installed& a, const Installed& b)
{
    return a.arch == b.arch || a.arch == "noarch" || b.arch == "noarch";
}

}  // namespace

RpmRecovery::Duplicates RpmRecovery::olderDuplicates(const std::vector<std::string>& queryLines,
                                                     const std::vector<std::string>& installOnly)
{
    std::map<std::string, std::vector<Installed>> byName;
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
        byName[name].push_back(Installed{name, arch, evr, nevra, index});
    }
    Duplicates held;
    std::vector<std::pair<std::size_t, std::string>> found;  // line, name
    for (const auto& entry : byName) {
        const std::vector<Installed>& versions = entry.second;
        for (const Installed& version : versions) {
            bool replaced = false;
            for (const Installed& newer : versions) {
                if (!onePackage(version, newer) || !older(version, newer)) continue;
                replaced = true;
                if (newer.arch != version.arch) held.acrossArchitectures = true;
            }
            if (replaced) found.emplace_back(version.line, removalName(version, versions));
        }
    }
    std::sort(found.begin(), found.end());
    for (const auto& package : found) held.older.push_back(package.second);
    return held;
}

std::vector<std::string> RpmRecovery::dependentsIn(const std::vector<std::string>& rpmOutput)
{
    std::vector<std::string> dependents;
    for (const std::string& line : rpmOutput) {
        const std::string::size_type at = line.find(SystemPackageTools::rpmNeededBy);
        if (at == std::string::npos) continue;
        const std::string nevra = trim(line.substr(at + std::strlen(SystemPackageTools::rpmNeededBy)));
        if (!nevra.empty() && std::find(dependents.begin(), dependents.end(), nevra) == dependents.end())
            dependents.push_back(nevra);
    }
    return dependents;
}

namespace {

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

// The name in an installed package's NEVRA ("name-[epoch:]version-release.arch").
std::string nameOf(const std::string& nevra)
{
    std::string rest = nevra.substr(0, nevra.rfind('.'));
    for (int dash = 0; dash < 2 && rest.rfind('-') != std::string::npos; ++dash) rest.erase(rest.rfind('-'));
    return rest;
}

}  // namespace

RpmRecovery::Duplicates RpmRecovery::installedOlderDuplicates(const std::vector<std::string>& installOnly)
{
    // rpm itself is never signalled: a termination request waits for it.
    const std::vector<std::string> lines = getStoppableCommandOutput(
        std::string(SystemPackageTools::rpm) + " -qa --qf " + shellQuote(queryFormat), true);
    Progress::checkTermination();
    Duplicates held = olderDuplicates(lines, installOnly);
    if (held.older.empty()) return held;
    // rpm's own test of the removal names what requires an older version
    // (rpm ends with the number of problems; it changes nothing).
    const std::string test = std::string(SystemPackageTools::rpm) + " -e --test " + joined(held.older);
    std::ostringstream output, errors;
    const int status = executeCommandToEnd(test, false, &output, &errors, std::string());
    Progress::checkTermination();
    std::vector<std::string> said;
    std::istringstream text(output.str() + errors.str());
    for (std::string line; std::getline(text, line);) said.push_back(line);
    held.dependents = dependentsIn(said);
    Log(3, true) << "DEBUG: '" << test << "' ended with " << status << ": " << errors.str();
    return held;
}

std::string RpmRecovery::removeDuplicatesCommand(const std::string& tool, const Duplicates& held)
{
    if (!held.dependents.empty()) {
        std::vector<std::string> names;
        for (const std::string& dependent : held.dependents)
            if (std::find(names.begin(), names.end(), nameOf(dependent)) == names.end())
                names.push_back(nameOf(dependent));
        return tool + " upgrade " + joined(names) + " && " + SystemPackageTools::rpm + " -e --nodeps " +
               joined(held.older);
    }
    if (tool != "dnf") return std::string(SystemPackageTools::rpm) + " -e " + joined(held.older);
    if (!held.acrossArchitectures) return SystemPackageTools::dnfRemoveDuplicates;
    return std::string(SystemPackageTools::dnfRemove) + " " + joined(held.older);
}

error RpmRecovery::duplicates(const Duplicates& held, const std::string& tool, bool earlierRun)
{
    const std::string names = joined(held.older);
    std::string text = (Messages::format(earlierRun ? "err_rpm_duplicates" : "err_rpm_duplicates_held") % names %
                        removeDuplicatesCommand(tool, held) % ((held.dependents.empty() ? "" : "--nodeps ") + names))
                           .str();
    if (!held.dependents.empty())
        text += " " + (Messages::format("err_rpm_duplicates_dependents") % joined(held.dependents)).str();
    error failure(4, 1, 3, 2);
    failure << text;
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
