#pragma once

#include "installer/catalogue/CatalogueSettings.h"
#include "installer/engine/EngineSettings.h"
#include "installer/sources/SourceSettings.h"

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

// Failed attempts after which a download gives up.
int downloadRetries(const Options& options);

// Whether a release's visibility follows the tier filter (Release::isVisible):
// tiers are chosen and the run does not ask for every release.
bool releasesFiltered(const Options& options);

// The work mode as the examination scripts are told it: "INTERACTIVE_CONSOLE",
// "NON_INTERACTIVE", "INTERACTIVE_WEB_UI", else the mode's number.
std::string workModeName(int mode);

}  // namespace SettingsFromOptions
