// The 81 named French texts (byte for byte against tests/data/texts.tsv, CR and LF line breaks,
// placeholders), cutting a text at its placeholders, and the build description.
#include "support/Fakes.h"

#include "app/Fncts.h"
#include "app/Localisation.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;
using Accessor = QString (*)(const QString &);

namespace {
// Pairs each text's name with the function that returns it, so the tests can loop over the texts
// or reach one by name. A text added to the program needs a row here too: without it accessorNamed
// finds nothing and that text's everyTextIsExact row fails, as do the counts of 81.
const QList<QPair<QString, Accessor>> &accessors() {
    // Built on the first call and kept for the rest of the run, so the returned reference and the
    // entries that loops bind to stay valid.
    static const QList<QPair<QString, Accessor>> list = {
        {"Menu_AppleApropos", Localisation::Menu_AppleApropos},
        {"Menu_Fichier", Localisation::Menu_Fichier},
        {"Menu_FichierNouvellePartie", Localisation::Menu_FichierNouvellePartie},
        {"Menu_Options", Localisation::Menu_Options},
        {"Menu_OptPlateau", Localisation::Menu_OptPlateau},
        {"Menu_OptNivNormal", Localisation::Menu_OptNivNormal},
        {"Menu_OptSfx", Localisation::Menu_OptSfx},
        {"Menu_FichierSauverPartie", Localisation::Menu_FichierSauverPartie},
        {"Menu_Edit", Localisation::Menu_Edit},
        {"Menu_EditEffEss", Localisation::Menu_EditEffEss},
        {"Menu_EditCopiEss", Localisation::Menu_EditCopiEss},
        {"Menu_FichierChargerPartie", Localisation::Menu_FichierChargerPartie},
        {"Menu_Preferences", Localisation::Menu_Preferences},
        {"Menu_OptionsNbC12", Localisation::Menu_OptionsNbC12},
        {"Menu_OptNiveau", Localisation::Menu_OptNiveau},
        {"Menu_OptVoirComb", Localisation::Menu_OptVoirComb},
        {"Menu_OptPlat4trous", Localisation::Menu_OptPlat4trous},
        {"Menu_Aide", Localisation::Menu_Aide},
        {"Menu_AideAide", Localisation::Menu_AideAide},
        {"Menu_AppleVMaJ", Localisation::Menu_AppleVMaJ},
        {"Menu_OptControle", Localisation::Menu_OptControle},
        {"Menu_OptNivDebutant", Localisation::Menu_OptNivDebutant},
        {"Menu_OptNivExpert", Localisation::Menu_OptNivExpert},
        {"Menu_OptionsNbC6", Localisation::Menu_OptionsNbC6},
        {"Menu_OptionsNbC8", Localisation::Menu_OptionsNbC8},
        {"Menu_OptionsNbC10", Localisation::Menu_OptionsNbC10},
        {"Menu_OptNbCouleurs", Localisation::Menu_OptNbCouleurs},
        {"Menu_OptPlat6trous", Localisation::Menu_OptPlat6trous},
        {"Menu_OptSkin", Localisation::Menu_OptSkin},
        {"Menu_OptSkinDef", Localisation::Menu_OptSkinDef},
        {"Menu_OptSkinTeck", Localisation::Menu_OptSkinTeck},
        {"Menu_OptSkinRadial", Localisation::Menu_OptSkinRadial},
        {"Menu_FichierNouvPartEssai", Localisation::Menu_FichierNouvPartEssai},
        {"Menu_OptPawn", Localisation::Menu_OptPawn},
        {"Menu_OptPawn1", Localisation::Menu_OptPawn1},
        {"Menu_OptPawn2", Localisation::Menu_OptPawn2},
        {"Menu_OptSkinChene", Localisation::Menu_OptSkinChene},
        {"Menu_OptSkinErabl", Localisation::Menu_OptSkinErabl},
        {"Menu_OptSkinRecycl", Localisation::Menu_OptSkinRecycl},
        {"Menu_OptPawn3", Localisation::Menu_OptPawn3},
        {"Menu_OptPawn4", Localisation::Menu_OptPawn4},
        {"Btn_Ok", Localisation::Btn_Ok},
        {"Btn_Annuler", Localisation::Btn_Annuler},
        {"Btn_Fermer", Localisation::Btn_Fermer},
        {"Btn_Enreg", Localisation::Btn_Enreg},
        {"Btn_SiteWeb", Localisation::Btn_SiteWeb},
        {"Btn_NePasEnreg", Localisation::Btn_NePasEnreg},
        {"Btn_LireAbout", Localisation::Btn_LireAbout},
        {"Btn_JeTriche", Localisation::Btn_JeTriche},
        {"Btn_Historic", Localisation::Btn_Historic},
        {"Btn_NouvPart", Localisation::Btn_NouvPart},
        {"Btn_FAQ", Localisation::Btn_FAQ},
        {"Btn_FaireDon", Localisation::Btn_FaireDon},
        {"Btn_DejDon", Localisation::Btn_DejDon},
        {"Txt_SelectFichier", Localisation::Txt_SelectFichier},
        {"Txt_EnrPartieEnCours", Localisation::Txt_EnrPartieEnCours},
        {"Txt_ErreurLectFich", Localisation::Txt_ErreurLectFich},
        {"Txt_SelectDossSauv", Localisation::Txt_SelectDossSauv},
        {"Txt_Ver_a_jour", Localisation::Txt_Ver_a_jour},
        {"Txt_Ver_MaJ_impo", Localisation::Txt_Ver_MaJ_impo},
        {"Txt_Ver_Nouv", Localisation::Txt_Ver_Nouv},
        {"Txt_ErreurEcritFich", Localisation::Txt_ErreurEcritFich},
        {"Txt_CombinNonValide", Localisation::Txt_CombinNonValide},
        {"Txt_Triche", Localisation::Txt_Triche},
        {"Txt_AbPartieEnCours", Localisation::Txt_AbPartieEnCours},
        {"Txt_AideNonDispo", Localisation::Txt_AideNonDispo},
        {"Txt_OpEnCours", Localisation::Txt_OpEnCours},
        {"Txt_Rempl_Imposs", Localisation::Txt_Rempl_Imposs},
        {"Txt_DeplCapot", Localisation::Txt_DeplCapot},
        {"Txt_CombConnue", Localisation::Txt_CombConnue},
        {"Txt_Adr_Imposs", Localisation::Txt_Adr_Imposs},
        {"PopupMenu_Niveau", Localisation::PopupMenu_Niveau},
        {"PopupMenu_Plateau", Localisation::PopupMenu_Plateau},
        {"PopupMenu_NbCouleurs", Localisation::PopupMenu_NbCouleurs},
        {"Pref_ChBoxAutoUpdt", Localisation::Pref_ChBoxAutoUpdt},
        {"Pref_StaticTextVol", Localisation::Pref_StaticTextVol},
        {"Infos_Texte", Localisation::Infos_Texte},
        {"Infos_Text_Don", Localisation::Infos_Text_Don},
        {"Infos_StTextCopRight", Localisation::Infos_StTextCopRight},
        {"Titre_wControle", Localisation::Titre_wControle},
        {"WinPref_Title", Localisation::WinPref_Title}};
    return list;
}
// Linear search, which is enough for a table this small. The match is exact, case included.
Accessor accessorNamed(const QString &name) {
    for (const auto &[known, accessor] : accessors())
        if (known == name)
            return accessor;
    // The caller must test for null before calling through the result; everyTextIsExact does so
    // with QVERIFY2.
    return nullptr;
}

// The expected texts live in a file, apart from the program, so that the program's own literals
// are never the reference. Its top comment gives the format; the texts are kept as UTF-8 bytes.
struct Reference {
    // Kept beside the hash because inserting a name again there replaces the earlier text without
    // a trace; only this list can reveal a repeated name.
    QStringList names; // in file order, duplicates included
    // The texts with their escapes already decoded. A name whose line breaks the format has no
    // entry.
    QHash<QString, QByteArray> texts;
    QStringList errors; // one per line that breaks the format
};

// Reads and decodes the file afresh on each call. Faults are gathered in errors instead of ending
// the test here, so the data function can still build its rows and theReferenceHoldsEveryTextOnce
// can report all the bad lines together.
Reference readReference() {
    Reference ref;
    // TESSARIN_TESTS_DIR has to expand to a string literal, as it is joined to the rest of the
    // path at compile time.
    QFile file(QStringLiteral(TESSARIN_TESTS_DIR "/data/texts.tsv"));
    // An unreadable file yields one error and no texts, so each row of everyTextIsExact then fails
    // as not listed.
    if (!file.open(QIODevice::ReadOnly)) {
        ref.errors << u"cannot read "_s + file.fileName();
        return ref;
    }
    // The file is opened without the Text flag, so the bytes arrive unconverted. A final LF
    // produces one last empty piece, which is skipped below like any blank line.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        // A raw CR is never part of a text, so a CRLF line end is unambiguous.
        if (line.endsWith('\r'))
            line.chop(1);
        // This comes after the CR is removed, so a blank line with a CRLF end is skipped too. A
        // name can't begin with '#'.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Only the first tab separates name from text; a second one is refused in the loop below.
        const qsizetype tab = line.indexOf('\t');
        QByteArray text;
        // Refuses a line without a tab (-1) and one with an empty name (0). With -1 the loop would
        // start at 0, but ok is already false, so it never runs. An empty text after the tab is
        // accepted.
        bool ok = tab > 0;
        // An escape takes two bytes, so k also moves inside the body. With the tab at 3 and A\nB
        // after it, k=4 adds A, k=5 meets the backslash and steps to 6, where n adds an LF, and
        // k=7 adds B: four bytes become three. A backslash that ends the line has nothing to step
        // to and makes the line invalid.
        for (qsizetype k = tab + 1; ok && k < line.size(); ++k) {
            // Going byte by byte can't split a character wrongly: in UTF-8 the bytes of a
            // multi-byte character are all 0x80 or above, so none equals a tab, a CR or a
            // backslash.
            const char c = line.at(k);
            if (c == '\t' || c == '\r')
                ok = false;
            else if (c != '\\')
                text += c;
            else if (++k == line.size())
                ok = false;
            else if (line.at(k) == 'r')
                text += '\r';
            else if (line.at(k) == 'n')
                text += '\n';
            else if (line.at(k) == 't')
                text += '\t';
            else if (line.at(k) == '\\')
                text += '\\';
            else
                ok = false;
        }
        if (ok) {
            // Both containers are filled only for a valid line, so a broken line shows up in
            // errors and its name counts as absent.
            ref.names << QString::fromUtf8(line.left(tab));
            ref.texts.insert(ref.names.last(), text);
        } else {
            // The index starts at 0 while editors count lines from 1. Skipped lines are counted
            // too, so the number matches the file.
            ref.errors << u"line %1 is not Name<TAB>text with only \\r, \\n, \\t and \\\\ escapes"_s.arg(i + 1);
        }
    }
    return ref;
}

// The text as the reference file writes it, so that a mismatch shows the line to compare.
QByteArray escaped(const QByteArray &text) {
    // The reverse of the decoding in readReference. The backslash must be doubled as well, or a
    // real backslash followed by n would look the same as a line break.
    QByteArray out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}
} // namespace

// Qt Test runs the private slots in declaration order and feeds each test from the slot of the
// same name ending in _data. The tests share no members, so each one reads the reference or
// creates its TestPlatform for itself.
class TestAppTexts : public QObject {
    Q_OBJECT
private slots:
    void theReferenceHoldsEveryTextOnce() {
        const Reference ref = readReference();
        // Checked first, because a malformed line would otherwise surface below only as a missing
        // name, hiding the real cause.
        QVERIFY2(ref.errors.isEmpty(), qPrintable(ref.errors.join(u'\n')));
        const QStringList &names = ref.names;
        QStringList duplicates;
        // indexOf gives the first position of a name, so a smaller index than i means a repeat.
        // For A, B, A the entry at i=2 is found at 0 and A is reported.
        for (qsizetype i = 0; i < names.size(); ++i)
            if (names.indexOf(names.at(i)) < i)
                duplicates << names.at(i);
        QVERIFY2(duplicates.isEmpty(), qPrintable(u"written twice: "_s + duplicates.join(u", "_s)));
        const QStringList all = Localisation::allNames();
        const QSet<QString> known(all.begin(), all.end());
        const QSet<QString> listed(names.begin(), names.end());
        // The difference is taken both ways: a text without a line and a line without a text are
        // separate mistakes.
        QStringList missing = (known - listed).values();
        QStringList extra = (listed - known).values();
        // A QSet has no fixed order; sorting keeps the message the same from run to run.
        missing.sort();
        extra.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(u"missing: "_s + missing.join(u", "_s)));
        QVERIFY2(extra.isEmpty(), qPrintable(u"not a text of the program: "_s + extra.join(u", "_s)));
        // A set drops repeats, so equal sizes prove that allNames itself gives no name twice.
        QCOMPARE(known.size(), all.size());
        QCOMPARE(names.size(), 81);
    }

    // One row per text of the program, so that the rows never depend on the file being readable.
    void everyTextIsExact_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QByteArray>("expected");
        // A name absent from the reference still gets its row, with listed false and an empty
        // expected value.
        const Reference ref = readReference();
        for (const QString &name : Localisation::allNames())
            QTest::addRow("%s reads exactly as written", qPrintable(name))
                << name << ref.texts.contains(name) << ref.texts.value(name);
    }
    void everyTextIsExact() {
        QFETCH(QString, name);
        QFETCH(bool, listed);
        QFETCH(QByteArray, expected);
        // Tested before the comparison, so that a missing line isn't reported as a text that
        // should be empty.
        QVERIFY2(listed, qPrintable(name + u" has no valid line in texts.tsv"_s));
        const Accessor accessor = accessorNamed(name);
        QVERIFY2(accessor, qPrintable(u"no accessor named "_s + name));
        // A call through a function pointer can't use default arguments, so the parameter is
        // passed explicitly.
        const QString text = accessor(QString());
        const QByteArray actual = text.toUtf8();
        // The verdict rests on the bytes; the decoding that follows only serves the message.
        if (actual != expected) {
            // Point at the first differing character by its code, as a space and a non-breaking
            // space look alike in the message.
            const QString wanted = QString::fromUtf8(expected);
            // Counts UTF-16 units from 0 and stops at the end of the shorter text. If "Ok." is
            // expected and "Ok" returned, it stops at 2 and the codes read U+002E and the end.
            qsizetype at = 0;
            while (at < text.size() && at < wanted.size() && text.at(at) == wanted.at(at))
                ++at;
            // Captures the position by value, so it must be defined after the loop. A no-break
            // space gives a0, then A0, then 00A0 once padded to four digits.
            const auto code = [at](const QString &s) {
                return at < s.size()
                           ? "U+" + QByteArray::number(s.at(at).unicode(), 16).toUpper().rightJustified(4, '0')
                           : QByteArray("the end");
            };
            // Raw UTF-8 bytes, so that the message shows the characters themselves.
            const QByteArray message = name.toUtf8() + " differs from texts.tsv at character " +
                                       QByteArray::number(at) + " (expected " + code(wanted) + ", actual " +
                                       code(text) + ")\n   expected: " + escaped(expected) +
                                       "\n   actual:   " + escaped(actual);
            QFAIL(message.constData());
        }
    }

    void everyTextComesWithoutMarkerOrTrailingBreak() {
        // The two counts, with the contains check in the loop, catch a text added to one list and
        // forgotten in the other.
        QCOMPARE(accessors().size(), 81);
        QCOMPARE(Localisation::allNames().size(), 81);
        for (const auto &[name, accessor] : accessors()) {
            QVERIFY2(Localisation::allNames().contains(name), qPrintable(name));
            const QString text = accessor(QString());
            QVERIFY2(!text.isEmpty(), qPrintable(name));
            QVERIFY2(!text.contains(QChar(0x2021)), qPrintable(name));
            QVERIFY2(!text.endsWith(u'\r') && !text.endsWith(u'\n'), qPrintable(name));
            // No key named by a sign that a Linux keyboard does not print.
            QVERIFY2(!text.contains(u"⌥"_s) && !text.contains(u"⌘"_s), qPrintable(name));
            // Only the help text breaks its lines with LF.
            QVERIFY2(name == "Infos_Texte" || !text.contains(u'\n'), qPrintable(name));
            // A text with n placeholders is cut into n+1 segments, so the tests below rely on
            // these counts: two segments for Txt_CombinNonValide and four for Txt_AideNonDispo.
            const int placeholders = int(text.count(u"¿%"_s));
            QCOMPARE(placeholders, name == "Txt_CombinNonValide" ? 1 : name == "Txt_AideNonDispo" ? 3 : 0);
        }
        QCOMPARE(Localisation::Btn_Ok(QString()), u"Ok"_s);
    }

    void theHelpTextHasItsThirtySevenLines() {
        const QString text = Localisation::Infos_Texte();
        QVERIFY(!text.contains(u'\r'));
        const QStringList lines = text.split(u'\n');
        QCOMPARE(lines.size(), 37);
        QCOMPARE(lines.count(QString()), 1);
        // Indexes start at 0, so the only truly empty line is the eleventh. The spacing list below
        // counts from 1 instead.
        QCOMPARE(lines.indexOf(QString()), 10);
        // Spacing lines hold a single space, in these places.
        QList<int> spacing;
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i) == u" "_s)
                spacing << i + 1;
        QCOMPARE(spacing, QList<int>({5, 17, 19, 21, 23, 24, 26, 29, 32, 35, 36}));
        QVERIFY(lines.at(30).endsWith(u' '));
        // The keys as a Linux keyboard prints them.
        QVERIFY(text.contains(u"⇧, Alt ou Ctrl"_s) && text.contains(u"Ctrl et Alt"_s));
        QVERIFY(text.contains(u"Tessarin Prefs.txt"_s));
        for (const QString &level : {u"Débutant"_s, u"Normal"_s, u"Expert"_s})
            QVERIFY(text.contains(level));
        // A rough lower bound on the length; everyTextIsExact checks the exact wording.
        QVERIFY(text.size() > 2500);
    }

    void theDonationTextHasThreeParagraphs() {
        const QStringList lines = Localisation::Infos_Text_Don().split(u'\r');
        // Must pass before the lines are read by index: QCOMPARE leaves the test on failure, so
        // at() is never called out of range. This text breaks with CR, unlike the help text.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(1), u" "_s);
        QCOMPARE(lines.at(3), u" "_s);
        for (int i : {0, 2, 4})
            QVERIFY(lines.at(i).trimmed().size() > 5);
    }

    // Segments are numbered from 1, and the placeholders themselves belong to none of them.
    void aTextIsCutAtItsPlaceholders_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("expected");
        const QString comb = Localisation::Txt_CombinNonValide();
        const QString aide = Localisation::Txt_AideNonDispo();
        QTest::newRow("the first segment keeps the CR and the space after niveau")
            << comb << 1 << u"La combinaison de votre essai n'est pas valide.\rElle doit être du niveau "_s;
        QTest::newRow("the last segment runs to the end") << comb << 2 << u"."_s;
        QTest::newRow("a middle segment runs between two placeholders")
            << aide << 3 << u"”.\r \rCette version a été compilée pour "_s;
        QTest::newRow("a text without placeholder is one segment") << u"Ok"_s << 1 << u"Ok"_s;
        // Cut into a, nothing and b, so segment 2 exists but is empty.
        QTest::newRow("adjacent placeholders give an empty segment") << u"a¿%¿%b"_s << 2 << QString();
    }
    void aTextIsCutAtItsPlaceholders() {
        QFETCH(QString, text);
        QFETCH(int, segment);
        QFETCH(QString, expected);
        TestPlatform tp;
        QCOMPARE(Fncts::FracTexte(text, segment), expected);
        // An empty result is also what an invalid segment gives. The absence of a dialog is what
        // shows that the request was accepted.
        QCOMPARE(tp.dialogs->shown.size(), size_t(0));
    }

    void aPieceOutOfRangeIsReportedAndEmpty_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("segment");
        // One placeholder makes two segments, so 3 is the first number out of range.
        QTest::newRow("one past the last segment") << Localisation::Txt_CombinNonValide() << 3;
        QTest::newRow("segment zero") << Localisation::Txt_CombinNonValide() << 0;
        QTest::newRow("a negative segment keeps its sign") << Localisation::Txt_AideNonDispo() << -2;
        QTest::newRow("the second segment of a text without placeholder") << u"Ok"_s << 2;
    }
    void aPieceOutOfRangeIsReportedAndEmpty() {
        QFETCH(QString, text);
        QFETCH(int, segment);
        TestPlatform tp;
        tp.dialogs->allowUnexpected = true;
        QCOMPARE(Fncts::FracTexte(text, segment), QString());
        // The message carries the requested number as given, then a line holding one space, then
        // the whole uncut text. For -2 the first part ends in "Partie = -2".
        QCOMPARE(tp.dialogs->messages(), QStringList{u"Error ! Please contact the authors.\nFracTexte. Partie = "_s +
                                                     QString::number(segment) + u"\n \n"_s + text});
        QCOMPARE(tp.sound->beeps, 0);
    }

    void theHelpMessageJoinsItsPiecesIntoFourLines() {
        const auto segment = [](int n) { return Fncts::FracTexte(Localisation::Txt_AideNonDispo(), n); };
        // Three values fill the gaps between four segments. The lone space on the third line comes
        // from segment 3, which holds two CRs around it.
        const QString message = segment(1) + u"Tessarin"_s + segment(2) + Localisation::Menu_AppleApropos() +
                                segment(3) + Fncts::TypeCompil() + segment(4);
        const QStringList lines = message.split(u'\r');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), u"L'aide n'est pas disponible pour Tessarin."_s);
        QCOMPARE(lines.at(1), u"Veuillez lire “À propos de Tessarin”."_s);
        QCOMPARE(lines.at(2), u" "_s);
        // TypeCompil is called again for the expected line, so this test holds on whichever
        // platform it is built.
        QCOMPARE(lines.at(3), u"Cette version a été compilée pour "_s + Fncts::TypeCompil() + u"."_s);
    }

    void theBuildDescriptionNamesThePlatformTheWordSizeAndQt() {
        const QString text = Fncts::TypeCompil();
        // Anchored at both ends, so nothing may precede or follow the description. The word size
        // is optional and includes its leading space, which leaves no double space when it is
        // absent.
        static const QRegularExpression form(u"^(Windows|Linux|macOS)( 64-bit)? \\(Qt (\\d+\\.\\d+\\.\\d+)\\)$"_s);
        const QRegularExpressionMatch m = form.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        // An optional group that took no part in the match is captured as empty, so the 64-bit
        // mention must appear exactly when pointers have 8 bytes.
        QCOMPARE(!m.captured(2).isEmpty(), sizeof(void *) == 8);
        // QT_VERSION_STR is the version of Qt compiled against, which can differ from the library
        // loaded at run time.
        QCOMPARE(m.captured(3), QString::fromLatin1(QT_VERSION_STR));
#if defined(Q_OS_LINUX)
        // On other systems the pattern alone applies, and it accepts any of the three names.
        QCOMPARE(m.captured(1), u"Linux"_s);
#endif
    }
};

// Because the Q_OBJECT class is defined in a source file and not in a header, its generated moc
// code has to be included after it, as done below.
QTEST_MAIN(TestAppTexts)
#include "test_app_texts.moc"
