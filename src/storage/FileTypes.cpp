#include "storage/FileTypes.h"

// Stand-in until this part of the game is built; replaced by the real code.

namespace FileTypes {
QList<FileType> pAllFileTypes;
void Initialize() {}
const FileType &MonApp() { static FileType t{QStringLiteral("mon_app"), QStringLiteral(".tessarin"), QStringLiteral("????"), QStringLiteral("Kdwr"), QString()}; return t; }
} // namespace FileTypes
