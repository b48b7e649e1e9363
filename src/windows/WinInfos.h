#pragma once
// The about window: the program's icon, name, version and copyright, the help text (which states
// the licence), a web and an e-mail link, the development tool's logo, the donation buttons and
// OK. Shown modally by the about and help commands and at start-up, where it also serves as the
// donation reminder. A link opens only when the press that began on it is released over it.
#include "windows/WindowFrame.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>

class QTextEdit;
class QWidget;
class WinInfos;

// One of the window's links (a label): its hover, press and release go to the window.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(WinInfos *window, const QString &name, const QString &text, QRect bounds, Qt::Alignment align);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    WinInfos *mWindow;
};

// A canvas that paints one picture whole at its top-left corner (the icon, the tool's logo); the
// logo's hover, press and release go to the window too.
class PictureCanvas : public QWidget {
    Q_OBJECT
public:
    PictureCanvas(WinInfos *window, const QString &name, QRect bounds, bool clickable);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    WinInfos *mWindow;
    bool mClickable;
};

// A button whose face is a picture of its own behind the caption.
class BevelButton : public QPushButton {
    Q_OBJECT
public:
    BevelButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}
    QImage face;
    int faceOffsetX = 0, faceOffsetY = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class WinInfos : public ModalDialog {
    Q_OBJECT
public:
    // The one about window, built (and opened) on first use.
    static WinInfos &instance();
    // The window when it exists, else null; never builds it.
    static WinInfos *existing();

    // Controls.
    QLabel *StaticTextVersion() const { return mStaticTextVersion; }
    QLabel *StTextCopRight() const { return mStTextCopRight; }
    QTextEdit *TexteInfo() const { return mTexteInfo; }
    QPushButton *BoutonOk() const { return mBoutonOk; }
    QLabel *StaticTextNomProg() const { return mStaticTextNomProg; }
    LinkLabel *Web2() const { return mWeb2; }
    LinkLabel *Web1() const { return mWeb1; }
    LinkLabel *Email2() const { return mEmail2; }
    LinkLabel *Email1() const { return mEmail1; }
    BevelButton *BevButtDon() const { return mBevButtDon; }
    BevelButton *BevButtDejDon() const { return mBevButtDejDon; }
    PictureCanvas *CanvDevLogo() const { return mCanvDevLogo; }
    PictureCanvas *CanvIcon() const { return mCanvIcon; }

    // The clickable elements (the links, the logo, the donation button): the pointing finger over
    // them, the press flag set by a press, and the release that opens the target over them.
    void MouseEnter(QWidget *control);
    void MouseExit(QWidget *control);
    bool MouseDown(QWidget *control, qint64 x, qint64 y);
    void MouseUp(QWidget *control, qint64 x, qint64 y);
    // The press flag of a link or of the logo.
    bool pressFlag(const QWidget *control) const;

    void BoutonOk_Action();
    void BevButtDon_Action();
    void BevButtDejDon_Action();

    // The mailto address a click on an e-mail link opens.
    static QString mailLink(const QString &address);
    // Whether a release at (x, y) of a control of that size counts as over it: both edges included.
    static bool releaseInside(qint64 x, qint64 y, QSize size) {
        return x >= 0 && x <= size.width() && y >= 0 && y <= size.height();
    }

protected:
    void Event_Open() override;
    void forget() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WinInfos(QWidget *parent);
    ~WinInfos() override;
    void Layout();
    void CreateControls();
    void FermeFentr();

    QLabel *mStaticTextVersion = nullptr;
    QLabel *mStTextCopRight = nullptr;
    QTextEdit *mTexteInfo = nullptr;
    QPushButton *mBoutonOk = nullptr;
    QLabel *mStaticTextNomProg = nullptr;
    LinkLabel *mWeb2 = nullptr;
    LinkLabel *mWeb1 = nullptr;
    LinkLabel *mEmail2 = nullptr;
    LinkLabel *mEmail1 = nullptr;
    BevelButton *mBevButtDon = nullptr;
    BevelButton *mBevButtDejDon = nullptr;
    PictureCanvas *mCanvDevLogo = nullptr;
    PictureCanvas *mCanvIcon = nullptr;
    // Press flags: a press began on that control and its release is awaited.
    bool OnWeb1 = false, OnWeb2 = false, OnEmail1 = false, OnEmail2 = false, OnDevLogo = false;
    bool *flagOf(const QWidget *control);
};
