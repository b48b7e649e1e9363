// Whole games on the virtual clock: a game won through the board's own mouse input (pegs dragged
// from the pick area, OK clicked), and a game lost on the sixteenth row through validations of
// rows set by state.
#include "turnflow_helpers.h"

using Game::Row;
using namespace tf;

namespace {
// Drags the pick-area peg of this colour to the hole of position p in the current row.
bool dragFromPickArea(GameFixture &f, int colour, int p) {
    const DragPicRef pic = f.pickPeg(colour);
    if (pic)
        f.drag(int(pic->x), int(pic->y), holeX(p), rowY(f.w().NoCoup));
    return bool(pic);
}
} // namespace

class TestFullGame : public QObject {
    Q_OBJECT
private slots:
    void gameWonWithTheMouse();
    void gameLostOnTheLastRow();
};

void TestFullGame::gameWonWithTheMouse() {
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles(Game::Debutant));
    // The set-up chose the colours in play: write the tries and the secret in them.
    auto inPlay = [&](const Row &r) {
        Row out = r;
        for (qint16 &c : out)
            if (c >= 0)
                c = w.CoulPions[c];
        return out;
    };
    w.Combinaison = inPlay(four(0, 1, 2, 3));
    const DragPicRef theHood = hood(f);
    const std::vector<Row> tries{inPlay(four(4, 5, 4, 5)), inPlay(four(3, 2, 1, 0)), inPlay(four(0, 1, 3, 2)),
                                 inPlay(four(0, 1, 2, 3))};

    for (size_t t = 0; t < tries.size(); ++t) {
        const int row = int(t);
        QCOMPARE(w.NoCoup, qint16(row));
        for (int p = 1; p <= 4; ++p)
            QVERIFY(dragFromPickArea(f, tries[t][p], p));
        for (int p = 0; p < 6; ++p)
            QCOMPARE(w.Essai[p][row], tries[t][p]);
        QVERIFY(Fncts::DrapMenu);
        f.click(OkX, OkY);
        QVERIFY(!Fncts::DrapMenu);
        // While the chain runs the board refuses a second validation.
        const QStringList soundsSoFar = f.tp.sound->played;
        f.click(OkX, OkY);
        QCOMPARE(f.tp.sound->played, soundsSoFar);
        QCOMPARE(w.ThrNo, qint16(Step::KeyPegSlot));
        runChain(f);
        QVERIFY(Fncts::DrapMenu);
    }

    QVERIFY(w.Gagne);
    QVERIFY(!w.Perdu);
    QCOMPARE(w.NoCoup, qint16(3));
    QCOMPARE(w.DebCoup, qint16(3));
    // Key pegs for each try: none, four whites, two blacks and two whites, four blacks.
    QCOMPARE(int(picsWithId(f, PicId::KeyPeg).size()), 0 + 4 + 4 + 4);
    QCOMPARE(theHood->y, qint64(HoodOpenY));
    QCOMPARE(theHood->id, PicId::Fixed);
    QCOMPARE(played(f, "Bravo").size(), 1);
    QCOMPARE(played(f, "Glass").size(), 3);
    QCOMPARE(played(f, "RadioBeep_t").size(), 1); // the first try repeats colours
    QVERIFY(played(f, "Good_Bad").isEmpty());
    QVERIFY(f.tp.dialogs->shown.empty());

    // The locked hood no longer moves, and OK now starts the next game.
    f.click(HoodX, HoodClosedY - 20);
    QCOMPARE(theHood->y, qint64(HoodOpenY));
    f.click(OkX, OkY);
    QVERIFY(!w.Gagne);
    QCOMPARE(w.NoCoup, qint16(0));
    runChain(f);
    QVERIFY(Fncts::DrapMenu);
}

void TestFullGame::gameLostOnTheLastRow() {
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles(Game::Debutant));
    const DragPicRef theHood = hood(f);

    for (int row = 0; row < Game::Rows; ++row) {
        QCOMPARE(w.NoCoup, qint16(row));
        placeRow(f, row, four(1, 0, 3, 2));
        w.BtnValider();
        runChain(f);
        QVERIFY(Fncts::DrapMenu);
    }

    QVERIFY(w.Perdu);
    QVERIFY(!w.Gagne);
    QCOMPARE(w.NoCoup, qint16(15));
    QCOMPARE(w.DebCoup, qint16(15));
    QCOMPARE(int(picsWithId(f, PicId::KeyPeg).size()), Game::Rows * 4);
    QCOMPARE(played(f, "Aaah_decuC").size(), 1);
    QCOMPARE(played(f, "Good_Bad").size(), 1);
    QCOMPARE(played(f, "WindUp").size(), 15 + 1); // fifteen slides and the raise
    QCOMPARE(theHood->x, qint64(HoodX));
    QCOMPARE(theHood->y, qint64(HoodOpenY));
    QCOMPARE(theHood->id, PicId::Fixed);
    QVERIFY(picsWithId(f, PicId::DropZone).empty());
    QVERIFY(f.tp.dialogs->shown.empty());
}

QTEST_MAIN(TestFullGame)
#include "test_fullgame.moc"
