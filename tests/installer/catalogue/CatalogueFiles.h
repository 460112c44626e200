#pragma once

#include "installer/catalogue/BuildManager.h"
#include "installer/downloads/FileFetcher.h"
#include "common/SourceUrl.h"

#include "tests/common/TempDir.h"
#include "tests/common/TestPaths.h"
#include "tests/installer/ModelSettings.h"

#include <memory>
#include <string>

// The catalogue files the tests read: the demo catalogue the program carries and
// the small broken catalogues of tests/data/catalogue.

inline std::string demoCatalogueDirectory() { return testpaths::sourceDirectory() + "/resources/demo-catalogue"; }

inline std::string catalogueFixture(const std::string& name)
{
    return testpaths::testDataDirectory() + "/catalogue/" + name;
}

// A fetcher of a local source directory, downloading (were it remote) into a
// private target directory.
class LocalCatalogue {
public:
    explicit LocalCatalogue(const std::string& directory)
        : fetcher_(SourceUrl(directory), target_.path(), ModelSettings::downloadRetries)
    {
    }

    FileFetcher& fetcher() { return fetcher_; }
    // The catalogue read through the fetcher, with `settings`.
    std::unique_ptr<BuildManager> read(const std::string& fileName = std::string(),
                                       const CatalogueSettings& settings = ModelSettings::catalogue())
    {
        return std::make_unique<BuildManager>(fetcher_, fileName, settings);
    }

private:
    TempDir target_;
    FileFetcher fetcher_;
};
