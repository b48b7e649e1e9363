// The modal dialogs' frame (placement over the main window, blocking labels, the close discipline)
// and the two dialogs on it: the new-game dialog and the preferences window.
#include "support/GameFixture.h"

#include "app/Localisation.h"
#include "app/Resources.h"
#include "windows/WinNouvPart.h"
#include "windows/WinPrefs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

// A dialog as its command opens it, kept open for the test (the fake's player would close it).
template <typename Dialog> Dialog &opened() {
    // The dialog type hands out its own current instance, so the reference is only good until that
    // dialog closes and its deferred deletion is processed. Tests that check this either hold a
    // QPointer or open a second dialog afterwards.
    Dialog &d = Dialog::instance();
    d.show();
    return d;
}

// Gives the selected rows in the order holes, colours, level. A menu with no selection reports -1,
// which is how the tests recognise an option that matches none of the rows.
QList<int> rows(const WinNouvPart &d) {
    return {d.PopupTypPlateau()->currentIndex(), d.PopupNbCouleurs()->currentIndex(), d.PopupNiveau()->currentIndex()};
}

} // namespace

// Qt Test calls each private slot as a test and takes the slot of the same name ending in _data as
// its table of rows. Each test that opens a dialog first builds its own GameFixture, then sets the
// options or settings, and only then opens the dialog, because the dialog reads those values as it
// opens.
class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // ---- The frame

    void dialogsOpenCentredOverTheMainWindow_data() {
        // The expected x is the main window's left plus half the difference in widths, and y is
        // its top plus 30. For the first row, 100 + (266 - 260) / 2 = 103 and 50 + 30 = 80.
        QTest::addColumn<QRect>("main");
        QTest::addColumn<int>("dialogWidth");
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("the new-game dialog over the main window")
            << QRect(100, 50, 266, 456) << 260 << 1920 << QPoint(103, 80);
        // A dialog wider than the main window overhangs it on both sides: 100 + (266 - 400) / 2 =
        // 33.
        QTest::newRow("the preferences window over it") << QRect(100, 50, 266, 456) << 400 << 1920 << QPoint(33, 80);
        // The difference is 7 here, and half of it counts as 3, so x is 103 just as with a width
        // of 266.
        QTest::newRow("a half pixel is truncated") << QRect(100, 50, 267, 456) << 260 << 1920 << QPoint(103, 80);
        // Centring alone would give 20 - 67 = -47, so x is raised to 0.
        QTest::newRow("kept off the left edge") << QRect(20, 50, 266, 456) << 400 << 1920 << QPoint(0, 80);
        // Centring gives 1700 - 67 = 1633, but the last x that keeps the whole dialog on the
        // screen is 1920 - 400 = 1520.
        QTest::newRow("kept off the right edge") << QRect(1700, 50, 266, 456) << 400 << 1920 << QPoint(1520, 80);
        // The two limits contradict each other here: the left one asks for 0, the right one for
        // 380 - 400 = -20. The expected -20 fixes the right limit as the one that wins, so
        // swapping the order of the two clamps would fail this row.
        QTest::newRow("a screen narrower than the dialog") << QRect(0, 10, 266, 456) << 400 << 380 << QPoint(-20, 40);
        // Only x is clamped: y stays at -200 + 30 = -170, above the screen.
        QTest::newRow("the top is not limited") << QRect(500, -200, 266, 456) << 260 << 1920 << QPoint(503, -170);
    }
    void dialogsOpenCentredOverTheMainWindow() {
        QFETCH(QRect, main);
        QFETCH(int, dialogWidth);
        QFETCH(int, screenWidth);
        QFETCH(QPoint, expected);
        QCOMPARE(WindowFrame::placeOverMain(main, dialogWidth, screenWidth), expected);
    }

    void aDialogOpensOverTheMainWindowWithItsDesign() {
        GameFixture f;
        // The position is worked out from the main window at opening, so its geometry has to be
        // set before either dialog is shown. The figures are those of the first two placement
        // rows.
        f.w().setGeometry(QRect(100, 50, 266, 456));
        WinNouvPart &d = opened<WinNouvPart>();
        QCOMPARE(d.geometry(), QRect(103, 80, 260, 156));
        QCOMPARE(d.windowTitle(), Localisation::Btn_NouvPart());
        QVERIFY(!(d.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(d.BoutonOui()->font().pixelSize(), 12);
        QCOMPARE(d.BoutonNon()->font().pixelSize(), 12);
        WinPrefs &p = opened<WinPrefs>();
        QCOMPARE(p.geometry(), QRect(33, 80, 400, 131));
        QCOMPARE(p.windowTitle(), Localisation::WinPref_Title());
        QVERIFY(!(p.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)));
        // The slider opens 2 pixels below its designed place, once; nothing else moves.
        QCOMPARE(p.SliderVol()->geometry(), QRect(110, 16, 106, 23));
        QCOMPARE(p.CheckBoxAutoUpdt()->geometry(), QRect(20, 46, 360, 20));
        QCOMPARE(p.PushButtOk()->font().pixelSize(), 12);
    }

    void eachDialogCarriesTwoHiddenBlockingLabels() {
        GameFixture f;
        for (ModalDialog *d : std::initializer_list<ModalDialog *>{&opened<WinNouvPart>(), &opened<WinPrefs>()}) {
            QLabel *first = d->LabBlockUI(0);
            QLabel *second = d->LabBlockUI(1);
            // The accessor yields null for an index past the two labels, and the test relies on
            // that to show there is no third.
            QVERIFY(first && second && !d->LabBlockUI(2));
            QCOMPARE(second->objectName(), QStringLiteral("LabBlockUI1"));
            for (QLabel *l : {first, second}) {
                QCOMPARE(l->text(), QStringLiteral(" "));
                QCOMPARE(l->geometry(), QRect(0, 0, 16, 16));
                QVERIFY(l->isHidden());
                QCOMPARE(l->parentWidget(), d);
            }
            // Were a label shown, a press on it would beep and go no further.
            const int beeps = f.tp.sound->beeps;
            // False means the press is not passed on. The handler is called directly because the
            // labels are hidden and cannot receive a real click.
            QVERIFY(!d->LabBlockUI_MouseDown(first, 1, 1));
            QCOMPARE(f.tp.sound->beeps, beeps + 1);
        }
        QVERIFY(f.tp.dialogs->shown.empty());
    }

    void aGrownLabelSetIsReported() {
        GameFixture f;
        f.tp.dialogs->allowUnexpected = true;
        WinPrefs &p = opened<WinPrefs>();
        // Index 2 is already occupied, which the function must report instead of replacing the
        // label or appending a fourth. The extra label has the dialog as parent and is deleted
        // with it.
        QList<QLabel *> set{p.LabBlockUI(0), p.LabBlockUI(1), new QLabel(&p)};
        WindowFrame::openBlockingLabel(&p, set, set.at(1));
        QCOMPARE(f.tp.dialogs->messages(),
                 QStringList{"Error !\nPlease contact the authors.\nLabBlockUI, LabBlockUI(2) is not Nil"});
        QCOMPARE(set.size(), 3);
        // An element 0 that sits inside another control is reported, and the clone is made all the same.
        auto *inner = new QWidget(&p);
        // This label's parent is the inner widget and not the dialog itself, which triggers the
        // second report. Unlike the first case, the set still grows, from 1 to 2.
        QList<QLabel *> other{new QLabel(inner)};
        WindowFrame::openBlockingLabel(&p, other, other.at(0));
        QCOMPARE(f.tp.dialogs->messages().last(),
                 QStringLiteral("Error !\nPlease contact the authors.\nLabBlockUI, LabBlockUI(0).Parent is not Nil"));
        QCOMPARE(other.size(), 2);
    }

    // Only the dialog's own buttons close it; the idle flag comes back as it was.
    void onlyTheDialogsOwnButtonsCloseIt_data() {
        QTest::addColumn<bool>("idleBefore");
        QTest::newRow("opened while idle") << true;
        QTest::newRow("opened while busy") << false;
    }
    void onlyTheDialogsOwnButtonsCloseIt() {
        QFETCH(bool, idleBefore);
        GameFixture f;
        // The flag is true when the game is idle. Opening a dialog clears it and closing must put
        // back the earlier value, not simply true; the busy row tells the two apart.
        Fncts::DrapMenu = idleBefore;
        WinNouvPart &d = opened<WinNouvPart>();
        QVERIFY(!Fncts::DrapMenu);
        // The dialog is destroyed later in the test, when the plain reference would dangle. The
        // QPointer turns null at that moment and can still be read.
        const QPointer<WinNouvPart> alive(&d);

        // The platform's close, the application quitting, any other request: a beep, refused.
        QVERIFY(!d.close());
        // Here true means the close is refused, the reverse of QWidget::close(), which returns
        // false in that case. Each of the two refused requests beeps once, hence 2.
        QVERIFY(d.Event_CancelClose(true));
        QCOMPARE(f.tp.sound->beeps, 2);
        QVERIFY(d.isVisible());
        QVERIFY(!Fncts::DrapMenu);
        // Closing empties the menus, so three levels still present show that a refused request did
        // none of the closing work.
        QCOMPARE(d.PopupNiveau()->count(), 3);

        d.BoutonNon()->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(Fncts::DrapMenu, idleBefore);
        // The dialog stops being the current instance as soon as it closes, before the object
        // itself is deleted, so that a new one can be opened straight away.
        QVERIFY(!WinNouvPart::existing());
        // Deferred deletions normally wait for the event loop, which does not run inside a test
        // body, so they are flushed by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }

    void theClosingButtonEmptiesThePopupMenus() {
        GameFixture f;
        WinNouvPart &d = opened<WinNouvPart>();
        // The menu is still valid after the click because the dialog is only deleted once deferred
        // deletions are processed, and this test does not process them before reading the count.
        QComboBox *levels = d.PopupNiveau();
        d.BoutonOui()->click();
        QCOMPARE(levels->count(), 0);
    }

    void aDialogOpenedAgainIsANewOne() {
        GameFixture f;
        f.newGame({.holes = 6, .colours = 10, .level = Game::Expert});
        WinNouvPart &first = opened<WinNouvPart>();
        // Moves the holes row away from the current option and then cancels. If the old dialog
        // were reused, the second opening would show row 0 instead of 1.
        first.PopupTypPlateau()->setCurrentIndex(0);
        first.BoutonNon()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WinNouvPart &second = opened<WinNouvPart>();
        QCOMPARE(rows(second), (QList<int>{1, 2, 2}));
        // Three again, neither 0 from the emptied menus nor 6 from filling them twice.
        QCOMPARE(second.PopupNiveau()->count(), 3);
        second.BoutonNon()->click();
    }

    // ---- The new-game dialog

    void theNewGameDialogOpensOnTheCurrentOptions_data() {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<int>("beeps");
        QTest::newRow("6 holes, 10 colours, Expert") << 6 << 10 << 2 << QList<int>{1, 2, 2} << 0;
        QTest::newRow("4 holes, 6 colours, Débutant") << 4 << 6 << 0 << QList<int>{0, 0, 0} << 0;
        // An option missing from its table leaves its menu without a selection and costs one beep,
        // so the expected beeps equal the number of -1 entries: one here, three in the next row.
        QTest::newRow("7 colours shows no row") << 4 << 7 << 1 << QList<int>{0, -1, 1} << 1;
        QTest::newRow("all three outside their tables") << 5 << 7 << 3 << QList<int>{-1, -1, -1} << 3;
        QTest::newRow("a negative level") << 6 << 12 << -1 << QList<int>{1, 3, -1} << 1;
    }
    void theNewGameDialogOpensOnTheCurrentOptions() {
        QFETCH(int, holes);
        QFETCH(int, colours);
        QFETCH(int, level);
        QFETCH(QList<int>, expected);
        QFETCH(int, beeps);
        GameFixture f;
        // The fields are written directly because several rows hold combinations outside the
        // dialog's tables, and the counter is cleared afterwards so that only beeps from the
        // opening are counted.
        f.w().NbTrous = qint16(holes);
        f.w().NbCouleurs = qint16(colours);
        f.w().NoNiveau = qint16(level);
        f.tp.sound->clear();
        WinNouvPart &d = opened<WinNouvPart>();
        QCOMPARE(rows(d), expected);
        QCOMPARE(f.tp.sound->beeps, beeps);
        QCOMPARE(d.PopupTypPlateau()->itemText(1), QStringLiteral("6 trous"));
        QCOMPARE(d.PopupNbCouleurs()->count(), 4);
        QCOMPARE(d.StaticText2()->text(), Localisation::PopupMenu_NbCouleurs());
        // Nothing is written at opening.
        QCOMPARE(f.w().NbCouleurs, qint16(colours));
        d.BoutonNon()->click();
    }

    void nouvellePartieWritesTheChoicesAndAnswersYes() {
        GameFixture f;
        f.newGame({.holes = 4, .colours = 6, .level = Game::Debutant});
        // Starts as the opposite of the expected answer, so the final check can only pass if the
        // button wrote it.
        f.w().ReponseAlerte = false;
        WinNouvPart &d = opened<WinNouvPart>();
        d.PopupTypPlateau()->setCurrentIndex(1);
        d.PopupNbCouleurs()->setCurrentIndex(3);
        d.PopupNiveau()->setCurrentIndex(1);
        d.BoutonOui()->click();
        QCOMPARE(f.w().NbTrous, qint16(6));
        QCOMPARE(f.w().NbCouleurs, qint16(12));
        QCOMPARE(f.w().NoNiveau, Game::Normal);
        QVERIFY(f.w().ReponseAlerte);
    }

    void anOptionLeftWithoutARowKeepsItsValue() {
        GameFixture f;
        f.newGame({.holes = 4, .colours = 6, .level = Game::Debutant});
        f.w().NbCouleurs = 7;
        f.tp.sound->clear();
        WinNouvPart &d = opened<WinNouvPart>();
        QCOMPARE(f.tp.sound->beeps, 1);
        d.PopupTypPlateau()->setCurrentIndex(1);
        d.BoutonOui()->click();
        // One beep came from opening and a second from confirming with no colour row selected. The
        // missing row does not stop the confirmation: colours stay at 7 while holes go from 4 to 6
        // and the answer is still yes.
        QCOMPARE(f.tp.sound->beeps, 2);
        QCOMPARE(f.w().NbCouleurs, qint16(7));
        QCOMPARE(f.w().NbTrous, qint16(6));
        QVERIFY(f.w().ReponseAlerte);
    }

    void annulerWritesNothing() {
        GameFixture f;
        f.newGame({.holes = 4, .colours = 6, .level = Game::Debutant});
        f.w().ReponseAlerte = true;
        WinNouvPart &d = opened<WinNouvPart>();
        d.PopupTypPlateau()->setCurrentIndex(1);
        d.PopupNiveau()->setCurrentIndex(2);
        d.BoutonNon()->click();
        QCOMPARE(f.w().NbTrous, qint16(4));
        QCOMPARE(f.w().NoNiveau, Game::Debutant);
        QVERIFY(!f.w().ReponseAlerte);
    }

    void returnAndEscapePressTheButtons_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Return presses Nouvelle partie") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter presses Nouvelle partie") << int(Qt::Key_Enter) << true;
        QTest::newRow("Escape presses Annuler") << int(Qt::Key_Escape) << false;
    }
    void returnAndEscapePressTheButtons() {
        QFETCH(int, key);
        QFETCH(bool, answer);
        GameFixture f;
        f.newGame({.holes = 4});
        // Preset to the opposite answer so that the key press has to change it.
        f.w().ReponseAlerte = !answer;
        WinNouvPart &d = opened<WinNouvPart>();
        d.PopupTypPlateau()->setCurrentIndex(1);
        d.activateWindow();
        // The key is sent to the dialog and not to a button, so the dialog must route it to the
        // right one. The absence of beeps below shows that Escape goes through Annuler and not
        // through a refused close.
        QTest::keyClick(&d, Qt::Key(key));
        QVERIFY(!d.isVisible());
        QCOMPARE(f.w().ReponseAlerte, answer);
        QCOMPARE(f.w().NbTrous, qint16(answer ? 6 : 4));
        QCOMPARE(f.tp.sound->beeps, 0);
    }

    // ---- The preferences window

    void thePreferencesOpenOnTheSettings_data() {
        QTest::addColumn<int>("volume");
        QTest::addColumn<bool>("automatic");
        QTest::newRow("80, no automatic check") << 80 << false;
        QTest::newRow("0, automatic check") << 0 << true;
    }
    void thePreferencesOpenOnTheSettings() {
        QFETCH(int, volume);
        QFETCH(bool, automatic);
        GameFixture f;
        App::instance().VolSon = qint16(volume);
        App::instance().AutoCheckUpdt = automatic;
        WinPrefs &p = opened<WinPrefs>();
        QCOMPARE(p.SliderVol()->value(), volume);
        QCOMPARE(p.CheckBoxAutoUpdt()->isChecked(), automatic);
        QCOMPARE(p.SliderVol()->singleStep(), 1);
        QCOMPARE(p.SliderVol()->pageStep(), 20);
        QCOMPARE(p.SliderVol()->maximum(), 100);
        p.PushButtAnnuler()->click();
    }

    void okStoresAndAppliesTheVolumeAnnulerStoresNothing_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Ok") << true;
        QTest::newRow("Annuler") << false;
    }
    void okStoresAndAppliesTheVolumeAnnulerStoresNothing() {
        QFETCH(bool, ok);
        GameFixture f;
        App &app = App::instance();
        app.VolSon = 80;
        app.AutoCheckUpdt = false;
        // Puts the stored 80 on the sounds themselves, giving the later checks of their volume a
        // known starting point.
        app.DefVolSon();
        WinPrefs &p = opened<WinPrefs>();
        p.SliderVol()->setValue(35);
        p.CheckBoxAutoUpdt()->setChecked(true);
        // Nothing happens while the player adjusts.
        QCOMPARE(Resources::Glass()->volume(), 80);
        (ok ? p.PushButtOk() : p.PushButtAnnuler())->click();
        QVERIFY(!p.isVisible());
        // Ok must change both the setting and the volume of the loaded sounds, while Annuler
        // leaves both at 80. The check box was ticked from false, so its stored value simply
        // equals the button pressed.
        QCOMPARE(app.VolSon, qint16(ok ? 35 : 80));
        QCOMPARE(app.AutoCheckUpdt, ok);
        QCOMPARE(Resources::Glass()->volume(), ok ? 35 : 80);
        QCOMPARE(Resources::Zoum()->volume(), ok ? 35 : 80);
        QVERIFY(Fncts::DrapMenu);
    }

    void thePreferencesOpenedAgainShowWhatWasStored() {
        GameFixture f;
        App::instance().VolSon = 80;
        WinPrefs &first = opened<WinPrefs>();
        first.SliderVol()->setValue(55);
        first.PushButtOk()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WinPrefs &second = opened<WinPrefs>();
        QCOMPARE(second.SliderVol()->value(), 55);
        // The 2-pixel shift is applied afresh to each new window: 16 again, where a shift that
        // accumulated would give 18.
        QCOMPARE(second.SliderVol()->y(), 16);
        second.PushButtAnnuler()->click();
    }

    void thePreferencesKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("stored");
        QTest::newRow("Return presses Ok") << int(Qt::Key_Return) << 20;
        QTest::newRow("Escape presses Annuler") << int(Qt::Key_Escape) << 80;
    }
    void thePreferencesKeys() {
        QFETCH(int, key);
        QFETCH(int, stored);
        GameFixture f;
        App::instance().VolSon = 80;
        WinPrefs &p = opened<WinPrefs>();
        // Moves the slider away from the stored 80 so that the two keys give different results:
        // Return stores 20, Escape leaves 80.
        p.SliderVol()->setValue(20);
        p.activateWindow();
        QTest::keyClick(&p, Qt::Key(key));
        QVERIFY(!p.isVisible());
        QCOMPARE(App::instance().VolSon, qint16(stored));
    }
};

// Supplies a main() with the application object that widgets need. The moc file is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
