/*
 * Prints the releases the build manager keeps at level 0, narrowed by the productListed predicate,
 * as a fixed-width table with a tiers column or as an XML "releases" list inside the status
 * document. The empty-list answer is chosen before the predicate runs. So releases that are kept
 * but all filtered out give an empty table or list, not the empty message. Whether the previous
 * installation was left unfinished is read once and passed to each release's run-cut test and tier
 * text.
 */
#include "installer/reporters/ReleasesReporter.h"

#include "installer/catalogue/BuildManager.h"
#include "installer/engine/Installer.h"
#include "installer/options/OutputSettings.h"
#include "installer/reporters/CatalogueTable.h"

#include "common/Messages.h"
#include "common/xmlbind.h"

#include <tinyxml.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// InsertEndChild appends a copy, so the local element may go out of scope.
void addTextChild(TiXmlElement& parent, const char* name, const std::string& text)
{
    TiXmlElement child(name);
    xmlbind::addText(&child, text);
    parent.InsertEndChild(child);
}

}  // namespace

ReleasesReporter::ReleasesReporter(std::int32_t status, BuildManager* builds, std::int32_t mode,
                                   bool releasesFiltered,
                                   std::function<bool(const std::string& productId)> productListed,
                                   bool upgradeCommand)
    : Reporter(status), builds_(builds), mode_(mode), releasesFiltered_(releasesFiltered),
      productListed_(std::move(productListed)), upgradeCommand_(upgradeCommand)
{
}

std::ostream& ReleasesReporter::put(std::ostream& out) const
{
    const std::vector<ReleasePtr> kept = builds_->getReleases(0);
    if (kept.empty()) {
        if (mode_ == modeUpdates) return Reporter(statusOk, Messages::get("releases_reporter_no_updates")).put(out);
        return Reporter(statusError, Messages::get("releases_reporter_list_empty")).put(out);
    }

    std::vector<ReleasePtr> releases;
    for (const ReleasePtr& release : kept)
        if (productListed_(release->product()->id)) releases.push_back(release);

    // Read once for all releases rather than per release.
    const bool runUnfinished = Installer::previousInstallationUnfinished();
    if (xmlOutput) {
        CatalogueTable::requireUpgradeTarget("err_cmd_upgrade_no_release", upgradeCommand_);
        TiXmlElement list("releases");
        for (const ReleasePtr& release : releases) {
            // A release that is not actual gets "none". In updates mode only "up2date" is skipped,
            // so releases marked "none" still appear.
            const std::string action = release->isActual() ? release->getUpdateModeName() : "none";
            if (mode_ == modeUpdates && action == "up2date") continue;
            TiXmlElement element("release");
            xmlbind::setAttribute(&element, "id", release->id());
            xmlbind::setAttribute(&element, "codename", release->codename());
            xmlbind::setAttribute(&element, "action", action);
            // The only grade ever written here is "major", and only in updates mode.
            if (mode_ == modeUpdates && release->hasUpdates()) xmlbind::setAttribute(&element, "update_grade", "major");
            // Added beside what readers of the answer know: "action" stays the
            // installed release's, and the run that brought it is told apart.
            const bool runCut = release->isRunCut(runUnfinished);
            // The same runCut value also decides the "warning" child below, so the attribute and
            // the warning always come together.
            if (runCut) xmlbind::setAttribute(&element, "run_cut", "true");
            addTextChild(element, "description", release->name());
            addTextChild(element, "version", release->getVersion().getEpochVersion());
            if (!release->whpApiVersion().empty()) addTextChild(element, "whp_api_version", release->whpApiVersion());
            if (!release->dispatcherApiVersion().empty())
                addTextChild(element, "dispatcher_api_version", release->dispatcherApiVersion());
            if (runCut) addTextChild(element, "warning", release->getTiersText(runUnfinished));
            list.InsertEndChild(element);
        }
        return printXml(out, &list);
    }

    out << CatalogueTable::field("--- prod_id", 12) << " " << CatalogueTable::field("release_id", 20) << " "
        << CatalogueTable::field("(description)", 40) << " (tiers) ---\n";
    for (const ReleasePtr& release : releases) {
        out << CatalogueTable::field(release->product()->id, 12) << " " << CatalogueTable::field(release->id(), 20)
            << " " << CatalogueTable::field("(" + release->name() + ")", 40);
        // The tiers column appears only for releases visible under the query filter; the others
        // end after the description.
        if (release->isVisible(Release::hideQuery, releasesFiltered_)) out << " (" << release->getTiersText(runUnfinished) << ")";
        out << "\n";
    }
    out.flush();
    CatalogueTable::requireUpgradeTarget("err_cmd_upgrade_no_release", upgradeCommand_);
    return out;
}
