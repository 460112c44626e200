#pragma once

#include "installer/catalogue/Release.h"
#include "installer/options/Options.h"

#include <vector>

// The selectors of the command syntax. The words after a command are product
// ids, tier tags (or "all"), release ids or versions; only the catalogue tells
// which, so the command-line driver calls interpretSelectors with the
// catalogue's releases once it has read them. It classifies the words, checks
// their combination, fills the record's selectors and tiers, and runs the
// command's handler, which sets the action, the product selections, the release
// ids and the component requests through the record's setters. Every refusal is
// a user error (2, 1, 1, 2).

void interpretSelectors(Options& options, const std::vector<ReleasePtr>& releases);
// Replaces the version selector by the id of the release it names.
void resolveVersionSelector(Options& options, const std::vector<ReleasePtr>& releases);
void selectForList(Options& options, const std::vector<ReleasePtr>& releases);
void selectForInstall(Options& options, const std::vector<ReleasePtr>& releases);
void selectForUpgrade(Options& options, const std::vector<ReleasePtr>& releases);
void selectForUpdate(Options& options, const std::vector<ReleasePtr>& releases);
void selectForAddRemove(Options& options, const std::vector<ReleasePtr>& releases);
