// The black list and its reasons: which packages the resolution must no longer
// use (a package, its twins of the same name, version and architecture, and the
// packages left without a provider), when that ends the resolution with an
// error naming a requested package, which of two conflicting packages goes, and
// how the log explains a black-listed package.
#include "common/packages/PkgManager.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"
#include "common/packages/DependencyFile.h"
#include "common/packages/PkgManagerInternal.h"
#include "common/packages/Repository.h"

#include <algorithm>
#include <sstream>

using namespace pkgmanager;

// A package counts as black when the black list holds it or when its record is of the purge type.
// `quiet` only silences the log lines and never changes the result.
bool PkgManager::isBlack(const Package* pkg, bool quiet) const
{
    if (blackList_.count(pkg)) {
        if (!quiet) logLine(3) << " [black blacklisted] " << pkg;
        return true;
    }
    if (pkg->getType() == Package::typePurge) {
        if (!quiet) logLine(3) << " [black REMOVED] " << pkg;
        return true;
    }
    // The repository's unresolved-requirement mark is only logged here. It does not make the
    // package black, so the call still returns false.
    if (!quiet && repository().getUnresolvedRequire(pkg))
        logLine(3) << " [error: non black but unresolved] " << pkg;
    return false;
}

void PkgManager::appendBlackPackage(const Package* pkg, const ReasonPtr& reason)
{
    const Trace trace(concat("appendBlackPackage ", pkg), trialDepth_);
    // An already black package returns without throwing `unhappy`, so the caller's attempt goes
    // on. Every other path through this method ends in a throw.
    if (isBlack(pkg, true)) {
        logLine(3) << " DEBUG: something wrong happened. " << pkg << " is already in black list!";
        return;
    }
    // newBlacks is a worklist ordered by sequence number, and the loop always takes its first
    // entry. Example: A goes black, and B requires something only A and A's twins provide. B is
    // then queued with a ReasonUnresolved for that requirement, and B's own requirers are checked
    // once B is taken.
    BlackList newBlacks;
    blackSamePackages(newBlacks, pkg, reason);
    for (const auto& entry : newBlacks)
        if (entry.first != pkg) logLine(2) << "Black list package " << entry.first << " too (same name,ver,arch)";

    while (!newBlacks.empty()) {
        const Package* e = newBlacks.begin()->first;
        const ReasonPtr r = newBlacks.begin()->second;
        logLine(2) << "Migrating " << e << " to blacklist ";
        // addBlackPackage skips a package that is already black. A package queued twice therefore
        // keeps the reason stored first.
        addBlackPackage(e, r);
        newBlacks.erase(newBlacks.begin());
        // Copied: the requirers' list belongs to the repository's index.
        const Repository::Records requirers = repository().getRequirers(e);
        for (const Package* x : requirers) {
            for (const DependencyPtr& d : x->getRequires()) {
                // Only the requirements that e satisfies can lose their provider, so the rest of
                // x's requirements are skipped.
                if (!d->isSatisfiedBy(e)) continue;
                bool stillSatisfied = false;
                const unsigned count = repository().matchedProvideCount(d.get());
                for (unsigned i = 0; i < count && !stillSatisfied; ++i) {
                    const DependencyPtr p = repository().getMatchedProvide(d.get(), i);
                    if (!p) continue;
                    const Package* owner = p->getOwner();
                    // Twins of e are treated as gone even before they are taken from the worklist,
                    // because blackSamePackages has queued them all.
                    if (isBlack(owner, true) || sameNameVersionArch(owner, e)) continue;
                    stillSatisfied = true;
                }
                if (stillSatisfied || isBlack(x, true)) continue;
                logLine(2) << "Add package " << x << " to black list"
                             << " because its dependency '" << *d << "' resolved only by black-listed package " << e
                             << ".";
                // Assigning by key overwrites: if x loses two requirements in this loop, the later
                // requirement becomes its reason.
                newBlacks[x] = std::make_shared<ReasonUnresolved>(d);
            }
        }
    }
    // The necessary list was built while these packages were still usable, so the attempt is void
    // and the caller must start again.
    logLine(2) << "appendBlackPackage: throw unhappy exception";
    logNecessaryList(3);
    throw unhappy();
}

void PkgManager::blackSamePackages(BlackList& newBlacks, const Package* pkg, const ReasonPtr& reason)
{
    const Trace trace(concat("blackSamePackages for ", pkg), trialDepth_);
    {
        const std::string why = concat(*reason);
        logLine(3) << "DEBUG: blackSamePackages " << pkg << " because \"" << why << "\"";
    }
    // Twins are found by name in the repository and then narrowed to an equal version and the same
    // architecture text. The package itself is among them.
    const Repository::Records same = repository().findByName(pkg->getName());
    PackageList twins(same.begin(), same.end());
    // A record the repository does not list (a trial's own) is its own twin.
    if (std::find(twins.begin(), twins.end(), pkg) == twins.end()) twins.push_back(pkg);
    for (const Package* g : twins) {
        if (!sameNameVersionArch(g, pkg)) continue;
        if (newBlacks.count(g)) {
            logLine(3) << "it is already in newBlacks list, skipping.";
            continue;
        }
        if (isBlack(g, false)) {
            logLine(3) << "it is already in blackList, skipping.";
            continue;
        }
        // For an unresolved reason, each twin gets its own requirement object equal to the
        // original. A twin that lacks such a requirement is not queued.
        if (const auto* unresolved = dynamic_cast<const ReasonUnresolved*>(reason.get())) {
            logLine(3) << "Debug: PkgManager::blackSamePackages: find " << *unresolved->dependency << " in " << g;
            DependencyPtr own;
            for (const DependencyPtr& d : g->getRequires()) {
                if (d->equals(unresolved->dependency)) {
                    own = d;
                    break;
                }
            }
            if (own)
                newBlacks[g] = std::make_shared<ReasonUnresolved>(own);
            else
                logLine(3) << "Debug: package " << g << " not black listed!";
        } else if (const auto* clash = dynamic_cast<const ReasonClash*>(reason.get())) {
            // The other party of the clash is whichever side is not pkg. The rebuilt reason keeps
            // the black-listed twin first and that other party second.
            const Package* other = clash->first == pkg ? clash->second : clash->first;
            newBlacks[g] = std::make_shared<ReasonClash>(g, other);
        } else {
            logLine(2) << "DEBUG: reason is undefined type";
        }
    }
}

void PkgManager::addBlackPackage(const Package* pkg, const ReasonPtr& reason)
{
    const Trace trace(concat("addBlackPackage ", pkg), trialDepth_);
    if (isBlack(pkg, false)) {
        logLine(3) << "already in blacklisted, skip";
        return;
    }
    blackList_[pkg] = reason;
    {
        const std::string& file = pkg->getFileName();
        logLine(3) << "addBlackPackage: " << file << " (#" << pkg->getSequence() << ")";
    }
    // Black-listing a package nobody requested only records the reason. A requested one ends the
    // resolution, apart from the clash case below.
    if (!isRequested(pkg)) return;

    const std::string why = concat(*reason);
    logLine(1) << "The requested package \"" << pkg->getName() << "\" could not be installed: " << why;
    if (const auto* clash = dynamic_cast<const ReasonClash*>(reason.get())) {
        // A clash reason built by blackSamePackages names the black-listed package first, so a
        // requested package found as the second party breaks that rule.
        if (clash->second == pkg) throw KW_INTERNAL_ERROR();
        // Example: requested foo 1.0 clashes with foo 2.0. Since 2.0 compares higher, 1.0 stays
        // black-listed without an error, because the newer record can stand in for it.
        if (clash->second->getName() == pkg->getName() && compareVersions(clash->second, pkg) > 0) {
            logLine(1) << "Allow to replace build package" << pkg << "\n  with newer package " << clash->second;
            return;
        }
    }
    logLine(2) << "    ---- start dependency problems explanation -----";
    // visited stops explainProblem from looping when black-listed providers lead back to a package
    // already explained.
    PackageSet visited;
    explainProblem(pkg, visited);
    logLine(2) << "    ---- end dependency problems explanation -----";
    throw error(5, 1, 1, 3) << (Messages::format("err_deps_resolve_build") % pkg->getName());
}

void PkgManager::blackListMasterAndThrowUnhappy(const DependencyPtr& d)
{
    const Trace trace("blackListMasterAndThrowUnhappy", trialDepth_);
    // The requirement's owner is the package that cannot be satisfied, so it is the one to
    // black-list.
    const Package* m = d->getOwner();
    logLine(3) << "selectBestResolvers(): Can't find solution for '" << *d << "' of " << m << ".";
    // A dummy owner or an owner that is already black is never black-listed here. Those two cases
    // go straight to the error below.
    if (m->getType() != Package::typeDummy && !isBlack(m, true)) {
        logLine(2) << "Add " << m << " to black list";
        try {
            appendBlackPackage(m, std::make_shared<ReasonUnresolved>(d));
        } catch (const error&) {
            logLine(1) << "Solution for dependency '" << *d << "' is not available.";
            throw;
        }
    }
    throw error(5, 1, 1, 2) << "Can't find solution for '" << textOf(*d) << "' of " << concat(m) << ".";
}

int PkgManager::selectBlackPackage(const Package* p1, const Package* p2, const ReasonPtr& reason)
{
    const bool r1 = isRequested(p1);
    const bool r2 = isRequested(p2);
    // Two requested packages cannot give way to each other, so the answer is 2 and no choice is
    // made.
    if (r1 && r2) {
        logLine(1) << "selectBlackPackage: both packages is requested to be installed";
        return 2;
    }
    if (r1 || r2) {
        logLine(3) << "  selectBlackPackage: package " << (r1 ? p1 : p2) << " is requested to install";
        // The requested package stays and the other one goes. Example: with p1 requested, the
        // result is 1 and p2 is black-listed.
        return r1 ? 1 : 0;
    }
    logLine(3) << "selectBlackPackage: " << p1 << " or " << p2 << ": select with pre-resolving";

    return selectBlackByTrials(p1, p2, reason);
}

void PkgManager::explainProblem(const Package* pkg, PackageSet& visited)
{
    const Trace trace(concat("explainProblem for ", pkg), trialDepth_);
    const auto found = blackList_.find(pkg);
    // A package missing from the black list has no stored reason. The walk stops there, including
    // when it reaches a provider that is still usable.
    if (found == blackList_.end()) {
        logLine(1) << "There is no explanation for the \"" << pkg->getName() << "\" package.";
        return;
    }
    // The package is marked before the recursion, so a cycle of providers ends.
    visited.insert(pkg);
    logLine(1) << "Searching problems for the \"" << pkg->getName() << "\" package.";
    const ReasonPtr reason = found->second;
    if (const auto* unresolved = dynamic_cast<const ReasonUnresolved*>(reason.get())) {
        const DependencyPtr& d = unresolved->dependency;
        const std::string dText = textOf(*d);
        const std::string pText = concat(pkg);
        logLine(1) << "    " << (Messages::format("err_dep_from_pkg_unresolved") % pText % dText).str();
        const unsigned count = repository().matchedProvideCount(d.get());
        bool any = false;
        for (unsigned i = 0; i < count; ++i) {
            const DependencyPtr p = repository().getMatchedProvide(d.get(), i);
            if (!p) continue;
            any = true;
            const Package* owner = p->getOwner();
            logLine(1) << "    The \"" << owner << "\" package resolves \"" << dText << "\".";
            if (!visited.count(owner)) explainProblem(owner, visited);
        }
        // The install-build message is written only when the requirement has no provider at all.
        // Providers that are merely black have already been explained recursively.
        if (!any) logLine(1) << (Messages::format("err_deps_install_build") % dText % pText).str();
    } else if (const auto* clash = dynamic_cast<const ReasonClash*>(reason.get())) {
        explainClash(clash->first, clash->second);
    } else {
        logLine(1) << "Unknown reason type encountered.";
    }
}

void PkgManager::explainClash(const Package* a, const Package* b)
{
    std::ostringstream text;
    // The same name with a lower version on the first side is reported only as a downgrade. No
    // file or conflict details are added.
    if (a->getName() == b->getName() && compareVersions(a, b) < 0) {
        text << (Messages::format("err_pkg_downgrade") % a->getName() % a->getVersion().toString() %
                 b->getVersion().toString())
                    .str()
             << "\n";
        const std::string shown = text.str();
        logLine(1) << shown;
        return;
    }
    text << (Messages::format("err_pkg_clash") % concat(a) % concat(b)).str() << "\n";

    bool fileConflict = false;
    for (const DependencyPtr& fa : a->getProvides()) {
        const auto* fileA = dynamic_cast<const DependencyFile*>(fa.get());
        // Directories are skipped: two packages may both provide one. Only the first shared file
        // name found is reported.
        if (!fileA || fileA->isDirectory()) continue;
        for (const DependencyPtr& fb : b->getProvides()) {
            const auto* fileB = dynamic_cast<const DependencyFile*>(fb.get());
            if (!fileB || fileB->isDirectory() || !fileA->sameName(fileB)) continue;
            text << (Messages::format("err_pkg_fileconfl") % fileA->toString()).str() << "\n";
            fileConflict = true;
            break;
        }
        if (fileConflict) break;
    }
    if (!fileConflict) {
        DependencyPtr conflict;
        const Package* holder = nullptr;
        for (const DependencyPtr& c : a->getConflicts())
            if (!conflict && b->anyProvide(*c)) conflict = c, holder = a;
        for (const DependencyPtr& c : b->getConflicts())
            if (!conflict && a->anyProvide(*c)) conflict = c, holder = b;
        if (!conflict) {
            text << ".\n";
        } else {
            text << (Messages::format("err_pkg_depconfl") % concat(holder) % textOf(*conflict)).str() << "\n";
            // Each row explains one side: chosen[0] is the package the text accounts for, and
            // chosen[1] is its rival.
            const Package* pair[2][2] = {{a, b}, {b, a}};
            for (const auto& chosen : pair) {
                bool first = true;
                for (const Package* k : repository().getRequirers(chosen[0])) {
                    if (!inNecessaryList(k)) continue;
                    for (const DependencyPtr& d : k->getRequires()) {
                        // Only requirements that chosen[0] meets and its rival does not are
                        // listed. Those show why a necessary-list package needs chosen[0].
                        if (!chosen[0]->anyProvide(*d) || chosen[1]->anyProvide(*d)) continue;
                        if (first) text << (Messages::format("pkg_select_reason") % concat(chosen[0])).str() << "\n";
                        first = false;
                        text << (Messages::format("pkg_select_depend") % textOf(*d) % concat(k)).str() << "\n";
                    }
                }
            }
        }
    }
    const std::string shown = text.str();
    logLine(1) << shown;
}
