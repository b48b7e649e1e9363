#include "platform/Picture.h"

#include <QPainter>

Picture::Picture(int width, int height)
    : mImage(width, height, QImage::Format_RGB32), mMask(width, height, QImage::Format_RGB32) {
    mImage.fill(Qt::white);
    mMask.fill(Qt::white);
}

Picture::Picture(const QImage &image) : mImage(image.convertToFormat(QImage::Format_RGB32)) {}

QImage &Picture::mask() {
    mDirty = true;
    if (mMask.isNull()) {
        mMask = QImage(mImage.size(), QImage::Format_RGB32);
        mMask.fill(Qt::black);
    }
    return mMask;
}

const QImage &Picture::maskConst() const {
    return const_cast<Picture *>(this)->mask();
}

static void blit(QImage &dst, const QImage &src, int dx, int dy, int sx, int sy, int w, int h) {
    if (src.isNull() || dst.isNull())
        return;
    if (w < 0)
        w = src.width() - sx;
    if (h < 0)
        h = src.height() - sy;
    QPainter p(&dst);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRect(dx, dy, w, h), src.convertToFormat(QImage::Format_RGB32), QRect(sx, sy, w, h));
}

void Picture::drawImage(const QImage &src, int dx, int dy, int sx, int sy, int w, int h) {
    blit(image(), src, dx, dy, sx, sy, w, h);
}

void Picture::drawMask(const QImage &src, int dx, int dy, int sx, int sy, int w, int h) {
    blit(mask(), src, dx, dy, sx, sy, w, h);
}

double Picture::maskLevel(int x, int y) const {
    const QImage &m = maskConst();
    if (x < 0 || y < 0 || x >= m.width() || y >= m.height())
        return 255.0;
    const QRgb px = m.pixel(x, y);
    return (qRed(px) + qGreen(px) + qBlue(px)) / 3.0;
}

const QImage &Picture::composed() const {
    if (!mDirty && !mComposed.isNull())
        return mComposed;
    const QImage &m = maskConst();
    mComposed = QImage(mImage.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < mImage.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(mImage.constScanLine(y));
        const QRgb *msk = reinterpret_cast<const QRgb *>(m.constScanLine(y));
        QRgb *dst = reinterpret_cast<QRgb *>(mComposed.scanLine(y));
        for (int x = 0; x < mImage.width(); ++x) {
            // Black mask = opaque; the level is the mean of the mask's components.
            const int level = (qRed(msk[x]) + qGreen(msk[x]) + qBlue(msk[x])) / 3;
            const int alpha = 255 - level;
            dst[x] = qPremultiply(qRgba(qRed(src[x]), qGreen(src[x]), qBlue(src[x]), alpha));
        }
    }
    mDirty = false;
    return mComposed;
}

QImage Picture::representation(int scale) const {
    if (scale >= 3 && !mX3.isNull())
        return mX3;
    if (scale >= 2 && !mX2.isNull())
        return mX2;
    return mImage;
}

PictureRef loadPicture(const QString &path) {
    QImage img;
    if (!img.load(path))
        return nullptr;
    return std::make_shared<Picture>(img);
}

PictureRef loadMultiPicture(const QStringList &paths) {
    if (paths.isEmpty())
        return nullptr;
    PictureRef pic = loadPicture(paths.value(0));
    if (!pic)
        return nullptr;
    QImage x2, x3;
    x2.load(paths.value(1));
    x3.load(paths.value(2));
    pic->setRepresentations(x2, x3);
    return pic;
}
