/*
 * Builds the web back end's settings from the options record, once, as the back end starts. Plain
 * fields are copied as the options give them. The sources, release filter, retry count, catalogue,
 * engine and session settings come from SettingsFromOptions, and the launcher's settings from its
 * own fromOptions.
 */
#include "installer/webui/WebBackendSettings.h"

#include "installer/drivers/SettingsFromOptions.h"

WebBackendSettings WebBackendSettings::fromOptions(const Options& options)
{
    WebBackendSettings settings;
    settings.sources = SettingsFromOptions::sources(options);
    settings.target = options.target;
    // Kept apart from `sources`, which the preferences may replace later, so the check on such a
    // replacement can still see what the options named.
    settings.optionsSource = options.source;
    settings.startPage = options.webUiStartPage;
    settings.releaseSelectors = options.productSelections;
    settings.releaseTiers = options.releaseTiers;
    settings.releaseIds = options.releaseIds;
    settings.releasesFiltered = SettingsFromOptions::releasesFiltered(options);
    settings.strict = options.strict;
    settings.downloadRetries = SettingsFromOptions::downloadRetries(options);
    settings.componentSettings = options.componentSettings;
    settings.catalogue = SettingsFromOptions::catalogue(options);
    settings.engine = SettingsFromOptions::engine(options);
    settings.session = SettingsFromOptions::session(options);
    settings.launcher = WebServerLauncher::Settings::fromOptions(options);
    return settings;
}
