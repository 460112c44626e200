#include "installer/engine/InstallYum.h"

#include "installer/components/ComponentManager.h"
#include "installer/engine/EngineSettings.h"
#include "installer/engine/RpmRecovery.h"
#include "installer/engine/YumConfigurator.h"
#include "installer/sources/SystemPackageTools.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/packages/RPMPackage.h"
#include "common/packages/Repository.h"
#include "common/packages/SourceSysRPM.h"
#include "common/packages/Version.h"

#include <boost/regex.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <set>
#include <sstream>

InstallYum::InstallYum(Repository* repository, ComponentManager* components, SystemSpecificConfigurator* configurator)
    : Installer(repository, components, configurator)
{
}

YumConfigurator& InstallYum::yum() const
{
    auto* yum = dynamic_cast<YumConfigurator*>(&configurator());
    if (!yum) throw KW_INTERNAL_ERROR() << "the yum back end runs with the yum configurator only";
    return *yum;
}

std::vector<std::string> InstallYum::packageArguments(const PackageList& packages) const
{
    std::vector<std::string> arguments;
    // What the solve added is the plan's, not the request's.
    const Plan* plan = planOf(packages);
    for (const Package* package : packages) {
        if (!goesToPackageManager(package) || (plan && plan->added.count(package))) continue;
        if (isRemoverPackage(package)) {
            std::string word = removedName(package);
            if (*package->getArch()) word += std::string(":") + package->getArch();
            const std::string version = removedVersion(package);
            if (!version.empty()) word += "=" + version;
            arguments.push_back("-r " + word);
            continue;
        }
        std::string word = package->getName();
        if (*package->getArch()) word += std::string(":") + package->getArch();
        if (package->getType() == Package::typeBuild) {
            if (package->getVersion().getVersion().empty())
                throw KW_INTERNAL_ERROR() << "the catalogue package " << package->getName() << " has no version";
            word += "=" + package->getVersion().toString();
        }
        arguments.push_back("-i " + word);
    }
    return arguments;
}

ProgramCall InstallYum::helperCommand(const std::string& mode, const PackageList& packages) const
{
    if (mode.empty()) throw KW_INTERNAL_ERROR() << "the helper runs in a mode";
    const YumConfigurator& configurator = yum();
    const EngineSettings& settings = configurator.settings();
    ProgramCall call(configurator.tool().helperPath, {"--" + mode});
    for (const std::string& id : configurator.repoIds()) call.addArgument("-e").addArgument(id);
    call.addArgument("-l").addArgument(Log::fileName());
    if (settings.debug) call.addArgument("-v");
    call.addArgument("--tries=" + std::to_string(settings.downloadRetries));
    std::vector<std::string> list = packageArguments(packages);
    // The older versions go in the transaction of the resolved list only,
    // which upgrades what requires them; the bootstrapper's comes before it.
    if (&packages == &resolvedList()) {
        for (const std::string& older : held_.olderPackages) list.push_back("-d " + older);
        for (const std::string& required : requirementsToInstall()) list.push_back("-w " + required);
    }
    // The bootstrapper's transaction, solved on its own, takes only what the
    // whole plan installs: it is that plan's part, every name at its version.
    if (&packages == &bootstrapperList() && resolvedPlan_.solved)
        for (const std::string& line : resolvedPlan_.lines)
            if (line.compare(0, 2, "+ ") == 0) list.push_back("-k " + line);
    const Plan* plan = planOf(packages);
    if (mode == "perform" && plan && plan->solved) {
        call.addArgument("--plan");
        for (const std::string& line : plan->lines) list.push_back("-x " + line);
    }
    call.addArgument("--options-from-input");
    call.setList(std::move(list), "options", true);
    return call;
}

InstallYum::Plan& InstallYum::planFor(const PackageList& packages)
{
    return &packages == &bootstrapperList() ? bootstrapperPlan_ : resolvedPlan_;
}

const InstallYum::Plan* InstallYum::planOf(const PackageList& packages) const
{
    if (&packages == &bootstrapperList()) return &bootstrapperPlan_;
    return &packages == &resolvedList() ? &resolvedPlan_ : nullptr;
}

void InstallYum::runHelper(const std::string& mode, const PackageList& packages, std::ostream* output)
{
    const ProgramCall call = helperCommand(mode, packages);
    const std::string command = call.shown();
    std::ostringstream collected;
    std::ostringstream errors;
    // Only the perform run changes the system: it runs to its end.
    const int status = YumConfigurator::runHelperCommand(call, true, mode != "perform", collected, errors);
    if (output) *output << collected.str();
    try {
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
            throw error(6, 1, 1, 2) << Messages::get("err_yum_no_repos");
        if (WIFSIGNALED(status))
            Log(2, true) << "Error: The Yum utility was terminated by signal " << WTERMSIG(status)
                         << " while executing command '" << command << "'.";
        throw error(6, 1, 3, 3) << Messages::get("err_pkginst_yum");
    } catch (error& failure) {
        if (mode == "perform") RpmRecovery::tellLeftDuplicates(failure, yum());
        std::ostringstream block;
        block << "Yum failed to " << mode << " packages:\n"
              << "Error: " << failure.text() << "\n"
              << "Command line: " << command << "\n"
              << "Output:\n"
              << collected.str() << errors.str() << "\n";
        yum().settings().report(block.str());
        throw;
    }
}

bool InstallYum::addPlannedPackage(const std::string& line, PackageList& list, const ListIndex& held)
{
    if (&held.list() != &list) throw KW_INTERNAL_ERROR() << "the index of another list";
    static const boost::regex planned("(?<act>\\+|-|~) (?<N>[^:=]+):(?<A>[^=]+)?=(?<EVR>.+)");
    boost::smatch match;
    if (!boost::regex_match(line, match, planned)) return false;
    const std::string name = match["N"];
    const std::string arch = match["A"];
    // An older version held beside a newer one goes as the run asked, and
    // leaves its name installed.
    if (match["act"] == "-" && std::find(held_.olderPackages.begin(), held_.olderPackages.end(),
                                         line.substr(2)) != held_.olderPackages.end())
        return true;
    if (match["act"] == "+") {
        if (held.holdsPackage(name, arch, arch.empty())) return true;
        const Package* package = repository().findPackage(name.c_str(), Version(match["EVR"].str()), arch);
        if (!package) {
            // The helper names every epoch; rpm and dnf show none where it is 0.
            const std::string evr = match["EVR"];
            auto made = std::make_unique<RPMPackage>(name.c_str(), evr.compare(0, 2, "0:") == 0 ? evr.substr(2) : evr);
            made->setArch(arch);
            made->setType(static_cast<char>(Package::typeUpdates));
            package = Repository::keep(std::move(made));
        }
        Log(2, true) << "  add to install list " << *package;
        list.push_back(package);
        planFor(list).added.insert(package);
    } else {
        // The version too: an install-only name loses one version and keeps
        // the others.
        if (held.holdsRemover(name, arch, match["EVR"])) return true;
        const Package* remover = repository().addRemoverFor(name, arch, match["EVR"]);
        Log(2, true) << "  add to remove list " << *remover << (match["act"] == "~" ? " (replaced)" : "");
        list.push_back(remover);
        planFor(list).added.insert(remover);
        if (match["act"] == "~") replaced_.insert(remover);
    }
    return true;
}

const Installer::PackageList& InstallYum::planPackages()
{
    // One plan for the run: the whole request (the bootstrapper's packages
    // and the selection) is solved once. installPrep installs the
    // bootstrapper's packages first, in a transaction of their own, which
    // takes its part of that plan.
    PackageList& bootstrapper = bootstrapperPackages();
    componentManager().getBootstrapperPackagesToInstall(bootstrapper, repository());
    PackageList& resolved = resolvedPackages();
    if (!resolved.empty()) throw KW_INTERNAL_ERROR() << "the resolved package list is filled twice";
    resolved.insert(resolved.end(), bootstrapper.begin(), bootstrapper.end());
    componentManager().getPackagesToInstall(resolved, repository(), &configurator());

    // rpm keeps no other trace of a transaction that was cut off or failed
    // half-way than both versions of its packages; the package tool then finds
    // nothing left to do, and completing the installation over them would
    // report it done. A cut the installer did not record (the operator's own,
    // or one whose record is gone) leaves the same: every road to a
    // transaction, whatever front door and command it came by, passes here.
    const bool earlierRun = previousInstallationUnfinished();
    const std::string situation = earlierRun ? "an installation that did not finish is to be completed"
                                             : "packages are to be installed, upgraded or removed";
    // The listing tells a new version that goes beside the installed ones
    // from an upgrade as the tool does.
    repository().setInstallOnlyKinds(yum().installOnlyProvides());
    const RpmRecovery::Duplicates held = RpmRecovery::installedOlderDuplicates(yum());
    std::set<std::string> removing;
    for (const Package* package : resolved)
        if (isRemoverPackage(package)) removing.insert(removedName(package));
    if (!held.older.empty()) {
        // A cut of an upgrade over packages that require each other at one
        // version, whether or not its run's record is left: what requires the
        // older versions comes to the release with this run, from the
        // release's repository, which no command of the operator's reaches
        // once the run has ended, unless the operator removes it. The run
        // completes the cut, removing the older versions in the transaction
        // that upgrades or removes what requires them, then makes its own
        // change.
        addReleaseVersionsOf(RpmRecovery::dependentNames(held));
        std::vector<std::pair<std::string, std::string>> installing;
        for (const Package* package : resolved)
            if (!isRemoverPackage(package)) installing.emplace_back(package->getName(), package->getVersion().toString());
        if (!RpmRecovery::dependentsHandledBy(held, installing, removing))
            RpmRecovery::refuse(situation, held, yum().tool().name, earlierRun);
        Log(1, true) << "Notice: " << situation << ": the older versions that rpm holds beside newer ones go in "
                     << "the transaction that upgrades or removes the packages requiring them";
        held_ = held;
    }

    solve(resolved, [&](const std::string& line) {
        // The upgrade of a dependent that the package tool answers with its
        // removal would end the run without a component of its own.
        if (RpmRecovery::removesDependent(held_, line, removing)) {
            Log(1, true) << "Error: the plan removes a package that requires an older version: " << line;
            RpmRecovery::refuse(situation, held_, yum().tool().name, earlierRun);
        }
    });
    // Solved alone, the bootstrapper's packages would take the newest version
    // of a name that the whole plan pins lower, and the main transaction would
    // then change it again. Its solve takes only the whole plan's packages
    // ("-k"), and whatever its plan holds joins the one list, so that the
    // listing names every version the run installs.
    if (!bootstrapper.empty()) {
        solve(bootstrapper, nullptr);
        const ListIndex held(resolved);
        for (const std::string& line : bootstrapperPlan_.lines) addPlannedPackage(line, resolved, held);
    }
    return resolved;
}

void InstallYum::solve(PackageList& list, const std::function<void(const std::string&)>& inspect)
{
    std::ostringstream output;
    runHelper("solve", list, &output);
    Plan& plan = planFor(list);
    const std::size_t firstPlanned = list.size();
    std::istringstream lines(output.str());
    const ListIndex held(list);
    for (std::string line; std::getline(lines, line);) {
        Log(3, true) << "DEBUG: output: " << CarriedText(line);
        if (inspect) inspect(line);
        if (addPlannedPackage(line, list, held)) plan.lines.push_back(line);
    }
    plan.solved = true;
    checkPlannedRemovals(list, firstPlanned, yum().settings().forceRemovePackagesTree);
}

bool InstallYum::replacedInPlan(const Package* remover) const { return replaced_.count(remover) > 0; }

std::optional<bool> InstallYum::databaseUnfinished() const
{
    try {
        return !RpmRecovery::installedOlderDuplicates(yum()).older.empty();
    } catch (const error& failure) {
        Log(1, true) << "Warning: rpm cannot tell whether a change is unfinished: " << failure.text();
        return std::nullopt;
    }
}

bool InstallYum::signingKeyRecord(const Package* record) const
{
    return std::string(record->getName()) == SystemPackageTools::rpmKeyPackage;
}

std::unique_ptr<Source> InstallYum::makeSystemReader(Repository& into) const
{
    // No cache file: the run's own reader keeps its copy for later runs.
    return std::make_unique<SourceSysRPM>(&into, std::string());
}

void InstallYum::doInstall(const PackageList& packages)
{
    runHelper("perform", packages, nullptr);
    // The helper's transaction ended whole (it is never signalled, so a stop
    // waited for it): the packages are in place, and so stay the keys they
    // are checked against, whatever ends the run now.
    yum().keepSigningKeys();
    // A termination request that waited for the package manager counts now.
    Progress::checkTermination();
}
