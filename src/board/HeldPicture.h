#pragma once
// Rules shared by the press, the drag and the release of a board picture: the band of the current
// row, the margins that keep a held picture on the board, and the clamped move of its centre.
#include "board/DragPic.h"
#include "mainwindow/WinMain.h"

#include <cmath>
#include <utility>

namespace HeldPicture {

inline bool isPeg(qint64 id) {
    return id >= 0 && id <= 11;
}

// The area that counts as the current row for a press or a release; empty once the game is over
// (and for a row number off the board, so the try is never written out of range).
struct RowBand {
    int p0, x0, xMax, yTop, yBot;

    explicit RowBand(const WinMain &w)
        : p0(w.NbTrous == 4 ? 1 : 0), x0(22 * p0 + 49), xMax(22 * w.NbTrous + x0 - 1), yTop(424 - 24 * w.NoCoup),
          yBot(w.Gagne || w.Perdu || w.NoCoup < 0 || w.NoCoup > 15 ? yTop - 1 : yTop + 21) {}

    bool contains(qint64 x, qint64 y) const { return x0 < x && x < xMax && yTop < y && y < yBot; }
    int column(qint64 x) const { return int(std::floor(double(x - x0) / 22.0)); }
    int position(qint64 x) const { return column(x) + p0; }
    int holeX(qint64 x) const { return 22 * column(x) + x0 + 11; }
    int holeY() const { return yTop + 11; }
};

// How far inside the board edges a held picture's centre stays, on x and y.
inline std::pair<int, int> margins(qint64 id, bool testMode) {
    if (id == PicId::Hood)
        return testMode ? std::pair{2, -10} : std::pair{75, 23};
    if (id == PicId::CheatIndicator || id == PicId::KnownComb)
        return {15, 15};
    return {10, 10};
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
