// The program icon and the toolkit badge of the about window, drawn as vectors at each scale
// so the @2x and @3x files are sharp rather than enlarged.
#include "Artwork.h"
#include "Raster.h"

#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>

namespace Gen {
namespace {

// Both pictures are laid out in fixed units, 128 x 128 for the icon and 148 x 22 for the badge,
// and a painter scale turns these into pixels. Later strokes cover earlier ones, so the order of
// the drawing calls is the stacking order. programIcon builds its pegs and filled key pegs from
// glossyDot and leaves the surroundings of its tile transparent. paintBadges runs both drawings at
// scales 1 to 3, flattens them onto opaque grey and stores them in the caller's ImageSet.
void glossyDot(QPainter &p, QPointF c, double r, const QColor &col) {
    // The gradient's centre sits about 0.53r up and left of the dot, so the opposite edge, 1.53r
    // away, is past the 1.4r radius and takes the full dark stop.
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.4), r * 1.4, c - QPointF(r * 0.4, r * 0.5));
    g.setColorAt(0, lighter(col, 0.45));
    g.setColorAt(0.5, col);
    g.setColorAt(1, darker(col, 0.45));
    p.setPen(QPen(QColor(0, 0, 0, 90), r * 0.08));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    QRadialGradient s(c - QPointF(r * 0.33, r * 0.42), r * 0.5);
    s.setColorAt(0, QColor(255, 255, 255, 230));
    s.setColorAt(1, QColor(255, 255, 255, 0));
    // Pen and brush stay changed after the call, so whatever is drawn next must set its own.
    p.setPen(Qt::NoPen);
    p.setBrush(s);
    p.drawEllipse(c - QPointF(r * 0.33, r * 0.42), r * 0.5, r * 0.38);
}

} // namespace

// The scale may be fractional: desktopIcons passes size / 128.0, so 22 / 128 rounds back to
// exactly 22 pixels.
QImage programIcon(double scale) {
    const int n = qRound(128 * scale);
    QImage l = layer(n, n);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(9, 7, 110, 110), 24, 24);
    {
        // This shadow call passes no scale, so the path, offset and spread are converted to pixels
        // by hand.
        QPainterPath scaled = QTransform::fromScale(scale, scale).map(tile);
        softShadow(l, scaled, QPointF(0, 3 * scale), qMax(1, qRound(4 * scale)), 0.55);
    }
    QPainter p(&l);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // Tile: a deep wooden board.
    QLinearGradient wood(0, 7, 0, 117);
    wood.setColorAt(0, QColor(176, 118, 62));
    wood.setColorAt(1, QColor(112, 66, 30));
    p.fillPath(tile, wood);
    p.save();
    // The grain runs from y 0 to 128 while the tile spans 7 to 117; the clip trims it, and the
    // restore below lifts the clip again.
    p.setClipPath(tile);
    for (int i = 0; i < 14; ++i) {
        QPainterPath g;
        const double x = 12 + i * 8.3;
        g.moveTo(x, 0);
        g.cubicTo(x + 5, 40, x - 5, 80, x + 3, 128);
        // Opacity cycles through 40, 55 and 70, so neighbouring grain lines differ.
        p.setPen(QPen(QColor(70, 36, 10, 40 + (i % 3) * 15), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(g);
    }
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(10.5, 8.5, 107, 107), 23, 23);

    // Three rows of pegs with their key pegs, the top row under a lifted silver hood.
    const auto &pal = pegPalette();
    // Indices into pegPalette, so they must stay within 0 to 11. Row 0 is the lowest on the tile.
    const int rows[3][4] = {{0, 2, 3, 1}, {4, 6, 2, 7}, {3, 5, 0, 1}};
    // 1 is a dark key peg, 0 a light one and -1 an empty hole.
    const int keys[3][4] = {{1, 1, 0, -1}, {1, 0, 0, -1}, {1, 1, 1, 1}};
    for (int r = 0; r < 3; ++r) {
        const double y = 98 - 22 * r;
        for (int i = 0; i < 4; ++i)
            glossyDot(p, QPointF(44 + 19 * i, y), 8, pal[size_t(rows[r][i])]);
        for (int k = 0; k < 4; ++k) {
            // Fills column by column: k = 0 to 3 gives (22, y-4), (22, y+4), (30, y-4), (30, y+4).
            const QPointF c(22 + 8 * (k / 2), y - 4 + 8 * (k % 2));
            if (keys[r][k] < 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 0, 110));
                p.drawEllipse(c, 2, 2);
            } else {
                glossyDot(p, c, 3.2, keys[r][k] ? QColor(25, 25, 30) : QColor(250, 250, 246));
            }
        }
    }
    QPainterPath hood;
    hood.addRoundedRect(QRectF(30, 17, 84, 25), 8, 8);
    {
        QLinearGradient m(0, 17, 0, 42);
        m.setColorAt(0, QColor(246, 248, 252));
        m.setColorAt(0.55, QColor(176, 182, 194));
        m.setColorAt(1, QColor(214, 218, 226));
        p.setPen(QPen(QColor(50, 54, 64), 1.0));
        p.setBrush(m);
        p.drawPath(hood);
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(19);
    f.setBold(true);
    QPainterPath q;
    q.addText(0, 0, f, QStringLiteral("? ? ?"));
    const QRectF qb = q.boundingRect();
    // Centres the measured outline on the hood's middle, 30 + 84 / 2 = 72 and 17 + 25 / 2 = 29.5,
    // whatever the font's metrics.
    q.translate(72 - qb.center().x(), 29.5 - qb.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // The pale copy must go first, leaving only a thin lower-right edge that makes the marks look
    // engraved.
    p.drawPath(q.translated(0.6, 0.8));
    p.setBrush(QColor(70, 76, 90));
    p.drawPath(q);
    p.end();
    return l;
}

namespace {

QImage logo(int scale) {
    QImage l = layer(148 * scale, 22 * scale);
    QPainter p(&l);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // The half-unit inset keeps the one-unit outline wholly inside the 148 x 22 layer.
    const QRectF pill(0.5, 0.5, 147, 21);
    QLinearGradient g(pill.topLeft(), pill.bottomLeft());
    g.setColorAt(0, QColor(70, 76, 84));
    g.setColorAt(1, QColor(38, 42, 48));
    p.setPen(QPen(QColor(20, 22, 26), 1));
    p.setBrush(g);
    p.drawRoundedRect(pill, 10.5, 10.5);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(pill.adjusted(1, 1, -1, -1), 9.5, 9.5);
    // A small hexagon mark of our own, then the words.
    QPolygonF hex;
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts one corner straight down and one straight up.
        const double a = M_PI / 6 + i * M_PI / 3;
        hex << QPointF(14 + 6.5 * std::cos(a), 11 + 6.5 * std::sin(a));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 184, 72));
    p.drawPolygon(hex);
    p.setBrush(QColor(46, 50, 56));
    p.drawEllipse(QPointF(14, 11), 2.4, 2.4);
    QFont regular(QStringLiteral("DejaVu Sans"));
    regular.setPixelSize(11);
    QFont bold = regular;
    bold.setBold(true);
    QPainterPath made, qt;
    made.addText(0, 0, regular, QStringLiteral("Made with"));
    qt.addText(0, 0, bold, QStringLiteral("Qt"));
    const double total = made.boundingRect().width() + 5 + qt.boundingRect().width();
    // Centres the words between x = 26 and 140: a total of 70 gives 26 + 44 / 2 = 48. Above 114
    // they would start left of 26, towards the hexagon.
    const double x0 = 26 + (148 - 26 - 8 - total) / 2;
    const double base = 15;
    p.setBrush(QColor(240, 242, 246));
    // Subtracting the left bearing makes the visible ink, not the text origin, start at x0.
    p.drawPath(made.translated(x0 - made.boundingRect().left(), base));
    p.setBrush(QColor(246, 200, 92));
    p.drawPath(qt.translated(x0 + made.boundingRect().width() + 5 - qt.boundingRect().left(), base));
    p.end();
    return l;
}

} // namespace

namespace {
// The about window paints these on its own background, so they are laid on a light grey
// close to a dialog's.
QImage flatten(const QImage &l) {
    QImage flat(l.size(), QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill must precede the blend.
    flat.fill(QColor(239, 239, 239));
    QPainter p(&flat);
    p.drawImage(0, 0, l);
    return flat;
}
} // namespace

void paintBadges(ImageSet &out) {
    for (int s = 1; s <= 3; ++s) {
        // Flattening happens here rather than in programIcon because desktopIcons needs the
        // transparency.
        out[QStringLiteral("IconApp_128") + scaleSuffix(s)] = flatten(programIcon(s));
        out[QStringLiteral("Anvil_Logo") + scaleSuffix(s)] = flatten(logo(s));
    }
}

} // namespace Gen
