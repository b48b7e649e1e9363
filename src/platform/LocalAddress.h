#pragma once
// The path a local socket is reached by. A socket's path must fit the system's short address (108
// bytes on Linux, its closing null included, of which Qt leaves one unused); a longer one is
// reached through a descriptor of its folder, which stays open as long as this object lives, so
// the object must outlive whatever listens or connects by its path.
#include <QString>

class LocalAddress {
public:
    LocalAddress(const QString &folder, const QString &name);
    ~LocalAddress();
    LocalAddress(const LocalAddress &) = delete;
    LocalAddress &operator=(const LocalAddress &) = delete;
    const QString &path() const { return mPath; }

    // Reaches the socket through the folder's descriptor from now on; false when that cannot be
    // done here, or is done already.
    bool shorten();

private:
    static bool fits(const QString &path);
    QString mFolderPath;
    QString mName;
    QString mPath;
    int mFolder = -1;
};
