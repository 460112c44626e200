#pragma once

#include "installer/catalogue/BuildManager.h"

#include "common/packages/Repository.h"
#include "tests/common/TestPaths.h"
#include "tests/installer/catalogue/CatalogueFiles.h"
#include "tests/installer/catalogue/CatalogueModel.h"
#include "tests/installer/components/DemoSystem.h"
#include "tests/installer/reporters/ReporterTest.h"

#include <memory>
#include <string>

// The catalogue of tests/data/reporters/two-products ("zarni" with two
// releases, "tenebrin-extended" with one), on Debian 12 with nothing installed.
class TwoProducts : public ReporterTest {
protected:
    void SetUp() override
    {
        builds = catalogue_.read();
        builds->checkReleasesState(&repository_, debian12());
    }

    std::unique_ptr<BuildManager> builds;

private:
    LocalCatalogue catalogue_{testpaths::testDataDirectory() + "/reporters/two-products"};
    Repository repository_;
};

// The demo catalogue's release 1.1 loaded on a system that has it installed.
class InstalledDemo : public DemoSystem, protected ReporterOutput {};

// The same on a system where nothing of it is installed.
class CleanDemo : public CleanDemoSystem, protected ReporterOutput {};

// A line of blanks, for the padding of the fixed-width tables.
inline std::string blanks(std::size_t count) { return std::string(count, ' '); }
