#include "windows/wControle.h"

#include "app/App.h"
#include "app/BlockLabel.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/MainWindowLink.h"
#include "platform/Platform.h"
#include "windows/WindowFrame.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>

// The canvas that shows the preview: one picture draw, nothing else.
class PreviewCanvas : public QWidget {
public:
    PreviewCanvas(wControle *window, const QImage &picture) : QWidget(window), mPicture(picture) {
        setObjectName(QStringLiteral("CanvControle"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.drawImage(0, 0, mPicture);
    }

private:
    const QImage &mPicture;
};

namespace ControlPlacement {

Offsets &current() {
    static Offsets offsets;
    return offsets;
}

Outcome place(const QRect &main, const QRect &control, QSize screen, bool follow, bool initial, Offsets &o) {
    Outcome out;
    int x = 0, y = 0;
    if (follow) {
        // Beyond the middle of the recorded width (height), the distance to the right (bottom)
        // edge is kept when the main window changes size.
        x = main.left() + o.DecalX;
        if (control.left() > main.left() + double(o.LargWMain) / 2)
            x += main.width() - o.LargWMain;
        y = main.top() + o.DecalY;
        if (control.top() > main.top() + double(o.HautWMain) / 2)
            y += main.height() - o.HautWMain;
        out.move = true;
    } else if (initial) {
        x = main.left() + main.width() + 20;
        if (screen.width() < control.width() + x + 20)
            x = main.left() - control.width() - 20;
        y = main.top() + 60;
        out.move = out.record = true;
    } else {
        x = control.left();
        y = control.top();
        out.record = true;
    }
    x = qint16(x);
    y = qint16(y);
    // Kept on the main screen, its top below the menu bar.
    if (x < 0) {
        x = 0;
        out.move = out.record = true;
    } else if (screen.width() < control.width() + x) {
        x = screen.width() - control.width();
        out.move = out.record = true;
    }
    if (y < 38) {
        y = 38;
        out.move = out.record = true;
    } else if (screen.height() < control.height() + y) {
        y = screen.height() - control.height();
        out.move = out.record = true;
    }
    if (out.record) {
        o.DecalX = qint16(x - main.left());
        o.DecalY = qint16(y - main.top());
        o.LargWMain = qint16(main.width());
        o.HautWMain = qint16(main.height());
    }
    out.at = QPoint(x, y);
    return out;
}

} // namespace ControlPlacement

namespace {
// Cleared as soon as a close is accepted, before the window is actually deleted.
QPointer<wControle> gControle;
// The window's backdrop, the preview's background too.
constexpr QColor kBackdrop(153, 153, 153);
// Where the preview shows a key-peg slot (three columns of two) and a position of the row, after
// the key pegs: 40 + 6 x 22 = 172 pixels in all.
constexpr int previewSlotX(int slot) {
    return 10 * (slot / 2);
}
constexpr int previewSlotY(int slot) {
    return slot % 2 == 0 ? 0 : 10;
}
constexpr int previewHoleX(int position) {
    return 22 * position + 40;
}
} // namespace

wControle &wControle::instance() {
    if (!gControle) {
        // Registered before it opens: the preview of the opening draws into this window.
        MainWindowLink *main = App::mainWindow();
        gControle = new wControle(main ? main->mainWidget() : nullptr);
        if (QLabel *label = gControle->LabBlockUI(0))
            gControle->LabBlockUI_Open(label);
        gControle->Event_Open();
    }
    return *gControle;
}

wControle *wControle::existing() {
    return gControle.data();
}

wControle::wControle(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wControle"));
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

wControle::~wControle() {
    if (gControle == this)
        gControle = nullptr;
}

void wControle::Layout() {
    setWindowTitle(Localisation::Titre_wControle());
    // A floating tool window above the main window, with a close box only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(212, 78);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackdrop);
    setPalette(pal);
    setAutoFillBackground(true);
}

void wControle::CreateControls() {
    mCanvControle = new PreviewCanvas(this, BufferWCtrl);
    mCanvControle->setGeometry(20, 20, 172, 22);
    mLabBlockUI.append(
        BlockLabel::Create(this, [this](QLabel *l, qint64 x, qint64 y) { return LabBlockUI_MouseDown(l, x, y); }));
}

QWidget *wControle::CanvControle() const {
    return mCanvControle;
}

QLabel *wControle::LabBlockUI(qint64 index) const {
    return mLabBlockUI.value(index);
}

void wControle::LabBlockUI_Open(QLabel *label) {
    WindowFrame::openBlockingLabel(this, mLabBlockUI, label);
}

bool wControle::LabBlockUI_MouseDown(QLabel *, qint64, qint64) {
    return BlockLabel::MouseDown();
}

void wControle::Event_Open() {
    // Qt paints every widget through a back buffer: the canvas needs no switch for it.
    RePosFenetr(false, true);
    BufferWCtrl = QImage(mCanvControle->size(), QImage::Format_ARGB32_Premultiplied);
    clear();
    if (MainWindowLink *main = App::mainWindow()) {
        main->tickControlItem(true);
        main->controlWindowOpened();
    }
}

void wControle::Show() {
    show();
}

void wControle::Close() {
    requestClose(false);
}

ControlPreview *wControle::preview() {
    if (BufferWCtrl.isNull())
        return nullptr;
    return this;
}

void wControle::clear() {
    BufferWCtrl.fill(kBackdrop);
}

void wControle::showKeySlot(int slot, const PictureRef &picture) {
    drawAt(picture, previewSlotX(slot), previewSlotY(slot));
}

void wControle::showHole(int position, const PictureRef &picture) {
    drawAt(picture, previewHoleX(position), 0);
}

void wControle::drawn() {
    mCanvControle->update();
}

void wControle::drawAt(const PictureRef &picture, int x, int y) {
    if (!picture)
        return;
    QPainter p(&BufferWCtrl);
    p.drawImage(x, y, picture->composed());
}

void wControle::RePosFenetr(bool SuiviWMain, bool PosInit) {
    const MainWindowLink *main = App::mainWindow();
    if (!main)
        return;
    // Content areas on both sides, as the preferences file stores the main window's place.
    const ControlPlacement::Outcome out =
        ControlPlacement::place(main->contentGeometry(), geometry(), Platform::desktop().mainScreenSize(), SuiviWMain,
                                PosInit, ControlPlacement::current());
    if (out.move)
        setGeometry(QRect(out.at, size()));
}

bool wControle::Event_CancelClose(bool appQuitting) {
    App &app = App::instance();
    if (appQuitting && !app.DrapOkQuit) {
        // A quit asked before the main window accepted it: its protocol carries the quit on.
        if (MainWindowLink *main = App::mainWindow())
            main->carryQuitOn();
        return true;
    }
    if (!appQuitting && !Fncts::DrapMenu) {
        Fncts::Beep();
        return true;
    }
    app.WinCtrlOpen = false;
    if (MainWindowLink *main = App::mainWindow())
        main->tickControlItem(false);
    Fncts::WAcrashWinClose(this);
    return false;
}

void wControle::closeEvent(QCloseEvent *event) {
    if (Event_CancelClose(mClose.quitting())) {
        event->ignore();
        return;
    }
    event->accept();
    gControle = nullptr;
}

void wControle::Event_Moved() {
    if (!App::instance().initProg)
        return;
    // Alt held while moving puts the window back at its place beside the main window.
    const bool alt = Platform::desktop().keyboardModifiers().testFlag(Qt::AltModifier);
    RePosFenetr(false, alt);
}

void wControle::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    Event_Moved();
}
