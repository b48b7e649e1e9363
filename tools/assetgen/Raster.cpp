/*
 * Produces procedural noise, blends colours, paints blurred shadows and turns finished layers into
 * PNG data. Painting works on premultiplied layers: softShadow fills a path on a fresh layer,
 * blurs it and composites it onto the destination. For output, opaqueOf and maskOf split one layer
 * into colour and coverage, while savePng hands the picture to pngBytes. Both opaqueOf and
 * pngBytes rely on straightOf to undo the premultiplication. The functions share no state, so the
 * same arguments give the same noise and pixels.
 */
#include "Raster.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <vector>

namespace Gen {

// Blends the hashes of the four surrounding lattice points, first along x, then along y. Floor,
// unlike a cast, keeps the fraction in [0, 1) for negative input: x = -0.25 gives xi = -1 and fx =
// 0.75. The smoothstep weights (0.75 becomes 0.84375) have zero slope at lattice points, which
// hides creases between cells.
double valueNoise(double x, double y, uint32_t seed) {
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = hashUnit(xi, yi, seed), b = hashUnit(xi + 1, yi, seed);
    const double c = hashUnit(xi, yi + 1, seed), d = hashUnit(xi + 1, yi + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Dividing by the summed amplitudes keeps the result in the range of a single octave; four octaves
// add up to 0.9375. At least one octave is required, as zero would divide 0 by 0.
double fbm(double x, double y, uint32_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // A different seed per octave gives each its own lattice values, so the layers do not
        // repeat one another.
        sum += amp * valueNoise(x, y, seed + uint32_t(i) * 101u);
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    return sum / norm;
}

QColor mix(const QColor &a, const QColor &b, double t) {
    t = clamp01(t);
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}
QColor lighter(const QColor &c, double amount) {
    QColor w = Qt::white;
    // White takes the alpha of c, so mix changes the colour and leaves the opacity alone.
    w.setAlphaF(c.alphaF());
    return mix(c, w, amount);
}
QColor darker(const QColor &c, double amount) {
    QColor k = Qt::black;
    k.setAlphaF(c.alphaF());
    return mix(c, k, amount);
}

QImage layer(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so painting must not start before this fill.
    img.fill(Qt::transparent);
    return img;
}

// Each pass averages along rows, then along columns, with a running sum, so the cost per pixel
// does not grow with the radius. Positions outside the image count as transparent, which makes
// content fade near the borders.
void blur(QImage &img, int radius) {
    if (radius <= 0)
        return;
    const int w = img.width(), h = img.height();
    std::vector<int> buf(size_t(w) * h * 4), tmp(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            int *p = &buf[(size_t(y) * w + x) * 4];
            p[0] = qAlpha(line[x]);
            p[1] = qRed(line[x]);
            p[2] = qGreen(line[x]);
            p[3] = qBlue(line[x]);
        }
    }
    const int n = 2 * radius + 1;
    for (int pass = 0; pass < 3; ++pass) {
        for (int dir = 0; dir < 2; ++dir) {
            const int len = dir == 0 ? w : h, lines = dir == 0 ? h : w;
            for (int l = 0; l < lines; ++l) {
                for (int c = 0; c < 4; ++c) {
                    auto at = [&](int i) -> int & {
                        i = i < 0 ? 0 : (i >= len ? len - 1 : i);
                        const size_t idx = dir == 0 ? size_t(l) * w + i : size_t(i) * w + l;
                        return buf[idx * 4 + c];
                    };
                    int sum = 0;
                    // The first window is centred on position 0, so its left half lies outside and
                    // adds nothing.
                    for (int i = -radius; i <= radius; ++i)
                        sum += (i < 0 || i >= len) ? 0 : at(i);
                    for (int i = 0; i < len; ++i) {
                        const size_t idx = dir == 0 ? size_t(l) * w + i : size_t(i) * w + l;
                        // Adding n / 2 rounds to nearest. With radius 1, a row 0 0 255 0 0 becomes
                        // 0 85 85 85 0, as (255 + 1) / 3 is 85.
                        tmp[idx * 4 + c] = (sum + n / 2) / n;
                        // The window slides by one: the value leaving on the left is subtracted,
                        // the one entering on the right added. Both come from buf, which stays
                        // unchanged until the swap.
                        const int out = i - radius, in = i + radius + 1;
                        if (out >= 0)
                            sum -= at(out);
                        if (in < len)
                            sum += at(in);
                    }
                }
            }
            buf.swap(tmp);
        }
    }
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int *p = &buf[(size_t(y) * w + x) * 4];
            // Premultiplied pixels may not hold a channel above their alpha, hence the cap on all
            // three colours.
            const int a = qMin(255, p[0]);
            line[x] = qRgba(qMin(a, p[1]), qMin(a, p[2]), qMin(a, p[3]), a);
        }
    }
}

QString scaleSuffix(int scale) {
    return scale <= 1 ? QString() : QStringLiteral("@%1x").arg(scale);
}

void softShadow(QImage &dest, const QPainterPath &path, QPointF offset, int radius, double opacity,
                const QColor &colour, int scale) {
    QImage sh = layer(dest.width(), dest.height());
    {
        // The painter lives in its own block so that it has finished with sh before blur accesses
        // the pixels directly.
        QPainter p(&sh);
        p.setRenderHint(QPainter::Antialiasing);
        // Scaling comes before translating, so the offset is in board pixels too: 2 at scale 3
        // moves the shadow 6 device pixels.
        p.scale(scale, scale);
        p.translate(offset);
        QColor c = colour;
        // The opacity replaces any alpha the colour already had.
        c.setAlphaF(float(opacity));
        p.fillPath(path, c);
    }
    blur(sh, radius * scale);
    QPainter p(&dest);
    p.drawImage(0, 0, sh);
}

QImage straightOf(const QImage &img) {
    // Opaque and straight formats become premultiplied exactly (whole multiplications).
    const QImage pm = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(pm.width(), pm.height(), QImage::Format_ARGB32);
    for (int y = 0; y < pm.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(pm.constScanLine(y));
        QRgb *o = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < pm.width(); ++x) {
            const int a = qAlpha(in[x]);
            // Zero alpha would divide by zero below and has no colour to recover.
            if (a == 0) {
                o[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            // A channel above its alpha is no premultiplied colour; it is held to white.
            const auto straight = [a](int c) { return qMin(255, (c * 255 + a / 2) / a); };
            // For example, channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
            o[x] = qRgba(straight(qRed(in[x])), straight(qGreen(in[x])), straight(qBlue(in[x])), a);
        }
    }
    return out;
}

// Partly transparent pixels keep their full straight colour, unblended with the fill, because the
// mask from maskOf carries their coverage.
QImage opaqueOf(const QImage &src, const QColor &fill) {
    const QImage l = straightOf(src);
    QImage out(l.width(), l.height(), QImage::Format_RGB32);
    for (int y = 0; y < l.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(l.constScanLine(y));
        QRgb *o = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < l.width(); ++x)
            o[x] = qAlpha(in[x]) == 0 ? fill.rgb() : qRgb(qRed(in[x]), qGreen(in[x]), qBlue(in[x]));
    }
    return out;
}

QImage maskOf(const QImage &src) {
    // Only the alpha is read, and premultiplying keeps it: no colour is divided here.
    const QImage l = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(l.width(), l.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < l.height(); ++y) {
        const QRgb *in = reinterpret_cast<const QRgb *>(l.constScanLine(y));
        // The row pointer is fetched per line because 8-bit rows are padded to four bytes and may
        // be wider than the picture.
        uchar *o = out.scanLine(y);
        for (int x = 0; x < l.width(); ++x)
            o[x] = uchar(255 - qAlpha(in[x]));
    }
    return out;
}

QByteArray pngBytes(const QImage &img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter w(&buffer, "png");
    // Qt's PNG writer takes a ratio from 0 to 100 (100: zlib's best, 25 times slower for 10 % less).
    w.setCompression(60);
    // The writer would make a premultiplied picture straight with Qt's own conversion.
    QImage clean = img.pixelFormat().premultiplied() == QPixelFormat::Premultiplied ? straightOf(img) : img;
    clean.setDotsPerMeterX(3780); // 96 dpi, so the file carries no machine-dependent density
    clean.setDotsPerMeterY(3780);
    for (const QString &k : clean.textKeys())
        clean.setText(k, QString());
    w.write(clean);
    return bytes;
}

// The picture is encoded before the file is opened, so an empty result leaves an existing file
// untouched instead of truncating it. A short write also returns false.
bool savePng(const QImage &img, const QString &path) {
    QFile f(path);
    const QByteArray bytes = pngBytes(img);
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace Gen
