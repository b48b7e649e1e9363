#pragma once
// The ids of the board's pictures that are not pegs (a peg's id is its colour, 0 to 11), shared by
// the board that shows them and the rules that judge what a gesture on them means.
#include <QtGlobal>

namespace PicId {
constexpr qint64 Fixed = -1;
constexpr qint64 KeyPeg = -2;
constexpr qint64 CheckOverlay = -8;
constexpr qint64 DropZone = -9;
constexpr qint64 OkButton = -10;
constexpr qint64 EraseButton = -11;
constexpr qint64 Hood = -12;
constexpr qint64 CheatIndicator = -13;
constexpr qint64 KnownComb = -14;
} // namespace PicId
