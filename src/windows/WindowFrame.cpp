#include "windows/WindowFrame.h"

#include "app/App.h"
#include "app/BlockLabel.h"
#include "app/Fncts.h"
#include "app/MainWindowLink.h"
#include "platform/Platform.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace WindowFrame {

QPoint placeOverMain(const QRect &mainWindow, int dialogWidth, int screenWidth) {
    const int top = mainWindow.top() + 30;
    // Half a pixel may remain: the left edge is truncated toward zero at the end.
    double x = double(mainWindow.width() - dialogWidth) / 2 + mainWindow.left();
    x = std::max(0.0, x);
    x = std::min(x, double(screenWidth - dialogWidth));
    return QPoint(int(x), top);
}

void openBlockingLabel(QWidget *window, QList<QLabel *> &set, QLabel *opening) {
    const QString heading = QStringLiteral("Error !\nPlease contact the authors.\n");
    if (set.size() > 1) {
        if (set.size() > 2)
            Fncts::MsgBox(heading + QStringLiteral("LabBlockUI, LabBlockUI(2) is not Nil"));
        return;
    }
    if (opening && opening->parentWidget() != window)
        Fncts::MsgBox(heading + QStringLiteral("LabBlockUI, LabBlockUI(0).Parent is not Nil"));
    BlockLabel::Open(set, opening, [](QLabel *, qint64, qint64) { return BlockLabel::MouseDown(); });
}

} // namespace WindowFrame

QWidget *ModalDialog::mainWindowWidget() {
    return App::mainWindow() ? App::mainWindow()->mainWidget() : nullptr;
}

ModalDialog::ModalDialog(const QString &name, QWidget *parent) : QDialog(parent) {
    setObjectName(name);
    // Closing destroys the dialog; the next use of its accessor builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
}

void ModalDialog::applyLayout(const QString &title, QSize size) {
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size);
}

void ModalDialog::createBlockingLabel() {
    mLabBlockUI.append(
        BlockLabel::Create(this, [this](QLabel *l, qint64 x, qint64 y) { return LabBlockUI_MouseDown(l, x, y); }));
}

void ModalDialog::runOpenEvents() {
    if (QLabel *label = LabBlockUI(0))
        LabBlockUI_Open(label);
    Event_Open();
}

QLabel *ModalDialog::LabBlockUI(qint64 index) const {
    return mLabBlockUI.value(index);
}

void ModalDialog::LabBlockUI_Open(QLabel *label) {
    WindowFrame::openBlockingLabel(this, mLabBlockUI, label);
}

bool ModalDialog::LabBlockUI_MouseDown(QLabel *, qint64, qint64) {
    return BlockLabel::MouseDown();
}

void ModalDialog::ShowModal() {
    Platform::dialogs().runModal(*this);
}

void ModalDialog::openingSteps(bool placeOverMain) {
    Fncts::DecPosCtrl(this);
    // Text size 12 on the push buttons, one pixel per point like the designed controls; a button
    // given a font of its own (the about window's face buttons) keeps it.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (button->testAttribute(Qt::WA_SetFont))
            continue;
        QFont font = button->font();
        font.setPixelSize(12);
        button->setFont(font);
    }
    if (placeOverMain) {
        if (MainWindowLink *main = App::mainWindow()) {
            const QPoint at = WindowFrame::placeOverMain(main->contentGeometry(), width(),
                                                         Platform::desktop().mainScreenSize().width());
            setGeometry(QRect(at, size()));
        }
    }
    DrapMovableModal = true;
    DrapMenuTemp = Fncts::DrapMenu;
    Fncts::DrapMenu = false;
}

void ModalDialog::closeByButton() {
    DrapMovableModal = false;
    close();
}

bool ModalDialog::Event_CancelClose(bool) {
    if (DrapMovableModal) {
        Fncts::Beep();
        return true;
    }
    Fncts::DrapMenu = DrapMenuTemp;
    Fncts::WAcrashWinClose(this);
    return false;
}

void ModalDialog::closeEvent(QCloseEvent *event) {
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    // Not QDialog's own handler, which would press the cancel key: the close hides the dialog,
    // which ends a modal show in progress.
    event->accept();
    forget();
}

void ModalDialog::reject() {
    // Escape would hide the dialog without a close request: it goes through the cancel button.
    cancelKey();
}

void ModalDialog::cancelKey() {
    Fncts::Beep();
}
