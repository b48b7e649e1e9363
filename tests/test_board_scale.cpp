// The board on a screen at the ratio the run is given (CTest runs this file at 100 %, 200 %, 300 % and
// 150 % through QT_SCALE_FACTOR): the buffer follows the screen, every picture is drawn from its
// own pixels at the buffer's scale, the window shows the buffer one to one or reduced once, and
// what the player does is judged in board pixels, with the same results at every ratio.
#include "support/GameFixture.h"
#include "support/Pixels.h"

#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <cmath>

using namespace BoardGeometry;

namespace {

qreal screenRatio() {
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// The buffer's scale for this run's screen: its ratio rounded up.
int expectedScale() {
    return int(std::ceil(screenRatio() - 0.01));
}

// A resource file's pixels, one to one.
QImage resource(const QString &name, int scale) {
    QImage img(QDir(QStringLiteral(TESSARIN_RESOURCES_DIR))
                   .filePath(name + (scale > 1 ? QStringLiteral("@%1x").arg(scale) : QString()) + ".png"));
    img.setDevicePixelRatio(1);
    return img.convertToFormat(QImage::Format_ARGB32);
}

// The peg of colour 0 of the first pawn set over the default finish, as the files draw it at a
// scale: the reference for the buffer's pixels under a pick-area peg whose top-left corner is at
// the board pixel `at`.
QImage referencePeg(QPoint at, int scale) {
    const int n = PegSize * scale;
    QImage scene = resource(QStringLiteral("FondDefaut"), scale)
                       .copy(at.x() * scale, at.y() * scale, n, n)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage sheet = resource(QStringLiteral("Pions1"), scale);
    const QImage mask = resource(QStringLiteral("PionMasque1"), scale);
    QImage peg(n, n, QImage::Format_ARGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const QRgb c = sheet.pixel(scale + x, scale + y);
            peg.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), 255 - qRed(mask.pixel(scale + x, scale + y))));
        }
    QPainter p(&scene);
    p.drawImage(0, 0, peg);
    return scene;
}

QImage filled(int size, QColor colour) {
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// The colour of a level's image over a rectangle given in board pixels, or an invalid colour when
// the rectangle is not of one colour.
QColor colourAt(const Picture &pic, int scale, QRect board) {
    const QImage &img = pic.imageAt(scale);
    const QRect r(board.topLeft() * scale, board.size() * scale);
    const QRgb first = img.pixel(r.topLeft());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixel(x, y) != first)
                return QColor();
    return QColor(first);
}

// A mouse event at a widget position that may fall between two board pixels (a screen at 200 %
// has two device pixels per board pixel).
void send(GameFixture &g, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QWidget &c = g.canvas();
    QMouseEvent ev(type, at, c.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                   Qt::NoModifier);
    QApplication::sendEvent(&c, &ev);
}

void dragTo(GameFixture &g, QPointF from, QPointF to) {
    send(g, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        send(g, QEvent::MouseMove, from + (to - from) * i / 4.0, Qt::LeftButton);
    send(g, QEvent::MouseButtonRelease, to, Qt::NoButton);
    g.waitIdle();
}

} // namespace

class TestBoardScale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Each run states the ratio it asks for, so a run that fell back to 100 % fails.
        const QByteArray wanted = qgetenv("TESSARIN_TEST_RATIO");
        QVERIFY2(!wanted.isEmpty(), "TESSARIN_TEST_RATIO is not set");
        QCOMPARE(screenRatio(), wanted.toDouble());
    }

    void theBufferFollowsTheScreen() {
        GameFixture g;
        DragCanvas &c = g.canvas();
        QCOMPARE(c.size(), QSize(Width, Height));
        QCOMPARE(c.bufferScale(), expectedScale());
        QCOMPARE(c.buffer().size(), QSize(Width, Height) * expectedScale());
        QVERIFY(c.bufferReady());
        QCOMPARE(Picture::finestScale(), expectedScale());
    }

    // A pick-area peg in the buffer is the finer files' peg over the finer files' finish, pixel for
    // pixel; at 200 % its edge is drawn with the fine mask, never in 2 x 2 blocks of an enlargement.
    void picturesAreDrawnFromTheirOwnPixels() {
        GameFixture g;
        g.newGame({.holes = 6, .colours = 8, .pawnSet = 0, .skin = 0, .sfx = false});
        const int s = expectedScale();
        const DragPicRef peg = g.pickPeg(0);
        QVERIFY(peg);
        const QPoint at(int(peg->x) - PegSize / 2, int(peg->y) - PegSize / 2);
        const QImage want = referencePeg(at, s);
        const QImage &buffer = g.canvas().buffer();
        int blocks = 0, edgeBlocks = 0;
        for (int y = 0; y < PegSize * s; ++y)
            for (int x = 0; x < PegSize * s; ++x) {
                const QRgb got = buffer.pixel(at.x() * s + x, at.y() * s + y);
                if (!near(got, want.pixel(x, y)))
                    QFAIL(qPrintable(QStringLiteral("device pixel %1,%2 of the peg differs").arg(x).arg(y)));
            }
        if (s == 1)
            return;
        // The peg's edge: board pixels its board-resolution mask shows partly.
        const QImage mask1x = resource(QStringLiteral("PionMasque1"), 1);
        for (int by = 0; by < PegSize; ++by)
            for (int bx = 0; bx < PegSize; ++bx) {
                const int level = qRed(mask1x.pixel(1 + bx, 1 + by));
                if (level < 60 || level > 200)
                    continue;
                ++edgeBlocks;
                const QRgb first = buffer.pixel((at.x() + bx) * s, (at.y() + by) * s);
                bool uniform = true;
                for (int dy = 0; dy < s; ++dy)
                    for (int dx = 0; dx < s; ++dx)
                        uniform = uniform && buffer.pixel((at.x() + bx) * s + dx, (at.y() + by) * s + dy) == first;
                blocks += uniform;
            }
        QVERIFY(edgeBlocks > 10);
        QVERIFY2(blocks * 4 < edgeBlocks,
                 qPrintable(QStringLiteral("%1 of %2 edge pixels are plain blocks").arg(blocks).arg(edgeBlocks)));
    }

    // A picture made from others takes the finer levels the screens need: the source's own finer
    // pixels where it has them, its board pixels enlarged where not; drawing with a painter reaches
    // every level; writing the board-resolution pixels directly drops the levels it would outdate.
    void composedPicturesTakeTheLevelsTheScreensNeed() {
        const int s = expectedScale();
        Picture fine(filled(4, Qt::red));
        fine.setRepresentations(filled(8, Qt::green), filled(12, Qt::blue));
        const Picture plain(filled(4, Qt::yellow));
        Picture pic(6, 6);
        pic.drawPicture(fine, 1, 1, 1, 1, 2, 2);
        pic.drawPicture(plain, 4, 4, 0, 0, 2, 2);
        pic.paint([](QPainter &p) { p.fillRect(QRect(0, 5, 1, 1), Qt::black); });
        const QColor want[] = {Qt::red, Qt::green, Qt::blue};
        for (int level = 1; level <= Picture::MaxScale; ++level) {
            QCOMPARE(pic.hasScale(level), level <= s);
            if (level > s)
                continue;
            QCOMPARE(colourAt(pic, level, QRect(1, 1, 2, 2)), want[level - 1]);
            QCOMPARE(colourAt(pic, level, QRect(4, 4, 2, 2)), QColor(Qt::yellow));
            QCOMPARE(colourAt(pic, level, QRect(0, 5, 1, 1)), QColor(Qt::black));
            QCOMPARE(colourAt(pic, level, QRect(3, 0, 3, 3)), QColor(Qt::white));
        }
        pic.image().setPixel(0, 0, qRgb(1, 2, 3));
        QVERIFY(!pic.hasScale(2));
        QCOMPARE(pic.composed(2).size(), QSize(6, 6));
    }

    // A picture's finer files are read when a level is first needed, and one of the wrong size is
    // refused.
    void finerFilesAreReadWhenNeeded() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString one = dir.filePath("p.png"), two = dir.filePath("p@2x.png"), three = dir.filePath("p@3x.png");
        QVERIFY(filled(4, Qt::red).save(one) && filled(8, Qt::green).save(two) && filled(10, Qt::blue).save(three));
        const PictureRef pic = loadMultiPicture({one, two, three});
        QVERIFY(pic);
        QVERIFY(QFile::remove(two));
        QVERIFY(!pic->hasScale(2));
        QVERIFY(!pic->hasScale(3));
        QCOMPARE(pic->representation(3).size(), QSize(4, 4));
    }

    // What the window shows: the buffer one to one at whole ratios, and reduced once, smoothly,
    // at 150 % (from the buffer drawn at 200 %).
    void theWindowShowsTheBufferOneToOneOrReducedOnce() {
        GameFixture g;
        g.newGame({.holes = 4, .colours = 10, .pawnSet = 1, .skin = 2, .sfx = false});
        QImage shot = g.canvas().grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(1);
        const QImage &buffer = g.canvas().buffer();
        const QSize device(qRound(Width * screenRatio()), qRound(Height * screenRatio()));
        QCOMPARE(shot.size(), device);
        if (buffer.size() == device) {
            QCOMPARE(shot, buffer.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            return;
        }
        const QImage reduced = buffer.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double total = 0;
        for (int y = 0; y < device.height(); ++y)
            for (int x = 0; x < device.width(); ++x)
                total += qAbs(qGray(shot.pixel(x, y)) - qGray(reduced.pixel(x, y)));
        const double mean = total / (device.width() * device.height());
        QVERIFY2(mean < 4, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
    }

    // The same presses and drops, at widget positions that may fall between board pixels, give the
    // same results at every ratio: a position belongs to the board pixel it falls in.
    void pressesAndDropsAreJudgedInBoardPixels_data() {
        QTest::addColumn<QPointF>("offset"); // from the target hole's centre, in board pixels
        QTest::addColumn<bool>("lands");
        QTest::newRow("on the hole's centre") << QPointF(0, 0) << true;
        QTest::newRow("half a pixel inside the row's left edge") << QPointF(-PegSize / 2 + 1.5, 0) << true;
        QTest::newRow("in the row's left edge pixel") << QPointF(-PegSize / 2 + 0.5, 0) << false;
        QTest::newRow("half a pixel inside the row's bottom edge") << QPointF(0, PegSize / 2 - 1.5) << true;
        QTest::newRow("in the row's bottom edge pixel") << QPointF(0, PegSize / 2 - 0.5) << false;
    }
    void pressesAndDropsAreJudgedInBoardPixels() {
        QFETCH(QPointF, offset);
        QFETCH(bool, lands);
        GameFixture g;
        g.newGame({.holes = 4, .colours = 8, .sfx = false});
        const DragPicRef peg = g.pickPeg(3);
        QVERIFY(peg);
        // A press on the peg's transparent corner takes nothing; on the peg, it takes it.
        const QPointF centre(peg->x + 0.5, peg->y + 0.5);
        send(g, QEvent::MouseButtonPress, centre - QPointF(10, 10), Qt::LeftButton);
        QVERIFY(!g.canvas().held());
        send(g, QEvent::MouseButtonRelease, centre - QPointF(10, 10), Qt::NoButton);
        g.waitIdle();
        const int position = Game::firstActive(4);
        dragTo(g, centre, QPointF(holeX(position), rowY(0)) + offset);
        QCOMPARE(g.w().Essai[size_t(position)][0], lands ? qint16(3) : Game::EmptyHole);
        bool placed = false;
        for (const DragPicRef &p : g.canvas().pics())
            placed = placed || (p->id == 3 && p->x == holeX(position) && p->y == rowY(0));
        QCOMPARE(placed, lands);
    }
};

QTEST_MAIN(TestBoardScale)
#include "test_board_scale.moc"
