#pragma once
// The about window, shown modally by the about and help commands and at start-up, where it also
// serves as the donation reminder. It exists from its first use until it is closed.
#include <QDialog>

class QPushButton;
class QTextEdit;

class WinInfos : public QDialog {
    Q_OBJECT
public:
    // The one about window, created (and opened) on first use.
    static WinInfos &instance();
    // The window when it exists, else null; never creates it.
    static WinInfos *existing();

    // Shows the window modally and returns once it has been closed (the window is then gone).
    void ShowModal();

    // The read-only styled text of the window (design size 11 points).
    QTextEdit *TexteInfo = nullptr;
    // "J'ai déjà donné !": hidden except in the donation reminder.
    QPushButton *BevButtDejDon = nullptr;

private:
    WinInfos();
    ~WinInfos() override;
    void Event_Open();
    // The idle flag as it was when the window opened, put back when it closes.
    bool mDrapMenuTemp = false;
};
