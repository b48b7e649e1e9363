/*
 * Measures time on one steady timer shared by the whole process and turns it into 1/60 s ticks;
 * pauses poll that count, while single-shot timers depend on the thread's event loop.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace {
QElapsedTimer &steady() {
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}

class QtOneShotTimer : public OneShotTimer {
public:
    QtOneShotTimer() {
        mTimer.setSingleShot(true);
        mTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&mTimer, &QTimer::timeout, [this] { fire(); });
    }
    void setPeriod(int ms) override { mPeriod = ms; }
    int period() const override { return mPeriod; }
    void start() override { mTimer.start(mPeriod); }
    void stop() override { mTimer.stop(); }
    bool isActive() const override { return mTimer.isActive(); }

private:
    QTimer mTimer;
    int mPeriod = 1;
};
} // namespace

QtClock::QtClock() : mStartNs(steady().nsecsElapsed()) {}

// Multiplying before dividing keeps the fraction until the end: 500 ms after construction,
// 500000000 * 60 / 1000000000 gives 30, so the result is 1030.
qint64 QtClock::ticks() const {
    // Start above zero, like a system tick count, so the first sound of the run always plays.
    return 1000 + (steady().nsecsElapsed() - mStartNs) * 60 / 1000000000LL;
}

void QtClock::pauseTicks(int n) {
    if (n <= 0)
        return;
    flush();
    // The deadline is taken after the flush, so time spent showing the drawing does not shorten
    // the pause.
    const qint64 end = ticks() + n;
    while (ticks() < end)
        QThread::msleep(1);
}

QDateTime QtClock::now() const {
    return QDateTime::currentDateTime();
}

std::unique_ptr<OneShotTimer> QtClock::createTimer() {
    return std::make_unique<QtOneShotTimer>();
}
