/*
 * Plays the turns of a game as chains of short timed steps: scoring a row, showing its key pegs
 * one at a time, testing for the end, erasing or copying a row. A step stores its successor and
 * that step's arguments in the host's chain state through armStep, and the dispatcher later runs
 * whichever step is named there. There is one such state, so a single chain can run at a time, and
 * a chain must finish with endChain to give the board back. Board gestures enter through gesture,
 * which changes the game state and may press a button, and gestureShown then refreshes the
 * preview.
 */
#include "game/TurnFlow.h"

#include "app/App.h"
#include "app/ControlPreview.h"
#include "app/Fncts.h"
#include "app/Resources.h"
#include "board/DragCanvas.h"
#include "game/BoardPictures.h"
#include "game/BoardSetup.h"
#include "game/GameHost.h"
#include "platform/Platform.h"
#include "rules/BoardGeometry.h"
#include "rules/Scoring.h"

using namespace Game;

// ---------------------------------------------------------------------------------------------
// The dispatcher

void TurnFlow::TimerDoEv_Action() {
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("TimerDoEv, DrapMenu should be False !"), true);
    // This refers to the live state, but the steps take their arguments by value, so they can
    // overwrite the same fields for their successor.
    const ChainState &c = mHost.chain();
    DragCanvas &board = mHost.board();
    switch (Step(c.ThrNo)) {
    case Step::KeyPegSlot:
        AffichageReponsB(c.ThrPd1, c.ThrPd2, c.ThrPd3, c.ThrPn1);
        break;
    case Step::RowShown:
        AffichageReponsC(c.ThrPd1, c.ThrPd2, c.ThrPd3, c.ThrPn1);
        break;
    case Step::EndOfGameTest:
        TestFinDePartiB();
        break;
    case Step::HoodShake:
        board.DeplacerCapotB();
        break;
    case Step::HoodRise:
        board.DeplacerCapotC();
        break;
    case Step::HoodLower:
        board.DeplacerCapotD();
        break;
    case Step::SidewaysShake:
        board.VibrerCapotB();
        break;
    case Step::VerticalShake:
        board.VibrerCapotC();
        break;
    case Step::DropZoneRise:
        board.DeplacerDropZoneB();
        break;
    case Step::NextRow:
        board.DeplacerDropZoneC();
        break;
    case Step::EraseOne:
        EffEssEnCoursB();
        break;
    case Step::EraseEnd:
        EffEssEnCoursC();
        break;
    // Hold does no work: it is the wait that CopieEssai puts between the copied row and the return
    // of the board.
    case Step::Hold:
        mHost.endChain();
        break;
    default:
        Fncts::MsgBox(QStringLiteral("Error ! Please contact the authors, TimerDoEv\nThrNo ") +
                      QString::number(c.ThrNo) + QStringLiteral(" , Which Case ?"));
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Scoring and key pegs

bool TurnFlow::AffichageReponsA(bool Valider, bool VoirCtrl, bool Abandon) {
    GameState &g = mHost.game();
    ChainState &c = mHost.chain();
    if (Valider && Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("AffichageReponsA, DrapMenu should be False !"), true);
    if (!rowInRange(g.NoCoup)) {
        // A stored game can carry any row number: refuse it rather than read outside the board.
        Fncts::InternalError(QStringLiteral("AffichageReponsA, NoCoup = ") + QString::number(g.NoCoup) +
                             QStringLiteral(" is out of range !"));
        if (Valider)
            mHost.endChain(); // no chain starts, so give the board back
        return false;
    }

    bool valid = false;
    // A finished game is not scored again: its stored key pegs would be reshuffled. The display
    // part below still runs.
    if (!g.over()) {
        const Scoring::Result r = Scoring::score(g.NbTrous, g.Combinaison, rowOf(g.Essai, g.NoCoup));
        for (int k : r.strayInactive)
            Fncts::InternalError(QStringLiteral("AffichageReponse, Propose(%1) = -2 and iNbre = %1 !").arg(k));
        // Only a validated row may win. A preview of a row that happens to match the secret must
        // not end the game.
        if (Valider)
            g.Gagne = r.allBlack;
        valid = Scoring::obeysLevel(g.NoNiveau, r);
        if (Valider)
            mHost.playSfx(valid ? Resources::Glass : Resources::RadioBeep_t);
        // The pause holds the scored row on screen. The start-up's board set-up scores its
        // preview before the window is first shown: nothing is on screen to hold yet, and
        // waiting there would only keep the window from the player.
        if (mHost.board().isVisible())
            Fncts::Pause(PauseTicks::AfterScoring, false);
        // Inactive codes come out first. On a 4-hole board they fill slots 0 and 1, which is why
        // the display below starts at firstSlot, 2. In test mode the first remaining entry is
        // taken instead of a random one.
        const Row shown = Scoring::shuffle(r.answers, g.TricheTest,
                                           [](int lo, int hi) { return Platform::random().uniform(lo, hi); });
        setRow(g.EssaiReponse, g.NoCoup, shown);
    }

    if (ControlPreview *preview = mHost.controlPreview())
        preview->clear();
    c.ThrPn1 = qint16(firstSlot(g.NbTrous));
    // Without Valider the two steps are called directly and leave the chain alone, so this mode
    // can be used from within a running chain.
    if (!Valider) {
        for (qint16 s = c.ThrPn1; s < Positions; ++s)
            AffichageReponsB(Valider, VoirCtrl, Abandon, s);
        AffichageReponsC(Valider, VoirCtrl, Abandon, 0);
    } else {
        c.ThrPd1 = Valider;
        c.ThrPd2 = VoirCtrl;
        c.ThrPd3 = Abandon;
        mHost.armStep(Step::KeyPegSlot, StepWait::Short);
    }
    return valid;
}

// Shows one key-peg slot, on the board when validating and in the preview when VoirCtrl allows it.
// In a chain it then arms itself for the next slot: a 4-hole board goes through 2, 3, 4 and 5
// before RowShown.
void TurnFlow::AffichageReponsB(bool Valider, bool VoirCtrl, bool Abandon, qint16 NoFiche) {
    const GameState &g = mHost.game();
    ChainState &c = mHost.chain();
    if (!rowInRange(g.NoCoup) || !positionInRange(NoFiche)) {
        Fncts::InternalError(QStringLiteral("AffichageReponsB, NoFiche = ") + QString::number(NoFiche) +
                             QStringLiteral(" and NoCoup = ") + QString::number(g.NoCoup) + QStringLiteral(" !"));
        // A direct call has no chain to end; a timed one must give the board back, as no further
        // step follows.
        if (Valider)
            mHost.endChain();
        return;
    }
    ControlPreview *preview = mHost.controlPreview();
    const qint16 v = g.EssaiReponse[NoFiche][g.NoCoup];
    if (v >= 0) {
        if (Valider)
            mHost.playSfx(v == White ? Resources::Enterprise_3 : Resources::Enterprise_4);
        const PictureRef peg = BoardPictures::keyPegPicture(v);
        if (Valider) {
            DragCanvas &board = mHost.board();
            board.AddPicture(peg, qint16(BoardGeometry::keySlotX(NoFiche)),
                             qint16(BoardGeometry::keySlotY(NoFiche, g.NoCoup)), qint16(PicId::KeyPeg));
            board.RafraichBuffer(true);
        }
        if (preview && VoirCtrl)
            preview->showKeySlot(NoFiche, peg);
    }
    // The preview gets a hole both for a slot without a peg and whenever VoirCtrl is off, so a
    // validated row's score does not appear there.
    if (preview && !(VoirCtrl && v >= 0))
        preview->showKeySlot(NoFiche, BoardPictures::keyHole());

    if (Valider) {
        c.ThrPd1 = Valider;
        c.ThrPd2 = VoirCtrl;
        c.ThrPd3 = Abandon;
        const bool last = NoFiche == Positions - 1;
        if (!last)
            c.ThrPn1 = qint16(NoFiche + 1);
        // A slot that shows a peg gets its own wait; an empty one moves on after the short wait.
        // After the last slot ThrPn1 keeps its value, which the next step ignores.
        mHost.armStep(last ? Step::RowShown : Step::KeyPegSlot, v >= 0 ? StepWait::KeyPegShown : StepWait::Short);
    }
}

// Closes the display of a row: fills the preview's holes, then hands a validated turn to the
// end-of-game test. The unnamed slot number is there because the dispatcher passes the same four
// values as for a key peg.
void TurnFlow::AffichageReponsC(bool Valider, bool VoirCtrl, bool Abandon, qint16) {
    const GameState &g = mHost.game();
    if (ControlPreview *preview = mHost.controlPreview()) {
        if (rowInRange(g.NoCoup)) {
            const PictureRef hole = BoardPictures::pegHole();
            for (int p = 0; p < Positions; ++p) {
                if (!isActivePosition(g.NbTrous, p))
                    continue;
                const qint16 colour = g.Essai[p][g.NoCoup];
                // Colours appear only with VoirCtrl; otherwise the active positions are shown as
                // holes.
                const PictureRef pic =
                    (VoirCtrl && colour >= 0)
                        ? BoardPictures::rowPeg(g.NoTypPawn, colour, QStringLiteral("AffichageReponsC"))
                        : hole;
                preview->showHole(p, pic);
            }
        }
        preview->drawn();
    }

    // The corner of the OK and erase buttons shows the pointing finger.
    mHost.board().CursorFromPointer();

    if (Valider)
        TestFinDePartiA(Abandon);
}

// ---------------------------------------------------------------------------------------------
// End of game

void TurnFlow::TestFinDePartiA(bool Abandon) {
    GameState &g = mHost.game();
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("TestFinDePartie, DrapMenu should be False !"), true);
    int period = StepWait::Short;
    if (Abandon) {
        g.Perdu = true;
        g.Gagne = false;
    } else if (g.Gagne) {
        if (g.Sfx) {
            Fncts::PlayT(Resources::Bravo(), false);
            period = StepWait::EndSound;
        }
    } else if (g.NoCoup == Rows - 1) {
        g.Perdu = true;
        if (g.Sfx) {
            Fncts::PlayT(Resources::Aaah_decuC(), false);
            period = StepWait::EndSound;
        }
    }
    mHost.armStep(Step::EndOfGameTest, period);
}

// Acts on the flags that TestFinDePartiA left: a finished game loses its drop zone and moves the
// hood, a running one sends the drop zone up.
void TurnFlow::TestFinDePartiB() {
    GameState &g = mHost.game();
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("TestFinDePartie, DrapMenu should be False !"), true);
    DragCanvas &board = mHost.board();
    if (g.over()) {
        board.EffacerDropZone();
        g.DebCoup = g.NoCoup;
        mHost.stepTimer().setPeriod(StepWait::HoodAfterEnd);
        board.DeplacerCapotA(g.Perdu, false);
    } else {
        board.DeplacerDropZoneA();
    }
}

// The range is tested on NoCoup + 1 before the increment, so NoCoup never points past the board.
void TurnFlow::nextRow() {
    GameState &g = mHost.game();
    if (!rowInRange(g.NoCoup + 1)) {
        // Row 15 ends the game, so there is never a row after it to move to.
        Fncts::InternalError(QStringLiteral("DeplacerDropZone, NoCoup = ") + QString::number(g.NoCoup) +
                             QStringLiteral(" has no next row !"));
        mHost.endChain();
        return;
    }
    ++g.NoCoup;
    // The two branches differ in who ends the chain: CopieEssai sees to it itself, the plain case
    // does it here. The flag is cleared afterwards so that one request copies one row.
    if (g.DrapCopyCheck) {
        CopieEssai(true);
        g.DrapCopyCheck = false;
    } else {
        AffichageReponsA(false, true, false);
        mHost.endChain();
    }
}

// ---------------------------------------------------------------------------------------------
// The board's buttons, the row erase and the row copy

void TurnFlow::startNewGame() {
    BoardSetup::Initialisation(mHost, *this, true, 0);
    GameState &g = mHost.game();
    g.DebCoup = g.NoCoup;
    // Cleared before the shake starts, since the dispatcher reports this flag when a step finds it
    // set.
    Fncts::DrapMenu = false;
    mHost.EnableMenuBoutons();
    // The shake's first step waits for the period that the set-up left in the step timer.
    mHost.board().VibrerCapotA(true);
}

// Drops a copy request made on the finished board, which would otherwise reach into the new game.
void TurnFlow::newGameFromButton() {
    mHost.game().DrapCopyCheck = false;
    startNewGame();
}

// Any id other than the OK button counts as the erase button, and that one copies the previous row
// when the copy flag is set.
void TurnFlow::pressButton(qint64 id) {
    if (id == PicId::OkButton) {
        // A held modifier is read once the drop zone has slid up: the try is copied then.
        BtnValider();
    } else if (mHost.game().DrapCopyCheck) {
        // The copy hands the idle flag back itself.
        Fncts::DrapMenu = false;
        mHost.EnableMenuBoutons();
        CopieEssai(false);
    } else {
        BtnEffacer();
    }
}

// On a finished board both buttons start a new game. Otherwise the turn is validated with VoirCtrl
// off, so the preview shows holes while the pegs appear on the board.
void TurnFlow::BtnValider() {
    if (mHost.game().over()) {
        newGameFromButton();
        return;
    }
    Fncts::DrapMenu = false;
    mHost.EnableMenuBoutons();
    AffichageReponsA(true, false, false);
}

void TurnFlow::BtnEffacer() {
    if (mHost.game().over()) {
        newGameFromButton();
        return;
    }
    Fncts::DrapMenu = false;
    mHost.EnableMenuBoutons();
    EffEssEnCoursA();
}

// Finds the peg by its place on the board, not by its code, which serves the message alone. Only
// an id of 0 or more, a colour, is removed; anything else at that spot is reported and stays.
// Essai is not changed here, so the caller has to update it.
void TurnFlow::removePegAt(int p, int r, qint16 code, const QString &routine) {
    DragCanvas &board = mHost.board();
    const qint16 h = board.PicHitNo(qint16(BoardGeometry::holeX(p)), qint16(BoardGeometry::rowY(r)), false, true);
    // No picture at that spot leaves nothing to remove, and the negative index must not reach
    // pics().
    if (h < 0)
        return;
    const qint64 id = board.pics()[size_t(h)]->id;
    if (id >= 0) {
        board.RemovePicture(h);
        board.RafraichBuffer(true);
    } else {
        Fncts::InternalError(routine + QStringLiteral(", Essai(n, NoCoup) = ") + QString::number(code) +
                             QStringLiteral(" and ImgDrag.id = ") + QString::number(id));
    }
}

// Does nothing outside test mode. A hood that cannot be found is reported, so that a negative
// index is not passed to BringToFront.
void TurnFlow::hoodToFront(const QString &routine) {
    if (!mHost.game().TricheTest)
        return;
    DragCanvas &board = mHost.board();
    const qint16 h = board.PicIDNo(qint16(PicId::Hood));
    if (h < 0)
        Fncts::InternalError(routine + QStringLiteral(", ImgDragNo = -1 !"));
    else if (board.BringToFrontOnClick)
        board.BringToFront(h);
}

// This chain gives the shared fields its own meaning: ThrPd1 records whether a peg has been
// erased, ThrPn1 is the position to look at next.
void TurnFlow::EffEssEnCoursA() {
    ChainState &c = mHost.chain();
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("EffEssEnCours, DrapMenu should be False !"), true);
    c.ThrPd1 = false;
    c.ThrPn1 = 0;
    mHost.armStep(Step::EraseOne, StepWait::EraseStart);
}

// Handles one position per timer step, so the pegs disappear one after another. Positions holding
// -1 or -2 are passed without a sound and keep their code, so an inactive position stays inactive.
void TurnFlow::EffEssEnCoursB() {
    GameState &g = mHost.game();
    ChainState &c = mHost.chain();
    const int p = c.ThrPn1;
    const int r = g.NoCoup;
    if (!positionInRange(p) || !rowInRange(r)) {
        Fncts::InternalError(QStringLiteral("EffEssEnCours, position ") + QString::number(p) +
                             QStringLiteral(" or NoCoup = ") + QString::number(r) + QStringLiteral(" out of range !"));
        mHost.endChain();
        return;
    }
    const qint16 v = g.Essai[p][r];
    if (v >= 0) {
        mHost.playSfx(Resources::Whit);
        c.ThrPd1 = true;
        removePegAt(p, r, v, QStringLiteral("EffEssEnCours"));
        g.Essai[p][r] = EmptyHole;
    }
    // Positions 0 to 4 arm the next one; position 5 arms the end step.
    if (p < Positions - 1) {
        c.ThrPn1 = qint16(p + 1);
        mHost.armStep(Step::EraseOne);
    } else {
        mHost.armStep(Step::EraseEnd);
    }
}

// If a peg was erased, the emptied row is scored again to refresh the preview; if the row was
// already empty, a sound alone answers.
void TurnFlow::EffEssEnCoursC() {
    if (mHost.chain().ThrPd1) {
        hoodToFront(QStringLiteral("EffEssEnCours"));
        AffichageReponsA(false, true, false);
    } else {
        mHost.playSfx(Resources::Pouet);
    }
    mHost.endChain();
}

// Replaces the current row with the one before it. RafraichCtrl matters when there is nothing to
// copy: nextRow passes true because the preview must follow the new row even then.
void TurnFlow::CopieEssai(bool RafraichCtrl) {
    GameState &g = mHost.game();
    if (Fncts::DrapMenu)
        Fncts::InternalError(QStringLiteral("CopieEssai, DrapMenu should be False !"), true);
    const int r = g.NoCoup;
    // Only the upper bound needs a test here: a negative row fails the r >= 1 condition below and
    // is not used as an index.
    if (r >= Rows) {
        Fncts::InternalError(QStringLiteral("CopieEssai, NoCoup = ") + QString::number(r) +
                             QStringLiteral(" out of range !"));
        mHost.endChain();
        return;
    }

    bool copy = !g.over() && r >= 1;
    // One peg in the previous row is enough, and the search stops at it. A row of nothing but
    // empty or inactive positions is not worth copying.
    if (copy) {
        copy = false;
        for (int k = 0; k < Positions && !copy; ++k)
            copy = g.Essai[k][r - 1] >= 0;
    }
    if (!copy) {
        mHost.playSfx(Resources::Pouet);
        if (RafraichCtrl)
            AffichageReponsA(false, true, false);
        mHost.endChain();
        return;
    }

    mHost.playSfx(Resources::Diapo);
    DragCanvas &board = mHost.board();
    for (int i = 0; i < Positions; ++i) {
        // The old peg goes first; otherwise the new one would be stacked on it at the same spot.
        if (g.Essai[i][r] >= 0)
            removePegAt(i, r, g.Essai[i][r], QStringLiteral("CopieEssai"));
        const qint16 colour = g.Essai[i][r - 1];
        if (colour >= 0) {
            board.AddPicture(BoardPictures::rowPeg(g.NoTypPawn, colour, QStringLiteral("CopieEssai")),
                             qint16(BoardGeometry::holeX(i)), qint16(BoardGeometry::rowY(r)), colour);
            board.RafraichBuffer(true);
        }
        // Negative codes are copied too, so the rows end up identical. If the row above holds 3,
        // -1 and 5 where this one holds 7, 7 and -1, the first 7 is replaced by 3, the second is
        // removed, and a 5 is added.
        g.Essai[i][r] = colour;
    }
    hoodToFront(QStringLiteral("CopieEssai"));
    AffichageReponsA(false, true, false);
    // The display call above arms nothing, so this is the chain's one pending step; it ends the
    // chain after the wait.
    mHost.armStep(Step::Hold, StepWait::Hold);
}

// ---------------------------------------------------------------------------------------------
// Cheat marking: the indicator on the board, the flag stored with the game, and the buzzer for a
// fresh act of cheating (never in test mode, never for a rebuilt board).

void TurnFlow::JoueurTriche(bool Restaurer) {
    GameState &g = mHost.game();
    // A rebuilt board gets the mark if the game already carries it, or if the control window is
    // open during a running game. A fresh act counts once, and only while the game is running.
    const bool act =
        Restaurer ? (g.JoueurAtriche || (App::instance().WinCtrlOpen && !g.over())) : (!g.JoueurAtriche && !g.over());
    if (!act)
        return;

    DragCanvas &board = mHost.board();
    board.AddPicture(BoardPictures::cheatIndicator(), qint16(BoardGeometry::CheatX), qint16(BoardGeometry::CheatY),
                     qint16(PicId::CheatIndicator));
    // A restoring caller is still assembling the board, so the redraw is left to it.
    if (!Restaurer) {
        board.RafraichBuffer(true);
        if (g.Sfx && !g.TricheTest)
            Fncts::PlayT(Resources::Buzzer());
    }
    // Set in both modes, so a game rebuilt with the control window open is marked from then on.
    g.JoueurAtriche = true;
}

// ---------------------------------------------------------------------------------------------
// The board's gestures: the rules judge, this applies the changes to the game, the board shows
// the rest. The copy flag comes last: the erase button's action reads the one its press set.

Gesture::Outcome TurnFlow::gesture(const Gesture::Input &in) {
    GameState &g = mHost.game();
    // The verdict is complete before anything changes, so none of the edits below can influence
    // it.
    const Gesture::Outcome o = Gesture::judge(g, in);
    // Edits concern the current row alone; they must be in place before a button press scores or
    // erases that row.
    for (const Gesture::Edit &e : o.edits)
        g.Essai[size_t(e.position)][size_t(g.NoCoup)] = e.code;
    // A position outside the board means that no check box was hit.
    if (positionInRange(o.tick))
        g.CasesChecked[size_t(o.tick)] = !g.CasesChecked[size_t(o.tick)];
    if (o.switchTestMode)
        g.TricheTest = !g.TricheTest;
    if (o.button)
        pressButton(*o.button);
    if (o.copyFlag)
        g.DrapCopyCheck = *o.copyFlag;
    return o;
}

// Expects the outcome that gesture returned, once its edits are in the game: the row is scored
// again for the preview, and taking the hood counts as a fresh act of cheating.
void TurnFlow::gestureShown(const Gesture::Outcome &outcome) {
    if (outcome.preview)
        AffichageReponsA(false, true, false);
    if (outcome.hoodTaken)
        JoueurTriche(false);
}

void TurnFlow::endTestMode() {
    mHost.game().TricheTest = false;
}
