#pragma once

#include "common/MessageText.h"

#include <string>
#include <vector>

// How answers and status are printed. The options set these, but they live outside
// the options record because the reporters and the drivers that read them must work
// even when building the record failed (the error is then printed in the form the
// command line asked for). Written on the main thread during start-up only.

// Answers and the status document are printed as XML.
extern bool xmlOutput;

// Put before the status word ("ok", "error", "busy") of the status document:
// "query_" for a status query, "install_" for an installation.
extern std::string statusPrefix;

// What start-up told before the run's work (the journal that ended runs left:
// a kept key rpm does not trust, a key taken back or left, a file that holds
// no key): every XML answer of the run carries each as a warning, so that a
// script that reads the answer alone learns it too. Set once the run holds
// the lock, before any answer of its work.
extern std::vector<MessageText> answerWarnings;
