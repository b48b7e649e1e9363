#pragma once
// A small HTTPS server on 127.0.0.1 for tests, with a self-signed certificate made afresh by the
// openssl tool (the client trusts it only when told to). Every request gets the same scripted
// answer: a page with a status and a body, silence, or a body without end.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QTemporaryDir>
#include <QUrl>

class QSslServer;
class QSslSocket;

class LoopbackHttps : public QObject {
public:
    LoopbackHttps();
    ~LoopbackHttps() override;

    // False, with the reason, when the certificate could not be made or the port not opened.
    bool isReady() const { return mError.isEmpty(); }
    QString error() const { return mError; }

    QUrl url(const QString &path) const;
    QSslCertificate certificate() const { return mCertificate; }

    void answer(int status, const QByteArray &body);
    // Accepts the connection and the request, and never answers.
    void stayQuiet() { mMode = Mode::Quiet; }
    // Answers 200 and sends body parts until the client goes away.
    void sendWithoutEnd() { mMode = Mode::Endless; }

    // Requests read so far, and connections the client has closed.
    int requests() const { return mRequests; }
    int closedByClient() const { return mClosed; }

private:
    enum class Mode { Page, Quiet, Endless };
    bool makeCertificate();
    void serve(QSslSocket *socket);

    QTemporaryDir mDir;
    QSslServer *mServer = nullptr;
    QSslCertificate mCertificate;
    QSslKey mKey;
    QString mError;
    Mode mMode = Mode::Page;
    int mStatus = 200;
    QByteArray mBody;
    int mRequests = 0;
    int mClosed = 0;
};
