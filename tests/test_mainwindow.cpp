// The main window's construction: one instance, the canvas filling the client area with its
// buffer, the controls and their bindings, the flush hook, and the screen paint at whole and
// fractional scales.
#include "support/GameFixture.h"

#include "mainwindow/Menubar1.h"

#include <QLabel>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QTest>

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QImage renderAt(QWidget &widget, qreal ratio) {
    QImage img(QSize(qRound(widget.width() * ratio), qRound(widget.height() * ratio)),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::transparent);
    widget.render(&img);
    return img;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void oneWindowUntilDestroyed();
    void canvasFillsTheClientArea();
    void controlsAfterConstruction();
    void stepTimerRunsTheStepChain();
    void aPauseShowsWhatWasJustDrawn();
    void wholeScaleDrawsCrispBlocks();
    void fractionalScaleIsSmoothed();
};

void MainWindowTest::oneWindowUntilDestroyed() {
    {
        GameFixture f;
        WinMain *first = &WinMain::instance();
        QVERIFY(&WinMain::instance() == first);
        QVERIFY(WinMain::existing() == first);
        QVERIFY(first->menuBar() == Menubar1());
    }
    QVERIFY(!WinMain::existing());
    // The next window gets a working bar of its own.
    GameFixture g;
    QVERIFY(g.w().menuBar() == Menubar1());
    QVERIFY(g.w().OptionsControle());
    QVERIFY(OptionsControle() == g.w().OptionsControle());
}

void MainWindowTest::canvasFillsTheClientArea() {
    GameFixture f;
    WinMain &w = f.w();
    DragCanvas &c = f.canvas();
    QVERIFY(w.centralWidget() == &c);
    // Right under the menu bar, across the whole width.
    QCOMPARE(c.x(), 0);
    QCOMPARE(w.height(), c.height() + (w.menuBar()->isVisible() ? w.menuBar()->height() : c.y()));
    QCOMPARE(c.size(), QSize(BoardGeometry::Width, BoardGeometry::Height));
    QCOMPARE(c.buffer().size(), QSize(BoardGeometry::Width, BoardGeometry::Height));
    QVERIFY(c.BringToFrontOnClick);
    QCOMPARE(c.maskHitValue, qint16(128));
    QCOMPARE(w.windowTitle(), QStringLiteral("Tessarin"));
    // The window cannot be resized or maximised.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    // Its title bar offers what the hints name, and they name no maximise box.
    const Qt::WindowFlags offered = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    QCOMPARE(w.windowFlags() & offered, offered);
    QVERIFY(!(w.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowFullscreenButtonHint)));
    // The start-up drew the first board into the buffer.
    QVERIFY(!c.pics().empty());
}

void MainWindowTest::controlsAfterConstruction() {
    GameFixture f;
    WinMain &w = f.w();
    QLabel *label = w.LabBlockUI(0);
    QVERIFY(label);
    QCOMPARE(label->objectName(), QStringLiteral("LabBlockUI"));
    QCOMPARE(label->geometry(), QRect(0, 0, 16, 16));
    QVERIFY(label->isHidden());
    // A first launch sends no update request.
    QCOMPARE(w.SocketVerMaJ().pending(), 0);
    QVERIFY(f.tp.https->requested.isEmpty());
    QCOMPARE(w.TimerVerMaJ().period(), 1);
    QCOMPARE(w.TimerQuit().period(), 10);
    QVERIFY(!w.TimerVerMaJ().isActive());
    QVERIFY(!w.TimerQuit().isActive());
}

void MainWindowTest::stepTimerRunsTheStepChain() {
    GameFixture f;
    WinMain &w = f.w();
    // The hold step only makes the program idle again: enough to see the timer's action bound.
    Fncts::DrapMenu = false;
    w.ThrNo = qint16(Step::Hold);
    w.TimerDoEv().setPeriod(1000);
    w.TimerDoEv().start();
    f.tp.clock->advance(999);
    QVERIFY(!Fncts::DrapMenu);
    f.tp.clock->advance(1);
    QVERIFY(Fncts::DrapMenu);
    QVERIFY(w.FichierNouvellePartie()->isEnabled());
}

void MainWindowTest::aPauseShowsWhatWasJustDrawn() {
    GameFixture f;
    f.w().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.w()));
    PaintCounter counter;
    f.canvas().installEventFilter(&counter);
    f.canvas().RafraichBuffer(true);
    QCOMPARE(counter.paints, 0); // the repaint itself only asks for a later paint
    f.tp.clock->flushNow();
    QCOMPARE(counter.paints, 1);
}

void MainWindowTest::wholeScaleDrawsCrispBlocks() {
    GameFixture f;
    DragCanvas &c = f.canvas();
    const QImage img = renderAt(c, 2.0);
    const QImage &buf = c.buffer();
    for (int y = 0; y < buf.height(); ++y)
        for (int x = 0; x < buf.width(); ++x) {
            const QRgb want = buf.pixel(x, y);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    if (img.pixel(2 * x + dx, 2 * y + dy) != want)
                        QFAIL(qPrintable(QStringLiteral("board pixel %1,%2 not a crisp block").arg(x).arg(y)));
        }
}

void MainWindowTest::fractionalScaleIsSmoothed() {
    GameFixture f;
    DragCanvas &c = f.canvas();
    // Black left of x 101, white from there: at 150 % the edge falls inside screen pixel 151.
    c.Reset();
    QImage bg(BoardGeometry::Width, BoardGeometry::Height, QImage::Format_RGB32);
    bg.fill(Qt::white);
    for (int y = 0; y < BoardGeometry::Height; ++y)
        for (int x = 0; x < 101; ++x)
            bg.setPixel(x, y, qRgb(0, 0, 0));
    c.Backdrop = std::make_shared<Picture>(bg);
    c.RafraichBuffer(true);
    const QImage img = renderAt(c, 1.5);
    QCOMPARE(img.pixelColor(10, 300), QColor(Qt::black));
    QCOMPARE(img.pixelColor(200, 300), QColor(Qt::white));
    const int edge = qGray(img.pixel(151, 300));
    QVERIFY2(edge > 20 && edge < 235, qPrintable(QString::number(edge)));
}

QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
