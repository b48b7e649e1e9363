// The program dialog box and the open and save dialogs. While any of them is up the idle flag is
// False and the pointer is the standard arrow; both get their earlier state back afterwards.
#include "app/Fncts.h"

#include "app/App.h"
#include "app/Localisation.h"
#include "app/MainWindowLink.h"
#include "platform/Platform.h"
#include "rules/FileTypes.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QUrl>
#include <utility>

namespace Fncts {
namespace {

// Dialogs up at the moment, and whether an operation ended under them (see GiveBoardBack).
int gDialogsUp = 0;
bool gGiveBackOnClose = false;

// Holds the idle flag False and forces the arrow pointer for the life of one dialog; the flag
// gets back the value it had, not simply True, unless an operation that was running when the
// dialog opened has ended behind it: then the board is idle once the last dialog closes.
class DialogUp {
public:
    DialogUp() : mKept(DrapMenu) {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
            mCursor = true;
        }
        ++gDialogsUp;
        DrapMenu = false;
    }
    ~DialogUp() {
        const bool givenBack = --gDialogsUp == 0 && std::exchange(gGiveBackOnClose, false);
        DrapMenu = mKept || givenBack;
        if (mCursor)
            QGuiApplication::restoreOverrideCursor();
        // The chain's end refreshed the menus while the flag was still held False.
        if (givenBack && !mKept)
            if (MainWindowLink *window = App::mainWindow())
                window->EnableMenuBoutons();
    }
    DialogUp(const DialogUp &) = delete;
    DialogUp &operator=(const DialogUp &) = delete;

private:
    bool mKept;
    bool mCursor = false;
};

// The folder a file dialog starts in: the initial item when it is a folder, else its parent,
// else the default folder. A dialog started in a folder that does not exist would offer a name
// that cannot be saved, so such a folder gives way to the default one.
enum class Start { Folder, Parent, Default };

bool isFolder(const QString &path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

Start startKind(const FolderItemRef &initial) {
    if (initial && DossPasPack_f(initial))
        return Start::Folder;
    if (initial && initial->parent() && isFolder(initial->parent()->path()))
        return Start::Parent;
    return Start::Default;
}

// The documents folder when there is one, else the home folder, else the program's folder.
QString defaultFolder() {
    const Desktop &desktop = Platform::desktop();
    for (const QString &folder : {desktop.documentsFolder(), desktop.homeFolder()})
        if (isFolder(folder))
            return folder;
    return desktop.programFolder();
}

QString startFolder(const FolderItemRef &initial) {
    switch (startKind(initial)) {
    case Start::Folder:
        return initial->path();
    case Start::Parent:
        return initial->parent()->path();
    case Start::Default:
        break;
    }
    return defaultFolder();
}

// The chosen file as a fresh item, so that the caller never keeps the dialog's own.
FolderItemRef chosen(const QString &path) {
    if (path.isEmpty())
        return nullptr;
    return FolderItem::fromPath(path);
}

} // namespace

void GiveBoardBack() {
    if (gDialogsUp > 0)
        gGiveBackOnClose = true;
    else
        DrapMenu = true;
}

int MyDialogBox(const QString &message, const QString &explanation, const QString &action, const QString &cancel,
                const QString &alternate, int icon, QWidget *) {
    DialogUp up;
    DialogRequest request;
    request.icon = icon;
    if (action.isEmpty()) {
        MsgBox(QStringLiteral("Error !\nPlease contact the authors.\nMy DialogBox, BtnAct = ''"));
        request.action = QStringLiteral("OK");
    } else {
        request.action = action;
    }
    request.cancel = cancel;
    request.alternate = alternate;
    request.message = message.isEmpty() ? QStringLiteral(" ") : message;
    request.explanation = explanation;
    // Escape never discards a game or reveals the secret: it answers as "Annuler" when the box
    // has that button, and as no button otherwise.
    const QString annuler = Localisation::Btn_Annuler(QString());
    if (request.action == annuler)
        request.escapeAnswer = 1;
    else if (!cancel.isEmpty() && cancel == annuler)
        request.escapeAnswer = 2;
    else if (!alternate.isEmpty() && alternate == annuler)
        request.escapeAnswer = 3;
    const int answer = Platform::dialogs().dialogBox(request);
    return (answer >= 1 && answer <= 3) ? answer : 0;
}

bool OuvrirUrl(const QUrl &url) {
    if (Platform::desktop().openUrl(url))
        return true;
    // A mail link shows the mail address alone: the subject is only a courtesy.
    const QString address = url.scheme() == QLatin1String("mailto") ? url.path() : url.toString();
    MyDialogBox(Localisation::Txt_Adr_Imposs(), address, Localisation::Btn_Ok(), QString(), QString(), 0);
    return false;
}

// What the open and save dialogs share: title, file-type filter and starting folder.
static FileDialogRequest fileRequest(const FolderItemRef &initial, const QString &title, const FileType &filter) {
    FileDialogRequest request;
    request.title = title;
    // The type's description, as the desktop names saved games, rather than its internal name.
    request.filterName = filter.description;
    request.extension = filter.extensions;
    request.folder = startFolder(initial);
    return request;
}

FolderItemRef MyDialogLoad(const FolderItemRef &initial, const QString &title, const FileType &filter, QWidget *) {
    DialogUp up;
    return chosen(Platform::dialogs().openFile(fileRequest(initial, title, filter)));
}

FolderItemRef MyDialogSave(const FolderItemRef &initial, const QString &title, const FileType &filter,
                           const QString &suggested, QWidget *) {
    DialogUp up;
    FileDialogRequest request = fileRequest(initial, title, filter);
    // A known game file suggests its own name, also when its folder is gone; otherwise the
    // caller's suggestion stands.
    const bool gameFile = initial && startKind(initial) != Start::Folder && initial->parent();
    request.suggestedName = gameFile ? initial->name() : suggested;
    return chosen(Platform::dialogs().saveFile(request));
}

} // namespace Fncts
