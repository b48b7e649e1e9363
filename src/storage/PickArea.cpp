// Pick-area capture: where the pick-area pegs stand on the board, one "colour,x,y" string per
// peg in drawing order, for the preferences writer and for a board rebuilt with a new pawn set.
#include "app/App.h"

#include "app/Fncts.h"
#include "board/DragCanvas.h"
#include "game/BoardGeometry.h"
#include "game/SecretDraw.h"
#include "mainwindow/WinMain.h"

void App::CreerCoordPionsPioch() {
    WinMain &w = WinMain::instance();
    // Strings left over by a consumer that did not empty them must never mix with new places.
    if (!w.CoordPionsPioch.isEmpty()) {
        Fncts::Beep();
        Fncts::MsgBox(QStringLiteral("Error ! Please contact the authors, CreerCoordPionsPioch\n"
                                     "UBound(CoordPionsPioch) should be -1 and not %1")
                          .arg(w.CoordPionsPioch.size() - 1));
        w.CoordPionsPioch.clear();
    }
    for (const DragPicRef &pic : w.CanvPlateau()->mPics)
        if (pic->id >= 0 && pic->x >= BoardGeometry::PickLeft)
            w.CoordPionsPioch.append(SecretDraw::pickAreaEntry(pic->id, pic->x, pic->y));
}
