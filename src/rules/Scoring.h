#pragma once
// Scoring of one try against the secret, on plain data: the key pegs in position order, whether
// the try obeys the level's rules, and the shuffle that hides which position earned which peg.
// Nothing here touches the window, the board or a sound; the random draws come from the caller.
#include "rules/GameState.h"

#include <QList>
#include <functional>

namespace Scoring {

using Game::Row;

struct Result {
    // One key-peg code per position, in position order.
    Row answers{Game::NoPeg, Game::NoPeg, Game::NoPeg, Game::NoPeg, Game::NoPeg, Game::NoPeg};
    // The try holds an empty hole / the same colour in two positions (inactive positions aside).
    bool emptyHole = false;
    bool repeatedColour = false;
    // Every position scored black or was inactive: the try wins.
    bool allBlack = true;
    // Positions that should be active on this board but hold -2 (a broken state, counted inactive).
    QList<int> strayInactive;

    int blacks() const;
    int whites() const;
};

// Scores the try: black for the same code in the same place, then white for a code found at
// another secret position that is neither used yet nor about to score its own black. An empty
// hole is matched like a colour.
Result score(int nbTrous, const Row &secret, const Row &trial);

// Whether a try with these flags obeys the level: "Débutant" wants no empty hole and no repeated
// colour, "Normal" no empty hole, "Expert" (or any other level) accepts everything.
bool obeysLevel(int level, const Result &result);

// A uniform integer in the closed range [low, high].
using Draw = std::function<int(int low, int high)>;

// Reorders the key pegs for display: six rounds, each taking one remaining entry (the first one
// when inOrder, else the one the draw picks), inactive entries to the front, the rest appended.
// Inactive slots therefore always come first.
Row shuffle(const Row &answers, bool inOrder, const Draw &draw);

} // namespace Scoring
