#pragma once
// Scoring of one try against the secret, on plain data: the key pegs in position order, whether
// the try obeys the level's rules, and the shuffle that hides which position earned which peg.
// Nothing here touches the window, the board or a sound; the random draws come from the caller.
#include <QList>
#include <QtGlobal>
#include <array>
#include <functional>

namespace Scoring {

// Six positions: a colour 0 to 11, -1 an empty hole, -2 an inactive position.
using Row = std::array<qint16, 6>;

// Key-peg codes.
constexpr qint16 Black = 1;
constexpr qint16 White = 0;
constexpr qint16 NoPeg = -1;
constexpr qint16 Inactive = -2;

// Levels.
constexpr int Debutant = 0;
constexpr int Normal = 1;
constexpr int Expert = 2;

struct Result {
    // One key-peg code per position, in position order.
    Row answers{NoPeg, NoPeg, NoPeg, NoPeg, NoPeg, NoPeg};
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

// Positions in play: 1 to 4 on a 4-hole board, 0 to 5 otherwise.
bool isActivePosition(int nbTrous, int position);
// The first key-peg slot shown: 2 on a 4-hole board, else 0.
int firstSlot(int nbTrous);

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
