// Cheat marking: the indicator on the board, the flag stored with the game, and the buzzer
// for a fresh act of cheating (never in test mode, never for a rebuilt board).
#include "mainwindow/WinMain.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Resources.h"
#include "board/DragCanvas.h"
#include "game/BoardSetup.h"

void WinMain::JoueurTriche(bool Restaurer) {
    const bool over = Gagne || Perdu;
    const bool act = Restaurer ? (JoueurAtriche || (App::instance().WinCtrlOpen && !over)) : (!JoueurAtriche && !over);
    if (!act)
        return;

    DragCanvas &canvas = *mCanvas;
    canvas.AddPicture(BoardSetup::compose(32, 32, Resources::ImgTriche(), Resources::ImgTrichCombCMasque()), 20, 30,
                      qint16(PicId::CheatIndicator));
    // The held hood goes back to the end of the list at the repaint, one place further on.
    if (canvas.mDragging && canvas.mDragging->id == PicId::Hood)
        canvas.mDragNo = qint16(canvas.mDragNo + 1);

    if (!Restaurer) {
        canvas.RafraichBuffer(true);
        if (Sfx && !TricheTest)
            Fncts::PlayT(Resources::Buzzer());
    }
    JoueurAtriche = true;
}
