#pragma once
// What the drag and the release share about a held picture: the margins that keep it on the board
// and the clamped move of its centre.
#include "board/DragPic.h"
#include "rules/BoardGeometry.h"
#include "rules/GameState.h"

#include <utility>

namespace HeldPicture {

inline bool isPeg(qint64 id) {
    return Game::isColour(id);
}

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
