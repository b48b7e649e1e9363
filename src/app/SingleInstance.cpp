#include "app/SingleInstance.h"

#include "app/App.h"
#include "app/MainWindowLink.h"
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

#ifdef Q_OS_UNIX
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>
#endif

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

#ifdef Q_OS_UNIX
// How often a launch looks again for a listener that is not there yet, its program starting.
constexpr int kRetryMs = 50;

// A socket's descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : mFd(fd) {}
    Descriptor(Descriptor &&other) noexcept : mFd(std::exchange(other.mFd, -1)) {}
    ~Descriptor() {
        if (mFd >= 0)
            ::close(mFd);
    }
    Descriptor &operator=(Descriptor &&) = delete;
    int get() const { return mFd; }

private:
    int mFd;
};

// A send to a listener that has gone fails instead of ending the launch.
#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;
#endif

// The time left, in whole milliseconds rounded up: a wait never ends just before the deadline only
// to be tried again at once.
int msLeft(const QDeadlineTimer &deadline) {
    const qint64 ns = deadline.remainingTimeNSecs();
    return ns <= 0 ? 0 : int((ns + 999999) / 1000000);
}

// Pauses before looking again for a listener, within the deadline.
void pauseBeforeRetry(const QDeadlineTimer &deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(kRetryMs, msLeft(deadline))));
}

// Waits until the socket is ready for events; false once the deadline has passed.
bool ready(int socket, short events, const QDeadlineTimer &deadline) {
    for (;;) {
        const int left = msLeft(deadline);
        if (left == 0)
            return false;
        pollfd entry{socket, events, 0};
        const int result = ::poll(&entry, 1, left);
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

// A connection to the socket at path made before the deadline, else none. While the listener's
// queue is full, connect() waits in the system for a place; a listener that is not there yet is
// looked for again after a pause, as long as listenerMayCome says its program is starting.
Descriptor connectBefore(const QByteArray &path, const QDeadlineTimer &deadline,
                         const std::function<bool()> &listenerMayCome) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return Descriptor();
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    for (;;) {
        const qint64 leftUs = deadline.remainingTimeNSecs() / 1000;
        if (leftUs <= 0)
            return Descriptor();
        Descriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
        if (socket.get() < 0 || ::fcntl(socket.get(), F_SETFD, FD_CLOEXEC) != 0)
            return Descriptor();
#ifdef SO_NOSIGPIPE
        const int on = 1;
        ::setsockopt(socket.get(), SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#endif
        // A blocking connect() waits for a place as long as a send may wait.
        timeval timeout{};
        timeout.tv_sec = time_t(leftUs / 1000000);
        timeout.tv_usec = suseconds_t(leftUs % 1000000);
        if (::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0)
            return Descriptor();
        if (::connect(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
            // From here on poll() does the waiting.
            if (::fcntl(socket.get(), F_SETFL, ::fcntl(socket.get(), F_GETFL) | O_NONBLOCK) != 0)
                return Descriptor();
            return socket;
        }
        const int error = errno;
        if (error == EINTR)
            continue;
        if ((error != ENOENT && error != ECONNREFUSED) || !listenerMayCome || !listenerMayCome())
            return Descriptor();
        pauseBeforeRetry(deadline);
    }
}

// How one connection to the running program ended.
enum class Exchange {
    Taken,    // it answered that it has taken the documents
    NotTaken, // the time is up, or it answered something else
    Dropped,  // it hung up without an answer: it is quitting, or has ended
};

// Sends the message whole and reads the answer, up to its first line end, before the deadline.
Exchange exchange(int socket, const QByteArray &message, const QDeadlineTimer &deadline) {
    for (qsizetype sent = 0; sent < message.size();) {
        if (!ready(socket, POLLOUT, deadline))
            return Exchange::NotTaken;
        const ssize_t n = ::send(socket, message.constData() + sent, size_t(message.size() - sent), kSendFlags);
        if (n >= 0)
            sent += n;
        else if (errno == EPIPE || errno == ECONNRESET)
            return Exchange::Dropped;
        else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return Exchange::NotTaken;
    }
    QByteArray answer;
    const auto read = [&answer, socket] {
        char buffer[16];
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            answer.append(buffer, n);
        return n;
    };
    // Up to its first line end, and no longer than the answer that says "taken".
    const auto whole = [&answer] { return answer.contains('\n') || answer.size() >= qsizetype(sizeof kTaken); };
    while (!whole()) {
        if (!ready(socket, POLLIN, deadline)) {
            // Once this launch can no longer be answered, what has arrived is the whole answer: the
            // running program's write either came before, and is read here, or fails, and it then
            // drops the documents. So the launch never says "not taken" of documents that open.
            ::shutdown(socket, SHUT_RD);
            while (!whole() && read() > 0) {
            }
            break;
        }
        const ssize_t n = read();
        if (n == 0 || (n < 0 && errno == ECONNRESET))
            return answer.isEmpty() ? Exchange::Dropped : Exchange::NotTaken;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return Exchange::NotTaken;
    }
    return answer == kTaken ? Exchange::Taken : Exchange::NotTaken;
}
#endif
} // namespace

// The path the channel's socket is reached by. A socket's path must fit the system's short address
// (108 bytes on Linux, its closing null included, of which Qt leaves one unused); a longer one is
// reached through a descriptor of its folder, which stays open as long as the path is used.
class SingleInstance::Address {
public:
    Address(const QString &folder, const QString &name)
        : mFolderPath(folder), mName(name), mPath(QDir(folder).filePath(name)) {
        if (!fits(mPath))
            shorten();
    }
    ~Address() {
#ifdef Q_OS_UNIX
        if (mFolder >= 0)
            ::close(mFolder);
#endif
    }
    Address(const Address &) = delete;
    Address &operator=(const Address &) = delete;
    const QString &path() const {
        return mPath;
    }

    // Reaches the socket through the folder's descriptor from now on; false when that cannot be
    // done here, or is done already.
    bool shorten() {
#ifdef Q_OS_LINUX
        if (mFolder >= 0)
            return false;
        mFolder = ::open(QFile::encodeName(mFolderPath).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (mFolder < 0)
            return false;
        mPath = QStringLiteral("/proc/self/fd/%1/%2").arg(mFolder).arg(mName);
        return true;
#else
        return false;
#endif
    }

private:
    static bool fits(const QString &path) {
#ifdef Q_OS_UNIX
        return QFile::encodeName(path).size() + 2 <= qsizetype(sizeof(sockaddr_un::sun_path));
#else
        Q_UNUSED(path);
        return true;
#endif
    }
    QString mFolderPath;
    QString mName;
    QString mPath;
    int mFolder = -1;
};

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
    auto address = std::make_unique<Address>(mFolder, mName);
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
    const Address address(mFolder, mName);
#ifdef Q_OS_UNIX
    const QByteArray socketPath = QFile::encodeName(address.path());
    for (;;) {
        const Descriptor socket = connectBefore(socketPath, deadline, listenerMayCome);
        if (socket.get() < 0)
            return false;
        // Taken only once the running program says so: it may close the connection unread.
        const Exchange ended = exchange(socket.get(), message, deadline);
        if (ended != Exchange::Dropped)
            return ended == Exchange::Taken;
        // The program hung up unanswered: it is quitting, or has ended. The next one is waited
        // for while the lock is held; once it is free, this launch runs instead.
        if (!listenerMayCome || !listenerMayCome())
            return false;
        pauseBeforeRetry(deadline);
    }
#else
    // A listener not there yet, or one that hangs up, is not waited for here. Nor can the reading
    // be shut at the deadline: an answer written as this launch gives up may open documents that
    // it says were not taken.
    Q_UNUSED(listenerMayCome);
    const auto left = [&deadline] { return int(deadline.remainingTime()); };
    QLocalSocket socket;
    socket.connectToServer(address.path());
    if (!socket.waitForConnected(left()))
        return false;
    socket.write(message);
    socket.flush();
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(left()))
            return false;
    }
    // Taken only once the running program says so: it may close the connection unread.
    QByteArray reply;
    while (!reply.contains('\n') && reply.size() < qsizetype(sizeof kTaken)) {
        if (!socket.waitForReadyRead(left()))
            return false;
        reply += socket.readAll();
    }
    return reply == kTaken;
#endif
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
#ifdef Q_OS_UNIX
    // Written at once or not at all: a launch that has given up refuses it, and then nothing opens.
    const qintptr socket = client->socket->socketDescriptor();
    const ssize_t length = ssize_t(sizeof kTaken - 1);
    return socket >= 0 && ::send(int(socket), kTaken, size_t(length), kSendFlags | MSG_DONTWAIT) == length;
#else
    client->socket->write(kTaken);
    client->socket->flush();
    return client->socket->state() == QLocalSocket::ConnectedState && client->socket->bytesToWrite() == 0;
#endif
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
