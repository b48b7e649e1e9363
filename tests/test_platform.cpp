#include "platform/ProcessLock.h"
#include "support/Fakes.h"

#include <QTemporaryDir>
#include <QtTest>

// The virtual clock is the base of every timed test: timers fire in due order, pauses fire none;
// and the process lock that keeps one program per preferences file.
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

    void aProcessLockIsHeldUntilItsObjectGoes() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("game.lock"));
        auto first = std::make_unique<ProcessLock>(path);
        QCOMPARE(first->tryLock(), ProcessLock::Result::Taken);
        ProcessLock second(path);
        QCOMPARE(second.tryLock(), ProcessLock::Result::HeldElsewhere);
        // Released with its holder (as when a program ends), whatever is left on disk.
        first.reset();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(second.tryLock(), ProcessLock::Result::Taken);
        ProcessLock nowhere(dir.filePath(QStringLiteral("missing/folder/game.lock")));
        QCOMPARE(nowhere.tryLock(), ProcessLock::Result::Unavailable);
    }
};

QTEST_MAIN(TestPlatformLayer)
#include "test_platform.moc"
