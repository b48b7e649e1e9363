#pragma once
// One running program per preferences file. The first launch holds a lock and listens on a local
// socket; a later launch sends it the documents it was given (absolute paths, one per line, none
// to bring the running program forward), waits for the running program to say it has taken them,
// and ends, so that two programs never write the same preferences file. The answer is the truth:
// the running program says it has taken documents only as it hands them to the game, and a launch
// that is not told so in time makes sure that no answer can reach it any more before it says so.
// That last holds on Unix only, where the launch shuts its socket's reading at its deadline.
// Elsewhere (Qt's local socket) it cannot: an answer written as it gives up may still count as
// delivered, and the documents it says were not taken then open.
//
// The lock and the socket live in a folder that only the user can enter (the user's runtime
// folder, else a private folder of the program's own), never under a name another user could take
// first. When no such folder can be had the program simply runs without the channel. The listener
// hears a bounded number of clients at once, each for a few seconds and a bounded message, and
// leaves the others waiting their turn, so that no number of misbehaving clients can stop it.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class LocalAddress;
class QLocalServer;
class QLocalSocket;
class ProcessLock;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The channel's lock and socket are named after name in folder, which must be private to the
    // user (PrivateFolder::choose), or another user could take the names first; an empty folder
    // means no channel.
    SingleInstance(const QString &folder, const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The name shared by every launch that would use this preferences folder: programs with other
    // preferences folders run side by side.
    static QString nameFor(const QString &preferencesFolder);

    enum class Claim {
        First,      // no other program runs: this one starts
        HandedOver, // another program runs and has taken the documents: this one ends
        NotTaken,   // another program runs, or is starting, but did not take them: this one ends
    };
    Q_ENUM(Claim)

    // Becomes the running program, or, when one already runs, hands it the documents. Blocks
    // until the running program has taken them, or for a few seconds at most. Documents that
    // cannot all be sent (past the listener's message limit, or a path holding a line end) are
    // not handed over at all. A running program that hangs up without an answer (it is quitting,
    // or has ended) is waited for while the lock is held: the documents go to the next program,
    // or this launch becomes it. On Unix only: elsewhere neither a hang-up nor a listener not
    // there yet is waited for (the launch is NotTaken), and a launch told NotTaken may yet see its
    // documents open (see above).
    Claim claim(const QStringList &documents);
    bool isPrimary() const { return mServer != nullptr; }
    // How long claim waits in all, every try and every wait for a place counted against it: a few
    // seconds unless set.
    void setForwardTimeout(int ms) { mForwardTimeoutMs = ms; }
    // Hears no later launch any more: the channel's name goes, and the launches waiting are
    // dropped unanswered, to look at the lock again. The lock is kept until this program ends.
    void stopListening();

    // For main(), once the application's name is set: claims for the program's own preferences
    // folder; documents that later launches hand over (or the system's open-file events) go to
    // takeHandedOver.
    static Claim ClaimOrForward(const QStringList &documents);
    // The program has begun to quit: it stops listening (see stopListening), so that no launch is
    // told that documents it will never open were taken.
    static void ProgramQuits();

    // What the running program does with the documents of a later launch: it comes to the front
    // and opens the last of them, as start-up keeps only the last of several.
    static void takeHandedOver(const QStringList &documents);

    // The listener's limits (see above). A launch writes its message at once, so a few seconds are
    // plenty; it never sends a longer one (it hands nothing over instead); the clients beyond the
    // few heard at once wait in the queues, so a burst of launches is heard in turn.
    static constexpr int MaxClients = 8;
    static constexpr qint64 MaxMessageBytes = 64 * 1024;
    static constexpr int ClientTimeoutMs = 3000;

signals:
    // A later launch handed these documents over (empty when it was given none), and has been
    // told they were taken.
    void documentsReceived(const QStringList &documents);

private:
    class Client;
    QString path(const QString &suffix = QString()) const;
    // Listens on the channel; without it the program runs on, deaf to later launches.
    void listen(bool removeStaleSocket);
    // True once the running program has said it took the documents. A listener that is not there
    // yet is waited for while listenerMayCome (when given) says that its program is starting.
    bool forward(const QStringList &documents, const std::function<bool()> &listenerMayCome);
    // Hears the connections waiting while places are free; drop calls it again as one frees up.
    void acceptWaiting();
    void accept(QLocalSocket *socket);
    // Tells the client its documents are taken and hands them over, or drops it unanswered when
    // this program no longer listens or the answer cannot reach the client.
    void handOver(Client *client, const QStringList &documents);
    // Tells the client its documents are taken; false when that cannot reach it.
    bool answer(Client *client);
    // Closes the client's connection and gives its place to the next. The client object goes later:
    // this may run from its socket's signal or its timer.
    void drop(Client *client);
    // The clients heard now, dropped or not.
    std::vector<Client *> clients() const;

    QString mFolder;
    QString mName;
    int mForwardTimeoutMs;
    std::unique_ptr<ProcessLock> mLock;
    // Kept as long as the listener lives: the socket's path may go through the folder's descriptor
    // it holds.
    std::unique_ptr<LocalAddress> mAddress;
    QLocalServer *mServer = nullptr;
    int mClients = 0;
};
