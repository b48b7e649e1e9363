#pragma once
// Time services: the 1/60 s tick counter, busy pauses, the current date and single-shot timers.
// Production runs on Qt (QElapsedTimer, precise QTimer); tests install a virtual clock that
// advances at once and fires the timers that fall due, in order.
#include <QDateTime>
#include <functional>
#include <memory>

class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    // Period in milliseconds; takes effect at the next start.
    virtual void setPeriod(int ms) = 0;
    virtual int period() const = 0;
    // Starts (or restarts) the countdown in single-shot mode.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    void setAction(std::function<void()> action) { mAction = std::move(action); }

protected:
    void fire() {
        if (mAction)
            mAction();
    }
    std::function<void()> mAction;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Ticks of 1/60 s on a steady clock.
    virtual qint64 ticks() const = 0;
    // Waits n ticks without handling user events (the caller's drawing is shown first).
    virtual void pauseTicks(int n) = 0;
    // The current local date and time.
    virtual QDateTime now() const = 0;
    virtual std::unique_ptr<OneShotTimer> createTimer() = 0;
    // Called by pauseTicks before waiting, so that what was just drawn reaches the screen.
    void setFlushHook(std::function<void()> hook) { mFlush = std::move(hook); }

protected:
    void flush() {
        if (mFlush)
            mFlush();
    }

private:
    std::function<void()> mFlush;
};

class QtClock : public Clock {
public:
    QtClock();
    qint64 ticks() const override;
    void pauseTicks(int n) override;
    QDateTime now() const override;
    std::unique_ptr<OneShotTimer> createTimer() override;

private:
    qint64 mStartNs;
};
