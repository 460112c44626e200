/*
 * Detects a dpkg change left unfinished, reports it and runs the one automatic recovery. audit
 * joins a check of dpkg's journal directory with the text of "dpkg --audit". packagesOf takes the
 * package names from that text, statesOf asks dpkg-query for their states, and classify sorts them
 * into reinstall, half-configured and unpacked lists. recoverOnce, tellUnfinished and
 * refuseUnfinished each start from audit, where an empty text means dpkg is clean. Each ends in a
 * log line, a returned flag or the error that unfinished builds.
 */
#include "installer/engine/DpkgRecovery.h"

#include "installer/sources/SystemPackageTools.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/packages/SourceSysDeb.h"

#include <dirent.h>

#include <algorithm>
#include <map>
#include <utility>
#include <sstream>

namespace {

// True when the journal directory holds any entry besides "." and ".."; a directory that cannot be
// opened, a missing one included, counts as empty, so this check alone never fails the audit.
bool journalHoldsEntries()
{
    DIR* journal = ::opendir(DpkgRecovery::journalDirectory);
    if (!journal) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(journal)) {
        const std::string name = entry->d_name;
        // readdir also lists the directory's own "." and ".." entries, which say nothing about a
        // pending change.
        if (name != "." && name != "..") {
            found = true;
            break;
        }
    }
    ::closedir(journal);
    return found;
}

}  // namespace

std::string DpkgRecovery::audit()
{
    std::string text;
    if (journalHoldsEntries())
        text = std::string("dpkg's journal ") + journalDirectory + " holds a change that was not finished\n";
    // stdout and stderr share one stream, so either message ends up in the result; the call's
    // return value is not used, so only an empty text marks dpkg as clean.
    std::ostringstream output;
    // dpkg itself is never signalled: a termination request waits for it.
    executeProgramToEnd(ProgramCall(SystemPackageTools::dpkg, {"--audit"}), false, &output, &output, std::string());
    // Checked only once dpkg has ended, so a termination request that arrived during the audit is
    // acted on here.
    Progress::checkTermination();
    return text + output.str();
}

// Only lines that start with a blank are read, and only their first word is taken: "  libfoo   The
// package is half configured" gives "libfoo". A name seen again keeps its first position.
std::vector<std::string> DpkgRecovery::packagesOf(const std::string& audit)
{
    std::vector<std::string> names;
    std::istringstream lines(audit);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != ' ') continue;
        std::istringstream words(line);
        std::string name;
        if (words >> name && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

DpkgRecovery::Unfinished DpkgRecovery::classify(const std::vector<std::string>& packages, const std::string& states)
{
    std::map<std::string, std::pair<std::string, std::string>> told;
    std::istringstream lines(states);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name, want, flag, status;
        // A line with fewer than four words is skipped. Of "libfoo install reinstreq
        // half-installed", the flag "reinstreq" and the status "half-installed" are kept; a later
        // line for the same name replaces the earlier one.
        if (words >> name >> want >> flag >> status) told[name] = {flag, status};
    }
    Unfinished held;
    for (const std::string& name : packages) {
        const auto state = told.find(name);
        // A package absent from the states, flagged reinstreq, or half-installed or installed goes
        // to toReinstall. Any status other than these and the two below, such as triggers-awaited,
        // lands in none of the three lists.
        if (state == told.end() || state->second.first == "reinstreq" || state->second.second == "half-installed" ||
            state->second.second == "installed")
            held.toReinstall.push_back(name);
        else if (state->second.second == "half-configured")
            held.halfConfigured.push_back(name);
        else if (state->second.second == "unpacked")
            held.unpacked.push_back(name);
    }
    return held;
}

bool DpkgRecovery::leftToTheRun(const std::vector<std::string>& packages, const Unfinished& held,
                                const std::vector<std::string>& installing)
{
    // False when nothing is left, when nothing is unpacked or when any package is half configured;
    // otherwise true only if every audited package is in `installing`. Example: packages {a, b}, a
    // unpacked, b to reinstall, installing {a, b, c} gives true; installing {a} gives false.
    if (packages.empty() || held.unpacked.empty() || !held.halfConfigured.empty()) return false;
    return std::all_of(packages.begin(), packages.end(), [&](const std::string& name) {
        return std::find(installing.begin(), installing.end(), name) != installing.end();
    });
}

std::string DpkgRecovery::hint() { return Messages::get("warn_dpkg_unfinished"); }

namespace {

// dpkg's states of the packages an audit names ("" where dpkg-query fails).
std::string statesOf(const std::vector<std::string>& packages)
{
    if (packages.empty()) return std::string();
    // The format gives one line per package: its name, then the three words of its Status field,
    // which is the shape classify reads.
    ProgramCall query(SystemPackageTools::dpkgQuery, {"-W", "-f=${binary:Package} ${Status}\\n"});
    query.setList(packages, "packages", false);
    std::string states;
    // executeProgramOver yields one run per call it makes, and their outputs are joined in order;
    // any failed run discards everything gathered, so classify then puts every package in
    // toReinstall.
    for (const ProgramRun& run : executeProgramOver(query, true)) {
        // A package dpkg-query tells no state of counts as one to reinstall.
        if (run.status != 0) return std::string();
        states += run.output;
    }
    return states;
}

}  // namespace

bool DpkgRecovery::recoverOnce(const std::vector<std::string>& installing)
{
    const std::string before = audit();
    // A clean dpkg needs no recovery, and the caller goes on.
    if (before.empty()) return true;
    Log(0, true) << "Warning: dpkg was interrupted in an earlier run and did not finish; running 'dpkg --configure -a' "
                    "once:\n"
                 << CarriedText(before);
    // --force-confdef and --force-confold keep the existing configuration files without asking,
    // and DEBIAN_FRONTEND=noninteractive stops debconf from prompting, so the command runs without
    // an operator.
    ProgramCall configure(SystemPackageTools::dpkg, {"--force-confdef", "--force-confold", "--configure", "-a"});
    configure.addVariable("DEBIAN_FRONTEND=noninteractive");
    executeProgramToEnd(configure, true, nullptr, nullptr,
                        "Waiting for the package manager to finish before stopping...");
    // What the configure run returned is not examined; this second audit alone decides the
    // outcome.
    const std::string after = audit();
    if (after.empty()) {
        Log(0, true) << "dpkg has finished the interrupted changes.";
        return true;
    }
    const std::vector<std::string> packages = packagesOf(after);
    // False tells the caller that dpkg is still unfinished but that the run's own package changes
    // will complete it.
    if (leftToTheRun(packages, classify(packages, statesOf(packages)), installing)) {
        Log(1, true) << "Notice: what 'dpkg --configure -a' left unfinished is installed by this run:\n"
                     << CarriedText(after);
        return false;
    }
    Log(1, true) << "Error: dpkg is still not clean after 'dpkg --configure -a':\n" << CarriedText(after);
    // configureFailed is true, so where no package needs a reinstall, the error names the packages
    // whose maintainer script failed.
    throw unfinished(after, true);
}

void DpkgRecovery::tellUnfinished(error& failure)
{
    std::string left;
    // audit may throw; catching its error here keeps the caller's failure unchanged.
    try {
        left = audit();
    } catch (const error& unread) {
        // The change's own failure is what the operator must read.
        Log(1, true) << "Warning: dpkg could not be audited after the failed change: " << unread.text();
        return;
    }
    if (left.empty()) return;
    Log(1, true) << "Error: the failed change left dpkg unfinished:\n" << CarriedText(left);
    const std::vector<std::string> packages = packagesOf(left);
    const Unfinished held = classify(packages, statesOf(packages));
    // An empty package list, as when only the journal holds entries, falls through to unfinished,
    // even though nothing needs a reinstall.
    if (held.toReinstall.empty() && !packages.empty()) {
        std::string names;
        for (const std::string& name : packages) names += (names.empty() ? "" : " ") + name;
        // The same four levels that unfinished gives its error.
        failure.addLevel(4, 1, 3, 2) << (Messages::format("err_apt_script_failed") % names);
    } else {
        failure.addLevel(4, 1, 3, 2) << unfinished(left).messageText().withoutEndingLineBreaks();
    }
}

void DpkgRecovery::refuseUnfinished(const std::string& situation)
{
    const std::string unfinishedChanges = audit();
    if (unfinishedChanges.empty()) return;
    Log(1, true) << "Error: " << situation << ", but dpkg was interrupted in an earlier run and did not finish:\n"
                 << CarriedText(unfinishedChanges);
    // configureFailed stays false, so the error is err_dpkg_unconfigured unless some package needs
    // a reinstall.
    throw unfinished(unfinishedChanges);
}

error DpkgRecovery::unfinished(const std::string& audit, bool configureFailed)
{
    const std::vector<std::string> packages = packagesOf(audit);
    const std::string states = statesOf(packages);
    const Unfinished held = classify(packages, states);
    // The raw states are logged at level 3, so the classification below can be checked from the
    // log.
    Log(3, true) << "DEBUG: dpkg's states of the unfinished packages:\n" << CarriedText(states);

    const auto joined = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
        // An empty list, such as an audit text that names no package, becomes a placeholder, so no
        // message slot is left blank.
        return text.empty() ? std::string("<the packages dpkg --audit names>") : text;
    };
    // A reinstall of the version dpkg holds cannot meet what an upgrade cut
    // off in its unpack unpacked before it: that is never told.
    std::vector<std::string> cut;
    // The cut targets are read only when some package needs a reinstall, since only those names
    // are matched against them.
    if (!held.toReinstall.empty()) {
        const std::map<std::string, std::string> targets = SourceSysDeb::readCutTargets();
        for (const std::string& name : held.toReinstall)
            if (targets.count(name)) cut.push_back(name);
    }
    error failure(4, 1, 3, 2);
    // Precedence: a cut upgrade, then any reinstall, then a failed configure run, then packages
    // that are only unconfigured. Example: toReinstall {a} with a among the targets gives
    // err_dpkg_cut_upgrade, naming every audited package and then a.
    if (!cut.empty())
        failure << (Messages::format("err_dpkg_cut_upgrade") % joined(packages) % joined(cut));
    else if (!held.toReinstall.empty())
        failure << (Messages::format("err_dpkg_interrupted") % joined(packages) % joined(held.toReinstall));
    else if (configureFailed)
        failure << (Messages::format("err_dpkg_configure_failed") % joined(packages) %
                    joined(held.halfConfigured.empty() ? packages : held.halfConfigured));
    else
        failure << (Messages::format("err_dpkg_unconfigured") % joined(packages));
    return failure;
}
