/*
 * Builds and drops the package sources the manager owns, and keeps the container template names.
 * addBuildSources picks yum or APT sources by the system and passes each to adopt, which appends
 * it to the shared list. removeBuildSources takes out only the product sources tied to one build
 * object. The template names are plain lists: each EZ template is kept once, and the OS template
 * is fixed once a non-empty name is set.
 */
#include "installer/sources/SourceManager.h"

#include "installer/catalogue/BuildInfFile.h"
#include "installer/sources/SourceSysZarniExt.h"
#include "installer/sources/SourceZarniApt.h"
#include "installer/sources/SourceZarniYum.h"

#include "common/Log.h"
#include "common/error.h"

#include <algorithm>

SourceManager::SourceManager(Repository* repository, const SourceSettings& settings, const Opsys& system)
    : repository_(repository), settings_(settings), system_(system)
{
}

SourceManager::~SourceManager() = default;

void SourceManager::addBuildSources(FileFetcher* fetcher, const BuildPtr& build)
{
    // Checked before any source is made, so a failing call adds nothing.
    if (!repository_ || !fetcher || !build || !build->buildInfFile())
        throw KW_INTERNAL_ERROR() << "the product sources of a build need the repository, the fetcher and the "
                                     "loaded build information";
    const BuildInfFile& info = *build->buildInfFile();
    if (system_.isRedHat()) {
        // The kind letter picks the build information entry the source reads: 'b' the build's own
        // repository, 't' thirdparty, 'x' extras.
        adopt(std::make_unique<SourceZarniYum>(repository_, *fetcher, build, 'b', settings_));
        if (!info.thirdparty_repo.dir.empty())
            adopt(std::make_unique<SourceZarniYum>(repository_, *fetcher, build, 't', settings_));
        if (!info.extras_repo.dir.empty())
            adopt(std::make_unique<SourceZarniYum>(repository_, *fetcher, build, 'x', settings_));
    } else if (system_.isDebian()) {
        if (!info.apt_source.empty())
            adopt(std::make_unique<SourceZarniApt>(repository_, *fetcher, build, 'b', info.apt_source, false,
                                                   settings_));
        if (!info.persistent_apt_source.empty())
            adopt(std::make_unique<SourceZarniApt>(repository_, *fetcher, build, 'b', info.persistent_apt_source,
                                                   true, settings_));
    } else {
        throw KW_INTERNAL_ERROR() << "no product sources for the system " << system_;
    }
}

void SourceManager::addExtensionsSource(ComponentManager* components)
{
    adopt(std::make_unique<SourceSysZarniExt>(repository_, components));
}

void SourceManager::removeBuildSources(const BuildPtr& build)
{
    for (auto it = sources_.begin(); it != sources_.end();) {
        // Only product sources belong to a build, so the extensions source fails the cast and
        // stays. erase hands back the next element, so the iterator moves only when nothing is
        // erased.
        const SourceZarni* product = dynamic_cast<const SourceZarni*>(it->get());
        if (product && product->belongsTo(build)) {
            const std::string name = product->name();
            Log(3, true) << "DEBUG: drop " << name;
            it = sources_.erase(it);
        } else {
            ++it;
        }
    }
}

void SourceManager::addEzTemplate(const std::string& name)
{
    // Adding "a", "b", "a" leaves ["a", "b"]: a repeated name keeps its first place.
    if (std::find(ezTemplates_.begin(), ezTemplates_.end(), name) == ezTemplates_.end()) ezTemplates_.push_back(name);
}

void SourceManager::setOsTemplate(const std::string& name)
{
    // Repeating the same name, or giving an empty one, passes. An empty name clears the template,
    // after which any name is taken.
    if (!osTemplate_.empty() && !name.empty() && name != osTemplate_)
        throw error(1, 1, 1, 2) << "OS template name is already defined as " << osTemplate_ << " (try set name " << name
                                << ")";
    osTemplate_ = name;
}
