#include "rules/Gesture.h"

#include "rules/BoardGeometry.h"
#include "rules/PictureIds.h"
#include "rules/Steps.h"

#include <algorithm>
#include <cmath>

namespace Gesture {

namespace {

using namespace BoardGeometry;

// The area that counts as the current row for a press or a release; empty once the game is over
// (and for a row number off the board, so the try is never written out of range).
struct RowBand {
    int p0, x0, xMax, yTop, yBot;

    explicit RowBand(const GameState &g)
        : p0(Game::firstActive(g.NbTrous)), x0(holeX(p0) - PegSize / 2), xMax(PegSize * g.NbTrous + x0 - 1),
          yTop(rowY(g.NoCoup) - PegSize / 2),
          yBot(g.over() || !Game::rowInRange(g.NoCoup) ? yTop - 1 : yTop + PegSize - 1) {}

    bool contains(const QPoint &p) const { return x0 < p.x() && p.x() < xMax && yTop < p.y() && p.y() < yBot; }
    int position(int x) const { return int(std::floor(double(x - x0) / PegSize)) + p0; }
    QPoint hole(const QPoint &p) const { return QPoint(holeX(position(p.x())), yTop + PegSize / 2); }
};

bool isButton(qint64 id) {
    return id == PicId::OkButton || id == PicId::EraseButton;
}
bool isIndicator(qint64 id) {
    return id == PicId::CheatIndicator || id == PicId::KnownComb;
}

Outcome press(const GameState &g, const Input &in) {
    const RowBand band(g);
    const bool shift = in.modifiers.testFlag(Qt::ShiftModifier);
    const bool option = in.modifiers.testFlag(Qt::AltModifier);
    const bool control = in.modifiers.testFlag(Qt::ControlModifier);
    const bool modified = shift || option || control || in.contextual;
    const bool testModeKeys = option && (control || in.contextual);

    Outcome o;
    o.copyFlag = modified;
    // A modifier on a hole of the current row ticks it at the release; nothing is taken.
    if (modified && band.contains(in.pointer)) {
        o.meaning = Meaning::CheckClick;
        o.start = band.hole(in.pointer);
        return o;
    }
    if (!in.picture) {
        o.copyFlag = false;
        return o;
    }
    const qint64 id = *in.picture;
    if (isButton(id)) {
        o.meaning = Meaning::Take;
        return o;
    }
    if (id == PicId::Hood) {
        if (!(testModeKeys || shift || g.JoueurAtriche)) {
            // Lifting the hood would show the secret: only on purpose, with Shift. The box that
            // says so takes the release that would have cleared the modifier flag.
            o.meaning = Meaning::HoodRefused;
            o.copyFlag = false;
            return o;
        }
        o.meaning = Meaning::Take;
        o.hoodTaken = true;
        if (testModeKeys) {
            o.switchTestMode = true;
            o.sounds = {Sound::RadioBeep_t};
            o.preview = true;
        }
        return o;
    }
    if (isIndicator(id) || Game::isColour(id)) {
        o.meaning = Meaning::Take;
        // A peg lifted from the current row leaves the try at once.
        if (Game::isColour(id) && band.contains(in.start)) {
            const int position = band.position(in.start.x());
            if (Game::positionInRange(position) && Game::rowInRange(g.NoCoup))
                o.edits = {{position, Game::EmptyHole}};
        }
        return o;
    }
    // A fixed picture or a key peg: nothing to take.
    o.copyFlag = false;
    return o;
}

// The drop of a held peg: its centre decides, not the pointer.
Outcome dropPeg(const GameState &g, const Input &in, const RowBand &band, Outcome o) {
    const qint16 colour = qint16(*in.picture);
    const bool fromRow = band.contains(in.start);
    const QPoint target = in.target;
    if (band.contains(target)) {
        const int position = band.position(target.x());
        o.heldTo = band.hole(target);
        o.preview = true;
        if (g.Essai[size_t(position)][size_t(g.NoCoup)] == Game::EmptyHole) {
            o.meaning = Meaning::Place;
            o.edits = {{position, colour}};
            o.sounds = {Sound::Pong2003};
            o.copyAtStart = !fromRow;
        } else if (fromRow) {
            // The other peg goes to the hole this one came from; without a peg to show on the
            // hole, the try stays as it is.
            o.meaning = Meaning::Swap;
            o.sounds = {Sound::Pong2003, Sound::Pong2003};
            o.pauseTicks = PauseTicks::Swap;
            const qint16 other = in.rowPegs[size_t(position)];
            if (other >= 0) {
                o.otherPeg = Move{o.heldTo, in.start};
                o.edits = {{band.position(in.start.x()), other}, {position, colour}};
            }
        } else {
            o.meaning = Meaning::Replace;
            o.replacesPeg = true;
            o.sounds = {Sound::He};
            o.edits = {{position, colour}};
            o.copyAtStart = true;
        }
    } else if (fromRow) {
        // Its hole was emptied at the press.
        o.meaning = Meaning::Erase;
        o.sounds = {Sound::Whit};
        o.heldTo = in.start;
        o.heldLeaves = true;
        o.preview = true;
    } else if (in.start.x() < PickLeft || target.x() < PickDropLeft || target.y() > PickDropBottom) {
        // A peg of an earlier row, or a pick-area peg dropped off the pick area.
        o.meaning = Meaning::Refuse;
        o.sounds = {Sound::Pouet};
        o.heldTo = in.start;
    } else {
        o.meaning = Meaning::Rearrange;
        o.sounds = {Sound::Tic};
        o.heldTo = QPoint(std::clamp(target.x(), PickLeft, PickRight), std::clamp(target.y(), PickTop, PickBottom));
        o.makeRoom = true;
    }
    return o;
}

Outcome release(const GameState &g, const Input &in) {
    Outcome o;
    o.copyFlag = false;
    // A release without an operation (the one after a double click that already dropped the peg)
    // only forgets the modifier.
    if (!in.operation)
        return o;
    const RowBand band(g);
    if (!in.picture) {
        // A check click ticks the hole it was pressed on, if it is released there.
        if (band.contains(in.pointer) && band.hole(in.pointer) == in.start) {
            o.meaning = Meaning::Tick;
            o.tick = band.position(in.pointer.x());
            o.sounds = {Sound::Tic};
        }
        return o;
    }
    const qint64 id = *in.picture;
    if (isButton(id)) {
        o.meaning = Meaning::Button;
        if (in.overButton)
            o.button = id;
        // Validation reads the modifier later, to copy the try once the zone has moved up.
        if (id == PicId::OkButton && in.overButton)
            o.copyFlag.reset();
        return o;
    }
    if (id == PicId::Hood) {
        if (g.TricheTest) {
            o.meaning = Meaning::HoodStays;
            o.heldTo = in.target;
            o.sounds = {Sound::Tic};
        } else {
            o.meaning = Meaning::HoodShakes;
            o.heldTo = QPoint(HoodX, HoodClosedY);
        }
        return o;
    }
    if (isIndicator(id)) {
        o.meaning = Meaning::Explain;
        o.heldTo = in.start;
        o.sounds = {Sound::Pouet};
        return o;
    }
    // No press takes any other picture: it never reaches the try.
    if (!Game::isColour(id))
        return o;
    return dropPeg(g, in, band, o);
}

Outcome doubleClick(const GameState &g, const Input &in) {
    Outcome o;
    if (!in.picture || !Game::isColour(*in.picture))
        return o;
    if (in.start.x() < PickLeft) {
        // Taken from a row of the board: out of the row.
        o.meaning = Meaning::ReleaseAt;
        o.releaseAt = QPoint(OutOfRowX, in.pointer.y());
        return o;
    }
    // Taken from the pick area: into the first empty hole of the current row, if any.
    if (!Game::rowInRange(g.NoCoup))
        return o;
    for (int p = 0; p < Game::Positions; ++p) {
        if (g.Essai[size_t(p)][size_t(g.NoCoup)] == Game::EmptyHole) {
            o.meaning = Meaning::ReleaseAt;
            o.releaseAt = QPoint(holeX(p), rowY(g.NoCoup));
            return o;
        }
    }
    return o;
}

} // namespace

Outcome judge(const GameState &game, const Input &gesture) {
    // A board of another hole count has no row to read: nothing happens, and a press or a release
    // forgets the modifier as it does on nothing.
    if (!Game::oneOf(game.NbTrous, Game::BoardChoices)) {
        Outcome o;
        if (gesture.kind == Kind::Press || gesture.kind == Kind::Release)
            o.copyFlag = false;
        return o;
    }
    switch (gesture.kind) {
    case Kind::Press:
        return press(game, gesture);
    case Kind::Release:
        return release(game, gesture);
    case Kind::DoubleClick:
        return doubleClick(game, gesture);
    case Kind::Tick:
        if (Game::isActivePosition(game.NbTrous, gesture.position)) {
            Outcome o;
            o.meaning = Meaning::Tick;
            o.tick = gesture.position;
            return o;
        }
        return {};
    }
    return {};
}

} // namespace Gesture
