/*
 * Turns the parsed options record into the settings values handed to the catalogue, sources,
 * engine and session, and answers the small yes/no questions the front ends ask of it. Each
 * builder copies fields at the moment of its call and keeps nothing, so calling it again after the
 * record changes gives fresh values. productListed differs: its closure reads the record each time
 * it is asked. The catalogue and engine both take their retry count from downloadRetries, so the
 * two always agree, and the engine's installing flag comes from mayChangePackages.
 */
#include "installer/drivers/SettingsFromOptions.h"

#include "installer/options/Options.h"
#include "installer/wizard/DlgAdvSettings.h"

namespace SettingsFromOptions {

CatalogueSettings catalogue(const Options& options)
{
    CatalogueSettings settings{};
    settings.readExtCatalog = !options.canSkipExtCatalog();
    settings.extCatalogUrl = options.extCatalogUrl;
    settings.downloadRetries = downloadRetries(options);
    settings.selfUpgradeAllowed = !options.disableSelfUpgrade;
    settings.showHiddenComponents = options.showHiddenComponents;
    return settings;
}

SourceSettings sources(const Options& options)
{
    SourceSettings settings{};
    settings.source = options.source;
    settings.skipGpgCheck = options.skipGpgCheck;
    return settings;
}

EngineSettings engine(const Options& options)
{
    EngineSettings settings{};
    settings.skipGpgCheck = options.skipGpgCheck;
    settings.downloadRetries = downloadRetries(options);
    settings.debug = options.debug;
    settings.forceRemovePackagesTree = options.forceRemovePackagesTree;
    settings.installing = mayChangePackages(options);
    // A command-line upgrade whose action is still undecided may change packages (installing is
    // true) but is not installing at once. Only the command line's install action is. Example:
    // mode command line, action none, upgrade command gives installing true and installsAtOnce
    // false.
    settings.installsAtOnce = options.mode == Options::modeCommandLine && options.action == Options::actionInstall;
    settings.workMode = workModeName(options.mode);
    // Masked (redact::arguments): the script's command line is readable by
    // every local user for as long as it runs, and it is logged. It gets no
    // secret another way either: an examination looks at this host and fetches
    // nothing, and a script taken from the catalogue has no need of the
    // operator's source or proxy passwords.
    settings.commandLine = Options::getCommandLine(true);
    return settings;
}

SessionSettings session(const Options& options)
{
    SessionSettings settings;
    settings.cleanUp = !options.skipCleanup;
    settings.skipComponentsCheck = options.skipComponentsCheck;
    settings.componentOptions = componentOptionsFile();
    return settings;
}

ComponentOptionsFile componentOptionsFile()
{
    // Takes no options record: the path comes from Options' static componentOptionsPath at the
    // time of the call, and is paired with Options' own reader for it.
    return ComponentOptionsFile{Options::componentOptionsPath(), &Options::readComponentOptionsFile};
}

bool mayChangePackages(const Options& options)
{
    // Any mode not named below, including an unknown value, falls to false.
    switch (options.mode) {
    case Options::modeTextWizard:
    case Options::modeWebBackEnd:
        return true;
    case Options::modeCommandLine:
        if (options.action == Options::actionInstall) return true;
        // Only the presence of a "dry-run" variable counts; its value is never looked at. Example:
        // command line, action none, upgrade command and no dry-run gives true; adding dry-run
        // gives false.
        return options.action == Options::actionNone && options.commandKind == Options::commandUpgrade &&
               options.variables.count("dry-run") == 0;
    default:
        return false;
    }
}

int downloadRetries(const Options& options) { return options.downloadRetries; }

bool releasesFiltered(const Options& options)
{
    // An empty tier list means no filter, and listing every release overrides a chosen one.
    // Example: one tier chosen with actionListAll gives false.
    return !options.releaseTiers.empty() && options.action != Options::actionListAll;
}

bool upgradeCommand(const Options& options) { return options.commandKind == Options::commandUpgrade; }

bool upgradableOnly(const Options& options) { return options.action == Options::actionListUpgradable; }

std::function<bool(const std::string& productId)> productListed(const Options& options)
{
    // The closure holds a reference to options, so selections made after this call still count. An
    // empty selection list admits every id without asking isProdIDSelected.
    return [&options](const std::string& productId) {
        return options.productSelections.empty() || options.isProdIDSelected(productId);
    };
}

std::string workModeName(int mode)
{
    switch (mode) {
    case Options::modeTextWizard: return "INTERACTIVE_CONSOLE";
    case Options::modeCommandLine: return "NON_INTERACTIVE";
    case Options::modeWebBackEnd: return "INTERACTIVE_WEB_UI";
    // Modes without a name go out as their decimal number; for example, mode 7 gives "7".
    default: return std::to_string(mode);
    }
}

}  // namespace SettingsFromOptions

// Declared with the settings page, which never reads the options record.
DlgAdvSettings::Settings DlgAdvSettings::Settings::fromOptions(const Options& options)
{
    // Copies only the fields the settings page shows. It relies on getRcFileCandidates returning
    // at least one path, since rcFile takes the last one.
    Settings settings;
    // The page gets the source as its string form, while SourceSettings above takes the source
    // object itself.
    settings.source = options.source.str();
    settings.target = options.target;
    settings.proxyHost = options.proxyHost;
    settings.proxyPort = options.proxyPort;
    settings.proxyUser = options.proxyUser;
    settings.downloadRetries = options.downloadRetries;
    settings.rcFile = Options::getRcFileCandidates().back();
    return settings;
}
