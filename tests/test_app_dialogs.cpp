// The program dialog box and the open and save dialogs: button numbering, empty texts, the
// Escape rule, the idle flag and the pointer while a dialog is up, and the starting folder and
// suggested name of the file dialogs.
#include "support/Fakes.h"

#include "app/Fncts.h"
#include "app/Localisation.h"
#include "rules/FileTypes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Covers the program's dialogs at two levels. The first tests call Fncts against the recording
// dialogs of a TestPlatform: answers are queued before the call, and the requests are read back
// from tp.dialogs->shown. The later tests run the real QtDialogService, whose calls block in a
// modal event loop, so a zero-delay timer armed beforehand inspects and closes the dialog from
// inside that loop. Results leave the timer's callback through captured locals and are checked
// once the call has returned.
class TestAppDialogs : public QObject {
    Q_OBJECT
private slots:
    // "pressed" is what the recording service reports, "result" what MyDialogBox makes of it, and
    // "escapeAnswer" the button number the request must carry for Escape, 0 meaning none. The rows
    // show that the Escape number follows the caption "Annuler" and not the place of the button.
    void theDialogBoxNumbersItsButtons_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("alternate");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("escapeAnswer");
        QTest::newRow("a single button returns 1") << "Ok"
                                                   << ""
                                                   << "" << 1 << 1 << 0;
        // The Escape number does not depend on the button pressed: here 1 is reported, yet the
        // request names 2, because "Annuler" stands in the cancel place.
        QTest::newRow("the action of three returns 1") << "Enregistrer"
                                                       << "Annuler"
                                                       << "Ne pas enregistrer" << 1 << 1 << 2;
        QTest::newRow("the cancel button returns 2") << "Enregistrer"
                                                     << "Annuler"
                                                     << "Ne pas enregistrer" << 2 << 2 << 2;
        // A cancel button captioned "Fermer" is not taken for Escape, so the request carries 0
        // even though all three buttons are there.
        QTest::newRow("the alternate button returns 3") << "Lire À propos"
                                                        << "Fermer"
                                                        << "FAQ" << 3 << 3 << 0;
        QTest::newRow("no button reported returns 0") << "Ok"
                                                      << ""
                                                      << "" << 0 << 0 << 0;
        // Only 1 to 3 are button numbers. A report of 7 must come back as 0, so that callers
        // testing for a button never see a number they do not know.
        QTest::newRow("an unknown report returns 0") << "Ok"
                                                     << "Fermer"
                                                     << "" << 7 << 0 << 0;
        QTest::newRow("Escape answers as an action captioned Annuler") << "Annuler"
                                                                       << ""
                                                                       << "" << 1 << 1 << 1;
        QTest::newRow("Escape answers as a cancel captioned Annuler") << "Dévoiler combinaison"
                                                                      << "Annuler"
                                                                      << "" << 1 << 1 << 2;
        // The cancel place is filled by "Fermer", so a rule that looked only at the place would
        // give 2. The caption sits in the alternate place, hence 3.
        QTest::newRow("Escape answers as an alternate captioned Annuler") << "Ok"
                                                                          << "Fermer"
                                                                          << "Annuler" << 3 << 3 << 3;
    }
    // One call per row checks both directions: the number that comes back, and the request that
    // went out with its captions, icon and Escape number.
    void theDialogBoxNumbersItsButtons() {
        QFETCH(QString, action);
        QFETCH(QString, cancel);
        QFETCH(QString, alternate);
        QFETCH(int, pressed);
        QFETCH(int, result);
        QFETCH(int, escapeAnswer);
        TestPlatform tp;
        // The answer has to be queued before the call, which returns without anyone pressing a
        // button.
        tp.dialogs->boxAnswers.push_back(pressed);
        QCOMPARE(Fncts::MyDialogBox("Message", "", action, cancel, alternate, 1), result);
        // The count comes before front() because a failed QCOMPARE leaves the function, and
        // front() on an empty container is undefined.
        QCOMPARE(tp.dialogs->shown.size(), size_t(1));
        const DialogRequest &r = tp.dialogs->shown.front().request;
        QCOMPARE(r.message, QString("Message"));
        QCOMPARE(r.action, action);
        QCOMPARE(r.cancel, cancel);
        QCOMPARE(r.alternate, alternate);
        QCOMPARE(r.icon, 1);
        QCOMPARE(r.escapeAnswer, escapeAnswer);
    }

    // Only an empty message is replaced, by one space; an empty explanation stays empty. Carriage
    // returns pass through MyDialogBox untouched, and it is QtDialogService that turns them into
    // line feeds for display.
    void anEmptyMessageIsShownAsOneSpaceAndCRsAreKept() {
        TestPlatform tp;
        tp.dialogs->boxAnswers = {1, 1};
        Fncts::MyDialogBox("", "", "Ok", "", "", 0);
        Fncts::MyDialogBox("Ligne 1\rLigne 2", "Server Error 404", "Ok", "", "", 0);
        QCOMPARE(tp.dialogs->shown.at(0).request.message, QString(" "));
        // QString() compares equal to an empty string, so this accepts a null as well as an empty
        // explanation.
        QCOMPARE(tp.dialogs->shown.at(0).request.explanation, QString());
        QCOMPARE(tp.dialogs->shown.at(1).request.message, QString("Ligne 1\rLigne 2"));
        QCOMPARE(tp.dialogs->shown.at(1).request.explanation, QString("Server Error 404"));
    }

    // Leaving out the action caption is a programming error that is reported in a plain message,
    // but the question itself must not be lost: two dialogs are recorded, the message first and
    // the box second, and the box's answer is still returned.
    void anEmptyActionCaptionIsReportedThenTheBoxStillShows() {
        TestPlatform tp;
        tp.dialogs->allowUnexpected = true;
        tp.dialogs->boxAnswers.push_back(1);
        QCOMPARE(Fncts::MyDialogBox("Message", "", "", "", "", 0), 1);
        QCOMPARE(tp.dialogs->shown.size(), size_t(2));
        QCOMPARE(tp.dialogs->shown.at(0).kind, QString("message"));
        QCOMPARE(tp.dialogs->shown.at(0).text,
                 QString("Error !\nPlease contact the authors.\nMy DialogBox, BtnAct = ''"));
        QCOMPARE(tp.dialogs->shown.at(1).kind, QString("box"));
        // The box needs a caption that can be pressed. The test holds only that there is one, not
        // its wording.
        QVERIFY(!tp.dialogs->shown.at(1).request.action.isEmpty());
        QCOMPARE(tp.sound->beeps, 0);
    }

    // Crosses three kinds of dialog with both states of the flag, giving six rows. addRow builds
    // each name from the kind, so a failure tells which dialog broke the rule.
    void whileADialogIsUpTheProgramIsBusyAndThePointerAnArrow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("idleBefore");
        for (const char *kind : {"box", "open", "save"}) {
            QTest::addRow("%s dialog shown while idle gives the flag back True", kind) << QString(kind) << true;
            QTest::addRow("%s dialog shown while busy leaves the flag False", kind) << QString(kind) << false;
        }
    }
    // Fncts::DrapMenu is True while the program is idle. It must read False during the dialog and
    // return to its earlier value afterwards, and the arrow pointer must be in force for exactly
    // the same time.
    void whileADialogIsUpTheProgramIsBusyAndThePointerAnArrow() {
        QFETCH(QString, kind);
        QFETCH(bool, idleBefore);
        TestPlatform tp;
        // Only the box uses this answer, 2 being its cancel button. The two file dialogs run
        // without a queued file answer.
        tp.dialogs->boxAnswers.push_back(2);
        // Both locals start at values the checks reject, true and -1, so the test also fails if
        // the callback is never run.
        bool flagWhileUp = true;
        int cursorWhileUp = -1;
        // The state has to be sampled from inside the call: by the time the dialog function
        // returns, the flag and the pointer have been put back.
        tp.dialogs->onShow = [&](const RecordedDialog &) {
            flagWhileUp = Fncts::DrapMenu;
            // overrideCursor() returns null when no override is set; -1 then stands for "none" and
            // cannot match Qt::ArrowCursor.
            cursorWhileUp = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : -1;
        };
        Fncts::DrapMenu = idleBefore;
        if (kind == "box")
            Fncts::MyDialogBox("Message", "", "Ok", "Annuler", "", 0);
        else if (kind == "open")
            Fncts::MyDialogLoad(nullptr, Localisation::Txt_SelectFichier(), FileTypes::MonApp());
        else
            Fncts::MyDialogSave(nullptr, Localisation::Txt_SelectDossSauv(), FileTypes::MonApp(), "Tessarix.tessarin");
        QCOMPARE(tp.dialogs->shown.size(), size_t(1));
        QCOMPARE(flagWhileUp, false);
        QCOMPARE(cursorWhileUp, int(Qt::ArrowCursor));
        // Comparing with idleBefore and not with true catches a dialog that always sets the flag
        // on closing, which would make a busy program look idle.
        QCOMPARE(Fncts::DrapMenu, idleBefore);
        // The windows' own cursors apply again.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The rows walk down the choices in order: the initial folder itself, the folder of the
    // initial file, Documents, the home folder, and last the program's folder. The suggested name
    // is decided apart from that: a file gives its own name, while a folder or no item gives the
    // name passed in.
    void theFileDialogsStartInAFolderChosenFromTheInitialItem_data() {
        QTest::addColumn<QString>("initial");   // relative to the temporary folder; "-" for none
        QTest::addColumn<QString>("documents"); // "there", "not made" (named, missing) or "none"
        QTest::addColumn<bool>("withHome");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("a folder starts in itself with the given name") << "Parties"
                                                                       << "there" << true << "Parties"
                                                                       << "Tessarix.tessarin";
        QTest::newRow("a game file starts in its folder with its own name") << "Parties/ma partie.tessarin"
                                                                            << "there" << true << "Parties"
                                                                            << "ma partie.tessarin";
        QTest::newRow("a missing game file still starts in its folder") << "Parties/disparue.tessarin"
                                                                        << "there" << true << "Parties"
                                                                        << "disparue.tessarin";
        // "Effacé" is never created, so the starting folder falls back on Documents while the name
        // "ancienne.tessarin" is still taken from the item.
        QTest::newRow("a game file whose folder is gone starts in Documents with its own name")
            << "Effacé/ancienne.tessarin"
            << "there" << true << "home/Documents"
            << "ancienne.tessarin";
        QTest::newRow("no game file starts in Documents") << "-"
                                                          << "there" << true << "home/Documents"
                                                          << "Tessarix.tessarin";
        // Here the desktop still names a Documents folder, but it is not on disk, so having a name
        // is not enough to choose it.
        QTest::newRow("a home without its Documents folder starts in the home folder") << "-"
                                                                                       << "not made" << true << "home"
                                                                                       << "Tessarix.tessarin";
        QTest::newRow("no Documents folder at all starts in the home folder") << "-"
                                                                              << "none" << true << "home"
                                                                              << "Tessarix.tessarin";
        QTest::newRow("neither Documents nor home starts in the program's folder") << "-"
                                                                                   << "not made" << false << "program"
                                                                                   << "Tessarix.tessarin";
    }
    // The same item goes through the open and the save dialog, which must agree on the folder. The
    // disk is prepared first, since the choice depends on which folders exist at the time of the
    // call.
    void theFileDialogsStartInAFolderChosenFromTheInitialItem() {
        QFETCH(QString, initial);
        QFETCH(QString, documents);
        QFETCH(bool, withHome);
        QFETCH(QString, folder);
        QFETCH(QString, suggested);
        TestPlatform tp;
        const QDir root(tp.tempDir());
        QVERIFY(root.mkpath("Parties"));
        // An empty file is enough, as only its existence counts. "disparue.tessarin" is left out
        // on purpose for the row about a missing file.
        QFile game(root.filePath("Parties/ma partie.tessarin"));
        QVERIFY(game.open(QIODevice::WriteOnly));
        game.close();
        // The next steps delete this folder with all it holds, so its path is first pinned to the
        // temporary folder; a mismatch ends the test before anything is removed.
        QCOMPARE(tp.desktop->docsFolder, root.filePath("home/Documents"));
        if (documents != "there")
            QVERIFY(QDir(tp.desktop->docsFolder).removeRecursively());
        // "none" goes one step beyond "not made": the folder is gone from disk and the desktop has
        // no name for it either.
        if (documents == "none")
            tp.desktop->docsFolder.clear();
        // The only row without a home has already had its Documents folder removed, so what
        // remains is the program's folder.
        if (!withHome)
            QVERIFY(QDir(tp.desktop->homeDir).removeRecursively());
        const FolderItemRef item = initial == "-" ? nullptr : FolderItem::fromPath(root.filePath(initial));
        Fncts::MyDialogLoad(item, Localisation::Txt_SelectFichier(), FileTypes::MonApp());
        Fncts::MyDialogSave(item, Localisation::Txt_SelectDossSauv(), FileTypes::MonApp(), "Tessarix.tessarin");
        QCOMPARE(tp.dialogs->shown.size(), size_t(2));
        // Both requests are read after the second call, so no reference is held while the list of
        // shown dialogs grows.
        const FileDialogRequest &open = tp.dialogs->shown.at(0).file;
        const FileDialogRequest &save = tp.dialogs->shown.at(1).file;
        // cleanPath drops a trailing or doubled separator, so the rows compare places and not
        // spellings.
        QCOMPARE(QDir::cleanPath(open.folder), root.filePath(folder));
        QCOMPARE(QDir::cleanPath(save.folder), root.filePath(folder));
        QCOMPARE(save.suggestedName, suggested);
        QCOMPARE(open.title, QString("Sélectionner le fichier à charger :"));
        QCOMPARE(save.title, QString("Sélectionner le dossier de sauvegarde :"));
        for (const FileDialogRequest *r : {&open, &save}) {
            // Named as the installed saved-game type names it on the desktop.
            QCOMPARE(r->filterName, QString("Partie de Tessarin"));
            QCOMPARE(r->extension, QString(".tessarin"));
        }
    }

    // A minimal desktop's home has no Documents folder, though the desktop still names one there:
    // the save dialog starts in the home folder, where its suggested name can be saved.
    void aHomeWithoutDocumentsFolderSavesInTheHome() {
        TestPlatform tp;
        QTemporaryDir home;
        // Environment variables belong to the whole process, so the old values are kept and put
        // back for the tests that follow.
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // On Linux desktops the configuration folder may hold a user-dirs.dirs file that names
        // Documents elsewhere. Pointing it into the new, empty home keeps the settings of the
        // machine out of the result.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        // The real desktop is created and asked while the changed variables are in force; only its
        // two answers are carried over to the fake.
        const QtDesktop real;
        tp.desktop->docsFolder = real.documentsFolder();
        tp.desktop->homeDir = real.homeFolder();
        // The variables are restored before the first check, because a failing check returns at
        // once and would leave them changed.
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(tp.desktop->homeDir, home.path());
        // This is the case the test is about: a Documents folder that has a name but does not
        // exist. Without it the fallback to the home folder would not be exercised.
        QVERIFY(!tp.desktop->docsFolder.isEmpty() && !QFileInfo::exists(tp.desktop->docsFolder));

        Fncts::MyDialogSave(nullptr, Localisation::Txt_SelectDossSauv(), FileTypes::MonApp(), "Tessarix.tessarin");
        QCOMPARE(tp.dialogs->shown.at(0).file.folder, home.path());
        QCOMPARE(tp.dialogs->shown.at(0).file.suggestedName, QString("Tessarix.tessarin"));
    }

    // A cancelled dialog gives a null item; a choice gives an item for the chosen path. The path
    // needs no file behind it, as this test creates none.
    void aCancelledFileDialogGivesNothingAndAChoiceAFreshItem() {
        TestPlatform tp;
        const QString chosen = QDir(tp.tempDir()).filePath("Parties/a.tessarin");
        // The answers are in the order of the four calls: load cancelled, load chosen, save
        // cancelled, save chosen. An empty text stands for cancelling.
        tp.dialogs->fileAnswers = {QString(), chosen, QString(), chosen};
        QVERIFY(!Fncts::MyDialogLoad(nullptr, "t", FileTypes::MonApp()));
        const FolderItemRef loaded = Fncts::MyDialogLoad(nullptr, "t", FileTypes::MonApp());
        QVERIFY(!Fncts::MyDialogSave(nullptr, "t", FileTypes::MonApp(), "Tessarix.tessarin"));
        const FolderItemRef saved = Fncts::MyDialogSave(nullptr, "t", FileTypes::MonApp(), "Tessarix.tessarin");
        QVERIFY(loaded && saved);
        QCOMPARE(loaded->path(), chosen);
        QCOMPARE(saved->path(), chosen);
        // The references are compared, not the paths: two choices of the same file must give two
        // separate items.
        QVERIFY(loaded != saved);
    }

    // The Qt dialog service itself: Escape and the close box press the button they were given.
    void escapeAndTheCloseBoxAnswerAsTheNamedButton_data() {
        QTest::addColumn<int>("escapeAnswer");
        QTest::addColumn<bool>("useCloseBox");
        QTest::addColumn<int>("result");
        QTest::newRow("Escape presses the cancel button") << 2 << false << 2;
        QTest::newRow("Escape presses the action button") << 1 << false << 1;
        // With 0 the box must still close and answer 0. A QMessageBox that finds no escape button
        // among several ignores Escape and the close box, so this case cannot be left to its
        // defaults.
        QTest::newRow("Escape without a named button answers 0") << 0 << false << 0;
        QTest::newRow("the close box presses the cancel button") << 2 << true << 2;
        QTest::newRow("the close box without a named button answers 0") << 0 << true << 0;
    }
    // Both ways of leaving the box must give the number in escapeAnswer, whichever buttons are
    // present. The message also carries a carriage return, to check that it is shown as a line
    // feed.
    void escapeAndTheCloseBoxAnswerAsTheNamedButton() {
        QFETCH(int, escapeAnswer);
        QFETCH(bool, useCloseBox);
        QFETCH(int, result);
        QtDialogService service;
        DialogRequest r;
        r.message = "Une partie est en cours,\rsouhaitez-vous l'enregistrer ?";
        r.action = "Enregistrer";
        r.cancel = "Annuler";
        r.alternate = "Ne pas enregistrer";
        r.escapeAnswer = escapeAnswer;
        QString shownText;
        // dialogBox blocks until the box is closed, so the callback is armed first; it runs once
        // the box's own event loop is turning, when the box is the active modal widget.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            shownText = box->text();
            if (useCloseBox) {
                box->close();
            } else {
                // The key is sent straight to the box, so the result does not depend on which
                // window has the keyboard focus.
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &esc);
            }
        });
        QCOMPARE(service.dialogBox(r), result);
        QCOMPARE(shownText, QString("Une partie est en cours,\nsouhaitez-vous l'enregistrer ?"));
    }

    // Every box and file dialog opens centred over the main window, even while a floating tool
    // window of the program is the active one.
    void boxesAndFileDialogsOpenCentredOverTheMainWindow_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("the dialog box") << "box";
        QTest::newRow("the plain message box") << "message";
        QTest::newRow("the open dialog") << "open";
        QTest::newRow("the save dialog") << "save";
    }
    // The tool window is made active on purpose: a dialog that took the active window as its
    // parent would open in the corner of the screen.
    void boxesAndFileDialogsOpenCentredOverTheMainWindow() {
        QFETCH(QString, kind);
        QMainWindow main;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        main.setGeometry(QRect(0, 0, 266, 475));
        // Puts the middle of the window on the middle of the screen. On a screen of 1920 x 1080 at
        // the origin, the centre is (959, 539) and the window's own centre (132, 237), so it moves
        // to (827, 302).
        main.move(screen.center() - main.rect().center());
        main.show();
        QWidget tool(nullptr, Qt::Tool);
        // Sits in the bottom right corner, 9 pixels short of the right edge (220 - 211) and 3
        // short of the bottom (80 - 77), well away from the middle of the main window.
        tool.setGeometry(screen.right() - 220, screen.bottom() - 80, 212, 78);
        tool.show();
        QApplication::setActiveWindow(&tool);
        // Confirms the starting condition; were the tool not active, the test would pass without
        // proving anything about it.
        QVERIFY(QApplication::activeWindow() == &tool);

        QWidget *parent = nullptr;
        QPoint centre;
        // Works on a plain QWidget because the dialog may be a message box or a file dialog;
        // closing it is what lets the blocking call return.
        QTimer::singleShot(0, this, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            parent = dialog->parentWidget();
            centre = dialog->geometry().center();
            dialog->close();
        });
        QtDialogService service;
        DialogRequest request;
        request.message = "Il y a eu une erreur pendant la lecture du fichier.";
        request.action = "Ok";
        FileDialogRequest file;
        file.title = "Sélectionner le fichier :";
        file.folder = QDir::tempPath();
        if (kind == "box")
            service.dialogBox(request);
        else if (kind == "message")
            service.messageBox(request.message);
        else if (kind == "open")
            service.openFile(file);
        else
            service.saveFile(file);
        // The main window stands in the middle of the screen, so the position alone could not tell
        // it from the screen. The parent settles which one the dialog was opened for.
        QVERIFY(parent == &main);
        // Allows for rounding in the integer centres: one pixel off both ways adds up to 2 and
        // passes, while (2, 1) adds up to 3 and fails.
        QVERIFY2((centre - main.geometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("centred at %1,%2").arg(centre.x()).arg(centre.y())));
    }

    // A downloaded text (the update check's notes) is shown as written, never as rich text, and the
    // player can select it to copy it (an address that could not be opened).
    void theDialogBoxShowsItsTextsAsPlainTextToSelect() {
        QtDialogService service;
        DialogRequest r;
        r.message = "<b>Une nouvelle</b> mise à jour";
        r.explanation = "v.1.6.0\r<a href=\"https://ailleurs.example/\">Cliquez</a> <img src=x>";
        r.action = "Site Web";
        QStringList texts;
        // allPlain starts false and is set true only inside the callback, so a callback that never
        // ran cannot pass for success.
        bool allPlain = false, allSelectable = true;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            allPlain = true;
            for (QLabel *label : box->findChildren<QLabel *>()) {
                // A QMessageBox may also hold labels without text, such as the one for its icon;
                // they say nothing about how texts are shown.
                if (label->text().isEmpty())
                    continue;
                texts << label->text();
                allPlain = allPlain && label->textFormat() == Qt::PlainText;
                // The flags must be exactly this one: a label that also let links be clicked would
                // fail.
                allSelectable = allSelectable && label->textInteractionFlags() == Qt::TextSelectableByMouse;
            }
            box->close();
        });
        service.dialogBox(r);
        QVERIFY(allPlain);
        QVERIFY(allSelectable);
        // One label for the message and one for the explanation; both must appear with their tags
        // as typed.
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts.contains("<b>Une nouvelle</b> mise à jour"));
        QVERIFY(texts.contains("v.1.6.0\n<a href=\"https://ailleurs.example/\">Cliquez</a> <img src=x>"));
    }

    // As many release notes as the update check takes in (64 KiB) keep the box within the screen and
    // are all there, in a text that scrolls; a few notes stay in the box's own label.
    void aLongExplanationKeepsTheBoxWithinTheScreen_data() {
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("a few notes stay in the label") << "v.1.6.0\r\u2022 un\r\u2022 deux" << false;
        QString lines = "v.1.6.0";
        // The size is counted in UTF-8 bytes, where a bullet takes three and "é" two, not in
        // characters. The loop stops at the first whole line that reaches 65536 bytes.
        for (int i = 1; lines.toUtf8().size() < 64 * 1024; ++i)
            lines += QStringLiteral("\r\u2022 Correction numéro %1 : les pions glissent mieux.").arg(i);
        QTest::newRow("64 KiB of notes, one a line, scroll") << lines << true;
        // The opposite shape: 65536 letters without a place to wrap, 65544 characters with the
        // heading, which strains the width where the other row strains the height.
        QTest::newRow("64 KiB on one line without a space scroll") << "v.1.6.0\r" + QString(64 * 1024, u'x') << true;
    }
    // Looks for the explanation in both places it can be, a visible text editor or a visible
    // label, and measures the box while it is on screen.
    void aLongExplanationKeepsTheBoxWithinTheScreen() {
        QFETCH(QString, explanation);
        QFETCH(bool, scrolls);
        QtDialogService service;
        DialogRequest r;
        r.message = "Une nouvelle mise à jour est disponible.";
        r.explanation = explanation;
        r.action = "Site Web";
        r.cancel = "Fermer";
        r.alternate = "Historique";
        QSize boxSize, available;
        QString scrolled, labelled;
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // The frame is counted in, and the screen is taken without its panels, so the title
            // bar and the buttons stay within reach.
            boxSize = box->frameGeometry().size();
            available = box->screen()->availableGeometry().size();
            // A hidden editor counts as no editor, so the short explanation may not be sitting in
            // one that the player cannot see.
            if (auto *text = box->findChild<QPlainTextEdit *>())
                scrolled = text->isVisible() ? text->toPlainText() : QString();
            for (QLabel *label : box->findChildren<QLabel *>())
                if (label->isVisible() && label->text().startsWith("v.1.6.0"))
                    labelled = label->text();
            box->close();
        });
        service.dialogBox(r);
        QVERIFY2(boxSize.width() <= available.width() && boxSize.height() <= available.height(),
                 qPrintable(QStringLiteral("a box of %1 x %2 on a screen of %3 x %4")
                                .arg(boxSize.width())
                                .arg(boxSize.height())
                                .arg(available.width())
                                .arg(available.height())));
        // The texts are shown with line feeds, so the expected text is converted the same way
        // before comparing it in full.
        QString whole = explanation;
        whole.replace(u'\r', u'\n');
        // Exactly one of the two places must hold the whole text and the other must stay empty.
        // This also fails if the callback never ran, since both would be empty.
        QCOMPARE(scrolled, scrolls ? whole : QString());
        QCOMPARE(labelled, scrolls ? QString() : whole);
    }
};

// QTEST_MAIN provides the application object that the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAppDialogs)
#include "test_app_dialogs.moc"
