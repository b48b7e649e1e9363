// The plain-data rules of a new board: row reset, the secret drawn by level, and the pick-area
// places (stored strings, bounds, random places).
#include "rules/BoardGeometry.h"
#include "rules/SecretDraw.h"

#include <QSet>
#include <QTest>
#include <numeric>

using namespace SecretDraw;
using namespace Game;
using BoardGeometry::inPickArea;

namespace {

// Entry i holds colour i, so a shuffle shows up as a difference, and sorting a shuffled table must
// give this one back.
ColourTable identity() {
    ColourTable t;
    std::iota(t.begin(), t.end(), qint16(0));
    return t;
}

// The flags start false and are only ever raised, so one draw out of thousands is enough to set
// one. allEmpty needs a single secret with every active hole empty, not empty holes spread over
// several draws.
struct Seen {
    bool repeat = false;
    bool empty = false;
    bool allEmpty = false;
    bool outsideColours = false;
    bool inactiveWrong = false;
};

// Draws many secrets and records what they ever held.
Seen drawMany(qint16 holes, qint16 colours, qint16 level, int draws) {
    Seen seen;
    Random rng;
    for (int seed = 0; seed < draws; ++seed) {
        // Each draw has its own seed and a fresh table, so its result does not depend on the draws
        // before it and can be replayed alone.
        rng.seed(std::uint32_t(seed));
        ColourTable table = identity();
        Row secret{};
        drawSecret(holes, colours, level, table, secret, rng);
        // The colours in play are the first entries of the table as the draw leaves it, so this
        // set must be built after drawSecret has shuffled the table.
        const QSet<qint16> inPlay(table.begin(), table.begin() + colours);
        QSet<qint16> used;
        int empties = 0;
        const int a = firstActive(holes);
        for (int p = 0; p < Positions; ++p) {
            // Active positions run from a to 5 - a. With four holes a is 1, which leaves positions
            // 1 to 4; with six holes a is 0.
            if (p < a || p > 5 - a) {
                seen.inactiveWrong |= secret[p] != Inactive;
                continue;
            }
            // Empty holes are counted apart and skipped, so two of them in one secret do not count
            // as a repeated colour.
            if (secret[p] == EmptyHole) {
                ++empties;
                continue;
            }
            seen.outsideColours |= !inPlay.contains(secret[p]);
            seen.repeat |= used.contains(secret[p]);
            used.insert(secret[p]);
        }
        seen.empty |= empties > 0;
        seen.allEmpty |= empties == Positions - 2 * a;
    }
    return seen;
}

} // namespace

// The draw tests work in two ways: some gather flags over many seeds to show what a level can and
// cannot produce, others start from known contents so that a change, or the lack of one, is
// visible.
class TestSecret : public QObject {
    Q_OBJECT
private slots:
    void rowResetLeavesInactiveEdgesOnFourHoles_data() {
        QTest::addColumn<int>("holes");
        QTest::newRow("a 4-hole board marks positions and slots 0 and 5 inactive") << 4;
        QTest::newRow("a 6-hole board empties every position and slot") << 6;
    }
    void rowResetLeavesInactiveEdgesOnFourHoles() {
        QFETCH(int, holes);
        Grid essai, reponse;
        // Both grids start with values that a reset never leaves, so a cell that resetRows skipped
        // fails the comparison.
        for (auto &col : essai)
            col.fill(7);
        for (auto &col : reponse)
            col.fill(1);
        resetRows(qint16(holes), essai, reponse);
        for (int r = 0; r < Rows; ++r)
            for (int p = 0; p < Positions; ++p) {
                const qint16 expected = (holes == 4 && (p == 0 || p == 5)) ? Inactive : EmptyHole;
                QCOMPARE(essai[p][r], expected);
                QCOMPARE(reponse[p][r], expected);
            }
    }

    void levelsDecideRepeatsAndEmptyHoles_data() {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("mayRepeat");
        QTest::addColumn<bool>("mayBeEmpty");
        // Six holes and six colours is the tightest case without repeats: each secret has to use
        // every colour exactly once.
        QTest::newRow("Débutant on 6 holes and 6 colours never repeats nor leaves a hole empty")
            << 6 << 6 << 0 << false << false;
        QTest::newRow("Débutant on 4 holes and 12 colours never repeats nor leaves a hole empty")
            << 4 << 12 << 0 << false << false;
        QTest::newRow("Débutant on 6 holes and 8 colours never repeats nor leaves a hole empty")
            << 6 << 8 << 0 << false << false;
        QTest::newRow("Normal repeats colours but never leaves a hole empty") << 6 << 6 << 1 << true << false;
        QTest::newRow("Expert repeats colours and leaves holes empty") << 4 << 6 << 2 << true << true;
        QTest::newRow("Expert on 6 holes repeats colours and leaves holes empty") << 6 << 12 << 2 << true << true;
    }
    void levelsDecideRepeatsAndEmptyHoles() {
        QFETCH(int, holes);
        QFETCH(int, colours);
        QFETCH(int, level);
        QFETCH(bool, mayRepeat);
        QFETCH(bool, mayBeEmpty);
        const Seen seen = drawMany(qint16(holes), qint16(colours), qint16(level), 3000);
        // The comparison works both ways. A false flag must stay false over 3000 draws, and a true
        // one must have been seen at least once, so a level that stopped repeating colours would
        // fail too.
        QCOMPARE(seen.repeat, mayRepeat);
        QCOMPARE(seen.empty, mayBeEmpty);
        QVERIFY(!seen.outsideColours);
        QVERIFY(!seen.inactiveWrong);
    }

    // Six colours and the empty hole make seven outcomes per hole, so 7^4 is 2401 and 40000 draws
    // bring about 16 wholly empty secrets. The seeds are fixed, so the result is the same on each
    // run.
    void expertCanLeaveEveryActiveHoleEmpty() {
        // 1 chance in 7^4 per draw on a 4-hole board with 6 colours.
        QVERIFY(drawMany(4, 6, 2, 40000).allEmpty);
    }

    void drawShufflesTheColourTableIntoAPermutation() {
        Random rng;
        rng.seed(7);
        ColourTable table = identity();
        Row secret{};
        drawSecret(6, 8, 1, table, secret, rng);
        // A shuffle may by chance leave the order unchanged; the fixed seed keeps this check from
        // failing at random.
        QVERIFY(table != identity());
        ColourTable sorted = table;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(sorted, identity());
    }

    void sameSeedGivesSameSecret() {
        // Two separate generators are used because drawing twice from one would continue its
        // sequence. The tables are compared as well, since the secret's colours depend on the
        // shuffle.
        Random a, b;
        a.seed(99);
        b.seed(99);
        ColourTable ta = identity(), tb = identity();
        Row sa{}, sb{};
        drawSecret(6, 10, 2, ta, sa, a);
        drawSecret(6, 10, 2, tb, sb, b);
        QCOMPARE(sa, sb);
        QCOMPARE(ta, tb);
    }

    void unknownLevelKeepsActivePositionsAndCountsThem_data() {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("boxes");
        QTest::newRow("a 6-hole board counts six positions") << 6 << 6;
        QTest::newRow("a 4-hole board counts four and still marks its edges inactive") << 4 << 4;
    }
    void unknownLevelKeepsActivePositionsAndCountsThem() {
        QFETCH(int, holes);
        QFETCH(int, boxes);
        Random rng;
        ColourTable table = identity();
        // The row starts full of 3, so kept positions can be told from edges that were overwritten
        // with Inactive. The outcome counts the active positions met with the unknown level 5: six
        // or four.
        Row secret{3, 3, 3, 3, 3, 3};
        const DrawOutcome out = drawSecret(qint16(holes), 6, 5, table, secret, rng);
        QCOMPARE(out.unknownLevelPositions, boxes);
        QVERIFY(!out.badColourCount);
        for (int p = 0; p < Positions; ++p)
            QCOMPARE(secret[p], !isActivePosition(holes, p) ? Inactive : qint16(3));
    }

    void colourCountThatCannotFeedTheDrawChangesNothing_data() {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("level");
        QTest::newRow("more colours than the table holds") << 6 << 14 << 1;
        QTest::newRow("no colour at all") << 6 << 0 << 2;
        // Six holes without a repeat need six different colours, and four cannot supply them.
        QTest::newRow("too few colours for a Débutant secret without repeats") << 6 << 4 << 0;
    }
    void colourCountThatCannotFeedTheDrawChangesNothing() {
        QFETCH(int, holes);
        QFETCH(int, colours);
        QFETCH(int, level);
        Random rng;
        ColourTable table = identity();
        // Six distinct values reveal any write to the row. The count must therefore be checked
        // before the table is shuffled or a position is set.
        Row secret{1, 2, 3, 4, 5, 6};
        const DrawOutcome out = drawSecret(qint16(holes), qint16(colours), qint16(level), table, secret, rng);
        QVERIFY(out.badColourCount);
        QCOMPARE(table, identity());
        QCOMPARE(secret, (Row{1, 2, 3, 4, 5, 6}));
    }

    void leadingNumber_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::newRow("a decimal fraction counts as its integer part") << "210.7" << 210;
        QTest::newRow("a negative fraction is truncated toward zero") << "-3.9" << -3;
        QTest::newRow("trailing letters are ignored") << "12abc" << 12;
        QTest::newRow("leading spaces are skipped") << "  48" << 48;
        QTest::newRow("a word counts as zero") << "abc" << 0;
        QTest::newRow("a missing field counts as zero") << "" << 0;
        // The value stops at the limit of a 16-bit integer. With wrapping, 65766 would become 230
        // and pass for a place inside the pick area.
        QTest::newRow("a huge value stays out of range instead of wrapping") << "99999" << 32767;
        QTest::newRow("a huge negative value stays negative") << "-99999" << -32768;
    }
    void leadingNumber() {
        QFETCH(QString, field);
        QFETCH(int, value);
        // The SecretDraw qualifier is required: this test method has the same name and would hide
        // the function.
        QCOMPARE(int(SecretDraw::leadingNumber(field)), value);
    }

    // An entry reads colour, x, y. The bounds are inclusive, 207 to 255 for x and 11 to 348 for y,
    // and the rows test both sides of each limit.
    void storedPlaces_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("colour");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("a centre inside the pick area is kept") << QStringList{"4,230,100"} << 4 << true << 230 << 100;
        QTest::newRow("the low corner of the bounds is kept") << QStringList{"4,207,11"} << 4 << true << 207 << 11;
        QTest::newRow("the high corner of the bounds is kept") << QStringList{"4,255,348"} << 4 << true << 255 << 348;
        QTest::newRow("one pixel left of the area is refused") << QStringList{"4,206,100"} << 4 << false << 0 << 0;
        QTest::newRow("one pixel right of the area is refused") << QStringList{"4,256,100"} << 4 << false << 0 << 0;
        QTest::newRow("one pixel above the area is refused") << QStringList{"4,230,10"} << 4 << false << 0 << 0;
        QTest::newRow("one pixel below the area is refused") << QStringList{"4,230,349"} << 4 << false << 0 << 0;
        // The colour field is cut to its integer part too, so 4.9 names colour 4.
        QTest::newRow("fractions count as their integer part")
            << QStringList{"4.9,210.7,100.2"} << 4 << true << 210 << 100;
        // There is no separate error for a missing or unreadable field: it becomes 0, and 0 lies
        // outside the bounds in both directions.
        QTest::newRow("a missing y counts as zero and is refused") << QStringList{"4,230"} << 4 << false << 0 << 0;
        QTest::newRow("a word for x counts as zero and is refused")
            << QStringList{"4,left,100"} << 4 << false << 0 << 0;
        QTest::newRow("a colour no entry names gets no place") << QStringList{"4,230,100"} << 5 << false << 0 << 0;
        QTest::newRow("the first entry of a colour wins")
            << QStringList{"2,230,50", "2,240,60"} << 2 << true << 230 << 50;
        // The first entry naming colour 2 settles the matter even though its x of 100 is out of
        // bounds; the usable second entry is not consulted.
        QTest::newRow("an unusable first entry is not replaced by a later one")
            << QStringList{"2,100,50", "2,240,60"} << 2 << false << 0 << 0;
    }
    void storedPlaces() {
        QFETCH(QStringList, entries);
        QFETCH(int, colour);
        QFETCH(bool, kept);
        QFETCH(int, x);
        QFETCH(int, y);
        const auto centre = StoredPlaces(entries).centreOf(qint16(colour));
        // A failed comparison leaves the method, so the optional is read below only when it holds
        // a value. For refused rows the x and y columns are fillers and are not compared.
        QCOMPARE(centre.has_value(), kept);
        if (kept)
            QCOMPARE(*centre, std::make_pair(x, y));
    }

    void randomPickCentresStayInTheirCell() {
        Random rng;
        rng.seed(3);
        QSet<int> xs, ys;
        // With ten possible offsets per axis, 2000 rounds leave practically no chance of missing
        // one.
        for (int i = 0; i < 2000; ++i) {
            const auto [x, y] = randomPickCentre(1, 1, rng);
            QVERIFY(x >= 210 && x <= 219);
            QVERIFY(y >= 327 && y <= 336);
            xs.insert(x);
            ys.insert(y);
            // Going from row 1 to row 6 lowers y by 165, or 33 pixels a row, so rows count upwards
            // from the bottom. The second column lies 31 pixels to the right of the first.
            const auto [x2, y2] = randomPickCentre(6, 2, rng);
            QVERIFY(x2 >= 241 && x2 <= 250);
            QVERIFY(y2 >= 162 && y2 <= 171);
            QVERIFY(inPickArea(x2, y2));
        }
        // Both ends of the 0 to 9 range are reached.
        QCOMPARE(xs.size(), 10);
        QCOMPARE(ys.size(), 10);
    }

    void pickColoursSplitTheColoursInPlayByColumn() {
        // The descending table makes each value 11 minus its index. With six colours the left
        // column takes indexes 0 to 2 and the right one 3 to 5, so row 1 of column 2 is index 3,
        // colour 8. With twelve, row 6 of column 2 is index 11, colour 0.
        ColourTable table{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
        QCOMPARE(pickColour(table, 6, 1, 1), qint16(11)); // bottom left: CoulPions(0)
        QCOMPARE(pickColour(table, 6, 3, 1), qint16(9));
        QCOMPARE(pickColour(table, 6, 1, 2), qint16(8)); // right column: second half
        QCOMPARE(pickColour(table, 6, 3, 2), qint16(6));
        QCOMPARE(pickColour(table, 12, 6, 2), qint16(0));
    }
};

QTEST_APPLESS_MAIN(TestSecret)
#include "test_secret.moc"
