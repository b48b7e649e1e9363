#pragma once
// The control window: a small floating window that previews the current row with its key pegs.
// It exists only while open (closing destroys it); App::WinCtrlOpen says whether it is open.
#include <QImage>
#include <QWidget>

class wControle : public QWidget {
    Q_OBJECT
public:
    // The one control window, created (and opened) on first use.
    static wControle &instance();
    // The window when it exists, else null; never creates it.
    static wControle *existing();

    void Show();
    void Close();
    // 172 x 22 preview of the current row, drawn by the turn flow.
    QImage BufferWCtrl;
    // Asks for a repaint of the preview.
    void invalidate();
    void RePosFenetr(bool SuiviWMain, bool PosInit);

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit wControle(QWidget *parent);
    ~wControle() override;
    void Event_Open();
    bool Event_CancelClose(bool appQuitting);
    // Set while Close() runs: the program's own close, not a quit.
    bool mClosing = false;
};
