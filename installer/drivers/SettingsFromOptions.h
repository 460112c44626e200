#pragma once

#include "installer/catalogue/CatalogueSettings.h"
#include "installer/engine/EngineSettings.h"
#include "installer/params/ComponentOptionsFile.h"
#include "installer/session/SessionSettings.h"
#include "installer/sources/SourceSettings.h"

#include <functional>
#include <string>

class Options;

// Every translation of the options record into the values the models below the
// front ends use, side by side: the drivers and the web back end read the
// record, the catalogue, sources and engine receive what these return. Each
// reads the record as it is at the call, so a front end asks at the moment the
// model is made (the command line's selectors may still change the action).
namespace SettingsFromOptions {

CatalogueSettings catalogue(const Options& options);
SourceSettings sources(const Options& options);
EngineSettings engine(const Options& options);
SessionSettings session(const Options& options);

// The options file the component settings of a run that installs are merged
// into ("options.ini" below the home directory), with the options' own reader.
ComponentOptionsFile componentOptionsFile();

// Whether the run may install, upgrade or remove packages: a wizard, the
// command line's installation, and an upgrade command whose action its
// selectors have not decided yet (they may make it one); not a query, a
// feedback setting, a dry run or an answer of another work mode (version,
// help, status, stop). Asked at the start of a run too, before the
// selectors: what may change then is all that can be known.
bool mayChangePackages(const Options& options);

// Failed attempts after which a download gives up.
int downloadRetries(const Options& options);

// Whether a release's visibility follows the tier filter (Release::isVisible):
// tiers are chosen and the run does not ask for every release.
bool releasesFiltered(const Options& options);

// Whether the run is an upgrade command, which has to name what it upgrades
// (the products and releases answers).
bool upgradeCommand(const Options& options);

// Whether the components answer lists only the components with an upgrade.
bool upgradableOnly(const Options& options);

// Whether the releases answer lists a product's releases: every product when
// the request names none, else the named ones. The record's own query, asked
// when the answer is printed (it logs each answer); the record outlives it.
std::function<bool(const std::string& productId)> productListed(const Options& options);

// The work mode as the examination scripts are told it: "INTERACTIVE_CONSOLE",
// "NON_INTERACTIVE", "INTERACTIVE_WEB_UI", else the mode's number.
std::string workModeName(int mode);

}  // namespace SettingsFromOptions
