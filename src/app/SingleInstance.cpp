#include "app/SingleInstance.h"

#include "app/App.h"
#include "app/MainWindowLink.h"
#include "platform/LocalAddress.h"
#include "platform/LocalExchange.h"
#include "platform/Platform.h"
#include "platform/PrivateFolder.h"
#include "platform/ProcessLock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

namespace {
// How long a later launch waits for the running program to take its message, in all: long enough
// to wait a few turns behind clients that hold the listener's places and say nothing.
constexpr int kForwardTimeoutMs = 10000;
// Connections the system keeps waiting before the listener takes them: a burst of launches, as a
// file manager makes when many documents are opened at once (the system may allow fewer).
constexpr int kListenBacklog = 256;
// The running program's answer once it has taken a message.
constexpr char kTaken[] = "ok\n";

// The running program's own channel, once ClaimOrForward has made it.
QPointer<SingleInstance> gProgram;

// A message is complete at its first empty line.
bool complete(const QByteArray &message) {
    return message.startsWith('\n') || message.contains("\n\n");
}

// On macOS the system hands documents over as open-file events, at launch and while running.
class FileOpenFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FileOpen) {
            App::instance().Event_OpenDocument(FolderItem::fromPath(static_cast<QFileOpenEvent *>(event)->file()));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QStringList documentsOf(const QByteArray &message) {
    QStringList documents;
    for (const QString &line : QString::fromUtf8(message).split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            break;
        documents << line;
    }
    return documents;
}

} // namespace

// One client of the listener: its socket, the message so far, and the time it has left.
class SingleInstance::Client : public QObject {
public:
    Client(SingleInstance *owner, QLocalSocket *socket) : QObject(owner), socket(socket) {
        socket->setParent(this);
        timer = Platform::clock().createTimer();
        timer->setPeriod(ClientTimeoutMs);
        timer->setAction([owner, this] { owner->drop(this); });
        timer->start();
    }
    ~Client() override {
        if (timer)
            timer->stop();
    }
    QLocalSocket *socket;
    QByteArray message;
    std::unique_ptr<OneShotTimer> timer;
    bool heard = false; // the message is complete, and waits for its hand-over
    bool dropped = false;
};

std::vector<SingleInstance::Client *> SingleInstance::clients() const {
    std::vector<Client *> heard;
    for (QObject *child : children())
        if (auto *client = dynamic_cast<Client *>(child))
            heard.push_back(client);
    return heard;
}

SingleInstance::SingleInstance(const QString &folder, const QString &name, QObject *parent)
    : QObject(parent), mFolder(folder), mName(name), mForwardTimeoutMs(kForwardTimeoutMs) {}

SingleInstance::~SingleInstance() {
    // The listener removes its socket by the path it listened on, which may need the folder's
    // descriptor that mAddress holds.
    delete mServer;
    // The lock goes last: whoever takes it next finds nothing of this run's connections.
    qDeleteAll(clients());
}

QString SingleInstance::nameFor(const QString &preferencesFolder) {
    const QByteArray key = QDir::cleanPath(QDir::fromNativeSeparators(preferencesFolder)).toUtf8();
    return QStringLiteral("tessarin-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

QString SingleInstance::path(const QString &suffix) const {
    return QDir(mFolder).filePath(mName + suffix);
}

SingleInstance::Claim SingleInstance::claim(const QStringList &documents) {
    // Without a private folder there is no channel: the program runs on its own, as the first.
    if (mFolder.isEmpty())
        return Claim::First;
    // The running program keeps its lock for the whole run; the system releases it when the
    // program ends, however it ends.
    auto lock = std::make_unique<ProcessLock>(path(QStringLiteral(".lock")));
    ProcessLock::Result locked = lock->tryLock();
    if (locked == ProcessLock::Result::HeldElsewhere) {
        // Another program runs, or is starting: never start a second one beside it. On Unix its
        // listener is waited for as long as it holds the lock; when it ends meanwhile, this launch
        // runs.
        const auto starting = [&lock, &locked] {
            locked = lock->tryLock();
            return locked == ProcessLock::Result::HeldElsewhere;
        };
        if (forward(documents, starting))
            return Claim::HandedOver;
        if (locked != ProcessLock::Result::Taken)
            return Claim::NotTaken;
    }
    if (locked == ProcessLock::Result::Taken) {
        mLock = std::move(lock);
        // Holding the lock, a socket of that name can only be left over from a run that crashed.
        listen(true);
        return Claim::First;
    }
    // No lock can be taken here: ask whoever listens, and run when nobody answers.
    if (forward(documents, {}))
        return Claim::HandedOver;
    listen(false);
    return Claim::First;
}

void SingleInstance::listen(bool removeStaleSocket) {
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    server->setListenBacklogSize(kListenBacklog);
    server->setMaxPendingConnections(MaxClients);
    auto address = std::make_unique<LocalAddress>(mFolder, mName);
    bool listening = server->listen(address->path());
    if (!listening && removeStaleSocket) {
        // By its own path: removing a file has no limit on the path's length.
        QLocalServer::removeServer(path());
        listening = server->listen(address->path());
    }
    // Qt makes the socket under a longer temporary name beside it first, which may not fit where
    // the socket's own name does.
    if (!listening && address->shorten())
        listening = server->listen(address->path());
    if (!listening) {
        qWarning("Tessarin cannot receive documents from later launches: %s", qPrintable(server->errorString()));
        delete server;
        return;
    }
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::acceptWaiting);
    mAddress = std::move(address);
    mServer = server;
}

bool SingleInstance::forward(const QStringList &documents, const std::function<bool()> &listenerMayCome) {
    // Sent whole or not at all: leaving a document out would open another one than the last.
    QByteArray message;
    for (const QString &document : documents) {
        // The running program has another working folder.
        const QByteArray path = QFileInfo(document).absoluteFilePath().toUtf8();
        // A line end would cut the path in two.
        if (path.contains('\n'))
            return false;
        message += path + '\n';
    }
    message += '\n';
    // The running program would refuse it whole.
    if (message.size() > MaxMessageBytes)
        return false;

    // A busy listener leaves the connection waiting: the time it takes counts against one deadline.
    const QDeadlineTimer deadline(mForwardTimeoutMs);
    const LocalAddress address(mFolder, mName);
    for (;;) {
        // One byte more than the answer that says "taken" tells it from any other.
        const LocalExchange::Reply reply =
            LocalExchange::exchange(address.path(), message, qsizetype(sizeof kTaken), deadline);
        // Taken only once the running program says so: it may close the connection unread.
        if (reply.ended == LocalExchange::Ended::Answered)
            return reply.answer == kTaken;
        // Nobody listens yet: the program is starting. It hung up unanswered: it is quitting, or
        // has ended. The next one is waited for while the lock is held; once it is free, this
        // launch runs instead. (Only Unix tells these from other failures.)
        if (reply.ended == LocalExchange::Ended::Failed || !listenerMayCome || !listenerMayCome())
            return false;
        LocalExchange::pauseBeforeRetry(deadline);
    }
}

void SingleInstance::acceptWaiting() {
    // The others wait in the listener's queue, then in the system's, which both have bounds.
    while (mServer && mClients < MaxClients) {
        QLocalSocket *socket = mServer->nextPendingConnection();
        if (!socket)
            return;
        accept(socket);
    }
}

void SingleInstance::accept(QLocalSocket *socket) {
    ++mClients;
    auto *client = new Client(this, socket);
    auto take = [this, client] {
        if (client->dropped)
            return;
        if (client->heard) {
            // A launch that hangs up before its answer has given up: nothing of it opens.
            if (client->socket->state() != QLocalSocket::ConnectedState)
                drop(client);
            return;
        }
        client->message.append(client->socket->read(MaxMessageBytes + 1 - client->message.size()));
        if (client->message.size() > MaxMessageBytes) {
            // Too long to be a launch's message: none of it is taken.
            drop(client);
        } else if (complete(client->message)) {
            client->heard = true;
            client->timer->stop();
            // Opening a document may show a dialog: not from inside the socket's own signal.
            QMetaObject::invokeMethod(
                this,
                [this, client = QPointer<Client>(client), documents = documentsOf(client->message)] {
                    if (client)
                        handOver(client, documents);
                },
                Qt::QueuedConnection);
        } else if (client->socket->state() != QLocalSocket::ConnectedState) {
            // The launch ended before its message was complete.
            drop(client);
        }
    };
    connect(socket, &QLocalSocket::readyRead, client, take);
    connect(socket, &QLocalSocket::disconnected, client, take);
    take();
}

bool SingleInstance::answer(Client *client) {
    // Written at once or not at all: a launch that has given up refuses it, and then nothing opens.
    return LocalExchange::sendAtOnce(*client->socket, kTaken);
}

void SingleInstance::handOver(Client *client, const QStringList &documents) {
    // Dropped meanwhile: it hung up, or this program has stopped listening.
    if (client->dropped)
        return;
    const bool taken = answer(client);
    drop(client);
    if (taken)
        emit documentsReceived(documents);
}

void SingleInstance::drop(Client *client) {
    if (client->dropped)
        return;
    client->dropped = true;
    --mClients;
    client->timer->stop();
    // Closing signals the end at once: that must not come back here.
    client->socket->disconnect(client);
    client->socket->abort();
    // Not from inside the socket's signal or the timer's action that led here.
    client->deleteLater();
    // Its place goes to the next connection waiting.
    QMetaObject::invokeMethod(this, &SingleInstance::acceptWaiting, Qt::QueuedConnection);
}

void SingleInstance::stopListening() {
    if (!mServer)
        return;
    // Closing removes the socket's name, by the path it was listened on; the connections still
    // in its queue go with it. Not deleted here: this may run from one of its signals.
    mServer->close();
    mServer->deleteLater();
    mServer = nullptr;
    // Those heard whose hand-over has not run yet too: a quitting program would not open them.
    for (Client *client : clients())
        drop(client);
}

SingleInstance::Claim SingleInstance::ClaimOrForward(const QStringList &documents) {
    // The program's preferences folder, or the folder beside the program used when there is none.
    QString folder = Platform::desktop().preferencesFolder();
    if (folder.isEmpty())
        folder = QDir(Platform::desktop().programFolder()).filePath(QStringLiteral("TessarinPrefs"));
    // The user's runtime folder, else a private folder among the user's caches.
    const QString channel = PrivateFolder::choose(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                                  QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    auto *instance = new SingleInstance(channel, nameFor(folder), QCoreApplication::instance());
    const Claim claimed = instance->claim(documents);
    if (claimed != Claim::First) {
        delete instance;
        return claimed;
    }
    gProgram = instance;
    QCoreApplication::instance()->installEventFilter(new FileOpenFilter(instance));
    connect(instance, &SingleInstance::documentsReceived, instance, &SingleInstance::takeHandedOver);
    return Claim::First;
}

void SingleInstance::ProgramQuits() {
    if (gProgram)
        gProgram->stopListening();
}

void SingleInstance::takeHandedOver(const QStringList &documents) {
    if (MainWindowLink *w = App::mainWindow())
        w->bringToFront();
    // One launch may name thousands of documents: each would have its own box.
    if (!documents.isEmpty())
        App::instance().Event_OpenDocument(FolderItem::fromPath(documents.constLast()));
}
