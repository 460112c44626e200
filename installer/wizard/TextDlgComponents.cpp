/*
 * Component selection page. The constructor collects the products of the selected releases, notes
 * whether any of their builds supports removal and applies the upgrade marks. show draws either
 * the product rows plus the nodes of the current level, or the nodes of an entered sub group;
 * printNodes and selectItem must number rows in exactly the same order, since a typed number is
 * resolved by counting again. groups_ is the stack of entered sub groups, with an empty stack
 * meaning the top level. run loops on the prompt, redrawing after every change.
 */
#include "installer/wizard/TextDlgComponents.h"

#include "installer/catalogue/BuildManager.h"
#include "installer/catalogue/Product.h"
#include "installer/catalogue/Release.h"
#include "installer/components/ComponentsChangeset.h"
#include "installer/components/ComponentsChangesetMarker.h"
#include "installer/components/KwComponent.h"
#include "installer/components/KwRadioGroup.h"
#include "installer/wizard/ChangesetConsequences.h"
#include "installer/wizard/TextDlgMaker.h"

#include "common/Messages.h"
#include "common/error.h"

#include <boost/format.hpp>
#include <boost/pointer_cast.hpp>

#include <iomanip>

namespace {

// Shown and numbered: a hidden component only once installed, when its build
// asks for that.
bool isListed(const KwComponent& component)
{
    // Both printNodes and selectItem filter through this one test, which keeps their numbering
    // aligned.
    return component.isShown();
}

}  // namespace

TextDlgComponents::TextDlgComponents(TextConsole& console, ComponentManager& componentManager,
                                     BuildManager& buildManager)
    : DlgComponents(componentManager), TextDialog(console), buildManager_(buildManager)
{
    for (const ReleasePtr& release : buildManager_.getReleases(1)) {
        if (!release->isSelected()) continue;
        for (const BuildPtr& build : release->builds())
            if (build->uninstallSupport()) removalSupported_ = true;
        productList_.emplace_back(release->product()->id, release->product()->name);
    }
    // The first product becomes current until run or a product row picks another.
    if (productList_.empty()) throw KW_INTERNAL_ERROR() << " No selected release has a product.";
    currentProduct_ = productList_.front().first;

    ComponentManager::MarkComponentsForUpgrade upgrades{std::vector<std::string>()};
    componentManager.visit(upgrades);
    // Building the page already changes the manager's marks, before anything is shown.
    upgrades.apply(componentManager);
}

bool TextDlgComponents::hasGroups(const ComponentManager::NodeList& nodes, const std::string& productId)
{
    // True on the first sub group of this product at this level; it only chooses which toggle hint
    // is printed.
    for (const KwCompNodePtr& node : nodes)
        if (node->getProductId() == productId && boost::dynamic_pointer_cast<KwSubGroup>(node)) return true;
    return false;
}

const ComponentManager::NodeList& TextDlgComponents::currentNodes() const
{
    // The innermost entered group is the back of the stack.
    return atTopLevel() ? componentManager().getRootNodes() : groups_.back()->getChildren();
}

std::string TextDlgComponents::countsText(const std::string& productId, const std::string& groupName) const
{
    // Every call visits the whole manager; printNodes calls this once per sub group row, and the
    // product rows use the empty group name.
    ComponentManager::SelectedCounter counter(productId);
    componentManager().visit(counter);
    const ComponentManager::SelectedCounter::Counts& counts = counter.getCounts();
    const auto it = counts.find(groupName);
    // A group with no entry in the counts shows as 0 of 0.
    const std::pair<std::int32_t, std::int32_t> count = it == counts.end() ? std::make_pair(0, 0) : it->second;
    return (Messages::format("components_page_num_selected") % count.first % count.second).str();
}

const std::string& TextDlgComponents::productName(const std::string& productId) const
{
    for (const auto& product : productList_)
        if (product.first == productId) return product.second;
    throw KW_INTERNAL_ERROR() << " No product " << productId << " in the list.";
}

void TextDlgComponents::show()
{
    // Numbering runs on from the product rows into the node rows: with two product rows, the first
    // node is row 3.
    int number = 1;
    if (atTopLevel()) {
        if (severalProducts()) {
            showHeader(Messages::get("components_page_hdr"));
            out() << Messages::get("components_page_body1") << "\n\n";
            for (const auto& product : productList_) {
                // Products outside products() get no row; selectItem skips them the same way, so
                // the numbers still match.
                if (products().count(product.first) == 0) continue;
                out() << number << ". (" << (product.first == currentProduct_ ? '*' : ' ') << ") " << product.second
                      << "  ........ " << countsText(product.first, std::string()) << "\n";
                ++number;
            }
        } else {
            // With a single offered product, the first listed one that is in products() becomes
            // current.
            auto product = productList_.begin();
            while (product != productList_.end() && products().count(product->first) == 0) ++product;
            if (product == productList_.end()) throw KW_INTERNAL_ERROR() << " No offered product is selected.";
            currentProduct_ = product->first;
            showHeader(Messages::get("components_page_hdr1") + product->second);
            out() << " " << countsText(currentProduct_, std::string()) << "\n";
        }
        out() << "\n"
              << (Messages::format("components_page_body2") % productName(currentProduct_)).str() << "\n\n";
    } else {
        showHeader(Messages::get("components_page_hdr") + " / " + groups_.back()->getName());
        out() << Messages::get("components_page_body3") << "\n";
    }

    const ComponentManager::NodeList& nodes = currentNodes();
    printNodes(nodes, number);
    // All numbered rows, product rows included; run passes this to choiceHint.
    numbered_ = number - 1;

    out() << "\n"
          << Messages::get(hasGroups(nodes, currentProduct_) ? "components_page_bottom_toggle_groups"
                                                             : "components_page_bottom_toggle_components")
          << "\n\n";
    if (atTopLevel())
        showLegend({"wizard_legend_f_forward", "wizard_legend_b_back", "wizard_legend_q_quit",
                    "wizard_legend_a_select_all", "wizard_legend_d_deselect_all"});
    else
        showLegend({"wizard_legend_b_back", "wizard_legend_q_quit", "wizard_legend_a_select_all",
                    "wizard_legend_d_deselect_all"});
    out() << Messages::get("wizard_prompt_action_or_number");
}

void TextDlgComponents::printNodes(const ComponentManager::NodeList& nodes, int& number)
{
    for (const KwCompNodePtr& node : nodes) {
        // Nodes of other products at the same level are skipped without taking a number.
        if (node->getProductId() != currentProduct_) continue;
        if (const KwComponentPtr component = boost::dynamic_pointer_cast<KwComponent>(node)) {
            if (!isListed(*component)) continue;
            // A base component shows a fixed "*" in place of its status mark, but still takes a
            // number.
            if (component->isBaseComponent())
                out() << std::setw(2) << number << ".  *  " << component->getDescription() << "\n";
            else
                out() << std::setw(2) << number << ". [" << component->getStatusMark() << "] "
                      << component->getDescription() << "\n";
            ++number;
        } else if (const KwRadioGroupPtr radio = boost::dynamic_pointer_cast<KwRadioGroup>(node)) {
            // The radio group's own line is unnumbered; only its listed children are numbered.
            out() << "\n  " << radio->getDescription() << "\n";
            for (const KwComponentPtr& child : radio->getChildren()) {
                if (!isListed(*child)) continue;
                out() << std::setw(2) << number << ". (" << child->getStatusMark() << ") " << child->getDescription()
                      << "\n";
                ++number;
            }
            out() << "\n";
        } else if (const KwSubGroupPtr group = boost::dynamic_pointer_cast<KwSubGroup>(node)) {
            // Choosing this row enters the group rather than toggling it; the counts are those of
            // the group's name.
            out() << std::setw(2) << number << ". [" << group->getStatusMark() << "] <+> " << group->getDescription()
                  << " // " << countsText(currentProduct_, group->getName()) << "\n";
            ++number;
        } else {
            throw KW_INTERNAL_ERROR() << " A node that is neither a component nor a group.";
        }
    }
}

bool TextDlgComponents::selectItem(int n)
{
    // Counts rows exactly as show does: with two product rows, n = 2 switches to the second
    // product, and n = 3 is the first node.
    int number = 1;
    if (atTopLevel() && severalProducts()) {
        for (const auto& product : productList_) {
            if (products().count(product.first) == 0) continue;
            if (n == number++) {
                currentProduct_ = product.first;
                return true;
            }
        }
    }
    // Gives toggleComponent a factory for any question it has to ask.
    TextDlgMaker dialogs(console());
    for (const KwCompNodePtr& node : currentNodes()) {
        if (node->getProductId() != currentProduct_) continue;
        const KwComponentPtr component = boost::dynamic_pointer_cast<KwComponent>(node);
        // Unlisted components are skipped before counting, as in printNodes.
        if (component && !isListed(*component)) continue;
        if (const KwRadioGroupPtr radio = boost::dynamic_pointer_cast<KwRadioGroup>(node)) {
            for (const KwComponentPtr& child : radio->getChildren()) {
                if (!isListed(*child)) continue;
                if (n == number++) {
                    toggleComponent(child, dialogs);
                    return true;
                }
            }
            // The group's own line uses no number, so the counter moves on to the next node.
            continue;
        }
        // The counter advances on every non-matching row, so later rows keep their printed
        // numbers.
        if (n != number++) continue;
        if (const KwSubGroupPtr group = boost::dynamic_pointer_cast<KwSubGroup>(node)) {
            // Entering pushes the group, so the next show lists its children.
            groups_.push_back(group);
            return true;
        }
        if (!component) throw KW_INTERNAL_ERROR() << " Numbered node is neither a sub group nor a component.";
        toggleComponent(component, dialogs);
        return true;
    }
    // A number beyond the printed rows, or 0, matches nothing; run then prints the retry text.
    return false;
}

bool TextDlgComponents::canContinue()
{
    // Moving forward needs at least one selected component, unless the installation is being
    // completed.
    if (componentManager().isAnySelected() || completingInstallation()) return true;
    refuseUnfinishedChanges();
    showMessage(Messages::get("components_atleast_one"));
    return false;
}

void TextDlgComponents::markLevel(ComponentsChangeset::request_mode_t request)
{
    ComponentsChangeset changeset;
    // Marks only the nodes of the current level and the current product.
    ComponentsChangesetMarker marker(&changeset, currentProduct_, request, true, true);
    const ComponentManager::NodeList& nodes = currentNodes();
    marker.mark(nodes.begin(), nodes.end());
    // A conflict is recorded in the changeset, and the confirmation refuses it.
    componentManager().resolveComponents(&changeset);
    TextDlgMaker dialogs(console());
    // The changeset is applied only if the operator accepts its consequences; otherwise the
    // manager stays as it was.
    if (confirmChangesetConsequences(changeset, dialogs)) componentManager().applyChangeset(changeset);
}

int TextDlgComponents::run()
{
    // Each run starts at the top level, with the first of products(), when there is one, as
    // current product.
    groups_.clear();
    if (!products().empty()) currentProduct_ = *products().begin();
    // Everything is installed, no build can remove anything, and no installation is being
    // completed: the page has nothing to offer and quits.
    if (componentManager().isAllInstalled() && !removalSupported_ && !completingInstallation()) {
        refuseUnfinishedChanges();
        out() << "\n" << Messages::get("components_allready_installed") << "\n";
        return DLG_QUIT;
    }
    show();
    for (;;) {
        // At the top level an empty line means F; inside a group it means B. With 4 rows the
        // top-level hint reads "F/b/q/a/d/1-4".
        const Answer answer = atTopLevel() ? askAction(choiceHint("F/b/q/a/d", numbered_), "F")
                                           : askAction(choiceHint("B/q/a/d", numbered_), "B");
        if (answer.isNumber()) {
            bool selected = false;
            try {
                selected = selectItem(answer.number());
            } catch (SessionLost&) {
                // Ctrl+D at the toggle's question ends the wizard, as at any prompt.
                throw;
            } catch (error& refused) {
                // A refused toggle changed nothing: say why and stay on the page.
                showMessage(refused.text());
                // Marked as handled so the page is redrawn after the message instead of printing
                // the retry text.
                selected = true;
            }
            if (selected)
                show();
            else
                out() << Messages::get("wizard_prompt_action_or_number_retry");
            continue;
        }
        if (answer.is('A') || answer.is('D')) {
            // A asks to install and D to leave the current level, through the same confirmed
            // changeset path.
            markLevel(answer.is('A') ? ComponentsChangeset::REQ_INSTALL : ComponentsChangeset::REQ_LEAVE);
            show();
        } else if (answer.is('B') || answer.is('P')) {
            // Back leaves one group level per answer; only at the top level does it leave the
            // page.
            if (atTopLevel()) return DLG_BACK;
            groups_.pop_back();
            show();
        } else if ((answer.is('F') || answer.is('N')) && atTopLevel()) {
            if (canContinue()) return DLG_FORWARD;
            show();
        } else if (answer.is('Q')) {
            return DLG_QUIT;
        } else {
            out() << Messages::get("wizard_prompt_action_or_number_retry");
        }
    }
}
