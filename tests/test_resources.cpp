#include "app/ResetForTests.h"
#include "app/Resources.h"
#include "platform/SoundMixer.h"
#include "rules/BoardGeometry.h"
#include "rules/GameState.h"
#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QtEndian>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

// The resource files the game ships (sizes, formats, sound headers, the sounds' headroom, DC,
// fades and loudness), the accessors' caching rules, and a measured check that the twelve peg
// colours stay apart on every board.
namespace {

QString resDir() {
    return QStringLiteral(TESSARIN_RESOURCES_DIR);
}

// A resource file's pixels, one to one (Qt would give an "@2x" file a device pixel ratio of 2).
// Each file is decoded once: the rendered checks read the same finishes hundreds of times.
QImage loadRes(const QString &file) {
    static QHash<QString, QImage> decoded;
    if (const auto it = decoded.constFind(file); it != decoded.cend())
        return *it;
    QImage img(QDir(resDir()).filePath(file));
    img.setDevicePixelRatio(1);
    decoded.insert(file, img);
    return img;
}

enum Kind { Image, Mask };

struct PictureFile {
    const char *file;
    int w, h;
    Kind kind;
    QPoint solid; // a mask pixel that must count as solid for the hit test, or (-1, -1)
    QPoint clear; // a mask pixel that must be fully transparent, or (-1, -1)
};

const QPoint none(-1, -1);

// Sizes are the ones the board, the about window and the overlay draw them at. Every board
// picture (the first 37) also comes as "@2x" and "@3x" files of twice and three times the size,
// the same drawing finer, for high-density screens.
const PictureFile kPictures[] = {
    {"Capot.png", 165, 60, Image, none, none},
    {"CapotMasque.png", 165, 60, Mask, {82, 30}, {0, 0}},
    {"BoutonOk.png", 40, 40, Image, none, none},
    {"BoutonOkOn.png", 40, 40, Image, none, none},
    {"BoutonEff.png", 40, 40, Image, none, none},
    {"BoutonEffOn.png", 40, 40, Image, none, none},
    {"BoutonOkMasque.png", 40, 40, Mask, {20, 20}, {0, 0}},
    {"BoutonEffMasque.png", 40, 40, Mask, {20, 20}, {0, 0}},
    {"ImgTriche.png", 32, 32, Image, none, none},
    {"ImgCombConnue.png", 32, 32, Image, none, none},
    {"ImgTrichCombCMasque.png", 32, 32, Mask, {16, 16}, {0, 0}},
    {"DropZone4.png", 170, 56, Image, none, none},
    {"DropZoneMasque4.png", 170, 56, Mask, none, {0, 0}},
    {"DropZone6.png", 170, 56, Image, none, none},
    {"DropZoneMasque6.png", 170, 56, Mask, none, {0, 0}},
    {"DropZoneCheck.png", 170, 56, Image, none, none},
    {"DropZoneCheckMasque.png", 170, 56, Mask, none, {85, 28}},
    {"CheckMark.png", 14, 14, Image, none, none},
    {"CheckMarkMasque.png", 14, 14, Mask, {5, 10}, {0, 13}},
    {"Pions1.png", 288, 24, Image, none, none},
    {"Pions2.png", 288, 24, Image, none, none},
    {"Pions3.png", 288, 24, Image, none, none},
    {"Pions4.png", 288, 24, Image, none, none},
    {"PionMasque1.png", 24, 24, Mask, {12, 12}, {0, 0}},
    {"PionMasque2.png", 24, 24, Mask, {12, 12}, {0, 0}},
    {"Fiches.png", 24, 12, Image, none, none},
    {"FicheMasque.png", 12, 12, Mask, {6, 6}, {0, 0}},
    {"TrouPion.png", 22, 22, Image, none, none},
    {"TrouPionMasque.png", 22, 22, Mask, none, {0, 0}},
    {"TrouFiche.png", 12, 12, Image, none, none},
    {"TrouFicheMasque.png", 12, 12, Mask, none, {0, 0}},
    {"FondDefaut.png", 266, 456, Image, none, none},
    {"FondChene.png", 266, 456, Image, none, none},
    {"FondErable.png", 266, 456, Image, none, none},
    {"FondTeck.png", 266, 456, Image, none, none},
    {"FondRadial.png", 266, 456, Image, none, none},
    {"FondRecycle.png", 266, 456, Image, none, none},
    {"IconApp_128.png", 128, 128, Image, none, none},
    {"IconApp_128@2x.png", 256, 256, Image, none, none},
    {"IconApp_128@3x.png", 384, 384, Image, none, none},
    {"Anvil_Logo.png", 148, 22, Image, none, none},
    {"Anvil_Logo@2x.png", 296, 44, Image, none, none},
    {"Anvil_Logo@3x.png", 444, 66, Image, none, none},
};
constexpr int kBoardPictures = 37;

// The file of a picture at a scale: "Capot.png", "Capot@2x.png", "Capot@3x.png".
QString atScale(const char *file, int scale) {
    QString name = QString::fromLatin1(file);
    if (scale > 1)
        name.insert(name.size() - 4, QStringLiteral("@%1x").arg(scale));
    return name;
}

struct SoundFile {
    const char *name;
    int maxMs; // placement and key-peg sounds must end before the next one (280 ms apart)
};
const SoundFile kSounds[] = {
    {"Glass", 1000},       {"RadioBeep_t", 1000}, {"Bravo", 2500}, {"Buzzer", 1000}, {"Aaah_decuC", 2500},
    {"Enterprise_3", 250}, {"Enterprise_4", 250}, {"Whit", 250},   {"Pouet", 600},   {"Pong2003", 250},
    {"Tic", 250},          {"Diapo", 600},        {"WindUp", 800}, {"He", 250},      {"Good_Bad", 1000},
    {"Toiiing", 1000},     {"Beep3", 600},        {"Zoum", 600},
};

// Loudness as meters rate it: the K weighting (a 4 dB lift above 1.7 kHz and a cut below 40 Hz)
// and the loudest 100 ms, in dB of mean square.
struct Biquad {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};
Biquad highShelf(double f, double gainDb, double q, double rate) {
    const double A = std::pow(10.0, gainDb / 40), w = 2 * std::numbers::pi * f / rate, c = std::cos(w);
    const double sq = 2 * std::sqrt(A) * std::sin(w) / (2 * q), a0 = (A + 1) - (A - 1) * c + sq;
    return {A * ((A + 1) + (A - 1) * c + sq) / a0, -2 * A * ((A - 1) + (A + 1) * c) / a0,
            A * ((A + 1) + (A - 1) * c - sq) / a0, 2 * ((A - 1) - (A + 1) * c) / a0, ((A + 1) - (A - 1) * c - sq) / a0};
}
Biquad highPass(double f, double q, double rate) {
    const double w = 2 * std::numbers::pi * f / rate, c = std::cos(w), a = std::sin(w) / (2 * q), a0 = 1 + a;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - a) / a0};
}
double loudnessDb(const SoundClip &clip) {
    Biquad shelf = highShelf(1682, 4, 0.707, clip.rate), hp = highPass(38, 0.5, clip.rate);
    std::vector<double> sq;
    for (float v : clip.samples) {
        const double y = hp.run(shelf.run(v));
        sq.push_back(y * y);
    }
    const size_t win = size_t(clip.rate / 10);
    double sum = 0, best = 0;
    for (size_t i = 0; i < sq.size(); ++i) {
        sum += sq[i] - (i >= win ? sq[i - win] : 0.0);
        best = std::max(best, sum);
    }
    return 10 * std::log10(best / double(win) + 1e-12);
}

// The part of a clip's energy at and above f (a windowed DFT of the whole clip).
double energyShareAbove(const SoundClip &clip, double f) {
    const size_t n = clip.samples.size();
    double above = 0, total = 0;
    for (size_t k = 1; k < n / 2; k += 2) {
        double re = 0, im = 0;
        const double w = 2 * std::numbers::pi * double(k) / double(n);
        for (size_t i = 0; i < n; ++i) {
            const double x = clip.samples[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n)));
            re += x * std::cos(w * double(i));
            im -= x * std::sin(w * double(i));
        }
        const double e = re * re + im * im;
        total += e;
        if (double(k) * clip.rate / double(n) >= f)
            above += e;
    }
    return above / total;
}

ClipRef committed(const QString &name) {
    QFile f(QDir(resDir()).filePath(name + QStringLiteral(".wav")));
    return f.open(QIODevice::ReadOnly) ? decodeWav(f.readAll()) : nullptr;
}

// ---- colour science for the palette check

struct Lab {
    double L, a, b;
};

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Rgb {
    double r, g, b; // linear light, 0 to 1
};

Lab labOf(const Rgb &c) {
    const double X = (0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b) / 0.95047;
    const double Y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double Z = (0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

// CIEDE2000 colour difference.
double deltaE2000(const Lab &p, const Lab &q) {
    const double deg = M_PI / 180;
    const double C1 = std::hypot(p.a, p.b), C2 = std::hypot(q.a, q.b), Cm = (C1 + C2) / 2;
    const double G = 0.5 * (1 - std::sqrt(std::pow(Cm, 7) / (std::pow(Cm, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + G) * p.a, a2 = (1 + G) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        double h = std::atan2(b, a) / deg;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = c2 - c1;
    double dh = 0;
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(dh / 2 * deg);
    const double Lm = (p.L + q.L) / 2, cm = (c1 + c2) / 2;
    double hm = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::fabs(h1 - h2) > 180)
            hm += (hm < 360) ? 360 : -360;
        hm /= 2;
    }
    const double T = 1 - 0.17 * std::cos((hm - 30) * deg) + 0.24 * std::cos(2 * hm * deg) +
                     0.32 * std::cos((3 * hm + 6) * deg) - 0.20 * std::cos((4 * hm - 63) * deg);
    const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double Rc = 2 * std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7)));
    const double Sl = 1 + 0.015 * std::pow(Lm - 50, 2) / std::sqrt(20 + std::pow(Lm - 50, 2));
    const double Sc = 1 + 0.045 * cm, Sh = 1 + 0.015 * cm * T;
    const double Rt = -std::sin(2 * dTheta * deg) * Rc;
    return std::sqrt(std::pow(dL / Sl, 2) + std::pow(dC / Sc, 2) + std::pow(dH / Sh, 2) + Rt * (dC / Sc) * (dH / Sh));
}

// Dichromat simulations (full severity, linear RGB), after Machado, Oliveira and Fernandes (2009).
enum class Vision { Normal, Deutan, Protan, Tritan };
Rgb simulate(const Rgb &c, Vision v) {
    static const double deutan[9] = {0.367322, 0.860646,  -0.227968, 0.280085, 0.672501,
                                     0.047413, -0.011820, 0.042940,  0.968881};
    static const double protan[9] = {0.152286, 1.052583,  -0.204868, 0.114503, 0.786281,
                                     0.099216, -0.003882, -0.048116, 1.051998};
    static const double tritan[9] = {1.255528, -0.076749, -0.178779, -0.078411, 0.930809,
                                     0.147602, 0.004733,  0.691367,  0.303900};
    const double *m = v == Vision::Deutan   ? deutan
                      : v == Vision::Protan ? protan
                      : v == Vision::Tritan ? tritan
                                            : nullptr;
    if (!m)
        return c;
    auto cl = [](double x) { return std::clamp(x, 0.0, 1.0); };
    return {cl(m[0] * c.r + m[1] * c.g + m[2] * c.b), cl(m[3] * c.r + m[4] * c.g + m[5] * c.b),
            cl(m[6] * c.r + m[7] * c.g + m[8] * c.b)};
}

// The mean colour, in linear light, of a peg drawn through its mask at a hole of the board:
// every pixel the hit test counts as the peg (mask level at most 128).
Rgb pegOnBoard(const QImage &sheet, const QImage &maskSheet, int colour, const QImage &board, QPoint centre) {
    Picture peg(22, 22);
    peg.drawImage(sheet, 0, 0, 24 * colour + 1, 1, 22, 22);
    peg.drawMask(maskSheet, 0, 0, 1, 1, 22, 22);
    QImage scene =
        board.copy(centre.x() - 11, centre.y() - 11, 22, 22).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&scene);
        p.drawImage(0, 0, peg.composed());
    }
    Rgb sum{0, 0, 0};
    int n = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x) {
            if (peg.maskLevel(x, y) > 128)
                continue;
            const QRgb px = scene.pixel(x, y);
            sum.r += toLinear(qRed(px) / 255.0);
            sum.g += toLinear(qGreen(px) / 255.0);
            sum.b += toLinear(qBlue(px) / 255.0);
            ++n;
        }
    return {sum.r / n, sum.g / n, sum.b / n};
}

// ---- legibility

// WCAG 2 relative luminance and contrast ratio.
double luminance(QRgb c) {
    return 0.2126 * toLinear(qRed(c) / 255.0) + 0.7152 * toLinear(qGreen(c) / 255.0) +
           0.0722 * toLinear(qBlue(c) / 255.0);
}
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

const char *const kFinishes[] = {"FondDefaut", "FondChene", "FondErable", "FondTeck", "FondRadial", "FondRecycle"};

// A region of a picture seen through a mask region, as the board draws it (alpha = 255 - mask).
QImage throughMask(const QImage &img, const QImage &mask, QRect src, QPoint maskAt) {
    QImage out(src.size(), QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = img.pixel(src.x() + x, src.y() + y);
            out.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), 255 - qRed(mask.pixel(maskAt + QPoint(x, y)))));
        }
    return out;
}

// The key-peg slot at (cx, cy) of a finish at a scale, with an empty key hole and, when
// code >= 0, that key peg over it: the board's own drawing order.
QImage keySlot(const QString &finish, int scale, int cx, int cy, int code) {
    const int n = 12 * scale;
    QImage scene = loadRes(atScale(qPrintable(finish + ".png"), scale))
                       .copy((cx - 6) * scale, (cy - 6) * scale, n, n)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scene);
    p.drawImage(0, 0,
                throughMask(loadRes(atScale("TrouFiche.png", scale)), loadRes(atScale("TrouFicheMasque.png", scale)),
                            QRect(0, 0, n, n), QPoint(0, 0)));
    if (code >= 0)
        p.drawImage(0, 0,
                    throughMask(loadRes(atScale("Fiches.png", scale)), loadRes(atScale("FicheMasque.png", scale)),
                                QRect(n * code, 0, n, n), QPoint(0, 0)));
    return scene;
}

// Luminances of the scene's pixels where a mask counts as solid for the hit test, sorted.
std::vector<double> solidLuminances(const QImage &scene, const QImage &mask) {
    std::vector<double> v;
    for (int y = 0; y < scene.height(); ++y)
        for (int x = 0; x < scene.width(); ++x)
            if (qRed(mask.pixel(x, y)) <= 128)
                v.push_back(luminance(scene.pixel(x, y)));
    std::sort(v.begin(), v.end());
    return v;
}

double meanOf(const std::vector<double> &v, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += v[i];
    return sum / double(to - from);
}

struct NumberReading {
    double ink = 0, background = 0, ratio = 0;
    int height = 0; // board pixels from the top of the digits to their bottom
};

// Reads the number printed in a cell of a backdrop: the cell's pixels split in two by luminance
// (Otsu's threshold); the smaller class is the ink. The ink's luminance is that of the digits'
// cores (the third of the ink pixels furthest from the background); the background is what lies
// under the digits away from their anti-aliased edges (pixels not touching ink), taken at its
// tenth percentile towards the ink: a textured finish is judged where it comes closest to the ink.
NumberReading readNumber(const QImage &board, QRect cell, int scale) {
    const int w = cell.width(), h = cell.height();
    std::vector<double> lum(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            lum[size_t(y * w + x)] = luminance(board.pixel(cell.x() + x, cell.y() + y));
    // Otsu's threshold over 256 bins of luminance.
    std::array<int, 256> hist{};
    for (double l : lum)
        ++hist[size_t(std::clamp(int(l * 255.0), 0, 255))];
    double best = -1;
    int threshold = 0;
    const int total = w * h;
    double sumAll = 0;
    for (int i = 0; i < 256; ++i)
        sumAll += i * hist[size_t(i)];
    double sumLow = 0;
    int low = 0;
    for (int t = 0; t < 255; ++t) {
        low += hist[size_t(t)];
        sumLow += t * hist[size_t(t)];
        if (low == 0 || low == total)
            continue;
        const double mLow = sumLow / low, mHigh = (sumAll - sumLow) / (total - low);
        const double between = double(low) * (total - low) * (mLow - mHigh) * (mLow - mHigh);
        if (between > best)
            best = between, threshold = t;
    }
    std::vector<bool> lowClass(lum.size());
    int lowCount = 0;
    for (size_t i = 0; i < lum.size(); ++i)
        lowCount += lowClass[i] = int(lum[i] * 255.0) <= threshold;
    const bool darkInk = lowCount * 2 < total;
    auto isInk = [&](int x, int y) { return lowClass[size_t(y * w + x)] == darkInk; };
    std::vector<double> ink, back;
    std::vector<int> inkLines;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (isInk(x, y)) {
                ink.push_back(lum[size_t(y * w + x)]);
                inkLines.push_back(y);
                continue;
            }
            bool touches = false;
            for (int dy = -scale; dy <= scale && !touches; ++dy)
                for (int dx = -scale; dx <= scale && !touches; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    touches = nx >= 0 && ny >= 0 && nx < w && ny < h && isInk(nx, ny);
                }
            if (!touches)
                back.push_back(lum[size_t(y * w + x)]);
        }
    }
    NumberReading r;
    if (ink.empty() || back.empty())
        return r;
    std::sort(ink.begin(), ink.end());
    std::sort(back.begin(), back.end());
    const size_t third = std::max<size_t>(1, ink.size() / 3);
    r.ink = darkInk ? meanOf(ink, 0, third) : meanOf(ink, ink.size() - third, ink.size());
    r.background = darkInk ? back[back.size() / 10] : back[back.size() - 1 - back.size() / 10];
    r.ratio = contrast(r.ink, r.background);
    // The digits' height, from the ink's lines less a twenty-fifth at each end (a speck of the
    // finish that passes for ink does not make the digits taller).
    const size_t trim = inkLines.size() / 25;
    r.height = (inkLines[inkLines.size() - 1 - trim] - inkLines[trim] + 1) / scale;
    return r;
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT
private slots:
    void theFolderHoldsExactlyTheGamesFiles() {
        QStringList expected;
        for (int i = 0; i < int(std::size(kPictures)); ++i)
            for (int scale = 1; scale <= (i < kBoardPictures ? 3 : 1); ++scale)
                expected << atScale(kPictures[i].file, scale);
        for (const SoundFile &s : kSounds)
            expected << QString::fromLatin1(s.name) + QStringLiteral(".wav");
        expected.sort();
        QCOMPARE(expected.size(), 135);
        QStringList present = QDir(resDir()).entryList(QDir::Files);
        present.sort();
        QCOMPARE(present, expected);
    }

    void picturesHaveTheirSizeAndFormat_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("scale");
        for (int i = 0; i < int(std::size(kPictures)); ++i)
            for (int scale = 1; scale <= (i < kBoardPictures ? 3 : 1); ++scale)
                QTest::newRow(qPrintable(atScale(kPictures[i].file, scale))) << i << scale;
    }
    void picturesHaveTheirSizeAndFormat() {
        QFETCH(int, index);
        QFETCH(int, scale);
        const PictureFile &f = kPictures[index];
        const QImage img = loadRes(atScale(f.file, scale));
        QVERIFY2(!img.isNull(), "the file cannot be read");
        QCOMPARE(img.size(), QSize(f.w, f.h) * scale);
        const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
        bool opaque = true, grey = true;
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x) {
                const QRgb px = argb.pixel(x, y);
                opaque = opaque && qAlpha(px) == 255;
                grey = grey && qRed(px) == qGreen(px) && qGreen(px) == qBlue(px);
            }
        QVERIFY2(opaque, "every picture and mask must be fully opaque");
        if (f.kind == Mask) {
            QVERIFY2(grey, "a mask must be greyscale");
            const auto level = [&](QPoint p) { return qRed(argb.pixel(p * scale)); };
            if (f.solid != none)
                QVERIFY2(level(f.solid) <= 128, "the centre of the shape must count as solid");
            if (f.clear != none)
                QCOMPARE(level(f.clear), 255);
        }
    }

    // A finer file is the same picture drawn finer: reduced to the board size it matches the
    // board-size file. Each board pixel is compared with the mean of the fine pixels it covers:
    // anti-aliasing and finer texture differ pixel by pixel (and so does the colour a picture
    // keeps under its mask's transparent parts), so a picture is judged as a whole (its mean
    // difference) and a mask also by its shape (no board pixel far from its fine block: a mask
    // that disagreed would draw one shape on a high-density screen and hit-test another).
    void finerFilesShowTheSamePicture_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("scale");
        for (int i = 0; i < kBoardPictures; ++i)
            for (int scale = 2; scale <= 3; ++scale)
                QTest::newRow(qPrintable(atScale(kPictures[i].file, scale))) << i << scale;
    }
    void finerFilesShowTheSamePicture() {
        QFETCH(int, index);
        QFETCH(int, scale);
        const PictureFile &f = kPictures[index];
        const QImage board = loadRes(atScale(f.file, 1)).convertToFormat(QImage::Format_RGB32);
        const QImage fine = loadRes(atScale(f.file, scale)).convertToFormat(QImage::Format_RGB32);
        double total = 0;
        int far = 0;
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x) {
                int sum[3] = {0, 0, 0};
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const QRgb px = fine.pixel(x * scale + dx, y * scale + dy);
                        sum[0] += qRed(px), sum[1] += qGreen(px), sum[2] += qBlue(px);
                    }
                const QRgb b = board.pixel(x, y);
                const int n = scale * scale;
                const int d = std::max({std::abs(sum[0] / n - qRed(b)), std::abs(sum[1] / n - qGreen(b)),
                                        std::abs(sum[2] / n - qBlue(b))});
                total += d;
                far += d > 64;
            }
        const double mean = total / (f.w * f.h);
        QVERIFY2(mean < 8, qPrintable(QStringLiteral("mean difference %1").arg(mean, 0, 'f', 2)));
        if (f.kind == Mask)
            QVERIFY2(far == 0, qPrintable(QStringLiteral("%1 pixels far from their fine block").arg(far)));
    }

    // The shaped masks have anti-aliased edges (grey levels between solid and clear), not jagged ones.
    void maskEdgesAreAntiAliased_data() {
        QTest::addColumn<QString>("file");
        for (const char *f :
             {"PionMasque1.png", "PionMasque2.png", "CapotMasque.png", "BoutonOkMasque.png", "FicheMasque.png"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void maskEdgesAreAntiAliased() {
        QFETCH(QString, file);
        const QImage m = loadRes(file).convertToFormat(QImage::Format_Grayscale8);
        int partial = 0;
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x) {
                const int v = m.constScanLine(y)[x];
                partial += v > 10 && v < 245;
            }
        QVERIFY2(partial >= m.width() / 2, qPrintable(QStringLiteral("%1 partial pixels").arg(partial)));
    }

    // The check mark is drawn whole into the 170 x 56 overlay at (24 + 22p, 22), p up to 5.
    void theCheckMarkFitsTheOverlayAtTheLastPosition() {
        const QImage mark = loadRes(QStringLiteral("CheckMark.png"));
        const QImage overlay = loadRes(QStringLiteral("DropZoneCheck.png"));
        QVERIFY(QRect(QPoint(0, 0), overlay.size()).contains(QRect(QPoint(24 + 22 * 5, 22), mark.size())));
    }

    void soundsAreShortPcmWithHeadroom_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maxMs");
        for (const SoundFile &s : kSounds)
            QTest::newRow(s.name) << QString::fromLatin1(s.name) << s.maxMs;
    }
    void soundsAreShortPcmWithHeadroom() {
        QFETCH(QString, name);
        QFETCH(int, maxMs);
        QFile f(QDir(resDir()).filePath(name + QStringLiteral(".wav")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        auto u32 = [&](int at) { return qFromLittleEndian<quint32>(b.constData() + at); };
        auto u16 = [&](int at) { return qFromLittleEndian<quint16>(b.constData() + at); };
        QVERIFY(b.size() >= 44);
        QCOMPARE(b.left(4), QByteArray("RIFF"));
        QCOMPARE(qint64(u32(4)), qint64(b.size() - 8));
        QCOMPARE(b.mid(8, 4), QByteArray("WAVE"));
        // Walk the chunks: fmt must come before data.
        int at = 12, dataAt = -1;
        quint32 dataLen = 0;
        bool fmt = false;
        while (at + 8 <= b.size()) {
            const QByteArray id = b.mid(at, 4);
            const quint32 len = u32(at + 4);
            if (id == "fmt ") {
                QVERIFY(len >= 16);
                QCOMPARE(u16(at + 8), quint16(1));      // PCM
                QCOMPARE(u16(at + 10), quint16(1));     // mono
                QCOMPARE(u32(at + 12), quint32(44100)); // sample rate
                QCOMPARE(u32(at + 16), quint32(88200)); // byte rate
                QCOMPARE(u16(at + 20), quint16(2));     // block align
                QCOMPARE(u16(at + 22), quint16(16));    // bits
                fmt = true;
            } else if (id == "data") {
                QVERIFY2(fmt, "the data chunk comes before the format");
                dataAt = at + 8;
                dataLen = len;
                break;
            }
            at += 8 + int(len) + int(len & 1);
        }
        QVERIFY(dataAt > 0);
        QCOMPARE(qint64(dataAt) + dataLen, qint64(b.size()));
        QCOMPARE(dataLen % 2, quint32(0));
        const int samples = int(dataLen / 2);
        const int ms = samples * 1000 / 44100;
        QVERIFY2(ms >= 20 && ms <= maxMs, qPrintable(QStringLiteral("%1 ms").arg(ms)));
        int peak = 0;
        for (int i = 0; i < samples; ++i)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(b.constData() + dataAt + 2 * i))));
        // Heard clearly, with room above: two sounds at once stay below full scale at the
        // highest volume (a peak of -6 dBFS at most).
        QVERIFY2(peak >= 3000 && peak <= 16384, qPrintable(QStringLiteral("peak %1").arg(peak)));
        // Starts and ends quietly, so no click is heard at either end.
        QVERIFY(std::abs(int(qFromLittleEndian<qint16>(b.constData() + dataAt))) < 1000);
        QVERIFY(std::abs(int(qFromLittleEndian<qint16>(b.constData() + dataAt + 2 * (samples - 1)))) < 1000);
    }

    void soundsHaveNoDcAndFadeInAndOut() {
        for (const SoundFile &s : kSounds) {
            const QString name = QString::fromLatin1(s.name);
            const ClipRef clip = committed(name);
            QVERIFY2(clip, qPrintable(name));
            double peak = 0, sum = 0;
            for (float v : clip->samples) {
                peak = std::max(peak, double(std::fabs(v)));
                sum += v;
            }
            QVERIFY2(std::fabs(sum / double(clip->samples.size())) < 0.001, qPrintable(name));
            // No click at either end: the first and last millisecond rise from and fall to zero.
            const size_t ms = size_t(clip->rate / 1000);
            for (size_t i = 0; i < ms; ++i) {
                const double limit = peak * double(i + 1) / double(ms) + 0.001;
                QVERIFY2(std::fabs(clip->samples[i]) <= limit, qPrintable(name));
                QVERIFY2(std::fabs(clip->samples[clip->samples.size() - 1 - i]) <= limit, qPrintable(name));
            }
        }
    }

    void soundsAreAlikeInLoudness() {
        double lowest = 0, highest = -200;
        QString quietest, loudest;
        for (const SoundFile &s : kSounds) {
            const QString name = QString::fromLatin1(s.name);
            const ClipRef clip = committed(name);
            QVERIFY2(clip, qPrintable(name));
            const double l = loudnessDb(*clip);
            if (l < lowest)
                lowest = l, quietest = name;
            if (l > highest)
                highest = l, loudest = name;
        }
        QVERIFY2(highest - lowest <= 6.0, qPrintable(QStringLiteral("%1 %2 dB, %3 %4 dB")
                                                         .arg(quietest)
                                                         .arg(lowest, 0, 'f', 1)
                                                         .arg(loudest)
                                                         .arg(highest, 0, 'f', 1)));
    }

    void theWhiteKeyPegBleepIsNotShrill() {
        // Heard up to six times a try: almost nothing of it lies at 3 kHz and above.
        const ClipRef white = committed(QStringLiteral("Enterprise_3"));
        QVERIFY(white);
        QVERIFY(energyShareAbove(*white, 3000) < 0.02);
    }

    // ---- accessors

    void anAccessorReturnsTheSameObjectEveryTime() {
        TestPlatform tp;
        const PictureRef hood = Resources::Capot();
        QVERIFY(hood);
        QCOMPARE(hood->width(), 165);
        QCOMPARE(Resources::Capot().get(), hood.get());
        QVERIFY(Resources::CapotMasque().get() != hood.get());
        const PictureRef icon = Resources::IconApp_128();
        QVERIFY(icon);
        QCOMPARE(Resources::IconApp_128().get(), icon.get());
        const SoundRef tic = Resources::Tic();
        QVERIFY(tic);
        QCOMPARE(tic->name(), QStringLiteral("Tic.wav"));
        QCOMPARE(Resources::Tic().get(), tic.get());
        QCOMPARE(tp.sound->sounds.size(), size_t(1));
    }

    void everyAccessorFindsItsFile() {
        TestPlatform tp;
        using Pic = PictureRef (*)();
        const Pic pics[] = {Resources::Capot,
                            Resources::CapotMasque,
                            Resources::BoutonOk,
                            Resources::BoutonOkOn,
                            Resources::BoutonEff,
                            Resources::BoutonEffOn,
                            Resources::BoutonOkMasque,
                            Resources::BoutonEffMasque,
                            Resources::ImgTriche,
                            Resources::ImgCombConnue,
                            Resources::ImgTrichCombCMasque,
                            Resources::DropZone4,
                            Resources::DropZoneMasque4,
                            Resources::DropZone6,
                            Resources::DropZoneMasque6,
                            Resources::DropZoneCheck,
                            Resources::DropZoneCheckMasque,
                            Resources::CheckMark,
                            Resources::CheckMarkMasque,
                            Resources::Pions1,
                            Resources::PionMasque1,
                            Resources::Pions2,
                            Resources::PionMasque2,
                            Resources::Pions3,
                            Resources::Pions4,
                            Resources::Fiches,
                            Resources::FicheMasque,
                            Resources::TrouPion,
                            Resources::TrouPionMasque,
                            Resources::TrouFiche,
                            Resources::TrouFicheMasque,
                            Resources::FondDefaut,
                            Resources::FondChene,
                            Resources::FondErable,
                            Resources::FondTeck,
                            Resources::FondRadial,
                            Resources::FondRecycle,
                            Resources::IconApp_128,
                            Resources::Anvil_Logo};
        QSet<const Picture *> distinct;
        for (Pic p : pics) {
            const PictureRef r = p();
            QVERIFY(r);
            distinct.insert(r.get());
        }
        QCOMPARE(distinct.size(), int(std::size(pics)));
        using Snd = SoundRef (*)();
        const Snd sounds[] = {Resources::Glass,        Resources::RadioBeep_t, Resources::Bravo,
                              Resources::Buzzer,       Resources::Aaah_decuC,  Resources::Enterprise_3,
                              Resources::Enterprise_4, Resources::Whit,        Resources::Pouet,
                              Resources::Pong2003,     Resources::Tic,         Resources::Diapo,
                              Resources::WindUp,       Resources::He,          Resources::Good_Bad,
                              Resources::Toiiing,      Resources::Beep3,       Resources::Zoum};
        QStringList names;
        for (Snd s : sounds) {
            const SoundRef r = s();
            QVERIFY(r);
            names << r->name();
        }
        for (const SoundFile &f : kSounds)
            QVERIFY2(names.contains(QString::fromLatin1(f.name) + QStringLiteral(".wav")), f.name);
    }

    void aMissingPictureIsTriedAgainAtItsNextUse() {
        TestPlatform tp;
        tp.desktop->resFolder = tp.tempDir() + QStringLiteral("/res");
        QDir().mkpath(tp.desktop->resFolder);
        QVERIFY(!Resources::TrouPion());
        QVERIFY(!Resources::TrouPion());
        QVERIFY(QFile::copy(QDir(resDir()).filePath(QStringLiteral("TrouPion.png")),
                            QDir(tp.desktop->resFolder).filePath(QStringLiteral("TrouPion.png"))));
        const PictureRef hole = Resources::TrouPion();
        QVERIFY(hole);
        QCOMPARE(hole->width(), 22);
        // Once loaded it stays, even if the file goes away.
        QVERIFY(QFile::remove(QDir(tp.desktop->resFolder).filePath(QStringLiteral("TrouPion.png"))));
        QCOMPARE(Resources::TrouPion().get(), hole.get());
    }

    void aMissingSoundStaysMissingForTheRun() {
        TestPlatform tp;
        tp.sound->missing << QStringLiteral("Buzzer.wav");
        QVERIFY(!Resources::Buzzer());
        tp.sound->missing.clear();
        QVERIFY(!Resources::Buzzer());
        QVERIFY(tp.sound->sounds.empty());
        // Other sounds are unaffected.
        QVERIFY(Resources::Zoum());
    }

    void aSoundThatThrowsReachesOnlyTheFirstCaller() {
        TestPlatform tp;
        struct Throwing : SoundSystem {
            int loads = 0;
            SoundRef load(const QString &) override {
                ++loads;
                throw std::runtime_error("no audio");
            }
            void beep() override {}
        };
        Platform::Services s;
        auto desktop = std::make_unique<FakeDesktop>();
        desktop->resFolder = resDir();
        s.desktop = std::move(desktop);
        auto thrower = std::make_unique<Throwing>();
        Throwing *t = thrower.get();
        s.sound = std::move(thrower);
        Platform::Services previous = Platform::install(std::move(s));
        bool threw = false;
        try {
            Resources::Beep3();
        } catch (const std::runtime_error &) {
            threw = true;
        }
        QVERIFY(threw);
        QVERIFY(!Resources::Beep3());
        QCOMPARE(t->loads, 1);
        Platform::install(std::move(previous));
    }

    void aMultiResolutionPictureHoldsItsThreeFiles_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QSize>("size");
        QTest::newRow("the program icon") << 0 << QSize(128, 128);
        QTest::newRow("the toolkit logo") << 1 << QSize(148, 22);
    }
    void aMultiResolutionPictureHoldsItsThreeFiles() {
        QFETCH(int, which);
        QFETCH(QSize, size);
        TestPlatform tp;
        const PictureRef pic = which == 0 ? Resources::IconApp_128() : Resources::Anvil_Logo();
        QVERIFY(pic);
        QCOMPARE(QSize(pic->width(), pic->height()), size);
        QCOMPARE(pic->representation(1).size(), size);
        QCOMPARE(pic->representation(2).size(), size * 2);
        QCOMPARE(pic->representation(3).size(), size * 3);
    }

    void aMultiResolutionPictureWithoutItsPlainFileIsTriedAgain() {
        TestPlatform tp;
        tp.desktop->resFolder = tp.tempDir() + QStringLiteral("/res");
        const QDir dst(tp.desktop->resFolder);
        QDir().mkpath(dst.path());
        for (const char *f : {"Anvil_Logo@2x.png", "Anvil_Logo@3x.png"})
            QVERIFY(QFile::copy(QDir(resDir()).filePath(QLatin1String(f)), dst.filePath(QLatin1String(f))));
        QVERIFY(!Resources::Anvil_Logo());
        QVERIFY(QFile::copy(QDir(resDir()).filePath(QStringLiteral("Anvil_Logo.png")),
                            dst.filePath(QStringLiteral("Anvil_Logo.png"))));
        const PictureRef logo = Resources::Anvil_Logo();
        QVERIFY(logo);
        QCOMPARE(logo->representation(3).size(), QSize(444, 66));
    }

    void resettingTheCacheForgetsEveryResource() {
        TestPlatform tp;
        const SoundRef first = Resources::Glass();
        const PictureRef board = Resources::FondTeck();
        tp.sound->missing << QStringLiteral("Glass.wav");
        QCOMPARE(Resources::Glass().get(), first.get());
        ResetForTests::resources();
        QVERIFY(!Resources::Glass());
        QVERIFY(Resources::FondTeck().get() != board.get());
    }

    // ---- the palette on the boards

    void pegColoursStayApartOnEveryBoard_data() {
        QTest::addColumn<int>("pawnSet");
        QTest::addColumn<QString>("skin");
        const char *skins[] = {"FondDefaut", "FondChene", "FondErable", "FondTeck", "FondRadial", "FondRecycle"};
        for (int pawn = 0; pawn < 4; ++pawn)
            for (const char *s : skins)
                QTest::newRow(qPrintable(QStringLiteral("pawn set %1 on %2").arg(pawn + 1).arg(QLatin1String(s))))
                    << pawn << QString::fromLatin1(s);
    }
    // Each of the 12 pegs, drawn through its mask at a hole of the board, is compared with the
    // 11 others by CIEDE2000 (mean colour of the peg's solid pixels). Thresholds: 15 for normal
    // vision, far above the ~1 to 2 of a just noticeable difference, so two pegs read as different
    // colours at a glance on a 22-pixel peg; 5 under simulated full deuteranopia and protanopia,
    // where twelve colours cannot all keep a large gap, but 5 is still plainly visible when pegs
    // sit side by side, which is how the player compares them.
    void pegColoursStayApartOnEveryBoard() {
        QFETCH(int, pawnSet);
        QFETCH(QString, skin);
        const QImage sheet = loadRes(QStringLiteral("Pions%1.png").arg(pawnSet + 1));
        const QImage mask = loadRes(QStringLiteral("PionMasque%1.png").arg(pawnSet % 2 + 1));
        const QImage board = loadRes(skin + QStringLiteral(".png"));
        QVERIFY(!sheet.isNull() && !mask.isNull() && !board.isNull());
        // A hole of the middle of the board, and one of the pick area.
        for (const QPoint at : {QPoint(BoardGeometry::holeX(2), BoardGeometry::rowY(7)), QPoint(241, 200)}) {
            std::array<Rgb, 12> pegs;
            for (int c = 0; c < 12; ++c)
                pegs[size_t(c)] = pegOnBoard(sheet, mask, c, board, at);
            const struct {
                Vision v;
                double threshold;
                const char *name;
            } checks[] = {{Vision::Normal, 15, "normal vision"},
                          {Vision::Deutan, 5, "deuteranopia"},
                          {Vision::Protan, 5, "protanopia"}};
            for (const auto &check : checks) {
                double worst = 1e9;
                int wa = -1, wb = -1;
                for (int a = 0; a < 12; ++a)
                    for (int b = a + 1; b < 12; ++b) {
                        const double d = deltaE2000(labOf(simulate(pegs[size_t(a)], check.v)),
                                                    labOf(simulate(pegs[size_t(b)], check.v)));
                        if (d < worst)
                            worst = d, wa = a, wb = b;
                    }
                QVERIFY2(worst >= check.threshold, qPrintable(QStringLiteral("%1: colours %2 and %3 differ by only %4")
                                                                  .arg(QLatin1String(check.name))
                                                                  .arg(wa)
                                                                  .arg(wb)
                                                                  .arg(worst, 0, 'f', 1)));
            }
        }
    }

    // ---- legibility on every finish

    // The black key peg against an empty key hole, both drawn on the finish at key slots of the
    // bottom, middle and top rows: its light rim (the brightest fifth of its pixels) must stand
    // out from the hole's dark (the darker half of the hole's own pixels) by WCAG's 4.5:1, and its face
    // (the darkest half) must stay black, so it reads as a black peg and never as a hole.
    void blackKeyPegStandsApartFromAnEmptyHole_data() {
        QTest::addColumn<QString>("finish");
        QTest::addColumn<int>("scale");
        for (const char *f : kFinishes)
            for (int scale = 1; scale <= 2; ++scale)
                QTest::newRow(qPrintable(QStringLiteral("%1 at %2x").arg(QLatin1String(f)).arg(scale)))
                    << QString::fromLatin1(f) << scale;
    }
    void blackKeyPegStandsApartFromAnEmptyHole() {
        QFETCH(QString, finish);
        QFETCH(int, scale);
        const QImage pegMask = loadRes(atScale("FicheMasque.png", scale));
        const QImage holeMask = loadRes(atScale("TrouFicheMasque.png", scale));
        double worst = 1e9, lightestFace = 0;
        for (int row : {0, 7, 15})
            for (int slot = 0; slot < 6; ++slot) {
                const int x = BoardGeometry::keySlotX(slot), y = BoardGeometry::keySlotY(slot, row);
                const std::vector<double> peg = solidLuminances(keySlot(finish, scale, x, y, 1), pegMask);
                const std::vector<double> hole = solidLuminances(keySlot(finish, scale, x, y, -1), holeMask);
                const double rim = meanOf(peg, peg.size() - peg.size() / 5, peg.size());
                worst = std::min(worst, contrast(rim, meanOf(hole, 0, hole.size() / 2)));
                lightestFace = std::max(lightestFace, meanOf(peg, 0, peg.size() / 2));
            }
        QVERIFY2(worst >= 4.5, qPrintable(QStringLiteral("rim against hole %1:1").arg(worst, 0, 'f', 2)));
        QVERIFY2(lightestFace <= 0.03, qPrintable(QStringLiteral("face luminance %1").arg(lightestFace, 0, 'f', 3)));
    }

    // Every row number, read off the committed backdrop (the column between the last hole and
    // the channel's wall, x 182 to 193, 12 pixels high around the row), has a contrast of at least
    // 4.5:1 with the finish under it, and digits at least 7 board pixels high as read (they were
    // 5 before).
    void rowNumbersContrastWithTheFinish_data() {
        QTest::addColumn<QString>("finish");
        QTest::addColumn<int>("scale");
        for (const char *f : kFinishes)
            for (int scale = 1; scale <= 3; ++scale)
                QTest::newRow(qPrintable(QStringLiteral("%1 at %2x").arg(QLatin1String(f)).arg(scale)))
                    << QString::fromLatin1(f) << scale;
    }
    void rowNumbersContrastWithTheFinish() {
        QFETCH(QString, finish);
        QFETCH(int, scale);
        const QImage board = loadRes(atScale(qPrintable(finish + ".png"), scale));
        QVERIFY(!board.isNull());
        for (int row = 0; row < Game::Rows; ++row) {
            const QRect cell(182 * scale, (BoardGeometry::rowY(row) - 6) * scale, 12 * scale, 12 * scale);
            const NumberReading n = readNumber(board, cell, scale);
            QVERIFY2(n.ratio >= 4.5 && n.height >= 7,
                     qPrintable(QStringLiteral("row %1: ink %2 on %3, %4:1, %5 pixels high")
                                    .arg(row + 1)
                                    .arg(n.ink, 0, 'f', 3)
                                    .arg(n.background, 0, 'f', 3)
                                    .arg(n.ratio, 0, 'f', 2)
                                    .arg(n.height)));
        }
    }

    // The oak finish keeps its dark grain away from the holes and the key pegs: in the ring just
    // around each hole (7.5 to 9.5 pixels from its centre, between the hole's lip and a peg's edge)
    // and each key slot (3.5 to 5.5), the darkest twentieth of the finish stays within 1.25:1 of
    // the ring's median, where a grain line through the hole would read as a crack (1.8:1 before).
    void oakGrainStaysOffHolesAndKeyPegs_data() {
        QTest::addColumn<int>("scale");
        QTest::newRow("1x") << 1;
        QTest::newRow("2x") << 2;
    }
    void oakGrainStaysOffHolesAndKeyPegs() {
        QFETCH(int, scale);
        const QImage oak = loadRes(atScale("FondChene.png", scale));
        QVERIFY(!oak.isNull());
        auto ringContrast = [&](QPoint centre, double inner, double outer) {
            std::vector<double> v;
            const int reach = int(outer * scale) + 1;
            for (int y = centre.y() * scale - reach; y <= centre.y() * scale + reach; ++y)
                for (int x = centre.x() * scale - reach; x <= centre.x() * scale + reach; ++x) {
                    const double d = std::hypot((x + 0.5) / scale - centre.x(), (y + 0.5) / scale - centre.y());
                    if (d >= inner && d <= outer)
                        v.push_back(luminance(oak.pixel(x, y)));
                }
            std::sort(v.begin(), v.end());
            return contrast(v[v.size() / 2], v[v.size() / 20]);
        };
        for (int row = 0; row < Game::Rows; ++row) {
            for (int p = 0; p < Game::Positions; ++p) {
                const double c = ringContrast(QPoint(BoardGeometry::holeX(p), BoardGeometry::rowY(row)), 7.5, 9.5);
                QVERIFY2(c <= 1.25, qPrintable(QStringLiteral("hole %1 of row %2: %3:1").arg(p).arg(row + 1).arg(c)));
            }
            for (int slot = 0; slot < 6; ++slot) {
                const double c =
                    ringContrast(QPoint(BoardGeometry::keySlotX(slot), BoardGeometry::keySlotY(slot, row)), 3.5, 5.5);
                QVERIFY2(c <= 1.25,
                         qPrintable(QStringLiteral("key slot %1 of row %2: %3:1").arg(slot).arg(row + 1).arg(c)));
            }
        }
    }

    // The lit-row frame is drawn over the current row: on both boards it leaves the number column
    // (from board x 183) untouched, glow included, so the current row's number stays readable.
    void theLitRowFrameLeavesTheRowNumberClear_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("scale");
        for (const char *m : {"DropZoneMasque4.png", "DropZoneMasque6.png"})
            for (int scale = 1; scale <= 3; ++scale)
                QTest::newRow(qPrintable(atScale(m, scale))) << QString::fromLatin1(m) << scale;
    }
    void theLitRowFrameLeavesTheRowNumberClear() {
        QFETCH(QString, mask);
        QFETCH(int, scale);
        const QImage m = loadRes(atScale(qPrintable(mask), scale)).convertToFormat(QImage::Format_Grayscale8);
        const int zoneLeft = BoardGeometry::DropZoneX - BoardGeometry::DropZoneWidth / 2;
        int covered = 0, frame = 0;
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x) {
                const bool overNumbers = x >= (183 - zoneLeft) * scale;
                const bool drawn = m.constScanLine(y)[x] < 255;
                covered += overNumbers && drawn;
                frame += drawn;
            }
        QVERIFY(frame > 0);
        QCOMPARE(covered, 0);
    }
};

QTEST_MAIN(TestResources)
#include "test_resources.moc"
