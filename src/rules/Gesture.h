#pragma once
// What a gesture on the board means, decided on plain data. The board reports a press, a release,
// a double click or a tick in board pixels, with what its hit test found; judge() reads the game
// and answers with the gesture's meaning, the changes to the game (holes of the current row, a
// tick, test mode, the copy flag, a board button's action) and what the board is to show (where
// the held picture ends, the peg that moves or leaves with it, the sounds). Nothing here writes
// the game: the turn flow applies the changes, the board replays the rest.
#include "rules/GameState.h"

#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

namespace Gesture {

enum class Kind : quint8 {
    Press,       // a press on the board
    Release,     // the release that ends what the press began
    DoubleClick, // the second press of a double click, with a picture held
    Tick,        // a hole of the current row ticked or unticked on the check overlay
};

struct Input {
    Kind kind = Kind::Press;
    // The picture a press hit, or the held picture (release, double click): a peg's colour or a
    // PicId. None for a press on nothing and for the release of a check click.
    std::optional<qint64> picture;
    QPoint pointer;
    // Press: the centre of the picture hit. Release and double click: where the held picture was
    // taken, or the hole of a check click.
    QPoint start;
    // Release of a held picture: its centre moved by the pointer's travel and kept on the board.
    QPoint target;
    // Press: its modifiers, and whether it is a contextual click (which counts as a modifier).
    Qt::KeyboardModifiers modifiers;
    bool contextual = false;
    // Release: whether the press began an operation (App::OpEnCours).
    bool operation = true;
    // Release of a board button: whether the pointer is still over it.
    bool overButton = false;
    // Release of a peg: the colour of the peg standing on each hole of the current row, the held
    // one aside (EmptyHole where none). A swap moves the peg the board shows, whatever the try says.
    Game::Row rowPegs{-1, -1, -1, -1, -1, -1};
    // Tick: the position of the hole.
    int position = -1;
};

enum class Meaning : quint8 {
    Nothing,     // the game is left alone (the copy flag aside)
    CheckClick,  // press: a hole of the current row, ticked if the release comes back to it
    Take,        // press: the picture hit is taken
    HoodRefused, // press: the hood without the keys that lift it; a beep and a box
    Button,      // release of the OK or erase button
    Tick,        // the tick of a hole toggles
    Place,       // a peg into an empty hole of the current row
    Swap,        // a peg of the row onto another peg of the row: they change holes
    Replace,     // a peg from elsewhere onto a peg of the row, which leaves the board
    Erase,       // a peg of the row dropped off the row leaves the board
    Refuse,      // a peg that may not go there goes back where it was taken
    Rearrange,   // a pick-area peg moved within the pick area, the others making room
    HoodStays,   // test mode: the hood stays where it was dropped
    HoodShakes,  // the hood goes back over the secret and shakes
    Explain,     // an indicator goes back and explains itself in a box
    ReleaseAt,   // double click: the held peg is released at releaseAt
};

// The sounds of a gesture, named as their resources.
enum class Sound : quint8 { Tic, Pong2003, He, Whit, Pouet, RadioBeep_t };

// A hole of the current row and the code it receives.
struct Edit {
    int position = 0;
    qint16 code = Game::EmptyHole;
};

// A picture that the board moves from one centre to another.
struct Move {
    QPoint from, to;
};

struct Outcome {
    Meaning meaning = Meaning::Nothing;

    // The game, as the turn flow applies it in this order.
    std::vector<Edit> edits;      // holes of the current row
    int tick = -1;                // the position whose tick toggles
    bool switchTestMode = false;  // test mode on or off
    std::optional<qint64> button; // the board button whose action runs
    std::optional<bool> copyFlag; // the new DrapCopyCheck (unchanged when empty)

    // The board, as it replays it.
    QPoint start;              // press of a check click: the hole to come back to
    QPoint heldTo;             // release: where the held picture ends
    bool replacesPeg = false;  // the peg on the hole at heldTo leaves the board, before the sound
    std::vector<Sound> sounds; // in order, with a busy pause of pauseTicks between two
    int pauseTicks = 0;
    std::optional<Move> otherPeg;    // the peg that the held one swaps with
    bool heldLeaves = false;         // the held peg leaves the board
    bool copyAtStart = false;        // a fresh peg of its colour is left where it was taken
    bool makeRoom = false;           // the pick-area pegs make room around heldTo
    std::optional<QPoint> releaseAt; // double click: where the held peg is released

    // Once the board shows it, for the owner: the row or test mode changed (preview the row), the
    // hood was taken (the game may be marked as cheated).
    bool preview = false;
    bool hoodTaken = false;
};

Outcome judge(const GameState &game, const Input &gesture);

} // namespace Gesture
