#pragma once
// Reaches the board's private scene and press state, for the tests that set up a situation real
// events cannot reach (a held picture at a chosen index, a broken scene) and for the release gates;
// the canvas benchmark holds a peg through it to time the drag.
#include "board/DragCanvas.h"

class DragCanvasTestAccess {
public:
    static std::vector<DragPicRef> &pics(DragCanvas &c) { return c.mPics; }
    static void hold(DragCanvas &c, const DragPicRef &pic, qint16 index) {
        c.mDragging = pic;
        c.mDragNo = index;
    }
    static void setStart(DragCanvas &c, qint16 x, qint16 y) {
        c.mStartX = x;
        c.mStartY = y;
    }
    static void setLast(DragCanvas &c, qint16 x, qint16 y) {
        c.mLastX = x;
        c.mLastY = y;
    }
    // The press that took the held picture counts as accepted: the moves that follow are its drag.
    static void acceptPress(DragCanvas &c) { c.mPressAccepted = true; }
    static QPoint start(const DragCanvas &c) { return QPoint(c.mStartX, c.mStartY); }
    static QPoint last(const DragCanvas &c) { return QPoint(c.mLastX, c.mLastY); }
    // The release as the canvas runs it, without the mouse event's own gate.
    static void release(DragCanvas &c, qint64 x, qint64 y) { c.EvMouseUP(x, y); }
};
