// The check overlay of the current row: made from the ticks, toggled in place, drawn with each
// mark above and left of its hole, removed with the drop zone; and its error boxes.
#include "support/GameFixture.h"

#include "app/Resources.h"

#include <QTest>

using namespace BoardGeometry;

namespace {

// Each error box expected in these tests starts with this text, newline included. The tests append
// the reporting routine's own words and compare whole messages.
const QString kError = QStringLiteral("Error ! Please contact the authors.\n");

// The all-black mask makes the whole rectangle show: black in a mask means the pixel is painted,
// which the slide test relies on when it reads only pixels whose mask red is 0.
PictureRef plain(int w, int h, QColor colour) {
    auto pic = std::make_shared<Picture>(w, h);
    pic->image().fill(colour);
    pic->mask().fill(Qt::black);
    return pic;
}

// The window with a 6-hole board of its own: the drop zone first, a peg, the hood last.
struct Overlay : GameFixture {
    Overlay() {
        w().NbTrous = 6;
        DragCanvas &c = canvas();
        // Reset comes first so that the list holds just these three pictures at known places: zone
        // 0, peg 1, hood 2. The removal tests count on that order.
        c.Reset();
        c.AddPicture(plain(DropZoneWidth, DropZoneHeight, Qt::green), DropZoneX, rowY(0), qint16(PicId::DropZone));
        c.AddPicture(plain(PegSize, PegSize, Qt::red), PickMiddleX, PickMiddleY, 3);
        c.AddPicture(plain(HoodWidth, HoodHeight, Qt::blue), HoodX, HoodClosedY, qint16(PicId::Hood));
        w().NoCoup = 0;
        w().CasesChecked.fill(false);
        // Error boxes are provoked on purpose here, so they are recorded instead of failing the
        // test. The record is then emptied, so it holds only what the test itself causes.
        tp.dialogs->allowUnexpected = true;
        tp.dialogs->shown.clear();
    }
    // Null means that no overlay is in the list, since PicIDNo answers -1 for an id it does not
    // find.
    DragPicRef overlay() {
        const qint16 i = canvas().PicIDNo(qint16(PicId::CheckOverlay));
        return i < 0 ? nullptr : canvas().pics()[size_t(i)];
    }
};

// The region of a picture's mask at (x, y) of the mark's size.
QImage maskRegion(const DragPicRef &pic, int x, int y) {
    const PictureRef mark = Resources::CheckMarkMasque();
    return std::as_const(*pic->image).maskConst().copy(x, y, mark->width(), mark->height());
}

// QImage treats images of different formats as unequal, so the mark is converted to RGB32. The
// comparisons with maskRegion therefore also require the overlay's mask to be RGB32.
QImage markMask() {
    return std::as_const(*Resources::CheckMarkMasque()).image().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class CanvasOverlayTest : public QObject {
    Q_OBJECT
private slots:
    void overlayShowsEveryTickedPosition();
    void toggleChangesOnePositionAndDoesNotRepaint();
    void markSitsLeftOfAndAboveItsHoleAfterTheSlide();
    void badPositionIsRefused_data();
    void badPositionIsRefused();
    void toggleWithoutOverlayReportsButKeepsTheTick();
    void effacerRemovesExactlyZoneAndOverlay();
    void effacerWithZoneNotFirstReportsAndGoesOn();
};

void CanvasOverlayTest::overlayShowsEveryTickedPosition() {
    Overlay f;
    f.w().NoCoup = 3;
    f.w().CasesChecked = {false, true, false, false, true, true};
    // -10 asks for the overlay to be built from CasesChecked at row NoCoup; a value from 0 to 5
    // toggles that position instead.
    f.canvas().DessDrZoneCheck(-10);
    const DragPicRef o = f.overlay();
    QVERIFY(o);
    QVERIFY(f.canvas().pics().back() == o);
    QCOMPARE(QPoint(int(o->x), int(o->y)), QPoint(DropZoneX, rowY(3)));
    QCOMPARE(QSize(o->image->width(), o->image->height()), QSize(DropZoneWidth, DropZoneHeight));

    const QImage base = std::as_const(*Resources::DropZoneCheckMasque()).image().convertToFormat(QImage::Format_RGB32);
    for (int p = 0; p <= 5; ++p) {
        const QImage baseRegion = base.copy(checkMarkX(p), CheckMarkY, markMask().width(), markMask().height());
        if (f.w().CasesChecked[size_t(p)]) {
            QVERIFY(baseRegion != markMask()); // otherwise the check below would prove nothing
            QVERIFY2(maskRegion(o, checkMarkX(p), CheckMarkY) == markMask(), qPrintable(QString::number(p)));
        } else {
            // An unticked position must still equal the bare zone mask, so a mark drawn at a wrong
            // place fails here.
            QVERIFY2(maskRegion(o, checkMarkX(p), CheckMarkY) == baseRegion, qPrintable(QString::number(p)));
        }
    }
    QVERIFY(f.tp.dialogs->shown.empty());
}

void CanvasOverlayTest::toggleChangesOnePositionAndDoesNotRepaint() {
    Overlay f;
    f.w().CasesChecked[4] = true;
    f.canvas().DessDrZoneCheck(-10);
    f.canvas().RafraichBuffer(true);
    const DragPicRef o = f.overlay();
    const auto order = f.canvas().pics();
    // A QImage's cacheKey changes when the image is altered. Taking it after the refresh and
    // finding it unchanged after the toggle shows that nothing was painted into the buffer.
    const qint64 key = f.canvas().buffer().cacheKey();

    f.canvas().DessDrZoneCheck(2);
    QCOMPARE(f.w().CasesChecked, (std::array<bool, 6>{false, false, true, false, true, false}));
    QVERIFY(maskRegion(o, checkMarkX(2), CheckMarkY) == markMask());
    QVERIFY(maskRegion(o, checkMarkX(4), CheckMarkY) == markMask());
    // Same picture entry, same place in the list and on the board; a new image; no repaint.
    QVERIFY(f.canvas().pics() == order);
    QCOMPARE(QPoint(int(o->x), int(o->y)), QPoint(DropZoneX, rowY(0)));
    QCOMPARE(f.canvas().buffer().cacheKey(), key);

    // The same call a second time takes the tick off again. Position 4, ticked before the overlay
    // was made, must keep its mark through both toggles.
    f.canvas().DessDrZoneCheck(2);
    QCOMPARE(f.w().CasesChecked, (std::array<bool, 6>{false, false, false, false, true, false}));
    QVERIFY(maskRegion(o, checkMarkX(2), CheckMarkY) != markMask());
    QVERIFY(maskRegion(o, checkMarkX(4), CheckMarkY) == markMask());
}

void CanvasOverlayTest::markSitsLeftOfAndAboveItsHoleAfterTheSlide() {
    Overlay f;
    f.canvas().Backdrop.reset();
    f.w().CasesChecked[3] = true;
    f.canvas().DessDrZoneCheck(-10);
    // The drop-zone slide carries the overlay up one row.
    f.overlay()->y = rowY(1);
    f.canvas().RafraichBuffer(true);

    const int x3 = holeX(3), y1 = rowY(1);
    const QImage markImage = std::as_const(*Resources::CheckMark()).image();
    const QImage mask = markMask();
    int checked = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (qRed(mask.pixel(x, y)) == 0) {
                // The mark's top left corner lies 5 pixels left of holeX and 6 above rowY, so mask
                // pixel (0, 0) is looked up at (x3 - 5, y1 - 6).
                QCOMPARE(f.canvas().buffer().pixelColor(x3 - 5 + x, y1 - 6 + y), markImage.pixelColor(x, y));
                ++checked;
            }
    // Guards against an empty proof: if the mask had no black pixels, the loop would compare
    // nothing and still pass.
    QVERIFY(checked > 10);
}

void CanvasOverlayTest::badPositionIsRefused_data() {
    QTest::addColumn<int>("noCase");
    QTest::newRow("position 6 is past the row") << 6;
    QTest::newRow("-1 is no position") << -1;
    // -9 lies right beside the creation code -10, so this row shows that only the exact code is
    // let through, not any negative number.
    QTest::newRow("-9 is neither a position nor the creation") << -9;
}

void CanvasOverlayTest::badPositionIsRefused() {
    QFETCH(int, noCase);
    Overlay f;
    f.canvas().DessDrZoneCheck(-10);
    const auto order = f.canvas().pics();
    // A toggle gives the overlay a new image, so finding the same reference afterwards shows that
    // the refused call drew nothing.
    const PictureRef image = f.overlay()->image;
    f.canvas().DessDrZoneCheck(qint16(noCase));
    QCOMPARE(f.tp.dialogs->messages(), QStringList{kError + "DropZoneCheck, NoCase = " + QString::number(noCase)});
    QCOMPARE(f.w().CasesChecked, (std::array<bool, 6>{}));
    QVERIFY(f.canvas().pics() == order);
    QVERIFY(f.overlay()->image == image);
}

void CanvasOverlayTest::toggleWithoutOverlayReportsButKeepsTheTick() {
    Overlay f;
    const auto order = f.canvas().pics();
    // No creation call came before, so the overlay lookup yields the -1 quoted in the message. The
    // tick of position 5 is set all the same, while the picture list stays as it was.
    f.canvas().DessDrZoneCheck(5);
    QCOMPARE(f.tp.dialogs->messages(), QStringList{kError + "DropZoneCheck, ImgDragNo = -1 !"});
    QVERIFY(f.w().CasesChecked[5]);
    QVERIFY(f.canvas().pics() == order);
}

void CanvasOverlayTest::effacerRemovesExactlyZoneAndOverlay() {
    Overlay f;
    f.canvas().DessDrZoneCheck(-10);
    f.canvas().RafraichBuffer(true);
    const DragPicRef peg = f.canvas().pics()[1], hood = f.canvas().pics().back();
    // This pixel is green while the zone is painted. It must lose that colour after
    // EffacerDropZone without a further RafraichBuffer call here, so the removal has to repaint
    // the buffer itself.
    QCOMPARE(f.canvas().buffer().pixelColor(DropZoneX, rowY(1) + 1), QColor(Qt::green));

    f.canvas().EffacerDropZone();
    QCOMPARE(f.canvas().pics(), (std::vector<DragPicRef>{peg, hood}));
    QVERIFY(f.tp.dialogs->shown.empty());
    QVERIFY(f.canvas().buffer().pixelColor(DropZoneX, rowY(1) + 1) != QColor(Qt::green));

    // With both pictures already gone, a second call reports the missing indices and must leave
    // the peg and the hood alone.
    f.canvas().EffacerDropZone();
    QCOMPARE(f.tp.dialogs->messages(), QStringList{kError + "EffacerDropZone, ImgDragNoA ou ImgDragNoB = -1 !"});
    QCOMPARE(f.canvas().pics(), (std::vector<DragPicRef>{peg, hood}));
}

void CanvasOverlayTest::effacerWithZoneNotFirstReportsAndGoesOn() {
    Overlay f;
    DragCanvas &c = f.canvas();
    c.DessDrZoneCheck(-10);
    // Drop zone moved above the peg: index 1.
    std::swap(DragCanvasTestAccess::pics(c)[0], DragCanvasTestAccess::pics(c)[1]);
    // After the swap the order is peg, zone, hood, overlay. The wrong order is reported, yet zone
    // and overlay are still taken out, leaving the other two in their order.
    const DragPicRef peg = c.pics()[0], hood = c.pics()[2];
    c.EffacerDropZone();
    QCOMPARE(f.tp.dialogs->messages(), QStringList{kError + "EffacerDropZone, DropZone should be drawn first !"});
    QCOMPARE(c.pics(), (std::vector<DragPicRef>{peg, hood}));
}

QTEST_MAIN(CanvasOverlayTest)
#include "test_canvas_overlay.moc"
