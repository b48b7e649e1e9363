/*
 * Represents a file system entry by its cleaned path and looks at the disk again for each query,
 * so an item may name something that does not exist yet. Moving to a parent, child or link target
 * yields a new item.
 */
#include "platform/FolderItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FolderItem::FolderItem(const QString &path) : mPath(QDir::cleanPath(QDir::fromNativeSeparators(path))) {}

// A relative path is resolved against the current directory; an empty one gives null.
FolderItemRef FolderItem::fromPath(const QString &path) {
    if (path.isEmpty())
        return nullptr;
    return std::make_shared<FolderItem>(QFileInfo(path).isAbsolute() ? path : QFileInfo(path).absoluteFilePath());
}

QString FolderItem::name() const {
    if (QDir(mPath).isRoot())
        return mPath;
    return QFileInfo(mPath).fileName();
}

FolderItemRef FolderItem::parent() const {
    if (QDir(mPath).isRoot())
        return nullptr;
    return std::make_shared<FolderItem>(QFileInfo(mPath).path());
}

FolderItemRef FolderItem::child(const QString &name, bool resolve) const {
    auto item = std::make_shared<FolderItem>(QDir(mPath).filePath(name));
    // A link whose target cannot be read is returned as the link itself, not as null.
    if (resolve && item->isAlias()) {
        auto target = item->aliasTarget();
        return target ? target : item;
    }
    return item;
}

bool FolderItem::exists() const {
    QFileInfo fi(mPath);
    // QFileInfo::exists follows links, so a dangling link needs the second test to count.
    return fi.exists() || fi.isSymLink();
}

bool FolderItem::isFolder() const {
    return QFileInfo(mPath).isDir();
}

bool FolderItem::isAlias() const {
    return QFileInfo(mPath).isSymLink();
}

FolderItemRef FolderItem::aliasTarget() const {
    QFileInfo fi(mPath);
    if (!fi.isSymLink())
        return nullptr;
    const QString target = fi.symLinkTarget();
    if (target.isEmpty())
        return nullptr;
    return std::make_shared<FolderItem>(target);
}

bool FolderItem::remove() const {
    // isFolder follows links too: a link to a folder must take the other branch, which deletes the
    // link and not its target. A folder that is not empty stays, and the result is false.
    if (isFolder() && !isAlias())
        return QDir(mPath).rmdir(mPath);
    return QFile::remove(mPath);
}

bool FolderItem::createAsFolder() const {
    return QDir().mkpath(mPath);
}
