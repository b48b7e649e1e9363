// The 80 named French texts (exact characters, CR and LF line breaks, placeholders), cutting a
// text at its placeholders, and the build description.
#include "support/Fakes.h"

#include "app/Fncts.h"
#include "app/Localisation.h"

#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;
using Accessor = QString (*)(const QString &);
Q_DECLARE_METATYPE(Accessor)

namespace {
const QList<QPair<QString, Accessor>> &accessors() {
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
void row(Accessor accessor, const char *name, const QString &text) {
    QTest::addRow("%s reads exactly as written", name) << accessor << text;
}
} // namespace

class TestAppTexts : public QObject {
    Q_OBJECT
private slots:
    void everyShortTextIsExact_data() {
        QTest::addColumn<Accessor>("accessor");
        QTest::addColumn<QString>("text");
        row(Localisation::Menu_AppleApropos, "Menu_AppleApropos", u"À propos de Tessarin"_s);
        row(Localisation::Menu_Fichier, "Menu_Fichier", u"Fichier"_s);
        row(Localisation::Menu_FichierNouvellePartie, "Menu_FichierNouvellePartie", u"Nouvelle partie…"_s);
        row(Localisation::Menu_Options, "Menu_Options", u"Options"_s);
        row(Localisation::Menu_OptPlateau, "Menu_OptPlateau", u"Plateau"_s);
        row(Localisation::Menu_OptNivNormal, "Menu_OptNivNormal", u"Normal"_s);
        row(Localisation::Menu_OptSfx, "Menu_OptSfx", u"Effets sonores"_s);
        row(Localisation::Menu_FichierSauverPartie, "Menu_FichierSauverPartie", u"Enregistrer partie…"_s);
        row(Localisation::Menu_Edit, "Menu_Edit", u"Édition"_s);
        row(Localisation::Menu_EditEffEss, "Menu_EditEffEss", u"Effacer l'essai en cours"_s);
        row(Localisation::Menu_EditCopiEss, "Menu_EditCopiEss", u"Copier l'essai précédent"_s);
        row(Localisation::Menu_FichierChargerPartie, "Menu_FichierChargerPartie", u"Charger partie…"_s);
        row(Localisation::Menu_Preferences, "Menu_Preferences", u"Préférences…"_s);
        row(Localisation::Menu_OptionsNbC12, "Menu_OptionsNbC12", u"12"_s);
        row(Localisation::Menu_OptNiveau, "Menu_OptNiveau", u"Niveau"_s);
        row(Localisation::Menu_OptVoirComb, "Menu_OptVoirComb", u"Dévoiler combinaison"_s);
        row(Localisation::Menu_OptPlat4trous, "Menu_OptPlat4trous", u"4 trous"_s);
        row(Localisation::Menu_Aide, "Menu_Aide", u"Aide"_s);
        row(Localisation::Menu_AideAide, "Menu_AideAide", u"Aide Tessarin"_s);
        row(Localisation::Menu_AppleVMaJ, "Menu_AppleVMaJ", u"Vérifier les mises à jour…"_s);
        row(Localisation::Menu_OptControle, "Menu_OptControle", u"Afficher Contrôle"_s);
        row(Localisation::Menu_OptNivDebutant, "Menu_OptNivDebutant", u"Débutant"_s);
        row(Localisation::Menu_OptNivExpert, "Menu_OptNivExpert", u"Expert"_s);
        row(Localisation::Menu_OptionsNbC6, "Menu_OptionsNbC6", u"6"_s);
        row(Localisation::Menu_OptionsNbC8, "Menu_OptionsNbC8", u"8"_s);
        row(Localisation::Menu_OptionsNbC10, "Menu_OptionsNbC10", u"10"_s);
        row(Localisation::Menu_OptNbCouleurs, "Menu_OptNbCouleurs", u"Nombre de couleurs"_s);
        row(Localisation::Menu_OptPlat6trous, "Menu_OptPlat6trous", u"6 trous"_s);
        row(Localisation::Menu_OptSkin, "Menu_OptSkin", u"Habillage"_s);
        row(Localisation::Menu_OptSkinDef, "Menu_OptSkinDef", u"Défaut"_s);
        row(Localisation::Menu_OptSkinTeck, "Menu_OptSkinTeck", u"Teck"_s);
        row(Localisation::Menu_OptSkinRadial, "Menu_OptSkinRadial", u"Radial"_s);
        row(Localisation::Menu_FichierNouvPartEssai, "Menu_FichierNouvPartEssai", u"Créer combinaison"_s);
        row(Localisation::Menu_OptPawn, "Menu_OptPawn", u"Pions"_s);
        row(Localisation::Menu_OptPawn1, "Menu_OptPawn1", u"Pions 1"_s);
        row(Localisation::Menu_OptPawn2, "Menu_OptPawn2", u"Pions 2"_s);
        row(Localisation::Menu_OptSkinChene, "Menu_OptSkinChene", u"Chêne"_s);
        row(Localisation::Menu_OptSkinErabl, "Menu_OptSkinErabl", u"Érable"_s);
        row(Localisation::Menu_OptSkinRecycl, "Menu_OptSkinRecycl", u"Recyclé"_s);
        row(Localisation::Menu_OptPawn3, "Menu_OptPawn3", u"Pions 3"_s);
        row(Localisation::Menu_OptPawn4, "Menu_OptPawn4", u"Pions 4"_s);
        row(Localisation::Btn_Ok, "Btn_Ok", u"Ok"_s);
        row(Localisation::Btn_Annuler, "Btn_Annuler", u"Annuler"_s);
        row(Localisation::Btn_Fermer, "Btn_Fermer", u"Fermer"_s);
        row(Localisation::Btn_Enreg, "Btn_Enreg", u"Enregistrer"_s);
        row(Localisation::Btn_SiteWeb, "Btn_SiteWeb", u"Site Web"_s);
        row(Localisation::Btn_NePasEnreg, "Btn_NePasEnreg", u"Ne pas enregistrer"_s);
        row(Localisation::Btn_LireAbout, "Btn_LireAbout", u"Lire À propos"_s);
        row(Localisation::Btn_JeTriche, "Btn_JeTriche", u"Je contrôlais"_s);
        row(Localisation::Btn_Historic, "Btn_Historic", u"Historique"_s);
        row(Localisation::Btn_NouvPart, "Btn_NouvPart", u"Nouvelle partie"_s);
        row(Localisation::Btn_FAQ, "Btn_FAQ", u"FAQ"_s);
        row(Localisation::Btn_FaireDon, "Btn_FaireDon", u"Faire un don…"_s);
        row(Localisation::Btn_DejDon, "Btn_DejDon", u"J'ai déjà donné !"_s);
        row(Localisation::Txt_SelectFichier, "Txt_SelectFichier", u"Sélectionner le fichier à charger :"_s);
        row(Localisation::Txt_EnrPartieEnCours, "Txt_EnrPartieEnCours",
            u"Une partie est en cours, souhaitez-vous l'enregistrer ?"_s);
        row(Localisation::Txt_ErreurLectFich, "Txt_ErreurLectFich",
            u"Il y a eu une erreur pendant la lecture du fichier."_s);
        row(Localisation::Txt_SelectDossSauv, "Txt_SelectDossSauv", u"Sélectionner le dossier de sauvegarde :"_s);
        row(Localisation::Txt_Ver_a_jour, "Txt_Ver_a_jour", u"Cette version est à jour."_s);
        row(Localisation::Txt_Ver_MaJ_impo, "Txt_Ver_MaJ_impo",
            u"Impossible de vérifier les mises à jour pour le moment, veuillez vérifier votre connexion internet ou réessayer plus tard."_s);
        row(Localisation::Txt_Ver_Nouv, "Txt_Ver_Nouv", u"Une nouvelle mise à jour est disponible."_s);
        row(Localisation::Txt_ErreurEcritFich, "Txt_ErreurEcritFich",
            u"Il y a eu une erreur pendant l'écriture du fichier."_s);
        row(Localisation::Txt_CombinNonValide, "Txt_CombinNonValide",
            u"La combinaison de votre essai n'est pas valide.\rElle doit être du niveau ¿%."_s);
        row(Localisation::Txt_Triche, "Txt_Triche",
            u"Cette image est affichée parce que vous avez triché, soit en déplaçant le capot, soit en affichant la fenêtre de contrôle."_s);
        row(Localisation::Txt_AbPartieEnCours, "Txt_AbPartieEnCours",
            u"Une partie est en cours, souhaitez-vous l'abandonner et dévoiler la combinaison ?"_s);
        row(Localisation::Txt_AideNonDispo, "Txt_AideNonDispo",
            u"L'aide n'est pas disponible pour ¿%.\rVeuillez lire “¿%”.\r \rCette version a été compilée pour ¿%."_s);
        row(Localisation::Txt_OpEnCours, "Txt_OpEnCours",
            u"Une opération est en cours, vous devez d'abord l'arrêter !"_s);
        row(Localisation::Txt_Rempl_Imposs, "Txt_Rempl_Imposs", u"Remplacement impossible !"_s);
        row(Localisation::Txt_DeplCapot, "Txt_DeplCapot",
            u"Vous avez failli dévoiler la combinaison en déplaçant le capot, si vous tenez à le faire, maintenez presser la touche ⇧ (uniquement la première fois de chaque partie)."_s);
        row(Localisation::Txt_CombConnue, "Txt_CombConnue",
            u"Cette image est affichée parce que vous jouez une partie avec la combinaison non tirée par l'ordinateur."_s);
        row(Localisation::PopupMenu_Niveau, "PopupMenu_Niveau", u"Niveau :"_s);
        row(Localisation::PopupMenu_Plateau, "PopupMenu_Plateau", u"Plateau :"_s);
        row(Localisation::PopupMenu_NbCouleurs, "PopupMenu_NbCouleurs", u"Nombre de couleurs :"_s);
        row(Localisation::Pref_ChBoxAutoUpdt, "Pref_ChBoxAutoUpdt", u"Vérifier automatiquement les mises à jour"_s);
        row(Localisation::Pref_StaticTextVol, "Pref_StaticTextVol", u"Volume :"_s);
        row(Localisation::Infos_StTextCopRight, "Infos_StTextCopRight", u". Tous droits réservés."_s);
        row(Localisation::Titre_wControle, "Titre_wControle", u"Contrôle"_s);
        row(Localisation::WinPref_Title, "WinPref_Title", u"Préférences"_s);
    }
    void everyShortTextIsExact() {
        QFETCH(Accessor, accessor);
        QFETCH(QString, text);
        QCOMPARE(accessor(QString()), text);
    }

    void everyTextComesWithoutMarkerOrTrailingBreak() {
        QCOMPARE(accessors().size(), 80);
        QCOMPARE(Localisation::allNames().size(), 80);
        for (const auto &[name, accessor] : accessors()) {
            QVERIFY2(Localisation::allNames().contains(name), qPrintable(name));
            const QString text = accessor(QString());
            QVERIFY2(!text.isEmpty(), qPrintable(name));
            QVERIFY2(!text.contains(QChar(0x2021)), qPrintable(name));
            QVERIFY2(!text.endsWith(u'\r') && !text.endsWith(u'\n'), qPrintable(name));
            // Only the help text breaks its lines with LF.
            QVERIFY2(name == "Infos_Texte" || !text.contains(u'\n'), qPrintable(name));
            const int placeholders = int(text.count(u"¿%"_s));
            QCOMPARE(placeholders, name == "Txt_CombinNonValide" ? 1 : name == "Txt_AideNonDispo" ? 3 : 0);
        }
        QCOMPARE(Localisation::Btn_Ok(QString()), u"Ok"_s);
    }

    void theHelpTextHasItsThirtyEightLines() {
        const QString text = Localisation::Infos_Texte();
        QVERIFY(!text.contains(u'\r'));
        const QStringList lines = text.split(u'\n');
        QCOMPARE(lines.size(), 38);
        QCOMPARE(lines.count(QString()), 1);
        QCOMPARE(lines.indexOf(QString()), 10);
        // Spacing lines hold a single space, in these places.
        QList<int> spacing;
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i) == u" "_s)
                spacing << i + 1;
        QCOMPARE(spacing, QList<int>({5, 17, 19, 21, 23, 24, 26, 29, 32, 35, 36}));
        QVERIFY(lines.at(30).endsWith(u' '));
        QVERIFY(text.contains(u"⇧"_s) && text.contains(u"⌥"_s) && text.contains(u"Ctrl"_s));
        QVERIFY(text.contains(u"Tessarin Prefs.txt"_s));
        for (const QString &level : {u"Débutant"_s, u"Normal"_s, u"Expert"_s})
            QVERIFY(text.contains(level));
        QVERIFY(text.size() > 2500);
    }

    void theDonationTextHasThreeParagraphs() {
        const QStringList lines = Localisation::Infos_Text_Don().split(u'\r');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(1), u" "_s);
        QCOMPARE(lines.at(3), u" "_s);
        for (int i : {0, 2, 4})
            QVERIFY(lines.at(i).trimmed().size() > 5);
    }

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
        QTest::newRow("adjacent placeholders give an empty segment") << u"a¿%¿%b"_s << 2 << QString();
    }
    void aTextIsCutAtItsPlaceholders() {
        QFETCH(QString, text);
        QFETCH(int, segment);
        QFETCH(QString, expected);
        TestPlatform tp;
        QCOMPARE(Fncts::FracTexte(text, segment), expected);
        QCOMPARE(tp.dialogs->shown.size(), size_t(0));
    }

    void aPieceOutOfRangeIsReportedAndEmpty_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("segment");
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
        QCOMPARE(tp.dialogs->messages(), QStringList{u"Error ! Please contact the authors.\nFracTexte. Partie = "_s +
                                                     QString::number(segment) + u"\n \n"_s + text});
        QCOMPARE(tp.sound->beeps, 0);
    }

    void theHelpMessageJoinsItsPiecesIntoFourLines() {
        const auto segment = [](int n) { return Fncts::FracTexte(Localisation::Txt_AideNonDispo(), n); };
        const QString message = segment(1) + u"Tessarin"_s + segment(2) + Localisation::Menu_AppleApropos() +
                                segment(3) + Fncts::TypeCompil() + segment(4);
        const QStringList lines = message.split(u'\r');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), u"L'aide n'est pas disponible pour Tessarin."_s);
        QCOMPARE(lines.at(1), u"Veuillez lire “À propos de Tessarin”."_s);
        QCOMPARE(lines.at(2), u" "_s);
        QCOMPARE(lines.at(3), u"Cette version a été compilée pour "_s + Fncts::TypeCompil() + u"."_s);
    }

    void theBuildDescriptionNamesThePlatformTheWordSizeAndQt() {
        const QString text = Fncts::TypeCompil();
        static const QRegularExpression form(u"^(Windows|Linux|macOS)( 64-bit)? \\(Qt (\\d+\\.\\d+\\.\\d+)\\)$"_s);
        const QRegularExpressionMatch m = form.match(text);
        QVERIFY2(m.hasMatch(), qPrintable(text));
        QCOMPARE(!m.captured(2).isEmpty(), sizeof(void *) == 8);
        QCOMPARE(m.captured(3), QString::fromLatin1(QT_VERSION_STR));
#if defined(Q_OS_LINUX)
        QCOMPARE(m.captured(1), u"Linux"_s);
#endif
    }
};

QTEST_MAIN(TestAppTexts)
#include "test_app_texts.moc"
