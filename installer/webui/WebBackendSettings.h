#pragma once

#include "installer/catalogue/CatalogueSettings.h"
#include "installer/engine/EngineSettings.h"
#include "installer/options/Options.h"
#include "installer/session/SessionSettings.h"
#include "installer/sources/SourceSettings.h"
#include "installer/webui/WebServerLauncher.h"

#include <string>
#include <vector>

// What the web back end takes from the options record, read once as the back
// end starts; afterwards only the preferences command changes it (the source
// and the target directory). Nothing of the web back end reads or writes the
// record after that.
struct WebBackendSettings {
    // The source the catalogue is read from and the sources' APT lines name:
    // the options' source until the preferences choose another.
    SourceSettings sources;
    // The directory the catalogue is fetched into.
    std::string target;
    // The source the options named: the preferences may not replace it unless
    // it is the update server.
    SourceUrl optionsSource;
    // The page the wizard opens on (KW_WEB_UI_DEFAULT_PAGE_OVERRIDE, the
    // service mode).
    std::string startPage;
    // The command line's release selectors.
    std::vector<Options::ProductSelection> releaseSelectors;
    std::vector<std::string> releaseTiers;
    std::vector<std::string> releaseIds;
    // Whether a release's visibility follows the tier filter.
    bool releasesFiltered = false;
    // Unknown component names are errors.
    bool strict = false;
    int downloadRetries = 0;
    // The component settings the options give, by product and setting.
    ComponentSettings componentSettings;
    CatalogueSettings catalogue;
    EngineSettings engine;
    SessionSettings session;
    WebServerLauncher::Settings launcher;

    static WebBackendSettings fromOptions(const Options& options);
};
