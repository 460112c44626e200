#include "installer/process/SelinuxMode.h"

#include "common/Command.h"
#include "common/Log.h"

#include <unistd.h>

void logSelinuxMode()
{
    for (const char* path : {"/usr/bin/getenforce", "/usr/sbin/getenforce"}) {
        if (::access(path, F_OK) != 0) continue;
        try {
            executeCommand(path, false, false);
        } catch (...) {
            // The run already ends with the failure being reported; the query's own
            // failure (or an interruption while it ran) must not replace it.
            Log(2, true) << "Warning: the SELinux mode query " << path << " failed";
        }
        return;
    }
}
