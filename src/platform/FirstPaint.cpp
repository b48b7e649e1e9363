#include "platform/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget *widget, std::function<void()> work) : QObject(widget), mWork(std::move(work)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the paint runs, and its frame is flushed, before the work starts.
            QTimer::singleShot(0, watched, std::move(mWork));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> mWork;
};

} // namespace

void runAfterFirstPaint(QWidget *widget, std::function<void()> work) {
    new AfterFirstPaint(widget, std::move(work));
}
