#pragma once
// Pushing the pick-area pegs out of the way of a peg dropped there, as a pure algorithm over a
// plain copy of the board's picture list. The board canvas copies its pictures in, runs the push
// and writes the new centres back; nothing here draws, plays a sound or shows a box (the one
// message is handed to the caller).
//
// Once push() returns, no pick-area peg overlaps the dropped peg and every peg that moved lies
// inside the pick area without overlapping any other pick-area peg (pegs that did not move may
// still overlap each other). Each peg's search is capped so that the call always ends: a peg
// that finds no free place stays where it started (never seen with the twelve pegs of a game).
#include "rules/BoardGeometry.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace PushPegs {

// Two pegs overlap when their centres are less than 20 pixels apart.
constexpr int OverlapSquared = 400;
// Passes allowed to one peg before it gives up and stays put. A peg needs at most a few
// thousand (eight directions, each a straight run and a slide along a border of the area).
constexpr int DefaultPassLimit = 100000;

// One entry of the board's picture list: its id (0 to 11 a peg of that colour) and centre.
struct Pic {
    qint64 id = 0;
    int x = 0;
    int y = 0;
};

struct Options {
    int passLimit = DefaultPassLimit;
    // Receives the text of the message box shown for a peg that stands beyond a border in a
    // direction that cannot have brought it there (only when a peg starts outside the area).
    std::function<void(const QString &)> report;
};

// Moves the pick-area pegs of `pics` that the peg of `colour` dropped at (x, y) overlaps, and
// those that they push in turn. Pictures with id `colour` (the dropped peg itself and the pegs
// of that colour in the rows), pictures with negative ids and pegs of the rows are left alone.
// Returns the indices (into pics) of the pegs that moved, in the order they settled.
std::vector<int> push(std::vector<Pic> &pics, qint16 colour, int x, int y, const Options &options = {});

// Whether a picture counts as a pick-area peg (a peg at x 207 or more and y 348 or less).
inline bool isPickPeg(const Pic &p) {
    return p.id >= 0 && p.x >= BoardGeometry::PickLeft && p.y <= BoardGeometry::PickBottom;
}

} // namespace PushPegs
