/*
 * Holds work back until a paint event is seen, then queues it on zero-delay timers so that the
 * paint is handled first. Event filters spot the paint. A widget has one watcher, kept as its
 * child, which gathers all the work asked for that widget; each application-wide request gets its
 * own watcher, which deletes itself after use.
 */
#include "platform/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace {

// Watches one widget until its first paint, then remembers that it came.
class FirstPaintWatcher : public QObject {
public:
    explicit FirstPaintWatcher(QWidget *widget) : QObject(widget), mWidget(widget) { widget->installEventFilter(this); }

    void add(std::function<void()> work) {
        if (mPainted)
            QTimer::singleShot(0, mWidget, std::move(work));
        else
            mWork.push_back(std::move(work));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && !mPainted) {
            mPainted = true;
            // Only the filter goes: the watcher stays with mPainted set, so that later work is
            // queued at once instead of waiting for another paint.
            watched->removeEventFilter(this);
            // Queued: the paint runs, and its frame is flushed, before the work starts.
            for (std::function<void()> &work : mWork)
                QTimer::singleShot(0, mWidget, std::move(work));
            mWork.clear();
        }
        return false;
    }

private:
    QWidget *mWidget;
    bool mPainted = false;
    std::vector<std::function<void()>> mWork;
};

// Watches every object of the application until a widget paints.
class FirstFrameWatcher : public QObject {
public:
    explicit FirstFrameWatcher(std::function<void()> work) : QObject(qApp), mWork(std::move(work)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            // Removed before the deferred deletion, or another paint in between would queue the
            // already moved-from work.
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, qApp, std::move(mWork));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> mWork;
};

} // namespace

void runAfterFirstFrame(std::function<void()> work) {
    if (qApp)
        new FirstFrameWatcher(std::move(work));
    else
        work();
}

void runAfterFirstPaint(QWidget *widget, std::function<void()> work) {
    FirstPaintWatcher *watcher = nullptr;
    // The watcher class has no Q_OBJECT, so qobject_cast could not pick it out among the children;
    // dynamic_cast can.
    for (QObject *child : widget->children())
        if ((watcher = dynamic_cast<FirstPaintWatcher *>(child)))
            break;
    if (!watcher)
        watcher = new FirstPaintWatcher(widget);
    watcher->add(std::move(work));
}
