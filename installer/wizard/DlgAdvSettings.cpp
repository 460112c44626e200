#include "installer/wizard/DlgAdvSettings.h"

#include "common/Address.h"
#include "common/SourceUrl.h"

std::ostream& operator<<(std::ostream& out, const DlgAdvSettings::Settings& settings)
{
    // The proxy's host as typed may hold a login ("pu:pw@host"): an address.
    return out << SourceUrl::forDisplay(settings.source) << " -> " << settings.target << ", proxy "
               << Address::read(settings.proxyHost) << ":" << settings.proxyPort << ", retries "
               << settings.downloadRetries;
}
