/*
 * Gives the catalogue-loading drivers one sequence. The repository is made only when the holder is
 * empty and then reused. The fetcher and build manager are rebuilt for each source, and the build
 * manager reads its catalogue through the new fetcher. The loaded catalogue is then narrowed by
 * the options.
 */
#include "installer/session/loadCatalog.h"

#include "installer/catalogue/BuildManager.h"
#include "installer/drivers/SettingsFromOptions.h"
#include "installer/session/createSystemReaderSource.h"
#include "installer/options/Options.h"
#include "installer/sources/FileFetcher.h"
#include "common/SourceUrl.h"

#include "common/packages/Repository.h"

void loadCatalog(const SourceUrl& source, const std::string& targetDirectory,
                 std::unique_ptr<Repository>& repository, std::unique_ptr<FileFetcher>& fetcher,
                 std::unique_ptr<BuildManager>& builds)
{
    const Options& options = Options::getInstance();
    // A repository from an earlier load is kept, so loading a second catalogue does not read the
    // system's packages again.
    if (!repository) {
        repository = std::make_unique<Repository>();
        createSystemReaderSource(*repository, false);
        repository->getBriefPackagesInfo();
    }
    fetcher = std::make_unique<FileFetcher>(SourceUrl(source.getDirectory()), targetDirectory,
                                            SettingsFromOptions::downloadRetries(options));
    // A catalogue that cannot be read, or that asks for a newer installer,
    // leaves the holder as it was.
    builds = std::make_unique<BuildManager>(*fetcher, source.getFileName(), SettingsFromOptions::catalogue(options));

    // The releases' state comes from the repository read above, and it is set before the narrowing
    // steps run on those releases.
    builds->checkReleasesState(repository.get());
    narrowForInstallation(*builds, options.releaseTiers, options.releaseIds);
}

void narrowForInstallation(BuildManager& builds, const std::vector<std::string>& tiers,
                           const std::vector<std::string>& keptReleases)
{
    builds.collectCautions(tiers);
    builds.removeNotActualReleases();
    builds.removeHiddenForCleanInstall();
    builds.cropReleasesByTags(tiers, keptReleases);
}
