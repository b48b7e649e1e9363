// The saved-game file type: its data, and the list of the program's document types, which holds
// it once start-up has registered it. The open and save dialogs filter on it and a document
// handed over by the system is tested against its extension.
#include "rules/FileTypes.h"

namespace FileTypes {

QList<FileType> pAllFileTypes;

namespace {
// On Linux the desktop learns the type from the shared-mime-info package that the install puts in
// place (dist/linux/tessarin.xml): the MIME type, the extension and the French description here
// are the ones it declares, so that file managers and the game's file dialogs name saved games
// alike.
const FileType pMonApp{QStringLiteral("mon_app"),
                       QStringLiteral(".tessarin"),
                       QStringLiteral("????"),
                       QStringLiteral("Kdwr"),
                       QStringLiteral("application/x-tessarin"),
                       QStringLiteral("Partie de Tessarin")};
} // namespace

void Initialize() {
    // Registered once, whatever the number of start-ups a test runs in one process.
    for (const FileType &t : std::as_const(pAllFileTypes))
        if (t.name == pMonApp.name)
            return;
    pAllFileTypes.append(pMonApp);
}

const FileType &MonApp() {
    return pMonApp;
}

} // namespace FileTypes
