// The update check from the request to the player: the menu command, the answer left waiting,
// the verdict's boxes, beeps and pages in both reporting modes, the verdict put off while the
// board is busy, and the whole road once over real TLS to a server of our own on 127.0.0.1.
#include "support/GameFixture.h"
#include "support/LoopbackHttps.h"
#include "support/WinMainTestAccess.h"
#include "turnflow_helpers.h"

#include "app/Localisation.h"
#include "app/Settings.h"

#include <QAction>
#include <QtTest>

namespace {

// Each case sends a request, hands back an answer, then moves the fake clock so that the timer
// judges it, and checks what the recorded boxes, beeps and opened pages show. That order matters:
// the answer is left in Fncts::TexteVerMaJ, and the verdict empties it. Fncts::AlertVerAjour
// selects the quiet or the full reporting mode and is true after the verdict, while
// Fncts::DrapMenu says whether the program is idle. The last case swaps the scripted answers for a
// real TLS exchange but still runs the verdict from the fake clock.
const QString kVersionFile = QString::fromLatin1(Settings::VersionCheckUrl);
const QString kDownload = QStringLiteral("https://tessarin.example.org/telecharger.html");
const QString kHistory = QStringLiteral("https://tessarin.example.org/Tessarin_AffV.html");

// The order of the lines matters: a title, the download address, "v." with the version, then the
// notes. With "1.6.0" and the default notes, the box is expected to read "v.1.6.0", "• un" and "•
// deux", separated by single carriage returns, with the blank line at the end dropped.
QByteArray versionFile(const QByteArray &version, const QByteArray &notes = "-- un -- deux\r\n\r\n") {
    return "Release Notes\r\n" + kDownload.toUtf8() + "\r\nv." + version + "\r\n" + notes;
}

// The program idle on a new game, every box answered "closed without a button" unless scripted.
struct Check : GameFixture {
    // The reporting mode is set for each case because it is shared state that a verdict leaves at
    // true.
    explicit Check(bool reportAll) {
        newGame();
        Fncts::AlertVerAjour = reportAll;
        tp.dialogs->allowUnexpected = true;
    }
    // Triggering the action respects its enabled state, so a disabled item sends nothing. Calling
    // AppleVMaJ_Action() directly goes past that state.
    void menu() { w().AppleVMaJ()->trigger(); }
    // Lets the socket's event start the timer, and the timer run the verdict.
    void verdict() { tp.clock->advance(1); }
    // Keeps the order of showing and leaves out other kinds of dialog, so first() is the verdict's
    // box and last() the one that followed it. The list is a copy taken at the time of the call.
    QList<RecordedDialog> boxes() const {
        QList<RecordedDialog> out;
        for (const RecordedDialog &d : tp.dialogs->shown)
            if (d.kind == "box")
                out << d;
        return out;
    }
    // The cast is unchecked: it holds as long as the fixture gives the window a FakeTimer.
    FakeTimer &timer() { return static_cast<FakeTimer &>(w().TimerVerMaJ()); }
};

// How the answer comes back.
void answerWith(Check &c, const QString &how) {
    // The names must match the "answer" column of the data tables exactly; an unknown one fails
    // the case. 1.5.7 is the version judged up to date and 1.6.0 the newer one. The timeout sends
    // no answer at all: the clock runs through the transfer limit and the socket gives up by
    // itself. A request must already have been sent, or there is nothing to answer.
    if (how == "up to date")
        c.tp.https->answer(200, versionFile("1.5.7"));
    else if (how == "new version")
        c.tp.https->answer(200, versionFile("1.6.0"));
    else if (how == "new version on a 404 page")
        c.tp.https->answer(404, versionFile("1.6.0"));
    else if (how == "up to date, line 2 ending in blanks")
        c.tp.https->answer(200, "Release Notes\r\n" + kDownload.toUtf8() + " \t\r\nv.1.5.7\r\n");
    else if (how == "new version, line 2 not a strict address")
        c.tp.https->answer(200, "Release Notes\r\nhttps://tessarin.example.org/tele charger.html\r\nv.1.6.0\r\n"
                                "-- un -- deux\r\n");
    else if (how == "not a version file")
        c.tp.https->answer(200, "Bonjour !");
    else if (how == "a bad line 2")
        c.tp.https->answer(200, "Release Notes\r\njavascript:alert(1)\r\nv.1.6.0\r\n");
    else if (how == "404 page")
        c.tp.https->answer(404, "<html><body><h1>Not Found</h1></body></html>");
    else if (how == "500 page")
        c.tp.https->answer(500, "Internal Server Error");
    else if (how == "connection refused")
        c.tp.https->fail(1);
    else if (how == "untrusted certificate")
        c.tp.https->fail(6);
    else if (how == "timeout")
        c.tp.clock->advance(HttpsSocket::TransferTimeoutMs);
    else
        QFAIL(qPrintable("unknown answer " + how));
}

} // namespace

// Qt Test runs each slot once per row of the _data slot with the same name, and each run builds
// its own Check, so a case depends on no earlier one.
class TestUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    // The two modes differ in what they keep quiet. The automatic check shows a box for a new
    // version alone, with one beep, and passes over the other outcomes in silence. Full reporting
    // shows a box for each outcome and beeps for the failures.
    void theVerdictTellsWhatTheAnswerSays_data() {
        QTest::addColumn<bool>("reportAll");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message"); // empty: no box
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("buttons"); // action|cancel|alternate
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("beeps");
        const QString upToDate = Localisation::Txt_Ver_a_jour();
        const QString newVersion = Localisation::Txt_Ver_Nouv();
        const QString impossible = Localisation::Txt_Ver_MaJ_impo();
        const QString notes = QStringLiteral("v.1.6.0\r\u2022 un\r\u2022 deux");
        const QString okOnly = QStringLiteral("Ok||");
        const QString newButtons = QStringLiteral("Site Web|Fermer|Historique");
        for (const bool all : {false, true}) {
            const char *mode = all ? "reporting all" : "automatic check";
            // The mode goes into the row's name because the same answers are listed twice and the
            // names must stay distinct. Returning the row lets the caller stream the remaining
            // columns, in the order and with the types declared above.
            auto row = [&](const char *answer) -> QTestData & {
                return QTest::addRow("%s: %s", mode, answer) << all << QString(answer);
            };
            // When the message is empty the explanation, buttons and icon are not compared, but
            // the beeps still are.
            row("up to date") << (all ? upToDate : "") << "v.1.5.7"
                              << "Ok|Historique|" << 0 << 0;
            row("up to date, line 2 ending in blanks") << (all ? upToDate : "") << "v.1.5.7"
                                                       << "Ok|Historique|" << 0 << 0;
            row("new version, line 2 not a strict address") << newVersion << notes << newButtons << 0 << (all ? 0 : 1);
            row("new version") << newVersion << notes << newButtons << 0 << (all ? 0 : 1);
            // The body decides, not the status: a readable version file counts even when it comes
            // with a 404.
            row("new version on a 404 page") << newVersion << notes << newButtons << 0 << (all ? 0 : 1);
            // An answer that arrived but cannot be read as a version file gives no explanation,
            // whatever its status.
            for (const char *failure : {"not a version file", "a bad line 2", "404 page", "500 page"})
                row(failure) << (all ? impossible : "") << "" << okOnly << 1 << (all ? 1 : 0);
            // When no answer arrives, the explanation carries the socket's error number: fail(6)
            // becomes "Server Error 6", and the transfer limit running out gives 4.
            const std::pair<const char *, const char *> errors[] = {{"connection refused", "Server Error 1"},
                                                                    {"untrusted certificate", "Server Error 6"},
                                                                    {"timeout", "Server Error 4"}};
            for (const auto &[failure, text] : errors)
                row(failure) << (all ? impossible : "") << text << okOnly << 1 << (all ? 1 : 0);
        }
    }
    void theVerdictTellsWhatTheAnswerSays() {
        QFETCH(bool, reportAll);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QString, explanation);
        QFETCH(QString, buttons);
        QFETCH(int, icon);
        QFETCH(int, beeps);
        Check c(reportAll);
        c.menu();
        QCOMPARE(c.tp.https->requested, QList<QUrl>{QUrl(kVersionFile)});
        answerWith(c, answer);
        // This has to be checked before verdict(), which consumes the text.
        QVERIFY2(!Fncts::TexteVerMaJ.isEmpty(), "the answer waits for the verdict");
        c.verdict();

        const QList<RecordedDialog> boxes = c.boxes();
        // An empty message in the row stands for no box at all, and the size check also protects
        // first() below.
        QCOMPARE(boxes.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            const DialogRequest &r = boxes.first().request;
            QCOMPARE(r.message, message);
            QCOMPARE(r.explanation, explanation);
            QCOMPARE(QStringList({r.action, r.cancel, r.alternate}).join('|'), buttons);
            QCOMPARE(r.icon, icon);
        }
        // Checked outside the block above, so a beep without a box is caught too.
        QCOMPARE(c.tp.sound->beeps, beeps);
        QVERIFY2(c.tp.desktop->openedUrls.empty(), "a box closed without a button opens nothing");
        // Whatever the outcome, every later answer is reported, and nothing waits any more.
        QVERIFY(Fncts::AlertVerAjour);
        QVERIFY(Fncts::TexteVerMaJ.isEmpty());
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!c.timer().isActive());
        // The period must be back at 1 because verdict() advances a single millisecond; a longer
        // one left behind would hold up the next answer.
        QCOMPARE(c.timer().period(), 1);
    }

    void theChosenButtonOpensItsPage_data() {
        QTest::addColumn<QString>("answer");
        // The number is the button's place from left to right, and 0 is a box closed without a
        // button. The same number can mean different things: 2 is Fermer for a new version but
        // Historique when up to date.
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("opened"); // empty: nothing
        QTest::newRow("new version: Site Web opens the download page") << "new version" << 1 << kDownload;
        QTest::newRow("new version: Fermer opens nothing") << "new version" << 2 << "";
        QTest::newRow("new version: Historique opens the history page") << "new version" << 3 << kHistory;
        QTest::newRow("new version: closed without a button opens nothing") << "new version" << 0 << "";
        QTest::newRow("new version, line 2 not a strict address: Site Web opens nothing")
            << "new version, line 2 not a strict address" << 1 << "";
        QTest::newRow("new version, line 2 not a strict address: Historique still opens the history page")
            << "new version, line 2 not a strict address" << 3 << kHistory;
        QTest::newRow("up to date: Ok opens nothing") << "up to date" << 1 << "";
        QTest::newRow("up to date: Historique, the second button, opens the history page")
            << "up to date" << 2 << kHistory;
        QTest::newRow("up to date: closed without a button opens nothing") << "up to date" << 0 << "";
    }
    void theChosenButtonOpensItsPage() {
        QFETCH(QString, answer);
        QFETCH(int, pressed);
        QFETCH(QString, opened);
        Check c(true);
        c.tp.dialogs->boxAnswers = {pressed};
        // Starts at true so that the case fails if the hook is never run.
        bool idleWhileUp = true;
        c.tp.dialogs->onShow = [&](const RecordedDialog &) {
            idleWhileUp = Fncts::DrapMenu;
            c.menu(); // refused: the items follow the idle flag
        };
        c.menu();
        answerWith(c, answer);
        c.verdict();
        QCOMPARE(c.boxes().size(), 1);
        QVERIFY2(!idleWhileUp, "nothing else starts while the verdict's box is up");
        // One request in all shows that the menu command tried from inside the box sent nothing.
        QCOMPARE(c.tp.https->requested.size(), 1);
        QVERIFY(Fncts::DrapMenu);
        if (opened.isEmpty())
            QVERIFY(c.tp.desktop->openedUrls.empty());
        else
            QCOMPARE(c.tp.desktop->openedUrls, (std::vector<QUrl>{QUrl(opened)}));
    }

    // With no browser, the page the player chose is shown in a box, for the player to copy.
    void aPageThatCannotOpenIsShownToCopy_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("new version: Site Web") << "new version" << 1 << kDownload;
        QTest::newRow("new version: Historique") << "new version" << 3 << kHistory;
        QTest::newRow("up to date: Historique") << "up to date" << 2 << kHistory;
    }
    void aPageThatCannotOpenIsShownToCopy() {
        QFETCH(QString, answer);
        QFETCH(int, pressed);
        QFETCH(QString, shown);
        Check c(true);
        // The desktop refuses to open pages but still records the attempt, which is why openedUrls
        // holds the address below.
        c.tp.desktop->opens = false;
        // The first answer picks the page in the verdict's box, the second presses Ok in the box
        // that shows the address.
        c.tp.dialogs->boxAnswers = {pressed, 1};
        // Two boxes pass through the hook, so the flag starts at false and keeps any idle moment
        // it sees. The count of two boxes below shows that the hook did run.
        bool idleWhileUp = false;
        c.tp.dialogs->onShow = [&](const RecordedDialog &) { idleWhileUp = idleWhileUp || Fncts::DrapMenu; };
        c.menu();
        answerWith(c, answer);
        c.verdict();
        QCOMPARE(c.tp.desktop->openedUrls, (std::vector<QUrl>{QUrl(shown)}));
        const QList<RecordedDialog> boxes = c.boxes();
        QCOMPARE(boxes.size(), 2);
        const DialogRequest &r = boxes.last().request;
        QCOMPARE(r.message, Localisation::Txt_Adr_Imposs());
        QCOMPARE(r.explanation, shown);
        QCOMPARE(QStringList({r.action, r.cancel, r.alternate}).join('|'), QString("Ok||"));
        QVERIFY2(!idleWhileUp, "nothing else starts while either box is up");
        QVERIFY(Fncts::DrapMenu);
    }

    void theMenuCommandSendsARequestAndLeavesTheReportingModeAlone_data() {
        QTest::addColumn<bool>("reportAll");
        QTest::newRow("before the automatic check's answer") << false;
        QTest::newRow("once every outcome is reported") << true;
    }
    void theMenuCommandSendsARequestAndLeavesTheReportingModeAlone() {
        QFETCH(bool, reportAll);
        Check c(reportAll);
        // The result does not say whether a request went out: the refused call further down
        // returns true as well, so the recorded requests have to be counted.
        QVERIFY(c.w().AppleVMaJ_Action());
        QCOMPARE(c.tp.https->requested, QList<QUrl>{QUrl(kVersionFile)});
        // Sending leaves the mode as it was; it is the verdict that turns full reporting on.
        QCOMPARE(Fncts::AlertVerAjour, reportAll);
        QVERIFY2(Fncts::DrapMenu, "the command returns at once");
        // While the board is busy the item is off and the command sends nothing.
        Fncts::DrapMenu = false;
        // The flag was changed by hand, so the items have to be brought into line with it.
        c.w().EnableMenuBoutons();
        QVERIFY(c.w().AppleVMaJ_Action());
        QCOMPARE(c.tp.https->requested.size(), 1);
    }

    void aQuietUpToDateCheckThenTheMenuReportsIt() {
        Check c(false);
        c.w().startUpdateRequest(); // as the start-up does, the reporting mode quiet
        answerWith(c, "up to date");
        c.verdict();
        QVERIFY(c.boxes().isEmpty());
        // The quiet verdict has switched the mode, which is why the identical answer below gets a
        // box.
        QVERIFY(Fncts::AlertVerAjour);
        c.menu();
        answerWith(c, "up to date");
        c.verdict();
        QCOMPARE(c.boxes().size(), 1);
        QCOMPARE(c.boxes().first().request.message, Localisation::Txt_Ver_a_jour());
    }

    void twoAnswersBeforeTheVerdictOnlyTheLaterIsJudged() {
        Check c(true);
        c.menu();
        c.menu();
        answerWith(c, "new version");
        // The later answer replaces the one still waiting, so the new version is not announced.
        answerWith(c, "up to date");
        // Far longer than one verdict needs, so that a second box would have time to appear.
        c.tp.clock->advance(5000);
        QCOMPARE(c.boxes().size(), 1);
        QCOMPARE(c.boxes().first().request.message, Localisation::Txt_Ver_a_jour());
        QVERIFY(!c.timer().isActive());
        QCOMPARE(c.timer().period(), 1);
    }

    void aVerdictWaitsWhileTheBoardIsBusy() {
        using namespace tf;
        Check c(true);
        c.newGame(fourHoles());
        // The request goes out while the board is idle, since the command is refused once the
        // steps have begun. Only the answer falls in the busy time.
        c.menu();
        placeRow(c, 0, four(5, 4, 3, 2));
        c.w().BtnValider(); // the key pegs, then the drop zone's slide: a few seconds of steps
        QVERIFY(!Fncts::DrapMenu);
        answerWith(c, "up to date");
        // -1 means not seen yet; a box that never comes leaves shownAt at -1 and fails the
        // comparison with idleAt.
        qint64 idleAt = -1, shownAt = -1;
        bool stepsRunning = false;
        c.tp.dialogs->onShow = [&](const RecordedDialog &) {
            shownAt = c.tp.clock->nowMs();
            stepsRunning = tf::doEv(c).isActive();
        };
        // Steps of one millisecond give exact times for both events, and the limit of 20000 ends
        // the loop if the box never comes.
        for (int ms = 0; ms < 20000 && shownAt < 0; ++ms) {
            c.tp.clock->advance(1);
            if (idleAt < 0 && Fncts::DrapMenu)
                idleAt = c.tp.clock->nowMs();
        }
        QVERIFY2(!stepsRunning, "no box while the steps run");
        QVERIFY2(idleAt > 1000, "the chain kept the board busy past the first retry");
        QCOMPARE(c.w().NoCoup, qint16(1));
        QVERIFY(shownAt > idleAt);
        // If the board became idle at 3200, for instance, the box may come at 4200 at the latest.
        QVERIFY2(shownAt - idleAt <= 1000, "judged within a second of the board's being idle");
        QCOMPARE(c.boxes().size(), 1);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(!c.timer().isActive());
        QCOMPARE(c.timer().period(), 1);
    }

    // A peg held by the player keeps the board busy too: the box would take the release and leave
    // the peg up, so the verdict waits for the drop.
    void aVerdictWaitsForTheHeldPegToBeDropped() {
        Check c(true);
        const DragPicRef peg = c.pickPeg(2);
        QVERIFY(peg);
        // The position is read before the press, because the peg moves with the pointer
        // afterwards.
        const int x = int(peg->x), y = int(peg->y);
        c.menu();
        c.press(x, y);
        c.moveTo(x - 30, y + 10);
        QVERIFY(App::instance().OpEnCours);
        // The idle flag stays true during a drag, so it cannot hold the verdict back by itself;
        // OpEnCours is what marks the held peg.
        QVERIFY(Fncts::DrapMenu);
        answerWith(c, "up to date");
        c.tp.clock->advance(5000);
        QVERIFY2(c.boxes().isEmpty(), "no box while a peg is held");
        QVERIFY2(c.timer().isActive(), "the answer keeps waiting");
        // Starts at true, so a box has to appear with the peg down for the check to pass.
        bool heldWhenShown = true;
        c.tp.dialogs->onShow = [&](const RecordedDialog &) { heldWhenShown = App::instance().OpEnCours; };
        const qint64 droppedAt = c.tp.clock->nowMs();
        c.release(x - 30, y + 10);
        QVERIFY(!App::instance().OpEnCours);
        for (int ms = 0; ms < 20000 && c.boxes().isEmpty(); ++ms)
            c.tp.clock->advance(1);
        QCOMPARE(c.boxes().size(), 1);
        QCOMPARE(c.boxes().first().request.message, Localisation::Txt_Ver_a_jour());
        QVERIFY(!heldWhenShown);
        QVERIFY2(c.tp.clock->nowMs() - droppedAt <= 2000, "judged soon after the drop");
        QVERIFY(Fncts::DrapMenu);
    }

    // The whole road over TLS, from the menu command to the box and the page it opens.
    void theWholeCheckOverTlsOnLoopback_data() {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("a trusted server: up to date, then its history page") << true;
        QTest::newRow("a certificate nobody vouches for: the check is impossible") << false;
    }
    void theWholeCheckOverTlsOnLoopback() {
        QFETCH(bool, trusted);
        Check c(true);
        LoopbackHttps site;
        QVERIFY2(site.isReady(), qPrintable(site.error()));
        site.answer(200, versionFile("1.5.7"));
        QtHttpsTransport transport;
        // Without the server's certificate among the trusted ones, the transport must refuse the
        // connection.
        if (trusted)
            transport.addCaCertificates({site.certificate()});
        // From here the fake socket passes the request to the real transport, so no scripted
        // answer is used.
        c.tp.https->forwardTo = &transport;
        const QUrl address = site.url("/Tessarin_V.txt");
        WinMainTestAccess::setVersionCheckUrl(c.w(), address.toString());
        // 2 is Historique in the up-to-date box.
        c.tp.dialogs->boxAnswers = {2};
        c.menu();
        // The exchange takes real time, so the event loop must run until the active timer shows
        // that an answer is waiting. The verdict itself still needs the fake clock.
        QTRY_VERIFY_WITH_TIMEOUT(c.timer().isActive(), 15000);
        c.verdict();
        QCOMPARE(c.boxes().size(), 1);
        // A copy, because the list returned by boxes() is gone at the end of the statement.
        const DialogRequest r = c.boxes().first().request;
        if (trusted) {
            QCOMPARE(r.message, Localisation::Txt_Ver_a_jour());
            QCOMPARE(r.explanation, QString("v.1.5.7"));
            QUrl history = address;
            // The history page is looked for on the server that gave the version file, with the
            // same port.
            history.setPath("/Tessarin_AffV.html");
            QCOMPARE(c.tp.desktop->openedUrls, (std::vector<QUrl>{history}));
        } else {
            QCOMPARE(r.message, Localisation::Txt_Ver_MaJ_impo());
            QCOMPARE(r.explanation, QString("Server Error 6"));
            QCOMPARE(c.tp.sound->beeps, 1);
            // The handshake fails before any HTTP request reaches the server.
            QCOMPARE(site.requests(), 0);
        }
    }
};

// Supplies main() with a Qt application and runs the slots. The .moc file is included below
// because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
