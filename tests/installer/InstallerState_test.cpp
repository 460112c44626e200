#include "common/BuildInfo.h"
#include "common/SourceUrl.h"
#include "installer/catalogue/ProductInf3FileGuard.h"
#include "installer/downloads/FileFetcher.h"
#include "installer/downloads/SelfUpgrade.h"
#include "installer/process/Feedback.h"
#include "installer/process/ReportError.h"
#include "tests/common/CapturedLog.h"
#include "tests/common/PrivateNamespace.h"
#include "tests/common/ProcessStatePieces.h"
#include "tests/common/TempDir.h"
#include "tests/common/TestFiles.h"
#include "tests/installer/ModelSettings.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace {

// Leaves the catalogue's demand for this very installer version recorded.
void recordRequiredVersion()
{
    TiXmlDocument catalogue;
    catalogue.Parse(("<vendors><exact_required_kitwright version=\"" + std::string(kwVersion()) +
                     "\" binary_name=\"kitwright\"/></vendors>")
                        .c_str());
    SelfUpgrade::check_required_KW_version(catalogue.RootElement(), true);
}

// Sets the flag of a build file changed on the server; `directory` takes the
// server's and the fetched copy.
void changeAGuardedBuildFile(const std::string& directory)
{
    const std::string served = directory + "/served/zarni.build.inf3";
    writeFileWithDirectories(served, "<build/>");
    const FileFetcher fetcher(SourceUrl(directory + "/served"), directory + "/fetched", ModelSettings::downloadRetries);
    const ProductInf3FileGuardPtr guard = boost::make_shared<ProductInf3FileGuard>(fetcher, "zarni.build.inf3");
    writeFileWithDirectories(served, "<build version=\"2\"/>");
    const CapturedLog quiet(3);
    ProductInf3FileGuard::checkAll({guard});
}

// The installer layer's process-wide state.
std::vector<ProcessStatePiece> installerPieces(const std::string& directory)
{
    return {
        {"the build file's feedback switch", [] { Feedback::setAllowedByConfig(false); }, Feedback::isAllowedByConfig},
        {"an undecided operator counting as consent", Feedback::allowAsking,
         [] {
             // An undecided operator (no flag file) in a build that allows reports.
             if (!mountEmptyDirectory("/var")) return false;
             Feedback::setAllowedByConfig(true);
             return !Feedback::mayReport();
         }},
        {"the error report's collected messages", [] { ReportError::stream(-1) << "collected\n"; },
         [] { return ReportError::collectedMessage().empty(); }},
        {"the catalogue's required installer", recordRequiredVersion,
         [] { return SelfUpgrade::required().version.empty(); }},
        {"the new-build flag", [directory] { changeAGuardedBuildFile(directory); },
         [] { return !ProductInf3FileGuard::isNewBuildAvailable(); }},
    };
}

}  // namespace

// Every piece of the installer layer's state goes back to a fresh process's
// value before each test.
KW_PROCESS_STATE_TESTS(InstallerState, installerPieces)
