// The board scene (list operations and the mask-aware hit test), the off-screen buffer with its
// repaint, the paint to the screen, and the adapter from Qt's mouse events to the board's
// handlers. The buffer holds the board at the screen's ratio rounded up; positions stay in board
// pixels.
#include "board/DragCanvas.h"

#include "app/Fncts.h"
#include "board/BoardOwner.h"
#include "rules/BoardGeometry.h"
#include "rules/SecretDraw.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

DragCanvas::DragCanvas(QWidget *parent) : QWidget(parent) {
    setMouseTracking(true);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    // The right button is the contextual click of the board, never a context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

// ---------------------------------------------------------------------------------------------
// Scene

void DragCanvas::AddPicture(const PictureRef &pic, qint16 x, qint16 y, qint16 id) {
    mPics.push_back(std::make_shared<DragPic>(DragPic{pic, x, y, id}));
}

qint16 DragCanvas::PicHitNo(qint16 x, qint16 y, bool RectSeul, bool SansCapot) const {
    for (qint16 i = lastIndex(); i >= 0; --i) {
        const DragPic &p = *mPics[size_t(i)];
        // The drop zone and the check overlay are transparent to every hit test.
        if (p.id == PicId::DropZone || p.id == PicId::CheckOverlay)
            continue;
        if (SansCapot && p.id == PicId::Hood)
            continue;
        if (!p.image)
            continue;
        const qint16 hw = qint16(p.image->width() / 2);
        const qint16 hh = qint16(p.image->height() / 2);
        if (!(hw > std::abs(qint64(x) - p.x) && hh > std::abs(qint64(y) - p.y)))
            continue;
        if (p.id == PicId::Fixed || RectSeul)
            return i;
        const qint16 mx = qint16(qint16(x + hw) - p.x);
        const qint16 my = qint16(qint16(y + hh) - p.y);
        if (double(maskHitValue) >= std::as_const(*p.image).maskLevel(mx, my))
            return i;
    }
    return -1;
}

qint16 DragCanvas::PicIDNo(qint16 id) const {
    for (qint16 i = lastIndex(); i >= 0; --i)
        if (mPics[size_t(i)]->id == id)
            return i;
    return -1;
}

void DragCanvas::BringToFront(qint16 index) {
    if (index < 0 || index > lastIndex())
        return;
    DragPicRef pic = mPics[size_t(index)];
    mPics.erase(mPics.begin() + index);
    mPics.push_back(std::move(pic));
    RafraichBuffer(false);
}

void DragCanvas::Reset() {
    mPics.clear();
    mDragging.reset();
    mDragNo = -1;
}

void DragCanvas::RemovePicture(qint16 index) {
    if (index < 0 || index > lastIndex())
        return;
    mPics.erase(mPics.begin() + index);
}

QStringList DragCanvas::pickAreaPlaces() const {
    QStringList places;
    for (const DragPicRef &pic : mPics)
        if (pic->id >= 0 && pic->x >= BoardGeometry::PickLeft)
            places.append(SecretDraw::pickAreaEntry(pic->id, pic->x, pic->y));
    return places;
}

// ---------------------------------------------------------------------------------------------
// Off-screen buffer

bool DragCanvas::makeBuffer(int scale) {
    if (width() <= 0 || height() <= 0)
        return false;
    QImage buffer(size() * scale, QImage::Format_ARGB32_Premultiplied);
    if (buffer.isNull())
        return false;
    mBuffer = buffer;
    mScale = scale;
    mScaledValid = false;
    return true;
}

bool DragCanvas::PrepareBuffer() {
    if (mBuffer.isNull())
        makeBuffer(Picture::scaleFor(devicePixelRatioF()));
    QString failure;
    if (mBuffer.isNull())
        failure = QStringLiteral("PrepareBuffer, not enough memory !");
    else if (!bufferReady())
        failure = QStringLiteral("PrepareBuffer has not the good dimension !");
    if (failure.isEmpty())
        return true;

    // The program never goes on without its buffer, but ending it is not the board's part: the
    // board empties its scene and hands the failure to its owner, which reports it and ends the
    // program. A board without an owner only reports it.
    Reset();
    if (mOwner)
        mOwner->boardFailed(failure);
    else
        Fncts::InternalError(failure);
    return false;
}

namespace {
// Top-left corner of a picture centred at c, truncated toward zero like the board always did.
inline int drawOrigin(qint64 c, int size) {
    return int(double(c) - size / 2.0);
}
} // namespace

void DragCanvas::drawScene(bool CapotDessus, qint16 &hood, qint16 &overlay) {
    const int s = mScale;
    const QSize board = boardSize();
    QPainter p(&mBuffer);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (Backdrop) {
        // The board's own rectangle of the finish, at the buffer's scale (enlarged when the
        // finish has no pixels of that scale).
        const Picture &bg = *Backdrop;
        if (bg.hasScale(s))
            p.drawImage(QRect(QPoint(0, 0), board * s), bg.imageAt(s), QRect(QPoint(0, 0), board * s));
        else
            p.drawImage(QRect(QPoint(0, 0), board * s), bg.image(), QRect(QPoint(0, 0), board));
    } else {
        p.fillRect(mBuffer.rect(), Qt::white);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    auto draw = [&p, s](const DragPic &pic) {
        if (!pic.image)
            return;
        const Picture &img = *pic.image;
        const QPoint at(drawOrigin(pic.x, img.width()) * s, drawOrigin(pic.y, img.height()) * s);
        if (img.hasScale(s))
            p.drawImage(at, img.composed(s));
        else
            p.drawImage(QRect(at, QSize(img.width(), img.height()) * s), img.composed());
    };

    const qint16 n = lastIndex();
    hood = -1;
    overlay = -1;
    for (qint16 i = 0; i <= n; ++i) {
        const DragPic &pic = *mPics[size_t(i)];
        if (CapotDessus && pic.id == PicId::Hood)
            hood = i;
        else if (CapotDessus && pic.id == PicId::CheckOverlay)
            overlay = i;
        else
            draw(pic);
    }
    if (overlay >= 0)
        draw(*mPics[size_t(overlay)]);
    if (hood >= 0)
        draw(*mPics[size_t(hood)]);
}

void DragCanvas::RafraichBuffer(bool CapotDessus) {
    if (mBuffer.isNull())
        return;
    const qint16 n = lastIndex();
    qint16 hood = -1, overlay = -1;
    drawScene(CapotDessus, hood, overlay);
    // Drawn above the rest, then moved to the end of the list; a held picture's index follows it.
    auto toEnd = [this](qint16 index) {
        DragPicRef pic = mPics[size_t(index)];
        mPics.erase(mPics.begin() + index);
        mPics.push_back(std::move(pic));
        if (mDragging && mDragging == mPics.back())
            mDragNo = lastIndex();
    };
    if (overlay >= 0 && overlay != n - 1) {
        toEnd(overlay);
        if (overlay < hood)
            --hood;
    }
    if (hood >= 0 && hood != n)
        toEnd(hood);
    mLastCapotDessus = CapotDessus;
    mScaledValid = false;
    update();
}

void DragCanvas::paintEvent(QPaintEvent *) {
    if (mCursorOnceShown) {
        // Queued: this frame reaches the screen first.
        QTimer::singleShot(0, this, [this] {
            if (mCursorOnceShown)
                setBoardCursor(*mCursorOnceShown);
        });
    }
    QPainter p(this);
    if (mBuffer.isNull()) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    // The window went to a screen of another ratio: the board is drawn again at the new scale,
    // as it was last drawn (the list is already in the order that drawing left it).
    const int wanted = Picture::scaleFor(devicePixelRatioF());
    if (wanted != mScale && makeBuffer(wanted)) {
        qint16 hood, overlay;
        drawScene(mLastCapotDessus, hood, overlay);
    }
    // Device pixels per buffer pixel: the device's ratio (found in the device transform when
    // painting is redirected, as when rendering into an image) times the control's own scale,
    // over the buffer's scale.
    const QTransform dt = p.deviceTransform();
    const qreal deviceScale = std::max(std::hypot(dt.m11(), dt.m12()), p.device()->devicePixelRatioF());
    const QRect target = rect();
    const QSize board = boardSize();
    const qreal scale =
        deviceScale * std::max(qreal(target.width()) / board.width(), qreal(target.height()) / board.height()) / mScale;
    if (std::abs(scale - std::round(scale)) < 1e-6) {
        // Whole ratios: one to one, or every buffer pixel a crisp block.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(target, mBuffer);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (scale < 1) {
        // A fractional screen ratio: the buffer, drawn at the next whole ratio, is reduced once.
        p.drawImage(target, mBuffer);
        return;
    }
    // Above the buffer's scale: enlarge once by the next whole factor without smoothing, then
    // let the painter reduce smoothly.
    const int factor = int(std::ceil(scale));
    if (!mScaledValid || mScaled.width() != mBuffer.width() * factor) {
        mScaled = mBuffer.scaled(mBuffer.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        mScaledValid = true;
    }
    p.drawImage(target, mScaled);
}

// ---------------------------------------------------------------------------------------------
// Qt mouse events to the board's handlers

QPoint DragCanvas::toBoard(const QPointF &widgetPos) const {
    const QSize board = boardSize();
    const double sx = width() <= 0 ? 1.0 : double(board.width()) / width();
    const double sy = height() <= 0 ? 1.0 : double(board.height()) / height();
    return QPoint(int(std::floor(widgetPos.x() * sx)), int(std::floor(widgetPos.y() * sy)));
}

void DragCanvas::mousePressEvent(QMouseEvent *event) {
    event->accept();
    // The board follows one button at a time: a second button pressed meanwhile is ignored,
    // and the operation ends when the last button is up.
    if (event->buttons() & ~event->button())
        return;
    const QPoint b = toBoard(event->position());
    mPressModifiers = event->modifiers();
    mContextualClick = event->button() == Qt::RightButton;
    mPressAccepted = Event_MouseDown(b.x(), b.y());
}

void DragCanvas::mouseMoveEvent(QMouseEvent *event) {
    const QPoint b = toBoard(event->position());
    if (event->buttons() != Qt::NoButton && mPressAccepted)
        Event_MouseDrag(b.x(), b.y());
    else
        Event_MouseMove(b.x(), b.y());
    event->accept();
}

void DragCanvas::mouseReleaseEvent(QMouseEvent *event) {
    const QPoint b = toBoard(event->position());
    // Only a press the board took gets its release, once every button is up.
    if (mPressAccepted && event->buttons() == Qt::NoButton) {
        mPressAccepted = false;
        Event_MouseUp(b.x(), b.y());
    }
    event->accept();
}

void DragCanvas::mouseDoubleClickEvent(QMouseEvent *event) {
    const QPoint b = toBoard(event->position());
    mPressModifiers = event->modifiers();
    mContextualClick = event->button() == Qt::RightButton;
    mPressAccepted = Event_MouseDown(b.x(), b.y());
    Event_DoubleClick(b.x(), b.y());
    event->accept();
}

void DragCanvas::leaveEvent(QEvent *event) {
    Event_MouseExit();
    QWidget::leaveEvent(event);
}
