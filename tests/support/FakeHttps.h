#pragma once
// The HTTPS transport under test: it records every GET and sends nothing; the test answers each
// request (a page, parts of a body, an error) or leaves it unanswered, and sees which ones the
// socket abandoned. Requests are answered oldest first. It may also hand the requests on to a
// real transport.
#include "platform/Https.h"

#include <functional>
#include <memory>
#include <vector>

class FakeHttps : public HttpsTransport {
public:
    FakeHttps();
    ~FakeHttps() override;
    std::unique_ptr<HttpsExchange> get(const QUrl &url) override;

    // When set, every request goes on to this transport (a real one, to a test's own server)
    // and is only recorded here.
    HttpsTransport *forwardTo = nullptr;

    // Every address asked for, in order.
    QList<QUrl> requested;
    // Runs at each GET, after it is recorded (to look at the program at that moment).
    std::function<void(const QUrl &)> onGet;

    // The requests that are neither answered nor abandoned.
    int open() const;
    // How many requests the socket abandoned before their answer.
    int abandoned() const;

    // The oldest open request receives a whole page.
    void answer(qint64 status, const QByteArray &body, const HttpHeaders &headers = {});
    // The oldest open request receives a part of its body, and stays open.
    void sendPart(const QByteArray &part);
    // The oldest open request fails with an error code.
    void fail(qint64 code);

    struct Exchange;

private:
    Exchange *oldestOpen() const;
    std::vector<std::shared_ptr<Exchange>> mExchanges;
};
