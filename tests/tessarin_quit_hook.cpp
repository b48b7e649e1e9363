// The program as shipped, plus the quit hook of the smoke test (this build is never installed).
#include "app/Startup.h"
#include "support/QuitHook.h"

int main(int argc, char **argv) {
    // Made before the main window, whose open event may hold the start-up in a dialog.
    std::unique_ptr<OneShotTimer> quitHook;
    return Startup::Main(argc, argv, [&quitHook] { quitHook = QuitHook::fromEnvironment(); });
}
