#pragma once
// Where everything stands on the board, in board pixels (the off-screen buffer's coordinates,
// whatever the screen's scale). Positions are picture centres unless said otherwise. The set-up,
// the drop rules, the animations, the keyboard and the tests all place and find pictures here.
#include <QtGlobal>

namespace BoardGeometry {

// The board.
constexpr int Width = 266;
constexpr int Height = 456;

// Holes of the rows (row 0 at the bottom) and of the secret.
constexpr int PegSize = 22;
constexpr int holeX(int position) {
    return 60 + 22 * position;
}
constexpr int rowY(int row) {
    return 435 - 24 * row;
}
constexpr int SecretY = 30;

// Key-peg slots: two columns of three, even slots above the odd ones.
constexpr int KeyPegSize = 12;
constexpr int keySlotX(int slot) {
    return 15 + 10 * (slot / 2);
}
constexpr int keySlotY(int slot, int row) {
    return (slot % 2 == 0 ? 430 : 440) - 24 * row;
}

// The drop zone (the frame of the current row) and its check overlay, both centred on the row.
constexpr int DropZoneX = 116;
constexpr int DropZoneWidth = 170, DropZoneHeight = 56;
// A check mark's top-left corner inside the overlay, for each position.
constexpr int checkMarkX(int position) {
    return 24 + 22 * position;
}
constexpr int CheckMarkY = 22;

// The hood over the secret: closed, and slid away.
constexpr int HoodX = 114;
constexpr int HoodClosedY = 30;
constexpr int HoodOpenY = -10;
constexpr int HoodWidth = 165, HoodHeight = 60;

// The board buttons, bottom right.
constexpr int ButtonSize = 40;
constexpr int OkX = 232, OkY = Height - 30;
constexpr int EraseX = 232, EraseY = Height - 66;

// The cheat and known-combination indicators, top left.
constexpr int IndicatorSize = 32;
constexpr int CheatX = 20, CheatY = 30;
constexpr int KnownCombX = 16, KnownCombY = 16;

// The pick area (inclusive bounds of a peg's centre) and its middle.
constexpr int PickLeft = 207, PickRight = 255, PickTop = 11, PickBottom = 348;
constexpr int PickMiddleX = 231, PickMiddleY = 179;
constexpr bool inPickArea(int x, int y) {
    return x >= PickLeft && x <= PickRight && y >= PickTop && y <= PickBottom;
}
// The first random place of the pick-area peg of row k (1 = lowest) and column c (1 = left);
// a set-up adds 0 to 9 on each axis.
constexpr int pickBaseX(int column) {
    return 31 * column + 179;
}
constexpr int pickBaseY(int k) {
    return 360 - 33 * k;
}
// A peg dropped left of this or below that lands off the pick area (its centre may stand up to
// its own margin outside the area, and is clamped into it).
constexpr int PickDropLeft = 197, PickDropBottom = 358;
// Where a double click sends a peg taken from a row: into the pick area, out of the row.
constexpr int OutOfRowX = 217;

// Over the board, the corner of the two buttons shows a pointing finger, the rest an open hand.
constexpr bool overButtons(qint64 x, qint64 y) {
    return x > 195 && y > 358;
}

// How far inside the board's edges a held picture's centre stays, on each axis.
constexpr int PegMargin = 10;
constexpr int IndicatorMargin = 15;
constexpr int HoodMarginX = 75, HoodMarginY = 23;
constexpr int TestHoodMarginX = 2, TestHoodMarginY = -10;

} // namespace BoardGeometry
