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

namespace {
// How long a later launch waits for the running program to take its message.
constexpr int kForwardTimeoutMs = 3000;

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

SingleInstance::SingleInstance(const QString &name, QObject *parent) : QObject(parent), mName(name) {}

SingleInstance::~SingleInstance() {
    if (mServer)
        mServer->close();
}

QString SingleInstance::nameFor(const QString &preferencesFolder) {
    const QByteArray key = QDir::cleanPath(QDir::fromNativeSeparators(preferencesFolder)).toUtf8();
    return QStringLiteral("tessarin-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

bool SingleInstance::claim(const QStringList &documents) {
    // The running program keeps its lock for the whole run; the system releases it when the
    // program ends, however it ends.
    auto lock = std::make_unique<ProcessLock>(QDir(QDir::tempPath()).filePath(mName + QStringLiteral(".lock")));
    bool removeStaleSocket = true;
    const ProcessLock::Result locked = lock->tryLock();
    if (locked == ProcessLock::Result::Taken) {
        mLock = std::move(lock);
    } else if (locked == ProcessLock::Result::HeldElsewhere) {
        // Another program runs, or is starting: never start a second one beside it.
        if (!forward(documents))
            qWarning("Tessarin is already running but did not take the documents.");
        return false;
    } else {
        // No lock can be taken here: ask whoever listens, and run when nobody answers.
        if (forward(documents))
            return false;
        removeStaleSocket = false;
    }

    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    bool listening = server->listen(mName);
    if (!listening && removeStaleSocket) {
        // Holding the lock, a socket of that name can only be left over from a run that crashed.
        QLocalServer::removeServer(mName);
        listening = server->listen(mName);
    }
    if (!listening) {
        qWarning("Tessarin cannot receive documents from later launches: %s", qPrintable(server->errorString()));
        delete server;
        return true;
    }
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        while (QLocalSocket *socket = server->nextPendingConnection())
            receive(socket);
    });
    mServer = server;
    return true;
}

bool SingleInstance::forward(const QStringList &documents) {
    QByteArray message;
    for (const QString &document : documents) {
        // The running program has another working folder; a path holding a line end cannot be sent.
        const QString path = QFileInfo(document).absoluteFilePath();
        if (!path.contains(QLatin1Char('\n')))
            message += path.toUtf8() + '\n';
    }
    message += '\n';

    QLocalSocket socket;
    socket.connectToServer(mName);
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

void SingleInstance::receive(QLocalSocket *socket) {
    socket->setParent(this);
    auto message = std::make_shared<QByteArray>();
    auto take = [this, socket, message] {
        message->append(socket->readAll());
        if (!complete(*message))
            return;
        const QStringList documents = documentsOf(*message);
        message->clear();
        socket->disconnect(this);
        socket->deleteLater();
        // Opening a document may show a dialog: not from inside the socket's own signal.
        QMetaObject::invokeMethod(
            this, [this, documents] { emit documentsReceived(documents); }, Qt::QueuedConnection);
    };
    connect(socket, &QLocalSocket::readyRead, this, take);
    // A launch that ended before its message was complete sent nothing usable.
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, take] {
        take();
        socket->disconnect(this);
        socket->deleteLater();
    });
    take();
}

bool SingleInstance::ClaimOrForward(const QStringList &documents) {
    // The program's preferences folder, or the folder beside the program used when there is none.
    QString folder = Platform::desktop().preferencesFolder();
    if (folder.isEmpty())
        folder = QDir(Platform::desktop().programFolder()).filePath(QStringLiteral("TessarinPrefs"));
    auto *instance = new SingleInstance(nameFor(folder), QCoreApplication::instance());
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
