// The six board backdrops (266 x 456 board pixels, drawn at scale 1, 2 and 3): a surface texture
// per skin, then the same carved layout on each (row channel, key-peg column, secret slot, pick
// tray, button plate) and the row numbers, printed in a column of their own right of the holes.
#include "Artwork.h"
#include "Raster.h"
#include "rules/BoardGeometry.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <future>
#include <vector>

namespace Gen {

QRectF rowNumberBox(int row) {
    // Right of the last hole's peg (x 181 on a 6-hole board), left of the channel's wall (194.5).
    return QRectF(RowNumberLeft, BoardGeometry::rowY(row) - 6, 11.5, 12);
}

namespace {

constexpr int W = BoardGeometry::Width, H = BoardGeometry::Height;

// A shade function gets board coordinates (a device pixel's centre at the picture's scale).
using Shade = std::function<QColor(double x, double y)>;

QImage surface(int scale, const Shade &shade) {
    QImage img(W * scale, H * scale, QImage::Format_ARGB32_Premultiplied);
    for (int py = 0; py < img.height(); ++py) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(py));
        const double y = boardCoord(py, scale);
        for (int px = 0; px < img.width(); ++px)
            line[px] = shade(boardCoord(px, scale), y).rgb() | 0xff000000u;
    }
    return img;
}

// How much a board point belongs to a rectangle, with a soft edge of `feather` pixels.
double inside(const QRectF &r, double x, double y, double feather) {
    const double dx = std::min(x - r.left(), r.right() - x), dy = std::min(y - r.top(), r.bottom() - y);
    return smooth(0, feather, std::min(dx, dy));
}

// The played area: the channel of the 16 rows, its key-peg strip, and the column of row numbers.
const QRectF kChannel(5.5, 60.5, 189, 391);
const QRectF kKeyStrip(6, 61, 39, 390);
const QRectF kNumberColumn(RowNumberLeft - 1, 61, 196 - RowNumberLeft + 1, 390);

// Wood with the grain running down the board. ringScale sets the spacing of the growth rings,
// contrast how dark the late wood is, figure adds the cross ripple of figured maple.
struct Wood {
    QColor light, dark;
    double ringScale, contrast, figure;
    uint32_t seed;
};

QColor woodAt(const Wood &w, double x, double y, double calm = 0) {
    const double warp = 46 * fbm(x * 0.008, y * 0.0025, w.seed, 4);
    const double t = (x + warp) * w.ringScale + 0.9 * fbm(x * 0.03, y * 0.006, w.seed + 7u, 3);
    const double ring = t - std::floor(t);
    const double late = std::pow(ring, 2.6);
    const double fibre = valueNoise(x * 0.9, y * 0.035, w.seed + 13u) - 0.5;
    const double big = fbm(x * 0.004, y * 0.004, w.seed + 21u, 3) - 0.5;
    // Calm wood keeps its tone and a trace of its rings, but no dark late-wood lines.
    double k = (1 - 0.85 * calm) * w.contrast * late + 0.35 * big + (1 - 0.6 * calm) * 0.22 * fibre;
    if (w.figure > 0)
        k += w.figure * std::sin(y * 0.42 + 5.0 * fbm(x * 0.02, y * 0.015, w.seed + 31u, 3)) *
             (0.6 + 0.4 * std::sin(x * 0.05));
    return mix(w.light, w.dark, clamp01(0.25 + k));
}

// Where oak must stay calm: its dark late-wood lines read as cracks through holes and key pegs,
// so inside the row channel the grain only runs in the narrow gaps between the hole columns,
// and the key-peg strip and the number column are calm throughout.
double oakCalm(double x, double y) {
    const double channel = inside(kChannel, x, y, 3);
    if (channel <= 0)
        return 0;
    double calm = std::max(inside(kKeyStrip, x, y, 2), inside(kNumberColumn, x, y, 2));
    // Distance to the nearest hole column's centre line (columns 22 pixels apart from x 60).
    const double column = std::fabs(std::remainder(x - BoardGeometry::holeX(0), 22.0));
    calm = std::max(calm, smooth(10.5, 8.5, column));
    if (x < BoardGeometry::holeX(0) - 6 || x > BoardGeometry::holeX(5) + 6)
        calm = std::max(calm, inside(kChannel, x, y, 3));
    return channel * calm;
}

QImage oak(int scale) {
    // Light oak with strong rings.
    const Wood w{QColor(204, 166, 110), QColor(136, 96, 52), 0.085, 0.8, 0.0, 1100u};
    QImage img = surface(scale, [&](double x, double y) { return woodAt(w, x, y, oakCalm(x, y)); });
    // Medullary rays: the short pale flecks that mark quarter-sawn oak, kept off the holes, the
    // key pegs and the numbers.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    Lcg rng(11);
    for (int i = 0; i < 340; ++i) {
        const QPointF c(rng.range(0, W), rng.range(0, H));
        const double len = rng.range(3, 11), th = rng.range(0.8, 1.7), angle = rng.range(-12, 12);
        const int alpha = int(rng.range(60, 130));
        if (oakCalm(c.x(), c.y()) > 0.2)
            continue;
        p.save();
        p.translate(c);
        p.rotate(angle);
        p.setBrush(QColor(236, 214, 172, alpha));
        p.drawEllipse(QPointF(0, 0), len / 2, th / 2);
        p.restore();
    }
    return img;
}

QImage maple(int scale) {
    const Wood w{QColor(234, 208, 164), QColor(200, 162, 110), 0.16, 0.45, 0.09, 2200u};
    return surface(scale, [&](double x, double y) { return woodAt(w, x, y); });
}

QImage teak(int scale) {
    // Golden teak, soft rings, dark streaks.
    const Wood w{QColor(200, 130, 58), QColor(150, 86, 34), 0.05, 0.45, 0.0, 3300u};
    return surface(scale, [&](double x, double y) {
        QColor c = woodAt(w, x, y);
        // Dark mineral streaks typical of teak.
        const double warp = 40 * fbm(x * 0.008, y * 0.0025, 3300u, 4);
        const double s = (x + warp) * 0.027 + 0.3 * fbm(x * 0.02, y * 0.01, 3390u, 2);
        const double f = s - std::floor(s);
        const double streak = smooth(0.035, 0.0, std::fabs(f - 0.5));
        c = mix(c, QColor(82, 46, 18), 0.7 * streak);
        // An oiled sheen.
        const double sheen = 0.09 * std::exp(-std::pow((x - 0.35 * y - 40) / 90.0, 2));
        return lighter(c, sheen);
    });
}

QImage slate(int scale) {
    return surface(scale, [](double x, double y) {
        const double t = y / H;
        QColor c = mix(QColor(64, 82, 108), QColor(40, 52, 72), t);
        const double grain =
            0.06 * (fbm(x * 0.35, y * 0.35, 4400u, 3) - 0.5) + 0.05 * (fbm(x * 0.02, y * 0.02, 4410u, 3) - 0.5);
        c = grain > 0 ? lighter(c, grain) : darker(c, -grain);
        const double dx = (x - W / 2.0) / (W / 2.0), dy = (y - H / 2.0) / (H / 2.0);
        return darker(c, 0.22 * smooth(0.55, 1.45, std::sqrt(dx * dx + dy * dy)));
    });
}

QImage radial(int scale) {
    const double cx = 108, cy = 250;
    return surface(scale, [&](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        const double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        QColor c = mix(QColor(58, 128, 150), QColor(52, 36, 102), smooth(0, 300, r));
        // Sunburst rays with soft edges, then thin concentric rings.
        const double ray = 0.5 + 0.5 * std::cos(a * 20);
        c = lighter(c, 0.07 * smooth(0.35, 0.65, ray));
        const double ring = std::fabs(std::fmod(r + 3, 22.0) - 11.0);
        c = lighter(c, 0.06 * smooth(1.2, 0.0, ring - 10.0 + 1.2));
        const double n = 0.03 * (valueNoise(x, y, 5500u) - 0.5);
        return n > 0 ? lighter(c, n) : darker(c, -n);
    });
}

QImage recycled(int scale) {
    QImage img = surface(scale, [](double x, double y) {
        QColor c(182, 160, 126);
        const double blot = fbm(x * 0.03, y * 0.03, 6600u, 4) - 0.5;
        const double grain = valueNoise(x, y, 6610u) - 0.5;
        c = mix(c, blot > 0 ? QColor(204, 186, 152) : QColor(150, 126, 92), std::fabs(blot) * 0.8);
        return grain > 0 ? lighter(c, grain * 0.06) : darker(c, -grain * 0.07);
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    Lcg rng(66);
    // Fibres: short curved strokes, pale and dark; no dark ones across the numbers.
    for (int i = 0; i < 2600; ++i) {
        const QPointF a(rng.range(-5, W + 5), rng.range(-5, H + 5));
        const double ang = rng.range(0, 2 * M_PI), len = rng.range(2.5, 9);
        const QPointF b = a + QPointF(std::cos(ang), std::sin(ang)) * len;
        const QPointF m = (a + b) / 2 + QPointF(rng.range(-2, 2), rng.range(-2, 2));
        QPainterPath f;
        f.moveTo(a);
        f.quadTo(m, b);
        const bool pale = rng.next() < 0.55;
        const QColor colour =
            pale ? QColor(236, 224, 196, int(rng.range(40, 110))) : QColor(98, 78, 52, int(rng.range(30, 80)));
        const double width = rng.range(0.4, 0.9);
        if (!pale && f.boundingRect().adjusted(-1, -1, 1, 1).intersects(kNumberColumn))
            continue;
        p.setPen(QPen(colour, width));
        p.setBrush(Qt::NoBrush);
        p.drawPath(f);
    }
    // Specks of old ink and print left in the pulp, none on the numbers.
    const QColor inks[] = {QColor(40, 40, 44), QColor(60, 80, 150), QColor(160, 50, 50), QColor(60, 110, 70)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 420; ++i) {
        QColor c = inks[int(rng.range(0, 3.999))];
        c.setAlpha(int(rng.range(60, 170)));
        const QPointF at(rng.range(0, W), rng.range(0, H));
        const double rx = rng.range(0.3, 0.9), ry = rng.range(0.3, 0.8);
        if (kNumberColumn.adjusted(-1, -1, 1, 1).contains(at))
            continue;
        p.setBrush(c);
        p.drawEllipse(at, rx, ry);
    }
    return img;
}

// Draws into a board-sized layer at the scale and blurs it, working on the part of the board the
// drawing covers only (plus the blur's reach), then lays it over img clipped to clip.
void blurredOver(QImage &img, int scale, const QRectF &area, int radius, const QPainterPath &clip,
                 const std::function<void(QPainter &)> &draw) {
    const QRect r = QRectF(area.topLeft() * scale, area.size() * scale)
                        .toAlignedRect()
                        .adjusted(-4 * radius * scale, -4 * radius * scale, 4 * radius * scale, 4 * radius * scale)
                        .intersected(img.rect());
    QImage sh = layer(r.width(), r.height());
    {
        QPainter s(&sh);
        s.setRenderHint(QPainter::Antialiasing);
        s.translate(-r.topLeft());
        s.scale(scale, scale);
        draw(s);
    }
    blur(sh, radius * scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    if (!clip.isEmpty())
        p.setClipPath(clip);
    p.resetTransform(); // the clip stays where it was set; the layer is in device pixels
    p.drawImage(r.topLeft(), sh);
}

// A carved recess: darker floor, inner shadow on the upper left, lit lip on the lower right.
void recess(QImage &img, int scale, const QRectF &r, double radius, double depth) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.fillPath(path, QColor(0, 0, 0, int(60 * depth)));
    }
    blurredOver(img, scale, r, 2, path, [&](QPainter &s) {
        QPainterPath outside;
        outside.addRect(r.adjusted(-12, -12, 12, 12));
        s.translate(1.5, 2.0);
        s.fillPath(outside.subtracted(path), QColor(0, 0, 0, int(220 * depth)));
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, int(90 * depth + 30)), 1.0));
    p.drawPath(path.translated(0.6, 0.9));
    p.setPen(QPen(QColor(0, 0, 0, int(110 * depth + 20)), 0.8));
    p.drawPath(path);
}

void raised(QImage &img, int scale, const QRectF &r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    blurredOver(img, scale, r, 3, QPainterPath(), [&](QPainter &s) {
        s.translate(0.5, 2);
        s.fillPath(path, QColor(0, 0, 0, int(0.55 * 255)));
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 255, 60));
    g.setColorAt(1, QColor(0, 0, 0, 30));
    p.fillPath(path, g);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
    p.drawRoundedRect(r.adjusted(0.8, 0.8, -0.8, -0.8), radius - 0.8, radius - 0.8);
    p.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
    p.drawPath(path);
}

// The row numbers' digits: strokes on a 4 x 7 pixel grid (1 is narrower), drawn with a 1.45 pixel
// pen. At scale 1 their stems and bars fall on pixel centres, so they stay crisp at 8 pixels high.
QPainterPath digit(int d) {
    QPainterPath p;
    switch (d) {
    case 0:
        p.addRoundedRect(QRectF(0, 0, 4, 7), 2, 2);
        break;
    case 1:
        p.moveTo(0.3, 1.7);
        p.lineTo(2, 0);
        p.lineTo(2, 7);
        break;
    case 2:
        p.arcMoveTo(QRectF(0, 0, 4, 4), 165);
        p.arcTo(QRectF(0, 0, 4, 4), 165, -200);
        p.lineTo(0, 7);
        p.lineTo(4.1, 7);
        break;
    case 3: {
        const QRectF top(0.2, 0, 3.6, 3.5), bottom(0, 3.5, 4, 3.5);
        p.arcMoveTo(top, 155);
        p.arcTo(top, 155, -245);
        p.arcTo(bottom, 90, -255);
        break;
    }
    case 4:
        p.moveTo(3, 7);
        p.lineTo(3, 0);
        p.lineTo(0, 4.9);
        p.lineTo(4.2, 4.9);
        break;
    case 5:
        p.moveTo(3.9, 0);
        p.lineTo(0.5, 0);
        p.lineTo(0.2, 3.2);
        p.cubicTo(1.5, 2.4, 4, 2.5, 4, 4.9);
        p.cubicTo(4, 7.5, 0.9, 7.6, 0, 6.2);
        break;
    case 6:
        p.moveTo(3.5, 0.4);
        p.cubicTo(1.6, -0.6, 0, 0.8, 0, 4.7);
        p.addEllipse(QRectF(0, 2.8, 4, 4.2));
        break;
    case 7:
        p.moveTo(0, 0);
        p.lineTo(4, 0);
        p.lineTo(1.3, 7);
        break;
    case 8:
        p.addEllipse(QRectF(0.25, 0, 3.5, 3.4));
        p.addEllipse(QRectF(0, 3.4, 4, 3.6));
        break;
    default: // 9: the 6 turned over
        p = QTransform(-1, 0, 0, -1, 4, 7).map(digit(6));
        break;
    }
    return p;
}

// A number's strokes, centred in its box with the grid on pixel centres.
QPainterPath numberPath(int n, const QRectF &box) {
    const QString text = QString::number(n);
    QPainterPath path;
    double x = 0;
    for (const QChar ch : text) {
        const int d = ch.digitValue();
        path.addPath(digit(d).translated(x, 0));
        x += d == 1 ? 5 : 7; // whole pixels, so every digit's grid stays on pixel centres
    }
    const double width = x - 3;
    const double left = std::floor(box.center().x() - width / 2) + 0.5;
    const double top = std::floor(box.center().y() - 3.5) + 0.5;
    return path.translated(left, top);
}

// How the numbers are printed on a finish: the ink, the engraving's lit or shaded edge, and the
// tone the finish takes under them (the texture stays, its contrast lowered) so that every digit
// keeps a contrast of at least 4.5:1 with what lies under it.
struct NumberStyle {
    QColor ink, edge;
    QPointF edgeOffset;
    QColor strip;       // the tone the column is pulled towards
    double stripAmount; // 0: the finish as it is
};

// The finish of the number column pulled towards the strip's tone (before the carving, which
// darkens the channel and draws its wall over the strip like over the rest of the finish).
void toneNumberColumn(QImage &img, int scale, const NumberStyle &style) {
    if (style.stripAmount <= 0)
        return;
    for (int py = 0; py < img.height(); ++py) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(py));
        const double y = (py + 0.5) / scale;
        for (int px = 0; px < img.width(); ++px) {
            const double a = inside(kNumberColumn, (px + 0.5) / scale, y, 1.0);
            if (a > 0)
                line[px] = mix(QColor::fromRgb(line[px]), style.strip, a * style.stripAmount).rgb();
        }
    }
}

void printNumbers(QImage &img, int scale, const NumberStyle &style) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setBrush(Qt::NoBrush);
    for (int r = 0; r < 16; ++r) {
        const QPainterPath n = numberPath(r + 1, rowNumberBox(r));
        p.setPen(QPen(style.edge, 1.45, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(n.translated(style.edgeOffset));
        p.setPen(QPen(style.ink, 1.45, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(n);
    }
}

// The layout every skin shares. pale says whether the surface is pale (darker engraving).
void carve(QImage &img, int scale, bool pale) {
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        // Outer bevel of the board.
        p.setPen(QPen(QColor(255, 255, 255, 80), 2));
        p.drawLine(QPointF(1, H - 1), QPointF(1, 1));
        p.drawLine(QPointF(1, 1), QPointF(W - 1, 1));
        p.setPen(QPen(QColor(0, 0, 0, 110), 2));
        p.drawLine(QPointF(W - 1, 1), QPointF(W - 1, H - 1));
        p.drawLine(QPointF(W - 1, H - 1), QPointF(1, H - 1));
    }
    recess(img, scale, QRectF(44.5, 16.5, 142, 27), 13.5, 0.9); // secret row, under the hood
    recess(img, scale, kChannel, 9, 0.55);                      // the 16 rows
    recess(img, scale, QRectF(197.5, 4.5, 64, 354), 11, 0.85);  // pick area
    raised(img, scale, QRectF(204.5, 364.5, 55, 85), 14);       // buttons

    // Engraved lines: key-peg column and row separators (which stop short of the numbers).
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const QColor cut = pale ? QColor(60, 36, 10, 70) : QColor(0, 0, 0, 80);
    const QColor lit(255, 255, 255, pale ? 80 : 40);
    auto engrave = [&](QPointF a, QPointF b) {
        p.setPen(QPen(cut, 0.9));
        p.drawLine(a, b);
        p.setPen(QPen(lit, 0.9));
        p.drawLine(a + QPointF(0.8, 0.9), b + QPointF(0.8, 0.9));
    };
    engrave(QPointF(45.5, 64), QPointF(45.5, 448));
    for (int r = 0; r < 15; ++r) {
        const double y = BoardGeometry::rowY(r) - 12 + 0.5;
        engrave(QPointF(9, y), QPointF(191, y));
    }
}

} // namespace

void paintBackdrops(ImageSet &out, int scale) {
    struct Skin {
        const char *name;
        QImage (*make)(int);
        bool pale;
        NumberStyle numbers;
    };
    const QColor darkInk(44, 26, 8), lightInk(236, 240, 246);
    const QColor litEdge(255, 255, 255, 110), shadeEdge(0, 0, 0, 150);
    const QPointF below(0.6, 0.7);
    const Skin skins[] = {
        {"FondDefaut", slate, false, {lightInk, shadeEdge, below, QColor(), 0}},
        {"FondChene", oak, false, {darkInk, litEdge, below, QColor(220, 188, 138), 0.7}},
        {"FondErable", maple, true, {darkInk, litEdge, below, QColor(236, 212, 170), 0.35}},
        {"FondTeck", teak, false, {darkInk, litEdge, below, QColor(232, 188, 130), 0.75}},
        {"FondRadial", radial, false, {lightInk, shadeEdge, below, QColor(30, 36, 78), 0.5}},
        {"FondRecycle", recycled, true, {darkInk, litEdge, below, QColor(212, 198, 166), 0.6}},
    };
    // The finishes are the slowest pictures to make; each has a thread of its own.
    std::vector<std::future<QImage>> made;
    for (const Skin &s : skins)
        made.push_back(std::async(std::launch::async, [&s, scale] {
            QImage img = s.make(scale);
            toneNumberColumn(img, scale, s.numbers);
            carve(img, scale, s.pale);
            printNumbers(img, scale, s.numbers);
            return opaqueOf(img, Qt::black);
        }));
    for (size_t i = 0; i < made.size(); ++i)
        out[QString::fromLatin1(skins[i].name) + scaleSuffix(scale)] = made[i].get();
}

} // namespace Gen
