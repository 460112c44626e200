#pragma once

#include "installer/engine/UnmetRequirement.h"

#include <string>
#include <vector>

// Whether installed packages have what they depend on, as apt's own check
// tells (`apt-get check`, which reads dpkg's status and changes nothing). dpkg
// leaves a package without what it depends on only when told to
// (--force-depends, a removal outside the installer); apt-get then refuses
// every installation until that is mended, but a run with nothing to install
// never asks it, and must not answer "already installed" over it.
class AptRequirements {
public:
    // Whose unmet dependencies are read: those of the packages among the
    // names, or those of every other package (the operator's, which apt-get
    // refuses every installation over as it does over the products').
    enum class Whose { named, others };
    // What apt-get check's lines name: each dependency of a package among
    // `names` (of one that is not, with Whose::others; architecture
    // qualifiers ignored) that apt reports unmet, in apt's order,
    // alternatives ("a ... or", then "b ..." on the next line) as one. What
    // apt-get installs for a Depends or PreDepends is the package it names
    // first; a Breaks or Conflicts gives none.
    static std::vector<UnmetRequirement> unmetIn(const std::vector<std::string>& aptOutput,
                                                 const std::vector<std::string>& names, Whose whose = Whose::named);
    // unmetIn of apt-get check's answer now. apt-get ends with 100 when
    // something is unmet; an end that its lines do not explain is a check that
    // could not be made, raised as error (4,2,2,2) naming the command.
    static std::vector<UnmetRequirement> installedUnmet(const std::vector<std::string>& names,
                                                        Whose whose = Whose::named);
};
