// The board scene (list operations and the mask-aware hit test), the off-screen buffer with its
// repaint, the paint to the screen, and the adapter from Qt's mouse events to the board's
// handlers. The buffer is kept in board pixels whatever the screen's scale.
#include "board/DragCanvas.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "board/BoardOwner.h"
#include "game/BoardGeometry.h"
#include "game/SecretDraw.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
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

bool DragCanvas::PrepareBuffer() {
    if (mBuffer.isNull() && width() > 0 && height() > 0)
        mBuffer = QImage(width(), height(), QImage::Format_ARGB32_Premultiplied);
    QString failure;
    if (mBuffer.isNull())
        failure = QStringLiteral("PrepareBuffer, not enough memory !");
    else if (mBuffer.width() != width() || mBuffer.height() != height())
        failure = QStringLiteral("PrepareBuffer has not the good dimension !");
    if (failure.isEmpty())
        return true;

    // The program never goes on without its buffer: report, then end it. The quit is marked
    // accepted first so that the close request of the main window lets it through; the quit
    // itself waits for the event loop, which may not run yet.
    Reset();
    Fncts::InternalError(failure);
    App::instance().DrapOkQuit = true;
    if (mOwner)
        mOwner->boardFailed();
    else
        QMetaObject::invokeMethod(
            qApp, [] { Platform::desktop().quit(); }, Qt::QueuedConnection);
    return false;
}

namespace {
// Top-left corner of a picture centred at c, truncated toward zero like the board always did.
inline int drawOrigin(qint64 c, int size) {
    return int(double(c) - size / 2.0);
}
} // namespace

void DragCanvas::RafraichBuffer(bool CapotDessus) {
    if (mBuffer.isNull())
        return;
    {
        QPainter p(&mBuffer);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        if (Backdrop) {
            const Picture &bg = *Backdrop;
            p.drawImage(QRect(0, 0, mBuffer.width(), mBuffer.height()), bg.image(),
                        QRect(0, 0, mBuffer.width(), mBuffer.height()));
        } else {
            p.fillRect(mBuffer.rect(), Qt::white);
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);

        auto draw = [&p](const DragPic &pic) {
            if (!pic.image)
                return;
            const Picture &img = *pic.image;
            p.drawImage(QPoint(drawOrigin(pic.x, img.width()), drawOrigin(pic.y, img.height())), img.composed());
        };

        const qint16 n = lastIndex();
        qint16 hood = -1, overlay = -1;
        for (qint16 i = 0; i <= n; ++i) {
            const DragPic &pic = *mPics[size_t(i)];
            if (CapotDessus && pic.id == PicId::Hood)
                hood = i;
            else if (CapotDessus && pic.id == PicId::CheckOverlay)
                overlay = i;
            else
                draw(pic);
        }
        // Moved to the end of the list; a held picture's index follows it.
        auto toEnd = [this](qint16 index) {
            DragPicRef pic = mPics[size_t(index)];
            mPics.erase(mPics.begin() + index);
            mPics.push_back(std::move(pic));
            if (mDragging && mDragging == mPics.back())
                mDragNo = lastIndex();
        };
        if (overlay >= 0) {
            draw(*mPics[size_t(overlay)]);
            if (overlay != n - 1) {
                toEnd(overlay);
                if (overlay < hood)
                    --hood;
            }
        }
        if (hood >= 0) {
            draw(*mPics[size_t(hood)]);
            if (hood != n)
                toEnd(hood);
        }
    }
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
    // Board pixels per device pixel: the screen's ratio (found in the device transform when
    // painting is redirected, as when rendering into an image) times the control's own scale.
    const QTransform dt = p.deviceTransform();
    const qreal deviceScale = std::max(std::hypot(dt.m11(), dt.m12()), p.device()->devicePixelRatioF());
    const QRect target = rect();
    const qreal scale =
        deviceScale * std::max(qreal(target.width()) / mBuffer.width(), qreal(target.height()) / mBuffer.height());
    if (std::abs(scale - std::round(scale)) < 1e-6) {
        // Whole ratios: every board pixel becomes a crisp block.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(target, mBuffer);
        return;
    }
    // Fractional ratios: enlarge once by the next whole factor without smoothing, then let the
    // painter reduce smoothly.
    const int factor = std::max(1, int(std::ceil(scale)));
    if (!mScaledValid || mScaled.width() != mBuffer.width() * factor) {
        mScaled = mBuffer.scaled(mBuffer.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        mScaledValid = true;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(target, mScaled);
}

// ---------------------------------------------------------------------------------------------
// Qt mouse events to the board's handlers

QPoint DragCanvas::toBoard(const QPointF &widgetPos) const {
    const double sx = mBuffer.isNull() || width() <= 0 ? 1.0 : double(mBuffer.width()) / width();
    const double sy = mBuffer.isNull() || height() <= 0 ? 1.0 : double(mBuffer.height()) / height();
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
    event->accept();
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
