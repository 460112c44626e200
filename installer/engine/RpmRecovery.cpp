/*
 * Finds the older versions that rpm holds beside a newer version of the same package, from one
 * query of every installed package, and turns them into the operator's repair commands and errors.
 * installedOlderDuplicates drives the path. It reads rpm with queryFormat and groups the lines by
 * name in olderDuplicates. It then has the configurator's removal test name the packages requiring
 * those versions (dependentsIn) and asks which of them an upgrade replaces (unreplacedDependents).
 * The resulting Duplicates feeds the command builders and duplicates, which refuse,
 * refuseDuplicates and tellLeftDuplicates raise or attach, while dependentsHandledBy and
 * removesDependent test a run's plan against it.
 */
#include "installer/engine/RpmRecovery.h"

#include "installer/engine/YumConfigurator.h"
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
#include <set>
#include <sstream>

// Tab-separated fields, in the order olderDuplicates and unreplacedDependents read them;
// %{EPOCHNUM} prints 0 where a package has no epoch, so the second field always carries an epoch,
// and each provide is followed by a space, which the whitespace split in installedSideBySide
// absorbs.
const char* const RpmRecovery::queryFormat = "%{NAME}.%{ARCH}\\t%{EPOCHNUM}:%{VERSION}-%{RELEASE}\\t%{NEVRA}\\t"
                                             "[%{PROVIDENAME} ]\\n";

namespace {

// One installed version parsed from a query line; line keeps that line's index so results can be
// put back into rpm's order after grouping by name.
struct Installed {
    std::string name;
    std::string arch;
    std::string evr;
    std::string nevra;
    std::size_t line;
};

// True for rpm's key records and for any package with a provide in the install-only list;
// olderDuplicates skips these, and unreplacedDependents counts them as left in place.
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

// Strictly older, so comparing an entry with itself in olderDuplicates never marks it replaced.
bool older(const Installed& a, const Installed& b) { return Version(a.evr).compare(Version(b.evr)) < 0; }

// Where the string has no colon, find returns npos and npos + 1 wraps to 0, keeping the whole
// string.
std::string withoutEpoch(const std::string& evr) { return evr.substr(evr.find(':') + 1); }

// rpm's NEVRA leaves out an absent epoch, and rpm and dnf then match that name
// to every epoch of the version: where another version differs in its epoch
// only, the name carries the epoch, which both take exactly.
std::string removalName(const Installed& version, const std::vector<Installed>& versions)
{
    // Compares addresses to skip the entry itself. Example: foo.x86_64 at 0:2.0-1 and at 1:2.0-1
    // both reduce to 2.0-1, so each is named foo-0:2.0-1.x86_64 or foo-1:2.0-1.x86_64 instead of
    // by its NEVRA.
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

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    // Space-separated with no leading or trailing space; an empty list gives an empty string.
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

// The name in an installed package's NEVRA ("name-[epoch:]version-release.arch").
std::string nameOf(const std::string& nevra)
{
    // Cuts the arch at the last dot, then version and release at the last two dashes:
    // bash-5.1.8-6.el9.x86_64 becomes bash-5.1.8-6.el9, then bash-5.1.8, then bash; an epoch sits
    // inside the version part and goes with it.
    std::string rest = nevra.substr(0, nevra.rfind('.'));
    // Stops early when no dash is left, so a shorter string loses only the parts it has.
    for (int dash = 0; dash < 2 && rest.rfind('-') != std::string::npos; ++dash) rest.erase(rest.rfind('-'));
    return rest;
}

}  // namespace

RpmRecovery::Duplicates RpmRecovery::olderDuplicates(const std::vector<std::string>& queryLines,
                                                     const std::vector<std::string>& installOnly)
{
    // std::map orders groups by name, not by line; the sort further down restores line order.
    std::map<std::string, std::vector<Installed>> byName;
    for (std::size_t index = 0; index < queryLines.size(); ++index) {
        std::istringstream fields(queryLines[index]);
        std::string nameArch, evr, nevra, provides;
        // Lines without three tab-separated fields are skipped; a missing provides field leaves
        // provides empty.
        if (!std::getline(fields, nameArch, '\t') || !std::getline(fields, evr, '\t') ||
            !std::getline(fields, nevra, '\t'))
            continue;
        std::getline(fields, provides);
        const std::string::size_type dot = nameArch.rfind('.');
        // A name.arch without a dot or starting with one, or an empty version field, is not taken
        // as a package line.
        if (dot == std::string::npos || dot == 0 || evr.empty()) continue;
        const std::string name = nameArch.substr(0, dot), arch = nameArch.substr(dot + 1);
        if (installedSideBySide(name, provides, installOnly)) continue;
        byName[name].push_back(Installed{name, arch, evr, nevra, index});
    }
    Duplicates held;
    // line, (removal name, the helper's form)
    std::vector<std::pair<std::size_t, std::pair<std::string, std::string>>> found;
    // Each version is checked against every other version of its name; it is an older duplicate if
    // any one of them is the same package and newer.
    for (const auto& entry : byName) {
        const std::vector<Installed>& versions = entry.second;
        for (const Installed& version : versions) {
            bool replaced = false;
            for (const Installed& newer : versions) {
                if (!onePackage(version, newer) || !older(version, newer)) continue;
                replaced = true;
                // Different architectures reach here only through noarch, by onePackage: x86_64
                // 0:1.0-1 beside noarch 0:2.0-1 sets the flag.
                if (newer.arch != version.arch) held.acrossArchitectures = true;
            }
            // The helper form, e.g. foo:x86_64=0:1.0-1, always carries the epoch because the
            // query's second field does.
            if (replaced)
                found.emplace_back(version.line, std::make_pair(removalName(version, versions),
                                                                version.name + ":" + version.arch + "=" + version.evr));
        }
    }
    // Pairs sort by line index first and each index occurs once, so older and olderPackages follow
    // the query's line order and stay aligned entry by entry.
    std::sort(found.begin(), found.end());
    for (const auto& package : found) {
        held.older.push_back(package.second.first);
        held.olderPackages.push_back(package.second.second);
    }
    return held;
}

std::vector<std::string> RpmRecovery::dependentsIn(const std::vector<std::string>& rpmOutput, int status,
                                                  const std::string& command, const std::string& program)
{
    std::vector<std::string> dependents;
    bool failedDependencies = false;
    bool otherwise = false;
    for (const std::string& line : rpmOutput) {
        // The text after rpm's needed-by marker, trimmed, is the requiring package; lines without
        // the marker give an empty NEVRA.
        const std::string::size_type at = line.find(SystemPackageTools::rpmNeededBy);
        const std::string nevra = at == std::string::npos
                                      ? std::string()
                                      : trim(line.substr(at + std::strlen(SystemPackageTools::rpmNeededBy)));
        const bool indented = !line.empty() && line[0] == '\t';
        // The failed-dependencies header opens the list; after it, indented lines naming a package
        // are dependents, kept once each in first-seen order; any other indented line, or one
        // starting with rpm's error prefix, marks another kind of failure. Other unindented lines
        // change nothing.
        if (line == SystemPackageTools::rpmFailedDependencies) {
            failedDependencies = true;
        } else if (failedDependencies && indented && !nevra.empty()) {
            if (std::find(dependents.begin(), dependents.end(), nevra) == dependents.end()) dependents.push_back(nevra);
        } else if (indented || line.rfind(SystemPackageTools::rpmError, 0) == 0) {
            otherwise = true;
        }
    }
    // rpm also warns without failing (a notice of the system's build of rpm,
    // a signature it cannot check); a failure says "error: ".
    if (!otherwise && (status == 0 ? !failedDependencies : !dependents.empty())) return dependents;
    std::string said;
    bool locked = false;
    // The error carries every output line, each after a newline; its second code becomes 2 when
    // any line holds rpm's lock message.
    for (const std::string& line : rpmOutput) {
        said += "\n" + line;
        locked = locked || line.find(SystemPackageTools::rpmLocked) != std::string::npos;
    }
    throw error(4, locked ? 2 : 1, 2, 2) << (Messages::format("err_exec_non_zero") % program % status)
                                         << (Messages::format("err_exec_cmd") % command) << said;
}

std::vector<std::string> RpmRecovery::unreplacedDependents(const std::vector<std::string>& dependents,
                                                           const std::vector<std::string>& queryLines,
                                                           const std::vector<std::string>& installOnly,
                                                           const std::vector<std::string>& offeredUpgrades)
{
    std::vector<std::string> unreplaced;
    for (const std::string& dependent : dependents) {
        // A dependent may match several lines; any install-only match marks it side by side.
        bool sideBySide = false;
        for (const std::string& line : queryLines) {
            std::istringstream fields(line);
            std::string nameArch, evr, nevra, provides;
            if (!std::getline(fields, nameArch, '\t') || !std::getline(fields, evr, '\t') ||
                !std::getline(fields, nevra, '\t') || nevra != dependent)
                continue;
            std::getline(fields, provides);
            sideBySide =
                sideBySide || installedSideBySide(nameArch.substr(0, nameArch.rfind('.')), provides, installOnly);
        }
        // Unreplaced if its newer version would come beside it, or if no offered upgrade carries
        // its name; matching is by name only, so any offered version counts.
        if (sideBySide || std::find(offeredUpgrades.begin(), offeredUpgrades.end(), nameOf(dependent)) ==
                              offeredUpgrades.end())
            unreplaced.push_back(dependent);
    }
    return unreplaced;
}

RpmRecovery::Duplicates RpmRecovery::installedOlderDuplicates(const YumConfigurator& configurator)
{
    const std::vector<std::string> installOnly = configurator.installOnlyProvides();
    Log(3, true) << "DEBUG: install-only kinds of the package tool: " << joined(installOnly);
    // rpm itself is never signalled: a termination request waits for it.
    const std::vector<std::string> lines =
        getProgramOutput(ProgramCall(SystemPackageTools::rpm, {"-qa", "--qf", queryFormat}), true);
    // Checked only after rpm has returned, since rpm is left to finish.
    Progress::checkTermination();
    Duplicates held = olderDuplicates(lines, installOnly);
    // Without older versions, no removal test runs and dependents stay empty.
    if (held.older.empty()) return held;
    // rpm's own test of the removal names what requires an older version
    // (it changes nothing), over the whole removal at once.
    const YumConfigurator::RemovalTest test = configurator.testRemoval(held.olderPackages);
    Progress::checkTermination();
    Log(3, true) << "DEBUG: '" << test.shown << "' ended with " << test.status;
    // dependentsIn throws where the test failed for another reason, so an empty result here means
    // the removal needs nothing else.
    held.dependents = dependentsIn(test.lines, test.status, test.shown, test.program);
    // Without dependents, unreplaced stays empty and the package tool is not asked about upgrades.
    if (held.dependents.empty()) return held;
    const std::vector<std::string> names = dependentNames(held);
    const std::vector<std::string> offered = configurator.offeredUpgrades(names);
    Log(3, true) << "DEBUG: newer versions offered of the dependents " << joined(names) << ": " << joined(offered);
    // Reuses the first query's lines, so the provides seen are those read before the removal test.
    held.unreplaced = unreplacedDependents(held.dependents, lines, installOnly, offered);
    return held;
}

namespace {

std::string words(const std::vector<std::string>& names)
{
    std::string text;
    // Each name is preceded by a space and passed through shellWord, so the result can follow a
    // command directly.
    for (const std::string& name : names) text += " " + shellWord(name);
    return text;
}

// The package tool's upgrade of the dependents that it replaces, ahead of
// rpm's removal; nothing without such dependents.
std::string upgradeFirst(const std::string& tool, const RpmRecovery::Duplicates& held)
{
    // Unreplaced dependents are left out; the rest are reduced to their names, each once, because
    // the tool upgrades by name.
    std::vector<std::string> names;
    for (const std::string& dependent : held.dependents)
        if (std::find(held.unreplaced.begin(), held.unreplaced.end(), dependent) == held.unreplaced.end() &&
            std::find(names.begin(), names.end(), nameOf(dependent)) == names.end())
            names.push_back(nameOf(dependent));
    // The trailing && makes rpm's removal run only after a successful upgrade; an empty string
    // leaves the removal alone.
    return names.empty() ? std::string() : tool + " upgrade" + words(names) + " && ";
}

}  // namespace

std::string RpmRecovery::removeDuplicatesCommand(const std::string& tool, const Duplicates& held)
{
    const std::string rpm = SystemPackageTools::rpm;
    // With dependents the tool does not matter: upgrade of the replaceable ones, then rpm's
    // removal, which refuses while any requirement on an older version remains.
    if (!held.dependents.empty()) return upgradeFirst(tool, held) + rpm + " -e" + words(held.older);
    // Any tool other than dnf gets rpm's removal of the older versions.
    if (tool != "dnf") return rpm + " -e" + words(held.older);
    // dnf's own duplicate removal, only when no older version's newer one has another
    // architecture.
    if (!held.acrossArchitectures) return SystemPackageTools::dnfRemoveDuplicates;
    // Otherwise dnf removes each older version by its removal name.
    return SystemPackageTools::dnfRemove + words(held.older);
}

std::string RpmRecovery::removeWithoutPreunCommand(const std::string& tool, const Duplicates& held)
{
    // Same upgrade prefix as with dependents in removeDuplicatesCommand, but always rpm, with
    // --nopreun, whatever the tool.
    return upgradeFirst(tool, held) + SystemPackageTools::rpm + " -e --nopreun" + words(held.older);
}

error RpmRecovery::duplicates(const Duplicates& held, const std::string& tool, bool earlierRun)
{
    // The format takes, in this order, the older versions joined by spaces, the repair command and
    // the command without %preun.
    MessageText text = Messages::format(earlierRun ? "err_rpm_duplicates" : "err_rpm_duplicates_held") %
                       joined(held.older) % removeDuplicatesCommand(tool, held) % removeWithoutPreunCommand(tool, held);
    // Replaced dependents as full NEVRAs, not reduced to names as in the upgrade command.
    std::vector<std::string> upgraded;
    for (const std::string& dependent : held.dependents)
        if (std::find(held.unreplaced.begin(), held.unreplaced.end(), dependent) == held.unreplaced.end())
            upgraded.push_back(dependent);
    if (!upgraded.empty()) text += " " + (Messages::format("err_rpm_duplicates_dependents") % joined(upgraded)).text();
    if (!held.unreplaced.empty())
        text += " " + (Messages::format("err_rpm_duplicates_unreplaced") % joined(held.unreplaced)).text();
    error failure(4, 1, 3, 2);
    failure << text;
    return failure;
}

void RpmRecovery::refuseDuplicates(const std::string& situation, const YumConfigurator& configurator,
                                   bool earlierRun)
{
    const Duplicates held = installedOlderDuplicates(configurator);
    // With no older versions nothing is logged and the call returns normally.
    if (!held.older.empty()) refuse(situation, held, configurator.tool().name, earlierRun);
}

void RpmRecovery::refuse(const std::string& situation, const Duplicates& held, const std::string& tool,
                         bool earlierRun)
{
    Log(1, true) << "Error: " << situation << ", but rpm holds an older version beside a newer one of these packages: "
                 << joined(held.older) << (earlierRun ? " (an earlier run did not finish)" : "");
    throw duplicates(held, tool, earlierRun);
}

void RpmRecovery::tellLeftDuplicates(error& failure, const YumConfigurator& configurator)
{
    Duplicates held;
    // Reading rpm or the removal test can throw; that error is logged and dropped so the caller's
    // failure stays the one reported.
    try {
        held = installedOlderDuplicates(configurator);
    } catch (const error& unread) {
        // The transaction's own failure is what the operator must read; the
        // next run reads rpm again and refuses then.
        Log(1, true) << "Warning: rpm's packages could not be read after the failed transaction: " << unread.text();
        return;
    }
    if (held.older.empty()) return;
    Log(1, true) << "Error: the failed transaction left an older version beside a newer one of these packages: "
                 << joined(held.older);
    // Always the held form (earlierRun false), since the failure happened in this run.
    const std::string text = duplicates(held, configurator.tool().name, false).text();
    // Trailing newlines are cut before the text becomes a level; text of newlines only gives an
    // empty string, because npos + 1 wraps to 0.
    failure.addLevel(4, 1, 3, 2) << text.substr(0, text.find_last_not_of('\n') + 1);
}

std::vector<std::string> RpmRecovery::dependentNames(const Duplicates& held)
{
    std::vector<std::string> names;
    for (const std::string& dependent : held.dependents)
        if (std::find(names.begin(), names.end(), nameOf(dependent)) == names.end()) names.push_back(nameOf(dependent));
    return names;
}

bool RpmRecovery::dependentsHandledBy(const Duplicates& held,
                                      const std::vector<std::pair<std::string, std::string>>& installing,
                                      const std::set<std::string>& removing)
{
    // No dependents gives false, although all_of over nothing would be true.
    if (held.dependents.empty()) return false;
    return std::all_of(held.dependents.begin(), held.dependents.end(), [&](const std::string& dependent) {
        const std::string name = nameOf(dependent);
        // A dependent whose name the operator asked to remove counts as handled at any version.
        if (removing.count(name)) return true;
        // "name-[epoch:]version-release.arch"
        const std::string evr = dependent.substr(name.size() + 1, dependent.rfind('.') - name.size() - 1);
        return std::any_of(installing.begin(), installing.end(), [&](const std::pair<std::string, std::string>& to) {
            // Handled only if a package of the same name is installed at a strictly newer version
            // by Version; architecture is not compared.
            return to.first == name && Version(evr).compare(Version(to.second)) < 0;
        });
    });
}

bool RpmRecovery::removesDependent(const Duplicates& held, const std::string& planLine,
                                   const std::set<std::string>& removing)
{
    // Asked for each line of a plan of thousands: without dependents, at once.
    if (held.dependents.empty()) return false;
    // "- name:arch=epoch:version-release"
    const std::string::size_type colon = planLine.find(':'), equals = planLine.find('=');
    // Rejects lines that are not removals, lack a colon or equals sign, or whose first colon
    // follows the equals, where only an epoch's colon exists.
    if (planLine.compare(0, 2, "- ") != 0 || colon == std::string::npos || equals == std::string::npos ||
        equals < colon)
        return false;
    const std::string name = planLine.substr(2, colon - 2);
    // A dependent the operator asked to remove by name is an expected removal, not reported.
    if (removing.count(name)) return false;
    const std::string arch = planLine.substr(colon + 1, equals - colon - 1);
    std::string evr = planLine.substr(equals + 1);
    // A zero epoch is dropped so the line matches a NEVRA written without it: - foo:x86_64=0:1.2-3
    // gives foo-1.2-3.x86_64, while =2:1.2-3 gives foo-2:1.2-3.x86_64.
    if (evr.compare(0, 2, "0:") == 0) evr.erase(0, 2);
    const std::string nevra = name + "-" + evr + "." + arch;
    // Exact string match against the dependents as rpm named them.
    return std::find(held.dependents.begin(), held.dependents.end(), nevra) != held.dependents.end();
}
