// The release of whatever the board press took: the check click, the OK and erase buttons, the
// hood, the two indicators, and the peg drops (place, swap, replace, erase, reject, rearrange)
// with the pushing apart of the pick-area pegs. The held picture is kept alive by a local
// reference for the whole release, so removing it from the scene never leaves it dangling.
#include "board/DragCanvas.h"
#include "board/HeldPicture.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Localisation.h"
#include "app/Resources.h"
#include "board/BoardOwner.h"
#include "platform/Clock.h"
#include "rules/BoardGeometry.h"
#include "rules/PushPegs.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

using namespace HeldPicture;

namespace {

// Removes one picture from the scene by identity (searching from the top, where a held picture
// stands); returns whether it was there.
bool removePicture(std::vector<DragPicRef> &pics, const DragPicRef &pic) {
    for (auto it = pics.rbegin(); it != pics.rend(); ++it) {
        if (*it == pic) {
            pics.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

} // namespace

void DragCanvas::Event_MouseUp(qint64 x, qint64 y) {
    EvMouseUP(x, y);
}

void DragCanvas::EvMouseUP(qint64 X, qint64 Y) {
    App &app = App::instance();
    // Gate: nothing while busy; a release without an operation (the one after a double click
    // that already dropped the peg) only forgets the modifier.
    if (!mOwner || !Fncts::DrapMenu)
        return;
    GameState &w = mOwner->game();
    auto play = [this](SoundRef (*sound)()) { mOwner->playSfx(sound); };
    if (!app.OpEnCours) {
        w.DrapCopyCheck = false;
        return;
    }

    const RowBand band(w);

    // Check click: the press held no picture, only the hole it was on.
    if (!mDragging) {
        if (!w.DrapCopyCheck)
            Fncts::InternalError(QStringLiteral("DragCanvas MouseUp, mDragging = Nil and DrapCopyCheck is False !"));
        if (band.contains(X, Y) && band.holeX(X) == mStartX && band.holeY() == mStartY) {
            play(Resources::Tic);
            DessDrZoneCheck(qint16(band.position(X)));
            RafraichBuffer(true);
        }
        w.DrapCopyCheck = false;
        app.OpEnCours = false;
        return;
    }

    // Kept for the whole release: the erase and replace outcomes take it out of the scene.
    const DragPicRef held = mDragging;
    const qint64 id = held->id;

    setBoardCursor(BoardGeometry::overButtons(X, Y) ? Qt::PointingHandCursor : Qt::OpenHandCursor);

    // Target centre: the held centre moved by the pointer's travel, kept inside the canvas.
    const auto [mx, my] = margins(id, w.TricheTest);
    const int W = boardSize().width();
    const int H = boardSize().height();
    qint16 newX = moveAxis(held->x, X, mLastX, mx, W);
    qint16 newY = moveAxis(held->y, Y, mLastY, my, H);

    auto endDrag = [&] {
        mDragging.reset();
        mDragNo = -1;
        app.OpEnCours = false;
    };

    // Board buttons: back to the released look first, then the action when the pointer is still
    // over the button (its mask decides, not its centre).
    if (id == PicId::OkButton || id == PicId::EraseButton) {
        const bool ok = id == PicId::OkButton;
        if (held->image) {
            const PictureRef look = ok ? Resources::BoutonOk() : Resources::BoutonEff();
            if (look)
                held->image->drawPicture(*look, 0, 0);
        }
        RafraichBuffer(true);
        BtnOkEffOn = false;
        const qint16 hit = PicHitNo(qint16(X), qint16(Y), false, true);
        const bool over = hit >= 0 && mPics[size_t(hit)]->id == id;
        // Validation reads the modifier later, to copy the try once the zone has moved up.
        if (over)
            mOwner->buttonReleased(id);
        if (!ok || !over)
            w.DrapCopyCheck = false;
        endDrag();
        return;
    }

    bool rowChanged = false;
    if (id == PicId::Hood) {
        if (!w.TricheTest) {
            newX = BoardGeometry::HoodX;
            newY = BoardGeometry::HoodClosedY;
        }
        w.DrapCopyCheck = false;
    } else if (id == PicId::CheatIndicator || id == PicId::KnownComb) {
        newX = mStartX;
        newY = mStartY;
        w.DrapCopyCheck = false;
    } else {
        // A peg: the target centre decides, not the pointer.
        const qint16 colour = qint16(id);
        const bool fromRow = band.contains(mStartX, mStartY);
        auto &row = w.Essai;
        const int r = w.NoCoup;
        if (band.contains(newX, newY)) {
            const int pos = band.position(newX);
            newX = qint16(band.holeX(newX));
            newY = qint16(band.holeY());
            if (row[size_t(pos)][size_t(r)] == Game::EmptyHole) {
                // Place.
                row[size_t(pos)][size_t(r)] = colour;
                play(Resources::Pong2003);
                if (!fromRow)
                    AddPicture(held->image, mStartX, mStartY, colour);
            } else if (fromRow) {
                // Swap: the other peg goes to the hole this one came from.
                play(Resources::Pong2003);
                Fncts::Pause(PauseTicks::Swap, false);
                for (auto it = mPics.rbegin(); it != mPics.rend(); ++it) {
                    DragPic &other = **it;
                    if (*it == held || other.id < 0 || other.x != newX || other.y != newY)
                        continue;
                    other.x = mStartX;
                    other.y = mStartY;
                    row[size_t(band.position(mStartX))][size_t(r)] = qint16(other.id);
                    row[size_t(pos)][size_t(r)] = colour;
                    break;
                }
                play(Resources::Pong2003);
            } else {
                // Replace: the peg in the hole leaves the board, a copy of the held one stays
                // where it was taken.
                removePicture(mPics, held);
                const qint16 hit = PicHitNo(newX, newY, false, true);
                if (hit >= 0 && mPics[size_t(hit)]->id >= 0) {
                    mPics.erase(mPics.begin() + hit);
                } else if (hit >= 0) {
                    Fncts::InternalError(
                        QStringLiteral("DragCanvas MouseUp, mPics(ImgDragNo).id = %1\nnewX/newY = %2/%3")
                            .arg(mPics[size_t(hit)]->id)
                            .arg(newX)
                            .arg(newY));
                } else {
                    Fncts::InternalError(QStringLiteral("DragCanvas MouseUp, ImgDragNo = %1\nnewX/newY = %2/%3")
                                             .arg(hit)
                                             .arg(newX)
                                             .arg(newY));
                }
                play(Resources::He);
                mPics.push_back(held);
                row[size_t(pos)][size_t(r)] = colour;
                AddPicture(held->image, mStartX, mStartY, colour);
            }
            rowChanged = true;
        } else if (fromRow) {
            // Erase: dragged out of the row (its hole was emptied at the press).
            play(Resources::Whit);
            newX = mStartX;
            newY = mStartY;
            removePicture(mPics, held);
            rowChanged = true;
        } else if (mStartX < BoardGeometry::PickLeft || newX < BoardGeometry::PickDropLeft ||
                   newY > BoardGeometry::PickDropBottom) {
            // Reject: a peg of an earlier row, or a pick-area peg dropped off the pick area.
            play(Resources::Pouet);
            newX = mStartX;
            newY = mStartY;
        } else {
            // Rearrange within the pick area.
            newX = qint16(std::clamp<int>(newX, BoardGeometry::PickLeft, BoardGeometry::PickRight));
            newY = qint16(std::clamp<int>(newY, BoardGeometry::PickTop, BoardGeometry::PickBottom));
            play(Resources::Tic);
            PoussePions(colour, newX, newY);
        }
        w.DrapCopyCheck = false;
    }

    // Final placement.
    held->x = newX;
    held->y = newY;
    RafraichBuffer(true);
    mLastX = qint16(X);
    mLastY = qint16(Y);

    if (id == PicId::Hood) {
        if (w.TricheTest) {
            play(Resources::Tic);
            endDrag();
        } else {
            // The hood shake takes over the held hood and ends the operation itself.
            Fncts::DrapMenu = false;
            mOwner->EnableMenuBoutons();
            mOwner->stepTimer().setPeriod(StepWait::Short);
            VibrerCapotA(false);
        }
        return;
    }
    if (id == PicId::CheatIndicator || id == PicId::KnownComb) {
        // The box is shown before the drag ends, so the board stays busy until it is closed.
        play(Resources::Pouet);
        if (id == PicId::CheatIndicator)
            Fncts::MyDialogBox(Localisation::Txt_Triche(), QString(), Localisation::Btn_JeTriche(), QString(),
                               QString(), 0);
        else
            Fncts::MyDialogBox(Localisation::Txt_CombConnue(), QString(), Localisation::Btn_Ok(), QString(), QString(),
                               0);
        endDrag();
        return;
    }
    if (rowChanged)
        mOwner->rowChanged();
    endDrag();
}

void DragCanvas::PoussePions(qint16 colour, qint16 x, qint16 y) {
    std::vector<PushPegs::Pic> pics;
    pics.reserve(mPics.size());
    for (const DragPicRef &p : mPics)
        pics.push_back({p->id, int(p->x), int(p->y)});
    PushPegs::Options options;
    options.report = [](const QString &text) { Fncts::MsgBox(text); };
    for (int i : PushPegs::push(pics, colour, x, y, options)) {
        mPics[size_t(i)]->x = pics[size_t(i)].x;
        mPics[size_t(i)]->y = pics[size_t(i)].y;
    }
}
