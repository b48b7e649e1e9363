#include "app/SingleInstance.h"

#include "app/App.h"
#include "app/MainWindowLink.h"
#include "platform/Platform.h"
#include "platform/ProcessLock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// How long a later launch waits for the running program to take its message.
constexpr int kForwardTimeoutMs = 3000;
// Connections the system keeps waiting before the listener takes them.
constexpr int kListenBacklog = 8;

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

// A folder of the user's own that nobody else may enter. With tighten, one that others may only
// read or enter is closed to them: nobody but the user can have put anything in it.
bool ownPrivateFolder(const QString &folder, bool tighten) {
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(folder);
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return false;
    if ((status.st_mode & 077) == 0)
        return true;
    return tighten && (status.st_mode & 022) == 0 && ::chmod(path.constData(), 0700) == 0;
#else
    Q_UNUSED(tighten);
    return QFileInfo(folder).isDir();
#endif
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
    bool dropped = false;
};

SingleInstance::SingleInstance(const QString &folder, const QString &name, QObject *parent)
    : QObject(parent), mFolder(folder), mName(name) {}

SingleInstance::~SingleInstance() {
    if (mServer)
        mServer->close();
}

QString SingleInstance::nameFor(const QString &preferencesFolder) {
    const QByteArray key = QDir::cleanPath(QDir::fromNativeSeparators(preferencesFolder)).toUtf8();
    return QStringLiteral("tessarin-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

QString SingleInstance::privateFolder(const QString &runtimeFolder, const QString &fallback) {
    // The runtime folder belongs to the session: it is taken as it is or not at all.
    if (!runtimeFolder.isEmpty() && QDir::isAbsolutePath(runtimeFolder) && ownPrivateFolder(runtimeFolder, false))
        return runtimeFolder;
    if (fallback.isEmpty() || !QDir::isAbsolutePath(fallback))
        return QString();
    const QFileInfo folder(fallback);
    if (!folder.exists() && !folder.isSymLink()) {
        QDir().mkpath(folder.absolutePath());
#ifdef Q_OS_UNIX
        ::mkdir(QFile::encodeName(fallback).constData(), 0700);
#else
        QDir().mkdir(fallback);
#endif
    }
    return ownPrivateFolder(fallback, true) ? fallback : QString();
}

QString SingleInstance::path(const QString &suffix) const {
    return QDir(mFolder).filePath(mName + suffix);
}

bool SingleInstance::claim(const QStringList &documents) {
    // Without a private folder there is no channel: the program runs on its own, as the first.
    if (mFolder.isEmpty())
        return true;
    // The running program keeps its lock for the whole run; the system releases it when the
    // program ends, however it ends.
    auto lock = std::make_unique<ProcessLock>(path(QStringLiteral(".lock")));
    const ProcessLock::Result locked = lock->tryLock();
    if (locked == ProcessLock::Result::Taken) {
        mLock = std::move(lock);
        // Holding the lock, a socket of that name can only be left over from a run that crashed.
        listen(true);
        return true;
    }
    if (locked == ProcessLock::Result::HeldElsewhere) {
        // Another program runs, or is starting: never start a second one beside it.
        if (!forward(documents))
            qWarning("Tessarin is already running but did not take the documents.");
        return false;
    }
    // No lock can be taken here: ask whoever listens, and run when nobody answers.
    if (forward(documents))
        return false;
    listen(false);
    return true;
}

void SingleInstance::listen(bool removeStaleSocket) {
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    server->setListenBacklogSize(kListenBacklog);
    server->setMaxPendingConnections(MaxClients);
    bool listening = server->listen(path());
    if (!listening && removeStaleSocket) {
        QLocalServer::removeServer(path());
        listening = server->listen(path());
    }
    if (!listening) {
        qWarning("Tessarin cannot receive documents from later launches: %s", qPrintable(server->errorString()));
        delete server;
        return;
    }
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket *socket = server->nextPendingConnection())
            accept(socket);
    });
    mServer = server;
}

bool SingleInstance::forward(const QStringList &documents) {
    QByteArray message;
    for (const QString &document : documents) {
        // The running program has another working folder; a path holding a line end cannot be sent,
        // and the message stays within what the running program takes.
        const QByteArray line = QFileInfo(document).absoluteFilePath().toUtf8() + '\n';
        if (!line.chopped(1).contains('\n') && message.size() + line.size() + 1 <= MaxMessageBytes)
            message += line;
    }
    message += '\n';

    QLocalSocket socket;
    socket.connectToServer(path());
    if (!socket.waitForConnected(kForwardTimeoutMs))
        return false;
    socket.write(message);
    socket.flush();
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kForwardTimeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kForwardTimeoutMs);
    return true;
}

void SingleInstance::accept(QLocalSocket *socket) {
    if (mClients >= MaxClients) {
        // Busy with as many clients as it hears at once: this one is turned away at once.
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++mClients;
    auto *client = new Client(this, socket);
    auto take = [this, client] {
        if (client->dropped)
            return;
        client->message.append(client->socket->read(MaxMessageBytes + 1 - client->message.size()));
        if (client->message.size() > MaxMessageBytes) {
            // Too long to be a launch's message: none of it is taken.
            drop(client);
        } else if (complete(client->message)) {
            const QStringList documents = documentsOf(client->message);
            drop(client);
            // Opening a document may show a dialog: not from inside the socket's own signal.
            QMetaObject::invokeMethod(
                this, [this, documents] { emit documentsReceived(documents); }, Qt::QueuedConnection);
        } else if (client->socket->state() != QLocalSocket::ConnectedState) {
            // The launch ended before its message was complete.
            drop(client);
        }
    };
    connect(socket, &QLocalSocket::readyRead, client, take);
    connect(socket, &QLocalSocket::disconnected, client, take);
    take();
}

void SingleInstance::drop(Client *client) {
    if (client->dropped)
        return;
    client->dropped = true;
    --mClients;
    client->timer->stop();
    client->socket->disconnect(client);
    client->socket->abort();
    // Not from inside the socket's signal or the timer's action that led here.
    client->deleteLater();
}

bool SingleInstance::ClaimOrForward(const QStringList &documents) {
    // The program's preferences folder, or the folder beside the program used when there is none.
    QString folder = Platform::desktop().preferencesFolder();
    if (folder.isEmpty())
        folder = QDir(Platform::desktop().programFolder()).filePath(QStringLiteral("TessarinPrefs"));
    // The user's runtime folder, else a private folder among the user's caches.
    const QString channel = privateFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                          QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    auto *instance = new SingleInstance(channel, nameFor(folder), QCoreApplication::instance());
    if (!instance->claim(documents)) {
        delete instance;
        return false;
    }
    QCoreApplication::instance()->installEventFilter(new FileOpenFilter(instance));
    connect(instance, &SingleInstance::documentsReceived, instance, [](const QStringList &received) {
        if (MainWindowLink *w = App::mainWindow())
            w->bringToFront();
        for (const QString &path : received)
            App::instance().Event_OpenDocument(FolderItem::fromPath(path));
    });
    return true;
}
