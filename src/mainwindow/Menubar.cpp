// The program's one menu bar and the main window's access to its items. One table holds every
// item with its place, text, shortcut and handler and whether it waits for an idle program: the
// bar is built from it, the handlers are bound from it and the enable pass follows it. Every item
// is one QAction whose objectName is the item's name; members of an indexed family also carry
// their "index" property. Ticks are set by hand: option items are checkable, but a choice never
// toggles its own tick, the command decides. Enabling follows the idle flag alone.
#include "mainwindow/WinMain.h"

#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/ResetForTests.h"
#include "mainwindow/Menubar1.h"
#include "rules/GameState.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <string_view>
#include <type_traits>

namespace {

QPointer<QMenuBar> gMenuBar;

namespace L = Localisation;

enum Kind {
    Top,       // a menu of the bar
    Command,   // an item that runs its handler
    Option,    // a command whose tick shows an option's value
    Submenu,   // an item whose children form a submenu; no handler
    Indexed,   // a member of a family that shares one name and one handler, told apart by its index
    Separator, // a line, no handler
};

// What choosing an item runs: the window's handler, given the chosen item's index within its
// family (0 outside one).
using Handler = bool (*)(WinMain &, qint64);
template <auto Action> bool run(WinMain &w, qint64 index) {
    if constexpr (std::is_invocable_v<decltype(Action), WinMain &, qint64>)
        return (w.*Action)(index);
    else
        return (w.*Action)();
}
// The quit item asks the application to quit; the close request decides.
bool quit(WinMain &w, qint64) {
    return w.requestClose(true);
}
QString exitText(const QString &) {
    return QStringLiteral("E&xit");
}

constexpr bool Idle = true;    // enabled only while the program is idle
constexpr bool Always = false; // left alone by the enable pass

struct ItemDef {
    const char *parent; // the top menu, or the submenu parent, that receives the item; none for a top menu
    const char *name;
    Kind kind;
    int index;                        // indexed items only
    QString (*text)(const QString &); // looked up when the bar is built; none for a separator
    const char *shortcut;             // the platform's text form; empty for none
    Handler handler;                  // none for menus and separators
    bool waitsIdle;                   // Idle or Always
    QAction::MenuRole role = QAction::NoRole;
};

// The whole bar, in the order it is built: a menu's items follow it, a submenu parent comes
// before its family. Adding a command is one row here, its handler and its text.
constexpr ItemDef kItems[] = {
    {nullptr, "Fichier", Top, -1, L::Menu_Fichier, "", nullptr, Always},
    {"Fichier", "FichierNouvellePartie", Command, -1, L::Menu_FichierNouvellePartie, "Ctrl+N",
     run<&WinMain::FichierNouvellePartie_Action>, Idle},
    {"Fichier", "FichierNouvPartEssai", Command, -1, L::Menu_FichierNouvPartEssai, "Ctrl+Shift+N",
     run<&WinMain::FichierNouvPartEssai_Action>, Idle},
    {"Fichier", "FichierOuvrirPartie", Command, -1, L::Menu_FichierChargerPartie, "Ctrl+O",
     run<&WinMain::FichierOuvrirPartie_Action>, Idle},
    {"Fichier", "FichierEnregistrerPartie", Command, -1, L::Menu_FichierSauverPartie, "Ctrl+S",
     run<&WinMain::FichierEnregistrerPartie_Action>, Idle},
    {"Fichier", "UntitledSeparator5", Separator, -1, nullptr, "", nullptr, Always},
    // Usable while busy: the close request refuses it then, with a beep.
    {"Fichier", "FichierQuitter", Command, -1, exitText, "", quit, Always, QAction::QuitRole},

    {nullptr, "Edition", Top, -1, L::Menu_Edit, "", nullptr, Always},
    {"Edition", "EditEffEss", Command, -1, L::Menu_EditEffEss, "Ctrl+Backspace", run<&WinMain::EditEffEss_Action>,
     Idle},
    {"Edition", "EditCopiEss", Command, -1, L::Menu_EditCopiEss, "Ctrl+C", run<&WinMain::EditCopiEss_Action>, Idle},
    {"Edition", "UntitledSeparator0", Separator, -1, nullptr, "", nullptr, Always},
    {"Edition", "AppleApropos", Command, -1, L::Menu_AppleApropos, "", run<&WinMain::AppleApropos_Action>, Idle,
     QAction::AboutRole},
    {"Edition", "AppleVMaJ", Command, -1, L::Menu_AppleVMaJ, "", run<&WinMain::AppleVMaJ_Action>, Idle},
    {"Edition", "AppleDon", Command, -1, L::Btn_FaireDon, "", run<&WinMain::AppleDon_Action>, Idle},
    {"Edition", "UntitledSeparator", Separator, -1, nullptr, "", nullptr, Always},
    {"Edition", "ApplePrefs", Command, -1, L::Menu_Preferences, "", run<&WinMain::ApplePrefs_Action>, Idle,
     QAction::PreferencesRole},

    {nullptr, "Options", Top, -1, L::Menu_Options, "", nullptr, Always},
    {"Options", "OptionPlateau", Submenu, -1, L::Menu_OptPlateau, "", nullptr, Idle},
    {"OptionPlateau", "OptionsPlateau", Indexed, 0, L::Menu_OptPlat4trous, "", run<&WinMain::OptionsPlateau_Action>,
     Idle},
    {"OptionPlateau", "OptionsPlateau", Indexed, 1, L::Menu_OptPlat6trous, "", run<&WinMain::OptionsPlateau_Action>,
     Idle},
    {"Options", "OptionNbCouleurs", Submenu, -1, L::Menu_OptNbCouleurs, "", nullptr, Idle},
    {"OptionNbCouleurs", "OptionsNbC", Indexed, 0, L::Menu_OptionsNbC6, "", run<&WinMain::OptionsNbC_Action>, Idle},
    {"OptionNbCouleurs", "OptionsNbC", Indexed, 1, L::Menu_OptionsNbC8, "", run<&WinMain::OptionsNbC_Action>, Idle},
    {"OptionNbCouleurs", "OptionsNbC", Indexed, 2, L::Menu_OptionsNbC10, "", run<&WinMain::OptionsNbC_Action>, Idle},
    {"OptionNbCouleurs", "OptionsNbC", Indexed, 3, L::Menu_OptionsNbC12, "", run<&WinMain::OptionsNbC_Action>, Idle},
    {"Options", "OptionNiveau", Submenu, -1, L::Menu_OptNiveau, "", nullptr, Idle},
    {"OptionNiveau", "OptionsNiveau", Indexed, 0, L::Menu_OptNivDebutant, "", run<&WinMain::OptionsNiveau_Action>,
     Idle},
    {"OptionNiveau", "OptionsNiveau", Indexed, 1, L::Menu_OptNivNormal, "", run<&WinMain::OptionsNiveau_Action>, Idle},
    {"OptionNiveau", "OptionsNiveau", Indexed, 2, L::Menu_OptNivExpert, "", run<&WinMain::OptionsNiveau_Action>, Idle},
    {"Options", "UntitledSeparator1", Separator, -1, nullptr, "", nullptr, Always},
    {"Options", "OptionsSfx", Option, -1, L::Menu_OptSfx, "Ctrl+M", run<&WinMain::OptionsSfx_Action>, Idle},
    {"Options", "OptionSkin", Submenu, -1, L::Menu_OptSkin, "", nullptr, Idle},
    {"OptionSkin", "OptionsSkin", Indexed, 0, L::Menu_OptSkinDef, "", run<&WinMain::OptionsSkin_Action>, Idle},
    {"OptionSkin", "UntitledSeparator3", Separator, -1, nullptr, "", nullptr, Always},
    {"OptionSkin", "OptionsSkin", Indexed, 1, L::Menu_OptSkinChene, "", run<&WinMain::OptionsSkin_Action>, Idle},
    {"OptionSkin", "OptionsSkin", Indexed, 2, L::Menu_OptSkinErabl, "", run<&WinMain::OptionsSkin_Action>, Idle},
    {"OptionSkin", "OptionsSkin", Indexed, 3, L::Menu_OptSkinTeck, "", run<&WinMain::OptionsSkin_Action>, Idle},
    {"OptionSkin", "UntitledSeparator4", Separator, -1, nullptr, "", nullptr, Always},
    {"OptionSkin", "OptionsSkin", Indexed, 4, L::Menu_OptSkinRadial, "", run<&WinMain::OptionsSkin_Action>, Idle},
    {"OptionSkin", "OptionsSkin", Indexed, 5, L::Menu_OptSkinRecycl, "", run<&WinMain::OptionsSkin_Action>, Idle},
    {"Options", "OptionPawn", Submenu, -1, L::Menu_OptPawn, "", nullptr, Idle},
    {"OptionPawn", "OptionsPawn", Indexed, 0, L::Menu_OptPawn1, "", run<&WinMain::OptionsPawn_Action>, Idle},
    {"OptionPawn", "OptionsPawn", Indexed, 1, L::Menu_OptPawn2, "", run<&WinMain::OptionsPawn_Action>, Idle},
    {"OptionPawn", "OptionsPawn", Indexed, 2, L::Menu_OptPawn3, "", run<&WinMain::OptionsPawn_Action>, Idle},
    {"OptionPawn", "OptionsPawn", Indexed, 3, L::Menu_OptPawn4, "", run<&WinMain::OptionsPawn_Action>, Idle},
    {"Options", "UntitledSeparator2", Separator, -1, nullptr, "", nullptr, Always},
    {"Options", "OptionsControle", Option, -1, L::Menu_OptControle, "Ctrl+J", run<&WinMain::OptionsControle_Action>,
     Idle},
    {"Options", "OptionsVoirComb", Command, -1, L::Menu_OptVoirComb, "Ctrl+U", run<&WinMain::OptionsVoirComb_Action>,
     Idle},

    {nullptr, "AideMenu", Top, -1, L::Menu_Aide, "", nullptr, Always},
    {"AideMenu", "AideAide", Command, -1, L::Menu_AideAide, "Ctrl+?", run<&WinMain::AideAide_Action>, Idle},
};

// Each family has one item per value of its option.
constexpr std::size_t familySize(std::string_view name) {
    std::size_t n = 0;
    for (const ItemDef &d : kItems)
        if (d.kind == Indexed && name == d.name)
            ++n;
    return n;
}
static_assert(familySize("OptionsPlateau") == Game::BoardChoices.size());
static_assert(familySize("OptionsNbC") == Game::ColourChoices.size());
static_assert(familySize("OptionsNiveau") == Game::LevelChoices.size());
static_assert(familySize("OptionsSkin") == Game::FinishChoices.size());
static_assert(familySize("OptionsPawn") == Game::PawnSetChoices.size());

// The row of an item of the bar (a family's members share theirs but for the index).
const ItemDef *rowOf(const QAction *item) {
    for (const ItemDef &d : kItems)
        if (item->objectName() == QLatin1String(d.name))
            return &d;
    return nullptr;
}

QMenu *childMenu(const QList<QAction *> &actions, const QString &name) {
    for (QAction *a : actions)
        if (a->objectName() == name && a->menu())
            return a->menu();
    return nullptr;
}

// Appends one item under its parent, found by name from the bar like the rest of the program.
void addItem(QMenuBar *bar, const char *topName, const ItemDef &d) {
    const QString name = QString::fromLatin1(d.name);
    const QString text = d.text ? d.text(QString()) : QString();
    if (d.kind == Top) {
        auto *menu = new QMenu(text, bar);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        bar->addMenu(menu);
        return;
    }
    QMenu *top = childMenu(bar->actions(), QString::fromLatin1(topName));
    QMenu *parent = top;
    if (qstrcmp(d.parent, topName) != 0)
        parent = childMenu(top->actions(), QString::fromLatin1(d.parent));
    Q_ASSERT(parent);
    if (d.kind == Submenu) {
        auto *sub = new QMenu(text, parent);
        sub->setObjectName(name);
        sub->menuAction()->setObjectName(name);
        parent->addMenu(sub);
        return;
    }
    auto *a = new QAction(text, parent);
    a->setObjectName(name);
    a->setMenuRole(d.role);
    if (d.kind == Separator) {
        a->setSeparator(true);
    } else {
        if (d.kind == Indexed)
            a->setProperty("index", d.index);
        a->setShortcut(QKeySequence::fromString(QString::fromLatin1(d.shortcut), QKeySequence::PortableText));
        a->setCheckable(d.kind == Option || d.kind == Indexed);
    }
    parent->addAction(a);
}

// Builds one menu of the table: its top menu and every row up to the next one.
void buildMenu(QMenuBar *bar, const char *topName) {
    bool inMenu = false;
    for (const ItemDef &d : kItems) {
        if (d.kind == Top)
            inMenu = qstrcmp(d.name, topName) == 0;
        if (inMenu)
            addItem(bar, topName, d);
    }
}

void Untitled0(QMenuBar *bar) {
    buildMenu(bar, "Fichier");
}
void Untitled1(QMenuBar *bar) {
    buildMenu(bar, "Edition");
}
void Untitled2(QMenuBar *bar) {
    buildMenu(bar, "Options");
}
void Untitled3(QMenuBar *bar) {
    buildMenu(bar, "AideMenu");
}

// Every item of the bar, menus included, in tree order.
QList<QAction *> allItems(const QList<QAction *> &actions) {
    QList<QAction *> all;
    for (QAction *a : actions) {
        all.append(a);
        if (QMenu *m = a->menu())
            all.append(allItems(m->actions()));
    }
    return all;
}

// Depth-first search of the bar: the item of that name, and of that index within a family
// (index -1: an item without index).
QAction *findItem(const QList<QAction *> &actions, const QString &name, int index) {
    for (QAction *a : actions) {
        if (a->objectName() == name) {
            const QVariant v = a->property("index");
            if (index < 0 ? !v.isValid() : (v.isValid() && v.toInt() == index))
                return a;
        }
        if (QMenu *m = a->menu())
            if (QAction *found = findItem(m->actions(), name, index))
                return found;
    }
    return nullptr;
}

} // namespace

QMenuBar *Menubar1() {
    if (!gMenuBar) {
        gMenuBar = new QMenuBar;
        gMenuBar->setObjectName(QStringLiteral("Menubar1"));
        Untitled0(gMenuBar);
        Untitled1(gMenuBar);
        Untitled2(gMenuBar);
        Untitled3(gMenuBar);
    }
    return gMenuBar;
}

void ResetForTests::menuBar() {
    // A bar still without owner window is ours to delete; a window deletes its own.
    if (gMenuBar && !gMenuBar->parent())
        delete gMenuBar;
    gMenuBar = nullptr;
}

QAction *OptionsControle() {
    return findItem(Menubar1()->actions(), QStringLiteral("OptionsControle"), -1);
}

QAction *WinMain::menuItem(const QString &name, int index) const {
    QMenuBar *bar = menuBar();
    return bar ? findItem(bar->actions(), name, index) : nullptr;
}

QAction *WinMain::AideMenu() const {
    return menuItem(QStringLiteral("AideMenu"));
}
QAction *WinMain::AideAide() const {
    return menuItem(QStringLiteral("AideAide"));
}
QAction *WinMain::Options() const {
    return menuItem(QStringLiteral("Options"));
}
QAction *WinMain::OptionsVoirComb() const {
    return menuItem(QStringLiteral("OptionsVoirComb"));
}
QAction *WinMain::OptionsControle() const {
    return menuItem(QStringLiteral("OptionsControle"));
}
QAction *WinMain::OptionPawn() const {
    return menuItem(QStringLiteral("OptionPawn"));
}
QAction *WinMain::OptionsPawn(qint64 index) const {
    return menuItem(QStringLiteral("OptionsPawn"), int(index));
}
QAction *WinMain::OptionSkin() const {
    return menuItem(QStringLiteral("OptionSkin"));
}
QAction *WinMain::OptionsSkin(qint64 index) const {
    return menuItem(QStringLiteral("OptionsSkin"), int(index));
}
QAction *WinMain::OptionsSfx() const {
    return menuItem(QStringLiteral("OptionsSfx"));
}
QAction *WinMain::OptionNiveau() const {
    return menuItem(QStringLiteral("OptionNiveau"));
}
QAction *WinMain::OptionsNiveau(qint64 index) const {
    return menuItem(QStringLiteral("OptionsNiveau"), int(index));
}
QAction *WinMain::OptionNbCouleurs() const {
    return menuItem(QStringLiteral("OptionNbCouleurs"));
}
QAction *WinMain::OptionsNbC(qint64 index) const {
    return menuItem(QStringLiteral("OptionsNbC"), int(index));
}
QAction *WinMain::OptionPlateau() const {
    return menuItem(QStringLiteral("OptionPlateau"));
}
QAction *WinMain::OptionsPlateau(qint64 index) const {
    return menuItem(QStringLiteral("OptionsPlateau"), int(index));
}
QAction *WinMain::Edition() const {
    return menuItem(QStringLiteral("Edition"));
}
QAction *WinMain::ApplePrefs() const {
    return menuItem(QStringLiteral("ApplePrefs"));
}
QAction *WinMain::AppleDon() const {
    return menuItem(QStringLiteral("AppleDon"));
}
QAction *WinMain::AppleVMaJ() const {
    return menuItem(QStringLiteral("AppleVMaJ"));
}
QAction *WinMain::AppleApropos() const {
    return menuItem(QStringLiteral("AppleApropos"));
}
QAction *WinMain::EditCopiEss() const {
    return menuItem(QStringLiteral("EditCopiEss"));
}
QAction *WinMain::EditEffEss() const {
    return menuItem(QStringLiteral("EditEffEss"));
}
QAction *WinMain::Fichier() const {
    return menuItem(QStringLiteral("Fichier"));
}
QAction *WinMain::FichierQuitter() const {
    return menuItem(QStringLiteral("FichierQuitter"));
}
QAction *WinMain::FichierEnregistrerPartie() const {
    return menuItem(QStringLiteral("FichierEnregistrerPartie"));
}
QAction *WinMain::FichierOuvrirPartie() const {
    return menuItem(QStringLiteral("FichierOuvrirPartie"));
}
QAction *WinMain::FichierNouvPartEssai() const {
    return menuItem(QStringLiteral("FichierNouvPartEssai"));
}
QAction *WinMain::FichierNouvellePartie() const {
    return menuItem(QStringLiteral("FichierNouvellePartie"));
}

void WinMain::AddMenuHandlers() {
    QMenuBar *bar = menuBar();
    if (!bar)
        return;
    for (QAction *a : allItems(bar->actions())) {
        if (QMenu *m = a->menu()) {
            // The enable pass runs before any menu opens.
            connect(m, &QMenu::aboutToShow, this, [this] { Event_EnableMenuItems(); });
            continue;
        }
        const ItemDef *row = rowOf(a);
        if (!row || !row->handler)
            continue;
        const qint64 index = a->property("index").isValid() ? a->property("index").toLongLong() : 0;
        connect(a, &QAction::triggered, this, [this, a, row, index] {
            // The tick is the command's business: undo the toggle the choice made.
            if (a->isCheckable())
                a->setChecked(!a->isChecked());
            // A shortcut must not reach a command while the program is busy, even when no
            // menu was opened since the idle flag changed.
            if (row->waitsIdle)
                Event_EnableMenuItems();
            row->handler(*this, index);
        });
    }
}

void WinMain::Event_EnableMenuItems() {
    QMenuBar *bar = menuBar();
    if (!bar)
        return;
    for (QAction *a : allItems(bar->actions()))
        if (const ItemDef *row = rowOf(a); row && row->waitsIdle)
            a->setEnabled(Fncts::DrapMenu);
}
