// A new board rendered offscreen in each finish and pawn set: the backdrop, an empty hole, a
// pick-area peg and the hood show their own resource pixels at known board pixels.
#include "support/GameFixture.h"
#include "support/Pixels.h"

#include "app/Resources.h"

#include <QFileInfo>

using namespace BoardGeometry;

namespace {

// The resource pixel (sx, sy) of image, seen through mask pixel (mx, my), over a backdrop pixel.
QRgb over(const PictureRef &image, int sx, int sy, const PictureRef &mask, int mx, int my, QRgb under) {
    const QRgb src = std::as_const(*image).image().pixel(sx, sy);
    const QRgb m = std::as_const(*mask).image().pixel(mx, my);
    const int alpha = 255 - (qRed(m) + qGreen(m) + qBlue(m)) / 3;
    auto mix = [alpha](int a, int b) { return (a * alpha + b * (255 - alpha)) / 255; };
    return qRgb(mix(qRed(src), qRed(under)), mix(qGreen(src), qGreen(under)), mix(qBlue(src), qBlue(under)));
}

QString show(QRgb c) {
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

} // namespace

class TestSetupRender : public QObject {
    Q_OBJECT
private slots:
    void boardPixelsComeFromTheirResources_data() {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("pawn");
        QTest::addColumn<int>("holes");
        QTest::newRow("Défaut with Pions 1 on 6 holes") << 0 << 0 << 6;
        QTest::newRow("Chêne with Pions 2 on 4 holes") << 1 << 1 << 4;
        QTest::newRow("Érable with Pions 3 on 6 holes") << 2 << 2 << 6;
        QTest::newRow("Teck with Pions 4 on 4 holes") << 3 << 3 << 4;
        QTest::newRow("Radial with Pions 1 on 4 holes") << 4 << 0 << 4;
        QTest::newRow("Recyclé with Pions 2 on 6 holes") << 5 << 1 << 6;
    }
    void boardPixelsComeFromTheirResources() {
        QFETCH(int, skin);
        QFETCH(int, pawn);
        QFETCH(int, holes);
        GameFixture f;
        const QString artwork = f.tp.desktop->resFolder + "/Capot.png";
        QVERIFY2(QFileInfo::exists(artwork), qPrintable(artwork + " is missing"));
        f.newGame({.holes = qint16(holes), .colours = 10, .pawnSet = qint16(pawn), .skin = qint16(skin), .sfx = false});
        const QImage &board = f.canvas().buffer();
        QCOMPARE(board.size(), QSize(Width, Height));
        const PictureRef fond =
            QList<PictureRef>{Resources::FondDefaut(), Resources::FondChene(),  Resources::FondErable(),
                              Resources::FondTeck(),   Resources::FondRadial(), Resources::FondRecycle()}[skin];
        QVERIFY(fond);
        auto back = [&](int x, int y) { return std::as_const(*fond).image().pixel(x, y); };
        auto check = [&](const char *what, int x, int y, QRgb expected) {
            const QRgb got = board.pixel(x, y);
            QVERIFY2(near(got, expected), qPrintable(QStringLiteral("%1 at (%2, %3): %4, expected %5")
                                                         .arg(what)
                                                         .arg(x)
                                                         .arg(y)
                                                         .arg(show(got), show(expected))));
        };

        // The backdrop in a corner that no picture covers.
        check("backdrop", 3, 452, back(3, 452));
        check("backdrop", 262, 2, back(262, 2));

        // An empty hole of the top row, at its first active position; its picture spans x-11 to x+10.
        const int hx = holeX(Game::firstActive(holes)), hy = rowY(Game::Rows - 1);
        for (auto [dx, dy] : {std::pair{0, 0}, {-5, 3}, {6, -4}})
            check("hole", hx + dx, hy + dy,
                  over(Resources::TrouPion(), 11 + dx, 11 + dy, Resources::TrouPionMasque(), 11 + dx, 11 + dy,
                       back(hx + dx, hy + dy)));

        // The pick-area peg of colour 0, wherever the draw's shuffle put it.
        DragPicRef peg;
        for (const DragPicRef &p : f.canvas().pics())
            if (p->id == 0)
                peg = p;
        QVERIFY(peg);
        const PictureRef sheet =
            QList<PictureRef>{Resources::Pions1(), Resources::Pions2(), Resources::Pions3(), Resources::Pions4()}[pawn];
        const PictureRef pegMask = pawn % 2 ? Resources::PionMasque2() : Resources::PionMasque1();
        for (auto [dx, dy] : {std::pair{0, 0}, {-4, 2}, {3, 5}})
            check("peg", int(peg->x) + dx, int(peg->y) + dy,
                  over(sheet, 1 + 11 + dx, 1 + 11 + dy, pegMask, 1 + 11 + dx, 1 + 11 + dy,
                       back(int(peg->x) + dx, int(peg->y) + dy)));

        // The closed hood, centred at (HoodX, HoodClosedY): its picture's left edge is at x 31 (the
        // half pixel of its odd width falls left), its top at 0.
        const int left = 31, top = 0;
        for (auto [x, y] : {std::pair{40, 8}, {HoodX, 12}, {180, 50}})
            check("hood", x, y,
                  over(Resources::Capot(), x - left, y - top, Resources::CapotMasque(), x - left, y - top, back(x, y)));
    }
};

QTEST_MAIN(TestSetupRender)
#include "test_setup_render.moc"
