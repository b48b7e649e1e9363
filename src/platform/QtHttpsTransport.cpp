// The HTTPS transport on Qt Network. The server's certificate is verified as Qt does by default
// (the system's authorities, plus any added for a test); a TLS error is never ignored, so an
// untrusted server ends in the error event. Redirections are followed only to addresses as safe.
#include "platform/Https.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>

static_assert(HttpsSocket::TimedOut == qint64(QNetworkReply::TimeoutError));
static_assert(HttpsSocket::BodyTooLarge == qint64(QNetworkReply::UnknownContentError));
static_assert(HttpsSocket::NotHttps == qint64(QNetworkReply::ProtocolUnknownError));

namespace {

class QtHttpsExchange : public QObject, public HttpsExchange {
public:
    explicit QtHttpsExchange(QNetworkReply *reply) : mReply(reply) {
        connect(reply, &QNetworkReply::readyRead, this, [this] { reportData(mReply->readAll()); });
        connect(reply, &QNetworkReply::finished, this, [this] { finished(); });
    }
    ~QtHttpsExchange() override {
        if (!mReply)
            return;
        // Abandoned: no signal of the reply reaches this exchange again.
        mReply->disconnect(this);
        if (mReply->isRunning())
            mReply->abort();
        mReply->deleteLater();
    }

private:
    void finished() {
        const QVariant status = mReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            // Nothing came back from a server: the reason is Qt's error code.
            const qint64 code = mReply->error() == QNetworkReply::NoError ? qint64(QNetworkReply::UnknownNetworkError)
                                                                          : qint64(mReply->error());
            reportFailed(code);
            return;
        }
        // Any status is a page, an error page included; the body's last part may still be unread.
        const HttpHeaders headers = mReply->rawHeaderPairs();
        if (mReply->bytesAvailable() > 0) {
            QPointer<QtHttpsExchange> alive(this);
            reportData(mReply->readAll());
            if (!alive)
                return;
        }
        reportFinished(status.toLongLong(), headers);
    }

    QPointer<QNetworkReply> mReply;
};

} // namespace

QtHttpsTransport::QtHttpsTransport() = default;
QtHttpsTransport::~QtHttpsTransport() = default;

std::unique_ptr<HttpsExchange> QtHttpsTransport::get(const QUrl &url) {
    // Made at the first request, once the application object exists.
    if (!mManager)
        mManager = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!mExtraAuthorities.isEmpty())
        tls.addCaCertificates(mExtraAuthorities);
    request.setSslConfiguration(tls);
    return std::make_unique<QtHttpsExchange>(mManager->get(request));
}

void QtHttpsTransport::addCaCertificates(const QList<QSslCertificate> &certificates) {
    mExtraAuthorities += certificates;
}
