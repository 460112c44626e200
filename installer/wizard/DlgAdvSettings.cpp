#include "installer/wizard/DlgAdvSettings.h"

#include "common/SourceUrl.h"

std::ostream& operator<<(std::ostream& out, const DlgAdvSettings::Settings& settings)
{
    return out << SourceUrl::forDisplay(settings.source) << " -> " << settings.target << ", proxy " << settings.proxyHost << ":"
               << settings.proxyPort << ", retries " << settings.downloadRetries;
}
