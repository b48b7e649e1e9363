// The menu bar: the whole tree of items against its table, item look-up by name and index,
// hand-set ticks, and enabling from the idle flag (every command off while busy, quit never),
// checked on a list of the items and on every item the bar holds.
#include "support/GameFixture.h"

#include "mainwindow/Menubar1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Every item of the bar, depth first: parent|name|kind|index|text|shortcut.
QStringList describe(const QList<QAction *> &actions, const QString &parent) {
    QStringList out;
    for (QAction *a : actions) {
        QString kind = QStringLiteral("item");
        // The order of these tests decides the kind, since the first match wins. A menu title
        // counts as top only when the parent is the literal word Bar, so the outermost call has to
        // pass that word. Everything that matches no test stays a plain item.
        if (a->isSeparator())
            kind = QStringLiteral("separator");
        else if (a->menu())
            kind = parent == QLatin1String("Bar") ? QStringLiteral("top") : QStringLiteral("submenu");
        else if (a->menuRole() == QAction::QuitRole)
            kind = QStringLiteral("quit");
        else if (a->isCheckable())
            kind = QStringLiteral("option");
        // An item without the property gives an invalid QVariant and so an empty field. That keeps
        // it apart from index 0: OptionsSfx has nothing between its bars, while the first
        // OptionsSkin shows 0.
        const QVariant index = a->property("index");
        // Empty fields are still joined, so each row has six columns. PortableText spells
        // shortcuts the same way on every platform and in every language.
        out << QStringList{parent,    a->objectName(),
                           kind,      index.isValid() ? index.toString() : QString(),
                           a->text(), a->shortcut().toString(QKeySequence::PortableText)}
                   .join(QLatin1Char('|'));
        // A menu's rows come straight after its own row, with its object name as their parent.
        if (a->menu())
            out << describe(a->menu()->actions(), a->objectName());
    }
    return out;
}

// The 38 items that follow the idle flag.
QList<QAction *> commandItems(WinMain &w) {
    // These are 19 single items. The five submenu titles, such as OptionSkin, are among them
    // because they follow the flag too; the four top titles and the quit item do not, and are left
    // out.
    QList<QAction *> items{w.FichierNouvellePartie(),
                           w.FichierNouvPartEssai(),
                           w.FichierOuvrirPartie(),
                           w.FichierEnregistrerPartie(),
                           w.EditEffEss(),
                           w.EditCopiEss(),
                           w.AppleApropos(),
                           w.AppleVMaJ(),
                           w.AppleDon(),
                           w.ApplePrefs(),
                           w.OptionPlateau(),
                           w.OptionNbCouleurs(),
                           w.OptionNiveau(),
                           w.OptionsSfx(),
                           w.OptionSkin(),
                           w.OptionPawn(),
                           w.OptionsControle(),
                           w.OptionsVoirComb(),
                           w.AideAide()};
    for (int i = 0; i < 2; ++i)
        items << w.OptionsPlateau(i);
    // Both families have four members, so one loop collects the two.
    for (int i = 0; i < 4; ++i)
        items << w.OptionsNbC(i) << w.OptionsPawn(i);
    for (int i = 0; i < 3; ++i)
        items << w.OptionsNiveau(i);
    for (int i = 0; i < 6; ++i)
        items << w.OptionsSkin(i);
    return items;
}

// Every item below a menu, submenus and their families included, in tree order.
QList<QAction *> itemsUnder(const QMenu *menu) {
    QList<QAction *> out;
    for (QAction *a : menu->actions()) {
        out << a;
        // The submenu's own item is already in the list, so its title gets checked as well as its
        // contents. Separators are kept here and the caller has to skip them.
        if (a->menu())
            out << itemsUnder(a->menu());
    }
    return out;
}

} // namespace

// Each test builds its own GameFixture and so works on a new window and bar. The idle flag is the
// static Fncts::DrapMenu, true when idle. Setting it changes no item by itself: a test then calls
// EnableMenuBoutons or Event_EnableMenuItems, or opens a menu, to carry it over.
class MenusTest : public QObject {
    Q_OBJECT
private slots:
    void wholeTree();
    void accessorsFindItemsByNameAndIndex();
    void ticksAreSetByHand();
    void enablingFollowsTheIdleFlag();
    // Qt Test finds this slot by its _data suffix and runs the test below once for each row it
    // adds. The two names must change together, or QFETCH has no data to read.
    void everyItemOfTheBarFollowsTheIdleFlag_data();
    void everyItemOfTheBarFollowsTheIdleFlag();
    void aMenuOpeningRefreshesTheItems();
    void aShortcutWhileBusyRunsNothing();
    void quitStaysAvailableWhileBusy();
};

void MenusTest::wholeTree() {
    GameFixture f;
    // The comparison covers order as well as content, so adding, moving or relabelling an item
    // means editing this table. The singular OptionSkin is the submenu's title and the plural
    // OptionsSkin its indexed members. The text is compared raw, with the mnemonic's ampersand as
    // in E&xit.
    const QStringList expected = {
        "Bar|Fichier|top||Fichier|",
        "Fichier|FichierNouvellePartie|item||Nouvelle partie…|Ctrl+N",
        "Fichier|FichierNouvPartEssai|item||Créer combinaison|Ctrl+Shift+N",
        "Fichier|FichierOuvrirPartie|item||Charger partie…|Ctrl+O",
        "Fichier|FichierEnregistrerPartie|item||Enregistrer partie…|Ctrl+S",
        "Fichier|UntitledSeparator5|separator|||",
        "Fichier|FichierQuitter|quit||E&xit|",
        "Bar|Edition|top||Édition|",
        "Edition|EditEffEss|item||Effacer l'essai en cours|Ctrl+Backspace",
        "Edition|EditCopiEss|item||Copier l'essai précédent|Ctrl+C",
        "Edition|UntitledSeparator0|separator|||",
        "Edition|AppleApropos|item||À propos de Tessarin|",
        "Edition|AppleVMaJ|item||Vérifier les mises à jour…|",
        "Edition|AppleDon|item||Faire un don…|",
        "Edition|UntitledSeparator|separator|||",
        "Edition|ApplePrefs|item||Préférences…|",
        "Bar|Options|top||Options|",
        "Options|OptionPlateau|submenu||Plateau|",
        "OptionPlateau|OptionsPlateau|option|0|4 trous|",
        "OptionPlateau|OptionsPlateau|option|1|6 trous|",
        "Options|OptionNbCouleurs|submenu||Nombre de couleurs|",
        "OptionNbCouleurs|OptionsNbC|option|0|6|",
        "OptionNbCouleurs|OptionsNbC|option|1|8|",
        "OptionNbCouleurs|OptionsNbC|option|2|10|",
        "OptionNbCouleurs|OptionsNbC|option|3|12|",
        "Options|OptionNiveau|submenu||Niveau|",
        "OptionNiveau|OptionsNiveau|option|0|Débutant|",
        "OptionNiveau|OptionsNiveau|option|1|Normal|",
        "OptionNiveau|OptionsNiveau|option|2|Expert|",
        "Options|UntitledSeparator1|separator|||",
        "Options|OptionsSfx|option||Effets sonores|Ctrl+M",
        "Options|OptionSkin|submenu||Habillage|",
        "OptionSkin|OptionsSkin|option|0|Défaut|",
        "OptionSkin|UntitledSeparator3|separator|||",
        "OptionSkin|OptionsSkin|option|1|Chêne|",
        "OptionSkin|OptionsSkin|option|2|Érable|",
        "OptionSkin|OptionsSkin|option|3|Teck|",
        "OptionSkin|UntitledSeparator4|separator|||",
        "OptionSkin|OptionsSkin|option|4|Radial|",
        "OptionSkin|OptionsSkin|option|5|Recyclé|",
        "Options|OptionPawn|submenu||Pions|",
        "OptionPawn|OptionsPawn|option|0|Pions 1|",
        "OptionPawn|OptionsPawn|option|1|Pions 2|",
        "OptionPawn|OptionsPawn|option|2|Pions 3|",
        "OptionPawn|OptionsPawn|option|3|Pions 4|",
        "Options|UntitledSeparator2|separator|||",
        "Options|OptionsControle|option||Afficher Contrôle|Ctrl+J",
        "Options|OptionsVoirComb|item||Dévoiler combinaison|Ctrl+U",
        "Bar|AideMenu|top||Aide|",
        "AideMenu|AideAide|item||Aide Tessarin|Ctrl+?",
    };
    QCOMPARE(describe(f.w().menuBar()->actions(), QStringLiteral("Bar")), expected);
}

void MenusTest::accessorsFindItemsByNameAndIndex() {
    GameFixture f;
    WinMain &w = f.w();
    // The application's bar and the window's are one object, built once.
    QVERIFY(w.menuBar() == Menubar1());
    QVERIFY(Menubar1() == Menubar1());
    QVERIFY(OptionsControle() == w.OptionsControle());
    QVERIFY(w.OptionsSkin(1) == w.OptionsSkin(1));
    QCOMPARE(w.OptionsSkin(1)->text(), QStringLiteral("Chêne"));
    // The index counts family members, not places in the menu. With the two separators Radial is
    // the seventh entry, yet its index is 4.
    QCOMPARE(w.OptionsSkin(4)->text(), QStringLiteral("Radial"));
    QCOMPARE(w.OptionsNiveau(2)->text(), QStringLiteral("Expert"));
    QCOMPARE(w.OptionsPlateau(1)->text(), QStringLiteral("6 trous"));
    QCOMPARE(w.AideMenu()->text(), QStringLiteral("Aide"));
    // A name or index the bar does not hold finds nothing.
    QVERIFY(!w.OptionsSkin(6));
    // Look-up goes by object name, not by the text shown: Aide is the label of the item named
    // AideMenu.
    QVERIFY(!w.menuItem(QStringLiteral("Aide")));
    // A family's name without an index finds nothing either, even though six items carry it.
    QVERIFY(!w.menuItem(QStringLiteral("OptionsSkin")));
}

void MenusTest::ticksAreSetByHand() {
    GameFixture f;
    WinMain &w = f.w();
    // No exclusive groups: a family may show several ticks, or none at all.
    for (int i = 0; i < 6; ++i)
        w.OptionsSkin(i)->setChecked(false);
    // Checked in a second loop, once all six are cleared, so that a tick coming back while a later
    // one is removed would be caught.
    for (int i = 0; i < 6; ++i)
        QVERIFY(!w.OptionsSkin(i)->isChecked());
    w.OptionsSkin(1)->setChecked(true);
    // In an exclusive QActionGroup this would clear the tick on item 1.
    w.OptionsSkin(3)->setChecked(true);
    QVERIFY(w.OptionsSkin(1)->isChecked() && w.OptionsSkin(3)->isChecked());
    QVERIFY(w.OptionsSkin(1)->isCheckable() && w.OptionsControle()->isCheckable());
    QVERIFY(!w.FichierNouvellePartie()->isCheckable());
}

void MenusTest::enablingFollowsTheIdleFlag() {
    GameFixture f;
    WinMain &w = f.w();
    const QList<QAction *> commands = commandItems(w);
    // 19 single items, 2 boards, 4 colour counts, 4 pawns, 3 levels and 6 skins make 38.
    QCOMPARE(commands.size(), 38);
    // A failed look-up gives null, and the loops below dereference each entry. A failure here
    // leaves the test before they run.
    QVERIFY(!commands.contains(nullptr));
    const QList<QAction *> untouched{w.Fichier(), w.Edition(), w.Options(), w.AideMenu(), w.FichierQuitter()};

    Fncts::DrapMenu = false;
    w.EnableMenuBoutons();
    for (QAction *a : commands)
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    for (QAction *a : untouched)
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));

    Fncts::DrapMenu = true;
    w.EnableMenuBoutons();
    for (QAction *a : commands)
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
}

void MenusTest::everyItemOfTheBarFollowsTheIdleFlag_data() {
    QTest::addColumn<bool>("idle");
    QTest::newRow("busy: every item of every menu is off but the quit item") << false;
    QTest::newRow("idle: every item of every menu is on") << true;
}

// Found by walking the bar, not from a list: an item added without following the idle flag fails
// here.
void MenusTest::everyItemOfTheBarFollowsTheIdleFlag() {
    QFETCH(bool, idle);
    GameFixture f;
    WinMain &w = f.w();
    // From the other state first, so that every item has to change.
    Fncts::DrapMenu = !idle;
    w.Event_EnableMenuItems();
    Fncts::DrapMenu = idle;
    w.Event_EnableMenuItems();

    QList<QAction *> seen;
    // The walk starts below the top titles, so their own state is not checked here. Each title
    // must have a menu, as itemsUnder dereferences it.
    for (QAction *top : w.menuBar()->actions()) {
        for (QAction *a : itemsUnder(top->menu())) {
            if (a->isSeparator())
                continue;
            seen << a;
            // When idle the right side is true for everything, the quit item included; when busy
            // it is true for the quit item alone.
            QVERIFY2(a->isEnabled() == (idle || a == w.FichierQuitter()), qPrintable(a->objectName()));
        }
    }
    // The walk met every command, submenu and family member, and the quit item.
    const QList<QAction *> expected = commandItems(w) << w.FichierQuitter();
    // Without this, a bar that had lost its items would pass, since the loop above would have
    // nothing to check.
    for (QAction *a : expected)
        QVERIFY2(seen.contains(a), qPrintable(a->objectName()));
}

void MenusTest::aMenuOpeningRefreshesTheItems() {
    GameFixture f;
    WinMain &w = f.w();
    Fncts::DrapMenu = true;
    w.Event_EnableMenuItems();
    Fncts::DrapMenu = false;
    // Shows that the flag alone leaves the items as they were, so the change seen below comes from
    // the signal.
    QVERIFY(w.OptionsSkin(3)->isEnabled());
    // Emitting the signal by hand stands in for opening the submenu, with no popup on screen.
    emit w.OptionSkin()->menu()->aboutToShow();
    QVERIFY(!w.OptionsSkin(3)->isEnabled());
    // This item sits in another menu: one opening refreshes more than the menu being opened.
    QVERIFY(!w.FichierNouvellePartie()->isEnabled());
}

void MenusTest::aShortcutWhileBusyRunsNothing() {
    GameFixture f;
    WinMain &w = f.w();
    Fncts::DrapMenu = true;
    w.Event_EnableMenuItems();
    // The program turns busy without a menu refresh: the item still looks enabled.
    Fncts::DrapMenu = false;
    const bool sfx = w.Sfx;
    const bool tick = w.OptionsSfx()->isChecked();
    w.OptionsSfx()->trigger();
    // The refused trigger has itself brought the item into line with the flag.
    QVERIFY(!w.OptionsSfx()->isEnabled());
    QCOMPARE(w.Sfx, sfx);
    // QAction flips a checkable item's tick before it emits triggered, so an equal value here
    // means the tick was put back.
    QCOMPARE(w.OptionsSfx()->isChecked(), tick);
    // Once disabled, the item's shortcut no longer reaches it at all.
    QSignalSpy spy(w.OptionsSfx(), &QAction::triggered);
    // QAction ignores trigger() while disabled. The spy was made after the first trigger, so it
    // counts this one alone.
    w.OptionsSfx()->trigger();
    QCOMPARE(spy.count(), 0);
}

void MenusTest::quitStaysAvailableWhileBusy() {
    GameFixture f;
    WinMain &w = f.w();
    Fncts::DrapMenu = false;
    w.Event_EnableMenuItems();
    QVERIFY(w.FichierQuitter()->isEnabled());
    // Chosen while busy, the quit reaches the close request, which refuses it with a beep.
    f.tp.sound->clear();
    w.FichierQuitter()->trigger();
    QVERIFY(WinMain::existing());
    QVERIFY(!App::instance().DrapOkQuit);
    // Timers on the virtual clock fire when the test advances it, so anything the quit left on a
    // timer runs here.
    f.tp.clock->advance(20);
    // The sounds were cleared just before the trigger, so this single beep belongs to the refused
    // quit.
    QCOMPARE(f.tp.sound->beeps, 1);
    QVERIFY(WinMain::existing());
}

// QTEST_MAIN creates the QApplication that widgets need. The .moc include has to follow because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(MenusTest)
#include "test_menus.moc"
