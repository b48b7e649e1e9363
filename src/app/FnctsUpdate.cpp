// The update check's verdict on the version file.
#include "app/Fncts.h"

// Stand-in until the update check is built; replaced by the real code.
bool Fncts::VrfVerMaJ(const QString &, const QString &, const QString &, const QString &, const QString &,
                      const QString &, const QString &, const QString &) {
    return false;
}
