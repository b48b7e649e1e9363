#pragma once
// A folder that only the user can enter, for what must never sit under a name another user could
// take first (the launch channel's lock and socket).
#include <QString>

namespace PrivateFolder {

// runtimeFolder when it is a folder of the user's own that nobody else may enter and the user may
// write in, else fallback, made with such rights when missing (and given them when it is the
// user's own and nobody else could write in it). Empty when neither will do.
QString choose(const QString &runtimeFolder, const QString &fallback);

} // namespace PrivateFolder
