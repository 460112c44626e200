// The driver of run mode 1: every query and installation of the command line,
// without asking the operator anything. It walks the drivers' common road
// (catalogue, installed state, release selection, builds, package manager
// configuration, component selection, examination, resolution, installation)
// and stops where the action's answer is known: a query prints through its
// reporter and ends the run with exitWithSuccess; an installation returns to
// start-up, which prints the success status. Every failure leaves as an
// `error`. The objects of the run are the installation session's, a local:
// every way out releases them in reverse order, and the configurator holder's
// end (temporary sources removed, persistent files rolled back unless the
// installation committed them) runs on every way out too.

#include "installer/drivers/DriverEntryPoints.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/error.h"
#include "common/packages/Repository.h"
#include "installer/catalogue/BuildManager.h"
#include "installer/catalogue/InstTypes.h"
#include "installer/catalogue/ReleasesCompatibilityChecker.h"
#include "installer/components/ComponentManager.h"
#include "installer/components/KwComponent.h"
#include "installer/drivers/OptionsSelectors.h"
#include "installer/drivers/ReleaseSelection.h"
#include "installer/drivers/SettingsFromOptions.h"
#include "installer/engine/ComponentsExamine.h"
#include "installer/engine/ExamineResultFormatter.h"
#include "installer/engine/Installer.h"
#include "installer/engine/SystemSpecificConfigurator.h"
#include "installer/options/Options.h"
#include "installer/options/OutputSettings.h"
#include "installer/params/ParamManager.h"
#include "installer/reporters/ComponentsReporter.h"
#include "installer/reporters/InstallationTypesReporter.h"
#include "installer/reporters/OSListReporter.h"
#include "installer/reporters/PackagesReporter.h"
#include "installer/reporters/ProductsReporter.h"
#include "installer/reporters/ReleasesReporter.h"
#include "installer/reporters/Reporter.h"
#include "installer/reporters/SourcesReporter.h"
#include "installer/session/InstallationSession.h"
#include "installer/session/PackagesToRemove.h"
#include "installer/downloads/SelfUpgrade.h"
#include "installer/process/ExitFunctions.h"
#include "installer/process/Feedback.h"
#include "installer/process/ReportError.h"
#include "common/StartupArguments.h"

#include <boost/algorithm/string/join.hpp>

#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

[[noreturn]] void answerAndExit(const Reporter& reporter)
{
    reporter.put(std::cout);
    exitWithSuccess();
}

// The releases answer of each query that ends in it, with the run's settings.
[[noreturn]] void answerReleases(BuildManager& builds, const Options& options, ReleasesReporter::Mode mode)
{
    answerAndExit(ReleasesReporter(Reporter::statusOk, &builds, mode, SettingsFromOptions::releasesFiltered(options),
                                   SettingsFromOptions::productListed(options),
                                   SettingsFromOptions::upgradeCommand(options)));
}

// A catalogue that asks for another installer version: fetch it and become it,
// with the same command line. Nothing of this run goes on.
[[noreturn]] void restartWithRequiredInstaller(InstallationSession& session)
{
    session.restartWithNewerInstaller([] { return StartupArguments::list(); });
}

// A dry run leaves the signing keys as it found them: the key it trusted for
// its solve goes before it answers, and one that stays (or one of the
// operator's that went) fails it, with the words and the commands that mend
// them, instead of an answer that a script takes for success.
void settleDryRunKeys(InstallationSession& session)
{
    session.settleKeysOfALook(Messages::get("error_dry_run_keys_changed"));
}

// A dry run installs nothing: where its failure's words would say that not
// all packages were installed (a stable state, or none), they say that
// instead; "nothing was changed" and a state an earlier run left stay.
void sayTheDryRunInstalledNothing(error& failure)
{
    if (failure.errorClass() == 2 || failure.isMarked(error::markUnchanged) || failure.systemState() > 1) return;
    failure.setSystemState(0);
    failure.addStateNote(Messages::get("error_sys_dry_run"));
}

// A query (a listing, a check, a feedback setting) installs nothing: its
// failure says that no package changed, not that not all packages were
// installed; a state an earlier run left stays.
void sayTheQueryChangedNothing(error& failure)
{
    if (failure.errorClass() == 2 || failure.isMarked(error::markUnchanged) || failure.systemState() > 1) return;
    failure.mark(error::markUnchanged);
}

[[noreturn]] void refuseRequest(const error& prepared, const MessageText& text)
{
    error failure = prepared;
    failure << text;
    throw failure;
}

// The installation type a preset names, looked up in the product's types the
// way the type lookup compares names; an unknown one is the operator's typing.
const InstTypes::InstType& findPreset(const ComponentManager& components, const std::string& productId,
                                      const std::string& preset)
{
    const InstTypes& types = components.getInstTypes();
    const InstTypes::const_iterator product = types.findProduct(productId);
    if (product != types.end() && !preset.empty()) {
        try {
            return product->getInstType(preset);
        } catch (const error&) {
            // Only "not found" raises here; it is answered below in the operator's words.
        }
    }
    refuseRequest(error(2, 1, 1, 2), (Messages::format("err_opt_unknown_preset") % preset % productId));
}

// A request for a version that is installed already. The installed version
// is read from the package manager, which counts a key package it only
// unpacked before an earlier run was killed: the package manager's own error,
// naming the commands that finish its changes, comes first, so the refusal
// never hides a broken installation behind "already installed". After an
// installation that did not end (`completing`) the request is not refused: its
// install step is what finishes that installation, the package manager's
// unfinished changes first, and it names the commands only for what it could
// not finish. A release whose installed components are older than its own is
// not installed already either: its upgrade goes on and upgrades them, and an
// install is refused naming them (refuseIncompleteInstalledState), as is one
// over products' packages that miss what they require.
void answerInstalledVersion(InstallationSession& session, const Options& options, const std::string& installed,
                            const std::string& productId, bool completing)
{
    if (completing) return;
    if (options.commandKind == Options::commandUpgrade && !session.components()->olderThanRelease(productId).empty())
        return;
    session.refuseIncompleteInstalledState();
    refuseRequest(error(2, 1, 1, 1),
                  (Messages::format("err_prod_ver_already_installed") % installed % productId));
}

// Where the syntax of the request lists the names of components: the command
// syntax in the 'list' command, the option syntax in --show-components.
const char* componentListAdvice(const Options& options)
{
    return options.command.empty() ? "err_comps_not_found_use_show_components" : "err_comps_not_found_use_list";
}

// A request that only names components or packages to remove: with nothing
// to remove, "already installed" is not its answer; each name has been told as
// unknown or as not installed.
bool onlyRemoves(const Options& options)
{
    for (const auto& entry : options.componentRequests)
        if (entry.second.mode != Options::ComponentRequest::modeListed || !entry.second.install.empty()) return false;
    return !options.componentRequests.empty() || !options.packagesToRemove.empty();
}

// The packages of --remove-package, as removals of the run (the session
// reads the words, InstallationSession::removePackagesNamed). A word that is
// no package name, or names one that is neither installed nor offered by the
// run's package sources, is no package the run knows: as with component names,
// a list none of whose names is known is refused naming them (any unknown name
// with --strict), and beside a known one they are told on the console, with
// the command that lists the installed packages. A known package that is not
// installed (or not of the architecture named) is told so. Only installed
// packages reach the package tool, which would otherwise answer the other
// names with nothing done and the run with "already installed". A Debian name
// installed for foreign architectures only, where apt and dpkg would not both
// act on the one package, is refused before any change, naming the forms with
// the architecture that the operator can give instead.
void markPackagesToRemove(InstallationSession& session, const Options& options)
{
    const PackagesToRemove& named = session.removePackagesNamed(options.packagesToRemove);
    if (!named.ambiguous().empty()) {
        MessageText texts;
        for (const PackagesToRemove::Ambiguous& word : named.ambiguous()) {
            if (!texts.empty()) texts += "\n";
            texts += Messages::format("err_pkg_foreign_only") % word.word % boost::algorithm::join(word.forms, ", ");
        }
        refuseRequest(error(2, 1, 1, 2), texts);
    }
    std::vector<std::string> installed;
    for (const PackagesToRemove::Named& package : named.installed()) installed.push_back(package.word);
    Log(3, true) << "Packages to remove: installed '" << boost::algorithm::join(installed, "', '")
                 << "', not installed '" << boost::algorithm::join(named.absent(), "', '") << "', unknown '"
                 << boost::algorithm::join(named.unknown(), "', '") << "'";
    if (!named.unknown().empty()) {
        const MessageText text = Messages::format("err_pkgs_not_found") %
                                 boost::algorithm::join(named.unknown(), ", ") %
                                 session.configurator()->listInstalledCommand();
        if (options.strict || (installed.empty() && named.absent().empty())) refuseRequest(error(2, 1, 1, 2), text);
        Log(0, true) << "Warning: " << text;
    }
    if (!named.absent().empty())
        Log(0, true) << (Messages::format("pkgs_not_installed_not_removed") %
                         boost::algorithm::join(named.absent(), ", "));
}

// The product's components marked as its request asks (request types 1 to 5).
void markRequestedComponents(InstallationSession& session, const Options& options, const std::string& productId,
                             const Options::ComponentRequest& request, bool completing)
{
    ComponentManager& components = *session.components();
    const BuildManager& builds = *session.builds();
    const std::string installed = builds.getInstalledVersion(productId);
    const std::string selected = builds.getSelectedReleaseVersion(productId);
    // A preset completes only the installation of its own release, whose types
    // the loader then offered; over another installed version it is refused.
    completing = completing && (request.mode != Options::ComponentRequest::modeInstallType || installed == selected);
    // The installation of the installed release, where what the products'
    // packages miss is offered only by the run's own repositories, installs
    // that and selects nothing: no command after the run could.
    const bool mending = !completing && !installed.empty() && installed == selected &&
                         (options.commandKind == Options::commandInstall ||
                          options.commandKind == Options::commandUpgrade) &&
                         !session.requirementsTheRunInstalls().empty();
    if (mending) return;
    if (options.commandKind == Options::commandInstall && !installed.empty())
        answerInstalledVersion(session, options, installed, productId, completing);
    if (options.commandKind == Options::commandUpgrade) {
        if (installed.empty())
            refuseRequest(error(2, 1, 1, 1), (Messages::format("err_prod_nocurrent") % productId));
        if (installed == selected) answerInstalledVersion(session, options, installed, productId, completing);
    }

    Log(3, true) << "Determining components selection from command line options for product '" << productId << "'";
    const ComponentManager::NodeList& roots = components.getRootNodes();
    switch (request.mode) {
    case Options::ComponentRequest::modeInstallAll:
        // Only the request's product: "--select-product-id A --install-everything"
        // must not install every other selected product's components too.
        Log(3, true) << "All components selected to install";
        components.setSelectionRecursive(roots.begin(), roots.end(), KwComponent::SEL_INSTALL, productId, false);
        break;
    case Options::ComponentRequest::modeRemoveAll:
        Log(3, true) << "All components selected to remove";
        components.setSelectionRecursive(roots.begin(), roots.end(), KwComponent::SEL_REMOVE, productId, false);
        break;
    case Options::ComponentRequest::modeUpgradeInstalled: {
        Log(3, true) << "The following components selected for upgrade: " << boost::algorithm::join(request.classes, ", ");
        ComponentManager::MarkComponentsForUpgrade marker(request.classes);
        components.visit(marker);
        marker.apply(components);
        break;
    }
    case Options::ComponentRequest::modeInstallType: {
        // Completing, the preset selects again what the unfinished run was asked
        // for: whatever of it never got installed is installed now.
        if (!installed.empty() && !completing) refuseRequest(error(2, 1, 1, 1), Messages::get("err_no_inst_types"));
        Log(3, true) << "Components from preset '" << request.installType << "' are selected";
        const InstTypes::InstType& type = findPreset(components, productId, request.installType);
        if (type.kind == InstTypes::kindCustom && options.command.empty())
            refuseRequest(error(2, 1, 1, 1), Messages::get("err_custom_installation_in_non_interactive_mode"));
        components.selectByInstallationType(request.installType, productId, options.strict);
        if (!request.install.empty() || !request.remove.empty())
            components.applyComponentLists(productId, request.install, request.remove,
                                           options.strict ? ComponentManager::UnknownNames::refuse
                                                          : ComponentManager::UnknownNames::warn,
                                           componentListAdvice(options));
        break;
    }
    case Options::ComponentRequest::modeListed:
        Log(3, true) << "Components selected for installation: " << boost::algorithm::join(request.install, ", ");
        Log(3, true) << "Components selected for remove: " << boost::algorithm::join(request.remove, ", ");
        // The option syntax lets a name pass that this release lacks (a script
        // may list names of several releases), as long as one it has remains.
        components.applyComponentLists(productId, request.install, request.remove,
                                       options.strict ? ComponentManager::UnknownNames::refuse
                                                      : ComponentManager::UnknownNames::refuseWhenAlone,
                                       componentListAdvice(options));
        break;
    default:
        refuseRequest(error(2, 1, 1, 2), Messages::get("err_no_command"));
    }
}

// The components the resolved package set adds or takes away besides the
// operator's choice, told before the installation starts.
void logComponentsChangedByDependencies(ComponentManager& components, const Repository& repository,
                                        const Installer::PackageList& packages)
{
    components.tellAddedByDependencies(packages);
    const std::vector<comp_cptr_t> removed = components.needAlsoRemove(packages, repository);
    if (!removed.empty()) {
        std::vector<std::string> named;
        for (const comp_cptr_t& component : removed)
            named.push_back(component->getDescription() + " (" + component->name + ")");
        Log(0, true) << Messages::get("removed_comps_by_deps") << boost::algorithm::join(named, ", ");
    }
}

// The settings the command line gave that no selected component takes, said
// in one line: the run goes on (a script may give settings for components it
// does not select), and the options file, which holds other runs' settings,
// stays quiet.
void warnOfUntakenSettings(ParamManager& params, const Options& options)
{
    const std::vector<std::string> untaken = params.untakenSettings(options.commandLineSettings);
    if (untaken.empty()) return;
    const std::string names = "'" + boost::algorithm::join(untaken, "', '") + "'";
    Log(0, true) << (Messages::format("warn_settings_not_used") % names);
}

// The command line's road over the session; a failure leaves it as an error.
void runOver(InstallationSession& session, Options& options)
{
    session.openSystem(true);
    ReportError::setSourceUrl(options.source);

    try {
        session.fetchCatalogue(options.source, options.target, SettingsFromOptions::downloadRetries(options),
                               SettingsFromOptions::catalogue(options));
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        restartWithRequiredInstaller(session);
    }
    Repository& repository = *session.repository();
    BuildManager& builds = *session.builds();

    repository.getBriefPackagesInfo();
    builds.checkReleasesState(&repository);
    interpretSelectors(options, builds.getReleases(0));

    if (options.action == Options::actionListAll) {
        builds.cropReleasesByTags(std::vector<std::string>(), std::vector<std::string>());
        answerReleases(builds, options, ReleasesReporter::modeList);
    }
    if (options.action == Options::actionListProducts) {
        builds.removeNotActualReleases();
        answerAndExit(ProductsReporter(Reporter::statusOk, &builds, SettingsFromOptions::upgradeCommand(options)));
    }
    if (options.action == Options::actionInstall || options.action == Options::actionShowPackages) {
        // What an installation may choose from, as the wizards narrow it: a
        // product hidden for a clean installation is not installed from here
        // either, and the upgrade cautions are told before anything changes.
        session.narrowForInstallation(options.releaseTiers, options.releaseIds);
        for (const MessageText& caution : builds.cautions()) Log(0, true) << "Warning: " << caution;
    } else if (options.action != Options::actionListOperatingSystems) {
        // The queries answer what the source offers: a hidden product's
        // releases stay listed, and the cautions, which are about an
        // installation, are left to the commands that install.
        builds.removeNotActualReleases();
        builds.cropReleasesByTags(options.releaseTiers, options.releaseIds);
    }
    if (options.productSelections.empty()) refuseRequest(error(2, 1, 1, 2), Messages::get("releases_no_selected"));

    try {
        selectRequestedReleases(&builds);
        session.reportChosenVersions();
    } catch (const error&) {
        // The releases list answers even when the release it was asked about
        // cannot be resolved (the current release of a product not installed).
        if (options.action != Options::actionListReleases) throw;
        answerReleases(builds, options, ReleasesReporter::modeList);
    }

    if (options.action == Options::actionListOperatingSystems)
        answerAndExit(OSListReporter(Reporter::statusOk, &builds));

    ReleasesCompatibilityChecker compatibility(builds, &repository);
    builds.accept(compatibility);
    if (compatibility.isWarning()) Log(0, true) << "Warning: " << compatibility.getWarnings();
    if (compatibility.isError()) refuseRequest(error(2, 1, 1, 1), compatibility.getErrors());

    // A dry run changes nothing, so it completes nothing either.
    const bool completing =
        options.action == Options::actionInstall && Installer::previousInstallationUnfinished();
    const EngineSettings engine = SettingsFromOptions::engine(options);
    // The presets and sources queries are answered as soon as their answer is
    // known: before anything is configured.
    InstallationSession::ChosenBuildsRoad road;
    road.installedReleaseTypes = completing;
    road.loaded = [&] {
        if (options.action == Options::actionListPresets)
            answerAndExit(InstallationTypesReporter(Reporter::statusOk, &session.components()->getInstTypes()));
    };
    road.extensionsAdded = [&] {
        if (options.action == Options::actionListSources)
            answerAndExit(SourcesReporter(Reporter::statusOk, session.sources()));
    };
    try {
        session.prepareChosenBuilds(SettingsFromOptions::sources(options), SettingsFromOptions::catalogue(options),
                                    options.source.str(), engine, road);
    } catch (const SelfUpgrade::NeedSelfUpgrade&) {
        restartWithRequiredInstaller(session);
    }
    ComponentManager& components = *session.components();
    ParamManager& params = *session.params();

    if (options.action == Options::actionListComponents || options.action == Options::actionListUpgradable) {
        if (options.showOptions) params.loadFromOptions(options.componentSettings);
        const std::vector<ReleasePtr> releases = builds.getReleases(1);
        answerAndExit(ComponentsReporter(Reporter::statusOk, &releases, &components, &params,
                                         SettingsFromOptions::upgradableOnly(options), options.showOptions));
    }
    if (options.action == Options::actionListReleases)
        answerReleases(builds, options, ReleasesReporter::modeList);
    if (options.action == Options::actionCheckUpdates)
        answerReleases(builds, options, ReleasesReporter::modeUpdates);
    if (options.action != Options::actionShowPackages && options.action != Options::actionInstall)
        refuseRequest(error(2, 1, 1, 2), Messages::get("err_no_command"));

    // std::map: the products in ascending order of their ids.
    for (const auto& entry : options.componentRequests)
        markRequestedComponents(session, options, entry.first, entry.second, completing);

    markPackagesToRemove(session, options);

    session.switchAddonRepositories();

    if (!session.examine(engine) && ComponentsExamine::hasUnpassed(session.examination()->preResults()))
        refuseRequest(error(6, 1, 1, 3),
                      Messages::get("examine_unpassed") + "\n" +
                          formatExamineResults(ExamineResultFormatter(), session.examination()->preResults()));

    params.loadFromOptions(options.componentSettings);
    warnOfUntakenSettings(params, options);
    ReportError::setInstallInfo(&builds, &components);

    Progress::stage(2, 3);
    Installer& installer = session.createInstaller();
    if (options.action == Options::actionShowPackages) {
        const Options::ToldCommand completing = options.commandLineWithoutDryRun();
        installer.setCompletingCommand(completing.line, completing.masked);
    }
    const Installer::PackageList& packages = installer.resolve();
    ReportError::setPackagesInfo(packages, &repository);

    if (options.action == Options::actionShowPackages) {
        settleDryRunKeys(session);
        answerAndExit(
            PackagesReporter(Reporter::statusOk, &packages, &repository, xmlOutput, &installer.replacements()));
    }

    if (!installer.hasWork()) {
        // "Already installed" is said of installed products only: a request
        // that changes nothing of a product that is not installed is refused,
        // and so is one over an installation that is not whole.
        for (const auto& selected : builds.selectedReleases())
            if (builds.getInstalledVersion(selected.first).empty())
                refuseRequest(error(2, 1, 1, 1), (Messages::format("err_prod_nocurrent") % selected.first));
        session.refuseIncompleteInstalledState();
        if (!onlyRemoves(options)) Log(0, true) << Messages::get("components_allready_installed");
    } else {
        installer.checkPackageSet();
        logComponentsChangedByDependencies(components, repository, packages);
        session.install();
    }
    // The work ended well: a build published meanwhile is told now. A failure
    // leaves as an error, and a query as the exit, without this check.
    session.checkBuildFiles();
}

}  // namespace

void runCommandLineWork()
{
    Options& options = Options::getInstance();
    Feedback::allowAsking();
    InstallationSession session(SettingsFromOptions::session(options));
    try {
        runOver(session, options);
    } catch (error& failure) {
        // Its words, wherever they go next, tell what the run leaves.
        session.settleAfterFailure(failure);
        if (options.action == Options::actionShowPackages)
            sayTheDryRunInstalledNothing(failure);
        else if (options.action != Options::actionInstall)
            sayTheQueryChangedNothing(failure);
        throw;
    }
}
