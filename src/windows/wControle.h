#pragma once
// The control window: a small floating window beside the main window that previews the current
// row with the key pegs it would score. Having it open is cheating: opening it marks the game.
// It exists only while open (closing destroys it); App::WinCtrlOpen says whether it is open. It
// follows the main window's moves, keeping the offset recorded at its last placement. It draws
// nothing itself: the main window's turn flow draws the preview into its picture, and it reaches
// the main window only through MainWindowLink.
#include "app/CloseRequest.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>

class QLabel;

// Where the control window goes (content areas, main-screen pixels), as a rule on plain values.
namespace ControlPlacement {

// The offsets recorded at the last placement, kept for the whole run (closing the window keeps
// them; they are not stored in the preferences file).
struct Offsets {
    qint16 DecalX = 0;    // control left - main left
    qint16 DecalY = 0;    // control top - main top
    qint16 LargWMain = 0; // main width when recorded
    qint16 HautWMain = 0; // main height when recorded
};

// The routine's answer: the place, whether the window moves there, whether it was recorded.
struct Outcome {
    QPoint at;
    bool move = false;
    bool record = false;
};

// follow: the main window moved or changed size; initial: the place beside the main window;
// neither: the player moved the control window. offsets are updated when the outcome records.
Outcome place(const QRect &main, const QRect &control, QSize screen, bool follow, bool initial, Offsets &offsets);

// The offsets of the run.
Offsets &current();

} // namespace ControlPlacement

class PreviewCanvas;

class wControle : public QWidget {
    Q_OBJECT
public:
    // The one control window, created (and opened) on first use.
    static wControle &instance();
    // The window when it exists, else null; never creates it.
    static wControle *existing();

    void Show();
    // Asks the window to close, as the program's own request (not a quit).
    void Close();
    // Asks the window to close, saying whether the application is quitting; true when it closed.
    bool requestClose(bool appQuitting) { return mClose.request(appQuitting); }

    // 172 x 22 preview of the current row, drawn by the turn flow; the canvas shows it.
    QImage BufferWCtrl;
    QWidget *CanvControle() const;
    // Asks for a repaint of the preview.
    void invalidate();
    void RePosFenetr(bool SuiviWMain, bool PosInit);

    // The blocking label set.
    QLabel *LabBlockUI(qint64 index) const;
    void LabBlockUI_Open(QLabel *label);
    bool LabBlockUI_MouseDown(QLabel *label, qint64 x, qint64 y);

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    explicit wControle(QWidget *parent);
    ~wControle() override;
    void Layout();
    void CreateControls();
    void Event_Open();
    bool Event_CancelClose(bool appQuitting);
    void Event_Moved();

    PreviewCanvas *mCanvControle = nullptr;
    QList<QLabel *> mLabBlockUI;
    // The close request in progress comes from the application quitting.
    CloseRequest mClose{this};
};
