#pragma once
// The program's start-up, from the process entry point to the event loop, in a fixed order.
// main.cpp runs Main; tests call StartProgram with fake platform services installed.
#include <QStringList>
#include <functional>

class QTranslator;

namespace Startup {

// The whole program: the Qt application, the platform services, the hand-over to a program
// already running, the start-up and the event loop. beforeStart runs once the services are in
// place, just before the start-up (a test build adds its own hooks there). Returns the exit code.
int Main(int argc, char **argv, const std::function<void()> &beforeStart = {});

// A launch whose documents the program already running did not take (or that could not bring it
// forward): says so on the console and in a message box, and returns the exit code.
int ReportNotTaken(const QStringList &documents);

// Before the application object of Qt exists: high-resolution display settings.
void PrepareApplication();

// Qt's own texts in French, like the program's: the file dialogs, the standard buttons, the text
// fields' menu. Qt's translation comes with the system (Debian's qt6-translations-l10n); without it
// they stay in Qt's English and the program runs all the same. Returns the translation, which the
// application owns, or null when there is none.
QTranslator *InstallQtTranslation();

// The application's name and version. Everything that names a folder after the program (the
// preferences folder among others) needs them first.
void NameApplication();

// The paths among the program arguments: documents handed over by the system.
QStringList DocumentArguments(const QStringList &arguments);

// Everything between the platform services and the event loop, in this order: the saved-game
// file type, the application object with its version data and menu bar, the application's open
// event (the files' encoding), the documents handed over, then the main window, whose open event
// runs the program start-up. makeMainWindow replaces the last step in tests.
void StartProgram(const QStringList &documents, const std::function<void()> &makeMainWindow = {});

} // namespace Startup
