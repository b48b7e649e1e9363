#include "game/TurnPictures.h"

#include "app/Fncts.h"
#include "app/Resources.h"
#include "game/BoardSetup.h"

#include <QPainter>

namespace TurnPictures {

// The same picture makers as the board set-up, so a peg added during play matches one laid out
// by a new game.
PictureRef keyHole() {
    return BoardSetup::compose(12, 12, Resources::TrouFiche(), Resources::TrouFicheMasque());
}

PictureRef keyPeg(int v) {
    return BoardSetup::keyPegPicture(v);
}

PictureRef rowHole() {
    return BoardSetup::compose(22, 22, Resources::TrouPion(), Resources::TrouPionMasque());
}

PictureRef rowPeg(int pawnSet, int colour, const QString &routine) {
    if (pawnSet < 0 || pawnSet > 3)
        Fncts::InternalError(routine + QStringLiteral(", NoTypPawn = ") + QString::number(pawnSet), true);
    return BoardSetup::pegPicture(colour, pawnSet);
}

void drawInto(QImage &target, const PictureRef &pic, int x, int y) {
    if (target.isNull() || !pic)
        return;
    QPainter p(&target);
    p.drawImage(x, y, pic->composed());
}

} // namespace TurnPictures
