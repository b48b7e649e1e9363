// Folder-item helpers: the extension of a name, the absolute path text of an item and back,
// usable-item and folder tests, fresh copies of an item, and a date copy to the whole second.
// An absolute path text is the volume's name, then every folder down to the item, separated by
// single backslashes. On Linux the one volume is the root directory, named "/", so a file in the
// home folder reads "/\home\ana\Tessarix.tessarin" and is found again from that text. A
// backslash inside a name is written as a slash, which no name on Linux can hold, so the text is
// cut at the separators only and every name comes back as it was.
#include "app/Fncts.h"

#include "platform/Platform.h"

namespace Fncts {
namespace {
const QChar kSep = QLatin1Char('\\');
const QChar kSepInName = QLatin1Char('/');

// A name below the volume, as the text holds it, and back. The volume's own name is kept as it is.
QString nameInText(QString name) {
    return name.replace(kSep, kSepInName);
}
QString nameFromText(QString field) {
    return field.replace(kSepInName, kSep);
}
} // namespace

QString Extension_f(const FolderItemRef &item) {
    if (!item)
        return QString();
    const QStringList fields = item->name().split(QLatin1Char('.'));
    if (fields.size() < 2)
        return QString();
    if (fields.size() == 2 && fields.constFirst().isEmpty())
        return QString();
    return QLatin1Char('.') + fields.constLast();
}

QString AbsPath_f(const FolderItemRef &item, bool folderSeparator) {
    if (!item)
        return QString();
    QString text = item->parent() ? nameInText(item->name()) : item->name();
    if (folderSeparator && item->isFolder())
        text += kSep;
    for (FolderItemRef folder = item->parent(); folder; folder = folder->parent()) {
        const QString name = folder->name();
        if (name.isEmpty())
            break;
        text = (folder->parent() ? nameInText(name) : name) + kSep + text;
    }
    return text;
}

FolderItemRef GetFitemAbsPath(const QString &path, bool lastNotResolved) {
    QString text = path;
    QStringList fields = text.split(kSep);
    if (fields.constFirst().isEmpty())
        return nullptr;
    if (text.endsWith(kSep)) {
        // Only one trailing separator goes: a second one leaves an empty last field.
        text.chop(1);
        fields = text.split(kSep);
    }
    const qsizetype n = fields.size();
    for (qsizetype i = 1; i < n; ++i)
        fields[i] = nameFromText(fields.at(i));
    const QString &volumeName = fields.constFirst();

    // Goes down from a volume through the folders between it and the last field.
    auto descend = [&](FolderItemRef folder, bool testing) -> FolderItemRef {
        for (qsizetype i = 1; i < n - 1 && folder; ++i) {
            if (testing && fields.at(i).isEmpty())
                return nullptr;
            folder = folder->child(fields.at(i), false);
            if (testing && folder && !folder->exists())
                return nullptr;
        }
        return folder;
    };

    FolderItemRef chosen, fallback;
    for (const FolderItemRef &volume : Platform::desktop().volumes()) {
        if (!volume || volume->name() != volumeName || !volume->exists())
            continue;
        const FolderItemRef folder = descend(volume, true);
        if (!folder)
            continue;
        if (n == 1) {
            chosen = volume;
            break;
        }
        if (fields.at(n - 1).isEmpty())
            continue;
        const FolderItemRef last = folder->child(fields.at(n - 1), false);
        if (last && last->exists()) {
            chosen = volume;
            break;
        }
        // The folders exist here but not the item: the first such volume is kept in reserve.
        if (!fallback)
            fallback = volume;
    }
    const FolderItemRef base = chosen ? chosen : fallback;
    if (!base)
        return nullptr;
    if (n == 1)
        return MemeItem(base);
    const FolderItemRef folder = descend(base, false);
    if (!folder)
        return nullptr;
    return folder->child(fields.at(n - 1), !lastNotResolved);
}

bool PasNil_Existe_Alias(const FolderItemRef &item, bool checkAlias) {
    if (!item || !item->exists())
        return false;
    if (!checkAlias || !item->isAlias())
        return true;
    // An alias counts only when what it stands for is no alias itself.
    const FolderItemRef target = GetTargetItem_f(item);
    return target && !target->isAlias();
}

FolderItemRef GetTargetItem_f(const FolderItemRef &item) {
    if (!item)
        return nullptr;
    if (const FolderItemRef parent = item->parent())
        return parent->child(item->name(), true);
    return FolderItem::fromPath(item->path());
}

FolderItemRef MemeItem(const FolderItemRef &item) {
    if (!item)
        return nullptr;
    if (const FolderItemRef parent = item->parent())
        return parent->child(item->name(), false);
    return FolderItem::fromPath(item->path());
}

bool IsPackage_f(const FolderItemRef &) {
    return false;
}

bool DossPasPack_f(const FolderItemRef &item) {
    return item && item->isFolder() && !IsPackage_f(item);
}

QDateTime MemeDate(const QDateTime &date) {
    if (!date.isValid())
        return QDateTime();
    // The same date and time to the second, without its fraction.
    return date.addMSecs(-date.time().msec());
}

} // namespace Fncts
