#include "installer/session/InstallationSession.h"

#include "installer/session/BuildLoader.h"
#include "installer/catalogue/BuildManager.h"
#include "installer/catalogue/CatalogueText.h"
#include "installer/catalogue/Product.h"
#include "installer/catalogue/Release.h"
#include "installer/components/ComponentManager.h"
#include "installer/components/KwComponent.h"
#include "installer/engine/ComponentsExamine.h"
#include "installer/engine/ExamineResultFormatter.h"
#include "installer/engine/Installer.h"
#include "installer/engine/SystemSpecificConfigurator.h"
#include "installer/engine/TimeReport.h"
#include "installer/params/ParamManager.h"
#include "installer/session/PackagesToRemove.h"
#include "installer/session/createSystemReaderSource.h"
#include "installer/session/createSystemSpecificConfigurator.h"
#include "installer/downloads/FileFetcher.h"
#include "installer/session/RepositoryProcessor.h"
#include "installer/downloads/SelfUpgrade.h"
#include "installer/sources/SourceManager.h"
#include "installer/process/Feedback.h"
#include "installer/process/ReportError.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/Secrets.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/fileops.h"
#include "common/packages/Repository.h"
#include "common/packages/Source.h"
#include "common/packages/SourceSysRPM.h"

#include <boost/algorithm/string/join.hpp>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>

namespace {

std::string formattedResults(const std::vector<ExamineResult>& results)
{
    return formatExamineResults(ExamineResultFormatter(), results);
}

void logPostResults(const ComponentsExamine& examine)
{
    const std::string results = formattedResults(examine.postResults());
    Log(0, true) << Messages::get("examine_post_results") << "\n" << results;
}

// What the failure post-examination reports goes to the operator; a failure of
// its own is logged, so the installation's failure is the one that goes on.
void runFailurePostExamination(ComponentsExamine& examine)
{
    try {
        if (!examine.doFailurePostExamine()) logPostResults(examine);
    } catch (const error& failure) {
        std::string text = failure.text();
        while (!text.empty() && text.back() == '\n') text.pop_back();
        Log(1, true) << "Error: the post-examination after the failed installation failed: " << text;
    }
}

}  // namespace

InstallationSession::InstallationSession(const SessionSettings& settings, const Opsys& system)
    : settings_(settings), system_(system), configurator_(nullptr, settings.cleanUp)
{
}

// The members go in reverse order of declaration: installer, examination, the
// configurator's end, guards, managers, catalogue, fetcher, repository.
InstallationSession::~InstallationSession() = default;

void InstallationSession::openSystem(bool warnIfReaderExists)
{
    if (repository_) return;
    repository_ = std::make_unique<Repository>();
    createSystemReaderSource(*repository_, warnIfReaderExists, system_);
}

void InstallationSession::fetchCatalogue(const SourceUrl& source, const std::string& targetDirectory,
                                         int downloadRetries, const CatalogueSettings& catalogue)
{
    source_ = source;
    downloadRetries_ = downloadRetries;
    // The fetcher reads below the source's directory; the catalogue file is the
    // source's file name (empty: the default catalogue files).
    fetcher_ = std::make_unique<FileFetcher>(source.directory(), targetDirectory, downloadRetries);
    builds_ = std::make_unique<BuildManager>(*fetcher_, source.getFileName(), catalogue);
}

void InstallationSession::readCatalogue(const SourceUrl& source, const std::string& targetDirectory,
                                        int downloadRetries, const CatalogueSettings& catalogue,
                                        const std::vector<std::string>& tiers,
                                        const std::vector<std::string>& keptReleases)
{
    if (!repository_) {
        openSystem(false);
        repository_->getBriefPackagesInfo();
    }
    fetchCatalogue(source, targetDirectory, downloadRetries, catalogue);
    builds_->checkReleasesState(repository_.get(), system_);
    narrowForInstallation(tiers, keptReleases);
}

void InstallationSession::narrowForInstallation(const std::vector<std::string>& tiers,
                                                const std::vector<std::string>& keptReleases)
{
    if (!builds_) throw KW_INTERNAL_ERROR();
    builds_->collectCautions(tiers, system_);
    builds_->removeNotActualReleases();
    builds_->removeHiddenForCleanInstall();
    builds_->cropReleasesByTags(tiers, keptReleases);
}

void InstallationSession::restartWithNewerInstaller(const std::function<std::vector<std::string>()>& arguments)
{
    SelfUpgrade::getNewVersion(source_, downloadRetries_);
    SelfUpgrade::restart(arguments());
    // The restart replaces the process.
    throw KW_INTERNAL_ERROR();
}

std::vector<std::string> InstallationSession::selfUpgradeArguments(const std::string& mode, const SourceUrl& source,
                                                                   const std::string& targetDirectory,
                                                                   const Downloader::Proxy& proxy) const
{
    std::optional<SelfUpgrade::Selection> selected;
    if (builds_) selected = builds_->selectedReleases();
    return SelfUpgrade::get_arguments_with_state(mode, source, targetDirectory, proxy, selected,
                                                 BuildManager::defaultProductId);
}

void InstallationSession::reportChosenVersions() const
{
    if (!builds_) throw KW_INTERNAL_ERROR();
    for (const ReleasePtr& release : builds_->getReleases(1))
        if (release->isSelected())
            ReportError::set_product_version(release->product()->id, release->getVersion().getEpochVersion());
}

void InstallationSession::loadChosenBuilds(const SourceSettings& sources, const CatalogueSettings& catalogue,
                                           bool installedReleaseTypes)
{
    if (!repository_ || !builds_ || !fetcher_) throw KW_INTERNAL_ERROR();
    components_ = std::make_unique<ComponentManager>();
    sources_ = std::make_unique<SourceManager>(repository_.get(), sources, system_);
    params_ = std::make_unique<ParamManager>();
    BuildLoader loader(repository_.get(), components_.get(), fetcher_.get(), sources_.get(), params_.get(), &guards_,
                       catalogue, system_);
    loader.loamfeather_selected = builds_->isProductSelected("loamfeather");
    loader.installed_release_types = installedReleaseTypes;
    builds_->accept(loader);
    loader.commit();
    // The catalogue may forbid error reports, whatever the operator agreed to.
    if (!loader.releases().empty()) Feedback::setAllowedByConfig(loader.sendFeedback());
}

void InstallationSession::addExtensionsSource()
{
    if (!sources_) throw KW_INTERNAL_ERROR();
    sources_->addExtensionsSource(components_.get());
}

void InstallationSession::configureSystem(const std::string& sourceName, const EngineSettings& engine)
{
    if (!repository_ || !components_ || !sources_) throw KW_INTERNAL_ERROR();
    // What the package tools said when they failed goes into the run's error report.
    EngineSettings settings = engine;
    // Their output, and the sources they were given, are texts read from the
    // secrets' carriers: the run's secrets are masked in them by value.
    settings.errorReport = [](const std::string& block) { ReportError::stream(-1) << CarriedText(block); };
    configurator_.replace(
        createSystemSpecificConfigurator(*repository_, sourceName, *components_, *sources_, settings, system_));
    try {
        configurator_->configure();
    } catch (error& failure) {
        if (engine.installing) sayNoPackageWasTried(failure);
        throw;
    }
}

void InstallationSession::sayNoPackageWasTried(error& failure)
{
    // A user's error needs no advice; a state an earlier run left stays told.
    if (failure.errorClass() == 2 || failure.isMarked(error::markUnchanged) || failure.systemState() > 1) return;
    // The package tool was asked for nothing: "not all packages were
    // installed" would be untrue. What the configuration changed and could
    // not take back (a signing key) is told in the failure's notes, and then
    // "nothing was changed" would be untrue too: the notes stand alone.
    if (failure.stateNotes().empty())
        failure.mark(error::markUnchanged);
    else
        failure.setSystemState(0);
}

std::string InstallationSession::configurationCheck() { return getCachedConfigurationCheck(*configurator_); }

void InstallationSession::prepareChosenBuilds(const SourceSettings& sources, const CatalogueSettings& catalogue,
                                              const std::string& sourceName, const EngineSettings& engine,
                                              const ChosenBuildsRoad& road)
{
    loadChosenBuilds(sources, catalogue, road.installedReleaseTypes);
    if (road.loaded) road.loaded();
    addExtensionsSource();
    if (road.extensionsAdded) road.extensionsAdded();
    configureSystem(sourceName, engine);
    if (road.configurationChecked) {
        const std::string check = configurationCheck();
        if (!check.empty()) road.configurationChecked(check);
    }
    readInstalledState();
    if (road.base != BaseComponent::untouched) selectBaseAndFirstTypes(road.base);
}

void InstallationSession::selectBaseAndFirstTypes(BaseComponent base)
{
    if (!components_) throw KW_INTERNAL_ERROR();
    if (base == BaseComponent::selected ||
        (base == BaseComponent::selectedWhenUpgraded &&
         components_->getBaseComponent()->getInstallMode() == KwComponent::MODE_UPGRADE))
        components_->selectBaseComponent();
    components_->storeFirstInstallationTypes();
}

void InstallationSession::readInstalledState()
{
    if (!repository_ || !components_) throw KW_INTERNAL_ERROR();
    repository_->getBriefPackagesInfo();
    runMends_.reset();
    ComponentManager::PreparePackagesList keyPackages;
    components_->visit(keyPackages);
    configurator_->prepareAvailablePackagesList(keyPackages.names);
    ComponentManager::CheckInstalled installedState(*repository_, configurator_.get());
    components_->visit(installedState);
    ComponentManager::ShriveledRadioGroupsRemover shrivelled(*components_);
    components_->visit(shrivelled);
}

namespace {

bool among(const std::vector<std::string>& names, const std::string& name)
{
    return !name.empty() && std::find(names.begin(), names.end(), name) != names.end();
}

void addOnce(std::vector<std::string>& names, const std::string& name)
{
    if (!name.empty() && !among(names, name)) names.push_back(name);
}

}  // namespace

InstallationSession::Mend InstallationSession::mendOf(const UnmetRequirement& missing,
                                                      const std::vector<std::string>& own,
                                                      const std::vector<std::string>& older) const
{
    // The 'update' command where a component older than its release requires
    // its release's version of the product's own package; what is not the
    // product's by the package tool's install where a repository that stays
    // enabled after the run offers it (never the product's packages: their
    // repository is the installer's), by the run's own transaction where only
    // the run's repositories do; the 'add' command and the package tool
    // otherwise.
    if (among(own, missing.required) && among(older, missing.name)) return Mend::update;
    if (missing.installable.empty() || among(own, missing.required)) return Mend::add;
    const SystemSpecificConfigurator::Offered offered = configurator_->whereOffered(missing.installable);
    Log(2, true) << "Info: what " << missing.text() << " requires is offered "
                 << (offered == SystemSpecificConfigurator::Offered::afterTheRun
                         ? "by a repository that stays enabled after the run"
                         : offered == SystemSpecificConfigurator::Offered::onlyDuringTheRun
                               ? "only by the run's own repositories"
                               : "by no repository");
    // An install of what no repository offers fails word for word: none is told.
    if (offered == SystemSpecificConfigurator::Offered::nowhere) return Mend::unoffered;
    return offered == SystemSpecificConfigurator::Offered::onlyDuringTheRun ? Mend::run : Mend::packageTool;
}

std::vector<InstallationSession::Mend> InstallationSession::mendsOf(const std::vector<UnmetRequirement>& unmet,
                                                                    const std::vector<std::string>& own,
                                                                    const std::vector<std::string>& older) const
{
    std::vector<Mend> mends;
    for (const UnmetRequirement& missing : unmet) mends.push_back(mendOf(missing, own, older));
    // apt installs nothing while any installed package misses what it
    // requires, unless the same command installs that too: where a run of the
    // installer mends one requirement, the package tool's install of another
    // would fail before that run, and that run before the install. The run
    // installs them together: what the package tool would install goes into
    // its transaction.
    const bool anInstallerRunMends = std::any_of(mends.begin(), mends.end(), [](Mend mend) {
        return mend == Mend::update || mend == Mend::add || mend == Mend::run;
    });
    if (anInstallerRunMends) std::replace(mends.begin(), mends.end(), Mend::packageTool, Mend::run);
    return mends;
}

const std::vector<std::string>& InstallationSession::requirementsTheRunInstalls() { return runMends().requirements; }

const std::vector<std::string>& InstallationSession::namesTheRunMends() { return runMends().names; }

const InstallationSession::RunMends& InstallationSession::runMends()
{
    if (!components_) throw KW_INTERNAL_ERROR();
    if (runMends_) return *runMends_;
    RunMends run;
    const std::vector<std::string> own = components_->packageNames();
    std::vector<UnmetRequirement> unmet;
    try {
        unmet = configurator_->unmetRequirements(own);
    } catch (const error& failure) {
        // The check cannot be made over changes the package manager left
        // unfinished (a cut run, which this run's install step completes
        // first): the run goes on as it would without this question, and the
        // check after its installation tells what is still missing.
        Log(1, true) << "Warning: what the products' packages miss is not known before the installation: "
                     << failure.text();
    }
    const std::vector<std::string> older = unmet.empty() ? std::vector<std::string>() : components_->packageNames(true);
    const std::vector<Mend> mends = mendsOf(unmet, own, older);
    for (std::size_t at = 0; at < unmet.size(); ++at) {
        if (mends[at] == Mend::run) addOnce(run.requirements, unmet[at].installable);
        for (const std::string& name : {unmet[at].name, unmet[at].required, unmet[at].installable})
            addOnce(run.names, name);
    }
    if (!run.requirements.empty())
        Log(1, true) << "Notice: the run installs what the products' packages miss, which only its own "
                     << "repositories offer or which it must install with them: "
                     << boost::algorithm::join(run.requirements, ", ");
    runMends_ = std::move(run);
    return *runMends_;
}

std::optional<error> InstallationSession::unmetRequirementsRefusal()
{
    return unmetRefusal(UnmetOccasion::planRefused);
}

std::optional<error> InstallationSession::unmetRefusal(UnmetOccasion occasion)
{
    if (!components_) throw KW_INTERNAL_ERROR();
    const std::vector<std::string> own = components_->packageNames();
    const std::vector<UnmetRequirement> unmet = configurator_->unmetRequirements(own);
    if (unmet.empty() && occasion == UnmetOccasion::stateRead) return std::nullopt;
    // A package of the operator's that misses what it requires stops every
    // run of the package tool, the installer's and the told install alike,
    // and it is not the installer's to install for or to remove: it is named
    // alone, as the operator's to mend. The repairs of the products' own
    // packages would each be refused over it; the next run tells them.
    std::vector<std::string> blocking;
    for (const UnmetRequirement& missing : configurator_->unmetRequirementsBlocking(own))
        blocking.push_back(missing.text());
    if (!blocking.empty()) {
        const std::string text = boost::algorithm::join(blocking, ", ");
        Log(1, true) << "Error: packages that are none of the products' miss what they require, and the package "
                     << "tool changes nothing while they do: " << text;
        error refusal(4, 1, 3, 2);
        refusal << (Messages::format("err_others_require_missing") % text);
        return refusal;
    }
    if (unmet.empty()) return std::nullopt;
    const std::vector<std::string> older = components_->packageNames(true);
    // Each repair is told only where it meets the requirement (mendOf). What
    // only the run's repositories offer, and what the package tool would
    // install beside a run of the installer (mendsOf), is the run's to
    // install: a run that still misses it is told the 'add' command, whose
    // run installs it.
    const std::vector<Mend> mends = mendsOf(unmet, own, older);
    std::vector<std::string> named, updated, installed, installable, unoffered, absent, others;
    // A product's package missing one of the product's own whose going left
    // the product not installed (its key package) is not the 'add' command's,
    // which refuses a product that is not installed: the install of the
    // release with the components that hold it is, per product.
    std::vector<std::string> required;
    for (const UnmetRequirement& missing : unmet) required.push_back(missing.required);
    const std::map<std::string, ComponentManager::Holder> holders = components_->holdersOf(required);
    struct Install {
        std::vector<std::string> packages;
        std::vector<std::string> components;
    };
    std::map<std::string, Install> installs;
    const auto installOf = [&](const UnmetRequirement& missing) -> Install* {
        const auto holder = holders.find(missing.required);
        if (holder == holders.end() || !builds_) return nullptr;
        const std::string& product = holder->second.productId;
        if (!builds_->getInstalledVersion(product).empty() || builds_->getSelectedReleaseVersion(product).empty())
            return nullptr;
        Install& install = installs[product];
        addOnce(install.components, holder->second.component);
        return &install;
    };
    for (std::size_t at = 0; at < unmet.size(); ++at) {
        const UnmetRequirement& missing = unmet[at];
        named.push_back(missing.text());
        switch (mends[at]) {
        case Mend::update:
            addOnce(updated, missing.package);
            break;
        case Mend::packageTool:
            addOnce(installed, missing.package);
            addOnce(installable, missing.installable);
            break;
        case Mend::unoffered:
            addOnce(unoffered, missing.package);
            addOnce(absent, missing.installable);
            break;
        case Mend::run:
        case Mend::add:
            if (Install* install = installOf(missing))
                addOnce(install->packages, missing.package);
            else
                addOnce(others, missing.package);
            break;
        }
    }
    // The repair sentences go into the message as messages: each keeps its
    // own parts (a page reads it in its own direction, its command a value).
    // They are told in the order they work in: what no repository offers
    // first (the package tool installs nothing while a package misses it),
    // then the package tool's one install of all it offers (mendsOf leaves it
    // only where no run of the installer is told), then the installer's runs.
    MessageText repairs;
    const auto tell = [&](const MessageFormat& sentence) {
        if (!repairs.empty()) repairs += " ";
        repairs += sentence.text();
    };
    if (!unoffered.empty())
        tell(Messages::format("err_requires_unoffered") % boost::algorithm::join(unoffered, ", ") %
             boost::algorithm::join(absent, ", "));
    if (!installed.empty())
        tell(Messages::format("err_requires_install") % boost::algorithm::join(installed, ", ") %
             configurator_->installCommand(installable));
    if (!updated.empty()) tell(Messages::format("err_requires_update") % boost::algorithm::join(updated, ", "));
    for (const auto& install : installs) {
        std::string command = "install " + shellWord(install.first) + " " +
                              shellWord(builds_->getSelectedReleaseVersion(install.first)) + " --components";
        for (const std::string& component : install.second.components) command += " " + shellWord(component);
        tell(Messages::format("err_requires_install_release") % boost::algorithm::join(install.second.packages, ", ") %
             command);
    }
    if (!others.empty()) tell(Messages::format("err_requires_add") % boost::algorithm::join(others, ", "));
    const std::string text = boost::algorithm::join(named, ", ");
    Log(1, true) << "Error: the products' own packages miss what they require: " << text;
    error refusal(4, 1, 3, 2);
    refusal << (Messages::format("err_product_requires_missing") % text % repairs);
    return refusal;
}

void InstallationSession::refuseUnmetRequirements()
{
    if (std::optional<error> refusal = unmetRefusal(UnmetOccasion::stateRead)) throw *refusal;
}

void InstallationSession::refuseIncompleteInstalledState()
{
    if (!builds_ || !components_) throw KW_INTERNAL_ERROR();
    configurator_->checkUnfinishedChanges();
    refuseUnmetRequirements();
    for (const auto& selected : builds_->selectedReleases()) {
        // Another release than the installed one is not said to be installed.
        const std::string installed = builds_->getInstalledVersion(selected.first);
        if (installed.empty() || installed != builds_->getSelectedReleaseVersion(selected.first)) continue;
        const std::vector<std::string> older = components_->olderThanRelease(selected.first);
        if (older.empty()) continue;
        throw error(2, 1, 1, 1) << (Messages::format("err_prod_components_older") % installed % selected.first %
                                    boost::algorithm::join(older, ", "));
    }
}

PackageFamily InstallationSession::packageFamily() const
{
    return CatalogueText::packageFamilyOf(system_.vendor());
}

const PackagesToRemove& InstallationSession::removePackagesNamed(const std::vector<std::string>& words)
{
    if (!repository_ || !components_ || packagesToRemove_) throw KW_INTERNAL_ERROR();
    packagesToRemove_ = std::make_unique<PackagesToRemove>(words, packageFamily(), *repository_, *configurator_);
    for (const PackagesToRemove::Named& named : packagesToRemove_->installed())
        components_->addExtraRemover(repository_->addRemoverFor(named.name, named.arch, named.version));
    return *packagesToRemove_;
}

void InstallationSession::switchAddonRepositories()
{
    if (!components_) throw KW_INTERNAL_ERROR();
    RepositoryProcessor repositories(repository_.get(), fetcher_.get(), sources_.get(), configurator_.get());
    components_->visit(repositories);
}

bool InstallationSession::examine(const EngineSettings& engine)
{
    startExamination(engine);
    return preExamine();
}

void InstallationSession::startExamination(const EngineSettings& engine)
{
    if (!components_) throw KW_INTERNAL_ERROR();
    examine_.reset();
    examine_ = std::make_unique<ComponentsExamine>(components_.get(), fetcher_.get(), engine.workMode,
                                                   engine.commandLine, system_);
}

bool InstallationSession::preExamine()
{
    if (!examine_) throw KW_INTERNAL_ERROR();
    return examine_->doPreExamine(settings_.skipComponentsCheck);
}

void InstallationSession::reportUnpassedPreExamination(PrecheckAnswer answer) const
{
    if (!examine_) throw KW_INTERNAL_ERROR();
    const std::string unpassed = Messages::get("examine_unpassed");
    ReportErrorStream report = ReportError::stream(-1);
    report << unpassed << std::endl << formattedResults(examine_->preResults()) << std::endl;
    ErrorReportInfo info;
    info.severity = 1;
    info.component = "precheck";
    if (answer != PrecheckAnswer::notAsked) {
        const bool stopped = answer == PrecheckAnswer::stopped;
        report << "User continued installation: " << (stopped ? "No" : "Yes") << std::endl;
        info.userContinued = stopped ? 1 : 0;
    }
    info.summary = unpassed;
    ReportError::sendReport(report, info);
}

Installer& InstallationSession::createInstaller()
{
    installer_.reset();
    installer_ = createTrialInstaller();
    return *installer_;
}

std::unique_ptr<Installer> InstallationSession::createTrialInstaller()
{
    if (!components_) throw KW_INTERNAL_ERROR();
    std::unique_ptr<Installer> installer = configurator_.createInstaller(components_.get());
    installer->installRequirements(requirementsTheRunInstalls());
    installer->mendInstalled(namesTheRunMends());
    installer->refuseUnmetRequirementsWith([this] { return unmetRequirementsRefusal(); });
    return installer;
}

void InstallationSession::install()
{
    if (!builds_ || !components_ || !examine_ || !fetcher_ || !installer_ || !params_ || !repository_ || !sources_)
        throw KW_INTERNAL_ERROR();
    // SIGHUP waits while the step changes the system.
    Progress::CancelUnsafeSection unsafe;
    if (Installer::previousInstallationUnfinished()) Log(0, true) << Messages::get("completing_unfinished_installation");
    params_->exportToFiles(settings_.componentOptions);
    ReportError::tryInstallReportTool();
    const auto start = std::chrono::steady_clock::now();
    TimeReport statistics;
    try {
        switchAddonRepositories();
        try {
            configurator_->startInstallation();
            installer_->install();
        } catch (...) {
            statistics.report(*builds_, *components_, false);
            throw;
        }
        statistics.report(*builds_, *components_, true);
        builds_->checkReleasesState(repository_.get(), system_);
        runPostExamination();
    } catch (...) {
        runFailurePostExamination(*examine_);
        throw;
    }
    refuseUnmetRequirements();
    const double seconds =
        static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
                                .count());
    Log(2, true) << Messages::get("Kitwright") << ": installation time " << seconds << " sec.";
    Log(0, true) << "\n" << Messages::get("install_ok");
}

void InstallationSession::runPostExamination()
{
    if (!installer_ || !examine_) throw KW_INTERNAL_ERROR();
    installer_->setCommitChanges();
    if (!examine_->doPostExamine(settings_.skipComponentsCheck)) {
        if (ComponentsExamine::hasUnpassed(examine_->postResults()))
            throw error(6, 1, 1, 2) << Messages::get("examine_unpassed") << "\n"
                                    << formattedResults(examine_->postResults());
        logPostResults(*examine_);
    }
    if (settings_.cleanUp) fileops::remove(SourceSysRPM::cacheFilePath);
}

void InstallationSession::settleAfterFailure(error& failure) { configurator_->settleSigningKeys(failure); }

void InstallationSession::settleKeysOfALook(const std::string& words)
{
    // A system failure without a state's line or advice: no package changed
    // (which "nothing was changed" would deny of the keys) and the notes carry
    // the commands that mend what did.
    const int noState = 0;
    const int noSupportAdvice = 0;
    error unsettled(4, 1, noState, noSupportAdvice);
    unsettled << words;
    settleAfterFailure(unsettled);
    if (!unsettled.stateNotes().empty()) throw unsettled;
}

void InstallationSession::checkBuildFiles() { ProductInf3FileGuard::checkAll(guards_); }

void InstallationSession::reset(Reset depth)
{
    installer_.reset();
    examine_.reset();
    if (depth != Reset::chosenBuildsRolledBack) {
        configurator_.replace(nullptr);
    } else if (!configurator_.isDummy()) {
        // A dummy stays until the next configuration replaces it: its end is
        // logged, and the text wizard's log has it after the builds' lines.
        configurator_->rollback();
        configurator_.replace(nullptr);
    }
    guards_.clear();
    runMends_.reset();
    packagesToRemove_.reset();
    params_.reset();
    sources_.reset();
    components_.reset();
    if (depth == Reset::chosenBuilds || depth == Reset::chosenBuildsRolledBack) return;
    builds_.reset();
    fetcher_.reset();
    if (depth == Reset::catalogue) return;
    repository_.reset();
}

InstallationSession::Parts::Parts() = default;
InstallationSession::Parts::~Parts() = default;
InstallationSession::Parts::Parts(Parts&&) noexcept = default;
InstallationSession::Parts& InstallationSession::Parts::operator=(Parts&&) noexcept = default;

void InstallationSession::adopt(Parts parts)
{
    if (parts.repository) repository_ = std::move(parts.repository);
    if (parts.fetcher) fetcher_ = std::move(parts.fetcher);
    if (parts.builds) builds_ = std::move(parts.builds);
    if (parts.components) components_ = std::move(parts.components);
    if (parts.sources) sources_ = std::move(parts.sources);
    if (parts.params) params_ = std::move(parts.params);
    if (parts.configurator) configurator_.replace(std::move(parts.configurator));
}
