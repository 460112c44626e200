#pragma once

// Runs the SELinux mode query ("getenforce") so that its answer reaches the log
// when an unexpected failure ends the run. It never raises: the failure being
// reported must not be replaced by one of the query.
void logSelinuxMode();
