#pragma once

#include "installer/engine/UnmetRequirement.h"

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
    // What the lines of rpm's check (`rpm -V`, dependencies only: no files,
    // digests, signatures or %verify scriptlets) name: each requirement an
    // installed package misses, in rpm's order. What dnf installs for it is
    // the requirement as rpm writes it (a name, a virtual name or a path, with
    // its version), which dnf's install takes as it is; a rich dependency
    // ("(a or b)") gives none.
    static std::vector<UnmetRequirement> unmetIn(const std::vector<std::string>& rpmOutput);
    // unmetIn for those of the names that are installed (the others are
    // skipped), however many: rpm takes them as arguments, in as many runs as
    // the kernel's bound needs. rpm ends with the number of packages it found
    // fault with; an end of a run that none of its lines explains is a check
    // that could not be made, raised as error (4,2,2,2) naming that run.
    static std::vector<UnmetRequirement> installedUnmet(const std::vector<std::string>& names);
};
