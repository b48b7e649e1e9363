#include "storage_golden.h"
#include "support/GameFixture.h"

#include "app/Localisation.h"
#include "app/SingleInstance.h"
#include "storage/SaveGame.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <future>
#include <sys/stat.h>

// Saving the game in progress before a command replaces it, opening saved games, and documents
// handed over by the system, through the dialog fake and the virtual clock.
namespace {

const QString question = Localisation::Txt_EnrPartieEnCours();

} // namespace

class TestSaveGame : public QObject {
    Q_OBJECT
private slots:
    void theSaveQuestionFollowsTheAnswer_data() {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("target"); // what the save dialog returns
        QTest::addColumn<bool>("stops");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("boxes");
        const QString rempl = Localisation::Txt_Rempl_Imposs();
        const QString writeError = Localisation::Txt_ErreurEcritFich();
        QTest::newRow("a game without unsaved moves asks nothing")
            << false << QList<int>{} << "" << false << false << QStringList{};
        QTest::newRow("Annuler stops the command")
            << true << QList<int>{2} << "" << true << false << QStringList{question};
        QTest::newRow("Ne pas enregistrer goes on without saving")
            << true << QList<int>{3} << "" << false << false << QStringList{question};
        QTest::newRow("a box closed without a button goes on without saving")
            << true << QList<int>{0} << "" << false << false << QStringList{question};
        QTest::newRow("a cancelled save dialog stops the command")
            << true << QList<int>{1} << "" << true << false << QStringList{question};
        QTest::newRow("a new file is saved and the command goes on")
            << true << QList<int>{1} << "new" << false << true << QStringList{question};
        QTest::newRow("an existing game file is replaced")
            << true << QList<int>{1} << "existing" << false << true << QStringList{question};
        QTest::newRow("a folder of that name cannot be replaced and stops the command")
            << true << QList<int>{1, 1} << "folder" << true << false << QStringList{question, rempl};
        QTest::newRow("a FIFO of that name cannot be replaced and stops the command")
            << true << QList<int>{1, 1} << "fifo" << true << false << QStringList{question, rempl};
        QTest::newRow("a file that cannot be written stops the command")
            << true << QList<int>{1, 1} << "under a file" << true << false << QStringList{question, writeError};
    }
    void theSaveQuestionFollowsTheAnswer() {
        QFETCH(bool, unsaved);
        QFETCH(QList<int>, answers);
        QFETCH(QString, target);
        QFETCH(bool, stops);
        QFETCH(bool, saved);
        QFETCH(QStringList, boxes);
        GameFixture fx;
        App &app = App::instance();
        WinMain &w = fx.w();
        const QString dir = fx.tp.tempDir();
        QString path;
        if (target == "new")
            path = dir + "/nouvelle.tessarin";
        else if (target == "existing")
            path = writeTemp(dir, "ancienne.tessarin", QByteArray(5000, 'z'));
        else if (target == "folder")
            QDir().mkpath(path = dir + "/dossier.tessarin");
        else if (target == "fifo" && ::mkfifo(QFile::encodeName(path = dir + "/tube.tessarin").constData(), 0600) != 0)
            QFAIL("cannot make a FIFO");
        else if (target == "under a file")
            path = writeTemp(dir, "plain.txt", "x") + "/partie.tessarin";
        if (!path.isEmpty())
            fx.tp.dialogs->fileAnswers = {path};
        fx.tp.dialogs->boxAnswers.assign(answers.begin(), answers.end());
        w.DebCoup = unsaved ? 5 : w.NoCoup;
        const qint16 debBefore = w.DebCoup;
        fx.tp.sound->clear();

        QCOMPARE(app.DiagSiPartEnCours(w.NoCoup != w.DebCoup, w, w.windowPlaces()), stops);
        QCOMPARE(fx.tp.dialogs->boxMessages(), boxes);
        if (unsaved) {
            const DialogRequest &q = fx.tp.dialogs->shown[0].request;
            QCOMPARE(q.action, Localisation::Btn_Enreg());
            QCOMPARE(q.cancel, Localisation::Btn_Annuler());
            QCOMPARE(q.alternate, Localisation::Btn_NePasEnreg());
            QCOMPARE(q.icon, 0);
            QCOMPARE(fx.tp.sound->events.first(), QStringLiteral("beep"));
        }
        if (answers.value(0) == 1) {
            const auto save = std::find_if(fx.tp.dialogs->shown.begin(), fx.tp.dialogs->shown.end(),
                                           [](const RecordedDialog &d) { return d.kind == "save"; });
            QVERIFY(save != fx.tp.dialogs->shown.end());
            QCOMPARE(save->file.title, Localisation::Txt_SelectDossSauv());
            QCOMPARE(save->file.suggestedName, QStringLiteral("Tessarix.tessarin"));
            QCOMPARE(save->file.extension, QStringLiteral(".tessarin"));
        }
        if (saved) {
            QVERIFY(app.FichPartie);
            QCOMPARE(app.FichPartie->path(), path);
            QCOMPARE(w.DebCoup, w.NoCoup);
            const QByteArray bytes = fileBytes(path);
            QVERIFY(bytes.startsWith("Date Launch :@: "));
            QCOMPARE(bytes.count("\r\n"), 39);
            // The next command on the same game asks nothing.
            QVERIFY(!app.DiagSiPartEnCours(w.NoCoup != w.DebCoup, w, w.windowPlaces()));
        } else {
            QVERIFY(!app.FichPartie);
            QCOMPARE(w.DebCoup, debBefore);
        }
        if (target == "folder")
            QVERIFY(QFileInfo(path).isDir());
    }

    void aSavedGameOpensAndHoldsTheBoardForOneSecond() {
        GameFixture fx;
        WinMain &w = fx.w();
        const QString path = writeTemp(fx.tp.tempDir(), "partie.tessarin", goldenBytes());
        w.Sfx = true;
        fx.tp.sound->clear();

        w.OuvrPartie(FolderItem::fromPath(path));
        QCOMPARE(App::instance().FichPartie->path(), path);
        QCOMPARE(w.NoCoup, qint16(3));
        QCOMPARE(w.DebCoup, qint16(3));
        QVERIFY(w.JoueurAtriche);
        QVERIFY(fx.tp.sound->played.contains("Diapo.wav"));
        QVERIFY(!Fncts::DrapMenu);
        QVERIFY(!w.FichierNouvellePartie()->isEnabled());
        fx.tp.clock->advance(999);
        QVERIFY(!Fncts::DrapMenu);
        fx.tp.clock->advance(1);
        QVERIFY(Fncts::DrapMenu);
        QVERIFY(w.FichierNouvellePartie()->isEnabled());
        QVERIFY(fx.tp.dialogs->shown.empty());
    }

    void aDamagedSavedGameGivesTheReadErrorAndANewGame() {
        GameFixture fx;
        App &app = App::instance();
        WinMain &w = fx.w();
        const QString previous = writeTemp(fx.tp.tempDir(), "avant.tessarin", goldenBytes());
        app.FichPartie = FolderItem::fromPath(previous);
        QByteArray bytes = goldenBytes();
        bytes.replace("-2\t3\t7\t0\t7\t-2\t-2\t-2\t1\t0\t1\t0", "-2\t3\t7\t0\t7\t-2\t-2\t-2\t1\t0\t1");
        const QString damaged = writeTemp(fx.tp.tempDir(), "abimee.tessarin", bytes);
        w.Sfx = true;
        fx.tp.dialogs->boxAnswers = {1};
        fx.tp.sound->clear();

        w.OuvrPartie(FolderItem::fromPath(damaged));
        QCOMPARE(fx.tp.dialogs->boxMessages(), QStringList{Localisation::Txt_ErreurLectFich()});
        QCOMPARE(app.FichPartie->path(), previous);
        // A new game with the options the file held.
        QCOMPARE(w.NbCouleurs, qint16(8));
        QCOMPARE(w.NoCoup, qint16(0));
        QCOMPARE(w.DebCoup, qint16(0));
        QVERIFY(!w.Gagne && !w.Perdu && !w.JoueurAtriche);
        QVERIFY(!fx.tp.sound->played.contains("Diapo.wav"));
        QVERIFY(!Fncts::DrapMenu);
        fx.tp.clock->runUntilIdle();
        QVERIFY(Fncts::DrapMenu);
    }

    // A 6-hole game edited to say 4 holes: its rows are never drawn on a 4-hole board, where their
    // outer pegs would stand beside the row; the board is a new game that fits its size.
    void aSavedGameThatContradictsItselfIsNeverDrawn() {
        GameFixture fx;
        App &app = App::instance();
        WinMain &w = fx.w();
        fx.newGame({.holes = 6});
        const qint16 first = w.CoulPions[0], second = w.CoulPions[1];
        fx.drag(fx.pickPeg(first)->x, fx.pickPeg(first)->y, BoardGeometry::holeX(0), BoardGeometry::rowY(0));
        fx.drag(fx.pickPeg(second)->x, fx.pickPeg(second)->y, BoardGeometry::holeX(5), BoardGeometry::rowY(0));
        QCOMPARE(w.Essai[5][0], second);
        const QString path = fx.tp.tempDir() + "/six.tessarin";
        QVERIFY(app.PrefsEcrire(FolderItem::fromPath(path), false, w, w.windowPlaces()));
        QByteArray bytes = fileBytes(path);
        QVERIFY(bytes.contains("Nb Trous :@: 6\r\n"));
        writeTemp(fx.tp.tempDir(), "six.tessarin", bytes.replace("Nb Trous :@: 6", "Nb Trous :@: 4"));
        fx.settle();
        fx.tp.dialogs->boxAnswers = {1};

        w.OuvrPartie(FolderItem::fromPath(path));
        QCOMPARE(fx.tp.dialogs->boxMessages(), QStringList{Localisation::Txt_ErreurLectFich()});
        QCOMPARE(fx.tp.dialogs->messageCount(), 0);
        fx.tp.clock->runUntilIdle();
        QVERIFY(Fncts::DrapMenu);
        for (int r = 0; r < Game::Rows; ++r)
            for (int p : {0, 5})
                QCOMPARE(w.Essai[size_t(p)][size_t(r)], w.NbTrous == 4 ? Game::Inactive : Game::EmptyHole);
        for (const DragPicRef &pic : DragCanvasTestAccess::pics(fx.canvas()))
            if (Game::isColour(pic->id))
                QVERIFY2(pic->x > BoardGeometry::holeX(5) ||
                             Game::isActivePosition(w.NbTrous, (int(pic->x) - BoardGeometry::holeX(0)) / 22),
                         qPrintable(QStringLiteral("peg at %1,%2").arg(pic->x).arg(pic->y)));
    }

    void documentsHandedOverDuringStartUpWaitForItsEnd() {
        GameFixture fx;
        App &app = App::instance();
        const QString first = writeTemp(fx.tp.tempDir(), "premiere.tessarin", goldenBytes());
        const QString second = writeTemp(fx.tp.tempDir(), "seconde.tessarin", goldenBytes());
        app.initProg = false;
        app.EvOpDoc(FolderItem::fromPath(first));
        app.EvOpDoc(FolderItem::fromPath(second));
        QVERIFY(!app.FichPartie);
        QCOMPARE(fx.w().NoCoup, qint16(0));

        // The end of the start-up opens the last one handed over.
        app.initProg = true;
        app.EvOpDoc(nullptr);
        QVERIFY(app.FichPartie);
        QCOMPARE(app.FichPartie->path(), second);
        QCOMPARE(fx.w().NoCoup, qint16(3));
        fx.tp.clock->runUntilIdle();
        app.EvOpDoc(nullptr);
        QCOMPARE(app.FichPartie->path(), second);
    }

    // A later launch may name many documents at once: the running game opens the last, as the
    // start-up does, and no box comes for the others.
    void aLaterLaunchsDocumentsOpenOnlyTheLast_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("opened"); // empty: none
        QTest::newRow("of several documents only the last opens")
            << QStringList{"premiere.tessarin", "deuxieme.tessarin", "derniere.tessarin"} << "derniere.tessarin";
        QTest::newRow("a launch without documents opens nothing") << QStringList{} << "";
    }
    void aLaterLaunchsDocumentsOpenOnlyTheLast() {
        QFETCH(QStringList, names);
        QFETCH(QString, opened);
        GameFixture fx;
        App &app = App::instance();
        QStringList documents;
        for (const QString &name : names)
            documents << writeTemp(fx.tp.tempDir(), name, goldenBytes());
        fx.tp.sound->clear();

        SingleInstance::takeHandedOver(documents);
        QVERIFY(fx.tp.dialogs->shown.empty());
        QCOMPARE(fx.tp.sound->beeps, 0);
        if (opened.isEmpty()) {
            QVERIFY(!app.FichPartie);
            QCOMPARE(fx.w().NoCoup, qint16(0));
        } else {
            QVERIFY(app.FichPartie);
            QCOMPARE(app.FichPartie->name(), opened);
            QCOMPARE(fx.w().NoCoup, qint16(3));
        }
        // Nothing else is waiting to open once the game is idle.
        fx.tp.clock->runUntilIdle();
        app.EvOpDoc(nullptr);
        QVERIFY(fx.tp.dialogs->shown.empty());
        QCOMPARE(app.FichPartie ? app.FichPartie->name() : QString(), opened);
    }

    // Launches that come in a burst while the game is busy: each one is answered, one box comes at
    // most (none above the save question that the first document brings), and the last document
    // opens. Ten are real later launches, one after the other so that the last is known; thousands
    // are delivered as the listener delivers them, to the box's own event loop.
    void aBurstOfHandOversToABusyGameBringsOneBoxAndOpensTheLast_data() {
        QTest::addColumn<QString>("busy");
        QTest::addColumn<int>("count");
        QTest::newRow("ten launches during the one-second hold of an opened game") << "hold" << 10;
        QTest::newRow("ten launches during the save question of the first") << "question" << 10;
        QTest::newRow("five thousand hand-overs during the one-second hold") << "hold" << 5000;
        QTest::newRow("five thousand hand-overs during the save question") << "question" << 5000;
    }
    void aBurstOfHandOversToABusyGameBringsOneBoxAndOpensTheLast() {
        QFETCH(QString, busy);
        QFETCH(int, count);
        GameFixture fx;
        App &app = App::instance();
        WinMain &w = fx.w();
        QStringList documents;
        for (int i = 0; i < count; ++i)
            documents << QDir(fx.tp.tempDir()).filePath(QStringLiteral("partie-%1.tessarin").arg(i));
        // Only the last is there: opening any other would bring the read error's box.
        writeTemp(fx.tp.tempDir(), QFileInfo(documents.constLast()).fileName(), goldenBytes());
        if (busy == "hold") {
            w.OuvrPartie(FolderItem::fromPath(writeTemp(fx.tp.tempDir(), "en-cours.tessarin", goldenBytes())));
            QVERIFY(!Fncts::DrapMenu);
        } else {
            w.DebCoup = 5; // unsaved moves: the first document brings the question
        }

        QTemporaryDir channel;
        SingleInstance running(channel.path(), QStringLiteral("tessarin-rafale"));
        QCOMPARE(running.claim({}), SingleInstance::Claim::First);
        connect(&running, &SingleInstance::documentsReceived, &running, &SingleInstance::takeHandedOver);
        std::vector<SingleInstance::Claim> answers;
        const auto handOver = [&](const QString &document) {
            if (count > 10) {
                QMetaObject::invokeMethod(
                    &running, [document] { SingleInstance::takeHandedOver({document}); }, Qt::QueuedConnection);
                return;
            }
            auto later = std::async(std::launch::async, [&channel, document] {
                return SingleInstance(channel.path(), QStringLiteral("tessarin-rafale")).claim({document});
            });
            // The launch is answered, then its document handed to the game from the event loop.
            QTRY_VERIFY(later.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
            answers.push_back(later.get());
            QCoreApplication::processEvents();
        };

        // The rest of the burst comes while the first document's box or question is up, which the
        // player leaves up until the opened game's second is over.
        int depth = 0, deepest = 0;
        fx.tp.dialogs->onShow = [&](const RecordedDialog &) {
            deepest = std::max(deepest, ++depth);
            if (fx.tp.dialogs->shown.size() == 1) {
                for (int i = 1; i < count; ++i)
                    handOver(documents.at(i));
                QCoreApplication::processEvents();
                fx.tp.clock->advance(2000);
            }
            --depth;
        };
        fx.tp.dialogs->boxAnswers = {busy == "hold" ? 1 : 3}; // Ok; "Ne pas enregistrer"
        handOver(documents.constFirst());
        QCoreApplication::processEvents();

        QCOMPARE(fx.tp.dialogs->boxMessages(), QStringList{busy == "hold" ? Localisation::Txt_OpEnCours() : question});
        QCOMPARE(deepest, 1);
        if (count <= 10)
            QCOMPARE(answers, std::vector<SingleInstance::Claim>(size_t(count), SingleInstance::Claim::HandedOver));
        QVERIFY(app.FichPartie);
        QCOMPARE(app.FichPartie->path(), documents.constLast());
        // Nothing else is left to open once the game is idle.
        fx.tp.clock->runUntilIdle();
        QVERIFY(Fncts::DrapMenu);
        app.EvOpDoc(nullptr);
        QCOMPARE(fx.tp.dialogs->shown.size(), size_t(1));
        QCOMPARE(app.FichPartie->path(), documents.constLast());
    }

    void documentsTheProgramRefuses_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("a text file gets one beep and nothing else") << "notes.txt" << false << QStringList{};
        QTest::newRow("a file without extension gets one beep") << "partie" << false << QStringList{};
        QTest::newRow("a saved game while the program is busy gets the busy box")
            << "partie.tessarin" << true << QStringList{Localisation::Txt_OpEnCours()};
    }
    void documentsTheProgramRefuses() {
        QFETCH(QString, name);
        QFETCH(bool, busy);
        QFETCH(QStringList, boxes);
        GameFixture fx;
        App &app = App::instance();
        WinMain &w = fx.w();
        const QString path = writeTemp(fx.tp.tempDir(), name, goldenBytes());
        const auto secret = w.Combinaison;
        Fncts::DrapMenu = !busy;
        fx.tp.dialogs->boxAnswers = {1};
        fx.tp.sound->clear();

        app.EvOpDoc(FolderItem::fromPath(path));
        QCOMPARE(fx.tp.sound->beeps, 1);
        QCOMPARE(fx.tp.dialogs->boxMessages(), boxes);
        // The document is forgotten: the game in progress stays, now and later.
        Fncts::DrapMenu = true;
        app.EvOpDoc(nullptr);
        QVERIFY(!app.FichPartie);
        QCOMPARE(w.NoCoup, qint16(0));
        QCOMPARE(w.Combinaison, secret);
    }

    // The busy box of a document handed over while a step chain runs, left up until the chain has
    // ended behind it: once it is answered the board is idle, the menus work and the window closes.
    void aBusyBoxLeftUpWhileAChainEndsLeavesTheBoardIdle_data() {
        QTest::addColumn<QString>("chain");
        QTest::newRow("the key pegs of a validated row") << "validation";
        QTest::newRow("the hood shake of a new game") << "new game";
        QTest::newRow("the one-second hold after an opened game") << "opened game";
        QTest::newRow("the one-second hold, with a second document handed over under the box") << "nested";
    }
    void aBusyBoxLeftUpWhileAChainEndsLeavesTheBoardIdle() {
        QFETCH(QString, chain);
        GameFixture fx;
        App &app = App::instance();
        WinMain &w = fx.w();
        fx.newGame({.holes = 4});
        const QString game = writeTemp(fx.tp.tempDir(), "partie.tessarin", goldenBytes());
        const QString handed = writeTemp(fx.tp.tempDir(), "seconde.tessarin", goldenBytes());
        if (chain == "validation") {
            for (int p = 1; p <= 4; ++p) {
                const DragPicRef peg = fx.pickPeg(w.CoulPions[size_t(p)]);
                fx.drag(int(peg->x), int(peg->y), BoardGeometry::holeX(p), BoardGeometry::rowY(0));
            }
            fx.key(Qt::Key_Return);
        } else if (chain == "new game") {
            w.OptionsPlateau(1)->trigger();
        } else {
            w.OuvrPartie(FolderItem::fromPath(game));
        }
        QVERIFY(!Fncts::DrapMenu);
        QVERIFY(!w.FichierNouvellePartie()->isEnabled());

        // The player leaves the box up until the chain has ended, and a little more.
        bool idleUnderABox = false;
        fx.tp.dialogs->onShow = [&](const RecordedDialog &d) {
            if (chain == "nested" && d.request.message == Localisation::Txt_OpEnCours() &&
                fx.tp.dialogs->shown.size() == 1)
                app.EvOpDoc(FolderItem::fromPath(handed));
            fx.tp.clock->runUntilIdle();
            fx.tp.clock->advance(2000);
            idleUnderABox = idleUnderABox || Fncts::DrapMenu;
        };
        fx.tp.dialogs->boxAnswers = {1};
        app.EvOpDoc(FolderItem::fromPath(handed));
        QCOMPARE(fx.tp.dialogs->boxMessages().first(), Localisation::Txt_OpEnCours());
        QVERIFY2(!idleUnderABox, "the board stays busy while a box is up");
        // One box at most: a document handed over under it opens once it is closed on an idle
        // board, and holds the board for its second.
        QCOMPARE(fx.tp.dialogs->boxMessages().size(), 1);
        if (chain == "nested") {
            QVERIFY(app.FichPartie);
            QCOMPARE(app.FichPartie->path(), handed);
            fx.tp.clock->runUntilIdle();
        }

        QVERIFY(Fncts::DrapMenu);
        QVERIFY(w.FichierNouvellePartie()->isEnabled());
        QVERIFY(w.OptionsPlateau(0)->isEnabled());
        fx.tp.sound->clear();
        w.requestClose(false);
        QVERIFY(app.DrapOkQuit);
        QCOMPARE(fx.tp.sound->beeps, 0);
    }

    // Only a regular file is read as a saved game: anything else gets the read error at once, and
    // a new game, without waiting for a writer that never comes. So does a document that is not
    // there, or one whose rows do not fit the board it names.
    void aDocumentThatCannotBeReadGetsTheReadError_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("a FIFO") << "fifo";
        QTest::newRow("a device") << "device";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a socket") << "socket";
        QTest::newRow("a file that is not there") << "missing";
        QTest::newRow("a 4-hole game that says 6 holes") << "contradictory";
        QTest::newRow("a finish the game does not have") << "unknown finish";
    }
    void aDocumentThatCannotBeReadGetsTheReadError() {
        QFETCH(QString, what);
        GameFixture fx;
        App &app = App::instance();
        WinMain &w = fx.w();
        const QString path = fx.tp.tempDir() + "/partie.tessarin";
        QLocalServer server;
        if (what == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (what == "device")
            QVERIFY(QFile::link("/dev/zero", path));
        else if (what == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (what == "socket")
            QVERIFY(server.listen(path));
        else if (what == "contradictory")
            writeTemp(fx.tp.tempDir(), "partie.tessarin", goldenBytes().replace("Nb Trous :@: 4", "Nb Trous :@: 6"));
        else if (what == "unknown finish")
            writeTemp(fx.tp.tempDir(), "partie.tessarin", goldenBytes().replace("No Skin :@: 2", "No Skin :@: -3"));
        w.DebCoup = w.NoCoup;
        fx.tp.dialogs->boxAnswers = {1};
        fx.tp.sound->clear();

        app.EvOpDoc(FolderItem::fromPath(path));
        QCOMPARE(fx.tp.dialogs->boxMessages(), QStringList{Localisation::Txt_ErreurLectFich()});
        QCOMPARE(fx.tp.sound->beeps, 1);
        QCOMPARE(fx.tp.dialogs->messageCount(), 0); // no internal error box
        QVERIFY(!app.FichPartie);
        fx.tp.clock->runUntilIdle();
        QVERIFY(Fncts::DrapMenu);
    }

    void aSavedGameNamedInCapitalsOpens() {
        GameFixture fx;
        const QString path = writeTemp(fx.tp.tempDir(), "PARTIE.TESSARIN", goldenBytes());
        App::instance().EvOpDoc(FolderItem::fromPath(path));
        QVERIFY(App::instance().FichPartie);
        QCOMPARE(fx.w().NoCoup, qint16(3));
    }

    // A document handed over while the save question for an earlier one is up takes its place:
    // no busy box comes above the question, and once it is answered the latest document opens.
    void aSecondDocumentDuringTheSaveQuestionOpensInsteadOfTheFirst() {
        GameFixture fx;
        App &app = App::instance();
        WinMain &w = fx.w();
        const QString first = writeTemp(fx.tp.tempDir(), "premiere.tessarin", goldenBytes());
        const QString second = writeTemp(fx.tp.tempDir(), "seconde.tessarin", goldenBytes());
        w.DebCoup = 5; // unsaved moves: the question is asked
        bool handedOver = false;
        fx.tp.dialogs->onShow = [&](const RecordedDialog &d) {
            if (d.kind == "box" && d.request.message == question && !handedOver) {
                handedOver = true;
                app.EvOpDoc(FolderItem::fromPath(second));
            }
        };
        fx.tp.dialogs->boxAnswers = {3}; // "Ne pas enregistrer"

        app.EvOpDoc(FolderItem::fromPath(first));
        QCOMPARE(fx.tp.dialogs->boxMessages(), QStringList{question});
        QVERIFY(app.FichPartie);
        QCOMPARE(app.FichPartie->path(), second);
        QCOMPARE(w.NoCoup, qint16(3));
        fx.tp.clock->runUntilIdle();
        app.EvOpDoc(nullptr);
        QCOMPARE(app.FichPartie->path(), second);
        QCOMPARE(fx.tp.dialogs->boxMessages(), QStringList{question});
    }
};

QTEST_MAIN(TestSaveGame)
#include "test_savegame.moc"
