#pragma once
// A place in the file system, existing or not (the platform's folder item). Null references
// (FolderItemRef{}) stand for "no item". Aliases are symbolic links.
#include <QString>
#include <memory>

class FolderItem;
using FolderItemRef = std::shared_ptr<FolderItem>;

class FolderItem {
public:
    explicit FolderItem(const QString &path);
    static FolderItemRef fromPath(const QString &path);

    QString path() const { return mPath; } // absolute, with '/' separators
    QString name() const;                  // last component; "/" for the root
    FolderItemRef parent() const;          // null for the root
    // The child of a folder; with resolve, an alias child is followed to its target.
    FolderItemRef child(const QString &name, bool resolve = true) const;
    bool exists() const;
    bool isFolder() const;
    bool isAlias() const;
    FolderItemRef aliasTarget() const; // null when not an alias or broken
    bool remove() const;
    bool createAsFolder() const;

private:
    QString mPath;
};
