// The board lock of a finished game: the hood becomes a fixed picture, so it can no longer be
// picked up and the repaint leaves it where it is.
#include "board/DragCanvas.h"

#include "app/Fncts.h"

void DragCanvas::VerrouillerPlateau() {
    const qint16 no = PicIDNo(qint16(PicId::Hood));
    if (no < 0) {
        Fncts::InternalError(QStringLiteral("VerrouillerPlateau, ImgDragNo = -1 !"));
        return;
    }
    mPics[size_t(no)]->id = PicId::Fixed;
}
