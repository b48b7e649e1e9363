#pragma once
// A whole game under test: the platform fakes, a fresh application object and the real main
// window (offscreen), with mouse helpers in board pixels on the real canvas.
#include "support/DragCanvasTestAccess.h"
#include "support/Fakes.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "board/DragCanvas.h"
#include "mainwindow/WinMain.h"

#include <QTest>

// Board points the mouse tests aim at, in board pixels.
namespace BoardPoint {
constexpr int OkX = 232, OkY = 426;
constexpr int EraseX = 232, EraseY = 390;
constexpr int HoodX = 114, HoodY = 30;
// Centre of hole `position` (0 to 5) and of row `row` (0 at the bottom).
constexpr int holeX(int position) {
    return 60 + 22 * position;
}
constexpr int rowY(int row) {
    return 435 - 24 * row;
}
} // namespace BoardPoint

class GameFixture {
public:
    GameFixture();
    ~GameFixture();
    TestPlatform tp;
    WinMain &w() { return WinMain::instance(); }
    DragCanvas &canvas() { return *WinMain::instance().CanvPlateau(); }

    // Real Qt mouse events on the canvas, at board pixels.
    void press(int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton);
    void moveTo(int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void release(int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton);
    // Press at (x1, y1), move in a few steps to (x2, y2), release there.
    void drag(int x1, int y1, int x2, int y2, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void click(int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton);
    void doubleClick(int x, int y);
    // Only the second press of a double click (press and release come before, the release after).
    void doubleClickPress(int x, int y);
    // The pointer leaves the canvas.
    void leave();
    void key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier);

private:
    QPoint toWidget(int x, int y) const;
    Qt::MouseButtons mButtons;
};
