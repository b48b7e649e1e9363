// The movable and fixed board parts: hood, buttons, indicators, drop zone, check overlay.
#include "Artwork.h"
#include "Raster.h"
#include "rules/BoardGeometry.h"

#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace Gen {
namespace {

void store(ImageSet &out, int scale, const QString &name, const QString &maskName, const QImage &l,
           const QColor &fill) {
    out[name + scaleSuffix(scale)] = opaqueOf(l, fill);
    if (!maskName.isEmpty())
        out[maskName + scaleSuffix(scale)] = maskOf(l);
}

void screw(QPainter &p, QPointF c, double angle) {
    QRadialGradient g(c - QPointF(0.8, 0.8), 3.2);
    g.setColorAt(0, QColor(250, 250, 252));
    g.setColorAt(1, QColor(120, 126, 136));
    p.setPen(QPen(QColor(70, 74, 82, 200), 0.7));
    p.setBrush(g);
    p.drawEllipse(c, 2.6, 2.6);
    p.setPen(QPen(QColor(60, 62, 70, 220), 0.8));
    const QPointF d(2.0 * std::cos(angle), 2.0 * std::sin(angle));
    p.drawLine(c - d, c + d);
}

// The hood: a brushed-metal lid with an engraved name on top and a plain plate where the
// game writes the level's name (baseline 42, centred, up to 114 pixels wide).
QImage hood(int scale) {
    QImage l = layer(165 * scale, 60 * scale);
    QPainterPath body;
    body.addRoundedRect(QRectF(2, 1, 161, 53), 11, 11);
    softShadow(l, body, QPointF(0, 2.6), 2, 0.6, Qt::black, scale);
    QImage metal(165 * scale, 60 * scale, QImage::Format_ARGB32_Premultiplied);
    for (int py = 0; py < metal.height(); ++py)
        for (int px = 0; px < metal.width(); ++px) {
            const double x = boardCoord(px, scale), y = boardCoord(py, scale);
            const double t = y / 54.0;
            double v = 0.90 - 0.20 * smooth(0.0, 0.62, t) + 0.10 * smooth(0.62, 1.0, t);
            v += 0.045 * (valueNoise(x * 0.05, y * 1.7, 77u) - 0.5) + 0.02 * (valueNoise(x, y, 78u) - 0.5);
            const int g = int(std::lround(255 * clamp01(v)));
            metal.setPixel(px, py, qRgb(qMin(255, g - 4), qMin(255, g - 1), qMin(255, g + 5)));
        }
    QPainter p(&l);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.save();
    p.setClipPath(body);
    p.drawImage(QRectF(0, 0, 165, 60), metal);
    // Bevel: bright top edge, dark bottom edge.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 2, 159, 51), 10, 10);
    p.setPen(QPen(QColor(40, 44, 52, 120), 1.4));
    p.drawLine(QPointF(10, 53.2), QPointF(155, 53.2));
    p.restore();
    p.setPen(QPen(QColor(60, 64, 74, 200), 1.0));
    p.drawPath(body);

    // Engraved name along the top.
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(10);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3.2);
    QPainterPath text;
    text.addText(0, 0, f, QStringLiteral("TESSARIN"));
    const QRectF tb = text.boundingRect();
    const QPointF at(82.5 - tb.width() / 2 - tb.left(), 20.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawPath(text.translated(at + QPointF(0.6, 0.8)));
    p.setBrush(QColor(82, 88, 100, 230));
    p.drawPath(text.translated(at));

    // The plate for the level's name.
    const QRectF plate(23, 28.5, 119, 19);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(plate.translated(0.5, 0.8), 5, 5);
    p.setBrush(QColor(120, 124, 134, 200));
    p.drawRoundedRect(plate.translated(-0.4, -0.6), 5, 5);
    QLinearGradient pg(plate.topLeft(), plate.bottomLeft());
    pg.setColorAt(0, QColor(226, 226, 218));
    pg.setColorAt(1, QColor(244, 243, 236));
    p.setBrush(pg);
    p.drawRoundedRect(plate, 5, 5);

    screw(p, QPointF(12.5, 11.5), 0.6);
    screw(p, QPointF(152.5, 11.5), 2.1);
    screw(p, QPointF(12.5, 43.5), 1.3);
    screw(p, QPointF(152.5, 43.5), 0.2);
    p.end();
    return l;
}

enum class Glyph { Check, Erase };

// A round board button; the pressed look keeps the silhouette (and so the mask) unchanged.
QImage button(const QColor &base, Glyph glyph, bool pressed, int scale) {
    QImage l = layer(40 * scale, 40 * scale);
    const QPointF c(20, 19.4);
    const double r = 16.4;
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    softShadow(l, disc, QPointF(0, 1.6), 2, 0.6, Qt::black, scale);
    QPainter p(&l);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    // Outer ring.
    QLinearGradient ring(c - QPointF(0, r), c + QPointF(0, r));
    ring.setColorAt(0, darker(base, 0.15));
    ring.setColorAt(1, darker(base, 0.6));
    p.setBrush(ring);
    p.drawPath(disc);
    // Face: convex when up, concave when pressed.
    const double fr = r - 2.2;
    QLinearGradient face(c - QPointF(0, fr), c + QPointF(0, fr));
    if (!pressed) {
        face.setColorAt(0, lighter(base, 0.38));
        face.setColorAt(0.5, base);
        face.setColorAt(1, darker(base, 0.25));
    } else {
        face.setColorAt(0, darker(base, 0.45));
        face.setColorAt(0.6, darker(base, 0.2));
        face.setColorAt(1, darker(base, 0.05));
    }
    p.setBrush(face);
    p.drawEllipse(c, fr, fr);
    if (!pressed) {
        QRadialGradient gloss(c + QPointF(0, -fr * 0.55), fr * 0.8);
        gloss.setColorAt(0, QColor(255, 255, 255, 150));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(gloss);
        p.drawEllipse(QRectF(c.x() - fr * 0.75, c.y() - fr * 0.95, fr * 1.5, fr * 0.95));
    } else {
        p.setPen(QPen(QColor(0, 0, 0, 80), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - fr + 1, c.y() - fr + 1, 2 * fr - 2, 2 * fr - 2), 20 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
    }
    // The glyph, pushed down by a pixel when pressed.
    const QPointF g = c + QPointF(0, pressed ? 1.0 : 0.0);
    QPainterPath path;
    double width = 4.2;
    if (glyph == Glyph::Check) {
        path.moveTo(g + QPointF(-7.0, 0.2));
        path.lineTo(g + QPointF(-2.3, 5.0));
        path.lineTo(g + QPointF(7.2, -5.6));
    } else {
        // A backspace key: an arrow-shaped tag with a cross.
        QPainterPath tag;
        tag.moveTo(g + QPointF(-10.0, 0));
        tag.lineTo(g + QPointF(-4.5, -6.5));
        tag.lineTo(g + QPointF(9.5, -6.5));
        tag.lineTo(g + QPointF(9.5, 6.5));
        tag.lineTo(g + QPointF(-4.5, 6.5));
        tag.closeSubpath();
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawPath(tag.translated(0, 1.0));
        p.setBrush(QColor(255, 255, 255, pressed ? 215 : 245));
        p.drawPath(tag);
        path.moveTo(g + QPointF(-0.5, -3.2));
        path.lineTo(g + QPointF(5.9, 3.2));
        path.moveTo(g + QPointF(5.9, -3.2));
        path.lineTo(g + QPointF(-0.5, 3.2));
        width = 2.3;
        p.setPen(QPen(darker(base, 0.1), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.end();
        return l;
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 70), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(0, 1.0));
    p.setPen(QPen(QColor(255, 255, 255, pressed ? 215 : 250), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.end();
    return l;
}

enum class Badge { Cheat, Known };

// Round indicator badges; both share one silhouette and so one mask.
QImage badge(Badge kind, int scale) {
    QImage l = layer(32 * scale, 32 * scale);
    const QPointF c(15.8, 15.4);
    const double r = 13.4;
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    softShadow(l, disc, QPointF(0.6, 1.4), 2, 0.6, Qt::black, scale);
    const QColor base = kind == Badge::Cheat ? QColor(218, 62, 34) : QColor(38, 110, 200);
    QPainter p(&l);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 250));
    p.drawPath(disc);
    QLinearGradient face(c - QPointF(0, r), c + QPointF(0, r));
    face.setColorAt(0, lighter(base, 0.3));
    face.setColorAt(1, darker(base, 0.3));
    p.setBrush(face);
    p.drawEllipse(c, r - 1.8, r - 1.8);
    p.setPen(QPen(QColor(0, 0, 0, 90), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(disc);
    p.setPen(Qt::NoPen);
    const QColor ink(255, 255, 255);
    if (kind == Badge::Cheat) {
        // An eye peeking: lens outline, iris, pupil.
        QPainterPath eye;
        eye.moveTo(c + QPointF(-8.5, 0));
        eye.quadTo(c + QPointF(0, -8.5), c + QPointF(8.5, 0));
        eye.quadTo(c + QPointF(0, 8.5), c + QPointF(-8.5, 0));
        p.setBrush(ink);
        p.drawPath(eye);
        p.setBrush(darker(base, 0.35));
        p.drawEllipse(c, 3.6, 3.6);
        p.setBrush(QColor(20, 20, 20));
        p.drawEllipse(c, 1.7, 1.7);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(c + QPointF(-1.2, -1.3), 0.9, 0.9);
    } else {
        // A key: bow with a hole, shaft and two bits.
        p.setBrush(ink);
        QPainterPath key;
        key.addEllipse(c + QPointF(-4.6, -0.2), 4.4, 4.4);
        key.addRect(QRectF(c.x() - 1.2, c.y() - 1.5, 10.5, 3.0));
        key.addRect(QRectF(c.x() + 5.6, c.y() + 1.0, 2.2, 3.8));
        key.addRect(QRectF(c.x() + 2.5, c.y() + 1.0, 2.0, 2.8));
        key.setFillRule(Qt::WindingFill);
        p.drawPath(key.simplified());
        p.setBrush(darker(base, 0.1));
        p.drawEllipse(c + QPointF(-5.3, -0.2), 1.7, 1.7);
    }
    p.end();
    return l;
}

// The frame of the current row: a lit band around the row's holes. It stays left of the row
// numbers (on the 6-hole board its end and glow stop short of them), and neither board's frame
// carries an arrow: on the 6-hole board there is no room for one between the holes and the number
// column or the key pegs, and the two frames look alike.
QImage dropZone(int holes, int scale) {
    using namespace BoardGeometry;
    QImage l = layer(DropZoneWidth * scale, DropZoneHeight * scale);
    const int first = holes == 4 ? 1 : 0, last = holes == 4 ? 4 : 5;
    // The zone is centred on the row: a board x in the zone's own pixels.
    const double zoneLeft = DropZoneX - DropZoneWidth / 2;
    auto inZone = [zoneLeft](double boardX) { return boardX - zoneLeft; };
    // Half a peg and a little air on each side; on the 6-hole board the right end is held short
    // of the number column.
    const double x0 = inZone(holeX(first)) - 14.5;
    const double x1 = std::min(inZone(holeX(last)) + 14.5, inZone(RowNumberLeft) - 1.5);
    const QRectF band(x0, 14, x1 - x0, 28);
    QPainterPath bandPath;
    bandPath.addRoundedRect(band, 14, 14);
    // Glow around the band, cut off before the number column.
    QImage glow = layer(l.width(), l.height());
    {
        QPainter g(&glow);
        g.setRenderHint(QPainter::Antialiasing);
        g.scale(scale, scale);
        g.setPen(QPen(QColor(255, 214, 96, 230), 4));
        g.setBrush(Qt::NoBrush);
        g.drawPath(bandPath);
    }
    blur(glow, 2 * scale);
    {
        QPainter g(&glow);
        g.scale(scale, scale);
        g.setCompositionMode(QPainter::CompositionMode_Clear);
        g.fillRect(QRectF(inZone(RowNumberLeft), 0, DropZoneWidth, DropZoneHeight), Qt::transparent);
    }
    QPainter p(&l);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, glow);
    p.scale(scale, scale);
    QLinearGradient fill(band.topLeft(), band.bottomLeft());
    fill.setColorAt(0, QColor(255, 246, 214, 120));
    fill.setColorAt(1, QColor(255, 230, 160, 70));
    p.setBrush(fill);
    p.setPen(QPen(QColor(255, 205, 70, 245), 1.8));
    p.drawPath(bandPath);
    p.end();
    return l;
}

// The tick of a check mark: white with a dark outline so it reads on any peg colour.
QImage checkMark(int scale) {
    QImage l = layer(14 * scale, 14 * scale);
    QPainterPath tick;
    tick.moveTo(2.6, 7.4);
    tick.lineTo(5.6, 10.6);
    tick.lineTo(11.4, 3.0);
    QPainter p(&l);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(18, 70, 24, 235), 4.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.setPen(QPen(QColor(236, 255, 232), 2.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.end();
    return l;
}

} // namespace

void paintBoardParts(ImageSet &out, int scale) {
    store(out, scale, QStringLiteral("Capot"), QStringLiteral("CapotMasque"), hood(scale), QColor(40, 40, 40));
    const QColor green(52, 164, 70), red(206, 50, 44);
    store(out, scale, QStringLiteral("BoutonOk"), QStringLiteral("BoutonOkMasque"),
          button(green, Glyph::Check, false, scale), Qt::black);
    store(out, scale, QStringLiteral("BoutonOkOn"), QString(), button(green, Glyph::Check, true, scale), Qt::black);
    store(out, scale, QStringLiteral("BoutonEff"), QStringLiteral("BoutonEffMasque"),
          button(red, Glyph::Erase, false, scale), Qt::black);
    store(out, scale, QStringLiteral("BoutonEffOn"), QString(), button(red, Glyph::Erase, true, scale), Qt::black);
    store(out, scale, QStringLiteral("ImgTriche"), QStringLiteral("ImgTrichCombCMasque"), badge(Badge::Cheat, scale),
          Qt::black);
    store(out, scale, QStringLiteral("ImgCombConnue"), QString(), badge(Badge::Known, scale), Qt::black);
    store(out, scale, QStringLiteral("DropZone4"), QStringLiteral("DropZoneMasque4"), dropZone(4, scale),
          QColor(255, 214, 96));
    store(out, scale, QStringLiteral("DropZone6"), QStringLiteral("DropZoneMasque6"), dropZone(6, scale),
          QColor(255, 214, 96));
    // The overlay's base shows nothing by itself: only the ticks drawn into it are seen.
    store(out, scale, QStringLiteral("DropZoneCheck"), QStringLiteral("DropZoneCheckMasque"),
          layer(170 * scale, 56 * scale), QColor(255, 255, 255));
    store(out, scale, QStringLiteral("CheckMark"), QStringLiteral("CheckMarkMasque"), checkMark(scale),
          QColor(18, 70, 24));
}

} // namespace Gen
