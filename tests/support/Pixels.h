#pragma once
// Pixel comparisons for the tests that look at what the board draws.
#include <QColor>
#include <cstdlib>

// Two colours alike within the rounding of a blend or a smooth scaling: at most 2 apart in each
// channel.
inline bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}
