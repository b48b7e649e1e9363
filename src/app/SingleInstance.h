#pragma once
// One running program per preferences file. The first launch holds a lock and listens on a local
// socket; a later launch sends it the documents it was given (absolute paths, one per line, none
// to bring the running program forward) and ends, so that two programs never write the same
// preferences file.
//
// The lock and the socket live in a folder that only the user can enter (the user's runtime
// folder, else a private folder of the program's own), never under a name another user could take
// first. When no such folder can be had the program simply runs without the channel. The listener
// keeps a bounded number of clients, each for a few seconds and a bounded message, so that no
// number of misbehaving clients can stop it.
#include <QObject>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;
class ProcessLock;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The channel's lock and socket are named after name in folder, which must be private to the
    // user (see privateFolder); an empty folder means no channel.
    SingleInstance(const QString &folder, const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The name shared by every launch that would use this preferences folder.
    static QString nameFor(const QString &preferencesFolder);

    // The folder for the channel: runtimeFolder when it is a folder of the user's own that nobody
    // else may enter, else fallback, made with such rights when missing (and closed to others when
    // it is the user's own and nobody else could write in it). Empty when neither will do.
    static QString privateFolder(const QString &runtimeFolder, const QString &fallback);

    // Becomes the running program and returns true, or, when one already runs, hands it the
    // documents and returns false: the caller then ends without starting.
    bool claim(const QStringList &documents);
    bool isPrimary() const { return mServer != nullptr; }

    // For main(), once the application's name is set: claims for the program's own preferences
    // folder; documents that later launches hand over (or the system's open-file events) go to the
    // application object, and a later launch brings the main window forward.
    static bool ClaimOrForward(const QStringList &documents);

    // The listener's limits.
    static constexpr int MaxClients = 8;                 // clients heard at once; more are closed
    static constexpr qint64 MaxMessageBytes = 64 * 1024; // a longer message is refused whole
    static constexpr int ClientTimeoutMs = 3000;         // a client's message must be complete by then

signals:
    // A later launch handed these documents over (empty when it was given none).
    void documentsReceived(const QStringList &documents);

private:
    class Client;
    QString path(const QString &suffix = QString()) const;
    // Listens on the channel; without it the program runs on, deaf to later launches.
    void listen(bool removeStaleSocket);
    bool forward(const QStringList &documents);
    void accept(QLocalSocket *socket);
    void drop(Client *client);

    QString mFolder;
    QString mName;
    std::unique_ptr<ProcessLock> mLock;
    QLocalServer *mServer = nullptr;
    int mClients = 0;
};
