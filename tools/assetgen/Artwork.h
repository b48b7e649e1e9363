#pragma once
// The game's pictures, painted from code. Every function returns finished images at their
// final pixel sizes; main.cpp writes them under their file names.
#include <QColor>
#include <QImage>
#include <QString>
#include <array>
#include <map>

namespace Gen {

// The twelve peg colours, in colour-code order; the same order in every pawn set.
const std::array<QColor, 12> &pegPalette();

// name (without ".png") -> image. Pictures with masks come as two entries.
using ImageSet = std::map<QString, QImage>;

void paintPegs(ImageSet &out);       // Pions1-4, PionMasque1-2, Fiches, FicheMasque
void paintHoles(ImageSet &out);      // TrouPion, TrouFiche and masks
void paintBoardParts(ImageSet &out); // hood, buttons, indicators, drop zones, check overlay
void paintBackdrops(ImageSet &out);  // the six Fond* skins
void paintBadges(ImageSet &out);     // IconApp_128 and Anvil_Logo in 1x, @2x, @3x

// The program icon on a transparent layer of 128 x scale pixels square; IconApp_128 is this
// drawing laid on the about window's grey.
QImage programIcon(double scale);
// The program icon at the desktop's usual sizes, keyed by their place in the hicolor icon theme
// ("16x16/apps/tessarin", without ".png").
ImageSet desktopIcons();

// A whole board put together as the game would draw it (for looking at the artwork).
QImage mockup(const ImageSet &set, const QString &skin, int pawnSet, bool sixHoles);

} // namespace Gen
