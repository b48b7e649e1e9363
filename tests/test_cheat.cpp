// Cheat marking: the indicator and the buzzer for a fresh act of cheating, silence in test mode
// and for rebuilt boards, and the held hood still designated while the indicator is added.
#include "support/GameFixture.h"

using namespace BoardGeometry;

namespace {

// Collects all entries with the indicator's id instead of stopping at the first, so a mark added
// twice shows up as a size of 2.
QList<DragPicRef> indicators(const DragCanvas &c) {
    QList<DragPicRef> out;
    for (const DragPicRef &p : c.pics())
        if (p->id == PicId::CheatIndicator)
            out.append(p);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Each test builds a new GameFixture, so marks and sounds do not carry over between
// rows.
class TestCheat : public QObject {
    Q_OBJECT
private slots:
    void firstLiftMarksTheGame_data() {
        QTest::addColumn<bool>("sfx");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<QStringList>("sounds");
        QTest::newRow("with sound effects the buzzer sounds") << true << false << QStringList{"Buzzer.wav"};
        QTest::newRow("test mode marks silently") << true << true << QStringList{};
        QTest::newRow("without sound effects marking is silent") << false << false << QStringList{};
    }
    void firstLiftMarksTheGame() {
        QFETCH(bool, sfx);
        QFETCH(bool, testMode);
        QFETCH(QStringList, sounds);
        GameFixture f;
        WinMain &w = f.w();
        f.newGame({.sfx = sfx});
        // Set after newGame and before the cheating call, so it governs the marking itself. With
        // sound effects on, test mode alone must keep the buzzer quiet, while the mark is still
        // added.
        w.TricheTest = testMode;

        w.JoueurTriche(false);
        QVERIFY(w.JoueurAtriche);
        const auto marks = indicators(f.canvas());
        QCOMPARE(marks.size(), qsizetype(1));
        QCOMPARE(marks.front()->x, qint64(CheatX));
        QCOMPARE(marks.front()->y, qint64(CheatY));
        QCOMPARE(marks.front()->image->width(), IndicatorSize);
        QCOMPARE(f.tp.sound->played, sounds);
        // Repainted at once, hood on top.
        QCOMPARE(f.canvas().pics().back()->id, PicId::Hood);

        // A later lift of a marked game changes nothing.
        f.tp.sound->clear();
        w.JoueurTriche(false);
        QCOMPARE(indicators(f.canvas()).size(), qsizetype(1));
        QVERIFY(f.tp.sound->played.isEmpty());
    }

    void finishedGameCannotBecomeMarked_data() {
        QTest::addColumn<bool>("won");
        QTest::newRow("a won game") << true;
        QTest::newRow("a lost game") << false;
    }
    void finishedGameCannotBecomeMarked() {
        QFETCH(bool, won);
        GameFixture f;
        WinMain &w = f.w();
        f.newGame();
        (won ? w.Gagne : w.Perdu) = true;
        // Once Gagne or Perdu is set, the call must leave no trace: no flag, no indicator and no
        // sound.
        w.JoueurTriche(false);
        QVERIFY(!w.JoueurAtriche);
        QVERIFY(indicators(f.canvas()).isEmpty());
        QVERIFY(f.tp.sound->played.isEmpty());
    }

    void liftingTheHoodWithShiftKeepsItHeld() {
        GameFixture f;
        WinMain &w = f.w();
        f.newGame();
        // The Shift press both picks up the hood and marks the game, so the indicator enters the
        // picture list during the same action that makes the hood the held picture.
        f.press(HoodX, HoodClosedY - 10, Qt::ShiftModifier);
        DragCanvas &c = f.canvas();
        QVERIFY(w.JoueurAtriche);
        QCOMPARE(indicators(c).size(), qsizetype(1));
        QCOMPARE(f.tp.sound->played, QStringList{"Buzzer.wav"});
        QVERIFY(c.held());
        QCOMPARE(c.held()->id, PicId::Hood);
        QVERIFY(c.heldIndex() >= 0 && c.heldIndex() <= c.lastIndex());
        // The canvas keeps the held picture both as a reference and as an index into the list.
        // Adding the indicator can shift places, so the two must still name the same entry; a
        // stale index would move another picture.
        QCOMPARE(c.pics()[size_t(c.heldIndex())], c.held());
    }

    void rebuiltBoardShowsTheMarkAgainSilently_data() {
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("controlOpen");
        QTest::addColumn<bool>("won");
        QTest::addColumn<bool>("newGame");
        QTest::addColumn<bool>("markedAfter");
        QTest::newRow("a marked game rebuilt shows its mark") << true << false << false << false << true;
        QTest::newRow("a marked finished game keeps its mark") << true << false << true << false << true;
        QTest::newRow("a new game while the control window is open is marked from its start")
            << true << true << false << true << true;
        QTest::newRow("a new game with the control window closed starts clean")
            << true << false << false << true << false;
        // An open control window marks a game by itself, but only one still in progress: this row
        // ends marked, while the next one, already won, does not.
        QTest::newRow("a game in progress rebuilt with the control window open becomes marked")
            << false << true << false << false << true;
        QTest::newRow("a finished unmarked game stays unmarked despite the control window")
            << false << true << true << false << false;
    }
    // The state is written straight into the fields and Initialisation then rebuilds the board. In
    // these rows the mark survives when the old one is kept without a new game, or when the
    // control window is open on an unfinished game.
    void rebuiltBoardShowsTheMarkAgainSilently() {
        QFETCH(bool, marked);
        QFETCH(bool, controlOpen);
        QFETCH(bool, won);
        QFETCH(bool, newGame);
        QFETCH(bool, markedAfter);
        GameFixture f;
        WinMain &w = f.w();
        f.newGame();
        w.JoueurAtriche = marked;
        w.Gagne = won;
        App::instance().WinCtrlOpen = controlOpen;
        w.Initialisation(newGame, 0);
        QCOMPARE(w.JoueurAtriche, markedAfter);
        const auto marks = indicators(f.canvas());
        QCOMPARE(marks.size(), qsizetype(markedAfter ? 1 : 0));
        // Only the buzzer is ruled out. Other sounds may be played during the rebuild without
        // failing this check.
        QVERIFY(!f.tp.sound->played.contains("Buzzer.wav"));
    }
};

QTEST_MAIN(TestCheat)
#include "test_cheat.moc"
