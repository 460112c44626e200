#pragma once

#include <string>

// One requirement that an installed package misses, as the package manager's
// own check names it, with what a told repair needs of it.
struct UnmetRequirement {
    // The package as the check names it (rpm: its NEVRA; apt: its name) and
    // its name alone.
    std::string package;
    std::string name;
    // What it misses, in the check's words.
    std::string requirement;
    // The name of what is required (a package, a virtual name, a path), and
    // the word the package tool's install takes for it (rpm: the requirement
    // with its version; apt: the package); empty where the check's words give
    // none (a rich rpm dependency, an apt conflict).
    std::string required;
    std::string installable;

    // "package (requirement)", as the refusals name it.
    std::string text() const { return package + " (" + requirement + ")"; }
};
