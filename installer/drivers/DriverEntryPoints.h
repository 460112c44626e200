#pragma once

#include "common/MessageText.h"

#include <string>
#include <vector>

// The three drivers start-up hands a run to, after it took the installer lock.
// Each returns when its work is done; a failure leaves it as an `error`, which
// start-up prints as a status and turns into the exit code. The wizards are
// handed what start-up's checks found for the operator to read first
// (`startNotes`, a text each with its parts, printed already on a console that the text
// wizard clears and that nobody reads of the web wizard): each wizard shows
// them where its operator reads.

// Run mode 1: command-line queries and installations.
void runCommandLineWork();

namespace driver {

// Run mode 0: the text-mode wizard.
void work_interactive(const std::vector<MessageText>& startNotes);
// Run mode 2: the web wizard's back end.
void web_ui(const std::vector<MessageText>& startNotes);

}  // namespace driver
