// The main window's side of the update check: the request, the socket's two events, which leave
// the answer waiting, and the timer that hands it to the verdict once the program is idle.
#include "mainwindow/WinMain.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"

namespace {
// The verdict runs this soon after an answer, and tries again this often while the program is busy.
constexpr int kAnswerDelayMs = 1;
constexpr int kBusyRetryMs = 1000;
} // namespace

void WinMain::startUpdateRequest() {
    mSocket->Get(mVersionCheckUrl);
}

void WinMain::SocketVerMaJ_PageReceived(const QString &url, qint64, const HttpHeaders &, const QByteArray &content) {
    // The status is not looked at: an error page is judged like any other text. A newer answer
    // replaces one still waiting. The body is read in the program's encoding, UTF-8.
    Fncts::TexteVerMaJ = url + QChar(u'\r') + QString::fromUtf8(content);
    mTimerVerMaJ->start();
}

void WinMain::SocketVerMaJ_Error(qint64 code) {
    Fncts::TexteVerMaJ = QString::number(code);
    mTimerVerMaJ->start();
}

void WinMain::TimerVerMaJ_Action() {
    const bool busy =
        Fncts::VrfVerMaJ(App::ShortVersion(), Localisation::Txt_Ver_a_jour(), Localisation::Txt_Ver_Nouv(),
                         Localisation::Txt_Ver_MaJ_impo(), Localisation::Btn_Ok(), Localisation::Btn_Historic(),
                         Localisation::Btn_SiteWeb(), Localisation::Btn_Fermer());
    OneShotTimer &timer = TimerVerMaJ();
    if (busy) {
        timer.setPeriod(kBusyRetryMs);
        timer.start();
        return;
    }
    // Handled. An answer that came while the verdict's box was up was emptied with the one just
    // judged, so the timer is switched off whatever its period: it must not fire on an empty text.
    timer.setPeriod(kAnswerDelayMs);
    timer.stop();
}
