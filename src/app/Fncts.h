#pragma once
// The program-wide values and shared helpers of the game (dialogs, waits, sounds, paths, texts).
#include "platform/FolderItem.h"
#include "platform/Sound.h"

#include <QDateTime>
#include <QString>

class QUrl;
class QWidget;
struct FileType;

namespace Fncts {

// Program-wide values (zero at start).
extern bool DrapMenu;       // the idle flag
extern QString DefAppEncod; // encoding of the program's files: empty until App::Event_Open, then "UTF-8"
extern bool AlertVerAjour;  // the update check reports every outcome
extern QString TexteVerMaJ; // text received by the update check

// The program dialog box: returns 1 (action), 2 (cancel), 3 (alternate) or 0.
int MyDialogBox(const QString &message, const QString &explanation, const QString &action, const QString &cancel,
                const QString &alternate, int icon, QWidget *parent = nullptr);
// Opens an address (a web page, a mail) with the desktop's program for it. When none can, the
// program dialog box shows the address, so that the player can still copy it. True when it opened.
bool OuvrirUrl(const QUrl &url);
FolderItemRef MyDialogLoad(const FolderItemRef &initial, const QString &title, const FileType &filter,
                           QWidget *parent = nullptr);
FolderItemRef MyDialogSave(const FolderItemRef &initial, const QString &title, const FileType &filter,
                           const QString &suggested, QWidget *parent = nullptr);

// Gives the board back at the end of an operation (a step chain's last step): the idle flag
// becomes True at once, or, while a program dialog is up, once the last of them has closed.
void GiveBoardBack();

// The platform's plain message box (used for the internal error boxes).
void MsgBox(const QString &text);
// The internal error box: "Error ! Please contact the authors." and the detail on the next line.
void InternalError(const QString &detail, bool beepFirst = false);
void Beep();

// Waits, sounds and beeps.
void Pause(int ticks, bool useEventLoop = false);
void PlayT(const SoundRef &sound, bool wait = false);
void BeepNbT(int n);

// Texts.
QString FracTexte(const QString &text, int segment);
QString TypeCompil();

// Dates and folder items.
QDateTime MemeDate(const QDateTime &date);
FolderItemRef MemeItem(const FolderItemRef &item);
bool PasNil_Existe_Alias(const FolderItemRef &item, bool checkAlias);
QString Extension_f(const FolderItemRef &item);
QString AbsPath_f(const FolderItemRef &item, bool folderSeparator);
FolderItemRef GetFitemAbsPath(const QString &path, bool lastNotResolved);
FolderItemRef GetTargetItem_f(const FolderItemRef &item);
bool DossPasPack_f(const FolderItemRef &item);
bool IsPackage_f(const FolderItemRef &item);

// Window helpers.
void WAcrashWinClose(QWidget *window);
void DecPosCtrl(QWidget *window);

// Flag and combination scrambler (storage).
QString CoDec(const QString &text, const QString &key, bool encode, int typeCrypt);

// Update check verdict; returns True while the program is busy.
bool VrfVerMaJ(const QString &version, const QString &upToDate, const QString &newVersion, const QString &impossible,
               const QString &ok, const QString &history, const QString &website, const QString &close);

} // namespace Fncts
