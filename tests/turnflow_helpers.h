#pragma once
// Helpers for the turn-flow, animation and whole-game tests: the usual small board's options,
// pegs put into the current row by state, and the step chain run on the virtual clock with a
// record of every firing (its step number and the wait before it).
#include "support/GameFixture.h"

#include "rules/Scoring.h"

#include <QAction>
#include <functional>
#include <vector>

namespace tf {

using namespace BoardGeometry;
using Rows::four;
using Rows::six;

// The board most of these tests play on: four holes, six colours, the secret 0 1 2 3.
inline GameOptions fourHoles(qint16 level = Game::Normal, bool sfx = true) {
    return {.holes = 4, .colours = 6, .level = level, .sfx = sfx, .secret = four(0, 1, 2, 3)};
}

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

inline int countStep(const std::vector<Firing> &run, Step step) {
    return int(std::count_if(run.begin(), run.end(), [step](const Firing &f) { return f.step == int(step); }));
}

inline std::vector<qint64> waitsOf(const std::vector<Firing> &run, Step step) {
    std::vector<qint64> out;
    for (const Firing &f : run)
        if (f.step == int(step))
            out.push_back(f.waitMs);
    return out;
}

// A peg picture that is solid over its whole square, so the hit test finds it whatever the artwork.
inline PictureRef solidPeg() {
    auto pic = std::make_shared<Picture>(PegSize, PegSize);
    pic->mask().fill(Qt::black);
    return pic;
}

// Puts the try into row r by state, with a peg picture on each hole that receives a colour.
inline void placeRow(GameFixture &f, int r, const Game::Row &trial) {
    WinMain &w = f.w();
    for (int p = 0; p < 6; ++p) {
        w.Essai[p][r] = trial[p];
        if (trial[p] >= 0)
            f.canvas().AddPicture(solidPeg(), qint16(holeX(p)), qint16(rowY(r)), trial[p]);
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
        if (pic->id >= 0 && pic->x == holeX(p) && pic->y == rowY(r))
            return pic;
    return nullptr;
}

// The hood while it can still move; keep the reference to follow it after the lock.
inline DragPicRef hood(GameFixture &f) {
    const qint16 h = f.canvas().PicIDNo(qint16(PicId::Hood));
    return h >= 0 ? f.canvas().pics()[size_t(h)] : nullptr;
}

// Makes row r current, with the drop zone and the check overlay on it.
inline void gotoRow(GameFixture &f, int r) {
    f.w().NoCoup = qint16(r);
    for (const DragPicRef &p : f.canvas().pics())
        if (p->id == PicId::DropZone || p->id == PicId::CheckOverlay)
            p->y = rowY(r);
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
