#pragma once
// A board picture: a colour image and a separate greyscale mask (black opaque, white transparent).
// Pictures are shared by reference: drawing into one changes every place that shows it,
// so the board buttons' pressed look and the check overlay are redrawn in place.
#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class Picture {
public:
    Picture(int width, int height);        // opaque white image, mask all white (transparent)
    explicit Picture(const QImage &image); // a loaded image; mask made on demand (all black)

    int width() const { return mImage.width(); }
    int height() const { return mImage.height(); }

    // Non-const access marks the picture changed, so the composed form is rebuilt on next use.
    QImage &image() {
        mDirty = true;
        return mImage;
    }
    const QImage &image() const { return mImage; }
    // The mask is created on demand (all black: the whole picture solid) when it has none yet.
    QImage &mask();
    const QImage &maskConst() const;
    bool hasMask() const { return !mMask.isNull(); }

    // Copy the rectangle (sx, sy, w, h) of src's image to (dx, dy) of this image.
    void drawImage(const QImage &src, int dx, int dy, int sx = 0, int sy = 0, int w = -1, int h = -1);
    // Copy a greyscale mask picture into this picture's mask at (dx, dy).
    void drawMask(const QImage &src, int dx, int dy, int sx = 0, int sy = 0, int w = -1, int h = -1);

    // Mask pixel brightness: mean of R, G and B (0 to 255), as a double.
    double maskLevel(int x, int y) const;

    // The image with the mask applied as alpha, premultiplied, cached until the next change.
    const QImage &composed() const;

    // Extra representations for screen scales 2 and 3 (multi-resolution pictures only).
    QImage representation(int scale) const;
    void setRepresentations(const QImage &x2, const QImage &x3) {
        mX2 = x2;
        mX3 = x3;
    }

private:
    QImage mImage;
    QImage mMask;
    QImage mX2, mX3;
    mutable QImage mComposed;
    mutable bool mDirty = true;
};

using PictureRef = std::shared_ptr<Picture>;

// Load a PNG as a picture; null when the file is missing or unreadable.
PictureRef loadPicture(const QString &path);
// Load a picture from the 1x, @2x and @3x files; null when the 1x file fails.
PictureRef loadMultiPicture(const QStringList &paths);
