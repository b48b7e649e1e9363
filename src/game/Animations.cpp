// The board's own movements, run as steps of the chain on TimerDoEv: the hood sequence that
// reveals (and may hide again) the secret, the sideways and vertical hood shakes, and the slide of
// the drop zone to the next row. Each step moves its picture once, repaints, and arms the next.
#include "board/DragCanvas.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Resources.h"
#include "game/TurnFlow_p.h"
#include "mainwindow/WinMain.h"

using namespace TurnFlow;

namespace {
// A shake moves 2 pixels per step: -2, +2, +2, -2, and so back to where it started.
int shakeMove(int n) {
    // Any four calls with consecutive counts add up to zero, so a shake must run a multiple of
    // four steps to leave its picture where it began; the counts 0 to 19 and 0 to 47 used below
    // both do.
    const int m = n % 4;
    return (m == 0 || m == 3) ? -2 : 2;
}

// A step with no picture to move can only come from a broken chain: report it and hand back.
bool pictureLost(const DragPicRef &pic, const QString &routine) {
    if (pic)
        return false;
    Fncts::InternalError(routine + QStringLiteral(", ThrPi1 = Nil !"));
    endChain();
    return true;
}
} // namespace

// Starts the hood sequence, steps 4 to 6 (shake, lift, lower). The steps share no locals, so the
// choices travel in WinMain: ThrPd1 shakes first, ThrPd2 lifts, ThrPd3 lowers again, ThrPn1 is the
// running count or height and ThrPn2 the raised height.
void DragCanvas::DeplacerCapotA(bool Vibrer, bool Refermer) {
    WinMain &w = WinMain::instance();
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("DeplacerCapot, DrapMenu should be False !"), true);
    const qint16 h = PicIDNo(qint16(PicId::Hood));
    if (h < 0) {
        Fncts::InternalError(QStringLiteral("DeplacerCapot, ImgDragNo = -1 !"));
        endChain();
        return;
    }
    ThrPi1 = mPics[h];
    // In test mode the hood may stand elsewhere, so it is put back at (114, 30) first; the y of 30
    // also makes ThrPd2 below true, so the lift does run.
    if (w.TricheTest) {
        play(Resources::Zoum());
        ThrPi1->x = 114;
        ThrPi1->y = 30;
        RafraichBuffer(true);
        w.TricheTest = false;
        w.TimerDoEv().setPeriod(500);
    }
    w.ThrPn2 = -10;
    w.ThrPd1 = Vibrer;
    w.ThrPd2 = ThrPi1->y == 30;
    w.ThrPd3 = Refermer;
    w.ThrPn1 = 0;
    armStep(4);
}

// Each pass makes one move of the shake and arms itself again until the count reaches 47, which is
// 48 moves.
void DragCanvas::DeplacerCapotB() {
    WinMain &w = WinMain::instance();
    if (pictureLost(ThrPi1, QStringLiteral("DeplacerCapot")))
        return;
    if (w.ThrPd1) {
        if (w.ThrPn1 == 0)
            play(Resources::Good_Bad());
        ThrPi1->x += shakeMove(w.ThrPn1);
        RafraichBuffer(true);
    } else {
        // Without a shake the count jumps to its last value, so this single pass goes straight on
        // to the lift.
        w.ThrPn1 = 47;
    }
    if (w.ThrPn1 < 47) {
        ++w.ThrPn1;
        armStep(4, 10);
    } else {
        // From here ThrPn1 is no longer a step count but the hood's y, starting from its closed
        // place.
        w.ThrPn1 = 30;
        armStep(5, w.ThrPd1 ? 200 : 10);
    }
}

// Lifts the hood 2 pixels per pass, from y 30 to -10: 21 positions, the first of them drawn with
// the sound.
void DragCanvas::DeplacerCapotC() {
    WinMain &w = WinMain::instance();
    if (pictureLost(ThrPi1, QStringLiteral("DeplacerCapot")))
        return;
    if (w.ThrPd2) {
        if (w.ThrPn1 == 30)
            play(Resources::WindUp());
        ThrPi1->y = w.ThrPn1;
        RafraichBuffer(true);
    } else {
        // A hood that was not at 30 stays where it is; setting the height to the target ends the
        // step at once instead of counting down with nothing moving.
        w.ThrPn1 = w.ThrPn2;
    }
    if (w.ThrPn2 < w.ThrPn1) {
        w.ThrPn1 -= 2;
        armStep(5, 10);
        return;
    }
    if (w.ThrPn1 != w.ThrPn2)
        Fncts::InternalError(QStringLiteral("DeplacerCapot, iNbre = ") + QString::number(w.ThrPn1) +
                             QStringLiteral(" and shoulb be equal to WinMain.ThrPn2 = ") + QString::number(w.ThrPn2));
    // The wait before the next step is 10 when nothing was lifted, 1200 when the hood will come
    // down again, so the row stays visible longer, and 600 otherwise.
    armStep(6, !w.ThrPd2 ? 10 : (w.ThrPd3 ? 1200 : 600));
}

// Lowers the hood from the height the lift left in ThrPn1, -10, back to 30, or leaves it alone
// when ThrPd3 is false.
void DragCanvas::DeplacerCapotD() {
    WinMain &w = WinMain::instance();
    if (pictureLost(ThrPi1, QStringLiteral("DeplacerCapot")))
        return;
    if (w.ThrPd3) {
        if (w.ThrPn1 == w.ThrPn2)
            play(Resources::WindUp());
        ThrPi1->y = w.ThrPn1;
        RafraichBuffer(true);
    } else {
        w.ThrPn1 = 30;
    }
    if (w.ThrPn1 < 30) {
        w.ThrPn1 += 2;
        armStep(6, 10);
        return;
    }
    if (w.Gagne || w.Perdu)
        VerrouillerPlateau();
    endChain();
}

// Starts a hood shake: sideways (step 7) on the hood found in the scene, or vertical (step 8) on
// the hood the release still holds.
void DragCanvas::VibrerCapotA(bool Lateral) {
    WinMain &w = WinMain::instance();
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("VibrerCapot, DrapMenu should be False !"), true);
    // A failed vertical shake also lets go of the held picture and ends the mouse operation,
    // so that the board does not stay closed to every press.
    auto fail = [&](const QString &detail) {
        Fncts::InternalError(detail);
        if (!Lateral) {
            App::instance().OpEnCours = false;
            mDragging.reset();
            mDragNo = -1;
        }
        endChain();
    };

    qint16 h = -1;
    if (Lateral) {
        h = PicIDNo(qint16(PicId::Hood));
    } else if (mDragging && mDragging->id == PicId::Hood) {
        // The index is read before the hold is dropped. OpEnCours stays set, so presses are
        // refused until the vertical shake ends.
        h = mDragNo;
        mDragging.reset();
        mDragNo = -1;
    }
    if (h < 0 || h > lastIndex()) {
        fail(QStringLiteral("VibrerCapot, ImgDrag = Nil !"));
        return;
    }
    ThrPi1 = mPics[h];
    // mDragNo dates from the press, so the picture at that index is checked to be the hood before
    // it is moved.
    if (ThrPi1->id != PicId::Hood) {
        fail(QStringLiteral("VibrerCapot, ImgDrag.id = ") + QString::number(ThrPi1->id) +
             QStringLiteral(" , ImgDragNo = ") + QString::number(h));
        return;
    }
    w.ThrPn1 = 0;
    armStep(Lateral ? 7 : 8);
}

void DragCanvas::VibrerCapotB() {
    WinMain &w = WinMain::instance();
    if (pictureLost(ThrPi1, QStringLiteral("VibrerCapot")))
        return;
    if (w.ThrPn1 == 0)
        play(Resources::Beep3());
    ThrPi1->x += shakeMove(w.ThrPn1);
    RafraichBuffer(true);
    // Counts 0 to 19 give 20 moves, five full cycles, so the hood ends at its starting x.
    if (w.ThrPn1 < 19) {
        ++w.ThrPn1;
        armStep(7, 20);
        return;
    }
    endChain();
}

void DragCanvas::VibrerCapotC() {
    WinMain &w = WinMain::instance();
    if (pictureLost(ThrPi1, QStringLiteral("VibrerCapot"))) {
        // The press set OpEnCours and the release left it to this chain, so a lost picture must
        // clear it here too.
        App::instance().OpEnCours = false;
        return;
    }
    if (w.ThrPn1 == 0)
        play(Resources::Toiiing());
    ThrPi1->y += shakeMove(w.ThrPn1);
    RafraichBuffer(true);
    if (w.ThrPn1 < 19) {
        ++w.ThrPn1;
        armStep(8, 20);
        return;
    }
    App::instance().OpEnCours = false;
    endChain();
}

// Starts the slide of the drop zone and the check overlay, which move together, to the next row
// (steps 9 and 10).
void DragCanvas::DeplacerDropZoneA() {
    WinMain &w = WinMain::instance();
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("DeplacerDropZone, DrapMenu should be False !"), true);
    const qint16 a = PicIDNo(qint16(PicId::DropZone));
    const qint16 b = PicIDNo(qint16(PicId::CheckOverlay));
    if (a < 0 || b < 0) {
        Fncts::InternalError(QStringLiteral("DeplacerDropZone, ImgDragNoA or ImgDragNoB = -1 !"));
        endChain();
        return;
    }
    // A wrong drawing order is reported but does not stop the slide, unlike a missing picture.
    if (a != 0)
        Fncts::InternalError(QStringLiteral("DeplacerDropZone, DropZone should be drawn first !"));
    ThrPi1 = mPics[a];
    ThrPi2 = mPics[b];
    play(Resources::WindUp());
    // Rows are 24 pixels apart, going up: with NoCoup at 3 the slide runs from y 363 to 339.
    w.ThrPn1 = qint16(435 - 24 * w.NoCoup);
    w.ThrPn2 = qint16(w.ThrPn1 - 24);
    armStep(9, 10);
}

void DragCanvas::DeplacerDropZoneB() {
    WinMain &w = WinMain::instance();
    // Passing null when the second picture is missing lets one test cover both.
    if (pictureLost(ThrPi2 ? ThrPi1 : nullptr, QStringLiteral("DeplacerDropZone")))
        return;
    ThrPi1->y = w.ThrPn1;
    ThrPi2->y = w.ThrPn1;
    RafraichBuffer(true);
    if (w.ThrPn2 < w.ThrPn1) {
        w.ThrPn1 -= 2;
        armStep(9);
    } else {
        armStep(10);
    }
}

void DragCanvas::DeplacerDropZoneC() {
    WinMain &w = WinMain::instance();
    if (!rowInRange(w.NoCoup + 1)) {
        // Row 15 ends the game, so there is never a row after it to move to.
        Fncts::InternalError(QStringLiteral("DeplacerDropZone, NoCoup = ") + QString::number(w.NoCoup) +
                             QStringLiteral(" has no next row !"));
        endChain();
        return;
    }
    // The row number changes only once the slide is over, because the start height was worked out
    // from the old row.
    ++w.NoCoup;
    // DrapCopyCheck is still set when CopieEssai is called and is cleared after it.
    if (w.DrapCopyCheck) {
        w.CopieEssai(true);
        w.DrapCopyCheck = false;
    } else {
        w.AffichageReponsA(false, true, false);
        endChain();
    }
}
