#pragma once

#include "installer/components/KwCompNode.h"
#include "installer/wizard/Dialog.h"

#include <functional>
#include <set>
#include <string>
#include <utility>

class ComponentManager;
class DlgMaker;

// The components page: the components of the products the driver offers.
class DlgComponents : public Dialog {
public:
    // The manager is not owned and outlives the page.
    // Selects the base component when its product is not installed yet, and
    // what the selected components need.
    explicit DlgComponents(ComponentManager& componentManager);

    // The products whose components the page offers; set by the driver.
    void setProducts(const std::set<std::string>& productIds) { products_ = productIds; }
    const std::set<std::string>& products() const { return products_; }
    // An earlier installation did not end: the page lets the operator go on
    // with nothing to change, since the installation completes it; set by the
    // driver.
    void setCompletingInstallation(bool completing) { completing_ = completing; }
    bool completingInstallation() const { return completing_; }
    // Throws the package manager's refusal of changes it left unfinished, or
    // of products' packages that miss what they require; set by the driver.
    // The page reads the installed state from the package manager, which
    // counts a package it only unpacked as installed: before the page answers
    // that there is nothing to change, that refusal, naming the way out, comes
    // first.
    void setUnfinishedChangesCheck(std::function<void()> check) { unfinishedChangesCheck_ = std::move(check); }

protected:
    ComponentManager& componentManager() const { return componentManager_; }
    // One step of the component's mark cycle, asking through `dialogs`.
    void toggleComponent(const KwComponentPtr& component, DlgMaker& dialogs);
    void refuseUnfinishedChanges() const
    {
        if (unfinishedChangesCheck_) unfinishedChangesCheck_();
    }

private:
    ComponentManager& componentManager_;
    std::set<std::string> products_;
    bool completing_ = false;
    std::function<void()> unfinishedChangesCheck_;
};
