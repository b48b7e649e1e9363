// The board's geometry and the step numbers, pinned to the documented board: the other tests
// place and find pictures through these names, so a wrong number here would pass unseen there.
#include "rules/BoardGeometry.h"
#include "rules/Steps.h"

#include <QPoint>
#include <QTest>

using namespace BoardGeometry;

// Qt Test calls each test slot once per row of the matching _data slot, so a failure names the row
// that broke. The expected side is typed as plain numbers, not computed from the constants:
// comparing rowY(1) with an expression built on rowY(0) would pass even with the whole board
// shifted. A deliberate change of the board or of a step number must therefore be made here by
// hand too.
class TestGeometry : public QObject {
    Q_OBJECT
private slots:
    // Rows are numbered from the bottom and lie 24 pixels apart, so y falls as the row grows: row
    // 7 is at 435 - 7 x 24 = 267 and row 15 at 435 - 360 = 75. Positions lie 22 pixels apart from
    // x 60: position 5 is at 60 + 110 = 170.
    void rowsAndPositions_data() {
        QTest::addColumn<int>("actual");
        QTest::addColumn<int>("documented");
        QTest::newRow("row 0, the bottom one, at y 435") << rowY(0) << 435;
        QTest::newRow("row 1 at y 411") << rowY(1) << 411;
        QTest::newRow("row 7 at y 267") << rowY(7) << 267;
        QTest::newRow("row 15, the top one, at y 75") << rowY(15) << 75;
        QTest::newRow("position 0 at x 60") << holeX(0) << 60;
        QTest::newRow("position 1 at x 82") << holeX(1) << 82;
        QTest::newRow("position 4 at x 148") << holeX(4) << 148;
        QTest::newRow("position 5 at x 170") << holeX(5) << 170;
    }
    void rowsAndPositions() {
        QFETCH(int, actual);
        QFETCH(int, documented);
        QCOMPARE(actual, documented);
    }

    // Slots fill column by column, 10 pixels apart, the even one above its odd neighbour. Both sit
    // 5 pixels from the row's centre line: row 3 is at 435 - 72 = 363, so slot 4 is at 358 and
    // slot 5 at 368. Testing rows 3 and 15 as well as 0 catches a slot height that ignores the
    // row.
    void keyPegSlots_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("row");
        QTest::addColumn<QPoint>("documented");
        QTest::newRow("slot 0 of row 0: left column, upper") << 0 << 0 << QPoint(15, 430);
        QTest::newRow("slot 1 of row 0: left column, lower") << 1 << 0 << QPoint(15, 440);
        QTest::newRow("slot 2 of row 0: middle column, upper") << 2 << 0 << QPoint(25, 430);
        QTest::newRow("slot 3 of row 0: middle column, lower") << 3 << 0 << QPoint(25, 440);
        QTest::newRow("slot 4 of row 3: right column, upper") << 4 << 3 << QPoint(35, 358);
        QTest::newRow("slot 5 of row 3: right column, lower") << 5 << 3 << QPoint(35, 368);
        QTest::newRow("slot 5 of row 15, the top corner") << 5 << 15 << QPoint(35, 80);
    }
    void keyPegSlots() {
        QFETCH(int, slot);
        QFETCH(int, row);
        QFETCH(QPoint, documented);
        // The x takes the slot alone while the y needs slot and row. Comparing the two as one
        // point prints both coordinates when either is wrong.
        QCOMPARE(QPoint(keySlotX(slot), keySlotY(slot, row)), documented);
    }

    // Pairs of constants travel as points so that one column type serves them all, the board's
    // size included. The open hood's y is negative, 40 pixels above its closed place and past the
    // board's top edge.
    void fixedPoints_data() {
        QTest::addColumn<QPoint>("actual");
        QTest::addColumn<QPoint>("documented");
        QTest::newRow("the board is 266 by 456") << QPoint(Width, Height) << QPoint(266, 456);
        QTest::newRow("the secret row at y 30") << QPoint(holeX(0), SecretY) << QPoint(60, 30);
        QTest::newRow("the closed hood") << QPoint(HoodX, HoodClosedY) << QPoint(114, 30);
        QTest::newRow("the open hood") << QPoint(HoodX, HoodOpenY) << QPoint(114, -10);
        QTest::newRow("the OK button's centre") << QPoint(OkX, OkY) << QPoint(232, 426);
        QTest::newRow("the erase button's centre") << QPoint(EraseX, EraseY) << QPoint(232, 390);
        QTest::newRow("the cheat indicator") << QPoint(CheatX, CheatY) << QPoint(20, 30);
        QTest::newRow("the known-combination indicator") << QPoint(KnownCombX, KnownCombY) << QPoint(16, 16);
        QTest::newRow("the pick area's top-left corner") << QPoint(PickLeft, PickTop) << QPoint(207, 11);
        QTest::newRow("the pick area's bottom-right corner") << QPoint(PickRight, PickBottom) << QPoint(255, 348);
    }
    void fixedPoints() {
        QFETCH(QPoint, actual);
        QFETCH(QPoint, documented);
        QCOMPARE(actual, documented);
    }

    // Both corners are inside, so the bounds are inclusive. Each outside row breaks one bound by a
    // single pixel and keeps the other coordinate well within, so a failure tells which comparison
    // is wrong.
    void pickAreaBounds_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("inside");
        QTest::newRow("the top-left corner") << 207 << 11 << true;
        QTest::newRow("the bottom-right corner") << 255 << 348 << true;
        QTest::newRow("left of x 207") << 206 << 100 << false;
        QTest::newRow("right of x 255") << 256 << 100 << false;
        QTest::newRow("above y 11") << 231 << 10 << false;
        QTest::newRow("below y 348") << 231 << 349 << false;
    }
    void pickAreaBounds() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, inside);
        QCOMPARE(inPickArea(x, y), inside);
    }

    // The corner begins at x 196 and y 359, inclusive, and reaches the board's last pixel, 265 by
    // 455 on a 266 by 456 board. The last row has an x well inside the corner and fails on its
    // height alone.
    void buttonsCornerShowsThePointingFinger_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("finger");
        QTest::newRow("x 196, y 359: the corner's first pixel") << 196 << 359 << true;
        QTest::newRow("x 195 is left of the corner") << 195 << 359 << false;
        QTest::newRow("y 358 is above the corner") << 196 << 358 << false;
        QTest::newRow("the OK button") << 232 << 426 << true;
        QTest::newRow("the board's bottom-right pixel") << 265 << 455 << true;
        QTest::newRow("the pick area above the buttons") << 232 << 300 << false;
    }
    void buttonsCornerShowsThePointingFinger() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, finger);
        QCOMPARE(overButtons(x, y), finger);
    }

    // The enumerators are cast to int so that they can be compared with plain numbers. The values
    // run from 1 to 13 without a gap, so inserting a step in the middle shifts the later ones and
    // fails their rows.
    void stepNumbers_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("number");
        QTest::newRow("key-peg slot") << int(Step::KeyPegSlot) << 1;
        QTest::newRow("row shown") << int(Step::RowShown) << 2;
        QTest::newRow("end-of-game test") << int(Step::EndOfGameTest) << 3;
        QTest::newRow("hood shake") << int(Step::HoodShake) << 4;
        QTest::newRow("hood rise") << int(Step::HoodRise) << 5;
        QTest::newRow("hood lower") << int(Step::HoodLower) << 6;
        QTest::newRow("sideways shake") << int(Step::SidewaysShake) << 7;
        QTest::newRow("vertical shake") << int(Step::VerticalShake) << 8;
        QTest::newRow("drop-zone rise") << int(Step::DropZoneRise) << 9;
        QTest::newRow("next row") << int(Step::NextRow) << 10;
        QTest::newRow("erase one") << int(Step::EraseOne) << 11;
        QTest::newRow("erase end") << int(Step::EraseEnd) << 12;
        QTest::newRow("hold") << int(Step::Hold) << 13;
    }
    void stepNumbers() {
        QFETCH(int, step);
        QFETCH(int, number);
        QCOMPARE(step, number);
    }
};

// The checks compare plain values, so the program runs without an application object.
QTEST_APPLESS_MAIN(TestGeometry)
#include "test_geometry.moc"
