/*
 * Keeps, for each installer object, a map from package name to the package's release and stage,
 * and turns it on request into a status and percentage per release. Each object enters a
 * process-wide set when constructed and leaves it when destroyed, and instance() hands out the
 * single live one. One static mutex guards that set and every object's map and started flag. This
 * lets set_progress on the installing thread and get_progress on another thread work without
 * racing. A package must be added with add_product_package before set_progress can move its stage.
 */
#include "installer/components/ProductsProgress.h"

#include "common/Log.h"
#include "common/error.h"

#include <boost/smart_ptr/owner_less.hpp>

#include <cassert>
#include <mutex>
#include <set>

namespace {

// The live objects and the one mutex that guards them and their package maps.
struct Registry {
    std::mutex mutex;
    std::set<ProductsProgress*> objects;
};

Registry& registry()
{
    // A function-local static is built on first use, and C++11 makes that thread-safe, so objects
    // constructed on any thread share this one registry.
    static Registry instance;
    return instance;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const ReleaseProgress& progress)
{
    return out << (progress.release ? progress.release->name() : std::string("(no release)")) << " status "
               << progress.status << " " << progress.percent << "%";
}

ProductsProgress::ProductsProgress()
{
    std::lock_guard<std::mutex> guard(registry().mutex);
    registry().objects.insert(this);
    Log(3, true) << "ProductsProgress::ProductsProgress(): _instance=" << static_cast<const void*>(this);
}

ProductsProgress::~ProductsProgress()
{
    std::lock_guard<std::mutex> guard(registry().mutex);
    if (registry().objects.erase(this) == 0) {
        // Cannot happen: every object registers itself. A destructor may not raise.
        Log(1, true) << "Error: ProductsProgress::~ProductsProgress(): " << static_cast<const void*>(this)
                     << " was not registered";
        return;
    }
    Log(3, true) << "ProductsProgress::~ProductsProgress(): this=" << static_cast<const void*>(this);
}

ProductsProgress* ProductsProgress::instance()
{
    std::lock_guard<std::mutex> guard(registry().mutex);
    const std::set<ProductsProgress*>& objects = registry().objects;
    // With two live objects there is no telling which one the caller means, so this fails instead
    // of picking one.
    if (objects.size() > 1) throw KW_INTERNAL_ERROR();
    return objects.empty() ? nullptr : *objects.begin();
}

void ProductsProgress::add_product_package(const ReleasePtr& release, const std::string& packageName)
{
    assert(release);
    const std::string releaseName = release->name();
    Log(3, true) << "ProductsProgress::add_product_package: '" << releaseName << "': " << packageName;
    std::lock_guard<std::mutex> guard(registry().mutex);
    // operator[] overwrites an earlier entry of the same name, which also resets that package's
    // stage to stageRegistered.
    packages_[packageName] = std::make_pair(release, stageRegistered);
}

void ProductsProgress::set_progress(int stage, const std::string& packageName)
{
    Log(3, true) << "ProductsProgress::set_progress: " << packageName << " stage " << stage;
    std::lock_guard<std::mutex> guard(registry().mutex);
    const auto entry = packages_.find(packageName);
    // A stage reported for a name never added is dropped silently.
    if (entry != packages_.end()) entry->second.second = stage;
}

void ProductsProgress::setStarted()
{
    std::lock_guard<std::mutex> guard(registry().mutex);
    started_ = true;
}

void ProductsProgress::get_progress(std::vector<ReleaseProgress>& list) const
{
    using Tally = std::map<ReleasePtr, std::int64_t, boost::owner_less<ReleasePtr>>;
    Tally total;
    Tally done;
    std::map<ReleasePtr, bool, boost::owner_less<ReleasePtr>> failed;
    bool started = false;
    {
        // The counts are copied while the lock is held, and the percentages are worked out after
        // it is released.
        std::lock_guard<std::mutex> guard(registry().mutex);
        started = started_;
        for (const auto& entry : packages_) {
            const ReleasePtr& release = entry.second.first;
            const std::int32_t stage = entry.second.second;
            // This inserts every release with a package, failed or not, so `failed` doubles as the
            // list of releases with data.
            bool& releaseFailed = failed[release];
            // Each package weighs stageInstalled (3) units. One package downloaded (1) and one
            // installed (3) give done 4 of total 6.
            total[release] += stageInstalled;
            if (stage == stageFailed)
                releaseFailed = true;
            else
                done[release] += stage;
        }
    }
    if (failed.empty()) {
        Log(3, true) << "ProductsProgress::get_progress: no data for now";
        return;
    }

    for (const auto& entry : failed) {
        const ReleasePtr& release = entry.first;
        ReleaseProgress* progress = nullptr;
        for (ReleaseProgress& candidate : list)
            if (candidate.release == release) progress = &candidate;
        if (!progress) {
            list.push_back(ReleaseProgress{release, ReleaseProgress::waiting, 0});
            progress = &list.back();
        }

        const std::int64_t releaseDone = done[release];
        const std::int64_t releaseTotal = total[release];
        // A failed package outranks any progress. With nothing done yet, the started flag set by
        // setStarted tells started apart from waiting.
        if (entry.second)
            progress->status = ReleaseProgress::failed;
        else if (releaseDone == 0)
            progress->status = started ? ReleaseProgress::started : ReleaseProgress::waiting;
        else
            progress->status = ReleaseProgress::inProgress;

        if (releaseTotal < 1) {
            Log(1, true) << "WARNING: Internal error in ProductsProgress::get_progress(): "
                         << "  num_total[rel]=" << releaseTotal << "  - percents not calculated";
            progress->percent = 0;
        } else if (releaseDone < 0) {
            Log(1, true) << "WARNING: Internal error in ProductsProgress::get_progress(): "
                         << "num_done[rel]=" << releaseDone << " - percent is negative, dropped";
            progress->percent = 0;
        } else {
            // Integer division truncates, so 4 * 100 / 6 gives 66.
            std::int64_t percent = releaseDone * 100 / releaseTotal;
            // This can happen only when set_progress was given stages above stageInstalled.
            if (percent > 100) {
                Log(3, true) << "DEBUG: ProductsProgress::get_progress(): percents too big- " << percent
                             << ", strip to 100";
                percent = 100;
            }
            progress->percent = static_cast<std::int32_t>(percent);
        }
    }
}
