// The rules of every request: https only, a deadline on the platform's clock, a cap on the
// body, and one event per request.
#include "platform/Https.h"

#include "platform/Platform.h"

struct HttpsSocket::Request {
    bool busy = false;
    QString address;
    QByteArray body;
    std::unique_ptr<HttpsExchange> exchange;
    std::unique_ptr<OneShotTimer> deadline;
};

namespace {

// A valid https address with a host, as a strict parser reads it.
bool isHttps(const QUrl &url) {
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

} // namespace

HttpsSocket::HttpsSocket(HttpsTransport *transport) : mTransport(transport) {}

HttpsSocket::~HttpsSocket() {
    // The exchanges go first, so that nothing calls back into a socket being taken apart.
    for (auto &r : mRequests) {
        r->exchange.reset();
        if (r->deadline)
            r->deadline->stop();
    }
}

HttpsSocket::Request &HttpsSocket::freeRequest() {
    for (auto &r : mRequests)
        if (!r->busy)
            return *r;
    mRequests.push_back(std::make_unique<Request>());
    Request &r = *mRequests.back();
    r.deadline = Platform::clock().createTimer();
    return r;
}

int HttpsSocket::pending() const {
    int n = 0;
    for (const auto &r : mRequests)
        n += r->busy ? 1 : 0;
    return n;
}

void HttpsSocket::Get(const QString &address) {
    Request &r = freeRequest();
    r.busy = true;
    r.address = address;
    r.body.clear();
    Request *request = &r;

    const QUrl url(address, QUrl::StrictMode);
    if (!isHttps(url)) {
        // Refused without a word on the network, and still reported as an event, never from
        // inside Get.
        r.deadline->setPeriod(0);
        r.deadline->setAction([this, request] { fail(*request, NotHttps); });
        r.deadline->start();
        return;
    }
    r.deadline->setPeriod(TransferTimeoutMs);
    r.deadline->setAction([this, request] { fail(*request, TimedOut); });
    r.deadline->start();

    r.exchange = (mTransport ? *mTransport : Platform::https()).get(url);
    r.exchange->onData = [this, request](const QByteArray &part) {
        if (request->body.size() + part.size() > MaxBodyBytes) {
            fail(*request, BodyTooLarge);
            return;
        }
        request->body.append(part);
    };
    r.exchange->onFinished = [this, request](qint64 status, const HttpHeaders &headers) {
        finish(*request, status, headers);
    };
    r.exchange->onFailed = [this, request](qint64 code) { fail(*request, code); };
}

QString HttpsSocket::release(Request &request, QByteArray *body) {
    request.busy = false;
    request.deadline->stop();
    request.exchange.reset();
    if (body)
        *body = std::move(request.body);
    request.body.clear();
    return std::move(request.address);
}

void HttpsSocket::finish(Request &request, qint64 status, const HttpHeaders &headers) {
    QByteArray body;
    const QString address = release(request, &body);
    // A copy: the handler may end the socket's life.
    if (auto event = PageReceived)
        event(address, status, headers, body);
}

void HttpsSocket::fail(Request &request, qint64 code) {
    release(request);
    if (auto event = Error)
        event(code);
}
