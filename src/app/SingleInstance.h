#pragma once
// One running program per preferences file. The first launch holds a lock and listens on a local
// server; a later launch sends it the documents it was given (absolute paths, one per line, none
// to bring the running program forward) and ends, so that two programs never write the same
// preferences file.
#include <QObject>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;
class ProcessLock;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The name shared by every launch that would use this preferences folder.
    static QString nameFor(const QString &preferencesFolder);

    // Becomes the running program and returns true, or, when one already runs, hands it the
    // documents and returns false: the caller then ends without starting.
    bool claim(const QStringList &documents);
    bool isPrimary() const { return mServer != nullptr; }

    // For main(): claims for the program's own preferences folder; documents that later launches
    // hand over (or the system's open-file events) go to the application object, and a later
    // launch brings the main window forward.
    static bool ClaimOrForward(const QStringList &documents);

signals:
    // A later launch handed these documents over (empty when it was given none).
    void documentsReceived(const QStringList &documents);

private:
    bool forward(const QStringList &documents);
    void receive(QLocalSocket *socket);

    QString mName;
    std::unique_ptr<ProcessLock> mLock;
    QLocalServer *mServer = nullptr;
};
