#pragma once
// The program's start-up, from the process entry point to the event loop, in a fixed order.
// main.cpp calls these steps; tests call StartProgram with fake platform services installed.
#include "platform/Clock.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace Startup {

// Before the application object of Qt exists: high-resolution display settings.
void PrepareApplication();

// The paths among the program arguments: documents handed over by the system.
QStringList DocumentArguments(const QStringList &arguments);

// Everything between the platform services and the event loop, in this order: the saved-game
// file type, the application object with its version data and menu bar, the application's open
// event (the files' encoding), the documents handed over, then the main window, whose open event
// runs the program start-up. makeMainWindow replaces the last step in tests.
void StartProgram(const QStringList &documents, const std::function<void()> &makeMainWindow = {});

// Test hook of the shipped executable: with TESSARIN_QUIT_AFTER_MS set, closes whatever dialog is
// up and then asks the main window to close, the way a player would, after that many ms. Each
// step is reported on standard output. Returns null when the variable is not set.
std::unique_ptr<OneShotTimer> QuitHookFromEnvironment();

} // namespace Startup
