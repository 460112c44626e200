#include "installer/engine/InstallDeb.h"

#include "installer/catalogue/Build.h"
#include "installer/components/ComponentManager.h"
#include "installer/components/KwComponent.h"
#include "installer/engine/AptRequirements.h"
#include "installer/engine/DebianAPTConfigurator.h"
#include "installer/engine/DpkgRecovery.h"
#include "installer/engine/EngineSettings.h"
#include "installer/components/ProductsProgress.h"
#include "installer/sources/SystemPackageTools.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/ShellLaunch.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/fileops.h"
#include "common/packages/DebPackage.h"
#include "common/packages/DebVersion.h"
#include "common/packages/Repository.h"
#include "common/packages/Source.h"
#include "common/packages/SourceSysDeb.h"

#include <boost/algorithm/string.hpp>
#include <boost/regex.hpp>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <sstream>

namespace {

// A target release goes into the command line inside single quotes.
const boost::regex kReleaseName("[A-Za-z0-9.+~_-]*");

const char* const kSourcesList = "/etc/apt/sources.list";
const char* const kSourcesListDirectory = "/etc/apt/sources.list.d";

}  // namespace

InstallDeb::InstallDeb(Repository* repository, ComponentManager* components, SystemSpecificConfigurator* configurator)
    : Installer(repository, components, configurator), apt_(dynamic_cast<DebianAPTConfigurator*>(configurator))
{
    if (!apt_) throw error(3, 1, 1, 3) << Messages::get("err_deb_initobj");
    if (!fileops::exists(aptGetProgram)) throw error(4, 1, 1, 2) << Messages::get("err_no_apt");
}

ProgramCall InstallDeb::buildBaseCommand() const
{
    const BuildPtr build = componentManager().getBaseComponent()->getBuild();
    const std::string release = build ? build->osReleaseName() : std::string();
    if (!boost::regex_match(release, kReleaseName))
        throw error(1, 1, 1, 3) << "The target release '" << release << "' of " << *build
                                << " is not a release name.";
    const EngineSettings& settings = apt_->settings();
    ProgramCall call(SystemPackageTools::aptGet,
                     {"--assume-yes", "--show-upgraded", "--purge", "--no-reinstall", "-o",
                      "APT::Get::List-Cleanup=true", "-o", "Dpkg::options::=--force-confdef", "-o",
                      "Dpkg::options::=--force-confold", "-o",
                      std::string("APT::Get::AllowUnauthenticated=") + (settings.skipGpgCheck ? "true" : "false"),
                      "-o", "Acquire::Retries=" + std::to_string(settings.downloadRetries), "-t", release + "*"});
    call.addVariable("DEBIAN_FRONTEND=noninteractive");
    return call;
}

ProgramCall InstallDeb::buildCommand(bool justPrint, const PackageList& packages,
                                     const std::vector<std::string>& more) const
{
    ProgramCall call = buildBaseCommand();
    if (justPrint) call.addArgument("--just-print");
    call.addArgument("install");
    std::vector<std::string> words = packageArguments(packages);
    words.insert(words.end(), more.begin(), more.end());
    call.setList(std::move(words), "packages", false);
    return call;
}

std::vector<std::string> InstallDeb::packageArguments(const PackageList& packages) const
{
    std::vector<std::string> arguments;
    for (const Package* package : packages) {
        if (!goesToPackageManager(package)) continue;
        std::string word;
        if (isRemoverPackage(package)) {
            word = removedName(package);
            if (*package->getArch()) word += std::string(":") + package->getArch();
            word += "-";
        } else if (package->getType() == Package::typeDummy) {
            continue;
        } else {
            word = package->getName();
            // apt knows no architecture "noarch": such a package installs as it is.
            const std::string arch = package->getArch();
            if (!arch.empty() && arch != "noarch") word += ":" + arch;
            if (package->getType() == Package::typeBuild) {
                if (package->getVersion().getVersion().empty())
                    throw KW_INTERNAL_ERROR() << "the catalogue package " << package->getName() << " has no version";
                word += "=" + package->getVersion().toString();
            }
        }
        arguments.push_back(word);
    }
    return arguments;
}

void InstallDeb::addPlannedPackage(const std::string& line, PackageList& list, const ListIndex& held) const
{
    if (&held.list() != &list) throw KW_INTERNAL_ERROR() << "the index of another list";
    static const boost::regex install("(Inst|Conf) (?<N>[^ :]+)(:(?<A>[^ ]+))?( \\[[^ ]+\\])? \\((?<EVR>[^ ]+) .+");
    static const boost::regex remove("(Remv|Purg) (?<N>[^ :]+)(:(?<A>[^ ]+))? \\[(?<EVR>[^ ]+)\\]");
    boost::smatch match;
    if (boost::regex_match(line, match, install)) {
        const std::string name = match["N"];
        const bool hasArch = match["A"].matched;
        const std::string arch = match["A"];
        if (held.holdsPackage(name, arch, !hasArch)) return;
        const Package* package = repository().findPackage(name.c_str(), DebVersion(match["EVR"].str()), arch);
        if (!package) {
            auto made = std::make_unique<DebPackage>(name.c_str(), match["EVR"].str());
            // apt names the architecture after the name only where it is not
            // the native one; the line always ends with the one it installs
            // ("[all])"), which the record carries as every other does.
            static const boost::regex installed(".* \\[(?<B>[^] ]+)\\]\\)");
            boost::smatch bracket;
            if (hasArch) made->setArchRaw(arch);
            else if (boost::regex_match(line, bracket, installed)) made->setArchRaw(bracket["B"].str());
            made->setType(static_cast<char>(Package::typeUpdates));
            const auto replacing = replaces_.find(name + " " + match["EVR"].str());
            if (replacing != replaces_.end())
                for (const std::string& replaced : replacing->second) made->addObsolete(replaced.c_str());
            package = Repository::keep(std::move(made));
        }
        Log(2, true) << "  add to install list " << *package;
        list.push_back(package);
    } else if (boost::regex_match(line, match, remove)) {
        const std::string name = match["N"];
        const std::string arch = match["A"];
        if (held.holdsRemover(name, arch, match["EVR"])) return;
        const Package* remover = repository().addRemoverFor(name, arch, match["EVR"]);
        Log(2, true) << "  add to remove list " << *remover;
        list.push_back(remover);
    }
}

const Installer::PackageList& InstallDeb::planPackages()
{
    PackageList& bootstrapper = bootstrapperPackages();
    PackageList& resolved = resolvedPackages();
    componentManager().getBootstrapperPackagesToInstall(bootstrapper, repository());
    if (!resolved.empty()) throw KW_INTERNAL_ERROR() << "the resolved package list is filled twice";
    resolved.insert(resolved.end(), bootstrapper.begin(), bootstrapper.end());
    componentManager().getPackagesToInstall(resolved, repository(), &configurator());

    // The dry run does not need dpkg to be clean; the install step recovers it.
    // With nothing to install, only a run that completes an unfinished one has
    // an install step; any other would end "already installed" over packages
    // dpkg never finished (they read as installed): that is refused with the
    // commands that finish them.
    if (resolved.empty() && requirementsToInstall().empty()) {
        if (!previousInstallationUnfinished()) DpkgRecovery::refuseUnfinished("nothing to install");
        return resolved;
    }
    // Said to the operator too: a dry run's plan would otherwise read as if
    // dpkg were whole.
    const std::string unfinished = DpkgRecovery::audit();
    const bool interrupted = !unfinished.empty();
    if (interrupted) Log(0, true) << "Warning: " << DpkgRecovery::hint();
    addReleaseVersionsOfCut(DpkgRecovery::packagesOf(unfinished));

    Progress::stepAndLog("checking_deps", Messages::get("checking_deps"));
    const std::size_t firstPlanned = resolved.size();
    // What only this run's sources offer comes as apt plans it (its "Inst" line).
    addDryRunPlan(resolved, requirementsToInstall(), interrupted);
    // installPrep installs the bootstrapper's packages in an apt-get run of
    // their own, which apt solves without the rest of the request and may
    // solve otherwise: where the whole plan picks one alternative, that run
    // may pick another and remove what it conflicts with. Its plan joins the
    // one list, so that its removals are judged, listed and checked in the
    // end state as the whole plan's are, before anything changes. The whole
    // plan's lines come first: a package both runs install keeps the whole
    // plan's version, which the main run names.
    if (!packageArguments(bootstrapper).empty()) {
        addMendsTo(bootstrapper);
        addDryRunPlan(bootstrapper, {}, interrupted);
    }
    checkPlannedRemovals(resolved, firstPlanned, apt_->settings().forceRemovePackagesTree);
    // The install command names every package of the plan; the bootstrapper's
    // comes first and names fewer.
    const std::string tooLong = buildCommand(false, resolved, requirementsToInstall()).tooLong();
    if (!tooLong.empty()) throw planTooLong(resolved.size(), tooLong);
    return resolved;
}

std::vector<std::string> InstallDeb::unplannedDependencies(const std::string& aptOutput,
                                                           const std::vector<std::string>& named,
                                                           const std::vector<std::string>& more)
{
    static const char unplanned[] = " but it is not going to be installed";
    std::vector<std::string> lines;
    std::istringstream text(aptOutput);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    std::vector<std::string> found;
    for (const UnmetRequirement& missing : AptRequirements::unmetIn(lines, named)) {
        const std::string& dependency = missing.installable;
        if (dependency.empty() || missing.requirement.find(unplanned) == std::string::npos) continue;
        if (std::find(more.begin(), more.end(), dependency) != more.end() ||
            std::find(named.begin(), named.end(), dependency) != named.end() ||
            std::find(found.begin(), found.end(), dependency) != found.end())
            continue;
        found.push_back(dependency);
    }
    return found;
}

void InstallDeb::addMendsTo(PackageList& bootstrapper) const
{
    std::vector<std::string> names = namesToMend();
    if (names.empty()) return;
    names.insert(names.end(), dependenciesNamed_.begin(), dependenciesNamed_.end());
    const ListIndex held(bootstrapper);
    std::vector<const Package*> carried;
    for (const Package* package : resolvedList()) {
        const bool remover = isRemoverPackage(package);
        const std::string name = remover ? removedName(package) : package->getName();
        if (std::find(names.begin(), names.end(), name) == names.end()) continue;
        if (remover ? held.holdsRemover(name, package->getArch())
                    : held.holdsPackage(name, package->getArch(), !*package->getArch()))
            continue;
        carried.push_back(package);
    }
    if (carried.empty()) return;
    std::vector<std::string> named;
    for (const Package* package : carried) {
        std::ostringstream one;
        one << *package;
        named.push_back(one.str());
    }
    Log(1, true) << "Notice: the bootstrapper's packages are installed with what mends the installed packages: "
                 << boost::algorithm::join(named, ", ");
    bootstrapper.insert(bootstrapper.end(), carried.begin(), carried.end());
}

error InstallDeb::planTooLong(std::size_t packages, const std::string& reason)
{
    Log(1, true) << "Error: the apt-get command over " << packages << " packages cannot be started: " << reason;
    return error(4, 1, 1, 2) << (Messages::format("err_deb_plan_too_long") % packages %
                                 (std::string(std::strerror(E2BIG)) + ": " + reason));
}

void InstallDeb::addDryRunPlan(const PackageList& request, const std::vector<std::string>& requirements,
                               bool interrupted)
{
    PackageList& resolved = resolvedPackages();
    std::string command;
    std::ostringstream output;
    int code = -1;
    std::size_t words = 0;
    std::optional<error> refusal;
    try {
        std::vector<std::string> more;
        for (const std::string& required : requirements) more.push_back(required);
        std::vector<std::string> named;
        for (const Package* package : request) named.push_back(package->getName());
        for (;;) {
            const ProgramCall call = buildCommand(true, request, more);
            command = call.shown();
            words = call.list().size();
            output.str(std::string());
            code = executeProgram(call, false, false, &output, &output);
            if (code == 0 || namesToMend().empty()) break;
            const std::vector<std::string> unplanned = unplannedDependencies(output.str(), named, more);
            if (unplanned.empty()) break;
            Log(1, true) << "Notice: apt plans no dependency of the request while installed packages miss what they "
                         << "require; named beside it: " << boost::algorithm::join(unplanned, ", ");
            Log(3, true) << "DEBUG: '" << command << "' ended with " << code << ":\n" << CarriedText(output.str());
            for (const std::string& dependency : unplanned) {
                more.push_back(dependency);
                named.push_back(dependency);
                dependenciesNamed_.push_back(dependency);
            }
        }
        // apt plans nothing while an installed package misses what it
        // requires and the request does not install it too, and then advises
        // "apt --fix-broken install", which may remove the products' own
        // packages: where the products' packages miss something, the refusal
        // that tells the repairs in the order they work is told instead, and
        // apt's words go to the log.
        if (code != 0 && output.str().find(SystemPackageTools::aptUnmetHeading) != std::string::npos)
            refusal = unmetRequirementsRefusal();
        if (refusal) {
            Log(1, true) << "Error: '" << command << "' ended with " << code
                         << " over what installed packages miss:\n" << CarriedText(output.str());
        } else if (code != 0) {
            Log(0, true) << CarriedText(output.str());
            error failure(5, 1, 1, 3);
            failure << Messages::get("err_installation_stopped_apt_error");
            if (interrupted) failure << " " << DpkgRecovery::hint();
            throw failure;
        } else {
            readReplacements(output.str());
            std::istringstream lines(output.str());
            const ListIndex held(resolved);
            for (std::string line; std::getline(lines, line);) {
                Log(3, true) << "DEBUG: output: " << CarriedText(line);
                addPlannedPackage(line, resolved, held);
            }
        }
    } catch (const ShellLaunch::TooLong& refused) {
        // Not apt's failure: nothing ran, and the way out is the plan's own
        // (fewer components in one run, or a larger stack).
        throw planTooLong(words, refused.reason());
    } catch (const error& failure) {
        std::ostringstream block;
        block << "Apt failed to resolve packages:\n"
              << "Error: " << failure.text() << "\n"
              << "Command line: " << command << "\n"
              << "Return code: " << code << "\n"
              << "Output:" << output.str() << "\n";
        apt_->settings().report(block.str());
        reportSystemState();
        Log(0, true) << "\n\n" << Messages::get("err_installation_stopped");
        throw;
    }
    if (refusal) throw *refusal;
}

std::map<std::string, std::vector<std::string>> InstallDeb::replacementsIn(const std::string& records)
{
    // The names of a relation field's entries ("name[:arch] [(op version)]",
    // alternatives after "|" each), and the entries without architecture.
    const auto entries = [](const std::string& field) {
        std::vector<std::string> list;
        std::istringstream items(field);
        for (std::string item; std::getline(items, item, ',');) {
            std::istringstream alternatives(item);
            for (std::string entry; std::getline(alternatives, entry, '|');) {
                boost::algorithm::trim(entry);
                const std::string::size_type colon = entry.find(':');
                const std::string::size_type end = entry.find_first_of(" (");
                if (colon != std::string::npos && (end == std::string::npos || colon < end))
                    entry.erase(colon, (end == std::string::npos ? entry.size() : end) - colon);
                if (!entry.empty()) list.push_back(entry);
            }
        }
        return list;
    };
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find_first_of(" (")); };
    std::map<std::string, std::vector<std::string>> replacing;
    std::istringstream text(records + "\n");
    std::map<std::string, std::string> fields;
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) continue;
        const std::string::size_type colon = line.find(':');
        if (!line.empty() && colon != std::string::npos) {
            fields[line.substr(0, colon)] = boost::algorithm::trim_copy(line.substr(colon + 1));
            continue;
        }
        if (line.empty() && !fields.empty()) {
            std::set<std::string> breaking;
            for (const char* field : {"Breaks", "Conflicts"})
                for (const std::string& entry : entries(fields[field])) breaking.insert(nameOf(entry));
            std::vector<std::string>& replaced = replacing[fields["Package"] + " " + fields["Version"]];
            for (const std::string& entry : entries(fields["Replaces"]))
                if (breaking.count(nameOf(entry)) &&
                    std::find(replaced.begin(), replaced.end(), entry) == replaced.end())
                    replaced.push_back(entry);
            if (replaced.empty()) replacing.erase(fields["Package"] + " " + fields["Version"]);
            fields.clear();
        }
    }
    return replacing;
}

void InstallDeb::readReplacements(const std::string& plan)
{
    // Only a plan that removes a package needs to know what replaces it.
    static const boost::regex install("Inst (?<N>[^ ]+)( \\[[^ ]+\\])? \\((?<EVR>[^ ]+) .+");
    static const boost::regex remove("(Remv|Purg) .+");
    std::vector<std::string> words;
    bool removes = false;
    std::istringstream lines(plan);
    for (std::string line; std::getline(lines, line);) {
        boost::smatch match;
        if (boost::regex_match(line, match, install)) words.push_back(match["N"].str() + "=" + match["EVR"].str());
        else if (boost::regex_match(line, remove)) removes = true;
    }
    if (!removes || words.empty()) return;
    ProgramCall call(SystemPackageTools::aptCache, {"show"});
    call.setList(std::move(words), "packages", false);
    std::ostringstream records;
    // Unread, each removal is judged as one the plan does not replace.
    if (executeProgram(call, false, false, &records, nullptr) != 0) {
        Log(1, true) << "Warning: '" << call << "' failed: no package of the plan is known to replace another";
        return;
    }
    replaces_ = replacementsIn(records.str());
    for (const auto& replacing : replaces_)
        Log(2, true) << "  " << replacing.first << " replaces " << boost::algorithm::join(replacing.second, ", ");
}

void InstallDeb::addReleaseVersionsOfCut(const std::vector<std::string>& unfinished)
{
    const std::vector<Source*>& sources = repository().getSources();
    const bool cut = std::any_of(unfinished.begin(), unfinished.end(), [&](const std::string& name) {
        return std::any_of(sources.begin(), sources.end(),
                           [&](const Source* source) { return !source->cutTargetVersion(name).empty(); });
    });
    if (!cut) return;
    // An upgrade cut off in dpkg's unpack, over the product's packages that
    // depend on each other at one version, left the package it was replacing
    // for a reinstall and those unpacked before it at the release's versions:
    // dpkg finishes neither alone, and a reinstall of the old version would not
    // meet the new ones. The release of that upgrade is the loaded one (see
    // SourceSysDeb::cutTargetVersion): each comes in at its version, unless the
    // run removes it, so that "dpkg --configure -a" leaves them to this run and
    // apt finishes them in its change.
    addReleaseVersionsOf(unfinished, true);
}

std::optional<bool> InstallDeb::databaseUnfinished() const
{
    try {
        return !DpkgRecovery::audit().empty();
    } catch (const error& failure) {
        Log(1, true) << "Warning: dpkg cannot tell whether a change is unfinished: " << failure.text();
        return std::nullopt;
    }
}

std::unique_ptr<Source> InstallDeb::makeSystemReader(Repository& into) const
{
    return std::make_unique<SourceSysDeb>(&into);
}

void InstallDeb::reportSystemState() const
{
    // Every list APT reads: the classic file (absent on deb822 systems) and the
    // directory's files, each under its path.
    std::vector<std::string> lists;
    if (fileops::exists(kSourcesList)) lists.push_back(kSourcesList);
    if (DIR* directory = ::opendir(kSourcesListDirectory)) {
        std::vector<std::string> names;
        while (const dirent* entry = ::readdir(directory))
            if (entry->d_name[0] != '.') names.push_back(entry->d_name);
        ::closedir(directory);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) lists.push_back(std::string(kSourcesListDirectory) + "/" + name);
    }
    const EngineSettings& settings = apt_->settings();
    settings.report("Sources list:\n");
    for (const std::string& list : lists) {
        std::ostringstream content;
        executeCommand("cat " + shellQuote(list), false, false, &content, &content);
        settings.report("# " + list + "\n" + content.str() + "\n");
    }
    std::ostringstream installed;
    executeCommandToEnd(std::string(SystemPackageTools::dpkg) + " -l", false, &installed, &installed, std::string());
    settings.report("Installed in system packages:\n" + installed.str() + "\n");
}

void InstallDeb::waitForLock(int seconds)
{
    for (int second = 0; second < seconds; ++second) {
        ::sleep(1);
        Progress::checkTermination();
    }
}

void InstallDeb::doInstall(const PackageList& packages)
{
    {
        Log line(3, true);
        line << "DEBUG:  installing packages: ";
        for (const Package* package : packages) line << *package << " ";
        if (packages.empty()) line << "(empty)";
    }

    std::string command;
    std::string output;
    int code = -1;
    try {
        const std::vector<std::string> arguments = packageArguments(packages);
        // Nothing for apt-get changes nothing, except where the install step
        // completes an unfinished installation: dpkg's unfinished change is
        // finished all the same.
        if (arguments.empty() && !previousInstallationUnfinished()) return;
        bool clean = true;
        if (!dpkgRecovered_) {
            // Once per run, before the first change and after the operator said yes.
            dpkgRecovered_ = true;
            // The whole run's list: the bootstrapper's packages come first;
            // what it removes is its to finish too.
            std::vector<std::string> installing;
            for (const Package* package : resolvedList())
                if (goesToPackageManager(package))
                    installing.push_back(isRemoverPackage(package) ? removedName(package) : package->getName());
            clean = DpkgRecovery::recoverOnce(installing);
        }
        if (arguments.empty()) return;
        if (apt_->cdromInSource()) Log(0, true) << "\n\n" << Messages::get("warn_apt_cdrom_in_source") << "\n";
        const ProgramCall call = buildCommand(false, packages);
        command = call.shown();
        if (ProductsProgress* progress = ProductsProgress::instance()) progress->setStarted();
        try {
            for (int attempt = 0; attempt < lockAttempts; ++attempt) {
                if (attempt > 0) {
                    Log(0, true) << (Messages::format("download_retry") % Messages::get("err_deb_inst_exec") %
                                     lockWaitSeconds);
                    waitForLock(lockWaitSeconds);
                    Log(0, true) << Messages::get("installling_pkgs")
                                 << (Messages::format("download_retry_progress") % attempt % (lockAttempts - 1));
                    output.clear();
                }
                std::ostringstream collected;
                code = executeProgramToEnd(call, true, &collected, &collected, waitingNote);
                output = collected.str();
                if (code == 0 || output.find(SystemPackageTools::aptLockBusy) == std::string::npos) break;
            }
        } catch (error& failure) {
            failure.addLevel(4, 1, 2, 2) << Messages::get("err_deb_inst_exec");
            throw;
        }
        if (code != 0) {
            error failure(6, 1, 3, 3);
            failure << Messages::get("err_debinstall");
            DpkgRecovery::tellUnfinished(failure);
            throw failure;
        }
        // What dpkg had left to this run must be finished now.
        if (!clean) DpkgRecovery::refuseUnfinished("the installation has ended");
        Log(3, true) << "DEBUG:  installed " << arguments.size() << " packages";
    } catch (const error& failure) {
        std::ostringstream block;
        block << "Apt failed to install packages:\n"
              << "Error: " << failure.text() << "\n"
              << "Command line: " << command << "\n"
              << "Return code: " << code << "\n"
              << "Output:\n"
              << output << "\n";
        apt_->settings().report(block.str());
        throw;
    }
    // A termination request that waited for the package manager counts now.
    Progress::checkTermination();
}
