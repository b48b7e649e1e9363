#include "support/Fakes.h"

#include <QtTest>

// The virtual clock is the base of every timed test: timers fire in due order, pauses fire none.
class TestPlatformLayer : public QObject {
    Q_OBJECT
private slots:
    void timersFireInDueOrder() {
        TestPlatform tp;
        auto a = Platform::clock().createTimer();
        auto b = Platform::clock().createTimer();
        QStringList fired;
        a->setAction([&] { fired << "a"; });
        b->setAction([&] { fired << "b"; });
        a->setPeriod(30);
        b->setPeriod(10);
        a->start();
        b->start();
        tp.clock->advance(9);
        QVERIFY(fired.isEmpty());
        tp.clock->advance(25);
        QCOMPARE(fired, QStringList({"b", "a"}));
        QVERIFY(!a->isActive());
    }
    void aTimerRestartedFromItsActionFiresAgain() {
        TestPlatform tp;
        auto t = Platform::clock().createTimer();
        int n = 0;
        t->setPeriod(280);
        t->setAction([&] {
            if (++n < 3)
                t->start();
        });
        t->start();
        QCOMPARE(tp.clock->runUntilIdle(), qint64(840));
        QCOMPARE(n, 3);
    }
    void pausesMoveTimeButFireNothing() {
        TestPlatform tp;
        auto t = Platform::clock().createTimer();
        bool fired = false;
        t->setAction([&] { fired = true; });
        t->setPeriod(10);
        t->start();
        const qint64 before = Platform::clock().ticks();
        Platform::clock().pauseTicks(10);
        QCOMPARE(Platform::clock().ticks() - before, qint64(10));
        QVERIFY(!fired);
        tp.clock->advance(0);
        QVERIFY(fired);
    }
};

QTEST_MAIN(TestPlatformLayer)
#include "test_platform.moc"
