// The program's one menu bar and the main window's access to its items. Every item is one
// QAction whose objectName is the item's name; members of an indexed family also carry their
// "index" property. Ticks are set by hand: option items are checkable, but a choice never
// toggles its own tick, the command decides. Enabling follows the idle flag alone.
#include "mainwindow/WinMain.h"

#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/ResetForTests.h"
#include "mainwindow/Menubar1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <functional>

namespace {

QPointer<QMenuBar> gMenuBar;

enum class Kind { Command, Submenu, Indexed, Separator, Quit };

struct ItemDef {
    const char *parent; // the top menu, or the submenu parent, that receives the item
    const char *name;
    Kind kind;
    int index; // indexed items only
    QString text;
    const char *shortcut; // the platform's text form; empty for none
    QAction::MenuRole role = QAction::NoRole;
};

// Items whose tick shows an option's value.
bool isTickable(const QString &name) {
    static const QStringList names = {"OptionsPlateau", "OptionsNbC",  "OptionsNiveau",  "OptionsSfx",
                                      "OptionsSkin",    "OptionsPawn", "OptionsControle"};
    return names.contains(name);
}

QMenu *childMenu(const QList<QAction *> &actions, const QString &name) {
    for (QAction *a : actions)
        if (a->objectName() == name && a->menu())
            return a->menu();
    return nullptr;
}

void addTopMenu(QMenuBar *bar, const char *name, const QString &text) {
    auto *menu = new QMenu(text, bar);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    bar->addMenu(menu);
}

// Appends one item under its parent, found by name from the bar like the rest of the program.
void addItem(QMenuBar *bar, const char *topName, const ItemDef &d) {
    QMenu *top = childMenu(bar->actions(), QString::fromLatin1(topName));
    QMenu *parent = top;
    if (qstrcmp(d.parent, topName) != 0)
        parent = childMenu(top->actions(), QString::fromLatin1(d.parent));
    Q_ASSERT(parent);
    const QString name = QString::fromLatin1(d.name);
    if (d.kind == Kind::Submenu) {
        auto *sub = new QMenu(d.text, parent);
        sub->setObjectName(name);
        sub->menuAction()->setObjectName(name);
        parent->addMenu(sub);
        return;
    }
    auto *a = new QAction(d.text, parent);
    a->setObjectName(name);
    a->setMenuRole(d.role);
    if (d.kind == Kind::Separator) {
        // The "-" of the item table only marks a separator: some styles would draw it as a caption.
        a->setText(QString());
        a->setSeparator(true);
    } else {
        if (d.kind == Kind::Indexed)
            a->setProperty("index", d.index);
        a->setShortcut(QKeySequence::fromString(QString::fromLatin1(d.shortcut), QKeySequence::PortableText));
        a->setCheckable(isTickable(name));
    }
    parent->addAction(a);
}

void Untitled0(QMenuBar *bar) {
    addTopMenu(bar, "Fichier", Localisation::Menu_Fichier(QString()));
    const ItemDef items[] = {
        {"Fichier", "FichierNouvellePartie", Kind::Command, -1, Localisation::Menu_FichierNouvellePartie(QString()),
         "Ctrl+N"},
        {"Fichier", "FichierNouvPartEssai", Kind::Command, -1, Localisation::Menu_FichierNouvPartEssai(QString()),
         "Ctrl+Shift+N"},
        {"Fichier", "FichierOuvrirPartie", Kind::Command, -1, Localisation::Menu_FichierChargerPartie(QString()),
         "Ctrl+O"},
        {"Fichier", "FichierEnregistrerPartie", Kind::Command, -1, Localisation::Menu_FichierSauverPartie(QString()),
         "Ctrl+S"},
        {"Fichier", "UntitledSeparator5", Kind::Separator, -1, QStringLiteral("-"), ""},
        {"Fichier", "FichierQuitter", Kind::Quit, -1, QStringLiteral("E&xit"), "", QAction::QuitRole},
    };
    for (const ItemDef &d : items)
        addItem(bar, "Fichier", d);
}

void Untitled1(QMenuBar *bar) {
    addTopMenu(bar, "Edition", Localisation::Menu_Edit(QString()));
    const ItemDef items[] = {
        {"Edition", "EditEffEss", Kind::Command, -1, Localisation::Menu_EditEffEss(QString()), "Ctrl+Backspace"},
        {"Edition", "EditCopiEss", Kind::Command, -1, Localisation::Menu_EditCopiEss(QString()), "Ctrl+C"},
        {"Edition", "UntitledSeparator0", Kind::Separator, -1, QStringLiteral("-"), ""},
        {"Edition", "AppleApropos", Kind::Command, -1, Localisation::Menu_AppleApropos(QString()), "",
         QAction::AboutRole},
        {"Edition", "AppleVMaJ", Kind::Command, -1, Localisation::Menu_AppleVMaJ(QString()), ""},
        {"Edition", "AppleDon", Kind::Command, -1, Localisation::Btn_FaireDon(QString()), ""},
        {"Edition", "UntitledSeparator", Kind::Separator, -1, QStringLiteral("-"), ""},
        {"Edition", "ApplePrefs", Kind::Command, -1, Localisation::Menu_Preferences(QString()), "",
         QAction::PreferencesRole},
    };
    for (const ItemDef &d : items)
        addItem(bar, "Edition", d);
}

void Untitled2(QMenuBar *bar) {
    addTopMenu(bar, "Options", Localisation::Menu_Options(QString()));
    const ItemDef items[] = {
        {"Options", "OptionPlateau", Kind::Submenu, -1, Localisation::Menu_OptPlateau(QString()), ""},
        {"OptionPlateau", "OptionsPlateau", Kind::Indexed, 0, Localisation::Menu_OptPlat4trous(QString()), ""},
        {"OptionPlateau", "OptionsPlateau", Kind::Indexed, 1, Localisation::Menu_OptPlat6trous(QString()), ""},
        {"Options", "OptionNbCouleurs", Kind::Submenu, -1, Localisation::Menu_OptNbCouleurs(QString()), ""},
        {"OptionNbCouleurs", "OptionsNbC", Kind::Indexed, 0, Localisation::Menu_OptionsNbC6(QString()), ""},
        {"OptionNbCouleurs", "OptionsNbC", Kind::Indexed, 1, Localisation::Menu_OptionsNbC8(QString()), ""},
        {"OptionNbCouleurs", "OptionsNbC", Kind::Indexed, 2, Localisation::Menu_OptionsNbC10(QString()), ""},
        {"OptionNbCouleurs", "OptionsNbC", Kind::Indexed, 3, Localisation::Menu_OptionsNbC12(QString()), ""},
        {"Options", "OptionNiveau", Kind::Submenu, -1, Localisation::Menu_OptNiveau(QString()), ""},
        {"OptionNiveau", "OptionsNiveau", Kind::Indexed, 0, Localisation::Menu_OptNivDebutant(QString()), ""},
        {"OptionNiveau", "OptionsNiveau", Kind::Indexed, 1, Localisation::Menu_OptNivNormal(QString()), ""},
        {"OptionNiveau", "OptionsNiveau", Kind::Indexed, 2, Localisation::Menu_OptNivExpert(QString()), ""},
        {"Options", "UntitledSeparator1", Kind::Separator, -1, QStringLiteral("-"), ""},
        {"Options", "OptionsSfx", Kind::Command, -1, Localisation::Menu_OptSfx(QString()), "Ctrl+M"},
        {"Options", "OptionSkin", Kind::Submenu, -1, Localisation::Menu_OptSkin(QString()), ""},
        {"OptionSkin", "OptionsSkin", Kind::Indexed, 0, Localisation::Menu_OptSkinDef(QString()), ""},
        {"OptionSkin", "UntitledSeparator3", Kind::Separator, -1, QStringLiteral("-"), ""},
        {"OptionSkin", "OptionsSkin", Kind::Indexed, 1, Localisation::Menu_OptSkinChene(QString()), ""},
        {"OptionSkin", "OptionsSkin", Kind::Indexed, 2, Localisation::Menu_OptSkinErabl(QString()), ""},
        {"OptionSkin", "OptionsSkin", Kind::Indexed, 3, Localisation::Menu_OptSkinTeck(QString()), ""},
        {"OptionSkin", "UntitledSeparator4", Kind::Separator, -1, QStringLiteral("-"), ""},
        {"OptionSkin", "OptionsSkin", Kind::Indexed, 4, Localisation::Menu_OptSkinRadial(QString()), ""},
        {"OptionSkin", "OptionsSkin", Kind::Indexed, 5, Localisation::Menu_OptSkinRecycl(QString()), ""},
        {"Options", "OptionPawn", Kind::Submenu, -1, Localisation::Menu_OptPawn(QString()), ""},
        {"OptionPawn", "OptionsPawn", Kind::Indexed, 0, Localisation::Menu_OptPawn1(QString()), ""},
        {"OptionPawn", "OptionsPawn", Kind::Indexed, 1, Localisation::Menu_OptPawn2(QString()), ""},
        {"OptionPawn", "OptionsPawn", Kind::Indexed, 2, Localisation::Menu_OptPawn3(QString()), ""},
        {"OptionPawn", "OptionsPawn", Kind::Indexed, 3, Localisation::Menu_OptPawn4(QString()), ""},
        {"Options", "UntitledSeparator2", Kind::Separator, -1, QStringLiteral("-"), ""},
        {"Options", "OptionsControle", Kind::Command, -1, Localisation::Menu_OptControle(QString()), "Ctrl+J"},
        {"Options", "OptionsVoirComb", Kind::Command, -1, Localisation::Menu_OptVoirComb(QString()), "Ctrl+U"},
    };
    for (const ItemDef &d : items)
        addItem(bar, "Options", d);
}

void Untitled3(QMenuBar *bar) {
    addTopMenu(bar, "AideMenu", Localisation::Menu_Aide(QString()));
    addItem(bar, "AideMenu",
            {"AideMenu", "AideAide", Kind::Command, -1, Localisation::Menu_AideAide(QString()), "Ctrl+?"});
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
    using Handler = std::function<bool(WinMain *, qint64)>;
    const std::pair<const char *, Handler> bindings[] = {
        {"FichierNouvellePartie", [](WinMain *w, qint64) { return w->FichierNouvellePartie_Action(); }},
        {"OptionsPlateau", [](WinMain *w, qint64 i) { return w->OptionsPlateau_Action(i); }},
        {"OptionsNbC", [](WinMain *w, qint64 i) { return w->OptionsNbC_Action(i); }},
        {"OptionsNiveau", [](WinMain *w, qint64 i) { return w->OptionsNiveau_Action(i); }},
        {"AppleApropos", [](WinMain *w, qint64) { return w->AppleApropos_Action(); }},
        {"AideAide", [](WinMain *w, qint64) { return w->AideAide_Action(); }},
        {"OptionsControle", [](WinMain *w, qint64) { return w->OptionsControle_Action(); }},
        {"OptionsVoirComb", [](WinMain *w, qint64) { return w->OptionsVoirComb_Action(); }},
        {"EditCopiEss", [](WinMain *w, qint64) { return w->EditCopiEss_Action(); }},
        {"OptionsSfx", [](WinMain *w, qint64) { return w->OptionsSfx_Action(); }},
        {"FichierEnregistrerPartie", [](WinMain *w, qint64) { return w->FichierEnregistrerPartie_Action(); }},
        {"FichierOuvrirPartie", [](WinMain *w, qint64) { return w->FichierOuvrirPartie_Action(); }},
        {"AppleVMaJ", [](WinMain *w, qint64) { return w->AppleVMaJ_Action(); }},
        {"EditEffEss", [](WinMain *w, qint64) { return w->EditEffEss_Action(); }},
        {"OptionsSkin", [](WinMain *w, qint64 i) { return w->OptionsSkin_Action(i); }},
        {"FichierNouvPartEssai", [](WinMain *w, qint64) { return w->FichierNouvPartEssai_Action(); }},
        {"OptionsPawn", [](WinMain *w, qint64 i) { return w->OptionsPawn_Action(i); }},
        {"ApplePrefs", [](WinMain *w, qint64) { return w->ApplePrefs_Action(); }},
        {"AppleDon", [](WinMain *w, qint64) { return w->AppleDon_Action(); }},
    };

    // Every action of the bar, menus included, in tree order.
    QList<QAction *> all;
    std::function<void(const QList<QAction *> &)> collect = [&](const QList<QAction *> &actions) {
        for (QAction *a : actions) {
            all.append(a);
            if (QMenu *m = a->menu())
                collect(m->actions());
        }
    };
    collect(bar->actions());

    for (const auto &[name, handler] : bindings) {
        for (QAction *a : all) {
            if (a->objectName() != QLatin1String(name) || a->menu())
                continue;
            const qint64 index = a->property("index").isValid() ? a->property("index").toLongLong() : 0;
            connect(a, &QAction::triggered, this, [this, a, handler, index] {
                // The tick is the command's business: undo the toggle the choice made.
                if (a->isCheckable())
                    a->setChecked(!a->isChecked());
                // A shortcut must not reach a command while the program is busy, even when no
                // menu was opened since the idle flag changed.
                Event_EnableMenuItems();
                handler(this, index);
            });
        }
    }

    // The quit item asks the application to quit; the close request decides.
    if (QAction *quit = FichierQuitter())
        connect(quit, &QAction::triggered, this, [this] { requestClose(true); });

    // The enable pass runs before any menu opens.
    for (QAction *a : all)
        if (QMenu *m = a->menu())
            connect(m, &QMenu::aboutToShow, this, [this] { Event_EnableMenuItems(); });
}

void WinMain::Event_EnableMenuItems() {
    const bool on = Fncts::DrapMenu;
    static const char *const plain[] = {"FichierNouvellePartie",
                                        "FichierNouvPartEssai",
                                        "FichierOuvrirPartie",
                                        "FichierEnregistrerPartie",
                                        "EditEffEss",
                                        "EditCopiEss",
                                        "AppleApropos",
                                        "AppleVMaJ",
                                        "AppleDon",
                                        "ApplePrefs"};
    for (const char *name : plain)
        if (QAction *a = menuItem(QString::fromLatin1(name)))
            a->setEnabled(on);
    auto family = [&](QAction *parent, QAction *(WinMain::*member)(qint64) const, int count) {
        if (parent)
            parent->setEnabled(on);
        for (int i = 0; i < count; ++i)
            if (QAction *a = (this->*member)(i))
                a->setEnabled(on);
    };
    family(OptionPlateau(), &WinMain::OptionsPlateau, 2);
    family(OptionNbCouleurs(), &WinMain::OptionsNbC, 4);
    family(OptionNiveau(), &WinMain::OptionsNiveau, 3);
    if (QAction *a = OptionsSfx())
        a->setEnabled(on);
    family(OptionSkin(), &WinMain::OptionsSkin, 6);
    family(OptionPawn(), &WinMain::OptionsPawn, 4);
    for (QAction *a : {OptionsControle(), OptionsVoirComb(), AideAide()})
        if (a)
            a->setEnabled(on);
}

void WinMain::buildMenuBar() {
    setMenuBar(Menubar1());
}
