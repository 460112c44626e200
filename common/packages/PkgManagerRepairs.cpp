// Installed-system checks and their repairs: what installing a package does to
// the installed packages (an older version that others need, obsoleted or
// conflicting packages, a second architecture), and which repair keeps them
// working: the other architecture, an upgrade, another provider, an obsoleter,
// and failing those their removal or an error.
#include "common/packages/PkgManager.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"
#include "common/packages/DependencyLogical.h"
#include "common/packages/PkgManagerInternal.h"
#include "common/packages/Repository.h"

#include <set>
#include <unordered_set>

using namespace pkgmanager;

namespace {

// Installed-system warnings already written in this process.
struct Reported {
    // Keyed by the text of the unresolved dependency, so the same dependency reached through
    // another older version or another requirer is logged only once.
    std::unordered_set<std::string> hardwired;
    // Keyed by the dependency text as well, one warning for each unresolved obsoleted requirement.
    std::unordered_set<std::string> obsoletes;
    // Keyed by the installed package's name instead, so a conflict found from either direction
    // (findConflicts or findBackConflicts) is logged once per package.
    std::unordered_set<std::string> conflicts;
};

// Allocated once and never deleted, so the sets live for the whole process; only
// resetReportedWarnings empties them.
Reported& reported()
{
    static Reported* const sets = new Reported;
    return *sets;
}

// True the first time the text is reported.
bool firstReport(std::unordered_set<std::string>& set, const std::string& text)
{
    // insert's second member is false when the text is already in the set, so a repeated warning
    // returns false and its log line is skipped.
    return set.insert(text).second;
}

}  // namespace

void PkgManager::resetReportedWarnings()
{
    // Assigning a fresh Reported empties all three sets at once, so each warning can be logged
    // again afterwards.
    reported() = Reported();
}

bool PkgManager::archMatches(const std::string& a, const std::string& b)
{
    // Apart from equal strings, two four-character names of the form i?86 match and their second
    // character is not compared: "i386" matches "i686", but "x86_64" matches only itself.
    if (a == b) return true;
    return a.size() == 4 && b.size() == 4 && a[0] == 'i' && b[0] == 'i' && a[2] == '8' && b[2] == '8' &&
           a[3] == '6' && b[3] == '6';
}

// Keeps the highest version strictly above pkg among the non-black records of the same name. A tie
// never replaces the best (>0), so null means nothing newer; the architecture is not compared.
const Package* PkgManager::findNewerNonBlackPackage(const Package* pkg) const
{
    logLine(3) << "findNewerNonBlackPackage: for " << pkg;
    const Package* best = pkg;
    for (const Package* candidate : repository().findByName(pkg->getName()))
        if (!isBlack(candidate, false) && compareVersions(candidate, best) > 0) best = candidate;
    return best == pkg ? nullptr : best;
}

bool PkgManager::scheduleSolution(const DependencyPtr& solution, const Package* repairs)
{
    // No candidates means no repair, and callers go on to their next kind of repair.
    if (solution->matchedProvideCount() == 0) return false;
    // A repair that selectBestResolvers cannot settle at this level is deferred for the package it
    // repairs and still counts as scheduled, so the caller returns true.
    if (!selectBestResolvers(solution, level_, true)) deferDependency(solution, repairs);
    return true;
}

void PkgManager::failUndecidedRepair(const Deferred& entry)
{
    // The rule for a requirement undecided at the last level stands: its
    // master goes on the black list and the attempt starts again. Once that
    // cannot change anything (a made-up master, or one black already), the
    // repair is left undone, and that must not pass in silence.
    const Package* master = entry.dependency->getOwner();
    if (master->getType() != Package::typeDummy && !isBlack(master, true))
        blackListMasterAndThrowUnhappy(entry.dependency);
    logLine(1) << "Undecided repair: no single solution for '" << *entry.dependency << "' of " << entry.repairs
                 << " is better than the others";
    // Class 5 is the class that trialCompare and selectBlackByTrials catch to mark a trial branch
    // as failed; any other class passes through them.
    error failure(5, 1, 1, 2);
    failure << "Can't find solution for '" << textOf(*entry.dependency) << "' of " << concat(entry.repairs) << ".";
    // The second level adds the localized bad-package message naming the packages this repair was
    // for.
    failure.addLevel(5, 1, 1, 2) << (Messages::format("err_deps_badpkg") % concat(entry.repairs));
    throw failure;
}

void PkgManager::findHardwired(const Package* pkg)
{
    logLine(3) << "  find indirect hardwired dependencies for " << pkg;
    const Repository::Records same = repository().findByName(pkg->getName());
    for (const Package* r : same) {
        // Only installed versions older than pkg and of a matching architecture are checked; e.g.
        // installing foo-2.0 i686 over an installed foo-1.0 i386 qualifies, while an installed
        // foo-2.0 does not.
        if (!isInstalled(r) || compareVersions(r, pkg) >= 0 || !archMatches(r->getArch(), pkg->getArch())) continue;
        bool any = false;
        const Repository::Records requirers = repository().getRequirers(r);
        for (const Package* k : requirers) {
            if (!isInstalled(k)) continue;
            any = true;
            // Each installed requirer of the old version is checked against the new one.
            checkHardwired(pkg, r, k);
        }
        if (!any) logLine(2) << "  No packages that requires older version, skipped";
    }
}

// For each requirement of requirer that old satisfies and newPkg does not, tries in order: newPkg
// in another architecture, upgrading the requirer, another provider, an obsoleter of the requirer,
// and finally removal. A successful repair returns and leaves the requirer's remaining
// requirements unchecked; removal does not return, so the loop goes on.
void PkgManager::checkHardwired(const Package* newPkg, const Package* old, const Package* requirer)
{
    // A copy: a repair may reach a trial whose repository resolves requirements
    // anew, and that may edit a record's list.
    const std::vector<DependencyPtr> requires = requirer->getRequires();
    for (const DependencyPtr& d : requires) {
        // Requirements the old version never met, or the new one still meets, lose nothing in the
        // upgrade.
        if (!old->anyProvide(*d) || newPkg->anyProvide(*d)) continue;
        logLine(3) << "Hardwired package detected: dependency '" << *d << "' of package " << requirer
                     << " is resolved by old " << old << " but not resolved by necessary " << newPkg;
        if (archModeSolution(d, newPkg)) return;
        if (const Package* newer = findNewerNonBlackPackage(requirer)) {
            logLine(3) << "  newer non-blacklisted found: " << newer;
            bool accepts = true;
            // The newer requirer is accepted unless one of its requirements is left without an
            // acceptable provider.
            for (const DependencyPtr& req : newer->getRequires()) {
                bool refuses = true;
                // With no matched provides at all, refuses stays true and the newer requirer is
                // rejected.
                const unsigned count = repository().matchedProvideCount(req.get());
                for (unsigned i = 0; i < count && refuses; ++i) {
                    const DependencyPtr p = repository().getMatchedProvide(req.get(), i);
                    // Black providers count neither for nor against.
                    if (!p || isBlack(p->getOwner(), true)) continue;
                    // A provider is acceptable when it is newPkg itself or its text differs from
                    // newPkg's name; e.g. if the only match is an older record of the same name
                    // providing exactly that name, the requirement still refuses.
                    if (p->getOwner() == newPkg || p->toString() != newPkg->getName()) refuses = false;
                }
                if (refuses) {
                    accepts = false;
                    break;
                }
            }
            if (accepts && upgradeModeSolution(newer)) return;
        }
        // Replacement is tried before the obsoleter here; findObsoletes tries them the other way
        // round.
        if (replaceModeSolution(d, old, newPkg) || obsoleteModeSolution(requirer)) return;
        if (firstReport(reported().hardwired, textOf(*d)))
            logLine(2) << "Unresolved dependency: necessary package " << newPkg << " has older version " << old
                         << ". After upgrade we will have unresolved dependency '" << *d << "' of package "
                         << requirer << ", add to removable list " << requirer->getName();
        // Throws when removing packages is not allowed, which ends this check.
        removeModeSolution(requirer);
    }
}

// True when some matched provider of package's requirements is `only` itself and every non-null
// provider has only's name, version and arch. A single other provider gives false at once, and a
// package with no matched providers gives false.
bool PkgManager::dependsOnlyOn(const Package* package, const Package* only) const
{
    bool some = false;
    for (const DependencyPtr& req : package->getRequires()) {
        const unsigned count = repository().matchedProvideCount(req.get());
        for (unsigned i = 0; i < count; ++i) {
            const DependencyPtr p = repository().getMatchedProvide(req.get(), i);
            if (!p) continue;
            if (p->getOwner() == only) some = true;
            if (!sameNameVersionArch(p->getOwner(), only)) return false;
        }
    }
    return some;
}

void PkgManager::findObsoletes(const Package* pkg)
{
    logLine(3) << "  find indirect obsoletes dependency for " << pkg;
    // Installed packages that pkg obsoletes lose their providers once pkg is installed; each of
    // their installed requirers is checked.
    const Repository::Records obsoleted = repository().getObsoletedBy(pkg);
    if (obsoleted.empty()) logLine(3) << "    this package have no obsoletes";
    for (const Package* r : obsoleted) {
        if (!isInstalled(r)) {
            logLine(3) << "    skip not system " << r;
            continue;
        }
        logLine(3) << "    fix all requires for " << r;
        const Repository::Records requirers = repository().getRequirers(r);
        for (const Package* f : requirers) {
            if (!isInstalled(f)) continue;
            const std::vector<DependencyPtr> requires = f->getRequires();
            for (const DependencyPtr& d : requires) {
                // Only requirements the obsoleted package actually satisfies need a repair.
                if (!d->isSatisfiedBy(r)) continue;
                bool satisfied = false;
                for (const DependencyPtr& p : repository().getProviders(d)) {
                    const Package* owner = p->getOwner();
                    // Another provider already in the necessary list keeps the requirement met
                    // after r is gone.
                    if (owner != r && d->isSatisfiedBy(owner) && inNecessaryList(owner)) {
                        satisfied = true;
                        break;
                    }
                }
                if (satisfied) continue;
                bool obsoleterListed = false;
                // A non-installed obsoleter of f in the necessary list will replace f, so f's
                // requirements no longer matter; installed obsoleters are only logged. The loop
                // does not stop early, so every listed obsoleter is logged.
                for (const Package* o : repository().getObsoleters(f)) {
                    if (!inNecessaryList(o)) continue;
                    if (isInstalled(o)) {
                        logLine(3) << " [skip-system]" << o;
                    } else {
                        logLine(3) << "      There is obsoleter " << o << " for " << f << " in necessaryList";
                        obsoleterListed = true;
                    }
                }
                if (obsoleterListed) {
                    logLine(3) << "      so no need to fix " << f;
                    continue;
                }
                logLine(3) << "      fix obsoleted requires '" << *d << "' from " << f;
                const Package* newer = findNewerNonBlackPackage(f);
                // A newer f that relies only on r would lose its providers too, since pkg
                // obsoletes r, so upgrading to it is not tried.
                if (newer && !dependsOnlyOn(newer, r)) {
                    logLine(2) << "We also need to install " << newer << " because " << pkg << " obsoletes " << r
                                 << " which is needed for " << f;
                    if (upgradeModeSolution(newer)) continue;
                }
                // The obsoleter of f is tried before another provider for d, unlike
                // checkHardwired.
                if (obsoleteModeSolution(f) || replaceModeSolution(d, r, pkg)) continue;
                if (firstReport(reported().obsoletes, textOf(*d)))
                    logLine(2) << "Unresolved obsoletes: necessary package " << pkg << " obsoletes package " << r
                                 << ". After installation of necessary package we will have the dependency '" << *d
                                 << "' of package " << f << " unresolved, add to removable " << f->getName();
                // Last resort; throws when removing packages is not allowed.
                removeModeSolution(f);
            }
        }
    }
}

void PkgManager::findConflicts(const Package* pkg)
{
    logLine(3) << "  find indirect conflicts dependency for " << pkg;
    const Repository::Records conflicts = repository().getConflicts(pkg);
    // Conflicts that pkg declares against installed packages.
    for (const Package* r : conflicts) {
        if (!isInstalled(r)) continue;
        logLine(3) << "Found conflict with " << r;
        repairConflict(pkg, r, false);
    }
}

void PkgManager::findBackConflicts(const Package* pkg)
{
    logLine(3) << "  find indirect back conflicts for " << pkg;
    // The reverse index: installed packages that declare a conflict against pkg.
    const Repository::Records conflicts = repository().getConflictedBy(pkg);
    for (const Package* r : conflicts)
        if (isInstalled(r)) repairConflict(pkg, r, true);
}

void PkgManager::repairConflict(const Package* pkg, const Package* installed, bool back)
{
    // The conflict index points one way, and a newer version may keep the
    // conflict from either side: it is a repair only when neither conflicts.
    if (const Package* newer = findNewerNonBlackPackage(installed)) {
        // Upgrading is a repair only when the newer version neither conflicts with pkg nor is
        // conflicted by it.
        if (conflictEitherWay(pkg, newer))
            logLine(3) << "  newer " << newer << " still conflicts with " << pkg << ", no upgrade solution";
        else if (upgradeModeSolution(newer))
            return;
    }
    if (obsoleteModeSolution(installed)) return;
    const char* name = installed->getName();
    // Keyed by package name so both directions share one warning per installed package.
    if (firstReport(reported().conflicts, name)) {
        if (back)
            logLine(2) << "Unresolved conflict: the other package " << installed << " conflicts with necessary package "
                         << pkg << ". There is no upgrade or obsoleter solution," << " add to removable list " << name;
        else
            logLine(2) << "Unresolved conflict: necessary package " << pkg << " conflicts with " << installed
                         << ". There is no upgrade solution or obsoleter for " << name << ", adding to removable list "
                         << name;
    }
    removeModeSolution(installed);
}

void PkgManager::findOtherArch(const Package* pkg)
{
    logLine(3) << "  find indirect arch deps for " << pkg;
    // Collects the architectures of installed older versions that differ from pkg's; e.g.
    // installing foo-2.0 x86_64 over an installed foo-1.0 i686 gives {"i686"}.
    std::set<std::string> arches;
    const Repository::Records same = repository().findByName(pkg->getName());
    for (const Package* r : same)
        if (isInstalled(r) && compareVersions(r, pkg) < 0 && !sameArch(r, pkg)) arches.insert(r->getArch());
    if (arches.empty()) return;
    for (const Package* r : same)
        if (!isBlack(r, true) && compareVersions(r, pkg) == 0 && arches.count(r->getArch()))
            appendNecessaryPackage(r);
}

bool PkgManager::upgradeModeSolution(const Package* newer)
{
    const Repository::Records same = repository().findByName(newer->getName());
    if (same.empty()) return false;
    logLine(3) << "Upgrade mode solution: select from packages:";
    // The text reads as ">= version", but the matched provides added below are only non-black
    // records of exactly newer's version, in any architecture.
    const std::string text =
        concat(newer->getName(), " >= ", newer->getVersion().toString(), " for upgrade_mode_solution");
    const DependencyPtr solution = std::make_shared<DependencyLogical>(text.c_str(), nullptr);
    for (const Package* r : same) {
        if (isBlack(r, false)) continue;
        logLine(3) << " " << r;
        if (compareVersions(r, newer) == 0) solution->addMatchedProvide(r->selfProvide());
    }
    const Package* installed = repository().findInstalled(newer->getName());
    // Deferral is recorded for the installed package being upgraded when there is one, otherwise
    // for newer itself.
    return scheduleSolution(solution, installed ? installed : newer);
}

bool PkgManager::archModeSolution(const DependencyPtr& d, const Package* newPkg)
{
    // Candidates are providers of d with newPkg's name and version in another architecture, the
    // other architecture of the necessary package.
    const std::string text = concat(*d, " of ", newPkg, " for arch_mode_solution");
    const DependencyPtr solution = std::make_shared<DependencyLogical>(text.c_str(), nullptr);
    const unsigned count = repository().matchedProvideCount(d.get());
    for (unsigned i = 0; i < count; ++i) {
        const DependencyPtr p = repository().getMatchedProvide(d.get(), i);
        if (!p) continue;
        const Package* c = p->getOwner();
        if (isBlack(c, true) || c->getName() != newPkg->getName() || compareVersions(c, newPkg) != 0 ||
            sameArch(c, newPkg))
            continue;
        solution->addMatchedProvide(p);
    }
    // Deferred on behalf of the requirer that owns d.
    return scheduleSolution(solution, d->getOwner());
}

bool PkgManager::replaceModeSolution(const DependencyPtr& d, const Package* old, const Package* newPkg)
{
    logLine(3) << "   try search replace mode solution. select from:";
    const DependencyPtr solution = d->clone();
    const unsigned count = repository().matchedProvideCount(d.get());
    for (unsigned i = 0; i < count; ++i) {
        const DependencyPtr p = repository().getMatchedProvide(d.get(), i);
        if (!p) continue;
        const Package* c = p->getOwner();
        if (isBlack(c, true)) continue;
        bool candidate = true;
        // Same-named providers are kept only as newPkg's version in another architecture or as a
        // version newer than old with a matching architecture; e.g. with old foo-1.0 i686 and
        // newPkg foo-2.0 i686, foo-1.5 i586 and foo-2.0 x86_64 qualify but foo-1.0 i686 does not.
        // Providers under other names are always kept unless black.
        if (c->getName() == old->getName())
            candidate = (compareVersions(c, newPkg) == 0 && !sameArch(c, newPkg)) ||
                        (compareVersions(c, old) > 0 && archMatches(c->getArch(), old->getArch()));
        if (!candidate) continue;
        logLine(3) << "    " << c << " (provides '" << *p << "')";
        solution->addMatchedProvide(p);
    }
    if (solution->matchedProvideCount() == 0) {
        logLine(3) << "<nothing>, return false";
        return false;
    }
    return scheduleSolution(solution, d->getOwner());
}

bool PkgManager::obsoleteModeSolution(const Package* pkg)
{
    logLine(3) << "   try obsoleteModeSolution, select from:";
    const Repository::Records obsoleters = repository().getObsoleters(pkg);
    if (obsoleters.empty()) {
        logLine(3) << "<nothing>, return false";
        return false;
    }
    const std::string text = concat("obsolete_mode_solution for ", pkg->getName());
    const DependencyPtr solution = std::make_shared<DependencyLogical>(text.c_str(), nullptr);
    bool usable = false;
    // Installed obsoleters are skipped: they are already on the system and pkg remains with them.
    for (const Package* d : obsoleters) {
        if (isBlack(d, false)) continue;
        if (isInstalled(d)) {
            logLine(3) << " [skip_system]" << d;
            continue;
        }
        logLine(3) << "  " << d;
        // Set for any usable obsoleter, even one whose obsoletes entries do not match pkg; then
        // nothing may be added and scheduleSolution returns false.
        usable = true;
        // Only the first obsoletes entry that pkg satisfies is added for each obsoleter.
        for (const DependencyPtr& o : d->getObsoletes()) {
            if (o->isSatisfiedBy(pkg)) {
                solution->addMatchedProvide(o);
                break;
            }
        }
    }
    if (!usable) {
        logLine(3) << "   obsoleteModeSolution- none obsoleters found, false.";
        return false;
    }
    logLine(3) << " with selectBestResolvers.";
    return scheduleSolution(solution, pkg);
}

void PkgManager::removeModeSolution(const Package* pkg)
{
    // Without removePackagesTree, any removal is an error of class 5, so in a trial the branch
    // fails instead of removing packages.
    if (!flags_.removePackagesTree)
        throw error(5, 1, 1, 2) << (Messages::format("err_deps_badpkg") % concat(pkg));
    // A requested package is never turned into a remover, and this returns without error.
    if (isRequested(pkg)) return;
    addRemover(pkg->getName());
}

void PkgManager::addRemover(const std::string& name)
{
    try {
        // In a trial the remover record must go into its own repository copy, not into the
        // repository it shares with its parent.
        ownRepository();
        const Package* remover = repository().addRemoverFor(name, std::string());
        appendNecessaryPackage(remover);
    } catch (const error&) {
        logLine(1) << "Could not create remover for " << name;
        throw;
    }
}
