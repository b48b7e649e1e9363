// Scoring of a try on plain data: key pegs, the level's rule, and the display shuffle.
#include "support/Rows.h"

#include "rules/Random.h"
#include "rules/Scoring.h"

#include <QTest>
#include <map>

using Game::Row;
using Rows::four;
using Rows::six;

// Qt Test runs each private slot as a test function. A slot named after another with _data added
// is not a test of its own: it fills the table that the other slot runs over, one row at a time.
class TestScoring : public QObject {
    Q_OBJECT
private slots:
    void scoresKeyPegsAndLevel_data();
    void scoresKeyPegsAndLevel();
    void blackAndWhiteCountsMatchTheCodeCounts();
    void positionHeldInactiveOnAnActiveHoleCountsAsInactive();
    void shuffleKeepsPositionOrderInTestMode_data();
    void shuffleKeepsPositionOrderInTestMode();
    void shufflePutsInactiveSlotsFirstWhateverTheDraws();
    void shuffleFollowsTheDraws();
};

// The values streamed into a row must follow the addColumn calls in order and in type, since
// QFETCH looks them up by column name and type.
void TestScoring::scoresKeyPegsAndLevel_data() {
    QTest::addColumn<int>("holes");
    QTest::addColumn<int>("level");
    QTest::addColumn<Row>("secret");
    QTest::addColumn<Row>("trial");
    QTest::addColumn<int>("blacks");
    QTest::addColumn<int>("whites");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("wins");

    // Position 2 holds 3 on both sides and gives the black. The 2 and the 1 stand elsewhere in the
    // secret and give the whites. The second 3 scores nothing, because the secret's single 3 is
    // already used.
    QTest::newRow("one black and two whites, repeated colours refused for a beginner")
        << 6 << 0 << six(1, 2, 3, 4, 5, 6) << six(2, 1, 3, 3, 0, 0) << 1 << 2 << false << false;
    QTest::newRow("the same try obeys the normal level")
        << 6 << 1 << six(1, 2, 3, 4, 5, 6) << six(2, 1, 3, 3, 0, 0) << 1 << 2 << true << false;
    QTest::newRow("a try equal to the secret wins")
        << 4 << 0 << four(3, 1, 4, 0) << four(3, 1, 4, 0) << 4 << 0 << true << true;
    QTest::newRow("all different and complete obeys the beginner level")
        << 4 << 0 << four(0, 1, 2, 3) << four(3, 2, 1, 0) << 0 << 4 << true << false;
    QTest::newRow("one empty hole is refused by the beginner level")
        << 4 << 0 << four(0, 1, 2, 3) << four(0, 1, -1, 3) << 3 << 0 << false << false;
    QTest::newRow("one empty hole is refused by the normal level")
        << 4 << 1 << four(0, 1, 2, 3) << four(0, 1, -1, 3) << 3 << 0 << false << false;
    QTest::newRow("a repeated colour is allowed by the normal level")
        << 4 << 1 << four(0, 1, 2, 3) << four(0, 0, 2, 3) << 3 << 0 << true << false;
    // Position 0 is black. That leaves 0, 1, 1 in the secret against 1, 0, 0 in the try, which
    // share one 0 and one 1: two whites, and the last 0 finds no partner.
    QTest::newRow("repeated colours on both sides score each peg once")
        << 4 << 1 << four(0, 0, 1, 1) << four(0, 1, 0, 0) << 1 << 2 << true << false;
    // The secret's single 1 faces the try's second 1. If whites were matched before blacks, the
    // first 1 would use it up, so the blacks have to be settled first.
    QTest::newRow("a colour about to score its own black is not taken as white")
        << 4 << 1 << four(0, 1, 2, 3) << four(1, 1, 4, 5) << 1 << 0 << true << false;
    QTest::newRow("a repeated secret colour gives one black only")
        << 4 << 1 << four(2, 2, 2, 2) << four(2, 3, 3, 3) << 1 << 0 << true << false;
    QTest::newRow("an empty hole facing an empty hole of the secret scores black")
        << 6 << 2 << six(0, 1, 2, -1, 4, 5) << six(0, 1, 2, -1, 4, 5) << 6 << 0 << true << true;
    // The empty code -1 is matched like a colour. Positions 1, 2, 4 and 5 are black, the -1 at
    // position 0 finds the secret's -1 at position 3, and the 3 has no partner.
    QTest::newRow("an empty hole facing an empty hole elsewhere scores white")
        << 6 << 2 << six(0, 1, 2, -1, 4, 5) << six(-1, 1, 2, 3, 4, 5) << 4 << 1 << true << false;
    // Empty holes score nothing here because this secret has no -1 to match them.
    QTest::newRow("an empty row is still a valid expert try")
        << 4 << 2 << four(0, 1, 2, 3) << four(-1, -1, -1, -1) << 0 << 0 << true << false;
    QTest::newRow("nothing in common") << 6 << 2 << six(0, 1, 2, 3, 4, 5) << six(6, 7, 8, 9, 10, 11) << 0 << 0 << true
                                       << false;
}

void TestScoring::scoresKeyPegsAndLevel() {
    QFETCH(int, holes);
    QFETCH(int, level);
    QFETCH(Row, secret);
    QFETCH(Row, trial);
    QFETCH(int, blacks);
    QFETCH(int, whites);
    QFETCH(bool, valid);
    QFETCH(bool, wins);

    const Scoring::Result r = Scoring::score(holes, secret, trial);
    QCOMPARE(r.blacks(), blacks);
    QCOMPARE(r.whites(), whites);
    QCOMPARE(Scoring::obeysLevel(level, r), valid);
    QCOMPARE(r.allBlack, wins);
    QVERIFY(r.strayInactive.isEmpty());
    // Inactive positions answer -2, active ones a peg code.
    for (int p = 0; p < 6; ++p)
        QCOMPARE(r.answers[p] == Game::Inactive, !Game::isActivePosition(holes, p));
}

void TestScoring::blackAndWhiteCountsMatchTheCodeCounts() {
    // Blacks are the equal positions; blacks and whites together are, summed over every code,
    // the smaller of its counts in the try and in the secret.
    Random rng;
    // A fixed seed makes a failing round come back on the next run.
    rng.seed(2026);
    for (int round = 0; round < 2000; ++round) {
        const int holes = round % 2 ? 6 : 4;
        Row secret{}, trial{};
        for (int p = 0; p < 6; ++p) {
            const bool active = Game::isActivePosition(holes, p);
            // The narrow range offers at most five codes, so a six-hole row must repeat one.
            // Repeats are where matching each peg once is hardest to get right.
            secret[p] = active ? qint16(rng.uniform(-1, 3)) : qint16(-2);
            trial[p] = active ? qint16(rng.uniform(-1, 3)) : qint16(-2);
        }
        std::map<int, int> inSecret, inTrial;
        int equal = 0;
        for (int p = 0; p < 6; ++p) {
            // Both rows hold -2 at the same positions, so testing the secret is enough. Counted,
            // these two edges would add two equal positions on a four-hole board.
            if (secret[p] == -2)
                continue;
            ++inSecret[secret[p]];
            ++inTrial[trial[p]];
            equal += secret[p] == trial[p];
        }
        int common = 0;
        // A code missing from the try is inserted into inTrial with count 0 and adds nothing. For
        // secret 0, 0, 1, 1 and try 0, 1, 0, 0 the sum is min(2, 3) + min(2, 1) = 3.
        for (auto [code, n] : inSecret)
            common += std::min(n, inTrial[code]);
        const Scoring::Result r = Scoring::score(holes, secret, trial);
        QCOMPARE(r.blacks(), equal);
        QCOMPARE(r.blacks() + r.whites(), common);
        QCOMPARE(r.allBlack, equal == (holes == 4 ? 4 : 6));
    }
}

// On six holes the stray -2 at position 1 leaves five blacks, yet allBlack still holds: that
// position does not stand in the way of a win. On four holes the -2 at positions 0 and 5 is
// normal, so position 3 alone is reported.
void TestScoring::positionHeldInactiveOnAnActiveHoleCountsAsInactive() {
    const Scoring::Result onSix = Scoring::score(6, Row{0, 1, 2, 3, 4, 5}, Row{0, -2, 2, 3, 4, 5});
    QCOMPARE(onSix.strayInactive, QList<int>{1});
    QCOMPARE(onSix.answers[1], Game::Inactive);
    QCOMPARE(onSix.blacks(), 5);
    QVERIFY(onSix.allBlack);

    const Scoring::Result onFour = Scoring::score(4, four(0, 1, 2, 3), Row{-2, 0, 1, -2, 3, -2});
    QCOMPARE(onFour.strayInactive, QList<int>{3});
}

void TestScoring::shuffleKeepsPositionOrderInTestMode_data() {
    QTest::addColumn<Row>("answers");
    QTest::addColumn<Row>("shown");
    QTest::newRow("four holes: the inactive slots, then positions 1 to 4")
        << Row{-2, 1, -1, 0, 1, -2} << Row{-2, -2, 1, -1, 0, 1};
    QTest::newRow("six holes: the position order") << Row{0, -1, 1, 1, -1, 0} << Row{0, -1, 1, 1, -1, 0};
}

void TestScoring::shuffleKeepsPositionOrderInTestMode() {
    QFETCH(Row, answers);
    QFETCH(Row, shown);
    int draws = 0;
    // The callback returns a usable index but counts its calls, so the test also proves that the
    // fixed order is reached without asking for a draw.
    const Row out = Scoring::shuffle(answers, true, [&](int lo, int) {
        ++draws;
        return lo;
    });
    QCOMPARE(out, shown);
    QCOMPARE(draws, 0);
}

void TestScoring::shufflePutsInactiveSlotsFirstWhateverTheDraws() {
    Random rng;
    rng.seed(7);
    const Row answers{-2, 0, 1, -1, 1, -2};
    for (int round = 0; round < 200; ++round) {
        const Row out = Scoring::shuffle(answers, false, [&](int lo, int hi) { return rng.uniform(lo, hi); });
        QCOMPARE(out[0], Game::Inactive);
        QCOMPARE(out[1], Game::Inactive);
        // Sorting copies of both rows compares them regardless of order, which shows that no peg
        // was lost or duplicated.
        Row a = answers, b = out;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        QCOMPARE(b, a);
    }
}

void TestScoring::shuffleFollowsTheDraws() {
    // Always taking the last remaining entry reverses the pegs; the draw is asked for the
    // index range of what remains each round.
    QList<int> highs;
    const Row out = Scoring::shuffle(Row{-2, 1, 0, -1, 1, -2}, false, [&](int, int hi) {
        highs << hi;
        return hi;
    });
    // Taking the last entry each time gives -2, 1, -1, 0, 1, -2; with the inactive slots moved to
    // the front, this is the expected row. The extra parentheses stop the macro from splitting the
    // braces at their commas.
    QCOMPARE(out, (Row{-2, -2, 1, -1, 0, 1}));
    QCOMPARE(highs, (QList<int>{5, 4, 3, 2, 1, 0}));
}

// The generated main creates no application object, which suits tests without an event loop. The
// moc include has to follow because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestScoring)
#include "test_scoring.moc"
