#pragma once
// The game as plain data: the board's vocabulary (rows, positions, the codes a hole or a key-peg
// slot holds) and the state of the game in progress with its options and flags. Copyable and free
// of any window: the rules, the files and the board read and write this one struct, and the main
// window owns the live one (it inherits it, so `w.NoCoup` names the current row).
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <array>

namespace Game {

// A row has six positions, and six key-peg slots; the board has sixteen rows, 0 at the bottom.
constexpr int Positions = 6;
constexpr int Rows = 16;
constexpr int Colours = 12;

// What a hole holds: a colour 0 to 11, or one of these.
constexpr qint16 EmptyHole = -1;
constexpr qint16 Inactive = -2; // positions 0 and 5 of a 4-hole board (and their key-peg slots)

// What a key-peg slot holds once scored (or Inactive).
constexpr qint16 Black = 1;
constexpr qint16 White = 0;
constexpr qint16 NoPeg = -1;

// Levels.
constexpr qint16 Debutant = 0; // all colours different
constexpr qint16 Normal = 1;   // colours may repeat
constexpr qint16 Expert = 2;   // colours may repeat and holes may stay empty

// The values the items of the five option families stand for, in menu order: the board's hole
// count, the colour count, the level, the board finish and the pawn set. Finishes and pawn sets
// are numbered from 0, so their number is also their item's index. Every count of a family is
// read from here.
constexpr std::array<qint16, 2> BoardChoices{4, 6};
constexpr std::array<qint16, 4> ColourChoices{6, 8, 10, 12};
constexpr std::array<qint16, 3> LevelChoices{Debutant, Normal, Expert};
constexpr std::array<qint16, 6> FinishChoices{0, 1, 2, 3, 4, 5};
constexpr std::array<qint16, 4> PawnSetChoices{0, 1, 2, 3};
constexpr int Finishes = int(FinishChoices.size());
constexpr int PawnSets = int(PawnSetChoices.size());

using Row = std::array<qint16, Positions>;
using Grid = std::array<std::array<qint16, Rows>, Positions>; // [position or slot][row]
using ColourTable = std::array<qint16, Colours>;

// A value among an option family's choices (a damaged file or a caller may hold any number).
template <std::size_t N> constexpr bool oneOf(qint64 value, const std::array<qint16, N> &choices) {
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

constexpr bool isColour(qint64 code) {
    return code >= 0 && code < Colours;
}
// A finish or a pawn set that the program has (a damaged file may hold any number).
constexpr bool isFinish(qint64 finish) {
    return finish >= 0 && finish < Finishes;
}
constexpr bool isPawnSet(qint64 pawnSet) {
    return pawnSet >= 0 && pawnSet < PawnSets;
}
constexpr bool rowInRange(int row) {
    return row >= 0 && row < Rows;
}
constexpr bool positionInRange(int position) {
    return position >= 0 && position < Positions;
}
// The first position in play: 1 on a 4-hole board, 0 otherwise (any count but 4 is six holes).
constexpr int firstActive(int nbTrous) {
    return nbTrous == 4 ? 1 : 0;
}
// Positions in play: 1 to 4 on a 4-hole board, 0 to 5 otherwise.
constexpr bool isActivePosition(int nbTrous, int position) {
    return positionInRange(position) && position >= firstActive(nbTrous) && position < Positions - firstActive(nbTrous);
}
// The first key-peg slot shown: 2 on a 4-hole board, else 0.
constexpr int firstSlot(int nbTrous) {
    return 2 * firstActive(nbTrous);
}

// Row r of a grid, and back.
inline Row rowOf(const Grid &grid, int row) {
    Row out{};
    for (int p = 0; p < Positions; ++p)
        out[size_t(p)] = grid[size_t(p)][size_t(row)];
    return out;
}
inline void setRow(Grid &grid, int row, const Row &values) {
    for (int p = 0; p < Positions; ++p)
        grid[size_t(p)][size_t(row)] = values[size_t(p)];
}

} // namespace Game

// The game in progress and its options, in the main window's declaration order. All zero until a
// set-up or the preferences give them values.
struct GameState {
    qint16 NoCoup = 0;         // the current row, 0 (bottom) to 15
    qint16 NbCouleurs = 0;     // colours in play: 6, 8, 10 or 12
    qint16 NbTrous = 0;        // holes per row: 4 or 6
    Game::Grid Essai{};        // the tries, [position][row]
    qint16 NoNiveau = 0;       // level: Game::Debutant, Normal or Expert
    Game::Row Combinaison{};   // the secret
    Game::Grid EssaiReponse{}; // the key pegs shown, [slot][row]
    bool Gagne = false;
    bool Sfx = false; // sound effects on
    bool Perdu = false;
    qint16 DebCoup = 0;            // the current row when the game was last saved, opened or started
    qint16 NoSkin = 0;             // board finish, one of Game::FinishChoices
    bool DrapCopyCheck = false;    // a modifier (or a contextual click) came with the press or key
    bool TricheTest = false;       // test mode: the hood stays put and key pegs come in order
    bool JoueurAtriche = false;    // the game is marked as cheated
    Game::ColourTable CoulPions{}; // the colour table: the first NbCouleurs entries are in play
    bool ReponseAlerte = false;
    qint16 NoTypPawn = 0;                             // pawn set, one of Game::PawnSetChoices
    QStringList CoordPionsPioch;                      // pick-area places "colour,x,y" between a capture and its use
    std::array<bool, Game::Positions> CasesChecked{}; // ticked holes of the current row
    bool CombConnue = false;                          // the secret is known (not drawn)

    bool over() const { return Gagne || Perdu; }
};
