// Press, drag, hover and double click on the real board canvas through Qt mouse events, on a
// small scene laid out by the test: a 4-hole board at row 0 (row band x 71..158, y 424..445).
#include "support/DragCanvasTestAccess.h"
#include "support/GameFixture.h"

#include "app/Localisation.h"
#include "app/Resources.h"

#include <QTest>

using namespace BoardGeometry;

namespace {

// Filling the mask with black makes the whole rectangle solid, so a plain picture answers presses
// right up to its edges. The size also fixes how far it reaches around the centre it is placed at.
PictureRef makePic(int w, int h, QColor colour) {
    auto pic = std::make_shared<Picture>(w, h);
    pic->image().fill(colour);
    pic->mask().fill(Qt::black);
    return pic;
}

// A peg whose 3 x 3 corners are transparent.
PictureRef makePeg(QColor colour) {
    // White in the mask marks a transparent pixel. With 22 pixels a side, the test below clears x
    // and y in 0..2 and 19..21, three pixels at each end of both axes.
    auto pic = makePic(22, 22, colour);
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x)
            if ((x < 3 || x > 18) && (y < 3 || y > 18))
                pic->mask().setPixel(x, y, qRgb(255, 255, 255));
    return pic;
}

// Returns a separate Picture with the same pixels, so a scene never puts the shared resource
// object itself on the canvas. The mask is not copied: the result is solid throughout.
PictureRef copyOf(const PictureRef &look) {
    auto pic = makePic(look->width(), look->height(), Qt::white);
    // as_const picks the read-only accessor, so the source is not opened for writing just to be
    // read.
    pic->drawImage(std::as_const(*look).image(), 0, 0);
    return pic;
}

// Compares pixels, not pointers, because the scene's button starts out as a copy of its resource.
// Masks are not compared.
bool sameImage(const PictureRef &a, const PictureRef &b) {
    return std::as_const(*a).image() == std::as_const(*b).image();
}

// Builds the same known position for each test: one peg in the current row, one in the pick area,
// a key peg, the OK button and the closed hood. The four references stay valid when the canvas
// reorders or drops its entries, which list indices would not.
struct Scene : GameFixture {
    DragPicRef rowPeg, pickPeg, hood, okButton;
    Scene() {
        WinMain &win = w();
        win.NbTrous = 4;
        win.NoCoup = 0;
        win.Gagne = win.Perdu = false;
        win.JoueurAtriche = win.TricheTest = false;
        win.Sfx = true;
        // Essai is indexed by position first, then by row. Positions 1 to 4 are the playable holes
        // and start empty; 0 and 5 lie on either side of them and are marked inactive in every
        // row.
        for (auto &pos : win.Essai)
            pos.fill(Game::EmptyHole);
        for (int r = 0; r < Game::Rows; ++r)
            win.Essai[0][size_t(r)] = win.Essai[5][size_t(r)] = Game::Inactive;
        // Must agree with the red peg added below at hole 1 with id 2; the picture list and the
        // try describe the same peg.
        win.Essai[1][0] = 2;

        DragCanvas &c = canvas();
        c.Reset();
        // The order of the AddPicture calls matters. After Reset the drop zone is entry 0, the
        // four holes are 1 to 4, and the entries read back below are 5, 7, 8 and 10. Inserting a
        // picture earlier shifts those indices.
        c.AddPicture(makePic(DropZoneWidth, DropZoneHeight, Qt::green), DropZoneX, rowY(0), qint16(PicId::DropZone));
        for (int p = 1; p <= 4; ++p)
            c.AddPicture(makePic(PegSize, PegSize, Qt::gray), qint16(holeX(p)), rowY(0), qint16(PicId::Fixed));
        c.AddPicture(makePeg(Qt::red), holeX(1), rowY(0), 2);
        c.AddPicture(makePic(KeyPegSize, KeyPegSize, Qt::black), keySlotX(2), keySlotY(2, 0), qint16(PicId::KeyPeg));
        c.AddPicture(makePeg(Qt::yellow), PickMiddleX, PickMiddleY, 5);
        c.AddPicture(copyOf(Resources::BoutonOk()), OkX, OkY, qint16(PicId::OkButton));
        // Lies over the whole row, above its pegs and holes in the list, yet the tests expect
        // presses there to reach the peg or hole beneath.
        c.AddPicture(makePic(DropZoneWidth, DropZoneHeight, Qt::cyan), DropZoneX, rowY(0), qint16(PicId::CheckOverlay));
        c.AddPicture(makePic(HoodWidth, HoodHeight, Qt::blue), HoodX, HoodClosedY, qint16(PicId::Hood));
        rowPeg = c.pics()[5];
        pickPeg = c.pics()[7];
        okButton = c.pics()[8];
        hood = c.pics()[10];
        // Done before any test reads bufferKey, so that a later change of key comes from the mouse
        // event being tested.
        c.RafraichBuffer(true);

        // These flags outlive a scene: pressIgnoredWhileBusy and hoverCursors both leave DrapMenu
        // false. Setting them here keeps the tests independent of the order they run in.
        Fncts::DrapMenu = true;
        App::instance().OpEnCours = false;
        win.DrapCopyCheck = false;
        clearRecords();
    }
    // A QImage gets a new cache key when it is modified, even if the same pixels are painted
    // again. An equal key therefore means that nothing was drawn, which is stronger than finding
    // equal pixels.
    qint64 bufferKey() { return canvas().buffer().cacheKey(); }
};

} // namespace

// Test tables store their values through Qt's meta-type system, so this type must be declared
// before it is used as a column. The macro has to stand at global scope, outside the anonymous
// namespace.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class CanvasInputTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test, except that a slot ending in _data supplies the
    // rows for the slot of the same name. Renaming one of a pair without the other breaks the
    // link.
    void press_data();
    void press();
    void pegLeavesTheTryOnlyFromTheCurrentRow_data();
    void pegLeavesTheTryOnlyFromTheCurrentRow();
    void dragClampsToTheBoardAndRejoinsThePointer();
    void dragAtTheRecordedPointRepaintsNothing();
    void hoodMargins_data();
    void hoodMargins();
    void hoodRefusedWithoutPermission_data();
    void hoodRefusedWithoutPermission();
    void hoodTakenWithShiftMarksTheGame();
    void testModeSwitchesOnAndOff();
    void buttonShowsPressedOnlyWhileThePointerIsOver();
    void pressIgnoredWhileBusy();
    void hoverCursors();
    void doubleClickPlacesPickPegInFirstEmptyHole();
    void doubleClickWithAFullRowKeepsThePegHeld();
    void doubleClickOnRowPegTakesItOutOfTheRow();
    void doubleClickKeepsTheGrabOffset();
    void aSecondButtonDoesNotEndTheDrag();
};

// Three outcomes are told apart by busy and heldId together. Busy with nothing held is a check
// click; busy with an id is a picture taken for dragging; not busy with an id means a picture was
// found under the pointer but not taken.
void CanvasInputTest::press_data() {
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<bool>("rightButton");
    QTest::addColumn<bool>("gameOver");
    QTest::addColumn<bool>("busy");     // App::OpEnCours after the press
    QTest::addColumn<qint64>("heldId"); // 99: nothing held
    QTest::addColumn<bool>("copyCheck");
    QTest::addColumn<QPoint>("start"); // checked when a hole or picture was taken

    // press() tests for the literal 99, so both must change together. The type is spelled out
    // because a value streamed into a row must have exactly its column's type; the casts in the
    // rows below serve the same purpose.
    const qint64 none = 99;
    const int row = rowY(0);
    // The press is 2 px off centre on both axes, while the expected start is the centre of the
    // hole, so the recorded start is snapped to the hole.
    QTest::newRow("Shift on a peg of the current row is a check click")
        << QPoint(holeX(1) - 2, row + 2) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << false << true << none
        << true << QPoint(holeX(1), row);
    QTest::newRow("Alt on an empty hole of the current row is a check click")
        << QPoint(holeX(2) + 6, row - 5) << Qt::KeyboardModifiers(Qt::AltModifier) << false << false << true << none
        << true << QPoint(holeX(2), row);
    // Ten pixels left of and above the centre still counts as the first hole. The row further down
    // that presses 11 px above the centre falls outside the band.
    QTest::newRow("Control at the row band's left edge ticks the first hole")
        << QPoint(holeX(1) - 10, row - 10) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << false << true
        << none << true << QPoint(holeX(1), row);
    // The right button without modifiers acts as Control does on the row above.
    QTest::newRow("a contextual click on the last hole is a check click")
        << QPoint(holeX(4) + 9, row + 9) << Qt::KeyboardModifiers() << true << false << true << none << true
        << QPoint(holeX(4), row);
    // With the game over there is nothing left to check, so the modifier no longer diverts the
    // press and the peg with id 2 is picked up. The flag is still set.
    QTest::newRow("once the game is won Shift takes the row's peg instead")
        << QPoint(holeX(1), row) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << true << true << qint64(2)
        << true << QPoint(holeX(1), row);
    QTest::newRow("Control on a pick-area peg takes it and keeps the flag")
        << QPoint(PickMiddleX - 2, PickMiddleY + 2) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << false
        << true << qint64(5) << true << QPoint(PickMiddleX, PickMiddleY);
    QTest::newRow("Shift just above the row band is no check click")
        << QPoint(holeX(2), row - 11) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << false << false << none
        << false << QPoint();
    // held() is the hole's own fixed picture here, so a non-null held() alone does not prove that
    // a drag has begun; the busy flag does.
    QTest::newRow("a plain press on an empty hole takes nothing")
        << QPoint(holeX(2), row) << Qt::KeyboardModifiers() << false << false << false << qint64(PicId::Fixed) << false
        << QPoint();
    // The flag ends false although Shift is down: the modifier is kept only when the press leads
    // to a check click or a take.
    QTest::newRow("Shift on a key peg takes nothing and clears the flag")
        << QPoint(keySlotX(2), keySlotY(2, 0)) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << false << false
        << qint64(PicId::KeyPeg) << false << QPoint();
    QTest::newRow("a press on the bare board takes nothing")
        << QPoint(150, 250) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << false << false << none << false
        << QPoint();
}

void CanvasInputTest::press() {
    QFETCH(QPoint, at);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(bool, rightButton);
    QFETCH(bool, gameOver);
    QFETCH(bool, busy);
    QFETCH(qint64, heldId);
    QFETCH(bool, copyCheck);
    QFETCH(QPoint, start);
    Scene s;
    // Set after the scene is built, since its constructor resets both end-of-game flags.
    s.w().Gagne = gameOver;
    // A copy of the list, not a reference. Comparing it later checks which entries are present and
    // their order, but not whether one of them was moved in place.
    const auto before = s.canvas().pics();
    const qint64 key = s.bufferKey();
    s.press(at.x(), at.y(), mods, rightButton ? Qt::RightButton : Qt::LeftButton);

    DragCanvas &c = s.canvas();
    QCOMPARE(App::instance().OpEnCours, busy);
    QCOMPARE(s.w().DrapCopyCheck, copyCheck);
    if (heldId == 99) {
        QVERIFY(!c.held());
    } else {
        QVERIFY(c.held());
        QCOMPARE(c.held()->id, heldId);
    }
    if (busy && heldId == 99) {
        // A check click draws nothing and leaves the list alone until the release.
        QCOMPARE(s.bufferKey(), key);
        QVERIFY(c.pics() == before);
    }
    if (busy) {
        QCOMPARE(DragCanvasTestAccess::start(c), start);
    }
    // A taken picture goes to the end of the list. The last point is the raw pointer position,
    // unlike the start: a press at PickMiddleX - 2 records that x as last but PickMiddleX as
    // start.
    if (busy && heldId != 99) {
        QVERIFY(c.pics().back() == c.held());
        QCOMPARE(DragCanvasTestAccess::last(c), at);
        QCOMPARE(c.cursor().shape(), Qt::ClosedHandCursor);
    }
}

void CanvasInputTest::pegLeavesTheTryOnlyFromTheCurrentRow_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<qint16>("cellAfter");
    QTest::newRow("a peg of the current row leaves its cell") << 0 << QPoint(holeX(1), rowY(0)) << Game::EmptyHole;
    // The peg stays drawn in row 0 while the current row becomes 1. It can still be picked up, but
    // its cell keeps the value 2.
    QTest::newRow("a peg of an earlier row leaves the try alone") << 1 << QPoint(holeX(1), rowY(0)) << qint16(2);
    QTest::newRow("a pick-area peg leaves the try alone") << 0 << QPoint(PickMiddleX, PickMiddleY) << qint16(2);
}

void CanvasInputTest::pegLeavesTheTryOnlyFromTheCurrentRow() {
    QFETCH(int, row);
    QFETCH(QPoint, at);
    QFETCH(qint16, cellAfter);
    Scene s;
    s.w().NoCoup = qint16(row);
    s.press(at.x(), at.y());
    QVERIFY(s.canvas().held());
    QCOMPARE(s.w().Essai[1][0], cellAfter);
}

// While the pointer is inside the limits the peg keeps its grab offset: held 4 px right of centre,
// pointer 200 gives centre 196. Beyond the limits the centre is clamped to x 10..256 and y
// 10..446.
void CanvasInputTest::dragClampsToTheBoardAndRejoinsThePointer() {
    Scene s;
    DragCanvas &c = s.canvas();
    // Grabbed 4 px right of and 4 px above the centre.
    const int y = PickMiddleY - 4;
    s.press(PickMiddleX + 4, y);
    s.moveTo(200, y);
    QCOMPARE(s.pickPeg->x, qint64(196));
    s.moveTo(-50, y);
    QCOMPARE(s.pickPeg->x, qint64(10));
    // The clamped centre is recorded in place of the pointer's -50. Point and centre are then both
    // 10, so the 4 px offset is gone and the next move to 30 gives 30, not 26.
    QCOMPARE(DragCanvasTestAccess::last(c).x(), 10);
    // Back from the edge, the centre jumps under the pointer whatever the grab offset was.
    s.moveTo(30, y);
    QCOMPARE(s.pickPeg->x, qint64(30));
    s.moveTo(30, 600);
    QCOMPARE(s.pickPeg->y, qint64(446));
    s.moveTo(300, -20);
    QCOMPARE(s.pickPeg->x, qint64(256));
    QCOMPARE(s.pickPeg->y, qint64(10));
    // Still the last entry while held; the buffer shows it where it is.
    QVERIFY(c.pics().back() == s.pickPeg);
    // Two pixels below the peg's centre, well away from its transparent corners. No other picture
    // in the scene is yellow.
    QCOMPARE(c.buffer().pixelColor(256, 12), QColor(Qt::yellow));
}

void CanvasInputTest::dragAtTheRecordedPointRepaintsNothing() {
    Scene s;
    s.press(PickMiddleX, PickMiddleY);
    s.moveTo(240, 170);
    const qint64 key = s.bufferKey();
    s.moveTo(240, 170);
    QCOMPARE(s.bufferKey(), key);
    s.moveTo(241, 170);
    QVERIFY(s.bufferKey() != key);
    QCOMPARE(s.pickPeg->x, qint64(241));
}

void CanvasInputTest::hoodMargins_data() {
    QTest::addColumn<bool>("testMode");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QPoint>("bottomRight");
    // The limits mirror each other: 75 + 191 and 2 + 264 both give 266, 23 + 433 and -10 + 466
    // both give 456. The peg's limits in the drag test add up to the same board size.
    QTest::newRow("outside test mode the hood keeps 75 and 23 from the edges")
        << false << QPoint(75, 23) << QPoint(191, 433);
    QTest::newRow("in test mode it may go from y -10 to the height + 10") << true << QPoint(2, -10) << QPoint(264, 466);
}

void CanvasInputTest::hoodMargins() {
    QFETCH(bool, testMode);
    QFETCH(QPoint, topLeft);
    QFETCH(QPoint, bottomRight);
    Scene s;
    s.w().TricheTest = testMode;
    s.press(HoodX, HoodClosedY, Qt::ShiftModifier);
    QVERIFY(s.canvas().held() == s.hood);
    // Far enough outside that the clamp decides the result, whatever the grab offset.
    s.moveTo(-500, -500, Qt::ShiftModifier);
    QCOMPARE(QPoint(int(s.hood->x), int(s.hood->y)), topLeft);
    s.moveTo(1000, 1000, Qt::ShiftModifier);
    QCOMPARE(QPoint(int(s.hood->x), int(s.hood->y)), bottomRight);
}

void CanvasInputTest::hoodRefusedWithoutPermission_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<bool>("rightButton");
    QTest::newRow("a plain press") << Qt::KeyboardModifiers() << false;
    QTest::newRow("with Control alone") << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("with Alt alone") << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    QTest::newRow("a contextual click") << Qt::KeyboardModifiers() << true;
}

void CanvasInputTest::hoodRefusedWithoutPermission() {
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(bool, rightButton);
    Scene s;
    // The reply is queued before the press because the message box opens, and must be answered,
    // while the press is being handled.
    s.tp.dialogs->boxAnswers = {1};
    s.press(HoodX, HoodClosedY, mods, rightButton ? Qt::RightButton : Qt::LeftButton);
    // The box takes the release: the modifier of this press must not wait for the next validation.
    QVERIFY(!s.w().DrapCopyCheck);
    QCOMPARE(s.tp.sound->beeps, 1);
    QCOMPARE(s.tp.dialogs->shown.size(), size_t(1));
    const DialogRequest &box = s.tp.dialogs->shown[0].request;
    QCOMPARE(box.message, Localisation::Txt_DeplCapot());
    QCOMPARE(box.action, Localisation::Btn_Ok());
    QVERIFY(box.cancel.isEmpty() && box.alternate.isEmpty() && box.explanation.isEmpty());
    QCOMPARE(box.icon, 0);
    QVERIFY(!s.canvas().held());
    QCOMPARE(s.canvas().heldIndex(), qint16(-1));
    QVERIFY(!App::instance().OpEnCours);
    QVERIFY(!s.w().JoueurAtriche);
    // Nothing held: moving and releasing leave the hood closed.
    s.moveTo(HoodX, 200, mods);
    s.release(HoodX, 200, mods, rightButton ? Qt::RightButton : Qt::LeftButton);
    QCOMPARE(QPoint(int(s.hood->x), int(s.hood->y)), QPoint(HoodX, HoodClosedY));
}

void CanvasInputTest::hoodTakenWithShiftMarksTheGame() {
    Scene s;
    s.press(HoodX, HoodClosedY, Qt::ShiftModifier);
    DragCanvas &c = s.canvas();
    QVERIFY(c.held() == s.hood);
    QVERIFY(c.pics().back() == s.hood);
    // Taking the hood also brings the cheat indicator into the list, so the held index has to
    // follow the hood to its current place.
    QVERIFY(c.pics()[size_t(c.heldIndex())] == s.hood);
    QCOMPARE(DragCanvasTestAccess::start(c), QPoint(HoodX, HoodClosedY));
    QVERIFY(s.w().JoueurAtriche);
    QVERIFY(c.PicIDNo(qint16(PicId::CheatIndicator)) >= 0);
    QVERIFY(s.tp.sound->played.contains(QStringLiteral("Buzzer.wav")));
    QVERIFY(!s.w().TricheTest);
}

void CanvasInputTest::testModeSwitchesOnAndOff() {
    Scene s;
    const auto testKeys = Qt::KeyboardModifiers(Qt::AltModifier | Qt::ControlModifier);
    s.press(HoodX, HoodClosedY, testKeys);
    QVERIFY(s.w().TricheTest);
    QVERIFY(s.canvas().held() == s.hood);
    QVERIFY(s.tp.sound->played.contains(QStringLiteral("RadioBeep_t.wav")));
    QVERIFY(!s.tp.sound->played.contains(QStringLiteral("Buzzer.wav")));
    // Released where it was pressed, so the hood is still at its closed position for the second
    // press.
    s.release(HoodX, HoodClosedY, testKeys);
    // A press is ignored while this flag is set, so it is cleared by hand, and the test clock is
    // moved on before the second press.
    App::instance().OpEnCours = false;
    s.tp.clock->advance(1000);

    // Option with a contextual click is the other way to hold the test-mode keys.
    s.press(HoodX, HoodClosedY, Qt::AltModifier, Qt::RightButton);
    QVERIFY(!s.w().TricheTest);
    QVERIFY(s.canvas().held() == s.hood);
}

void CanvasInputTest::buttonShowsPressedOnlyWhileThePointerIsOver() {
    Scene s;
    const PictureRef pressed = Resources::BoutonOkOn(), raised = Resources::BoutonOk();
    // A precondition: if both pictures were equal, the comparisons below would pass whatever the
    // button showed.
    QVERIFY(!sameImage(pressed, raised));
    s.press(OkX, OkY);
    DragCanvas &c = s.canvas();
    QVERIFY(c.held() == s.okButton);
    QVERIFY(c.buttonPressed());
    QVERIFY(sameImage(s.okButton->image, pressed));

    s.moveTo(150, 300);
    QVERIFY(!c.buttonPressed());
    QVERIFY(sameImage(s.okButton->image, raised));
    const qint64 key = s.bufferKey();
    s.moveTo(140, 310);
    QCOMPARE(s.bufferKey(), key); // still off: no repaint

    s.moveTo(OkX - 2, OkY - 6);
    QVERIFY(c.buttonPressed());
    QVERIFY(sameImage(s.okButton->image, pressed));
    // The button itself never moves.
    QCOMPARE(QPoint(int(s.okButton->x), int(s.okButton->y)), QPoint(OkX, OkY));
}

void CanvasInputTest::pressIgnoredWhileBusy() {
    Scene s;
    // Replaces the ready state that the scene has just set up, so it must come after the
    // constructor. Shift is used in the press below because a handled press would then set
    // DrapCopyCheck on taking the peg.
    Fncts::DrapMenu = false;
    App::instance().OpEnCours = true;
    s.w().DrapCopyCheck = false;
    const auto before = s.canvas().pics();
    s.press(PickMiddleX, PickMiddleY, Qt::ShiftModifier);
    QVERIFY(!s.canvas().held());
    QVERIFY(!s.w().DrapCopyCheck);
    QVERIFY(App::instance().OpEnCours);
    QVERIFY(s.canvas().pics() == before);
    s.moveTo(100, 100);
    QCOMPARE(QPoint(int(s.pickPeg->x), int(s.pickPeg->y)), QPoint(PickMiddleX, PickMiddleY));
}

void CanvasInputTest::hoverCursors() {
    Scene s;
    DragCanvas &c = s.canvas();
    // (196, 359) is the corner of the area with the pointing hand: one pixel to the left or one
    // pixel up already gives the open hand.
    s.moveTo(196, 359);
    QCOMPARE(c.cursor().shape(), Qt::PointingHandCursor);
    s.moveTo(195, 359);
    QCOMPARE(c.cursor().shape(), Qt::OpenHandCursor);
    s.moveTo(196, 358);
    QCOMPARE(c.cursor().shape(), Qt::OpenHandCursor);
    // While busy the cursor stays as it is; leaving always shows the arrow.
    Fncts::DrapMenu = false;
    s.moveTo(250, 440);
    QCOMPARE(c.cursor().shape(), Qt::OpenHandCursor);
    s.leave();
    QCOMPARE(c.cursor().shape(), Qt::ArrowCursor);
}

void CanvasInputTest::doubleClickPlacesPickPegInFirstEmptyHole() {
    Scene s;
    // Only the try is filled; no peg picture is added at hole 2. Landing in hole 3 shows that the
    // free hole is looked up in Essai and not among the pictures.
    s.w().Essai[2][0] = 4; // positions 1 and 2 filled: position 3 is the first empty
    s.doubleClick(PickMiddleX, PickMiddleY);
    QCOMPARE(QPoint(int(s.pickPeg->x), int(s.pickPeg->y)), QPoint(holeX(3), rowY(0)));
    QCOMPARE(s.w().Essai[3][0], qint16(5));
    QVERIFY(!App::instance().OpEnCours);
}

void CanvasInputTest::doubleClickWithAFullRowKeepsThePegHeld() {
    Scene s;
    for (int p = 1; p <= 4; ++p)
        s.w().Essai[size_t(p)][0] = 3;
    // The double click is sent in steps so that the state can be examined between its second press
    // and the final release, when the peg is still held.
    s.press(PickMiddleX, PickMiddleY);
    s.release(PickMiddleX, PickMiddleY);
    s.doubleClickPress(PickMiddleX, PickMiddleY);
    QVERIFY(s.canvas().held() == s.pickPeg);
    QVERIFY(App::instance().OpEnCours);
    QCOMPARE(QPoint(int(s.pickPeg->x), int(s.pickPeg->y)), QPoint(PickMiddleX, PickMiddleY));
    s.release(PickMiddleX, PickMiddleY);
    QVERIFY(!App::instance().OpEnCours);
}

void CanvasInputTest::doubleClickOnRowPegTakesItOutOfTheRow() {
    Scene s;
    s.doubleClick(holeX(1), rowY(0));
    QCOMPARE(s.w().Essai[1][0], Game::EmptyHole);
    // The scene's own reference keeps the peg alive after the canvas drops it, so the pointer
    // being searched for cannot have been reused by another picture.
    QVERIFY(std::find(s.canvas().pics().begin(), s.canvas().pics().end(), s.rowPeg) == s.canvas().pics().end());
    QVERIFY(!App::instance().OpEnCours);
}

void CanvasInputTest::doubleClickKeepsTheGrabOffset() {
    Scene s;
    // Grabbed 10 px above its centre, the peg is let go 10 px below the first empty hole's
    // centre: one pixel below the row band, so it does not enter the row.
    s.doubleClick(PickMiddleX, PickMiddleY - 10);
    // The pick peg's id is 5, so finding no 5 in any position, the inactive ones included, shows
    // that it was not entered.
    for (int p = 0; p <= 5; ++p)
        QVERIFY(s.w().Essai[size_t(p)][0] != 5);
    QVERIFY(s.pickPeg->y != rowY(0));
    QVERIFY(!App::instance().OpEnCours);
}

void CanvasInputTest::aSecondButtonDoesNotEndTheDrag() {
    Scene s;
    DragCanvas &c = s.canvas();
    // Qt reports the button that changed and the set of buttons down after the change separately.
    // A press therefore includes its own button in the set, a release leaves it out, and a move
    // names no button.
    auto send = [&c](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent ev(type, QPointF(at), QPointF(c.mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&c, &ev);
    };
    send(QEvent::MouseButtonPress, {PickMiddleX, PickMiddleY}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonPress, {200, 150}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    send(QEvent::MouseButtonRelease, {200, 150}, Qt::RightButton, Qt::LeftButton);
    // Letting go of the right button leaves the left one down, so the drag must go on. Nor may the
    // second press count as a contextual click, which would set DrapCopyCheck.
    QVERIFY(App::instance().OpEnCours);
    QVERIFY(c.held() == s.pickPeg);
    QVERIFY(!s.w().DrapCopyCheck);
    send(QEvent::MouseMove, {120, 150}, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(s.pickPeg->x, qint64(120));
    send(QEvent::MouseButtonRelease, {120, 150}, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!App::instance().OpEnCours);
}

// Creates the application object and runs the slots. The moc output is included below it because
// the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(CanvasInputTest)
#include "test_canvas_input.moc"
