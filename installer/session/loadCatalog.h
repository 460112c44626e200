#pragma once

#include <memory>
#include <string>
#include <vector>

class BuildManager;
class FileFetcher;
class Repository;
class SourceUrl;

// The catalogue loading of the interactive driver and the web back end:
//   1. with an empty repository holder: a new Repository with its system
//      package reader (createSystemReaderSource, no warning), and the brief
//      package information of all its sources read;
//   2. a new FileFetcher for the source's directory and `targetDirectory`,
//      replacing the holder's previous one;
//   3. a new BuildManager for the source's file name, replacing the previous
//      one (SelfUpgrade::NeedSelfUpgrade, a product asking for a newer
//      installer, goes to the caller, and the build manager holder keeps what
//      it held);
//   4. the releases' state checked against the repository, the cautions
//      collected for the options' tiers, the releases that are not actual, of
//      conflicting products or of products hidden for a clean installation
//      dropped, and the rest cropped by the options' tiers and kept releases.
void loadCatalog(const SourceUrl& source, const std::string& targetDirectory,
                 std::unique_ptr<Repository>& repository, std::unique_ptr<FileFetcher>& fetcher,
                 std::unique_ptr<BuildManager>& builds);

// Step 4's narrowing of an installation's catalogue, in the one order the
// build manager's queries allow (the update modes that the hidden-product test
// asks exist only for actual releases): the cautions collected for `tiers`,
// the releases that are not actual or of conflicting products dropped, then
// those of products hidden for a clean installation, and the rest cropped by
// `tiers` and `keptReleases`. The command-line driver's installing commands
// narrow the same way.
void narrowForInstallation(BuildManager& builds, const std::vector<std::string>& tiers,
                           const std::vector<std::string>& keptReleases);
