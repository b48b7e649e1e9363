// The install, checked as a Linux desktop reads it. A staged install (DESTDIR) of this build puts
// exactly the program, its pictures and sounds, the menu entry, the icons, the saved-game type and
// the software centres' description in place; the installed program finds its pictures with no
// build tree around; the desktop's own validators accept the files; and once installed into a
// prefix of its own, a saved game is known by its type and opens with the game, until the
// uninstall takes it all away. A validator that is not installed skips its own check only.
#include "app/Settings.h"
#include "storage/FileTypes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QList<int> IconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

struct Run {
    bool finished = false;
    int exitCode = -1;
    QString output; // standard output and error together
};

// The test's own environment without what CTest or a caller may have set for the game or the
// install, so that every child sees the installed layout alone.
QProcessEnvironment baseEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TESSARIN_RESOURCES"));
    env.remove(QStringLiteral("DESTDIR"));
    return env;
}

Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env = baseEnvironment(),
        const QString &workingFolder = QString()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    Run r;
    if (!process.waitForStarted(10000)) {
        r.output = program + QStringLiteral(": ") + process.errorString();
        return r;
    }
    r.finished = process.waitForFinished(60000);
    if (!r.finished)
        process.kill();
    r.output = QString::fromUtf8(process.readAll());
    if (r.finished && process.exitStatus() == QProcess::NormalExit)
        r.exitCode = process.exitCode();
    return r;
}

QString describe(const QString &program, const QStringList &arguments, const Run &r) {
    return QStringLiteral("%1 %2 -> %3\n%4").arg(program, arguments.join(QChar(' '))).arg(r.exitCode).arg(r.output);
}

// Installs this build's files (`cmake --install`) under prefix; with destdir set, staged there.
Run install(const QString &prefix, const QString &destdir = QString()) {
    QProcessEnvironment env = baseEnvironment();
    if (!destdir.isEmpty())
        env.insert(QStringLiteral("DESTDIR"), destdir);
    // One component holds every rule; installing it by name leaves this build's own install
    // manifest, the list a real uninstall reads, untouched.
    return run(QStringLiteral(TESSARIN_CMAKE_COMMAND),
               {QStringLiteral("--install"), QStringLiteral(TESSARIN_BUILD_DIR), QStringLiteral("--component"),
                QStringLiteral("tessarin"), QStringLiteral("--prefix"), prefix},
               env);
}

QString tool(const QString &name) {
    return QStandardPaths::findExecutable(name);
}

// Every file under folder, as paths relative to it.
QStringList filesUnder(const QString &folder) {
    QStringList files;
    const QDir dir(folder);
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << dir.relativeFilePath(it.next());
    files.sort();
    return files;
}

// The keys of a desktop entry's main group.
QHash<QString, QString> desktopEntry(const QString &path) {
    QHash<QString, QString> keys;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inMainGroup = false;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QChar('\n'))) {
        if (line.startsWith(QChar('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (const qsizetype eq = line.indexOf(QChar('=')); inMainGroup && eq > 0)
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}

// Element name (with its xml:lang when it has one, as "comment[fr]") -> its texts; for the
// elements named in attributeOf, the value of the attribute named there instead.
QMultiHash<QString, QString> xmlValues(const QString &path, const QHash<QString, QString> &attributeOf = {}) {
    QMultiHash<QString, QString> values;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    // Elements that hold others are walked into, not read as text.
    static const QStringList containers = {QStringLiteral("mime-info"),   QStringLiteral("component"),
                                           QStringLiteral("description"), QStringLiteral("provides"),
                                           QStringLiteral("categories"),  QStringLiteral("releases")};
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        QString key = xml.name().toString();
        const QString lang = xml.attributes().value(QStringLiteral("xml:lang")).toString();
        if (!lang.isEmpty())
            key += QStringLiteral("[%1]").arg(lang);
        if (attributeOf.contains(key))
            values.insert(key, xml.attributes().value(attributeOf.value(key)).toString());
        else if (!containers.contains(key))
            values.insert(key, xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified());
    }
    if (xml.hasError())
        values.insert(QStringLiteral("error"), xml.errorString());
    return values;
}

} // namespace

class TestDesktopInstall : public QObject {
    Q_OBJECT

    QTemporaryDir mStage;
    QString mUsr; // the staged install's prefix, /usr inside the stage

    QString staged(const QString &relative) const { return QDir(mUsr).filePath(relative); }

private slots:
    void initTestCase() {
        QVERIFY(mStage.isValid());
        mUsr = mStage.filePath(QStringLiteral("usr"));
        const Run r = install(QStringLiteral("/usr"), mStage.path());
        QVERIFY2(r.exitCode == 0, qPrintable(describe(QStringLiteral("cmake --install"), {}, r)));
    }

    void aStagedInstallPutsExactlyTheGamesFilesInPlace() {
        QStringList expected = {QStringLiteral("bin/tessarin"), QStringLiteral("share/applications/tessarin.desktop"),
                                QStringLiteral("share/mime/packages/tessarin.xml"),
                                QStringLiteral("share/metainfo/org.example.tessarin.metainfo.xml")};
        const QString resources = QStringLiteral(TESSARIN_SOURCE_DIR "/resources");
        const QStringList resourceFiles = filesUnder(resources);
        QVERIFY(resourceFiles.size() > 50);
        for (const QString &name : resourceFiles)
            expected << QStringLiteral("share/tessarin/") + name;
        for (const int size : IconSizes)
            expected << QStringLiteral("share/icons/hicolor/%1x%1/apps/tessarin.png").arg(size);
        expected.sort();
        // Nothing more either: no test program, no resources beside the program, and no cache
        // of the desktop's, which a staged install leaves to the package that will carry it.
        QCOMPARE(filesUnder(mUsr), expected);

        QVERIFY(QFileInfo(staged(QStringLiteral("bin/tessarin"))).isExecutable());
        for (const QString &name : resourceFiles) {
            QFile source(QDir(resources).filePath(name)), copy(staged(QStringLiteral("share/tessarin/") + name));
            QVERIFY(source.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
            QVERIFY2(source.readAll() == copy.readAll(), qPrintable(name));
        }
        for (const int size : IconSizes) {
            const QImage icon(staged(QStringLiteral("share/icons/hicolor/%1x%1/apps/tessarin.png").arg(size)));
            QCOMPARE(icon.size(), QSize(size, size));
            // Laid on the menu's own background: the corners are see-through (but for a trace
            // of the tile's soft shadow at the smallest sizes).
            QVERIFY(icon.hasAlphaChannel());
            QVERIFY2(qAlpha(icon.pixel(0, 0)) < 16, qPrintable(QString::number(qAlpha(icon.pixel(0, 0)))));
        }
    }

    void theInstalledProgramFindsItsPicturesAndStarts() {
        // The program as installed, with the smoke test's quit hook, in the installed program's
        // folder: nothing of the build tree beside it, and no folder given in the environment.
        const QString program = staged(QStringLiteral("bin/tessarin_quit_hook"));
        QVERIFY(QFile::copy(QStringLiteral(TESSARIN_QUIT_HOOK_PROGRAM), program));
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = baseEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_AUDIO_BACKEND"), QStringLiteral("none"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("TESSARIN_QUIT_AFTER_MS"), QStringLiteral("300"));
        const Run r = run(program, {}, env, home.path());
        QFile::remove(program);
        QVERIFY2(r.exitCode == 0, qPrintable(describe(program, {}, r)));
        QVERIFY2(r.output.contains(QStringLiteral("tessarin: main window shown: Tessarin")), qPrintable(r.output));
        QVERIFY2(r.output.contains(QStringLiteral("tessarin: resources: ") + staged(QStringLiteral("share/tessarin")) +
                                   QChar('\n')),
                 qPrintable(r.output));
        QVERIFY2(r.output.contains(QStringLiteral("tessarin: program icon: loaded")), qPrintable(r.output));
    }

    void theInstalledFilesNameTheSavedGameTypeAsTheGameDoes() {
        const FileType &type = FileTypes::MonApp();

        const auto mime = xmlValues(staged(QStringLiteral("share/mime/packages/tessarin.xml")),
                                    {{QStringLiteral("mime-type"), QStringLiteral("type")},
                                     {QStringLiteral("glob"), QStringLiteral("pattern")},
                                     {QStringLiteral("icon"), QStringLiteral("name")}});
        QVERIFY2(!mime.contains(QStringLiteral("error")), qPrintable(mime.value(QStringLiteral("error"))));
        QCOMPARE(mime.values(QStringLiteral("mime-type")), QStringList{type.mimeType});
        QCOMPARE(mime.values(QStringLiteral("glob")), QStringList{QChar('*') + type.extensions});
        QCOMPARE(mime.values(QStringLiteral("comment[fr]")), QStringList{type.description});
        QCOMPARE(mime.values(QStringLiteral("comment")), QStringList{QStringLiteral("Tessarin saved game")});
        QCOMPARE(mime.values(QStringLiteral("icon")), QStringList{QStringLiteral("tessarin")});

        const auto entry = desktopEntry(staged(QStringLiteral("share/applications/tessarin.desktop")));
        QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Tessarin"));
        QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("tessarin %f"));
        QCOMPARE(entry.value(QStringLiteral("Icon")), QStringLiteral("tessarin"));
        QCOMPARE(entry.value(QStringLiteral("Categories")), QStringLiteral("Game;LogicGame;"));
        QCOMPARE(entry.value(QStringLiteral("MimeType")), type.mimeType + QChar(';'));
        QVERIFY(!entry.value(QStringLiteral("Comment")).isEmpty());
        QVERIFY(!entry.value(QStringLiteral("Comment[fr]")).isEmpty());

        const auto meta = xmlValues(staged(QStringLiteral("share/metainfo/org.example.tessarin.metainfo.xml")),
                                    {{QStringLiteral("release"), QStringLiteral("version")}});
        QVERIFY2(!meta.contains(QStringLiteral("error")), qPrintable(meta.value(QStringLiteral("error"))));
        QCOMPARE(meta.values(QStringLiteral("id")), QStringList{QStringLiteral("org.example.tessarin")});
        QCOMPARE(meta.values(QStringLiteral("launchable")), QStringList{QStringLiteral("tessarin.desktop")});
        QCOMPARE(meta.values(QStringLiteral("binary")), QStringList{QStringLiteral("tessarin")});
        QCOMPARE(meta.values(QStringLiteral("mediatype")), QStringList{type.mimeType});
        // The newest release, listed first (values() gives the last one read first), is this
        // program's version.
        const QStringList releases = meta.values(QStringLiteral("release"));
        QVERIFY(!releases.isEmpty());
        QCOMPARE(releases.constLast(), QString::fromLatin1(Settings::ShortVersion));
    }

    void theDesktopEntryPassesItsValidator() {
        const QString validator = tool(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (Debian package desktop-file-utils)");
        const QStringList args = {staged(QStringLiteral("share/applications/tessarin.desktop"))};
        const Run r = run(validator, args);
        // Hints and warnings come with a success code: the entry must draw none.
        QVERIFY2(r.exitCode == 0 && r.output.trimmed().isEmpty(), qPrintable(describe(validator, args, r)));
    }

    void theMetainfoPassesItsValidator() {
        const QString metainfo = staged(QStringLiteral("share/metainfo/org.example.tessarin.metainfo.xml"));
        QString validator = tool(QStringLiteral("appstreamcli"));
        QStringList args = {QStringLiteral("validate"), QStringLiteral("--no-net"), QStringLiteral("--strict"),
                            metainfo};
        if (validator.isEmpty()) {
            validator = tool(QStringLiteral("appstream-util"));
            args = {QStringLiteral("validate-relax"), QStringLiteral("--nonet"), metainfo};
        }
        if (validator.isEmpty())
            QSKIP("neither appstreamcli (Debian package appstream) nor appstream-util is installed");
        const Run r = run(validator, args);
        QVERIFY2(r.exitCode == 0, qPrintable(describe(validator, args, r)));
    }

    void theMimePackageIsWellFormed() {
        const QString xmllint = tool(QStringLiteral("xmllint"));
        if (xmllint.isEmpty())
            QSKIP("xmllint is not installed (Debian package libxml2-utils)");
        const QStringList args = {QStringLiteral("--noout"),
                                  staged(QStringLiteral("share/mime/packages/tessarin.xml"))};
        const Run r = run(xmllint, args);
        QVERIFY2(r.exitCode == 0 && r.output.isEmpty(), qPrintable(describe(xmllint, args, r)));
    }

    void aSavedGameOpensWithTheGameUntilTheGameIsUninstalled() {
        // xdg-mime asks `mimetype` for a file's type, and reads the desktop's caches, which the
        // install refreshes with update-mime-database and update-desktop-database.
        QStringList missing;
        for (const char *name : {"update-mime-database", "update-desktop-database", "xdg-mime", "mimetype"})
            if (tool(QString::fromLatin1(name)).isEmpty())
                missing << QString::fromLatin1(name);
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing.join(QStringLiteral(", ")) +
                             QStringLiteral(" not installed (Debian packages shared-mime-info, desktop-file-utils, "
                                            "xdg-utils, libfile-mimeinfo-perl)")));

        // An install as a player makes it, into a prefix of its own: the caches are refreshed.
        QTemporaryDir t;
        QVERIFY(t.isValid());
        const QString prefix = t.filePath(QStringLiteral("prefix"));
        Run r = install(prefix);
        QVERIFY2(r.exitCode == 0, qPrintable(describe(QStringLiteral("cmake --install"), {}, r)));
        QVERIFY(QFileInfo::exists(prefix + QStringLiteral("/share/mime/mime.cache")));

        // A desktop that knows nothing but this prefix.
        QProcessEnvironment env = baseEnvironment();
        env.insert(QStringLiteral("HOME"), t.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), t.filePath(QStringLiteral("home/.local/share")));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), prefix + QStringLiteral("/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), t.filePath(QStringLiteral("home/.config")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), t.filePath(QStringLiteral("etc-xdg")));
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("X-Generic"));
        const QString game = t.filePath(QStringLiteral("ma partie.tessarin"));
        QVERIFY(QFile::copy(QStringLiteral(TESSARIN_TESTS_DIR "/data/game4_cheated.tessarin"), game));
        const QString xdgMime = tool(QStringLiteral("xdg-mime"));
        const QStringList filetype = {QStringLiteral("query"), QStringLiteral("filetype"), game};
        const QStringList byDefault = {QStringLiteral("query"), QStringLiteral("default"),
                                       FileTypes::MonApp().mimeType};

        r = run(xdgMime, filetype, env);
        QVERIFY2(r.exitCode == 0 && r.output.trimmed() == FileTypes::MonApp().mimeType,
                 qPrintable(describe(xdgMime, filetype, r)));
        // The entry that opens it; its Exec line ("tessarin %f") is checked above.
        r = run(xdgMime, byDefault, env);
        QVERIFY2(r.exitCode == 0 && r.output.trimmed() == QLatin1String("tessarin.desktop"),
                 qPrintable(describe(xdgMime, byDefault, r)));

        // The uninstall removes every installed file and the desktop forgets the type.
        const QStringList uninstall = {
            QStringLiteral("-DMANIFEST=" TESSARIN_BUILD_DIR "/install_manifest_tessarin.txt"), QStringLiteral("-P"),
            QStringLiteral(TESSARIN_SOURCE_DIR "/dist/uninstall.cmake")};
        r = run(QStringLiteral(TESSARIN_CMAKE_COMMAND), uninstall);
        QVERIFY2(r.exitCode == 0, qPrintable(describe(QStringLiteral("cmake"), uninstall, r)));
        QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/bin/tessarin")));
        QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/share/tessarin")));
        // What is left are the desktop's caches, rebuilt without the game.
        for (const QString &left : filesUnder(prefix))
            QVERIFY2((left.startsWith(QLatin1String("share/mime/")) &&
                      !left.startsWith(QLatin1String("share/mime/packages/"))) ||
                         left == QLatin1String("share/applications/mimeinfo.cache") ||
                         left == QLatin1String("share/icons/hicolor/icon-theme.cache"),
                     qPrintable(left));
        r = run(xdgMime, filetype, env);
        QVERIFY2(r.output.trimmed() != FileTypes::MonApp().mimeType, qPrintable(describe(xdgMime, filetype, r)));
        r = run(xdgMime, byDefault, env);
        QVERIFY2(r.output.trimmed().isEmpty(), qPrintable(describe(xdgMime, byDefault, r)));
    }
};

QTEST_GUILESS_MAIN(TestDesktopInstall)
#include "test_desktop_install.moc"
