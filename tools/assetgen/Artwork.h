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

// The board pictures, each drawn at a scale of 1, 2 or 3: the file names take the suffix of the
// scale ("@2x", "@3x") and the pictures are that many times the board size. Masks too: the game
// draws a fine picture through its fine mask, and hit-tests with the board-size one.
void paintPegs(ImageSet &out, int scale);       // Pions1-4, PionMasque1-2, Fiches, FicheMasque
void paintHoles(ImageSet &out, int scale);      // TrouPion, TrouFiche and masks
void paintBoardParts(ImageSet &out, int scale); // hood, buttons, indicators, drop zones, check overlay
void paintBackdrops(ImageSet &out, int scale);  // the six Fond* skins
void paintBadges(ImageSet &out);                // IconApp_128 and Anvil_Logo in 1x, @2x, @3x

// Where the row numbers stand on every backdrop (board pixels): the box of row r's number, and the
// left edge of their column, which the lit-row frame keeps clear of so that the current row's
// number stays readable.
QRectF rowNumberBox(int row);
constexpr double RowNumberLeft = 182.5;

// The program icon on a transparent layer of 128 x scale pixels square; IconApp_128 is this
// drawing laid on the about window's grey.
QImage programIcon(double scale);
// The program icon at the desktop's usual sizes, keyed by their place in the hicolor icon theme
// ("16x16/apps/tessarin", without ".png").
ImageSet desktopIcons();

// A whole board put together as the game would draw it (for looking at the artwork), at a scale.
QImage mockup(const ImageSet &set, const QString &skin, int pawnSet, bool sixHoles, int scale = 1);

} // namespace Gen
