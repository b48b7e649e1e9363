// A whole board put together from the generated pictures, the way the game lays it out,
// so the artwork can be judged in place.
#include "Artwork.h"
#include "Raster.h"

#include <QFont>
#include <QFontMetrics>

namespace Gen {
namespace {

// Picture region + mask region -> a drawable layer (alpha = 255 - mask level). The mask is read
// from maskAt, since peg masks and the key-peg mask hold one cell for a whole sheet.
QImage withMask(const QImage &img, const QImage &mask, QRect src, QPoint maskAt = QPoint(-1, -1)) {
    if (maskAt == QPoint(-1, -1))
        maskAt = src.topLeft();
    QImage out(src.size(), QImage::Format_ARGB32);
    const QImage i = img.convertToFormat(QImage::Format_RGB32);
    const QImage m = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = i.pixel(src.x() + x, src.y() + y);
            const QRgb k = m.pixel(maskAt.x() + x, maskAt.y() + y);
            const int a = 255 - (qRed(k) + qGreen(k) + qBlue(k)) / 3;
            out.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), a));
        }
    return out;
}

void put(QPainter &p, const QImage &pic, double cx, double cy) {
    const QSizeF size = pic.deviceIndependentSize();
    p.drawImage(QPointF(std::floor(cx - size.width() / 2.0), std::floor(cy - size.height() / 2.0)), pic);
}

} // namespace

QImage mockup(const ImageSet &set, const QString &skin, int pawnSet, bool six, int scale) {
    auto get = [&](const char *n) { return set.at(QString::fromLatin1(n) + scaleSuffix(scale)); };
    QImage board = set.at(skin + scaleSuffix(scale)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&board);
    // Positions and sizes below are board pixels; the pictures are at the scale.
    p.scale(scale, scale);
    auto withMask = [scale](const QImage &img, const QImage &mask, QRect src, QPoint maskAt = QPoint(-1, -1)) {
        if (maskAt == QPoint(-1, -1))
            maskAt = src.topLeft();
        QImage l = Gen::withMask(img, mask, QRect(src.topLeft() * scale, src.size() * scale), maskAt * scale);
        l.setDevicePixelRatio(scale);
        return l;
    };
    const char *sheets[4] = {"Pions1", "Pions2", "Pions3", "Pions4"};
    const char *masks[4] = {"PionMasque1", "PionMasque2", "PionMasque1", "PionMasque2"};
    auto peg = [&](int c) {
        return withMask(get(sheets[pawnSet]), get(masks[pawnSet]), QRect(24 * c + 1, 1, 22, 22), QPoint(1, 1));
    };
    const int a = six ? 0 : 1;
    const int current = 4;
    // Drop zone first, then the buttons, holes, pegs, key pegs, pick area and hood.
    put(p,
        withMask(get(six ? "DropZone6" : "DropZone4"), get(six ? "DropZoneMasque6" : "DropZoneMasque4"),
                 QRect(0, 0, 170, 56)),
        116, 435 - 24 * current);
    put(p, withMask(get("BoutonEff"), get("BoutonEffMasque"), QRect(0, 0, 40, 40)), 232, 456 - 66);
    put(p, withMask(get("BoutonOkOn"), get("BoutonOkMasque"), QRect(0, 0, 40, 40)), 232, 456 - 30);
    const QImage hole = withMask(get("TrouPion"), get("TrouPionMasque"), QRect(0, 0, 22, 22));
    const QImage khole = withMask(get("TrouFiche"), get("TrouFicheMasque"), QRect(0, 0, 12, 12));
    for (int pos = a; pos <= 5 - a; ++pos)
        put(p, hole, 60 + 22 * pos, 30);
    for (int r = 15; r >= 0; --r) {
        for (int h = a + 1; h <= 3; ++h) {
            put(p, khole, 10 * h + 5, 430 - 24 * r);
            put(p, khole, 10 * h + 5, 440 - 24 * r);
        }
        for (int pos = a; pos <= 5 - a; ++pos)
            put(p, hole, 60 + 22 * pos, 435 - 24 * r);
    }
    const int tries[5][6] = {
        {0, 1, 2, 3, 4, 5}, {6, 7, 8, 9, 10, 11}, {3, 0, 8, 2, 11, 6}, {9, 4, 5, 7, 1, 10}, {2, 3, -1, 0, -1, -1}};
    const int keys[4][6] = {{1, 0, 0, -1, -1, -1}, {0, 0, 1, 1, -1, -1}, {1, 1, 1, 0, -1, -1}, {0, -1, -1, -1, -1, -1}};
    for (int r = 0; r <= current; ++r) {
        for (int pos = a; pos <= 5 - a; ++pos)
            if (tries[r][pos] >= 0)
                put(p, peg(tries[r][pos]), 60 + 22 * pos, 435 - 24 * r);
        if (r < current)
            for (int l = 2 * a; l <= 5; ++l)
                if (keys[r][l - 2 * a] >= 0)
                    put(p,
                        withMask(get("Fiches"), get("FicheMasque"), QRect(12 * keys[r][l - 2 * a], 0, 12, 12),
                                 QPoint(0, 0)),
                        15 + 10 * (l / 2), (l % 2 ? 440 : 430) - 24 * r);
    }
    // A ticked hole on the current row.
    p.drawImage(QPointF(60 + 22 * 1 - 5, 435 - 24 * current - 6),
                withMask(get("CheckMark"), get("CheckMarkMasque"), QRect(0, 0, 14, 14)));
    for (int k = 1; k <= 6; ++k)
        for (int c = 1; c <= 2; ++c)
            put(p, peg((k - 1) + (c - 1) * 6), 31 * c + 179 + (k * 7 + c * 3) % 10,
                360 - 33 * k + (k * 3 + c * 5) % 10);
    put(p, withMask(get("ImgCombConnue"), get("ImgTrichCombCMasque"), QRect(0, 0, 32, 32)), 16, 16);
    // The hood, lifted, with the level's name written as the game does.
    QImage hood = withMask(get("Capot"), get("CapotMasque"), QRect(0, 0, 165, 60));
    {
        QPainter hp(&hood);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(9);
        hp.setFont(f);
        hp.setPen(QColor(90, 90, 90));
        const QString text = QStringLiteral("Débutant");
        hp.drawText(int((165 - QFontMetrics(f).horizontalAdvance(text)) / 2), 42, text);
    }
    put(p, hood, 114, 30);
    put(p, withMask(get("ImgTriche"), get("ImgTrichCombCMasque"), QRect(0, 0, 32, 32)), 20, 30);
    p.end();
    return board;
}

} // namespace Gen
