#pragma once
// What the turn flow and the board set-up ask of the main window beyond what the board asks: the
// game to change, the board itself, the control window's preview, and the level names of the menu.
#include "board/BoardOwner.h"

#include <QString>

class ControlPreview;
class DragCanvas;

class GameHost : public BoardOwner {
public:
    // The game, to change: the board only reads it.
    using BoardOwner::game;
    virtual GameState &game() = 0;
    // The board canvas the game is played on.
    virtual DragCanvas &board() = 0;
    // The control window's preview while that window is open, else null; never opens it. Asked
    // afresh at each step: the window may have closed in between.
    virtual ControlPreview *controlPreview() = 0;
    // A level's name as its menu item shows it (the hood carries it).
    virtual QString levelName(qint16 level) const = 0;
};
