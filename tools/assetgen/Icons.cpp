// The program icon as the desktop's menus and file managers show it: the same drawing as the
// about window's IconApp_128, on a transparent background, at each size of the hicolor theme.
#include "Artwork.h"

namespace Gen {

ImageSet desktopIcons() {
    ImageSet out;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        out[QStringLiteral("%1x%1/apps/tessarin").arg(size)] = programIcon(size / 128.0);
    return out;
}

} // namespace Gen
