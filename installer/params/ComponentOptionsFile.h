#pragma once

#include <functional>
#include <map>
#include <string>

// Component settings as the options give them: product id -> setting id -> value.
using ComponentSettings = std::map<std::string, std::map<std::string, std::string>>;

// The options file a run that installs merges its component settings into
// ("options.ini" below the home directory), as the front end hands it to the
// parameter manager: where it lies, and the reader of its format. The reader
// is the one the options use when the run starts, so that what a run saves
// reads back the same in the next; the settings never read the options
// themselves.
struct ComponentOptionsFile {
    std::string path;
    // A missing file gives none; an unreadable or malformed one raises `error`.
    std::function<ComponentSettings(const std::string& path)> read;
};
