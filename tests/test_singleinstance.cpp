#include "app/SingleInstance.h"
#include "platform/PrivateFolder.h"
#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <future>
#include <memory>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Launches in one process, each a SingleInstance endpoint on a name of its own per test, in a
// private folder of the test's own. The listener's time limit runs on the virtual clock. A later
// launch waits for the running program's answer, so it runs on a thread of its own while the
// listener is heard on the test's thread.
namespace {

using Claim = SingleInstance::Claim;

// waitMs, when given, shortens the time the launch waits for the running program.
std::future<Claim> launch(const QString &folder, const QString &name, const QStringList &documents, int waitMs = 0) {
    return std::async(std::launch::async, [=] {
        SingleInstance launched(folder, name);
        if (waitMs > 0)
            launched.setForwardTimeout(waitMs);
        return launched.claim(documents);
    });
}

std::chrono::nanoseconds threadProcessorTime() {
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// A launch that also tells the processor time its thread took.
struct Timed {
    Claim claim;
    std::chrono::nanoseconds processorTime;
};
std::future<Timed> timedLaunch(const QString &folder, const QString &name, const QStringList &documents) {
    return std::async(std::launch::async, [=] {
        const auto start = threadProcessorTime();
        const Claim claimed = SingleInstance(folder, name).claim(documents);
        return Timed{claimed, threadProcessorTime() - start};
    });
}

template <typename T> bool finished(const std::future<T> &launched) {
    return launched.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The listener's server, to see which connections wait their turn.
QLocalServer *listenerOf(SingleInstance &running) {
    return running.findChild<QLocalServer *>();
}

mode_t modeOf(const QString &path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : mode_t(-1);
}

bool isSocket(const QString &path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode);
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

// A listener of the test's own: it reads what comes into heard and, once a message is complete,
// answers it, or hangs up when the answer is empty.
void hearAndAnswer(QLocalServer &listener, QByteArray &heard, const QByteArray &answer) {
    QObject::connect(&listener, &QLocalServer::newConnection, &listener, [&listener, &heard, answer] {
        QLocalSocket *socket = listener.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [&heard, socket, answer] {
            heard += socket->readAll();
            if (!heard.endsWith("\n\n"))
                return;
            if (answer.isEmpty())
                socket->disconnectFromServer();
            else
                socket->write(answer);
        });
    });
}

// Connections that wait in a listener's queue, never heard: they say nothing and are closed by the
// test. The system's queue is full once another connection would have to wait.
class Queued {
public:
    ~Queued() { close(); }
    // Queues one more connection to the socket at path; false when the queue is full.
    bool add(const QString &path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        if (encoded.size() >= qsizetype(sizeof address.sun_path))
            qFatal("path too long for a socket");
        std::copy(encoded.begin(), encoded.end(), address.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            qFatal("no socket");
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
            ::close(fd);
            return false;
        }
        mFds.push_back(fd);
        return true;
    }
    void close() {
        for (int fd : mFds)
            ::close(fd);
        mFds.clear();
    }

private:
    std::vector<int> mFds;
};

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
    }
    void aSecondLaunchHandsItsDocumentsToTheFirst() {
        QFETCH(QStringList, given);
        QFETCH(QStringList, received);
        const QString name = uniqueName();
        SingleInstance running(folder(), name);
        QCOMPARE(running.claim({}), Claim::First);
        QVERIFY(running.isPrimary());
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);

        auto later = launch(folder(), name, given);
        QTRY_VERIFY(finished(later));
        QCOMPARE(later.get(), Claim::HandedOver);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toStringList(), received);
    }

    void eachLaterLaunchIsHeardSeparately() {
        const QString name = uniqueName();
        SingleInstance running(folder(), name);
        QCOMPARE(running.claim({}), Claim::First);
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);
        auto second = launch(folder(), name, {"/x/premier.tessarin"});
        auto third = launch(folder(), name, {"/x/second.tessarin"});
        QTRY_VERIFY(finished(second) && finished(third));
        QCOMPARE(second.get(), Claim::HandedOver);
        QCOMPARE(third.get(), Claim::HandedOver);
        QTRY_COMPARE(spy.count(), 2);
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
            QCOMPARE(first.claim({}), Claim::First);
        }
        SingleInstance next(folder(), name);
        QCOMPARE(next.claim({"/ignored.tessarin"}), Claim::First);
        QVERIFY(next.isPrimary());
    }

    void aSocketLeftByACrashedRunDoesNotStopTheNextLaunch() {
        const QString name = uniqueName();
        // A crashed run leaves a file where the socket goes, but no live lock.
        QFile leftover(QDir(folder()).filePath(name));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();

        SingleInstance next(folder(), name);
        QCOMPARE(next.claim({}), Claim::First);
        QVERIFY(next.isPrimary());
        QSignalSpy spy(&next, &SingleInstance::documentsReceived);
        auto later = launch(folder(), name, {"/p/partie.tessarin"});
        QTRY_VERIFY(finished(later));
        QCOMPARE(later.get(), Claim::HandedOver);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList{"/p/partie.tessarin"});
    }

    // A launch that finds the lock held and nobody listening waits for the program that is
    // starting: it hands its documents over once that program listens, or runs itself when the
    // program ends without ever listening.
    void aLaunchWaitsForAProgramThatIsStarting_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("the program listens: the documents are handed over") << "listens";
        QTest::newRow("the program ends: the launch runs as the first") << "ends";
    }
    void aLaunchWaitsForAProgramThatIsStarting() {
        QFETCH(QString, then);
        const QString name = uniqueName();
        const QString lockPath = QDir(folder()).filePath(name + ".lock");
        auto starting = std::make_unique<QLockFile>(lockPath);
        QVERIFY(starting->tryLock(0));
        // The launch opens the lock file once to claim, and again each time it finds no listener.
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(lockPath).constData(), IN_OPEN) >= 0);
        int opened = 0;
        const auto openings = [&] {
            alignas(inotify_event) char buffer[4096];
            for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
                for (ssize_t at = 0; at < n;
                     at += ssize_t(sizeof(inotify_event)) + reinterpret_cast<inotify_event *>(buffer + at)->len)
                    ++opened;
            return opened;
        };
        auto later = std::async(std::launch::async, [&] {
            SingleInstance launched(folder(), name);
            const Claim claimed = launched.claim({"/p/attendue.tessarin"});
            return std::make_pair(claimed, launched.isPrimary());
        });
        QTRY_VERIFY(openings() >= 2);
        QVERIFY(!finished(later));

        QLocalServer listener;
        QByteArray heard;
        if (then == "listens") {
            QVERIFY(listener.listen(QDir(folder()).filePath(name)));
            hearAndAnswer(listener, heard, "ok\n");
        } else {
            starting.reset();
        }
        QTRY_VERIFY(finished(later));
        ::close(watch);
        const auto [claimed, primary] = later.get();
        if (then == "listens") {
            QCOMPARE(claimed, Claim::HandedOver);
            QCOMPARE(heard, QByteArray("/p/attendue.tessarin\n\n"));
            QVERIFY(!primary);
        } else {
            QCOMPARE(claimed, Claim::First);
            QVERIFY(primary);
        }
    }

    // Whoever holds the lock, no second program starts beside it; the launch says whether its
    // documents were taken.
    void aLaunchWhoseDocumentsAreNotTakenSaysSo_data() {
        QTest::addColumn<QString>("holder"); // "starting" or "deaf"
        QTest::addColumn<QStringList>("documents");
        QTest::newRow("a program that holds the lock but does not listen yet")
            << "starting" << QStringList{"/p/perdue.tessarin"};
        QTest::newRow("a launch without documents cannot bring such a program forward") << "starting" << QStringList{};
        QTest::newRow("a program that reads the message and hangs up without answering")
            << "deaf" << QStringList{"/p/perdue.tessarin"};
    }
    void aLaunchWhoseDocumentsAreNotTakenSaysSo() {
        QFETCH(QString, holder);
        QFETCH(QStringList, documents);
        const QString name = uniqueName();
        QLockFile starting(QDir(folder()).filePath(name + ".lock"));
        QVERIFY(starting.tryLock(0));
        QLocalServer deaf;
        QByteArray heard;
        if (holder == "deaf") {
            QVERIFY(deaf.listen(QDir(folder()).filePath(name)));
            hearAndAnswer(deaf, heard, {});
        }
        // A program that never listens keeps the launch waiting its whole time: a short one here.
        auto later = launch(folder(), name, documents, 500);
        QTRY_VERIFY(finished(later));
        QCOMPARE(later.get(), Claim::NotTaken);
        if (holder == "deaf") {
            // Hung up on, the launch found the lock still held and tried again: whole messages only.
            const QByteArray message("/p/perdue.tessarin\n\n");
            QVERIFY2(heard.size() >= 2 * message.size(), heard.constData());
            QCOMPARE(heard, message.repeated(heard.size() / message.size()));
        }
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
        QCOMPARE(game.claim({"/p/secrète.tessarin"}), Claim::First);
        QVERIFY(game.isPrimary());
        QSignalSpy spy(&game, &SingleInstance::documentsReceived);
        auto later = launch(folder(), name, {"/p/seconde.tessarin"});
        QTRY_VERIFY(finished(later));
        QCOMPARE(later.get(), Claim::HandedOver);
        QTRY_COMPARE(spy.count(), 1);
        QVERIFY(!listener.hasPendingConnections());
    }

    void aLaunchWithoutAPrivateFolderRunsOnItsOwn() {
        SingleInstance alone(QString(), uniqueName());
        QCOMPARE(alone.claim({"/p/partie.tessarin"}), Claim::First);
        QVERIFY(!alone.isPrimary());
    }

    void theChannelFolderIsTheUsersOwnAndClosedToOthers_data() {
        // "unwritable": the user's own, but the user may not write in it
        QTest::addColumn<QString>("runtime"); // "private", "open", "link", "other user", "unwritable", "none"
        QTest::addColumn<QString>(
            "fallback");                     // "missing", "private", "readable", "writable", "other user", "unwritable"
        QTest::addColumn<QString>("chosen"); // "runtime", "fallback" or "none"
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
        QTest::newRow("a runtime folder the user may not write in cannot hold the lock: it is passed over")
            << "unwritable"
            << "missing"
            << "fallback";
        QTest::newRow("a fallback of the user's own that the user may not write in is given back to the user")
            << "none"
            << "unwritable"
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
                QVERIFY(chmodTo(runtimePath, runtime == "open" ? 0755 : runtime == "unwritable" ? 0500 : 0700));
            }
            if (runtime == "other user" && !giveAway(runtimePath))
                QSKIP("only root can hand a folder to another user");
        }
        const QString fallbackPath = root.filePath("cache/Tessarin");
        if (fallback != "missing") {
            QVERIFY(root.mkpath("cache/Tessarin"));
            const mode_t mode = fallback == "readable"     ? 0755
                                : fallback == "writable"   ? 0777
                                : fallback == "unwritable" ? 0500
                                                           : 0700;
            QVERIFY(chmodTo(fallbackPath, mode));
            if (fallback == "other user" && !giveAway(fallbackPath))
                QSKIP("only root can hand a folder to another user");
        }
        const mode_t runtimeMode = modeOf(runtimePath);

        const QString got = PrivateFolder::choose(runtimePath, fallbackPath);
        QCOMPARE(got, chosen == "runtime" ? runtimePath : chosen == "fallback" ? fallbackPath : QString());
        if (chosen == "fallback")
            QCOMPARE(modeOf(fallbackPath), mode_t(0700));
        // The session's runtime folder is never changed.
        QCOMPARE(modeOf(runtimePath), runtimeMode);
    }

    // Clients that say nothing are dropped after a few seconds; however many come, the listener
    // hears no more than a few at once, the others wait their turn, and it goes on hearing the
    // next launch.
    void theListenerOutlastsAFloodOfSilentClients() {
        const QString name = uniqueName();
        SingleInstance running(folder(), name);
        QCOMPARE(running.claim({}), Claim::First);
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);

        // More than the system keeps waiting: the others try again or give up.
        std::vector<std::unique_ptr<QLocalSocket>> silent;
        int dropped = 0;
        for (int i = 0; i < 100; ++i) {
            silent.push_back(std::make_unique<QLocalSocket>());
            connect(silent.back().get(), &QLocalSocket::disconnected, this, [&dropped] { ++dropped; });
            silent.back()->connectToServer(QDir(folder()).filePath(name));
        }
        // The listener's places are all taken once connections are left waiting.
        QTRY_VERIFY(listenerOf(running)->hasPendingConnections());
        mPlatform->clock->advance(SingleInstance::ClientTimeoutMs - 1);
        processPendingEvents();
        QCOMPARE(dropped, 0);
        // A few seconds of silence and those heard are gone; the others are still waiting.
        mPlatform->clock->advance(1);
        QTRY_COMPARE(dropped, SingleInstance::MaxClients);
        processPendingEvents();
        QCOMPARE(dropped, SingleInstance::MaxClients);
        QVERIFY(stillConnected(silent) > 0);
        // A launch amid the flood: they are heard in turn, and dropped in turn, until none is left
        // and the launch has been heard too.
        auto during = launch(folder(), name, {"/p/pendant.tessarin"});
        const auto nextTurn = [&] {
            mPlatform->clock->advance(SingleInstance::ClientTimeoutMs);
            return int(std::count_if(silent.begin(), silent.end(),
                                     [](const auto &c) { return c->state() != QLocalSocket::UnconnectedState; }));
        };
        QTRY_VERIFY(nextTurn() == 0 && finished(during));
        QCOMPARE(during.get(), Claim::HandedOver);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList{"/p/pendant.tessarin"});

        auto later = launch(folder(), name, {"/p/apres.tessarin"});
        QTRY_VERIFY(finished(later));
        QCOMPARE(later.get(), Claim::HandedOver);
        QTRY_COMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toStringList(), QStringList{"/p/apres.tessarin"});
    }

    void aLaunchWaitsItsTurnWhileTheListenerIsFull() {
        const QString name = uniqueName();
        SingleInstance running(folder(), name);
        QCOMPARE(running.claim({}), Claim::First);
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);
        QLocalServer *listener = listenerOf(running);
        QSignalSpy arrivals(listener, &QLocalServer::newConnection);
        std::vector<std::unique_ptr<QLocalSocket>> silent;
        for (int i = 0; i < SingleInstance::MaxClients; ++i)
            silent.push_back(connectedClient(name));
        QTRY_COMPARE(arrivals.count(), SingleInstance::MaxClients);
        QVERIFY(!listener->hasPendingConnections());

        // Every place is taken: the launch's connection waits, unread.
        auto later = launch(folder(), name, {"/p/patiente.tessarin"});
        QTRY_VERIFY(listener->hasPendingConnections());
        QVERIFY(!finished(later));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(stillConnected(silent), SingleInstance::MaxClients);

        // The silent clients' time is up: the launch gets its turn.
        mPlatform->clock->advance(SingleInstance::ClientTimeoutMs);
        QTRY_VERIFY(finished(later));
        QCOMPARE(later.get(), Claim::HandedOver);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList{"/p/patiente.tessarin"});
        QTRY_COMPARE(stillConnected(silent), 0);
    }

    // Launches that find the listener busy wait for their turn in the system, asleep: they take no
    // processor time for it, and however many come at once, each is heard.
    void launchesWaitForTheListenerWithoutSpinning_data() {
        QTest::addColumn<int>("launches");
        QTest::addColumn<bool>("queueFull"); // the system's queue for the listener is full too
        QTest::newRow("a launch waits while the listener and its queue are full") << 1 << true;
        QTest::newRow("forty launches at once wait while the listener is full") << 40 << false;
    }
    void launchesWaitForTheListenerWithoutSpinning() {
        QFETCH(int, launches);
        QFETCH(bool, queueFull);
        const QString name = uniqueName();
        SingleInstance running(folder(), name);
        QCOMPARE(running.claim({}), Claim::First);
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);
        QSignalSpy arrivals(listenerOf(running), &QLocalServer::newConnection);
        std::vector<std::unique_ptr<QLocalSocket>> silent;
        for (int i = 0; i < SingleInstance::MaxClients; ++i)
            silent.push_back(connectedClient(name));
        QTRY_COMPARE(arrivals.count(), SingleInstance::MaxClients);
        // Filled until no place is left, even once the listener has taken into its own list the
        // few more it takes.
        Queued queued;
        const QString socketPath = QDir(folder()).filePath(name);
        if (queueFull) {
            do {
                while (queued.add(socketPath)) {
                }
                processPendingEvents();
            } while (queued.add(socketPath));
        }

        QStringList documents;
        std::vector<std::future<Timed>> later;
        for (int i = 0; i < launches; ++i) {
            documents << QStringLiteral("/p/partie-%1.tessarin").arg(i);
            later.push_back(timedLaunch(folder(), name, {documents.constLast()}));
        }
        // The silent clients keep their places for their whole time, which passes a tenth between
        // tries: the launches wait a few hundred milliseconds.
        const qint64 timeUp = mPlatform->clock->nowMs() + SingleInstance::ClientTimeoutMs;
        const auto aTenthLater = [&] {
            if (mPlatform->clock->nowMs() < timeUp)
                mPlatform->clock->advance(SingleInstance::ClientTimeoutMs / 10);
            return mPlatform->clock->nowMs() >= timeUp;
        };
        QTRY_VERIFY(aTenthLater());
        QVERIFY(std::none_of(later.begin(), later.end(), [](const auto &l) { return finished(l); }));
        QCOMPARE(spy.count(), 0);

        // Their places go to those waiting, the launches at last.
        queued.close();
        QTRY_VERIFY(std::all_of(later.begin(), later.end(), [](const auto &l) { return finished(l); }));
        for (auto &launched : later) {
            const Timed timed = launched.get();
            QCOMPARE(timed.claim, Claim::HandedOver);
            QVERIFY2(timed.processorTime < std::chrono::milliseconds(50),
                     qPrintable(
                         QStringLiteral("%1 ms of processor time")
                             .arg(std::chrono::duration_cast<std::chrono::milliseconds>(timed.processorTime).count())));
        }
        QTRY_COMPARE(spy.count(), launches);
        QStringList received;
        for (const auto &args : spy)
            received += args.at(0).toStringList();
        received.sort();
        documents.sort();
        QCOMPARE(received, documents);
    }

    // The socket's address is short; a long home folder still gets a channel, in the private folder.
    void aLongHomeStillHasAChannel_data() {
        QTest::addColumn<int>("socketPathBytes");
        QTest::addColumn<QString>("name"); // empty: a name as the program's
        QTest::newRow("a socket path of 106 bytes, the longest that Qt takes") << 106 << "";
        QTest::newRow("one byte longer") << 107 << "";
        QTest::newRow("a home far longer than that") << 220 << "";
        // Qt makes the socket under a temporary name beside it, then renames it.
        QTest::newRow("a short name whose temporary name does not fit") << 100 << "t";
    }
    void aLongHomeStillHasAChannel() {
        QFETCH(int, socketPathBytes);
        QFETCH(QString, name);
        if (name.isEmpty())
            name = uniqueName();
        const int folderBytes = socketPathBytes - 1 - int(name.size());
        const int nested = folderBytes - int(folder().size()) - 1;
        if (nested < 1)
            QSKIP("the temporary folder's path is already too long for this case");
        const QString home = folder() + "/" + QString(nested, QLatin1Char('d'));
        QVERIFY(QDir().mkdir(home));
        QVERIFY(chmodTo(home, 0700));
        const QString socketPath = QDir(home).filePath(name);
        QCOMPARE(QFile::encodeName(socketPath).size(), socketPathBytes);

        {
            SingleInstance running(home, name);
            QCOMPARE(running.claim({}), Claim::First);
            QVERIFY(running.isPrimary());
            QVERIFY(isSocket(socketPath));
            QSignalSpy spy(&running, &SingleInstance::documentsReceived);
            auto later = launch(home, name, {"/p/longue.tessarin"});
            QTRY_VERIFY(finished(later));
            QCOMPARE(later.get(), Claim::HandedOver);
            QTRY_COMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toStringList(), QStringList{"/p/longue.tessarin"});
        }
        // The program that ends takes its socket away.
        QVERIFY(!QFileInfo::exists(socketPath));
        SingleInstance next(home, name);
        QCOMPARE(next.claim({}), Claim::First);
        QVERIFY(next.isPrimary());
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
        QCOMPARE(running.claim({}), Claim::First);
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);

        const QByteArray path = "/p/" + QByteArray(size - 5, 'x');
        const QByteArray message = path + "\n\n";
        QCOMPARE(qint64(message.size()), size);
        auto client = connectedClient(name);
        QByteArray answer;
        connect(client.get(), &QLocalSocket::readyRead, this, [&] { answer += client->readAll(); });
        client->write(message);
        QVERIFY(client->waitForBytesWritten(5000) || client->bytesToWrite() == 0);
        // The launch is told when its message is taken, and only then.
        QTRY_COMPARE(client->state(), QLocalSocket::UnconnectedState);
        answer += client->readAll();
        QCOMPARE(answer, heard ? QByteArray("ok\n") : QByteArray());
        if (heard) {
            QTRY_COMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toStringList(), QStringList{QString::fromLatin1(path)});
        } else {
            processPendingEvents();
            QCOMPARE(spy.count(), 0);
        }
    }

    // A launch sends all its documents or none: leaving some out would open another one than the
    // last. The running program would refuse a longer message whole, and a line end would cut a
    // path in two.
    void aLaunchSendsItsDocumentsWholeOrNotAtAll_data() {
        QTest::addColumn<QStringList>("documents");
        QTest::addColumn<bool>("taken");
        // Each path and its line end, then the closing empty line: the last path takes what is left.
        const QString first = QStringLiteral("/p/premiere.tessarin");
        const auto filling = [&first](qsizetype beyond) {
            const qsizetype lastSize = SingleInstance::MaxMessageBytes + beyond - (first.size() + 1) - 1 - 1;
            return QStringList{first, "/p/" + QString(lastSize - 3, QLatin1Char('x'))};
        };
        QTest::newRow("documents that fill a message of the largest size are all taken") << filling(0) << true;
        QTest::newRow("one byte more and none is sent: the launch says they were not taken") << filling(1) << false;
        QTest::newRow("a path holding a line end cannot be sent: none is")
            << QStringList{"/a/deux\nlignes.tessarin", "/b/une.tessarin"} << false;
    }
    void aLaunchSendsItsDocumentsWholeOrNotAtAll() {
        QFETCH(QStringList, documents);
        QFETCH(bool, taken);
        const QString name = uniqueName();
        SingleInstance running(folder(), name);
        QCOMPARE(running.claim({}), Claim::First);
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);
        QSignalSpy arrivals(listenerOf(running), &QLocalServer::newConnection);

        auto later = launch(folder(), name, documents);
        QTRY_VERIFY(finished(later));
        if (taken) {
            QCOMPARE(later.get(), Claim::HandedOver);
            QTRY_COMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toStringList(), documents);
        } else {
            QCOMPARE(later.get(), Claim::NotTaken);
            processPendingEvents();
            QCOMPARE(arrivals.count(), 0);
            QCOMPARE(spy.count(), 0);
        }
    }

    // A launch that hangs up before it is answered has given up, or is told that its documents
    // were not taken: they never open, even once the running program gets to them.
    void aMessageWhoseLaunchHasGoneOpensNothing_data() {
        QTest::addColumn<QString>("launch");
        QTest::newRow("a client that sends a whole message and hangs up") << "hangs up";
        QTest::newRow("a launch that gives up waiting while the program is held up") << "gives up";
    }
    void aMessageWhoseLaunchHasGoneOpensNothing() {
        QFETCH(QString, launch);
        const QString name = uniqueName();
        SingleInstance running(folder(), name);
        QCOMPARE(running.claim({}), Claim::First);
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);
        // Nothing of the running program runs meanwhile: this thread is busy with the launch.
        if (launch == "hangs up") {
            auto client = connectedClient(name);
            client->write("/p/partie.tessarin\n\n");
            QVERIFY(client->waitForBytesWritten(5000) || client->bytesToWrite() == 0);
            client->abort();
        } else {
            auto later = ::launch(folder(), name, {"/p/partie.tessarin"}, 300);
            later.wait();
            QCOMPARE(later.get(), Claim::NotTaken);
        }
        // The program gets to that message before the next launch's, which it takes.
        auto next = ::launch(folder(), name, {"/p/suivante.tessarin"});
        QTRY_VERIFY(finished(next));
        QCOMPARE(next.get(), Claim::HandedOver);
        QTRY_COMPARE(spy.count(), 1);
        processPendingEvents();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toStringList(), QStringList{"/p/suivante.tessarin"});
    }

    // A program that has begun to quit hears no later launch: the channel's name goes, and a
    // message already heard is not answered, but the lock stays until the program has ended, so
    // that no second program starts beside it.
    void aProgramThatStopsListeningAnswersNothing() {
        const QString name = uniqueName();
        SingleInstance running(folder(), name);
        QCOMPARE(running.claim({}), Claim::First);
        QSignalSpy spy(&running, &SingleInstance::documentsReceived);
        // The program begins to quit once the message is heard, before it is handed over: right
        // after the listener has read it.
        connect(listenerOf(running), &QLocalServer::newConnection, this, [this, &running] {
            for (QLocalSocket *heard : running.findChildren<QLocalSocket *>())
                connect(heard, &QLocalSocket::readyRead, this, [&running] { running.stopListening(); });
        });
        auto client = connectedClient(name);
        client->write("/p/tardive.tessarin\n\n");
        QVERIFY(client->waitForBytesWritten(5000) || client->bytesToWrite() == 0);
        QTRY_COMPARE(client->state(), QLocalSocket::UnconnectedState);
        QCOMPARE(client->readAll(), QByteArray());
        processPendingEvents();
        QCOMPARE(spy.count(), 0);
        QVERIFY(!running.isPrimary());
        QVERIFY(!QFileInfo::exists(QDir(folder()).filePath(name)));

        auto later = launch(folder(), name, {"/p/suivante.tessarin"}, 300);
        QTRY_VERIFY(finished(later));
        QCOMPARE(later.get(), Claim::NotTaken);
        processPendingEvents();
        QCOMPARE(spy.count(), 0);
    }

    // Launches waiting for a program that quits or ends go back to the lock: one of them becomes
    // the program, the others hand their documents to it, and none is told its documents were
    // taken by the program that went.
    void launchesWaitingForAProgramThatGoesFindTheNextOne_data() {
        QTest::addColumn<bool>("stopsListening");
        QTest::newRow("the program stops listening as it quits, then ends") << true;
        QTest::newRow("the program ends with launches waiting, as in a crash") << false;
    }
    void launchesWaitingForAProgramThatGoesFindTheNextOne() {
        QFETCH(bool, stopsListening);
        const QString name = uniqueName();
        auto running = std::make_unique<SingleInstance>(folder(), name);
        QCOMPARE(running->claim({}), Claim::First);
        QSignalSpy spy(running.get(), &SingleInstance::documentsReceived);
        // Every place is held: the launches wait in the queue, unanswered.
        QLocalServer *listener = listenerOf(*running);
        QSignalSpy arrivals(listener, &QLocalServer::newConnection);
        std::vector<std::unique_ptr<QLocalSocket>> silent;
        for (int i = 0; i < SingleInstance::MaxClients; ++i)
            silent.push_back(connectedClient(name));
        QTRY_COMPARE(arrivals.count(), SingleInstance::MaxClients);

        // Each launch on a thread with an event loop, which hears the others if it becomes the
        // program, until the test ends it.
        struct Launched {
            QStringList documents;
            std::atomic<bool> done{false};
            Claim claim = Claim::NotTaken;
            QStringList received;
            QThread *thread = nullptr;
        };
        std::vector<std::unique_ptr<Launched>> launches;
        for (int i = 0; i < 3; ++i) {
            auto l = std::make_unique<Launched>();
            l->documents = QStringList{QStringLiteral("/p/partie-%1.tessarin").arg(i)};
            Launched *self = l.get();
            const QString channel = folder();
            l->thread = QThread::create([self, channel, name] {
                SingleInstance launched(channel, name);
                self->claim = launched.claim(self->documents);
                if (self->claim == Claim::First) {
                    QObject::connect(&launched, &SingleInstance::documentsReceived,
                                     [self](const QStringList &d) { self->received += d; });
                    self->done = true;
                    QEventLoop().exec();
                }
                self->done = true;
            });
            l->thread->start();
            launches.push_back(std::move(l));
        }
        QTRY_VERIFY(listener->hasPendingConnections());
        if (stopsListening) {
            running->stopListening();
            // What was dropped is gone before the lock is, as it is when the program ends.
            processPendingEvents();
            QVERIFY(std::none_of(launches.begin(), launches.end(), [](const auto &l) { return l->done.load(); }));
        }
        running.reset();

        const auto firsts = [&launches] {
            return std::count_if(launches.begin(), launches.end(),
                                 [](const auto &l) { return l->done && l->claim == Claim::First; });
        };
        QTRY_VERIFY(std::all_of(launches.begin(), launches.end(), [](const auto &l) { return l->done.load(); }));
        QCOMPARE(firsts(), 1);
        QStringList handedOver, received;
        for (const auto &l : launches) {
            if (l->claim != Claim::First) {
                QCOMPARE(l->claim, Claim::HandedOver);
                handedOver += l->documents;
            }
        }
        for (const auto &l : launches) {
            l->thread->quit();
            QVERIFY(l->thread->wait(10000));
            received += l->received;
            delete l->thread;
        }
        handedOver.sort();
        received.sort();
        QCOMPARE(received, handedOver);
        QCOMPARE(spy.count(), 0);
    }

    void theNameFollowsThePreferencesFolder() {
        QCOMPARE(SingleInstance::nameFor("/home/a/.config"), SingleInstance::nameFor("/home/a/.config/"));
        QVERIFY(SingleInstance::nameFor("/home/a/.config") != SingleInstance::nameFor("/home/b/.config"));
    }
};

QTEST_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
