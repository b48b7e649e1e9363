/*
 * Prepares the data of a new board: clears the grids, shuffles the colour table and draws the
 * secret from its first nbCouleurs entries, then answers where the pick-area pegs go. Pick colours
 * are read from the same table, so they must be looked up after the draw to match its order.
 * Stored places are parsed leniently and checked against the pick area only when a colour is asked
 * for.
 */
#include "rules/SecretDraw.h"

#include "rules/BoardGeometry.h"

#include <limits>

namespace SecretDraw {

using namespace Game;

void resetRows(qint16 nbTrous, Grid &essai, Grid &essaiReponse) {
    for (int r = 0; r < Rows; ++r)
        for (int p = 0; p < Positions; ++p) {
            const qint16 code = isActivePosition(nbTrous, p) ? EmptyHole : Inactive;
            essai[p][r] = code;
            essaiReponse[p][r] = code;
        }
}

DrawOutcome drawSecret(qint16 nbTrous, qint16 nbCouleurs, qint16 noNiveau, ColourTable &coulPions, Row &combinaison,
                       Random &rng) {
    DrawOutcome out;
    // Counts as many inactive positions at the far end as before the first active one.
    const int active = Positions - 2 * firstActive(nbTrous);
    // The pool is built from the colour table, so it can never hold more than twelve colours,
    // and a secret without repeats needs at least one colour per active hole.
    if (nbCouleurs < 1 || nbCouleurs > Colours || (noNiveau == Debutant && nbCouleurs < active)) {
        out.badColourCount = true;
        return out;
    }

    rng.shuffle(coulPions);

    QList<qint16> pool;
    pool.append(EmptyHole);
    for (int i = 0; i < nbCouleurs; ++i)
        pool.append(coulPions[i]);

    for (int j = 0; j < Positions; ++j) {
        if (!isActivePosition(nbTrous, j)) {
            combinaison[j] = Inactive;
            continue;
        }
        // Index 0 of the pool is the empty hole, so draws from 1 leave it out and Expert's draws
        // from 0 let it in. n is taken afresh for each position because Débutant removes the
        // colour it draws: with 5 colours it runs 5, 4, 3 and so on. The count check above keeps
        // it from reaching 0, where uniform(1, 0) would return 1, past the end.
        const int n = int(pool.size()) - 1;
        switch (noNiveau) {
        case Debutant: {
            const int k = rng.uniform(1, n);
            combinaison[j] = pool.takeAt(k);
            break;
        }
        case Normal:
            combinaison[j] = pool.at(rng.uniform(1, n));
            break;
        case Expert:
            combinaison[j] = pool.at(rng.uniform(0, n));
            break;
        default:
            // The position keeps whatever code the caller passed in.
            ++out.unknownLevelPositions;
            break;
        }
    }
    return out;
}

qint16 leadingNumber(const QString &field) {
    int i = 0;
    const int len = int(field.size());
    while (i < len && field.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < len && (field.at(i) == u'-' || field.at(i) == u'+')) {
        negative = field.at(i) == u'-';
        ++i;
    }
    // Only the integer part matters: the value is truncated toward zero.
    qint64 value = 0;
    // isDigit() also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value.
    while (i < len && field.at(i).isDigit() && field.at(i).unicode() < 128) {
        value = value * 10 + (field.at(i).unicode() - u'0');
        // Capping at 32768 inside the loop stops a long run of digits from overflowing, yet still
        // lets "-32768" through exactly; "99999" ends as 32767 and "-99999" as -32768.
        if (value > std::numeric_limits<qint16>::max() + 1)
            value = std::numeric_limits<qint16>::max() + 1;
        ++i;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    if (value < std::numeric_limits<qint16>::min())
        return std::numeric_limits<qint16>::min();
    return qint16(value);
}

QString pickAreaEntry(qint64 colour, qint64 x, qint64 y) {
    return QStringLiteral("%1,%2,%3").arg(colour).arg(x).arg(y);
}

qint16 pickColour(const ColourTable &coulPions, qint16 nbCouleurs, int k, int c) {
    // Column 2 continues where half the colours end: with 8 colours, row 3 of column 2 is index 2
    // + 4 = 6.
    const int index = (k - 1) + (c - 1) * (nbCouleurs / 2);
    return index >= 0 && index < Colours ? coulPions[index] : EmptyHole;
}

std::pair<int, int> randomPickCentre(int k, int c, Random &rng) {
    const int r1 = rng.uniform(0, 9);
    const int r2 = rng.uniform(0, 9);
    return {BoardGeometry::pickBaseX(c) + r1, BoardGeometry::pickBaseY(k) + r2};
}

StoredPlaces::StoredPlaces(const QStringList &entries) : mEntries(entries) {
    for (const QString &entry : entries)
        mColours.append(leadingNumber(entry.section(u',', 0, 0)));
}

std::optional<std::pair<int, int>> StoredPlaces::centreOf(qint16 colour) const {
    // mColours runs parallel to mEntries, so one index serves both. Only the first entry for a
    // colour counts: if its centre is outside the area, a later duplicate is not tried.
    const qsizetype i = mColours.indexOf(colour);
    if (i < 0)
        return std::nullopt;
    const QString &entry = mEntries.at(i);
    const int x = leadingNumber(entry.section(u',', 1, 1));
    const int y = leadingNumber(entry.section(u',', 2, 2));
    if (!BoardGeometry::inPickArea(x, y))
        return std::nullopt;
    return std::make_pair(x, y);
}

} // namespace SecretDraw
