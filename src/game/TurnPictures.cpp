#include "game/TurnPictures.h"

#include "app/Fncts.h"
#include "app/Resources.h"

#include <QPainter>

namespace TurnPictures {
namespace {
// A missing resource leaves the picture blank rather than failing.
QImage imageOf(const PictureRef &p) {
    return p ? p->image() : QImage();
}

PictureRef whole(int w, int h, const PictureRef &image, const PictureRef &mask) {
    auto pic = std::make_shared<Picture>(w, h);
    pic->drawImage(imageOf(image), 0, 0);
    pic->drawMask(imageOf(mask), 0, 0);
    return pic;
}
} // namespace

PictureRef keyHole() {
    return whole(12, 12, Resources::TrouFiche(), Resources::TrouFicheMasque());
}

PictureRef keyPeg(int v) {
    auto pic = std::make_shared<Picture>(12, 12);
    pic->drawImage(imageOf(Resources::Fiches()), 0, 0, 12 * v, 0, 12, 12);
    pic->drawMask(imageOf(Resources::FicheMasque()), 0, 0);
    return pic;
}

PictureRef rowHole() {
    return whole(22, 22, Resources::TrouPion(), Resources::TrouPionMasque());
}

PictureRef rowPeg(int pawnSet, int colour, const QString &routine) {
    auto pic = std::make_shared<Picture>(22, 22);
    PictureRef sheet, mask;
    switch (pawnSet) {
    case 0:
        sheet = Resources::Pions1();
        mask = Resources::PionMasque1();
        break;
    case 1:
        sheet = Resources::Pions2();
        mask = Resources::PionMasque2();
        break;
    case 2:
        sheet = Resources::Pions3();
        mask = Resources::PionMasque1();
        break;
    case 3:
        sheet = Resources::Pions4();
        mask = Resources::PionMasque2();
        break;
    default:
        Fncts::InternalError(routine + QStringLiteral(", NoTypPawn = ") + QString::number(pawnSet), true);
        return pic;
    }
    pic->drawImage(imageOf(sheet), 0, 0, 24 * colour + 1, 1, 22, 22);
    pic->drawMask(imageOf(mask), 0, 0, 1, 1, 22, 22);
    return pic;
}

void drawInto(QImage &target, const PictureRef &pic, int x, int y) {
    if (target.isNull() || !pic)
        return;
    QPainter p(&target);
    p.drawImage(x, y, pic->composed());
}

} // namespace TurnPictures
