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
#include <iterator>
#include <map>
#include <sstream>

const char* const RpmRecovery::queryFormat = "%{NAME}.%{ARCH}\\t%{EPOCHNUM}:%{VERSION}-%{RELEASE}\\t%{NEVRA}\\t"
                                             "[%{PROVIDENAME} ]\\n";

namespace {

struct Installed {
    std::string evr;
    std::string nevra;
    std::size_t line;
};

bool installedSideBySide(const std::string& nameArch, const std::string& provides)
{
    if (nameArch.compare(0, 11, "gpg-pubkey.") == 0) return true;
    std::istringstream words(provides);
    return std::any_of(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>(),
                       [](const std::string& provided) {
                           return std::find_if(std::begin(SystemPackageTools::rpmInstallOnlyProvides),
                                               std::end(SystemPackageTools::rpmInstallOnlyProvides),
                                               [&](const char* kind) { return provided == kind; }) !=
                                  std::end(SystemPackageTools::rpmInstallOnlyProvides);
                       });
}

}  // namespace

std::vector<std::string> RpmRecovery::olderDuplicates(const std::vector<std::string>& queryLines)
{
    std::map<std::string, std::vector<Installed>> byNameArch;
    for (std::size_t index = 0; index < queryLines.size(); ++index) {
        std::istringstream fields(queryLines[index]);
        std::string nameArch, evr, nevra, provides;
        if (!std::getline(fields, nameArch, '\t') || !std::getline(fields, evr, '\t') ||
            !std::getline(fields, nevra, '\t'))
            continue;
        std::getline(fields, provides);
        if (nameArch.empty() || evr.empty() || installedSideBySide(nameArch, provides)) continue;
        byNameArch[nameArch].push_back(Installed{evr, nevra, index});
    }
    std::vector<Installed> older;
    for (const auto& entry : byNameArch) {
        const std::vector<Installed>& versions = entry.second;
        if (versions.size() < 2) continue;
        const auto newest = std::max_element(versions.begin(), versions.end(), [](const Installed& a,
                                                                                 const Installed& b) {
            return Version(a.evr).compare(Version(b.evr)) < 0;
        });
        for (auto it = versions.begin(); it != versions.end(); ++it)
            if (it != newest) older.push_back(*it);
    }
    std::sort(older.begin(), older.end(), [](const Installed& a, const Installed& b) { return a.line < b.line; });
    std::vector<std::string> names;
    for (const Installed& package : older) names.push_back(package.nevra);
    return names;
}

std::vector<std::string> RpmRecovery::installedOlderDuplicates()
{
    // rpm itself is never signalled: a termination request waits for it.
    const std::vector<std::string> lines = getStoppableCommandOutput(
        std::string(SystemPackageTools::rpm) + " -qa --qf " + shellQuote(queryFormat), true);
    Progress::checkTermination();
    return olderDuplicates(lines);
}

namespace {

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

}  // namespace

std::string RpmRecovery::removeDuplicatesCommand(const std::string& tool, const std::vector<std::string>& older)
{
    if (tool == "dnf") return SystemPackageTools::dnfRemoveDuplicates;
    return std::string(SystemPackageTools::rpm) + " -e " + joined(older);
}

error RpmRecovery::duplicates(const std::vector<std::string>& older, const std::string& tool)
{
    const std::string names = joined(older);
    error failure(4, 1, 3, 2);
    failure << (Messages::format("err_rpm_duplicates") % names % removeDuplicatesCommand(tool, older) % names);
    return failure;
}

void RpmRecovery::refuseDuplicates(const std::string& situation, const std::string& tool)
{
    const std::vector<std::string> older = installedOlderDuplicates();
    if (older.empty()) return;
    Log(1, true) << "Error: " << situation << ", but rpm holds an older version beside a newer one of these packages: "
                 << joined(older);
    throw duplicates(older, tool);
}
