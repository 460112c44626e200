/*
 * Classifies one product release against what is installed here and answers display questions
 * about it. The constructor binds it to a non-null product. checkState must run before isActual,
 * isInstalled or anything built on them, because those raise while state_ is still unchecked.
 * checkState gets the installed version from the product's key packages through
 * calculate_current_release. It rules the release not actual when it is older than that version,
 * when that version is below upgradeAllowedFrom_, or when no build matches the system. Otherwise
 * it picks an update mode, which the name, text and visibility methods then read together with the
 * tags and hidePolicy_.
 */
#include "installer/catalogue/Release.h"

#include "installer/catalogue/Placeholders.h"

#include "common/Log.h"
#include "common/Messages.h"
#include "common/Opsys.h"
#include "common/StringUtils.h"
#include "common/error.h"
#include "common/packages/Package.h"
#include "common/packages/Repository.h"
#include "common/packages/Source.h"
#include "common/packages/Version.h"

Release::Release(const ProductPtr& product, const std::string& id, const std::string& name,
                 const std::string& codename, const Version& version, const Version& upgradeAllowedFrom)
    : product_(product), id_(id), name_(name), codename_(codename), version_(version),
      upgradeAllowedFrom_(upgradeAllowedFrom)
{
    // Every release answers questions about its product; there is no sensible
    // answer without one.
    if (!product_) throw KW_INTERNAL_ERROR();
}

// hasOwnTags_ lets isVisible tell catalogue-given tags from the default set when hideAutoassigned
// is in the policy.
void Release::setTags(const std::string& text)
{
    tags_.assign(text);
    hasOwnTags_ = true;
}

void Release::setPromotedTags(const std::string& text) { promotedTags_.assign(text); }

// The choice itself is left to the BuildList; an empty result is passed on as it is.
BuildPtr Release::getBestBuild(const Opsys& system) const
{
    Log(3, true) << "Select best build of " << id_ << " for current OS";
    BuildPtr best = builds_.getBestBuild(system);
    if (best)
        Log(2, true) << "The getBestBuild function has selected the build " << best->config() << " for installation.";
    return best;
}

// Only the best build is examined, so a deprecated best build gives false even if another matching
// build is not deprecated.
bool Release::hasNotDeprecatedBuild(const Opsys& system) const
{
    const BuildPtr best = getBestBuild(system);
    return best && !best->isDeprecated();
}

// Only this release's product is asked, with the other product's id, so the answer is not required
// to match the reverse call.
bool Release::isIncompatibleWith(const Release& other) const
{
    return product_->isIncompatibleWith(other.product_->id);
}

// Walks the groups and names in order. For each name it first asks every source for a cut-off
// target and then looks for an installed package, and the first hit ends the search. Example: key
// package "core" with a cut target "2.1" in some source and "2.0" installed gives the
// epoch-version of "2.1". A later key package is looked at only when no earlier one gave anything.
std::string Release::calculate_current_release(const Repository* rep) const
{
    // The catalogue reader refuses products without key packages, so either
    // failure is a fault of the caller.
    if (!rep) throw KW_INTERNAL_ERROR();
    // Only the first group must be non-empty; empty later groups are simply passed over.
    if (product_->keyPackages.empty() || product_->keyPackages.front().empty()) throw KW_INTERNAL_ERROR();

    for (const std::vector<std::string>& group : product_->keyPackages) {
        for (const std::string& name : group) {
            // A key package whose upgrade was cut off counts at the version it
            // was being brought to, as rpm's two versions of it count the newer
            // one: the release of that run is the installed one, which every
            // command then loads, and completes.
            for (const Source* source : rep->getSources()) {
                // An empty result means this source has no cut-off upgrade of the package; the
                // first source that has one wins.
                const std::string cut = source->cutTargetVersion(name);
                if (!cut.empty()) return Version(cut).getEpochVersion();
            }
            const Package* installed = rep->findInstalled(name);
            if (installed) return installed->getVersion().getEpochVersion();
        }
    }
    return std::string();
}

void Release::checkState(const Repository* rep) { checkState(rep, Opsys()); }

void Release::checkState(const Repository* rep, const Opsys& system)
{
    // Recomputed on every call, so checking again after the packages change refreshes the version,
    // state and mode.
    installedVersion_ = calculate_current_release(rep);

    // With nothing installed both version bounds are skipped, so a fresh install is never limited
    // by upgradeAllowedFrom_.
    if (!installedVersion_.empty()) {
        const Version installed(installedVersion_);
        // Example: this release 3.0 with 3.1 installed would be a downgrade, so it is not actual.
        if (version_ < installed) {
            Log(3, true) << "Release " << id_ << " is too old: " << installedVersion_ << " is installed.";
            state_ = stateNotActual;
            return;
        }
        // Example: 2.0 installed and upgrades allowed from 2.5 leaves this release not actual,
        // even though it is newer.
        if (installed < upgradeAllowedFrom_) {
            Log(3, true) << "Release " << id_ << " is too new: "
                         << "upgrade is allowed starting from " << upgradeAllowedFrom_.toString() << " version";
            state_ = stateNotActual;
            return;
        }
    }

    // Any matching build is enough here; which build is best is decided later by getBestBuild.
    bool hasBuild = false;
    for (const BuildPtr& build : builds_) {
        if (build->matches(system)) {
            hasBuild = true;
            break;
        }
    }
    if (!hasBuild) {
        Log(3, true) << "Release " << id_ << " contains no build for this OS";
        state_ = stateNotActual;
        return;
    }

    Log(3, true) << "Release " << id_ << " is actual";
    // state_ must be set before the isInstalled call below, which raises while the state is
    // unchecked.
    state_ = stateActual;
    if (installedVersion_.empty()) {
        updateMode_ = updateInstall;
        Log(3, true) << "Release " << id_ << " is currently not installed";
    } else if (isInstalled()) {
        updateMode_ = updateInstalled;
        Log(3, true) << "Release " << id_ << " is currently installed";
    } else {
        // Reached only when some other version of the product is installed.
        updateMode_ = upgradeMode(Version(installedVersion_));
        Log(3, true) << "Release " << id_ << " is an " << (updateMode_ == updateMajor ? "upgrade" : "update")
                     << " of the installed version " << installedVersion_;
    }
}

int Release::upgradeMode(const Version& installed) const
{
    // Operators read a change of the first version number (or of the epoch) as
    // a new product generation; anything below it is an update of the one they have.
    if (installed.getEpoch() != version_.getEpoch()) return updateMajor;
    // Example: installed 2.4 against this 2.6 compares "2" with "2" and gives updateMinor;
    // installed 2.4 against 3.0 gives updateMajor.
    return beforeFirstDot(std::string(installed.getVersion())) == beforeFirstDot(std::string(version_.getVersion()))
               ? updateMinor
               : updateMajor;
}

void Release::requireChecked() const
{
    if (state_ == stateNotChecked)
        throw error(3, 1, 1, 3) << "release " << name_ << " installation state not checked yet";
}

bool Release::isActual() const
{
    // Raises while unchecked rather than answer false, so a missing checkState call shows up.
    requireChecked();
    return state_ == stateActual;
}

bool Release::isInstalled() const
{
    requireChecked();
    // A Version is built from the stored string on each call, and the comparison is between
    // Versions, not between strings.
    return !installedVersion_.empty() && Version(installedVersion_) == version_;
}

int Release::getUpdateMode() const
{
    if (!isActual()) throw KW_INTERNAL_ERROR();
    return updateMode_;
}

void Release::requireValidUpdateMode() const
{
    if (updateMode_ == updateNotCalculated)
        throw error(3, 1, 1, 3) << "release " << name_ << ": update mode is not calculated.";
    // Relies on the modes 1 to 4 being contiguous in the enum.
    if (updateMode_ < updateInstall || updateMode_ > updateInstalled)
        throw error(3, 1, 1, 3) << "release " << name_ << ": update mode have invalid value: " << updateMode_;
}

std::string Release::getUpdateModeName() const
{
    requireValidUpdateMode();
    switch (updateMode_) {
    case updateInstall: return "install";
    case updateMinor: return "update";
    case updateMajor: return "upgrade";
    // After validation only updateInstalled reaches here: "update" once setHasUpdates flagged
    // component updates, else "up2date".
    default: return hasUpdates_ ? "update" : "up2date";
    }
}

std::string Release::getActionName() const
{
    requireValidUpdateMode();
    switch (updateMode_) {
    case updateInstall: return "install";
    case updateMinor:
    // Unlike getUpdateModeName, a minor update is also named "upgrade".
    case updateMajor: return "upgrade";
    default: return hasUpdates_ ? "update" : "up2date";
    }
}

// runUnfinished comes from the caller; the installed check also raises while the state is
// unchecked.
bool Release::isRunCut(bool runUnfinished) const { return isInstalled() && runUnfinished; }

// Precedence: cut-off run, then installed, then the stored tier text, then the tags.
std::string Release::getTiersText(bool runUnfinished) const
{
    if (isRunCut(runUnfinished)) return Messages::get("release_run_cut");
    if (isInstalled()) return "currently installed";
    if (!tierText_.empty()) return tierText_;
    return tags_.toString();
}

// A caution is shown only for releases that would still be installed.
std::string Release::getCaution() const { return isInstalled() ? std::string() : caution_; }

// Example: policy 0x401 (hideCli plus hideAutoassigned) in the context hideCli, for a release
// without own tags, masks to 0x1, so the release is hidden; in the context hideWeb the mask is 0
// and it is shown. The installed release is always shown.
bool Release::isVisible(int context, bool filtered) const
{
    if (isInstalled()) return true;
    if ((hidePolicy_ & context & hideAll) == 0) return true;

    // Without tags of its own the release was put in a tier by default.
    bool visible = !((hidePolicy_ & hideAutoassigned) && !hasOwnTags_);
    // The filtered and nonfiltered bits can only hide a release, never bring one back.
    if (filtered ? (hidePolicy_ & hideFiltered) : (hidePolicy_ & hideNonfiltered)) visible = false;
    return visible;
}

void Release::setHasUpdates()
{
    // Quietly ignored for any other release; raises while the state is unchecked, through
    // isInstalled.
    if (isInstalled() && updateMode_ == updateInstalled) hasUpdates_ = true;
}

void Release::addComponentName(const std::string& name)
{
    // Names for a release that is not installed are dropped; raises while the state is unchecked.
    if (isInstalled()) componentNames_.push_back(name);
}

void Release::addBestWith(const std::string& productId, const std::string& version)
{
    // A multimap, so the same product with the same or other versions adds another pair each time.
    bestWith_.emplace(productId, version);
}

std::ostream& operator<<(std::ostream& out, const Release& release)
{
    return out << (release.name().empty() ? release.id() : release.name());
}

// The substitution runs on every call from the stored raw URL, which is left unchanged.
std::string Release::getDetailsUrl() const { return substitute_builtin_placeholders(detailsUrl_); }
