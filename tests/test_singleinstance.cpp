#include "app/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLockFile>
#include <QSignalSpy>
#include <QtTest>

// Two launches in one process, each a SingleInstance endpoint on a name of its own per test.
class TestSingleInstance : public QObject {
    Q_OBJECT

    QString uniqueName() {
        return QStringLiteral("tessarin-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++mCount);
    }
    int mCount = 0;

private slots:
    void aSecondLaunchHandsItsDocumentsToTheFirst_data() {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("received");
        const QString cwd = QDir::currentPath();
        QTest::newRow("an absolute path arrives unchanged") << QStringList{"/home/joueur/Parties/finale.tessarin"}
                                                            << QStringList{"/home/joueur/Parties/finale.tessarin"};
        QTest::newRow("a relative path is made absolute in the launch's own folder")
            << QStringList{"parties/é lève.tessarin"} << QStringList{cwd + "/parties/é lève.tessarin"};
        QTest::newRow("several documents arrive in order")
            << QStringList{"/a/un.tessarin", "/b/deux.tessarin"} << QStringList{"/a/un.tessarin", "/b/deux.tessarin"};
        QTest::newRow("a launch without a document only brings the program forward") << QStringList{} << QStringList{};
    }
    void aSecondLaunchHandsItsDocumentsToTheFirst() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, received);
        const QString name = uniqueName();
        SingleInstance running(name);
        QVERIFY(running.claim({}));
        QVERIFY(running.isPrimary());
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);

        SingleInstance later(name);
        QVERIFY(!later.claim(given));
        QVERIFY(!later.isPrimary());
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toStringList(), received);
    }

    void eachLaterLaunchIsHeardSeparately() {
        const QString name = uniqueName();
        SingleInstance running(name);
        QVERIFY(running.claim({}));
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);
        SingleInstance second(name), third(name);
        QVERIFY(!second.claim({"/x/premier.tessarin"}));
        QVERIFY(!third.claim({"/x/second.tessarin"}));
        while (spy.count() < 2)
            QVERIFY(spy.wait(5000));
        QStringList all;
        for (const auto &args : spy)
            all += args.at(0).toStringList();
        all.sort();
        QCOMPARE(all, (QStringList{"/x/premier.tessarin", "/x/second.tessarin"}));
    }

    void theNextLaunchRunsOnceTheProgramHasEnded() {
        const QString name = uniqueName();
        {
            SingleInstance first(name);
            QVERIFY(first.claim({}));
        }
        SingleInstance next(name);
        QVERIFY(next.claim({"/ignored.tessarin"}));
        QVERIFY(next.isPrimary());
    }

    void aSocketLeftByACrashedRunDoesNotStopTheNextLaunch() {
        const QString name = uniqueName();
        // A crashed run leaves a file where the socket goes, but no live lock.
        const QString socketPath = QDir(QDir::tempPath()).filePath(name);
        QFile leftover(socketPath);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        QLocalServer probe;
        QVERIFY(!probe.listen(name));

        SingleInstance next(name);
        QVERIFY(next.claim({}));
        QVERIFY(next.isPrimary());
        QSignalSpy spy(&next, &SingleInstance::documentsReceived);
        SingleInstance later(name);
        QVERIFY(!later.claim({"/p/partie.tessarin"}));
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList{"/p/partie.tessarin"});
    }

    void whileAnotherLaunchHoldsTheLockNoSecondProgramStarts() {
        // A program that has taken the lock but does not listen yet (still starting).
        const QString name = uniqueName();
        QLockFile starting(QDir(QDir::tempPath()).filePath(name + ".lock"));
        QVERIFY(starting.tryLock(0));
        SingleInstance later(name);
        QTest::ignoreMessage(QtWarningMsg, "Tessarin is already running but did not take the documents.");
        QVERIFY(!later.claim({"/p/perdue.tessarin"}));
        QVERIFY(!later.isPrimary());
    }

    void theNameFollowsThePreferencesFolder() {
        QCOMPARE(SingleInstance::nameFor("/home/a/.config"), SingleInstance::nameFor("/home/a/.config/"));
        QVERIFY(SingleInstance::nameFor("/home/a/.config") != SingleInstance::nameFor("/home/b/.config"));
    }
};

QTEST_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
