// Pegs, key pegs and holes. Both peg silhouettes carry a soft drop shadow in their mask (light
// grey, so it darkens what lies below without counting as solid for the hit test); the mask
// is the same for every colour of a set, so the shadow must not depend on the colour.
#include "Artwork.h"
#include "Raster.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace Gen {

const std::array<QColor, 12> &pegPalette() {
    // Picked for distinct hue and lightness, and checked under a red-green deficiency simulation.
    static const std::array<QColor, 12> p = {
        QColor(242, 26, 55),   // 0 red
        QColor(0, 130, 21),    // 1 green
        QColor(25, 112, 213),  // 2 blue
        QColor(249, 214, 0),   // 3 yellow
        QColor(250, 136, 28),  // 4 orange
        QColor(136, 60, 136),  // 5 violet
        QColor(40, 197, 249),  // 6 sky blue
        QColor(235, 129, 192), // 7 pink
        QColor(244, 244, 238), // 8 white
        QColor(34, 34, 40),    // 9 black
        QColor(111, 58, 0),    // 10 brown
        QColor(135, 129, 123), // 11 grey
    };
    return p;
}

namespace {

constexpr double kPegCx = 10.8, kPegCy = 10.6, kPegR = 9.4;

QPainterPath roundSilhouette() {
    QPainterPath p;
    p.addEllipse(QPointF(kPegCx, kPegCy), kPegR, kPegR);
    return p;
}

QPolygonF octagon(double cx, double cy, double inRadius) {
    const double r = inRadius / std::cos(M_PI / 8);
    QPolygonF poly;
    for (int i = 0; i < 8; ++i) {
        const double a = M_PI / 8 + i * M_PI / 4;
        poly << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return poly;
}

QPainterPath octSilhouette() {
    QPainterPath p;
    p.addPolygon(octagon(kPegCx, kPegCy, kPegR - 0.4));
    p.closeSubpath();
    return p;
}

// Peg body painters: each paints one 22 x 22 peg of the colour (board pixels, the painter scaled to
// the picture's scale), clipped later to the silhouette.
void glossyBody(QPainter &p, const QColor &c, int, int) {
    QRadialGradient g(QPointF(kPegCx - 3, kPegCy - 3.5), kPegR * 1.45, QPointF(kPegCx - 3.5, kPegCy - 4.5));
    g.setColorAt(0.0, lighter(c, 0.42));
    g.setColorAt(0.45, c);
    g.setColorAt(1.0, darker(c, 0.45));
    p.fillRect(QRectF(0, 0, 22, 22), g);
    // Reflected light along the lower edge gives the bead its roundness.
    QRadialGradient rim(QPointF(kPegCx + 1.5, kPegCy + 5), 6);
    QColor rl = lighter(c, 0.35);
    rl.setAlphaF(0.45f);
    rim.setColorAt(0, rl);
    rl.setAlphaF(0);
    rim.setColorAt(1, rl);
    p.fillRect(QRectF(0, 0, 22, 22), rim);
    QRadialGradient shine(QPointF(kPegCx - 3.2, kPegCy - 4.2), 4.2);
    shine.setColorAt(0, QColor(255, 255, 255, 235));
    shine.setColorAt(0.55, QColor(255, 255, 255, 90));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QPointF(kPegCx - 3.2, kPegCy - 4.2), 4.6, 3.4);
}

void flatBody(QPainter &p, const QColor &c, int, int) {
    p.fillRect(QRectF(0, 0, 22, 22), darker(c, 0.22));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(octagon(kPegCx, kPegCy, kPegR - 1.6));
    // A flat sheen across the upper half, as printed on a token.
    QPainterPath top;
    top.addPolygon(octagon(kPegCx, kPegCy, kPegR - 1.6));
    QPainterPath half;
    half.addRect(QRectF(0, 0, 22, kPegCy - 0.5));
    p.setBrush(lighter(c, 0.16));
    p.drawPath(top.intersected(half));
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(QPointF(kPegCx - 3.5, kPegCy - 4.2), 1.6, 1.6);
}

void marbledBody(QPainter &p, const QColor &c, int colour, int scale) {
    QImage img(22 * scale, 22 * scale, QImage::Format_ARGB32_Premultiplied);
    const QColor hi = lighter(c, 0.5), lo = darker(c, 0.32);
    for (int py = 0; py < img.height(); ++py)
        for (int px = 0; px < img.width(); ++px) {
            const double x = boardCoord(px, scale), y = boardCoord(py, scale);
            const double n = fbm(x * 0.09, y * 0.09, 500u + uint32_t(colour) * 17u, 3);
            const double v = std::sin((x * 0.28 + y * 0.18 + 8.0 * n) * 1.5);
            const double cloud = fbm(x * 0.2, y * 0.2, 900u + uint32_t(colour) * 5u, 2) - 0.5;
            QColor col = cloud > 0 ? lighter(c, 0.25 * cloud) : darker(c, -0.3 * cloud);
            col = mix(col, hi, 0.7 * smooth(0.7, 0.98, v));
            col = mix(col, lo, 0.35 * smooth(-0.85, -1.0, v));
            // Edge falloff for a rounded stone.
            const double d = std::hypot(x + 0.5 - kPegCx, y + 0.5 - kPegCy) / kPegR;
            col = darker(col, 0.38 * smooth(0.55, 1.05, d));
            img.setPixel(px, py, col.rgb());
        }
    p.drawImage(QRectF(0, 0, 22, 22), img);
    QRadialGradient shine(QPointF(kPegCx - 3, kPegCy - 4), 4.5);
    shine.setColorAt(0, QColor(255, 255, 255, 170));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QPointF(kPegCx - 3, kPegCy - 4), 4.5, 3.3);
}

void facetedBody(QPainter &p, const QColor &c, int, int) {
    const QPolygonF outer = octagon(kPegCx, kPegCy, kPegR - 0.4);
    const QPolygonF inner = octagon(kPegCx - 0.4, kPegCy - 0.4, 4.6);
    p.setPen(Qt::NoPen);
    // Light comes from the upper left; each facet is shaded by how much it faces it.
    const double lx = -0.62, ly = -0.78;
    for (int i = 0; i < 8; ++i) {
        QPolygonF facet;
        facet << outer[i] << outer[(i + 1) % 8] << inner[(i + 1) % 8] << inner[i];
        const double a = M_PI / 8 + (i + 0.5) * M_PI / 4;
        const double facing = std::cos(a) * lx + std::sin(a) * ly; // -1 to 1
        QColor col = facing >= 0 ? lighter(c, 0.38 * facing) : darker(c, 0.42 * -facing);
        p.setBrush(col);
        p.drawPolygon(facet);
    }
    QLinearGradient table(inner.boundingRect().topLeft(), inner.boundingRect().bottomRight());
    table.setColorAt(0, lighter(c, 0.22));
    table.setColorAt(1, c);
    p.setBrush(table);
    p.drawPolygon(inner);
    // Facet edges and a sparkle.
    p.setPen(QPen(QColor(255, 255, 255, 70), 0.6));
    for (int i = 0; i < 8; ++i)
        p.drawLine(outer[i], inner[i]);
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.9));
    p.drawLine(QPointF(kPegCx - 4.5, kPegCy - 2.2), QPointF(kPegCx - 2.2, kPegCy - 4.5));
}

// Lays top over its shadow with its coverage forced to the shape's own, so that the pictures
// drawn on one shape share one mask whatever their colours.
void layOver(QImage &shadow, QImage &top, const QPainterPath &shape, int scale) {
    QImage cover = layer(top.width(), top.height());
    {
        QPainter p(&cover);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.fillPath(shape, Qt::black);
    }
    {
        QPainter p(&top);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, cover);
    }
    QPainter p(&shadow);
    p.drawImage(0, 0, top);
}

using BodyFn = void (*)(QPainter &, const QColor &, int colour, int scale);

// One peg (body clipped to the silhouette) over the silhouette's shadow.
QImage pegLayer(const QPainterPath &silhouette, BodyFn body, const QColor &c, int colour, int scale, QImage *maskOut) {
    const int n = 22 * scale;
    QImage shadow = layer(n, n);
    softShadow(shadow, silhouette, QPointF(0.9, 1.3), 1, 0.55, Qt::black, scale);
    QImage top = layer(n, n);
    {
        QPainter p(&top);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.setClipPath(silhouette);
        body(p, c, colour, scale);
        p.setClipping(false);
        // A thin dark outline keeps light pegs readable on pale boards.
        p.setPen(QPen(QColor(0, 0, 0, 70), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(silhouette);
    }
    // Every colour shares one mask.
    layOver(shadow, top, silhouette, scale);
    if (maskOut)
        *maskOut = shadow;
    return shadow;
}

QImage sheet(const QPainterPath &silhouette, BodyFn body, int scale, QImage *maskSheet) {
    QImage out(288 * scale, 24 * scale, QImage::Format_RGB32);
    out.fill(QColor(128, 128, 128));
    QPainter p(&out);
    for (int c = 0; c < 12; ++c) {
        QImage maskLayer;
        const QImage l = pegLayer(silhouette, body, pegPalette()[size_t(c)], c, scale, &maskLayer);
        p.drawImage((24 * c + 1) * scale, scale, opaqueOf(l, darker(pegPalette()[size_t(c)], 0.6)));
        if (c == 0 && maskSheet) {
            QImage m(24 * scale, 24 * scale, QImage::Format_Grayscale8);
            m.fill(255);
            QPainter mp(&m);
            mp.drawImage(scale, scale, maskOf(maskLayer));
            *maskSheet = m;
        }
    }
    return out;
}

// A key peg, 12 x 12 board pixels: a small bead over its shadow. The white one is a pale glossy
// bead. The black one must never read as an empty key hole (a dark dot too): it carries a bright
// metal rim between a dark outer edge and its black face, so on a dark finish the light ring sets
// it apart, and on a light finish the dark edge and face, larger than a hole's dot, do.
QImage keyPegLayer(bool black, int scale) {
    const QPointF c(5.8, 5.7);
    const double r = 4.5;
    QPainterPath bead;
    bead.addEllipse(c, r, r);
    QImage l = layer(12 * scale, 12 * scale);
    softShadow(l, bead, QPointF(0.6, 0.9), 1, 0.6, Qt::black, scale);
    QImage top = layer(12 * scale, 12 * scale);
    {
        QPainter p(&top);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        if (!black) {
            QRadialGradient g(QPointF(4.3, 4.0), 6.5, QPointF(4.0, 3.6));
            g.setColorAt(0, QColor(255, 255, 255));
            g.setColorAt(0.5, QColor(250, 250, 246));
            g.setColorAt(1, QColor(178, 178, 172));
            p.setBrush(g);
            p.drawPath(bead);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(90, 90, 90, 150), 0.7));
            p.drawPath(bead);
        } else {
            // Dark outer edge, then the rim: lit from the upper left, never darker than mid grey.
            p.setBrush(QColor(8, 8, 10));
            p.drawPath(bead);
            QLinearGradient rim(c - QPointF(r, r), c + QPointF(r, r));
            rim.setColorAt(0, QColor(255, 255, 255));
            rim.setColorAt(0.5, QColor(222, 226, 234));
            rim.setColorAt(1, QColor(176, 180, 190));
            p.setBrush(rim);
            p.drawEllipse(c, r - 0.45, r - 0.45);
            // The black face, with a soft sheen and a sharp glint.
            QRadialGradient face(c + QPointF(-0.6, -0.7), 3.4);
            face.setColorAt(0, QColor(40, 42, 48));
            face.setColorAt(1, QColor(6, 6, 8));
            p.setBrush(face);
            p.drawEllipse(c, r - 1.35, r - 1.35);
            p.setBrush(QColor(255, 255, 255, 235));
            p.drawEllipse(c + QPointF(-1.1, -1.2), 0.8, 0.65);
        }
    }
    // Both key pegs share one mask.
    layOver(l, top, bead, scale);
    return l;
}

} // namespace

void paintPegs(ImageSet &out, int scale) {
    const QString x = scaleSuffix(scale);
    QImage m1, m2;
    out[QStringLiteral("Pions1") + x] = sheet(roundSilhouette(), glossyBody, scale, &m1);
    out[QStringLiteral("Pions2") + x] = sheet(octSilhouette(), flatBody, scale, &m2);
    out[QStringLiteral("Pions3") + x] = sheet(roundSilhouette(), marbledBody, scale, nullptr);
    out[QStringLiteral("Pions4") + x] = sheet(octSilhouette(), facetedBody, scale, nullptr);
    out[QStringLiteral("PionMasque1") + x] = m1;
    out[QStringLiteral("PionMasque2") + x] = m2;

    // Key pegs: white (code 0) then black (code 1).
    QImage keys(24 * scale, 12 * scale, QImage::Format_RGB32);
    {
        QPainter kp(&keys);
        for (int k = 0; k < 2; ++k) {
            const QImage l = keyPegLayer(k == 1, scale);
            kp.drawImage(12 * k * scale, 0, opaqueOf(l, QColor(60, 60, 60)));
            if (k == 0)
                out[QStringLiteral("FicheMasque") + x] = maskOf(l);
        }
    }
    out[QStringLiteral("Fiches") + x] = keys;
}

void paintHoles(ImageSet &out, int scale) {
    // Holes are translucent, so each skin's own colour shows through the recess.
    auto hole = [scale](int size, QPointF c, double r, double rim) {
        QImage l = layer(size * scale, size * scale);
        QPainter p(&l);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.setPen(Qt::NoPen);
        // Lit rim on the lower right, shaded lip on the upper left.
        QLinearGradient lip(c - QPointF(r, r), c + QPointF(r, r));
        lip.setColorAt(0, QColor(0, 0, 0, 110));
        lip.setColorAt(0.5, QColor(0, 0, 0, 20));
        lip.setColorAt(1, QColor(255, 255, 255, 120));
        p.setBrush(lip);
        p.drawEllipse(c, r + rim, r + rim);
        QRadialGradient g(c + QPointF(0.6, 0.8), r * 1.1, c + QPointF(1.0, 1.2));
        g.setColorAt(0, QColor(0, 0, 0, 120));
        g.setColorAt(0.7, QColor(0, 0, 0, 170));
        g.setColorAt(1, QColor(0, 0, 0, 215));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
        return l;
    };
    const QString x = scaleSuffix(scale);
    const QImage big = hole(22, QPointF(11, 11), 5.6, 1.6);
    out[QStringLiteral("TrouPion") + x] = opaqueOf(big, Qt::black);
    out[QStringLiteral("TrouPionMasque") + x] = maskOf(big);
    const QImage small = hole(12, QPointF(6, 6), 2.5, 1.1);
    out[QStringLiteral("TrouFiche") + x] = opaqueOf(small, Qt::black);
    out[QStringLiteral("TrouFicheMasque") + x] = maskOf(small);
}

} // namespace Gen
