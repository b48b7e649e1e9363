// The release of whatever the board press took: the check click, the OK and erase buttons, the
// hood, the two indicators and the pegs. The board clamps the held picture, reports the release
// with what stands on the current row, and shows what its owner answers: the sounds, the peg
// that swaps or leaves, the copy left behind, the pick-area pegs pushed apart, the final place
// and the repaint. The held picture is kept alive by a local reference for the whole release, so
// removing it from the scene never leaves it dangling.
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

// The resource of a gesture's sound.
SoundRef (*resourceOf(Gesture::Sound sound))() {
    switch (sound) {
    case Gesture::Sound::Tic:
        return Resources::Tic;
    case Gesture::Sound::Pong2003:
        return Resources::Pong2003;
    case Gesture::Sound::He:
        return Resources::He;
    case Gesture::Sound::Whit:
        return Resources::Whit;
    case Gesture::Sound::Pouet:
        return Resources::Pouet;
    case Gesture::Sound::RadioBeep_t:
        return Resources::RadioBeep_t;
    }
    return Resources::Tic;
}
} // namespace

void DragCanvas::Event_MouseUp(qint64 x, qint64 y) {
    EvMouseUP(x, y);
}

void DragCanvas::EvMouseUP(qint64 X, qint64 Y) {
    App &app = App::instance();
    if (!mOwner || !Fncts::DrapMenu)
        return;
    Gesture::Input release;
    release.kind = Gesture::Kind::Release;
    release.pointer = QPoint(int(X), int(Y));
    release.start = QPoint(mStartX, mStartY);
    release.operation = app.OpEnCours;
    if (!app.OpEnCours) {
        // The release after a double click that already dropped the peg: the modifier is forgotten.
        mOwner->gesture(release);
        return;
    }

    // Check click: the press held no picture, only the hole it was on.
    if (!mDragging) {
        if (!mOwner->game().DrapCopyCheck)
            Fncts::InternalError(QStringLiteral("DragCanvas MouseUp, mDragging = Nil and DrapCopyCheck is False !"));
        const Gesture::Outcome o = mOwner->gesture(release);
        if (o.meaning == Gesture::Meaning::Tick) {
            playSounds(o);
            drawCheckOverlay(qint16(o.tick));
            RafraichBuffer(true);
        }
        app.OpEnCours = false;
        return;
    }

    // Kept for the whole release: the erase and replace outcomes take it out of the scene.
    const DragPicRef held = mDragging;
    const qint64 id = held->id;

    setBoardCursor(BoardGeometry::overButtons(X, Y) ? Qt::PointingHandCursor : Qt::OpenHandCursor);

    // Target centre: the held centre moved by the pointer's travel, kept inside the canvas.
    const auto [mx, my] = margins(id, mOwner->game().TricheTest);
    const int W = boardSize().width();
    const int H = boardSize().height();
    const qint16 newX = moveAxis(held->x, X, mLastX, mx, W);
    const qint16 newY = moveAxis(held->y, Y, mLastY, my, H);
    release.picture = id;
    release.target = QPoint(newX, newY);

    auto endDrag = [&] {
        mDragging.reset();
        mDragNo = -1;
        app.OpEnCours = false;
    };

    // Board buttons: back to the released look first, then the action when the pointer is still
    // over the button (its mask decides, not its centre).
    if (id == PicId::OkButton || id == PicId::EraseButton) {
        if (held->image) {
            const PictureRef look = id == PicId::OkButton ? Resources::BoutonOk() : Resources::BoutonEff();
            if (look)
                held->image->drawPicture(*look, 0, 0);
        }
        RafraichBuffer(true);
        BtnOkEffOn = false;
        const qint16 hit = PicHitNo(qint16(X), qint16(Y), false, true);
        release.overButton = hit >= 0 && mPics[size_t(hit)]->id == id;
        mOwner->gesture(release);
        endDrag();
        return;
    }

    release.rowPegs = rowPegs(held);
    const Gesture::Outcome o = mOwner->gesture(release);
    const Gesture::Meaning meaning = o.meaning;
    // A peg's drop sounds and moves pictures before its final placement; the hood and the
    // indicators sound once back in place.
    const bool pegDrop = meaning != Gesture::Meaning::HoodStays && meaning != Gesture::Meaning::HoodShakes &&
                         meaning != Gesture::Meaning::Explain;
    if (pegDrop)
        showDrop(o, held);

    // Final placement.
    held->x = o.heldTo.x();
    held->y = o.heldTo.y();
    RafraichBuffer(true);
    mLastX = qint16(X);
    mLastY = qint16(Y);

    if (meaning == Gesture::Meaning::HoodStays) {
        playSounds(o);
        endDrag();
        return;
    }
    if (meaning == Gesture::Meaning::HoodShakes) {
        // The hood shake takes over the held hood and ends the operation itself.
        Fncts::DrapMenu = false;
        mOwner->EnableMenuBoutons();
        mOwner->stepTimer().setPeriod(StepWait::Short);
        VibrerCapotA(false);
        return;
    }
    if (meaning == Gesture::Meaning::Explain) {
        // The box is shown before the drag ends, so the board stays busy until it is closed.
        playSounds(o);
        if (id == PicId::CheatIndicator)
            Fncts::MyDialogBox(Localisation::Txt_Triche(), QString(), Localisation::Btn_JeTriche(), QString(),
                               QString(), 0);
        else
            Fncts::MyDialogBox(Localisation::Txt_CombConnue(), QString(), Localisation::Btn_Ok(), QString(), QString(),
                               0);
        endDrag();
        return;
    }
    mOwner->gestureShown(o);
    endDrag();
}

void DragCanvas::showDrop(const Gesture::Outcome &o, const DragPicRef &held) {
    if (o.replacesPeg) {
        // The peg in the hole leaves the board before its sound; the held peg, out of the scene
        // meanwhile, is not found in its place.
        removePicture(mPics, held);
        const QPoint at = o.heldTo;
        const qint16 hit = PicHitNo(qint16(at.x()), qint16(at.y()), false, true);
        if (hit >= 0 && mPics[size_t(hit)]->id >= 0) {
            mPics.erase(mPics.begin() + hit);
        } else if (hit >= 0) {
            Fncts::InternalError(QStringLiteral("DragCanvas MouseUp, mPics(ImgDragNo).id = %1\nnewX/newY = %2/%3")
                                     .arg(mPics[size_t(hit)]->id)
                                     .arg(at.x())
                                     .arg(at.y()));
        } else {
            Fncts::InternalError(QStringLiteral("DragCanvas MouseUp, ImgDragNo = %1\nnewX/newY = %2/%3")
                                     .arg(hit)
                                     .arg(at.x())
                                     .arg(at.y()));
        }
    }
    playSounds(o);
    if (o.otherPeg) {
        if (const DragPicRef other = pegAt(o.otherPeg->from, held)) {
            other->x = o.otherPeg->to.x();
            other->y = o.otherPeg->to.y();
        }
    }
    // The held peg stays the last picture drawn, out of the scene when it leaves it.
    if (o.replacesPeg)
        mPics.push_back(held);
    if (o.heldLeaves)
        removePicture(mPics, held);
    if (o.copyAtStart)
        AddPicture(held->image, mStartX, mStartY, qint16(held->id));
    if (o.makeRoom)
        PoussePions(qint16(held->id), qint16(o.heldTo.x()), qint16(o.heldTo.y()));
}

DragPicRef DragCanvas::pegAt(const QPoint &at, const DragPicRef &held) const {
    for (auto it = mPics.rbegin(); it != mPics.rend(); ++it) {
        const DragPic &pic = **it;
        if (*it != held && pic.id >= 0 && pic.x == at.x() && pic.y == at.y())
            return *it;
    }
    return nullptr;
}

Game::Row DragCanvas::rowPegs(const DragPicRef &held) const {
    Game::Row pegs{};
    const int y = BoardGeometry::rowY(mOwner->game().NoCoup);
    for (int p = 0; p < Game::Positions; ++p) {
        const DragPicRef peg = pegAt(QPoint(BoardGeometry::holeX(p), y), held);
        pegs[size_t(p)] = peg ? qint16(peg->id) : Game::EmptyHole;
    }
    return pegs;
}

void DragCanvas::playSounds(const Gesture::Outcome &o) {
    for (size_t i = 0; i < o.sounds.size(); ++i) {
        if (i > 0)
            Fncts::Pause(o.pauseTicks, false);
        mOwner->playSfx(resourceOf(o.sounds[i]));
    }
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
