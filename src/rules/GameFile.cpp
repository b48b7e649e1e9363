/*
 * Turns a GameRecord into the text of a saved game or preferences file, and such text back into a
 * record. The text is a list of "key :@: value" lines closed by "Positions Pions", then 16 rows of
 * tab-separated numbers. Reading splits the bytes into lines, collects the entries up to that
 * closing key, checks the colour table, and only then unscrambles the secret and the flags and
 * parses the rows. Values go straight into the caller's record as they are parsed, so a failed
 * read can leave it partly changed; ReadResult::ok tells whether a whole game was read. An option
 * missing from the file keeps the value the record already held, and applyDefaults supplies such
 * starting values.
 */
#include "rules/GameFile.h"

#include "rules/CodecSettings.h"
#include "rules/Scrambler.h"

#include <algorithm>

namespace GameFile {

namespace {

// The reader splits at the first occurrence only, so a value may contain this text but a key must
// not.
const QString Separator = QStringLiteral(" :@: ");
const QString LineEnd = QStringLiteral("\r\n");
const QChar Tab = QLatin1Char('\t');

// Entry keys, exactly as the files spell them.
const QString KDateLaunch = QStringLiteral("Date Launch");
const QString KDejaDonne = QStringLiteral("Deja Envoye Don 02");
const QString KAutoCheck = QStringLiteral("Auto Check Update");
const QString KVolSon = QStringLiteral("Vol Son");
const QString KFenetre = QStringLiteral("Fenetre WinMain");
const QString KCtrlOuv = QStringLiteral("Fenetre Ctrl Ouv");
const QString KFichier = QStringLiteral("Fichier Partie");
const QString KNbTrous = QStringLiteral("Nb Trous");
const QString KNbCouleurs = QStringLiteral("Nb Couleurs");
const QString KNoNiveau = QStringLiteral("No Niveau");
const QString KSons = QStringLiteral("Option Sons");
const QString KNoSkin = QStringLiteral("No Skin");
const QString KNoPawn = QStringLiteral("No Pawn");
const QString KNoCoup = QStringLiteral("No Coup");
const QString KGagnee = QStringLiteral("Partie Gagnee");
const QString KPerdue = QStringLiteral("Partie Perdue");
const QString KTriche = QStringLiteral("Joueur a Triche");
const QString KConnue = QStringLiteral("Combinaison Connue");
const QString KCouleurs = QStringLiteral("Couleurs Pions");
const QString KCoord = QStringLiteral("Coord Pions Pioche");
const QString KChecked = QStringLiteral("Cases Checked");
const QString KCombinaison = QStringLiteral("Combinaison");
const QString KPositions = QStringLiteral("Positions Pions");

QString boolText(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// For example 3, -2, 5 becomes "3", "-2" and "5" with a tab between them and none at the end, so
// splitting on the tab gives back as many fields as there were values.
template <typename Range> QString joinNumbers(const Range &values) {
    QStringList parts;
    for (auto v : values)
        parts << QString::number(v);
    return parts.join(Tab);
}

// The files scramble with the first alphabet; keys are ASCII, so their bytes are their UTF-8.
QString scramble(const QString &plain, const char *key) {
    return QString::fromLatin1(Scrambler::encode(plain.toUtf8(), QByteArray(key), Scrambler::alphabet(1)));
}
// Key and alphabet must match those of scramble for the same entry, or the flag texts no longer
// compare and the secret no longer parses.
QString unscramble(const QString &stored, const char *key) {
    return QString::fromUtf8(Scrambler::decode(stored, QByteArray(key), Scrambler::alphabet(1)));
}

bool inRange(qint16 v, int low, int high) {
    return v >= low && v <= high;
}

// Parses every field as a 16-bit integer within low..high; nullopt as soon as one is not.
template <std::size_t N>
std::optional<std::array<qint16, N>> parseFields(const QStringList &fields, qsizetype from, int low, int high) {
    // The caller checks the size of fields first: fields[from] to fields[from + N - 1] are read
    // without a bounds test. The array is returned whole or not at all, so no half-parsed row
    // reaches the record.
    std::array<qint16, N> out{};
    for (std::size_t j = 0; j < N; ++j) {
        const auto v = parseInt16(fields[from + qsizetype(j)]);
        if (!v || !inRange(*v, low, high))
            return std::nullopt;
        out[j] = *v;
    }
    return out;
}

// A board the game can draw: the rows and the secret hold a code exactly where the board has a
// hole, key pegs stand only in the board's key-peg slots, and ticks only on holes. A file that
// says otherwise would be drawn with pegs beside the rows, or scored on holes the board lacks.
bool matchesBoard(const GameRecord &s) {
    // Each test has the form (holds a code) != hole, which is true for both kinds of mismatch: a
    // code where there is no hole, and a hole without a code.
    for (int p = 0; p < Game::Positions; ++p) {
        const bool hole = Game::isActivePosition(s.nbTrous, p);
        const bool slot = p >= Game::firstSlot(s.nbTrous);
        if ((s.combinaison[size_t(p)] != Game::Inactive) != hole || (s.casesChecked[size_t(p)] && !hole))
            return false;
        // All the rows are tested, not just those up to the current one, so the rows still to be
        // played must fit the board as well.
        for (int r = 0; r < Game::Rows; ++r)
            if ((s.essai[size_t(p)][size_t(r)] != Game::Inactive) != hole ||
                (s.essaiReponse[size_t(p)][size_t(r)] >= Game::White && !slot))
                return false;
    }
    return true;
}

} // namespace

// The text stops at the second; milliseconds are lost.
QString dateText(const QDateTime &date) {
    return date.toString(QString::fromLatin1(CodecSettings::SqlDateTimeFormat));
}

// The order matters in one place: "Positions Pions" must be the last entry, directly followed by
// the rows, because the reader stops looking for entries there and takes the next 16 lines as the
// board.
QByteArray write(const GameRecord &r) {
    QString text;
    text.reserve(2048);
    auto line = [&text](const QString &key, const QString &value) { text += key + Separator + value + LineEnd; };
    // A flag is stored as one of two texts, the launch date or this one, and is read back by
    // comparing it with the launch date of the same file.
    const QString fixed = QString::fromLatin1(CodecSettings::FixedDateText);

    line(KDateLaunch, r.dateLaunch);
    line(KDejaDonne, boolText(r.dejaDonne));
    line(KAutoCheck, boolText(r.autoCheckUpdt));
    line(KVolSon, QString::number(r.volSon));
    // The reader takes back only left and top from this entry.
    line(KFenetre, QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.width).arg(r.height));
    line(KCtrlOuv, boolText(r.winCtrlOpen));
    // A line end inside the path would start entry lines of its own (a file name may hold one):
    // such a path is not kept, as for a game file that no longer exists.
    const bool oneLine = !r.fichierPartie.contains(QLatin1Char('\r')) && !r.fichierPartie.contains(QLatin1Char('\n'));
    line(KFichier, oneLine ? r.fichierPartie : QString());
    line(KNbTrous, QString::number(r.nbTrous));
    line(KNbCouleurs, QString::number(r.nbCouleurs));
    line(KNoNiveau, QString::number(r.noNiveau));
    line(KSons, boolText(r.sfx));
    line(KNoSkin, QString::number(r.noSkin));
    line(KNoPawn, QString::number(r.noTypPawn));
    line(KNoCoup, QString::number(r.noCoup));
    // Won is the launch date; the other three flags are the fixed date when set.
    line(KGagnee, scramble(r.gagne ? r.dateLaunch : fixed, CodecSettings::KeyPartieGagnee));
    // The sense is reversed from the won flag: here the launch date means "not set", and a text
    // that differs from it reads as set.
    line(KPerdue, scramble(r.perdu ? fixed : r.dateLaunch, CodecSettings::KeyPartiePerdue));
    line(KTriche, scramble(r.joueurAtriche ? fixed : r.dateLaunch, CodecSettings::KeyJoueurTriche));
    line(KConnue, scramble(r.combConnue ? fixed : r.dateLaunch, CodecSettings::KeyCombConnue));
    line(KCouleurs, joinNumbers(r.coulPions));
    line(KCoord, r.coordPionsPioch.join(Tab));
    QStringList checked;
    for (bool b : r.casesChecked)
        checked << boolText(b);
    line(KChecked, checked.join(Tab));
    line(KCombinaison, scramble(joinNumbers(r.combinaison), CodecSettings::KeyCombinaison));
    line(KPositions, boolText(true));
    // The arrays are indexed by position, then row, while the file goes row by row: each line
    // holds six codes followed by the six key pegs of the same row, 12 fields in all.
    for (int row = 0; row < 16; ++row) {
        QStringList fields;
        for (int j = 0; j < 6; ++j)
            fields << QString::number(r.essai[j][row]);
        for (int j = 0; j < 6; ++j)
            fields << QString::number(r.essaiReponse[j][row]);
        text += fields.join(Tab) + LineEnd;
    }
    return text.toUtf8();
}

// Without preferences only the state of the game is reset and the player's options stay as they
// are; with preferences both are set.
void applyDefaults(GameRecord &s, bool preferences, const QDateTime &dateDuJour) {
    if (preferences) {
        // Going through the text drops the milliseconds, so the date equals what a reader would
        // get back from its stored form.
        s.dateDerLaunch =
            QDateTime::fromString(dateText(dateDuJour), QString::fromLatin1(CodecSettings::SqlDateTimeFormat));
        s.dejaDonne = false;
        s.autoCheckUpdt = false;
        s.volSon = 80;
        // The same -1 that read gives for a place it cannot parse.
        s.left = -1;
        s.top = -1;
        s.winCtrlOpen = false;
        s.nbTrous = 4;
        s.nbCouleurs = 6;
        s.noNiveau = 0;
        s.sfx = true;
        s.noSkin = 0;
        s.noTypPawn = 1;
    }
    s.noCoup = 0;
    s.gagne = false;
    s.perdu = true;
    s.joueurAtriche = false;
    s.combConnue = false;
    s.casesChecked.fill(false);
}

// Leaves a table holding each of 0 to 11 once, whatever came in: a faulty one is replaced by 0, 1,
// 2 and so on up to 11. The result tells whether the file may still be used. It is false for a
// value out of range or a repeated one, and also when check is false, since the table is then
// reset without being looked at.
bool verifyColours(Game::ColourTable &table, bool check) {
    bool result = check;
    bool allZero = true;
    if (check) {
        // Twelve zeros count as a table never filled in, not as duplicates: it gets the default
        // order and the result stays true.
        allZero = std::all_of(table.begin(), table.end(), [](qint16 v) { return v == 0; });
        for (int i = 0; !allZero && result && i < 12; ++i) {
            if (!inRange(table[i], 0, 11))
                result = false;
            for (int j = i + 1; result && j < 12; ++j)
                if (table[i] == table[j])
                    result = false;
        }
    }
    if (!check || allZero || !result)
        for (int i = 0; i < 12; ++i)
            table[i] = qint16(i);
    return result;
}

// Takes an optional sign, at least one digit and an optional fraction, with spaces allowed around
// the whole. "-3.7" gives -3 and "5." gives 5, while ".5", "12a" and an empty text give nullopt.
std::optional<qint16> parseInt16(QStringView text) {
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype digitsStart = i;
    qint32 value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // 32768 itself has to pass here because -32768 is valid; the range test after the sign is
        // applied rejects the positive one. The largest value reached is 32768 * 10 + 9, well
        // within 32 bits.
        if (value > 32768) // stop before any overflow: too large for 16 bits either way
            return std::nullopt;
    }
    if (i == digitsStart)
        return std::nullopt;
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        // A fraction is truncated toward zero.
        for (++i; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        }
    }
    // Anything left over, such as a letter or a second point, makes the whole text invalid.
    if (i != text.size())
        return std::nullopt;
    if (negative)
        value = -value;
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return qint16(value);
}

// Accepts CR, LF and CR LF, even mixed. Empty lines are kept, since the rows are found by counting
// lines, but a line end closing the file adds no empty line after it.
QStringList splitLines(const QByteArray &bytes) {
    const QString text = QString::fromUtf8(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // The LF of a pair belongs to the CR before it; counted separately, it would put an empty
        // line after every row and the rows would no longer be found.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

ReadResult read(const QByteArray &bytes, bool preferences, GameRecord &s) {
    ReadResult res;
    bool coloursChecked = false;
    // Every way out that fails leaves a usable colour table behind.
    auto fail = [&]() {
        // Once the main path has checked the table there is nothing left to repair. Before that, a
        // valid table is kept and only a faulty one is replaced.
        if (!coloursChecked)
            verifyColours(s.coulPions, true);
        res.ok = false;
        return res;
    };
    // Tested before any decoding, so an oversized file costs no conversion or splitting.
    if (bytes.size() > MaxFileBytes)
        return fail();

    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    const QStringList lines = splitLines(body);

    // A preferences file without a launch date compares its flags with a text the writer's two
    // choices do not match, so it reads as not won, and as lost, cheated and known.
    QString comparison = preferences ? QString::fromLatin1(CodecSettings::DefaultDateText) : QString();
    QString storedGagnee, storedPerdue, storedTriche, storedConnue, storedComb;
    bool check = false;
    // Set together with check at "Positions Pions". Without that entry check stays false and the
    // row index is not used.
    qsizetype firstRow = -1;

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &ln = lines[i];
        // Lines without a separator and keys not known below are skipped, so extra entries do no
        // harm. Entries may come in any order before "Positions Pions"; of a repeated option the
        // last valid one counts.
        const qsizetype at = ln.indexOf(Separator);
        if (at < 0)
            continue;
        const QString key = ln.left(at);
        const QString value = ln.mid(at + Separator.size());
        // Stores the value when it is an integer the game has for that option; false otherwise (the
        // file is then unreadable, and the option keeps the value it had).
        auto storeIf = [&value](qint16 &field, auto known) {
            const auto v = parseInt16(value);
            if (!v || !known(*v))
                return false;
            field = *v;
            return true;
        };

        if (key == KDateLaunch) {
            // The raw text is kept, even when it is no valid date, because the flags were
            // scrambled from that very text.
            comparison = value;
            if (preferences) {
                const QDateTime d = QDateTime::fromString(value, QString::fromLatin1(CodecSettings::SqlDateTimeFormat));
                if (d.isValid())
                    s.dateDerLaunch = d;
            }
        } else if (key == KDejaDonne) {
            if (preferences)
                s.dejaDonne = value == QLatin1String("True");
        } else if (key == KAutoCheck) {
            if (preferences)
                s.autoCheckUpdt = value == QLatin1String("True");
        } else if (key == KVolSon) {
            // Text that is no number makes the file unreadable, but a number outside 0 to 100,
            // such as 150, is passed over and the earlier volume stays.
            const auto v = parseInt16(value);
            if (!v)
                return fail();
            if (inRange(*v, 0, 100))
                s.volSon = *v;
        } else if (key == KFenetre) {
            // Only the preferences file's place is used. A place that is no 16-bit number centres
            // the window rather than costing the game in progress.
            if (preferences) {
                // A missing field comes out of value() as an empty text, so "120" alone gives left
                // 120 and top -1.
                const QStringList f = value.split(QLatin1Char(','));
                s.left = parseInt16(f.value(0)).value_or(-1);
                s.top = parseInt16(f.value(1)).value_or(-1);
            }
        } else if (key == KCtrlOuv) {
            if (preferences)
                s.winCtrlOpen = value == QLatin1String("True");
        } else if (key == KFichier) {
            // The path goes into the result and not into the record, leaving it to the caller to
            // act on it.
            if (preferences)
                res.fichierPartie = value;
        } else if (key == KNbTrous) {
            if (!storeIf(s.nbTrous, [](qint16 v) { return Game::oneOf(v, Game::BoardChoices); }))
                return fail();
        } else if (key == KNbCouleurs) {
            if (!storeIf(s.nbCouleurs, [](qint16 v) { return Game::oneOf(v, Game::ColourChoices); }))
                return fail();
        } else if (key == KNoNiveau) {
            if (!storeIf(s.noNiveau, [](qint16 v) { return Game::oneOf(v, Game::LevelChoices); }))
                return fail();
        } else if (key == KNoSkin) {
            if (!storeIf(s.noSkin, [](qint16 v) { return Game::oneOf(v, Game::FinishChoices); }))
                return fail();
        } else if (key == KNoPawn) {
            if (!storeIf(s.noTypPawn, [](qint16 v) { return Game::oneOf(v, Game::PawnSetChoices); }))
                return fail();
        } else if (key == KSons) {
            if (preferences)
                s.sfx = value == QLatin1String("True");
        } else if (key == KNoCoup) {
            // The rows are indexed with it: a current row off the board makes the file unreadable.
            const auto v = parseInt16(value);
            if (!v || !inRange(*v, 0, 15))
                return fail();
            s.noCoup = *v;
        } else if (key == KGagnee) {
            storedGagnee = value;
        } else if (key == KPerdue) {
            storedPerdue = value;
        } else if (key == KTriche) {
            storedTriche = value;
        } else if (key == KConnue) {
            storedConnue = value;
        } else if (key == KCombinaison) {
            storedComb = value;
        } else if (key == KCouleurs) {
            const QStringList f = value.split(Tab);
            if (f.size() == 12) {
                Game::ColourTable table{};
                for (int j = 0; j < 12; ++j) {
                    const auto v = parseInt16(f[j]);
                    if (!v)
                        return fail();
                    // Filled on the side, so that a bad number halfway leaves the record's table
                    // untouched. Range and duplicates are left to verifyColours after the loop.
                    table[j] = *v;
                }
                s.coulPions = table;
            } else {
                // A table of the wrong size is made to fail the colour check.
                s.coulPions[0] = 1;
                // The repeated 1 is what fails; two zeros would not do, since a table of zeros
                // only is accepted as never filled in.
                s.coulPions[1] = 1;
            }
        } else if (key == KCoord) {
            // The record is expected to come in with an empty list. Leftover places, or a second
            // such entry in the file, raise a beep and a message, but reading goes on with the new
            // list.
            if (!s.coordPionsPioch.isEmpty()) {
                res.notices.push_back({Notice::Beep, QString()});
                res.notices.push_back(
                    {Notice::Message, QStringLiteral("Error ! Please contact the authors, PrefsLire\n"
                                                     "UBound(CoordPionsPioch) should be -1 and not %1")
                                          .arg(s.coordPionsPioch.size() - 1)});
                s.coordPionsPioch.clear();
            }
            // Splitting an empty text would give one empty field, so an empty value is turned into
            // an empty list here.
            s.coordPionsPioch = value.isEmpty() ? QStringList() : value.split(Tab);
        } else if (key == KChecked) {
            const QStringList f = value.split(Tab);
            if (f.size() == 6) {
                for (int j = 0; j < 6; ++j)
                    s.casesChecked[j] = f[j] == QLatin1String("True");
            } else {
                // A wrong number of ticks is not fatal: the record keeps the ticks it had.
                res.notices.push_back({Notice::Beep, QString()});
            }
        } else if (key == KPositions) {
            // Any value but "True" means that no board follows; the steps below are then skipped
            // and the result is not ok.
            check = value == QLatin1String("True");
            firstRow = i + 1;
            break;
        }
    }

    // A faulty table turns check off here, and with it everything below, so the secret, flags and
    // rows stay as the record had them.
    check = verifyColours(s.coulPions, check);
    coloursChecked = true;

    if (check) {
        const QStringList f = unscramble(storedComb, CodecSettings::KeyCombinaison).split(Tab);
        if (f.size() != 6)
            return fail();
        const auto comb = parseFields<6>(f, 0, -2, 11);
        if (!comb)
            return fail();
        s.combinaison = *comb;
    }

    // This waits for the end of the loop because the launch date may stand after the flags in the
    // file. Won needs an exact match and the other three a difference, so a damaged entry reads as
    // not won, but as lost, cheated or known.
    if (check) {
        s.gagne = unscramble(storedGagnee, CodecSettings::KeyPartieGagnee) == comparison;
        s.perdu = unscramble(storedPerdue, CodecSettings::KeyPartiePerdue) != comparison;
        s.joueurAtriche = unscramble(storedTriche, CodecSettings::KeyJoueurTriche) != comparison;
        s.combConnue = unscramble(storedConnue, CodecSettings::KeyCombConnue) != comparison;
    }

    if (check) {
        for (int r = 0; r < 16; ++r) {
            // With "Positions Pions" on line index 22 the rows are indexes 23 to 38. A file cut
            // short fails here, with the rows before the cut already stored.
            const qsizetype idx = firstRow + r;
            if (idx >= lines.size())
                return fail();
            const QStringList f = lines[idx].split(Tab);
            if (f.size() != 12)
                return fail();
            // Fields 0 to 5 are the codes and may go up to 11, the highest colour; fields 6 to 11
            // are the key pegs and stop at 1.
            const auto tries = parseFields<6>(f, 0, -2, 11);
            const auto keys = parseFields<6>(f, 6, -2, 1);
            if (!tries || !keys)
                return fail();
            for (int j = 0; j < 6; ++j) {
                s.essai[j][r] = (*tries)[j];
                s.essaiReponse[j][r] = (*keys)[j];
            }
        }
    }

    // Comes last because it compares the secret, the ticks and all the rows with the number of
    // holes, whether that came from this file or was already in the record.
    if (check && !matchesBoard(s))
        return fail();
    res.ok = check;
    return res;
}

} // namespace GameFile
