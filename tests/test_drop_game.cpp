// Whole games played with the mouse alone, on the virtual clock: pegs dragged and double-clicked
// from the pick area, tries copied with the erase button, OK clicked, to a win and to a loss.
#include "support/GameFixture.h"

#include <QTest>

namespace {

using namespace BoardGeometry;
using Game::Row;

// A game on the third finish with the second pawn set, as a player would pick them.
const GameOptions kOptions{.pawnSet = 1, .skin = 2};
// A player's own moment between two moves.
constexpr qint64 kMomentMs = 400;

void dragToHole(GameFixture &g, qint16 colour, int position) {
    const DragPicRef p = g.pickPeg(colour);
    QVERIFY(p);
    g.drag(int(p->x), int(p->y), holeX(position), rowY(g.w().NoCoup));
    g.waitIdle(kMomentMs);
}

void doubleClickPeg(GameFixture &g, qint16 colour) {
    const DragPicRef p = g.pickPeg(colour);
    QVERIFY(p);
    g.doubleClick(int(p->x), int(p->y));
    g.waitIdle(kMomentMs);
}

Row row(GameFixture &g, int r) {
    return Game::rowOf(g.w().Essai, r);
}

int keyPegsOnRow(GameFixture &g, int r) {
    int n = 0;
    for (const DragPicRef &p : g.canvas().pics())
        n += p->id == PicId::KeyPeg && (p->y == keySlotY(0, r) || p->y == keySlotY(1, r)) ? 1 : 0;
    return n;
}

int answersOnRow(GameFixture &g, int r) {
    int n = 0;
    for (int s = 0; s < Game::Positions; ++s)
        n += g.w().EssaiReponse[size_t(s)][size_t(r)] >= 0 ? 1 : 0;
    return n;
}

void validate(GameFixture &g) {
    const int r = g.w().NoCoup;
    g.click(OkX, OkY);
    g.waitIdle(kMomentMs);
    QCOMPARE(keyPegsOnRow(g, r), answersOnRow(g, r));
}

// The hood, whether it still moves or is locked open.
DragPicRef findHood(GameFixture &g) {
    for (const DragPicRef &p : g.canvas().pics())
        if (p->x == HoodX && (p->id == PicId::Hood || p->id == PicId::Fixed) && p->image && p->image->width() > 100)
            return p;
    return nullptr;
}

// A colour in play other than the one given.
qint16 otherColour(qint16 c) {
    const WinMain &m = WinMain::instance();
    return m.CoulPions[0] == c ? m.CoulPions[1] : m.CoulPions[0];
}

} // namespace

class TestDropGame : public QObject {
    Q_OBJECT
private slots:
    void aGameIsWonWithTheMouse();
    void aGameIsLostWithTheMouse();
};

void TestDropGame::aGameIsWonWithTheMouse() {
    GameFixture g;
    g.newGame(kOptions);
    g.waitIdle(kMomentMs);
    WinMain &m = g.w();
    const Row secret = m.Combinaison;
    for (qint16 c : secret)
        QVERIFY(g.pickPeg(c));

    // First try: the secret with its first peg wrong; three pegs dragged, three double-clicked.
    const qint16 wrong = otherColour(secret[0]);
    dragToHole(g, wrong, 0);
    dragToHole(g, secret[1], 1);
    dragToHole(g, secret[2], 2);
    for (int p = 3; p < 6; ++p)
        doubleClickPeg(g, secret[size_t(p)]);
    Row expected = secret;
    expected[0] = wrong;
    QCOMPARE(row(g, 0), expected);
    validate(g);
    QCOMPARE(m.NoCoup, qint16(1));
    QVERIFY(!m.Gagne && !m.Perdu);
    QVERIFY(g.tp.sound->played.contains(QStringLiteral("Glass.wav")));

    // Second try: copy the first with Control on the erase button, then replace the wrong peg.
    g.click(EraseX, EraseY, Qt::ControlModifier);
    g.waitIdle(kMomentMs);
    QCOMPARE(row(g, 1), expected);
    dragToHole(g, secret[0], 0);
    QCOMPARE(row(g, 1), secret);
    g.tp.sound->clear();
    validate(g);

    QVERIFY(m.Gagne);
    QVERIFY(!m.Perdu);
    QCOMPARE(answersOnRow(g, 1), 6);
    for (int s = 0; s < 6; ++s)
        QCOMPARE(m.EssaiReponse[size_t(s)][1], Game::Black);
    QVERIFY(g.tp.sound->played.contains(QStringLiteral("Bravo.wav")));
    const DragPicRef hood = findHood(g);
    QVERIFY(hood);
    QCOMPARE(hood->y, qint64(HoodOpenY));     // raised: the secret shows
    QCOMPARE(hood->id, qint64(PicId::Fixed)); // and locked
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(!App::instance().OpEnCours);

    // Over: pegs no longer go into a row, and OK starts a new game.
    const Row lastRow = row(g, 1);
    g.tp.sound->clear();
    dragToHole(g, secret[0], 2);
    QCOMPARE(row(g, 1), lastRow);
    QCOMPARE(g.tp.sound->played, QStringList{QStringLiteral("Pouet.wav")});
    g.click(OkX, OkY);
    g.waitIdle(kMomentMs);
    QVERIFY(!m.Gagne);
    QCOMPARE(m.NoCoup, qint16(0));
    QVERIFY(Fncts::DrapMenu);
    const DragPicRef newHood = findHood(g);
    QVERIFY(newHood);
    QCOMPARE(newHood->id, qint64(PicId::Hood));
    QCOMPARE(QPoint(int(newHood->x), int(newHood->y)), QPoint(HoodX, HoodClosedY));
}

void TestDropGame::aGameIsLostWithTheMouse() {
    GameFixture g;
    g.newGame(kOptions);
    g.waitIdle(kMomentMs);
    WinMain &m = g.w();
    const Row secret = m.Combinaison;

    // Every try keeps a wrong colour in its first hole, so none can win.
    const qint16 firstColour = m.CoulPions[0], secondColour = m.CoulPions[1];
    for (int p = 0; p < 6; ++p)
        dragToHole(g, m.CoulPions[size_t(p)], p);
    if (m.Essai[0][0] == secret[0])
        dragToHole(g, otherColour(secret[0]), 0);
    validate(g);

    for (int r = 1; r < Game::Rows; ++r) {
        QCOMPARE(m.NoCoup, qint16(r));
        QVERIFY(!m.Perdu);
        g.click(EraseX, EraseY, Qt::ShiftModifier); // copy the previous try
        g.waitIdle(kMomentMs);
        QCOMPARE(row(g, r), row(g, r - 1));
        switch (r % 3) {
        case 0: {
            // Swap the two middle pegs.
            g.drag(holeX(2), rowY(r), holeX(3), rowY(r));
            g.waitIdle(kMomentMs);
            QCOMPARE(m.Essai[2][size_t(r)], m.Essai[3][size_t(r - 1)]);
            break;
        }
        case 1: {
            // Take the last peg out, then put one back with a double click.
            const qint16 c = m.Essai[5][size_t(r)];
            g.drag(holeX(5), rowY(r), 150, 250);
            g.waitIdle(kMomentMs);
            QCOMPARE(m.Essai[5][size_t(r)], Game::EmptyHole);
            doubleClickPeg(g, c);
            QCOMPARE(m.Essai[5][size_t(r)], c);
            break;
        }
        default:
            // Replace a middle peg from the pick area.
            dragToHole(g, m.Essai[1][size_t(r)] == firstColour ? secondColour : firstColour, 1);
            break;
        }
        QVERIFY(m.Essai[0][size_t(r)] != secret[0]);
        validate(g);
    }

    QVERIFY(m.Perdu);
    QVERIFY(!m.Gagne);
    QCOMPARE(m.NoCoup, qint16(15));
    QVERIFY(g.tp.sound->played.contains(QStringLiteral("Aaah_decuC.wav")));
    const DragPicRef hood = findHood(g);
    QVERIFY(hood);
    QCOMPARE(hood->y, qint64(HoodOpenY));
    QCOMPARE(hood->id, qint64(PicId::Fixed));
    QVERIFY(Fncts::DrapMenu);

    // Over: the erase button starts a new game.
    g.click(EraseX, EraseY);
    g.waitIdle(kMomentMs);
    QVERIFY(!m.Perdu);
    QCOMPARE(m.NoCoup, qint16(0));
    QCOMPARE(row(g, 0), Rows::empty(6));
}

QTEST_MAIN(TestDropGame)
#include "test_drop_game.moc"
