#include "platform/Desktop.h"
#include "platform/FirstPaint.h"
#include "platform/MediaBackend.h"
#include "platform/Picture.h"
#include "platform/ProcessLock.h"
#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <pwd.h>
#include <unistd.h>

// The virtual clock is the base of every timed test: timers fire in due order, pauses fire none;
// the process lock that keeps one program per preferences file; where the pictures are found;
// work held back until a window's first frame; and the home every test runs in.
class TestPlatformLayer : public QObject {
    Q_OBJECT
private slots:
    // Every test runs in a home of its own: what Qt or the game writes there (the file dialogs'
    // settings, a preferences folder) never reaches the user's own.
    void testsRunInAHomeOfTheirOwn() {
        const struct passwd *user = ::getpwuid(::getuid());
        QVERIFY(user && user->pw_dir);
        const QString home = QDir::homePath();
        QVERIFY2(QDir(home) != QDir(QFile::decodeName(user->pw_dir)), qPrintable(home));
        QVERIFY(home.startsWith(QDir::tempPath() + "/tessarin-test-home."));
        for (auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericCacheLocation,
                              QStandardPaths::GenericDataLocation, QStandardPaths::RuntimeLocation})
            QVERIFY2(QStandardPaths::writableLocation(location).startsWith(home + "/"),
                     qPrintable(QStandardPaths::writableLocation(location)));
    }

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
        // Released with its holder (as when a program ends), which takes its file away.
        first.reset();
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(second.tryLock(), ProcessLock::Result::Taken);
        QVERIFY(QFileInfo::exists(path));
        // A file left behind by a program that crashed holds no lock.
        const QString left = dir.filePath(QStringLiteral("crashed.lock"));
        QFile leftover(left);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        QCOMPARE(ProcessLock(left).tryLock(), ProcessLock::Result::Taken);
        ProcessLock nowhere(dir.filePath(QStringLiteral("missing/folder/game.lock")));
        QCOMPARE(nowhere.tryLock(), ProcessLock::Result::Unavailable);
    }

    void workWaitsForTheFirstPaintAndRunsOnceAfterIt() {
        QStringList ran;
        struct Window : QWidget {
            QStringList *log;
            void paintEvent(QPaintEvent *) override { *log << "paint"; }
        } window;
        window.log = &ran;
        window.resize(40, 40);
        runAfterFirstPaint(&window, [&] { ran << "first"; });
        QCoreApplication::processEvents();
        QVERIFY(ran.isEmpty());
        window.show();
        runAfterFirstPaint(&window, [&] { ran << "second"; });
        processPendingEvents();
        // Behind the first paint, in the order asked.
        QCOMPARE(ran, (QStringList{"paint", "first", "second"}));
        // Asked once the frame is on screen (a modal dialog of the start-up may have let it
        // paint): at the next turn, with no further paint.
        runAfterFirstPaint(&window, [&] { ran << "late"; });
        QCOMPARE(ran.size(), 3);
        QCoreApplication::processEvents();
        QCOMPARE(ran, (QStringList{"paint", "first", "second", "late"}));
        window.update();
        processPendingEvents();
        QCOMPARE(ran.count("first") + ran.count("second") + ran.count("late"), 3);
    }

    // Whether an address opened is the desktop opener's word: its exit status, or success when it
    // is still running once the verdict is due (it has started a browser and waits for it). The
    // opener gets the address as it is, a mail address's "@" included.
    void anAddressOpensWhenTheOpenerSaysSo_data() {
        QTest::addColumn<QString>("script"); // empty: no such program
        QTest::addColumn<bool>("opened");
        QTest::newRow("the opener opened it") << "exit 0" << true;
        QTest::newRow("the opener found no program for it") << "exit 3" << false;
        QTest::newRow("the opener failed otherwise") << "exit 4" << false;
        QTest::newRow("no opener at all") << "" << false;
        QTest::newRow("an opener still running when the verdict is due opened it")
            << "d=$(dirname \"$0\"); while [ -d \"$d\" ] && [ ! -e \"$d/stop\" ]; do sleep 0.02; done; exit 4" << true;
    }
    void anAddressOpensWhenTheOpenerSaysSo() {
        QFETCH(QString, script);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString opener = dir.filePath("opener");
        const QString got = dir.filePath("address");
        if (!script.isEmpty()) {
            QFile file(opener);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(("#!/bin/sh\nprintf '%s' \"$1\" > '" + got + "'\n" + script + "\n").toUtf8());
            file.close();
            QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
        }
        const QUrl url(QStringLiteral("mailto:contact@tessarin.example.org?Subject=A%20propos"), QUrl::StrictMode);
        QCOMPARE(openWithOpener(opener, url, 200), opened);
        QFile stop(dir.filePath("stop"));
        QVERIFY(stop.open(QIODevice::WriteOnly));
        if (script.isEmpty())
            return;
        QFile address(got);
        QVERIFY(address.open(QIODevice::ReadOnly));
        QCOMPARE(address.readAll(), QByteArray("mailto:contact@tessarin.example.org?Subject=A%20propos"));
    }

    // The media backend probes no video decoder and keeps its chatter to itself, unless the user
    // set either; what the game set for itself never reaches the programs it starts.
    void theMediaBackendKeepsQuietUnlessTheUserSaysOtherwise_data() {
        QTest::addColumn<QByteArray>("usersDecoders"); // null: not set
        QTest::addColumn<QByteArray>("usersRules");
        QTest::addColumn<QByteArray>("decoders");
        QTest::addColumn<bool>("backendSpeaks");
        QTest::addColumn<QByteArray>("openerSees");
        QTest::newRow("nothing of the user's: no device probed, nothing said but warnings")
            << QByteArray() << QByteArray() << QByteArray(",") << false << QByteArray("unset");
        QTest::newRow("the user's own decoders are kept, for the game and the programs it starts")
            << QByteArray("vaapi") << QByteArray() << QByteArray("vaapi") << false << QByteArray("vaapi");
        QTest::newRow("the user's logging rules are left to speak")
            << QByteArray() << QByteArray("qt.multimedia.ffmpeg.info=true") << QByteArray(",") << true
            << QByteArray("unset");
    }
    void theMediaBackendKeepsQuietUnlessTheUserSaysOtherwise() {
        QFETCH(QByteArray, usersDecoders);
        QFETCH(QByteArray, usersRules);
        QFETCH(QByteArray, decoders);
        QFETCH(bool, backendSpeaks);
        QFETCH(QByteArray, openerSees);
        const char *decoding = "QT_FFMPEG_DECODING_HW_DEVICE_TYPES";
        const char *encoding = "QT_FFMPEG_ENCODING_HW_DEVICE_TYPES";
        const auto clear = [&] {
            qunsetenv(decoding);
            qunsetenv(encoding);
            qunsetenv("QT_LOGGING_RULES");
            QLoggingCategory::setFilterRules(QString());
        };
        clear();
        const auto restore = qScopeGuard(clear);
        if (!usersDecoders.isNull())
            qputenv(decoding, usersDecoders);
        if (!usersRules.isNull())
            qputenv("QT_LOGGING_RULES", usersRules);

        MediaBackend::quieten();
        QCOMPARE(qgetenv(decoding), decoders);
        QCOMPARE(qgetenv(encoding), QByteArray(","));
        for (const char *name : {"qt.multimedia.ffmpeg", "qt.multimedia.ffmpeg.hwaccel"}) {
            const QLoggingCategory category(name);
            QCOMPARE(category.isInfoEnabled(), backendSpeaks);
            QVERIFY(category.isWarningEnabled());
        }
        // Another category of Qt's keeps its own rules.
        QVERIFY(QLoggingCategory("qt.multimedia.audio").isInfoEnabled());

        // The desktop's opener, and what it starts, get the user's environment.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString opener = dir.filePath("opener");
        QFile file(opener);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\nprintf '%s %s' \"${%1-unset}\" \"${%2-unset}\" > '%3'\n")
                       .arg(QLatin1String(decoding), QLatin1String(encoding), dir.filePath("seen"))
                       .toUtf8());
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
        QVERIFY(openWithOpener(opener, QUrl(QStringLiteral("https://tessarin.example.org/")), 5000));
        QFile seen(dir.filePath("seen"));
        QVERIFY(seen.open(QIODevice::ReadOnly));
        QCOMPARE(seen.readAll(), openerSees + " unset");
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

    // Pictures read ahead on worker threads come out as a plain read would give them; a missing
    // file read ahead fails as a plain read does and is looked for again at its next use; a file
    // read ahead but never asked for is read afresh after a drop.
    void picturesReadAheadMatchAPlainRead() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage image(7, 5, QImage::Format_ARGB32);
        image.fill(qRgba(10, 200, 30, 255));
        image.setPixel(3, 2, qRgba(250, 0, 0, 255));
        const QString present = dir.filePath("present.png"), late = dir.filePath("late.png"),
                      dropped = dir.filePath("dropped.png");
        QVERIFY(image.save(present) && image.save(dropped));
        prefetchPictureFiles({present, late, dropped});
        const PictureRef read = loadPicture(present);
        QVERIFY(read);
        QCOMPARE(read->image().convertToFormat(QImage::Format_ARGB32), image);
        QVERIFY(!loadPicture(late));
        QVERIFY(image.save(late));
        const PictureRef lateRead = loadPicture(late);
        QVERIFY(lateRead);
        QCOMPARE(lateRead->image().pixel(3, 2), qRgba(250, 0, 0, 255));
        dropPrefetchedPictureFiles();
        image.fill(qRgba(0, 0, 255, 255));
        QVERIFY(image.save(dropped));
        const PictureRef droppedRead = loadPicture(dropped);
        QVERIFY(droppedRead);
        QCOMPARE(droppedRead->image().pixel(3, 2), qRgba(0, 0, 255, 255));
    }
};

QTEST_MAIN(TestPlatformLayer)
#include "test_platform.moc"
