// Window helpers run when a dialog window opens (nudging sliders and progress bars a little
// lower, level with their labels) and when a window closes (emptying its pop-up menus).
#include "app/Fncts.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTextEdit>
#include <QWidget>

namespace Fncts {

void DecPosCtrl(QWidget *window) {
    if (!window)
        return;
    // Offsets by kind of control; the first kind that matches decides.
    for (QWidget *control : window->findChildren<QWidget *>()) {
        int offset = 0;
        if (qobject_cast<QLineEdit *>(control) || qobject_cast<QTextEdit *>(control) ||
            qobject_cast<QPlainTextEdit *>(control) || qobject_cast<QLabel *>(control))
            offset = 0;
        else if (qobject_cast<QSlider *>(control))
            offset = 2;
        else if (qobject_cast<QProgressBar *>(control))
            offset = 3;
        else if (qobject_cast<QAbstractSpinBox *>(control))
            offset = 0;
        if (offset != 0)
            control->move(control->x(), control->y() + offset);
    }
}

void WAcrashWinClose(QWidget *window) {
    if (!window)
        return;
    for (QComboBox *popup : window->findChildren<QComboBox *>())
        popup->clear();
}

} // namespace Fncts
