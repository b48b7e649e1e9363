#pragma once
// One picture of the board scene: its picture (shared, never copied), its centre and its id.
// Ids: 0 to 11 a peg of that colour, -1 fixed, -2 key peg, -8 check overlay, -9 drop zone,
// -10 OK button, -11 erase button, -12 hood, -13 cheat indicator, -14 known-combination indicator.
#include "platform/Picture.h"
#include "rules/PictureIds.h"

#include <memory>

struct DragPic {
    PictureRef image;
    qint64 x = 0;
    qint64 y = 0;
    qint64 id = 0;
};
using DragPicRef = std::shared_ptr<DragPic>;
