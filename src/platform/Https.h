#pragma once
// The HTTPS client: an asynchronous GET whose answer comes later, on the GUI thread, as one of
// two events: a page (the requested address, the HTTP status, the headers and the body) or an
// error code. Certificates are always verified; a transfer that lasts too long or a body that
// grows too large ends as an error, so no request is ever left hanging.
//
// HttpsSocket holds those rules and runs its deadline on the platform's clock; the transport
// under it only carries bytes (Qt Network in the program, a fake that the tests answer).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

class OneShotTimer;
class QNetworkAccessManager;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One GET on its way, as the transport carries it. Destroying it abandons the request: no event
// follows. The transport never reports before get() has returned, and reports through the
// protected calls below, which let the receiver destroy the exchange from inside its event.
class HttpsExchange {
public:
    virtual ~HttpsExchange() = default;
    // A part of the body, as it arrives.
    std::function<void(const QByteArray &part)> onData;
    // The whole answer has arrived with an HTTP status, whatever that status is.
    std::function<void(qint64 status, const HttpHeaders &headers)> onFinished;
    // No answer with a status: refused, unknown host, certificate, broken connection...
    std::function<void(qint64 code)> onFailed;

protected:
    // Each calls a copy of the receiver's function: the exchange may be gone when it returns.
    void reportData(const QByteArray &part) {
        if (auto f = onData)
            f(part);
    }
    void reportFinished(qint64 status, const HttpHeaders &headers) {
        if (auto f = onFinished)
            f(status, headers);
    }
    void reportFailed(qint64 code) {
        if (auto f = onFailed)
            f(code);
    }
};

class HttpsTransport {
public:
    virtual ~HttpsTransport() = default;
    virtual std::unique_ptr<HttpsExchange> get(const QUrl &url) = 0;
};

// Qt Network with its default verification of the server's certificate (never relaxed); the
// error codes are the numbers of QNetworkReply::NetworkError.
class QtHttpsTransport : public HttpsTransport {
public:
    QtHttpsTransport();
    ~QtHttpsTransport() override;
    std::unique_ptr<HttpsExchange> get(const QUrl &url) override;
    // Authorities trusted beside the system's (a test's loopback server has its own).
    void addCaCertificates(const QList<QSslCertificate> &certificates);

private:
    std::unique_ptr<QNetworkAccessManager> mManager;
    QList<QSslCertificate> mExtraAuthorities;
};

// The update check's socket. Several requests may be on their way at once; each ends in exactly
// one event. Destroying the socket abandons them all.
class HttpsSocket {
public:
    // Error codes of the socket's own endings, in the numbering of Qt's network errors.
    enum : qint64 {
        TimedOut = 4,       // the transfer took longer than TransferTimeoutMs
        BodyTooLarge = 299, // the body grew past MaxBodyBytes
        NotHttps = 301,     // the address is not a valid https address: nothing is sent
    };
    static constexpr int TransferTimeoutMs = 15000;
    static constexpr qint64 MaxBodyBytes = 64 * 1024;

    // Requests go through the platform's transport, or through the one given (a test's own).
    explicit HttpsSocket(HttpsTransport *transport = nullptr);
    ~HttpsSocket();
    HttpsSocket(const HttpsSocket &) = delete;
    HttpsSocket &operator=(const HttpsSocket &) = delete;

    // Sends an asynchronous GET and returns at once.
    void Get(const QString &address);
    // The requests still waiting for their event.
    int pending() const;

    // The address is the one given to Get, not the one reached after redirections.
    std::function<void(const QString &address, qint64 status, const HttpHeaders &headers, const QByteArray &body)>
        PageReceived;
    std::function<void(qint64 code)> Error;

private:
    struct Request;
    Request &freeRequest();
    void finish(Request &request, qint64 status, const HttpHeaders &headers);
    void fail(Request &request, qint64 code);
    // Ends the request: its exchange abandoned, its deadline off, the slot free for the next Get.
    QString release(Request &request, QByteArray *body = nullptr);

    HttpsTransport *mTransport;
    // Slots are reused rather than freed, so a deadline timer is never destroyed by its own firing.
    std::vector<std::unique_ptr<Request>> mRequests;
};
