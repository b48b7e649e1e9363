#pragma once
// Helpers for the turn-flow, animation and whole-game tests: a game set up with a chosen secret,
// pegs put into the current row by state, and the step chain run on the virtual clock with a
// record of every firing (its step number and the wait before it).
#include "support/GameFixture.h"

#include "game/Scoring.h"

#include <QAction>
#include <functional>
#include <numeric>
#include <vector>

namespace tf {

struct Firing {
    int step;
    qint64 waitMs;
};

inline FakeTimer &doEv(GameFixture &f) {
    return static_cast<FakeTimer &>(f.w().TimerDoEv());
}

// Fires TimerDoEv until it stops; `after` sees the window after each step.
inline std::vector<Firing> runChain(GameFixture &f, const std::function<void(const Firing &)> &after = {},
                                    int maxFirings = 400) {
    std::vector<Firing> out;
    FakeTimer &t = doEv(f);
    while (t.isActive() && int(out.size()) < maxFirings) {
        const Firing fi{f.w().ThrNo, t.dueMs() - f.tp.clock->nowMs()};
        out.push_back(fi);
        f.tp.clock->fireNext();
        if (after)
            after(fi);
    }
    return out;
}

inline int countStep(const std::vector<Firing> &run, int step) {
    return int(std::count_if(run.begin(), run.end(), [step](const Firing &f) { return f.step == step; }));
}

inline std::vector<qint64> waitsOf(const std::vector<Firing> &run, int step) {
    std::vector<qint64> out;
    for (const Firing &f : run)
        if (f.step == step)
            out.push_back(f.waitMs);
    return out;
}

// A new game with these options and this secret; the program idle, nothing recorded yet.
inline void newGame(GameFixture &f, int holes, int colours, int level, const Game::Row &secret, bool sfx = true) {
    WinMain &w = f.w();
    w.NbTrous = qint16(holes);
    w.NbCouleurs = qint16(colours);
    w.NoNiveau = qint16(level);
    w.Sfx = sfx;
    w.NoTypPawn = 0;
    w.TricheTest = false;
    App::instance().WinCtrlOpen = false;
    std::iota(w.CoulPions.begin(), w.CoulPions.end(), qint16(0));
    w.Initialisation(true, 0);
    w.Combinaison = secret;
    w.DebCoup = w.NoCoup;
    Fncts::DrapMenu = true;
    w.EnableMenuBoutons();
    f.tp.sound->clear();
    f.tp.clock->pauses.clear();
    f.tp.dialogs->shown.clear();
}

// A peg picture that is solid over its whole square, so the hit test finds it whatever the artwork.
inline PictureRef solidPeg() {
    auto pic = std::make_shared<Picture>(22, 22);
    pic->mask().fill(Qt::black);
    return pic;
}

// Puts the try into row r by state, with a peg picture on each hole that receives a colour.
inline void placeRow(GameFixture &f, int r, const Game::Row &trial) {
    WinMain &w = f.w();
    for (int p = 0; p < 6; ++p) {
        w.Essai[p][r] = trial[p];
        if (trial[p] >= 0)
            f.canvas().AddPicture(solidPeg(), qint16(60 + 22 * p), qint16(435 - 24 * r), trial[p]);
    }
}

inline std::vector<DragPicRef> picsWithId(GameFixture &f, qint64 id) {
    std::vector<DragPicRef> out;
    for (const DragPicRef &p : f.canvas().pics())
        if (p->id == id)
            out.push_back(p);
    return out;
}

// The picture standing with its centre at the hole of position p in row r (pegs only).
inline DragPicRef pegAt(GameFixture &f, int p, int r) {
    for (const DragPicRef &pic : f.canvas().pics())
        if (pic->id >= 0 && pic->x == 60 + 22 * p && pic->y == 435 - 24 * r)
            return pic;
    return nullptr;
}

// The hood while it can still move (id -12); keep the reference to follow it after the lock.
inline DragPicRef hood(GameFixture &f) {
    const qint16 h = f.canvas().PicIDNo(-12);
    return h >= 0 ? f.canvas().pics()[size_t(h)] : nullptr;
}

// Makes row r current, with the drop zone and the check overlay on it.
inline void gotoRow(GameFixture &f, int r) {
    f.w().NoCoup = qint16(r);
    for (const DragPicRef &p : f.canvas().pics())
        if (p->id == -9 || p->id == -8)
            p->y = 435 - 24 * r;
}

// Whether the menu commands are usable (they follow the idle flag).
inline bool menusEnabled(GameFixture &f) {
    QAction *a = f.w().FichierNouvellePartie();
    return a && a->isEnabled();
}

inline QStringList played(GameFixture &f, const QString &name) {
    return f.tp.sound->played.filter(name);
}

} // namespace tf
