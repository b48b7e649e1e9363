// The program-wide values of the module and its plain message boxes. The other helpers of the
// module live beside this file, one file per theme (dialogs, sounds, texts, paths, windows).
#include "app/Fncts.h"

#include "platform/Platform.h"

namespace Fncts {

bool DrapMenu = false;
QString DefAppEncod;
bool AlertVerAjour = false;
QString TexteVerMaJ;

void MsgBox(const QString &text) {
    Platform::dialogs().messageBox(text);
}

void InternalError(const QString &detail, bool beepFirst) {
    if (beepFirst)
        Beep();
    MsgBox(QStringLiteral("Error ! Please contact the authors.\n") + detail);
}

void Beep() {
    Platform::sound().beep();
}

} // namespace Fncts
