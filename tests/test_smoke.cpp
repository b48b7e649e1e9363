// The program starts headless with a fresh home folder, shows its main window, and quits cleanly,
// keeping its preferences in the user's configuration folder, when its main window is asked to
// close. It runs as shipped, with only the quit hook added (a build of its own for this test).
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestSmoke : public QObject {
    Q_OBJECT
private slots:
    void theProgramStartsShowsItsWindowAndQuits() {
        const QString program = QStringLiteral(TESSARIN_QUIT_HOOK_PROGRAM);
        QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("TESSARIN_QUIT_AFTER_MS", "300");
        // Without a session's runtime folder the single-instance channel goes to a private folder.
        env.remove("XDG_RUNTIME_DIR");
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, {});
        QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
        const bool finished = process.waitForFinished(60000);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        if (!finished)
            process.kill();
        QVERIFY2(finished, qPrintable("did not quit\n" + out + err));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 0, qPrintable(out + err));
        QVERIFY2(out.contains("tessarin: main window shown: Tessarin"), qPrintable(out + err));
        // Dialogs of a first launch may come up; an internal error box may not.
        QVERIFY2(!out.contains("closing dialog: Error"), qPrintable(out));
        // The close went through the quit protocol, which keeps the game in the preferences.
        const QFileInfo prefs(home.filePath("config/Tessarin/Tessarin Prefs.txt"));
        QVERIFY2(prefs.isFile() && prefs.size() > 0, qPrintable(prefs.filePath()));
        // No folder named after the executable rather than the program was made on the way, not even
        // an empty one (the sound system's own folder may be there).
        QVERIFY(!QFileInfo::exists(home.filePath("config/tessarin")));
        // The channel's folder is closed to others, and the ended program left nothing in it.
        const QFileInfo channel(home.filePath("cache/Tessarin"));
        QVERIFY(channel.isDir());
        QCOMPARE(channel.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        QCOMPARE(QDir(channel.filePath()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestSmoke)
#include "test_smoke.moc"
