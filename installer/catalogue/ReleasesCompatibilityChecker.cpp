/*
 * A BuildManager visitor that pairs each visited release with the releases of other products from
 * getReleases(1). Incompatibilities are recorded as errors, and best-with mismatches as warnings
 * plus suggestions. visitRelease keeps only actual, not installed, selected releases as the first
 * of a pair; partners are only required to be not installed and selected. Errors collect in a
 * MessageText and warnings in a string, while suggestions go into per-product entries that
 * entryFor creates on first use. When both releases of a pair are visited, the pair is looked at
 * from each side, so each product's own declarations are consulted.
 */
#include "installer/catalogue/ReleasesCompatibilityChecker.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/error.h"

ReleasesCompatibilityChecker::ReleasesCompatibilityChecker(const BuildManager& manager, const Repository* repository)
    : manager_(manager), repository_(repository)
{
    Log(3, true) << "DEBUG: Checking selected releases for compatibility with each others.";
}

void ReleasesCompatibilityChecker::visitRelease(const ReleasePtr& r)
{
    // isActual raises on an unchecked release, so checkState must have run on every visited
    // release.
    if (!r->isActual()) {
        Log(3, true) << r->name() << " not actual, skip check";
        return;
    }
    if (r->isInstalled()) {
        Log(3, true) << r->name() << " is currently installed, skip check";
        return;
    }
    if (!r->isSelected()) {
        Log(3, true) << *r << " not checked, skip check";
        return;
    }
    Log(3, true) << "ReleasesCompatibilityChecker: check " << r->name();
    // Cropped releases are selectable too: a pair with one of them is a pair.
    for (const ReleasePtr& q : manager_.getReleases(1)) {
        // Skipping the same product also keeps the precondition of isBestWith.
        if (q->product()->id == r->product()->id) continue;
        if (q->isInstalled()) {
            Log(3, true) << "  secondary " << q->name() << " is current, skip";
            continue;
        }
        if (!q->isSelected()) {
            Log(3, true) << "  secondary " << q->name() << " is not checked for install, skip";
            continue;
        }
        Log(3, true) << "  secondary is " << q->name() << " checked and current, check it";
        if (r->isIncompatibleWith(*q)) {
            // Separators go only between messages, so the text has no leading line end.
            if (!errors_.empty()) errors_ += "\n";
            errors_ += (Messages::format("err_incompatible_products") % MessageText::name(r->product()->name) %
                        MessageText::name(q->product()->name))
                           .text();
        }
        // Checked whether or not the pair is incompatible, so one pair can give both an error and
        // a warning.
        if (isBestWith(*r, *q)) reportBest(*r, *q);
    }
}

// Any release of r's product in the list may carry the link, not just r itself. When only another
// release has it, reportBest finds nothing in r's own list and stays silent.
bool ReleasesCompatibilityChecker::isBestWith(const Release& r, const Release& q) const
{
    if (r.product()->id == q.product()->id) throw KW_INTERNAL_ERROR();
    Log(3, true) << "debug: ReleasesCompatibilityChecker::isBestWith: have products " << r << " and " << q
                 << " any best with link?... ";
    for (const ReleasePtr& release : manager_.getReleases(1)) {
        if (release->product()->id != r.product()->id) continue;
        if (release->bestWith().count(q.product()->id) != 0) {
            Log(3, true) << "yes";
            return true;
        }
    }
    Log(3, true) << "no";
    return false;
}

void ReleasesCompatibilityChecker::reportBest(const Release& r, const Release& q)
{
    Log(3, true) << "  ReleasesCompatibilityChecker::reportBest: here I need report that " << r << " fit to " << q;
    Log(3, true) << "    ReleasesCompatibilityChecker::reportBest: iterate by " << r << " best_with records";
    // "0.0" is only the starting value; bestSet marks whether a real entry has been taken, so the
    // first entry always replaces it.
    const Version none("0.0");
    Version best = none;
    bool bestSet = false;
    // A release may name several versions of the other product: the selection
    // is fine when it is any of them, and the highest is suggested otherwise.
    for (const auto& entry : r.bestWith()) {
        Log(3, true) << "   iter: " << entry.first << " - " << entry.second;
        if (entry.first != q.product()->id) continue;
        const Version version(entry.second);
        Log(3, true) << "    check: currVersion=" << version;
        if (version == q.getVersion()) {
            Log(3, true) << "   currVersion == b->ver() == " << q.getVersion() << " - bestMatch set to true";
            return;
        }
        if (!bestSet) {
            best = version;
            bestSet = true;
            Log(3, true) << "     bestVersion is None, = currVersion, " << best;
        } else if (version > best) {
            best = version;
            Log(3, true) << "     currVersion > bestVersion, bestVersion = currVersion, " << best;
        }
    }
    // No entry for q's product in r's own list leaves best at "0.0", and then nothing is reported.
    if (best == none) return;

    const std::string sentence = r.name() + " works better with " + q.product()->name + " " + best.toString() +
                                 ", but " + q.name() + " was selected";
    Log(3, true) << sentence;
    warnings_ += "\n" + sentence;
    // Suggestions are grouped under r's product, and the versions are stored without epoch and
    // release.
    entryFor(r).suggestions.push_back(
        Suggestion{q.product()->id, q.product()->name, std::string(best.getVersion()),
                   std::string(q.getVersion().getVersion())});
}

// A linear search by product id. The returned reference is used at once by reportBest, before any
// later push_back can move the entries.
ReleasesCompatibilityChecker::SuggestionEntry& ReleasesCompatibilityChecker::entryFor(const Release& release)
{
    for (SuggestionEntry& entry : suggestions_)
        if (entry.productId == release.product()->id) return entry;
    suggestions_.push_back(SuggestionEntry{release.product()->id, release.product()->name,
                                           std::string(release.getVersion().getVersion()), {}});
    return suggestions_.back();
}

std::ostream& operator<<(std::ostream& out, const ReleasesCompatibilityChecker::Suggestion& suggestion)
{
    // Writes the product id followed by "best/selected" versions.
    return out << suggestion.productId << " " << suggestion.bestVersion << "/" << suggestion.selectedVersion;
}
