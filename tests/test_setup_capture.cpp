// The pick-area capture: pegs at x 207 or more, in drawing order, as "colour,x,y" strings, and
// stale strings reported and discarded before a new capture.
#include "support/GameFixture.h"

namespace {

// Runs CreerCoordPionsPioch on the places that a canvas offers and compares the strings it leaves
// in the window's CoordPionsPioch. Seven pictures laid by hand must come down to three strings,
// which pins both the edge (207 is in, 206 is out) and the rejection of the OkButton, Fixed and
// KeyPeg pictures standing inside the area. The same scene serves for an empty list and for one
// that still holds strings. A dealt board is then checked against its own pictures.
void scene(DragCanvas &c) {
    c.Reset();
    const PictureRef pic = std::make_shared<Picture>(22, 22);
    c.AddPicture(pic, 300, 500, qint16(PicId::OkButton)); // never a peg, wherever it stands
    c.AddPicture(pic, 240, 100, qint16(PicId::Fixed));
    c.AddPicture(pic, 207, 11, 5);
    c.AddPicture(pic, 206, 200, 3); // a row peg, left of the pick area
    c.AddPicture(pic, 900, -40, 0); // recorded: only x is tested
    c.AddPicture(pic, 230, 150, 11);
    c.AddPicture(pic, 250, 300, qint16(PicId::KeyPeg));
}

} // namespace

class TestSetupCapture : public QObject {
    Q_OBJECT
private slots:
    void recordsPegsFromTheLeftEdgeOfThePickAreaInDrawingOrder() {
        GameFixture f;
        scene(f.canvas());
        App::instance().CreerCoordPionsPioch(f.w(), f.canvas().pickAreaPlaces());
        QCOMPARE(f.w().CoordPionsPioch, (QStringList{"5,207,11", "0,900,-40", "11,230,150"}));
        QVERIFY(f.tp.dialogs->shown.empty());
    }

    void staleStringsAreReportedAndDiscarded() {
        GameFixture f;
        f.tp.dialogs->allowUnexpected = true;
        // Stays at -1 if no box is shown, so a missing box cannot pass for a count of beeps.
        int beepsAtBox = -1;
        f.tp.dialogs->onShow = [&](const RecordedDialog &) { beepsAtBox = f.tp.sound->beeps; };
        scene(f.canvas());
        // Three strings make the last index 2, the number quoted in the box.
        f.w().CoordPionsPioch = {"1,210,20", "2,210,40", "3,210,60"};
        App::instance().CreerCoordPionsPioch(f.w(), f.canvas().pickAreaPlaces());
        QCOMPARE(f.tp.dialogs->messages(), QStringList{"Error ! Please contact the authors, CreerCoordPionsPioch\n"
                                                       "UBound(CoordPionsPioch) should be -1 and not 2"});
        // The count was taken while the box was being shown, so 1 means the beep comes before it.
        QCOMPARE(beepsAtBox, 1);
        QCOMPARE(f.w().CoordPionsPioch, (QStringList{"5,207,11", "0,900,-40", "11,230,150"}));
    }

    void aWholeBoardYieldsOneStringPerColourInPlay() {
        GameFixture f;
        WinMain &w = f.w();
        f.newGame({.holes = 4, .pawnSet = 1});
        App::instance().CreerCoordPionsPioch(f.w(), f.canvas().pickAreaPlaces());
        QCOMPARE(w.CoordPionsPioch.size(), qsizetype(8));
        QStringList expected;
        for (const DragPicRef &p : f.canvas().pics())
            if (p->id >= 0)
                expected << QStringLiteral("%1,%2,%3").arg(p->id).arg(p->x).arg(p->y);
        // The expected list has no test on x, so this also fails if a dealt peg stands left of
        // 207.
        QCOMPARE(w.CoordPionsPioch, expected);
    }
};

QTEST_MAIN(TestSetupCapture)
#include "test_setup_capture.moc"
