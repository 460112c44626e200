#pragma once

#include <functional>
#include <map>
#include <string>

// The options file a run that installs merges its component settings into
// ("options.ini" below the home directory), as the front end hands it to the
// parameter manager: where it lies, and the reader of its format. The reader
// is the one the options use when the run starts, so that what a run saves
// reads back the same in the next; the settings never read the options
// themselves.
struct ComponentOptionsFile {
    std::string path;
    // product id -> setting id -> value. A missing file gives none; an
    // unreadable or malformed one raises `error`.
    std::function<std::map<std::string, std::map<std::string, std::string>>(const std::string& path)> read;
};
