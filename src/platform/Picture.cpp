#include "platform/Picture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// An image as a picture keeps it: 32-bit RGB, one pixel per pixel (Qt gives an image read from an
// "@2x" file a device pixel ratio of 2; the picture knows its levels' scales itself).
QImage plain(const QImage &img) {
    QImage out = img.format() == QImage::Format_RGB32 ? img : img.convertToFormat(QImage::Format_RGB32);
    if (out.devicePixelRatio() != 1.0)
        out.setDevicePixelRatio(1.0);
    return out;
}

// The image enlarged by a whole factor, every pixel a block.
QImage enlarged(const QImage &img, int scale) {
    return img.isNull() ? QImage() : img.scaled(img.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Copies the rectangle `from` of src onto the rectangle `to` of dst, replacing what was there.
// Equal sizes are copied row by row (clipped to both images); a larger `to` enlarges the source
// without smoothing.
void copyPixels(QImage &dst, const QImage &src, const QRect &to, const QRect &from) {
    if (dst.isNull() || src.isNull() || to.isEmpty() || from.isEmpty())
        return;
    if (to.size() == from.size() && src.format() == dst.format() && src.depth() == 32) {
        QRect s = from.intersected(src.rect());
        const QPoint shift = to.topLeft() - from.topLeft();
        const QRect d = s.translated(shift).intersected(dst.rect());
        if (d.isEmpty())
            return;
        s = d.translated(-shift);
        for (int y = 0; y < d.height(); ++y)
            std::memcpy(dst.scanLine(d.y() + y) + size_t(d.x()) * 4, src.constScanLine(s.y() + y) + size_t(s.x()) * 4,
                        size_t(d.width()) * 4);
        return;
    }
    QPainter p(&dst);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(to, plain(src), from);
}

QRect scaled(int x, int y, int w, int h, int scale) {
    return QRect(x * scale, y * scale, w * scale, h * scale);
}

} // namespace

int Picture::scaleFor(qreal devicePixelRatio) {
    // A ratio a hair above a whole number (rounding in the platform) counts as that number.
    return std::clamp(int(std::ceil(devicePixelRatio - 0.01)), 1, MaxScale);
}

int Picture::finestScale() {
    qreal ratio = 1;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        for (const QScreen *screen : QGuiApplication::screens())
            ratio = std::max(ratio, screen->devicePixelRatio());
    return scaleFor(ratio);
}

Picture::Picture(int width, int height) {
    Level &l = level(1);
    l.image = QImage(width, height, QImage::Format_RGB32);
    l.mask = QImage(width, height, QImage::Format_RGB32);
    l.image.fill(Qt::white);
    l.mask.fill(Qt::white);
}

Picture::Picture(const QImage &image) {
    level(1).image = plain(image);
}

QImage &Picture::image() {
    dropFineLevels();
    markChanged();
    return level(1).image;
}

QImage &Picture::mask() {
    ensureMask();
    dropFineLevels();
    markChanged();
    return level(1).mask;
}

const QImage &Picture::maskConst() const {
    ensureMask();
    return level(1).mask;
}

void Picture::ensureMask() const {
    if (!level(1).mask.isNull())
        return;
    // A picture without a mask is solid all over, at every level.
    for (Level &l : mLevels) {
        if (l.image.isNull())
            continue;
        l.mask = QImage(l.image.size(), QImage::Format_RGB32);
        l.mask.fill(Qt::black);
        l.dirty = true;
    }
}

void Picture::dropFineLevels() {
    for (int s = 2; s <= MaxScale; ++s) {
        level(s) = Level();
        mFiles[size_t(s - 1)].clear();
    }
}

void Picture::markChanged() {
    for (Level &l : mLevels)
        l.dirty = true;
}

bool Picture::hasScale(int scale) const {
    if (scale == 1)
        return true;
    if (scale < 1 || scale > MaxScale)
        return false;
    QString &file = mFiles[size_t(scale - 1)];
    if (!file.isEmpty()) {
        QImage img;
        img.load(file);
        file.clear();
        adoptLevel(scale, img);
    }
    return !level(scale).image.isNull();
}

// A finer level from an image, when it has exactly the level's size.
void Picture::adoptLevel(int scale, const QImage &img) const {
    Level &l = mLevels[size_t(scale - 1)];
    l = Level();
    if (img.isNull() || img.size() != QSize(width(), height()) * scale)
        return;
    l.image = plain(img);
    if (hasMask())
        l.mask = enlarged(level(1).mask, scale);
}

Picture::Level &Picture::fineLevel(int scale) {
    Level &l = level(scale);
    if (l.image.isNull()) {
        // A new level starts as the board-resolution picture enlarged, so that it shows the same.
        const Level &board = level(1);
        l.image = enlarged(board.image, scale);
        l.mask = enlarged(board.mask, scale);
        l.dirty = true;
    }
    return l;
}

void Picture::drawImage(const QImage &src, int dx, int dy, int sx, int sy, int w, int h) {
    drawOnto(&Level::image, src, dx, dy, sx, sy, w, h);
}

void Picture::drawMask(const QImage &src, int dx, int dy, int sx, int sy, int w, int h) {
    ensureMask();
    drawOnto(&Level::mask, src, dx, dy, sx, sy, w, h);
}

// Copies the rectangle of src onto one plane (image or mask) of every level this picture has,
// src enlarged at the finer ones.
void Picture::drawOnto(QImage Level::*plane, const QImage &src, int dx, int dy, int sx, int sy, int w, int h) {
    if (w < 0)
        w = src.width() - sx;
    if (h < 0)
        h = src.height() - sy;
    const QImage from = plain(src);
    copyPixels(level(1).*plane, from, QRect(dx, dy, w, h), QRect(sx, sy, w, h));
    for (int s = 2; s <= MaxScale; ++s)
        if (hasScale(s))
            copyPixels(level(s).*plane, from, scaled(dx, dy, w, h, s), QRect(sx, sy, w, h));
    markChanged();
}

void Picture::drawPicture(const Picture &src, int dx, int dy, int sx, int sy, int w, int h) {
    drawOnto(&Level::image, src, dx, dy, sx, sy, w, h);
}

void Picture::drawMaskOf(const Picture &src, int dx, int dy, int sx, int sy, int w, int h) {
    ensureMask();
    drawOnto(&Level::mask, src, dx, dy, sx, sy, w, h);
}

// The same from another picture's image, level by level: src's finer pixels where it has them.
void Picture::drawOnto(QImage Level::*plane, const Picture &src, int dx, int dy, int sx, int sy, int w, int h) {
    if (w < 0)
        w = src.width() - sx;
    if (h < 0)
        h = src.height() - sy;
    copyPixels(level(1).*plane, src.image(), QRect(dx, dy, w, h), QRect(sx, sy, w, h));
    const int finest = finestScale();
    for (int s = 2; s <= MaxScale; ++s) {
        if (s > finest && !hasScale(s))
            continue;
        if (src.hasScale(s))
            copyPixels(fineLevel(s).*plane, src.level(s).image, scaled(dx, dy, w, h, s), scaled(sx, sy, w, h, s));
        else if (hasScale(s))
            copyPixels(level(s).*plane, src.image(), scaled(dx, dy, w, h, s), QRect(sx, sy, w, h));
    }
    markChanged();
}

void Picture::paint(const std::function<void(QPainter &)> &draw) {
    for (int s = 1; s <= MaxScale; ++s) {
        if (!hasScale(s) || level(s).image.isNull())
            continue; // (a board-size image that could not be made has nothing to draw into)
        QPainter p(&level(s).image);
        p.scale(s, s);
        draw(p);
    }
    markChanged();
}

double Picture::maskLevel(int x, int y) const {
    const QImage &m = maskConst();
    if (x < 0 || y < 0 || x >= m.width() || y >= m.height())
        return 255.0;
    const QRgb px = m.pixel(x, y);
    return (qRed(px) + qGreen(px) + qBlue(px)) / 3.0;
}

const QImage &Picture::composed(int scale) const {
    const Level &l = hasScale(scale) ? level(scale) : level(1);
    if (!l.dirty && !l.composed.isNull())
        return l.composed;
    ensureMask();
    const QImage &img = l.image;
    const QImage &m = l.mask;
    l.composed = QImage(img.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        const QRgb *msk = reinterpret_cast<const QRgb *>(m.constScanLine(y));
        QRgb *dst = reinterpret_cast<QRgb *>(l.composed.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Black mask = opaque; the level is the mean of the mask's components.
            const int level = (qRed(msk[x]) + qGreen(msk[x]) + qBlue(msk[x])) / 3;
            const int alpha = 255 - level;
            dst[x] = qPremultiply(qRgba(qRed(src[x]), qGreen(src[x]), qBlue(src[x]), alpha));
        }
    }
    l.dirty = false;
    return l.composed;
}

QImage Picture::representation(int scale) const {
    if (scale >= 3 && hasScale(3))
        return level(3).image;
    if (scale >= 2 && hasScale(2))
        return level(2).image;
    return level(1).image;
}

void Picture::setRepresentations(const QImage &x2, const QImage &x3) {
    dropFineLevels();
    adoptLevel(2, x2);
    adoptLevel(3, x3);
    markChanged();
}

void Picture::setRepresentationFiles(const QString &x2, const QString &x3) {
    dropFineLevels();
    mFiles[1] = x2;
    mFiles[2] = x3;
    markChanged();
}

namespace {
// The files read ahead, each with the read that brings it. The reads run on a few threads; their
// futures are kept so that every read ends before the program does.
struct Prefetch {
    std::mutex lock;
    std::map<QString, std::shared_future<QImage>> files;
    std::vector<std::future<void>> readers;
};
Prefetch &prefetch() {
    static Prefetch p;
    return p;
}
QImage takePrefetched(const QString &path) {
    std::shared_future<QImage> read;
    {
        Prefetch &p = prefetch();
        const std::lock_guard<std::mutex> hold(p.lock);
        const auto it = p.files.find(path);
        if (it == p.files.end())
            return QImage();
        read = it->second;
        p.files.erase(it);
    }
    return read.get();
}
} // namespace

void prefetchPictureFiles(const QStringList &paths) {
    if (paths.isEmpty())
        return;
    const int threads = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 4);
    using Share = std::vector<std::pair<QString, std::shared_ptr<std::promise<QImage>>>>;
    std::vector<Share> shares(static_cast<size_t>(threads));
    Prefetch &p = prefetch();
    const std::lock_guard<std::mutex> hold(p.lock);
    int next = 0;
    for (const QString &path : paths) {
        if (p.files.count(path))
            continue;
        auto promise = std::make_shared<std::promise<QImage>>();
        p.files[path] = promise->get_future().share();
        shares[size_t(next++ % threads)].emplace_back(path, promise);
    }
    for (auto &share : shares)
        if (!share.empty())
            p.readers.push_back(std::async(std::launch::async, [share = std::move(share)] {
                for (const auto &[path, promise] : share) {
                    QImage img;
                    img.load(path);
                    promise->set_value(img);
                }
            }));
}

void dropPrefetchedPictureFiles() {
    Prefetch &p = prefetch();
    std::vector<std::future<void>> readers;
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        readers.swap(p.readers);
        p.files.clear();
    }
    for (auto &reader : readers)
        reader.wait();
}

PictureRef loadPicture(const QString &path) {
    QImage img = takePrefetched(path);
    if (img.isNull() && !img.load(path))
        return nullptr;
    return std::make_shared<Picture>(img);
}

PictureRef loadMultiPicture(const QStringList &paths) {
    if (paths.isEmpty())
        return nullptr;
    PictureRef pic = loadPicture(paths.value(0));
    if (!pic)
        return nullptr;
    pic->setRepresentationFiles(paths.value(1), paths.value(2));
    return pic;
}
