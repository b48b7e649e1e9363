/*
 * Runs TextFile::writeAtomically and TextFile::readAll against real files, links, FIFOs, sockets
 * and devices, and judges them by the return value and by what is on disk afterwards. Each test
 * works in its own QTemporaryDir, so one case leaves nothing behind for the next. The two _data
 * functions feed a table of kinds to the test of the same name, which sets up an object of that
 * kind, makes a single call and compares the outcome with the expected flag.
 */
#include "storage/TextFile.h"
#include "support/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// Whole-file writes and reads on the real file system: what a write leaves beside its target,
// which files it replaces, and which files a read takes at all.
namespace {

// A failed mkfifo aborts the run: with nothing at the path, the write test would quietly turn into
// its missing-file case, where the write succeeds.
QString fifoAt(const QString &path) {
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        qFatal("cannot make a FIFO");
    return path;
}

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT
private slots:
    void aWriteRemovesOnlyItsOwnStaleTemporaries() {
        QTemporaryDir dir;
        const QString target = QStringLiteral("Tessarin Prefs.txt");
        // What a write killed half-way leaves, and names that only look alike.
        const QStringList stale{target + ".tessarin-tmp-Ab3dE9", target + ".tessarin-tmp-000000"};
        // The names miss the pattern in turn by five characters after the last dash, by seven, by
        // an underscore among six, by having no temporary tag (the next two), and by carrying the
        // right tag behind another file's name.
        const QStringList kept{target + ".tessarin-tmp-Ab3dE",
                               target + ".tessarin-tmp-Ab3dE9x",
                               target + ".tessarin-tmp-Ab3d_9",
                               target + ".backup",
                               target + ".Ab3dE9",
                               "partie.tessarin.tessarin-tmp-Ab3dE9"};
        for (const QString &name : stale + kept)
            writeTemp(dir.path(), name, "Date Launch :@: ");
        // A folder and a link under a temporary name are not files of ours either.
        const QString folder = target + ".tessarin-tmp-Fold3r";
        // The link leads to a regular file that exists, so a clean-up that followed links would
        // take it for one of its own files.
        const QString link = target + ".tessarin-tmp-L1nk00";
        QVERIFY(QDir(dir.path()).mkdir(folder));
        QVERIFY(QFile::link(dir.filePath(kept.first()), dir.filePath(link)));

        QVERIFY(TextFile::writeAtomically(dir.filePath(target), "new\r\n"));
        // The two stale names are missing here and the target is new. The sort matches the
        // QDir::Name order of the listing, since the lists are compared element by element.
        QStringList expected = kept + QStringList{folder, link, target};
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
                 expected);
        QCOMPARE(fileBytes(dir.filePath(target)), QByteArray("new\r\n"));
    }

    void onlyARegularFileIsReplaced_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("written");
        QTest::newRow("a regular file is replaced") << "file" << true;
        QTest::newRow("a missing file is created") << "none" << true;
        QTest::newRow("a FIFO stays a FIFO and nothing waits for a reader") << "fifo" << false;
        QTest::newRow("a folder stays a folder") << "folder" << false;
    }
    // The kind "none" has no branch below, so the path stays missing and the write has to create
    // it.
    void onlyARegularFileIsReplaced() {
        QFETCH(QString, what);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath("partie.tessarin");
        if (what == "file")
            writeTemp(dir.path(), "partie.tessarin", "old");
        else if (what == "fifo")
            fifoAt(path);
        else if (what == "folder")
            QVERIFY(QDir().mkdir(path));

        QCOMPARE(TextFile::writeAtomically(path, "new"), written);
        // QFileInfo has no query for a FIFO, so it is recognised as something that exists and is
        // neither file nor folder. The listing below needs QDir::System, without which entryList
        // leaves a FIFO out.
        if (written)
            QCOMPARE(fileBytes(path), QByteArray("new"));
        else if (what == "fifo")
            QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile() && !QFileInfo(path).isDir());
        else
            QVERIFY(QFileInfo(path).isDir());
        // Nothing is left beside the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"partie.tessarin"});
    }

    void aRewrittenFileKeepsItsModeAndALinkStaysALink() {
        QTemporaryDir dir;
        const QString real = writeTemp(dir.path(), "vraie.tessarin", "old");
        QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
        const QString link = dir.filePath("lien.tessarin");
        QVERIFY(QFile::link(real, link));

        // Renaming a new file onto the link's path would replace the link and leave the old bytes
        // in the real file, so both are checked after the write.
        QVERIFY(TextFile::writeAtomically(link, "new"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(fileBytes(real), QByteArray("new"));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(real).constData(), &status), 0);
        // The mask drops the file-type bits that st_mode also carries and leaves the permission
        // bits.
        QCOMPARE(status.st_mode & 0777, 0600u);
    }

    void onlyARegularFileIsRead_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("read");
        QTest::newRow("a regular file") << "file" << true;
        QTest::newRow("a link to a regular file") << "link" << true;
        QTest::newRow("a FIFO, at once and without a writer") << "fifo" << false;
        QTest::newRow("a device") << "device" << false;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a socket") << "socket" << false;
        QTest::newRow("a file over the size allowed") << "large" << false;
    }
    void onlyARegularFileIsRead() {
        QFETCH(QString, what);
        QFETCH(bool, read);
        QTemporaryDir dir;
        QString path = dir.filePath("partie.tessarin");
        // Declared outside the branches so that it still listens during the read: a QLocalServer
        // removes its socket file when it closes.
        QLocalServer server;
        if (what == "file")
            writeTemp(dir.path(), "partie.tessarin", "content");
        else if (what == "link")
            QVERIFY(QFile::link(writeTemp(dir.path(), "vraie", "content"), path));
        else if (what == "fifo")
            fifoAt(path);
        else if (what == "device")
            path = QStringLiteral("/dev/zero");
        else if (what == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (what == "socket")
            QVERIFY(server.listen(path));
        else if (what == "large")
            writeTemp(dir.path(), "partie.tessarin", QByteArray(101, 'x'));

        // The limit is 100 bytes: the 7 bytes of "content" fit, while the large file holds 101,
        // one too many. /dev/zero has no end of file, so a read that waited for one would not
        // return.
        const std::optional<QByteArray> bytes = TextFile::readAll(path, 100);
        QCOMPARE(bytes.has_value(), read);
        if (read)
            QCOMPARE(*bytes, QByteArray("content"));
    }
};

QTEST_MAIN(TestTextFile)
#include "test_textfile.moc"
