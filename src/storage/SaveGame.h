#pragma once
// Saving the game in progress to a chosen file, shared by the save command and the question
// whether to save a game before a command replaces it.
#include "platform/FolderItem.h"

namespace SaveGame {

// Writes the game in progress as a saved game into file, replacing an existing file only once the
// new one is complete. A file that cannot be replaced (a folder, a read-only file) gets the
// "Remplacement impossible !" box; a failed write gets the writer's error box. On success the
// file becomes the current game file and the game has no unsaved moves. Returns true when saved.
bool saveAs(const FolderItemRef &file);

// The name the save dialogs propose while there is no current game file.
inline constexpr char DefaultName[] = "Tessarix.tessarin";

} // namespace SaveGame
