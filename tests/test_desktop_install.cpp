// The install, checked as a Linux desktop reads it. A staged install (DESTDIR) of this build puts
// exactly the program, its pictures and sounds, the menu entry, the icons, the saved-game type and
// the software centres' description in place; the installed program finds its pictures with no
// build tree around; the desktop's own validators accept the files; and once installed into a
// prefix of its own, a saved game is known by its type and opens with the game, until the
// uninstall takes it all away. A validator that is not installed skips its own check only.
// The install script as a player runs it keeps a list of what it put in place for each prefix,
// undoes each install on its own with no folder of ours left behind and the user's files kept,
// whatever the prefix is named, never removes anything outside the prefix, whatever the list says,
// nor installs or uninstalls through a link planted in it; it installs nothing into a prefix whose
// install it could not undo; with root rights it follows only a list that root alone could have
// changed, and removes nothing through a folder that others may write in; and it says what to run
// when root rights are needed and there is no sudo.
#include "app/Settings.h"
#include "app/Version.h"
#include "platform/AudioDevice.h"
#include "platform/SoundOutput.h"
#include "rules/FileTypes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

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

// Every file and folder under folder, as paths relative to it.
QStringList entriesUnder(const QString &folder) {
    QStringList entries;
    const QDir dir(folder);
    for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        entries << dir.relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// Puts a file with content fit for its kind at path, or a folder when path ends with '/'.
bool putOthersEntry(const QString &path) {
    if (path.endsWith(QChar('/')))
        return QDir().mkpath(path);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    if (path.endsWith(QLatin1String(".png"))) {
        QImage icon(48, 48, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        return icon.save(path);
    }
    QByteArray content = "other\n";
    if (path.endsWith(QLatin1String(".xml")))
        content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                  "  <mime-type type=\"application/x-other\"><comment>Other</comment>"
                  "<glob pattern=\"*.other\"/></mime-type>\n"
                  "</mime-info>\n";
    else if (path.endsWith(QLatin1String(".desktop")))
        content = "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\nMimeType=application/x-other;\n";
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

// The install script of this source tree.
const QString InstallScript = QStringLiteral(TESSARIN_SOURCE_DIR "/dist/install.sh");
// The uninstall as cmake's own uninstall target runs it, on the list of this build's installs.
const QStringList UninstallCmakesOwnList = {QStringLiteral(TESSARIN_SOURCE_DIR "/dist/uninstall.sh"),
                                            QStringLiteral(TESSARIN_BUILD_DIR "/install_manifest_tessarin.txt")};

// What a player's shell gives the install script: a home of the test's own, where the script
// keeps its lists of installs, and PREFIX. The script installs this build as it is
// (INSTALL_FROM), so that no Release build is made.
QProcessEnvironment playerEnvironment(const QString &home, const QString &prefix) {
    QProcessEnvironment env = baseEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    env.insert(QStringLiteral("PREFIX"), prefix);
    env.insert(QStringLiteral("INSTALL_FROM"), QStringLiteral(TESSARIN_BUILD_DIR));
    return env;
}

QString listsFolder(const QString &home) {
    return home + QStringLiteral("/.local/state/tessarin/installs");
}

// The lists of installs kept in home, as paths.
QStringList listsIn(const QString &home) {
    const QDir lists(listsFolder(home));
    QStringList paths;
    for (const QString &name : lists.entryList(QDir::Files))
        paths << lists.filePath(name);
    return paths;
}

// Runs the install script with bash; with asNobody, as the user nobody (the test runs as root
// there, and root may write in any folder).
Run runScript(const QString &script, const QStringList &arguments, const QProcessEnvironment &env,
              bool asNobody = false) {
    QStringList command = QStringList{tool(QStringLiteral("bash")), script} + arguments;
    if (asNobody)
        command = QStringList{tool(QStringLiteral("setpriv")), QStringLiteral("--reuid=65534"),
                              QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"), QStringLiteral("--")} +
                  command;
    const QString program = command.takeFirst();
    return run(program, command, env);
}

// A folder of links to every program on the PATH but those named in left, with the given stubs
// (name -> shell script) in their stead: the PATH of a machine without them.
QString pathWithout(const QString &folder, const QStringList &left, const QHash<QString, QString> &stubs = {}) {
    QDir().mkpath(folder);
    const QStringList path = qEnvironmentVariable("PATH").split(QChar(':'), Qt::SkipEmptyParts);
    for (const QString &dir : path)
        for (const QFileInfo &program : QDir(dir).entryInfoList(QDir::Files | QDir::Executable))
            if (!left.contains(program.fileName()) && !stubs.contains(program.fileName()))
                QFile::link(program.absoluteFilePath(), QDir(folder).filePath(program.fileName()));
    for (auto it = stubs.cbegin(); it != stubs.cend(); ++it) {
        QFile stub(QDir(folder).filePath(it.key()));
        if (stub.open(QIODevice::WriteOnly))
            stub.write("#!/bin/sh\n" + it.value().toUtf8() + "\n");
        stub.close();
        stub.setPermissions(stub.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    }
    return folder;
}

// A copy of the install script and of what it reads, in repo: the script's path, or nothing when
// the copy failed.
QString copyOfInstallScript(const QString &repo) {
    for (const char *name : {"dist/install.sh", "dist/uninstall.sh", "dist/root_judge.sh",
                             "dist/linux/RefreshDesktopCaches.cmake", "scripts/common.sh", "packages.txt"}) {
        const QString copy = QDir(repo).filePath(QString::fromLatin1(name));
        if (!QDir().mkpath(QFileInfo(copy).path()) ||
            !QFile::copy(QStringLiteral(TESSARIN_SOURCE_DIR "/") + QString::fromLatin1(name), copy))
            return QString();
    }
    return repo + QStringLiteral("/dist/install.sh");
}

// Hands path over as another user could have it: writable by others, or the user nobody's.
bool loosen(const QString &path, bool othersMayWrite) {
    if (othersMayWrite)
        return QFile::setPermissions(path, QFileInfo(path).permissions() | QFile::WriteOther);
    return ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

const QFile::Permissions ReadOnlyFolder =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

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
                                QStringLiteral("share/metainfo/org.example.tessarin.metainfo.xml"),
                                QStringLiteral("share/man/man6/tessarin.6.gz"),
                                QStringLiteral(TESSARIN_INSTALL_MODULE_DIR "/libtessarin_audio.so")};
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
        // The installed program finds its audio module where the install put it, and it is ours.
        QLibrary module(audioModulePaths(staged(QStringLiteral("bin"))).value(1));
        QVERIFY2(module.resolve(TESSARIN_OPEN_AUDIO_STREAM), qPrintable(module.errorString()));
        QCOMPARE(
            QFileInfo(module.fileName()).canonicalFilePath(),
            QFileInfo(staged(QStringLiteral(TESSARIN_INSTALL_MODULE_DIR "/libtessarin_audio.so"))).canonicalFilePath());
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
        QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("tessarin %F"));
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
        if (validator.isEmpty()) {
            validator = tool(QStringLiteral("appstream-util"));
            if (validator.isEmpty())
                QSKIP("neither appstreamcli (Debian package appstream) nor appstream-util is installed");
            const QStringList args = {QStringLiteral("validate-relax"), QStringLiteral("--nonet"), metainfo};
            const Run r = run(validator, args);
            QVERIFY2(r.exitCode == 0, qPrintable(describe(validator, args, r)));
            return;
        }
        // The developer is named in AppStream 1.0's form, which 1.0 and later hold to their strict
        // check. Earlier releases (Debian 12's 0.16) do not know the tag yet: they get their plain
        // check, and the one note they may give is that they do not know it.
        const Run version = run(validator, {QStringLiteral("--version")});
        const QRegularExpressionMatch major =
            QRegularExpression(QStringLiteral("version:?\\s*(\\d+)\\.")).match(version.output);
        QVERIFY2(major.hasMatch(), qPrintable(version.output));
        const bool knowsDeveloperTag = major.captured(1).toInt() >= 1;
        QStringList args = {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo};
        if (knowsDeveloperTag)
            args.insert(2, QStringLiteral("--strict"));
        const Run r = run(validator, args);
        QVERIFY2(r.exitCode == 0, qPrintable(describe(validator, args, r)));
        if (knowsDeveloperTag)
            return;
        // Each finding is a line "<E|W|I|P>: <id>:<line>: <tag> <hint>".
        const QRegularExpression finding(QStringLiteral("^[EWIP]: \\S+ (\\S+)(?: (.*))?$"),
                                         QRegularExpression::MultilineOption);
        for (auto it = finding.globalMatch(r.output); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QVERIFY2(m.captured(0).startsWith(QLatin1String("I: ")) &&
                         m.captured(1) == QLatin1String("unknown-tag") && m.captured(2) == QLatin1String("developer"),
                     qPrintable(describe(validator, args, r)));
        }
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

    void theManualPageRendersAndNamesThisVersionAndTheGamesFiles() {
        const QString man = tool(QStringLiteral("man"));
        if (man.isEmpty())
            QSKIP("man is not installed (Debian package man-db)");
        const QStringList args = {QStringLiteral("--warnings"), QStringLiteral("-l"),
                                  staged(QStringLiteral("share/man/man6/tessarin.6.gz"))};
        QProcessEnvironment env = baseEnvironment();
        env.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
        env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        const Run r = run(man, args, env);
        QVERIFY2(r.exitCode == 0, qPrintable(describe(man, args, r)));
        // groff's warnings come with the page, on its error output.
        QVERIFY2(!r.output.contains(QStringLiteral("warning")), qPrintable(r.output));
        QVERIFY2(r.output.contains(QStringLiteral("TESSARIN(6)")), qPrintable(r.output));
        QVERIFY2(r.output.contains(QStringLiteral("Tessarin " TESSARIN_VERSION)), qPrintable(r.output));
        // The files it names are those the game keeps.
        QVERIFY2(r.output.contains(QStringLiteral("$XDG_CONFIG_HOME/") + QString::fromLatin1(Settings::ProgramName) +
                                   QStringLiteral("/Tessarin Prefs.txt")),
                 qPrintable(r.output));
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
        // The entry that opens it; its Exec line ("tessarin %F") is checked above.
        r = run(xdgMime, byDefault, env);
        QVERIFY2(r.exitCode == 0 && r.output.trimmed() == QLatin1String("tessarin.desktop"),
                 qPrintable(describe(xdgMime, byDefault, r)));

        // The uninstall removes every installed file and the desktop forgets the type.
        const QStringList &uninstall = UninstallCmakesOwnList;
        r = run(tool(QStringLiteral("bash")), uninstall);
        QVERIFY2(r.exitCode == 0, qPrintable(describe(QStringLiteral("bash"), uninstall, r)));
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

    void cmakesOwnListOfAPrefixCutInTwoRemovesNothing_data() {
        QTest::addColumn<QString>("cut"); // what cmake's list cuts a path at
        QTest::addColumn<bool>("installs");
        QTest::addColumn<bool>("inDestdir"); // the cut is in DESTDIR, before the prefix
        QTest::newRow("a prefix with a semicolon is installed, and its list removes nothing")
            << QStringLiteral(";") << true << false;
        QTest::newRow("a prefix with a line end is not installed") << QStringLiteral("\n") << false << false;
        QTest::newRow("a DESTDIR with a line end is not installed, and the whole path is named")
            << QStringLiteral("\n") << false << true;
    }

    void cmakesOwnListOfAPrefixCutInTwoRemovesNothing() {
        QFETCH(QString, cut);
        QFETCH(bool, installs);
        QFETCH(bool, inDestdir);
        // cmake writes its list of a prefix "<t>/a;<t>/other" as lines "<t>/a" and
        // "<t>/other/bin/tessarin"...: read as it stands, it names another install's files, and a
        // file of the user's. A line end would cut it the same way.
        QTemporaryDir t;
        QVERIFY(t.isValid());
        const QString other = t.filePath(QStringLiteral("other"));
        const QStringList others = {other + QStringLiteral("/bin/tessarin"),
                                    other + QStringLiteral("/share/applications/tessarin.desktop"),
                                    t.filePath(QStringLiteral("a"))};
        for (const QString &file : others)
            QVERIFY(putOthersEntry(file));
        const QString prefix = t.filePath(QStringLiteral("a")) + cut + other;
        Run r = inDestdir ? install(other, t.filePath(QStringLiteral("a")) + cut) : install(prefix);
        QVERIFY2((r.exitCode == 0) == installs, qPrintable(describe(QStringLiteral("cmake --install"), {prefix}, r)));
        if (!installs) {
            QVERIFY2(r.output.contains(QLatin1String("line end")) && !QFileInfo::exists(prefix), qPrintable(r.output));
            // The path is named from its start, DESTDIR and all.
            QVERIFY2(r.output.contains(QChar('"') + t.filePath(QStringLiteral("a")) + cut), qPrintable(r.output));
        }
        const QStringList installed = entriesUnder(prefix);

        const QStringList &uninstall = UninstallCmakesOwnList;
        r = run(tool(QStringLiteral("bash")), uninstall);
        if (installs)
            QVERIFY2(r.exitCode == 1, qPrintable(describe(QStringLiteral("bash"), uninstall, r)));
        for (const QString &file : others)
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QCOMPARE(entriesUnder(prefix), installed);
    }

    void aPrefixWhoseInstallCouldNotBeUndoneIsRefused_data() {
        QTest::addColumn<QString>("prefixName"); // the prefix, in the test's temporary folder
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("groupMayWrite"); // the prefix is there, and its group may write in it
        QTest::newRow("a prefix holding a line end")
            << QStringLiteral("nl\nline") << QStringLiteral("line end") << false;
        // The list is named after the whole prefix: past the system's longest file name, it could
        // not be written.
        QTest::newRow("a prefix too long to name its list")
            << QString(240, QChar('p')) << QStringLiteral("cannot be written") << false;
        // As /usr/local with the staff group's rights (root:staff 2775): with root rights, the
        // uninstall would remove nothing from it.
        QTest::newRow("with root rights, a prefix that its group may write in")
            << QStringLiteral("prefix") << QStringLiteral("prefix may be written by others than root") << true;
    }

    void aPrefixWhoseInstallCouldNotBeUndoneIsRefused() {
        QFETCH(QString, prefixName);
        QFETCH(QString, said);
        QFETCH(bool, groupMayWrite);
        if (groupMayWrite && ::geteuid() != 0)
            QSKIP("only an install with root rights refuses a prefix that others may write in");
        QTemporaryDir t;
        QVERIFY(t.isValid());
        const QString home = t.filePath(QStringLiteral("home"));
        const QString prefix = t.filePath(prefixName);
        if (groupMayWrite) {
            QVERIFY(QDir().mkpath(prefix));
            QVERIFY(::chmod(QFile::encodeName(prefix).constData(), 02775) == 0);
        }
        const Run r = runScript(InstallScript, {}, playerEnvironment(home, prefix));
        const QString what = describe(InstallScript, {}, r);
        QVERIFY2(r.exitCode == 1 && r.output.contains(said) && !r.output.contains(QLatin1String("is installed")),
                 qPrintable(what));
        // Nothing is put in place, nor listed.
        QStringList made = QDir(t.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        made.removeAll(QStringLiteral("home"));
        if (groupMayWrite) {
            QCOMPARE(entriesUnder(prefix), QStringList());
            made.removeAll(prefixName);
        }
        QCOMPARE(made, QStringList());
        QVERIFY(listsIn(home).isEmpty());
    }

    void eachPrefixKeepsItsOwnListAndUninstallsOnItsOwn() {
        QTemporaryDir t;
        QVERIFY(t.isValid());
        const QString home = t.filePath(QStringLiteral("home"));
        const QStringList prefixes = {t.filePath(QStringLiteral("a")), t.filePath(QStringLiteral("b"))};
        for (const QString &prefix : prefixes) {
            const Run r = runScript(InstallScript, {}, playerEnvironment(home, prefix));
            QVERIFY2(r.exitCode == 0, qPrintable(describe(InstallScript, {prefix}, r)));
        }
        // cmake's own list, which a root-run install leaves owned by root, is not left in the
        // build folder.
        QVERIFY(!QFileInfo::exists(QStringLiteral(TESSARIN_BUILD_DIR "/install_manifest_tessarin.txt")));

        // One list per prefix, naming that prefix's files alone.
        QHash<QString, QStringList> listed; // prefix -> the files of its list
        const QDir lists(listsFolder(home));
        const QStringList names = lists.entryList(QDir::Files);
        QCOMPARE(names.size(), 2);
        for (const QString &name : names) {
            QFile f(lists.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
            const QStringList lines = QString::fromUtf8(f.readAll()).split(QChar('\n'), Qt::SkipEmptyParts);
            QVERIFY(!lines.isEmpty());
            const QString prefix = prefixes.value(lines.first().startsWith(prefixes[1] + QChar('/')) ? 1 : 0);
            for (const QString &line : lines) {
                QVERIFY2(line.startsWith(prefix + QChar('/')), qPrintable(name + QStringLiteral(": ") + line));
                QVERIFY2(QFileInfo::exists(line), qPrintable(line));
                if (!line.endsWith(QChar('/')))
                    listed[prefix] << line;
            }
        }
        for (const QString &prefix : prefixes)
            QVERIFY2(listed.value(prefix).contains(prefix + QStringLiteral("/bin/tessarin")), qPrintable(prefix));

        // The first goes, the second stays whole; then there is nothing left to uninstall there.
        const QStringList uninstall = {QStringLiteral("--uninstall")};
        Run r = runScript(InstallScript, uninstall, playerEnvironment(home, prefixes[0]));
        QVERIFY2(r.exitCode == 0, qPrintable(describe(InstallScript, uninstall, r)));
        for (const QString &file : listed.value(prefixes[0]))
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
        for (const QString &file : listed.value(prefixes[1]))
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        QCOMPARE(lists.entryList(QDir::Files).size(), 1);
        r = runScript(InstallScript, uninstall, playerEnvironment(home, prefixes[0]));
        QVERIFY2(r.exitCode == 1 && r.output.contains(QLatin1String("Nothing to uninstall")),
                 qPrintable(describe(InstallScript, uninstall, r)));

        r = runScript(InstallScript, uninstall, playerEnvironment(home, prefixes[1]));
        QVERIFY2(r.exitCode == 0, qPrintable(describe(InstallScript, uninstall, r)));
        for (const QString &file : listed.value(prefixes[1]))
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));
        // The script's own state folder goes with its last list.
        QVERIFY(!QFileInfo::exists(home + QStringLiteral("/.local/state/tessarin")));
    }

    void anUninstallLeavesNoFolderOfOursBehind_data() {
        QTest::addColumn<QStringList>("before");     // others' files, and folders ending with '/', before the install
        QTest::addColumn<QStringList>("afterwards"); // others' files put in place after the install
        QTest::addColumn<int>("installs");
        QTest::addColumn<QString>("prefixName");  // the prefix, in the test's temporary folder
        QTest::addColumn<QStringList>("removed"); // what the install put in place, removed by hand after it
        QTest::addColumn<bool>("stopsHalfWay");   // the last install fails once part of it is in place
        const QString plain = QStringLiteral("prefix");
        QTest::newRow("a first install into a new prefix leaves nothing behind")
            << QStringList() << QStringList() << 1 << plain << QStringList() << false;
        QTest::newRow("an update over an install leaves nothing behind either")
            << QStringList() << QStringList() << 2 << plain << QStringList() << false;
        QTest::newRow("an install into a prefix with accents in its name leaves nothing behind")
            << QStringList() << QStringList() << 1 << QStringLiteral("Jeux/préfixe") << QStringList() << false;
        QTest::newRow("the files and folders that were there stay, empty or not")
            << QStringList{QStringLiteral("bin/other"),
                           QStringLiteral("lib/"),
                           QStringLiteral("share/applications/other.desktop"),
                           QStringLiteral("share/icons/hicolor/48x48/apps/other.png"),
                           QStringLiteral("share/mime/packages/other.xml"),
                           QStringLiteral("share/metainfo/")}
            << QStringList() << 1 << plain << QStringList() << false;
        QTest::newRow("what others put in the install's folders stays")
            << QStringList()
            << QStringList{QStringLiteral("share/mime/packages/other.xml"),
                           QStringLiteral("share/icons/hicolor/48x48/apps/other.png"),
                           QStringLiteral("share/tessarin/notes.txt")}
            << 1 << plain << QStringList() << false;
        // A prefix's name is taken as it is, never as a pattern nor as a list of names.
        const QStringList mine = {QStringLiteral("bin/otherprog"), QStringLiteral("share/doc/mine/notes.txt"),
                                  QStringLiteral("share/tessarin-notes.txt"),
                                  QStringLiteral("share/applications/other.desktop"),
                                  QStringLiteral("share/icons/hicolor/48x48/apps/other.png")};
        QTest::newRow("a prefix named with brackets keeps the user's files in the install's folders")
            << QStringList() << mine << 1 << QStringLiteral("Jeux [2026]") << QStringList() << false;
        QTest::newRow("a prefix named with a semicolon is undone, the user's files kept")
            << QStringList() << mine << 1 << QStringLiteral("a;b") << QStringList() << false;
        QTest::newRow("a prefix named with wildcards, a dollar and an unbalanced bracket is undone")
            << QStringList() << mine << 1 << QStringLiteral("x*y?$HOME [z") << QStringList() << false;
        // A mime folder the install made holds the database built there, which goes, and maybe the
        // user's own files, which stay.
        QTest::newRow("the user's own files in the install's mime folder stay")
            << QStringList()
            << QStringList{QStringLiteral("share/mime/notes.txt"), QStringLiteral("share/mime/mine/keep.txt")} << 1
            << plain << QStringList() << false;
        QTest::newRow("a folder of the user's in the install's mime folder stays, with .xml files or none")
            << QStringList()
            << QStringList{QStringLiteral("share/mime/backup/notes.xml"), QStringLiteral("share/mime/empty/")} << 1
            << plain << QStringList() << false;
        // What is not there holds nothing to remove, with root rights too.
        QTest::newRow("a folder of the install's removed by hand does not hold the uninstall up")
            << QStringList() << QStringList() << 1 << plain << QStringList{QStringLiteral("share/metainfo")} << false;
        // A file of the user's where the install makes a folder: the program, its pictures and
        // sounds and the menu entry are in place by then.
        QTest::newRow("an install that stops half way is undone")
            << QStringList{QStringLiteral("share/icons/hicolor/48x48")} << QStringList() << 1 << plain << QStringList()
            << true;
        // It stops before the saved-game type and the description: the user's files at their paths
        // were never written by it.
        QTest::newRow("an install that stops half way takes back only what it wrote")
            << QStringList{QStringLiteral("share/icons/hicolor/48x48"),
                           QStringLiteral("share/metainfo/org.example.tessarin.metainfo.xml"),
                           QStringLiteral("share/mime/packages/tessarin.xml")}
            << QStringList() << 1 << plain << QStringList() << true;
    }

    void anUninstallLeavesNoFolderOfOursBehind() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, afterwards);
        QFETCH(int, installs);
        QFETCH(QString, prefixName);
        QFETCH(QStringList, removed);
        QFETCH(bool, stopsHalfWay);
        QTemporaryDir t;
        QVERIFY(t.isValid());
        const QString home = t.filePath(QStringLiteral("home"));
        const QString prefix = t.filePath(prefixName);
        const QDir p(prefix);
        for (const QString &entry : before)
            QVERIFY(putOthersEntry(p.filePath(entry)));
        for (int i = 0; i < installs; ++i) {
            const Run r = runScript(InstallScript, {}, playerEnvironment(home, prefix));
            if (stopsHalfWay && i == installs - 1)
                QVERIFY2(r.exitCode == 1 && !r.output.contains(QLatin1String("is installed")) &&
                             p.exists(QStringLiteral("bin/tessarin")),
                         qPrintable(describe(InstallScript, {}, r)));
            else
                QVERIFY2(r.exitCode == 0, qPrintable(describe(InstallScript, {}, r)));
        }
        for (const QString &entry : afterwards)
            QVERIFY(putOthersEntry(p.filePath(entry)));
        for (const QString &entry : removed)
            QVERIFY(p.exists(entry) && QDir(p.filePath(entry)).removeRecursively());

        const QStringList uninstall = {QStringLiteral("--uninstall")};
        const Run r = runScript(InstallScript, uninstall, playerEnvironment(home, prefix));
        QVERIFY2(r.exitCode == 0, qPrintable(describe(InstallScript, uninstall, r)));
        QVERIFY(!QFileInfo::exists(listsFolder(home)));

        // What stays: others' files and folders with the folders that hold them, and in those
        // folders the desktop's caches, which list others' files.
        QSet<QString> kept;
        for (QString entry : before + afterwards) {
            if (entry.endsWith(QChar('/')))
                entry.chop(1);
            for (; !entry.isEmpty() && entry != QLatin1String("."); entry = QFileInfo(entry).path())
                kept.insert(entry);
        }
        for (const QString &entry : kept)
            QVERIFY2(p.exists(entry), qPrintable(entry));
        const QStringList left = entriesUnder(prefix);
        for (const QString &entry : left) {
            const QString folder = QFileInfo(entry).path();
            const bool cache = (QFileInfo(entry).fileName() == QLatin1String("mimeinfo.cache") ||
                                QFileInfo(entry).fileName() == QLatin1String("icon-theme.cache")) &&
                               kept.contains(folder);
            const bool mimeCache = entry.startsWith(QLatin1String("share/mime/")) &&
                                   !entry.startsWith(QLatin1String("share/mime/packages")) &&
                                   kept.contains(QStringLiteral("share/mime"));
            QVERIFY2(kept.contains(entry) || cache || mimeCache, qPrintable(entry + QStringLiteral(" is left")));
        }
        // The caches left, refreshed, forget the game.
        for (const char *cache : {"share/mime/globs2", "share/applications/mimeinfo.cache"}) {
            QFile f(p.filePath(QString::fromLatin1(cache)));
            if (f.open(QIODevice::ReadOnly))
                QVERIFY2(!f.readAll().contains("tessarin"), cache);
        }
    }

    void anUninstallRemovesNothingOutsideItsPrefix() {
        QTemporaryDir t;
        QVERIFY(t.isValid());
        // A copy of the script: the uninstall runs in its folder, where a relative line leads.
        const QString repo = t.filePath(QStringLiteral("repo"));
        const QString script = copyOfInstallScript(repo);
        QVERIFY(!script.isEmpty());
        const QString home = t.filePath(QStringLiteral("home"));
        const QString prefix = t.filePath(QStringLiteral("prefix"));
        const QProcessEnvironment env = playerEnvironment(home, prefix);
        Run r = runScript(script, {}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(describe(script, {}, r)));
        QCOMPARE(listsIn(home).size(), 1);
        QFile list(listsIn(home).constFirst());
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QStringList installed = QString::fromUtf8(list.readAll()).split(QChar('\n'), Qt::SkipEmptyParts);
        list.close();

        // The list is the user's, who may add to it what a root uninstall must never remove.
        const QStringList others = {t.filePath(QStringLiteral("elsewhere.txt")),
                                    t.filePath(QStringLiteral("climbed.txt")),
                                    QDir(repo).filePath(QStringLiteral("relative.txt"))};
        const QStringList tampered = {others[0], prefix + QStringLiteral("/share/../../climbed.txt"),
                                      QStringLiteral("relative.txt")};
        for (const QString &file : others)
            QVERIFY(putOthersEntry(file));
        QVERIFY(list.open(QIODevice::Append));
        QVERIFY(list.write(tampered.join(QChar('\n')).toUtf8() + '\n') > 0);
        list.close();

        const QStringList uninstall = {QStringLiteral("--uninstall")};
        r = runScript(script, uninstall, env);
        const QString what = describe(script, uninstall, r);
        QVERIFY2(r.exitCode == 1 && !r.output.contains(QLatin1String("is uninstalled")), qPrintable(what));
        for (const QString &line : tampered)
            QVERIFY2(r.output.contains(line), qPrintable(line + QStringLiteral(" not named by ") + what));
        for (const QString &file : others)
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
        // What the install put in place went; the list stays with what did not.
        for (const QString &line : installed)
            QVERIFY2(line.endsWith(QChar('/')) || !QFileInfo::exists(line), qPrintable(line));
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QStringList left = QString::fromUtf8(list.readAll()).split(QChar('\n'), Qt::SkipEmptyParts);
        for (const QString &line : tampered)
            QVERIFY2(left.contains(line), qPrintable(line));
    }

    void aRootUninstallFollowsOnlyAListThatRootAloneCouldChange_data() {
        QTest::addColumn<int>("levelsUp");        // what another user gets: the list (0), a folder above it
        QTest::addColumn<bool>("othersMayWrite"); // it is made writable by others, else the user nobody's
        QTest::newRow("a list that the user took over removes nothing") << 0 << false;
        QTest::newRow("a list that others may write removes nothing") << 0 << true;
        QTest::newRow("a list in a folder of the user's removes nothing") << 1 << false;
        QTest::newRow("a list in the user's home removes nothing") << 5 << false;
    }

    void aRootUninstallFollowsOnlyAListThatRootAloneCouldChange() {
        QFETCH(int, levelsUp);
        QFETCH(bool, othersMayWrite);
        if (::geteuid() != 0)
            QSKIP("only an install with root rights keeps its list where root alone writes, and only root hands "
                  "that list to another user");
        QTemporaryDir t;
        QVERIFY(t.isValid());
        const QString home = t.filePath(QStringLiteral("home"));
        const QString prefix = t.filePath(QStringLiteral("prefix"));
        const QProcessEnvironment env = playerEnvironment(home, prefix);
        Run r = runScript(InstallScript, {}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(describe(InstallScript, {}, r)));
        QCOMPARE(listsIn(home).size(), 1);
        const QString list = listsIn(home).constFirst();
        // Five levels up from the list is the home itself.
        QCOMPARE(QDir(home).relativeFilePath(list).count(QChar('/')), 4);

        // A file of root's in the prefix that the install never made, named in the list as one
        // who may change the list could.
        const QString rootprog = prefix + QStringLiteral("/bin/rootprog");
        QVERIFY(putOthersEntry(rootprog));
        QFile f(list);
        QVERIFY(f.open(QIODevice::Append));
        QVERIFY(f.write(rootprog.toUtf8() + '\n') > 0);
        f.close();
        QString loosened = list;
        for (int i = 0; i < levelsUp; ++i)
            loosened = QFileInfo(loosened).path();
        QVERIFY(loosen(loosened, othersMayWrite));
        const QStringList before = entriesUnder(prefix);

        const QStringList uninstall = {QStringLiteral("--uninstall")};
        r = runScript(InstallScript, uninstall, env);
        const QString what = describe(InstallScript, uninstall, r);
        QVERIFY2(r.exitCode == 1 && r.output.contains(list) && !r.output.contains(QLatin1String("is uninstalled")),
                 qPrintable(what));
        // Nothing at all is removed, and the list stays.
        QCOMPARE(entriesUnder(prefix), before);
        QVERIFY(QFileInfo::exists(list));
    }

    void aRootUninstallRemovesNothingThroughAFolderOthersMayWriteIn_data() {
        QTest::addColumn<QString>("opened");      // the folder another may write in, in the test's folder
        QTest::addColumn<bool>("othersMayWrite"); // its group may write in it, else it is the user nobody's
        QTest::addColumn<QString>("said");        // after the folder's path
        QTest::addColumn<bool>("closedAgain");    // its group's rights are then taken back, and the uninstall run again
        QTest::newRow("a folder of the prefix that its group may write in")
            << QStringLiteral("games/prefix/share/icons") << true << QStringLiteral(": may be written by others")
            << false;
        QTest::newRow("a folder above the prefix that another user has")
            << QStringLiteral("games") << false << QStringLiteral(" belongs to ") << false;
        QTest::newRow("a folder of the prefix that its group may write in, and then not, is undone in two runs")
            << QStringLiteral("games/prefix/share/icons") << true << QStringLiteral(": may be written by others")
            << true;
        // The refresh of the MIME database writes there, before the database goes.
        QTest::newRow("the saved-game type's folder in the mime folder, that its group may write in")
            << QStringLiteral("games/prefix/share/mime/application") << true
            << QStringLiteral(": may be written by others") << true;
    }

    void aRootUninstallRemovesNothingThroughAFolderOthersMayWriteIn() {
        QFETCH(QString, opened);
        QFETCH(bool, othersMayWrite);
        QFETCH(QString, said);
        QFETCH(bool, closedAgain);
        if (::geteuid() != 0)
            QSKIP("only an uninstall with root rights keeps out of the folders others may write in");
        QTemporaryDir t;
        QVERIFY(t.isValid());
        const QString home = t.filePath(QStringLiteral("home"));
        const QString prefix = t.filePath(QStringLiteral("games/prefix"));
        const QProcessEnvironment env = playerEnvironment(home, prefix);
        Run r = runScript(InstallScript, {}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(describe(InstallScript, {}, r)));
        opened = t.filePath(opened);
        if (othersMayWrite)
            QVERIFY(QFile::setPermissions(opened, QFileInfo(opened).permissions() | QFile::WriteGroup));
        else
            QVERIFY(loosen(opened, false));
        const QStringList below = entriesUnder(opened);
        QVERIFY(below.contains(QStringLiteral("prefix/bin/tessarin")) ||
                below.contains(QStringLiteral("hicolor/48x48/apps/tessarin.png")) ||
                below.contains(QStringLiteral("x-tessarin.xml")));

        const QStringList uninstall = {QStringLiteral("--uninstall")};
        r = runScript(InstallScript, uninstall, env);
        const QString what = describe(InstallScript, uninstall, r);
        QVERIFY2(r.exitCode == 1 && r.output.contains(opened + said) &&
                     !r.output.contains(QLatin1String("is uninstalled")),
                 qPrintable(what));
        QCOMPARE(entriesUnder(opened), below);
        QCOMPARE(listsIn(home).size(), 1);
        // What lies elsewhere in the prefix, reached through folders of root's alone, goes.
        if (othersMayWrite)
            QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/bin/tessarin")));

        // Once the folder is root's alone again, the rest goes, though much of the list is gone.
        if (closedAgain) {
            QVERIFY(QFile::setPermissions(opened, QFileInfo(opened).permissions() & ~QFile::WriteGroup));
            r = runScript(InstallScript, uninstall, env);
            QVERIFY2(r.exitCode == 0 && !r.output.contains(QLatin1String("failed")),
                     qPrintable(describe(InstallScript, uninstall, r)));
            QCOMPARE(entriesUnder(prefix), QStringList());
            QVERIFY(listsIn(home).isEmpty());
        }
    }

    void anInstallWithRootRightsChecksItsListsPlaceOnceMade() {
        if (::geteuid() != 0)
            QSKIP("only an install with root rights keeps its list where root alone writes");
        // Root's home in a folder where anyone may add their own (as /tmp): the list's folders are
        // not there when the install begins, and another user makes them while it stages.
        QTemporaryDir t;
        QVERIFY(t.isValid());
        const QString shared = t.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(::chmod(QFile::encodeName(shared).constData(), 01777) == 0);
        const QString home = shared + QStringLiteral("/home");
        const QString prefix = t.filePath(QStringLiteral("prefix"));
        QProcessEnvironment env = playerEnvironment(home, prefix);
        const QString cmake = QStringLiteral("if [ -n \"$DESTDIR\" ]; then mkdir -p \"%1\" && chown -R 65534:65534 "
                                             "\"%2\"; fi\nexec \"%3\" \"$@\"")
                                  .arg(listsFolder(home), home, QStringLiteral(TESSARIN_CMAKE_COMMAND));
        env.insert(QStringLiteral("PATH"), pathWithout(t.filePath(QStringLiteral("bin")), {},
                                                       {{QStringLiteral("cmake"), cmake}}));

        const Run r = runScript(InstallScript, {}, env);
        const QString what = describe(InstallScript, {}, r);
        QVERIFY2(r.exitCode == 1 && r.output.contains(listsFolder(home)) &&
                     !r.output.contains(QLatin1String("is installed")),
                 qPrintable(what));
        QVERIFY2(QFileInfo(listsFolder(home)).ownerId() == 65534, "the other user's folders were never made");
        QVERIFY(!QFileInfo::exists(prefix));
        QVERIFY(listsIn(home).isEmpty());
    }

    void anInstallWithRootRightsKeepsItsListWhereRootAloneWrites_data() {
        QTest::addColumn<QString>("loosened");    // under the home; empty: the list of an earlier install
        QTest::addColumn<bool>("othersMayWrite"); // it is made writable by others, else the user nobody's
        QTest::newRow("an install into a home of another user's is refused") << QStringLiteral(".") << false;
        QTest::newRow("an install whose state folder others may write is refused")
            << QStringLiteral(".local/state") << true;
        QTest::newRow("an update whose list others may write is refused") << QString() << true;
    }

    void anInstallWithRootRightsKeepsItsListWhereRootAloneWrites() {
        QFETCH(QString, loosened);
        QFETCH(bool, othersMayWrite);
        if (::geteuid() != 0)
            QSKIP("only an install with root rights keeps its list where root alone writes");
        QTemporaryDir t;
        QVERIFY(t.isValid());
        const QString home = t.filePath(QStringLiteral("home"));
        const QString prefix = t.filePath(QStringLiteral("prefix"));
        const QProcessEnvironment env = playerEnvironment(home, prefix);
        if (loosened.isEmpty()) {
            const Run r = runScript(InstallScript, {}, env);
            QVERIFY2(r.exitCode == 0, qPrintable(describe(InstallScript, {}, r)));
            QCOMPARE(listsIn(home).size(), 1);
            loosened = listsIn(home).constFirst();
        } else {
            loosened = QDir::cleanPath(QDir(home).filePath(loosened));
            QVERIFY(QDir().mkpath(loosened));
        }
        QVERIFY(loosen(loosened, othersMayWrite));
        const QStringList before = entriesUnder(t.path());

        const Run r = runScript(InstallScript, {}, env);
        const QString what = describe(InstallScript, {}, r);
        QVERIFY2(r.exitCode == 1 && r.output.contains(listsFolder(home)) &&
                     !r.output.contains(QLatin1String("is installed")),
                 qPrintable(what));
        QCOMPARE(entriesUnder(t.path()), before);
    }

    void aLinkedFolderInThePrefixIsNeverFollowed_data() {
        QTest::addColumn<QString>("linked");       // the prefix's folder that is a link to a folder elsewhere
        QTest::addColumn<bool>("installedBefore"); // the link then leads to that folder as installed, if it was
        const QString data = QStringLiteral("share/tessarin"), menu = QStringLiteral("share/applications");
        // The refresh of the MIME database deletes the .xml files of a media type's folder.
        const QString mediaType = QStringLiteral("share/mime/text");
        QTest::newRow("an install writes nothing through a linked data folder") << data << false;
        QTest::newRow("an install writes nothing through a linked menu folder") << menu << false;
        QTest::newRow("an install writes nothing through a link in the mime folder") << mediaType << false;
        QTest::newRow("an uninstall removes nothing through a linked data folder") << data << true;
        QTest::newRow("an uninstall removes nothing through a linked menu folder") << menu << true;
        QTest::newRow("an uninstall removes nothing through a link in the mime folder") << mediaType << true;
    }

    void aLinkedFolderInThePrefixIsNeverFollowed() {
        QFETCH(QString, linked);
        QFETCH(bool, installedBefore);
        QTemporaryDir t;
        QVERIFY(t.isValid());
        const QString home = t.filePath(QStringLiteral("home"));
        const QString prefix = t.filePath(QStringLiteral("prefix"));
        const QString elsewhere = t.filePath(QStringLiteral("elsewhere"));
        const QString link = QDir(prefix).filePath(linked);
        const QProcessEnvironment env = playerEnvironment(home, prefix);
        if (installedBefore) {
            const Run r = runScript(InstallScript, {}, env);
            QVERIFY2(r.exitCode == 0, qPrintable(describe(InstallScript, {}, r)));
        }
        if (installedBefore && QFileInfo::exists(link)) {
            QVERIFY(QDir().rename(link, elsewhere));
        } else {
            QVERIFY(putOthersEntry(elsewhere + QStringLiteral("/notes.xml")));
            QVERIFY(QDir().mkpath(QFileInfo(link).path()));
        }
        QVERIFY(QFile::link(elsewhere, link));
        const QStringList inPrefix = entriesUnder(prefix), inElsewhere = entriesUnder(elsewhere);

        const QStringList arguments = installedBefore ? QStringList{QStringLiteral("--uninstall")} : QStringList();
        const Run r = runScript(InstallScript, arguments, env);
        const QString what = describe(InstallScript, arguments, r);
        QVERIFY2(r.exitCode == 1 && r.output.contains(link), qPrintable(what));
        QCOMPARE(entriesUnder(elsewhere), inElsewhere);
        if (installedBefore) {
            // The rest goes, and the list stays.
            QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/bin/tessarin")));
            QCOMPARE(QDir(listsFolder(home)).entryList(QDir::Files).size(), 1);
        } else {
            // Nothing at all is installed, nor listed.
            QCOMPARE(entriesUnder(prefix), inPrefix);
            QVERIFY(!QFileInfo::exists(listsFolder(home)));
        }
    }

    void withoutSudoTheScriptSaysWhatToRunInstead_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("installedBefore"); // into the prefix, which is then made read-only
        QTest::addColumn<bool>("packagesMissing");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("an install into a folder not the player's stops before building")
            << QStringList() << false << false
            << QStringList{QStringLiteral("needs root rights, and sudo is not installed"),
                           QStringLiteral("Run this script as root"), QStringLiteral("PREFIX=~/.local")};
        QTest::newRow("an uninstall from a folder not the player's leaves the install whole")
            << QStringList{QStringLiteral("--uninstall")} << true << false
            << QStringList{QStringLiteral("needs root rights, and sudo is not installed"),
                           QStringLiteral("Run this script as root")};
        QTest::newRow("missing Debian packages are named with the command to run as root")
            << QStringList() << false << true
            << QStringList{QStringLiteral("sudo is not installed"), QStringLiteral("apt-get install "),
                           QStringLiteral("as root")};
    }

    void withoutSudoTheScriptSaysWhatToRunInstead() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, installedBefore);
        QFETCH(bool, packagesMissing);
        QFETCH(QStringList, said);
        // Root may write in any folder, and installs packages with no sudo: there the script runs
        // as the user nobody, for whom a folder of root's is not writable.
        const bool asNobody = ::geteuid() == 0;
        if (asNobody && tool(QStringLiteral("setpriv")).isEmpty())
            QSKIP("running as root, and setpriv (Debian package util-linux) is not installed to run the script as "
                  "another user");
        QTemporaryDir t;
        QVERIFY(t.isValid());
        const QFile::Permissions open = ReadOnlyFolder | QFile::WriteOwner;
        QVERIFY(QFile::setPermissions(t.path(), open));
        // A copy of the script with what it reads, where the user nobody may read it.
        const QString repo = t.filePath(QStringLiteral("repo"));
        const QString script = copyOfInstallScript(repo);
        QVERIFY(!script.isEmpty());
        if (asNobody &&
            runScript(QStringLiteral("-c"), {QStringLiteral("test -r ") + script}, baseEnvironment(), true).exitCode !=
                0)
            QSKIP("running as root, and the temporary folder is out of the user nobody's reach (TMPDIR)");

        const QString home = t.filePath(QStringLiteral("home"));
        // Packages missing: a prefix that anyone may write in; otherwise one the player may not.
        const QString folder = t.filePath(QStringLiteral("folder"));
        const QString prefix = folder + QStringLiteral("/prefix");
        QVERIFY(QDir().mkpath(folder));
        QProcessEnvironment env = playerEnvironment(home, prefix);
        if (installedBefore) {
            const Run r = runScript(InstallScript, {}, env);
            QVERIFY2(r.exitCode == 0, qPrintable(describe(InstallScript, {}, r)));
        }
        if (packagesMissing) {
            QVERIFY(QFile::setPermissions(folder,
                                          ReadOnlyFolder | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
            env.remove(QStringLiteral("INSTALL_FROM"));
        } else {
            QVERIFY(QFile::setPermissions(installedBefore ? prefix : folder, ReadOnlyFolder));
        }
        QHash<QString, QString> stubs;
        if (packagesMissing)
            stubs.insert(QStringLiteral("dpkg-query"), QStringLiteral("exit 1")); // knows no package
        env.insert(QStringLiteral("PATH"),
                   pathWithout(t.filePath(QStringLiteral("bin")), {QStringLiteral("sudo")}, stubs));
        const QStringList before = entriesUnder(folder);

        const Run r = runScript(script, arguments, env, asNobody);
        QVERIFY(QFile::setPermissions(folder, open));
        if (installedBefore)
            QVERIFY(QFile::setPermissions(prefix, open));
        const QString what = describe(script, arguments, r);
        QVERIFY2(r.exitCode == 1, qPrintable(what));
        QVERIFY2(!r.output.contains(QLatin1String("command not found")), qPrintable(what));
        for (const QString &text : said)
            QVERIFY2(r.output.contains(text), qPrintable(text + QStringLiteral(" not said by ") + what));
        // Nothing was built, installed or removed.
        QCOMPARE(entriesUnder(folder), before);
        QVERIFY(!QFileInfo::exists(repo + QStringLiteral("/build-release")));
        if (installedBefore)
            QCOMPARE(QDir(listsFolder(home)).entryList(QDir::Files).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestDesktopInstall)
#include "test_desktop_install.moc"
