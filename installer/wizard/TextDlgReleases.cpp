/*
 * Builds and runs the releases page. The constructor flattens the build manager's releases into
 * rows_, putting a product row before the first release of each product and leaving out releases
 * with no non-deprecated build for the system. Releases A1, A2, B1 give the rows A, A1, A2, B, B1,
 * so a product's releases must come consecutively or the product gets a second row. show and
 * selectByNumber walk rows_ with the same counting rules, so the number typed picks the row that
 * was printed under it. show leaves the highest number in numbered_ for the hint. run redraws the
 * page after each accepted number, each settings visit and each refused forward.
 */
#include "installer/wizard/TextDlgReleases.h"

#include "installer/catalogue/BuildManager.h"
#include "installer/engine/Installer.h"
#include "installer/process/Feedback.h"
#include "installer/wizard/DlgAdvSettings.h"
#include "installer/wizard/DlgYesNo.h"
#include "installer/wizard/TextDlgMaker.h"

#include "common/Messages.h"
#include "common/error.h"

#include <sstream>

namespace {

// A release row without its release: the rows are broken.
[[noreturn]] void badItem()
{
    error failure(3, 1, 1, 3);
    failure << "bad item object";
    throw failure;
}

}  // namespace

TextDlgReleases::TextDlgReleases(TextConsole& console, BuildManager& buildManager, Repository& repository,
                                 bool showAllReleases, bool releasesFiltered, const Opsys& system)
    : DlgReleases(buildManager, repository),
      TextDialog(console),
      showAllReleases_(showAllReleases),
      releasesFiltered_(releasesFiltered),
      system_(system)
{
    std::string previousProduct;
    bool first = true;
    for (const ReleasePtr& release : buildManager.getReleases(1)) {
        if (!release->hasNotDeprecatedBuild(system_)) continue;
        const std::string& productId = release->product()->id;
        if (first || productId != previousProduct) {
            std::string preselected = buildManager.getSelectedReleaseId(productId);
            // With no release selected for the product, its installed release is selected. The
            // product starts open when either one exists.
            if (preselected.empty()) {
                preselected = buildManager.getInstalledReleaseId(productId);
                if (!preselected.empty()) buildManager.selectRelease(productId, preselected);
            }
            Item product;
            product.expanded = !preselected.empty();
            product.productId = productId;
            product.productName = release->product()->name;
            rows_.push_back(product);
        }
        Item row;
        row.release = release;
        rows_.push_back(row);
        // An installed release is selected as it is met, after the product row has been made.
        if (release->isInstalled()) buildManager.selectRelease(productId, release->id());
        previousProduct = productId;
        first = false;
    }
}

std::unique_ptr<DlgMaker> TextDlgReleases::dialogs() const { return std::make_unique<TextDlgMaker>(console()); }

bool TextDlgReleases::isPreselected() const
{
    // Example: the rows [product, release] with that release already selected let run skip drawing
    // the page.
    return !showAllReleases_ && rows_.size() == 2 && rows_[0].isProduct() && rows_[1].release &&
           rows_[1].release->isSelected();
}

bool TextDlgReleases::isUpdateOffer() const
{
    // The rows must be one product with exactly two releases, the second one installed and both
    // sharing the same non-empty codename.
    return !showAllReleases_ && rows_.size() == 3 && rows_[0].isProduct() && rows_[1].release && rows_[2].release &&
           rows_[2].release->isInstalled() && !rows_[1].release->codename().empty() &&
           rows_[1].release->codename() == rows_[2].release->codename();
}

bool TextDlgReleases::isSingleProduct() const
{
    if (showAllReleases_) return false;
    int products = 0;
    for (const Item& row : rows_)
        if (row.isProduct()) ++products;
    return products == 1;
}

void TextDlgReleases::show(bool updateOffer, bool singleProduct)
{
    showHeader(Messages::get("releases_page_hdr"));
    // No rows at all: the page names the system that has no releases, but still offers the legend.
    if (rows_.empty()) {
        std::ostringstream system;
        system << system_;
        out() << (Messages::format("releases_no_avail") % system.str()).str() << "\n\n\n";
    } else {
        if (!updateOffer) out() << Messages::get("releases_page_body") << "\n";
        // Release rows are indented under their product row. With a single product, no product row
        // is drawn, so they are not indented.
        const std::string indentation = singleProduct ? "" : "  ";
        int counter = 1;
        bool open = false;
        for (const Item& row : rows_) {
            if (row.isProduct()) {
                if (singleProduct) {
                    open = true;
                    continue;
                }
                // The star marks an open product, one whose releases are listed below it.
                out() << "\n" << counter << ". [" << (row.expanded ? '*' : ' ') << "] " << row.productName << "\n";
                open = row.expanded;
                ++counter;
                continue;
            }
            if (!row.release) badItem();
            // Releases of a closed product are neither drawn nor numbered.
            if (!open) continue;
            out() << indentation;
            showRelease(row, counter, updateOffer);
            ++counter;
        }
        // With the rows [A open, A1, A2, B closed, B1], the numbers are A=1, A1=2, A2=3 and B=4,
        // B1 gets none, and numbered_ is 4.
        numbered_ = counter - 1;
        out() << "\n";
    }
    showLegend({"wizard_legend_f_forward", "wizard_legend_b_back", "wizard_legend_q_quit",
                "wizard_legend_s_advanced_settings"});
    out() << Messages::get("wizard_prompt_action_or_number");
}

void TextDlgReleases::showRelease(const Item& row, int number, bool updateOffer)
{
    const Release& release = *row.release;
    out() << number << ". " << (release.isSelected() ? "(*) " : "( ) ");
    if (updateOffer) {
        // In the update offer the product row takes no number, so 1 is the newer release and 2 the
        // installed one.
        out() << Messages::get(number == 1 ? "releases_install_latest_update" : "releases_add_remove_components");
    } else {
        if (showAllReleases_) {
            out() << release.name();
        } else {
            out() << release.product()->name << " " << release.codename();
            // The first rows are the newest and told apart by codename; further
            // down the versions tell them apart.
            if (number >= 4) out() << " " << release.getVersion();
        }
        // The tiers are printed only for releases that are visible under the tier filter.
        if (release.isVisible(Release::hideCli, releasesFiltered_)) out() << " (" << release.getTiersText(Installer::previousInstallationUnfinished()) << ")";
    }
    out() << "\n";
}

bool TextDlgReleases::selectByNumber(int number, bool singleProduct)
{
    // These counting rules must stay in step with show, or a typed number would pick a different
    // row from the one printed under it.
    int counter = 1;
    bool open = false;
    for (Item& row : rows_) {
        if (row.isProduct()) {
            if (singleProduct) {
                // Not on the screen, so it takes no number.
                open = true;
                continue;
            }
            open = row.expanded;
            if (counter == number) {
                // Closing a product unselects its release and collapses it; opening one selects a
                // release through openProduct.
                if (row.expanded) {
                    buildManager().unselectProduct(row.productId);
                    row.expanded = false;
                } else {
                    openProduct(row);
                }
                return true;
            }
            ++counter;
            continue;
        }
        if (!row.release) badItem();
        if (!open) continue;
        if (counter == number) {
            buildManager().selectRelease(row.release->product()->id, row.release->id());
            return true;
        }
        ++counter;
    }
    return false;
}

void TextDlgReleases::openProduct(Item& row)
{
    row.expanded = true;
    // The installed release wins; without one, the first (newest) is taken.
    // Only releases the page lists count: one without a build for this system
    // would be selected unseen and could not be installed.
    bool first = true;
    for (const ReleasePtr& release : buildManager().getReleases(0)) {
        if (release->product()->id != row.productId || !release->hasNotDeprecatedBuild(system_)) continue;
        if (first || release->isInstalled()) buildManager().selectRelease(row.productId, release->id());
        first = false;
    }
}

void TextDlgReleases::askCustomerFeedback()
{
    // Asked only while no consent decision is stored, so at most once per installation.
    if (!Feedback::isUndecided()) return;
    out() << "\n";
    Feedback::setEnabled(dialogs()->createYesNo(Messages::get("ask_customer_feedback"))->run() == DLG_YES);
}

bool TextDlgReleases::mayGoForward()
{
    if (!canContinue()) return false;
    askCustomerFeedback();
    return true;
}

int TextDlgReleases::run()
{
    // A preselected single release goes forward without drawing the page. If the checks refuse,
    // the page is shown as usual.
    if (isPreselected() && mayGoForward()) return DLG_FORWARD;
    const bool updateOffer = isUpdateOffer();
    // An update offer always has one product row, so it is drawn as a single product.
    const bool singleProduct = updateOffer || isSingleProduct();
    for (;;) {
        show(updateOffer, singleProduct);
        for (;;) {
            // The number range in the hint comes from numbered_, which the last show left.
            const Answer answer = askAction(choiceHint("F/b/q/s", numbered_), "F");
            // A number that names no row falls through the letter checks to the retry prompt.
            if (answer.isNumber() && selectByNumber(answer.number(), singleProduct)) break;
            if (answer.is('B') || answer.is('P')) return DLG_BACK;
            if (answer.is('F') || answer.is('N')) {
                if (mayGoForward()) return DLG_FORWARD;
                // A refused forward redraws the page, so the operator sees the choices again.
                break;
            }
            if (answer.is('Q')) return DLG_QUIT;
            if (answer.is('S')) {
                // The settings page may be absent; a quit there quits the wizard, and anything
                // else redraws this page.
                if (advSettings() && advSettings()->run() == DLG_QUIT) return DLG_QUIT;
                break;
            }
            out() << Messages::get("wizard_prompt_action_or_number_retry");
        }
    }
}
