#pragma once
// Rows as the tests write them: four(...) for a 4-hole board (positions 1 to 4, the edges
// inactive), six(...) for a 6-hole board, a row of empty holes, and a row's text, which is also
// what a failed comparison of two rows prints. Plain data only, so the rules tests use it too.
#include "rules/GameState.h"

#include <QMetaType>
#include <QStringList>
#include <QTest>

namespace Rows {

inline Game::Row four(int a, int b, int c, int d) {
    return Game::Row{Game::Inactive, qint16(a), qint16(b), qint16(c), qint16(d), Game::Inactive};
}

inline Game::Row six(int a, int b, int c, int d, int e, int f) {
    return Game::Row{qint16(a), qint16(b), qint16(c), qint16(d), qint16(e), qint16(f)};
}

// Every position in play empty, the edges of a 4-hole board inactive.
inline Game::Row empty(int holes) {
    Game::Row out{};
    for (int p = 0; p < Game::Positions; ++p)
        out[size_t(p)] = Game::isActivePosition(holes, p) ? Game::EmptyHole : Game::Inactive;
    return out;
}

// "2,-1,-1,-1,-1,-1"
inline QString text(const Game::Row &row) {
    QStringList parts;
    for (qint16 code : row)
        parts << QString::number(code);
    return parts.join(QLatin1Char(','));
}

} // namespace Rows

Q_DECLARE_METATYPE(Game::Row)

// Lets QCOMPARE print the two rows it found different.
template <> inline char *QTest::toString<Game::Row>(const Game::Row &row) {
    return qstrdup(qPrintable(Rows::text(row)));
}
