#include "common/packages/SourceSysDeb.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/SystemCmd.h"
#include "common/error.h"
#include "common/packages/DebVersion.h"
#include "common/packages/Repository.h"

#include <boost/regex.hpp>

#include <sstream>
#include <vector>

SourceSysDeb::SourceSysDeb(Repository* repository) : Source(repository) {}

SourceSysDeb::~SourceSysDeb() = default;

const std::string& SourceSysDeb::queryCommand()
{
    // dpkg-query prints one record per package it knows, with its status first
    // and every package's own name at its version among the provides, as rpm
    // does, so that requirements, conflicts and obsoletes naming an installed
    // package find it. awk then keeps the records of the packages whose files
    // are on the disk: the state word (the third of the status) counts, not the
    // selection word, so "deinstall ok installed" is installed and
    // "install ok config-files" is not. It splits the comma-separated Provides
    // into one "P:" line each, dropping the empty one of a package without any.
    // A pipeline's status is its last command's: dpkg-query's exit code travels
    // to awk on a line of its own and becomes awk's, so that a failed query is
    // never taken for a system without packages.
    static const std::string command =
        "{ dpkg-query --show "
        R"('--showformat=s:${Status}\nF:${Package}_installed.deb\nN:${Package}\nV:${Version}\nA:${Architecture}\n)"
        R"(P:${Package} (= ${Version})\nP:, ${Provides}\nX:\n'; echo "kitwright-query-exit:$?"; })"
        " | awk '"
        R"(/^kitwright-query-exit:/ { status = substr($0, 22) + 0; next } )"
        R"(/^s:/ { keep = ($3 != "" && $3 != "not-installed" && $3 != "config-files"); next } )"
        R"(!keep { next } )"
        R"(/^P:, / { n = split(substr($0, 5), entries, ", "); )"
        R"(for (i = 1; i <= n; i++) if (entries[i] != "") print "P:" entries[i]; next } )"
        R"({ print } )"
        R"(END { exit status }')";
    return command;
}

void SourceSysDeb::loadBrief()
{
    const std::string& title = Messages::get("check_system_packages");
    Progress::step("check_system_packages", title);
    Log(0, true) << title;
    const std::string& command = queryCommand();
    Log(1, true) << "DebRepository: readSystemPackagesBrief: execute " << command;

    SystemCmd query(command, SystemCmd::readMode);
    // The whole output is read before the status counts: records read before a
    // failure stay listed.
    repository().addFromCache(query.stream, Package::typeSystem, Repository::dups_append, this);
    if (query.close() != 0) throw error(4, 2, 2, 2) << "dpkg-query command failed";

    cutTargets_ = readCutTargets();
    for (const auto& target : cutTargets_)
        Log(1, true) << "Notice: dpkg holds " << target.first << " for a reinstall, and packages it unpacked with "
                     << "it require its version " << target.second << ": an upgrade to it was cut off";
}

std::map<std::string, std::string> SourceSysDeb::readCutTargets()
{
    // Without this answer the list reads as dpkg lists it: the versions it holds.
    std::ostringstream records;
    const std::string states =
        R"(dpkg-query --show '--showformat=${Package}\t${Status}\t${Version}\t${Depends}\n')";
    if (executeCommand(states, false, false, &records, nullptr) != 0) {
        Log(1, true) << "Warning: '" << states << "' failed: no version of an unfinished upgrade is known";
        return {};
    }
    return cutTargets(records.str());
}

std::string SourceSysDeb::cutTargetVersion(const std::string& name) const
{
    const auto found = cutTargets_.find(name);
    return found == cutTargets_.end() ? std::string() : found->second;
}

std::map<std::string, std::string> SourceSysDeb::cutTargets(const std::string& records)
{
    // One exact requirement of a package name, with an architecture or not.
    static const boost::regex exact(" *([a-z0-9][a-z0-9+.-]*)(:[a-z0-9-]+)? *\\(= *([^ )]+)\\) *");
    std::map<std::string, std::string> held;
    std::vector<std::string> unpackedDepends;
    std::istringstream lines(records);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        if (fields.size() < 3) continue;
        std::istringstream status(fields[1]);
        std::string want, flag, state;
        status >> want >> flag >> state;
        if (flag == "reinstreq" || state == "half-installed") held[fields[0]] = fields[2];
        if (state == "unpacked" && fields.size() > 3) unpackedDepends.push_back(fields[3]);
    }
    std::map<std::string, std::string> targets;
    for (const std::string& depends : unpackedDepends) {
        std::istringstream entries(depends);
        for (std::string entry; std::getline(entries, entry, ',');) {
            boost::smatch match;
            if (!boost::regex_match(entry, match, exact)) continue;
            const auto old = held.find(match[1]);
            const std::string version = match[3];
            if (old == held.end() || DebVersion(version).compare(DebVersion(old->second)) <= 0) continue;
            std::string& target = targets[old->first];
            if (target.empty() || DebVersion(version).compare(DebVersion(target)) > 0) target = version;
        }
    }
    return targets;
}

void SourceSysDeb::loadFull()
{
    // The brief read holds everything dpkg-query supplies.
}
