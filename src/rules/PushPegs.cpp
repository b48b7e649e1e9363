#include "rules/PushPegs.h"

#include <cmath>

namespace PushPegs {

namespace {

using namespace BoardGeometry;

struct Entry {
    int pic = -1; // index into the picture list; -1 for the dropped peg
    int x = 0;
    int y = 0;
    qint32 dist = 0; // squared distance to the dropped peg, used while the list is built
};

constexpr int StepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int StepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Direction away from the obstacle, from the vector obstacle -> peg. A component much smaller
// than the other counts as zero, so near-straight pushes go straight.
int chooseDir(int dx, int dy) {
    if (std::abs(0.2 * dy) > std::abs(dx))
        dx = 0;
    else if (std::abs(0.2 * dx) > std::abs(dy))
        dy = 0;
    if (dx < 0)
        return dy > 0 ? 5 : (dy == 0 ? 6 : 7);
    if (dx == 0)
        return dy > 0 ? 4 : 0; // same centre: up
    return dy > 0 ? 3 : (dy == 0 ? 2 : 1);
}

struct MoveResult {
    bool moved = false;
    int x = 0;
    int y = 0;
};

// Moves entry l pixel by pixel until it overlaps none of the settled entries 0 to l-1.
MoveResult movePeg(const std::vector<Entry> &list, int l, const Options &opt) {
    const Entry &e = list[size_t(l)];
    int cx = e.x, cy = e.y;
    int dir = -1, turn = 0;
    bool moved = false;
    bool reported = false;

    auto restart = [&] {
        dir = (dir + turn + 8) % 8;
        cx = e.x;
        cy = e.y;
    };
    auto setTurn = [&](int t) {
        if (turn == 0)
            turn = t;
    };

    for (int pass = 0;; ++pass) {
        if (pass >= opt.passLimit)
            return {false, e.x, e.y}; // no free place found: stay where it started

        // Borders: a straight exit turns towards the middle, a diagonal slides along the border.
        bool unexpected = false;
        if (cx > PickRight) {
            if (dir == 1) {
                setTurn(-1);
                if (cy < PickTop)
                    restart();
                else
                    cx = PickRight;
            } else if (dir == 2) {
                setTurn(e.y > PickMiddleY ? -1 : 1);
                restart();
            } else if (dir == 3) {
                setTurn(1);
                if (cy > PickBottom)
                    restart();
                else
                    cx = PickRight;
            } else
                unexpected = true;
        } else if (cx < PickLeft) {
            if (dir == 5) {
                setTurn(-1);
                if (cy > PickBottom)
                    restart();
                else
                    cx = PickLeft;
            } else if (dir == 6) {
                setTurn(e.y > PickMiddleY ? 1 : -1);
                restart();
            } else if (dir == 7) {
                setTurn(1);
                if (cy < PickTop)
                    restart();
                else
                    cx = PickLeft;
            } else
                unexpected = true;
        } else if (cy > PickBottom) {
            if (dir == 3) {
                setTurn(-1);
                cy = PickBottom;
            } else if (dir == 4) {
                setTurn(e.x > PickMiddleX ? 1 : -1);
                restart();
            } else if (dir == 5) {
                setTurn(1);
                cy = PickBottom;
            } else
                unexpected = true;
        } else if (cy < PickTop) {
            if (dir == 7) {
                setTurn(-1);
                cy = PickTop;
            } else if (dir == 0) {
                setTurn(e.x > PickMiddleX ? -1 : 1);
                restart();
            } else if (dir == 1) {
                setTurn(1);
                cy = PickTop;
            } else
                unexpected = true;
        }
        if (unexpected) {
            // Only a peg that started outside the area gets here. Say so once, then try the
            // next direction as for any other blocked exit.
            if (!reported && opt.report)
                opt.report(QStringLiteral("Please contact the Author, SuperposePions, What's the direction ?  Dir = ") +
                           QString::number(dir));
            reported = true;
            setTurn(1);
            restart();
        }

        // Collision scan against the settled entries; the first overlap decides.
        bool clean = true;
        for (int m = 0; m < l; ++m) {
            const int dx = cx - list[size_t(m)].x;
            const int dy = cy - list[size_t(m)].y;
            if (dx * dx + dy * dy < OverlapSquared) {
                moved = true;
                clean = false;
                if (dir == -1)
                    dir = chooseDir(dx, dy);
                if (dir < 0 || dir > 7) {
                    if (opt.report)
                        opt.report(QStringLiteral("Please contact the Author, SuperposePions, Dir = ") +
                                   QString::number(dir));
                    return {moved, cx, cy};
                }
                cx += StepX[dir];
                cy += StepY[dir];
                break;
            }
        }
        if (clean)
            return {moved, cx, cy};
    }
}

} // namespace

std::vector<int> push(std::vector<Pic> &pics, qint16 colour, int x, int y, const Options &options) {
    // Neighbour list: the dropped peg first, then the pick-area pegs by increasing distance to
    // it; equal distances keep the order of the picture list.
    std::vector<Entry> list;
    list.push_back({-1, x, y, 0});
    for (int i = 0; i < int(pics.size()); ++i) {
        const Pic &p = pics[size_t(i)];
        if (p.id == colour || !isPickPeg(p))
            continue;
        const qint32 d = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
        auto it = list.begin() + 1;
        while (it != list.end() && it->dist <= d)
            ++it;
        list.insert(it, {i, p.x, p.y, d});
    }

    // Entries before l are settled and are the obstacles of entry l. A peg that touches
    // nothing waits at the end of the list until a later peg moves; a moved peg stays settled.
    std::vector<int> movedPics;
    const int n = int(list.size()) - 1;
    int k = n;
    int l = 1;
    while (l <= k) {
        const MoveResult r = movePeg(list, l, options);
        if (r.moved) {
            Entry &e = list[size_t(l)];
            e.x = r.x;
            e.y = r.y;
            pics[size_t(e.pic)].x = r.x;
            pics[size_t(e.pic)].y = r.y;
            movedPics.push_back(e.pic);
            ++l;
            k = n;
        } else if (l < k) {
            const Entry e = list[size_t(l)];
            list.erase(list.begin() + l);
            list.push_back(e);
            --k;
        } else {
            ++l;
        }
    }
    return movedPics;
}

} // namespace PushPegs
