#pragma once

#include "installer/catalogue/CatalogueSettings.h"
#include "installer/engine/EngineSettings.h"
#include "installer/sources/SourceSettings.h"
#include "installer/process/ReportError.h"
#include "common/SourceUrl.h"

#include <string>

// The values the models receive, as a run of the text wizard with no options
// would give them. A test whose case is about one value changes that field of
// the copy it passes; the others stay these.
namespace ModelSettings {

inline CatalogueSettings catalogue()
{
    CatalogueSettings settings{};
    settings.readExtCatalog = true;
    settings.downloadRetries = 3;
    settings.selfUpgradeAllowed = true;
    settings.showHiddenComponents = false;
    return settings;
}

inline SourceSettings sources(const std::string& location = "https://updates.zarni.example/")
{
    SourceSettings settings{};
    settings.source = SourceUrl(location);
    settings.skipGpgCheck = false;
    return settings;
}

inline EngineSettings engine()
{
    EngineSettings settings{};
    settings.skipGpgCheck = false;
    settings.downloadRetries = 3;
    settings.debug = false;
    settings.forceRemovePackagesTree = false;
    settings.installing = true;
    settings.installsAtOnce = true;
    settings.workMode = "INTERACTIVE_CONSOLE";
    settings.commandLine = "kitwright ";
    return settings;
}

// engine() with the package tools' failures collected for the run's error
// report, as the installation session hands them over.
inline EngineSettings reportingEngine()
{
    EngineSettings settings = engine();
    settings.errorReport = [](const std::string& block) { ReportError::stream(-1) << block; };
    return settings;
}

// Failed attempts after which a test's downloads give up.
constexpr int downloadRetries = 3;

}  // namespace ModelSettings
