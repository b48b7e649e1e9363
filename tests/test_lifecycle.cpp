#include "app/ResetForTests.h"
#include "support/Fakes.h"
#include "support/Files.h"
#include "support/GameFixture.h"
#include "support/WinMainTestAccess.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "board/DragCanvas.h"
#include "mainwindow/Menubar1.h"
#include "mainwindow/WinMain.h"
#include "platform/PrivateFolder.h"
#include "rules/FileTypes.h"
#include "windows/WinInfos.h"
#include "windows/wControle.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QMoveEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>
#include <chrono>
#include <ctime>
#include <future>
#include <optional>

namespace {

// How a run records the update request that reaches the HTTPS transport.
const QString kUpdateRequest = QStringLiteral("GET ") + QString::fromLatin1(Settings::VersionCheckUrl);

// What the program had done when it asked something of a secondary window or sent a request.
struct Seen {
    QString call;
    bool mainShown = false;
    bool initProg = false;
    bool idle = false;
    bool alertAll = false;
    bool gameOpened = false;
    qsizetype boardPictures = 0;
    // The about window as it was shown.
    QString aboutText;
    bool alreadyDonatedShown = false;
};

// Program runs one after the other on one fake platform, so a run finds what the last one wrote.
class Runs {
public:
    Runs() {
        FileTypes::Initialize();
        // The control window is seen opening (it ticks its menu item) and being shown.
        qApp->installEventFilter(&mShows);
        mShows.seen = [this](const QString &call) { seeCall(call); };
        // The about window is seen while it is up, and read and closed with OK.
        tp.dialogs->onShow = [this](const RecordedDialog &d) {
            if (d.kind == QLatin1String("modal") && d.text == QLatin1String("WinInfos"))
                seeCall(QStringLiteral("WinInfos.ShowModal"));
        };
        tp.dialogs->otherModals = closeAboutWindow;
        tp.https->onGet = [this](const QUrl &url) { seeCall(QStringLiteral("GET ") + url.toString()); };
    }
    ~Runs() { end(); }

    TestPlatform tp;
    std::vector<Seen> seen;
    // Runs while the about window or the reminder is up.
    std::function<void()> duringModal;

    WinMain &launch(const QDateTime &when = QDateTime(QDate(2026, 6, 15), QTime(12, 0))) {
        end();
        tp.clock->setDate(when.addMSecs(-tp.clock->nowMs()));
        ResetForTests::application();
        Fncts::DrapMenu = false;
        Fncts::AlertVerAjour = false;
        App::instance().Event_Open();
        seen.clear();
        QObject::connect(OptionsControle(), &QAction::toggled, OptionsControle(), [this](bool on) {
            if (on)
                seeCall(QStringLiteral("wControle.open"));
        });
        WinMain &w = WinMain::instance();
        // The windows the start-up showed are seen through the calls.
        std::erase_if(tp.dialogs->shown, [](const RecordedDialog &d) { return d.kind == QLatin1String("modal"); });
        return w;
    }
    // The close box, then the quit it leads to.
    void quit() {
        WinMain::instance().requestClose(false);
        tp.clock->advance(10);
    }
    void end() {
        if (WinMain::existing()) {
            ResetForTests::mainWindow();
            ResetForTests::menuBar();
        }
    }
    QString prefsPath() const { return tp.desktop->prefsFolder + QStringLiteral("/Tessarin Prefs.txt"); }
    QStringList calls() const {
        QStringList out;
        for (const Seen &s : seen)
            out << s.call;
        return out;
    }
    const Seen *find(const QString &call) const {
        for (const Seen &s : seen)
            if (s.call == call)
                return &s;
        return nullptr;
    }

private:
    // Reports the control window's show events.
    struct ShowWatch : QObject {
        std::function<void(const QString &)> seen;
        bool eventFilter(QObject *watched, QEvent *event) override {
            if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("wControle") && seen)
                seen(QStringLiteral("wControle.Show"));
            return false;
        }
    } mShows;

    void seeCall(const QString &call) {
        Seen s;
        s.call = call;
        WinMain *w = WinMain::existing();
        s.mainShown = w && w->isVisible();
        s.initProg = App::instance().initProg;
        s.idle = Fncts::DrapMenu;
        s.alertAll = Fncts::AlertVerAjour;
        s.gameOpened = App::instance().FichPartie != nullptr;
        s.boardPictures = w ? qsizetype(w->CanvPlateau()->pics().size()) : 0;
        if (WinInfos *infos = WinInfos::existing()) {
            s.aboutText = infos->TexteInfo()->toPlainText();
            s.alreadyDonatedShown = !infos->BevButtDejDon()->isHidden();
        }
        seen.push_back(s);
        if (call == QStringLiteral("WinInfos.ShowModal") && duringModal)
            duringModal();
    }
};

QDateTime at(const char *text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The folder of the program's channel, found as the program finds it.
QString channelFolder() {
    return PrivateFolder::choose(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                 QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

// A later launch, with no document, of the program whose preferences are in prefsFolder: on a
// thread of its own, as in a process of its own, and waiting shortly for its answer.
std::future<SingleInstance::Claim> launchLater(const QString &prefsFolder) {
    return std::async(std::launch::async, [channel = channelFolder(), name = SingleInstance::nameFor(prefsFolder)] {
        SingleInstance launched(channel, name);
        launched.setForwardTimeout(300);
        return launched.claim({});
    });
}

// What the launch was told. The events run meanwhile, as in the program's loop or a box's: the
// listener answers from them. The launch ends by its own short deadline, whatever the wait says.
SingleInstance::Claim answerOf(std::future<SingleInstance::Claim> launch) {
    (void)QTest::qWaitFor([&launch] { return launch.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return launch.get();
}

// The ways the program ends before its start-up, or instead of it.
enum class ForcedQuit { PreferencesFolder, BoardBuffer, CloseBeforeStartUp };

} // namespace

Q_DECLARE_METATYPE(ForcedQuit)

class TestLifecycle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Ten hours east of UTC: a local midnight is not a UTC midnight, so a day test that
        // counted UTC days would give itself away.
        qputenv("TZ", "AEST-10");
        tzset();
    }

    // ---- Start-up

    void firstLaunchStartsANewGameBehindTheAboutWindow() {
        Runs runs;
        WinMain &w = runs.launch(QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0, 750)));
        const App &app = App::instance();

        QCOMPARE(runs.calls(), QStringList{"WinInfos.ShowModal"});
        const Seen &about = runs.seen.front();
        QVERIFY(about.mainShown);
        QVERIFY(about.boardPictures > 0);
        QVERIFY2(!about.idle, "the about window holds the program while it is up");
        QVERIFY(!about.initProg);
        QCOMPARE(about.aboutText, Localisation::Infos_Texte());
        QVERIFY(!about.alreadyDonatedShown);

        QVERIFY(app.initProg);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY2(Fncts::AlertVerAjour, "no automatic check: every later check reports");
        QCOMPARE(app.DossierPref->path(), runs.tp.desktop->prefsFolder);
        QVERIFY(QFileInfo(runs.tp.desktop->prefsFolder).isDir());
        QVERIFY2(!QFileInfo::exists(runs.prefsPath()), "the start-up writes nothing");
        QCOMPARE(app.DateDuJour, QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        QCOMPARE(w.NoCoup, qint16(0));
        QCOMPARE(w.DebCoup, qint16(0));
        QVERIFY(!w.Gagne && !w.Perdu);
        QCOMPARE(runs.tp.sound->beeps, 0);
    }

    void theWindowShowsUnheldAndTheSoundAndCursorFollowItsFirstPaint() {
        Runs runs;
        WinMain &w = runs.launch();
        QVERIFY(w.isVisible());
        // The board set-up scored its preview before the window showed: no pause held it back.
        QVERIFY(runs.tp.clock->pauses.empty());
        // Every sound is loaded and has its volume, but the audio output waits for the board
        // to be on screen.
        QCOMPARE(runs.tp.sound->sounds.size(), size_t(18));
        QCOMPARE(runs.tp.sound->prepared, 0);
        // Nor does the board's cursor, taken from the desktop's theme: it is applied once painted.
        QVERIFY(!w.CanvPlateau()->testAttribute(Qt::WA_SetCursor));
        // The window's first frame: the events that expose and paint it, then what they queue.
        processPendingEvents();
        QCOMPARE(runs.tp.sound->prepared, 1);
        QCOMPARE(w.CanvPlateau()->cursor().shape(), Qt::OpenHandCursor);
        w.CanvPlateau()->update();
        processPendingEvents();
        QCOMPARE(runs.tp.sound->prepared, 1);
        // On screen, a scored preview holds the row for its ten ticks again.
        w.AffichageReponsA(false, true, false);
        QCOMPARE(runs.tp.clock->pauses, std::vector<int>{10});
    }

    void laterLaunchesShowTheDonationReminderUntilDonated_data() {
        QTest::addColumn<bool>("donated");
        QTest::newRow("not yet donated: the reminder") << false;
        QTest::newRow("donated: no window at all") << true;
    }
    void laterLaunchesShowTheDonationReminderUntilDonated() {
        QFETCH(bool, donated);
        Runs runs;
        runs.launch();
        App::instance().DejaDonne = donated;
        runs.quit();
        runs.launch();

        if (donated) {
            QVERIFY(runs.calls().isEmpty());
            QVERIFY(App::instance().initProg);
            return;
        }
        QCOMPARE(runs.calls(), QStringList{"WinInfos.ShowModal"});
        const Seen &reminder = runs.seen.front();
        const QString title = QStringLiteral("Faire un don…");
        QString request = Localisation::Infos_Text_Don();
        request.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QVERIFY(request.startsWith(QStringLiteral("Un don serait apprécié")));
        QCOMPARE(reminder.aboutText, title + "\n\n" + request);
        QVERIFY(reminder.alreadyDonatedShown);
        QVERIFY(reminder.mainShown);
        QVERIFY(!reminder.initProg);
    }

    void theReminderTitleIsBoldUnderlinedAndTwoPointsLarger() {
        Runs runs;
        runs.launch();
        runs.quit();
        QTextCharFormat titleFormat, bodyFormat;
        runs.duringModal = [&] {
            QTextDocument *doc = WinInfos::existing()->TexteInfo()->document();
            QTextCursor c(doc);
            c.setPosition(1);
            titleFormat = c.charFormat();
            c.setPosition(int(doc->firstBlock().next().next().position()) + 1);
            bodyFormat = c.charFormat();
        };
        runs.launch();
        QCOMPARE(titleFormat.fontWeight(), int(QFont::Bold));
        QVERIFY(titleFormat.fontUnderline());
        QCOMPARE(titleFormat.font().pixelSize(), 13);
        QVERIFY(bodyFormat.fontWeight() != int(QFont::Bold));
        QVERIFY(!bodyFormat.fontUnderline());
        QCOMPARE(bodyFormat.font().pixelSize(), 11);
    }

    void aRestoredGameCountsItsMovesAsUnsavedUnlessItIsOver_data() {
        QTest::addColumn<bool>("won");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<qint16>("expected");
        QTest::newRow("a game in progress at row 3 has moves to save") << false << false << qint16(0);
        QTest::newRow("a won game has none") << true << false << qint16(3);
        QTest::newRow("a lost game has none") << false << true << qint16(3);
    }
    void aRestoredGameCountsItsMovesAsUnsavedUnlessItIsOver() {
        QFETCH(bool, won);
        QFETCH(bool, lost);
        QFETCH(qint16, expected);
        Runs runs;
        WinMain &first = runs.launch();
        for (int row = 0; row < 3; ++row)
            for (int p = 1; p <= 4; ++p)
                first.Essai[p][row] = qint16(p);
        first.NoCoup = 3;
        first.Gagne = won;
        first.Perdu = lost;
        App::instance().DejaDonne = true;
        runs.quit();

        WinMain &w = runs.launch();
        QCOMPARE(w.NoCoup, qint16(3));
        QCOMPARE(w.Gagne, won);
        QCOMPARE(w.Perdu, lost);
        QCOMPARE(w.DebCoup, expected);
    }

    // A preferences file edited so that its rows no longer fit its board, or naming a finish the
    // game lacks, is an unreadable file: a new game, as at a first launch, and no error box.
    void aPreferencesFileThatContradictsItselfStartsANewGame_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("a 4-hole game that says 6 holes")
            << QByteArray("Nb Trous :@: 4") << QByteArray("Nb Trous :@: 6");
        QTest::newRow("a finish the game does not have") << QByteArray("No Skin :@: 0") << QByteArray("No Skin :@: -3");
        QTest::newRow("a board of 5 holes") << QByteArray("Nb Trous :@: 4") << QByteArray("Nb Trous :@: 5");
    }
    void aPreferencesFileThatContradictsItselfStartsANewGame() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        Runs runs;
        WinMain &first = runs.launch();
        QCOMPARE(first.NbTrous, qint16(4));
        QCOMPARE(first.NoSkin, qint16(0));
        first.Essai[1][0] = first.CoulPions[0];
        first.NoCoup = 1;
        App::instance().DejaDonne = true;
        runs.quit();
        QByteArray prefs = fileBytes(runs.prefsPath());
        QVERIFY(prefs.contains(from));
        writeTemp(QFileInfo(runs.prefsPath()).path(), "Tessarin Prefs.txt", prefs.replace(from, to));
        runs.tp.sound->clear();

        WinMain &w = runs.launch();
        QCOMPARE(runs.calls(), QStringList{"WinInfos.ShowModal"});
        QCOMPARE(runs.tp.dialogs->messageCount(), 0);
        QCOMPARE(runs.tp.sound->beeps, 3);
        QCOMPARE(w.NoCoup, qint16(0));
        QVERIFY(Game::isActivePosition(w.NbTrous, 1) && Game::isActivePosition(w.NbTrous, 4));
        for (int p = 0; p < Game::Positions; ++p)
            QCOMPARE(w.Essai[size_t(p)][0], Game::isActivePosition(w.NbTrous, p) ? Game::EmptyHole : Game::Inactive);
        QVERIFY(w.NoSkin >= 0 && w.NoSkin < Game::Finishes);
    }

    void theControlWindowOpenAtTheLastQuitOpensBeforeTheMainWindow() {
        Runs runs;
        WinMain &first = runs.launch();
        first.NoCoup = 2;
        App::instance().WinCtrlOpen = true;
        runs.quit();

        WinMain &w = runs.launch();
        QCOMPARE(runs.calls(), (QStringList{"wControle.open", "wControle.Show", "WinInfos.ShowModal"}));
        const Seen &opening = runs.seen.front();
        QVERIFY(!opening.mainShown);
        QVERIFY(opening.boardPictures > 0);
        QVERIFY(opening.idle);
        QVERIFY(!opening.initProg);
        QVERIFY(runs.seen[2].mainShown);
        QVERIFY(wControle::existing());
        QVERIFY2(w.JoueurAtriche, "the open control window marks the restored game");
        QVERIFY(w.OptionsControle()->isChecked());
    }

    void theAutomaticUpdateCheckRunsOnlyOnALaterCalendarDay_data() {
        QTest::addColumn<QDateTime>("previous");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("checked");
        QTest::newRow("23:59 then 00:01 the next day checks")
            << at("2026-06-14 23:59") << at("2026-06-15 00:01") << true << true;
        QTest::newRow("a launch weeks later checks")
            << at("2026-05-01 10:00") << at("2026-06-15 09:00") << true << true;
        QTest::newRow("00:01 then 23:59 the same day does not")
            << at("2026-06-15 00:01") << at("2026-06-15 23:59") << true << false;
        QTest::newRow("a recorded launch after today (clock set back) does not")
            << at("2026-06-16 08:00") << at("2026-06-15 08:00") << true << false;
        QTest::newRow("a later day with the automatic check off does not")
            << at("2026-06-14 23:59") << at("2026-06-15 00:01") << false << false;
    }
    void theAutomaticUpdateCheckRunsOnlyOnALaterCalendarDay() {
        QFETCH(QDateTime, previous);
        QFETCH(QDateTime, now);
        QFETCH(bool, automatic);
        QFETCH(bool, checked);
        Runs runs;
        runs.launch(previous);
        App::instance().AutoCheckUpdt = automatic;
        runs.quit();

        runs.launch(now);
        QCOMPARE(App::instance().DateDerLaunch, previous);
        QCOMPARE(runs.calls().contains(kUpdateRequest), checked);
        QCOMPARE(Fncts::AlertVerAjour, !checked);
        if (!checked)
            return;
        // After the reminder, once the start-up has finished, in the automatic (quiet) mode.
        QCOMPARE(runs.calls(), (QStringList{"WinInfos.ShowModal", kUpdateRequest}));
        const Seen *check = runs.find(kUpdateRequest);
        QVERIFY(check->initProg);
        QVERIFY(!check->alertAll);
    }

    void aDocumentHandedOverDuringStartUpOpensOnceItHasFinished() {
        Runs runs;
        const QString game = runs.tp.tempDir() + "/partie.tessarin";
        WinMain &first = runs.launch(at("2026-06-14 20:00"));
        first.Sfx = true;
        App::instance().AutoCheckUpdt = true;
        QVERIFY(App::instance().PrefsEcrire(FolderItem::fromPath(game), false, first, first.windowPlaces()));
        runs.quit();

        bool openedEarly = true;
        runs.duringModal = [&] {
            App::instance().Event_OpenDocument(FolderItem::fromPath(game));
            openedEarly = App::instance().FichPartie != nullptr || runs.tp.sound->played.contains("Diapo.wav");
        };
        runs.launch(at("2026-06-15 08:00"));
        QVERIFY2(!openedEarly, "a document handed over during the start-up is only kept");
        const Seen *check = runs.find(kUpdateRequest);
        QVERIFY(check);
        QVERIFY2(!check->gameOpened, "the document is opened after the update check has started");
        QVERIFY(App::instance().FichPartie);
        QCOMPARE(App::instance().FichPartie->path(), game);
        QVERIFY(runs.tp.sound->played.contains("Diapo.wav"));
        QVERIFY2(!Fncts::DrapMenu, "the opened game holds the board for a second");
        runs.tp.clock->runUntilIdle();
        QVERIFY(Fncts::DrapMenu);
    }

    // The save question of a game in progress comes once the start-up has finished, before the
    // document handed over during it is opened.
    void aDocumentHandedOverDuringStartUpAsksToSaveTheRestoredGameFirst() {
        Runs runs;
        const QString game = runs.tp.tempDir() + "/partie.tessarin";
        WinMain &first = runs.launch();
        QVERIFY(App::instance().PrefsEcrire(FolderItem::fromPath(game), false, first, first.windowPlaces()));
        for (int row = 0; row < 3; ++row)
            for (int p = 1; p <= 4; ++p)
                first.Essai[p][row] = qint16(p);
        first.NoCoup = 3;
        runs.quit();

        runs.duringModal = [&] { App::instance().Event_OpenDocument(FolderItem::fromPath(game)); };
        bool askedAfterStartUp = false, askedBeforeOpening = false;
        // Runs sees the about window through the same hook: kept.
        runs.tp.dialogs->onShow = [&, seeWindows = runs.tp.dialogs->onShow](const RecordedDialog &d) {
            seeWindows(d);
            if (d.kind == "box" && d.request.message == Localisation::Txt_EnrPartieEnCours()) {
                askedAfterStartUp = App::instance().initProg;
                askedBeforeOpening = !App::instance().FichPartie;
            }
        };
        runs.tp.dialogs->boxAnswers = {3}; // "Ne pas enregistrer"
        WinMain &w = runs.launch();
        QCOMPARE(runs.tp.dialogs->boxMessages(), QStringList{Localisation::Txt_EnrPartieEnCours()});
        QVERIFY(askedAfterStartUp);
        QVERIFY(askedBeforeOpening);
        QVERIFY(App::instance().FichPartie);
        QCOMPARE(App::instance().FichPartie->path(), game);
        QCOMPARE(w.NoCoup, qint16(0));
    }

    void soundEffectsSwitchedOffStayOffAfterARestart() {
        Runs runs;
        WinMain &first = runs.launch();
        QVERIFY(first.Sfx);
        first.Sfx = false;
        runs.quit();

        WinMain &w = runs.launch();
        QVERIFY(!w.Sfx);
        QVERIFY(!w.OptionsSfx()->isChecked());
    }

    void withoutTheUsersFolderTheFolderBesideTheProgramIsUsed() {
        Runs runs;
        runs.tp.desktop->prefsFolder.clear();
        const QString fallback = runs.tp.desktop->progFolder + "/TessarinPrefs";
        QVERIFY(QDir().mkpath(runs.tp.desktop->progFolder));
        runs.launch();
        QCOMPARE(App::instance().DossierPref->path(), fallback);
        QVERIFY(QFileInfo(fallback).isDir());
        runs.quit();
        QVERIFY(QFileInfo::exists(fallback + "/Tessarin Prefs.txt"));
    }

    void withNoUsablePreferencesFolderTheProgramEndsWritingNothing() {
        Runs runs;
        runs.tp.dialogs->allowUnexpected = true;
        runs.tp.desktop->prefsFolder.clear();
        // The program's folder lies under a plain file: no folder can be made there.
        const QString blocker = runs.tp.tempDir() + "/program";
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        runs.tp.desktop->progFolder = blocker + "/bin";

        WinMain &w = runs.launch();
        QCOMPARE(runs.tp.sound->events, QStringList{"beep"});
        QCOMPARE(runs.tp.dialogs->messages(),
                 QStringList{"Error !\nPlease contact the authors.\n\nImpossible to create the Preferences folder."});
        QVERIFY(runs.calls().isEmpty());
        QVERIFY(!w.isVisible());
        QVERIFY(w.CanvPlateau()->pics().empty());
        QVERIFY(!App::instance().initProg);
        QCOMPARE(runs.tp.desktop->quitRequests, 0);
        runs.tp.clock->advance(10);
        QCOMPARE(runs.tp.desktop->quitRequests, 1);
        QVERIFY(w.requestClose(true));
        QCOMPARE(runs.tp.dialogs->messages().size(), 1);
        QStringList files;
        QDirIterator it(runs.tp.tempDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        QCOMPARE(files, QStringList{blocker});
    }

    // ---- Close and quit

    void theCloseBoxWritesThePreferencesOnceAndQuitsAfterTheTimer() {
        Runs runs;
        WinMain &w = runs.launch();
        w.NoCoup = 2;
        QVERIFY(!w.requestClose(false));
        QVERIFY(w.isVisible());
        QVERIFY(QFileInfo::exists(runs.prefsPath()));
        QVERIFY(App::instance().DrapOkQuit);
        QVERIFY(!Fncts::DrapMenu);
        QVERIFY2(!w.FichierNouvellePartie()->isEnabled(), "no command runs once the quit is accepted");
        QVERIFY(w.FichierQuitter()->isEnabled());

        QFile::remove(runs.prefsPath());
        runs.tp.clock->advance(9);
        QCOMPARE(runs.tp.desktop->quitRequests, 0);
        runs.tp.clock->advance(1);
        QCOMPARE(runs.tp.desktop->quitRequests, 1);
        QCOMPARE(runs.tp.desktop->exitCode, EXIT_SUCCESS);
        // The application's own close request is then accepted without a word.
        QVERIFY(w.requestClose(true));
        QVERIFY(!w.isVisible());
        QVERIFY2(!QFileInfo::exists(runs.prefsPath()), "written once only");
        QCOMPARE(runs.tp.dialogs->shown.size(), size_t(0));
        QCOMPARE(runs.tp.sound->beeps, 0);
    }

    // Where the platform never tells a window its place (Wayland: Qt says 0,0), the files keep the
    // place the preferences gave, or none; the size is the window's own. Elsewhere the window's
    // place is written, wherever the player moved it.
    void theWindowsPlaceIsWrittenOnlyWhereThePlatformKnowsIt_data() {
        QTest::addColumn<QByteArray>("stored"); // the preferences' place and size; empty: no file
        QTest::addColumn<bool>("reports");
        QTest::addColumn<QPoint>("qtSays"); // where Qt says the window stands at the quit
        QTest::addColumn<QPoint>("written");
        QTest::newRow("a platform that tells places writes where the player moved the window")
            << QByteArray("507,274,100,100") << true << QPoint(300, 200) << QPoint(300, 200);
        QTest::newRow("one that cannot writes the stored place back, not Qt's 0,0")
            << QByteArray("507,274,100,100") << false << QPoint(0, 0) << QPoint(507, 274);
        QTest::newRow("one that cannot, at a first launch, writes no place: the next start centres")
            << QByteArray() << false << QPoint(0, 0) << QPoint(-1, -1);
    }
    void theWindowsPlaceIsWrittenOnlyWhereThePlatformKnowsIt() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, reports);
        QFETCH(QPoint, qtSays);
        QFETCH(QPoint, written);
        Runs runs;
        runs.launch();
        App::instance().DejaDonne = true;
        runs.quit();
        QByteArray prefs = fileBytes(runs.prefsPath());
        const qsizetype at = prefs.indexOf("Fenetre WinMain :@: ");
        QVERIFY(at >= 0);
        const qsizetype from = at + qsizetype(qstrlen("Fenetre WinMain :@: "));
        prefs.replace(from, prefs.indexOf("\r\n", from) - from, stored);
        if (stored.isEmpty())
            QVERIFY(QFile::remove(runs.prefsPath()));
        else
            writeTemp(QFileInfo(runs.prefsPath()).path(), "Tessarin Prefs.txt", prefs);

        runs.tp.desktop->reportsPlaces = reports;
        WinMain &w = runs.launch();
        const QSize size = w.windowPlaces().content.size();
        w.setGeometry(QRect(qtSays, size));
        QVERIFY(size != QSize(100, 100));
        const QString expected = QStringLiteral("Fenetre WinMain :@: %1,%2,%3,%4\r\n")
                                     .arg(written.x())
                                     .arg(written.y())
                                     .arg(size.width())
                                     .arg(size.height());
        const QString saved = runs.tp.tempDir() + "/partie.tessarin";
        QVERIFY(App::instance().PrefsEcrire(FolderItem::fromPath(saved), false, w, w.windowPlaces()));
        QVERIFY2(QString::fromUtf8(fileBytes(saved)).contains(expected), "a saved game keeps the same place");
        runs.quit();
        const QString quit = QString::fromUtf8(fileBytes(runs.prefsPath()));
        QVERIFY2(quit.contains(expected), qPrintable(quit.section(QStringLiteral("\r\n"), 4, 4)));
    }

    void theQuitItemTakesTwoTimerPasses() {
        Runs runs;
        WinMain &w = runs.launch();
        w.FichierQuitter()->trigger();
        QVERIFY(w.isVisible());
        QVERIFY(!App::instance().DrapOkQuit);
        QVERIFY(!QFileInfo::exists(runs.prefsPath()));

        runs.tp.clock->advance(10);
        QVERIFY(App::instance().DrapOkQuit);
        QVERIFY(QFileInfo::exists(runs.prefsPath()));
        QCOMPARE(runs.tp.desktop->quitRequests, 0);

        runs.tp.clock->advance(10);
        QCOMPARE(runs.tp.desktop->quitRequests, 1);
        QVERIFY(w.requestClose(true));
        QCOMPARE(runs.tp.sound->beeps, 0);
    }

    void whileBusyACloseBeepsAndTheProgramGoesOn_data() {
        QTest::addColumn<bool>("quitItem");
        QTest::newRow("the close box beeps at once") << false;
        QTest::newRow("the quit item beeps 10 ms later") << true;
    }
    void whileBusyACloseBeepsAndTheProgramGoesOn() {
        QFETCH(bool, quitItem);
        Runs runs;
        WinMain &w = runs.launch();
        // A validation runs its step chain: the key pegs, then the drop zone's slide.
        w.BtnValider();
        QVERIFY(!Fncts::DrapMenu);
        const qint16 before = w.NoCoup;

        if (quitItem) {
            w.FichierQuitter()->trigger();
            QCOMPARE(runs.tp.sound->beeps, 0);
            runs.tp.clock->advance(10);
        } else {
            QVERIFY(!w.requestClose(false));
        }
        QCOMPARE(runs.tp.sound->beeps, 1);
        QVERIFY(w.isVisible());
        QVERIFY(!App::instance().DrapOkQuit);

        runs.tp.clock->runUntilIdle();
        QVERIFY(Fncts::DrapMenu);
        QCOMPARE(w.NoCoup, qint16(before + 1));
        QCOMPARE(runs.tp.sound->beeps, 1);
        QCOMPARE(runs.tp.desktop->quitRequests, 0);
        QVERIFY(!QFileInfo::exists(runs.prefsPath()));
    }

    void aFailedWriteIsReportedAndTheQuitGoesOn() {
        Runs runs;
        WinMain &w = runs.launch();
        // A folder in the file's place cannot be replaced by the file.
        QVERIFY(QDir().mkpath(runs.prefsPath() + "/occupé"));
        runs.tp.dialogs->boxAnswers = {1};
        QVERIFY(!w.requestClose(false));
        QCOMPARE(runs.tp.sound->beeps, 3);
        QCOMPARE(runs.tp.dialogs->shown.size(), size_t(1));
        QCOMPARE(runs.tp.dialogs->shown[0].request.message, Localisation::Txt_ErreurEcritFich());
        runs.tp.clock->advance(10);
        QCOMPARE(runs.tp.desktop->quitRequests, 1);
    }

    void aPlainCloseAfterTheQuitWasAcceptedIsReportedAndLetThrough() {
        Runs runs;
        WinMain &w = runs.launch();
        QVERIFY(!w.requestClose(false));
        runs.tp.dialogs->allowUnexpected = true;
        QVERIFY(w.requestClose(false));
        QCOMPARE(runs.tp.dialogs->messages(),
                 QStringList{"Error ! Please contact the authors.\nThe application should be quitting!"});
    }

    // The quit is accepted before the preferences are written: from then on a later launch is
    // not told that the program took its documents, which it would never open. The lock stays
    // until the program has ended, so the launch waits (shortly here) and says so.
    void aLaunchDuringTheQuitIsNotTaken() {
        Runs runs;
        WinMain &w = runs.launch();
        QCOMPARE(SingleInstance::ClaimOrForward({}), SingleInstance::Claim::First);
        QVERIFY(!channelFolder().isEmpty());
        const QString prefs = runs.tp.desktop->prefsFolder;
        QCOMPARE(answerOf(launchLater(prefs)), SingleInstance::Claim::HandedOver);

        QVERIFY(!w.requestClose(false));
        QVERIFY(App::instance().DrapOkQuit);
        QCOMPARE(answerOf(launchLater(prefs)), SingleInstance::Claim::NotTaken);
    }

    // A program that ends before its start-up, or instead of it, stops listening first: a launch
    // made while its error box is up (the box's loop hears launches), or after it has closed, is
    // not told that documents it will never open were taken.
    void aLaunchAfterAForcedQuitIsNotTaken_data() {
        QTest::addColumn<ForcedQuit>("quit");
        // The error box during which the later launch is made; none: the launch follows the quit.
        QTest::addColumn<QString>("box");
        QTest::newRow("the preferences folder cannot be made")
            << ForcedQuit::PreferencesFolder
            << "Error !\nPlease contact the authors.\n\nImpossible to create the Preferences folder.";
        QTest::newRow("the board's buffer cannot be made")
            << ForcedQuit::BoardBuffer << "Error ! Please contact the authors.\nPrepareBuffer, not enough memory !";
        QTest::newRow("a close before the start-up") << ForcedQuit::CloseBeforeStartUp << QString();
    }
    void aLaunchAfterAForcedQuitIsNotTaken() {
        QFETCH(ForcedQuit, quit);
        QFETCH(QString, box);
        Runs runs;
        runs.tp.dialogs->allowUnexpected = true;
        if (quit == ForcedQuit::PreferencesFolder) {
            // The user's folder and the one beside the program lie under a plain file: neither
            // can be made. Set before the channel, which is named after the preferences folder.
            const QString blocker = writeTemp(runs.tp.tempDir(), "program", {});
            runs.tp.desktop->prefsFolder = blocker + "/config";
            runs.tp.desktop->progFolder = blocker + "/bin";
        }
        QCOMPARE(SingleInstance::ClaimOrForward({}), SingleInstance::Claim::First);
        QVERIFY(!channelFolder().isEmpty());
        const QString prefs = runs.tp.desktop->prefsFolder;
        // The channel is heard up to the quit.
        QCOMPARE(answerOf(launchLater(prefs)), SingleInstance::Claim::HandedOver);

        std::optional<SingleInstance::Claim> later;
        runs.tp.dialogs->onShow = [&](const RecordedDialog &) { later = answerOf(launchLater(prefs)); };
        switch (quit) {
        case ForcedQuit::PreferencesFolder:
            runs.launch();
            break;
        case ForcedQuit::BoardBuffer: {
            // The main window's board, whose buffer is made before the start-up.
            const auto window = WinMainTestAccess::unstarted();
            DragCanvas &board = *window->CanvPlateau();
            board.resize(BoardGeometry::Width, 0);
            QVERIFY(!board.PrepareBuffer());
            break;
        }
        case ForcedQuit::CloseBeforeStartUp:
            QVERIFY(WinMainTestAccess::unstarted()->requestClose(false));
            break;
        }
        // The program does end, with a failure code for whoever started it: what a launch hands over
        // now would never open.
        runs.tp.clock->advance(10);
        QCoreApplication::processEvents();
        QCOMPARE(runs.tp.desktop->quitRequests, 1);
        QCOMPARE(runs.tp.desktop->exitCode, EXIT_FAILURE);
        QCOMPARE(runs.tp.dialogs->messages(), box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(later.has_value(), !box.isEmpty());
        if (!later)
            later = answerOf(launchLater(prefs));
        QCOMPARE(*later, SingleInstance::Claim::NotTaken);
    }

    // ---- Window moves

    void theControlWindowFollowsTheMainWindowOnlyWhenOpenAfterStartUp_data() {
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("controlOpen");
        QTest::addColumn<bool>("windowExists");
        QTest::addColumn<bool>("follows");
        QTest::newRow("open after the start-up: it follows") << true << true << true << true;
        QTest::newRow("closed: nothing moves") << true << false << false << false;
        QTest::newRow("before the start-up has finished: nothing moves") << false << true << true << false;
        QTest::newRow("said open but not there: a move never opens it") << true << true << false << false;
    }
    void theControlWindowFollowsTheMainWindowOnlyWhenOpenAfterStartUp() {
        QFETCH(bool, started);
        QFETCH(bool, controlOpen);
        QFETCH(bool, windowExists);
        QFETCH(bool, follows);
        Runs runs;
        WinMain &w = runs.launch();
        w.setGeometry(QRect(100, 80, 266, 456));
        QRect before;
        if (windowExists) {
            wControle &ctrl = wControle::instance();
            ctrl.Show();
            before = ctrl.geometry();
        }
        App::instance().initProg = started;
        App::instance().WinCtrlOpen = controlOpen;
        w.JoueurAtriche = false;

        w.setGeometry(QRect(140, 90, 266, 456));
        QMoveEvent move(QPoint(140, 90), QPoint(100, 80));
        QApplication::sendEvent(&w, &move);
        QResizeEvent resize(QSize(266, 456), QSize(266, 456));
        QApplication::sendEvent(&w, &resize);
        // Whether a control window exists, and so whether the game is marked, is the move's concern
        // in no case.
        QCOMPARE(wControle::existing() != nullptr, windowExists);
        QVERIFY(!w.JoueurAtriche);
        if (windowExists)
            QCOMPARE(wControle::existing()->geometry(), follows ? before.translated(40, 10) : before);
    }
};

QTEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
