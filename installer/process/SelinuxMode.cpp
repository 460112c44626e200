#include "installer/process/SelinuxMode.h"

#include "common/Command.h"
#include "common/Log.h"
#include "common/Progress.h"

#include <unistd.h>

void logSelinuxMode()
{
    for (const char* path : {"/usr/bin/getenforce", "/usr/sbin/getenforce"}) {
        if (::access(path, F_OK) != 0) continue;
        try {
            executeCommand(path, false, false);
        } catch (const Progress::Interrupted&) {
            // A stop ends the query, not the report of the failure the run ends
            // with: the stop stays in force on this thread, whose next
            // termination check acts on it once the failure has been reported.
            Log(2, true) << "Warning: the SELinux mode query " << path << " was stopped";
        } catch (...) {
            // The run already ends with the failure being reported; the query's
            // own failure must not replace it.
            Log(2, true) << "Warning: the SELinux mode query " << path << " failed";
        }
        return;
    }
}
