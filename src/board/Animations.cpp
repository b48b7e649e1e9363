// The board's own movements, run as steps of the chain on TimerDoEv: the hood sequence that
// reveals (and may hide again) the secret, the sideways and vertical hood shakes, and the slide of
// the drop zone to the next row. Each step moves its picture once, repaints, and arms the next;
// what the end of a slide means for the game (the next row) is the owner's business.
#include "board/DragCanvas.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Resources.h"
#include "board/BoardOwner.h"
#include "platform/Clock.h"
#include "rules/BoardGeometry.h"

using namespace BoardGeometry;

namespace {
// A shake moves 2 pixels per step: -2, +2, +2, -2, and so back to where it started.
int shakeMove(int n) {
    const int m = n % 4;
    return (m == 0 || m == 3) ? -2 : 2;
}
// Moves of the hood's shake before it rises (a lost game), and of the other shakes.
constexpr int HoodSequenceShakeMoves = 48;
constexpr int ShakeMoves = 20;
// The hood and the drop zone slide 2 pixels per step.
constexpr int SlideStep = 2;
} // namespace

bool DragCanvas::pictureLost(const DragPicRef &pic, const QString &routine) {
    if (pic)
        return false;
    Fncts::InternalError(routine + QStringLiteral(", ThrPi1 = Nil !"));
    mOwner->endChain();
    return true;
}

void DragCanvas::DeplacerCapotA(bool Vibrer, bool Refermer) {
    const GameState &g = mOwner->game();
    ChainState &c = mOwner->chain();
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("DeplacerCapot, DrapMenu should be False !"), true);
    const qint16 h = PicIDNo(qint16(PicId::Hood));
    if (h < 0) {
        Fncts::InternalError(QStringLiteral("DeplacerCapot, ImgDragNo = -1 !"));
        mOwner->endChain();
        return;
    }
    ThrPi1 = mPics[h];
    if (g.TricheTest) {
        // Test mode ends here: the hood jumps back over the secret first.
        mOwner->playSfx(Resources::Zoum);
        ThrPi1->x = HoodX;
        ThrPi1->y = HoodClosedY;
        RafraichBuffer(true);
        mOwner->testModeEnded();
        mOwner->stepTimer().setPeriod(StepWait::TestModeEnd);
    }
    c.ThrPn2 = HoodOpenY;
    c.ThrPd1 = Vibrer;
    c.ThrPd2 = ThrPi1->y == HoodClosedY;
    c.ThrPd3 = Refermer;
    c.ThrPn1 = 0;
    mOwner->armStep(Step::HoodShake);
}

void DragCanvas::DeplacerCapotB() {
    ChainState &c = mOwner->chain();
    if (pictureLost(ThrPi1, QStringLiteral("DeplacerCapot")))
        return;
    if (c.ThrPd1) {
        if (c.ThrPn1 == 0)
            mOwner->playSfx(Resources::Good_Bad);
        ThrPi1->x += shakeMove(c.ThrPn1);
        RafraichBuffer(true);
    } else {
        c.ThrPn1 = HoodSequenceShakeMoves - 1;
    }
    if (c.ThrPn1 < HoodSequenceShakeMoves - 1) {
        ++c.ThrPn1;
        mOwner->armStep(Step::HoodShake, StepWait::Short);
    } else {
        c.ThrPn1 = HoodClosedY;
        mOwner->armStep(Step::HoodRise, c.ThrPd1 ? StepWait::HoodShakeToRise : StepWait::Short);
    }
}

void DragCanvas::DeplacerCapotC() {
    ChainState &c = mOwner->chain();
    if (pictureLost(ThrPi1, QStringLiteral("DeplacerCapot")))
        return;
    if (c.ThrPd2) {
        if (c.ThrPn1 == HoodClosedY)
            mOwner->playSfx(Resources::WindUp);
        ThrPi1->y = c.ThrPn1;
        RafraichBuffer(true);
    } else {
        c.ThrPn1 = c.ThrPn2;
    }
    if (c.ThrPn2 < c.ThrPn1) {
        c.ThrPn1 -= SlideStep;
        mOwner->armStep(Step::HoodRise, StepWait::Short);
        return;
    }
    if (c.ThrPn1 != c.ThrPn2)
        Fncts::InternalError(QStringLiteral("DeplacerCapot, iNbre = ") + QString::number(c.ThrPn1) +
                             QStringLiteral(" and shoulb be equal to WinMain.ThrPn2 = ") + QString::number(c.ThrPn2));
    mOwner->armStep(Step::HoodLower, !c.ThrPd2  ? StepWait::Short
                                     : c.ThrPd3 ? StepWait::HoodOpenBeforeLowering
                                                : StepWait::HoodOpen);
}

void DragCanvas::DeplacerCapotD() {
    const GameState &g = mOwner->game();
    ChainState &c = mOwner->chain();
    if (pictureLost(ThrPi1, QStringLiteral("DeplacerCapot")))
        return;
    if (c.ThrPd3) {
        if (c.ThrPn1 == c.ThrPn2)
            mOwner->playSfx(Resources::WindUp);
        ThrPi1->y = c.ThrPn1;
        RafraichBuffer(true);
    } else {
        c.ThrPn1 = HoodClosedY;
    }
    if (c.ThrPn1 < HoodClosedY) {
        c.ThrPn1 += SlideStep;
        mOwner->armStep(Step::HoodLower, StepWait::Short);
        return;
    }
    if (g.over())
        VerrouillerPlateau();
    mOwner->endChain();
}

void DragCanvas::VibrerCapotA(bool Lateral) {
    ChainState &c = mOwner->chain();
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
        mOwner->endChain();
    };

    qint16 h = -1;
    if (Lateral) {
        h = PicIDNo(qint16(PicId::Hood));
    } else if (mDragging && mDragging->id == PicId::Hood) {
        h = mDragNo;
        mDragging.reset();
        mDragNo = -1;
    }
    if (h < 0 || h > lastIndex()) {
        fail(QStringLiteral("VibrerCapot, ImgDrag = Nil !"));
        return;
    }
    ThrPi1 = mPics[h];
    if (ThrPi1->id != PicId::Hood) {
        fail(QStringLiteral("VibrerCapot, ImgDrag.id = ") + QString::number(ThrPi1->id) +
             QStringLiteral(" , ImgDragNo = ") + QString::number(h));
        return;
    }
    c.ThrPn1 = 0;
    mOwner->armStep(Lateral ? Step::SidewaysShake : Step::VerticalShake);
}

void DragCanvas::VibrerCapotB() {
    ChainState &c = mOwner->chain();
    if (pictureLost(ThrPi1, QStringLiteral("VibrerCapot")))
        return;
    if (c.ThrPn1 == 0)
        mOwner->playSfx(Resources::Beep3);
    ThrPi1->x += shakeMove(c.ThrPn1);
    RafraichBuffer(true);
    if (c.ThrPn1 < ShakeMoves - 1) {
        ++c.ThrPn1;
        mOwner->armStep(Step::SidewaysShake, StepWait::ShakeMove);
        return;
    }
    mOwner->endChain();
}

void DragCanvas::VibrerCapotC() {
    ChainState &c = mOwner->chain();
    if (pictureLost(ThrPi1, QStringLiteral("VibrerCapot"))) {
        App::instance().OpEnCours = false;
        return;
    }
    if (c.ThrPn1 == 0)
        mOwner->playSfx(Resources::Toiiing);
    ThrPi1->y += shakeMove(c.ThrPn1);
    RafraichBuffer(true);
    if (c.ThrPn1 < ShakeMoves - 1) {
        ++c.ThrPn1;
        mOwner->armStep(Step::VerticalShake, StepWait::ShakeMove);
        return;
    }
    // The drop of the hood was a mouse operation: it ends with its shake.
    App::instance().OpEnCours = false;
    mOwner->endChain();
}

void DragCanvas::DeplacerDropZoneA() {
    const GameState &g = mOwner->game();
    ChainState &c = mOwner->chain();
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("DeplacerDropZone, DrapMenu should be False !"), true);
    const qint16 a = PicIDNo(qint16(PicId::DropZone));
    const qint16 b = PicIDNo(qint16(PicId::CheckOverlay));
    if (a < 0 || b < 0) {
        Fncts::InternalError(QStringLiteral("DeplacerDropZone, ImgDragNoA or ImgDragNoB = -1 !"));
        mOwner->endChain();
        return;
    }
    if (a != 0)
        Fncts::InternalError(QStringLiteral("DeplacerDropZone, DropZone should be drawn first !"));
    ThrPi1 = mPics[a];
    ThrPi2 = mPics[b];
    mOwner->playSfx(Resources::WindUp);
    c.ThrPn1 = qint16(rowY(g.NoCoup));
    c.ThrPn2 = qint16(rowY(g.NoCoup + 1));
    mOwner->armStep(Step::DropZoneRise, StepWait::Short);
}

void DragCanvas::DeplacerDropZoneB() {
    ChainState &c = mOwner->chain();
    if (pictureLost(ThrPi2 ? ThrPi1 : nullptr, QStringLiteral("DeplacerDropZone")))
        return;
    ThrPi1->y = c.ThrPn1;
    ThrPi2->y = c.ThrPn1;
    RafraichBuffer(true);
    if (c.ThrPn2 < c.ThrPn1) {
        c.ThrPn1 -= SlideStep;
        mOwner->armStep(Step::DropZoneRise);
    } else {
        mOwner->armStep(Step::NextRow);
    }
}

void DragCanvas::DeplacerDropZoneC() {
    mOwner->dropZoneArrived();
}
