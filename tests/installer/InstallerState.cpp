// The installer layer's process-wide state, reset before every test of the
// programs that link the layer (tests/common/ProcessState.h).

#include "installer/catalogue/ProductInf3FileGuard.h"
#include "installer/downloads/SelfUpgrade.h"
#include "installer/process/Feedback.h"
#include "installer/process/ReportError.h"
#include "tests/common/ProcessState.h"

namespace {

void resetInstallerState()
{
    Feedback::resetSwitches();
    ReportError::clearMessage();
    SelfUpgrade::resetRequired();
    ProductInf3FileGuard::resetNewBuildFlag();
}

const ProcessStateReset installerState(&resetInstallerState);

}  // namespace
