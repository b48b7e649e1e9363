#include "app/Fncts.h"
#include "storage/FileTypes.h"
#include "platform/Platform.h"

// Stand-in until this part of the game is built; replaced by the real code.

namespace Fncts {
bool DrapMenu = false;
QString DefAppEncod;
bool AlertVerAjour = false;
QString TexteVerMaJ;
int MyDialogBox(const QString &m, const QString &e, const QString &a, const QString &c, const QString &al, int icon, QWidget *) { return Platform::dialogs().dialogBox({m, e, a, c, al, icon}); }
FolderItemRef MyDialogLoad(const FolderItemRef &, const QString &, const FileType &, QWidget *) { return nullptr; }
FolderItemRef MyDialogSave(const FolderItemRef &, const QString &, const FileType &, const QString &, QWidget *) { return nullptr; }
void MsgBox(const QString &text) { Platform::dialogs().messageBox(text); }
void InternalError(const QString &detail, bool beepFirst) { if (beepFirst) Beep(); MsgBox(QStringLiteral("Error ! Please contact the authors.\n") + detail); }
void Beep() { Platform::sound().beep(); }
void Pause(int ticks, bool) { Platform::clock().pauseTicks(ticks); }
void PlayT(const SoundRef &sound, bool) { if (sound) sound->play(); }
void BeepNbT(int n) { for (int i = 0; i < n; ++i) { if (i) Pause(10); Beep(); } }
QString FracTexte(const QString &text, int piece) { return text.split(QStringLiteral("¿%")).value(piece - 1); }
QString TypeCompil() { return QString(); }
QDateTime MemeDate(const QDateTime &date) { return date; }
FolderItemRef MemeItem(const FolderItemRef &item) { return item ? FolderItem::fromPath(item->path()) : nullptr; }
bool PasNil_Existe_Alias(const FolderItemRef &item, bool) { return item && item->exists(); }
QString Extension_f(const FolderItemRef &) { return QString(); }
QString AbsPath_f(const FolderItemRef &item, bool) { return item ? item->path() : QString(); }
FolderItemRef GetFitemAbsPath(const QString &path, bool) { return FolderItem::fromPath(path); }
FolderItemRef GetTargetItem_f(const FolderItemRef &item) { return item; }
bool DossPasPack_f(const FolderItemRef &item) { return item && item->isFolder(); }
bool IsPackage_f(const FolderItemRef &) { return false; }
void WAcrashWinClose(QWidget *) {}
void DecPosCtrl(QWidget *) {}
} // namespace Fncts
