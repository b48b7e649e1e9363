/*
 * Gives each piece of the interface's wording a function of its own, so a misspelled text name
 * stops the build instead of showing an empty label. The functions keep no state and depend on no
 * earlier call, so they may be used in any order. Whatever language is passed, the definitions
 * answer with the French wording. Some texts come back with "¿%" gaps still open, which
 * Fncts::FracTexte can cut at. allNames gives the same names as plain texts and has to be extended
 * by hand with each new function.
 */
#pragma once
// The named French texts of the user interface. Every accessor takes a language (callers pass
// an empty text) and returns the text without its storage marker.
#include <QString>
#include <QStringList>

namespace Localisation {

// The default for the language is written only here, since C++ rejects a second one at the
// definition. A call without an argument passes a null QString.
QString Menu_AppleApropos(const QString &lang = QString());
QString Menu_Fichier(const QString &lang = QString());
QString Menu_FichierNouvellePartie(const QString &lang = QString());
QString Menu_Options(const QString &lang = QString());
QString Menu_OptPlateau(const QString &lang = QString());
QString Menu_OptNivNormal(const QString &lang = QString());
QString Menu_OptSfx(const QString &lang = QString());
QString Menu_FichierSauverPartie(const QString &lang = QString());
QString Menu_Edit(const QString &lang = QString());
QString Menu_EditEffEss(const QString &lang = QString());
QString Menu_EditCopiEss(const QString &lang = QString());
QString Menu_FichierChargerPartie(const QString &lang = QString());
QString Menu_Preferences(const QString &lang = QString());
// The order of the declarations is not a menu order: 12 stands here, well before 6, 8 and 10. Code
// that builds a menu has to set its own order.
QString Menu_OptionsNbC12(const QString &lang = QString());
QString Menu_OptNiveau(const QString &lang = QString());
QString Menu_OptVoirComb(const QString &lang = QString());
QString Menu_OptPlat4trous(const QString &lang = QString());
QString Menu_Aide(const QString &lang = QString());
QString Menu_AideAide(const QString &lang = QString());
QString Menu_AppleVMaJ(const QString &lang = QString());
QString Menu_OptControle(const QString &lang = QString());
QString Menu_OptNivDebutant(const QString &lang = QString());
QString Menu_OptNivExpert(const QString &lang = QString());
QString Menu_OptionsNbC6(const QString &lang = QString());
QString Menu_OptionsNbC8(const QString &lang = QString());
QString Menu_OptionsNbC10(const QString &lang = QString());
QString Menu_OptNbCouleurs(const QString &lang = QString());
QString Menu_OptPlat6trous(const QString &lang = QString());
QString Menu_OptSkin(const QString &lang = QString());
QString Menu_OptSkinDef(const QString &lang = QString());
QString Menu_OptSkinTeck(const QString &lang = QString());
QString Menu_OptSkinRadial(const QString &lang = QString());
QString Menu_FichierNouvPartEssai(const QString &lang = QString());
QString Menu_OptPawn(const QString &lang = QString());
QString Menu_OptPawn1(const QString &lang = QString());
QString Menu_OptPawn2(const QString &lang = QString());
QString Menu_OptSkinChene(const QString &lang = QString());
QString Menu_OptSkinErabl(const QString &lang = QString());
QString Menu_OptSkinRecycl(const QString &lang = QString());
QString Menu_OptPawn3(const QString &lang = QString());
QString Menu_OptPawn4(const QString &lang = QString());
QString Btn_Ok(const QString &lang = QString());
QString Btn_Annuler(const QString &lang = QString());
QString Btn_Fermer(const QString &lang = QString());
QString Btn_Enreg(const QString &lang = QString());
QString Btn_SiteWeb(const QString &lang = QString());
QString Btn_NePasEnreg(const QString &lang = QString());
QString Btn_LireAbout(const QString &lang = QString());
QString Btn_JeTriche(const QString &lang = QString());
QString Btn_Historic(const QString &lang = QString());
QString Btn_NouvPart(const QString &lang = QString());
QString Btn_FAQ(const QString &lang = QString());
QString Btn_FaireDon(const QString &lang = QString());
QString Btn_DejDon(const QString &lang = QString());
QString Txt_SelectFichier(const QString &lang = QString());
QString Txt_EnrPartieEnCours(const QString &lang = QString());
QString Txt_ErreurLectFich(const QString &lang = QString());
QString Txt_SelectDossSauv(const QString &lang = QString());
QString Txt_Ver_a_jour(const QString &lang = QString());
QString Txt_Ver_MaJ_impo(const QString &lang = QString());
QString Txt_Ver_Nouv(const QString &lang = QString());
QString Txt_ErreurEcritFich(const QString &lang = QString());
// Returned with its one "¿%" still in place; Txt_AideNonDispo has three. The caller has to fill
// the gaps before showing the text.
QString Txt_CombinNonValide(const QString &lang = QString());
QString Txt_Triche(const QString &lang = QString());
QString Txt_AbPartieEnCours(const QString &lang = QString());
QString Txt_AideNonDispo(const QString &lang = QString());
QString Txt_OpEnCours(const QString &lang = QString());
QString Txt_Rempl_Imposs(const QString &lang = QString());
QString Txt_DeplCapot(const QString &lang = QString());
QString Txt_CombConnue(const QString &lang = QString());
QString Txt_Adr_Imposs(const QString &lang = QString());
QString PopupMenu_Niveau(const QString &lang = QString());
QString PopupMenu_Plateau(const QString &lang = QString());
QString PopupMenu_NbCouleurs(const QString &lang = QString());
QString Pref_ChBoxAutoUpdt(const QString &lang = QString());
QString Pref_StaticTextVol(const QString &lang = QString());
// Breaks its lines with LF, while the other texts of several lines, Infos_Text_Don among them, use
// CR. Code that lays out both kinds has to accept both characters.
QString Infos_Texte(const QString &lang = QString());
QString Infos_Text_Don(const QString &lang = QString());
// Only the ending of a line, not a text that can stand alone.
QString Infos_StTextCopRight(const QString &lang = QString());
QString Titre_wControle(const QString &lang = QString());
QString WinPref_Title(const QString &lang = QString());

// Every text name, for tests and look-ups.
QStringList allNames();

} // namespace Localisation
