#include "app/SingleInstance.h"
#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Launches in one process, each a SingleInstance endpoint on a name of its own per test, in a
// private folder of the test's own. The listener's time limit runs on the virtual clock.
namespace {

mode_t modeOf(const QString &path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : mode_t(-1);
}

bool chmodTo(const QString &path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Hands a folder to another user; false when this process may not (it is not root).
bool giveAway(const QString &path) {
    return ::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

// The clients of a list that the listener has not closed.
int stillConnected(const std::vector<std::unique_ptr<QLocalSocket>> &clients) {
    int n = 0;
    for (const auto &c : clients)
        n += c->state() == QLocalSocket::ConnectedState ? 1 : 0;
    return n;
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

    QString uniqueName() { return QStringLiteral("tessarin-test-%1").arg(++mCount); }
    int mCount = 0;
    std::unique_ptr<TestPlatform> mPlatform;
    std::unique_ptr<QTemporaryDir> mFolder;

    QString folder() const { return mFolder->path(); }
    std::unique_ptr<QLocalSocket> connectedClient(const QString &name) {
        auto client = std::make_unique<QLocalSocket>();
        client->connectToServer(QDir(folder()).filePath(name));
        if (!client->waitForConnected(5000))
            qFatal("cannot connect");
        return client;
    }

private slots:
    void init() {
        mPlatform = std::make_unique<TestPlatform>();
        // Made closed to others, as a private folder is.
        mFolder = std::make_unique<QTemporaryDir>();
        QCOMPARE(modeOf(folder()), mode_t(0700));
    }
    void cleanup() {
        mFolder.reset();
        mPlatform.reset();
    }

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
        QTest::newRow("a path holding a line end is not sent")
            << QStringList{"/a/deux\nlignes.tessarin", "/b/une.tessarin"} << QStringList{"/b/une.tessarin"};
    }
    void aSecondLaunchHandsItsDocumentsToTheFirst() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, received);
        const QString name = uniqueName();
        SingleInstance running(folder(), name);
        QVERIFY(running.claim({}));
        QVERIFY(running.isPrimary());
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);

        SingleInstance later(folder(), name);
        QVERIFY(!later.claim(given));
        QVERIFY(!later.isPrimary());
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toStringList(), received);
    }

    void eachLaterLaunchIsHeardSeparately() {
        const QString name = uniqueName();
        SingleInstance running(folder(), name);
        QVERIFY(running.claim({}));
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);
        SingleInstance second(folder(), name), third(folder(), name);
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
            SingleInstance first(folder(), name);
            QVERIFY(first.claim({}));
        }
        SingleInstance next(folder(), name);
        QVERIFY(next.claim({"/ignored.tessarin"}));
        QVERIFY(next.isPrimary());
    }

    void aSocketLeftByACrashedRunDoesNotStopTheNextLaunch() {
        const QString name = uniqueName();
        // A crashed run leaves a file where the socket goes, but no live lock.
        QFile leftover(QDir(folder()).filePath(name));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();

        SingleInstance next(folder(), name);
        QVERIFY(next.claim({}));
        QVERIFY(next.isPrimary());
        QSignalSpy spy(&next, &SingleInstance::documentsReceived);
        SingleInstance later(folder(), name);
        QVERIFY(!later.claim({"/p/partie.tessarin"}));
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList{"/p/partie.tessarin"});
    }

    void whileAnotherLaunchHoldsTheLockNoSecondProgramStarts() {
        // A program that has taken the lock but does not listen yet (still starting).
        const QString name = uniqueName();
        QLockFile starting(QDir(folder()).filePath(name + ".lock"));
        QVERIFY(starting.tryLock(0));
        SingleInstance later(folder(), name);
        QTest::ignoreMessage(QtWarningMsg, "Tessarin is already running but did not take the documents.");
        QVERIFY(!later.claim({"/p/perdue.tessarin"}));
        QVERIFY(!later.isPrimary());
    }

    // What another user may leave in the shared temporary folder under the names a launch used to
    // take there: a live lock and a listening socket. The game starts as the first launch all the
    // same, and the listener there hears nothing of its documents.
    void aLockAndSocketInTheSharedTemporaryFolderAreNoneOfItsBusiness() {
        const QString name = uniqueName() + QStringLiteral("-%1").arg(QCoreApplication::applicationPid());
        QLockFile squatted(QDir(QDir::tempPath()).filePath(name + ".lock"));
        QVERIFY(squatted.tryLock(0));
        QLocalServer listener;
        QVERIFY(listener.listen(name));

        SingleInstance game(folder(), name);
        QVERIFY(game.claim({"/p/secrète.tessarin"}));
        QVERIFY(game.isPrimary());
        SingleInstance later(folder(), name);
        QSignalSpy spy(&game, &SingleInstance::documentsReceived);
        QVERIFY(!later.claim({"/p/seconde.tessarin"}));
        QVERIFY(spy.wait(5000));
        QVERIFY(!listener.hasPendingConnections());
    }

    void aLaunchWithoutAPrivateFolderRunsOnItsOwn() {
        SingleInstance alone(QString(), uniqueName());
        QVERIFY(alone.claim({"/p/partie.tessarin"}));
        QVERIFY(!alone.isPrimary());
    }

    void theChannelFolderIsTheUsersOwnAndClosedToOthers_data() {
        QTest::addColumn<QString>("runtime");  // "private", "open", "link", "other user", "none"
        QTest::addColumn<QString>("fallback"); // "missing", "private", "readable", "writable", "other user"
        QTest::addColumn<QString>("chosen");   // "runtime", "fallback" or "none"
        QTest::newRow("the user's runtime folder") << "private"
                                                   << "missing"
                                                   << "runtime";
        QTest::newRow("no runtime folder: the fallback is made closed to others") << "none"
                                                                                  << "missing"
                                                                                  << "fallback";
        QTest::newRow("a runtime folder others may enter is passed over") << "open"
                                                                          << "missing"
                                                                          << "fallback";
        QTest::newRow("a runtime folder that is a link is passed over") << "link"
                                                                        << "missing"
                                                                        << "fallback";
        QTest::newRow("a runtime folder of another user is passed over") << "other user"
                                                                         << "missing"
                                                                         << "fallback";
        QTest::newRow("a fallback of the user's own that others may only read is closed to them") << "none"
                                                                                                  << "readable"
                                                                                                  << "fallback";
        QTest::newRow("a fallback others may write in is refused") << "none"
                                                                   << "writable"
                                                                   << "none";
        QTest::newRow("a fallback of another user is refused") << "none"
                                                               << "other user"
                                                               << "none";
    }
    void theChannelFolderIsTheUsersOwnAndClosedToOthers() {
        QFETCH(QString, runtime);
        QFETCH(QString, fallback);
        QFETCH(QString, chosen);
        const QDir root(folder());
        QString runtimePath;
        if (runtime != "none") {
            runtimePath = root.filePath("run");
            QVERIFY(root.mkdir(runtime == "link" ? "real-run" : "run"));
            if (runtime == "link") {
                QVERIFY(chmodTo(root.filePath("real-run"), 0700));
                QVERIFY(QFile::link(root.filePath("real-run"), runtimePath));
            } else {
                QVERIFY(chmodTo(runtimePath, runtime == "open" ? 0755 : 0700));
            }
            if (runtime == "other user" && !giveAway(runtimePath))
                QSKIP("only root can hand a folder to another user");
        }
        const QString fallbackPath = root.filePath("cache/Tessarin");
        if (fallback != "missing") {
            QVERIFY(root.mkpath("cache/Tessarin"));
            const mode_t mode = fallback == "readable" ? 0755 : fallback == "writable" ? 0777 : 0700;
            QVERIFY(chmodTo(fallbackPath, mode));
            if (fallback == "other user" && !giveAway(fallbackPath))
                QSKIP("only root can hand a folder to another user");
        }
        const mode_t runtimeMode = modeOf(runtimePath);

        const QString got = SingleInstance::privateFolder(runtimePath, fallbackPath);
        QCOMPARE(got, chosen == "runtime" ? runtimePath : chosen == "fallback" ? fallbackPath : QString());
        if (chosen == "fallback")
            QCOMPARE(modeOf(fallbackPath), mode_t(0700));
        // The session's runtime folder is never changed.
        QCOMPARE(modeOf(runtimePath), runtimeMode);
    }

    // Clients that say nothing, or too much, are dropped; however many come, the listener goes on
    // hearing the next launch.
    void theListenerOutlastsAFloodOfSilentClients() {
        const QString name = uniqueName();
        SingleInstance running(folder(), name);
        QVERIFY(running.claim({}));
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);

        // More than the system keeps waiting: each connects as the listener gets to it.
        std::vector<std::unique_ptr<QLocalSocket>> silent;
        for (int i = 0; i < 100; ++i) {
            silent.push_back(std::make_unique<QLocalSocket>());
            silent.back()->connectToServer(QDir(folder()).filePath(name));
        }
        // The listener hears a few at once and turns the others away.
        QTRY_VERIFY(std::none_of(silent.begin(), silent.end(),
                                 [](const auto &c) { return c->state() == QLocalSocket::ConnectingState; }));
        QTRY_COMPARE(stillConnected(silent), SingleInstance::MaxClients);
        mPlatform->clock->advance(SingleInstance::ClientTimeoutMs - 1);
        QTest::qWait(20);
        QCOMPARE(stillConnected(silent), SingleInstance::MaxClients);
        // A few seconds of silence and they are gone too.
        mPlatform->clock->advance(1);
        QTRY_COMPARE(stillConnected(silent), 0);
        QCOMPARE(spy.count(), 0);

        SingleInstance later(folder(), name);
        QVERIFY(!later.claim({"/p/apres.tessarin"}));
        QVERIFY(spy.wait(5000));
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList{"/p/apres.tessarin"});
    }

    void aMessageIsHeardOnlyWithinItsSizeLimit_data() {
        QTest::addColumn<qint64>("size"); // bytes of the message, its closing empty line included
        QTest::addColumn<bool>("heard");
        QTest::newRow("a message of the largest size is heard") << SingleInstance::MaxMessageBytes << true;
        QTest::newRow("one byte more and the client is dropped at once")
            << SingleInstance::MaxMessageBytes + 1 << false;
    }
    void aMessageIsHeardOnlyWithinItsSizeLimit() {
        QFETCH(qint64, size);
        QFETCH(bool, heard);
        const QString name = uniqueName();
        SingleInstance running(folder(), name);
        QVERIFY(running.claim({}));
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);

        const QByteArray path = "/p/" + QByteArray(size - 5, 'x');
        const QByteArray message = path + "\n\n";
        QCOMPARE(qint64(message.size()), size);
        auto client = connectedClient(name);
        client->write(message);
        QVERIFY(client->waitForBytesWritten(5000) || client->bytesToWrite() == 0);
        if (heard) {
            QVERIFY(spy.wait(5000));
            QCOMPARE(spy.at(0).at(0).toStringList(), QStringList{QString::fromLatin1(path)});
        } else {
            QTRY_COMPARE(client->state(), QLocalSocket::UnconnectedState);
            QTest::qWait(20);
            QCOMPARE(spy.count(), 0);
        }
    }

    void theNameFollowsThePreferencesFolder() {
        QCOMPARE(SingleInstance::nameFor("/home/a/.config"), SingleInstance::nameFor("/home/a/.config/"));
        QVERIFY(SingleInstance::nameFor("/home/a/.config") != SingleInstance::nameFor("/home/b/.config"));
    }
};

QTEST_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
