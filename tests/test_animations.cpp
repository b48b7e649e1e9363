// The board's own movements on the virtual clock: the hood sequence, the hood shakes and their
// failures, the drop-zone slide with its copy of the validated try.
#include "turnflow_helpers.h"

using Game::Row;
using namespace tf;

namespace {
// The start shared by the canvas's error messages; each test adds the detail it expects after the
// line break.
const QString kError = QStringLiteral("Error ! Please contact the authors.\n");

// Puts the game in the state an animation starts from: commands off, the menus and buttons brought
// in line with that, and a known period on the step timer. Since DrapMenu is false from here, a
// test that later finds it true knows that the animation gave the board back.
void busy(GameFixture &f, int periodMs) {
    Fncts::DrapMenu = false;
    f.w().EnableMenuBoutons();
    doEv(f).setPeriod(periodMs);
}
} // namespace

// A test starts a movement by a call on the canvas, then runChain fires the timer's steps on the
// virtual clock and returns them with their step number and wait. A function given to runChain
// looks at the pictures at each firing, which is how the paths are recorded. What is checked
// before runChain happened inside the starting call itself.
class TestAnimations : public QObject {
    Q_OBJECT
private slots:
    void hoodSequenceOfTheKnownSecret_data();
    void hoodSequenceOfTheKnownSecret();
    void hoodSequenceEndsTestModeFirst();
    void startsWithoutAHoodGiveTheBoardBack_data();
    void startsWithoutAHoodGiveTheBoardBack();
    void verticalShakeOfADroppedHood();
    void failedVerticalShakeReleasesTheBoard_data();
    void failedVerticalShakeReleasesTheBoard();
    void sidewaysShakeWaitsForThePeriodLeftBySetUp_data();
    void sidewaysShakeWaitsForThePeriodLeftBySetUp();
    void slideCopiesTheValidatedTry_data();
    void slideCopiesTheValidatedTry();
    void slideKeepsTheTicks();
    void slideWithoutItsPictures_data();
    void slideWithoutItsPictures();
    void slideWithTheDropZoneOutOfPlace();
};

void TestAnimations::hoodSequenceOfTheKnownSecret_data() {
    QTest::addColumn<bool>("startsOpen");
    QTest::addColumn<int>("raises");
    QTest::addColumn<qint64>("openWait");
    QTest::addColumn<int>("windUps");
    // The columns are the number of rise steps, the wait in ms before the first lowering step, and
    // how often the WindUp sound plays. A hood that is already open has a single rise step and
    // begins to come down after 10 ms instead of 1200.
    QTest::newRow("during a game the hood rises, stays open, and closes") << false << 21 << qint64(1200) << 2;
    QTest::newRow("after a finished game the hood only comes down") << true << 1 << qint64(10) << 1;
}

void TestAnimations::hoodSequenceOfTheKnownSecret() {
    QFETCH(bool, startsOpen);
    QFETCH(int, raises);
    QFETCH(qint64, openWait);
    QFETCH(int, windUps);
    GameFixture f;
    f.newGame(fourHoles());
    const DragPicRef theHood = hood(f);
    if (startsOpen)
        theHood->y = HoodOpenY;
    busy(f, 10);

    f.canvas().DeplacerCapotA(false, true);
    std::vector<qint64> lowering;
    // y grows downwards, so the open hood has the smaller y, and the minimum over the run is the
    // highest point it reached.
    qint64 top = HoodClosedY;
    const auto run = runChain(f, [&](const Firing &fi) {
        top = std::min(top, theHood->y);
        if (fi.step == int(Step::HoodLower))
            lowering.push_back(theHood->y);
    });
    QCOMPARE(countStep(run, Step::HoodShake), 1);
    QCOMPARE(countStep(run, Step::HoodRise), raises);
    QCOMPARE(waitsOf(run, Step::HoodLower).front(), openWait);
    std::vector<qint64> down;
    // The hood comes down 2 pixels at a time with both ends included: from 10 to 16 the list would
    // be 10, 12, 14, 16. The distance between the two positions must be even for the closed one to
    // be in it.
    for (int y = HoodOpenY; y <= HoodClosedY; y += 2)
        down.push_back(y);
    QCOMPARE(lowering, down);
    // The hood reached the open position and never went above it.
    QCOMPARE(top, qint64(HoodOpenY));
    QCOMPARE(theHood->y, qint64(HoodClosedY));
    QCOMPARE(theHood->id, PicId::Hood); // a game in progress is not locked
    QCOMPARE(int(played(f, "WindUp").size()), windUps);
    QVERIFY(played(f, "Good_Bad").isEmpty());
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(menusEnabled(f));
}

void TestAnimations::hoodSequenceEndsTestModeFirst() {
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles());
    w.TricheTest = true;
    w.Gagne = true;
    const DragPicRef theHood = hood(f);
    // Moved away from its place first, so the two position checks below prove that the call put it
    // back.
    theHood->x = 200;
    theHood->y = 300;
    busy(f, 300);

    // The return of the hood, the end of test mode and the sound all belong to this call; no timer
    // step has fired when they are checked.
    f.canvas().DeplacerCapotA(false, false);
    QCOMPARE(theHood->x, qint64(HoodX));
    QCOMPARE(theHood->y, qint64(HoodClosedY));
    QVERIFY(!w.TricheTest);
    QCOMPARE(f.tp.sound->played, QStringList{"Zoum.wav"});
    const auto run = runChain(f);
    QCOMPARE(run.front().step, int(Step::HoodShake));
    // The first step waits 500 ms and not the 300 set by busy, so ending test mode changed the
    // period.
    QCOMPARE(run.front().waitMs, qint64(500));
    QCOMPARE(countStep(run, Step::HoodRise), 21);
    // Unlike the sequence above, this one ends with the hood open and its id changed from Hood to
    // Fixed.
    QCOMPARE(theHood->y, qint64(HoodOpenY));
    QCOMPARE(theHood->id, PicId::Fixed);
}

void TestAnimations::startsWithoutAHoodGiveTheBoardBack_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("detail");
    QTest::newRow("hood sequence") << 0 << "DeplacerCapot, ImgDragNo = -1 !";
    QTest::newRow("sideways shake") << 1 << "VibrerCapot, ImgDrag = Nil !";
}

void TestAnimations::startsWithoutAHoodGiveTheBoardBack() {
    QFETCH(int, start);
    QFETCH(QString, detail);
    GameFixture f;
    f.newGame(fourHoles());
    // Locking the board leaves no picture for either start to find as the hood, which is what the
    // two messages report.
    f.canvas().VerrouillerPlateau();
    // The error box is the expected result here, so the fake dialogs must accept a message that
    // was not announced.
    f.tp.dialogs->allowUnexpected = true;
    busy(f, 10);

    start == 0 ? f.canvas().DeplacerCapotA(true, false) : f.canvas().VibrerCapotA(true);
    QCOMPARE(f.tp.dialogs->messages(), QStringList{kError + detail});
    QCOMPARE(f.tp.sound->beeps, 0);
    // No step is pending, so the flag and the menus must have been restored by the failed start
    // itself.
    QVERIFY(!doEv(f).isActive());
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(menusEnabled(f));
}

void TestAnimations::verticalShakeOfADroppedHood() {
    GameFixture f;
    f.newGame(fourHoles());
    DragCanvas &c = f.canvas();
    const qint16 h = c.PicIDNo(qint16(PicId::Hood));
    const DragPicRef theHood = c.pics()[size_t(h)];
    // The index given must be the picture's own place in pics(); the failure test below shows what
    // a wrong one does.
    DragCanvasTestAccess::hold(c, theHood, h);
    App::instance().OpEnCours = true;
    busy(f, 10);

    c.VibrerCapotA(false);
    // The hood is let go by the starting call, before its first movement; only the busy flag lasts
    // through the shake.
    QVERIFY(!c.held());
    QCOMPARE(c.heldIndex(), qint16(-1));
    std::vector<qint64> ys;
    std::vector<bool> stillBusy;
    const auto run = runChain(f, [&](const Firing &) {
        ys.push_back(theHood->y);
        stillBusy.push_back(App::instance().OpEnCours);
    });
    // Five rounds of up, middle, down, middle make the 20 steps. With a closed position of 100 a
    // round reads 98, 100, 102, 100, so the hood ends where it began.
    std::vector<qint64> pattern;
    for (int i = 0; i < 5; ++i)
        pattern.insert(pattern.end(), {HoodClosedY - 2, HoodClosedY, HoodClosedY + 2, HoodClosedY});
    QCOMPARE(ys, pattern);
    QCOMPARE(countStep(run, Step::VerticalShake), 20);
    // The first step still waits for the period set by busy; the shake has its own of 20 ms by the
    // last one.
    QCOMPARE(run.front().waitMs, qint64(10));
    QCOMPARE(run.back().waitMs, qint64(20));
    QCOMPARE(theHood->x, qint64(HoodX));
    // The flag is found cleared at a single firing and is clear at the end, so it falls at the
    // last step and not earlier.
    QCOMPARE(std::count(stillBusy.begin(), stillBusy.end(), false), 1);
    QVERIFY(!App::instance().OpEnCours);
    QCOMPARE(f.tp.sound->played, QStringList{"Toiiing.wav"});
    QVERIFY(Fncts::DrapMenu);
}

void TestAnimations::failedVerticalShakeReleasesTheBoard_data() {
    QTest::addColumn<int>("held"); // 0 nothing held, 1 a peg held, 2 the hood held at a wrong index
    QTest::addColumn<QString>("detailStart");
    QTest::newRow("nothing held") << 0 << "VibrerCapot, ImgDrag = Nil !";
    QTest::newRow("a peg held") << 1 << "VibrerCapot, ImgDrag = Nil !";
    QTest::newRow("the held hood's index points at another picture") << 2 << "VibrerCapot, ImgDrag.id = ";
}

void TestAnimations::failedVerticalShakeReleasesTheBoard() {
    QFETCH(int, held);
    QFETCH(QString, detailStart);
    GameFixture f;
    f.newGame(fourHoles());
    DragCanvas &c = f.canvas();
    f.tp.dialogs->allowUnexpected = true;
    if (held == 1) {
        // Takes the topmost picture if it is a peg (pegs have ids from 0 up), otherwise the one
        // with id 0. Its true index is looked up, so the refusal comes from what is held and not
        // from a bad index.
        const DragPicRef peg = c.pics().back()->id >= 0 ? c.pics().back() : c.pics()[size_t(c.PicIDNo(0))];
        DragCanvasTestAccess::hold(c, peg, qint16(std::find(c.pics().begin(), c.pics().end(), peg) - c.pics().begin()));
    } else if (held == 2) {
        DragCanvasTestAccess::hold(c, c.pics()[size_t(c.PicIDNo(qint16(PicId::Hood)))], 0); // index 0: the drop zone
    }
    App::instance().OpEnCours = true;
    busy(f, 10);

    c.VibrerCapotA(false);
    QCOMPARE(f.tp.dialogs->messageCount(), 1);
    // Only the start is compared, because in the third row the message goes on after "ImgDrag.id =
    // ".
    QVERIFY(f.tp.dialogs->messages().first().startsWith(kError + detailStart));
    // A shake that cannot start must still clear the busy flag, let go of what was held and leave
    // the timer stopped; otherwise no later step would do it.
    QVERIFY(!App::instance().OpEnCours);
    QVERIFY(!c.held());
    QCOMPARE(c.heldIndex(), qint16(-1));
    QVERIFY(!doEv(f).isActive());
    QVERIFY(Fncts::DrapMenu);
}

void TestAnimations::sidewaysShakeWaitsForThePeriodLeftBySetUp_data() {
    QTest::addColumn<bool>("testMode");
    QTest::addColumn<qint64>("firstWait");
    QTest::newRow("after a plain set-up") << false << qint64(10);
    // The 500 ms is the same wait that the hood sequence shows after ending test mode.
    QTest::newRow("after a set-up that ended test mode") << true << qint64(500);
}

void TestAnimations::sidewaysShakeWaitsForThePeriodLeftBySetUp() {
    QFETCH(bool, testMode);
    QFETCH(qint64, firstWait);
    GameFixture f;
    f.newGame(fourHoles());
    f.w().TricheTest = testMode;
    f.w().Sfx = false;
    f.w().Initialisation(true, 0);
    // Passing the timer's own period back leaves it as the set-up left it, which is the value
    // under test; a fixed number here would hide it.
    busy(f, doEv(f).period());
    f.canvas().VibrerCapotA(true);
    const auto run = runChain(f);
    QCOMPARE(run.front().waitMs, firstWait);
    QCOMPARE(countStep(run, Step::SidewaysShake), 20);
    // Silent because the effects were switched off before the set-up.
    QVERIFY(f.tp.sound->played.isEmpty());
    QCOMPARE(hood(f)->x, qint64(HoodX));
    QCOMPARE(hood(f)->y, qint64(HoodClosedY));
}

void TestAnimations::slideCopiesTheValidatedTry_data() {
    QTest::addColumn<Row>("trial");
    QTest::addColumn<bool>("copied");
    QTest::newRow("a try with pegs is copied into the new row") << four(5, 4, -1, 4) << true;
    QTest::newRow("a try of empty holes is not copied") << four(-1, -1, -1, -1) << false;
}

void TestAnimations::slideCopiesTheValidatedTry() {
    QFETCH(Row, trial);
    QFETCH(bool, copied);
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles(Game::Expert));
    placeRow(f, 0, trial);
    w.DrapCopyCheck = true; // OK clicked with a modifier
    // The flag asks for the try to be copied; it serves for one validation and is cleared by the
    // end of the slide.
    w.BtnValider();
    const auto run = runChain(f);

    QCOMPARE(w.NoCoup, qint16(1));
    QVERIFY(!w.DrapCopyCheck);
    // A copied try ends the chain with the Hold step, an uncopied one with NextRow.
    QCOMPARE(run.back().step, int(copied ? Step::Hold : Step::NextRow));
    if (copied) {
        QCOMPARE(run.back().waitMs, qint64(1000));
        // Essai is indexed by position, then by row. All six positions are compared, so the
        // inactive edges of the 4-hole board must be right too.
        for (int p = 0; p < 6; ++p)
            QCOMPARE(w.Essai[p][1], trial[p]);
        // The peg must be on the board as well as in the table: four(5, ...) puts code 5 at
        // position 1.
        QCOMPARE(pegAt(f, 1, 1)->id, qint64(5));
        QCOMPARE(played(f, "Diapo").size(), 1);
    } else {
        QCOMPARE(played(f, "Pouet").size(), 1);
        QVERIFY(!pegAt(f, 1, 1));
    }
    // The new row is previewed either way (once at validation, once for the new row).
    QCOMPARE(f.tp.clock->pauses, (std::vector<int>{10, 10}));
    QVERIFY(Fncts::DrapMenu);
}

void TestAnimations::slideKeepsTheTicks() {
    GameFixture f;
    WinMain &w = f.w();
    f.newGame(fourHoles());
    f.canvas().DessDrZoneCheck(2);
    // A copy taken before the slide, to compare with the ticks afterwards.
    const auto ticked = w.CasesChecked;
    const PictureRef overlayLook = picsWithId(f, PicId::CheckOverlay).at(0)->image;
    placeRow(f, 0, four(4, 4, 5, 5));
    w.BtnValider();
    runChain(f);
    QCOMPARE(w.NoCoup, qint16(1));
    QVERIFY(w.CasesChecked == ticked);
    QVERIFY(w.CasesChecked[2]);
    QCOMPARE(picsWithId(f, PicId::CheckOverlay).at(0)->image, overlayLook);
    // The overlay and the drop zone must arrive at the same row, or the ticks would be drawn
    // beside their holes.
    QCOMPARE(picsWithId(f, PicId::CheckOverlay).at(0)->y, qint64(rowY(1)));
    QCOMPARE(picsWithId(f, PicId::DropZone).at(0)->y, qint64(rowY(1)));
    QCOMPARE(picsWithId(f, PicId::CheckOverlay).at(0)->x, qint64(DropZoneX));
}

void TestAnimations::slideWithoutItsPictures_data() {
    QTest::addColumn<qint64>("missing");
    QTest::newRow("no drop zone") << PicId::DropZone;
    QTest::newRow("no check overlay") << PicId::CheckOverlay;
}

void TestAnimations::slideWithoutItsPictures() {
    QFETCH(qint64, missing);
    GameFixture f;
    f.newGame(fourHoles());
    auto &pics = DragCanvasTestAccess::pics(f.canvas());
    // Takes the picture straight out of the list, a state that a normal game does not offer.
    pics.erase(std::remove_if(pics.begin(), pics.end(), [&](const DragPicRef &p) { return p->id == missing; }),
               pics.end());
    f.tp.dialogs->allowUnexpected = true;
    busy(f, 10);
    f.canvas().DeplacerDropZoneA();
    QCOMPARE(f.tp.dialogs->messages(), QStringList{kError + "DeplacerDropZone, ImgDragNoA or ImgDragNoB = -1 !"});
    QVERIFY(!doEv(f).isActive());
    // The slide fails before it advances the game: the row number stays 0 and no sound is played.
    QCOMPARE(f.w().NoCoup, qint16(0));
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(f.tp.sound->played.isEmpty());
}

void TestAnimations::slideWithTheDropZoneOutOfPlace() {
    GameFixture f;
    f.newGame(fourHoles());
    // The drop zone is expected at the first place in the list, behind the other pictures; this
    // moves it from there.
    f.canvas().BringToFront(f.canvas().PicIDNo(qint16(PicId::DropZone)));
    f.tp.dialogs->allowUnexpected = true;
    busy(f, 10);
    f.canvas().DeplacerDropZoneA();
    QCOMPARE(f.tp.dialogs->messages(), QStringList{kError + "DeplacerDropZone, DropZone should be drawn first !"});
    const auto run = runChain(f);
    // Unlike a missing picture, a wrong order is reported and the slide goes on: 13 steps, then
    // the next row.
    QCOMPARE(countStep(run, Step::DropZoneRise), 13);
    QCOMPARE(f.w().NoCoup, qint16(1));
    QVERIFY(Fncts::DrapMenu);
}

QTEST_MAIN(TestAnimations)
#include "test_animations.moc"
