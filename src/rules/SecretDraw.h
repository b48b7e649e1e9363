#pragma once
// Plain-data rules of a new board: the row reset, the drawing of the secret by level, and the
// pick-area places (stored position strings, bounds and random places). No window, no picture:
// everything here works on the game-state arrays and a random source, so it is testable alone.
#include "rules/GameState.h"
#include "rules/Random.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace SecretDraw {

// Every row of both grids back to "not played": -2 at inactive positions/slots, -1 elsewhere.
void resetRows(qint16 nbTrous, Game::Grid &essai, Game::Grid &essaiReponse);

struct DrawOutcome {
    // Active positions left unchanged because the level is not 0, 1 or 2 (one box each).
    int unknownLevelPositions = 0;
    // The colour count cannot feed the draw (outside 1 to 12, or too few for a Débutant
    // secret): nothing was changed, not even the colour table.
    bool badColourCount = false;
};

// Reorders the colour table, then draws the secret: Débutant without repeats, Normal with
// repeats, Expert with repeats and empty holes. Inactive positions always get -2.
DrawOutcome drawSecret(qint16 nbTrous, qint16 nbCouleurs, qint16 noNiveau, Game::ColourTable &coulPions,
                       Game::Row &combinaison, Random &rng);

// The leading decimal number of a field, truncated toward zero ("210.7" -> 210, "abc" -> 0),
// clamped to the 16-bit range so that a huge value stays huge instead of wrapping around.
qint16 leadingNumber(const QString &field);

// Pick-area position string of a peg: "colour,x,y".
QString pickAreaEntry(qint64 colour, qint64 x, qint64 y);

// Colour of the pick-area peg of row k (1 = lowest) and column c (1 = left, 2 = right).
qint16 pickColour(const Game::ColourTable &coulPions, qint16 nbCouleurs, int k, int c);
// A random centre for that peg: x 31c + 179 + (0..9), y 360 - 33k + (0..9), x drawn first.
std::pair<int, int> randomPickCentre(int k, int c, Random &rng);

// Stored pick-area places as read from a file: the first entry naming a colour gives its centre.
class StoredPlaces {
public:
    StoredPlaces() = default;
    explicit StoredPlaces(const QStringList &entries);
    // The stored centre of a colour, or nothing when no entry names it or the centre lies
    // outside the pick area (the caller then draws a random place).
    std::optional<std::pair<int, int>> centreOf(qint16 colour) const;

private:
    QStringList mEntries;
    QList<qint16> mColours;
};

} // namespace SecretDraw
