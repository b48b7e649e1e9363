#pragma once
// What the secondary windows share. Every window carries the hidden blocking label set. The three
// modal dialogs (new game, preferences, about) also share their opening steps, their place over
// the main window and their close discipline: only their own buttons close them, and the idle
// flag is held False from their opening until that close, then given back as it was.
#include <QDialog>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QLabel;

namespace WindowFrame {

// Where a dialog of this width opens over the main window's content area: 30 pixels below its top,
// centred on it, but within the main screen's width (the top is not limited).
QPoint placeOverMain(const QRect &mainWindow, int dialogWidth, int screenWidth);

// The open handler of a secondary window's blocking label set: the main window's rule (element 1
// made once), with a box for a set that has grown beyond two elements or an element 0 that does
// not sit on the window itself.
void openBlockingLabel(QWidget *window, QList<QLabel *> &set, QLabel *opening);

} // namespace WindowFrame

class ModalDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally and returns once it has closed (closing destroys it).
    void ShowModal();

    // The blocking label set.
    QLabel *LabBlockUI(qint64 index) const;
    void LabBlockUI_Open(QLabel *label);
    bool LabBlockUI_MouseDown(QLabel *label, qint64 x, qint64 y);

    // Close request: refused with a beep until one of the dialog's own buttons closes it.
    bool Event_CancelClose(bool appQuitting);

protected:
    ModalDialog(const QString &name, QWidget *parent);

    // The single-instance accessor of a dialog class: the live dialog, or a new one made over the
    // main window and opened. It is kept in `live` before its open events run, so that whatever
    // they reach through the accessor finds it.
    template <typename Dialog, typename Make> static Dialog &liveOrNew(QPointer<Dialog> &live, Make make) {
        if (!live) {
            live = make(mainWindowWidget());
            live->runOpenEvents();
        }
        return *live;
    }
    static QWidget *mainWindowWidget();

    // The layout step: the title and the fixed content size of a movable modal dialog without
    // close box, minimise, maximise or full-screen button.
    void applyLayout(const QString &title, QSize size);
    // Element 0 of the blocking label set, made after all the dialog's other controls.
    void createBlockingLabel();
    // Runs the open events: the blocking label's, then the dialog's own (Event_Open).
    void runOpenEvents();
    virtual void Event_Open() = 0;
    // The opening steps the three dialogs share, first in their open events; placeOverMain moves
    // the dialog over the main window.
    void openingSteps(bool placeOverMain);
    // How one of the dialog's own buttons closes it, after its own work.
    void closeByButton();
    // The cancel key: the dialog's cancel button; a dialog without one refuses it like any close.
    virtual void cancelKey();
    // The close was let through: the dialog is no longer the live one.
    virtual void forget() = 0;

    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QList<QLabel *> mLabBlockUI;
    bool DrapMovableModal = false;
    bool DrapMenuTemp = false;
};
