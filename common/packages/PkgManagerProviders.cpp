// Provider choice: which of the packages that satisfy a requirement joins the
// necessary list, compared pairwise by cmpPriority (one name) or smartGravity
// (one criterion per level: necessary list, installed state, preferred names,
// trial, provide version and requirement count), and which requirements wait
// in the deferred list for a higher level.
#include "common/packages/PkgManager.h"

#include "common/Log.h"
#include "common/error.h"
#include "common/packages/DependencyLogical.h"
#include "common/packages/PkgManagerInternal.h"
#include "common/packages/Repository.h"
#include "common/packages/Source.h"

#include <algorithm>

using namespace pkgmanager;

namespace {

// The level whose criterion is the installed state of the two candidates.
constexpr int installedStateLevel = 2;

std::set<std::string>& preferredNames()
{
    // The set is allocated once and never destroyed. It is one set for the whole process, shared
    // by every resolver, trials included.
    static std::set<std::string>* const names = new std::set<std::string>;
    return *names;
}

// The first versioned relation among the package's provides that the requirement meets.
const DependencyLogical* satisfyingProvide(const DependencyPtr& dep, const Package* package)
{
    // Only provides that carry a version are considered, and the first one that intersects the
    // requirement, in provide order, is returned.
    for (const DependencyPtr& p : package->getProvides()) {
        const auto* logical = dynamic_cast<const DependencyLogical*>(p.get());
        if (logical && logical->getVersion() && dep->intersects(p)) return logical;
    }
    return nullptr;
}

}  // namespace

void PkgManager::setPreferredPackageNames(const std::set<std::string>& names)
{
    // The whole set is replaced, and every resolver sees the new names, including trials already
    // running.
    preferredNames() = names;
}

const std::set<std::string>& PkgManager::getPreferredPackageNames()
{
    return preferredNames();
}

void PkgManager::deferDependency(const DependencyPtr& dependency, const Package* repairs)
{
    for (const Deferred& listed : defferedList_) {
        // Deduplication is by name only. A later requirement with the same name is dropped even if
        // its version or its `repairs` package differs, and the first entry stays.
        if (listed.dependency->sameName(dependency)) {
            logLine(3) << *dependency << " is already in deffered list, skip";
            return;
        }
    }
    defferedList_.push_back({dependency, repairs});
}

bool PkgManager::selectBestResolvers(const DependencyPtr& dep, int level, bool force)
{
    const Trace trace(concat("selectBestResolvers: resolve '", *dep, "'"), trialDepth_);
    // `force` bypasses the set of resolved requirements. That set matches requirements by
    // `equals`, not by identity.
    if (!force && resolvedDependencies_.count(dep)) {
        logLine(3) << "selectBestResolvers: resolve '" << *dep << "': is already resolved, skipped.";
        return true;
    }
    const Package* owner = dep->getOwner();
    {
        const std::string& file = owner->getFileName();
        logLine(3) << "selectBestResolvers: resolve '" << *dep << "' from " << file << " ~"
                     << static_cast<char>(owner->getType()) << " on level " << level << ":";
    }

    // The matched provides of this repository's requires graph (rebuilt on
    // first use when stale), or the made-up requirement's own.
    std::vector<DependencyPtr> provides;
    const unsigned count = repository().matchedProvideCount(dep.get());
    for (unsigned i = 0; i < count; ++i)
        if (DependencyPtr p = repository().getMatchedProvide(dep.get(), i)) provides.push_back(p);

    // Blackness is computed once per candidate. The later non-quiet isBlack calls only write log
    // lines.
    std::vector<bool> black(provides.size());
    for (std::size_t i = 0; i < provides.size(); ++i) black[i] = isBlack(provides[i]->getOwner(), true);

    PackageList winners;
    bool live = false;
    // Each usable candidate is compared with every other usable one. It wins only when no
    // comparison rejects it. A tie without a rejection stops the whole selection for this level.
    for (std::size_t i = 0; i < provides.size(); ++i) {
        const Package* currBest = provides[i]->getOwner();
        if (black[i]) {
            isBlack(currBest, false);
            logLine(3) << " skip.";
            continue;
        }
        live = true;
        logLine(3) << "  currBest: " << currBest << " ~" << static_cast<char>(currBest->getType())
                     << " (provides '" << *provides[i] << "')";
        bool rejected = false;
        bool tie = false;
        for (std::size_t j = 0; j < provides.size() && !rejected; ++j) {
            if (j == i) continue;
            const Package* currTest = provides[j]->getOwner();
            if (black[j]) {
                isBlack(currTest, false);
                logLine(3) << " skip.";
                continue;
            }
            logLine(3) << "    currTest: " << currTest << " ~" << static_cast<char>(currTest->getType())
                         << " (provides '" << *provides[j] << "')";
            // One package matched through two of its provides keeps only its lower index. Example:
            // for the provides [A.x, B.y, A.z], the candidate at index 2 is rejected by index 0.
            if (currBest == currTest) {
                // One package matched twice (two of its provides): the first entry stands.
                if (i < j) continue;
                rejected = true;
                continue;
            }
            // Two candidates that no rule tells apart: the first in provide order stays.
            auto breakByIndex = [&](const char* prefix) {
                logLine(3) << prefix << (i < j ? "select" : "reject") << " currBest by index.";
                // The candidate with the lower index in provide order survives, and the other one
                // is rejected.
                if (i > j) rejected = true;
            };
            // Records of one name are told apart by cmpPriority at every level. smartGravity and
            // its level criteria only apply between different names.
            if (currBest->getName() == currTest->getName()) {
                const int r = cmpPriority(currBest, currTest);
                if (r > 0) continue;
                if (r < 0) {
                    rejected = true;
                    continue;
                }
                breakByIndex("      ");
            } else {
                const int r = smartGravity(dep, currBest, currTest, level);
                if (r > 0) {
                    logLine(3) << "      select currBest by smartGravity().";
                } else if (r < 0) {
                    logLine(3) << "      reject currBest by smartGravity().";
                    rejected = true;
                } else if (level >= installedStateLevel && isInstalled(currBest) && isInstalled(currTest)) {
                    // Either keeps the requirement satisfied without installing
                    // anything, so no level can make a better choice; undecided,
                    // it would black-list the package that needs it.
                    breakByIndex("      both are installed, ");
                } else {
                    logLine(3) << "      packages are equal on this level";
                    tie = true;
                }
            }
        }
        // Returning false here discards any winner found for earlier candidates, so nothing is
        // appended at this level.
        if (tie && !rejected) {
            logLine(3) << "selectBestResolvers: can't resolve '" << *dep << "' on this level (" << level << ")";
            return false;
        }
        if (!rejected) {
            logLine(3) << "  package " << currBest << " is scheduled for addition to necessaryList";
            // Every candidate that no comparison rejected is appended, each once.
            if (std::find(winners.begin(), winners.end(), currBest) == winners.end()) winners.push_back(currBest);
        }
    }

    if (!winners.empty()) {
        // The requirement is marked resolved before the winners are appended. It stays marked even
        // if an append throws.
        resolvedDependencies_.insert(dep);
        for (const Package* winner : winners) {
            try {
                appendNecessaryPackage(winner);
            } catch (const error&) {
                logLine(1) << "Could not add package " << winner << "to the list of required packages.";
                throw;
            }
        }
        return true;
    }
    // A made-up requirement that has no winner counts as satisfied.
    if (Dependency::isArtificial(dep->toString().c_str())) return true;
    // Without a single usable provider, the owner is black-listed and the call never returns. With
    // usable providers that all lost, the result is false.
    if (!live) blackListMasterAndThrowUnhappy(dep);
    return false;
}

void PkgManager::resolveDefferedDependencies()
{
    const Trace trace("resolveDefferedDependencies", trialDepth_);
    logLine(3) << "Resolve deffered dependencies.";
    // Levels form the outer loop, so every entry is tried at level 1 before any entry is tried at
    // level 2. A call decides at most one entry and then returns.
    for (int level = 1; level <= 5; ++level) {
        for (std::size_t i = 0; i < defferedList_.size(); ++i) {
            // The entry is copied, so it stays intact whatever happens to defferedList_ while it
            // is resolved.
            const Deferred entry = defferedList_[i];
            if (selectBestResolvers(entry.dependency, level, false)) {
                // The entry is searched for again by its requirement pointer, because its position
                // may have changed during the resolution.
                const auto at = std::find_if(defferedList_.begin(), defferedList_.end(), [&](const Deferred& listed) {
                    return listed.dependency == entry.dependency;
                });
                if (at != defferedList_.end()) defferedList_.erase(at);
                return;
            }
            // At level 5 the first entry that still fails ends the call with an error. Entries
            // after it are not tried.
            if (level == 5) {
                if (entry.repairs) failUndecidedRepair(entry);
                blackListMasterAndThrowUnhappy(entry.dependency);
            }
        }
    }
}

int PkgManager::cmpPriority(const Package* currBest, const Package* currTest) const
{
    const bool bestRequested = isRequested(currBest);
    const bool testRequested = isRequested(currTest);
    // Being requested outranks every other criterion. Example: a requested record beats an
    // unrequested one of any version.
    if (bestRequested != testRequested) {
        logLine(3) << (bestRequested ? "      select" : "      reject") << " currBest by cmpPriority (requested)";
        return bestRequested ? 1 : -1;
    }
    auto decide = [this](int r, const char* label) {
        logLine(3) << (r > 0 ? "      select" : "      reject") << label;
        return r;
    };
    // When either side is requested or of the build type, the version decides next, ahead of the
    // type order.
    if (bestRequested || currBest->getType() == Package::typeBuild || currTest->getType() == Package::typeBuild) {
        if (const int r = compareVersions(currBest, currTest)) return decide(r, " currBest by cmpPriority (requested version)");
    }

    if (currBest->getType() == Package::typeDummy) throw KW_INTERNAL_ERROR();
    if (currTest->getType() == Package::typeDummy) throw KW_INTERNAL_ERROR();
    if (currBest->getType() == Package::typePurge) throw KW_INTERNAL_ERROR();
    if (currTest->getType() == Package::typePurge) throw KW_INTERNAL_ERROR();
    if (currBest->getType() != currTest->getType()) {
        // The earlier kind in this list ranks higher. Example: 's' beats 'b'. If neither type is
        // in the list, the comparison falls through to the version.
        for (const char kind : {'s', 'b', 'r', 'u', 't'}) {
            if (currBest->getType() == kind) return decide(1, " currBest by cmpPriority (dir priority (1))");
            if (currTest->getType() == kind) return decide(-1, " currBest by cmpPriority (dir priority (1))");
        }
    }
    if (const int r = compareVersions(currBest, currTest)) return decide(r, " currBest by cmpPriority (version (2))");

    if (!sameArch(currBest, currTest)) {
        if (osArch_.empty()) throw error(3, 1, 1, 3) << "os_arch is not defined in packages resolver";
        // i386 is matched as i686. An exact match with the system architecture wins. Otherwise,
        // among two architectures starting with "i", the text that compares higher wins: for
        // example, i686 beats i586.
        const std::string a = osArch_ == "i386" ? std::string("i686") : osArch_;
        const std::string best = currBest->getArch();
        const std::string test = currTest->getArch();
        int r = 0;
        if (best == a) r = 1;
        else if (test == a) r = -1;
        else if (a != "powerpc" && best.compare(0, 1, "i") == 0 && test.compare(0, 1, "i") == 0)
            r = best < test ? -1 : (best > test ? 1 : 0);
        if (r) return decide(r, " currBest by cmpPriority (arch priority (3))");
    }

    const bool bestDownload = currBest->getSource() && currBest->getSource()->needsDownload();
    const bool testDownload = currTest->getSource() && currTest->getSource()->needsDownload();
    // A record whose source needs a download ranks above one whose source does not.
    if (bestDownload != testDownload) {
        logLine(3) << (bestDownload ? "      select currBest" : "      select currTest")
                     << " by cmpPriority (source downloadable)";
        return bestDownload ? 1 : -1;
    }
    return 0;
}

bool PkgManager::hasRemoverFor(const char* name) const
{
    for (const Package* item : *necessaryList_) {
        // Only remover records with an empty architecture count, and only their first obsolete
        // entry is compared with the name.
        if (!isRemover(item) || item->getArch()[0] != '\0') continue;
        const DependencyPtr first = item->getObsolete(0);
        if (first && first->toString() == name) return true;
    }
    return false;
}

bool PkgManager::conflictsWithSystemOrNecessary(const Package* package) const
{
    // Both directions of the repository's conflict index are asked. Only installed packages or
    // packages in the necessary list count.
    for (const Package* other : repository().getConflicts(package))
        if (isInstalled(other) || inNecessaryList(other)) return true;
    for (const Package* other : repository().getConflictedBy(package))
        if (isInstalled(other) || inNecessaryList(other)) return true;
    return false;
}

int PkgManager::unsatisfiedRequirements(const Package* package) const
{
    int count = 0;
    for (const DependencyPtr& req : package->getRequires()) {
        bool satisfied = false;
        const unsigned n = repository().matchedProvideCount(req.get());
        for (unsigned i = 0; i < n && !satisfied; ++i) {
            const DependencyPtr p = repository().getMatchedProvide(req.get(), i);
            // A requirement counts as satisfied when any matched provider is installed or already
            // in the necessary list.
            satisfied = p && (isInstalled(p->getOwner()) || inNecessaryList(p->getOwner()));
        }
        if (!satisfied) ++count;
    }
    return count;
}

int PkgManager::smartGravity(const DependencyPtr& dep, const Package* currBest, const Package* currTest, int level)
{
    const bool bestListed = nameInNecessaryList(currBest->getName());
    const bool testListed = nameInNecessaryList(currTest->getName());
    // Necessary-list membership is checked by name before any level criterion, so it decides on
    // every level, level 1 included.
    if (bestListed && !testListed) {
        logLine(3) << "      select currBest: it is already in necessaryList.";
        return 1;
    }
    if (testListed && !bestListed) {
        logLine(3) << "      reject currBest: currTest is already in necessaryList.";
        return -1;
    }
    auto say = [this](int r, const char* text) {
        logLine(3) << text;
        return r;
    };
    switch (level) {
    case 1:
        return 0;
    case installedStateLevel: {
        // A name with some installed version is preferred unless a remover in the necessary list
        // obsoletes it. An installed and obsoleted name loses instead.
        const bool bestInst = repository().findInstalled(currBest->getName()) != nullptr;
        const bool testInst = repository().findInstalled(currTest->getName()) != nullptr;
        const bool bestObs = hasRemoverFor(currBest->getName());
        const bool testObs = hasRemoverFor(currTest->getName());
        if (testInst && !bestInst && !testObs)
            return say(-1, "      reject currBest: currTest has some version already installed.");
        if (bestInst && !testInst && !bestObs)
            return say(1, "      select currBest: it has some version already installed.");
        if (testInst && testObs) return say(1, "      select currBest: currTest is obsoleted and installed.");
        if (bestInst && bestObs) return say(-1, "      reject currBest: currBest is obsoleted and installed.");
        const bool bestConflicts = conflictsWithSystemOrNecessary(currBest);
        const bool testConflicts = conflictsWithSystemOrNecessary(currTest);
        if (testConflicts && !bestConflicts)
            return say(1, "      select currBest: currTest conflicts with system or necessary package.");
        if (bestConflicts && !testConflicts)
            return say(-1, "      reject currBest: currBest conflicts with system or necessary package.");
        // The candidate that needs no further package wins when the other one needs any.
        const int bestMissing = unsatisfiedRequirements(currBest);
        const int testMissing = unsatisfiedRequirements(currTest);
        if (bestMissing == 0 && testMissing != 0)
            return say(1, "      select currBest: we can install it without any packages.");
        if (testMissing == 0 && bestMissing != 0)
            return say(-1, "      reject currBest: we can install currTest without any packages.");
        return 0;
    }
    case 3: {
        const auto& preferred = preferredNames();
        const bool best = preferred.count(currBest->getName()) != 0;
        const bool test = preferred.count(currTest->getName()) != 0;
        if (best && !test) return say(1, "      select currBest: it is a preferred package.");
        if (test && !best) return say(-1, "      reject currBest: currTest is a preferred package.");
        return 0;
    }
    case 4:
        return trialCompare(currBest, currTest);
    default:
        break;
    }
    // From level 5 on, a versioned logical requirement prefers the candidate with a versioned
    // provide that meets it. When both have one, the higher provide version wins.
    if (dynamic_cast<const DependencyLogical*>(dep.get())) {
        const DependencyLogical* best = satisfyingProvide(dep, currBest);
        const DependencyLogical* test = satisfyingProvide(dep, currTest);
        if (best && !test) return say(1, "      select currBest: satisfying logical provide has higher version.");
        if (test && !best)
            return say(-1, "      reject currBest: satisfying logical provide of currTest has higher version.");
        if (best && test) {
            const int r = best->getVersion()->compare(*test->getVersion());
            if (r) return r > 0 ? 1 : -1;
        }
    }
    // The candidate with fewer requirements wins. Example: 2 requirements beat 3.
    const std::size_t bestCount = currBest->getRequires().size();
    const std::size_t testCount = currTest->getRequires().size();
    if (bestCount < testCount) return say(1, "      select currBest: currTest has more dependencies.");
    if (bestCount > testCount) return say(-1, "      reject currBest: currTest has less dependencies.");
    return 0;
}
