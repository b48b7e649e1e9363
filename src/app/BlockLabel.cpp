// The hidden label set of the windows, and the main window's two handlers of its own set.
#include "app/BlockLabel.h"

#include "app/Fncts.h"
#include "mainwindow/WinMain.h"

#include <QLabel>

namespace BlockLabel {

void Open(QList<QLabel *> &set, QLabel *opening) {
    if (!opening || set.size() > 1)
        return;
    auto *second = new QLabel(QStringLiteral(" "), opening->parentWidget());
    second->setObjectName(opening->objectName() + QStringLiteral("1"));
    second->setProperty("index", 1);
    second->setGeometry(opening->geometry());
    second->setStyleSheet(opening->styleSheet());
    second->setTextInteractionFlags(opening->textInteractionFlags());
    second->setEnabled(opening->isEnabled());
    second->hide();
    set.append(second);
    opening->setText(QStringLiteral(" "));
}

bool MouseDown() {
    Fncts::Beep();
    return false;
}

} // namespace BlockLabel

void WinMain::LabBlockUI_Open(QLabel *label) {
    BlockLabel::Open(mLabBlockUI, label);
}

bool WinMain::LabBlockUI_MouseDown(QLabel *, qint64, qint64) {
    return BlockLabel::MouseDown();
}
