// Trial resolutions: how two choices are tried on copies of the necessary list
// and the repository, how deep trials may nest, and which outcome is better
// (no dependencies error, fewer removals, fewer new packages).
#include "common/packages/PkgManager.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Progress.h"
#include "common/error.h"
#include "common/packages/PkgManagerInternal.h"
#include "common/packages/Repository.h"

#include <algorithm>

using namespace pkgmanager;

void PkgManager::findNecessaryPackages(bool onlyLast)
{
    const Trace trace("findNecessaryPackages", trialDepth_);
    if (necessaryList_->empty()) throw error(3, 0, 0, 2) << "start packages list for resolver is empty";
    logLine(2) << "PkgManager: start resolving packages";

    // One pass per black-listing at most, and never more than the cap: the
    // black list only grows, but a large repository must not mean unbounded work.
    const std::size_t records = repository().getPackages().size();
    // The cap is at least three passes and at most maxPasses; e.g. a repository of two records
    // still gets three passes if maxPasses allows.
    const int passLimit = static_cast<int>(std::min<std::size_t>(maxPasses, std::max<std::size_t>(3, records)));
    int passCount = 0;
    const Package* predicted = nullptr;
    bool firstPass = true;
    for (;;) {
        try {
            Progress::checkTermination();
            logLine(2) << "findNecessaryPackages(): start pass " << passCount;
            std::size_t index = 0;
            // Only the first pass may start at the last entry, the package under trial; later
            // passes start from the restored list at zero.
            if (firstPass && onlyLast) {
                index = necessaryList_->size() - 1;
                predicted = (*necessaryList_)[index];
            }
            firstPass = false;
            for (;;) {
                // The list grows while it is walked, so size is read again on each step; after
                // deferred requirements are resolved the walk resumes where it stopped.
                for (; index < necessaryList_->size(); ++index) findRequiredFor((*necessaryList_)[index]);
                if (defferedList_.empty()) break;
                resolveDefferedDependencies();
            }
            logLine(2) << "=== Package resolving sucessfuly ends ===";
            logNecessaryList(2);
            return;
        } catch (const unhappy&) {
            logLine(1) << "Unhappy caught; try to resolve again.";
        }
        *necessaryList_ = startList_;
        if (predicted) {
            bool present = false;
            // The predicted package came from the list this resolver was given and may be missing
            // from startList_, so it is appended unless an entry with the same name, version and
            // arch is there.
            for (const Package* item : *necessaryList_) present = present || sameNameVersionArch(item, predicted);
            if (!present) necessaryList_->push_back(predicted);
        }
        defferedList_.clear();
        resolvedDependencies_.clear();
        // Once the package under trial is black, further passes cannot bring it in, so the trial
        // fails with a class 5 error.
        if (predicted && isBlack(predicted, true)) {
            logLine(2) << "Can't find solution with predictionally for package " << predicted
                         << ": it was added to blacklist";
            throw error(5, 1, 1, 3) << Messages::get("err_deps_nochance");
        }
        ++passCount;
        if (passCount >= passLimit) {
            logLine(1) << "passCount is reached passLimit";
            throw error(5, 1, 1, 3) << Messages::get("err_bad_deps");
        }
    }
}

std::unique_ptr<PkgManager> PkgManager::makeTrial(PackageList* necessaryList) const
{
    // Trials start trials of their own (their deferred requirements reach the
    // trial level); the cap keeps the nesting, and so the work, bounded.
    if (trialDepth_ >= maxTrialDepth) {
        logLine(1) << "Trial resolution depth limit (" << maxTrialDepth << ") is reached";
        throw error(5, 1, 1, 3) << Messages::get("err_bad_deps");
    }
    // The trial shares the parent's repository until ownRepository copies it on its first edit,
    // and gets its own copy of the black list, so its black-listing does not reach the parent.
    auto trial = std::make_unique<PkgManager>(*repository_, necessaryList, flags_);
    trial->blackList_ = blackList_;
    trial->osArch_ = osArch_;
    trial->trial_ = true;
    trial->trialDepth_ = trialDepth_ + 1;
    return trial;
}

PkgManager::Statistics PkgManager::runTrial(bool onlyLast)
{
    findNecessaryPackages(onlyLast);
    return countStatistics();
}

void PkgManager::ownRepository()
{
    // Only trials copy, and only once; a non-trial resolver edits its repository in place.
    if (!trial_ || ownCopy_) return;
    ownCopy_ = std::make_unique<Repository>(*repository_, Repository::trialCopy);
    repository_ = ownCopy_.get();
}

// Returns 1 to keep currBest, -1 to prefer currTest, 0 for a tie. Each branch resolves a copy of
// the necessary list with its candidate appended, starting from that candidate; errors of any
// class other than 5 pass through.
int PkgManager::trialCompare(const Package* currBest, const Package* currTest)
{
    struct Branch {
        const Package* added;
        bool failed = false;
        Statistics stats;
    };
    Branch branches[2] = {{currBest, false, {}}, {currTest, false, {}}};
    for (Branch& branch : branches) {
        PackageList list = *necessaryList_;
        list.push_back(branch.added);
        try {
            std::unique_ptr<PkgManager> trial = makeTrial(&list);
            branch.stats = trial->runTrial(true);
        } catch (const error& e) {
            if (e.errorClass() != 5) throw;
            branch.failed = true;
        }
        // A failing currBest branch decides at once, whatever the other would do.
        if (branch.failed) break;
    }
    if (branches[0].failed) {
        logLine(3) << "      reject currBest by resolving of branch error.";
        return -1;
    }
    if (branches[1].failed) {
        logLine(3) << "      select currBest by resolving of currTest branch error.";
        return 1;
    }
    const Statistics& best = branches[0].stats;
    const Statistics& test = branches[1].stats;
    // Removals decide first; e.g. best with 0 removals and 3 new packages against test with 1
    // removal and 0 new gives 1.
    if (best.removals < test.removals) {
        logLine(3) << "      select currBest: less packages to remove.";
        return 1;
    }
    if (best.removals > test.removals) {
        logLine(3) << "      reject currBest: more packages to remove.";
        return -1;
    }
    // Only osNew is compared here; build packages do not affect the choice.
    if (best.osNew < test.osNew) {
        logLine(3) << "      select currBest: less packages to install.";
        return 1;
    }
    if (best.osNew > test.osNew) {
        logLine(3) << "      reject currBest: more packages to install.";
        return -1;
    }
    return 0;
}

PkgManager::Statistics PkgManager::countStatistics() const
{
    Statistics stats;
    for (const Package* item : *necessaryList_) {
        // Installed items and updates of an installed name add nothing new; removers are counted
        // as removals.
        if (isInstalled(item)) continue;
        if (isRemover(item)) {
            ++stats.removals;
            continue;
        }
        const bool installedName = repository().findInstalled(item->getName()) != nullptr;
        if (installedName) continue;
        // Items of other types are counted neither in osNew nor in buildNew.
        if (item->getType() == Package::typeUpdates) ++stats.osNew;
        if (item->getType() == Package::typeBuild) ++stats.buildNew;
    }
    stats.totalNew = stats.buildNew + stats.osNew;
    return stats;
}

int PkgManager::selectBlackByTrials(const Package* p1, const Package* p2, const ReasonPtr& reason)
{
    // A trial resolves what this resolver is asked for: its start list and,
    // when that is empty (as at the install step), the requested packages.
    PackageList start = startList_;
    // Requested packages are added by pointer, skipping those already in the start list.
    for (const Package* p : requestedPackages_)
        if (std::find(start.begin(), start.end(), p) == start.end()) start.push_back(p);

    struct Branch {
        const Package* black;
        const char* name;
        bool failed = false;
        Statistics stats;
    };
    // Branch a black-lists p2 and so resolves with p1, branch b the reverse. The result is 2 when
    // both fail, 1 when keeping p1 is better (b fails, fewer removals, or fewer new packages),
    // otherwise 0.
    Branch branches[2] = {{p2, "fake1", false, {}}, {p1, "fake2", false, {}}};
    for (Branch& branch : branches) {
        // With an empty start list neither branch runs or fails, both counts stay zero, and the
        // choice falls to the sequence comparison.
        if (start.empty()) break;
        PackageList list = start;
        try {
            std::unique_ptr<PkgManager> trial = makeTrial(&list);
            trial->addBlackPackage(branch.black, reason);
            // A full resolution from the start list, not only the last entry.
            branch.stats = trial->runTrial(false);
        } catch (const error& e) {
            if (e.errorClass() != 5) throw;
            branch.failed = true;
            logLine(3) << "Resolving " << branch.name << " ends with error: " << e.text();
        }
    }
    const Branch& a = branches[0];
    const Branch& b = branches[1];
    if (a.failed && b.failed) {
        logLine(2) << "selectBlackPackage: both branch of resolving ends with error";
        return 2;
    }
    if (a.failed || b.failed) {
        logLine(2) << "  selectBlackPackage: resolving with " << (a.failed ? p1 : p2) << " ends with error.";
        return a.failed ? 0 : 1;
    }
    if (a.stats.removals != b.stats.removals) {
        const bool fewerA = a.stats.removals < b.stats.removals;
        logLine(2) << "  selectBlackPackage: with " << (fewerA ? p1 : p2) << " less packages to remove.";
        return fewerA ? 1 : 0;
    }
    if (a.stats.totalNew != b.stats.totalNew) {
        const bool moreA = a.stats.totalNew > b.stats.totalNew;
        logLine(2) << "  selectBlackPackage: with " << (moreA ? p1 : p2) << " great packages to install.";
        return moreA ? 0 : 1;
    }
    logLine(2) << "  selectBlackPackage: compare by index.";
    // Ties favour keeping the package with the larger sequence number, black-listing the other.
    return p1->getSequence() > p2->getSequence() ? 1 : 0;
}
