/*
 * Checks how a GameRecord turns into the text of a file and back. The reader tests hand a record
 * and some bytes to readInto, which sets defaults before it reads, and then compare the fields.
 * Most inputs come from one golden file: goldenLines cuts it into lines, a helper changes one of
 * them, and join puts the line ends back. Table-driven cases name fields as text, and field()
 * fetches them. Records are built anew for each case, so nothing carries over, but the helpers
 * depend on the golden layout of 23 lines followed by 16 rows.
 */
#include "storage_golden.h"

#include "rules/CodecSettings.h"
#include "rules/GameFile.h"
#include "rules/Scoring.h"
#include "rules/Scrambler.h"
#include "rules/SecretDraw.h"

#include <QtTest>
#include <algorithm>
#include <random>

// The text format of the preferences file and saved games, on plain data: the writer's exact
// bytes, the reader's rules on small edits of a known file, and the reader's safety on damaged
// input.
namespace {

using GameFile::GameRecord;

QStringList goldenLines() {
    // The text ends in CR LF, so split yields one empty string behind the last real line. If it
    // stayed, join would write a blank line at the end, and a line appended by a test would land
    // behind that blank one.
    QStringList lines = QString::fromUtf8(goldenBytes()).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last line end
    return lines;
}

QByteArray join(const QStringList &lines, const QString &end = QStringLiteral("\r\n")) {
    // QStringList::join sets the separator only between items, so the last line gets its end
    // separately. A different end, such as a lone LF, changes the line ends and leaves the content
    // alone.
    return (lines.join(end) + end).toUtf8();
}

// A secret's text scrambled as the writer stores it.
QString scrambledSecret(const char *plain) {
    // Uses the key and alphabet of the combination entry, so a case built with it unscrambles
    // properly and is judged by the secret inside.
    return QString::fromLatin1(
        Scrambler::encode(QByteArray(plain), QByteArray(CodecSettings::KeyCombinaison), Scrambler::alphabet(1)));
}

int indexOfKey(const QStringList &lines, const QString &key) {
    // Matches the key together with its separator, so a longer key with the same beginning is
    // passed over. The result is the first match, or -1. The edit helpers use the index without a
    // check, so they may be called only with keys the golden file holds.
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(key + QStringLiteral(" :@: ")))
            return i;
    return -1;
}

// Small edits of the golden file.
QByteArray withValue(const QString &key, const QString &value) {
    QStringList l = goldenLines();
    // The line is replaced where it stands, so the order of the entries stays the same and only
    // the value differs.
    l[indexOfKey(l, key)] = key + QStringLiteral(" :@: ") + value;
    return join(l);
}
QByteArray without(const QString &key) {
    QStringList l = goldenLines();
    // Removes key and value together. This is a different case from a key with nothing after it,
    // which withValue makes from an empty text.
    l.removeAt(indexOfKey(l, key));
    return join(l);
}
// Adds an entry line just before "Positions Pions" (so after the original one).
QByteArray plusEntry(const QString &key, const QString &value) {
    QStringList l = goldenLines();
    // The lines behind the marker are taken as rows, so an extra entry has to go in front of it.
    // Adding a key a second time here leaves two lines with that key, the new one last.
    l.insert(indexOfKey(l, QStringLiteral("Positions Pions")), key + QStringLiteral(" :@: ") + value);
    return join(l);
}
QByteArray withRow(int row, const QString &text) {
    QStringList l = goldenLines();
    // Row 0 is at index 23 and row 15 at index 38, the last of the 39 lines. An entry added to the
    // format shifts this offset, here and in rowsKept.
    l[23 + row] = text;
    return join(l);
}
QByteArray rowsKept(int count) {
    // A count of 15 leaves 38 lines, one row short of a full file.
    return join(goldenLines().mid(0, 23 + count));
}

QString numbers(const auto &values) {
    QStringList parts;
    // Values of type bool and qint16 both promote to int for QString::number, so ticks come out as
    // 0 and 1.
    for (auto v : values)
        parts << QString::number(v);
    return parts.join(QLatin1Char(' '));
}
QString rowText(const GameRecord &r, int row) {
    // The tables are indexed by position first and row second, so a row is collected across the
    // six positions: six peg codes, then six key-peg codes, the same order as the twelve fields of
    // a row line.
    QStringList parts;
    for (int j = 0; j < 6; ++j)
        parts << QString::number(r.essai[j][row]);
    for (int j = 0; j < 6; ++j)
        parts << QString::number(r.essaiReponse[j][row]);
    return parts.join(QLatin1Char(' '));
}

// The named values a table row can check.
QVariant field(const GameRecord &r, const QString &name) {
    // Arrays and lists come back as one text with spaces between the values, so a table row can
    // state them as a plain string. Flags stay bool, so their expected values must be bool as
    // well: as text, true and 1 differ.
    if (name == "volSon")
        return r.volSon;
    if (name == "nbTrous")
        return r.nbTrous;
    if (name == "nbCouleurs")
        return r.nbCouleurs;
    if (name == "noCoup")
        return r.noCoup;
    if (name == "noNiveau")
        return r.noNiveau;
    if (name == "noSkin")
        return r.noSkin;
    if (name == "noTypPawn")
        return r.noTypPawn;
    if (name == "sfx")
        return r.sfx;
    if (name == "autoCheckUpdt")
        return r.autoCheckUpdt;
    if (name == "left")
        return r.left;
    if (name == "gagne")
        return r.gagne;
    if (name == "perdu")
        return r.perdu;
    if (name == "joueurAtriche")
        return r.joueurAtriche;
    if (name == "combConnue")
        return r.combConnue;
    if (name == "coulPions")
        return numbers(r.coulPions);
    if (name == "coord")
        return r.coordPionsPioch.join(QLatin1Char(' '));
    if (name == "casesChecked")
        return numbers(r.casesChecked);
    if (name == "combinaison")
        return numbers(r.combinaison);
    // The row number follows the prefix: "row14" leaves "14", which is row index 14, the fifteenth
    // row.
    if (name.startsWith("row"))
        return rowText(r, name.mid(3).toInt());
    // Ends the whole run, so a misspelt name in a table row cannot pass as an empty value.
    qFatal("unknown field %s", qPrintable(name));
}

// The game in progress before a saved game is opened: unlike the golden file in every value.
GameRecord currentGame() {
    GameRecord s;
    s.dejaDonne = true;
    s.autoCheckUpdt = false;
    s.volSon = 40;
    s.left = 300;
    s.winCtrlOpen = true;
    s.nbTrous = 6;
    s.nbCouleurs = 12;
    s.noNiveau = 2;
    s.sfx = false;
    s.noSkin = 5;
    s.noTypPawn = 0;
    // The reversed table is neither the identity nor the golden order, so a test can tell apart a
    // table that was kept, one that was reset and one that was read.
    s.coulPions = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    for (int row = 0; row < 16; ++row)
        for (int j = 0; j < 6; ++j) {
            // Every row reads "9 9 9 9 9 9 1 1 1 1 1 1" at the start. A case that finds this text
            // afterwards knows that the reader left the row untouched.
            s.essai[j][row] = 9;
            s.essaiReponse[j][row] = 1;
        }
    s.combinaison = {1, 1, 1, 1, 1, 1};
    return s;
}

GameFile::ReadResult readInto(GameRecord &s, const QByteArray &bytes, bool preferences) {
    // The defaults must come first: read changes only what the file supplies, so whatever a file
    // lacks keeps the value it has at this point. The moment is fixed, with 400 ms on purpose
    // outside the whole second, which preferencesDefaultsStandForWhatAFileLacks relies on.
    GameFile::applyDefaults(s, preferences, QDateTime(QDate(2026, 12, 1), QTime(8, 30, 15, 400)));
    return GameFile::read(bytes, preferences, s);
}

// What the board can draw: options the game has, codes exactly where the board has holes, key pegs
// only in its key-peg slots (written out here from the board's shape, not from the reader).
bool fitsItsBoard(const GameRecord &s) {
    // The colour count has to be even, so 6, 8, 10 and 12 pass while 7 does not.
    if ((s.nbTrous != 4 && s.nbTrous != 6) || s.nbCouleurs < 6 || s.nbCouleurs > 12 || s.nbCouleurs % 2 != 0 ||
        s.noNiveau < 0 || s.noNiveau > 2 || s.noSkin < 0 || s.noSkin > 5 || s.noTypPawn < 0 || s.noTypPawn > 3)
        return false;
    const bool four = s.nbTrous == 4;
    for (int j = 0; j < 6; ++j) {
        // Positions are numbered 0 to 5 on both boards. With four holes, the pegs use 1 to 4 and
        // the key pegs 2 to 5, so position 1 has a hole but no key slot, and position 5 a key slot
        // but no hole. With six holes, all positions serve both.
        const bool hole = !four || (j >= 1 && j <= 4);
        const bool slot = !four || j >= 2;
        // The code -2 means that the board has no hole at that position, so it must be there
        // exactly when hole is false. The comparison catches both errors at once: -2 in a hole,
        // and any other code outside the holes. A tick is refused only outside the holes.
        if ((s.combinaison[j] == -2) == hole || (s.casesChecked[j] && !hole))
            return false;
        // An empty hole holds -1, which passes here. For key pegs only codes from 0 up count as
        // pegs, so a negative code is accepted beside the slots.
        for (int r = 0; r < 16; ++r)
            if ((s.essai[j][r] == -2) == hole || (s.essaiReponse[j][r] >= 0 && !slot))
                return false;
    }
    return true;
}

// These texts have the form that numbers and rowText produce, single spaces and no tabs, because
// they are compared as strings.
const QString identity = QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11");
const QString goldenColours = QStringLiteral("3 7 0 11 5 1 9 2 10 4 8 6");
// An unplayed row on four holes: -2 at positions 0 and 5 of the pegs and 0 and 1 of the key pegs,
// -1 everywhere else.
const QString emptyRow = QStringLiteral("-2 -1 -1 -1 -1 -2 -2 -2 -1 -1 -1 -1");

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name plus
// _data, which supplies its rows. Both names of a pair must be changed together, or the test loses
// its data.
class TestPrefsFormat : public QObject {
    Q_OBJECT
private slots:
    void theWriterProducesTheGoldenFileByteForByte() { QCOMPARE(GameFile::write(goldenRecord()), goldenBytes()); }

    void theReaderRestoresTheGoldenGame_data() {
        QTest::addColumn<bool>("preferences");
        // The same bytes are read in both modes, since the mode decides whether the program's own
        // settings are taken from the file or left as they are.
        QTest::newRow("as a saved game") << false;
        QTest::newRow("as the preferences file") << true;
    }
    void theReaderRestoresTheGoldenGame() {
        QFETCH(bool, preferences);
        const GameRecord g = goldenRecord();
        // The record starts out unlike the golden one, so a field that matches afterwards must
        // have been set by the read and cannot have been right from the start.
        GameRecord s = currentGame();
        const GameFile::ReadResult res = readInto(s, goldenBytes(), preferences);
        QVERIFY(res.ok);
        QVERIFY(res.notices.empty());
        QCOMPARE(s.nbTrous, g.nbTrous);
        QCOMPARE(s.nbCouleurs, g.nbCouleurs);
        QCOMPARE(s.noNiveau, g.noNiveau);
        QCOMPARE(s.noSkin, g.noSkin);
        QCOMPARE(s.noTypPawn, g.noTypPawn);
        QCOMPARE(s.noCoup, g.noCoup);
        QCOMPARE(s.volSon, g.volSon);
        QCOMPARE(s.gagne, false);
        QCOMPARE(s.perdu, false);
        QCOMPARE(s.joueurAtriche, true);
        QCOMPARE(s.combConnue, false);
        QCOMPARE(s.coulPions, g.coulPions);
        QCOMPARE(s.coordPionsPioch, g.coordPionsPioch);
        QCOMPARE(s.casesChecked, g.casesChecked);
        QCOMPARE(s.combinaison, g.combinaison);
        QCOMPARE(s.essai, g.essai);
        QCOMPARE(s.essaiReponse, g.essaiReponse);
        if (preferences) {
            QCOMPARE(s.sfx, true);
            QCOMPARE(s.autoCheckUpdt, true);
            QCOMPARE(s.dejaDonne, false);
            QCOMPARE(s.winCtrlOpen, false);
            QCOMPARE(s.left, qint64(120));
            QCOMPARE(s.top, qint64(80));
            QCOMPARE(s.dateDerLaunch, QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0)));
            // As preferences, the entry is present but empty, so the optional holds an empty
            // string. In a saved game the optional holds nothing at all. The two results must stay
            // distinct.
            QCOMPARE(res.fichierPartie, std::optional<QString>(QString()));
        } else {
            // A saved game leaves the program's own settings alone.
            const GameRecord c = currentGame();
            QCOMPARE(s.sfx, c.sfx);
            QCOMPARE(s.autoCheckUpdt, c.autoCheckUpdt);
            QCOMPARE(s.dejaDonne, c.dejaDonne);
            QCOMPARE(s.winCtrlOpen, c.winCtrlOpen);
            QCOMPARE(s.left, c.left);
            QVERIFY(!res.fichierPartie);
        }
    }

    // Games as the rules make and play them, on every board, colour count and level, with rows
    // played, ticks and flags: what the writer makes of them always reads back as it was.
    void gamesTheRulesPlayAlwaysReadBack() {
        Random rng;
        // A fixed seed makes a failing game come up again on the next run.
        rng.seed(7);
        for (qint16 holes : Game::BoardChoices)
            for (qint16 colours : Game::ColourChoices)
                for (qint16 level : Game::LevelChoices) {
                    GameRecord w = goldenRecord();
                    w.nbTrous = holes;
                    w.nbCouleurs = colours;
                    w.noNiveau = level;
                    w.noSkin = qint16(rng.uniform(0, Game::Finishes - 1));
                    w.noTypPawn = qint16(rng.uniform(0, Game::PawnSets - 1));
                    // The rows of the golden record are laid out for four holes, so they have to
                    // be cleared for the board under test first. The loop below fills only the
                    // rows before noCoup, and the others are written as this call leaves them.
                    SecretDraw::resetRows(holes, w.essai, w.essaiReponse);
                    SecretDraw::drawSecret(holes, colours, level, w.coulPions, w.combinaison, rng);
                    // The range stops at the last row index, since the current row must exist.
                    // With 0 no row is played and the loop below is skipped.
                    w.noCoup = qint16(rng.uniform(0, Game::Rows - 1));
                    for (int r = 0; r < w.noCoup; ++r) {
                        Game::Row trial{};
                        // Draws only from the first entries of the colour table, as many as the
                        // game has colours, and marks positions without a hole as Inactive. The
                        // reader refuses a row with a peg beside the board.
                        for (int p = 0; p < Game::Positions; ++p)
                            trial[size_t(p)] = Game::isActivePosition(holes, p)
                                                   ? w.coulPions[size_t(rng.uniform(0, colours - 1))]
                                                   : Game::Inactive;
                        Game::setRow(w.essai, r, trial);
                        // Key pegs are computed from the secret and the trial, so the secret must
                        // be drawn before this loop. They are then shuffled with the same seeded
                        // generator, which keeps the whole game repeatable.
                        const auto scored = Scoring::score(holes, w.combinaison, trial);
                        Game::setRow(w.essaiReponse, r, Scoring::shuffle(scored.answers, false, [&](int low, int high) {
                                         return rng.uniform(low, high);
                                     }));
                    }
                    // Clears the golden ticks, which belong to four holes, and ticks one position
                    // that has a hole on either board.
                    w.casesChecked.fill(false);
                    w.casesChecked[size_t(Game::firstActive(holes))] = true;
                    GameRecord s = currentGame();
                    QVERIFY(readInto(s, GameFile::write(w), false).ok);
                    QCOMPARE(s.nbTrous, holes);
                    QCOMPARE(s.combinaison, w.combinaison);
                    QCOMPARE(s.essai, w.essai);
                    QCOMPARE(s.essaiReponse, w.essaiReponse);
                    QCOMPARE(s.casesChecked, w.casesChecked);
                }
    }

    void everyFlagCombinationSurvivesAWriteAndARead() {
        // Each of the four flags takes one bit, so 0 to 15 covers all combinations. With bits at
        // 5, for example, the game is won and cheated, but neither lost nor known.
        for (int bits = 0; bits < 16; ++bits) {
            GameRecord w = goldenRecord();
            w.gagne = bits & 1;
            w.perdu = bits & 2;
            w.joueurAtriche = bits & 4;
            w.combConnue = bits & 8;
            GameRecord s = currentGame();
            QVERIFY(readInto(s, GameFile::write(w), false).ok);
            QCOMPARE(s.gagne, w.gagne);
            QCOMPARE(s.perdu, w.perdu);
            QCOMPARE(s.joueurAtriche, w.joueurAtriche);
            QCOMPARE(s.combConnue, w.combConnue);
        }
    }

    void filesOfTwoRunsDifferOnlyInDateAndFlagsAndReadAlike() {
        GameRecord a = goldenRecord();
        // Won and none of the other flags: all four stored texts are the launch date's.
        a.gagne = true;
        a.joueurAtriche = false;
        GameRecord b = a;
        // Only the date changes, and no flag. Since the stored flag texts depend on the date, four
        // more lines must change with it.
        b.dateLaunch = QStringLiteral("2026-06-16 09:15:42");
        const QStringList la = QString::fromUtf8(GameFile::write(a)).split(QStringLiteral("\r\n"));
        const QStringList lb = QString::fromUtf8(GameFile::write(b)).split(QStringLiteral("\r\n"));
        QCOMPARE(la.size(), 40); // 39 lines, each ending in CR LF
        QVERIFY(la.last().isEmpty());
        // Two writes of the same record must agree byte for byte, so the differences found below
        // come from the date alone.
        QCOMPARE(GameFile::write(a), GameFile::write(a));
        QStringList differing;
        // Collects the key of each line that differs, in file order, so the expected list checks
        // the order of the entries too.
        for (int i = 0; i < la.size(); ++i)
            if (la[i] != lb[i])
                differing << la[i].section(QStringLiteral(" :@: "), 0, 0);
        QCOMPARE(differing, QStringList({"Date Launch", "Partie Gagnee", "Partie Perdue", "Joueur a Triche",
                                         "Combinaison Connue"}));
        for (int i = 14; i < 18; ++i)
            QCOMPARE(la[i].section(QStringLiteral(" :@: "), 1).size(), 38);
        QCOMPARE(la[21].section(QStringLiteral(" :@: "), 1).size(), 2 * QByteArray("-2\t3\t7\t7\t0\t-2").size());
        // The second file carries other flag texts but also the date they were made from, so both
        // must read as won and nothing else.
        for (const GameRecord &r : {a, b}) {
            GameRecord s = currentGame();
            QVERIFY(readInto(s, GameFile::write(r), false).ok);
            QVERIFY(s.gagne && !s.perdu && !s.joueurAtriche && !s.combConnue);
        }
    }

    void theReaderHandlesEditedFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("preferences");
        QTest::addColumn<bool>("ok");
        // Lists only the fields a case cares about, by the names that field() knows. An empty map
        // checks just the result and the number of beeps.
        QTest::addColumn<QVariantMap>("expect");
        QTest::addColumn<int>("beepNotices");

        const QString all = QStringLiteral("0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");
        // The colour table is expected to be the identity even here, although no colour entry was
        // ever read.
        QTest::newRow("an empty file fails")
            << QByteArray() << true << false << QVariantMap{{"coulPions", identity}} << 0;
        QTest::newRow("a file with lines ending in LF alone reads")
            << join(goldenLines(), "\n") << false << true << QVariantMap{{"row2", "-2 3 7 0 7 -2 -2 -2 1 0 1 0"}} << 0;
        QTest::newRow("a file with lines ending in CR alone reads")
            << join(goldenLines(), "\r") << false << true << QVariantMap{{"row3", "-2 3 7 -1 -1 -2 -2 -2 -1 -1 -1 -1"}}
            << 0;
        // The golden file has 8 colours and the current game 12, so 12 shows that the value was
        // kept. The 4 holes show that the other entries were applied.
        QTest::newRow("a missing option keeps the current game's value")
            << without("Nb Couleurs") << false << true << QVariantMap{{"nbTrous", 4}, {"nbCouleurs", 12}} << 0;
        QTest::newRow("a missing combination fails") << without("Combinaison") << false << false << QVariantMap{} << 0;
        // A failed read does not undo the entries it has already applied: 8 colours and volume 65
        // come from the golden file. The colour table is the exception and goes back to the
        // identity.
        QTest::newRow("a missing rows marker fails with the entries applied and the colours reset")
            << without("Positions Pions") << false << false
            << QVariantMap{{"nbCouleurs", 8}, {"volSon", 65}, {"coulPions", identity}} << 0;
        QTest::newRow("a rows marker that is False fails")
            << withValue("Positions Pions", "False") << false << false << QVariantMap{} << 0;
        QTest::newRow("a saved game without colour table keeps the current one")
            << without("Couleurs Pions") << false << true << QVariantMap{{"coulPions", "11 10 9 8 7 6 5 4 3 2 1 0"}}
            << 0;
        // The golden volume of 65 comes first and 30 second, so the later line wins.
        QTest::newRow("a duplicated key takes its last value")
            << plusEntry("Vol Son", "30") << false << true << QVariantMap{{"volSon", 30}} << 0;
        QTest::newRow("a colour table of 11 fields fails and is reset")
            << withValue("Couleurs Pions", "3\t7\t0\t11\t5\t1\t9\t2\t10\t4\t8") << false << false
            << QVariantMap{{"coulPions", identity}} << 0;
        QTest::newRow("a colour table of 13 fields fails and is reset")
            << withValue("Couleurs Pions", "3\t7\t0\t11\t5\t1\t9\t2\t10\t4\t8\t6\t6") << false << false
            << QVariantMap{{"coulPions", identity}} << 0;
        QTest::newRow("a colour given twice fails")
            << withValue("Couleurs Pions", "3\t3\t0\t11\t5\t1\t9\t2\t10\t4\t8\t6") << false << false
            << QVariantMap{{"coulPions", identity}} << 0;
        QTest::newRow("a colour 12 fails") << withValue("Couleurs Pions", "3\t7\t0\t12\t5\t1\t9\t2\t10\t4\t8\t6")
                                           << false << false << QVariantMap{{"coulPions", identity}} << 0;
        // Two errors in a row: colour 42 is out of range, and the current row 99 ends the read.
        // The table must be a permutation even when the read stops at a later line than the one
        // that spoilt it.
        QTest::newRow("a failure right after a bad colour table still resets the table") << join([] {
            QStringList l = goldenLines();
            l[indexOfKey(l, "Couleurs Pions")] = "Couleurs Pions :@: 3\t7\t0\t42\t5\t1\t9\t2\t10\t4\t8\t6";
            l.insert(indexOfKey(l, "Positions Pions"), "No Coup :@: 99");
            return l;
        }()) << false << false << QVariantMap{{"coulPions", identity}} << 0;
        // Twelve zeros are no permutation, yet they are not treated as an error like the repeated
        // colour above: they stand for the identity and the file reads.
        QTest::newRow("twelve zero colours read as the identity")
            << withValue("Couleurs Pions", all) << false << true << QVariantMap{{"coulPions", identity}} << 0;
        // A volume outside 0 to 100 is skipped without failing the file, unlike the game options
        // further down. The current 40 therefore stays.
        QTest::newRow("a volume of 101 is ignored")
            << withValue("Vol Son", "101") << false << true << QVariantMap{{"volSon", 40}} << 0;
        QTest::newRow("a volume of -1 is ignored")
            << withValue("Vol Son", "-1") << false << true << QVariantMap{{"volSon", 40}} << 0;
        QTest::newRow("a volume of 0 is applied")
            << withValue("Vol Son", "0") << false << true << QVariantMap{{"volSon", 0}} << 0;
        QTest::newRow("a volume of 100 is applied")
            << withValue("Vol Son", "100") << true << true << QVariantMap{{"volSon", 100}} << 0;
        QTest::newRow("15 row lines fail with the rows before kept")
            << rowsKept(15) << false << false
            << QVariantMap{{"row3", "-2 3 7 -1 -1 -2 -2 -2 -1 -1 -1 -1"}, {"row14", emptyRow}} << 0;
        // Row 1 is already stored when row 2 turns out to be short, and row 2 keeps its starting
        // values whole. The eleven good fields must not be written in part.
        QTest::newRow("a row of 11 fields fails with the rows before kept")
            << withRow(2, "-2\t3\t7\t0\t7\t-2\t-2\t-2\t1\t0\t1") << false << false
            << QVariantMap{{"row1", "-2 7 3 7 2 -2 -2 -2 0 1 0 -1"}, {"row2", "9 9 9 9 9 9 1 1 1 1 1 1"}} << 0;
        QTest::newRow("a seventeenth row line is ignored")
            << join(goldenLines() << "garbage") << false << true << QVariantMap{} << 0;
        // A tick list of the wrong length is no failure: the file reads, all ticks are off and one
        // beep is reported.
        QTest::newRow("the holes of a 5-field tick list stay unticked with one beep")
            << withValue("Cases Checked", "True\tTrue\tTrue\tTrue\tTrue") << false << true
            << QVariantMap{{"casesChecked", "0 0 0 0 0 0"}} << 1;
        QTest::newRow("an empty pick-area list gives no places")
            << withValue("Coord Pions Pioche", "") << false << true << QVariantMap{{"coord", ""}} << 0;
        // The stored flag texts still belong to the old date, so none matches the new one. A match
        // means true for the won flag and false for the other three, so a mismatch turns into not
        // won, lost, cheated and known.
        QTest::newRow("another launch date reads the flags as not won, lost, cheated and known")
            << withValue("Date Launch", "2026-06-16 12:00:00") << false << true
            << QVariantMap{{"gagne", false}, {"perdu", true}, {"joueurAtriche", true}, {"combConnue", true}} << 0;
        // With the date and the flag texts all absent, the result is the one a match gives: won,
        // and none of the others.
        QTest::newRow("a saved game without launch date nor flags reads as won only")
            << join([] {
                   QStringList l = goldenLines();
                   for (const char *k :
                        {"Date Launch", "Partie Gagnee", "Partie Perdue", "Joueur a Triche", "Combinaison Connue"})
                       l.removeAt(indexOfKey(l, QString::fromLatin1(k)));
                   return l;
               }())
            << false << true
            << QVariantMap{{"gagne", true}, {"perdu", false}, {"joueurAtriche", false}, {"combConnue", false}} << 0;
        // 40000 is more than 32767, the largest 16-bit value. The file still reads, and left
        // becomes -1, the value the defaults also use.
        QTest::newRow("a window place beyond 16 bits centres the window instead of failing")
            << withValue("Fenetre WinMain", "40000,80,266,456") << true << true << QVariantMap{{"left", -1}} << 0;
        QTest::newRow("a saved game ignores the preferences-only entries")
            << withValue("Fenetre WinMain", "5,50,266,456") << false << true
            << QVariantMap{{"sfx", false}, {"autoCheckUpdt", false}, {"left", 300}} << 0;

        // Hostile values: each one is an unreadable file, and none of them is stored.
        QTest::newRow("a current row of 16 fails")
            << withValue("No Coup", "16") << false << false << QVariantMap{{"noCoup", 0}} << 0;
        QTest::newRow("a current row of -1 fails")
            << withValue("No Coup", "-1") << false << false << QVariantMap{{"noCoup", 0}} << 0;
        QTest::newRow("a position code of 12 in a row fails")
            << withRow(1, "-2\t12\t3\t7\t2\t-2\t-2\t-2\t0\t1\t0\t-1") << false << false
            << QVariantMap{{"row1", "9 9 9 9 9 9 1 1 1 1 1 1"}} << 0;
        // The lowest peg code is -2, so -3 is just outside the range, as 12 is at the other end.
        QTest::newRow("a position code of -3 in a row fails")
            << withRow(0, "-3\t3\t0\t5\t1\t-2\t-2\t-2\t1\t0\t-1\t-1") << false << false
            << QVariantMap{{"row0", "9 9 9 9 9 9 1 1 1 1 1 1"}} << 0;
        QTest::newRow("a key-peg code of 2 fails") << withRow(0, "-2\t3\t0\t5\t1\t-2\t-2\t-2\t2\t0\t-1\t-1") << false
                                                   << false << QVariantMap{{"row0", "9 9 9 9 9 9 1 1 1 1 1 1"}} << 0;
        QTest::newRow("a key-peg code of -3 fails")
            << withRow(0, "-2\t3\t0\t5\t1\t-2\t-3\t-2\t1\t0\t-1\t-1") << false << false << QVariantMap{} << 0;
        QTest::newRow("a secret holding a code of 12 fails")
            << withValue("Combinaison", scrambledSecret("-2\t3\t12\t7\t0\t-2")) << false << false
            << QVariantMap{{"combinaison", "1 1 1 1 1 1"}} << 0;
        QTest::newRow("a secret of 5 fields fails")
            << withValue("Combinaison", scrambledSecret("-2\t3\t7\t0\t-2")) << false << false << QVariantMap{} << 0;
        // The plain text would be a valid secret for this board. It must fail all the same,
        // because the entry is read as scrambled text.
        QTest::newRow("a secret that is not scrambled text fails")
            << withValue("Combinaison", "-2\t3\t7\t7\t0\t-2") << false << false << QVariantMap{} << 0;
        QTest::newRow("a count beyond 16 bits fails")
            << withValue("Nb Trous", "99999") << false << false << QVariantMap{{"nbTrous", 6}} << 0;
        QTest::newRow("a count that is no number fails")
            << withValue("Nb Couleurs", "huit") << false << false << QVariantMap{{"nbCouleurs", 12}} << 0;

        // Files that contradict themselves: an option the game does not have, or rows, key pegs,
        // a secret or ticks that do not fit the board the file names. None of them is read as good,
        // and no unknown option is stored.
        const QString sixHoleRow = QStringLiteral("0\t3\t0\t5\t1\t2\t1\t1\t1\t0\t-1\t-1");
        QTest::newRow("a board of 5 holes fails")
            << withValue("Nb Trous", "5") << false << false << QVariantMap{{"nbTrous", 6}} << 0;
        // The number 6 is a valid board size, but rows and secret hold -2 at positions 0 and 5,
        // where a board of six has holes.
        QTest::newRow("a 4-hole file that says 6 holes fails")
            << withValue("Nb Trous", "6") << true << false << QVariantMap{} << 0;
        QTest::newRow("a 6-hole row in a 4-hole file fails")
            << withRow(0, sixHoleRow) << false << false << QVariantMap{} << 0;
        // The missing size leaves the current 6 in force, and the four-hole rows of the file do
        // not fit it.
        QTest::newRow("a saved game without board size that does not fit the current board fails")
            << without("Nb Trous") << false << false << QVariantMap{{"nbTrous", 6}} << 0;
        // The seventh field is key position 0. On four holes the key slots are 2 to 5, so a peg
        // there fails although its code 1 is in range.
        QTest::newRow("a key peg beside the 4-hole key slots fails")
            << withRow(0, "-2\t3\t0\t5\t1\t-2\t1\t-2\t1\t0\t-1\t-1") << false << false << QVariantMap{} << 0;
        // Position 2 holds -2 although the board has a hole there. An empty hole needs -1.
        QTest::newRow("a hole of the board left without code fails")
            << withRow(9, "-2\t-1\t-2\t-1\t-1\t-2\t-2\t-2\t-1\t-1\t-1\t-1") << false << false << QVariantMap{} << 0;
        QTest::newRow("a secret with a peg beside the 4 holes fails")
            << withValue("Combinaison", scrambledSecret("4\t3\t7\t7\t0\t-2")) << false << false << QVariantMap{} << 0;
        QTest::newRow("a secret with a hole left without code fails")
            << withValue("Combinaison", scrambledSecret("-2\t3\t-2\t7\t0\t-2")) << false << false << QVariantMap{} << 0;
        QTest::newRow("a tick beside the 4 holes fails")
            << withValue("Cases Checked", "True\tFalse\tFalse\tFalse\tFalse\tFalse") << false << false << QVariantMap{}
            << 0;
        QTest::newRow("6 colours read") << withValue("Nb Couleurs", "6") << false << true
                                        << QVariantMap{{"nbCouleurs", 6}} << 0;
        // Read as preferences, the refused 7 leaves the default of 6. In the cases read as a saved
        // game, the value left over is that of currentGame instead, as with level 2 below.
        QTest::newRow("7 colours fail") << withValue("Nb Couleurs", "7") << true << false
                                        << QVariantMap{{"nbCouleurs", 6}} << 0;
        QTest::newRow("a level 3 fails") << withValue("No Niveau", "3") << false << false
                                         << QVariantMap{{"noNiveau", 2}} << 0;
        QTest::newRow("a level -1 fails")
            << withValue("No Niveau", "-1") << true << false << QVariantMap{{"noNiveau", 0}} << 0;
        QTest::newRow("the last finish reads")
            << withValue("No Skin", "5") << true << true << QVariantMap{{"noSkin", 5}} << 0;
        QTest::newRow("a finish 6 fails")
            << withValue("No Skin", "6") << false << false << QVariantMap{{"noSkin", 5}} << 0;
        QTest::newRow("a finish -3 fails")
            << withValue("No Skin", "-3") << true << false << QVariantMap{{"noSkin", 0}} << 0;
        QTest::newRow("the first pawn set reads")
            << withValue("No Pawn", "0") << true << true << QVariantMap{{"noTypPawn", 0}} << 0;
        QTest::newRow("a pawn set 4 fails")
            << withValue("No Pawn", "4") << true << false << QVariantMap{{"noTypPawn", 1}} << 0;
        // Lines after the sixteenth row are ignored, so only the size can make this file fail. The
        // colour count stays at 12, which shows that not even the first entries were applied.
        QTest::newRow("a file over 1 MiB fails unread") << join(goldenLines() << QString(1024 * 1024, QLatin1Char('x')))
                                                        << false << false << QVariantMap{{"nbCouleurs", 12}} << 0;
    }
    void theReaderHandlesEditedFiles() {
        QFETCH(QByteArray, file);
        QFETCH(bool, preferences);
        QFETCH(bool, ok);
        QFETCH(QVariantMap, expect);
        QFETCH(int, beepNotices);
        GameRecord s = currentGame();
        const GameFile::ReadResult res = readInto(s, file, preferences);
        QCOMPARE(res.ok, ok);
        // Both sides are compared as text, so an int in the table can stand against a qint16 or
        // qint64 in the record.
        for (auto it = expect.cbegin(); it != expect.cend(); ++it)
            QCOMPARE(field(s, it.key()).toString(), it.value().toString());
        // Counts beeps only. Notices with a message are left out, and
        // aSecondPickAreaListWarnsAndReplacesTheFirst checks those.
        const auto beeps = std::count_if(res.notices.begin(), res.notices.end(),
                                         [](const GameFile::Notice &n) { return n.kind == GameFile::Notice::Beep; });
        QCOMPARE(int(beeps), beepNotices);
    }

    void aSecondPickAreaListWarnsAndReplacesTheFirst() {
        GameRecord s = currentGame();
        // The golden list is read first and the added one second, so the record must hold only the
        // single new place.
        const auto res = readInto(s, plusEntry("Coord Pions Pioche", "4,230,300"), false);
        QVERIFY(res.ok);
        QCOMPARE(s.coordPionsPioch, QStringList{"4,230,300"});
        QCOMPARE(res.notices.size(), std::size_t(2));
        QCOMPARE(res.notices[0].kind, GameFile::Notice::Beep);
        // The number in the message is the last index of the list that was already there: 7 for
        // eight places, and -1 for an empty list.
        QCOMPARE(res.notices[1].text, QStringLiteral("Error ! Please contact the authors, PrefsLire\n"
                                                     "UBound(CoordPionsPioch) should be -1 and not 7"));
    }

    void preferencesDefaultsStandForWhatAFileLacks() {
        GameRecord s = currentGame();
        // One line with a bad date and nothing else. The read fails for lack of the required
        // parts, so the values below are those set by applyDefaults and no longer those of
        // currentGame.
        const auto res = readInto(s, QByteArray("Date Launch :@: not a date\r\n"), true);
        QVERIFY(!res.ok);
        QCOMPARE(s.volSon, qint16(80));
        QCOMPARE(s.nbTrous, qint16(4));
        QCOMPARE(s.nbCouleurs, qint16(6));
        QCOMPARE(s.noTypPawn, qint16(1));
        QVERIFY(s.sfx && !s.dejaDonne && !s.winCtrlOpen);
        QCOMPARE(s.left, qint64(-1));
        // A launch date that is no date leaves this launch's time, to the second.
        QCOMPARE(s.dateDerLaunch, QDateTime(QDate(2026, 12, 1), QTime(8, 30, 15)));
    }

    void integersAreParsedStrictly_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -99999: not a number
        // Lies outside the 16-bit range, so no number that parses can be mistaken for it.
        const int none = -99999;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("a minus sign") << "-2" << -2;
        QTest::newRow("a plus sign") << "+7" << 7;
        QTest::newRow("spaces around") << " 12 " << 12;
        QTest::newRow("a fraction truncated toward zero") << "3.7" << 3;
        // Truncation gives -3, where rounding down would give -4.
        QTest::newRow("a negative fraction truncated toward zero") << "-3.7" << -3;
        QTest::newRow("the largest 16-bit value") << "32767" << 32767;
        QTest::newRow("the smallest 16-bit value") << "-32768" << -32768;
        // The limit is tested from both sides: 32767 parses and 32768 is refused. It must not wrap
        // round to -32768.
        QTest::newRow("one past the largest") << "32768" << none;
        QTest::newRow("twenty digits") << "99999999999999999999" << none;
        QTest::newRow("an empty text") << "" << none;
        QTest::newRow("a sign alone") << "-" << none;
        QTest::newRow("letters") << "abc" << none;
        QTest::newRow("an exponent") << "1e3" << none;
        QTest::newRow("trailing letters") << "12abc" << none;
        // QChar::isDigit is true for this character, so a check by Unicode class would let it
        // through. Only the ASCII digits 0 to 9 count.
        QTest::newRow("non-ASCII digits") << QStringLiteral("٣") << none;
    }
    void integersAreParsedStrictly() {
        QFETCH(QString, text);
        QFETCH(int, value);
        const auto v = GameFile::parseInt16(text);
        QCOMPARE(v.has_value() ? int(*v) : -99999, value);
    }

    // Seeded mutations of the golden file: whatever the reader makes of them, it never stores an
    // out-of-range value, and it keeps the colour table a permutation.
    void damagedFilesNeverLeaveOutOfRangeState() {
        // The fixed seed gives the same mutations again when the test is repeated, so a failing
        // round can be traced.
        std::mt19937 rng(20261217);
        // Gives 0 to n - 1. The argument must be above zero, because the remainder by zero is
        // undefined.
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        const QByteArray golden = goldenBytes();
        // Pieces of the format itself, such as separators, keys and values at or past a limit,
        // which random bytes would seldom form. The byte 0xFF cannot occur in valid UTF-8. The
        // zero byte is built with a length, since a string literal would end at it and give an
        // empty array.
        const QList<QByteArray> tokens = {"-",
                                          "\t",
                                          "\r\n",
                                          "\n",
                                          "\r",
                                          " :@: ",
                                          "99999",
                                          "-3",
                                          "12",
                                          "2",
                                          "16",
                                          "True",
                                          "Positions Pions :@: True\r\n",
                                          "No Coup :@: ",
                                          "\xC3\xA9",
                                          "\xFF",
                                          "Coord Pions Pioche :@: 1,2,3\r\n",
                                          QByteArray(1, '\0')};
        // Counts the rounds that read well. With 4000 rounds, the checks at the end ask for more
        // than 200 and fewer than 3800.
        int readable = 0;
        const int rounds = 4000;
        for (int round = 0; round < rounds; ++round) {
            QByteArray b = golden;
            const int edits = 1 + pick(6);
            // Between one and six edits build on each other. A cut at position 0 can empty the
            // array, and then the loop must stop, because pick cannot choose a position among
            // none.
            for (int e = 0; e < edits && !b.isEmpty(); ++e) {
                const int at = pick(int(b.size()));
                switch (pick(6)) {
                case 0:
                    b[at] = char(pick(256));
                    break;
                case 1:
                    // The length may reach past the end, and QByteArray then removes what is
                    // there. The same holds for mid in the copy below.
                    b.remove(at, 1 + pick(40));
                    break;
                case 2:
                    b.insert(at, tokens[pick(int(tokens.size()))]);
                    break;
                case 3:
                    b.insert(at, b.mid(pick(int(b.size())), 1 + pick(60)));
                    break;
                case 4:
                    b.truncate(at);
                    break;
                default:
                    // The literal has twelve characters, ten digits, a minus sign and a tab, so
                    // pick(12) cannot reach its closing zero byte. Such edits keep the file close
                    // to valid and change only its numbers.
                    b[at] = "0123456789-\t"[pick(12)];
                    break;
                }
            }
            // The record starts with values in range, so one found out of range afterwards was put
            // there by the read. Even rounds read as preferences, odd ones as a saved game.
            GameRecord s = goldenRecord();
            const bool ok = readInto(s, b, round % 2 == 0).ok;
            readable += ok;
            // Only a successful read promises that all parts fit together. A failed one may have
            // applied a new board size without the rows to go with it, so it is held just to the
            // ranges below. On failure the message shows the mutated bytes.
            if (ok)
                QVERIFY2(fitsItsBoard(s), b.constData());
            // Sorted, a permutation of the twelve colours is exactly 0 to 11, so a repeated,
            // missing or foreign colour shows up at some index. This must hold after failed reads
            // too.
            std::array<qint16, 12> sorted = s.coulPions;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < 12; ++i)
                QCOMPARE(sorted[i], qint16(i));
            QVERIFY(s.noCoup >= 0 && s.noCoup <= 15);
            for (int j = 0; j < 6; ++j) {
                // The codes run from -2 to 11 for pegs and from -2 to 1 for key pegs, whatever the
                // board and whether the read succeeded or not.
                QVERIFY(s.combinaison[j] >= -2 && s.combinaison[j] <= 11);
                for (int r = 0; r < 16; ++r) {
                    QVERIFY(s.essai[j][r] >= -2 && s.essai[j][r] <= 11);
                    QVERIFY(s.essaiReponse[j][r] >= -2 && s.essaiReponse[j][r] <= 1);
                }
            }
        }
        // The mutations must leave some files readable and spoil others, or they test nothing.
        QVERIFY(readable > rounds / 20);
        QVERIFY(readable < rounds - rounds / 20);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// the class because Q_OBJECT stands in a source file, and its generated code needs the full class
// definition.
QTEST_GUILESS_MAIN(TestPrefsFormat)
#include "test_prefs_format.moc"
