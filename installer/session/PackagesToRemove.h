#pragma once

#include "installer/catalogue/PackageFamily.h"

#include <string>
#include <vector>

class AvailablePackageLookup;
class Package;
class Repository;

// The packages the operator names to remove ("--remove-package"), each word
// read as the family's package tools read it, and sorted by what the package
// tool's database holds:
// - Debian: "name" or "name:arch". The architecture is matched as dpkg matches
//   it: the installed package's own ("all" names an "Architecture: all"
//   package, and no other); apt's words "any" and "native" name the installed
//   package as apt reads them. A name installed for several architectures
//   (Multi-Arch: same) without one, or with "any", names the native one, which
//   apt acts on (dpkg itself refuses such a name as ambiguous); the package
//   tool then gets that architecture, never the bare name. A name installed
//   for foreign architectures only names its one installed package where apt
//   reads the bare name (or "any") as that package too, no source offering the
//   native one, and the package tool gets its architecture; otherwise the word
//   is ambiguous (dpkg refuses a name installed twice, and apt would act on the
//   native package that is not installed, or pick one of several by its own
//   order of architectures).
// - RPM: as rpm reads a label: "name", "name-version", "name-version-release",
//   each also with ".arch" after it (as "rpm -qa" prints it); a package named
//   with the whole word comes first. A label that names one version of a name
//   rpm holds at several (an install-only name) names that version alone, as
//   "rpm -e" and "dnf remove" take it; the package tool then gets it.
// A reading whose name or architecture is not one by the family's grammar
// (CatalogueText::isPackageName, isArchitectureName) is no package: a pattern,
// an option word or a shell word is never asked of any tool, so no tool
// expands it into other packages. A name is "known" where the run's repository
// lists it (release, installed) or the system's repositories offer exactly it.
//
// Borrowed: the repository and the lookup, during the constructor only.
class PackagesToRemove {
public:
    // An installed package a word names.
    struct Named {
        std::string word;           // as the operator gave it
        std::string name;           // the package's name
        std::string arch;           // the architecture the package tool gets; empty: none
        std::string installedArch;  // the installed record's architecture
        std::string version;        // the one installed version the package tool gets; empty: the name
    };

    PackagesToRemove(const std::vector<std::string>& words, PackageFamily family, const Repository& repository,
                     AvailablePackageLookup& offered);

    // Installed: removed by the run.
    const std::vector<Named>& installed() const { return installed_; }
    // Known but not installed (nor of the architecture named): told so.
    const std::vector<std::string>& absent() const { return absent_; }
    // No package the run knows, or no package name at all: refused or warned of.
    const std::vector<std::string>& unknown() const { return unknown_; }

    // A Debian word that names no one package the tools agree on: the name
    // alone, installed for foreign architectures only. Refused.
    struct Ambiguous {
        std::string word;
        std::vector<std::string> forms;  // "name:arch" of each installed package, sorted
    };
    const std::vector<Ambiguous>& ambiguous() const { return ambiguous_; }

private:
    std::vector<Named> installed_;
    std::vector<std::string> absent_;
    std::vector<std::string> unknown_;
    std::vector<Ambiguous> ambiguous_;
};
