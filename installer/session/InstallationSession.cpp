#include "installer/session/InstallationSession.h"

#include "installer/catalogue/BuildLoader.h"
#include "installer/catalogue/BuildManager.h"
#include "installer/components/ComponentManager.h"
#include "installer/engine/ComponentsExamine.h"
#include "installer/engine/Installer.h"
#include "installer/params/ParamManager.h"
#include "installer/session/createSystemReaderSource.h"
#include "installer/session/createSystemSpecificConfigurator.h"
#include "installer/session/performInstallation.h"
#include "installer/session/readInstalledState.h"
#include "installer/sources/FileFetcher.h"
#include "installer/sources/RepositoryProcessor.h"
#include "installer/sources/SelfUpgrade.h"
#include "installer/sources/SourceManager.h"

#include "common/error.h"
#include "common/packages/Repository.h"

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
    fetcher_ = std::make_unique<FileFetcher>(SourceUrl(source.getDirectory()), targetDirectory, downloadRetries);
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
    builds_->checkReleasesState(repository_.get());
    narrowForInstallation(tiers, keptReleases);
}

void InstallationSession::narrowForInstallation(const std::vector<std::string>& tiers,
                                                const std::vector<std::string>& keptReleases)
{
    if (!builds_) throw KW_INTERNAL_ERROR();
    builds_->collectCautions(tiers);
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

void InstallationSession::loadChosenBuilds(const SourceSettings& sources, const CatalogueSettings& catalogue,
                                           bool installedReleaseTypes)
{
    if (!repository_ || !builds_) throw KW_INTERNAL_ERROR();
    components_ = std::make_unique<ComponentManager>();
    sources_ = std::make_unique<SourceManager>(repository_.get(), sources, system_);
    params_ = std::make_unique<ParamManager>();
    if (!fetcher_) throw KW_INTERNAL_ERROR();
    BuildLoader loader(repository_.get(), components_.get(), fetcher_.get(), sources_.get(), params_.get(), &guards_,
                       catalogue, system_);
    loader.loamfeather_selected = builds_->isProductSelected("loamfeather");
    loader.installed_release_types = installedReleaseTypes;
    builds_->accept(loader);
    loader.commit();
}

void InstallationSession::addExtensionsSource()
{
    if (!sources_) throw KW_INTERNAL_ERROR();
    sources_->addExtensionsSource(components_.get());
}

void InstallationSession::configureSystem(const std::string& sourceName, const EngineSettings& engine)
{
    if (!repository_ || !fetcher_ || !components_ || !sources_) throw KW_INTERNAL_ERROR();
    configurator_.replace(createSystemSpecificConfigurator(*repository_, *fetcher_, sourceName, *components_,
                                                           *sources_, engine, system_));
    configurator_->configure();
}

void InstallationSession::readInstalledState()
{
    if (!repository_ || !components_) throw KW_INTERNAL_ERROR();
    driver::readInstalledState(*repository_, *configurator_, *components_);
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

Installer& InstallationSession::createInstaller()
{
    if (!components_) throw KW_INTERNAL_ERROR();
    installer_.reset();
    installer_ = configurator_.createInstaller(components_.get());
    return *installer_;
}

void InstallationSession::install()
{
    if (!builds_ || !components_ || !examine_ || !fetcher_ || !installer_ || !params_ || !repository_ || !sources_)
        throw KW_INTERNAL_ERROR();
    performInstallation(*builds_, *components_, *examine_, *fetcher_, *installer_, *params_, *repository_, *sources_,
                        configurator_);
}

void InstallationSession::checkBuildFiles() { ProductInf3FileGuard::checkAll(guards_); }

void InstallationSession::reset(Reset depth)
{
    installer_.reset();
    examine_.reset();
    if (depth == Reset::chosenBuildsRolledBack && !configurator_.isDummy()) configurator_->rollback();
    configurator_.replace(nullptr);
    guards_.clear();
    params_.reset();
    sources_.reset();
    components_.reset();
    if (depth == Reset::chosenBuilds || depth == Reset::chosenBuildsRolledBack) return;
    builds_.reset();
    fetcher_.reset();
    if (depth == Reset::catalogue) return;
    repository_.reset();
}
