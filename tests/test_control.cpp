// The control window (its place beside the main window, its opening that marks the game, its close
// rules) and the option commands: sound effects, board finish, pawn set, the control window and
// revealing the combination.
#include "support/wControleTestAccess.h"
#include "turnflow_helpers.h"

#include "app/Localisation.h"
#include "app/Resources.h"
#include "game/BoardPictures.h"
#include "windows/wControle.h"

#include <QPainter>
#include <QtTest>

using namespace tf;

namespace {

using ControlPlacement::Offsets;

// The control window of a game, opened as the menu command opens it.
wControle &openControl(GameFixture &f) {
    // The flag goes up before instance() because the constructor path already acts on the game:
    // openingMarksAGameInProgress sees the mark and the buzzer with no call to Show(). Clearing
    // the records last drops that buzzer, so tests that use this helper count sounds and beeps
    // from zero.
    App::instance().WinCtrlOpen = true;
    wControle &c = wControle::instance();
    c.Show();
    f.clearRecords();
    return c;
}

} // namespace

// Qt Test calls a slot ending in _data first, then runs the slot of the same name once per row,
// each QFETCH reading a column by its name. The placement rule takes everything it needs as
// arguments; the other tests build their own GameFixture and observe the game through its recorded
// sounds, dialogs, clock and desktop.
class TestControl : public QObject {
    Q_OBJECT
private slots:
    // ---- Placement, as a rule on plain values

    void placement_data() {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("control");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("mode"); // 0 the player moved it, 1 initial place, 2 follow the main window
        // The four numbers are DecalX, DecalY, LargWMain and HautWMain: the control window's
        // offset from the main window's top left corner, then the main window's size when that
        // offset was recorded.
        QTest::addColumn<QList<int>>("offsetsBefore");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("move");
        QTest::addColumn<QList<int>>("offsetsAfter");
        const QSize hd(1920, 1080);
        const QRect main(100, 80, 266, 456);
        // The main window spans x 100 to 366, so the control window lands at 366 + 20 = 386 and 80
        // + 60 = 140. The offset recorded is 386 - 100 = 286 and 60, with the main window's size
        // beside it.
        QTest::newRow("opens 20 pixels right of the main window, 60 below its top")
            << main << QRect(0, 0, 212, 78) << hd << 1 << QList<int>{0, 0, 0, 0} << QPoint(386, 140) << true
            << QList<int>{286, 60, 266, 456};
        // On the right it would start at 1936, past the 1920 pixels of the screen. On the left it
        // starts at 1650 - 20 - 212 = 1418, which makes the recorded offset negative: -232.
        QTest::newRow("opens 20 pixels left of it when the right side is off the screen")
            << QRect(1650, 80, 266, 456) << QRect(0, 0, 212, 78) << hd << 1 << QList<int>{0, 0, 0, 0}
            << QPoint(1418, 140) << true << QList<int>{-232, 60, 266, 456};
        // This row and the next fix the boundary. Here the right side would give x 1707 and an end
        // at 1919, on the screen but only 1 pixel from its edge, so the left side is taken. In the
        // next row the end is 1688 + 212 = 1900, exactly 20 pixels short, and the right side is
        // kept.
        QTest::newRow("ends less than 20 pixels from the edge: left of it")
            << QRect(1421, 80, 266, 456) << QRect(0, 0, 212, 78) << hd << 1 << QList<int>{0, 0, 0, 0}
            << QPoint(1189, 140) << true << QList<int>{-232, 60, 266, 456};
        QTest::newRow("exactly 20 pixels from the edge: right of it")
            << QRect(1402, 80, 266, 456) << QRect(0, 0, 212, 78) << hd << 1 << QList<int>{0, 0, 0, 0}
            << QPoint(1688, 140) << true << QList<int>{286, 60, 266, 456};
        // The right side would end at 598 on a screen 500 wide, and the left side would start at
        // -132. With neither possible x becomes 0, over the main window, and the offset is 0 - 100
        // = -100.
        QTest::newRow("off the screen on both sides: at x 0")
            << QRect(100, 80, 266, 456) << QRect(0, 0, 212, 78) << QSize(500, 600) << 1 << QList<int>{0, 0, 0, 0}
            << QPoint(0, 140) << true << QList<int>{-100, 60, 266, 456};
        // The usual top would be -40 + 60 = 20. It is raised to 38, and the offset recorded is the
        // one really used: 38 + 40 = 78.
        QTest::newRow("a main window near the top: the top kept at 38")
            << QRect(100, -40, 266, 456) << QRect(0, 0, 212, 78) << hd << 1 << QList<int>{0, 0, 0, 0} << QPoint(386, 38)
            << true << QList<int>{286, 78, 266, 456};
        QTest::newRow("moved by the player: recorded where it stands")
            << main << QRect(700, 300, 212, 78) << hd << 0 << QList<int>{286, 60, 266, 456} << QPoint(700, 300) << false
            << QList<int>{600, 220, 266, 456};
        QTest::newRow("moved above 38: corrected and recorded")
            << main << QRect(700, 10, 212, 78) << hd << 0 << QList<int>{286, 60, 266, 456} << QPoint(700, 38) << true
            << QList<int>{600, -42, 266, 456};
        // A window the player moved only has to fit: 1920 - 212 = 1708 touches the edge, without
        // the 20 pixels kept when it opens. The offset is recorded after the correction, 1708 -
        // 100 = 1608, so that later following starts from the visible place.
        QTest::newRow("moved off the right edge: brought back")
            << main << QRect(1800, 300, 212, 78) << hd << 0 << QList<int>{286, 60, 266, 456} << QPoint(1708, 300)
            << true << QList<int>{1608, 220, 266, 456};
        QTest::newRow("moved below the bottom: brought back")
            << main << QRect(700, 1050, 212, 78) << hd << 0 << QList<int>{286, 60, 266, 456} << QPoint(700, 1002)
            << true << QList<int>{600, 922, 266, 456};
        QTest::newRow("follows the main window at the recorded offset")
            << QRect(300, 100, 266, 456) << QRect(386, 140, 212, 78) << hd << 2 << QList<int>{286, 60, 266, 456}
            << QPoint(586, 160) << true << QList<int>{286, 60, 266, 456};
        // The offset 286 is past half the recorded width of 266, so the 34 pixels gained by the
        // main window are added: 100 + 286 + 34 = 420. The record keeps 286 and 266 unchanged, so
        // a return to the old width gives the old place again.
        QTest::newRow("beyond the middle, keeps its distance to the right edge of a wider window")
            << QRect(100, 80, 300, 456) << QRect(386, 140, 212, 78) << hd << 2 << QList<int>{286, 60, 266, 456}
            << QPoint(420, 140) << true << QList<int>{286, 60, 266, 456};
        // The offset -120 is before the middle, so the wider main window adds nothing: 500 - 120 =
        // 380. The window already stands there and move is still true: when following, it does not
        // tell whether the place changed.
        QTest::newRow("before the middle, keeps its distance to the left edge")
            << QRect(500, 80, 300, 456) << QRect(380, 140, 212, 78) << hd << 2 << QList<int>{-120, 60, 266, 456}
            << QPoint(380, 140) << true << QList<int>{-120, 60, 266, 456};
        // The same rule applied to heights: 320 is past half of 456, so the 44 pixels gained are
        // added, 80 + 320 + 44 = 444.
        QTest::newRow("below the middle, keeps its distance to the bottom of a taller window")
            << QRect(100, 80, 266, 500) << QRect(386, 400, 212, 78) << hd << 2 << QList<int>{286, 320, 266, 456}
            << QPoint(386, 444) << true << QList<int>{286, 320, 266, 456};
        // Following alone would give 1800 + 286 = 2086. Once brought back to 1708 the old offset
        // no longer describes the window, so here, unlike in the other following rows, the record
        // changes: 1708 - 1800 = -92.
        QTest::newRow("follows off the screen: brought back and the new offset recorded")
            << QRect(1800, 80, 266, 456) << QRect(386, 140, 212, 78) << hd << 2 << QList<int>{286, 60, 266, 456}
            << QPoint(1708, 140) << true << QList<int>{-92, 60, 266, 456};
    }
    void placement() {
        QFETCH(QRect, main);
        QFETCH(QRect, control);
        QFETCH(QSize, screen);
        QFETCH(int, mode);
        QFETCH(QList<int>, offsetsBefore);
        QFETCH(QPoint, at);
        QFETCH(bool, move);
        QFETCH(QList<int>, offsetsAfter);
        // The offsets go in and come out through the same object: place() reads them when
        // following and updates them when the window is placed or corrected, which is why o is
        // compared after the call.
        Offsets o{qint16(offsetsBefore[0]), qint16(offsetsBefore[1]), qint16(offsetsBefore[2]),
                  qint16(offsetsBefore[3])};
        // Modes 2 and 1 each set one of the two flags; mode 0 leaves both false, which stands for
        // a move by the player.
        const auto out = ControlPlacement::place(main, control, screen, mode == 2, mode == 1, o);
        QCOMPARE(out.at, at);
        QCOMPARE(out.move, move);
        QCOMPARE((QList<int>{o.DecalX, o.DecalY, o.LargWMain, o.HautWMain}), offsetsAfter);
    }

    void theWindowOpensBesideTheMainWindowAndAnAltMovePutsItBack() {
        GameFixture f;
        f.newGame();
        // The main window is placed before the control window opens, since the opening place is
        // computed from it. These are the numbers of the first placement row.
        f.w().setGeometry(QRect(100, 80, 266, 456));
        wControle &c = openControl(f);
        QCOMPARE(c.geometry(), QRect(386, 140, 212, 78));
        QCOMPARE(c.windowTitle(), Localisation::Titre_wControle());
        QVERIFY(c.windowFlags().testFlag(Qt::Tool));
        QVERIFY(c.LabBlockUI(0) && c.LabBlockUI(1) && !c.LabBlockUI(2));

        c.setGeometry(QRect(700, 10, 212, 78));
        // The event is sent by hand so that the handler has run by the next check, whatever the
        // platform does with setGeometry(). The handler raises the top from 10 to 38.
        QMoveEvent playerMove(QPoint(700, 10), QPoint(386, 140));
        QApplication::sendEvent(&c, &playerMove);
        QCOMPARE(c.geometry().topLeft(), QPoint(700, 38));

        // With Alt held, a move is handled as a first opening: the place goes back to 386, 140
        // instead of being recorded as the player's choice.
        f.tp.desktop->modifiers = Qt::AltModifier;
        QMoveEvent altMove(QPoint(700, 38), QPoint(700, 38));
        QApplication::sendEvent(&c, &altMove);
        QCOMPARE(c.geometry().topLeft(), QPoint(386, 140));
    }

    // ---- Opening, the preview and the close rules

    void openingMarksAGameInProgress_data() {
        QTest::addColumn<bool>("over");
        QTest::addColumn<bool>("marked");
        QTest::newRow("a game in progress is marked, with the buzzer") << false << true;
        QTest::newRow("a finished game shows empty holes and is not marked") << true << false;
    }
    void openingMarksAGameInProgress() {
        QFETCH(bool, over);
        QFETCH(bool, marked);
        GameFixture f;
        f.newGame(fourHoles());
        placeRow(f, 0, four(1, 0, 3, 2));
        f.w().Perdu = over;
        App::instance().WinCtrlOpen = true;
        // The window is created but not shown, so the checks below hold for its creation alone.
        wControle &c = wControle::instance();
        QVERIFY(f.w().OptionsControle()->isChecked());
        QCOMPARE(f.w().JoueurAtriche, marked);
        QCOMPARE(f.canvas().PicIDNo(qint16(PicId::CheatIndicator)) >= 0, marked);
        QCOMPARE(f.tp.sound->played, marked ? QStringList{"Buzzer.wav"} : QStringList{});
        const QImage &preview = wControleTestAccess::picture(c);
        QCOMPARE(preview.size(), QSize(172, 22));
        // A row peg, or an empty hole once the game is over, at position 1 (x 62).
        const PictureRef shown = over ? BoardPictures::pegHole() : BoardPictures::pegPicture(1, 0);
        QVERIFY(shown);
        QImage expected(172, 22, QImage::Format_ARGB32_Premultiplied);
        expected.fill(QColor(153, 153, 153));
        // The painter is a temporary that ends with this statement, so the image is complete when
        // it is compared. Only the 22 by 22 square at x 62 is compared, since the other pegs are
        // not drawn into the expected picture.
        QPainter(&expected).drawImage(62, 0, shown->composed());
        QCOMPARE(preview.copy(62, 0, 22, 22), expected.copy(62, 0, 22, 22));
    }

    void theCloseBoxDuringAStepChainBeepsAndTheWindowStays() {
        GameFixture f;
        f.newGame(fourHoles());
        wControle &c = openControl(f);
        // Validating the row starts the chain of steps that runChain() finishes below. Until then
        // a close is refused with one beep; afterwards the same call succeeds, and c is not used
        // again because no window exists any more.
        f.w().BtnValider();
        QVERIFY(!c.close());
        QCOMPARE(f.tp.sound->beeps, 1);
        QVERIFY(wControle::existing());
        QVERIFY(App::instance().WinCtrlOpen);
        runChain(f);
        QVERIFY(c.close());
        QVERIFY(!wControle::existing());
        QVERIFY(!App::instance().WinCtrlOpen);
        QVERIFY(!f.w().OptionsControle()->isChecked());
    }

    void aQuitBeforeTheMainWindowAcceptedItIsHandedToItsProtocol() {
        GameFixture f;
        f.newGame();
        wControle &c = openControl(f);
        // The argument says that the program is quitting. The request is refused for now, but it
        // starts the main window's quit timer, and the open flag stays up so that it can still be
        // saved.
        QVERIFY(!c.requestClose(true));
        QVERIFY(f.w().TimerQuit().isActive());
        QVERIFY(wControle::existing());
        QVERIFY(App::instance().WinCtrlOpen);
    }

    void quittingWithTheWindowOpenKeepsItOpenForTheNextStart() {
        GameFixture f;
        f.newGame();
        App::instance().initProg = true;
        // The preferences go into the test's temporary folder, where they are read back below.
        App::instance().DossierPref = FolderItem::fromPath(f.tp.tempDir());
        openControl(f);
        f.w().FichierQuitter()->trigger();
        f.tp.clock->advance(10); // the main window's close protocol writes the preferences
        f.tp.clock->advance(10); // then quits, closing the control window on the way
        QVERIFY(!wControle::existing());
        QCOMPARE(f.tp.desktop->quitRequests, 1);
        QFile prefs(f.tp.tempDir() + "/Tessarin Prefs.txt");
        QVERIFY(prefs.open(QIODevice::ReadOnly));
        QVERIFY(prefs.readAll().contains("Fenetre Ctrl Ouv :@: True"));
    }

    // ---- The option commands

    void soundEffectsSwitchSilently() {
        GameFixture f;
        f.newGame({.sfx = true});
        f.w().OptionsSfx()->trigger();
        QVERIFY(!f.w().Sfx);
        QVERIFY(!f.w().OptionsSfx()->isChecked());
        f.w().OptionsSfx()->trigger();
        QVERIFY(f.w().Sfx);
        QVERIFY(f.w().OptionsSfx()->isChecked());
        // Silence is expected both ways, even when the effects are switched back on.
        QVERIFY(f.tp.sound->events.isEmpty());
    }

    void aNewFinishRepaintsTheBoardAndKeepsTheGame() {
        GameFixture f;
        f.newGame(fourHoles());
        placeRow(f, 0, four(1, 0, -1, -1));
        // Qt changes an image's cache key whenever the image is altered. An equal key therefore
        // shows that choosing the finish already in use painted nothing, and a different one that
        // finish 3 repainted the buffer.
        const qint64 key = f.canvas().buffer().cacheKey();
        f.w().OptionsSkin(0)->trigger();
        QVERIFY(f.tp.sound->played.isEmpty());
        QCOMPARE(f.canvas().buffer().cacheKey(), key);

        f.w().OptionsSkin(3)->trigger();
        QCOMPARE(f.tp.sound->played, QStringList{"Zoum.wav"});
        QCOMPARE(f.w().NoSkin, qint16(3));
        QVERIFY(f.canvas().Backdrop == Resources::FondTeck());
        QVERIFY(f.w().OptionsSkin(3)->isChecked() && !f.w().OptionsSkin(0)->isChecked());
        QVERIFY(f.canvas().buffer().cacheKey() != key);
        QCOMPARE(Game::rowOf(f.w().Essai, 0), four(1, 0, -1, -1));
        QVERIFY(Fncts::DrapMenu);
    }

    void aNewPawnSetRedrawsThePegsInPlace() {
        GameFixture f;
        f.newGame(fourHoles());
        placeRow(f, 0, four(1, 0, -1, -1));
        // Raised by hand, so that finding it false at the end shows the command lowered it.
        f.w().TricheTest = true;
        const QStringList places = f.canvas().pickAreaPlaces();
        f.w().OptionsPawn(0)->trigger();
        QVERIFY(f.tp.sound->played.isEmpty());

        f.w().OptionsPawn(2)->trigger();
        QCOMPARE(f.w().NoTypPawn, qint16(2));
        QVERIFY(f.w().OptionsPawn(2)->isChecked() && !f.w().OptionsPawn(0)->isChecked());
        QCOMPARE(f.canvas().pickAreaPlaces(), places);
        QCOMPARE(Game::rowOf(f.w().Essai, 0), four(1, 0, -1, -1));
        const DragPicRef peg = pegAt(f, 1, 0);
        QVERIFY(peg);
        QCOMPARE(peg->image->image(), BoardPictures::pegPicture(1, 2)->image());
        QVERIFY(!f.w().TricheTest);
        QVERIFY(Fncts::DrapMenu);
        // The set changes in the middle of a row without asking the player anything.
        QVERIFY(f.tp.dialogs->boxMessages().isEmpty());
        QCOMPARE(f.tp.sound->played, (QStringList{"Zoum.wav"}));
    }

    void theControlCommandOpensAndClosesTheWindow() {
        GameFixture f;
        f.newGame();
        // Unlike openControl(), this goes through the menu command alone, which has to raise the
        // flag, show the window and mark the game by itself.
        f.w().OptionsControle()->trigger();
        QVERIFY(App::instance().WinCtrlOpen);
        QVERIFY(wControle::existing() && wControle::existing()->isVisible());
        QVERIFY(f.w().OptionsControle()->isChecked());
        QVERIFY(f.w().JoueurAtriche);
        f.w().OptionsControle()->trigger();
        QVERIFY(!App::instance().WinCtrlOpen);
        QVERIFY(!wControle::existing());
        QVERIFY(!f.w().OptionsControle()->isChecked());
    }

    void movingTheMainWindowNeverOpensTheControlWindow() {
        GameFixture f;
        f.newGame();
        App::instance().initProg = true;
        // The flag is up while no window exists. A move handler that created the window on demand
        // would also mark the game as cheated, hence the check on JoueurAtriche.
        App::instance().WinCtrlOpen = true;
        QMoveEvent move(QPoint(10, 10), QPoint(0, 0));
        QApplication::sendEvent(&f.w(), &move);
        QVERIFY(!wControle::existing());
        QVERIFY(!f.w().JoueurAtriche);
    }

    void revealGivesTheGameUp_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("lost");
        // The answer is the button's number: 1 for the action button, 2 for the cancel button, 0
        // for a box closed without either. The box puts Annuler on the action button and the
        // reveal on the cancel button, so 2 is the answer that gives the game up.
        QTest::newRow("Annuler changes nothing") << 1 << false;
        QTest::newRow("the box closed changes nothing") << 0 << false;
        QTest::newRow("Dévoiler combinaison scores the row and loses") << 2 << true;
    }
    void revealGivesTheGameUp() {
        QFETCH(int, answer);
        QFETCH(bool, lost);
        GameFixture f;
        f.newGame(fourHoles());
        f.tp.dialogs->boxAnswers = {answer};
        f.w().OptionsVoirComb()->trigger();
        QCOMPARE(f.tp.dialogs->boxMessages(), QStringList{Localisation::Txt_AbPartieEnCours()});
        const RecordedDialog &box = f.tp.dialogs->shown.front();
        QCOMPARE(box.request.action, Localisation::Btn_Annuler());
        QCOMPARE(box.request.cancel, Localisation::Menu_OptVoirComb());
        QCOMPARE(f.tp.sound->beeps, 1);
        // The chain is run for every answer, so that a refusal is shown to start no scoring: the
        // count of KeyPegSlot steps must then be zero.
        const auto run = runChain(f);
        QCOMPARE(f.w().Perdu, lost);
        QCOMPARE(f.w().Gagne, false);
        QCOMPARE(countStep(run, Step::KeyPegSlot) > 0, lost);
        if (lost) {
            // The empty row was scored as the last try and the hood revealed the secret.
            QCOMPARE(Game::rowOf(f.w().EssaiReponse, 0), (Game::Row{-2, -2, -1, -1, -1, -1}));
            QCOMPARE(f.canvas().PicIDNo(qint16(PicId::Hood)), qint16(-1));
            QVERIFY(played(f, "Glass").isEmpty());
            QCOMPARE(played(f, "RadioBeep_t").size(), 1);
        }
        QVERIFY(Fncts::DrapMenu);
    }

    void revealOnAFinishedGameOnlySounds() {
        GameFixture f;
        f.newGame(fourHoles());
        // The win is set directly, without playing. The command must then show no box, start no
        // chain of steps and play its one sound.
        f.w().Gagne = true;
        f.w().OptionsVoirComb()->trigger();
        QVERIFY(f.tp.dialogs->shown.empty());
        QCOMPARE(f.tp.sound->played, QStringList{"Pouet.wav"});
        QVERIFY(!doEv(f).isActive());
    }
};

QTEST_MAIN(TestControl)
#include "test_control.moc"
