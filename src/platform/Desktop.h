#pragma once
// Desktop services: opening a URL, keyboard modifiers and the contextual click, the pointer's
// screen position, the main screen's size, whether windows' places can be known, the program's
// folders and quitting the application.
#include "platform/FolderItem.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QUrl>
#include <Qt>

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl &url) = 0;
    // The asynchronous state of Shift, Alt (Option) and Control.
    virtual Qt::KeyboardModifiers keyboardModifiers() const = 0;
    virtual QPoint mouseScreenPos() const = 0;
    virtual QSize mainScreenSize() const = 0;
    // False where the platform never tells a window where it stands (Wayland): the place Qt then
    // gives is not the window's.
    virtual bool reportsWindowPlaces() const { return true; }
    // Ends the event loop, and so the program, with that exit code; tests record the request instead.
    virtual void quit(int exitCode) = 0;
    // Folders: the user's preferences folder (may be empty when none can be used), the documents
    // folder (may be empty, or name a folder that does not exist), the home folder and the
    // program's folder.
    virtual QString preferencesFolder() const = 0;
    virtual QString documentsFolder() const = 0;
    virtual QString homeFolder() const = 0;
    virtual QString programFolder() const = 0;
    // The folder that holds the pictures and sounds (see findResourcesFolder).
    virtual QString resourcesFolder() const = 0;
    // The top items of the file system, in order; on Linux the root directory is the one volume.
    virtual QList<FolderItemRef> volumes() const { return {FolderItem::fromPath(QStringLiteral("/"))}; }
};

class QtDesktop : public Desktop {
public:
    bool openUrl(const QUrl &url) override;
    Qt::KeyboardModifiers keyboardModifiers() const override;
    QPoint mouseScreenPos() const override;
    QSize mainScreenSize() const override;
    bool reportsWindowPlaces() const override;
    void quit(int exitCode) override;
    QString preferencesFolder() const override;
    QString documentsFolder() const override;
    QString homeFolder() const override;
    QString programFolder() const override;
    QString resourcesFolder() const override;
};

// Whether Qt's platform of that name (QGuiApplication::platformName()) tells a window its place:
// all do but Wayland's ("wayland", "wayland-egl"...), whose compositor places windows and keeps
// their places to itself. An X11 window on a Wayland desktop ("xcb") is told its place.
bool platformReportsWindowPlaces(const QString &platformName);

// Opens an address with the desktop's opener (xdg-open, or a program that takes the same
// argument) and tells whether it did: its exit status, or success when it is still running after
// verdictMs (it then waits for the program it started, and is left running). The game waits for
// the verdict: nothing else happens meanwhile.
bool openWithOpener(const QString &opener, const QUrl &url, int verdictMs);

// Where a program in programFolder finds its pictures and sounds: the folder "resources" beside
// it (a build tree), else the data folder of the install it belongs to (the data folder's place
// relative to the program's folder is fixed when the program is built, so any install prefix and
// a staged install work). When neither exists, the first, where a developer looks for it.
QString findResourcesFolder(const QString &programFolder);
// The data folder of the install a program in programFolder belongs to.
QString installedResourcesFolder(const QString &programFolder);
