// Board set-up: a new game (state reset and secret), the whole board scene of a new or stored
// game, the Options menu ticks and the board finish. The scene is rebuilt from the game state
// alone; values that come from a saved game are checked before they index anything.
#include "mainwindow/WinMain.h"

#include "app/App.h"
#include "app/Fncts.h"
#include "app/Resources.h"
#include "board/DragCanvas.h"
#include "game/BoardSetup.h"
#include "game/SecretDraw.h"
#include "platform/Platform.h"
#include "windows/wControle.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace BoardSetup {

// Makes a fresh w by h picture: the image is cut from its sheet at sx, sy, then the mask is
// applied from mx, my. Either reference may be null and its layer is then left out, so callers get
// a picture in any case and need no null test.
PictureRef compose(int w, int h, const PictureRef &image, const PictureRef &mask, int sx, int sy, int mx, int my) {
    auto pic = std::make_shared<Picture>(w, h);
    // as_const selects the read-only accessor, because the sheet is a shared resource and must not
    // be altered here.
    if (image)
        pic->drawImage(std::as_const(*image).image(), 0, 0, sx, sy, w, h);
    if (mask)
        pic->drawMask(std::as_const(*mask).image(), 0, 0, mx, my, w, h);
    return pic;
}

// Four peg sheets share two masks: sets 0 and 2 use the first, sets 1 and 3 the second. An unknown
// set gives a blank 22 by 22 picture, not null, so the caller can still place it. The colour is
// not checked here; callers must filter it first, as Initialisation does with isPegCode.
PictureRef pegPicture(int colour, int pawnSet) {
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
        return std::make_shared<Picture>(22, 22);
    }
    // Pegs lie 24 pixels apart in the sheet behind a one-pixel margin: colour 3 is cut at x = 24 *
    // 3 + 1 = 73, y = 1. The mask is the same for every colour, so its origin stays at 1, 1.
    return compose(22, 22, sheet, mask, 24 * colour + 1, 1, 1, 1);
}

// The code selects a 12-pixel cell of the strip: white (0) starts at x = 0, black (1) at x = 12.
// Negative codes mean no peg and must be skipped before the call.
PictureRef keyPegPicture(int code) {
    return compose(12, 12, Resources::Fiches(), Resources::FicheMasque(), 12 * code, 0);
}

// Measuring and drawing both take their font from here; if they differed, the name would no longer
// be centred.
QFont hoodFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

// Returns the x that centres the text on the hood: a text 40 pixels narrower than the hood starts
// 20 pixels in. A text wider than the hood gives a negative value.
int hoodTextLeft(const QString &text) {
    // Measured on a picture of the hood's kind, so that the resolution matches the drawing.
    QImage probe(HoodWidth, HoodHeight, QImage::Format_RGB32);
    const int width = QFontMetrics(hoodFont(), &probe).horizontalAdvance(text);
    return (HoodWidth - width) / 2;
}

// The layers go hood, name, mask. The mask comes last so that it applies to the finished drawing,
// lettering included.
PictureRef hoodPicture(const QString &levelName) {
    auto pic = std::make_shared<Picture>(HoodWidth, HoodHeight);
    if (PictureRef capot = Resources::Capot())
        pic->drawImage(std::as_const(*capot).image(), 0, 0);
    {
        // The painter sits in a block of its own so that it has ended before drawMask works on the
        // same image.
        QPainter p(&pic->image());
        p.setFont(hoodFont());
        p.setPen(QColor(90, 90, 90));
        // A text wider than the wrap width is shortened on its one line, never wrapped.
        const QString shown = p.fontMetrics().elidedText(levelName, Qt::ElideRight, HoodTextWrap);
        p.drawText(QPoint(hoodTextLeft(levelName), HoodTextBaseline), shown);
    }
    if (PictureRef mask = Resources::CapotMasque())
        pic->drawMask(std::as_const(*mask).image(), 0, 0);
    return pic;
}

} // namespace BoardSetup

namespace {

using namespace SecretDraw;
using namespace Game;

// A null menu item is ignored, which lets the callers loop over the items without testing them.
void tick(QAction *item, bool on) {
    if (item)
        item->setChecked(on);
}

// Accepts 0 to Colours - 1. The empty and inactive codes fail too, so loops for which those are
// normal test for a negative value first and reserve this check for damaged data.
bool isPegCode(qint64 code) {
    return code >= 0 && code < Colours;
}

// One box per set-up for codes that cannot be shown, however many a damaged game holds.
struct BadCodes {
    QString first;
    int count = 0;
    // The post-increment makes the test true on the first call alone: that text is kept, later
    // ones are just counted.
    void note(const QString &what) {
        if (count++ == 0)
            first = what;
    }
    // Silent when nothing was noted. Three bad codes, the first being Essai(2, 4) = 40, give one
    // box with that text and "3 value(s)".
    void report() const {
        if (count > 0)
            Fncts::InternalError(
                QStringLiteral("Initialisation, %1 out of range (%2 value(s)) !").arg(first).arg(count));
    }
};

// The new-game step: a clean game state and the secret chosen by TireComb.
void newGameStep(WinMain &w, qint16 TireComb) {
    w.JoueurAtriche = false;
    w.CasesChecked = {};
    // 0 draws a fresh secret, 1 takes the current row as the secret, 2 keeps the one already in
    // Combinaison. In the last two the player's side knows the secret, hence CombConnue. Any other
    // value except 3 leaves both untouched.
    switch (TireComb) {
    case 0:
        w.TirageCombinaison();
        w.CombConnue = false;
        break;
    case 1:
        // The row number may come from a saved game, so it is tested before it indexes Essai; when
        // it is out of range Combinaison keeps its former content.
        if (w.NoCoup >= 0 && w.NoCoup < Rows) {
            for (int p = 0; p < Positions; ++p)
                w.Combinaison[p] = w.Essai[p][w.NoCoup];
        } else {
            Fncts::InternalError(QStringLiteral("Initialisation, NoCoup = %1 !").arg(w.NoCoup));
        }
        w.CombConnue = true;
        break;
    case 2:
        w.CombConnue = true;
        break;
    case 3:
        Fncts::InternalError(QStringLiteral("Initialisation, NouvPartie is True and TireComb = 3 !"));
        w.CombConnue = false;
        break;
    default:
        break;
    }
    // The reset has to follow the switch: case 1 still reads Essai and NoCoup, and both are wiped
    // here.
    w.Gagne = false;
    w.Perdu = false;
    w.NoCoup = 0;
    resetRows(w.NbTrous, w.Essai, w.EssaiReponse);
}

} // namespace

// drawSecret hands its problems back as data and this method turns them into messages: one for a
// bad colour count, and one per position for which the level was not recognised.
void WinMain::TirageCombinaison() {
    const DrawOutcome out = drawSecret(NbTrous, NbCouleurs, NoNiveau, CoulPions, Combinaison, Platform::random());
    if (out.badColourCount)
        Fncts::InternalError(QStringLiteral("TirageCombinaison, NbCouleurs = %1 !").arg(NbCouleurs), true);
    for (int i = 0; i < out.unknownLevelPositions; ++i)
        Fncts::InternalError(QStringLiteral("TirageCombinaison, Which Level ? %1").arg(NoNiveau), true);
}

// Pictures are added from the bottom of the stack up: drop zone, buttons, holes, pegs, secret,
// pick area, then the hood. Moving a block changes what covers what. With NouvPartie the state is
// reset first; otherwise the scene is drawn from the state as it stands.
void WinMain::Initialisation(bool NouvPartie, qint16 TireComb) {
    DragCanvas &canvas = *mCanvas;
    Random &rng = Platform::random();

    if (!NouvPartie && TireComb == 3)
        App::instance().CreerCoordPionsPioch();

    // Leaving test mode gives the hood shake that follows a moment before it starts.
    if (TricheTest) {
        if (Sfx)
            Fncts::PlayT(Resources::Zoum());
        TricheTest = false;
        TimerDoEv().setPeriod(500);
    } else {
        // Both branches set the period, so a value left over from an earlier step cannot carry
        // into the new board.
        TimerDoEv().setPeriod(10);
    }

    canvas.Reset();

    if (NouvPartie)
        newGameStep(*this, TireComb);

    // Read after newGameStep, which clears both flags, so a new game counts as running here.
    const bool over = Gagne || Perdu;
    // The active columns are symmetrical, from a to 5 - a: a = 1 gives positions 1 to 4, a = 0
    // gives 0 to 5.
    const int a = firstActive(NbTrous);
    BadCodes bad;

    // Drop zone and check overlay of the current row.
    if (!over) {
        auto zone = std::make_shared<Picture>(170, 56);
        // A null image means that the picture could not be allocated. The stored places are
        // dropped before leaving, because the next set-up reports a list that does not fit its
        // colour count.
        if (zone->image().isNull()) {
            Fncts::InternalError(QStringLiteral("Initialisation, not enough memory !"));
            CoordPionsPioch.clear();
            return;
        }
        const bool four = NbTrous == 4;
        if (PictureRef img = four ? Resources::DropZone4() : Resources::DropZone6())
            zone->drawImage(std::as_const(*img).image(), 0, 0);
        if (PictureRef msk = four ? Resources::DropZoneMasque4() : Resources::DropZoneMasque6())
            zone->drawMask(std::as_const(*msk).image(), 0, 0);
        // Rows climb the board by 24 pixels: row 0 lies at y = 435, row 3 at 435 - 72 = 363.
        canvas.AddPicture(zone, 116, qint16(435 - 24 * NoCoup), qint16(PicId::DropZone));
        if (canvas.mPics.empty() || canvas.mPics.front()->id != PicId::DropZone)
            Fncts::InternalError(QStringLiteral("Initialisation, DropZone should be drawn first !"));
        canvas.DessDrZoneCheck(-10);
    }

    // Buttons.
    const int H = BoardSetup::BoardHeight;
    canvas.AddPicture(BoardSetup::compose(40, 40, Resources::BoutonEff(), Resources::BoutonEffMasque()), 232,
                      qint16(H - 66), qint16(PicId::EraseButton));
    canvas.AddPicture(BoardSetup::compose(40, 40, Resources::BoutonOk(), Resources::BoutonOkMasque()), 232,
                      qint16(H - 30), qint16(PicId::OkButton));

    // Empty holes: two shared pictures for the whole board.
    const PictureRef pegHole = BoardSetup::compose(22, 22, Resources::TrouPion(), Resources::TrouPionMasque());
    const PictureRef keyHole = BoardSetup::compose(12, 12, Resources::TrouFiche(), Resources::TrouFicheMasque());
    for (int p = a; p <= 5 - a; ++p)
        canvas.AddPicture(pegHole, qint16(60 + 22 * p), 30, qint16(PicId::Fixed));
    for (int r = Rows - 1; r >= 0; --r) {
        // Key holes stand in columns of two. With a = 0 there are three columns at x = 15, 25 and
        // 35, six holes; with a = 1 the column at 15 is left out and four remain.
        for (int h = a + 1; h <= 3; ++h) {
            canvas.AddPicture(keyHole, qint16(10 * h + 5), qint16(430 - 24 * r), qint16(PicId::Fixed));
            canvas.AddPicture(keyHole, qint16(10 * h + 5), qint16(440 - 24 * r), qint16(PicId::Fixed));
        }
        for (int p = a; p <= 5 - a; ++p)
            canvas.AddPicture(pegHole, qint16(60 + 22 * p), qint16(435 - 24 * r), qint16(PicId::Fixed));
    }

    const bool pawnSetKnown = NoTypPawn >= 0 && NoTypPawn <= 3;
    // An unknown set is reported, yet pegPicture's blank is still returned, so the board gets its
    // picture with the right id.
    auto peg = [&](qint16 colour) {
        if (!pawnSetKnown)
            Fncts::InternalError(
                QStringLiteral("Initialisaton, Which Pawn ?\nNoTypPawn = %1\nNbTypPawns = 3").arg(NoTypPawn), true);
        return BoardSetup::pegPicture(colour, NoTypPawn);
    };

    // The stored game: pegs of every row, key pegs of the scored rows (all of them once over).
    if (!NouvPartie) {
        for (int r = 0; r < Rows; ++r) {
            for (int p = 0; p < Positions; ++p) {
                const qint16 c = Essai[p][r];
                // Empty and inactive positions are ordinary content, not damage, so they are
                // passed over without a note.
                if (c < 0)
                    continue;
                if (!isPegCode(c)) {
                    bad.note(QStringLiteral("Essai(%1, %2) = %3").arg(p).arg(r).arg(c));
                    continue;
                }
                // The colour doubles as the picture's id; an id of 0 or more is what marks a peg
                // that belongs to a try.
                canvas.AddPicture(peg(c), qint16(60 + 22 * p), qint16(435 - 24 * r), c);
            }
            // In a running game the current row has not been validated yet, so its key pegs stay
            // off the board. Once the game is over that row counts as well.
            if (r < NoCoup || over) {
                // On a 4-hole board a is 1 and slots 0 and 1 are inactive, so the loop begins at
                // slot 2.
                for (int l = 2 * a; l < Positions; ++l) {
                    const qint16 v = EssaiReponse[l][r];
                    if (v < 0)
                        continue;
                    if (v > 1) {
                        bad.note(QStringLiteral("EssaiReponse(%1, %2) = %3").arg(l).arg(r).arg(v));
                        continue;
                    }
                    // Even slots form the upper line of a row, odd ones lie 10 pixels lower. Slot
                    // 3 of row 2 lands at x = 15 + 10 = 25, y = 440 - 48 = 392, exactly on its key
                    // hole.
                    const int y = (l % 2 == 0) ? 430 - 24 * r : 440 - 24 * r;
                    canvas.AddPicture(BoardSetup::keyPegPicture(v), qint16(15 + 10 * (l / 2)), qint16(y),
                                      qint16(PicId::KeyPeg));
                }
            }
        }
    }

    // The secret, under the hood in every game state.
    for (int p = 0; p < Positions; ++p) {
        const qint16 c = Combinaison[p];
        if (c < 0)
            continue;
        if (!isPegCode(c)) {
            bad.note(QStringLiteral("Combinaison(%1) = %2").arg(p).arg(c));
            continue;
        }
        // These pegs get the Fixed id and not their colour, which sets them apart from the pegs of
        // a try.
        canvas.AddPicture(peg(c), qint16(60 + 22 * p), 30, qint16(PicId::Fixed));
    }

    // The colours in play index the colour table: never beyond its twelve entries.
    qint16 nbColours = NbCouleurs;
    // Only the local copy is clamped, 14 becoming 12 for instance; NbCouleurs itself keeps its
    // value.
    if (nbColours < 0 || nbColours > Colours) {
        Fncts::InternalError(QStringLiteral("Initialisation, NbCouleurs = %1 !").arg(NbCouleurs));
        nbColours = std::clamp<qint16>(nbColours, 0, Colours);
    }

    // Stored pick-area places: used only to rebuild a stored game with one entry per colour.
    StoredPlaces stored;
    // n is the last index, so -1 stands for an empty list. A list is used when it has one entry
    // per colour and a stored game is being rebuilt; any other non-empty list is reported and
    // dropped, and the pegs then get random places.
    const qsizetype n = CoordPionsPioch.size() - 1;
    if (n + 1 == nbColours && n >= 0) {
        if (!NouvPartie) {
            stored = StoredPlaces(CoordPionsPioch);
        } else {
            Fncts::InternalError(
                QStringLiteral("Initialisaton, Problem, Fin_jNbre should be -1 !\nFin_jNbre = %1").arg(n), true);
            CoordPionsPioch.clear();
        }
    } else if (n != -1) {
        Fncts::InternalError(
            QStringLiteral("Initialisaton, Problem with Pawn coord and nb color\n%1 ≠ %2").arg(n + 1).arg(NbCouleurs),
            true);
        CoordPionsPioch.clear();
    }

    // Pick area: two columns from the bottom up, the first half of the colours on the left.
    for (int k = 1; k <= nbColours / 2; ++k) {
        for (int c = 1; c <= 2; ++c) {
            const qint16 colour = pickColour(CoulPions, nbColours, k, c);
            if (!isPegCode(colour)) {
                bad.note(QStringLiteral("CoulPions = %1").arg(colour));
                continue;
            }
            const PictureRef pic = peg(colour);
            std::pair<int, int> centre;
            // A stored place wins; a colour without one is put at a random centre for its row and
            // column.
            if (auto kept = stored.centreOf(colour))
                centre = *kept;
            else
                centre = randomPickCentre(k, c, rng);
            canvas.AddPicture(pic, qint16(centre.first), qint16(centre.second), colour);
        }
    }
    // The places serve one set-up. Emptying the list makes the next set-up find n = -1 unless it
    // has been filled again.
    CoordPionsPioch.clear();

    // The hood with the level's name: open and locked on a finished game.
    const QAction *level = OptionsNiveau(NoNiveau);
    const PictureRef hood = BoardSetup::hoodPicture(level ? level->text() : QString());
    // At y = 30 the hood covers the secret, at -10 it is raised. TireComb 2 also starts raised,
    // but the board is left unlocked because the game is still to be played.
    if (over) {
        canvas.AddPicture(hood, 114, -10, qint16(PicId::Hood));
        canvas.VerrouillerPlateau();
    } else if (TireComb == 2) {
        canvas.AddPicture(hood, 114, -10, qint16(PicId::Hood));
    } else {
        canvas.AddPicture(hood, 114, 30, qint16(PicId::Hood));
    }

    JoueurTriche(true);
    if (CombConnue)
        canvas.AddPicture(BoardSetup::compose(32, 32, Resources::ImgCombConnue(), Resources::ImgTrichCombCMasque()), 16,
                          16, qint16(PicId::KnownComb));

    // Reported after the last loop, so the count covers the tries, key pegs, secret and pick area
    // together.
    bad.report();

    canvas.RafraichBuffer(true);
    AffichageReponsA(false, !over, false);
}

// Brings the menu in line with the settings. Hole count, colour count, level and pawn set are
// checked first and a bad one is replaced in the setting itself, so the tick and the game agree
// afterwards. Each loop also clears the other items, which leaves one tick per group.
void WinMain::MajMenuOptions() {
    int board = 0;
    if (NbTrous == 6) {
        board = 1;
    } else if (NbTrous != 4) {
        Fncts::InternalError(QStringLiteral("MajMenuOptions, NbTrous = %1").arg(NbTrous));
        NbTrous = 4;
    }
    for (int i = 0; i <= 1; ++i)
        tick(OptionsPlateau(i), i == board);

    int colours = 0;
    switch (NbCouleurs) {
    case 6:
        colours = 0;
        break;
    case 8:
        colours = 1;
        break;
    case 10:
        colours = 2;
        break;
    case 12:
        colours = 3;
        break;
    default:
        Fncts::InternalError(QStringLiteral("MajMenuOptions, NbCouleurs = %1").arg(NbCouleurs));
        // colours is still 0 here, the index of the 6-colour item, so the tick matches the
        // replacement.
        NbCouleurs = 6;
        break;
    }
    for (int i = 0; i <= 3; ++i)
        tick(OptionsNbC(i), i == colours);

    if (NoNiveau < 0 || NoNiveau > 2) {
        Fncts::InternalError(QStringLiteral("MajMenuOptions, NoNiveau = %1").arg(NoNiveau));
        NoNiveau = 0;
    }
    for (int i = 0; i <= 2; ++i)
        tick(OptionsNiveau(i), i == NoNiveau);

    tick(OptionsSfx(), Sfx);

    ChargerSkin();

    // A damaged pawn set would otherwise cost one box per peg at the next set-up.
    if (NoTypPawn < 0 || NoTypPawn > 3) {
        Fncts::InternalError(QStringLiteral("MajMenuOptions, NoTypPawn = %1").arg(NoTypPawn));
        NoTypPawn = 1;
    }
    for (int i = 0; i <= 3; ++i)
        tick(OptionsPawn(i), i == NoTypPawn);

    // The control window is the start-up's business until start-up has finished.
    if (App::instance().initProg) {
        const QAction *item = OptionsControle();
        const bool ticked = item && item->isChecked();
        // Acts only when the flag and the tick disagree, so repeated calls change nothing. A null
        // menu item counts as unticked.
        if (App::instance().WinCtrlOpen && !ticked) {
            wControle::instance().Show();
        } else if (!App::instance().WinCtrlOpen && ticked) {
            if (wControle *ctrl = wControle::existing())
                ctrl->Close();
        }
    }
}

// Sets the backdrop reference without redrawing. An unknown number is reported, keeps the former
// backdrop and leaves all the skin items unticked, since no index equals it.
void WinMain::ChargerSkin() {
    switch (NoSkin) {
    case 0:
        mCanvas->Backdrop = Resources::FondDefaut();
        break;
    case 1:
        mCanvas->Backdrop = Resources::FondChene();
        break;
    case 2:
        mCanvas->Backdrop = Resources::FondErable();
        break;
    case 3:
        mCanvas->Backdrop = Resources::FondTeck();
        break;
    case 4:
        mCanvas->Backdrop = Resources::FondRadial();
        break;
    case 5:
        mCanvas->Backdrop = Resources::FondRecycle();
        break;
    default:
        Fncts::InternalError(QStringLiteral("ChargerSkin, Which Skin ?\nNoSkin = %1\nNbFonds = 5").arg(NoSkin), true);
        break;
    }
    for (int i = 0; i <= 5; ++i)
        tick(OptionsSkin(i), i == NoSkin);
}
