#include "platform/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {
// Every box and file dialog opens centred over the program's main window, where the player looks,
// whichever window is active (a floating tool window, or none when the program is not in front).
// Before the main window is shown (during the start-up) the system places them.
QWidget *dialogParent() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    return QApplication::activeWindow();
}

// Texts keep their line breaks as CR; Qt's widgets break lines at LF.
QString shown(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

// An explanation taller than half the screen (the update check may bring 64 KiB of release notes)
// would stretch the box beyond the screen's edges: it scrolls in a text of bounded height instead.
// A shorter one stays in the box's own label, as every other box shows it.
void keepLongExplanationWithinScreen(QMessageBox &box, const QString &explanation) {
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!label || !grid || !screen)
        return;
    const QRect available = screen->availableGeometry();
    // The box wraps its texts at about 500 pixels, less on a narrow screen, and a word too long for
    // a line anywhere within it.
    const int width = qMin(500, available.width() / 2);
    const int limit = available.height() / 2;
    const QRect needed =
        QFontMetrics(label->font())
            .boundingRect(QRect(0, 0, width, limit), Qt::TextWordWrap | Qt::TextWrapAnywhere, explanation);
    if (needed.height() <= limit)
        return;
    auto *text = new QPlainTextEdit(explanation, &box);
    text->setObjectName(QStringLiteral("explanationText"));
    text->setReadOnly(true);
    text->setFixedSize(width, limit);
    delete grid->replaceWidget(label, text);
    label->hide();
}
} // namespace

int QtDialogService::dialogBox(const DialogRequest &r) {
    QMessageBox box(dialogParent());
    box.setWindowTitle(QString());
    box.setIcon(r.icon == 1 ? QMessageBox::Warning : QMessageBox::Information);
    box.setText(r.message.isEmpty() ? QStringLiteral(" ") : shown(r.message));
    if (!r.explanation.isEmpty())
        box.setInformativeText(shown(r.explanation));
    QPushButton *act = box.addButton(r.action, QMessageBox::AcceptRole);
    QPushButton *can = r.cancel.isEmpty() ? nullptr : box.addButton(r.cancel, QMessageBox::RejectRole);
    QPushButton *alt = r.alternate.isEmpty() ? nullptr : box.addButton(r.alternate, QMessageBox::DestructiveRole);
    box.setDefaultButton(act);
    // Escape and the close box press the button the caller named, or a hidden one that answers 0.
    QAbstractButton *escape = nullptr;
    if (r.escapeAnswer == 1)
        escape = act;
    else if (r.escapeAnswer == 2)
        escape = can;
    else if (r.escapeAnswer == 3)
        escape = alt;
    if (!escape) {
        QPushButton *none = box.addButton(QStringLiteral(" "), QMessageBox::RejectRole);
        none->hide();
        escape = none;
    }
    box.setEscapeButton(escape);
    // Every text as written: a downloaded one (the update check's notes) must never be taken for
    // rich text, whose links the box would open. The player may select and copy it (an address
    // that no program could open, for one).
    for (QLabel *label : box.findChildren<QLabel *>()) {
        label->setTextFormat(Qt::PlainText);
        if (!label->text().isEmpty())
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    if (!r.explanation.isEmpty())
        keepLongExplanationWithinScreen(box, shown(r.explanation));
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
    QMessageBox::information(dialogParent(), QString(), shown(text));
}

static QString filterText(const FileDialogRequest &r) {
    if (r.extension.isEmpty())
        return QString();
    return QStringLiteral("%1 (*%2)").arg(r.filterName, r.extension);
}

QString QtDialogService::openFile(const FileDialogRequest &r) {
    return QFileDialog::getOpenFileName(dialogParent(), r.title, r.folder, filterText(r));
}

QString QtDialogService::saveFile(const FileDialogRequest &r) {
    QFileDialog dialog(dialogParent(), r.title, r.folder, filterText(r));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without the extension still gets it, so the game can be opened again.
    if (r.extension.startsWith(QChar('.')))
        dialog.setDefaultSuffix(r.extension.mid(1));
    if (!r.suggestedName.isEmpty())
        dialog.selectFile(QDir(r.folder).filePath(r.suggestedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void QtDialogService::runModal(QDialog &dialog) {
    dialog.exec();
}
