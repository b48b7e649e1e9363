// Whole games played with the mouse alone, on the virtual clock: pegs dragged and double-clicked
// from the pick area, tries copied with the erase button, OK clicked, to a win and to a loss.
#include "support/GameFixture.h"

#include <QTest>

namespace {

using namespace BoardPoint;

class Player : public GameFixture {
public:
    Player() {
        WinMain &m = w();
        m.NbTrous = 6;
        m.NbCouleurs = 8;
        m.NoNiveau = 1;
        m.Sfx = true;
        m.NoTypPawn = 1;
        m.NoSkin = 2;
        m.ChargerSkin();
        m.Initialisation(true, 0);
        m.DebCoup = m.NoCoup;
        Fncts::DrapMenu = true;
        wait();
    }

    // Lets the running chain end, then a moment of the player's own.
    void wait() {
        tp.clock->runUntilIdle();
        tp.clock->advance(400);
    }

    DragPicRef pickPeg(qint16 colour) {
        for (auto it = canvas().pics().rbegin(); it != canvas().pics().rend(); ++it)
            if ((*it)->id == colour && (*it)->x >= 207)
                return *it;
        return nullptr;
    }

    void dragToHole(qint16 colour, int position) {
        const DragPicRef p = pickPeg(colour);
        QVERIFY(p);
        drag(int(p->x), int(p->y), holeX(position), rowY(w().NoCoup));
        wait();
    }

    void doubleClickPeg(qint16 colour) {
        const DragPicRef p = pickPeg(colour);
        QVERIFY(p);
        doubleClick(int(p->x), int(p->y));
        wait();
    }

    std::array<qint16, 6> row(int r) {
        std::array<qint16, 6> out{};
        for (int p = 0; p < 6; ++p)
            out[size_t(p)] = w().Essai[size_t(p)][size_t(r)];
        return out;
    }

    int keyPegsOnRow(int r) {
        int n = 0;
        for (const DragPicRef &p : canvas().pics())
            n += p->id == PicId::KeyPeg && (p->y == 430 - 24 * r || p->y == 440 - 24 * r) ? 1 : 0;
        return n;
    }

    int answersOnRow(int r) {
        int n = 0;
        for (int s = 0; s < 6; ++s)
            n += w().EssaiReponse[size_t(s)][size_t(r)] >= 0 ? 1 : 0;
        return n;
    }

    void validate() {
        const int r = w().NoCoup;
        click(OkX, OkY);
        wait();
        QCOMPARE(keyPegsOnRow(r), answersOnRow(r));
    }

    DragPicRef hood() {
        for (const DragPicRef &p : canvas().pics())
            if (p->x == 114 && (p->id == PicId::Hood || p->id == PicId::Fixed) && p->image && p->image->width() > 100)
                return p;
        return nullptr;
    }

    // A colour in play other than the one given.
    qint16 otherColour(qint16 c) const {
        const WinMain &m = WinMain::instance();
        return m.CoulPions[0] == c ? m.CoulPions[1] : m.CoulPions[0];
    }
};

} // namespace

class TestDropGame : public QObject {
    Q_OBJECT
private slots:
    void aGameIsWonWithTheMouse();
    void aGameIsLostWithTheMouse();
};

void TestDropGame::aGameIsWonWithTheMouse() {
    Player g;
    WinMain &m = g.w();
    const std::array<qint16, 6> secret = m.Combinaison;
    for (qint16 c : secret)
        QVERIFY(g.pickPeg(c));

    // First try: the secret with its first peg wrong; three pegs dragged, three double-clicked.
    const qint16 wrong = g.otherColour(secret[0]);
    g.dragToHole(wrong, 0);
    g.dragToHole(secret[1], 1);
    g.dragToHole(secret[2], 2);
    for (int p = 3; p < 6; ++p)
        g.doubleClickPeg(secret[size_t(p)]);
    std::array<qint16, 6> expected = secret;
    expected[0] = wrong;
    QCOMPARE(g.row(0), expected);
    g.validate();
    QCOMPARE(m.NoCoup, qint16(1));
    QVERIFY(!m.Gagne && !m.Perdu);
    QVERIFY(g.tp.sound->played.contains(QStringLiteral("Glass.wav")));

    // Second try: copy the first with Control on the erase button, then replace the wrong peg.
    g.click(EraseX, EraseY, Qt::ControlModifier);
    g.wait();
    QCOMPARE(g.row(1), expected);
    g.dragToHole(secret[0], 0);
    QCOMPARE(g.row(1), secret);
    g.tp.sound->clear();
    g.validate();

    QVERIFY(m.Gagne);
    QVERIFY(!m.Perdu);
    QCOMPARE(g.answersOnRow(1), 6);
    for (int s = 0; s < 6; ++s)
        QCOMPARE(m.EssaiReponse[size_t(s)][1], qint16(1));
    QVERIFY(g.tp.sound->played.contains(QStringLiteral("Bravo.wav")));
    const DragPicRef hood = g.hood();
    QVERIFY(hood);
    QCOMPARE(hood->y, qint64(-10));           // raised: the secret shows
    QCOMPARE(hood->id, qint64(PicId::Fixed)); // and locked
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(!App::instance().OpEnCours);

    // Over: pegs no longer go into a row, and OK starts a new game.
    const std::array<qint16, 6> lastRow = g.row(1);
    g.tp.sound->clear();
    g.dragToHole(secret[0], 2);
    QCOMPARE(g.row(1), lastRow);
    QCOMPARE(g.tp.sound->played, QStringList{QStringLiteral("Pouet.wav")});
    g.click(OkX, OkY);
    g.wait();
    QVERIFY(!m.Gagne);
    QCOMPARE(m.NoCoup, qint16(0));
    QVERIFY(Fncts::DrapMenu);
    const DragPicRef newHood = g.hood();
    QVERIFY(newHood);
    QCOMPARE(newHood->id, qint64(PicId::Hood));
    QCOMPARE(QPoint(int(newHood->x), int(newHood->y)), QPoint(114, 30));
}

void TestDropGame::aGameIsLostWithTheMouse() {
    Player g;
    WinMain &m = g.w();
    const std::array<qint16, 6> secret = m.Combinaison;

    // Every try keeps a wrong colour in its first hole, so none can win.
    const qint16 firstColour = m.CoulPions[0], secondColour = m.CoulPions[1];
    for (int p = 0; p < 6; ++p)
        g.dragToHole(m.CoulPions[size_t(p)], p);
    if (m.Essai[0][0] == secret[0])
        g.dragToHole(g.otherColour(secret[0]), 0);
    g.validate();

    for (int r = 1; r < 16; ++r) {
        QCOMPARE(m.NoCoup, qint16(r));
        QVERIFY(!m.Perdu);
        g.click(EraseX, EraseY, Qt::ShiftModifier); // copy the previous try
        g.wait();
        QCOMPARE(g.row(r), g.row(r - 1));
        switch (r % 3) {
        case 0: {
            // Swap the two middle pegs.
            g.drag(holeX(2), rowY(r), holeX(3), rowY(r));
            g.wait();
            QCOMPARE(m.Essai[2][size_t(r)], m.Essai[3][size_t(r - 1)]);
            break;
        }
        case 1: {
            // Take the last peg out, then put one back with a double click.
            const qint16 c = m.Essai[5][size_t(r)];
            g.drag(holeX(5), rowY(r), 150, 250);
            g.wait();
            QCOMPARE(m.Essai[5][size_t(r)], qint16(-1));
            g.doubleClickPeg(c);
            QCOMPARE(m.Essai[5][size_t(r)], c);
            break;
        }
        default:
            // Replace a middle peg from the pick area.
            g.dragToHole(m.Essai[1][size_t(r)] == firstColour ? secondColour : firstColour, 1);
            break;
        }
        QVERIFY(m.Essai[0][size_t(r)] != secret[0]);
        g.validate();
    }

    QVERIFY(m.Perdu);
    QVERIFY(!m.Gagne);
    QCOMPARE(m.NoCoup, qint16(15));
    QVERIFY(g.tp.sound->played.contains(QStringLiteral("Aaah_decuC.wav")));
    const DragPicRef hood = g.hood();
    QVERIFY(hood);
    QCOMPARE(hood->y, qint64(-10));
    QCOMPARE(hood->id, qint64(PicId::Fixed));
    QVERIFY(Fncts::DrapMenu);

    // Over: the erase button starts a new game.
    g.click(EraseX, EraseY);
    g.wait();
    QVERIFY(!m.Perdu);
    QCOMPARE(m.NoCoup, qint16(0));
    QCOMPARE(g.row(0), (std::array<qint16, 6>{-1, -1, -1, -1, -1, -1}));
}

QTEST_MAIN(TestDropGame)
#include "test_drop_game.moc"
