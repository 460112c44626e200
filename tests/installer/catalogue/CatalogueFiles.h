#pragma once

#include "installer/catalogue/BuildManager.h"
#include "installer/downloads/FileFetcher.h"
#include "common/SourceUrl.h"
#include "common/StringUtils.h"

#include "tests/common/CommandOutput.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestPaths.h"
#include "tests/installer/ModelSettings.h"

#include <memory>
#include <string>

// The catalogue files the tests read: the demo catalogue the program carries and
// the small broken catalogues of tests/data/catalogue.

inline std::string demoCatalogueDirectory() { return testpaths::sourceDirectory() + "/resources/demo-catalogue"; }

// Makes `destination` a copy of the demo catalogue with the additions of the
// directory `extra`, the way scripts/demo-catalogue.sh adds an extra directory
// (without the repositories): its files join the catalogue, and each
// "*.build.inf3.add" goes into its build file before the closing tag. What was
// at `destination` before goes. Empty, or what failed.
inline std::string copyDemoCatalogueWith(const std::string& extra, const std::string& destination)
{
    const char* const script = R"(set -e
rm -rf "$2"
cp -r "$1" "$2"
cd "$3"
find . -type f ! -name '*.add' ! -name README.md -exec cp --parents {} "$2" \;
for add in $(find . -name '*.build.inf3.add'); do
    build="$2/${add%.add}"
    { sed '/^<\/build>/d' "$build"; cat "$add"; echo '</build>'; } >"$build.new"
    mv "$build.new" "$build"
done)";
    int status = 0;
    const std::string output =
        commandOutput("sh -c " + shellQuote(script) + " sh " + shellQuote(demoCatalogueDirectory()) + " " +
                          shellQuote(destination) + " " + shellQuote(extra) + " 2>&1",
                      &status);
    return status == 0 ? std::string() : "the catalogue copy failed: " + output;
}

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
