// The game commands of the Fichier and Édition menus and of the option families that start a new
// game, chosen from the real menu items, with the dialogs answered through the fakes and the
// step chains run on the virtual clock.
#include "storage_golden.h"
#include "turnflow_helpers.h"

#include "app/Localisation.h"
#include "windows/WinNouvPart.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace tf;

namespace {

const QString kQuestion = Localisation::Txt_EnrPartieEnCours();

// What a command left behind: the dialogs it showed, the options, whether a new game started (a
// step chain running from row 0 with the menus off), and the step armed.
QString effect(GameFixture &f) {
    WinMain &w = f.w();
    QStringList parts;
    for (const RecordedDialog &d : f.tp.dialogs->shown)
        parts << d.kind + (d.kind == "modal" ? ":" + d.text : QString());
    parts << QStringLiteral("%1 holes, %2 colours, level %3").arg(w.NbTrous).arg(w.NbCouleurs).arg(w.NoNiveau);
    // ThrNo is reported only while the step timer runs, since a number without a running timer
    // says nothing about a step to come.
    if (doEv(f).isActive())
        parts << QStringLiteral("step %1").arg(w.ThrNo);
    return parts.join(QStringLiteral("; "));
}

// Moves not yet saved: the game is at row 2 and was last saved at row 0.
void playTwoRows(GameFixture &f) {
    f.w().NoCoup = 2;
    f.w().DebCoup = 0;
}

// The new-game dialog's player: chooses rows (or keeps the ones shown) and presses a button.
std::function<void(QDialog &)> newGameDialog(bool yes, int board = -2, int colours = -2, int level = -2) {
    // Captured by value, since the player runs later, when the dialog opens, long after this
    // function's arguments are gone.
    return [=](QDialog &d) {
        // The cast is unchecked, so this player may only be queued for commands whose modal dialog
        // is a WinNouvPart.
        auto &dialog = static_cast<WinNouvPart &>(d);
        if (board != -2)
            dialog.PopupTypPlateau()->setCurrentIndex(board);
        if (colours != -2)
            dialog.PopupNbCouleurs()->setCurrentIndex(colours);
        if (level != -2)
            dialog.PopupNiveau()->setCurrentIndex(level);
        (yes ? dialog.BoutonOui() : dialog.BoutonNon())->click();
    };
}

} // namespace

// Each test works on its own GameFixture and starts a known game in it, so a row never depends on
// what an earlier one left armed or shown.
class TestCommands : public QObject {
    Q_OBJECT
private slots:
    // Every game command of the bar reaches its own handler with its own index.
    void eachItemRunsItsCommand_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        // The option families start a new game at once, so their rows end with the shake step
        // armed. The rows that only open a dialog, or refuse, end without a step.
        const QString shake = QStringLiteral("step %1").arg(int(Step::SidewaysShake));
        QTest::newRow("Nouvelle partie opens the new-game dialog")
            << "FichierNouvellePartie" << -1 << "modal:WinNouvPart; 6 holes, 8 colours, level 1";
        // The index is the item's place in its family, not its value: board 0 is 4 holes, and
        // colours 3 is 12. Commands outside a family use -1.
        QTest::newRow("4 trous") << "OptionsPlateau" << 0 << "4 holes, 8 colours, level 1; " + shake;
        QTest::newRow("6 trous") << "OptionsPlateau" << 1 << "6 holes, 8 colours, level 1; " + shake;
        QTest::newRow("6 colours") << "OptionsNbC" << 0 << "6 holes, 6 colours, level 1; " + shake;
        QTest::newRow("8 colours") << "OptionsNbC" << 1 << "6 holes, 8 colours, level 1; " + shake;
        QTest::newRow("10 colours") << "OptionsNbC" << 2 << "6 holes, 10 colours, level 1; " + shake;
        QTest::newRow("12 colours") << "OptionsNbC" << 3 << "6 holes, 12 colours, level 1; " + shake;
        QTest::newRow("Débutant") << "OptionsNiveau" << 0 << "6 holes, 8 colours, level 0; " + shake;
        QTest::newRow("Normal") << "OptionsNiveau" << 1 << "6 holes, 8 colours, level 1; " + shake;
        QTest::newRow("Expert") << "OptionsNiveau" << 2 << "6 holes, 8 colours, level 2; " + shake;
        QTest::newRow("Créer combinaison refuses an empty row at Normal")
            << "FichierNouvPartEssai" << -1 << "box; 6 holes, 8 colours, level 1";
        QTest::newRow("Charger partie opens the open dialog")
            << "FichierOuvrirPartie" << -1 << "open; 6 holes, 8 colours, level 1";
        QTest::newRow("Enregistrer partie opens the save dialog")
            << "FichierEnregistrerPartie" << -1 << "save; 6 holes, 8 colours, level 1";
        QTest::newRow("Effacer l'essai en cours erases the row")
            << "EditEffEss" << -1 << QStringLiteral("6 holes, 8 colours, level 1; step %1").arg(int(Step::EraseOne));
        // Row 0 has no earlier try to copy, so neither a box nor a step is expected.
        QTest::newRow("Copier l'essai précédent refuses on row 0")
            << "EditCopiEss" << -1 << "6 holes, 8 colours, level 1";
    }
    void eachItemRunsItsCommand() {
        QFETCH(QString, item);
        QFETCH(int, index);
        QFETCH(QString, expected);
        GameFixture f;
        f.newGame();
        // Prepared for every row, though just the new-game row opens this dialog. It answers no,
        // so the options and the game must come out unchanged.
        f.tp.dialogs->modalPlayers = {newGameDialog(false)};
        f.tp.dialogs->boxAnswers = {1};
        QAction *action = f.w().menuItem(item, index);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(effect(f), expected);
    }

    // The save question comes first, and its answer decides whether the command goes on.
    void aNewGameAsksToSaveUnsavedMoves_data() {
        // The answers are button numbers of the save question: 1 is Enregistrer, 2 is Annuler, 3
        // is Ne pas enregistrer. Only 1 leads on to the file dialog, where fileChosen decides
        // whether a path is given.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("fileChosen");
        QTest::addColumn<bool>("dialogAnswer");
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("newGame");
        QTest::newRow("Annuler leaves the game and the ticks")
            << QList<int>{2} << false << false << false << false << false;
        QTest::newRow("Ne pas enregistrer goes on to the dialog")
            << QList<int>{3} << false << true << true << false << true;
        QTest::newRow("Enregistrer then Annuler in the save dialog stops")
            << QList<int>{1} << false << false << false << false << false;
        QTest::newRow("Enregistrer, then Annuler in the new-game dialog keeps the game, now saved")
            << QList<int>{1} << true << false << true << true << false;
        QTest::newRow("Enregistrer, then Nouvelle partie starts the new game")
            << QList<int>{1} << true << true << true << true << true;
    }
    void aNewGameAsksToSaveUnsavedMoves() {
        QFETCH(QList<int>, answers);
        QFETCH(bool, fileChosen);
        QFETCH(bool, dialogAnswer);
        QFETCH(bool, dialogShown);
        QFETCH(bool, saved);
        QFETCH(bool, newGame);
        GameFixture f;
        f.newGame({.holes = 4, .colours = 6});
        playTwoRows(f);
        const QString path = f.tp.tempDir() + "/partie.tessarin";
        f.tp.dialogs->boxAnswers.assign(answers.begin(), answers.end());
        if (fileChosen)
            f.tp.dialogs->fileAnswers = {path};
        // The choices differ from the running game in all three options: 6 holes against 4, 12
        // colours against 6, and Expert. A dialog answer that was lost or applied in spite of a
        // refusal therefore shows.
        f.tp.dialogs->modalPlayers = {newGameDialog(dialogAnswer, 1, 3, 2)};
        const bool tick4 = f.w().OptionsPlateau(0)->isChecked();

        f.w().FichierNouvellePartie()->trigger();

        // value(0) yields an empty string if no box was shown, so a missing question fails the
        // comparison instead of reading past the list.
        QCOMPARE(f.tp.dialogs->boxMessages().value(0), kQuestion);
        const bool shown = std::any_of(f.tp.dialogs->shown.begin(), f.tp.dialogs->shown.end(),
                                       [](const RecordedDialog &d) { return d.kind == "modal"; });
        QCOMPARE(shown, dialogShown);
        QCOMPARE(QFileInfo::exists(path), saved);
        if (!shown)
            f.tp.dialogs->modalPlayers.clear();
        if (newGame) {
            QCOMPARE(f.w().NbTrous, qint16(6));
            QCOMPARE(f.w().NbCouleurs, qint16(12));
            QCOMPARE(f.w().NoNiveau, Game::Expert);
            QCOMPARE(f.w().NoCoup, qint16(0));
            QCOMPARE(f.w().DebCoup, qint16(0));
            QVERIFY(f.w().OptionsPlateau(1)->isChecked());
            QCOMPARE(f.w().ThrNo, qint16(Step::SidewaysShake));
            // The menus stay off for as long as the opening steps run, and only settle, which runs
            // them out, brings them back.
            QVERIFY(!Fncts::DrapMenu);
            f.settle();
            QVERIFY(Fncts::DrapMenu);
        } else {
            QCOMPARE(f.w().NbTrous, qint16(4));
            QCOMPARE(f.w().NoCoup, qint16(2));
            // A save moves DebCoup up to row 2 even when the new game is then declined; without a
            // save it stays at 0, so the question would be asked again.
            QCOMPARE(f.w().DebCoup, qint16(saved ? 2 : 0));
            QCOMPARE(f.w().OptionsPlateau(0)->isChecked(), tick4);
            QVERIFY(Fncts::DrapMenu);
        }
    }

    void reChoosingTheTickedBoardStillStartsANewGame() {
        GameFixture f;
        f.newGame({.holes = 6});
        playTwoRows(f);
        f.tp.dialogs->boxAnswers = {3};
        // The item is already ticked, so the tick cannot serve as a test for "nothing to do": the
        // command must still ask, restart from row 0 and leave the tick where it was. Answer 3
        // goes on without saving.
        f.w().OptionsPlateau(1)->trigger();
        QCOMPARE(f.tp.dialogs->boxMessages(), QStringList{kQuestion});
        QCOMPARE(f.w().NbTrous, qint16(6));
        QCOMPARE(f.w().NoCoup, qint16(0));
        QVERIFY(f.w().OptionsPlateau(1)->isChecked());
        QVERIFY(!f.w().OptionsPlateau(0)->isChecked());
        QCOMPARE(f.w().ThrNo, qint16(Step::SidewaysShake));
    }

    void anIndexOutsideItsFamilyBeepsAndStillStartsANewGame() {
        GameFixture f;
        f.newGame({.holes = 6});
        // Calls the handler directly, as no menu item carries index 5. The hole count is kept
        // because no size belongs to that index, but both ticks are cleared and the new game still
        // begins.
        f.w().OptionsPlateau_Action(5);
        QCOMPARE(f.tp.sound->beeps, 1);
        QCOMPARE(f.w().NbTrous, qint16(6));
        QVERIFY(!f.w().OptionsPlateau(0)->isChecked() && !f.w().OptionsPlateau(1)->isChecked());
        QCOMPARE(f.w().ThrNo, qint16(Step::SidewaysShake));
    }

    void commandsChosenWhileBusyDoNothing() {
        GameFixture f;
        f.newGame({.holes = 4});
        // Validating the row arms the step timer, which is what makes the game busy. The commands
        // triggered next must then be ignored: OptionsPlateau(1), for one, would otherwise turn
        // the 4 holes into 6.
        f.w().BtnValider();
        QVERIFY(doEv(f).isActive());
        for (QAction *item : {f.w().OptionsPlateau(1), f.w().FichierNouvellePartie(), f.w().EditEffEss(),
                              f.w().FichierEnregistrerPartie(), f.w().FichierNouvPartEssai()})
            item->trigger();
        QVERIFY(f.tp.dialogs->shown.empty());
        QCOMPARE(f.w().NbTrous, qint16(4));
    }

    // "Créer combinaison": the current try becomes the secret when it obeys the level.
    void creerCombinaisonTakesAValidTry_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<Game::Row>("trial");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Normal refuses an empty hole") << int(Game::Normal) << four(0, -1, 2, 3) << false;
        QTest::newRow("Débutant refuses a colour twice") << int(Game::Debutant) << four(0, 0, 2, 3) << false;
        QTest::newRow("Débutant takes four colours") << int(Game::Debutant) << four(3, 0, 2, 1) << true;
        // -1 stands for an empty hole. The same rule decides both ways: one empty hole is refused
        // at Normal, while a wholly empty row passes at Expert.
        QTest::newRow("Expert takes an all-empty row") << int(Game::Expert) << four(-1, -1, -1, -1) << true;
    }
    void creerCombinaisonTakesAValidTry() {
        QFETCH(int, level);
        QFETCH(Game::Row, trial);
        QFETCH(bool, accepted);
        GameFixture f;
        f.newGame(fourHoles(qint16(level)));
        placeRow(f, 0, trial);
        f.tp.dialogs->boxAnswers = {1};
        f.w().FichierNouvPartEssai()->trigger();
        if (!accepted) {
            const QString name = f.w().OptionsNiveau(level)->text();
            QCOMPARE(
                f.tp.dialogs->boxMessages(),
                QStringList{"La combinaison de votre essai n'est pas valide.\rElle doit être du niveau " + name + "."});
            QCOMPARE(f.tp.sound->beeps, 1);
            // The refused try must not leak into the secret, which is still the fixture's 0, 1, 2,
            // 3.
            QCOMPARE(f.w().Combinaison, four(0, 1, 2, 3));
            QVERIFY(!f.w().CombConnue);
            QVERIFY(Fncts::DrapMenu);
            return;
        }
        QVERIFY(f.tp.dialogs->boxMessages().isEmpty());
        QCOMPARE(f.w().Combinaison, trial);
        QVERIFY(f.w().CombConnue);
        QCOMPARE(f.w().NoCoup, qint16(0));
        // The try has become the secret, so the game restarts at row 0 and the row it was taken
        // from is emptied.
        QCOMPARE(Game::rowOf(f.w().Essai, 0), Rows::empty(4));
        QVERIFY(f.canvas().PicIDNo(qint16(PicId::KnownComb)) >= 0);
        // The hood is raised, held open and lowered again; there is no shake.
        std::vector<qint64> ys;
        const DragPicRef theHood = hood(f);
        // Records the hood's height at each timer firing, because the final position alone would
        // not show that it had been raised in between.
        const auto run = runChain(f, [&](const Firing &) { ys.push_back(theHood->y); });
        QCOMPARE(countStep(run, Step::SidewaysShake), 0);
        // y grows downwards, so the smallest height seen is the highest point: the hood reached
        // the open position and went no further.
        QCOMPARE(*std::min_element(ys.begin(), ys.end()), qint64(HoodOpenY));
        QCOMPARE(theHood->y, qint64(HoodClosedY));
        QVERIFY(Fncts::DrapMenu);
    }

    void creerCombinaisonOnAFinishedGameKeepsTheSecretAndLowersTheHood() {
        GameFixture f;
        f.newGame(fourHoles(Game::Normal));
        f.w().Gagne = true;
        // Gagne is set by hand, and rebuilding the board without a new game then puts the hood in
        // its open place, as for a game that was won.
        f.w().Initialisation(false, 0);
        // An empty row would be refused at Normal, as the rows above show. No box appears here, so
        // on a finished game the try is not judged at all and the old secret is played again.
        placeRow(f, 0, four(-1, -1, -1, -1));
        f.w().FichierNouvPartEssai()->trigger();
        QVERIFY(f.tp.dialogs->boxMessages().isEmpty());
        QCOMPARE(f.w().Combinaison, four(0, 1, 2, 3));
        QVERIFY(f.w().CombConnue && !f.w().Gagne);
        const DragPicRef theHood = hood(f);
        QCOMPARE(theHood->y, qint64(HoodOpenY));
        runChain(f);
        QCOMPARE(theHood->y, qint64(HoodClosedY));
        QVERIFY(f.canvas().PicIDNo(qint16(PicId::KnownComb)) >= 0);
    }

    void aRefusedTryNeverAsksToSave() {
        GameFixture f;
        f.newGame(fourHoles(Game::Normal));
        // Moves are unsaved and the try is invalid, so both boxes could come up. Exactly one does,
        // the refusal, which means that the try is judged before saving is offered.
        playTwoRows(f);
        f.tp.dialogs->boxAnswers = {1};
        f.w().FichierNouvPartEssai()->trigger();
        QCOMPARE(f.tp.dialogs->boxMessages().size(), 1);
        QVERIFY(!f.tp.dialogs->boxMessages().contains(kQuestion));
        QCOMPARE(f.w().DebCoup, qint16(0));
    }

    // Save, then open: the game comes back as it was saved.
    void aSavedGameOpensAgain() {
        GameFixture f;
        f.newGame(fourHoles(Game::Normal));
        placeRow(f, 0, four(1, 0, 3, 2));
        f.w().BtnValider();
        runChain(f);
        QCOMPARE(f.w().NoCoup, qint16(1));
        // A copy, not a reference, since the window's own grid is overwritten by the other game
        // before the saved one is loaded.
        const Game::Grid keys = f.w().EssaiReponse;
        const QString path = f.tp.tempDir() + "/partie.tessarin";
        // Clears the boxes and sounds of the first move, so that the front of the record is the
        // save dialog.
        f.clearRecords();
        f.tp.dialogs->fileAnswers = {path};
        f.w().FichierEnregistrerPartie()->trigger();
        QCOMPARE(f.tp.dialogs->shown.front().file.suggestedName, QStringLiteral("Tessarix.tessarin"));
        QVERIFY(QFileInfo::exists(path));
        // Saving brings DebCoup up to the current row 1, so the next new game does not ask about
        // unsaved moves.
        QCOMPARE(f.w().DebCoup, qint16(1));
        QCOMPARE(App::instance().FichPartie->path(), path);

        // Another game, then the saved one opened again from the open dialog.
        f.newGame({.holes = 6, .colours = 10, .level = Game::Expert});
        f.tp.dialogs->fileAnswers = {path};
        f.w().FichierOuvrirPartie()->trigger();
        QCOMPARE(f.tp.dialogs->shown.front().kind, QStringLiteral("open"));
        QCOMPARE(f.tp.dialogs->shown.front().file.folder, f.tp.tempDir());
        // The game in between has 6 holes, 10 colours and level Expert, so these values can only
        // have come out of the file.
        QCOMPARE(f.w().NbTrous, qint16(4));
        QCOMPARE(f.w().NbCouleurs, qint16(6));
        QCOMPARE(f.w().NoNiveau, Game::Normal);
        QCOMPARE(f.w().NoCoup, qint16(1));
        QCOMPARE(f.w().Combinaison, four(0, 1, 2, 3));
        QCOMPARE(Game::rowOf(f.w().Essai, 0), four(1, 0, 3, 2));
        QCOMPARE(f.w().EssaiReponse, keys);
        QCOMPARE(f.w().DebCoup, qint16(1));
        // Loading ends in the hold step, not in the shake of a new game, and so the steps are run
        // out before the next command, which would be ignored while the game is busy.
        QCOMPARE(f.w().ThrNo, qint16(Step::Hold));

        // Saving again proposes the opened file's own name in its folder.
        f.settle();
        f.tp.dialogs->fileAnswers = {path};
        f.w().FichierEnregistrerPartie()->trigger();
        QCOMPARE(f.tp.dialogs->shown.front().file.suggestedName, QStringLiteral("partie.tessarin"));
        QCOMPARE(f.tp.dialogs->shown.front().file.folder, f.tp.tempDir());
    }

    // Three ways for a save to fail: no path chosen, a path that is a folder, and a path whose
    // parent is a plain file. The first is the player's own choice and shows no box; the others
    // each show their message.
    void aSaveThatFailsLeavesTheGameUnsaved_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("box");
        QTest::newRow("a cancelled save dialog") << ""
                                                 << "";
        QTest::newRow("a folder of that name") << "folder" << Localisation::Txt_Rempl_Imposs();
        QTest::newRow("a file that cannot be written") << "under a file" << Localisation::Txt_ErreurEcritFich();
    }
    void aSaveThatFailsLeavesTheGameUnsaved() {
        QFETCH(QString, target);
        QFETCH(QString, box);
        GameFixture f;
        f.newGame();
        playTwoRows(f);
        // Left empty for the first row, and an empty answer from the file dialog stands for
        // Annuler.
        QString path;
        if (target == "folder")
            QDir().mkpath(path = f.tp.tempDir() + "/dossier.tessarin");
        else if (target == "under a file")
            path = writeTemp(f.tp.tempDir(), "plain.txt", "x") + "/partie.tessarin";
        f.tp.dialogs->fileAnswers = {path};
        f.tp.dialogs->boxAnswers = {1};
        f.w().FichierEnregistrerPartie()->trigger();
        QCOMPARE(f.tp.dialogs->boxMessages(), box.isEmpty() ? QStringList{} : QStringList{box});
        // DebCoup must move only after the file has really been written. If it moved earlier, the
        // next new game would drop the two rows without asking.
        QCOMPARE(f.w().DebCoup, qint16(0));
        QVERIFY(!App::instance().FichPartie);
        // So the next new game still asks.
        f.clearRecords();
        f.tp.dialogs->boxAnswers = {2};
        // The stronger proof that the game still counts as unsaved: another command asks the
        // question again, and answer 2 then stops it.
        f.w().OptionsPlateau(0)->trigger();
        QCOMPARE(f.tp.dialogs->boxMessages(), QStringList{kQuestion});
    }

    void eraseAndCopyOnAFinishedGame() {
        GameFixture f;
        f.newGame(fourHoles());
        f.w().Perdu = true;
        f.w().EditEffEss()->trigger();
        // On a lost game erasing is refused with the sound alone: no step is armed and the menus
        // stay on, so the copy command below can be chosen straight away.
        QCOMPARE(f.tp.sound->played, QStringList{"Pouet.wav"});
        QVERIFY(!doEv(f).isActive());
        QVERIFY(Fncts::DrapMenu);
        f.tp.clock->advance(500);
        f.w().EditCopiEss()->trigger();
        QCOMPARE(f.tp.sound->played, (QStringList{"Pouet.wav", "Pouet.wav"}));
        QVERIFY(Fncts::DrapMenu);
    }

    // Ctrl+Backspace is the erase command's shortcut, so it erases even though Ctrl with the erase
    // key on the board would copy; Shift+Backspace still copies.
    void ctrlBackspaceErasesShiftBackspaceCopies_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("step");
        QTest::newRow("Ctrl+Backspace erases the row") << int(Qt::ControlModifier) << int(Step::EraseOne);
        QTest::newRow("Shift+Backspace copies the previous try") << int(Qt::ShiftModifier) << int(Step::Hold);
    }
    void ctrlBackspaceErasesShiftBackspaceCopies() {
        QFETCH(int, modifiers);
        QFETCH(int, step);
        GameFixture f;
        f.newGame(fourHoles());
        placeRow(f, 0, four(1, 0, 3, 2));
        f.w().BtnValider();
        runChain(f);
        // Row 1 is filled with a try unlike row 0, so that there are pegs to erase and the
        // previous try to copy is a different one.
        placeRow(f, 1, four(2, 2, 2, 2));
        f.w().show();
        // Qt delivers menu shortcuts only to an active window, so the window is shown and
        // activated before the key is sent. Otherwise Ctrl+Backspace could reach the board as a
        // plain key and copy.
        f.w().activateWindow();
        QApplication::setActiveWindow(&f.w());
        f.key(Qt::Key_Backspace, Qt::KeyboardModifiers(modifiers));
        // The armed step tells the two commands apart: erasing starts EraseOne, and copying puts
        // the board on Hold.
        QCOMPARE(int(f.w().ThrNo), step);
    }

    void copyTakesThePreviousTryAndHoldsTheBoard() {
        GameFixture f;
        f.newGame(fourHoles());
        placeRow(f, 0, four(1, 0, 3, 2));
        f.w().BtnValider();
        runChain(f);
        f.clearRecords();
        f.w().EditCopiEss()->trigger();
        // The current row is 1 after the validated try, so the copy goes from row 0 into row 1.
        QCOMPARE(Game::rowOf(f.w().Essai, 1), four(1, 0, 3, 2));
        QCOMPARE(f.w().ThrNo, qint16(Step::Hold));
        QVERIFY(!Fncts::DrapMenu);
        // One wait on the virtual clock is enough. The menus are still off just before it and on
        // again after it, so the hold is the only step that follows a copy.
        f.tp.clock->advance(StepWait::Hold);
        QVERIFY(Fncts::DrapMenu);
    }
};

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
