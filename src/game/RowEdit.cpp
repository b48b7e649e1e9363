// The board's two buttons and the row edits they start: validating a try, erasing the current
// row one position per step, and copying the previous try into the current row.
#include "mainwindow/WinMain.h"

#include "app/Fncts.h"
#include "app/Resources.h"
#include "board/DragCanvas.h"
#include "game/TurnFlow_p.h"
#include "game/TurnPictures.h"

using namespace TurnFlow;

namespace {
// Starts a new game after a finished one and shakes the hood; the shake's last step hands back.
void newGameFromButton(WinMain &w) {
    w.DrapCopyCheck = false;
    w.Initialisation(true, 0);
    w.DebCoup = w.NoCoup;
    Fncts::DrapMenu = false;
    w.EnableMenuBoutons();
    w.CanvPlateau()->VibrerCapotA(true);
}

// Removes the peg picture standing at the hole of position p in row r; reports a picture that
// is not a peg and leaves it.
void removePegAt(WinMain &w, int p, int r, qint16 code, const QString &routine) {
    DragCanvas *c = w.CanvPlateau();
    const qint16 h = c->PicHitNo(qint16(60 + 22 * p), qint16(435 - 24 * r), false, true);
    if (h < 0)
        return;
    const qint64 id = c->mPics[h]->id;
    if (id >= 0) {
        c->mPics.erase(c->mPics.begin() + h);
        c->RafraichBuffer(true);
    } else {
        Fncts::InternalError(routine + QStringLiteral(", Essai(n, NoCoup) = ") + QString::number(code) +
                             QStringLiteral(" and ImgDrag.id = ") + QString::number(id));
    }
}

// In test mode the hood is kept above the pegs just changed.
void hoodToFront(WinMain &w, const QString &routine) {
    if (!w.TricheTest)
        return;
    DragCanvas *c = w.CanvPlateau();
    const qint16 h = c->PicIDNo(qint16(PicId::Hood));
    if (h < 0)
        Fncts::InternalError(routine + QStringLiteral(", ImgDragNo = -1 !"));
    else if (c->BringToFrontOnClick)
        c->BringToFront(h);
}
} // namespace

void WinMain::BtnValider() {
    if (Gagne || Perdu) {
        newGameFromButton(*this);
        return;
    }
    Fncts::DrapMenu = false;
    EnableMenuBoutons();
    AffichageReponsA(true, false, false);
}

void WinMain::BtnEffacer() {
    if (Gagne || Perdu) {
        newGameFromButton(*this);
        return;
    }
    Fncts::DrapMenu = false;
    EnableMenuBoutons();
    EffEssEnCoursA();
}

void WinMain::EffEssEnCoursA() {
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("EffEssEnCours, DrapMenu should be False !"), true);
    ThrPd1 = false;
    ThrPn1 = 0;
    armStep(11, 50);
}

void WinMain::EffEssEnCoursB() {
    const int p = ThrPn1;
    const int r = NoCoup;
    if (!positionInRange(p) || !rowInRange(r)) {
        Fncts::InternalError(QStringLiteral("EffEssEnCours, position ") + QString::number(p) +
                             QStringLiteral(" or NoCoup = ") + QString::number(r) + QStringLiteral(" out of range !"));
        endChain();
        return;
    }
    const qint16 v = Essai[p][r];
    if (v >= 0) {
        play(Resources::Whit());
        ThrPd1 = true;
        removePegAt(*this, p, r, v, QStringLiteral("EffEssEnCours"));
        Essai[p][r] = -1;
    }
    if (p < 5) {
        ThrPn1 = qint16(p + 1);
        armStep(11);
    } else {
        armStep(12);
    }
}

void WinMain::EffEssEnCoursC() {
    if (ThrPd1) {
        hoodToFront(*this, QStringLiteral("EffEssEnCours"));
        AffichageReponsA(false, true, false);
    } else {
        play(Resources::Pouet());
    }
    endChain();
}

void WinMain::CopieEssai(bool RafraichCtrl) {
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("CopieEssai, DrapMenu should be False !"), true);
    const int r = NoCoup;
    if (r > 15) {
        Fncts::InternalError(QStringLiteral("CopieEssai, NoCoup = ") + QString::number(r) +
                             QStringLiteral(" out of range !"));
        endChain();
        return;
    }

    bool copy = !(Gagne || Perdu) && r >= 1;
    if (copy) {
        copy = false;
        for (int k = 0; k < 6 && !copy; ++k)
            copy = Essai[k][r - 1] >= 0;
    }
    if (!copy) {
        play(Resources::Pouet());
        if (RafraichCtrl)
            AffichageReponsA(false, true, false);
        endChain();
        return;
    }

    play(Resources::Diapo());
    DragCanvas *c = CanvPlateau();
    for (int i = 0; i < 6; ++i) {
        const qint16 x = qint16(60 + 22 * i);
        const qint16 y = qint16(435 - 24 * r);
        if (Essai[i][r] >= 0)
            removePegAt(*this, i, r, Essai[i][r], QStringLiteral("CopieEssai"));
        const qint16 colour = Essai[i][r - 1];
        if (colour >= 0) {
            c->AddPicture(TurnPictures::rowPeg(NoTypPawn, colour, QStringLiteral("CopieEssai")), x, y, colour);
            c->RafraichBuffer(true);
        }
        Essai[i][r] = colour;
    }
    hoodToFront(*this, QStringLiteral("CopieEssai"));
    AffichageReponsA(false, true, false);
    armStep(13, 1000);
}
