#include "platform/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

int QtDialogService::dialogBox(const DialogRequest &r) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QString());
    box.setIcon(r.icon == 1 ? QMessageBox::Warning : QMessageBox::Information);
    QString message = r.message;
    message.replace(QChar('\r'), QChar('\n'));
    box.setText(message.isEmpty() ? QStringLiteral(" ") : message);
    if (!r.explanation.isEmpty()) {
        QString expl = r.explanation;
        expl.replace(QChar('\r'), QChar('\n'));
        box.setInformativeText(expl);
    }
    QPushButton *act = box.addButton(r.action, QMessageBox::AcceptRole);
    QPushButton *can = r.cancel.isEmpty() ? nullptr : box.addButton(r.cancel, QMessageBox::RejectRole);
    QPushButton *alt = r.alternate.isEmpty() ? nullptr : box.addButton(r.alternate, QMessageBox::DestructiveRole);
    box.setDefaultButton(act);
    // Escape and the close box answer as the "Annuler" button when there is one, else as no button.
    QAbstractButton *escape = nullptr;
    for (QPushButton *b : {act, can, alt})
        if (b && b->text() == QStringLiteral("Annuler"))
            escape = b;
    QPushButton *none = nullptr;
    if (!escape) {
        none = box.addButton(QStringLiteral("none"), QMessageBox::RejectRole);
        none->hide();
        escape = none;
    }
    box.setEscapeButton(escape);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (clicked && clicked == act)
        return 1;
    if (clicked && clicked == can)
        return 2;
    if (clicked && clicked == alt)
        return 3;
    return 0;
}

void QtDialogService::messageBox(const QString &text) {
    QString t = text;
    t.replace(QChar('\r'), QChar('\n'));
    QMessageBox::information(QApplication::activeWindow(), QString(), t);
}

static QString filterText(const FileDialogRequest &r) {
    if (r.extension.isEmpty())
        return QString();
    return QStringLiteral("%1 (*%2)").arg(r.filterName, r.extension);
}

QString QtDialogService::openFile(const FileDialogRequest &r) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title, r.folder, filterText(r));
}

QString QtDialogService::saveFile(const FileDialogRequest &r) {
    const QString start = r.suggestedName.isEmpty() ? r.folder : QDir(r.folder).filePath(r.suggestedName);
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), r.title, start, filterText(r));
}
