#pragma once
// A lock on a file held for the life of the process and released by the system when the
// process ends, however it ends (so a crash leaves no stale lock). Taking it writes nothing and
// waits for no disk: a start-up can afford it. A holder that ends normally removes the file.
#include <QString>

#include <memory>

class QLockFile;

class ProcessLock {
public:
    enum class Result { Taken, HeldElsewhere, Unavailable };

    explicit ProcessLock(QString path);
    ~ProcessLock();
    ProcessLock(const ProcessLock &) = delete;
    ProcessLock &operator=(const ProcessLock &) = delete;

    // Takes the lock without waiting: Taken (kept until this object goes), HeldElsewhere (another
    // process, or another lock object, holds it) or Unavailable (the file cannot be used).
    Result tryLock();

private:
    QString mPath;
    int mFd = -1;
    std::unique_ptr<QLockFile> mPortable; // where the system's file locks are not available
};
