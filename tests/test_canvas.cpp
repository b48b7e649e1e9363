// The board scene, its hit test and its off-screen buffer, on a canvas of its own with small
// hand-made pictures, so every expected index and pixel is known.
#include "app/ResetForTests.h"
#include "support/DragCanvasTestAccess.h"
#include "support/Fakes.h"
#include "support/WinMainTestAccess.h"

#include "app/App.h"
#include "board/DragCanvas.h"
#include "rules/BoardGeometry.h"

#include <QTest>

using namespace BoardGeometry;

namespace {

// A picture of one colour whose mask is black (opaque) except where `transparent` says.
PictureRef makePic(int w, int h, QColor colour, const std::function<bool(int, int)> &transparent = {}) {
    auto pic = std::make_shared<Picture>(w, h);
    pic->image().fill(colour);
    QImage &m = pic->mask();
    m.fill(Qt::black);
    if (transparent)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (transparent(x, y))
                    m.setPixel(x, y, qRgb(255, 255, 255));
    return pic;
}

// A peg: its 3 x 3 corners are transparent, and its column 19 is a mid-grey (100) mask.
PictureRef makePeg(QColor colour) {
    auto pic = makePic(22, 22, colour, [](int x, int y) { return (x < 3 || x > 18) && (y < 3 || y > 18); });
    for (int y = 3; y < 19; ++y)
        pic->mask().setPixel(19, y, qRgb(100, 100, 100));
    return pic;
}

std::vector<qint64> ids(const DragCanvas &c) {
    std::vector<qint64> v;
    for (const auto &p : c.pics())
        v.push_back(p->id);
    return v;
}

QColor at(const DragCanvas &c, int x, int y) {
    return c.buffer().pixelColor(x, y);
}

const QColor kBackdrop(10, 20, 30);

// A canvas of the board's size with a plain backdrop and its buffer made.
struct Board {
    DragCanvas c;
    Board() {
        c.resize(Width, Height);
        c.maskHitValue = 128;
        QImage bg(Width, Height, QImage::Format_RGB32);
        bg.fill(kBackdrop);
        c.Backdrop = std::make_shared<Picture>(bg);
        c.PrepareBuffer();
    }
};

} // namespace

class CanvasTest : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetForTests::application(); }

    void hitTest_data();
    void hitTest();
    void idLookupAndReset();
    void bringToFrontKeepsIdentityAndDrawsInListOrder();
    void repaintMovesOverlayAndHoodToTheEnd_data();
    void repaintMovesOverlayAndHoodToTheEnd();
    void bufferPixels();
    void drawPositionsTruncateTowardZero();
    void withoutBackdropTheBufferIsCleared();
    void prepareBufferKeepsAGoodBuffer();
    void prepareBufferFailures_data();
    void prepareBufferFailures();
};

// Scene, by index: 0 drop zone, 1 empty hole (fixed, mask all transparent), 2 peg of colour 3
// on that hole, 3 secret peg (fixed, mask all transparent), 4 key peg, 5 check overlay,
// 6 hood with one transparent mask column (50).
static void buildScene(DragCanvas &c) {
    c.Reset();
    const auto clear = [](int, int) { return true; };
    c.AddPicture(makePic(DropZoneWidth, DropZoneHeight, Qt::green), DropZoneX, rowY(0), qint16(PicId::DropZone));
    c.AddPicture(makePic(PegSize, PegSize, Qt::gray, clear), holeX(0), rowY(0), qint16(PicId::Fixed));
    c.AddPicture(makePeg(Qt::red), holeX(0), rowY(0), 3);
    c.AddPicture(makePic(PegSize, PegSize, Qt::yellow, clear), holeX(0), SecretY, qint16(PicId::Fixed));
    c.AddPicture(makePic(KeyPegSize, KeyPegSize, Qt::black), keySlotX(2), keySlotY(2, 0), qint16(PicId::KeyPeg));
    c.AddPicture(makePic(DropZoneWidth, DropZoneHeight, Qt::cyan), DropZoneX, rowY(0), qint16(PicId::CheckOverlay));
    c.AddPicture(makePic(HoodWidth, HoodHeight, Qt::blue, [](int x, int) { return x == 50; }), HoodX, HoodClosedY,
                 qint16(PicId::Hood));
}

void CanvasTest::hitTest_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("rectOnly");
    QTest::addColumn<bool>("throughHood");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<int>("expected");

    // The peg and its hole stand at (x, y), the secret peg at (x, SecretY) under the hood.
    const int x = holeX(0), y = rowY(0), hy = HoodClosedY;
    QTest::newRow("a peg is hit at its centre") << x << y << false << false << 128 << 2;
    QTest::newRow("a peg is hit 10 px left of its centre") << x - 10 << y << false << false << 128 << 2;
    QTest::newRow("a peg is hit 10 px below its centre") << x << y + 10 << false << false << 128 << 2;
    QTest::newRow("11 px left of the centre misses the peg and its hole") << x - 11 << y << false << false << 128 << -1;
    QTest::newRow("11 px below the centre misses the peg and its hole") << x << y + 11 << false << false << 128 << -1;
    QTest::newRow("a transparent corner falls through to the hole") << x - 10 << y - 10 << false << false << 128 << 1;
    QTest::newRow("with the rectangle alone the corner hits the peg") << x - 10 << y - 10 << true << false << 128 << 2;
    QTest::newRow("a grey mask pixel hits at threshold 128") << x + 8 << y << false << false << 128 << 2;
    QTest::newRow("a grey mask pixel misses at threshold 0") << x + 8 << y << false << false << 0 << 1;
    QTest::newRow("a black mask pixel hits at threshold 0") << x << y << false << false << 0 << 2;
    QTest::newRow("the drop zone and the overlay are never hit")
        << DropZoneX << rowY(1) + 1 << false << false << 128 << -1;
    QTest::newRow("a key peg is hit") << keySlotX(2) << keySlotY(2, 0) << false << false << 128 << 4;
    QTest::newRow("the hood is hit where its mask is dark") << x << SecretY << false << false << 128 << 6;
    QTest::newRow("looking through the hood finds the secret peg") << x << SecretY << false << true << 128 << 3;
    QTest::newRow("a fixed picture is hit in its transparent mask")
        << x - 8 << SecretY - 6 << false << true << 128 << 3;
    QTest::newRow("looking through the hood beside the secret finds nothing")
        << HoodX << hy << false << true << 128 << -1;
    QTest::newRow("the hood's hit area starts at x 33") << 33 << hy << false << false << 128 << 6;
    QTest::newRow("x 32 is left of the hood") << 32 << hy << false << false << 128 << -1;
    QTest::newRow("the hood's hit area ends at x 195") << 195 << hy << false << false << 128 << 6;
    QTest::newRow("x 196 is right of the hood") << 196 << hy << false << false << 128 << -1;
    QTest::newRow("the hood's mask column 50 is read at x 82") << 82 << hy << false << false << 128 << -1;
    QTest::newRow("x 81 reads the hood's dark column 49") << 81 << hy << false << false << 128 << 6;
    QTest::newRow("x 83 reads the hood's dark column 51") << 83 << hy << false << false << 128 << 6;
}

void CanvasTest::hitTest() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, rectOnly);
    QFETCH(bool, throughHood);
    QFETCH(int, threshold);
    QFETCH(int, expected);
    DragCanvas c;
    buildScene(c);
    c.maskHitValue = qint16(threshold);
    QCOMPARE(int(c.PicHitNo(qint16(x), qint16(y), rectOnly, throughHood)), expected);
}

void CanvasTest::idLookupAndReset() {
    DragCanvas c;
    QCOMPARE(c.PicIDNo(3), qint16(-1));
    QCOMPARE(c.PicHitNo(holeX(0), rowY(0), false, false), qint16(-1));
    buildScene(c);
    c.AddPicture(makePeg(Qt::magenta), PickMiddleX, PickMiddleY, 3);
    QCOMPARE(c.PicIDNo(3), qint16(7));
    QCOMPARE(c.PicIDNo(qint16(PicId::Hood)), qint16(6));
    QCOMPARE(c.PicIDNo(11), qint16(-1));

    DragCanvasTestAccess::hold(c, c.pics()[2], 2);
    DragCanvasTestAccess::setStart(c, 11, 12);
    DragCanvasTestAccess::setLast(c, 13, 14);
    const DragPicRef kept = c.pics()[2];
    c.Reset();
    QVERIFY(c.pics().empty());
    QVERIFY(!c.held());
    QCOMPARE(c.heldIndex(), qint16(-1));
    QCOMPARE(DragCanvasTestAccess::start(c), QPoint(11, 12));
    QCOMPARE(DragCanvasTestAccess::last(c), QPoint(13, 14));
    // A picture taken out of the list stays valid for whoever still holds it.
    QCOMPARE(kept->id, qint64(3));
}

void CanvasTest::bringToFrontKeepsIdentityAndDrawsInListOrder() {
    Board b;
    b.c.Reset();
    b.c.AddPicture(makePic(HoodWidth, HoodHeight, Qt::blue), HoodX, HoodClosedY, qint16(PicId::Hood));
    b.c.AddPicture(makePeg(Qt::red), holeX(0), SecretY, 5);
    b.c.AddPicture(makePeg(Qt::green), PickMiddleX, PickMiddleY, 6);
    DragCanvasTestAccess::hold(b.c, nullptr, 1);
    const DragPicRef peg = b.c.pics()[1];
    b.c.BringToFront(1);
    QCOMPARE(ids(b.c), (std::vector<qint64>{PicId::Hood, 6, 5}));
    QVERIFY(b.c.pics().back() == peg);
    QCOMPARE(b.c.heldIndex(), qint16(1));
    // Repainted in list order: the held peg shows above the hood.
    QCOMPARE(at(b.c, holeX(0), SecretY), QColor(Qt::red));
}

void CanvasTest::repaintMovesOverlayAndHoodToTheEnd_data() {
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<bool>("hoodOnTop");
    QTest::addColumn<QList<int>>("after");
    const int hood = int(PicId::Hood), overlay = int(PicId::CheckOverlay), zone = int(PicId::DropZone);
    const int cheat = int(PicId::CheatIndicator);
    QTest::newRow("overlay then hood at the end: nothing moves")
        << QList<int>{zone, 3, overlay, hood} << true << QList<int>{zone, 3, overlay, hood};
    QTest::newRow("a picture added after the hood goes below overlay and hood")
        << QList<int>{zone, overlay, hood, 5} << true << QList<int>{zone, 5, overlay, hood};
    QTest::newRow("the cheat indicator appended after the held hood")
        << QList<int>{zone, 3, overlay, hood, cheat} << true << QList<int>{zone, 3, cheat, overlay, hood};
    QTest::newRow("an overlay already second to last stays, the last picture ends between")
        << QList<int>{zone, 3, hood, overlay, 5} << true << QList<int>{zone, 3, overlay, 5, hood};
    QTest::newRow("a locked hood and no overlay keep the list order")
        << QList<int>{zone, int(PicId::Fixed), 4, 5} << true << QList<int>{zone, int(PicId::Fixed), 4, 5};
    QTest::newRow("without the hood on top the list is not changed")
        << QList<int>{zone, overlay, hood, 5} << false << QList<int>{zone, overlay, hood, 5};
}

void CanvasTest::repaintMovesOverlayAndHoodToTheEnd() {
    QFETCH(QList<int>, before);
    QFETCH(bool, hoodOnTop);
    QFETCH(QList<int>, after);
    Board b;
    b.c.Reset();
    for (int id : before)
        b.c.AddPicture(makePic(10, 10, Qt::red), 100, 100, qint16(id));
    const auto old = b.c.pics();
    b.c.RafraichBuffer(hoodOnTop);
    QList<int> got;
    for (const auto &p : b.c.pics())
        got.append(int(p->id));
    QCOMPARE(got, after);
    // The same pictures, only reordered.
    for (const auto &p : old)
        QVERIFY(std::find(b.c.pics().begin(), b.c.pics().end(), p) != b.c.pics().end());
}

void CanvasTest::bufferPixels() {
    Board b;
    b.c.Reset();
    // Hood first, then a peg overlapping it, then a grey-masked square to check the blend.
    b.c.AddPicture(makePic(HoodWidth, HoodHeight, Qt::blue), HoodX, HoodClosedY, qint16(PicId::Hood));
    b.c.AddPicture(makePeg(Qt::red), 60, 40, 2);
    auto half = makePic(4, 4, QColor(250, 250, 250));
    half->mask().fill(qRgb(128, 128, 128));
    b.c.AddPicture(half, 150, 200, 4);

    b.c.RafraichBuffer(false);
    QCOMPARE(at(b.c, 60, 40), QColor(Qt::red));  // list order: peg above hood
    QCOMPARE(at(b.c, 50, 30), QColor(Qt::blue)); // peg's transparent corner shows the hood
    QCOMPARE(at(b.c, 5, 5), kBackdrop);          // nothing drawn there
    QCOMPARE(at(b.c, 60, 100), kBackdrop);       // below the hood
    // A mask of 128 lets about half of the colour through.
    const QColor mix = at(b.c, 150, 200);
    QVERIFY2(qAbs(mix.red() - (250 * 127 + 10 * 128) / 255) <= 2, qPrintable(mix.name()));
    QVERIFY2(qAbs(mix.blue() - (250 * 127 + 30 * 128) / 255) <= 2, qPrintable(mix.name()));

    b.c.RafraichBuffer(true);
    QCOMPARE(at(b.c, 60, 40), QColor(Qt::blue)); // the hood on top of everything
    QCOMPARE(b.c.pics().back()->id, PicId::Hood);
}

void CanvasTest::drawPositionsTruncateTowardZero() {
    Board b;
    b.c.Reset();
    // A 3 x 3 picture centred at (1, 1): its corner is at -0.5, drawn from 0.
    b.c.AddPicture(makePic(3, 3, Qt::red), 1, 1, 1);
    // The 165-wide hood centred at x 2: from -80.5, drawn from -80 to 84.
    b.c.AddPicture(makePic(165, 60, Qt::blue), 2, 100, qint16(PicId::Hood));
    // A 165-wide picture centred at x 114 starts at 31.
    b.c.AddPicture(makePic(165, 10, Qt::green), 114, 300, 2);
    b.c.RafraichBuffer(false);
    QCOMPARE(at(b.c, 2, 2), QColor(Qt::red));
    QCOMPARE(at(b.c, 3, 3), kBackdrop);
    QCOMPARE(at(b.c, 84, 100), QColor(Qt::blue));
    QCOMPARE(at(b.c, 85, 100), kBackdrop);
    QCOMPARE(at(b.c, 30, 300), kBackdrop);
    QCOMPARE(at(b.c, 31, 300), QColor(Qt::green));
    QCOMPARE(at(b.c, 195, 300), QColor(Qt::green));
    QCOMPARE(at(b.c, 196, 300), kBackdrop);
}

void CanvasTest::withoutBackdropTheBufferIsCleared() {
    Board b;
    b.c.RafraichBuffer(false);
    QCOMPARE(at(b.c, 100, 100), kBackdrop);
    b.c.Backdrop.reset();
    b.c.RafraichBuffer(true);
    QCOMPARE(at(b.c, 100, 100), QColor(Qt::white));
    QCOMPARE(at(b.c, Width - 1, Height - 1), QColor(Qt::white));
}

void CanvasTest::prepareBufferKeepsAGoodBuffer() {
    TestPlatform tp;
    Board b;
    buildScene(b.c);
    b.c.RafraichBuffer(true);
    const qint64 key = b.c.buffer().cacheKey();
    QVERIFY(b.c.PrepareBuffer());
    QCOMPARE(b.c.buffer().cacheKey(), key);
    QCOMPARE(b.c.pics().size(), size_t(7));
    QVERIFY(tp.dialogs->shown.empty());
    QCOMPARE(tp.desktop->quitRequests, 0);
}

void CanvasTest::prepareBufferFailures_data() {
    QTest::addColumn<bool>("owned"); // the main window's board, else a board of no owner
    QTest::addColumn<bool>("alreadyPrepared");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("detail");
    QTest::newRow("a buffer that no longer fits the canvas")
        << true << true << QSize(300, Height) << QStringLiteral("PrepareBuffer has not the good dimension !");
    QTest::newRow("no buffer can be made for a canvas of no height")
        << true << false << QSize(Width, 0) << QStringLiteral("PrepareBuffer, not enough memory !");
    QTest::newRow("a board of no owner only reports")
        << false << false << QSize(Width, 0) << QStringLiteral("PrepareBuffer, not enough memory !");
}

void CanvasTest::prepareBufferFailures() {
    QFETCH(bool, owned);
    QFETCH(bool, alreadyPrepared);
    QFETCH(QSize, size);
    QFETCH(QString, detail);
    TestPlatform tp;
    tp.dialogs->allowUnexpected = true;
    // The main window's board is made before its start-up, as this window is left.
    const auto window = owned ? WinMainTestAccess::unstarted() : nullptr;
    DragCanvas ownerless;
    DragCanvas &c = owned ? *window->CanvPlateau() : ownerless;
    c.resize(Width, Height);
    if (alreadyPrepared)
        QVERIFY(c.PrepareBuffer());
    buildScene(c);
    DragCanvasTestAccess::hold(c, c.pics()[2], 2);
    c.resize(size);
    QVERIFY(!c.PrepareBuffer());
    QCOMPARE(tp.dialogs->messages(), QStringList{QStringLiteral("Error ! Please contact the authors.\n") + detail});
    QCOMPARE(tp.sound->beeps, 0);
    QVERIFY(c.pics().empty());
    QVERIFY(!c.held());
    // The program ends through the board's owner: the quit is accepted and asked for, with a
    // failure code. A board of no owner ends nothing.
    QCOMPARE(App::instance().DrapOkQuit, owned);
    QCoreApplication::processEvents();
    QCOMPARE(tp.desktop->quitRequests, owned ? 1 : 0);
    if (owned)
        QCOMPARE(tp.desktop->exitCode, EXIT_FAILURE);
}

QTEST_MAIN(CanvasTest)
#include "test_canvas.moc"
