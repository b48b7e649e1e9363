/*
 * Turns a GameState into the full board scene, after first resetting that state when a new game is
 * asked for. Initialisation() empties the canvas and adds the pictures in stacking order: drop
 * zone, buttons, holes, pegs, pick area, hood, indicators. It then repaints once and hands over to
 * the turn flow. Codes in the game are checked before they select a picture; bad ones are skipped
 * and gathered into one box. The remaining functions repair options for the menu, read pictures
 * ahead and look up the backdrop.
 */
#include "game/BoardSetup.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Resources.h"
#include "board/DragCanvas.h"
#include "game/BoardPictures.h"
#include "game/GameHost.h"
#include "game/TurnFlow.h"
#include "platform/Platform.h"
#include "rules/BoardGeometry.h"
#include "rules/SecretDraw.h"

#include <algorithm>
#include <utility>

using namespace Game;
using namespace BoardGeometry;

namespace BoardSetup {
namespace {

// One box per set-up for codes that cannot be shown, however many a damaged game holds.
struct BadCodes {
    QString first;
    int count = 0;
    // Keeps the first description and counts the rest: three bad codes give one box with the first
    // one's text and "3 value(s)".
    void note(const QString &what) {
        if (count++ == 0)
            first = what;
    }
    void report() const {
        if (count > 0)
            Fncts::InternalError(
                QStringLiteral("Initialisation, %1 out of range (%2 value(s)) !").arg(first).arg(count));
    }
};

// The new-game step: a clean game state and the secret chosen by TireComb.
void newGameStep(GameState &g, qint16 TireComb) {
    g.JoueurAtriche = false;
    g.CasesChecked = {};
    switch (TireComb) {
    case 0:
        TirageCombinaison(g);
        g.CombConnue = false;
        break;
    case 1:
        // The row is copied while NoCoup still points at it and before resetRows() clears the
        // tries. Moving either reset above the switch would lose the chosen secret.
        if (rowInRange(g.NoCoup))
            g.Combinaison = rowOf(g.Essai, g.NoCoup);
        else
            Fncts::InternalError(QStringLiteral("Initialisation, NoCoup = %1 !").arg(g.NoCoup));
        g.CombConnue = true;
        break;
    case 2:
        // Combinaison is left as it stands, so the caller must have filled it beforehand.
        g.CombConnue = true;
        break;
    case 3:
        Fncts::InternalError(QStringLiteral("Initialisation, NouvPartie is True and TireComb = 3 !"));
        g.CombConnue = false;
        break;
    default:
        break;
    }
    g.Gagne = false;
    g.Perdu = false;
    g.NoCoup = 0;
    SecretDraw::resetRows(g.NbTrous, g.Essai, g.EssaiReponse);
}

} // namespace

void TirageCombinaison(GameState &g) {
    // The draw raises no box itself; it returns what went wrong and the reports are made here.
    const SecretDraw::DrawOutcome out =
        SecretDraw::drawSecret(g.NbTrous, g.NbCouleurs, g.NoNiveau, g.CoulPions, g.Combinaison, Platform::random());
    if (out.badColourCount)
        Fncts::InternalError(QStringLiteral("TirageCombinaison, NbCouleurs = %1 !").arg(g.NbCouleurs), true);
    // One box for each position counted, so an outcome of 4 gives four boxes.
    for (int i = 0; i < out.unknownLevelPositions; ++i)
        Fncts::InternalError(QStringLiteral("TirageCombinaison, Which Level ? %1").arg(g.NoNiveau), true);
}

void Initialisation(GameHost &host, TurnFlow &turn, bool NouvPartie, qint16 TireComb) {
    GameState &g = host.game();
    DragCanvas &canvas = host.board();
    Random &rng = Platform::random();

    // The places are taken before canvas.Reset(), while the old pick area is still on the board.
    if (!NouvPartie && TireComb == 3)
        App::instance().CreerCoordPionsPioch(g, canvas.pickAreaPlaces());

    // Leaving test mode gives the hood shake that follows a moment before it starts.
    if (g.TricheTest) {
        if (g.Sfx)
            Fncts::PlayT(Resources::Zoum());
        g.TricheTest = false;
        host.stepTimer().setPeriod(StepWait::TestModeEnd);
    } else {
        // Set on this path too, so that the longer wait of an earlier test-mode exit does not
        // carry over.
        host.stepTimer().setPeriod(StepWait::Short);
    }

    canvas.Reset();

    if (NouvPartie)
        newGameStep(g, TireComb);

    // Read after the new-game step, which clears Gagne and Perdu: a game restarted after a win
    // gets its drop zone and closed hood again.
    const bool over = g.over();
    const int a = firstActive(g.NbTrous);
    BadCodes bad;

    // Drop zone and check overlay of the current row.
    if (!over) {
        const PictureRef zone = BoardPictures::dropZone(g.NbTrous == 4);
        if (!zone) {
            Fncts::InternalError(QStringLiteral("Initialisation, not enough memory !"));
            // This early exit skips the clearing further down, so the stored places are dropped
            // here as well.
            g.CoordPionsPioch.clear();
            return;
        }
        canvas.AddPicture(zone, DropZoneX, qint16(rowY(g.NoCoup)), qint16(PicId::DropZone));
        // Holds only while nothing is added between Reset() and the drop zone; a picture added
        // earlier would end up beneath it and raise this box.
        if (canvas.pics().empty() || canvas.pics().front()->id != PicId::DropZone)
            Fncts::InternalError(QStringLiteral("Initialisation, DropZone should be drawn first !"));
        canvas.DessDrZoneCheck(-10);
    }

    // Buttons.
    canvas.AddPicture(BoardPictures::eraseButton(), EraseX, EraseY, qint16(PicId::EraseButton));
    canvas.AddPicture(BoardPictures::okButton(), OkX, OkY, qint16(PicId::OkButton));

    // Empty holes: two shared pictures for the whole board.
    const PictureRef pegHole = BoardPictures::pegHole();
    const PictureRef keyHole = BoardPictures::keyHole();
    for (int p = a; p < Positions - a; ++p)
        canvas.AddPicture(pegHole, qint16(holeX(p)), SecretY, qint16(PicId::Fixed));
    for (int r = Rows - 1; r >= 0; --r) {
        // Key slots are added in pairs, l and l + 1. When a is 1, the slots start at 2 and the
        // holes lose one position at each end.
        for (int l = 2 * a; l < Positions; l += 2) {
            canvas.AddPicture(keyHole, qint16(keySlotX(l)), qint16(keySlotY(l, r)), qint16(PicId::Fixed));
            canvas.AddPicture(keyHole, qint16(keySlotX(l + 1)), qint16(keySlotY(l + 1, r)), qint16(PicId::Fixed));
        }
        for (int p = a; p < Positions - a; ++p)
            canvas.AddPicture(pegHole, qint16(holeX(p)), qint16(rowY(r)), qint16(PicId::Fixed));
    }

    const bool pawnSetKnown = isPawnSet(g.NoTypPawn);
    // Expects a colour that has passed isColour(), since pegPicture() cuts the sheet at whatever
    // offset the colour gives. An unknown pawn set is reported for each peg, which is then blank.
    auto peg = [&](qint16 colour) {
        if (!pawnSetKnown)
            Fncts::InternalError(QStringLiteral("Initialisaton, Which Pawn ?\nNoTypPawn = %1\nNbTypPawns = %2")
                                     .arg(g.NoTypPawn)
                                     .arg(PawnSets - 1),
                                 true);
        return BoardPictures::pegPicture(colour, g.NoTypPawn);
    };

    // The stored game: pegs of every row, key pegs of the scored rows (all of them once over).
    if (!NouvPartie) {
        for (int r = 0; r < Rows; ++r) {
            for (int p = 0; p < Positions; ++p) {
                const qint16 c = g.Essai[p][r];
                // A negative entry is an empty hole, the value an erased position is given, and
                // not an error.
                if (c < 0)
                    continue;
                if (!isColour(c)) {
                    bad.note(QStringLiteral("Essai(%1, %2) = %3").arg(p).arg(r).arg(c));
                    continue;
                }
                // A row peg carries its colour as its id, which is how the row edits recognise a
                // peg they may remove.
                canvas.AddPicture(peg(c), qint16(holeX(p)), qint16(rowY(r)), c);
            }
            // With NoCoup = 3, rows 0 to 2 have been scored and row 3 is still being filled. Once
            // the game is over, the row at NoCoup can hold a score too, so the limit is lifted.
            if (r < g.NoCoup || over) {
                for (int l = 2 * a; l < Positions; ++l) {
                    const qint16 v = g.EssaiReponse[l][r];
                    if (v < 0)
                        continue;
                    // Only 0 (white) and 1 (black) have a picture; a 2 would be cut from beyond
                    // the second key peg.
                    if (v > Black) {
                        bad.note(QStringLiteral("EssaiReponse(%1, %2) = %3").arg(l).arg(r).arg(v));
                        continue;
                    }
                    canvas.AddPicture(BoardPictures::keyPegPicture(v), qint16(keySlotX(l)), qint16(keySlotY(l, r)),
                                      qint16(PicId::KeyPeg));
                }
            }
        }
    }

    // The secret, under the hood in every game state.
    for (int p = 0; p < Positions; ++p) {
        const qint16 c = g.Combinaison[p];
        if (c < 0)
            continue;
        if (!isColour(c)) {
            bad.note(QStringLiteral("Combinaison(%1) = %2").arg(p).arg(c));
            continue;
        }
        // Unlike the row pegs, these carry the Fixed id in place of their colour.
        canvas.AddPicture(peg(c), qint16(holeX(p)), SecretY, qint16(PicId::Fixed));
    }

    // The colours in play index the colour table: never beyond its twelve entries.
    qint16 nbColours = g.NbCouleurs;
    if (nbColours < 0 || nbColours > Colours) {
        Fncts::InternalError(QStringLiteral("Initialisation, NbCouleurs = %1 !").arg(g.NbCouleurs));
        nbColours = std::clamp<qint16>(nbColours, 0, Colours);
    }

    // Stored pick-area places: used only to rebuild a stored game with one entry per colour.
    SecretDraw::StoredPlaces stored;
    // n is the last index, so an empty list gives -1 and passes silently, leaving every place to
    // be drawn at random. Eight entries with eight colours are a match; any other size is reported
    // and dropped. The n >= 0 test keeps an empty list from matching a count of zero.
    const qsizetype n = g.CoordPionsPioch.size() - 1;
    if (n + 1 == nbColours && n >= 0) {
        if (!NouvPartie) {
            stored = SecretDraw::StoredPlaces(g.CoordPionsPioch);
        } else {
            Fncts::InternalError(
                QStringLiteral("Initialisaton, Problem, Fin_jNbre should be -1 !\nFin_jNbre = %1").arg(n), true);
            g.CoordPionsPioch.clear();
        }
    } else if (n != -1) {
        Fncts::InternalError(
            QStringLiteral("Initialisaton, Problem with Pawn coord and nb color\n%1 ≠ %2").arg(n + 1).arg(g.NbCouleurs),
            true);
        g.CoordPionsPioch.clear();
    }

    // Pick area: two columns from the bottom up, the first half of the colours on the left.
    for (int k = 1; k <= nbColours / 2; ++k) {
        for (int c = 1; c <= 2; ++c) {
            const qint16 colour = SecretDraw::pickColour(g.CoulPions, nbColours, k, c);
            if (!isColour(colour)) {
                bad.note(QStringLiteral("CoulPions = %1").arg(colour));
                continue;
            }
            const PictureRef pic = peg(colour);
            std::pair<int, int> centre;
            // On a new game nothing is stored, so each peg gets a random place; otherwise a random
            // one is drawn only for a colour without a stored place.
            if (auto kept = stored.centreOf(colour))
                centre = *kept;
            else
                centre = SecretDraw::randomPickCentre(k, c, rng);
            canvas.AddPicture(pic, qint16(centre.first), qint16(centre.second), colour);
        }
    }
    // The places serve one set-up only. Left in the list, they would make the next new game raise
    // the box above.
    g.CoordPionsPioch.clear();

    // The hood with the level's name: open and locked on a finished game.
    const PictureRef hood = BoardPictures::hoodPicture(host.levelName(g.NoNiveau));
    if (over) {
        canvas.AddPicture(hood, HoodX, HoodOpenY, qint16(PicId::Hood));
        canvas.VerrouillerPlateau();
    } else if (TireComb == 2) {
        canvas.AddPicture(hood, HoodX, HoodOpenY, qint16(PicId::Hood));
    } else {
        canvas.AddPicture(hood, HoodX, HoodClosedY, qint16(PicId::Hood));
    }

    turn.JoueurTriche(true);
    if (g.CombConnue)
        canvas.AddPicture(BoardPictures::knownCombIndicator(), KnownCombX, KnownCombY, qint16(PicId::KnownComb));

    // Reported only now, when the rows, the secret and the pick area have all had their chance to
    // add to the count.
    bad.report();

    canvas.RafraichBuffer(true);
    // While the game runs, these are the same arguments the row edits pass after changing a row;
    // on a finished game all three are false.
    turn.AffichageReponsA(false, !over, false);
}

// Repairs the game as well as returning the index: 5 holes are reported, NbTrous becomes 4 and the
// result is 0.
int boardItem(GameState &g) {
    if (g.NbTrous == 6)
        return 1;
    if (g.NbTrous != 4) {
        Fncts::InternalError(QStringLiteral("MajMenuOptions, NbTrous = %1").arg(g.NbTrous));
        g.NbTrous = 4;
    }
    return 0;
}

// The index is half the distance from 6, so 10 colours give 2. Any other count, such as 7, is
// reported and stored back as 6.
int colourItem(GameState &g) {
    switch (g.NbCouleurs) {
    case 6:
        return 0;
    case 8:
        return 1;
    case 10:
        return 2;
    case 12:
        return 3;
    default:
        Fncts::InternalError(QStringLiteral("MajMenuOptions, NbCouleurs = %1").arg(g.NbCouleurs));
        g.NbCouleurs = 6;
        return 0;
    }
}

void checkLevel(GameState &g) {
    if (g.NoNiveau < Debutant || g.NoNiveau > Expert) {
        Fncts::InternalError(QStringLiteral("MajMenuOptions, NoNiveau = %1").arg(g.NoNiveau));
        g.NoNiveau = Debutant;
    }
}

void checkPawnSet(GameState &g) {
    // A pawn set out of range (from a damaged file) is no fault of the program and gets no box;
    // the board needs pictures for its pegs, so it goes back to the default set.
    if (!isPawnSet(g.NoTypPawn))
        g.NoTypPawn = 1;
}

void PrefetchOptionPictures(const GameState &game) {
    QStringList names{QStringLiteral("Fiches"), QStringLiteral("FicheMasque")};
    names << BoardPictures::optionPictureNames(game.NoSkin, game.NoTypPawn);
    // Anything but 4 selects the six-hole pictures, the same choice Initialisation() makes for the
    // drop zone, so what is read ahead is what gets drawn.
    const QString holes = game.NbTrous == 4 ? QStringLiteral("4") : QStringLiteral("6");
    names << QStringLiteral("DropZone") + holes << QStringLiteral("DropZoneMasque") + holes;
    Resources::Prefetch(names);
}

// An empty optional means an unknown number. A filled one can still hold a null picture if the
// accessor returns none, so the two cases need separate tests.
std::optional<PictureRef> skinBackdrop(qint16 noSkin) {
    if (!isFinish(noSkin)) {
        Fncts::InternalError(
            QStringLiteral("ChargerSkin, Which Skin ?\nNoSkin = %1\nNbFonds = %2").arg(noSkin).arg(Finishes - 1), true);
        return std::nullopt;
    }
    return BoardPictures::finishBackdrop(noSkin);
}

} // namespace BoardSetup
