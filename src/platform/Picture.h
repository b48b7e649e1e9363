#pragma once
// A board picture: a colour image and a separate greyscale mask (black opaque, white transparent).
// Pictures are shared by reference: drawing into one changes every place that shows it,
// so the board buttons' pressed look and the check overlay are redrawn in place.
//
// Besides its board-resolution image and mask (what sizes, positions, hit tests and tests read),
// a picture may hold finer levels for screens at 2x and 3x: the same picture with twice or three
// times as many pixels each way, image and mask. A level comes from a resource's "@2x" and "@3x"
// files, read when first needed, and follows every drawing made through the picture's own
// operations, so it always shows what the board-resolution picture shows. Pictures take the finer
// levels that the screens need (finestScale()), so on screens at 100 % nothing finer is read or
// copied.
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QPainter;

class Picture {
public:
    static constexpr int MaxScale = 3;
    // The level for a screen's device pixel ratio: rounded up, from 1 to 3.
    static int scaleFor(qreal devicePixelRatio);
    // The finest level the screens need: the densest screen's.
    static int finestScale();

    Picture(int width, int height);        // opaque white image, mask all white (transparent)
    explicit Picture(const QImage &image); // a loaded image; mask made on demand (all black)

    int width() const { return level(1).image.width(); }
    int height() const { return level(1).image.height(); }

    // The board-resolution image. Non-const access marks the picture changed, so the composed
    // form is rebuilt on next use; a caller that writes pixels this way changes that resolution
    // alone, so the finer levels, which could no longer match, are dropped.
    QImage &image();
    const QImage &image() const { return level(1).image; }
    // The mask is created on demand (all black: the whole picture solid) when it has none yet.
    QImage &mask();
    const QImage &maskConst() const;
    bool hasMask() const { return !level(1).mask.isNull(); }

    // Copy the rectangle (sx, sy, w, h) of src's image to (dx, dy) of this image; at the finer
    // levels src is enlarged, as it has no finer pixels.
    void drawImage(const QImage &src, int dx, int dy, int sx = 0, int sy = 0, int w = -1, int h = -1);
    // Copy a greyscale mask picture into this picture's mask at (dx, dy).
    void drawMask(const QImage &src, int dx, int dy, int sx = 0, int sy = 0, int w = -1, int h = -1);
    // The same from another picture (board pixels), level by level: where src has a finer level
    // its finer pixels are copied, creating that level here when needed. drawMaskOf copies src's
    // image (a mask resource is a picture of its mask) into this picture's mask.
    void drawPicture(const Picture &src, int dx, int dy, int sx = 0, int sy = 0, int w = -1, int h = -1);
    void drawMaskOf(const Picture &src, int dx, int dy, int sx = 0, int sy = 0, int w = -1, int h = -1);
    // Paints into the image at every level, the painter scaled to the level: the drawing is
    // given in board pixels (text on the hood).
    void paint(const std::function<void(QPainter &)> &draw);

    // Mask pixel brightness at board resolution: mean of R, G and B (0 to 255), as a double.
    double maskLevel(int x, int y) const;

    // The image with the mask applied as alpha, premultiplied, cached until the next change.
    const QImage &composed() const { return composed(1); }
    // The same at a scale: that level when the picture has it, else the board resolution.
    const QImage &composed(int scale) const;
    // Whether the picture holds its own pixels for a scale (1 always).
    bool hasScale(int scale) const;
    // The image at a scale: that level's when the picture has it, else the board resolution's.
    const QImage &imageAt(int scale) const { return hasScale(scale) ? level(scale).image : level(1).image; }

    // Extra representations for screen scales 2 and 3: each must be exactly 2 or 3 times the
    // picture's size, or it is ignored. A file is read when its level is first needed.
    QImage representation(int scale) const;
    void setRepresentations(const QImage &x2, const QImage &x3);
    void setRepresentationFiles(const QString &x2, const QString &x3);

private:
    struct Level {
        QImage image, mask;
        mutable QImage composed;
        mutable bool dirty = true;
    };
    const Level &level(int scale) const { return mLevels[size_t(scale - 1)]; }
    Level &level(int scale) { return mLevels[size_t(scale - 1)]; }
    Level &fineLevel(int scale);
    void drawOnto(QImage Level::*plane, const QImage &src, int dx, int dy, int sx, int sy, int w, int h);
    void drawOnto(QImage Level::*plane, const Picture &src, int dx, int dy, int sx, int sy, int w, int h);
    void adoptLevel(int scale, const QImage &image) const;
    void ensureMask() const;
    void dropFineLevels();
    void markChanged();

    // Index 0: board resolution, always present. Mutable: a finer level is read from its file
    // when first asked for.
    mutable std::array<Level, MaxScale> mLevels;
    mutable std::array<QString, MaxScale> mFiles; // finer levels not read yet
};

using PictureRef = std::shared_ptr<Picture>;

// Load a PNG as a picture; null when the file is missing or unreadable. A file read ahead by
// prefetchPictureFiles is taken from there (read again from disk if that read failed).
PictureRef loadPicture(const QString &path);
// Starts reading these PNG files on worker threads, so that the start-up decodes the pictures of
// the first frame side by side while it goes on; loadPicture waits for a file still being read.
void prefetchPictureFiles(const QStringList &paths);
// Forgets the files read ahead and not asked for yet (after waiting for the reads under way).
void dropPrefetchedPictureFiles();
// Load a picture from the 1x, @2x and @3x files; null when the 1x file fails (a finer file
// that is missing or of the wrong size leaves the picture without that level).
PictureRef loadMultiPicture(const QStringList &paths);
