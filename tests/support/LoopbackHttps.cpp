/*
 * Runs a real TLS server on the loopback interface, with a throwaway certificate made by the
 * openssl tool. The constructor makes and loads the certificate, then listens; when a step fails,
 * mError says why. Each connection gathers bytes until a request's headers are complete, and the
 * current mode then decides between silence, one page and a body without end. Requests and closed
 * connections are counted as they happen, so the event loop must run for the server to work.
 */
#include "support/LoopbackHttps.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>

LoopbackHttps::LoopbackHttps() {
    // Without a certificate no server is made.
    if (!makeCertificate())
        return;
    mServer = new QSslServer(this);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(mCertificate);
    tls.setPrivateKey(mKey);
    // Clients are not asked for a certificate of their own.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    mServer->setSslConfiguration(tls);
    connect(mServer, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // One signal may stand for several waiting connections, so all are taken. QSslServer makes
        // QSslSocket objects, which is why the cast holds.
        while (QTcpSocket *s = mServer->nextPendingConnection())
            serve(static_cast<QSslSocket *>(s));
    });
    // Port 0 lets the system choose a free port, so tests can run side by side; url() reads the
    // chosen one.
    if (!mServer->listen(QHostAddress::LocalHost, 0))
        mError = QStringLiteral("cannot listen: ") + mServer->errorString();
}

LoopbackHttps::~LoopbackHttps() = default;

bool LoopbackHttps::makeCertificate() {
    if (!mDir.isValid()) {
        mError = QStringLiteral("no temporary folder");
        return false;
    }
    const QString key = mDir.filePath(QStringLiteral("key.pem"));
    const QString cert = mDir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    // The key is written without a passphrase, so it loads unattended. The alternative name must
    // match the host that url() gives, or a client that verifies it would refuse the certificate.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                   key, "-out", cert, "-days", "2", "-subj", "/CN=Tessarin test server", "-addext",
                   "subjectAltName=IP:127.0.0.1"});
    // Blocks for up to 30 seconds; a tool that is not installed ends here too.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        mError = QStringLiteral("openssl failed: ") + openssl.errorString() +
                 QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    QFile certFile(cert), keyFile(key);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        mError = QStringLiteral("cannot read the certificate");
        return false;
    }
    mCertificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
    // The algorithm must match the kind of key asked of openssl above.
    mKey = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
    if (mCertificate.isNull() || mKey.isNull()) {
        mError = QStringLiteral("the certificate or key does not load");
        return false;
    }
    return true;
}

QUrl LoopbackHttps::url(const QString &path) const {
    QUrl u;
    u.setScheme(QStringLiteral("https"));
    u.setHost(QStringLiteral("127.0.0.1"));
    // The port is known only once the server listens; without a server it is 0.
    u.setPort(mServer ? mServer->serverPort() : 0);
    u.setPath(path);
    return u;
}

void LoopbackHttps::answer(int status, const QByteArray &body) {
    // The mode is read as each request completes, so this also applies to connections already
    // open.
    mMode = Mode::Page;
    mStatus = status;
    mBody = body;
}

void LoopbackHttps::serve(QSslSocket *socket) {
    // One buffer for each connection, kept alive by the handler that captures it.
    auto request = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        ++mClosed;
        // Deleted later because the socket is still sending this signal.
        socket->deleteLater();
    });
    connect(socket, &QSslSocket::readyRead, this, [this, socket, request] {
        request->append(socket->readAll());
        // Headers may arrive in pieces; the blank line marks their end, so a request split over
        // two reads counts once.
        if (!request->contains("\r\n\r\n"))
            return;
        request->clear();
        ++mRequests;
        switch (mMode) {
        case Mode::Quiet:
            // The connection stays open with no answer until the client gives up.
            return;
        case Mode::Page: {
            const QByteArray head = "HTTP/1.1 " + QByteArray::number(mStatus) + " Status\r\n" +
                                    "Content-Type: text/plain; charset=utf-8\r\n" +
                                    "Content-Length: " + QByteArray::number(mBody.size()) + "\r\n" +
                                    "Connection: close\r\n\r\n";
            socket->write(head + mBody);
            // Closes only after the bytes written above have gone out.
            socket->disconnectFromHost();
            return;
        }
        case Mode::Endless:
            // No length is announced, so the client cannot tell where the body ends while the
            // connection lasts.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
            // One more part each time the last one has gone out, until the client hangs up.
            connect(socket, &QSslSocket::encryptedBytesWritten, socket, [socket] {
                if (socket->encryptedBytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
                    socket->write(QByteArray(16 * 1024, 'x'));
            });
            socket->write(QByteArray(16 * 1024, 'x'));
            return;
        }
    });
}
