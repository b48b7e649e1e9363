#pragma once
// The preferences window: the volume of every sound and the automatic update check at start-up.
// It opens on App::VolSon and App::AutoCheckUpdt; "Ok" stores the two back and applies the volume
// at once, "Annuler" stores nothing. The preferences file gets them when the program quits.
#include "windows/WindowFrame.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

class WinPrefs : public ModalDialog {
    Q_OBJECT
public:
    // The one preferences window, built (and opened) on first use.
    static WinPrefs &instance();
    // The window when it exists, else null; never builds it.
    static WinPrefs *existing();

    // Controls.
    QPushButton *PushButtOk() const { return mPushButtOk; }
    QPushButton *PushButtAnnuler() const { return mPushButtAnnuler; }
    QCheckBox *CheckBoxAutoUpdt() const { return mCheckBoxAutoUpdt; }
    QSlider *SliderVol() const { return mSliderVol; }
    QLabel *StaticTextVol() const { return mStaticTextVol; }

    void PushButtOk_Action();
    void PushButtAnnuler_Action();

protected:
    void Event_Open() override;
    void cancelKey() override;
    void forget() override;

private:
    explicit WinPrefs(QWidget *parent);
    ~WinPrefs() override;
    void Layout();
    void CreateControls();

    QPushButton *mPushButtOk = nullptr;
    QPushButton *mPushButtAnnuler = nullptr;
    QCheckBox *mCheckBoxAutoUpdt = nullptr;
    QSlider *mSliderVol = nullptr;
    QLabel *mStaticTextVol = nullptr;
};
