#pragma once
// A whole game under test: the platform fakes, a fresh application object and the real main
// window (offscreen), a new game with chosen options, and mouse helpers in board pixels on the
// real canvas.
#include "support/DragCanvasTestAccess.h"
#include "support/Fakes.h"
#include "support/Rows.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "board/DragCanvas.h"
#include "mainwindow/WinMain.h"
#include "rules/BoardGeometry.h"
#include "rules/Steps.h"

#include <QTest>
#include <optional>

// The options of a new game under test; the secret, when given, replaces the drawn one.
struct GameOptions {
    qint16 holes = 6;
    qint16 colours = 8;
    qint16 level = Game::Normal;
    qint16 pawnSet = 0;
    qint16 skin = 0;
    bool sfx = true;
    std::optional<Game::Row> secret = std::nullopt;
};

// The player of the about window that a start-up shows: reads it and presses OK.
void closeAboutWindow(QDialog &dialog);

class GameFixture {
public:
    GameFixture();
    ~GameFixture();
    TestPlatform tp;
    WinMain &w() { return WinMain::instance(); }
    DragCanvas &canvas() { return *WinMain::instance().CanvPlateau(); }

    // A new game with these options, the colour table in order before the draw, test mode off,
    // the control window closed; the program idle and nothing recorded yet.
    void newGame(const GameOptions &options = {});
    // Lets any running chain end, then a moment of the player's own (in ms) passes.
    void waitIdle(qint64 momentMs = 500);
    // waitIdle, then clearRecords.
    void settle(qint64 momentMs = 500);
    // Forgets the sounds, pauses and dialogs recorded so far.
    void clearRecords();
    // The pick-area peg of a colour (the top-most one), or null.
    DragPicRef pickPeg(qint64 colour) const;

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
