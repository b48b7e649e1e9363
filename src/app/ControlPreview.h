#pragma once
// The control window's preview of the current row, as the turn flow fills it: the turn flow says
// what each key-peg slot and each hole of the row shows, the window places and draws it. It lives
// below both, so that the game reaches the window without knowing it.
#include "platform/Picture.h"

class ControlPreview {
public:
    virtual ~ControlPreview() = default;
    // The whole preview back to its background.
    virtual void clear() = 0;
    // A key peg or an empty key-peg hole in key-peg slot 0 to 5.
    virtual void showKeySlot(int slot, const PictureRef &picture) = 0;
    // A row peg or an empty hole at position 0 to 5 of the row.
    virtual void showHole(int position, const PictureRef &picture) = 0;
    // The preview is filled: the window shows it.
    virtual void drawn() = 0;
};
