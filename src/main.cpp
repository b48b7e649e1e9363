// Entry point: the Qt application, the platform services, the program's start-up, the event loop.
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "platform/Platform.h"

#include <QApplication>

int main(int argc, char **argv) {
    Startup::PrepareApplication();
    QApplication application(argc, argv);
    Platform::install(Platform::qtServices());
    // A later launch hands its documents to the program already running and ends.
    if (!SingleInstance::ClaimOrForward(Startup::DocumentArguments(QApplication::arguments())))
        return 0;
    // Created before the main window, whose open event may hold the start-up in a dialog.
    const auto quitHook = Startup::QuitHookFromEnvironment();
    Startup::StartProgram(Startup::DocumentArguments(QApplication::arguments()));
    return QApplication::exec();
}
