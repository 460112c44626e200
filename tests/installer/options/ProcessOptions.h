#pragma once

#include "installer/options/Options.h"
#include "common/StartupArguments.h"
#include "tests/common/TempDir.h"

// The process-wide options of a test program: built once, from a bare command
// line and a private home, whichever test asks first. Only the front ends read
// them; the models below them are given values.
inline Options& processOptions()
{
    static TempDir home;
    Options::homeOverride = home.path();
    StartupArguments::keep({"kitwright"});
    return Options::getInstance();
}
