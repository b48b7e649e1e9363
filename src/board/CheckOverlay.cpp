// The check overlay of the current row: one picture (id -8) the size of the drop zone whose
// image is always rebuilt whole from the game's CasesChecked (a tick asked of DessDrZoneCheck is
// toggled by the board's owner first), and its removal with the drop zone at the end of a game.
// Neither routine repaints except EffacerDropZone.
#include "board/DragCanvas.h"

#include "app/Fncts.h"
#include "app/Resources.h"
#include "board/BoardOwner.h"
#include "rules/BoardGeometry.h"

#include <utility>

void DragCanvas::DessDrZoneCheck(qint16 NoCase) {
    if (!mOwner)
        return;
    // The tick is the game's: the owner toggles it, the overlay shows it.
    if (NoCase >= 0 && NoCase <= 5) {
        Gesture::Input tick;
        tick.kind = Gesture::Kind::Tick;
        tick.position = NoCase;
        mOwner->gesture(tick);
    }
    drawCheckOverlay(NoCase);
}

void DragCanvas::drawCheckOverlay(qint16 NoCase) {
    const GameState &w = mOwner->game();
    qint16 target = -1;
    if (NoCase == -10) {
        // A new overlay for the current row.
    } else if (NoCase >= 0 && NoCase <= 5) {
        target = PicIDNo(qint16(PicId::CheckOverlay));
        if (target < 0) {
            Fncts::InternalError(QStringLiteral("DropZoneCheck, ImgDragNo = -1 !"));
            return;
        }
    } else {
        Fncts::InternalError(QStringLiteral("DropZoneCheck, NoCase = ") + QString::number(NoCase));
        return;
    }

    auto pic = std::make_shared<Picture>(BoardGeometry::DropZoneWidth, BoardGeometry::DropZoneHeight);
    if (std::as_const(*pic).image().isNull()) {
        Fncts::InternalError(QStringLiteral("DropZoneCheck, not enough memory !"));
        return;
    }
    if (const PictureRef base = Resources::DropZoneCheck())
        pic->drawPicture(*base, 0, 0);
    if (const PictureRef baseMask = Resources::DropZoneCheckMasque())
        pic->drawMaskOf(*baseMask, 0, 0);
    const PictureRef mark = Resources::CheckMark();
    const PictureRef markMask = Resources::CheckMarkMasque();
    for (int p = 0; p < Game::Positions; ++p) {
        if (!w.CasesChecked[size_t(p)])
            continue;
        if (mark)
            pic->drawPicture(*mark, BoardGeometry::checkMarkX(p), BoardGeometry::CheckMarkY);
        if (markMask)
            pic->drawMaskOf(*markMask, BoardGeometry::checkMarkX(p), BoardGeometry::CheckMarkY);
    }

    if (NoCase == -10)
        AddPicture(pic, BoardGeometry::DropZoneX, qint16(BoardGeometry::rowY(w.NoCoup)), qint16(PicId::CheckOverlay));
    else
        mPics[size_t(target)]->image = pic;
}

void DragCanvas::EffacerDropZone() {
    const qint16 zone = PicIDNo(qint16(PicId::DropZone));
    const qint16 overlay = PicIDNo(qint16(PicId::CheckOverlay));
    if (zone < 0 || overlay < 0) {
        Fncts::InternalError(QStringLiteral("EffacerDropZone, ImgDragNoA ou ImgDragNoB = -1 !"));
        return;
    }
    if (zone != 0)
        Fncts::InternalError(QStringLiteral("EffacerDropZone, DropZone should be drawn first !"));
    // Removed by identity: taking the overlay out first may shift the drop zone's index.
    const DragPicRef zonePic = mPics[size_t(zone)];
    mPics.erase(mPics.begin() + overlay);
    for (auto it = mPics.begin(); it != mPics.end(); ++it) {
        if (*it == zonePic) {
            mPics.erase(it);
            break;
        }
    }
    RafraichBuffer(false);
}
