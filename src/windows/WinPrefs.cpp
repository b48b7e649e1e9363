/*
 * Edits two App settings through controls that act as a working copy. Event_Open loads the slider
 * and the check box from App, and nothing flows back until PushButtOk_Action, so cancelling needs
 * no undo. Both buttons, and Escape by way of the cancel button, end in closeByButton, without
 * which the close would be refused. gWinPrefs tracks the one live window, so each new opening
 * after a close reads App afresh.
 */
#include "windows/WinPrefs.h"

#include "app/App.h"
#include "app/Localisation.h"
#include "app/MainWindowLink.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

namespace {
QPointer<WinPrefs> gWinPrefs;
} // namespace

WinPrefs &WinPrefs::instance() {
    return liveOrNew(gWinPrefs, [](QWidget *parent) { return new WinPrefs(parent); });
}

WinPrefs *WinPrefs::existing() {
    return gWinPrefs.data();
}

WinPrefs::WinPrefs(QWidget *parent) : ModalDialog(QStringLiteral("WinPrefs"), parent) {
    Layout();
    CreateControls();
}

WinPrefs::~WinPrefs() {
    // A window awaiting deletion must not clear the pointer of its successor.
    if (gWinPrefs == this)
        gWinPrefs = nullptr;
}

void WinPrefs::Layout() {
    applyLayout(Localisation::WinPref_Title(), QSize(400, 131));
}

void WinPrefs::CreateControls() {
    mPushButtOk = new QPushButton(Localisation::Btn_Ok(), this);
    mPushButtOk->setObjectName(QStringLiteral("PushButtOk"));
    mPushButtOk->setGeometry(311, 91, 69, 20);
    mPushButtOk->setDefault(true);
    connect(mPushButtOk, &QPushButton::clicked, this, [this] { PushButtOk_Action(); });

    mPushButtAnnuler = new QPushButton(Localisation::Btn_Annuler(), this);
    mPushButtAnnuler->setObjectName(QStringLiteral("PushButtAnnuler"));
    mPushButtAnnuler->setGeometry(199, 91, 100, 20);
    // Keeps Enter on the default Ok button when this one has the focus.
    mPushButtAnnuler->setAutoDefault(false);
    connect(mPushButtAnnuler, &QPushButton::clicked, this, [this] { PushButtAnnuler_Action(); });

    mCheckBoxAutoUpdt = new QCheckBox(Localisation::Pref_ChBoxAutoUpdt(), this);
    mCheckBoxAutoUpdt->setObjectName(QStringLiteral("CheckBoxAutoUpdt"));
    mCheckBoxAutoUpdt->setGeometry(20, 46, 360, 20);
    mCheckBoxAutoUpdt->setChecked(false);

    mSliderVol = new QSlider(Qt::Horizontal, this);
    mSliderVol->setObjectName(QStringLiteral("SliderVol"));
    mSliderVol->setGeometry(110, 14, 106, 23);
    // QSlider clamps to this range: a VolSon of 120 would show as 100, and Ok would then store
    // 100. It also keeps the narrowing to qint16 lossless.
    mSliderVol->setRange(0, 100);
    mSliderVol->setSingleStep(1);
    mSliderVol->setPageStep(20);
    mSliderVol->setTickPosition(QSlider::NoTicks);
    // Only a starting value, like the unchecked box above: Event_Open replaces both before
    // instance() returns.
    mSliderVol->setValue(40);

    mStaticTextVol = new QLabel(Localisation::Pref_StaticTextVol(), this);
    mStaticTextVol->setObjectName(QStringLiteral("StaticTextVol"));
    mStaticTextVol->setGeometry(20, 14, 80, 20);
    mStaticTextVol->setTextInteractionFlags(Qt::NoTextInteraction);

    setTabOrder(mPushButtOk, mPushButtAnnuler);
    setTabOrder(mPushButtAnnuler, mCheckBoxAutoUpdt);
    setTabOrder(mCheckBoxAutoUpdt, mSliderVol);
    createBlockingLabel();
}

void WinPrefs::Event_Open() {
    openingSteps(true);
    const App &app = App::instance();
    mSliderVol->setValue(app.VolSon);
    mCheckBoxAutoUpdt->setChecked(app.AutoCheckUpdt);
}

void WinPrefs::PushButtOk_Action() {
    App &app = App::instance();
    app.VolSon = qint16(mSliderVol->value());
    // Takes no argument, so VolSon has to be assigned first.
    app.DefVolSon();
    app.AutoCheckUpdt = mCheckBoxAutoUpdt->isChecked();
    closeByButton();
}

void WinPrefs::PushButtAnnuler_Action() {
    // Moving the slider has no effect on App by itself, so there is nothing to restore here.
    closeByButton();
}

void WinPrefs::cancelKey() {
    PushButtAnnuler_Action();
}

void WinPrefs::forget() {
    // Called on an accepted close, while the object still exists, so that the next instance() call
    // builds a new window.
    if (gWinPrefs == this)
        gWinPrefs = nullptr;
}
