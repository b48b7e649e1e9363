#pragma once
// The control window: a small floating window beside the main window that previews the current
// row with the key pegs it would score. Having it open is cheating: opening it marks the game.
// It exists only while open (closing destroys it); App::WinCtrlOpen says whether it is open. It
// follows the main window's moves, keeping the offset recorded at its last placement. The turn
// flow fills the preview through ControlPreview, saying what each key-peg slot and each hole of
// the row shows; the window lays it out and draws it into its picture. It reaches the main window
// only through MainWindowLink.
#include "app/CloseRequest.h"
#include "app/ControlPreview.h"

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

class wControle : public QWidget, private ControlPreview {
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

    // The preview of the current row, to fill, once the window has made its picture (as it
    // opens); else null.
    ControlPreview *preview();
    QWidget *CanvControle() const;
    void RePosFenetr(bool SuiviWMain, bool PosInit);

    // The blocking label set.
    QLabel *LabBlockUI(qint64 index) const;
    void LabBlockUI_Open(QLabel *label);
    bool LabBlockUI_MouseDown(QLabel *label, qint64 x, qint64 y);

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    friend class wControleTestAccess;
    explicit wControle(QWidget *parent);
    ~wControle() override;
    void Layout();
    void CreateControls();
    void Event_Open();
    bool Event_CancelClose(bool appQuitting);
    void Event_Moved();

    // The preview: its layout (where a slot's key peg and a position's peg go) and its drawing.
    void clear() override;
    void showKeySlot(int slot, const PictureRef &picture) override;
    void showHole(int position, const PictureRef &picture) override;
    void drawn() override;
    // Draws a picture, masked, with its top-left corner at (x, y) of the preview.
    void drawAt(const PictureRef &picture, int x, int y);

    // 172 x 22 preview of the current row; the canvas shows it.
    QImage BufferWCtrl;
    PreviewCanvas *mCanvControle = nullptr;
    QList<QLabel *> mLabBlockUI;
    // The close request in progress comes from the application quitting.
    CloseRequest mClose{this};
};
