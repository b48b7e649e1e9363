// The pointer side of the board up to the release: the press decides what the player takes
// (a peg, the hood, an indicator, a board button, or a hole to tick), the drag carries it
// within the board's margins, the hover sets the cursor and the double click completes a
// peg's move. The press and release bracket App::OpEnCours; nothing acts while the program
// is busy (Fncts::DrapMenu false).
#include "board/DragCanvas.h"
#include "board/HeldPicture.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/Resources.h"
#include "board/BoardOwner.h"
#include "platform/Platform.h"
#include "rules/BoardGeometry.h"

#include <cmath>
#include <utility>

using namespace HeldPicture;

namespace {

// Draws a whole button look into the button's own picture, so the board shows it in place.
void drawButtonLook(const DragPicRef &button, const PictureRef &look) {
    if (button && button->image && look)
        button->image->drawPicture(*look, 0, 0);
}

PictureRef buttonLook(qint64 id, bool pressed) {
    if (id == PicId::OkButton)
        return pressed ? Resources::BoutonOkOn() : Resources::BoutonOk();
    return pressed ? Resources::BoutonEffOn() : Resources::BoutonEff();
}

} // namespace

bool DragCanvas::Event_MouseDown(qint64 x, qint64 y) {
    App &app = App::instance();
    if (!mOwner || !Fncts::DrapMenu || app.OpEnCours)
        return app.OpEnCours;
    app.OpEnCours = true;
    GameState &w = mOwner->game();
    const RowBand band(w);

    const bool shift = mPressModifiers.testFlag(Qt::ShiftModifier);
    const bool option = mPressModifiers.testFlag(Qt::AltModifier);
    const bool control = mPressModifiers.testFlag(Qt::ControlModifier);
    w.DrapCopyCheck = shift || option || control || mContextualClick;
    const bool testModeKeys = option && (control || mContextualClick);

    // A modifier on a hole of the current row ticks it at the release; nothing is taken.
    if (w.DrapCopyCheck && band.contains(x, y)) {
        mStartX = qint16(band.holeX(x));
        mStartY = qint16(band.holeY());
        mDragging.reset();
        return true;
    }

    mDragNo = PicHitNo(qint16(x), qint16(y), false, false);
    mDragging = mDragNo >= 0 ? mPics[size_t(mDragNo)] : nullptr;
    if (!mDragging) {
        w.DrapCopyCheck = false;
        app.OpEnCours = false;
        return false;
    }
    mLastX = qint16(x);
    mLastY = qint16(y);

    const qint64 id = mDragging->id;
    if (id == PicId::OkButton || id == PicId::EraseButton) {
        BtnOkEffOn = true;
        drawButtonLook(mDragging, buttonLook(id, true));
        RafraichBuffer(true);
        return app.OpEnCours;
    }
    if (id == PicId::Hood) {
        if (!(testModeKeys || shift || w.JoueurAtriche)) {
            // Lifting the hood would show the secret: only on purpose, with Shift.
            Fncts::Beep();
            Fncts::MyDialogBox(Localisation::Txt_DeplCapot(QString()), QString(), Localisation::Btn_Ok(QString()),
                               QString(), QString(), 0);
            // The box takes the release that would have cleared the modifier flag.
            w.DrapCopyCheck = false;
            mDragging.reset();
            mDragNo = -1;
            app.OpEnCours = false;
            return false;
        }
        setBoardCursor(Qt::ClosedHandCursor);
        mStartX = qint16(mDragging->x);
        mStartY = qint16(mDragging->y);
        if (testModeKeys) {
            w.TricheTest = !w.TricheTest;
            mOwner->playSfx(Resources::RadioBeep_t);
            mOwner->rowChanged();
        }
        mOwner->hoodTaken();
        if (BringToFrontOnClick)
            RafraichBuffer(true);
        return app.OpEnCours;
    }
    if (id == PicId::CheatIndicator || id == PicId::KnownComb || isPeg(id)) {
        setBoardCursor(Qt::ClosedHandCursor);
        if (BringToFrontOnClick)
            BringToFront(mDragNo);
        mStartX = qint16(mDragging->x);
        mStartY = qint16(mDragging->y);
        // A peg lifted from the current row leaves the try at once.
        if (isPeg(id) && band.contains(mStartX, mStartY)) {
            const qint64 pos = band.position(mStartX);
            if (Game::positionInRange(int(pos)) && Game::rowInRange(w.NoCoup))
                w.Essai[size_t(pos)][size_t(w.NoCoup)] = Game::EmptyHole;
        }
        return app.OpEnCours;
    }
    // A fixed picture or a key peg: nothing to take.
    w.DrapCopyCheck = false;
    app.OpEnCours = false;
    return false;
}

void DragCanvas::Event_MouseDrag(qint64 x, qint64 y) {
    if (!mOwner || !Fncts::DrapMenu || !App::instance().OpEnCours || !mDragging)
        return;
    const qint64 id = mDragging->id;

    if (id == PicId::OkButton || id == PicId::EraseButton) {
        const qint16 hit = PicHitNo(qint16(x), qint16(y), false, true);
        const bool over = hit != -1 && mPics[size_t(hit)]->id == id;
        if (over != BtnOkEffOn) {
            BtnOkEffOn = over;
            drawButtonLook(mDragging, buttonLook(id, over));
            RafraichBuffer(false);
        }
        return;
    }
    if (!(isPeg(id) || id == PicId::Hood || id == PicId::CheatIndicator || id == PicId::KnownComb))
        return;
    if (x == mLastX && y == mLastY)
        return;

    const auto [mx, my] = margins(id, mOwner->game().TricheTest);
    const int boardW = boardSize().width();
    const int boardH = boardSize().height();

    const qint16 newX = moveAxis(mDragging->x, x, mLastX, mx, boardW);
    const qint16 newY = moveAxis(mDragging->y, y, mLastY, my, boardH);
    mDragging->x = newX;
    mDragging->y = newY;
    RafraichBuffer(false);
}

void DragCanvas::Event_MouseMove(qint64 x, qint64 y) {
    if (!Fncts::DrapMenu)
        return;
    setBoardCursor(BoardGeometry::overButtons(x, y) ? Qt::PointingHandCursor : Qt::OpenHandCursor);
}

void DragCanvas::Event_MouseExit() {
    setBoardCursor(Qt::ArrowCursor);
}

void DragCanvas::Event_DoubleClick(qint64, qint64 y) {
    if (!mOwner || !Fncts::DrapMenu || !mDragging || !isPeg(mDragging->id))
        return;
    if (mStartX < BoardGeometry::PickLeft) {
        // Taken from a row of the board: out of the row.
        EvMouseUP(BoardGeometry::OutOfRowX, y);
        return;
    }
    // Taken from the pick area: into the first empty hole of the current row, if any.
    const GameState &w = mOwner->game();
    if (!Game::rowInRange(w.NoCoup))
        return;
    for (int i = 0; i < Game::Positions; ++i) {
        if (w.Essai[size_t(i)][size_t(w.NoCoup)] == Game::EmptyHole) {
            EvMouseUP(BoardGeometry::holeX(i), BoardGeometry::rowY(w.NoCoup));
            return;
        }
    }
}

bool DragCanvas::ShowButtonPress(qint64 id, int pauseTicks) {
    DragPicRef button;
    for (const DragPicRef &pic : mPics) {
        if (pic->id == id) {
            button = pic;
            break;
        }
    }
    if (!button)
        return false;
    BtnOkEffOn = true;
    drawButtonLook(button, buttonLook(id, true));
    RafraichBuffer(true);
    // The pause handles no events: the pressed look must reach the screen before it.
    repaint();
    Fncts::Pause(pauseTicks, false);
    drawButtonLook(button, buttonLook(id, false));
    RafraichBuffer(true);
    BtnOkEffOn = false;
    return true;
}

void DragCanvas::setBoardCursor(Qt::CursorShape shape) {
    if (mHoldCursor && !isVisible()) {
        mCursorOnceShown = shape;
        return;
    }
    mCursorOnceShown.reset();
    setCursor(shape);
}

void DragCanvas::CursorFromPointer() {
    // Whole board pixels, as the press and the hover see them.
    const QPoint b = toBoard(mapFromGlobal(QPointF(Platform::desktop().mouseScreenPos())));
    const int bx = b.x(), by = b.y();
    setBoardCursor(BoardGeometry::overButtons(bx, by) ? Qt::PointingHandCursor : Qt::OpenHandCursor);
}
