#pragma once

#include <string>
#include <vector>

// Whether installed packages have what they require, as rpm's own check of
// dependencies tells (`rpm -V` with every other check left out). A package
// can miss a requirement without any transaction of the installer failing:
// one it requires was upgraded, or removed with --nodeps, outside the
// installer. The package tool then installs other packages beside it without
// a word, so a run that ends must ask rpm before it says the installation is
// whole.
class RpmRequirements {
public:
    // The command before the package names: dependencies only, no files,
    // digests, signatures or %verify scriptlets.
    static const char* const verifyCommand;

    // What the lines of verifyCommand's output name: "NEVRA (requirement)" for
    // each requirement an installed package misses, in rpm's order.
    static std::vector<std::string> unmetIn(const std::vector<std::string>& rpmOutput);
    // unmetIn for those of the names that are installed (the others are
    // skipped). rpm ends with the number of packages it found fault with; an
    // end that none of its lines explains is a check that could not be made,
    // raised as error (4,2,2,2) naming the command.
    static std::vector<std::string> installedUnmet(const std::vector<std::string>& names);
};
