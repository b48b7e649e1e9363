#pragma once
// The board control: an ordered scene of pictures (index 0 drawn first) painted through an
// off-screen buffer, the mask-aware hit test, press, drag and release of pegs, buttons, the hood
// and the indicators, and the board animations' steps. The scene and the held picture are the
// board's own; the game is its owner's (BoardOwner). The board hit-tests each press, release and
// double click, clamps the held picture, asks its owner once what the gesture means (the owner
// applies it to the game) and shows the answer on its pictures: sounds, moves, the repaint.
//
// Everything the board decides is in board pixels: picture centres, mouse positions, hit tests.
// Only the buffer follows the screen: it holds 1, 2 or 3 device pixels per board pixel (the
// screen's ratio rounded up), each picture drawn from its own pixels at that scale, so a
// high-density screen shows the board as finely as its menus.
#include "board/DragPic.h"
#include "rules/Gesture.h"

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

class BoardOwner;

class DragCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DragCanvas(QWidget *parent = nullptr);

    // The owner the board plays for; without one the board shows pictures but takes no input.
    void setOwner(BoardOwner *owner) { mOwner = owner; }

    // Design properties of the control.
    bool BringToFrontOnClick = false;
    qint16 maskHitValue = 0;
    // The board finish drawn under the scene (the platform's backdrop).
    PictureRef Backdrop;

    // Platform events of the control (board pixels).
    void Event_MouseUp(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);
    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseMove(qint64 x, qint64 y);
    void Event_MouseExit();
    void Event_DoubleClick(qint64 x, qint64 y);

    // Scene.
    void AddPicture(const PictureRef &pic, qint16 x, qint16 y, qint16 id);
    qint16 PicHitNo(qint16 x, qint16 y, bool RectSeul, bool SansCapot) const;
    qint16 PicIDNo(qint16 id) const;
    void BringToFront(qint16 index);
    void Reset();
    qint16 lastIndex() const { return qint16(mPics.size()) - 1; }
    // The pictures in drawing order (read only: the scene changes through the operations here).
    const std::vector<DragPicRef> &pics() const { return mPics; }
    // The picture at an index of the scene, taken out of it (nothing is repainted).
    void RemovePicture(qint16 index);
    // The held picture (null when none) and its index in the scene when it was taken.
    const DragPicRef &held() const { return mDragging; }
    qint16 heldIndex() const { return mDragNo; }
    // Whether a board button shows its pressed look.
    bool buttonPressed() const { return BtnOkEffOn; }
    // Where the pick-area pegs stand, one "colour,x,y" entry per peg in drawing order.
    QStringList pickAreaPlaces() const;

    // Off-screen buffer.
    bool PrepareBuffer();
    void RafraichBuffer(bool CapotDessus);
    // The buffer, in device pixels: the board's size times bufferScale().
    const QImage &buffer() const { return mBuffer; }
    int bufferScale() const { return mScale; }
    // Whether the buffer is there and fits the canvas.
    bool bufferReady() const { return !mBuffer.isNull() && mBuffer.size() == size() * mScale; }

    // Check overlay: made for the current row (-10), or one hole's tick toggled (0 to 5, the
    // owner toggling the game's tick) and shown; it never repaints.
    void DessDrZoneCheck(qint16 NoCase);
    void EffacerDropZone();

    // A board button (its picture id) shown pressed for a moment, as a key press shows it:
    // false when the board has no such button.
    bool ShowButtonPress(qint64 id, int pauseTicks);
    // The cursor for where the pointer stands now (after a step moved things under it).
    void CursorFromPointer();
    // For a board whose window is still to be shown: a cursor chosen before it shows is applied
    // only once the board has been painted (see mCursorOnceShown).
    void holdCursorUntilShown() { mHoldCursor = true; }

    // Board lock and animations (step-chain steps).
    void VerrouillerPlateau();
    void VibrerCapotA(bool Lateral);
    void VibrerCapotB();
    void VibrerCapotC();
    void DeplacerCapotA(bool Vibrer, bool Refermer);
    void DeplacerCapotB();
    void DeplacerCapotC();
    void DeplacerCapotD();
    void DeplacerDropZoneA();
    void DeplacerDropZoneB();
    void DeplacerDropZoneC();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class DragCanvasTestAccess;
    // Release of a held picture and the pushing apart of the pick-area pegs.
    void EvMouseUP(qint64 x, qint64 y);
    void PoussePions(qint16 colour, qint16 x, qint16 y);
    // A peg's drop shown on the scene as its outcome says, up to its final placement.
    void showDrop(const Gesture::Outcome &o, const DragPicRef &held);
    // The top-most peg standing exactly at a centre, the held one aside; null when none.
    DragPicRef pegAt(const QPoint &at, const DragPicRef &held) const;
    // The colour of the peg on each hole of the current row (EmptyHole where none).
    Game::Row rowPegs(const DragPicRef &held) const;
    // An outcome's sounds in order, with its pause between two.
    void playSounds(const Gesture::Outcome &o);
    // The check overlay made (-10) or its image rebuilt from the ticks (0 to 5), nothing toggled.
    void drawCheckOverlay(qint16 NoCase);
    // A step that lost its picture reports it and hands the board back; true when it did.
    bool pictureLost(const DragPicRef &pic, const QString &routine);

    // Widget position to board pixels.
    QPoint toBoard(const QPointF &widgetPos) const;
    // Every cursor change of the board goes through here (see mCursorOnceShown).
    void setBoardCursor(Qt::CursorShape shape);
    // The board's size in board pixels (the canvas's, before the buffer is made).
    QSize boardSize() const { return mBuffer.isNull() ? size() : mBuffer.size() / mScale; }
    // A new buffer at a scale for the canvas's size; the old one stays when it cannot be made.
    bool makeBuffer(int scale);
    // Draws the backdrop and the scene into the buffer, the check overlay and the hood last when
    // CapotDessus; gives their indices (-1 when not drawn last). The list is not changed.
    void drawScene(bool CapotDessus, qint16 &hood, qint16 &overlay);

    BoardOwner *mOwner = nullptr;

    // Scene and held-picture state.
    std::vector<DragPicRef> mPics;
    DragPicRef mDragging;
    bool BtnOkEffOn = false;
    qint16 mDragNo = 0;
    qint16 mStartX = 0, mStartY = 0;
    qint16 mLastX = 0, mLastY = 0;
    DragPicRef ThrPi1, ThrPi2; // pictures moved by the running animation

    QImage mBuffer;
    int mScale = 1;               // device pixels per board pixel in the buffer
    bool mLastCapotDessus = true; // how the buffer was last drawn, to draw it again at another scale
    QImage mScaled;               // the buffer enlarged, for a fractional scale above its own
    bool mScaledValid = false;
    bool mPressAccepted = false;
    // The current press as its event gave it, for the gesture the board reports.
    Qt::KeyboardModifiers mPressModifiers;
    bool mContextualClick = false;
    // A cursor chosen before the board was first shown: taking a cursor from the desktop's theme
    // would hold the window's first appearance back, and no pointer can be over the board yet,
    // so it is applied once the board has been painted.
    std::optional<Qt::CursorShape> mCursorOnceShown;
    bool mHoldCursor = false;
};
