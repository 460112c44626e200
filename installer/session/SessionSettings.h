#pragma once

#include "installer/params/ComponentOptionsFile.h"

// What an installation session keeps for its whole life, as the front end
// computes it when the session is made. The values a step reads at its own
// moment (the catalogue, sources and engine settings, which the command line's
// selectors may still change) are handed to that step instead.
struct SessionSettings {
    // Unless "--skip-cleanup" is given: the temporary package sources go when
    // the configurator ends, and the installed-package cache goes after a good
    // installation.
    bool cleanUp = true;
    // "--skip-components-check": only the checks marked always run.
    bool skipComponentsCheck = false;
    // The options file a run that installs merges its component settings into.
    ComponentOptionsFile componentOptions;
};
