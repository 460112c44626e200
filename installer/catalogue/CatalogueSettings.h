#pragma once

#include <string>

// What reading the catalogue takes from the run's settings. The catalogue
// objects keep no copy: each reader takes the value it needs when it is made.
struct CatalogueSettings {
    // Whether a build information file reads its extension catalogue feed; a
    // run that neither shows nor chooses components goes without.
    bool readExtCatalog;
    // The feed URL the operator gave instead of the build's own; empty: the
    // build's.
    std::string extCatalogUrl;
    // Failed attempts after which the feed download gives up.
    int downloadRetries;
    // Whether a catalogue that demands another installer version makes the
    // program replace itself (else it goes on with a warning).
    bool selfUpgradeAllowed;
    // Whether components the build marks hidden are loaded too.
    bool showHiddenComponents;
};
