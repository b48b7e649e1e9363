// The Options menu ticks follow the game options, damaged options are repaired with their
// boxes in order, and the board finish follows the skin.
#include "support/GameFixture.h"

#include "app/Resources.h"
#include "windows/wControle.h"

#include <QAction>
#include <QFileInfo>

namespace {

// Which members of an indexed family are ticked.
QList<int> ticked(QAction *(WinMain::*item)(qint64) const, int count) {
    // Reads the items of WinMain::instance(), not of a window handed in. An item that is null
    // counts as not ticked. Comparing the result with a list of one index therefore proves two
    // things: that item is ticked and no other among the first count is.
    QList<int> out;
    for (int i = 0; i < count; ++i) {
        QAction *a = (WinMain::instance().*item)(i);
        if (a && a->isChecked())
            out << i;
    }
    return out;
}

const QString head = QStringLiteral("Error ! Please contact the authors.\n");

} // namespace

// The tests write the option fields of WinMain directly, call MajMenuOptions or ChargerSkin, then
// read back the ticks, the recorded boxes and the fields themselves. Each test makes its own
// GameFixture before it touches the window.
class TestSetupOptions : public QObject {
    Q_OBJECT
private slots:
    // The last two columns are positions in the menu. Holes 4 and 6 sit at 0 and 1, and colours at
    // (colours - 6) / 2. Level, skin and pawn set need no such column, as their value is already
    // their position.
    void ticksFollowTheOptions_data() {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("sfx");
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("pawn");
        QTest::addColumn<int>("holesItem");
        QTest::addColumn<int>("coloursItem");
        QTest::newRow("4 holes, 6 colours, Débutant, sound on, first skin and pawn set")
            << 4 << 6 << 0 << true << 0 << 0 << 0 << 0;
        // Here 6 holes give position 1, and 10 colours give (10 - 6) / 2 = 2.
        QTest::newRow("6 holes, 10 colours, Expert, sound off, Radial, Pions 4")
            << 6 << 10 << 2 << false << 4 << 3 << 1 << 2;
        QTest::newRow("6 holes, 12 colours, Normal, Recyclé, Pions 2") << 6 << 12 << 1 << true << 5 << 1 << 1 << 3;
        QTest::newRow("4 holes, 8 colours, Chêne, Pions 3") << 4 << 8 << 1 << false << 1 << 2 << 0 << 1;
    }
    void ticksFollowTheOptions() {
        QFETCH(int, holes);
        QFETCH(int, colours);
        QFETCH(int, level);
        QFETCH(bool, sfx);
        QFETCH(int, skin);
        QFETCH(int, pawn);
        QFETCH(int, holesItem);
        QFETCH(int, coloursItem);
        GameFixture f;
        WinMain &w = f.w();
        // Every item ticked beforehand: the routine must untick what does not match.
        for (int i = 0; i < 6; ++i)
            for (QAction *a :
                 {w.OptionsPlateau(i), w.OptionsNbC(i), w.OptionsNiveau(i), w.OptionsSkin(i), w.OptionsPawn(i)})
                if (a)
                    a->setChecked(true);
        w.NbTrous = qint16(holes);
        w.NbCouleurs = qint16(colours);
        w.NoNiveau = qint16(level);
        w.Sfx = sfx;
        w.NoSkin = qint16(skin);
        w.NoTypPawn = qint16(pawn);
        w.MajMenuOptions();
        QCOMPARE(ticked(&WinMain::OptionsPlateau, 2), QList<int>{holesItem});
        QCOMPARE(ticked(&WinMain::OptionsNbC, 4), QList<int>{coloursItem});
        QCOMPARE(ticked(&WinMain::OptionsNiveau, 3), QList<int>{level});
        QCOMPARE(ticked(&WinMain::OptionsSkin, 6), QList<int>{skin});
        QCOMPARE(ticked(&WinMain::OptionsPawn, 4), QList<int>{pawn});
        QCOMPARE(w.OptionsSfx()->isChecked(), sfx);
        // Options within their ranges must go through without a box.
        QVERIFY(f.tp.dialogs->shown.empty());
    }

    // The fallbacks are 4 holes, 6 colours, level 0 and pawn set 1. The pawn set is the odd one
    // out: it falls back to its second value and is repaired silently, hence the empty lists of
    // boxes.
    void damagedOptionsAreRepaired_data() {
        QTest::addColumn<int>("holes");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("pawn");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("5 holes become 4") << 5 << 8 << 1 << 0 << QStringList{head + "MajMenuOptions, NbTrous = 5"};
        QTest::newRow("7 colours become 6") << 6 << 7 << 1 << 0 << QStringList{head + "MajMenuOptions, NbCouleurs = 7"};
        QTest::newRow("level -1 becomes Débutant")
            << 6 << 8 << -1 << 0 << QStringList{head + "MajMenuOptions, NoNiveau = -1"};
        QTest::newRow("level 3 becomes Débutant")
            << 6 << 8 << 3 << 0 << QStringList{head + "MajMenuOptions, NoNiveau = 3"};
        QTest::newRow("pawn set 4 becomes the second set without a box") << 6 << 8 << 1 << 4 << QStringList{};
        QTest::newRow("pawn set -1 becomes the second set without a box") << 6 << 8 << 1 << -1 << QStringList{};
        // With every option wrong at once, the list of boxes shows that one repair does not stop
        // those after it.
        QTest::newRow("all wrong: boxes in the order board, colours, level, none for the pawn set")
            << 0 << 13 << 9 << -3
            << QStringList{head + "MajMenuOptions, NbTrous = 0", head + "MajMenuOptions, NbCouleurs = 13",
                           head + "MajMenuOptions, NoNiveau = 9"};
    }
    void damagedOptionsAreRepaired() {
        QFETCH(int, holes);
        QFETCH(int, colours);
        QFETCH(int, level);
        QFETCH(int, pawn);
        QFETCH(QStringList, boxes);
        GameFixture f;
        // The game is dealt with sound options first, so the damage below is all that
        // MajMenuOptions finds wrong.
        f.newGame();
        f.tp.dialogs->allowUnexpected = true;
        WinMain &w = f.w();
        w.NbTrous = qint16(holes);
        w.NbCouleurs = qint16(colours);
        w.NoNiveau = qint16(level);
        w.NoTypPawn = qint16(pawn);
        w.MajMenuOptions();
        // Compares whole lists, so the wording, the number and the order of the boxes all count.
        QCOMPARE(f.tp.dialogs->messages(), boxes);
        // These boxes come without a beep, unlike the one ChargerSkin shows for an unknown skin.
        QCOMPARE(f.tp.sound->beeps, 0);
        const bool holesOk = holes == 4 || holes == 6;
        const bool coloursOk = colours == 6 || colours == 8 || colours == 10 || colours == 12;
        // A valid value must come through untouched and only a wrong one takes the fallback: 6
        // holes stay 6, while 5 become 4.
        QCOMPARE(int(w.NbTrous), holesOk ? holes : 4);
        QCOMPARE(int(w.NbCouleurs), coloursOk ? colours : 6);
        QCOMPARE(int(w.NoNiveau), level >= 0 && level <= 2 ? level : 0);
        QCOMPARE(int(w.NoTypPawn), pawn >= 0 && pawn <= 3 ? pawn : 1);
        QCOMPARE(ticked(&WinMain::OptionsPlateau, 2), QList<int>{w.NbTrous == 4 ? 0 : 1});
        // The tick must follow the repaired value: 13 colours become 6, so position 0 is ticked.
        QCOMPARE(ticked(&WinMain::OptionsNbC, 4), QList<int>{(w.NbCouleurs - 6) / 2});
        QCOMPARE(ticked(&WinMain::OptionsNiveau, 3), QList<int>{w.NoNiveau});
        QCOMPARE(ticked(&WinMain::OptionsPawn, 4), QList<int>{w.NoTypPawn});
        // The board set up with the repaired options shows no box either.
        w.Initialisation(true, 0);
        // The earlier boxes are still in the record, so an unchanged list means that
        // Initialisation added none.
        QCOMPARE(f.tp.dialogs->messages(), boxes);
    }

    void unknownSkinKeepsTheBackdropAndTicksNothing() {
        GameFixture f;
        f.newGame();
        f.tp.dialogs->allowUnexpected = true;
        int beepsAtBox = -1;
        f.tp.dialogs->onShow = [&](const RecordedDialog &) { beepsAtBox = f.tp.sound->beeps; };
        WinMain &w = f.w();
        // A picture of the test's own, which no skin can supply: finding it again afterwards
        // proves that the backdrop was not replaced, even by the same artwork loaded anew.
        const PictureRef before = std::make_shared<Picture>(BoardGeometry::Width, BoardGeometry::Height);
        f.canvas().Backdrop = before;
        // Ticked beforehand, so that the empty list at the end proves the tick was removed and not
        // merely never set.
        w.OptionsSkin(2)->setChecked(true);
        // The first number past the last skin, 5. The NbFonds = 5 in the box is thus the highest
        // skin number, not the count of six.
        w.NoSkin = 6;
        w.ChargerSkin();
        QCOMPARE(f.tp.dialogs->messages(), QStringList{head + "ChargerSkin, Which Skin ?\nNoSkin = 6\nNbFonds = 5"});
        QCOMPARE(beepsAtBox, 1);
        QCOMPARE(f.canvas().Backdrop, before);
        // The wrong number is left in place, whereas MajMenuOptions repairs the options it finds
        // damaged.
        QCOMPARE(w.NoSkin, qint16(6));
        QVERIFY(ticked(&WinMain::OptionsSkin, 6).isEmpty());
    }

    void eachSkinSetsItsBackdrop_data() {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QString>("file");
        QTest::newRow("Défaut") << 0 << "FondDefaut";
        QTest::newRow("Chêne") << 1 << "FondChene";
        QTest::newRow("Érable") << 2 << "FondErable";
        QTest::newRow("Teck") << 3 << "FondTeck";
        QTest::newRow("Radial") << 4 << "FondRadial";
        QTest::newRow("Recyclé") << 5 << "FondRecycle";
    }
    void eachSkinSetsItsBackdrop() {
        QFETCH(int, skin);
        QFETCH(QString, file);
        GameFixture f;
        WinMain &w = f.w();
        f.newGame();
        const QString path = f.tp.desktop->resFolder + "/" + file + ".png";
        // Checked first, so that absent artwork fails with its path rather than as a puzzling
        // difference between pictures.
        QVERIFY2(QFileInfo::exists(path), qPrintable(path + " is missing"));
        w.NoSkin = qint16(skin);
        w.ChargerSkin();
        // The order of this list must follow the skin numbers, since skin is used as its index.
        const PictureRef expected =
            QList<PictureRef>{Resources::FondDefaut(), Resources::FondChene(),  Resources::FondErable(),
                              Resources::FondTeck(),   Resources::FondRadial(), Resources::FondRecycle()}[skin];
        // Without this, two null pictures would compare equal and the test would pass with no
        // backdrop at all.
        QVERIFY(f.canvas().Backdrop);
        QCOMPARE(f.canvas().Backdrop, expected);
        QCOMPARE(ticked(&WinMain::OptionsSkin, 6), QList<int>{skin});
    }

    void controlWindowIsLeftAloneDuringStartUp() {
        GameFixture f;
        WinMain &w = f.w();
        f.newGame();
        App::instance().initProg = false;
        // The setting asks for the window, so initProg being false is what must hold
        // MajMenuOptions back.
        App::instance().WinCtrlOpen = true;
        // Existence is compared before and after instead of being required to be false, so a
        // window left by an earlier test does not matter.
        const bool existedBefore = wControle::existing() != nullptr;
        w.MajMenuOptions();
        QCOMPARE(wControle::existing() != nullptr, existedBefore);
        QVERIFY(!w.OptionsControle()->isChecked());
    }

    void controlWindowFollowsTheSettingAfterStartUp_data() {
        QTest::addColumn<bool>("openBefore");
        QTest::addColumn<bool>("wanted");
        QTest::newRow("a window wanted and closed is shown") << false << true;
        QTest::newRow("a window open and not wanted is closed") << true << false;
        QTest::newRow("an open window still wanted is left as it is") << true << true;
        QTest::newRow("a closed window not wanted stays closed") << false << false;
    }
    void controlWindowFollowsTheSettingAfterStartUp() {
        QFETCH(bool, openBefore);
        QFETCH(bool, wanted);
        GameFixture f;
        WinMain &w = f.w();
        f.newGame();
        App::instance().initProg = true;
        wControle *before = nullptr;
        if (openBefore) {
            // Setting and window agree before the change, so the only mismatch MajMenuOptions can
            // meet is the one made by wanted below.
            App::instance().WinCtrlOpen = true;
            before = &wControle::instance();
            before->Show();
        }
        App::instance().WinCtrlOpen = wanted;
        w.MajMenuOptions();
        wControle *after = wControle::existing();
        // No window at all counts as closed, so a row that wants none accepts a hidden window as
        // well as a destroyed one.
        QCOMPARE(after != nullptr && after->isVisible(), wanted);
        QCOMPARE(w.OptionsControle()->isChecked(), wanted);
        // Visibility alone would also accept a window closed and replaced by a new one; the same
        // pointer rules that out.
        if (openBefore && wanted)
            QCOMPARE(after, before);
        // Showing or closing the window must not write back to the setting that ordered it.
        QCOMPARE(App::instance().WinCtrlOpen, wanted);
    }
};

QTEST_MAIN(TestSetupOptions)
#include "test_setup_options.moc"
