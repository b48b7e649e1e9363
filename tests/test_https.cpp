// The HTTPS socket: its rules on the virtual clock through the fake transport (https only, the
// transfer deadline, the body cap, one event per request), then the real Qt transport against a
// TLS server of our own on 127.0.0.1 (a trusted page, an error page, an untrusted certificate, a
// refused connection, a silent server and an endless body).
#include "support/Fakes.h"
#include "support/LoopbackHttps.h"

#include <QTcpServer>
#include <QtTest>

namespace {

// What a socket reported, in order: "page <status> <address> <body size>" or "error <code>".
struct Events {
    explicit Events(HttpsSocket &socket) {
        socket.PageReceived = [this](const QString &address, qint64 status, const HttpHeaders &h, const QByteArray &b) {
            list << QStringLiteral("page %1 %2 %3").arg(status).arg(address).arg(b.size());
            headers = h;
            body = b;
        };
        socket.Error = [this](qint64 code) { list << QStringLiteral("error %1").arg(code); };
    }
    QStringList list;
    HttpHeaders headers;
    QByteArray body;
};

const QString kAddress = QStringLiteral("https://tessarin.example.org/Tessarin_V.txt");

QByteArray header(const HttpHeaders &headers, const QByteArray &name) {
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

} // namespace

class TestHttps : public QObject {
    Q_OBJECT
private slots:
    void everyRequestEndsInOneEvent_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("event");
        QTest::newRow("a page, whatever its status, is a page")
            << "answer 404" << QString("page 404 %1 9").arg(kAddress);
        QTest::newRow("a page with a body exactly at the cap arrives whole")
            << "cap" << QString("page 200 %1 %2").arg(kAddress).arg(HttpsSocket::MaxBodyBytes);
        QTest::newRow("a body one byte past the cap is an error") << "cap+1"
                                                                  << "error 299";
        QTest::newRow("a failure gives its code") << "fail 6"
                                                  << "error 6";
        QTest::newRow("no answer within the transfer timeout is an error") << "silence"
                                                                           << "error 4";
    }
    void everyRequestEndsInOneEvent() {
        QFETCH(QString, how);
        QFETCH(QString, event);
        TestPlatform tp;
        HttpsSocket socket;
        Events events(socket);
        socket.Get(kAddress);
        QCOMPARE(tp.https->requested, QList<QUrl>{QUrl(kAddress)});
        if (how == "answer 404") {
            tp.https->answer(404, "Not Found");
        } else if (how.startsWith("cap")) {
            tp.https->sendPart(QByteArray(HttpsSocket::MaxBodyBytes - 1, 'a'));
            tp.https->sendPart(how == "cap" ? QByteArray("b") : QByteArray("bc"));
            if (how == "cap")
                tp.https->answer(200, {});
        } else if (how == "fail 6") {
            tp.https->fail(6);
        } else {
            tp.clock->advance(HttpsSocket::TransferTimeoutMs - 1);
            QVERIFY2(events.list.isEmpty(), "the deadline is not reached yet");
            tp.clock->advance(1);
        }
        QCOMPARE(events.list, QStringList{event});
        QCOMPARE(socket.pending(), 0);
        QCOMPARE(tp.https->open(), 0);
        // Whatever ended it, nothing more comes.
        tp.clock->advance(HttpsSocket::TransferTimeoutMs * 2);
        QCOMPARE(events.list.size(), 1);
        const bool endedBySocket = event == "error 299" || event == "error 4";
        QCOMPARE(tp.https->abandoned(), endedBySocket ? 1 : 0);
    }

    void anAddressThatIsNotHttpsIsRefusedWithoutARequest_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("plain http") << "http://tessarin.example.org/Tessarin_V.txt";
        QTest::newRow("no host") << "https:///Tessarin_V.txt";
        QTest::newRow("not an address") << "Tessarin_V.txt";
        QTest::newRow("a space inside") << "https://tessarin.example.org/Tessarin V.txt";
    }
    void anAddressThatIsNotHttpsIsRefusedWithoutARequest() {
        QFETCH(QString, address);
        TestPlatform tp;
        HttpsSocket socket;
        Events events(socket);
        socket.Get(address);
        QVERIFY2(events.list.isEmpty(), "the refusal is an event, never reported from inside Get");
        tp.clock->advance(0);
        QCOMPARE(events.list, QStringList{"error 301"});
        QVERIFY(tp.https->requested.isEmpty());
        QCOMPARE(socket.pending(), 0);
    }

    void requestsRunSideBySideAndKeepTheirOwnAddress() {
        TestPlatform tp;
        HttpsSocket socket;
        Events events(socket);
        const QString other = QStringLiteral("https://tessarin.example.org/Autre_V.txt");
        socket.Get(kAddress);
        tp.clock->advance(10000);
        socket.Get(other);
        QCOMPARE(socket.pending(), 2);
        tp.https->answer(200, "first");
        // The first deadline passes; the second request still has 10 s to go.
        tp.clock->advance(6000);
        QCOMPARE(events.list, QStringList{QString("page 200 %1 5").arg(kAddress)});
        tp.https->answer(200, "second!");
        QCOMPARE(events.list.last(), QString("page 200 %1 7").arg(other));
        // A slot freed by an answer serves the next request with a fresh deadline.
        socket.Get(kAddress);
        tp.clock->advance(HttpsSocket::TransferTimeoutMs);
        QCOMPARE(events.list.last(), QString("error 4"));
        QCOMPARE(events.list.size(), 3);
    }

    void aSocketDestroyedAbandonsItsRequests() {
        TestPlatform tp;
        auto socket = std::make_unique<HttpsSocket>();
        QStringList events;
        socket->Error = [&](qint64 code) { events << QString::number(code); };
        socket->Get(kAddress);
        socket->Get(kAddress);
        socket.reset();
        QCOMPARE(tp.https->abandoned(), 2);
        tp.clock->advance(HttpsSocket::TransferTimeoutMs * 2);
        QVERIFY(events.isEmpty());
    }

    // ---- The Qt transport over TLS on 127.0.0.1.

    void theQtTransportOverTls_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("event");
        QTest::newRow("a trusted server's page arrives with its status, headers and body")
            << "page 200" << true << "page 200";
        QTest::newRow("an error page is a page with its status and body") << "page 404" << true << "page 404";
        QTest::newRow("a certificate nobody vouches for ends the request: TLS handshake failed")
            << "page 200" << false << "error 6";
        QTest::newRow("a closed port: connection refused") << "closed" << true << "error 1";
    }
    void theQtTransportOverTls() {
        QFETCH(QString, server);
        QFETCH(bool, trusted);
        QFETCH(QString, event);
        TestPlatform tp;
        LoopbackHttps site;
        QVERIFY2(site.isReady(), qPrintable(site.error()));
        const QByteArray body = "Release Notes\r\nhttps://tessarin.example.org/\r\nv.1.5.7\r\n";
        site.answer(server == "page 404" ? 404 : 200, body);
        QtHttpsTransport transport;
        if (trusted)
            transport.addCaCertificates({site.certificate()});
        HttpsSocket socket(&transport);
        Events events(socket);
        QUrl address = site.url("/Tessarin_V.txt");
        if (server == "closed") {
            // A port just freed by a server of our own, so nothing listens there.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            address.setPort(probe.serverPort());
            probe.close();
        }
        socket.Get(address.toString());
        QTRY_COMPARE_WITH_TIMEOUT(events.list.size(), 1, 15000);
        if (event.startsWith("page")) {
            QCOMPARE(events.list.first(), QString("%1 %2 %3").arg(event, address.toString()).arg(body.size()));
            QCOMPARE(events.body, body);
            QCOMPARE(header(events.headers, "content-type"), QByteArray("text/plain; charset=utf-8"));
        } else {
            QCOMPARE(events.list.first(), event);
        }
        QCOMPARE(site.requests(), event.startsWith("page") ? 1 : 0);
    }

    void aSilentOrEndlessServerIsLeftOnTheClientsTerms_data() {
        QTest::addColumn<bool>("endless");
        QTest::newRow("a server that never answers: the deadline ends it") << false;
        QTest::newRow("a body without end: the cap ends it") << true;
    }
    void aSilentOrEndlessServerIsLeftOnTheClientsTerms() {
        QFETCH(bool, endless);
        TestPlatform tp;
        LoopbackHttps site;
        QVERIFY2(site.isReady(), qPrintable(site.error()));
        if (endless)
            site.sendWithoutEnd();
        else
            site.stayQuiet();
        QtHttpsTransport transport;
        transport.addCaCertificates({site.certificate()});
        HttpsSocket socket(&transport);
        Events events(socket);
        socket.Get(site.url("/Tessarin_V.txt").toString());
        QTRY_COMPARE_WITH_TIMEOUT(site.requests(), 1, 15000);
        if (!endless) {
            // The virtual clock stands for the 15 s of silence.
            QVERIFY(events.list.isEmpty());
            tp.clock->advance(HttpsSocket::TransferTimeoutMs);
        }
        QTRY_COMPARE_WITH_TIMEOUT(events.list.size(), 1, 15000);
        QCOMPARE(events.list.first(), endless ? QString("error 299") : QString("error 4"));
        // The connection is dropped, not left open.
        QTRY_COMPARE_WITH_TIMEOUT(site.closedByClient(), 1, 15000);
    }
};

QTEST_MAIN(TestHttps)
#include "test_https.moc"
