/*
 * Builds the pictures that make up the board scene by drawing regions of resource images and masks
 * into fresh pictures. Pegs, holes, buttons and indicators go through compose(), while the drop
 * zone and the hood draw their parts themselves because they need a check or a text in between.
 * Finishes and pawn sets are looked up in two constant tables, which also supply the names used
 * for reading ahead. Finish and pawn set numbers are checked before they index a table; peg
 * colours and key-peg codes are not, so they must be in range on entry.
 */
#include "game/BoardPictures.h"

#include "app/Fncts.h"
#include "app/Resources.h"
#include "rules/BoardGeometry.h"
#include "rules/GameState.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <iterator>
#include <utility>

using namespace BoardGeometry;

namespace BoardPictures {

PictureRef compose(int w, int h, const PictureRef &image, const PictureRef &mask, int sx, int sy, int mx, int my) {
    auto pic = std::make_shared<Picture>(w, h);
    // Image and mask are each optional and cut at their own offset, so one mask can serve a whole
    // sheet.
    if (image)
        pic->drawPicture(*image, 0, 0, sx, sy, w, h);
    if (mask)
        pic->drawMaskOf(*mask, 0, 0, mx, my, w, h);
    return pic;
}

namespace {

// The pictures of each board finish and each pawn set, in the order of Game::FinishChoices and
// Game::PawnSetChoices: a resource's name (to read it ahead) with its accessor.
struct Resource {
    // The name must belong to the same resource as the accessor beside it: reading ahead goes by
    // name, the later drawing by accessor.
    const char *name;
    PictureRef (*picture)();
};
constexpr Resource kBackdrops[] = {{"FondDefaut", Resources::FondDefaut}, {"FondChene", Resources::FondChene},
                                   {"FondErable", Resources::FondErable}, {"FondTeck", Resources::FondTeck},
                                   {"FondRadial", Resources::FondRadial}, {"FondRecycle", Resources::FondRecycle}};
// Only the number of entries is checked: two swapped rows would still compile and give each finish
// the other's backdrop.
static_assert(std::size(kBackdrops) == Game::FinishChoices.size(), "one backdrop per finish");
// Each sheet holds one peg per colour; the masks are shared by two sets.
struct PawnSetResources {
    Resource sheet, mask;
};
constexpr PawnSetResources kPawnSets[] = {{{"Pions1", Resources::Pions1}, {"PionMasque1", Resources::PionMasque1}},
                                          {{"Pions2", Resources::Pions2}, {"PionMasque2", Resources::PionMasque2}},
                                          {{"Pions3", Resources::Pions3}, {"PionMasque1", Resources::PionMasque1}},
                                          {{"Pions4", Resources::Pions4}, {"PionMasque2", Resources::PionMasque2}}};
static_assert(std::size(kPawnSets) == Game::PawnSetChoices.size(), "one sheet of pegs per pawn set");

} // namespace

// Passes on what the accessor returns, without composing a new picture around it.
PictureRef finishBackdrop(int finish) {
    return Game::isFinish(finish) ? kBackdrops[finish].picture() : nullptr;
}

// Each option is tested on its own, so a bad finish still yields the two names of a valid pawn
// set.
QStringList optionPictureNames(int finish, int pawnSet) {
    QStringList names;
    if (Game::isFinish(finish))
        names << QString::fromLatin1(kBackdrops[finish].name);
    if (Game::isPawnSet(pawnSet))
        names << QString::fromLatin1(kPawnSets[pawnSet].sheet.name)
              << QString::fromLatin1(kPawnSets[pawnSet].mask.name);
    return names;
}

// The colour moves the sheet's region but not the mask's: colour 0 is cut at x = 1 and colour 3 at
// 24 * 3 + 1 = 73, while the mask is taken at (1, 1) for both.
PictureRef pegPicture(int colour, int pawnSet) {
    if (!Game::isPawnSet(pawnSet))
        return std::make_shared<Picture>(PegSize, PegSize);
    const PictureRef sheet = kPawnSets[pawnSet].sheet.picture();
    const PictureRef mask = kPawnSets[pawnSet].mask.picture();
    // The sheets hold one peg per colour, 24 pixels apart, inside a one-pixel border.
    return compose(PegSize, PegSize, sheet, mask, 24 * colour + 1, 1, 1, 1);
}

// The pawn set comes before the colour here, the reverse of pegPicture(); both are integers, so
// swapped arguments would compile.
PictureRef rowPeg(int pawnSet, int colour, const QString &routine) {
    if (!Game::isPawnSet(pawnSet))
        Fncts::InternalError(routine + QStringLiteral(", NoTypPawn = ") + QString::number(pawnSet), true);
    return pegPicture(colour, pawnSet);
}

// The sheet has no border or gap: code 0 is cut at x = 0 and code 1 one KeyPegSize further right.
PictureRef keyPegPicture(int code) {
    return compose(KeyPegSize, KeyPegSize, Resources::Fiches(), Resources::FicheMasque(), KeyPegSize * code, 0);
}

PictureRef pegHole() {
    return compose(PegSize, PegSize, Resources::TrouPion(), Resources::TrouPionMasque());
}

PictureRef keyHole() {
    return compose(KeyPegSize, KeyPegSize, Resources::TrouFiche(), Resources::TrouFicheMasque());
}

PictureRef dropZone(bool fourHoles) {
    auto zone = std::make_shared<Picture>(DropZoneWidth, DropZoneHeight);
    // Null means the picture itself could not be made; a missing resource still returns a zone
    // with that part blank. Initialisation() relies on this to stop.
    if (std::as_const(*zone).image().isNull())
        return nullptr;
    if (PictureRef img = fourHoles ? Resources::DropZone4() : Resources::DropZone6())
        zone->drawPicture(*img, 0, 0);
    if (PictureRef msk = fourHoles ? Resources::DropZoneMasque4() : Resources::DropZoneMasque6())
        zone->drawMaskOf(*msk, 0, 0);
    return zone;
}

PictureRef okButton() {
    return compose(ButtonSize, ButtonSize, Resources::BoutonOk(), Resources::BoutonOkMasque());
}

PictureRef eraseButton() {
    return compose(ButtonSize, ButtonSize, Resources::BoutonEff(), Resources::BoutonEffMasque());
}

PictureRef cheatIndicator() {
    return compose(IndicatorSize, IndicatorSize, Resources::ImgTriche(), Resources::ImgTrichCombCMasque());
}

// Shares its mask with the cheat indicator, so a change to that mask's shape affects both.
PictureRef knownCombIndicator() {
    return compose(IndicatorSize, IndicatorSize, Resources::ImgCombConnue(), Resources::ImgTrichCombCMasque());
}

QFont hoodFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

int hoodTextLeft(const QString &text) {
    // Measured on a picture of the hood's kind, so that the resolution matches the drawing.
    QImage probe(HoodWidth, HoodHeight, QImage::Format_RGB32);
    const int width = QFontMetrics(hoodFont(), &probe).horizontalAdvance(text);
    // A text 20 pixels narrower than the hood starts at 10; one wider than the hood gives a
    // negative edge.
    return (HoodWidth - width) / 2;
}

PictureRef hoodPicture(const QString &levelName) {
    auto pic = std::make_shared<Picture>(HoodWidth, HoodHeight);
    // The background goes in before the text, which it would otherwise cover.
    if (PictureRef capot = Resources::Capot())
        pic->drawPicture(*capot, 0, 0);
    // Written at every resolution the hood has, in board pixels.
    const int left = hoodTextLeft(levelName);
    pic->paint([&](QPainter &p) {
        p.setFont(hoodFont());
        p.setPen(QColor(90, 90, 90));
        // A text wider than the wrap width is shortened on its one line, never wrapped.
        const QString shown = p.fontMetrics().elidedText(levelName, Qt::ElideRight, HoodTextWrap);
        p.drawText(QPoint(left, HoodTextBaseline), shown);
    });
    if (PictureRef mask = Resources::CapotMasque())
        pic->drawMaskOf(*mask, 0, 0);
    return pic;
}

} // namespace BoardPictures
