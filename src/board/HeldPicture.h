#pragma once
// Rules shared by the press, the drag and the release of a board picture: the band of the current
// row, the margins that keep a held picture on the board, and the clamped move of its centre.
#include "board/DragPic.h"
#include "rules/BoardGeometry.h"
#include "rules/GameState.h"

#include <cmath>
#include <utility>

namespace HeldPicture {

inline bool isPeg(qint64 id) {
    return Game::isColour(id);
}

// The area that counts as the current row for a press or a release; empty once the game is over
// (and for a row number off the board, so the try is never written out of range).
struct RowBand {
    int p0, x0, xMax, yTop, yBot;

    explicit RowBand(const GameState &g)
        : p0(Game::firstActive(g.NbTrous)), x0(BoardGeometry::holeX(p0) - BoardGeometry::PegSize / 2),
          xMax(BoardGeometry::PegSize * g.NbTrous + x0 - 1),
          yTop(BoardGeometry::rowY(g.NoCoup) - BoardGeometry::PegSize / 2),
          yBot(g.over() || !Game::rowInRange(g.NoCoup) ? yTop - 1 : yTop + BoardGeometry::PegSize - 1) {}

    bool contains(qint64 x, qint64 y) const { return x0 < x && x < xMax && yTop < y && y < yBot; }
    int column(qint64 x) const { return int(std::floor(double(x - x0) / BoardGeometry::PegSize)); }
    int position(qint64 x) const { return column(x) + p0; }
    int holeX(qint64 x) const { return BoardGeometry::holeX(position(x)); }
    int holeY() const { return yTop + BoardGeometry::PegSize / 2; }
};

// How far inside the board edges a held picture's centre stays, on x and y.
inline std::pair<int, int> margins(qint64 id, bool testMode) {
    using namespace BoardGeometry;
    if (id == PicId::Hood)
        return testMode ? std::pair{TestHoodMarginX, TestHoodMarginY} : std::pair{HoodMarginX, HoodMarginY};
    if (id == PicId::CheatIndicator || id == PicId::KnownComb)
        return {IndicatorMargin, IndicatorMargin};
    return {PegMargin, PegMargin};
}

// One axis of a held picture's move: the centre moved by the pointer's travel since `last`,
// clamped to the board less its margin. `last` becomes the pointer, or the clamp value when
// clamped, so the picture rejoins the pointer on that axis at the next move.
inline qint16 moveAxis(qint64 centre, qint64 pointer, qint16 &last, int margin, int extent) {
    const qint64 target = qint64(qint16(centre)) + (pointer - last);
    if (target < margin) {
        last = qint16(margin);
        return qint16(margin);
    }
    if (target > extent - margin) {
        last = qint16(extent - margin);
        return qint16(extent - margin);
    }
    last = qint16(pointer);
    return qint16(target);
}

} // namespace HeldPicture
