// The six board backdrops (266 x 456): a surface texture per skin, then the same carved
// layout on each (row channel, key-peg column, secret slot, pick tray, button plate).
#include "Artwork.h"
#include "Raster.h"
#include "game/BoardGeometry.h"

#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace Gen {
namespace {

constexpr int W = BoardGeometry::Width, H = BoardGeometry::Height;

using Shade = std::function<QColor(int x, int y)>;

QImage surface(const Shade &shade) {
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < H; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < W; ++x)
            line[x] = shade(x, y).rgb() | 0xff000000u;
    }
    return img;
}

// Wood with the grain running down the board. ringScale sets the spacing of the growth rings,
// contrast how dark the late wood is, figure adds the cross ripple of figured maple.
struct Wood {
    QColor light, dark;
    double ringScale, contrast, figure;
    uint32_t seed;
};

QColor woodAt(const Wood &w, int x, int y) {
    const double warp = 46 * fbm(x * 0.008, y * 0.0025, w.seed, 4);
    const double t = (x + warp) * w.ringScale + 0.9 * fbm(x * 0.03, y * 0.006, w.seed + 7u, 3);
    const double ring = t - std::floor(t);
    const double late = std::pow(ring, 2.6);
    const double fibre = valueNoise(x * 0.9, y * 0.035, w.seed + 13u) - 0.5;
    const double big = fbm(x * 0.004, y * 0.004, w.seed + 21u, 3) - 0.5;
    double k = w.contrast * late + 0.35 * big + 0.22 * fibre;
    if (w.figure > 0)
        k += w.figure * std::sin(y * 0.42 + 5.0 * fbm(x * 0.02, y * 0.015, w.seed + 31u, 3)) *
             (0.6 + 0.4 * std::sin(x * 0.05));
    return mix(w.light, w.dark, clamp01(0.25 + k));
}

QImage oak() {
    // Light oak with strong rings.
    const Wood w{QColor(204, 166, 110), QColor(136, 96, 52), 0.085, 0.8, 0.0, 1100u};
    QImage img = surface([&](int x, int y) { return woodAt(w, x, y); });
    // Medullary rays: the short pale flecks that mark quarter-sawn oak.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    Lcg rng(11);
    for (int i = 0; i < 340; ++i) {
        const QPointF c(rng.range(0, W), rng.range(0, H));
        const double len = rng.range(3, 11), th = rng.range(0.8, 1.7);
        p.save();
        p.translate(c);
        p.rotate(rng.range(-12, 12));
        p.setBrush(QColor(236, 214, 172, int(rng.range(60, 130))));
        p.drawEllipse(QPointF(0, 0), len / 2, th / 2);
        p.restore();
    }
    return img;
}

QImage maple() {
    const Wood w{QColor(234, 208, 164), QColor(200, 162, 110), 0.16, 0.45, 0.09, 2200u};
    return surface([&](int x, int y) { return woodAt(w, x, y); });
}

QImage teak() {
    // Golden teak, soft rings, dark streaks.
    const Wood w{QColor(200, 130, 58), QColor(150, 86, 34), 0.05, 0.45, 0.0, 3300u};
    return surface([&](int x, int y) {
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

QImage slate() {
    return surface([](int x, int y) {
        const double t = double(y) / H;
        QColor c = mix(QColor(64, 82, 108), QColor(40, 52, 72), t);
        const double grain =
            0.06 * (fbm(x * 0.35, y * 0.35, 4400u, 3) - 0.5) + 0.05 * (fbm(x * 0.02, y * 0.02, 4410u, 3) - 0.5);
        c = grain > 0 ? lighter(c, grain) : darker(c, -grain);
        const double dx = (x - W / 2.0) / (W / 2.0), dy = (y - H / 2.0) / (H / 2.0);
        return darker(c, 0.22 * smooth(0.55, 1.45, std::sqrt(dx * dx + dy * dy)));
    });
}

QImage radial() {
    const double cx = 108, cy = 250;
    return surface([&](int x, int y) {
        const double dx = x - cx, dy = y - cy;
        const double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
        QColor c = mix(QColor(58, 128, 150), QColor(52, 36, 102), smooth(0, 300, r));
        // Sunburst rays with soft edges, then thin concentric rings.
        const double ray = 0.5 + 0.5 * std::cos(a * 20);
        c = lighter(c, 0.07 * smooth(0.35, 0.65, ray));
        const double ring = std::fabs(std::fmod(r + 3, 22.0) - 11.0);
        c = lighter(c, 0.06 * smooth(1.2, 0.0, ring - 10.0 + 1.2));
        const double n = 0.03 * (hashUnit(x, y, 5500u) - 0.5);
        return n > 0 ? lighter(c, n) : darker(c, -n);
    });
}

QImage recycled() {
    QImage img = surface([](int x, int y) {
        QColor c(182, 160, 126);
        const double blot = fbm(x * 0.03, y * 0.03, 6600u, 4) - 0.5;
        const double grain = hashUnit(x, y, 6610u) - 0.5;
        c = mix(c, blot > 0 ? QColor(204, 186, 152) : QColor(150, 126, 92), std::fabs(blot) * 0.8);
        return grain > 0 ? lighter(c, grain * 0.06) : darker(c, -grain * 0.07);
    });
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Lcg rng(66);
    // Fibres: short curved strokes, pale and dark.
    for (int i = 0; i < 2600; ++i) {
        const QPointF a(rng.range(-5, W + 5), rng.range(-5, H + 5));
        const double ang = rng.range(0, 2 * M_PI), len = rng.range(2.5, 9);
        const QPointF b = a + QPointF(std::cos(ang), std::sin(ang)) * len;
        const QPointF m = (a + b) / 2 + QPointF(rng.range(-2, 2), rng.range(-2, 2));
        QPainterPath f;
        f.moveTo(a);
        f.quadTo(m, b);
        const bool pale = rng.next() < 0.55;
        p.setPen(
            QPen(pale ? QColor(236, 224, 196, int(rng.range(40, 110))) : QColor(98, 78, 52, int(rng.range(30, 80))),
                 rng.range(0.4, 0.9)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(f);
    }
    // Specks of old ink and print left in the pulp.
    const QColor inks[] = {QColor(40, 40, 44), QColor(60, 80, 150), QColor(160, 50, 50), QColor(60, 110, 70)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 420; ++i) {
        QColor c = inks[int(rng.range(0, 3.999))];
        c.setAlpha(int(rng.range(60, 170)));
        p.setBrush(c);
        p.drawEllipse(QPointF(rng.range(0, W), rng.range(0, H)), rng.range(0.3, 0.9), rng.range(0.3, 0.8));
    }
    return img;
}

// A carved recess: darker floor, inner shadow on the upper left, lit lip on the lower right.
void recess(QPainter &p, const QRectF &r, double radius, double depth) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, QColor(0, 0, 0, int(60 * depth)));
    QImage sh = layer(W, H);
    {
        QPainter s(&sh);
        s.setRenderHint(QPainter::Antialiasing);
        QPainterPath outside;
        outside.addRect(QRectF(-20, -20, W + 40, H + 40));
        s.translate(1.5, 2.0);
        s.fillPath(outside.subtracted(path), QColor(0, 0, 0, int(220 * depth)));
    }
    blur(sh, 2);
    p.save();
    p.setClipPath(path);
    p.drawImage(0, 0, sh);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, int(90 * depth + 30)), 1.0));
    p.drawPath(path.translated(0.6, 0.9));
    p.setPen(QPen(QColor(0, 0, 0, int(110 * depth + 20)), 0.8));
    p.drawPath(path);
}

void raised(QPainter &p, const QRectF &r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    QImage sh = layer(W, H);
    softShadow(sh, path, QPointF(0.5, 2), 3, 0.55);
    p.drawImage(0, 0, sh);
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

// The layout every skin shares. light says whether the surface is pale (darker engraving).
void carve(QImage &img, bool pale) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Outer bevel of the board.
    p.setPen(QPen(QColor(255, 255, 255, 80), 2));
    p.drawLine(QPointF(1, H - 1), QPointF(1, 1));
    p.drawLine(QPointF(1, 1), QPointF(W - 1, 1));
    p.setPen(QPen(QColor(0, 0, 0, 110), 2));
    p.drawLine(QPointF(W - 1, 1), QPointF(W - 1, H - 1));
    p.drawLine(QPointF(W - 1, H - 1), QPointF(1, H - 1));

    recess(p, QRectF(44.5, 16.5, 142, 27), 13.5, 0.9); // secret row, under the hood
    recess(p, QRectF(5.5, 60.5, 189, 391), 9, 0.55);   // the 16 rows
    recess(p, QRectF(197.5, 4.5, 64, 354), 11, 0.85);  // pick area
    raised(p, QRectF(204.5, 364.5, 55, 85), 14);       // buttons

    // Engraved lines: key-peg column and row separators.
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
    // Row numbers, small, beside the last hole.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    for (int r = 0; r < 16; ++r) {
        const QRectF box(181.5, BoardGeometry::rowY(r) - 6, 12, 12);
        const QString n = QString::number(r + 1);
        p.setPen(QColor(255, 255, 255, pale ? 110 : 50));
        p.drawText(box.translated(0.6, 0.7), Qt::AlignCenter, n);
        p.setPen(pale ? QColor(70, 44, 16, 170) : QColor(220, 226, 236, 150));
        p.drawText(box, Qt::AlignCenter, n);
    }
}

} // namespace

void paintBackdrops(ImageSet &out) {
    struct Skin {
        const char *name;
        QImage (*make)();
        bool pale;
    };
    const Skin skins[] = {{"FondDefaut", slate, false}, {"FondChene", oak, false},     {"FondErable", maple, true},
                          {"FondTeck", teak, false},    {"FondRadial", radial, false}, {"FondRecycle", recycled, true}};
    for (const Skin &s : skins) {
        QImage img = s.make();
        carve(img, s.pale);
        out[QString::fromLatin1(s.name)] = img.convertToFormat(QImage::Format_RGB32);
    }
}

} // namespace Gen
