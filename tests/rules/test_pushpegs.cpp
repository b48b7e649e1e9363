// Pushing the pick-area pegs apart, on plain data: the worked cases, what is never moved,
// the border turns, the search cap, and the guarantees over many random and clustered drops.
#include "rules/PushPegs.h"

#include <QTest>
#include <random>

using PushPegs::Pic;

namespace {

// "id@x,y id@x,y ..." -> pictures, in list order.
std::vector<Pic> parse(const QString &text) {
    // Each item needs an @ and a comma, because at() must not be asked for an index past the end.
    // A number that can't be parsed silently becomes 0.
    std::vector<Pic> out;
    for (const QString &item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList idPos = item.split(QLatin1Char('@'));
        const QStringList xy = idPos.at(1).split(QLatin1Char(','));
        out.push_back({idPos.at(0).toLongLong(), xy.at(0).toInt(), xy.at(1).toInt()});
    }
    return out;
}

// Writes the same form that parse reads, in list order, so one string comparison covers ids,
// positions and order.
QString format(const std::vector<Pic> &pics) {
    QStringList parts;
    for (const Pic &p : pics)
        parts << QStringLiteral("%1@%2,%3").arg(p.id).arg(p.x).arg(p.y);
    return parts.join(QLatin1Char(' '));
}

// Stays squared so that the comparison with OverlapSquared is exact in integers: 20 pixels apart
// gives 400, 19 gives 361.
int dist2(int x1, int y1, int x2, int y2) {
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

// The guarantees of one push: checked against the list before and after.
void checkGuarantees(const std::vector<Pic> &before, const std::vector<Pic> &after, const std::vector<int> &moved,
                     qint16 colour, int x, int y, const QString &context) {
    // The moved list holds indices into the list, not ids, so it is turned into one flag per
    // picture. This relies on push keeping the list's size and order.
    std::vector<bool> isMoved(after.size(), false);
    for (int i : moved)
        isMoved[size_t(i)] = true;
    for (size_t i = 0; i < after.size(); ++i) {
        const Pic &a = after[i];
        const Pic &b = before[i];
        // The dropped colour is left out because its list entry still holds the old position; the
        // peg itself is now at x, y.
        const bool pick = PushPegs::isPickPeg(b) && b.id != colour;
        if (!pick || !isMoved[i]) {
            QVERIFY2(a.x == b.x && a.y == b.y, qPrintable(context + QStringLiteral(" picture %1 changed").arg(i)));
            // Catches an index reported for a picture that may not be pushed at all. For an
            // unmoved pick peg it holds by the branch condition.
            QVERIFY2(!isMoved[i], qPrintable(context));
        } else {
            QVERIFY2(a.x != b.x || a.y != b.y,
                     qPrintable(context + QStringLiteral(" moved peg %1 did not move").arg(i)));
        }
        if (!pick)
            continue;
        // Asked of unmoved pegs too, since a peg left under the dropped one is as wrong as one
        // pushed badly.
        QVERIFY2(dist2(a.x, a.y, x, y) >= PushPegs::OverlapSquared,
                 qPrintable(context + QStringLiteral(" peg %1 overlaps the dropped peg").arg(i)));
        // Pegs that were not pushed may already overlap each other, so the remaining checks apply
        // to moved pegs only.
        if (!isMoved[i])
            continue;
        QVERIFY2(BoardGeometry::inPickArea(a.x, a.y),
                 qPrintable(context + QStringLiteral(" peg %1 left the area").arg(i)));
        // Compares with final positions, so a peg pushed early must still be clear of those pushed
        // after it. Unmoved pegs count as neighbours as well.
        for (size_t j = 0; j < after.size(); ++j) {
            if (j == i || !PushPegs::isPickPeg(before[j]) || before[j].id == colour)
                continue;
            QVERIFY2(dist2(a.x, a.y, after[j].x, after[j].y) >= PushPegs::OverlapSquared,
                     qPrintable(context + QStringLiteral(" moved peg %1 overlaps peg %2").arg(i).arg(j)));
        }
    }
}

} // namespace

// Qt Test runs the private slots in declaration order and pairs pushesAsExpected with its _data
// slot by name. A new test must be declared here to run.
class TestPushPegs : public QObject {
    Q_OBJECT
private slots:
    void pushesAsExpected_data();
    void pushesAsExpected();
    void cappedPegStaysWhereItStarted();
    void pegStartingOutsideTheAreaIsReportedOnceAndBroughtIn();
    void randomDropsKeepTheGuarantees();
    void clusteredDropsKeepTheGuarantees();
    void aLongGameOfRearrangingKeepsThePickAreaTidy();
};

void TestPushPegs::pushesAsExpected_data() {
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("a peg just below is pushed straight down until it no longer overlaps")
        << 0 << 231 << 100 << "1@231,110"
        << "1@231,120";
    // The end point is the first free pixel on the border: 15 across and 14 down gives 225 + 196 =
    // 421, while one pixel higher gives 394, which still overlaps.
    QTest::newRow("a peg pushed out of the right border in the upper half slides down along it")
        << 0 << 240 << 100 << "1@250,100"
        << "1@255,114";
    QTest::newRow("a peg pushed out of the right border in the lower half slides up along it")
        << 0 << 240 << 200 << "1@250,200"
        << "1@255,186";
    // Peg 1 goes from 105 to 120, which leaves it 5 pixels from peg 2, so peg 2 has to go on to
    // 140.
    QTest::newRow("a pushed peg pushes the next one, nearer peg first") << 0 << 240 << 100 << "1@240,105 2@240,125"
                                                                        << "1@240,120 2@240,140";
    QTest::newRow("a peg touching nothing waits and is left where it stands")
        << 0 << 231 << 100 << "1@231,112 2@210,80 3@231,135"
        << "1@231,120 2@210,80 3@231,140";
    // Once peg 1 stands at 231,120, peg 2 is clear of it: 18 and 12 pixels give 468. Peg 3 then
    // moves to 231,140, and 18 and 8 pixels give 388, so peg 2 has to move after all.
    QTest::newRow("a peg put aside is looked at again once a later peg moves, and pushed by it")
        << 0 << 231 << 100 << "1@231,112 2@249,132 3@231,138"
        << "1@231,120 2@250,131 3@231,140";
    // Equal centres give no direction to push along, so this row pins the fallback: 20 pixels
    // straight up.
    QTest::newRow("a peg on the very same centre moves up") << 0 << 231 << 100 << "1@231,100"
                                                            << "1@231,80";
    QTest::newRow("pegs overlapping each other but not the dropped peg stay") << 0 << 231 << 300 << "1@215,50 2@220,55"
                                                                              << "1@215,50 2@220,55";
    // Peg 5 is only 15 pixels from the drop yet stays, as it lies left of the pick area. Peg 7
    // shares the drop's centre and goes up to 80.
    QTest::newRow("pictures of the dropped colour, negative ids and row pegs are never moved")
        << 3 << 215 << 100 << "3@215,105 3@60,435 -1@215,104 -12@114,30 5@200,100 7@215,100"
        << "3@215,105 3@60,435 -1@215,104 -12@114,30 5@200,100 7@215,80";
    QTest::newRow("a peg pushed out of the left border in the upper half slides down along it")
        << 0 << 215 << 100 << "1@210,100"
        << "1@207,119";
    QTest::newRow("a peg pushed out of the left border in the lower half slides up along it")
        << 0 << 215 << 250 << "1@210,250"
        << "1@207,231";
    // The peg's x of 231 is exactly midway between the borders at 207 and 255, so the row also
    // fixes that the middle column slides right.
    QTest::newRow("a peg pushed out of the bottom left of the middle slides right along it")
        << 0 << 231 << 340 << "1@231,345"
        << "1@250,348";
    QTest::newRow("a peg pushed out of the top left of the middle slides right along it")
        << 0 << 220 << 15 << "1@220,12"
        << "1@240,11";
    // The peg runs into the corner at 255,348 and then goes left along the bottom until 19 and 8
    // pixels give 425; at x = 232 it would be 388.
    QTest::newRow("a diagonal that reaches a corner turns and restarts") << 0 << 250 << 340 << "1@254,346"
                                                                         << "1@231,348";
    QTest::newRow("a diagonal into the top right corner turns along the top border") << 0 << 245 << 25 << "1@252,18"
                                                                                     << "1@230,11";
}

void TestPushPegs::pushesAsExpected() {
    QFETCH(int, colour);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, before);
    QFETCH(QString, after);
    std::vector<Pic> pics = parse(before);
    // push edits the list in place, so the starting positions must be copied first.
    const std::vector<Pic> start = pics;
    QStringList messages;
    PushPegs::Options opt;
    opt.report = [&](const QString &m) { messages << m; };
    const std::vector<int> moved = PushPegs::push(pics, qint16(colour), x, y, opt);
    QCOMPARE(format(pics), after);
    // None of the worked cases may trigger the report callback.
    QVERIFY(messages.isEmpty());
    checkGuarantees(start, pics, moved, qint16(colour), x, y, QString::fromLatin1(QTest::currentDataTag()));
}

void TestPushPegs::cappedPegStaysWhereItStarted() {
    // Ten pixels of travel are needed; with a cap of five passes the peg gives up.
    std::vector<Pic> pics = parse(QStringLiteral("1@231,110 2@231,300"));
    PushPegs::Options opt;
    opt.passLimit = 5;
    // The guarantees are not checked here, because a peg that gives up stays 10 pixels from the
    // dropped one. It must return to its start, not stop halfway, and must not be listed as moved.
    const std::vector<int> moved = PushPegs::push(pics, 0, 231, 100, opt);
    QVERIFY(moved.empty());
    QCOMPARE(format(pics), QStringLiteral("1@231,110 2@231,300"));
    // The default cap leaves ordinary pushes alone.
    pics = parse(QStringLiteral("1@231,110 2@231,300"));
    // The 0 is the index of peg 1 in the list, not its id.
    QCOMPARE(PushPegs::push(pics, 0, 231, 100), std::vector<int>{0});
}

void TestPushPegs::pegStartingOutsideTheAreaIsReportedOnceAndBroughtIn() {
    // Beyond the right border with no direction yet: one message, then it turns up and slides
    // along the border like any other peg.
    std::vector<Pic> pics = parse(QStringLiteral("1@260,100"));
    QStringList messages;
    PushPegs::Options opt;
    opt.report = [&](const QString &m) { messages << m; };
    PushPegs::push(pics, 0, 255, 100, opt);
    // Comparing the whole list also fails on a second message. The text must match exactly, double
    // space included.
    QCOMPARE(messages, QStringList{QStringLiteral(
                           "Please contact the Author, SuperposePions, What's the direction ?  Dir = -1")});
    QCOMPARE(format(pics), QStringLiteral("1@255,80"));
}

void TestPushPegs::randomDropsKeepTheGuarantees() {
    // The fixed seed makes a failing run repeatable with the same standard library; the
    // distribution's results may differ between libraries.
    std::mt19937 rng(20261217);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int run = 0; run < 4000; ++run) {
        const int colours = 6 + 2 * uni(0, 3);
        const qint16 colour = qint16(uni(0, colours - 1));
        std::vector<Pic> pics;
        // Some board pictures that must never move: holes, row pegs, the hood.
        pics.push_back({-1, 60, 435});
        // Shares its id with the dropped colour, so that id occurs both here and among the
        // pick-area pegs added below.
        pics.push_back({qint64(colour), 82, 411});
        pics.push_back({qint64(uni(0, colours - 1)), 104, 435});
        for (int c = 0; c < colours; ++c)
            pics.push_back({c, uni(BoardGeometry::PickLeft, BoardGeometry::PickRight),
                            uni(BoardGeometry::PickTop, BoardGeometry::PickBottom)});
        pics.push_back({-12, 114, 30});
        const int x = uni(BoardGeometry::PickLeft, BoardGeometry::PickRight);
        const int y = uni(BoardGeometry::PickTop, BoardGeometry::PickBottom);
        const std::vector<Pic> before = pics;
        const std::vector<int> moved = PushPegs::push(pics, colour, x, y);
        checkGuarantees(before, pics, moved, colour, x, y, QStringLiteral("run %1").arg(run));
        // A failed QVERIFY2 returns only from checkGuarantees, so without this test the loop would
        // carry on after a failure.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestPushPegs::clusteredDropsKeepTheGuarantees() {
    // Every other peg piled within a few pixels of the drop, at the corners, the borders and the
    // middle of the area: the hardest cases for finding free places.
    std::mt19937 rng(7);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const QList<QPoint> spots = {{207, 11},  {255, 11},  {207, 348}, {255, 348}, {231, 179},
                                 {207, 179}, {255, 179}, {231, 11},  {231, 348}};
    for (int run = 0; run < 900; ++run) {
        const QPoint spot = spots.at(run % spots.size());
        // A spread of 0 puts every peg on the drop's own pixel. Even at 8 the farthest is 8 and 8
        // pixels away, 128 squared, so all of them overlap the drop.
        const int spread = run % 3 == 0 ? 0 : uni(1, 8);
        const qint16 colour = qint16(uni(0, 11));
        std::vector<Pic> pics;
        for (int c = 0; c < 12; ++c)
            pics.push_back(
                {c, std::clamp(spot.x() + uni(-spread, spread), BoardGeometry::PickLeft, BoardGeometry::PickRight),
                 std::clamp(spot.y() + uni(-spread, spread), BoardGeometry::PickTop, BoardGeometry::PickBottom)});
        const int x = spot.x(), y = spot.y();
        const std::vector<Pic> before = pics;
        const std::vector<int> moved = PushPegs::push(pics, colour, x, y);
        checkGuarantees(before, pics, moved, colour, x, y, QStringLiteral("run %1 at %2,%3").arg(run).arg(x).arg(y));
        if (QTest::currentTestFailed())
            return;
    }
}

void TestPushPegs::aLongGameOfRearrangingKeepsThePickAreaTidy() {
    // Drop after drop on the same twelve pegs, as a player tidying the pick area would: once the
    // pegs are apart, each push keeps every pick-area peg apart from the others.
    std::mt19937 rng(99);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<Pic> pics;
    // Two staggered columns start the pegs clear of each other: neighbours are 24 and 26 pixels
    // apart, 1252 squared. The pairwise check below depends on this start.
    for (int c = 0; c < 12; ++c)
        pics.push_back({c, c % 2 ? 243 : 219, 23 + 26 * c});
    for (int drop = 0; drop < 3000; ++drop) {
        const size_t i = size_t(uni(0, 11));
        const int x = uni(BoardGeometry::PickLeft, BoardGeometry::PickRight);
        const int y = uni(BoardGeometry::PickTop, BoardGeometry::PickBottom);
        const std::vector<Pic> before = pics;
        const std::vector<int> moved = PushPegs::push(pics, qint16(pics[i].id), x, y);
        checkGuarantees(before, pics, moved, qint16(pics[i].id), x, y, QStringLiteral("drop %1").arg(drop));
        if (QTest::currentTestFailed())
            return;
        // Must come after checkGuarantees, which would otherwise see the dropped peg's changed
        // position as a forbidden move.
        pics[i].x = x; // the release then places the dropped peg
        pics[i].y = y;
        // Stricter than checkGuarantees, as it covers unmoved pegs and the dropped one too. It can
        // hold after each drop only because the pegs were apart before it. Starting b at a + 1
        // takes each pair once and never a peg with itself.
        for (size_t a = 0; a < pics.size(); ++a) {
            QVERIFY2(BoardGeometry::inPickArea(pics[a].x, pics[a].y), qPrintable(QStringLiteral("drop %1").arg(drop)));
            for (size_t b = a + 1; b < pics.size(); ++b)
                QVERIFY2(dist2(pics[a].x, pics[a].y, pics[b].x, pics[b].y) >= PushPegs::OverlapSquared,
                         qPrintable(QStringLiteral("drop %1: pegs %2 and %3 overlap").arg(drop).arg(a).arg(b)));
        }
    }
}

// Runs the tests without creating an application object, so tests added here can't rely on one or
// on its event loop.
QTEST_APPLESS_MAIN(TestPushPegs)
#include "test_pushpegs.moc"
