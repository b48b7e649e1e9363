#pragma once
// Ways to make a file write fail late, as on a full disk: a file size limit on this process (the
// write past it fails; no privilege needed), and a real small file system mounted for the test
// (needs root; the test skips that case with the reason when it cannot mount).
#include <QString>
#include <sys/resource.h>

// Lowers the process's file size limit for its lifetime, with SIGXFSZ ignored so that a write past
// the limit fails like a full disk instead of ending the process. Both are restored afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit mPrevious{};
    void (*mPreviousHandler)(int) = nullptr;
};

// A tmpfs of sizeKiB mounted on folder for the lifetime of the object.
class SmallFileSystem {
public:
    SmallFileSystem(const QString &folder, int sizeKiB);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return mMounted; }
    // Why it could not be mounted.
    QString whyNot() const { return mWhyNot; }
    // Fills every byte left with a filler file, so the next file written finds the disk full.
    void fill();

private:
    QString mFolder;
    bool mMounted = false;
    QString mWhyNot;
};
