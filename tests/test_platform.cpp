#include "platform/Desktop.h"
#include "support/Fakes.h"

#include <QDir>
#include <QTemporaryDir>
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

    // The build tree's program reads the folder beside it; an installed one, which has none, its
    // install's data folder, found from its own folder.
    void thePicturesAreLookedForBesideTheProgramThenInItsInstall_data() {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("found");
        QTest::newRow("a build tree reads the folder beside the program") << true << false << "beside";
        QTest::newRow("the folder beside the program wins over an install") << true << true << "beside";
        QTest::newRow("an installed program reads its install's data folder") << false << true << "installed";
        QTest::newRow("with neither, the folder beside the program is named") << false << false << "beside";
    }
    void thePicturesAreLookedForBesideTheProgramThenInItsInstall() {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        QFETCH(QString, found);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString program = root.filePath("prefix/bin");
        const QString besideFolder = program + "/resources";
        const QString installedFolder = installedResourcesFolder(program);
        QVERIFY(QDir().mkpath(program));
        // The data folder lies in the install, outside the program's folder.
        QVERIFY(installedFolder.startsWith(root.filePath("prefix/")));
        QVERIFY(!installedFolder.startsWith(program));
        if (beside)
            QVERIFY(QDir().mkpath(besideFolder));
        if (installed)
            QVERIFY(QDir().mkpath(installedFolder));
        QCOMPARE(findResourcesFolder(program), found == "beside" ? besideFolder : installedFolder);
    }
};

QTEST_MAIN(TestPlatformLayer)
#include "test_platform.moc"
