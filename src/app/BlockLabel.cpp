// The hidden label set of the windows.
#include "app/BlockLabel.h"

#include "app/Fncts.h"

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
