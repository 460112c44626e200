#pragma once

#include "common/SourceUrl.h"

// What the product sources take from the run's settings: the location the
// catalogue was read from (an APT line names the repository below it) and
// whether package signatures go unchecked (an APT line then trusts the
// repository, a yum stanza turns gpgcheck off).
struct SourceSettings {
    SourceUrl source;
    bool skipGpgCheck;
};
