/*
 * Shows the program's name, version, information text, links and donation buttons in a modal
 * dialog. CreateControls builds the controls once, and Event_Open refreshes their texts and clears
 * the press flags. The links and the logo keep no click state: they forward mouse events to the
 * window, where MouseDown raises a flag for the control and MouseUp opens the address only if that
 * flag is up and the release falls inside. The buttons end in FermeFentr, and both donation
 * buttons first set App's DejaDonne. One file-level pointer tracks the current window.
 */
#include "windows/WinInfos.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/Resources.h"
#include "app/Settings.h"
#include "platform/Picture.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QUrl>
#include <cmath>

namespace {

// A QPointer does not own the window and turns null when the window is destroyed, so existing()
// cannot return a dangling pointer.
QPointer<WinInfos> gWinInfos;

const QColor kLinkBlue(0, 0, 255);
const QColor kFace(255, 232, 184);

// Design text sizes go with the design's pixel geometry: one pixel per point, as the windows were
// laid out (Qt's points are 4/3 pixel and would not fit the designed controls).
QFont sized(const QFont &base, int points, bool bold = false) {
    QFont f = base;
    f.setPixelSize(points);
    f.setBold(bold);
    return f;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, QRect bounds, const QFont &font,
              Qt::Alignment align) {
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(bounds);
    l->setFont(font);
    // Callers pass only the horizontal part of the alignment; vertical centring is added here.
    l->setAlignment(align | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The controls

LinkLabel::LinkLabel(WinInfos *window, const QString &name, const QString &text, QRect bounds, Qt::Alignment align)
    : QLabel(text, window), mWindow(window) {
    setObjectName(name);
    setGeometry(bounds);
    QFont f = sized(font(), 10);
    f.setUnderline(true);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, kLinkBlue);
    setPalette(pal);
    setAlignment(align | Qt::AlignVCenter);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

void LinkLabel::enterEvent(QEnterEvent *event) {
    mWindow->MouseEnter(this);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event) {
    mWindow->MouseExit(this);
    QLabel::leaveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    // Claimed, so that the release comes back here wherever the pointer is by then.
    if (mWindow->MouseDown(this, p.x(), p.y()))
        event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event) {
    const QPointF p = event->position();
    // Floor keeps the pixel the pointer is really in. At x = -0.3 it gives -1, outside the label,
    // where rounding would give 0; at 189.6 on a label 190 wide it gives 189, the last column,
    // where rounding would give 190.
    mWindow->MouseUp(this, qint64(std::floor(p.x())), qint64(std::floor(p.y())));
    event->accept();
}

PictureCanvas::PictureCanvas(WinInfos *window, const QString &name, QRect bounds, bool clickable)
    : QWidget(window), mWindow(window), mClickable(clickable) {
    setObjectName(name);
    setGeometry(bounds);
    setFocusPolicy(Qt::NoFocus);
}

void PictureCanvas::paintEvent(QPaintEvent *) {
    // The object name selects the picture: "CanvIcon" gets the application icon and any other name
    // gets the logo. Renaming the icon's canvas would therefore change what it paints.
    const PictureRef pic =
        objectName() == QLatin1String("CanvIcon") ? Resources::IconApp_128() : Resources::Anvil_Logo();
    if (!pic)
        return;
    // The finest of the picture's three resolutions that the screen can show, at its size in pixels.
    const int scale = Picture::scaleFor(devicePixelRatioF());
    QImage image = pic->representation(scale);
    // The ratio makes the image cover the picture's nominal width whatever its pixel count: 256
    // pixels for a picture 128 wide give 2.0, so it is drawn 128 units wide. The cast keeps
    // fractions, as in 192 / 128 = 1.5.
    image.setDevicePixelRatio(double(image.width()) / pic->width());
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QPoint(0, 0), image);
}

void PictureCanvas::enterEvent(QEnterEvent *event) {
    if (mClickable)
        mWindow->MouseEnter(this);
    QWidget::enterEvent(event);
}

void PictureCanvas::leaveEvent(QEvent *event) {
    if (mClickable)
        mWindow->MouseExit(this);
    QWidget::leaveEvent(event);
}

void PictureCanvas::mousePressEvent(QMouseEvent *event) {
    const QPoint p = event->position().toPoint();
    // An ignored press travels on to the parent widget, so a canvas that is not clickable behaves
    // like plain window background.
    if (mClickable && mWindow->MouseDown(this, p.x(), p.y()))
        event->accept();
    else
        event->ignore();
}

void PictureCanvas::mouseReleaseEvent(QMouseEvent *event) {
    if (!mClickable)
        return;
    const QPointF p = event->position();
    mWindow->MouseUp(this, qint64(std::floor(p.x())), qint64(std::floor(p.y())));
}

// Draws the button in two style passes instead of one, because the face has to lie over the bevel
// yet under the caption. A null face leaves just the bevel and the caption.
void BevelButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The frame, then the face picture behind the caption, then the caption.
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &p, this);
    if (!face.isNull())
        p.drawImage(QPoint(1 + faceOffsetX, 1 + faceOffsetY), face);
    style()->drawControl(QStyle::CE_PushButtonLabel, &option, &p, this);
}

// ---------------------------------------------------------------------------------------------
// The window

WinInfos &WinInfos::instance() {
    return liveOrNew(gWinInfos, [](QWidget *parent) { return new WinInfos(parent); });
}

// Returns null when there is no window and never creates one, unlike instance().
WinInfos *WinInfos::existing() {
    return gWinInfos.data();
}

WinInfos::WinInfos(QWidget *parent) : ModalDialog(QStringLiteral("WinInfos"), parent) {
    Layout();
    CreateControls();
}

// The QPointer would clear itself only once the base destructors run; clearing it here makes
// existing() return null from this point on. The comparison leaves the pointer alone if it already
// refers to another window.
WinInfos::~WinInfos() {
    if (gWinInfos == this)
        gWinInfos = nullptr;
}

// The rectangles in CreateControls are fixed for this 430 by 480 area. The text box, for example,
// ends at 20 + 390 = 410, which leaves a 20-pixel margin on the right as on the left. A new size
// means moving the controls too.
void WinInfos::Layout() {
    applyLayout(Localisation::Menu_AppleApropos(), QSize(430, 480));
}

// Each control is a child of the window, which deletes it, so the member pointers are never
// deleted by hand. Object names matter beyond lookup, since PictureCanvas paints by its own.
void WinInfos::CreateControls() {
    const QFont base = font();
    // The version is a placeholder until Event_Open puts in the real one.
    mStaticTextVersion = label(this, "StaticTextVersion", QStringLiteral("v.0.0.0"), QRect(310, 151, 100, 16),
                               sized(base, 10, true), Qt::AlignRight);
    mStTextCopRight = label(this, "StTextCopRight", Localisation::Infos_StTextCopRight(), QRect(20, 179, 390, 16),
                            sized(base, 10), Qt::AlignHCenter);

    mTexteInfo = new QTextEdit(this);
    mTexteInfo->setObjectName(QStringLiteral("TexteInfo"));
    mTexteInfo->setGeometry(20, 205, 390, 162);
    mTexteInfo->setFont(sized(base, 11));
    mTexteInfo->setReadOnly(true);
    mTexteInfo->setAcceptRichText(false);
    mTexteInfo->setTabChangesFocus(true);
    mTexteInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mTexteInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTexteInfo->setPlainText(Localisation::Infos_Texte());
    // Background and text colour are set together, so a dark system theme cannot put light text on
    // the white box.
    QPalette pal = mTexteInfo->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    mTexteInfo->setPalette(pal);

    mBoutonOk = new QPushButton(Localisation::Btn_Ok(), this);
    mBoutonOk->setObjectName(QStringLiteral("BoutonOk"));
    mBoutonOk->setGeometry(336, 440, 74, 20);
    mBoutonOk->setDefault(true);
    connect(mBoutonOk, &QPushButton::clicked, this, [this] { BoutonOk_Action(); });

    mStaticTextNomProg = label(this, "StaticTextNomProg", QString::fromLatin1(Settings::ProgramName),
                               QRect(111, 139, 208, 36), sized(base, 16, true), Qt::AlignHCenter);

    mWeb2 = new LinkLabel(this, QStringLiteral("Web2"), QString::fromLatin1(Settings::MakerSiteUrl),
                          QRect(20, 375, 190, 12), Qt::AlignLeft);
    mWeb1 = new LinkLabel(this, QStringLiteral("Web1"), QString::fromLatin1(Settings::SecondSiteUrl),
                          QRect(20, 390, 190, 12), Qt::AlignLeft);
    mWeb1->hide();
    mEmail2 = new LinkLabel(this, QStringLiteral("Email2"), QString::fromLatin1(Settings::MakerEmailAddress),
                            QRect(250, 375, 160, 12), Qt::AlignRight);
    mEmail1 = new LinkLabel(this, QStringLiteral("Email1"), QString::fromLatin1(Settings::SecondEmailAddress),
                            QRect(250, 390, 160, 12), Qt::AlignRight);
    mEmail1->hide();

    mBevButtDon = new BevelButton(Localisation::Btn_FaireDon(), this);
    mBevButtDon->setObjectName(QStringLiteral("BevButtDon"));
    mBevButtDon->setGeometry(302, 411, 108, 20);
    mBevButtDon->setFont(sized(base, 10));
    // Without this the button could take over the default role when focused, and Return would then
    // trigger it instead of OK.
    mBevButtDon->setAutoDefault(false);
    // Sends the button's Enter and Leave events through eventFilter, which changes the cursor.
    mBevButtDon->installEventFilter(this);
    connect(mBevButtDon, &QPushButton::clicked, this, [this] { BevButtDon_Action(); });

    mBevButtDejDon = new BevelButton(Localisation::Btn_DejDon(), this);
    mBevButtDejDon->setObjectName(QStringLiteral("BevButtDejDon"));
    mBevButtDejDon->setGeometry(20, 411, 166, 20);
    mBevButtDejDon->setFont(sized(base, 10));
    mBevButtDejDon->setAutoDefault(false);
    mBevButtDejDon->hide();
    connect(mBevButtDejDon, &QPushButton::clicked, this, [this] { BevButtDejDon_Action(); });

    // The last argument makes the logo clickable, while the icon below is display only and has no
    // press flag.
    mCanvDevLogo = new PictureCanvas(this, QStringLiteral("CanvDevLogo"), QRect(20, 439, 148, 22), true);
    mCanvIcon = new PictureCanvas(this, QStringLiteral("CanvIcon"), QRect(151, 14, 128, 128), false);
    createBlockingLabel();
}

bool WinInfos::eventFilter(QObject *watched, QEvent *event) {
    // The donation button shows the pointing finger like the links.
    if (watched == mBevButtDon) {
        if (event->type() == QEvent::Enter)
            MouseEnter(mBevButtDon);
        else if (event->type() == QEvent::Leave)
            MouseExit(mBevButtDon);
    }
    // The event is only observed above; the base class decides whether it goes on to the button.
    return ModalDialog::eventFilter(watched, event);
}

void WinInfos::Event_Open() {
    openingSteps(false);
    mStTextCopRight->setText(App::Copyright() + Localisation::Infos_StTextCopRight());
    mStaticTextVersion->setText(App::ShortVersion());
    mTexteInfo->setPlainText(Localisation::Infos_Texte());
    // A press whose release never arrived must not survive into the next opening, where a stray
    // release would open a link.
    OnWeb1 = OnWeb2 = OnEmail1 = OnEmail2 = OnDevLogo = false;
    for (BevelButton *button : {mBevButtDon, mBevButtDejDon}) {
        // The face is two pixels smaller than the button each way: 108 by 20 gives 106 by 18. With
        // offsets -1 and 0, paintEvent draws it at (0, 1), covering columns 0 to 105 and rows 1 to
        // 18. The size is read here, so the geometry must already be set.
        button->face = QImage(button->width() - 2, button->height() - 2, QImage::Format_ARGB32_Premultiplied);
        button->face.fill(kFace);
        button->faceOffsetX = -1;
        button->faceOffsetY = 0;
    }
}

// Maps a control to its writable press flag. Null means the control takes no part in the press and
// release handling, as with the donation buttons. A new link needs an entry here, or MouseUp will
// ignore it.
bool *WinInfos::flagOf(const QWidget *control) {
    if (control == mWeb1)
        return &OnWeb1;
    if (control == mWeb2)
        return &OnWeb2;
    if (control == mEmail1)
        return &OnEmail1;
    if (control == mEmail2)
        return &OnEmail2;
    if (control == mCanvDevLogo)
        return &OnDevLogo;
    return nullptr;
}

bool WinInfos::pressFlag(const QWidget *control) const {
    // The cast is needed only because flagOf hands out a writable pointer; the flag is just read
    // here.
    const bool *flag = const_cast<WinInfos *>(this)->flagOf(control);
    return flag && *flag;
}

// The cursor is set on the window, and the control shows it by inheritance as long as it has no
// cursor of its own. MouseExit must therefore restore the arrow for the whole window.
void WinInfos::MouseEnter(QWidget *control) {
    if (control->isEnabled())
        setCursor(Qt::PointingHandCursor);
}

void WinInfos::MouseExit(QWidget *control) {
    if (control->isEnabled())
        setCursor(Qt::ArrowCursor);
}

// The result is true even for a control without a flag, so the calling control accepts the press.
// The position plays no part until the release.
bool WinInfos::MouseDown(QWidget *control, qint64, qint64) {
    if (bool *flag = flagOf(control))
        *flag = true;
    return true;
}

// Completes a click. The flag is lowered before the position is tested, so dragging off a link and
// releasing there cancels the click for good and a later release cannot revive it.
void WinInfos::MouseUp(QWidget *control, qint64 x, qint64 y) {
    bool *flag = flagOf(control);
    if (!flag || !*flag)
        return;
    *flag = false;
    setCursor(Qt::ArrowCursor);
    if (!releaseInside(x, y, control->size()))
        return;
    // Only the five controls known to flagOf get this far. Once the logo is ruled out, the rest
    // are link labels, which makes the casts to QLabel valid. A link's visible text is also its
    // target, so changing one changes the other.
    if (control == mCanvDevLogo)
        Fncts::OuvrirUrl(QUrl(QString::fromLatin1(Settings::ToolSiteUrl)));
    else if (control == mEmail1 || control == mEmail2)
        Fncts::OuvrirUrl(QUrl(mailLink(static_cast<QLabel *>(control)->text()), QUrl::StrictMode));
    else
        Fncts::OuvrirUrl(QUrl(static_cast<QLabel *>(control)->text()));
}

// Builds a link that is already percent-encoded, which is why MouseUp parses it in strict mode.
// Spaces in the subject become "%20", so "A propos" turns into "A%20propos".
QString WinInfos::mailLink(const QString &address) {
    const QString subject =
        QStringLiteral("A propos de Tessarin ") + App::ShortVersion() + QStringLiteral(" ") + Fncts::TypeCompil();
    // The address keeps its "@": some mail programs show "%40" as it is.
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@")) +
           QStringLiteral("?Subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
}

void WinInfos::BoutonOk_Action() {
    FermeFentr();
}

void WinInfos::BevButtDon_Action() {
    // Set on the click itself, whether or not the page opens or a donation follows.
    // StoredState::capture copies the flag into the record, so the next write of the preferences
    // keeps it.
    App::instance().DejaDonne = true;
    Fncts::OuvrirUrl(QUrl(QString::fromLatin1(Settings::DonationPageUrl)));
    FermeFentr();
}

void WinInfos::BevButtDejDon_Action() {
    App::instance().DejaDonne = true;
    FermeFentr();
}

void WinInfos::FermeFentr() {
    closeByButton();
}

// Drops the pointer without deleting the window: existing() returns null afterwards even while the
// object still lives. A call from a window that is no longer the current one changes nothing.
void WinInfos::forget() {
    if (gWinInfos == this)
        gWinInfos = nullptr;
}
