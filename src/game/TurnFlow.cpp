// The turn flow of the main window: the step-chain dispatcher, the scoring of a try and the
// display of its key pegs, the end-of-game test. Every timed step runs from TimerDoEv; the idle
// flag stays False from the start of a chain until its last step.
#include "mainwindow/WinMain.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Resources.h"
#include "board/DragCanvas.h"
#include "game/Scoring.h"
#include "game/TurnFlow_p.h"
#include "game/TurnPictures.h"
#include "platform/Platform.h"
#include "windows/wControle.h"

#include <QCursor>
#include <cmath>

namespace TurnFlow {

bool rowInRange(int row) {
    return row >= 0 && row <= 15;
}
bool positionInRange(int position) {
    return position >= 0 && position <= 5;
}

wControle *controlWindow() {
    if (!App::instance().WinCtrlOpen)
        return nullptr;
    // The preview is drawn only into a window that exists; a step never opens one.
    wControle *w = wControle::existing();
    if (!w || w->BufferWCtrl.isNull())
        return nullptr;
    return w;
}

void endChain() {
    Fncts::DrapMenu = true;
    if (WinMain *w = WinMain::existing())
        w->EnableMenuBoutons();
}

void armStep(qint16 step, int periodMs) {
    WinMain &w = WinMain::instance();
    w.ThrNo = step;
    if (periodMs >= 0)
        w.TimerDoEv().setPeriod(periodMs);
    w.TimerDoEv().start();
}

void play(const SoundRef &sound) {
    if (WinMain::instance().Sfx)
        Fncts::PlayT(sound, false);
}

} // namespace TurnFlow

using namespace TurnFlow;

void WinMain::TimerDoEv_Action() {
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("TimerDoEv, DrapMenu should be False !"), true);
    DragCanvas *c = CanvPlateau();
    switch (ThrNo) {
    case 1:
        AffichageReponsB(ThrPd1, ThrPd2, ThrPd3, ThrPn1);
        break;
    case 2:
        AffichageReponsC(ThrPd1, ThrPd2, ThrPd3, ThrPn1);
        break;
    case 3:
        TestFinDePartiB();
        break;
    case 4:
        c->DeplacerCapotB();
        break;
    case 5:
        c->DeplacerCapotC();
        break;
    case 6:
        c->DeplacerCapotD();
        break;
    case 7:
        c->VibrerCapotB();
        break;
    case 8:
        c->VibrerCapotC();
        break;
    case 9:
        c->DeplacerDropZoneB();
        break;
    case 10:
        c->DeplacerDropZoneC();
        break;
    case 11:
        EffEssEnCoursB();
        break;
    case 12:
        EffEssEnCoursC();
        break;
    case 13:
        endChain();
        break;
    default:
        Fncts::MsgBox(QStringLiteral("Error ! Please contact the authors, TimerDoEv\nThrNo ") + QString::number(ThrNo) +
                      QStringLiteral(" , Which Case ?"));
        break;
    }
}

void WinMain::EnableMenuBoutons() {
    Event_EnableMenuItems();
}

bool WinMain::AffichageReponsA(bool Valider, bool VoirCtrl, bool Abandon) {
    if (Valider && Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("AffichageReponsA, DrapMenu should be False !"), true);
    if (!rowInRange(NoCoup)) {
        // A stored game can carry any row number: refuse it rather than read outside the board.
        Fncts::InternalError(QStringLiteral("AffichageReponsA, NoCoup = ") + QString::number(NoCoup) +
                             QStringLiteral(" is out of range !"));
        if (Valider)
            endChain(); // no chain starts, so give the board back
        return false;
    }

    bool valid = false;
    if (!(Gagne || Perdu)) {
        Scoring::Row secret = Combinaison;
        Scoring::Row trial;
        for (int p = 0; p < 6; ++p)
            trial[p] = Essai[p][NoCoup];
        const Scoring::Result r = Scoring::score(NbTrous, secret, trial);
        for (int k : r.strayInactive)
            Fncts::InternalError(QStringLiteral("AffichageReponse, Propose(%1) = -2 and iNbre = %1 !").arg(k));
        if (Valider)
            Gagne = r.allBlack;
        valid = Scoring::obeysLevel(NoNiveau, r);
        if (Valider)
            play(valid ? Resources::Glass() : Resources::RadioBeep_t());
        Fncts::Pause(10, false);
        const Scoring::Row shown =
            Scoring::shuffle(r.answers, TricheTest, [](int lo, int hi) { return Platform::random().uniform(lo, hi); });
        for (int i = 0; i < 6; ++i)
            EssaiReponse[i][NoCoup] = shown[i];
    }

    if (wControle *ctrl = controlWindow())
        ctrl->BufferWCtrl.fill(QColor(153, 153, 153));
    ThrPn1 = qint16(Game::firstSlot(NbTrous));
    if (!Valider) {
        for (qint16 s = ThrPn1; s <= 5; ++s)
            AffichageReponsB(Valider, VoirCtrl, Abandon, s);
        AffichageReponsC(Valider, VoirCtrl, Abandon, 0);
    } else {
        ThrPd1 = Valider;
        ThrPd2 = VoirCtrl;
        ThrPd3 = Abandon;
        armStep(1, 10);
    }
    return valid;
}

void WinMain::AffichageReponsB(bool Valider, bool VoirCtrl, bool Abandon, qint16 NoFiche) {
    if (!rowInRange(NoCoup) || !positionInRange(NoFiche)) {
        Fncts::InternalError(QStringLiteral("AffichageReponsB, NoFiche = ") + QString::number(NoFiche) +
                             QStringLiteral(" and NoCoup = ") + QString::number(NoCoup) + QStringLiteral(" !"));
        if (Valider)
            endChain();
        return;
    }
    wControle *ctrl = controlWindow();
    const int cx = 10 * (NoFiche / 2);
    const int cy = NoFiche % 2 == 0 ? 0 : 10;
    const qint16 v = EssaiReponse[NoFiche][NoCoup];
    if (v >= 0) {
        if (Valider)
            play(v == 0 ? Resources::Enterprise_3() : Resources::Enterprise_4());
        const PictureRef peg = TurnPictures::keyPeg(v);
        if (Valider) {
            const qint16 x = qint16(15 + 10 * (NoFiche / 2));
            const qint16 y = qint16((NoFiche % 2 == 0 ? 430 : 440) - 24 * NoCoup);
            CanvPlateau()->AddPicture(peg, x, y, qint16(PicId::KeyPeg));
            CanvPlateau()->RafraichBuffer(true);
        }
        if (ctrl && VoirCtrl)
            TurnPictures::drawInto(ctrl->BufferWCtrl, peg, cx, cy);
    }
    if (ctrl && !(VoirCtrl && v >= 0))
        TurnPictures::drawInto(ctrl->BufferWCtrl, TurnPictures::keyHole(), cx, cy);

    if (Valider) {
        ThrPd1 = Valider;
        ThrPd2 = VoirCtrl;
        ThrPd3 = Abandon;
        if (NoFiche < 5)
            ThrPn1 = NoFiche + 1;
        armStep(NoFiche < 5 ? 1 : 2, v >= 0 ? 280 : 10);
    }
}

void WinMain::AffichageReponsC(bool Valider, bool VoirCtrl, bool Abandon, qint16) {
    if (wControle *ctrl = controlWindow()) {
        if (rowInRange(NoCoup)) {
            const PictureRef hole = TurnPictures::rowHole();
            for (int p = 0; p < 6; ++p) {
                if (!Game::isActivePosition(NbTrous, p))
                    continue;
                const qint16 c = Essai[p][NoCoup];
                const PictureRef pic = (VoirCtrl && c >= 0)
                                           ? TurnPictures::rowPeg(NoTypPawn, c, QStringLiteral("AffichageReponsC"))
                                           : hole;
                TurnPictures::drawInto(ctrl->BufferWCtrl, pic, 22 * p + 40, 0);
            }
        }
        ctrl->invalidate();
    }

    // The corner of the OK and erase buttons shows the pointing finger.
    DragCanvas *canvas = CanvPlateau();
    QPointF m = canvas->mapFromGlobal(QPointF(Platform::desktop().mouseScreenPos()));
    const QImage &board = canvas->buffer();
    if (!board.isNull() && canvas->width() > 0 && canvas->height() > 0)
        m = QPointF(m.x() * board.width() / canvas->width(), m.y() * board.height() / canvas->height());
    // Whole board pixels, as the press and the hover see them.
    const int bx = int(std::floor(m.x())), by = int(std::floor(m.y()));
    canvas->setCursor(bx > 195 && by > 358 ? Qt::PointingHandCursor : Qt::OpenHandCursor);

    if (Valider)
        TestFinDePartiA(Abandon);
}

void WinMain::TestFinDePartiA(bool Abandon) {
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("TestFinDePartie, DrapMenu should be False !"), true);
    int period = 10;
    if (Abandon) {
        Perdu = true;
        Gagne = false;
    } else if (Gagne) {
        if (Sfx) {
            Fncts::PlayT(Resources::Bravo(), false);
            period = 2000;
        }
    } else if (NoCoup == 15) {
        Perdu = true;
        if (Sfx) {
            Fncts::PlayT(Resources::Aaah_decuC(), false);
            period = 2000;
        }
    }
    armStep(3, period);
}

void WinMain::TestFinDePartiB() {
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("TestFinDePartie, DrapMenu should be False !"), true);
    if (Gagne || Perdu) {
        CanvPlateau()->EffacerDropZone();
        DebCoup = NoCoup;
        TimerDoEv().setPeriod(300);
        CanvPlateau()->DeplacerCapotA(Perdu, false);
    } else {
        CanvPlateau()->DeplacerDropZoneA();
    }
}
