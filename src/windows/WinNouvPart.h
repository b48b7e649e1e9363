#pragma once
// The new-game dialog: the board, the number of colours and the level of the next game. It opens
// on the main window's options; "Nouvelle partie" writes the three choices back and answers yes
// through WinMain::ReponseAlerte, "Annuler" answers no. It sets up nothing itself.
#include "windows/WindowFrame.h"

class QComboBox;
class QLabel;
class QPushButton;

class WinNouvPart : public ModalDialog {
    Q_OBJECT
public:
    // The one new-game dialog, built (and opened) on first use.
    static WinNouvPart &instance();
    // The dialog when it exists, else null; never builds it.
    static WinNouvPart *existing();

    // Controls.
    QComboBox *PopupTypPlateau() const { return mPopupTypPlateau; }
    QComboBox *PopupNbCouleurs() const { return mPopupNbCouleurs; }
    QComboBox *PopupNiveau() const { return mPopupNiveau; }
    QPushButton *BoutonOui() const { return mBoutonOui; }
    QPushButton *BoutonNon() const { return mBoutonNon; }
    QLabel *StaticText1() const { return mStaticText1; }
    QLabel *StaticText2() const { return mStaticText2; }
    QLabel *StaticText3() const { return mStaticText3; }

    void BoutonOui_Action();
    void BoutonNon_Action();

protected:
    void Event_Open() override;
    void cancelKey() override;
    void forget() override;

private:
    explicit WinNouvPart(QWidget *parent);
    ~WinNouvPart() override;
    void Layout();
    void CreateControls();
    void MajPopupMenu();

    QComboBox *mPopupTypPlateau = nullptr;
    QComboBox *mPopupNbCouleurs = nullptr;
    QComboBox *mPopupNiveau = nullptr;
    QPushButton *mBoutonOui = nullptr;
    QPushButton *mBoutonNon = nullptr;
    QLabel *mStaticText1 = nullptr;
    QLabel *mStaticText2 = nullptr;
    QLabel *mStaticText3 = nullptr;
};
