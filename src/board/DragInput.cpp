// The pointer side of the board up to the release: the press hit-tests and asks its owner what
// the player takes (a peg, the hood, an indicator, a board button, or a hole to tick), the drag
// carries it within the board's margins, the hover sets the cursor and the double click asks
// where to release a held peg. The press and release bracket App::OpEnCours; nothing acts while
// the program is busy (Fncts::DrapMenu false).
#include "board/DragCanvas.h"
#include "board/HeldPicture.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/Resources.h"
#include "board/BoardOwner.h"
#include "platform/Platform.h"
#include "rules/BoardGeometry.h"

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

    const qint16 hit = PicHitNo(qint16(x), qint16(y), false, false);
    Gesture::Input press;
    press.kind = Gesture::Kind::Press;
    press.pointer = QPoint(int(x), int(y));
    press.modifiers = mPressModifiers;
    press.contextual = mContextualClick;
    if (hit >= 0) {
        const DragPic &pic = *mPics[size_t(hit)];
        press.picture = pic.id;
        press.start = QPoint(qint16(pic.x), qint16(pic.y));
    }
    const Gesture::Outcome o = mOwner->gesture(press);

    // A check click takes nothing: the release ticks the hole if it comes back to it.
    if (o.meaning == Gesture::Meaning::CheckClick) {
        mStartX = qint16(o.start.x());
        mStartY = qint16(o.start.y());
        mDragging.reset();
        return true;
    }

    mDragNo = hit;
    mDragging = hit >= 0 ? mPics[size_t(hit)] : nullptr;
    if (!mDragging) {
        app.OpEnCours = false;
        return false;
    }
    mLastX = qint16(x);
    mLastY = qint16(y);

    if (o.meaning == Gesture::Meaning::HoodRefused) {
        Fncts::Beep();
        Fncts::MyDialogBox(Localisation::Txt_DeplCapot(QString()), QString(), Localisation::Btn_Ok(QString()),
                           QString(), QString(), 0);
        mDragging.reset();
        mDragNo = -1;
        app.OpEnCours = false;
        return false;
    }
    if (o.meaning != Gesture::Meaning::Take) {
        // A fixed picture or a key peg: nothing to take.
        app.OpEnCours = false;
        return false;
    }

    const qint64 id = mDragging->id;
    if (id == PicId::OkButton || id == PicId::EraseButton) {
        BtnOkEffOn = true;
        drawButtonLook(mDragging, buttonLook(id, true));
        RafraichBuffer(true);
        return app.OpEnCours;
    }
    setBoardCursor(Qt::ClosedHandCursor);
    if (id == PicId::Hood) {
        mStartX = qint16(mDragging->x);
        mStartY = qint16(mDragging->y);
        // Test mode switched: its sound, then the owner previews the row and marks the game.
        playSounds(o);
        mOwner->gestureShown(o);
        if (BringToFrontOnClick)
            RafraichBuffer(true);
        return app.OpEnCours;
    }
    if (BringToFrontOnClick)
        BringToFront(mDragNo);
    mStartX = qint16(mDragging->x);
    mStartY = qint16(mDragging->y);
    return app.OpEnCours;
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

void DragCanvas::Event_DoubleClick(qint64 x, qint64 y) {
    if (!mOwner || !Fncts::DrapMenu || !mDragging)
        return;
    // A held peg is released where the rules send it: out of the row, or into its first empty hole.
    Gesture::Input click;
    click.kind = Gesture::Kind::DoubleClick;
    click.picture = mDragging->id;
    click.pointer = QPoint(int(x), int(y));
    click.start = QPoint(mStartX, mStartY);
    const Gesture::Outcome o = mOwner->gesture(click);
    if (o.releaseAt)
        EvMouseUP(o.releaseAt->x(), o.releaseAt->y());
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
