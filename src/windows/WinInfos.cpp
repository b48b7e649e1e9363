// Stand-in until this part of the game is built; replaced by the real code.
// Only what the start-up relies on is real: the text area and the already-donated button that
// the donation reminder fills and shows, and the idle flag held false while the window is up.
// Showing the window is only logged: it closes again at once.
#include "windows/WinInfos.h"

#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/StandIn.h"

#include <QFont>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace {
QPointer<WinInfos> gWinInfos;
} // namespace

WinInfos &WinInfos::instance() {
    if (!gWinInfos) {
        gWinInfos = new WinInfos;
        gWinInfos->Event_Open();
    }
    return *gWinInfos;
}

WinInfos *WinInfos::existing() {
    return gWinInfos.data();
}

WinInfos::WinInfos() {
    setAttribute(Qt::WA_DeleteOnClose);
    TexteInfo = new QTextEdit(this);
    TexteInfo->setObjectName(QStringLiteral("TexteInfo"));
    TexteInfo->setReadOnly(true);
    TexteInfo->setGeometry(20, 205, 390, 162);
    QFont font = TexteInfo->font();
    font.setPointSize(11);
    TexteInfo->setFont(font);
    BevButtDejDon = new QPushButton(Localisation::Btn_DejDon(), this);
    BevButtDejDon->setObjectName(QStringLiteral("BevButtDejDon"));
    BevButtDejDon->setGeometry(20, 411, 166, 20);
    BevButtDejDon->hide();
}

WinInfos::~WinInfos() {
    if (gWinInfos == this)
        gWinInfos = nullptr;
}

void WinInfos::Event_Open() {
    mDrapMenuTemp = Fncts::DrapMenu;
    Fncts::DrapMenu = false;
    TexteInfo->setPlainText(Localisation::Infos_Texte());
}

void WinInfos::ShowModal() {
    qCDebug(lcStandIn, "WinInfos.ShowModal");
    // Closing puts the idle flag back and destroys the window.
    Fncts::DrapMenu = mDrapMenuTemp;
    gWinInfos = nullptr;
    deleteLater();
}
