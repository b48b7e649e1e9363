#pragma once
// Drawing helpers shared by the artwork generator: deterministic noise, soft shadows,
// and the split of a painted layer into the opaque picture + greyscale mask pair the game reads.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <cstdint>

namespace Gen {

// Integer hash: the only source of "randomness", so every run gives the same bytes.
inline uint32_t hash3(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
inline double hashUnit(int x, int y, uint32_t seed) {
    return (hash3(x, y, seed) & 0xffffff) / double(0xffffff);
}

// Small deterministic generator for scattering details (flecks, fibres).
struct Lcg {
    uint64_t s;
    explicit Lcg(uint64_t seed) : s(seed * 6364136223846793005ull + 1442695040888963407ull) {}
    double next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return double((s >> 11) & ((1ull << 53) - 1)) / double(1ull << 53);
    }
    double range(double a, double b) { return a + (b - a) * next(); }
};

double valueNoise(double x, double y, uint32_t seed);
// Fractal sum of value noise, roughly in [0, 1].
double fbm(double x, double y, uint32_t seed, int octaves = 4);

inline double clamp01(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline double smooth(double a, double b, double v) {
    const double t = clamp01((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}
QColor mix(const QColor &a, const QColor &b, double t);
QColor lighter(const QColor &c, double amount); // towards white
QColor darker(const QColor &c, double amount);  // towards black

// Every board picture is drawn at scale 1, 2 and 3 (the @2x and @3x files): painters are scaled,
// blurs widen with the scale, and per-pixel shading is evaluated at the board coordinate of each
// device pixel's centre, so a finer file is the same drawing with more detail, never an enlargement.
// At scale 1 the board coordinate of pixel x is x itself.
inline double boardCoord(int devicePixel, int scale) {
    return (devicePixel + 0.5) / scale - 0.5;
}
// The file name suffix of a scale: "", "@2x", "@3x".
QString scaleSuffix(int scale);

// A transparent ARGB layer of the given size.
QImage layer(int w, int h);
// Box-blurs every channel of a premultiplied layer three times (close to a Gaussian).
void blur(QImage &img, int radius);
// Paints a soft shadow of the path (offset, blur radius, opacity) into dest. The path, offset and
// radius are in board pixels; dest is drawn at the given scale.
void softShadow(QImage &dest, const QPainterPath &path, QPointF offset, int radius, double opacity,
                const QColor &colour = Qt::black, int scale = 1);

// A picture's colours made straight (not premultiplied), exactly: each channel c of a pixel of
// alpha a becomes (c x 255 + a / 2) / a, and a fully transparent pixel is transparent black.
// Qt's own conversion divides with the processor's approximate reciprocal, whose last bits differ
// from one processor maker to another, and nothing the generator writes may depend on the
// processor: every premultiplied picture becomes straight or opaque through here.
QImage straightOf(const QImage &img);

// Splits a painted layer into an opaque picture (colour not premultiplied; fully transparent
// pixels take the fill colour) and a greyscale mask (black solid, white transparent).
QImage opaqueOf(const QImage &layer, const QColor &fill);
QImage maskOf(const QImage &layer);

// Encodes a PNG with fixed settings (fixed density, no text chunks), so output is reproducible.
QByteArray pngBytes(const QImage &img);
bool savePng(const QImage &img, const QString &path);

} // namespace Gen
