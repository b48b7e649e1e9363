#include "support/FakeHttps.h"

#include <QTest>

// What the fake knows of one request: shared with the exchange the socket holds, so that the
// fake sees when the socket lets it go.
struct FakeHttps::Exchange {
    QUrl url;
    HttpsExchange *live = nullptr; // null once the socket has let it go
    bool answered = false;
    bool abandoned = false;
};

namespace {

class FakeExchange : public HttpsExchange {
public:
    explicit FakeExchange(std::shared_ptr<FakeHttps::Exchange> state) : mState(std::move(state)) {
        mState->live = this;
    }
    ~FakeExchange() override {
        mState->live = nullptr;
        mState->abandoned = !mState->answered;
    }
    void data(const QByteArray &part) { reportData(part); }
    void finished(qint64 status, const HttpHeaders &headers) { reportFinished(status, headers); }
    void failed(qint64 code) { reportFailed(code); }

private:
    std::shared_ptr<FakeHttps::Exchange> mState;
};

} // namespace

FakeHttps::FakeHttps() = default;

FakeHttps::~FakeHttps() {
    // Exchanges still held by a socket must not reach back into a dead fake.
    for (auto &e : mExchanges)
        e->live = nullptr;
}

std::unique_ptr<HttpsExchange> FakeHttps::get(const QUrl &url) {
    if (forwardTo) {
        requested.append(url);
        auto exchange = forwardTo->get(url);
        if (onGet)
            onGet(url);
        return exchange;
    }
    auto state = std::make_shared<Exchange>();
    state->url = url;
    mExchanges.push_back(state);
    requested.append(url);
    auto exchange = std::make_unique<FakeExchange>(state);
    if (onGet)
        onGet(url);
    return exchange;
}

int FakeHttps::open() const {
    int n = 0;
    for (const auto &e : mExchanges)
        n += e->live && !e->answered ? 1 : 0;
    return n;
}

int FakeHttps::abandoned() const {
    int n = 0;
    for (const auto &e : mExchanges)
        n += e->abandoned ? 1 : 0;
    return n;
}

FakeHttps::Exchange *FakeHttps::oldestOpen() const {
    for (const auto &e : mExchanges)
        if (e->live && !e->answered)
            return e.get();
    QTest::qFail("no HTTPS request is waiting for an answer", __FILE__, __LINE__);
    return nullptr;
}

void FakeHttps::answer(qint64 status, const QByteArray &body, const HttpHeaders &headers) {
    Exchange *e = oldestOpen();
    if (!e)
        return;
    auto *exchange = static_cast<FakeExchange *>(e->live);
    if (!body.isEmpty())
        exchange->data(body);
    // The socket lets the exchange go as soon as the body is too large.
    if (!e->live)
        return;
    e->answered = true;
    exchange->finished(status, headers);
}

void FakeHttps::sendPart(const QByteArray &part) {
    if (Exchange *e = oldestOpen())
        static_cast<FakeExchange *>(e->live)->data(part);
}

void FakeHttps::fail(qint64 code) {
    if (Exchange *e = oldestOpen()) {
        e->answered = true;
        static_cast<FakeExchange *>(e->live)->failed(code);
    }
}
