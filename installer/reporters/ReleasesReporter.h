#pragma once

#include "installer/reporters/Reporter.h"

#include "common/checked_pointer.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

class BuildManager;

// The answer to the releases query and to the updates check: the releases the
// catalogue keeps (of the selected products, when the request names products),
// as a fixed-width table or as "releases/release".
class ReleasesReporter : public Reporter {
public:
    enum Mode {
        modeList = 0,
        modeUpdates = 1,  // the XML form leaves out what is installed and current
    };

    // The build manager is borrowed and outlives the reporter; `releasesFiltered`
    // tells whether a tier filter is in force (Release::isVisible),
    // `productListed` whether the request lets a product's releases be listed,
    // `upgradeCommand` whether the run is an upgrade command.
    ReleasesReporter(std::int32_t status, BuildManager* builds, std::int32_t mode, bool releasesFiltered,
                     std::function<bool(const std::string& productId)> productListed, bool upgradeCommand);

    // No kept release prints "releases_reporter_no_updates" (updates check, ok)
    // or "releases_reporter_list_empty" (list, error). An upgrade command raises
    // a user error after the table in text form and before anything in XML form.
    std::ostream& put(std::ostream& out) const override;

private:
    checked_pointer<BuildManager> builds_;
    std::int32_t mode_;
    bool releasesFiltered_;
    std::function<bool(const std::string& productId)> productListed_;
    bool upgradeCommand_;
};
