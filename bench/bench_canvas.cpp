// Board canvas timings on a crowded board (16 rows of pegs and key pegs, the pick area, holes,
// drop zone, overlay and hood): a full repaint of the buffer, one drag step (a Qt mouse move to
// the buffer ready) and the hit test. Prints the median and the spread of many runs, on a screen
// at 100 %, 200 % and 150 % (the buffer then holds 2 x 2 device pixels per board pixel, drawn from
// the @2x pictures), each in a process of its own since a screen's ratio is set when Qt starts.
//   bench_canvas [runs]      (offscreen by default)
#include "app/App.h"
#include "app/Fncts.h"
#include "board/BoardOwner.h"
#include "board/DragCanvas.h"
#include "platform/Clock.h"
#include "support/DragCanvasTestAccess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <vector>

#ifndef TESSARIN_RESOURCES_DIR
#define TESSARIN_RESOURCES_DIR "resources"
#endif

namespace {

// The board's owner while it is measured: a game whose gestures are judged but change nothing,
// and nothing beyond the board.
class BenchOwner : public BoardOwner {
public:
    const GameState &game() const override { return mGame; }
    ChainState &chain() override { return mChain; }
    OneShotTimer &stepTimer() override { return mTimer; }
    void EnableMenuBoutons() override {}
    Gesture::Outcome gesture(const Gesture::Input &gesture) override { return Gesture::judge(mGame, gesture); }
    void gestureShown(const Gesture::Outcome &) override {}
    void testModeEnded() override {}
    void dropZoneArrived() override {}
    void boardFailed(const QString &) override {}

private:
    struct NoTimer : OneShotTimer {
        void setPeriod(int) override {}
        int period() const override { return 0; }
        void start() override {}
        void stop() override {}
        bool isActive() const override { return false; }
    };
    GameState mGame;
    ChainState mChain;
    NoTimer mTimer;
};

PictureRef load(const char *name) {
    const QString base = QStringLiteral(TESSARIN_RESOURCES_DIR "/") + QLatin1String(name);
    PictureRef p = loadMultiPicture({base + ".png", base + "@2x.png", base + "@3x.png"});
    if (!p) {
        std::fprintf(stderr, "missing resource %s\n", name);
        std::exit(1);
    }
    return p;
}

PictureRef withMask(const PictureRef &sheet, int sx, int sy, int w, int h, const PictureRef &mask, int mx, int my) {
    auto pic = std::make_shared<Picture>(w, h);
    pic->drawPicture(*sheet, 0, 0, sx, sy, w, h);
    pic->drawMaskOf(*mask, 0, 0, mx, my, w, h);
    return pic;
}

// A 4-hole board with every row played: about 270 pictures.
void buildCrowdedBoard(DragCanvas &c) {
    const PictureRef pions = load("Pions1"), pionMask = load("PionMasque1");
    const PictureRef fiches = load("Fiches"), ficheMask = load("FicheMasque");
    const PictureRef trou = load("TrouPion"), trouMask = load("TrouPionMasque");
    const PictureRef trouF = load("TrouFiche"), trouFMask = load("TrouFicheMasque");
    c.Reset();
    c.Backdrop = load("FondDefaut");
    auto zone = withMask(load("DropZone4"), 0, 0, 170, 56, load("DropZoneMasque4"), 0, 0);
    c.AddPicture(zone, 116, 435 - 24 * 15, qint16(PicId::DropZone));
    for (int r = 0; r < 16; ++r) {
        for (int p = 1; p <= 4; ++p)
            c.AddPicture(withMask(trou, 0, 0, 22, 22, trouMask, 0, 0), qint16(60 + 22 * p), qint16(435 - 24 * r),
                         qint16(PicId::Fixed));
        for (int l = 2; l < 6; ++l)
            c.AddPicture(withMask(trouF, 0, 0, 12, 12, trouFMask, 0, 0), qint16(15 + 10 * (l / 2)),
                         qint16((l % 2 ? 440 : 430) - 24 * r), qint16(PicId::Fixed));
    }
    for (int r = 0; r < 15; ++r) {
        for (int p = 1; p <= 4; ++p) {
            const int colour = (r + p) % 8;
            c.AddPicture(withMask(pions, 24 * colour + 1, 1, 22, 22, pionMask, 1, 1), qint16(60 + 22 * p),
                         qint16(435 - 24 * r), qint16(colour));
        }
        for (int l = 2; l < 6; ++l)
            c.AddPicture(withMask(fiches, 12 * ((r + l) % 2), 0, 12, 12, ficheMask, 0, 0), qint16(15 + 10 * (l / 2)),
                         qint16((l % 2 ? 440 : 430) - 24 * r), qint16(PicId::KeyPeg));
    }
    for (int p = 1; p <= 4; ++p)
        c.AddPicture(withMask(pions, 24 * p + 1, 1, 22, 22, pionMask, 1, 1), qint16(60 + 22 * p), 30,
                     qint16(PicId::Fixed));
    for (int colour = 0; colour < 12; ++colour)
        c.AddPicture(withMask(pions, 24 * colour + 1, 1, 22, 22, pionMask, 1, 1), qint16(220 + 24 * (colour % 2)),
                     qint16(25 + 27 * colour), qint16(colour));
    c.AddPicture(withMask(load("BoutonOk"), 0, 0, 40, 40, load("BoutonOkMasque"), 0, 0), 231, 385,
                 qint16(PicId::OkButton));
    c.AddPicture(withMask(load("BoutonEff"), 0, 0, 40, 40, load("BoutonEffMasque"), 0, 0), 231, 430,
                 qint16(PicId::EraseButton));
    c.AddPicture(withMask(load("ImgTriche"), 0, 0, 32, 32, load("ImgTrichCombCMasque"), 0, 0), 20, 30,
                 qint16(PicId::CheatIndicator));
    auto overlay = withMask(load("DropZoneCheck"), 0, 0, 170, 56, load("DropZoneCheckMasque"), 0, 0);
    c.AddPicture(overlay, 116, 435 - 24 * 15, qint16(PicId::CheckOverlay));
    c.AddPicture(withMask(load("Capot"), 0, 0, 165, 60, load("CapotMasque"), 0, 0), 114, 30, qint16(PicId::Hood));
}

struct Stats {
    double median, p10, p90, min, max;
};

Stats stats(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    auto at = [&v](double q) { return v[size_t(q * double(v.size() - 1))]; };
    return {at(0.5), at(0.1), at(0.9), v.front(), v.back()};
}

void report(const char *what, const char *unit, const Stats &s, double target) {
    std::printf("%-34s median %8.3f %s   p10 %8.3f   p90 %8.3f   min %8.3f   max %8.3f   (target <= %g %s: %s)\n", what,
                s.median, unit, s.p10, s.p90, s.min, s.max, target, unit, s.median <= target ? "met" : "MISSED");
}

} // namespace

// Runs the measures once per screen ratio, each in a child process with that ratio.
int runEachRatio(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    int status = 0;
    for (const char *ratio : {"1", "2", "1.5"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(ratio));
        env.insert(QStringLiteral("TESSARIN_BENCH_RATIO"), QString::fromLatin1(ratio));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            status = 1;
    }
    return status;
}

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TESSARIN_BENCH_RATIO"))
        return runEachRatio(argc, argv);
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;

    BenchOwner owner;
    DragCanvas canvas;
    canvas.setOwner(&owner);
    canvas.resize(266, 456);
    canvas.PrepareBuffer();
    canvas.maskHitValue = 128;
    buildCrowdedBoard(canvas);
    std::printf("\nscreen at %d %%: buffer %d x %d (%d device pixels per board pixel)\n",
                qRound(QGuiApplication::primaryScreen()->devicePixelRatio() * 100), canvas.buffer().width(),
                canvas.buffer().height(), canvas.bufferScale());
    std::printf("board: %zu pictures, %d runs\n", canvas.pics().size(), runs);

    QElapsedTimer t;
    // Warm-up builds every picture's composed form once, as the first real repaint does.
    for (int i = 0; i < 20; ++i)
        canvas.RafraichBuffer(true);

    std::vector<double> repaint;
    for (int i = 0; i < runs; ++i) {
        t.start();
        canvas.RafraichBuffer(true);
        repaint.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    report("full repaint (RafraichBuffer)", "ms", stats(repaint), 1.0);

    // Hold the top pick-area peg and drag it back and forth with real mouse events.
    Fncts::DrapMenu = true;
    App::instance().OpEnCours = true;
    canvas.BringToFront(canvas.PicIDNo(11));
    // Held as an accepted press holds it, so that the moves are its drag.
    DragCanvasTestAccess::hold(canvas, canvas.pics().back(), canvas.lastIndex());
    DragCanvasTestAccess::setLast(canvas, 200, 200);
    DragCanvasTestAccess::acceptPress(canvas);
    std::vector<double> drag;
    for (int i = 0; i < runs; ++i) {
        const QPointF pos(150 + (i % 40), 200 + (i % 25));
        QMouseEvent ev(QEvent::MouseMove, pos, canvas.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        t.start();
        QApplication::sendEvent(&canvas, &ev);
        drag.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    report("drag step (move to buffer ready)", "ms", stats(drag), 1.5);
    App::instance().OpEnCours = false;

    // Hit tests over the whole board (pegs, holes, transparent corners and empty places);
    // timed in batches because one call is shorter than the timer's resolution.
    std::vector<QPoint> points;
    for (int y = 5; y < 456; y += 23)
        for (int x = 3; x < 266; x += 19)
            points.emplace_back(x, y);
    std::vector<double> hit;
    int sink = 0;
    const int batch = 200;
    for (int i = 0; i < runs; ++i) {
        t.start();
        for (int k = 0; k < batch; ++k) {
            const QPoint &p = points[size_t(i * batch + k) % points.size()];
            sink += canvas.PicHitNo(qint16(p.x()), qint16(p.y()), false, false);
        }
        hit.push_back(double(t.nsecsElapsed()) / 1e3 / batch);
    }
    report("hit test (PicHitNo)", "us", stats(hit), 5.0);
    // The worst case: a point that misses every picture scans the whole list.
    std::vector<double> miss;
    for (int i = 0; i < runs; ++i) {
        t.start();
        for (int k = 0; k < batch; ++k)
            sink += canvas.PicHitNo(3, 250, false, false);
        miss.push_back(double(t.nsecsElapsed()) / 1e3 / batch);
    }
    report("hit test, miss (whole list)", "us", stats(miss), 5.0);

    // The paint that shows the buffer in the window, into an image of the screen's ratio: one
    // to one at whole ratios, reduced smoothly at 150 % (no target of its own: it is part of
    // every frame, so it is shown beside the repaint's).
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    QImage window(QSize(qRound(266 * ratio), qRound(456 * ratio)), QImage::Format_ARGB32_Premultiplied);
    window.setDevicePixelRatio(ratio);
    std::vector<double> paint;
    for (int i = 0; i < runs / 4; ++i) {
        t.start();
        canvas.render(&window);
        paint.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const Stats p = stats(paint);
    std::printf("%-34s median %8.3f ms   p10 %8.3f   p90 %8.3f\n", "window paint (buffer to screen)", p.median, p.p10,
                p.p90);
    std::printf("(checksum %d)\n", sink);
    return 0;
}
