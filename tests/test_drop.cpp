// Releasing what the board press took, through real mouse events on the canvas offscreen:
// the peg drop outcomes as one table, the board buttons, check clicks, the hood and the
// indicators, and the gates of the release.
#include "support/DragCanvasTestAccess.h"
#include "support/GameFixture.h"

#include "app/Localisation.h"
#include "app/Resources.h"

#include <QTest>

namespace {

using namespace BoardGeometry;
using Rows::four;
using Rows::six;

// A secret that none of the tries below matches.
GameOptions unmatchedSecret(qint16 holes = 6) {
    // Only 4 selects the four-peg secret; the default of 6 and other values get the six-peg one,
    // so the secret's length matches the board for 4 and 6 holes.
    return {.holes = holes, .secret = holes == 4 ? four(6, 6, 6, 6) : six(6, 6, 6, 6, 6, 6)};
}

// Colours are named by their rank among the colours in play (the pick area's pegs).
qint16 rankColour(int rank) {
    // The rank is used as an index without a check, so it must be zero or more and below
    // NbCouleurs; a negative one would wrap to a huge size_t.
    return WinMain::instance().CoulPions[size_t(rank)];
}
QString rankText(qint16 value) {
    // Negative values are hole markers, not colours, and pass through unchanged: -1 for an empty
    // hole, -2 for the unused end holes of a 4-hole board.
    if (value < 0)
        return QString::number(value);
    for (int i = 0; i < WinMain::instance().NbCouleurs; ++i)
        if (rankColour(i) == value)
            return QString::number(i);
    // A colour that is not in play keeps its raw value behind a question mark, so a failed
    // comparison shows it instead of confusing it with a rank.
    return QStringLiteral("?%1").arg(value);
}

// The pick-area peg of a colour rank (the top-most one standing in the pick area).
DragPicRef pickPeg(GameFixture &g, int rank) {
    return g.pickPeg(rankColour(rank));
}

// The peg standing exactly on a hole (the top-most one), or null.
DragPicRef pegAt(GameFixture &g, int x, int y) {
    // The list is drawn from front to back, so walking it in reverse meets the top-most peg first.
    // Pictures with a negative id are not pegs and are skipped. The position must match to the
    // pixel: a peg one pixel off its hole counts as missing.
    for (auto it = g.canvas().pics().rbegin(); it != g.canvas().pics().rend(); ++it)
        if ((*it)->id >= 0 && (*it)->x == x && (*it)->y == y)
            return *it;
    return nullptr;
}

// Drags a pick-area peg by its centre onto a hole of the current row.
void put(GameFixture &g, int rank, int position) {
    // QVERIFY returns from this helper only, so after a failure here the calling test still runs
    // on with the peg not placed.
    const DragPicRef p = pickPeg(g, rank);
    QVERIFY(p);
    // The row is read from NoCoup at the time of the call, so the peg lands in whatever try is
    // current then.
    g.drag(int(p->x), int(p->y), holeX(position), rowY(g.w().NoCoup));
    g.tp.clock->advance(200);
}

// Fills the current row with the colour ranks given and validates it with the OK button.
void playTry(GameFixture &g, const QList<int> &ranks) {
    // Positions always run over the full row, but a 4-hole board starts at position 1, so the
    // ranks are shifted by the first active position. The list needs one rank per active hole to
    // fill the row.
    const int first = Game::firstActive(g.w().NbTrous);
    for (int i = 0; i < ranks.size(); ++i)
        put(g, ranks[i], first + i);
    g.click(OkX, OkY);
    // Settling lets the scoring chain finish. Callers then find NoCoup moved on by one, 1 after
    // the first try.
    g.settle();
}

// The current row as the game stores it. The tests compare it with boardRowText, which reads the
// pictures, so a drop that updates one side without the other is caught.
QString rowText(GameFixture &g) {
    QStringList s;
    for (int p = 0; p < Game::Positions; ++p)
        s << rankText(g.w().Essai[size_t(p)][size_t(g.w().NoCoup)]);
    return s.join(QLatin1Char(','));
}

// What the board shows in the current row, read from the pictures.
QString boardRowText(GameFixture &g) {
    QStringList s;
    for (int p = 0; p < Game::Positions; ++p) {
        // An unused hole never has a peg to look for, so its stored value is taken over and -2
        // compares equal with rowText. An active hole without a peg reads as empty.
        const bool active = Game::isActivePosition(g.w().NbTrous, p);
        const DragPicRef peg = pegAt(g, holeX(p), rowY(g.w().NoCoup));
        s << rankText(active && peg ? qint16(peg->id)
                                    : (active ? Game::EmptyHole : g.w().Essai[size_t(p)][size_t(g.w().NoCoup)]));
    }
    return s.join(QLatin1Char(','));
}

// Counts pegs over the whole board, pick area and earlier rows included. Placing a pick-area peg
// therefore raises it by one, since a fresh copy stays behind, while moving a peg inside the row
// leaves it as it was.
int pegCount(GameFixture &g) {
    int n = 0;
    for (const DragPicRef &p : g.canvas().pics())
        n += p->id >= 0 ? 1 : 0;
    return n;
}

// Each preview of the row scores it and then waits 10 ticks.
int previewCount(GameFixture &g) {
    // This counts over the whole recording, in which filling a row by drags leaves previews too,
    // so the board has to be settled before the drop under test.
    return int(std::count(g.tp.clock->pauses.begin(), g.tp.clock->pauses.end(), PauseTicks::AfterScoring));
}

// The sounds recorded so far, in playing order and without their extension, so that the tables can
// use short names. The name is copied first because remove changes the string in place.
QStringList heard(GameFixture &g) {
    QStringList s;
    for (const QString &name : g.tp.sound->played)
        s << QString(name).remove(QStringLiteral(".wav"));
    return s;
}

// Looks for this very picture, not for an equal one: pegs of the same colour share an id, so a
// comparison by id would also find a copy.
bool inScene(GameFixture &g, const DragPicRef &pic) {
    return std::find(g.canvas().pics().begin(), g.canvas().pics().end(), pic) != g.canvas().pics().end();
}

// The board is back at rest after an operation.
void checkIdle(GameFixture &g) {
    // The operation flag is up from the press to the end of the release. If it stayed up, or a
    // picture stayed held, later presses and releases would act on a stale operation.
    QVERIFY(!App::instance().OpEnCours);
    QVERIFY(!g.canvas().held());
    QCOMPARE(g.canvas().heldIndex(), qint16(-1));
    // The press sets this flag when a modifier is down. Left set, it would carry the modifier over
    // into the next operation.
    QVERIFY(!g.w().DrapCopyCheck);
}

// "pick:2", "hole:0", "prev:3", with an optional grab offset "+dx,dy" -> the press point.
QPoint resolve(GameFixture &g, const QString &where, DragPicRef *pic = nullptr) {
    // Turns a table cell into canvas coordinates. The offset is cut off first, so that the rest
    // can be split at its colon or comma.
    QString s = where;
    QPoint offset;
    // "pick:2+6,0" gives the offset (6,0) and leaves "pick:2". Both numbers are required, since
    // the second is read without a check.
    if (s.contains(QLatin1Char('+'))) {
        const QStringList o = s.section(QLatin1Char('+'), 1).split(QLatin1Char(','));
        offset = QPoint(o.at(0).toInt(), o.at(1).toInt());
        s = s.section(QLatin1Char('+'), 0, 0);
    }
    // A cell without a colon, such as "231,100", comes back whole as the kind and gives n = 0. It
    // matches none of the three words and ends in the coordinate branch.
    const QString kind = s.section(QLatin1Char(':'), 0, 0);
    const int n = s.section(QLatin1Char(':'), 1).toInt();
    DragPicRef p;
    QPoint at;
    if (kind == QLatin1String("pick")) {
        p = pickPeg(g, n);
        // Without such a peg the point falls back to 0,0 and the picture stays null, which the
        // caller has to check.
        at = p ? QPoint(int(p->x), int(p->y)) : QPoint();
    } else if (kind == QLatin1String("hole")) {
        at = QPoint(holeX(n), rowY(g.w().NoCoup));
        p = pegAt(g, at.x(), at.y());
    } else if (kind == QLatin1String("prev")) {
        // One row before the current one, so a try must have been validated first; at NoCoup 0
        // this would ask for row -1.
        at = QPoint(holeX(n), rowY(g.w().NoCoup - 1));
        p = pegAt(g, at.x(), at.y());
    } else {
        // Bare coordinates never yield a picture, so in pegDrops they can serve as a release point
        // or landing place but not as the press point.
        const QStringList xy = s.split(QLatin1Char(','));
        at = QPoint(xy.at(0).toInt(), xy.at(1).toInt());
    }
    if (pic)
        *pic = p;
    // The offset moves the pointer only. The picture handed back keeps its own centre, which is
    // what the landing checks compare.
    return at + offset;
}

} // namespace

// Qt Test runs the private slots in turn and feeds a slot from the one with the same name plus
// "_data", once per row. Each test builds its own GameFixture and starts a new game, then drives
// the canvas and reads back the try, the pictures, the recorded sounds and pauses and the global
// flags. Game state sits partly in singletons and statics (WinMain, App, Fncts), so a test that
// sets such a flag by hand must leave it at its rest value.
class TestDrop : public QObject {
    Q_OBJECT
private slots:
    void pegDrops_data();
    void pegDrops();
    void withoutSoundEffectsDropsAreSilentAndTheSwapStillPauses();
    void replaceOnAHoleWhosePegIsMissingReportsAndStillPlaces();
    void doubleClickDropsThroughTheSameRules();
    void okButtonValidatesOnlyWhenReleasedOverIt_data();
    void okButtonValidatesOnlyWhenReleasedOverIt();
    void eraseButtonErasesOrCopiesThePreviousTry();
    void checkClicks_data();
    void checkClicks();
    void hoodDroppedOutsideTestModeSnapsBackAndShakes();
    void hoodDroppedInTestModeStaysWhereDropped_data();
    void hoodDroppedInTestModeStaysWhereDropped();
    void indicatorsGoBackAndExplainThemselves_data();
    void indicatorsGoBackAndExplainThemselves();
    void releaseCursorFollowsTheButtonZone();
    void releaseIsIgnoredWhileBusyAndOnlyForgetsTheModifierWithoutOperation();
};

// The expectations depend on one another. A drop that changes the row gives one preview, and one
// that leaves the row alone gives none. A peg that goes back to its start leaves no copy there,
// because the only peg at that place is the held one itself.
void TestDrop::pegDrops_data() {
    QTest::addColumn<QString>("setup"); // tokens: "c@p" placed first, "try" a try validated on row 0,
                                        // "holes4", "won", "lost"
    QTest::addColumn<QString>("from");  // press point
    QTest::addColumn<QString>("to");    // release point
    QTest::addColumn<QString>("sounds");
    QTest::addColumn<QString>("row");      // current row of the try afterwards
    QTest::addColumn<int>("pegDelta");     // change in the number of pegs on the board
    QTest::addColumn<QString>("lands");    // where the held peg ends: "hole:p", "start", "x,y", "gone"
    QTest::addColumn<bool>("copyAtStart"); // a peg of its colour left where it was taken
    QTest::addColumn<int>("previews");

    // The untouched row of a 6-hole board. The 4-hole cases can't use it, because their two outer
    // positions read -2.
    const QString empty = QStringLiteral("-1,-1,-1,-1,-1,-1");
    QTest::newRow("a pick-area peg dropped on an empty hole is placed and a fresh one takes its place")
        << ""
        << "pick:2"
        << "hole:1"
        << "Pong2003"
        << "-1,2,-1,-1,-1,-1" << 1 << "hole:1" << true << 1;
    QTest::newRow("a row peg dropped on an empty hole moves there and leaves its hole empty")
        << "3@0"
        << "hole:0"
        << "hole:4"
        << "Pong2003"
        << "-1,-1,-1,-1,3,-1" << 0 << "hole:4" << false << 1;
    QTest::newRow("a row peg dropped back on its own hole is placed again")
        << "3@0"
        << "hole:0"
        << "hole:0"
        << "Pong2003"
        << "3,-1,-1,-1,-1,-1" << 0 << "hole:0" << false << 1;
    // Two pegs change place but a single sound is expected. Rank 5 ends up where rank 3 was taken,
    // so the start is occupied, yet not by a peg of the held colour, and copyAtStart is false.
    QTest::newRow("a row peg dropped on another row peg swaps them, the second knock unheard")
        << "3@0 5@2"
        << "hole:0"
        << "hole:2"
        << "Pong2003"
        << "5,-1,3,-1,-1,-1" << 0 << "hole:2" << false << 1;
    // The peg count stays level because two changes cancel out: the fresh pick-area copy adds one
    // and the replaced peg takes one away.
    QTest::newRow("a pick-area peg dropped on a row peg replaces it and the old peg leaves the board")
        << "3@1"
        << "pick:4"
        << "hole:1"
        << "He"
        << "-1,4,-1,-1,-1,-1" << 0 << "hole:1" << true << 1;
    QTest::newRow("a row peg dragged out of the row is erased") << "3@1 5@2"
                                                                << "hole:1"
                                                                << "150,250"
                                                                << "Whit"
                                                                << "-1,-1,5,-1,-1,-1" << -1 << "gone" << false << 1;
    // Leaving the row decides here, not the place of the drop: the pick area erases a row peg just
    // as the open board does.
    QTest::newRow("a row peg dropped on the pick area is erased too") << "3@1"
                                                                      << "hole:1"
                                                                      << "231,100"
                                                                      << "Whit" << empty << -1 << "gone" << false << 1;
    QTest::newRow("a pick-area peg dropped on the board off the row goes back")
        << ""
        << "pick:2"
        << "120,250"
        << "Pouet" << empty << 0 << "start" << false << 0;
    QTest::newRow("a pick-area peg dropped elsewhere in the pick area stays there")
        << ""
        << "pick:2"
        << "231,60"
        << "Tic" << empty << 0 << "231,60" << false << 0;
    // This case and the next two pin the left border. A centre from 197 to 206 is up to 10 short
    // of 207 and is pulled in to it; at 196 the peg is sent back.
    QTest::newRow("a pick-area peg whose centre ends at x 197 settles at x 207")
        << ""
        << "pick:2"
        << "197,150"
        << "Tic" << empty << 0 << "207,150" << false << 0;
    QTest::newRow("a pick-area peg whose centre ends at x 206 settles at x 207")
        << ""
        << "pick:2"
        << "206,150"
        << "Tic" << empty << 0 << "207,150" << false << 0;
    QTest::newRow("a pick-area peg whose centre ends left of x 197 goes back")
        << ""
        << "pick:2"
        << "196,150"
        << "Pouet" << empty << 0 << "start" << false << 0;
    // The bottom border works the same way: 349 to 358 is pulled up to 348, and 359 is one pixel
    // too far.
    QTest::newRow("a pick-area peg whose centre ends at y 349 settles at y 348")
        << ""
        << "pick:2"
        << "231,349"
        << "Tic" << empty << 0 << "231,348" << false << 0;
    QTest::newRow("a pick-area peg whose centre ends at y 358 settles at y 348")
        << ""
        << "pick:2"
        << "231,358"
        << "Tic" << empty << 0 << "231,348" << false << 0;
    QTest::newRow("a pick-area peg whose centre ends below y 358 goes back")
        << ""
        << "pick:2"
        << "231,359"
        << "Pouet" << empty << 0 << "start" << false << 0;
    // To the right a drop at x 400, far beyond the border, still settles at 255 instead of being
    // sent back.
    QTest::newRow("a pick-area peg dragged beyond the right edge settles on the pick area's border")
        << ""
        << "pick:2"
        << "400,100"
        << "Tic" << empty << 0 << "255,100" << false << 0;
    // The peg is taken by its centre, so the centre ends at 82,445. That is 10 below hole 1 of the
    // first row, which stands at 82,435, and already off the row.
    QTest::newRow("a peg whose pointer is over a hole but whose centre is below the row goes back")
        << ""
        << "pick:2"
        << "82,445"
        << "Pouet" << empty << 0 << "start" << false << 0;
    // Pressing 6 to the right of the centre keeps that distance during the drag: a pointer
    // released at x 185 leaves the centre at 179, and the peg goes into hole 5.
    QTest::newRow("a peg grabbed off-centre is judged by its centre, not by the pointer")
        << ""
        << "pick:2+6,0"
        << "185,435"
        << "Pong2003"
        << "-1,-1,-1,-1,-1,2" << 1 << "hole:5" << true << 1;
    // The try was 0,1,2,3,4,5, so position 3 of the earlier row holds rank 3. Scored rows must not
    // change, so a copy stays there and the count rises by one.
    QTest::newRow("a peg of an earlier row dropped on an empty hole is placed and the earlier row keeps its peg")
        << "try"
        << "prev:3"
        << "hole:2"
        << "Pong2003"
        << "-1,-1,3,-1,-1,-1" << 1 << "hole:2" << true << 1;
    QTest::newRow("a peg of an earlier row dropped on a row peg replaces it")
        << "try 5@2"
        << "prev:3"
        << "hole:2"
        << "He"
        << "-1,-1,3,-1,-1,-1" << 0 << "hole:2" << true << 1;
    // The same release point erases a peg of the current row, but a peg of an earlier row has to
    // return to its place.
    QTest::newRow("a peg of an earlier row dropped in the pick area goes back")
        << "try"
        << "prev:3"
        << "231,100"
        << "Pouet" << empty << 0 << "start" << false << 0;
    QTest::newRow("on a 4-hole board the first hole is position 1") << "holes4"
                                                                    << "pick:2"
                                                                    << "hole:1"
                                                                    << "Pong2003"
                                                                    << "-2,2,-1,-1,-1,-2" << 1 << "hole:1" << true << 1;
    // Position 0 exists in the stored row but is not active with 4 holes, so the drop is treated
    // like one on the open board.
    QTest::newRow("on a 4-hole board the unused hole is off the row")
        << "holes4"
        << "pick:2"
        << "hole:0"
        << "Pouet"
        << "-2,-1,-1,-1,-1,-2" << 0 << "start" << false << 0;
    QTest::newRow("once the game is won a peg dropped on the row goes back")
        << "3@1 won"
        << "pick:2"
        << "hole:0"
        << "Pouet"
        << "-1,3,-1,-1,-1,-1" << 0 << "start" << false << 0;
    // The peg has to be placed before the win is set, because a won game sends dropped pegs back
    // from the row. That is why the tokens are in this order.
    QTest::newRow("once the game is won a peg of the last row cannot be erased")
        << "3@1 won"
        << "hole:1"
        << "150,250"
        << "Pouet"
        << "-1,3,-1,-1,-1,-1" << 0 << "start" << false << 0;
    QTest::newRow("once the game is lost pick-area pegs are still rearranged")
        << "lost"
        << "pick:2"
        << "231,60"
        << "Tic" << empty << 0 << "231,60" << false << 0;
}

void TestDrop::pegDrops() {
    QFETCH(QString, setup);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, sounds);
    QFETCH(QString, row);
    QFETCH(int, pegDelta);
    QFETCH(QString, lands);
    QFETCH(bool, copyAtStart);
    QFETCH(int, previews);

    GameFixture g;
    g.newGame(unmatchedSecret());
    g.settle();
    // Tokens are applied from left to right. "holes4" starts another game, so it must come before
    // tokens that place pegs or set a result.
    for (const QString &token : setup.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token == QLatin1String("holes4")) {
            g.newGame(unmatchedSecret(4));
            g.settle();
        } else if (token == QLatin1String("try")) {
            playTry(g, {0, 1, 2, 3, 4, 5});
            // Guards the "prev:" cells, which read row NoCoup - 1: unless the try was taken, there
            // is no earlier row to press on.
            QCOMPARE(g.w().NoCoup, qint16(1));
        } else if (token == QLatin1String("won")) {
            // The flag is set directly instead of playing to the end, so the current row stays row
            // 0 and no sounds or dialogs of a real ending get in the way.
            g.w().Gagne = true;
        } else if (token == QLatin1String("lost")) {
            g.w().Perdu = true;
        } else {
            // "3@1" puts colour rank 3 at position 1.
            put(g, token.section(QLatin1Char('@'), 0, 0).toInt(), token.section(QLatin1Char('@'), 1).toInt());
        }
    }
    // The sounds and previews are later compared exactly, so those made by the setup must not be
    // in the recordings when the drag begins.
    g.settle();

    DragPicRef held;
    const QPoint press = resolve(g, from, &held);
    QVERIFY2(held, "nothing to take at the press point");
    // Copied as plain numbers, because the drag moves this same picture and its coordinates
    // afterwards no longer tell where it was taken.
    const QPoint start(int(held->x), int(held->y));
    const qint64 colour = held->id;
    const QPoint release = resolve(g, to);
    const int pegsBefore = pegCount(g);

    g.drag(press.x(), press.y(), release.x(), release.y());

    QCOMPARE(heard(g).join(QLatin1Char(' ')), sounds);
    QCOMPARE(rowText(g), row);
    QCOMPARE(boardRowText(g), row);
    QCOMPARE(pegCount(g) - pegsBefore, pegDelta);
    QCOMPARE(previewCount(g), previews);
    checkIdle(g);

    if (lands == QLatin1String("gone")) {
        QVERIFY(!inScene(g, held));
    } else {
        QVERIFY(inScene(g, held));
        const QPoint expected = lands == QLatin1String("start") ? start : resolve(g, lands);
        QCOMPARE(QPoint(int(held->x), int(held->y)), expected);
        QCOMPARE(g.canvas().pics().back()->id, qint64(PicId::Hood)); // the hood is drawn last again
    }
    // A peg at the start counts as a left copy only if it is another picture of the same colour.
    // This rules out the held peg that came back and, after a swap, the other peg that moved in.
    const DragPicRef left = pegAt(g, start.x(), start.y());
    QCOMPARE(bool(left && left != held && left->id == colour), copyAtStart);
    if (copyAtStart)
        QCOMPARE(left->image, held->image); // the same picture, shared
    // The pick area never overlaps the peg that was just put there.
    if (lands != QLatin1String("gone") && held->x >= PickLeft) {
        for (const DragPicRef &p : g.canvas().pics()) {
            // Only other pegs inside the pick area matter. Pegs in the rows left of it, pegs below
            // its bottom border and pictures that are not pegs are passed over.
            if (p == held || p->id < 0 || p->x < PickLeft || p->y > PickBottom)
                continue;
            // Squared distance between the centres, which avoids a square root: 400 means 20
            // pixels apart. Offsets of 12 and 16 give 144 + 256 = 400 and just pass.
            const qint64 d = (p->x - held->x) * (p->x - held->x) + (p->y - held->y) * (p->y - held->y);
            QVERIFY2(d >= 400, qPrintable(QStringLiteral("peg %1 overlaps the dropped peg").arg(p->id)));
        }
    }
}

void TestDrop::withoutSoundEffectsDropsAreSilentAndTheSwapStillPauses() {
    GameFixture g;
    g.newGame(unmatchedSecret());
    g.settle();
    put(g, 3, 0);
    put(g, 5, 2);
    // Sound goes off only after the two pegs are in place, and the settling that follows keeps
    // their sounds out of the check.
    g.w().Sfx = false;
    g.settle();
    g.drag(holeX(0), rowY(0), holeX(2), rowY(0));
    QVERIFY(heard(g).isEmpty());
    QCOMPARE(rowText(g), QStringLiteral("5,-1,3,-1,-1,-1"));
    QCOMPARE(boardRowText(g), rowText(g));
    // The pause of 2 belongs to the swap, not to its sound, so it must appear exactly once even
    // when nothing is played.
    QVERIFY(std::count(g.tp.clock->pauses.begin(), g.tp.clock->pauses.end(), 2) == 1);
}

void TestDrop::replaceOnAHoleWhosePegIsMissingReportsAndStillPlaces() {
    // The try says hole 1 is taken but no peg stands there: the hole's own picture is found.
    GameFixture g;
    g.newGame(unmatchedSecret());
    g.settle();
    // Written straight into the try without a picture, so the stored row and the board disagree on
    // purpose.
    g.w().Essai[1][0] = rankColour(3);
    g.tp.dialogs->allowUnexpected = true;
    const int before = pegCount(g);
    const DragPicRef p = pickPeg(g, 4);
    g.drag(int(p->x), int(p->y), holeX(1), rowY(0));
    // 82/435 is hole 1 of row 0. The text is compared in full, so a change in the board geometry
    // changes this expectation too.
    QCOMPARE(
        g.tp.dialogs->messages(),
        QStringList{QStringLiteral("Error ! Please contact the authors.\nDragCanvas MouseUp, mPics(ImgDragNo).id = -1\n"
                                   "newX/newY = 82/435")});
    QCOMPARE(rowText(g), QStringLiteral("-1,4,-1,-1,-1,-1"));
    QCOMPARE(pegCount(g), before + 1); // nothing removed, the copy added
    QCOMPARE(heard(g), QStringList{QStringLiteral("He")});
    checkIdle(g);
}

void TestDrop::doubleClickDropsThroughTheSameRules() {
    GameFixture g;
    g.newGame(unmatchedSecret());
    g.settle();
    put(g, 3, 0);
    g.settle();
    // A pick-area peg goes into the first empty hole; the release that follows adds nothing.
    // (The first click of the pair drops the peg where it stands.)
    DragPicRef p = pickPeg(g, 5);
    // Counted before the first double-click. Placing the peg leaves a fresh copy and gives one
    // more; erasing a row peg later brings the count back to this number.
    const int pegs = pegCount(g);
    g.doubleClick(int(p->x), int(p->y));
    QCOMPARE(rowText(g), QStringLiteral("3,5,-1,-1,-1,-1"));
    QCOMPARE(boardRowText(g), rowText(g));
    // The picture that was clicked is the one that moves into the hole; the one now in the pick
    // area is the new copy.
    QCOMPARE(QPoint(int(p->x), int(p->y)), QPoint(holeX(1), rowY(0)));
    QCOMPARE(pegCount(g), pegs + 1);
    checkIdle(g);
    g.settle();
    // A row peg double-clicked leaves the row.
    p = pegAt(g, holeX(0), rowY(0));
    g.doubleClick(holeX(0), rowY(0));
    QCOMPARE(rowText(g), QStringLiteral("-1,5,-1,-1,-1,-1"));
    QCOMPARE(boardRowText(g), rowText(g));
    QVERIFY(!inScene(g, p));
    QCOMPARE(pegCount(g), pegs);
    checkIdle(g);
}

void TestDrop::okButtonValidatesOnlyWhenReleasedOverIt_data() {
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("validates");
    QTest::newRow("released on the button it validates the try") << QPoint(OkX, OkY) << true;
    QTest::newRow("released near its edge but still on it it validates") << QPoint(OkX + 15, OkY) << true;
    // The hit test follows the picture, not its bounding box. 15 to the right is still on the
    // button, while 15 right and 15 down is about 21 from the centre and falls on a transparent
    // pixel.
    QTest::newRow("released on its transparent corner it only comes back up") << QPoint(OkX + 15, OkY + 15) << false;
    QTest::newRow("released on the board it only comes back up") << QPoint(150, 300) << false;
    QTest::newRow("released on the erase button it only comes back up") << QPoint(EraseX, EraseY) << false;
}

void TestDrop::okButtonValidatesOnlyWhenReleasedOverIt() {
    QFETCH(QPoint, release);
    QFETCH(bool, validates);
    GameFixture g;
    g.newGame(unmatchedSecret());
    g.settle();
    // Fills all six holes, so that the try is complete and a release on the button can validate
    // it.
    for (int p = 0; p < 6; ++p)
        put(g, p, p);
    g.settle();
    const DragPicRef ok = g.canvas().pics()[size_t(g.canvas().PicIDNo(qint16(PicId::OkButton)))];
    // Both looks and the current picture are brought to the same format without alpha, so the
    // comparisons see only colours.
    const QImage up = Resources::BoutonOk()->image().convertToFormat(QImage::Format_RGB32);
    const QImage down = Resources::BoutonOkOn()->image().convertToFormat(QImage::Format_RGB32);

    // Looks pressed while held; back up, and repainted, before the validation starts.
    g.press(OkX, OkY, Qt::ShiftModifier);
    QCOMPARE(ok->image->image().convertToFormat(QImage::Format_RGB32), down);
    // The scoring's first sound: catch the button's look, and what the board shows, there.
    int soundsSeen = 0;
    bool upWhenScored = false;
    // Sampling inside the sound callback is the only way to see the state in the middle of the
    // release; once it returns, the button is up in either case. Pixel 20,20 of the picture is
    // compared with the board at the button's position.
    g.tp.sound->onPlay = [&](const QString &) {
        if (soundsSeen++ == 0)
            upWhenScored = ok->image->image().convertToFormat(QImage::Format_RGB32) == up &&
                           g.canvas().buffer().pixelColor(OkX, OkY).rgb() == QColor(up.pixelColor(20, 20)).rgb();
    };
    g.release(release.x(), release.y());
    // The callback refers to local variables that are destroyed before the fixture, so it is
    // removed as soon as the release is over.
    g.tp.sound->onPlay = nullptr;
    QCOMPARE(soundsSeen > 0, validates);
    // When nothing is validated no sound is played, so the flag keeps its initial false and
    // matches the expectation.
    QCOMPARE(upWhenScored, validates);
    QCOMPARE(ok->image->image().convertToFormat(QImage::Format_RGB32), up);
    QVERIFY(!g.canvas().buttonPressed());
    QCOMPARE(g.canvas().buffer().pixelColor(OkX, OkY).rgb(),
             QColor(up.pixelColor(20, 20)).rgb()); // the board shows the released look
    QVERIFY(!App::instance().OpEnCours);
    QVERIFY(!g.canvas().held());
    if (validates) {
        // DrapMenu is false while a timed chain runs and true when the board accepts input again.
        QCOMPARE(Fncts::DrapMenu, false); // the key pegs are on their way
        QVERIFY(g.w().DrapCopyCheck);     // kept for the copy once the zone has moved up
        g.tp.clock->runUntilIdle();
        QCOMPARE(g.w().NoCoup, qint16(1));
        QVERIFY(g.tp.sound->played.contains(QStringLiteral("Glass.wav")));
    } else {
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!g.w().DrapCopyCheck);
        g.tp.clock->runUntilIdle();
        // Running the clock out first proves that no validation was merely waiting on a timer.
        QCOMPARE(g.w().NoCoup, qint16(0));
        QVERIFY(g.tp.sound->played.isEmpty());
    }
}

void TestDrop::eraseButtonErasesOrCopiesThePreviousTry() {
    GameFixture g;
    g.newGame(unmatchedSecret());
    g.settle();
    // A validated try is needed first, because the copy reads the row before the current one.
    playTry(g, {0, 1, 2, 3, 4, 5});
    QCOMPARE(g.w().NoCoup, qint16(1));

    // With Control held at the press the previous try comes down into the current row.
    g.click(EraseX, EraseY, Qt::ControlModifier);
    QVERIFY(!g.w().DrapCopyCheck);
    QVERIFY(!App::instance().OpEnCours);
    g.tp.clock->runUntilIdle();
    QCOMPARE(rowText(g), QStringLiteral("0,1,2,3,4,5"));
    QCOMPARE(boardRowText(g), rowText(g));
    QVERIFY(Fncts::DrapMenu);
    g.settle();

    // Without a modifier the current row is erased.
    g.click(EraseX, EraseY);
    QVERIFY(!g.w().DrapCopyCheck);
    g.tp.clock->runUntilIdle();
    QCOMPARE(rowText(g), QStringLiteral("-1,-1,-1,-1,-1,-1"));
    QCOMPARE(boardRowText(g), rowText(g));
    QVERIFY(Fncts::DrapMenu);

    // Pressed and released elsewhere: nothing happens.
    put(g, 2, 3);
    g.settle();
    // The press with Control sets the copy flag, and the release elsewhere has to clear it, which
    // checkIdle confirms. The row keeps rank 2 at position 3, neither erased nor overwritten.
    g.press(EraseX, EraseY, Qt::ControlModifier);
    g.release(100, 100);
    g.tp.clock->runUntilIdle();
    QCOMPARE(rowText(g), QStringLiteral("-1,-1,-1,2,-1,-1"));
    checkIdle(g);
}

void TestDrop::checkClicks_data() {
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("ticks");
    // 5 pixels off the centre in both directions is still on the hole, while the case with 15
    // above it is already off the row.
    QTest::newRow("released on the pressed hole it ticks that hole") << 2 << QPoint(holeX(2) + 5, rowY(0) - 5) << true;
    QTest::newRow("released on another hole of the row nothing is ticked") << 2 << QPoint(holeX(3), rowY(0)) << false;
    QTest::newRow("released off the row nothing is ticked") << 2 << QPoint(holeX(2), rowY(0) - 15) << false;
    QTest::newRow("a hole holding a peg is ticked as well") << 0 << QPoint(holeX(0), rowY(0)) << true;
}

void TestDrop::checkClicks() {
    QFETCH(int, pressed);
    QFETCH(QPoint, release);
    QFETCH(bool, ticks);
    GameFixture g;
    g.newGame(unmatchedSecret());
    g.settle();
    put(g, 4, 0);
    g.settle();
    const DragPicRef overlay = g.canvas().pics()[size_t(g.canvas().PicIDNo(qint16(PicId::CheckOverlay)))];
    // QImage shares its pixels until one side is changed, so this copy keeps the old look even if
    // the overlay is painted in place.
    const QImage before = overlay->image->image();
    // Shift makes the press a check click. Without it, pressing the hole that holds a peg would
    // pick the peg up.
    g.press(holeX(pressed), rowY(0), Qt::ShiftModifier);
    g.release(release.x(), release.y(), Qt::ShiftModifier);
    QCOMPARE(g.w().CasesChecked[size_t(pressed)], ticks);
    QCOMPARE(heard(g), ticks ? QStringList{QStringLiteral("Tic")} : QStringList{});
    QCOMPARE(overlay->image->image() != before, ticks);
    QCOMPARE(rowText(g), QStringLiteral("4,-1,-1,-1,-1,-1")); // the peg was not picked up
    QVERIFY(!App::instance().OpEnCours);
    QVERIFY(!g.w().DrapCopyCheck);
    // A second click on the same hole takes the tick off again.
    if (ticks) {
        g.settle();
        g.click(holeX(pressed), rowY(0), Qt::ShiftModifier);
        QVERIFY(!g.w().CasesChecked[size_t(pressed)]);
    }
}

void TestDrop::hoodDroppedOutsideTestModeSnapsBackAndShakes() {
    GameFixture g;
    g.newGame(unmatchedSecret());
    g.settle();
    // The reference stays valid when the drawing order changes, which an index into the list would
    // not.
    const DragPicRef hood = g.canvas().pics().back();
    QCOMPARE(hood->id, qint64(PicId::Hood));
    g.press(HoodX, HoodClosedY, Qt::ShiftModifier);
    g.tp.clock->advance(300); // a hand takes a moment to drag
    g.moveTo(150, 150, Qt::ShiftModifier);
    g.moveTo(160, 200, Qt::ShiftModifier);
    QCOMPARE(QPoint(int(hood->x), int(hood->y)), QPoint(160, 200));
    g.release(160, 200, Qt::ShiftModifier);
    // The hood is back before the clock has moved: the return is part of the release, and only the
    // shake is timed.
    QCOMPARE(QPoint(int(hood->x), int(hood->y)), QPoint(HoodX, HoodClosedY));
    // The shake holds the board: no press is taken until it ends.
    QVERIFY(!Fncts::DrapMenu);
    QVERIFY(App::instance().OpEnCours);
    QVERIFY(!g.w().DrapCopyCheck);
    const DragPicRef peg = pickPeg(g, 2);
    // In the rest of this method the name hides the pegAt helper, so the helper can't be called
    // below. The point is kept to repeat the same drag later.
    const QPoint pegAt(int(peg->x), int(peg->y));
    // A complete drag during the shake must leave both the peg and the row untouched.
    g.drag(pegAt.x(), pegAt.y(), holeX(0), rowY(0));
    QCOMPARE(QPoint(int(peg->x), int(peg->y)), pegAt);
    QCOMPARE(rowText(g), QStringLiteral("-1,-1,-1,-1,-1,-1"));
    g.tp.clock->runUntilIdle();
    QVERIFY(g.tp.sound->played.contains(QStringLiteral("Toiiing.wav")));
    QCOMPARE(QPoint(int(hood->x), int(hood->y)), QPoint(HoodX, HoodClosedY));
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(!App::instance().OpEnCours);
    QVERIFY(!g.canvas().held());
    // Idle again: the same drag now places the peg.
    g.drag(pegAt.x(), pegAt.y(), holeX(0), rowY(0));
    QCOMPARE(rowText(g), QStringLiteral("2,-1,-1,-1,-1,-1"));
}

void TestDrop::hoodDroppedInTestModeStaysWhereDropped_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("lands");
    QTest::newRow("dropped on the board it stays there") << QPoint(150, 250) << QPoint(150, 250);
    // The hood is pressed at its centre, so the pointer gives the wanted centre directly:
    // -100,-100 is limited to 2,-10, and 400,600 in the next case to 264,466.
    QTest::newRow("dropped beyond the top left it stops 2 in and 10 beyond the top")
        << QPoint(-100, -100) << QPoint(2, -10);
    QTest::newRow("dropped beyond the bottom right it stops 2 in and 10 beyond the bottom")
        << QPoint(400, 600) << QPoint(264, 466);
}

void TestDrop::hoodDroppedInTestModeStaysWhereDropped() {
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, lands);
    GameFixture g;
    g.newGame(unmatchedSecret());
    g.settle();
    const DragPicRef hood = g.canvas().pics().back();
    // Alt and Control together at the press switch the test mode on, and with it the hood stays
    // where it is dropped instead of snapping back.
    const Qt::KeyboardModifiers testKeys = Qt::AltModifier | Qt::ControlModifier;
    g.press(HoodX, HoodClosedY, testKeys);
    QVERIFY(g.w().TricheTest);
    // One step straight to the release point, so only the release clamps.
    g.release(pointer.x(), pointer.y(), testKeys);
    QCOMPARE(QPoint(int(hood->x), int(hood->y)), lands);
    QVERIFY(heard(g).endsWith(QStringLiteral("Tic")));
    QVERIFY(!heard(g).contains(QStringLiteral("Toiiing")));
    QVERIFY(Fncts::DrapMenu);
    checkIdle(g);
    QCOMPARE(g.canvas().pics().back(), hood);
    g.tp.clock->runUntilIdle();
    // Checked again after the clock has run out, so that a late timer bringing the hood back would
    // be noticed.
    QCOMPARE(QPoint(int(hood->x), int(hood->y)), lands);
}

void TestDrop::indicatorsGoBackAndExplainThemselves_data() {
    QTest::addColumn<bool>("known");
    QTest::newRow("the cheat indicator") << false;
    QTest::newRow("the known-combination indicator") << true;
}

void TestDrop::indicatorsGoBackAndExplainThemselves() {
    QFETCH(bool, known);
    GameFixture g;
    g.newGame(unmatchedSecret());
    g.settle();
    if (known) {
        g.w().Initialisation(true, 2);
    } else {
        // Lifting the hood with Shift marks the game; put it back and let the shake end.
        g.press(HoodX, HoodClosedY, Qt::ShiftModifier);
        g.release(HoodX, HoodClosedY, Qt::ShiftModifier);
    }
    // Ends the shake and leaves the recordings empty. The check inside the dialog callback expects
    // exactly one sound, so leftovers would make it fail.
    g.settle();
    const qint16 index = g.canvas().PicIDNo(qint16(known ? PicId::KnownComb : PicId::CheatIndicator));
    // The index is cast to size_t next, where a negative "not found" would turn into a huge
    // position.
    QVERIFY(index >= 0);
    const DragPicRef indicator = g.canvas().pics()[size_t(index)];
    const QPoint home(int(indicator->x), int(indicator->y));

    // The box comes last: the indicator is already back home and its sound played.
    bool busyWhileShown = false, homeWhileShown = false, soundBeforeBox = false;
    g.tp.dialogs->onShow = [&](const RecordedDialog &) {
        busyWhileShown = App::instance().OpEnCours;
        homeWhileShown = QPoint(int(indicator->x), int(indicator->y)) == home;
        soundBeforeBox = heard(g) == QStringList{QStringLiteral("Pouet")};
    };
    // The answer is queued before the drag because the box opens, and is answered, inside the
    // release.
    g.tp.dialogs->boxAnswers.push_back(1);
    g.drag(home.x(), home.y(), 180, 300);
    QCOMPARE(QPoint(int(indicator->x), int(indicator->y)), home);
    QCOMPARE(heard(g), QStringList{QStringLiteral("Pouet")});
    // Must hold before the first entry is read below; on an empty list that read would be
    // undefined.
    QCOMPARE(int(g.tp.dialogs->shown.size()), 1);
    const DialogRequest &box = g.tp.dialogs->shown.front().request;
    QCOMPARE(box.message, known ? Localisation::Txt_CombConnue() : Localisation::Txt_Triche());
    QCOMPARE(box.action, known ? Localisation::Btn_Ok() : Localisation::Btn_JeTriche());
    QVERIFY(box.explanation.isEmpty() && box.cancel.isEmpty() && box.alternate.isEmpty());
    QCOMPARE(box.icon, 0);
    QVERIFY(busyWhileShown);
    QVERIFY(homeWhileShown);
    QVERIFY(soundBeforeBox);
    checkIdle(g);
}

void TestDrop::releaseCursorFollowsTheButtonZone() {
    GameFixture g;
    g.newGame(unmatchedSecret());
    g.settle();
    const DragPicRef p = pickPeg(g, 2);
    // Both release points send the peg back, so its coordinates are the same for the second drag
    // and only the pointer's place decides the cursor.
    g.drag(int(p->x), int(p->y), 240, 400); // sent back, pointer in the buttons' corner
    QCOMPARE(g.canvas().cursor().shape(), Qt::PointingHandCursor);
    g.settle();
    g.drag(int(p->x), int(p->y), 120, 250); // sent back, pointer on the board
    QCOMPARE(g.canvas().cursor().shape(), Qt::OpenHandCursor);
}

void TestDrop::releaseIsIgnoredWhileBusyAndOnlyForgetsTheModifierWithoutOperation() {
    GameFixture g;
    g.newGame(unmatchedSecret());
    g.settle();
    const DragPicRef p = pickPeg(g, 2);
    g.press(int(p->x), int(p->y), Qt::ControlModifier);
    // The modifier is remembered even though an ordinary peg was taken, which lets the next step
    // show that an ignored release does not clear it.
    QVERIFY(g.w().DrapCopyCheck);
    QCOMPARE(g.canvas().held(), p);

    // While a chain runs the release changes nothing at all.
    Fncts::DrapMenu = false;
    // Calls the release directly instead of sending a mouse event. The peg stays held, so the real
    // release further down can still finish this operation.
    DragCanvasTestAccess::release(g.canvas(), holeX(0), rowY(0));
    QCOMPARE(g.canvas().held(), p);
    QVERIFY(App::instance().OpEnCours);
    QVERIFY(g.w().DrapCopyCheck);
    QCOMPARE(rowText(g), QStringLiteral("-1,-1,-1,-1,-1,-1"));
    QVERIFY(heard(g).isEmpty());

    // Idle again, the release drops the peg.
    Fncts::DrapMenu = true;
    g.release(holeX(0), rowY(0), Qt::ControlModifier);
    QCOMPARE(rowText(g), QStringLiteral("2,-1,-1,-1,-1,-1"));
    checkIdle(g);

    // A release with no operation in progress only forgets the modifier.
    g.settle();
    // Set by hand with no press before it, which leaves the flag as the only thing the release can
    // clear.
    g.w().DrapCopyCheck = true;
    const int pegs = pegCount(g);
    DragCanvasTestAccess::release(g.canvas(), holeX(1), rowY(0));
    QVERIFY(!g.w().DrapCopyCheck);
    QCOMPARE(pegCount(g), pegs);
    QVERIFY(heard(g).isEmpty());
    QCOMPARE(rowText(g), QStringLiteral("2,-1,-1,-1,-1,-1"));

    // A check click that lost its modifier is reported, then completed all the same.
    g.tp.dialogs->allowUnexpected = true;
    // Rebuilds the middle of a check click by hand: an operation in progress, nothing held and the
    // start on hole 3. The modifier flag is still false from the step above, and that is the
    // contradiction being reported.
    App::instance().OpEnCours = true;
    DragCanvasTestAccess::hold(g.canvas(), nullptr, -1);
    DragCanvasTestAccess::setStart(g.canvas(), qint16(holeX(3)), qint16(rowY(0)));
    DragCanvasTestAccess::release(g.canvas(), holeX(3), rowY(0));
    QCOMPARE(g.tp.dialogs->messages(),
             QStringList{QStringLiteral("Error ! Please contact the authors.\n"
                                        "DragCanvas MouseUp, mDragging = Nil and DrapCopyCheck is False !")});
    // Start and release lie on the same hole, so the tick is set despite the report and the
    // operation ends as usual.
    QVERIFY(g.w().CasesChecked[3]);
    QVERIFY(!App::instance().OpEnCours);
}

// Supplies main and runs the slots above. The class is defined in a source file, not a header, so
// its generated moc code has to be included here, after the definition.
QTEST_MAIN(TestDrop)
#include "test_drop.moc"
