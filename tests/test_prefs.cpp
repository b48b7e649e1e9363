/*
 * Runs the preferences reader PrefsLire and writer PrefsEcrire against the App object and main
 * window of a GameFixture, whose fake sound, dialogs, clock and screen record what the user would
 * hear and see. The tests write a file, often a damaged copy of the golden bytes, call the reader
 * or writer, then check the return value, the restored fields and the report. The boolean argument
 * tells a preferences file from a saved game, which changes the number of beeps and, for reads,
 * whether a box is shown. The pick-area list CoordPionsPioch is state shared by reads and board
 * set-up: a read fills it and Initialisation empties it, so tests that read or write repeatedly
 * run Initialisation in between.
 */
#include "storage_golden.h"
#include "support/DiskFaults.h"
#include "support/GameFixture.h"

#include "app/Localisation.h"
#include "rules/GameFile.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <optional>
#include <sys/stat.h>

// The preferences reader and writer on the live program: what they restore into the main window
// and the application object, and how each kind of file reports a failure.
namespace {

// Returns the text after the first "key :@: " of a CRLF-separated file. The separator is 5
// characters long, so for "Nb Trous :@: 4" the value starts at 8 + 5 = 13 and is "4".
QString entry(const QByteArray &file, const QString &key) {
    for (const QString &line : QString::fromUtf8(file).split(QStringLiteral("\r\n")))
        if (line.startsWith(key + QStringLiteral(" :@: ")))
            return line.mid(key.size() + 5);
    // Differs from an empty value, so a test can tell an entry written with nothing after it from
    // one that is not there at all.
    return QStringLiteral("<missing>");
}

// The default colour table: each of the 12 colours stands at its own index.
const std::array<qint16, 12> identity{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

} // namespace

// QtTest runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. Every test builds its own GameFixture, and sets any App or
// window field it later relies on.
class TestPrefs : public QObject {
    Q_OBJECT
private slots:
    // Every setting is first moved away from its default, so a reader that left one alone would be
    // caught: the volume goes from 33 to 80, the holes from 6 to 4, the colours from 12 to 6.
    void aMissingPreferencesFileGivesTheDefaultsSilently() {
        GameFixture fx;
        App &app = App::instance();
        WinMain &w = fx.w();
        app.VolSon = 33;
        w.NbTrous = 6;
        w.NbCouleurs = 12;
        w.NoTypPawn = 3;
        w.Sfx = false;
        w.CoulPions = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
        w.CoordPionsPioch = QStringList{"1,230,40"};
        w.setGeometry(5, 40, w.width(), w.height());
        fx.tp.sound->clear();

        // The path is valid but nothing is there. For preferences this returns false without a
        // sound or a box, unlike a null file, which the next test expects to give three beeps.
        QVERIFY(!app.PrefsLire(FolderItem::fromPath(fx.tp.tempDir() + "/none.txt"), true, fx.w()));
        QCOMPARE(fx.tp.sound->beeps, 0);
        QVERIFY(fx.tp.dialogs->shown.empty());
        QCOMPARE(app.VolSon, qint16(80));
        QCOMPARE(w.NbTrous, qint16(4));
        QCOMPARE(w.NbCouleurs, qint16(6));
        QCOMPARE(w.NoTypPawn, qint16(1));
        QVERIFY(w.Sfx);
        QCOMPARE(w.CoulPions, identity);
        // The pick-area list is not among the defaults: it keeps what it held before the call.
        QCOMPARE(w.CoordPionsPioch, QStringList{"1,230,40"});
        // Centred on the 1920 x 1080 screen of the fake desktop.
        QCOMPARE(w.geometry().x(), (1920 - w.geometry().width()) / 2);
        QCOMPARE(w.geometry().y(), (1080 - w.geometry().height()) / 2);
    }

    // The kind of file decides the report, whatever the cause of the failure: preferences give
    // three beeps and no box, a saved game gives one beep and a box.
    void unreadableFilesAreReportedByKind_data() {
        QTest::addColumn<QString>("what"); // the file handed to the reader
        QTest::addColumn<bool>("preferences");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("box");
        QTest::newRow("an empty preferences file gives three beeps and no message") << "empty" << true << 3 << false;
        QTest::newRow("an empty saved game gives one beep and the read error") << "empty" << false << 1 << true;
        // This value matches no branch of the test, so the reader receives a null file.
        QTest::newRow("no file at all fails like an unreadable one") << "none" << true << 3 << false;
        QTest::newRow("a folder in place of a saved game cannot be read") << "folder" << false << 1 << true;
        // The file is the golden game followed by MaxFileBytes of filler, so it exceeds the limit
        // although its start is well formed.
        QTest::newRow("a saved game over 1 MiB is refused") << "huge" << false << 1 << true;
        // Opening a FIFO to read normally waits for a writer, and none comes here, so a reader
        // that simply opened it would hang at start-up.
        QTest::newRow("a FIFO in place of the preferences file is refused at once") << "fifo" << true << 3 << false;
        QTest::newRow("a saved game whose rows are marked False fails") << "marked False" << false << 1 << true;
        QTest::newRow("a saved game that is not there gives the read error") << "missing" << false << 1 << true;
        // The golden file's hole count is changed from 4 to 6 while its rows stay as they were, so
        // each line can be read alone but they disagree with one another.
        QTest::newRow("a saved game whose rows do not fit its board gives the read error")
            << "contradictory" << false << 1 << true;
        QTest::newRow("a preferences file whose rows do not fit its board is unreadable")
            << "contradictory" << true << 3 << false;
    }
    void unreadableFilesAreReportedByKind() {
        QFETCH(QString, what);
        QFETCH(bool, preferences);
        QFETCH(int, beeps);
        QFETCH(bool, box);
        GameFixture fx;
        const QString dir = fx.tp.tempDir();
        FolderItemRef file;
        if (what == "empty")
            file = FolderItem::fromPath(writeTemp(dir, "empty.tessarin", QByteArray()));
        else if (what == "folder")
            file = FolderItem::fromPath(dir);
        else if (what == "fifo" && ::mkfifo(QFile::encodeName(dir + "/Tessarin Prefs.txt").constData(), 0600) == 0)
            file = FolderItem::fromPath(dir + "/Tessarin Prefs.txt");
        else if (what == "huge")
            file = FolderItem::fromPath(
                writeTemp(dir, "huge.tessarin", goldenBytes() + QByteArray(GameFile::MaxFileBytes, 'x')));
        else if (what == "missing")
            file = FolderItem::fromPath(dir + "/disparue.tessarin");
        else if (what == "contradictory")
            file = FolderItem::fromPath(
                writeTemp(dir, "six.tessarin", goldenBytes().replace("Nb Trous :@: 4", "Nb Trous :@: 6")));
        else if (what == "marked False")
            file = FolderItem::fromPath(writeTemp(
                dir, "false.tessarin", goldenBytes().replace("Positions Pions :@: True", "Positions Pions :@: False")));
        WinMain &w = fx.w();
        fx.tp.sound->clear();
        // Clears what the fixture's set-up may have recorded, so that the counts below belong to
        // the read alone.
        fx.tp.clock->pauses.clear();
        if (box)
            fx.tp.dialogs->boxAnswers = {1};

        QVERIFY(!App::instance().PrefsLire(file, preferences, fx.w()));
        QCOMPARE(fx.tp.sound->beeps, beeps);
        // Three beeps come 10 ticks apart.
        if (beeps == 3)
            QCOMPARE(fx.tp.clock->pauses, (std::vector<int>{10, 10}));
        QCOMPARE(fx.tp.dialogs->shown.size(), std::size_t(box ? 1 : 0));
        if (box) {
            const DialogRequest &r = fx.tp.dialogs->shown[0].request;
            QCOMPARE(r.message, Localisation::Txt_ErreurLectFich());
            QCOMPARE(r.action, Localisation::Btn_Ok());
            // The box offers a single button, as there is nothing to choose after a failed read.
            QVERIFY(r.cancel.isEmpty() && r.alternate.isEmpty());
            QCOMPARE(r.icon, 1);
        }
        // Pick-area places read from a failed file are never used.
        QVERIFY(w.CoordPionsPioch.isEmpty());
    }

    // Reads the golden file as preferences, sets up the board, writes it out as a saved game and
    // compares the two files line by line. Lines that may rightly differ have their own looser
    // comparison.
    void theGoldenGameGoesThroughTheWindowAndBackUnchanged() {
        GameFixture fx;
        App &app = App::instance();
        WinMain &w = fx.w();
        // A fixed day keeps the check of DateDerLaunch independent of when the test runs.
        app.DateDuJour = QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0));
        const QString golden = writeTemp(fx.tp.tempDir(), "Tessarin Prefs.txt", goldenBytes());

        QVERIFY(app.PrefsLire(FolderItem::fromPath(golden), true, fx.w()));
        QCOMPARE(w.NoCoup, qint16(3));
        QVERIFY(w.JoueurAtriche && !w.Gagne && !w.Perdu && !w.CombConnue);
        QCOMPARE(app.VolSon, qint16(65));
        QVERIFY(app.AutoCheckUpdt);
        QCOMPARE(app.DateDerLaunch, app.DateDuJour);
        QCOMPARE(w.geometry().topLeft(), QPoint(120, 80));
        QCOMPARE(w.CoordPionsPioch.size(), 8);
        // The board set-up takes the pick-area places and empties the list, as at start-up.
        w.MajMenuOptions();
        w.Initialisation(false, 0);
        QVERIFY(w.CoordPionsPioch.isEmpty());

        const QString out = fx.tp.tempDir() + "/out.tessarin";
        QVERIFY(app.PrefsEcrire(FolderItem::fromPath(out), false, fx.w(), fx.w().windowPlaces()));
        // The list was empty before the write, yet the eight places must appear in the file, and
        // the list must be empty again afterwards: a later read expects to find it so.
        QVERIFY(w.CoordPionsPioch.isEmpty());
        const QByteArray written = fileBytes(out);
        QStringList a = QString::fromUtf8(written).split(QStringLiteral("\r\n"));
        QStringList b = QString::fromUtf8(goldenBytes()).split(QStringLiteral("\r\n"));
        // Must come before the loop: a mismatch ends the test here, so indexing b by a's positions
        // stays in range.
        QCOMPARE(a.size(), b.size());
        // Index 26 is 23 + 3, where 3 is the NoCoup read above. On that line only the first six
        // tab-separated fields are compared, since section includes both its ends.
        for (int i = 0; i < a.size(); ++i) {
            if (b[i].startsWith("Fenetre WinMain")) {
                // Only the top left corner has to match; the rest of the window's line is left
                // free.
                QVERIFY2(a[i].startsWith("Fenetre WinMain :@: 120,80,"), qPrintable(a[i]));
            } else if (b[i].startsWith("Coord Pions Pioche")) {
                // The capture lists the pegs in drawing order: compare the places, not the order.
                QStringList pa = entry(written, "Coord Pions Pioche").split('\t');
                QStringList pb = entry(goldenBytes(), "Coord Pions Pioche").split('\t');
                pa.sort();
                pb.sort();
                QCOMPARE(pa, pb);
            } else if (i == 23 + 3) {
                // The set-up's preview scores the current row into its key pegs; its pegs stay.
                QCOMPARE(a[i].section('\t', 0, 5), b[i].section('\t', 0, 5));
            } else {
                QCOMPARE(a[i], b[i]);
            }
        }
    }

    void theLastGameFileIsStoredWhileItExists() {
        GameFixture fx;
        App &app = App::instance();
        const QString dir = fx.tp.tempDir() + "/Parties été";
        QDir().mkpath(dir);
        const QString game = writeTemp(dir, "ma partie.tessarin", goldenBytes());
        app.FichPartie = FolderItem::fromPath(game);
        const QString prefs = fx.tp.tempDir() + "/prefs.txt";

        QVERIFY(app.PrefsEcrire(FolderItem::fromPath(prefs), true, fx.w(), fx.w().windowPlaces()));
        // The path is stored with backslashes between its parts, and the accents must survive the
        // writing.
        QVERIFY(
            entry(fileBytes(prefs), "Fichier Partie").endsWith(QStringLiteral("\\Parties été\\ma partie.tessarin")));
        // With the reference dropped, the path found after the read can only have come from the
        // file.
        app.FichPartie.reset();
        fx.w().MajMenuOptions();
        // Empties the pick-area list before the read, which would otherwise add a second list to a
        // filled one.
        fx.w().Initialisation(false, 0);
        QVERIFY(app.PrefsLire(FolderItem::fromPath(prefs), true, fx.w()));
        QVERIFY(app.FichPartie);
        QCOMPARE(app.FichPartie->path(), game);

        QFile::remove(game);
        fx.w().Initialisation(false, 0);
        QVERIFY(app.PrefsEcrire(FolderItem::fromPath(prefs), true, fx.w(), fx.w().windowPlaces()));
        // The entry is still written, but empty: a dropped line would give "<missing>" here.
        QCOMPARE(entry(fileBytes(prefs), "Fichier Partie"), QString());
    }

    // The last game file goes through a quit and a start whatever its name holds; a name with a line
    // end, which would start entry lines of its own, is not kept, and the file stays readable.
    void theLastGameFileSurvivesARestartWhateverItsName_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        // Backslashes also separate the stored path's parts, so those belonging to a name must be
        // told apart when it is read back.
        QTest::newRow("backslashes in the folder and file names") << "sauve\\garde"
                                                                  << "\\a\\b.tessarin" << true;
        QTest::newRow("letters beyond ASCII") << "Été"
                                              << "日本 ☃.tessarin" << true;
        // Written as it is, this name would put a line "No Coup :@: 99" into the file, and the
        // reader could take 99 for the current try.
        QTest::newRow("a line feed before an entry of its own") << "Parties"
                                                                << "p\nNo Coup :@: 99" << false;
        QTest::newRow("a carriage return before an entry of its own") << "Parties"
                                                                      << "p\rNo Coup :@: 99" << false;
        QTest::newRow("a line end in a folder name") << "d\r\nNo Coup :@: 99"
                                                     << "x.tessarin" << false;
    }
    void theLastGameFileSurvivesARestartWhateverItsName() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(bool, kept);
        GameFixture fx;
        App &app = App::instance();
        WinMain &w = fx.w();
        const QString dir = fx.tp.tempDir() + "/" + folder;
        QVERIFY(QDir().mkpath(dir));
        const QString game = writeTemp(dir, name, goldenBytes());
        app.FichPartie = FolderItem::fromPath(game);
        w.NoCoup = 2;
        w.Initialisation(false, 0);
        const QString prefs = fx.tp.tempDir() + "/Tessarin Prefs.txt";

        QVERIFY(app.PrefsEcrire(FolderItem::fromPath(prefs), true, fx.w(), fx.w().windowPlaces()));
        const QByteArray written = fileBytes(prefs);
        // Equal counts of pairs, line feeds and carriage returns mean that no lone line end
        // slipped in from a name: 39 lines, each closed by one pair.
        QCOMPARE(written.count("\r\n"), 39);
        QCOMPARE(written.count('\n'), 39);
        QCOMPARE(written.count('\r'), 39);
        if (!kept)
            QCOMPARE(entry(written, "Fichier Partie"), QString());

        app.FichPartie.reset();
        // Set apart from both the saved 2 and the 99 planted in some names, so the 2 expected
        // below proves that the genuine entry was read.
        w.NoCoup = 0;
        QVERIFY(app.PrefsLire(FolderItem::fromPath(prefs), true, fx.w()));
        QCOMPARE(w.NoCoup, qint16(2));
        if (kept) {
            QVERIFY(app.FichPartie);
            QCOMPARE(app.FichPartie->path(), game);
        } else {
            QVERIFY(!app.FichPartie);
        }
    }

    void aFailedWriteIsReportedAndReturnsFalse_data() {
        QTest::addColumn<bool>("preferences");
        QTest::addColumn<int>("beeps");
        // A failed write shows the box for preferences too, whereas a failed read of them only
        // beeps.
        QTest::newRow("the preferences file gives three beeps and the write error") << true << 3;
        QTest::newRow("a saved game gives one beep and the write error") << false << 1;
    }
    void aFailedWriteIsReportedAndReturnsFalse() {
        QFETCH(bool, preferences);
        QFETCH(int, beeps);
        GameFixture fx;
        // A path under a regular file can never be created, even by root.
        const QString plain = writeTemp(fx.tp.tempDir(), "plain.txt", "not a folder");
        fx.w().Initialisation(false, 0);
        fx.tp.sound->clear();
        fx.tp.dialogs->boxAnswers = {1};

        QVERIFY(!App::instance().PrefsEcrire(FolderItem::fromPath(plain + "/Tessarin Prefs.txt"), preferences, fx.w(),
                                             fx.w().windowPlaces()));
        QCOMPARE(fx.tp.sound->beeps, beeps);
        QCOMPARE(fx.tp.dialogs->shown.size(), std::size_t(1));
        const DialogRequest &r = fx.tp.dialogs->shown[0].request;
        QCOMPARE(r.message, Localisation::Txt_ErreurEcritFich());
        QCOMPARE(r.action, Localisation::Btn_Ok());
        QCOMPARE(r.icon, 1);
        QCOMPARE(fileBytes(plain), QByteArray("not a folder"));
        // A failed write must leave the list as empty as a successful one does.
        QVERIFY(fx.w().CoordPionsPioch.isEmpty());
    }

    // The write fails only once the disk refuses the bytes, as on a full disk: the previous file stays
    // byte for byte and the failure takes the writer's error path.
    void aDiskThatRefusesTheBytesKeepsThePreviousFile_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("preferences");
        QTest::addColumn<int>("beeps");
        QTest::newRow("the preferences file over the file size limit") << "limit" << true << 3;
        QTest::newRow("a saved game over the file size limit") << "limit" << false << 1;
        QTest::newRow("the preferences file on a full 64 KiB file system") << "full" << true << 3;
        QTest::newRow("a saved game on a full 64 KiB file system") << "full" << false << 1;
    }
    void aDiskThatRefusesTheBytesKeepsThePreviousFile() {
        QFETCH(QString, fault);
        QFETCH(bool, preferences);
        QFETCH(int, beeps);
        GameFixture fx;
        const QString folder = fx.tp.tempDir() + "/disk";
        QVERIFY(QDir().mkpath(folder));
        std::optional<SmallFileSystem> disk;
        if (fault == "full") {
            disk.emplace(folder, 64);
            if (!disk->mounted())
                QSKIP(qPrintable(disk->whyNot()));
        }
        const FolderItemRef file = FolderItem::fromPath(folder + "/Tessarin Prefs.txt");
        fx.w().Initialisation(false, 0);
        QVERIFY(App::instance().PrefsEcrire(file, preferences, fx.w(), fx.w().windowPlaces()));
        const QByteArray previous = fileBytes(file->path());
        QCOMPARE(previous.count("\r\n"), 39);
        // The next file differs, so that a half-written one could not pass for the old.
        fx.w().NoSkin = 4;
        fx.tp.sound->clear();
        fx.tp.dialogs->boxAnswers = {1};

        bool written = true;
        if (fault == "limit") {
            const FileSizeLimit limit(512);
            written = App::instance().PrefsEcrire(file, preferences, fx.w(), fx.w().windowPlaces());
        } else {
            disk->fill();
            written = App::instance().PrefsEcrire(file, preferences, fx.w(), fx.w().windowPlaces());
        }
        QVERIFY(!written);
        QCOMPARE(fileBytes(file->path()), previous);
        QCOMPARE(fx.tp.sound->beeps, beeps);
        QCOMPARE(fx.tp.dialogs->shown.size(), std::size_t(1));
        QCOMPARE(fx.tp.dialogs->shown[0].request.message, Localisation::Txt_ErreurEcritFich());
        // No temporary file is left beside it.
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        left.removeAll("filler");
        QCOMPARE(left, QStringList{"Tessarin Prefs.txt"});
    }

    void withoutAFileNothingIsWrittenNorReported() {
        GameFixture fx;
        fx.w().CoordPionsPioch = QStringList{"1,230,40"};
        fx.tp.sound->clear();
        QVERIFY(!App::instance().PrefsEcrire(nullptr, true, fx.w(), fx.w().windowPlaces()));
        QVERIFY(!App::instance().PrefsEcrire(nullptr, false, fx.w(), fx.w().windowPlaces()));
        QCOMPARE(fx.tp.sound->beeps, 0);
        QVERIFY(fx.tp.dialogs->shown.empty());
        QCOMPARE(fx.w().CoordPionsPioch, QStringList{"1,230,40"});
    }

    void aWriteReplacesALongerOldFileWhole() {
        GameFixture fx;
        fx.w().Initialisation(false, 0);
        const QString path = writeTemp(fx.tp.tempDir(), "old.tessarin", QByteArray(8000, 'o'));
        QVERIFY(App::instance().PrefsEcrire(FolderItem::fromPath(path), false, fx.w(), fx.w().windowPlaces()));
        const QByteArray now = fileBytes(path);
        QVERIFY(now.startsWith("Date Launch :@: "));
        QVERIFY(now.endsWith("\r\n"));
        QVERIFY(!now.contains('o' + QByteArray(10, 'o')));
        QCOMPARE(now.count("\r\n"), 39);
        // Nothing is left behind beside the file.
        QCOMPARE(QDir(fx.tp.tempDir()).entryList(QDir::Files), QStringList{"old.tessarin"});
    }

    void aSecondPickAreaListShowsTheBoxAndTheReadGoesOn() {
        GameFixture fx;
        fx.tp.dialogs->allowUnexpected = true;
        QByteArray bytes = goldenBytes();
        bytes.replace("Positions Pions", "Coord Pions Pioche :@: 4,230,300\r\nPositions Pions");
        const QString path = writeTemp(fx.tp.tempDir(), "twice.tessarin", bytes);
        fx.tp.sound->clear();
        QVERIFY(App::instance().PrefsLire(FolderItem::fromPath(path), false, fx.w()));
        QCOMPARE(fx.tp.sound->beeps, 1);
        QCOMPARE(fx.tp.dialogs->messages(), QStringList{"Error ! Please contact the authors, PrefsLire\n"
                                                        "UBound(CoordPionsPioch) should be -1 and not 7"});
        QCOMPARE(fx.w().CoordPionsPioch, QStringList{"4,230,300"});
    }
};

QTEST_MAIN(TestPrefs)
#include "test_prefs.moc"
