#pragma once
// The board control: an ordered scene of pictures (index 0 drawn first) painted through an
// off-screen buffer kept in board pixels, the mask-aware hit test, press, drag and release of
// pegs, buttons, the hood and the indicators, and the board animations' steps.
#include "board/DragPic.h"

#include <QImage>
#include <QWidget>
#include <vector>

class DragCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DragCanvas(QWidget *parent = nullptr);

    // Scene and held-picture state.
    std::vector<DragPicRef> mPics;
    DragPicRef mDragging;
    bool BringToFrontOnClick = false;
    qint16 maskHitValue = 0;
    bool BtnOkEffOn = false;
    qint16 mDragNo = 0;
    qint16 mStartX = 0, mStartY = 0;
    qint16 mLastX = 0, mLastY = 0;
    DragPicRef ThrPi1, ThrPi2; // pictures moved by the running animation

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

    // Off-screen buffer.
    bool PrepareBuffer();
    void RafraichBuffer(bool CapotDessus);
    const QImage &buffer() const { return mBuffer; }

    // Check overlay.
    void DessDrZoneCheck(qint16 NoCase);
    void EffacerDropZone();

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

    // Input state of the current press (modifiers are read from the event).
    Qt::KeyboardModifiers pressModifiers() const { return mPressModifiers; }
    bool contextualClick() const { return mContextualClick; }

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

    // Widget position to board pixels (the buffer's coordinates).
    QPoint toBoard(const QPointF &widgetPos) const;

    QImage mBuffer;
    QImage mScaled; // the buffer enlarged for a fractional screen scale
    bool mScaledValid = false;
    bool mPressAccepted = false;
    Qt::KeyboardModifiers mPressModifiers;
    bool mContextualClick = false;
};
