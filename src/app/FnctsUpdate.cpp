// The update check's verdict on the answer that waits in TexteVerMaJ: it tells the player what
// the version file says, or that the check was impossible, and may open the download page or the
// version history page. While AlertVerAjour is False (the automatic check at start-up) only a new
// version is told, after a beep; the first answer judged turns every later report on.
#include "app/Fncts.h"

#include "app/App.h"
#include "rules/VersionFile.h"

#include <QUrl>

namespace Fncts {

bool VrfVerMaJ(const QString &version, const QString &upToDate, const QString &newVersion, const QString &impossible,
               const QString &ok, const QString &history, const QString &website, const QString &close) {
    // Busy: the answer keeps waiting and the caller tries again later. A peg held by the player
    // counts too: a box would take its release and leave the peg up.
    if (!DrapMenu || App::instance().OpEnCours)
        return true;
    // Nothing else starts while the verdict runs, its box and the page it opens included.
    DrapMenu = false;

    const VersionFile::Reading answer = VersionFile::read(TexteVerMaJ);
    // 1 the download page, 3 the history page, anything else nothing.
    int choice = 0;
    switch (answer.kind) {
    case VersionFile::Kind::ErrorCode:
    case VersionFile::Kind::NotVersionFile:
        if (AlertVerAjour) {
            Beep();
            const QString explanation = answer.kind == VersionFile::Kind::ErrorCode
                                            ? QStringLiteral("Server Error ") + answer.errorCode
                                            : QString();
            MyDialogBox(impossible, explanation, ok, QString(), QString(), 1);
        } else {
            AlertVerAjour = true;
        }
        break;
    case VersionFile::Kind::VersionFile:
        // Any difference is news: versions are compared as texts, not ordered.
        if (answer.versionLine != QStringLiteral("v.") + version) {
            if (!AlertVerAjour) {
                AlertVerAjour = true;
                Beep();
            }
            choice =
                MyDialogBox(newVersion, answer.versionLine + QChar(u'\r') + answer.notes, website, close, history, 0);
        } else if (AlertVerAjour) {
            // Here the history button is the second one; a box closed without a button does nothing.
            const int pressed = MyDialogBox(upToDate, answer.versionLine, ok, history, QString(), 0);
            choice = pressed == 2 ? 3 : 0;
        } else {
            AlertVerAjour = true;
        }
        break;
    }

    // A line 2 that is not a strict https address leaves the download button nothing to open.
    if (choice == 1 && !answer.downloadPage.isEmpty())
        OuvrirUrl(QUrl(answer.downloadPage, QUrl::StrictMode));
    else if (choice == 3)
        OuvrirUrl(QUrl(VersionFile::historyPage(answer.address), QUrl::StrictMode));

    TexteVerMaJ.clear();
    DrapMenu = true;
    return false;
}

} // namespace Fncts
