// The turn flow on the real main window with the virtual clock: validating and scoring a try,
// the key pegs shown one by one, the end of a game, erasing and copying rows, and the step
// dispatcher's own checks.
#include "turnflow_helpers.h"

#include "support/Pixels.h"
#include "support/wControleTestAccess.h"

#include "app/Resources.h"
#include "windows/wControle.h"

#include <QCursor>

using Game::Row;
using namespace tf;

namespace {
// The key pegs shown for row r, by slot.
Row column(WinMain &w, int r) {
    return Game::rowOf(w.EssaiReponse, r);
}
// Essai is indexed by position first and row second, so this gathers one entry from each position.
// A value of 0 or more is a colour, -1 an empty hole and -2 a position not in play.
Row rowOf(WinMain &w, int r) {
    return Game::rowOf(w.Essai, r);
}
// Prefix shared by most of the error reports compared below; the dispatcher's report of an unknown
// step has its own wording.
const QString kError = QStringLiteral("Error ! Please contact the authors.\n");
} // namespace

// The routines under test work as a chain: one sets ThrNo to the next step, arms the doEv timer
// and returns, and the timer then runs that step, which may arm another. Fncts::DrapMenu is the
// shared idle flag: false while a chain runs, true once the board is given back. Tests that call a
// routine directly must clear it first, as the buttons do, or the routine reports an error.
// runChain fires the steps on the virtual clock and returns each one with the wait before it.
class TestTurnFlow : public QObject {
    Q_OBJECT
private slots:
    void validationPlaysTheVerdictAndPauses_data();
    void validationPlaysTheVerdictAndPauses();
    void previewScoresSilently();
    void previewOfAFinishedGameScoresNothing();
    void testModeKeepsThePositionOrder();
    void inactiveCodeOnAnActiveHoleIsReportedAndPassedOver();
    void wholeTryFromValidationToTheNextRow_data();
    void wholeTryFromValidationToTheNextRow();
    void endOfGame_data();
    void endOfGame();
    void erasingAnEmptyRow();
    void erasingARowRemovesItsPegs();
    void finishedGameButtonsStartANewGame_data();
    void finishedGameButtonsStartANewGame();
    void copyRefusals_data();
    void copyRefusals();
    void copyReplacesEveryPegOfTheRow();
    void testModeBringsTheHoodAboveTheRow_data();
    void testModeBringsTheHoodAboveTheRow();
    void testModeLeavesTheOrderAfterAnEraseOfAnEmptyRow();
    void copiedPegsComeFromThePawnSet_data();
    void copiedPegsComeFromThePawnSet();
    void dispatcherRejectsUnknownSteps_data();
    void dispatcherRejectsUnknownSteps();
    void dispatcherFiringWhileIdleReportsAndRunsTheStep();
    void holdStepGivesTheBoardBackAfterOneSecond();
    void scoringRefusesARowOutsideTheBoard_data();
    void scoringRefusesARowOutsideTheBoard();
    void cursorAfterTheDisplay_data();
    void cursorAfterTheDisplay();
    void controlWindowPreview_data();
    void controlWindowPreview();
    void controlWindowLeftAloneWhenClosed();
    void routinesOfAChainReportTheIdleFlag_data();
    void routinesOfAChainReportTheIdleFlag();
    void colourWithoutItsPegPicture_data();
    void colourWithoutItsPegPicture();
    void copyWithAnUnknownPawnSet();
    void eraseStepOutsideTheRowEndsTheChain();
};

// Levels 0, 1 and 2 are beginner, normal and expert. The last row breaks the beginner rule on
// purpose: with effects off, even the warning sound must stay away.
void TestTurnFlow::validationPlaysTheVerdictAndPauses_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<Row>("trial");
    QTest::addColumn<bool>("sfx");
    QTest::addColumn<QString>("sound");
    QTest::newRow("different colours obey the beginner level") << 0 << four(3, 2, 1, 0) << true << "Glass.wav";
    QTest::newRow("a colour twice breaks the beginner level") << 0 << four(3, 3, 1, 0) << true << "RadioBeep_t.wav";
    QTest::newRow("an empty hole breaks the normal level") << 1 << four(3, -1, 1, 0) << true << "RadioBeep_t.wav";
    QTest::newRow("an empty hole is fine at the expert level") << 2 << four(3, -1, 1, 0) << true << "Glass.wav";
    QTest::newRow("sound effects off play nothing") << 0 << four(3, 3, 1, 0) << false << "";
}

// The checks come straight after the click, before a timer step has run, so they show what
// BtnValider does by itself. A broken level rule changes only the sound: the chain is armed in
// every row of the table.
void TestTurnFlow::validationPlaysTheVerdictAndPauses() {
    QFETCH(int, level);
    QFETCH(Row, trial);
    QFETCH(bool, sfx);
    QFETCH(QString, sound);
    GameFixture f;
    f.newGame(fourHoles(qint16(level), sfx));
    placeRow(f, 0, trial);

    f.w().BtnValider();
    // An empty expected name stands for no sound at all; QStringList{sound} would instead ask for
    // one sound with an empty name.
    QCOMPARE(f.tp.sound->played, sound.isEmpty() ? QStringList() : QStringList{sound});
    QCOMPARE(f.tp.clock->pauses, std::vector<int>{10});
    QVERIFY(!Fncts::DrapMenu);
    QVERIFY(!menusEnabled(f));
    QCOMPARE(f.w().ThrNo, qint16(Step::KeyPegSlot));
    // ThrPn1 carries the slot the first step will show. With four holes that is slot 2, because
    // slots 0 and 1 are not in play.
    QCOMPARE(f.w().ThrPn1, qint16(Game::firstSlot(4)));
    QVERIFY(doEv(f).isActive());
    QCOMPARE(doEv(f).period(), 10);
}

// A preview, with false as first argument, scores the row into EssaiReponse but draws no key peg,
// plays nothing, arms no timer and leaves the idle flag alone. Its return value tells whether the
// row obeys the level.
void TestTurnFlow::previewScoresSilently() {
    GameFixture f;
    f.newGame({.secret = six(1, 2, 3, 4, 5, 6)});
    // Against 1 2 3 4 5 6, the 2 and the 1 are swapped and give two whites, the first 3 is in
    // place and gives a black, and the second 3, the 0 and the empty hole give nothing. Sorted,
    // that is -1 -1 -1 0 0 1.
    placeRow(f, 0, six(2, 1, 3, 3, 0, -1));
    const auto before = f.canvas().pics();

    QVERIFY(!f.w().AffichageReponsA(false, true, false)); // an empty hole at the normal level
    QVERIFY(f.tp.sound->played.isEmpty());
    QCOMPARE(f.tp.clock->pauses, std::vector<int>{10});
    Row stored = column(f.w(), 0);
    // Sorted because only the number of each key peg is under test here, not the slot it was
    // stored in.
    std::sort(stored.begin(), stored.end());
    QCOMPARE(stored, (Row{-1, -1, -1, 0, 0, 1}));
    QCOMPARE(f.canvas().pics(), before); // no key peg on the board
    QVERIFY(!doEv(f).isActive());
    QVERIFY(Fncts::DrapMenu);

    // With the last hole filled the row is accepted, although 3 and 0 both appear twice: the
    // normal level refuses empty holes, not repeated colours.
    placeRow(f, 0, six(2, 1, 3, 3, 0, 0));
    QVERIFY(f.w().AffichageReponsA(false, true, false));
}

// Once Gagne or Perdu is set, a preview returns false and leaves the stored answer as it is.
void TestTurnFlow::previewOfAFinishedGameScoresNothing() {
    GameFixture f;
    f.newGame(fourHoles(Game::Debutant));
    placeRow(f, 0, four(0, 1, 2, 3));
    // Fills all six slots with 0 1 0 1 0 1. Scoring a four-hole row would put -2 in the first two,
    // so finding the pattern unchanged proves that no scoring took place.
    for (int i = 0; i < 6; ++i)
        f.w().EssaiReponse[i][0] = qint16(i % 2);
    f.w().Perdu = true;

    QVERIFY(!f.w().AffichageReponsA(false, true, false));
    QCOMPARE(column(f.w(), 0), (Row{0, 1, 0, 1, 0, 1}));
    QVERIFY(f.tp.clock->pauses.empty());
    QVERIFY(f.tp.sound->played.isEmpty());
}

// In test mode the key pegs stay in the order of the holes, so the stored row can be compared
// without sorting. With 0 1 2 3 to find, the 1 and the 0 are misplaced (0, 0), the 5 is absent
// (-1) and the 3 is in place (1), after two slots not in play (-2).
void TestTurnFlow::testModeKeepsThePositionOrder() {
    GameFixture f;
    f.newGame(fourHoles());
    placeRow(f, 0, four(1, 0, 5, 3));
    f.w().TricheTest = true;
    f.w().AffichageReponsA(false, true, false);
    QCOMPARE(column(f.w(), 0), (Row{-2, -2, 0, 0, -1, 1}));
}

void TestTurnFlow::inactiveCodeOnAnActiveHoleIsReportedAndPassedOver() {
    GameFixture f;
    WinMain &w = f.w();
    f.newGame({.secret = six(0, 1, 2, 3, 4, 5)});
    placeRow(f, 0, six(1, -2, 2, 3, 4, 5)); // a broken state, as a damaged saved game could give
    f.tp.dialogs->allowUnexpected = true;

    w.BtnValider();
    // The report names the position and the number of positions found in this state. Scoring goes
    // on with the other five: the 1 is misplaced and gives a white, and 2, 3, 4 and 5 are in place
    // and give four blacks.
    QCOMPARE(f.tp.dialogs->messages(), QStringList{kError + "AffichageReponse, Propose(1) = -2 and iNbre = 1 !"});
    QCOMPARE(f.tp.sound->beeps, 0);
    // The -2 is not taken for an empty hole, which would have brought the warning sound at this
    // level.
    QCOMPARE(f.tp.sound->played, QStringList{"Glass.wav"});
    Row stored = column(w, 0);
    QCOMPARE(stored[0], qint16(-2)); // counted as inactive, so shown first
    std::sort(stored.begin(), stored.end());
    QCOMPARE(stored, (Row{-2, 0, 1, 1, 1, 1}));
    QCOMPARE(w.ThrNo, qint16(Step::KeyPegSlot));
}

// In the first row 0 is in place and 2 is misplaced, which makes one black and one white. In the
// last, 0 1 2 are in place, 4 and 3 are swapped and 7 is absent, which makes three blacks and two
// whites.
void TestTurnFlow::wholeTryFromValidationToTheNextRow_data() {
    QTest::addColumn<int>("holes");
    QTest::addColumn<Row>("secret");
    QTest::addColumn<Row>("trial");
    QTest::addColumn<int>("blacks");
    QTest::addColumn<int>("whites");
    QTest::newRow("one black and one white on four holes") << 4 << four(0, 1, 2, 3) << four(0, 2, 4, 5) << 1 << 1;
    QTest::newRow("no key peg on six holes") << 6 << six(0, 1, 2, 3, 4, 5) << six(6, 7, 6, 7, 6, 7) << 0 << 0;
    QTest::newRow("five pegs on six holes") << 6 << six(0, 1, 2, 3, 4, 5) << six(0, 1, 2, 4, 3, 7) << 3 << 2;
}

// Follows one try that does not end the game from the click to the next row, and derives the
// expected waits, sounds and positions from the answer that scoring stored.
void TestTurnFlow::wholeTryFromValidationToTheNextRow() {
    QFETCH(int, holes);
    QFETCH(Row, secret);
    QFETCH(Row, trial);
    QFETCH(int, blacks);
    QFETCH(int, whites);
    GameFixture f;
    WinMain &w = f.w();
    f.newGame({.holes = qint16(holes), .level = Game::Expert, .secret = secret});
    placeRow(f, 0, trial);
    // The shape of the cursor at the end depends on where the mouse is, so it is put at a known
    // spot, where the open hand is expected.
    f.tp.desktop->mousePos = f.canvas().mapToGlobal(QPoint(100, 200));

    w.BtnValider();
    // The answer is complete as soon as BtnValider returns, and the steps only display it. It is
    // read before the chain runs because its slot order is not known in advance, and it is
    // compared again afterwards to show that no step altered it.
    const Row shown = column(w, 0);
    std::vector<qint64> zoneYs, overlayYs;
    std::vector<bool> idle;
    std::vector<bool> menus;
    // The callback sees the state a step leaves behind, which is why its last sample can already
    // find the board idle.
    const auto run = runChain(f, [&](const Firing &fi) {
        idle.push_back(Fncts::DrapMenu);
        menus.push_back(menusEnabled(f));
        if (fi.step == int(Step::DropZoneRise)) {
            zoneYs.push_back(picsWithId(f, PicId::DropZone).at(0)->y);
            overlayYs.push_back(picsWithId(f, PicId::CheckOverlay).at(0)->y);
        }
    });

    // The key pegs: one step per displayed slot, 280 ms after a peg, 10 ms after an empty slot.
    const int first = Game::firstSlot(holes);
    // A wait is chosen by the step before it, so the first 10 comes from the click and each slot
    // sets the wait of the next. If slots 2 to 5 held 1 0 -1 -1, the slot steps would wait 10,
    // 280, 280 and 10 ms. The wait after slot 5 belongs to RowShown, so the loop stops at slot 4.
    std::vector<qint64> expectedSlotWaits{10};
    for (int s = first; s < 5; ++s)
        expectedSlotWaits.push_back(shown[s] >= 0 ? 280 : 10);
    QCOMPARE(waitsOf(run, Step::KeyPegSlot), expectedSlotWaits);
    QCOMPARE(waitsOf(run, Step::RowShown), std::vector<qint64>{shown[5] >= 0 ? 280 : 10});
    QCOMPARE(waitsOf(run, Step::EndOfGameTest), std::vector<qint64>{10});
    QCOMPARE(waitsOf(run, Step::DropZoneRise), std::vector<qint64>(13, 10));
    QCOMPARE(waitsOf(run, Step::NextRow), std::vector<qint64>{10});
    // With four holes this is 4 + 1 + 1 + 13 + 1 = 20 steps, and with six holes 22.
    QCOMPARE(int(run.size()), (6 - first) + 1 + 1 + 13 + 1);
    QCOMPARE(run.back().step, int(Step::NextRow));

    // Sounds: the verdict, then one per key peg in slot order, then the slide.
    QStringList expectedSounds{QStringLiteral("Glass.wav")};
    // A black (1) and a white (0) have different sounds and an empty slot has none. Two key pegs
    // are at least 280 ms apart, so the sound guard drops none of them.
    for (int s = first; s < 6; ++s)
        if (shown[s] >= 0)
            expectedSounds << (shown[s] == 1 ? QStringLiteral("Enterprise_4.wav") : QStringLiteral("Enterprise_3.wav"));
    expectedSounds << QStringLiteral("WindUp.wav");
    QCOMPARE(f.tp.sound->played, expectedSounds);

    // Key pegs on the board, at their slots of row 0.
    const auto keys = picsWithId(f, PicId::KeyPeg);
    QCOMPARE(int(keys.size()), blacks + whites);
    // The index k moves on only when a slot holds a key peg, so the pictures on the board are
    // matched with the occupied slots in slot order.
    for (int s = first, k = 0; s < 6; ++s) {
        if (shown[s] < 0)
            continue;
        QCOMPARE(keys[k]->x, qint64(keySlotX(s)));
        QCOMPARE(keys[k]->y, qint64(keySlotY(s, 0)));
        ++k;
    }
    QCOMPARE(column(w, 0), shown);

    // The drop zone climbs one row by 2 pixels; the idle flag comes back only at the end.
    std::vector<qint64> ys;
    // Both ends are included: the first sample still shows the zone at row 0, so 13 firings make
    // 12 moves of 2 pixels.
    for (int y = rowY(0); y >= rowY(1); y -= 2)
        ys.push_back(y);
    QCOMPARE(zoneYs, ys);
    QCOMPARE(overlayYs, ys);
    QCOMPARE(w.NoCoup, qint16(1));
    QVERIFY(!w.Gagne && !w.Perdu);
    // One true sample in all, together with a true last sample, means that the flag was down after
    // every earlier step. The same pair of checks covers the menus.
    QCOMPARE(std::count(idle.begin(), idle.end(), true), 1);
    QVERIFY(idle.back());
    QCOMPARE(std::count(menus.begin(), menus.end(), true), 1);
    QVERIFY(menus.back());
    QCOMPARE(f.canvas().cursor().shape(), Qt::OpenHandCursor);
}

// An end sound brings a wait of 2000 ms before the end-of-game test. Without one the wait is 10
// ms, either because effects are off or because the player gave up, which plays no end sound even
// with effects on.
void TestTurnFlow::endOfGame_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<bool>("giveUp");
    QTest::addColumn<bool>("sfx");
    QTest::addColumn<QString>("endSound");
    QTest::addColumn<int>("waitBeforeStep3");
    QTest::addColumn<bool>("won");
    QTest::addColumn<int>("shakes");
    QTest::newRow("won on row 3") << 3 << true << false << true << "Bravo.wav" << 2000 << true << 0;
    QTest::newRow("won on the last row is still won")
        << 15 << true << false << true << "Bravo.wav" << 2000 << true << 0;
    QTest::newRow("a miss on the last row loses")
        << 15 << false << false << true << "Aaah_decuC.wav" << 2000 << false << 48;
    QTest::newRow("won without sound waits 10 ms") << 7 << true << false << false << "" << 10 << true << 0;
    QTest::newRow("lost without sound waits 10 ms") << 15 << false << false << false << "" << 10 << false << 48;
    QTest::newRow("giving up an all-black row loses") << 5 << true << true << true << "" << 10 << false << 48;
}

// Takes a won, lost or abandoned game through the raising of the hood to the idle board. The table
// gives 48 shakes for a loss and 0 for a win.
void TestTurnFlow::endOfGame() {
    QFETCH(int, row);
    QFETCH(bool, hit);
    QFETCH(bool, giveUp);
    QFETCH(bool, sfx);
    QFETCH(QString, endSound);
    QFETCH(int, waitBeforeStep3);
    QFETCH(bool, won);
    QFETCH(int, shakes);
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles(Game::Normal, sfx));
    gotoRow(f, row);
    // The first row of colours is the code to find. The second is the same code reversed, so every
    // colour is present but none is in place, and the row cannot win.
    placeRow(f, row, hit ? four(0, 1, 2, 3) : four(3, 2, 1, 0));
    // Taken before the chain runs because the picture's id is PicId::Fixed at the end; the
    // reference still leads to it then.
    const DragPicRef theHood = hood(f);
    QVERIFY(theHood);

    // Giving up does not pass through BtnValider, so the idle flag has to be cleared here. The
    // third argument makes the game lost even when the row holds the right code.
    if (giveUp) {
        Fncts::DrapMenu = false;
        w.AffichageReponsA(true, false, true);
    } else {
        w.BtnValider();
    }
    std::vector<qint64> shakeXs;
    const auto run = runChain(f, [&](const Firing &fi) {
        if (fi.step == int(Step::HoodShake) && shakes)
            shakeXs.push_back(theHood->x);
    });

    QCOMPARE(waitsOf(run, Step::EndOfGameTest), std::vector<qint64>{waitBeforeStep3});
    QCOMPARE(w.Gagne, won);
    QCOMPARE(w.Perdu, !won);
    QCOMPARE(w.NoCoup, qint16(row));
    // NoCoup stays on the row that ended the game instead of moving to the next, and DebCoup is
    // brought to the same row.
    QCOMPARE(w.DebCoup, w.NoCoup);
    const QStringList ends = f.tp.sound->played.filter(QRegularExpression("^(Bravo|Aaah_decuC)"));
    QCOMPARE(ends, endSound.isEmpty() ? QStringList() : QStringList{endSound});
    if (!sfx)
        QVERIFY(f.tp.sound->played.isEmpty());

    // The hood sequence: 300 ms, the shake when lost, the raise, 600 ms open, the lock.
    QCOMPARE(waitsOf(run, Step::HoodShake).front(), qint64(300));
    // The step fires once even for a win, where it shakes nothing and only leads on to the raise.
    // This is why 0 shakes is counted as one firing.
    QCOMPARE(countStep(run, Step::HoodShake), shakes ? shakes : 1);
    if (shakes) {
        // The shake swings 2 pixels to either side and has to end exactly at HoodX: an offset left
        // over would stay on the board, since the raise only changes the height.
        QCOMPARE(*std::min_element(shakeXs.begin(), shakeXs.end()), qint64(HoodX - 2));
        QCOMPARE(*std::max_element(shakeXs.begin(), shakeXs.end()), qint64(HoodX + 2));
        QCOMPARE(shakeXs.back(), qint64(HoodX));
        // The shake has one sound for all its 48 steps, not one per step.
        QCOMPARE(played(f, "Good_Bad").size(), sfx ? 1 : 0);
    } else {
        QVERIFY(played(f, "Good_Bad").isEmpty());
    }
    // The first step of the raise waits 200 ms after a shake but only 10 ms when there was none.
    QCOMPARE(waitsOf(run, Step::HoodRise).front(), qint64(shakes ? 200 : 10));
    QCOMPARE(countStep(run, Step::HoodRise), 21);
    QCOMPARE(waitsOf(run, Step::HoodLower), std::vector<qint64>{600});
    QCOMPARE(theHood->x, qint64(HoodX));
    QCOMPARE(theHood->y, qint64(HoodOpenY));
    QCOMPARE(theHood->id, PicId::Fixed);
    // With no row left to play, the drop zone and its overlay are taken off the board before it is
    // given back.
    QVERIFY(picsWithId(f, PicId::DropZone).empty());
    QVERIFY(picsWithId(f, PicId::CheckOverlay).empty());
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(menusEnabled(f));
    QVERIFY(!doEv(f).isActive());
}

// An erase visits all six positions, even with four holes in play, and one more step closes it: 7
// firings, each after 50 ms. As no peg was removed, the closing sound is the refusal and no
// preview is scored.
void TestTurnFlow::erasingAnEmptyRow() {
    GameFixture f;
    f.newGame(fourHoles());
    gotoRow(f, 2);
    const auto before = f.canvas().pics();

    f.w().BtnEffacer();
    QVERIFY(!Fncts::DrapMenu);
    const auto run = runChain(f);
    QCOMPARE(int(run.size()), 7);
    QCOMPARE(countStep(run, Step::EraseOne), 6);
    QCOMPARE(run.back().step, int(Step::EraseEnd));
    for (const Firing &fi : run)
        QCOMPARE(fi.waitMs, qint64(50));
    QCOMPARE(f.tp.sound->played, QStringList{"Pouet.wav"});
    QVERIFY(f.tp.clock->pauses.empty()); // no preview
    QCOMPARE(f.canvas().pics(), before);
    QCOMPARE(rowOf(f.w(), 2), four(-1, -1, -1, -1));
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(menusEnabled(f));
}

void TestTurnFlow::erasingARowRemovesItsPegs() {
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles());
    gotoRow(f, 1);
    placeRow(f, 0, four(5, 5, 5, 5));
    // Positions 1, 3 and 4 receive pegs and position 2 stays empty, so three pictures have to go.
    // Row 0 is filled as well, to show that the erase keeps to the current row.
    placeRow(f, 1, four(2, -1, 4, 1));
    // Set so that the test can tell that an erase leaves the checks on the positions alone.
    w.CasesChecked[2] = true;
    const DragPicRef keep = pegAt(f, 1, 0);
    const qsizetype count = qsizetype(f.canvas().pics().size());

    w.BtnEffacer();
    runChain(f);
    QCOMPARE(rowOf(w, 1), four(-1, -1, -1, -1));
    QVERIFY(!pegAt(f, 1, 1) && !pegAt(f, 3, 1) && !pegAt(f, 4, 1));
    QCOMPARE(qsizetype(f.canvas().pics().size()), count - 3);
    // Compares the picture itself, not just its colour: the peg of the other row must not be
    // replaced by an equal one.
    QCOMPARE(pegAt(f, 1, 0), keep);
    QCOMPARE(rowOf(w, 0), four(5, 5, 5, 5));
    QVERIFY(w.CasesChecked[2]);
    // Erase steps come 50 ms (3 ticks) apart and the sound guard drops a sound within 5 ticks of
    // the last one played: positions 1 and 3 are heard, position 4 (3 ticks after 3) is not.
    QCOMPARE(played(f, "Whit").size(), 2);
    QVERIFY(played(f, "Pouet").isEmpty());
    QCOMPARE(f.tp.clock->pauses, std::vector<int>{10}); // the preview of the empty row
    QVERIFY(Fncts::DrapMenu);
}

void TestTurnFlow::finishedGameButtonsStartANewGame_data() {
    QTest::addColumn<bool>("okButton");
    QTest::addColumn<bool>("wonGame");
    QTest::newRow("OK on a won game") << true << true;
    QTest::newRow("OK on a lost game") << true << false;
    QTest::newRow("erase on a won game") << false << true;
    QTest::newRow("erase on a lost game") << false << false;
}

// On a finished game both buttons do the same thing: instead of validating or erasing, they set up
// a new board and start the sideways shake of the hood.
void TestTurnFlow::finishedGameButtonsStartANewGame() {
    QFETCH(bool, okButton);
    QFETCH(bool, wonGame);
    GameFixture f;
    WinMain &w = f.w();
    f.newGame({.secret = six(0, 1, 2, 3, 4, 5)});
    gotoRow(f, 6);
    placeRow(f, 6, six(0, 1, 2, 3, 4, 5));
    (wonGame ? w.Gagne : w.Perdu) = true;
    // Raised beforehand so that its return to false can be seen to come from the new game.
    w.DrapCopyCheck = true;

    okButton ? w.BtnValider() : w.BtnEffacer();
    QVERIFY(!w.Gagne && !w.Perdu);
    QCOMPARE(w.NoCoup, qint16(0));
    QCOMPARE(w.DebCoup, qint16(0));
    QVERIFY(!w.DrapCopyCheck);
    // The new game keeps the number of holes of the old one.
    QCOMPARE(w.NbTrous, qint16(6));
    QCOMPARE(rowOf(w, 6), six(-1, -1, -1, -1, -1, -1));
    QVERIFY(!Fncts::DrapMenu);
    // Looked up after the click, so that it is the hood of the new board whose movement is
    // followed.
    const DragPicRef theHood = hood(f);
    QVERIFY(theHood);

    std::vector<qint64> xs;
    const auto run = runChain(f, [&](const Firing &) { xs.push_back(theHood->x); });
    QCOMPARE(countStep(run, Step::SidewaysShake), 20);
    QCOMPARE(int(run.size()), 20);
    QCOMPARE(run.front().waitMs, qint64(10));
    // The first step waits 10 ms and the other 19 wait 20 ms.
    QCOMPARE(waitsOf(run, Step::SidewaysShake), [] {
        std::vector<qint64> v(20, 20);
        v[0] = 10;
        return v;
    }());
    // One swing takes four steps: left, centre, right, centre. Twenty steps make five whole
    // swings, so the hood ends at HoodX.
    QCOMPARE((std::vector<qint64>(xs.begin(), xs.begin() + 4)),
             (std::vector<qint64>{HoodX - 2, HoodX, HoodX + 2, HoodX}));
    QCOMPARE(theHood->x, qint64(HoodX));
    QCOMPARE(theHood->y, qint64(HoodClosedY));
    QCOMPARE(played(f, "Beep3").size(), 1);
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(menusEnabled(f));
}

// A copy is refused on the first row, on a finished game and after a row with nothing in it. The
// last column counts the 10 ms pause of a preview: it appears when one is asked for, except on a
// finished game, where nothing is scored.
void TestTurnFlow::copyRefusals_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("finished"); // 0 playing, 1 won, 2 lost
    QTest::addColumn<Row>("previous");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<int>("previewPauses");
    QTest::newRow("on the first row") << 0 << 0 << four(-1, -1, -1, -1) << false << 0;
    QTest::newRow("on the first row, the preview asked") << 0 << 0 << four(-1, -1, -1, -1) << true << 1;
    QTest::newRow("on a won game") << 3 << 1 << four(1, 2, 3, 4) << false << 0;
    QTest::newRow("on a lost game, the preview asked") << 3 << 2 << four(1, 2, 3, 4) << true << 0;
    QTest::newRow("after a row of empty holes") << 3 << 0 << four(-1, -1, -1, -1) << false << 0;
    QTest::newRow("after a row of empty holes, the preview asked") << 3 << 0 << four(-1, -1, -1, -1) << true << 1;
}

// A refusal leaves both the pictures and the colours of the row untouched, plays the refusal sound
// and gives the board back at once, with no timer left running.
void TestTurnFlow::copyRefusals() {
    QFETCH(int, row);
    QFETCH(int, finished);
    QFETCH(Row, previous);
    QFETCH(bool, refresh);
    QFETCH(int, previewPauses);
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles(Game::Expert));
    gotoRow(f, row);
    // Row 0 has no row before it, so the table's previous colours are not used there.
    if (row > 0)
        placeRow(f, row - 1, previous);
    placeRow(f, row, four(5, -1, 5, -1));
    w.Gagne = finished == 1;
    w.Perdu = finished == 2;
    const auto before = f.canvas().pics();
    // The copy expects its caller to have taken the board already; the refusal then has to raise
    // the flag again, which is checked below.
    Fncts::DrapMenu = false;

    w.CopieEssai(refresh);
    QCOMPARE(f.tp.sound->played, QStringList{"Pouet.wav"});
    QCOMPARE(f.canvas().pics(), before);
    QCOMPARE(rowOf(w, row), four(5, -1, 5, -1));
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(menusEnabled(f));
    QVERIFY(!doEv(f).isActive());
    QCOMPARE(int(f.tp.clock->pauses.size()), previewPauses);
}

// The copy takes the colours of row 0 into row 1. Position 1 has the same colour before and after,
// position 2 changes from 4 to 1, position 3 is emptied and position 4 changes from 4 to 3.
void TestTurnFlow::copyReplacesEveryPegOfTheRow() {
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles(Game::Expert));
    gotoRow(f, 1);
    placeRow(f, 0, four(4, 1, -1, 3));
    placeRow(f, 1, four(4, 4, 4, 4));
    w.CasesChecked[1] = true;
    const DragPicRef old1 = pegAt(f, 1, 1);
    const DragPicRef old3 = pegAt(f, 3, 1);
    Fncts::DrapMenu = false;

    w.CopieEssai(false);
    QCOMPARE(f.tp.sound->played, QStringList{"Diapo.wav"});
    QCOMPARE(rowOf(w, 1), four(4, 1, -1, 3));
    QVERIFY(pegAt(f, 1, 1) && pegAt(f, 1, 1) != old1); // same colour, yet a new peg
    QCOMPARE(pegAt(f, 1, 1)->id, qint64(4));
    QCOMPARE(pegAt(f, 2, 1)->id, qint64(1));
    QVERIFY(!pegAt(f, 3, 1)); // emptied like the row it copies
    // The old peg must be gone from the canvas list as well; being absent from its position would
    // not rule out a picture left elsewhere.
    QVERIFY(std::find(f.canvas().pics().begin(), f.canvas().pics().end(), old3) == f.canvas().pics().end());
    QCOMPARE(pegAt(f, 4, 1)->id, qint64(3));
    QVERIFY(!pegAt(f, 0, 1) && !pegAt(f, 5, 1));
    QVERIFY(w.CasesChecked[1]);
    // The pause appears even though no refresh was asked for, unlike in a refused copy.
    QCOMPARE(f.tp.clock->pauses, std::vector<int>{10});
    QCOMPARE(w.NoCoup, qint16(1));

    // One second of hold, then the board is given back.
    QVERIFY(!Fncts::DrapMenu);
    // A copy arms a single Hold step, so the board stays taken for 1000 ms and is idle once that
    // step has run.
    const auto run = runChain(f);
    QCOMPARE(int(run.size()), 1);
    QCOMPARE(run[0].step, int(Step::Hold));
    QCOMPARE(run[0].waitMs, qint64(1000));
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(menusEnabled(f));
}

void TestTurnFlow::testModeBringsTheHoodAboveTheRow_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("after an erase that removed pegs") << "erase";
    QTest::newRow("after a copy") << "copy";
}

// In test mode the hood stays where it was dropped, over the rows: it is drawn above the pegs
// that an erase or a copy leaves there.
void TestTurnFlow::testModeBringsTheHoodAboveTheRow() {
    QFETCH(QString, action);
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles(Game::Expert));
    gotoRow(f, 1);
    placeRow(f, 0, four(4, 1, -1, 3));
    placeRow(f, 1, four(2, -1, 2, -1));
    w.TricheTest = true;
    // Puts the hood over the row about to change, where new or remaining pictures could cover it.
    hood(f)->y = rowY(1);
    // Another picture was taken last, so the hood is not the last entry to begin with.
    DragCanvas &c = f.canvas();
    c.BringToFront(c.PicIDNo(5));
    QVERIFY(c.pics().back()->id != PicId::Hood);

    if (action == "erase") {
        w.BtnEffacer();
    } else {
        // Only the copy needs this: BtnEffacer clears the flag itself.
        Fncts::DrapMenu = false;
        w.CopieEssai(false);
    }
    runChain(f);
    QVERIFY(Fncts::DrapMenu);
    // The last entry of the list is the picture drawn on top. The height is checked too, because
    // the hood must come forward without moving away from where it was left.
    QCOMPARE(c.pics().back()->id, qint64(PicId::Hood));
    QCOMPARE(c.pics().back()->y, qint64(rowY(1)));
    QVERIFY(f.tp.dialogs->shown.empty());
}

// The counterpart of the test above: when no peg was removed there is nothing to cover the hood,
// so the order of the pictures must stay exactly as it was.
void TestTurnFlow::testModeLeavesTheOrderAfterAnEraseOfAnEmptyRow() {
    GameFixture f;
    f.newGame(fourHoles());
    gotoRow(f, 2);
    f.w().TricheTest = true;
    const auto before = f.canvas().pics();
    f.w().BtnEffacer();
    runChain(f);
    QCOMPARE(f.canvas().pics(), before);
}

// Pawn sets count from 0, so set 2 uses Pions3 and set 3 uses Pions4. The masks do not follow the
// sheets one by one: set 2 still takes the first mask.
void TestTurnFlow::copiedPegsComeFromThePawnSet_data() {
    QTest::addColumn<int>("pawnSet");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("mask");
    QTest::newRow("pawn set 2 cuts from the third sheet with the first mask") << 2 << "Pions3"
                                                                              << "PionMasque1";
    QTest::newRow("pawn set 3 cuts from the fourth sheet with the second mask") << 3 << "Pions4"
                                                                                << "PionMasque2";
}

void TestTurnFlow::copiedPegsComeFromThePawnSet() {
    QFETCH(int, pawnSet);
    QFETCH(QString, sheet);
    QFETCH(QString, mask);
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles(Game::Expert));
    w.NoTypPawn = qint16(pawnSet);
    gotoRow(f, 1);
    placeRow(f, 0, four(5, -1, -1, -1));
    Fncts::DrapMenu = false;
    w.CopieEssai(false);

    // Both files are converted to RGB32 because two QImages are equal only when their formats
    // match as well as their pixels.
    const QImage sheetImg =
        QImage(QStringLiteral(TESSARIN_RESOURCES_DIR "/%1.png").arg(sheet)).convertToFormat(QImage::Format_RGB32);
    const QImage maskImg =
        QImage(QStringLiteral(TESSARIN_RESOURCES_DIR "/%1.png").arg(mask)).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!sheetImg.isNull() && !maskImg.isNull(), "the artwork is generated into resources/");
    const DragPicRef peg = pegAt(f, 1, 1);
    QVERIFY(peg);
    // Colours sit 24 pixels apart on the sheet, and a peg is the 22 by 22 inside of its cell.
    // Colour 5 therefore starts at x = 24 * 5 + 1 = 121. The mask has one cell for all colours, so
    // it is cut at (1, 1).
    QCOMPARE(peg->image->image(), sheetImg.copy(24 * 5 + 1, 1, 22, 22));
    QCOMPARE(peg->image->maskConst(), maskImg.copy(1, 1, 22, 22));
}

// The valid steps run from KeyPegSlot, 1, to Hold, 13; the table takes the number just outside
// each end.
void TestTurnFlow::dispatcherRejectsUnknownSteps_data() {
    QTest::addColumn<int>("step");
    QTest::newRow("step 0") << int(Step::KeyPegSlot) - 1;
    QTest::newRow("step 14") << int(Step::Hold) + 1;
}

void TestTurnFlow::dispatcherRejectsUnknownSteps() {
    QFETCH(int, step);
    GameFixture f;
    f.newGame(fourHoles());
    f.tp.dialogs->allowUnexpected = true;
    Fncts::DrapMenu = false;
    f.w().ThrNo = qint16(step);
    doEv(f).start();
    // Running until idle also shows that the bad step does not arm the timer again, which would
    // repeat the report.
    f.tp.clock->runUntilIdle();
    QCOMPARE(f.tp.dialogs->messages(),
             QStringList{
                 QStringLiteral("Error ! Please contact the authors, TimerDoEv\nThrNo %1 , Which Case ?").arg(step)});
    QCOMPARE(f.tp.sound->beeps, 0);
    QVERIFY(!doEv(f).isActive());
    // Unlike a step that fails inside its own routine, an unknown step does not give the board
    // back.
    QVERIFY(!Fncts::DrapMenu);
}

// Firing while the board is idle is reported, but the step is still carried out. Position 1 of row
// 2 holds colour 1, and the erase step leaves -1 there.
void TestTurnFlow::dispatcherFiringWhileIdleReportsAndRunsTheStep() {
    GameFixture f;
    f.newGame(fourHoles());
    gotoRow(f, 2);
    placeRow(f, 2, four(1, 1, 1, 1));
    f.tp.dialogs->allowUnexpected = true;
    f.w().ThrNo = qint16(Step::EraseOne);
    f.w().ThrPn1 = 1;
    doEv(f).setPeriod(50);
    doEv(f).start();
    // Fires once only, since the erase step would go on to the following positions.
    f.tp.clock->fireNext();
    QCOMPARE(f.tp.dialogs->messages(), QStringList{kError + "TimerDoEv, DrapMenu should be False !"});
    // The beep has to come before any sound of the step itself, so the check is made before the
    // step runs.
    QCOMPARE(f.tp.sound->events.first(), QStringLiteral("beep"));
    QCOMPARE(f.w().Essai[1][2], qint16(-1)); // the step ran all the same
    QVERIFY(Fncts::DrapMenu);
}

void TestTurnFlow::holdStepGivesTheBoardBackAfterOneSecond() {
    GameFixture f;
    f.newGame(fourHoles());
    const auto before = f.canvas().pics();
    Fncts::DrapMenu = false;
    // The menus are brought in line with the flag by this call; clearing the flag alone would not
    // show that the Hold step enables them again.
    f.w().EnableMenuBoutons();
    f.w().ThrNo = qint16(Step::Hold);
    doEv(f).setPeriod(1000);
    doEv(f).start();
    // Stops one millisecond short, then adds the last one, so the test pins the hold to exactly
    // 1000 ms.
    f.tp.clock->advance(999);
    QVERIFY(!Fncts::DrapMenu);
    QVERIFY(!menusEnabled(f));
    f.tp.clock->advance(1);
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(menusEnabled(f));
    QCOMPARE(f.canvas().pics(), before);
    QVERIFY(!doEv(f).isActive());
}

// The board has rows 0 to 15, so 16 and -1 are the nearest numbers outside it.
void TestTurnFlow::scoringRefusesARowOutsideTheBoard_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("validate");
    QTest::newRow("a preview on row 16") << 16 << false;
    QTest::newRow("a validation on row 16") << 16 << true;
    QTest::newRow("a validation on row -1") << -1 << true;
}

void TestTurnFlow::scoringRefusesARowOutsideTheBoard() {
    QFETCH(int, row);
    QFETCH(bool, validate);
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles());
    f.tp.dialogs->allowUnexpected = true;
    // A copy taken beforehand, to show that an index out of range wrote nothing into any row.
    const auto answers = w.EssaiReponse;
    w.NoCoup = qint16(row);
    // Only a validation starts with the board taken. A preview runs on an idle board, so in both
    // cases the flag must be up at the end.
    if (validate)
        Fncts::DrapMenu = false;

    QVERIFY(!w.AffichageReponsA(validate, true, false));
    QCOMPARE(f.tp.dialogs->messageCount(), 1);
    QVERIFY(f.tp.dialogs->messages().first().startsWith(kError + "AffichageReponsA, NoCoup = "));
    QVERIFY(w.EssaiReponse == answers);
    QVERIFY(!w.Gagne);
    QVERIFY(f.tp.sound->played.isEmpty());
    QVERIFY(!doEv(f).isActive());
    QVERIFY(Fncts::DrapMenu); // a refused validation gives the board back
}

// The first two points share the height OkY and differ only in x, so the height alone cannot
// decide the shape.
void TestTurnFlow::cursorAfterTheDisplay_data() {
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<int>("shape");
    QTest::newRow("over the OK button") << QPoint(OkX, OkY) << int(Qt::PointingHandCursor);
    QTest::newRow("over the rows") << QPoint(100, OkY) << int(Qt::OpenHandCursor);
    QTest::newRow("over the pick area") << QPoint(PickMiddleX, 300) << int(Qt::OpenHandCursor);
}

void TestTurnFlow::cursorAfterTheDisplay() {
    QFETCH(QPoint, mouse);
    QFETCH(int, shape);
    GameFixture f;
    f.newGame(fourHoles());
    // The arrow is neither of the expected shapes, so a call that left the cursor alone would fail
    // in every row.
    f.canvas().setCursor(Qt::ArrowCursor);
    f.tp.desktop->mousePos = f.canvas().mapToGlobal(mouse);
    f.w().AffichageReponsA(false, true, false);
    QCOMPARE(int(f.canvas().cursor().shape()), shape);
}

namespace {
QImage resource(const QString &name) {
    // QImage gives a null image when the file cannot be read, so callers test isNull before they
    // trust a pixel.
    return QImage(QStringLiteral(TESSARIN_RESOURCES_DIR "/%1.png").arg(name)).convertToFormat(QImage::Format_RGB32);
}
// The control window's preview pixel at (x, y), without its alpha.
QRgb previewPixel(int x, int y) {
    // The window must already exist, as existing() is dereferenced without a test. Setting the
    // alpha bits lets the pixel be compared with colours from qRgb, which are opaque.
    return wControleTestAccess::picture(*wControle::existing()).pixel(x, y) | 0xFF000000u;
}
// A resource pixel laid over the grey background through its mask (black opaque, white clear).
QRgb overGrey(const QImage &img, int x, int y, const QImage &mask, int mx, int my) {
    const QRgb m = mask.pixel(mx, my);
    // The opacity is 255 less the mean of the mask's channels. A mask of 128 gives 127, so a
    // channel of 255 over the grey of 153 becomes (255 * 127 + 153 * 128) / 255 = 203.
    const int alpha = 255 - (qRed(m) + qGreen(m) + qBlue(m)) / 3;
    const QRgb c = img.pixel(x, y);
    auto mix = [alpha](int v) { return (v * alpha + 153 * (255 - alpha)) / 255; };
    return qRgb(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c)));
}
} // namespace

void TestTurnFlow::controlWindowPreview_data() {
    QTest::addColumn<bool>("setUp");  // the preview that ends a board set-up, else a direct call
    QTest::addColumn<bool>("seeRow"); // what the call asks (a set-up asks for the row unless over)
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("pawnSet");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("mask");
    QTest::newRow("the row and its key pegs") << false << true << false << 0 << "Pions1"
                                              << "PionMasque1";
    QTest::newRow("empty holes when the row is not to be seen") << false << false << false << 0 << "Pions1"
                                                                << "PionMasque1";
    QTest::newRow("a finished game shows its stored key pegs") << false << true << true << 0 << "Pions1"
                                                               << "PionMasque1";
    QTest::newRow("pegs of pawn set 2 from the third sheet") << false << true << false << 2 << "Pions3"
                                                             << "PionMasque1";
    QTest::newRow("pegs of pawn set 3 from the fourth sheet") << false << true << false << 3 << "Pions4"
                                                              << "PionMasque2";
    QTest::newRow("a board set-up ends with the preview of the row") << true << true << false << 0 << "Pions1"
                                                                     << "PionMasque1";
    QTest::newRow("a board set-up of a finished game ends with empty holes") << true << false << true << 0 << "Pions1"
                                                                             << "PionMasque1";
}

// Draws the preview once and samples the centre of each key slot and each position, comparing them
// with colours computed from the artwork. With four holes, key slots 0 and 1 and positions 0 and 5
// must stay plain grey.
void TestTurnFlow::controlWindowPreview() {
    QFETCH(bool, setUp);
    QFETCH(bool, seeRow);
    QFETCH(bool, finished);
    QFETCH(int, pawnSet);
    QFETCH(QString, sheet);
    QFETCH(QString, mask);
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles(Game::Expert));
    w.NoTypPawn = qint16(pawnSet);
    placeRow(f, 0, four(0, 2, -1, 5));
    // The preview is only drawn while this flag is up, so it is set together with creating the
    // window.
    App::instance().WinCtrlOpen = true;
    wControle::instance();
    QVERIFY(wControle::existing());
    // From here a finished game is not scored again, so the answer written below is the one that
    // the preview has to show.
    w.Perdu = finished;
    if (finished)
        for (int i = 0; i < 6; ++i)
            w.EssaiReponse[i][0] = Row{-2, -2, 1, 0, -1, 1}[i];
    // Red is not a colour expected at any sampled point, so a spot that was not redrawn stands
    // out.
    wControleTestAccess::picture(*wControle::existing()).fill(Qt::red);

    if (setUp)
        w.Initialisation(false, 0);
    else
        w.AffichageReponsA(false, seeRow, false);
    // Read after the call, because in a running game the scoring has just decided which slot holds
    // which key peg.
    const Row keys = column(w, 0);
    if (finished)
        QCOMPARE(keys, (Row{-2, -2, 1, 0, -1, 1}));

    const QImage fiches = resource("Fiches"), fichesMask = resource("FicheMasque");
    const QImage keyHole = resource("TrouFiche"), keyHoleMask = resource("TrouFicheMasque");
    const QImage pegs = resource(sheet), pegMask = resource(mask);
    const QImage rowHole = resource("TrouPion"), rowHoleMask = resource("TrouPionMasque");
    QVERIFY(!fiches.isNull() && !keyHole.isNull() && !pegs.isNull() && !rowHole.isNull());
    const QRgb grey = qRgb(153, 153, 153);
    for (int s = 0; s < 6; ++s) {
        // Key slots go down in pairs, then across, 10 pixels apart: slot 2 is sampled at (16, 6),
        // slot 3 at (16, 16) and slot 4 at (26, 6).
        const int x = 10 * (s / 2) + 6, y = (s % 2 ? 10 : 0) + 6;
        // The key pegs lie 12 pixels apart on their sheet, the white (0) sampled at x = 6 and the
        // black (1) at x = 18. A slot with no key peg shows its hole, as does any slot in play
        // when the row is not to be seen.
        const QRgb expected = s < 2                      ? grey
                              : (seeRow && keys[s] >= 0) ? overGrey(fiches, 12 * keys[s] + 6, 6, fichesMask, 6, 6)
                                                         : overGrey(keyHole, 6, 6, keyHoleMask, 6, 6);
        QVERIFY2(near(previewPixel(x, y), expected), qPrintable(QStringLiteral("key slot %1").arg(s)));
    }
    for (int p = 0; p < 6; ++p) {
        const int c = w.Essai[p][0];
        // Colours lie 24 pixels apart on the sheet, so colour 2 is sampled at x = 24 * 2 + 12 =
        // 60. In the preview the positions are 22 pixels apart, which puts position 1 at x = 73.
        const QRgb expected = (p == 0 || p == 5)   ? grey
                              : (seeRow && c >= 0) ? overGrey(pegs, 24 * c + 12, 12, pegMask, 12, 12)
                                                   : overGrey(rowHole, 11, 11, rowHoleMask, 11, 11);
        QVERIFY2(near(previewPixel(22 * p + 51, 11), expected), qPrintable(QStringLiteral("position %1").arg(p)));
    }
    // The cases above are told apart: holes from pegs, white from black, one colour from another.
    QVERIFY(!near(overGrey(keyHole, 6, 6, keyHoleMask, 6, 6), overGrey(fiches, 18, 6, fichesMask, 6, 6)));
    QVERIFY(!near(overGrey(rowHole, 11, 11, rowHoleMask, 11, 11), overGrey(pegs, 12, 12, pegMask, 12, 12)));
    QVERIFY(fiches.pixel(6, 6) != fiches.pixel(18, 6));
    QVERIFY(pegs.pixel(12, 12) != pegs.pixel(24 * 2 + 12, 12));
}

void TestTurnFlow::controlWindowLeftAloneWhenClosed() {
    GameFixture f;
    f.newGame(fourHoles(Game::Expert));
    placeRow(f, 0, four(0, 2, -1, 5));
    App::instance().WinCtrlOpen = true;
    wControle::instance();
    // The window object still exists after this; the flag alone must keep the preview, the
    // validation and the whole chain from drawing in it.
    App::instance().WinCtrlOpen = false;
    wControleTestAccess::picture(*wControle::existing()).fill(Qt::red);
    const QImage before = wControleTestAccess::picture(*wControle::existing());

    f.w().AffichageReponsA(false, true, false);
    f.w().BtnValider();
    runChain(f);
    QCOMPARE(wControleTestAccess::picture(*wControle::existing()), before);
}

// The copy is the one routine here that arms nothing: the game is on its first row, so the copy is
// refused and ends the chain.
void TestTurnFlow::routinesOfAChainReportTheIdleFlag_data() {
    QTest::addColumn<int>("routine");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<int>("armed"); // the step armed afterwards, 0 when the chain was ended
    QTest::newRow("validation") << 0 << "AffichageReponsA, DrapMenu should be False !" << int(Step::KeyPegSlot);
    QTest::newRow("end-of-game test") << 1 << "TestFinDePartie, DrapMenu should be False !" << int(Step::EndOfGameTest);
    QTest::newRow("row erase") << 2 << "EffEssEnCours, DrapMenu should be False !" << int(Step::EraseOne);
    QTest::newRow("row copy") << 3 << "CopieEssai, DrapMenu should be False !" << 0;
    QTest::newRow("hood sequence") << 4 << "DeplacerCapot, DrapMenu should be False !" << int(Step::HoodShake);
    QTest::newRow("hood shake") << 5 << "VibrerCapot, DrapMenu should be False !" << int(Step::SidewaysShake);
    QTest::newRow("drop-zone slide") << 6 << "DeplacerDropZone, DrapMenu should be False !" << int(Step::DropZoneRise);
}

// Each routine is called with the idle flag still up. It must report this once, after a beep, and
// then carry on with its normal work, which the armed step shows.
void TestTurnFlow::routinesOfAChainReportTheIdleFlag() {
    QFETCH(int, routine);
    QFETCH(QString, detail);
    QFETCH(int, armed);
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles());
    f.tp.dialogs->allowUnexpected = true;
    // Drops whatever setting up the game may have played, so that the first event recorded belongs
    // to the routine.
    f.tp.sound->clear();
    QVERIFY(Fncts::DrapMenu);
    switch (routine) {
    case 0:
        w.AffichageReponsA(true, false, false);
        break;
    case 1:
        w.TestFinDePartiA(false);
        break;
    case 2:
        w.EffEssEnCoursA();
        break;
    case 3:
        w.CopieEssai(false);
        break;
    case 4:
        f.canvas().DeplacerCapotA(false, false);
        break;
    case 5:
        f.canvas().VibrerCapotA(true);
        break;
    case 6:
        f.canvas().DeplacerDropZoneA();
        break;
    }
    QCOMPARE(f.tp.dialogs->messages(), QStringList{kError + detail});
    QCOMPARE(f.tp.sound->events.first(), QStringLiteral("beep"));
    QCOMPARE(doEv(f).isActive(), armed != 0);
    if (armed)
        QCOMPARE(w.ThrNo, qint16(armed));
}

void TestTurnFlow::colourWithoutItsPegPicture_data() {
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("detail");
    QTest::newRow("erase") << false << "EffEssEnCours, Essai(n, NoCoup) = 3 and ImgDrag.id = -1";
    QTest::newRow("copy") << true << "CopieEssai, Essai(n, NoCoup) = 3 and ImgDrag.id = -1";
}

// Makes the colours and the pictures disagree at one position. The routine must report it once and
// still leave the row in the state it would normally reach.
void TestTurnFlow::colourWithoutItsPegPicture() {
    QFETCH(bool, copy);
    QFETCH(QString, detail);
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles(Game::Expert));
    gotoRow(f, 1);
    placeRow(f, 0, four(1, -1, -1, -1));
    w.Essai[1][1] = 3; // a colour in the state, only the empty hole on the board
    f.tp.dialogs->allowUnexpected = true;
    const qsizetype count = qsizetype(f.canvas().pics().size());
    Fncts::DrapMenu = false;

    // The erase is started below the button, so both branches rely on the flag cleared above.
    copy ? w.CopieEssai(false) : w.EffEssEnCoursA();
    runChain(f);
    QCOMPARE(f.tp.dialogs->messages(), QStringList{kError + detail});
    // The colour with no peg is dropped in both cases: the erase leaves -1, and the copy puts in
    // the 1 found at the same position of row 0, which adds one picture.
    QCOMPARE(w.Essai[1][1], qint16(copy ? 1 : -1));
    QCOMPARE(qsizetype(f.canvas().pics().size()), count + (copy ? 1 : 0)); // the hole stays
    QVERIFY(Fncts::DrapMenu);
}

// An unknown pawn set is reported with one beep, but the copy is completed: the peg still gets a
// picture of the usual 22 pixels, the colour is stored and the Hold step is armed.
void TestTurnFlow::copyWithAnUnknownPawnSet() {
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles(Game::Expert));
    gotoRow(f, 1);
    placeRow(f, 0, four(1, -1, -1, -1));
    w.NoTypPawn = 7;
    f.tp.dialogs->allowUnexpected = true;
    Fncts::DrapMenu = false;
    w.CopieEssai(false);
    QCOMPARE(f.tp.dialogs->messages(), QStringList{kError + "CopieEssai, NoTypPawn = 7"});
    QCOMPARE(f.tp.sound->beeps, 1);
    const DragPicRef peg = pegAt(f, 1, 1);
    QVERIFY(peg);
    QCOMPARE(peg->image->width(), 22);
    QCOMPARE(w.Essai[1][1], qint16(1));
    QCOMPARE(w.ThrNo, qint16(Step::Hold));
}

// Positions run from 0 to 5, so 9 is no place to erase. The step reports it once, arms nothing
// more and raises the idle flag, so the board does not stay blocked.
void TestTurnFlow::eraseStepOutsideTheRowEndsTheChain() {
    GameFixture f;
    f.newGame(fourHoles());
    f.tp.dialogs->allowUnexpected = true;
    Fncts::DrapMenu = false;
    f.w().ThrNo = qint16(Step::EraseOne);
    f.w().ThrPn1 = 9;
    doEv(f).start();
    const auto run = runChain(f);
    QCOMPARE(int(run.size()), 1);
    QCOMPARE(f.tp.dialogs->messageCount(), 1);
    QVERIFY(Fncts::DrapMenu);
}

QTEST_MAIN(TestTurnFlow)
#include "test_turnflow.moc"
