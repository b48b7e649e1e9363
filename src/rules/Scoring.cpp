/*
 * Compares a try with the secret in one left-to-right pass over local copies, where each match
 * uses up its entries. The Result carries flags that the level check reads and pegs that the
 * shuffle reorders for display, so score() has to run first. Nothing is kept between calls.
 */
#include "rules/Scoring.h"

#include <algorithm>

namespace Scoring {

using namespace Game;

int Result::blacks() const {
    return int(std::count(answers.begin(), answers.end(), Black));
}
int Result::whites() const {
    return int(std::count(answers.begin(), answers.end(), White));
}

Result score(int nbTrous, const Row &secret, const Row &trial) {
    Result r;
    // Flags are read on the try as entered, before matching overwrites the copies.
    for (int p = 0; p < 6; ++p) {
        if (trial[p] == Inactive)
            continue;
        if (trial[p] == EmptyHole)
            r.emptyHole = true;
        else
            for (int q = p + 1; q < 6; ++q)
                if (trial[q] == trial[p])
                    r.repeatedColour = true;
    }

    // Matched entries become -2 in both copies, so no peg is matched twice.
    Row s = secret;
    Row t = trial;
    for (int k = 0; k < 6; ++k) {
        if (t[k] == Inactive) {
            r.answers[k] = Inactive;
            if (isActivePosition(nbTrous, k))
                r.strayInactive.append(k);
        } else if (t[k] == s[k]) {
            r.answers[k] = Black;
            s[k] = Inactive;
            t[k] = Inactive;
        } else {
            r.allBlack = false;
            r.answers[k] = NoPeg;
            for (int l = 0; l < 6; ++l) {
                // The second test spares a secret entry whose own position in the try holds the
                // same code, since that place still has its black to earn. With secret 1 2 and try
                // 2 2, position 0 finds the 2 at l = 1 reserved and gets no peg, then position 1
                // scores black.
                if (s[l] == t[k] && s[l] != t[l]) {
                    r.answers[k] = White;
                    s[l] = Inactive;
                    t[k] = Inactive;
                    break;
                }
            }
        }
    }
    return r;
}

bool obeysLevel(int level, const Result &result) {
    if (level == Debutant)
        return !result.emptyHole && !result.repeatedColour;
    if (level == Normal)
        return !result.emptyHole;
    return true;
}

Row shuffle(const Row &answers, bool inOrder, const Draw &draw) {
    QList<qint16> remaining(answers.begin(), answers.end());
    QList<qint16> shown;
    while (!remaining.isEmpty()) {
        int u = 0;
        // Without a draw function the first entry is taken, as with inOrder; the clamp keeps an
        // out-of-range draw from indexing outside the list.
        if (!inOrder && draw)
            u = std::clamp(draw(0, int(remaining.size()) - 1), 0, int(remaining.size()) - 1);
        const qint16 v = remaining.takeAt(u);
        if (v == Inactive)
            shown.prepend(v);
        else
            shown.append(v);
    }
    Row out{};
    std::copy(shown.begin(), shown.end(), out.begin());
    return out;
}

} // namespace Scoring
