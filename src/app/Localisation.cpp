// The program's 81 named French texts, each looked up by its full name with its French default.
#include "app/Localisation.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace Localisation {
namespace {
// The look-up takes the full name, the stored default and the language. The defaults are stored
// without any marker, and no other language ships: every look-up yields the French default.
QString lookUp(const char *fullName, const QString &fallback, const QString &lang) {
    // Nothing checks the name: a misspelled one passes the compiler and still yields its text,
    // since only the fallback is used. The macros keep compilers from warning about the two
    // ignored parameters.
    Q_UNUSED(fullName);
    Q_UNUSED(lang);
    // The returned copy shares the literal's characters until someone changes it. A caller that
    // edits its text detaches a copy of its own, so the next call hands out the same wording as
    // before.
    return fallback;
}
} // namespace

// The pattern of the accessors: the function's own name behind "Localisation.", then the French
// wording, then the language passed on. A new text needs its definition here, its declaration in
// the header and its bare name in allNames. The program's name is written out in this text, in
// Menu_AideAide and in Infos_Texte, so a new name has to be entered in all three.
QString Menu_AppleApropos(const QString &lang) {
    return lookUp("Localisation.Menu_AppleApropos", u"À propos de Tessarin"_s, lang);
}
QString Menu_Fichier(const QString &lang) {
    return lookUp("Localisation.Menu_Fichier", u"Fichier"_s, lang);
}
// The ellipsis is the single character U+2026, not three dots, and belongs to the text.
// Btn_NouvPart has the same words without it, so the two differ wherever texts are compared.
QString Menu_FichierNouvellePartie(const QString &lang) {
    return lookUp("Localisation.Menu_FichierNouvellePartie", u"Nouvelle partie…"_s, lang);
}
// None of the labels holds an ampersand, which Qt menus and buttons take as the mark of a shortcut
// letter. One added to a wording has to be doubled to show up as a character.
QString Menu_Options(const QString &lang) {
    return lookUp("Localisation.Menu_Options", u"Options"_s, lang);
}
QString Menu_OptPlateau(const QString &lang) {
    return lookUp("Localisation.Menu_OptPlateau", u"Plateau"_s, lang);
}
// The help in Infos_Texte explains the levels under the words Débutant, Normal and Expert. A new
// wording for a level has to be made there as well.
QString Menu_OptNivNormal(const QString &lang) {
    return lookUp("Localisation.Menu_OptNivNormal", u"Normal"_s, lang);
}
QString Menu_OptSfx(const QString &lang) {
    return lookUp("Localisation.Menu_OptSfx", u"Effets sonores"_s, lang);
}
QString Menu_FichierSauverPartie(const QString &lang) {
    return lookUp("Localisation.Menu_FichierSauverPartie", u"Enregistrer partie…"_s, lang);
}
QString Menu_Edit(const QString &lang) {
    return lookUp("Localisation.Menu_Edit", u"Édition"_s, lang);
}
QString Menu_EditEffEss(const QString &lang) {
    return lookUp("Localisation.Menu_EditEffEss", u"Effacer l'essai en cours"_s, lang);
}
// The help in Infos_Texte mentions this copy only as done "par le menu", without quoting the
// label, so the label can change alone.
QString Menu_EditCopiEss(const QString &lang) {
    return lookUp("Localisation.Menu_EditCopiEss", u"Copier l'essai précédent"_s, lang);
}
QString Menu_FichierChargerPartie(const QString &lang) {
    return lookUp("Localisation.Menu_FichierChargerPartie", u"Charger partie…"_s, lang);
}
QString Menu_Preferences(const QString &lang) {
    return lookUp("Localisation.Menu_Preferences", u"Préférences…"_s, lang);
}
// A number as text: nothing here ties the label to the count of colours the game uses. Changing
// "12" changes what the player reads, not how many colours there are.
QString Menu_OptionsNbC12(const QString &lang) {
    return lookUp("Localisation.Menu_OptionsNbC12", u"12"_s, lang);
}
QString Menu_OptNiveau(const QString &lang) {
    return lookUp("Localisation.Menu_OptNiveau", u"Niveau"_s, lang);
}
QString Menu_OptVoirComb(const QString &lang) {
    return lookUp("Localisation.Menu_OptVoirComb", u"Dévoiler combinaison"_s, lang);
}
// The digit is part of the phrase. QString::toInt turns the colour label "12" into 12 but fails on
// "4 trous" and gives 0, so the number of holes cannot be read back from this label that way.
QString Menu_OptPlat4trous(const QString &lang) {
    return lookUp("Localisation.Menu_OptPlat4trous", u"4 trous"_s, lang);
}
QString Menu_Aide(const QString &lang) {
    return lookUp("Localisation.Menu_Aide", u"Aide"_s, lang);
}
QString Menu_AideAide(const QString &lang) {
    return lookUp("Localisation.Menu_AideAide", u"Aide Tessarin"_s, lang);
}
QString Menu_AppleVMaJ(const QString &lang) {
    return lookUp("Localisation.Menu_AppleVMaJ", u"Vérifier les mises à jour…"_s, lang);
}
// Contains the same word as Titre_wControle, but neither text is built from the other: renaming
// the control window takes a change in both. The item's state is shown by a tick
// (MainWindowLink::tickControlItem), so the label can stay the same while the window is open.
QString Menu_OptControle(const QString &lang) {
    return lookUp("Localisation.Menu_OptControle", u"Afficher Contrôle"_s, lang);
}
QString Menu_OptNivDebutant(const QString &lang) {
    return lookUp("Localisation.Menu_OptNivDebutant", u"Débutant"_s, lang);
}
QString Menu_OptNivExpert(const QString &lang) {
    return lookUp("Localisation.Menu_OptNivExpert", u"Expert"_s, lang);
}
QString Menu_OptionsNbC6(const QString &lang) {
    return lookUp("Localisation.Menu_OptionsNbC6", u"6"_s, lang);
}
QString Menu_OptionsNbC8(const QString &lang) {
    return lookUp("Localisation.Menu_OptionsNbC8", u"8"_s, lang);
}
QString Menu_OptionsNbC10(const QString &lang) {
    return lookUp("Localisation.Menu_OptionsNbC10", u"10"_s, lang);
}
QString Menu_OptNbCouleurs(const QString &lang) {
    return lookUp("Localisation.Menu_OptNbCouleurs", u"Nombre de couleurs"_s, lang);
}
QString Menu_OptPlat6trous(const QString &lang) {
    return lookUp("Localisation.Menu_OptPlat6trous", u"6 trous"_s, lang);
}
QString Menu_OptSkin(const QString &lang) {
    return lookUp("Localisation.Menu_OptSkin", u"Habillage"_s, lang);
}
QString Menu_OptSkinDef(const QString &lang) {
    return lookUp("Localisation.Menu_OptSkinDef", u"Défaut"_s, lang);
}
QString Menu_OptSkinTeck(const QString &lang) {
    return lookUp("Localisation.Menu_OptSkinTeck", u"Teck"_s, lang);
}
QString Menu_OptSkinRadial(const QString &lang) {
    return lookUp("Localisation.Menu_OptSkinRadial", u"Radial"_s, lang);
}
// Infos_Texte quotes this label word for word, between “ and ”, when it explains how to pass a
// combination on to someone else. Both must change together or the help names a command the player
// cannot find.
QString Menu_FichierNouvPartEssai(const QString &lang) {
    return lookUp("Localisation.Menu_FichierNouvPartEssai", u"Créer combinaison"_s, lang);
}
QString Menu_OptPawn(const QString &lang) {
    return lookUp("Localisation.Menu_OptPawn", u"Pions"_s, lang);
}
// "Pions 1" to "Pions 4" are four separate texts, not a word joined to a number, so a fifth needs
// an accessor of its own.
QString Menu_OptPawn1(const QString &lang) {
    return lookUp("Localisation.Menu_OptPawn1", u"Pions 1"_s, lang);
}
QString Menu_OptPawn2(const QString &lang) {
    return lookUp("Localisation.Menu_OptPawn2", u"Pions 2"_s, lang);
}
QString Menu_OptSkinChene(const QString &lang) {
    return lookUp("Localisation.Menu_OptSkinChene", u"Chêne"_s, lang);
}
// The function name lacks the final e of the wording, and the entry in allNames has to repeat that
// shorter form. A plain QString comparison sorts this label after "Teck", since É (U+00C9) has a
// higher code than T (U+0054); a French alphabetical order needs a locale-aware comparison.
QString Menu_OptSkinErabl(const QString &lang) {
    return lookUp("Localisation.Menu_OptSkinErabl", u"Érable"_s, lang);
}
QString Menu_OptSkinRecycl(const QString &lang) {
    return lookUp("Localisation.Menu_OptSkinRecycl", u"Recyclé"_s, lang);
}
QString Menu_OptPawn3(const QString &lang) {
    return lookUp("Localisation.Menu_OptPawn3", u"Pions 3"_s, lang);
}
QString Menu_OptPawn4(const QString &lang) {
    return lookUp("Localisation.Menu_OptPawn4", u"Pions 4"_s, lang);
}
QString Btn_Ok(const QString &lang) {
    return lookUp("Localisation.Btn_Ok", u"Ok"_s, lang);
}
QString Btn_Annuler(const QString &lang) {
    return lookUp("Localisation.Btn_Annuler", u"Annuler"_s, lang);
}
QString Btn_Fermer(const QString &lang) {
    return lookUp("Localisation.Btn_Fermer", u"Fermer"_s, lang);
}
QString Btn_Enreg(const QString &lang) {
    return lookUp("Localisation.Btn_Enreg", u"Enregistrer"_s, lang);
}
QString Btn_SiteWeb(const QString &lang) {
    return lookUp("Localisation.Btn_SiteWeb", u"Site Web"_s, lang);
}
QString Btn_NePasEnreg(const QString &lang) {
    return lookUp("Localisation.Btn_NePasEnreg", u"Ne pas enregistrer"_s, lang);
}
QString Btn_LireAbout(const QString &lang) {
    return lookUp("Localisation.Btn_LireAbout", u"Lire À propos"_s, lang);
}
// The wording does not mirror the name: the player reads "Je contrôlais". A search for the visible
// label leads here, a search by name does not tell what is shown.
QString Btn_JeTriche(const QString &lang) {
    return lookUp("Localisation.Btn_JeTriche", u"Je contrôlais"_s, lang);
}
// Fncts::VrfVerMaJ tells the buttons of its box apart by number, not by label: its history button
// is number 3 when a new version is announced and number 2 when the version is up to date.
// Rewording a label therefore leaves the choice of the page alone.
QString Btn_Historic(const QString &lang) {
    return lookUp("Localisation.Btn_Historic", u"Historique"_s, lang);
}
QString Btn_NouvPart(const QString &lang) {
    return lookUp("Localisation.Btn_NouvPart", u"Nouvelle partie"_s, lang);
}
QString Btn_FAQ(const QString &lang) {
    return lookUp("Localisation.Btn_FAQ", u"FAQ"_s, lang);
}
// Infos_Text_Don speaks of "le bouton de don ci-dessous" without quoting this label. The wording
// has to stay recognisable as that button, and the button has to stand below the text.
QString Btn_FaireDon(const QString &lang) {
    return lookUp("Localisation.Btn_FaireDon", u"Faire un don…"_s, lang);
}
QString Btn_DejDon(const QString &lang) {
    return lookUp("Localisation.Btn_DejDon", u"J'ai déjà donné !"_s, lang);
}
// Asks for a file to load, while Txt_SelectDossSauv asks for a folder to save in. Each prompt has
// to go with a chooser of the matching kind.
QString Txt_SelectFichier(const QString &lang) {
    return lookUp("Localisation.Txt_SelectFichier", u"Sélectionner le fichier à charger :"_s, lang);
}
// Begins like Txt_AbPartieEnCours but asks the opposite: agreeing here saves the game, agreeing
// there gives it up and reveals the combination. Swapping the two would turn the player's answer
// round.
QString Txt_EnrPartieEnCours(const QString &lang) {
    return lookUp("Localisation.Txt_EnrPartieEnCours", u"Une partie est en cours, souhaitez-vous l'enregistrer ?"_s,
                  lang);
}
QString Txt_ErreurLectFich(const QString &lang) {
    return lookUp("Localisation.Txt_ErreurLectFich", u"Il y a eu une erreur pendant la lecture du fichier."_s, lang);
}
QString Txt_SelectDossSauv(const QString &lang) {
    return lookUp("Localisation.Txt_SelectDossSauv", u"Sélectionner le dossier de sauvegarde :"_s, lang);
}
// Fncts::VrfVerMaJ receives the wording of its verdicts as arguments and calls nothing in this
// namespace, so the update texts can be reworded without touching the check.
QString Txt_Ver_a_jour(const QString &lang) {
    return lookUp("Localisation.Txt_Ver_a_jour", u"Cette version est à jour."_s, lang);
}
QString Txt_Ver_MaJ_impo(const QString &lang) {
    // The sentence has no room for a server's error code. Fncts::VrfVerMaJ gives its box that code
    // as a separate explanation, "Server Error " followed by the code.
    return lookUp(
        "Localisation.Txt_Ver_MaJ_impo",
        u"Impossible de vérifier les mises à jour pour le moment, veuillez vérifier votre connexion internet ou réessayer plus tard."_s,
        lang);
}
// Names no version: Fncts::VrfVerMaJ puts the version line and the notes, joined by a CR, into the
// box's second text.
QString Txt_Ver_Nouv(const QString &lang) {
    return lookUp("Localisation.Txt_Ver_Nouv", u"Une nouvelle mise à jour est disponible."_s, lang);
}
// Differs from Txt_ErreurLectFich only in the operation, writing instead of reading. Neither says
// which file failed; the player learns that only if the caller adds it.
QString Txt_ErreurEcritFich(const QString &lang) {
    return lookUp("Localisation.Txt_ErreurEcritFich", u"Il y a eu une erreur pendant l'écriture du fichier."_s, lang);
}
// One "¿%" gives Fncts::FracTexte two segments: 1 runs up to and including "niveau ", with the CR
// inside it, and 2 is the final full stop. Asking for segment 3 brings up its error box and
// returns an empty text, so a rewording has to keep exactly one marker.
QString Txt_CombinNonValide(const QString &lang) {
    return lookUp("Localisation.Txt_CombinNonValide",
                  u"La combinaison de votre essai n'est pas valide.\rElle doit être du niveau ¿%."_s, lang);
}
// Names two causes, the moved cover and the control window, whose opening marks the game as
// cheated (MainWindowLink::controlWindowOpened). Another way of cheating would have to be added to
// the sentence.
QString Txt_Triche(const QString &lang) {
    return lookUp(
        "Localisation.Txt_Triche",
        u"Cette image est affichée parce que vous avez triché, soit en déplaçant le capot, soit en affichant la fenêtre de contrôle."_s,
        lang);
}
QString Txt_AbPartieEnCours(const QString &lang) {
    return lookUp("Localisation.Txt_AbPartieEnCours",
                  u"Une partie est en cours, souhaitez-vous l'abandonner et dévoiler la combinaison ?"_s, lang);
}
// Three "¿%" give Fncts::FracTexte four segments; the second, for instance, runs from the full
// stop after the first gap to the opening quotation mark “. The markers are all alike, so only
// their order tells the gaps apart: a rewording that moves one puts the values in the wrong
// places.
QString Txt_AideNonDispo(const QString &lang) {
    return lookUp(
        "Localisation.Txt_AideNonDispo",
        u"L'aide n'est pas disponible pour ¿%.\rVeuillez lire “¿%”.\r \rCette version a été compilée pour ¿%."_s, lang);
}
// Fncts::VrfVerMaJ does not use this message: when App's OpEnCours is set it returns true without
// a box and leaves its answer waiting.
QString Txt_OpEnCours(const QString &lang) {
    return lookUp("Localisation.Txt_OpEnCours", u"Une opération est en cours, vous devez d'abord l'arrêter !"_s, lang);
}
QString Txt_Rempl_Imposs(const QString &lang) {
    return lookUp("Localisation.Txt_Rempl_Imposs", u"Remplacement impossible !"_s, lang);
}
// States the rule itself: ⇧ held down, and only the first time in each game. If the handling of
// the cover changes, this sentence has to follow.
QString Txt_DeplCapot(const QString &lang) {
    return lookUp(
        "Localisation.Txt_DeplCapot",
        u"Vous avez failli dévoiler la combinaison en déplaçant le capot, si vous tenez à le faire, maintenez presser la touche ⇧ (uniquement la première fois de chaque partie)."_s,
        lang);
}
// An address that no program of the desktop could open, on two lines; the box shows the address
// below it.
QString Txt_Adr_Imposs(const QString &lang) {
    // There is no "¿%" for the address, so it has to be handed to the box separately;
    // Fncts::FracTexte would return the whole text as segment 1.
    return lookUp("Localisation.Txt_Adr_Imposs",
                  u"Impossible d'ouvrir cette adresse.\rVous pouvez la sélectionner pour la copier :"_s, lang);
}
// Explains a picture as Txt_Triche does, but for a game whose combination the computer did not
// draw, such as one started with "Créer combinaison". It accuses nobody of cheating, so the two
// must not be mixed up.
QString Txt_CombConnue(const QString &lang) {
    return lookUp(
        "Localisation.Txt_CombConnue",
        u"Cette image est affichée parce que vous jouez une partie avec la combinaison non tirée par l'ordinateur."_s,
        lang);
}
// The colon belongs to the text, here and in the other two PopupMenu texts, which sets them apart
// from menu labels such as "Niveau". Code that adds its own colon would show two.
QString PopupMenu_Niveau(const QString &lang) {
    return lookUp("Localisation.PopupMenu_Niveau", u"Niveau :"_s, lang);
}
QString PopupMenu_Plateau(const QString &lang) {
    return lookUp("Localisation.PopupMenu_Plateau", u"Plateau :"_s, lang);
}
QString PopupMenu_NbCouleurs(const QString &lang) {
    return lookUp("Localisation.PopupMenu_NbCouleurs", u"Nombre de couleurs :"_s, lang);
}
// Worded so that a tick means the checks are made. A negative wording would turn the meaning of
// the tick round.
QString Pref_ChBoxAutoUpdt(const QString &lang) {
    return lookUp("Localisation.Pref_ChBoxAutoUpdt", u"Vérifier automatiquement les mises à jour"_s, lang);
}
QString Pref_StaticTextVol(const QString &lang) {
    return lookUp("Localisation.Pref_StaticTextVol", u"Volume :"_s, lang);
}
// The about window's help text: 37 lines separated by LF.
QString Infos_Texte(const QString &lang) {
    return lookUp(
        "Localisation.Infos_Texte",
        u"Le but du jeu est de découvrir la combinaison tirée par l'ordinateur. Il y a plusieurs niveaux de difficulté : outre le nombre de trous et le nombre de couleurs, il y a trois façons de tirer la combinaison.\n- Débutant : la combinaison ne comporte que des pions de couleurs différentes.\n- Normal : la combinaison peut comporter plusieurs pions de la même couleur.\n- Expert : la combinaison peut en plus comporter un ou plusieurs trous.\n \nRègles du jeu :\n- Vous disposez de 16 essais. Un essai se compose en faisant glisser des pions sur la rangée en cours. Les pions s'intervertissent en les déplaçant, la couleur d'un pion se change en déposant le nouveau dessus, et un pion s'efface en le faisant glisser n'importe où puis en le relâchant. Un double-clic place ou efface un pion.\n- Le bouton rouge efface toute la rangée en cours.\n- L'essai précédent se copie dans la rangée en cours par le menu, ou en maintenant ⇧, Alt ou Ctrl pendant le clic sur le bouton rouge. Maintenir une de ces touches pendant la validation copie l'essai dans la rangée suivante.\n- Les pions de la pioche peuvent être déplacés, par exemple pour mettre en haut les couleurs qui ne peuvent pas être dans la combinaison et en bas celles qui doivent y être. Maintenir une de ces touches pendant le clic sur la rangée en cours y colle une coche, par exemple pour noter que la position d'un pion (ou d'un trou) est certaine.\n\nL'essai se valide avec le bouton vert, et l'ordinateur répond :\n- une fiche blanche pour chaque pion de la bonne couleur mais mal placé,\n- une fiche noire pour chaque pion de la bonne couleur et bien placé.\nL'ordre et la disposition des fiches n'indiquent rien sur la position des pions.\nLe son est différent quand l'essai ne peut pas gagner, par exemple avec deux couleurs identiques ou avec un trou au niveau Débutant.\n \nLa partie en cours est restaurée à chaque lancement de Tessarin, et une partie peut être enregistrée à tout moment.\n \nMode test : appuyer sur Ctrl et Alt en déplaçant le capot l'empêche de revenir à sa place, et les fiches sont alors placées dans l'ordre des pions, même si le capot n'a été que légèrement déplacé.\n \nLa commande “Créer combinaison” commence une nouvelle partie dont la combinaison est l'essai en cours ou, une fois la partie terminée, la même combinaison. Une autre personne peut ainsi la jouer, ou la partie peut être enregistrée puis envoyée par courriel à un ami.\n \n \nTessarin est publié sous licence MIT : vous pouvez librement l'utiliser, le copier, le modifier et le diffuser, dans les conditions de cette licence, dont le texte est fourni avec le programme.\n \nBonnes parties et à bientôt !\nLes développeurs de Tessarin\n \nToutes vos suggestions sont les bienvenues.\nN'hésitez pas à nous signaler tout mauvais fonctionnement. \n \nTessarin crée un fichier de préférences nommé “Tessarin Prefs.txt” dans le dossier des préférences.\nLes auteurs déclinent toute responsabilité quant à l'utilisation de ce logiciel, ainsi que pour toute perte de données qui pourrait en résulter.\n \n \nMerci à toutes les personnes qui ont testé Tessarin."_s,
        lang);
}
// The donation request: three paragraphs, separated by CR, a single space and CR.
QString Infos_Text_Don(const QString &lang) {
    // Split at CR this gives five parts, the second and fourth being a single space. The text
    // promises that a click on the donation button stops the window from appearing, even without a
    // gift, so the button's handling has to keep that promise.
    return lookUp(
        "Localisation.Infos_Text_Don",
        u"Un don serait apprécié afin de m'aider à continuer le développement de ce programme, car cela a un coût. Outre le temps passé, je dois payer mes licences.\r \rIl suffit de cliquer sur le bouton de don ci-dessous, même si vous ne faites pas de don, pour ne plus voir apparaître cette fenêtre.\r \rMerci beaucoup !"_s,
        lang);
}
// Ends the copyright line. The rights are the licence's, which the help text states.
QString Infos_StTextCopRight(const QString &lang) {
    // A lone full stop with no space before it: the line it ends must not bring a full stop of its
    // own.
    return lookUp("Localisation.Infos_StTextCopRight", u"."_s, lang);
}
QString Titre_wControle(const QString &lang) {
    return lookUp("Localisation.Titre_wControle", u"Contrôle"_s, lang);
}
// The same word as Menu_Preferences without the ellipsis, so the title cannot simply be taken from
// the menu label.
QString WinPref_Title(const QString &lang) {
    return lookUp("Localisation.WinPref_Title", u"Préférences"_s, lang);
}

// Lists the bare names, so "Btn_Ok" stands for the full name "Localisation.Btn_Ok". The list is
// kept by hand and the compiler does not notice a missing or misspelled entry.
QStringList allNames() {
    // The order is that of the header, where Txt_CombConnue comes before Txt_Adr_Imposs; the
    // definitions above have those two the other way round. The list is built anew at each call,
    // so a caller may change its copy.
    return {u"Menu_AppleApropos"_s,
            u"Menu_Fichier"_s,
            u"Menu_FichierNouvellePartie"_s,
            u"Menu_Options"_s,
            u"Menu_OptPlateau"_s,
            u"Menu_OptNivNormal"_s,
            u"Menu_OptSfx"_s,
            u"Menu_FichierSauverPartie"_s,
            u"Menu_Edit"_s,
            u"Menu_EditEffEss"_s,
            u"Menu_EditCopiEss"_s,
            u"Menu_FichierChargerPartie"_s,
            u"Menu_Preferences"_s,
            u"Menu_OptionsNbC12"_s,
            u"Menu_OptNiveau"_s,
            u"Menu_OptVoirComb"_s,
            u"Menu_OptPlat4trous"_s,
            u"Menu_Aide"_s,
            u"Menu_AideAide"_s,
            u"Menu_AppleVMaJ"_s,
            u"Menu_OptControle"_s,
            u"Menu_OptNivDebutant"_s,
            u"Menu_OptNivExpert"_s,
            u"Menu_OptionsNbC6"_s,
            u"Menu_OptionsNbC8"_s,
            u"Menu_OptionsNbC10"_s,
            u"Menu_OptNbCouleurs"_s,
            u"Menu_OptPlat6trous"_s,
            u"Menu_OptSkin"_s,
            u"Menu_OptSkinDef"_s,
            u"Menu_OptSkinTeck"_s,
            u"Menu_OptSkinRadial"_s,
            u"Menu_FichierNouvPartEssai"_s,
            u"Menu_OptPawn"_s,
            u"Menu_OptPawn1"_s,
            u"Menu_OptPawn2"_s,
            u"Menu_OptSkinChene"_s,
            u"Menu_OptSkinErabl"_s,
            u"Menu_OptSkinRecycl"_s,
            u"Menu_OptPawn3"_s,
            u"Menu_OptPawn4"_s,
            u"Btn_Ok"_s,
            u"Btn_Annuler"_s,
            u"Btn_Fermer"_s,
            u"Btn_Enreg"_s,
            u"Btn_SiteWeb"_s,
            u"Btn_NePasEnreg"_s,
            u"Btn_LireAbout"_s,
            u"Btn_JeTriche"_s,
            u"Btn_Historic"_s,
            u"Btn_NouvPart"_s,
            u"Btn_FAQ"_s,
            u"Btn_FaireDon"_s,
            u"Btn_DejDon"_s,
            u"Txt_SelectFichier"_s,
            u"Txt_EnrPartieEnCours"_s,
            u"Txt_ErreurLectFich"_s,
            u"Txt_SelectDossSauv"_s,
            u"Txt_Ver_a_jour"_s,
            u"Txt_Ver_MaJ_impo"_s,
            u"Txt_Ver_Nouv"_s,
            u"Txt_ErreurEcritFich"_s,
            u"Txt_CombinNonValide"_s,
            u"Txt_Triche"_s,
            u"Txt_AbPartieEnCours"_s,
            u"Txt_AideNonDispo"_s,
            u"Txt_OpEnCours"_s,
            u"Txt_Rempl_Imposs"_s,
            u"Txt_DeplCapot"_s,
            u"Txt_CombConnue"_s,
            u"Txt_Adr_Imposs"_s,
            u"PopupMenu_Niveau"_s,
            u"PopupMenu_Plateau"_s,
            u"PopupMenu_NbCouleurs"_s,
            u"Pref_ChBoxAutoUpdt"_s,
            u"Pref_StaticTextVol"_s,
            u"Infos_Texte"_s,
            u"Infos_Text_Don"_s,
            u"Infos_StTextCopRight"_s,
            u"Titre_wControle"_s,
            u"WinPref_Title"_s};
}

} // namespace Localisation
