#pragma once
// For the test build of the program: closes whatever dialog is up and then asks the main window
// to close, the way a player would, a number of ms after the start (TESSARIN_QUIT_AFTER_MS), again
// every 100 ms until the program has gone. Each step is reported on standard output.
#include "platform/Clock.h"

#include <memory>

namespace QuitHook {
// Null when the variable is not set.
std::unique_ptr<OneShotTimer> fromEnvironment();
} // namespace QuitHook
