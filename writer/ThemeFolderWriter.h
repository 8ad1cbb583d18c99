#pragma once

#include "model/SaveOutcome.h"

#include <sys/types.h>

#include <string>
#include <string_view>

namespace tintwright {

struct PreparedTheme;

// The second step of a save, on the main thread: writes the prepared theme and its saved copy so that
// nothing is lost when it fails or is cut short.
//
// The new theme folder is built complete in a hidden staging folder next to the theme folder: the theme's
// files, and every other entry of the previous theme folder carried over unchanged (KeptEntries). It is
// then put in place with one rename (an atomic exchange where the file system has it); the previous folder
// is deleted only once the new one and the saved copy are on disk. Whatever stood at the theme folder's
// path, a symbolic link included, is replaced as an entry and never followed (nor are its entries carried).
// The saved copy is replaced in one rename as well, never deleted first; if it or the flush of either rename
// fails, the previous theme folder and saved copy are put back. Files get mode 0644, folders 0755.
namespace ThemeFolderWriter {

// Staging folders in the themes folder are named this prefix and six random characters (".old" added
// to the one that parks the previous theme); a save cut short may leave one, which the next save of the
// same theme removes before it starts. Each theme has its own prefix, ".NAME.saving-", so a save never
// takes another theme's unfinished work for its own.
std::string stagingPrefix(std::string_view themeName);
inline constexpr mode_t fileMode = 0644;
inline constexpr mode_t folderMode = 0755;

// "Saved" when every file was written and put in place. Otherwise "Not Saved" naming the path and the
// system's reason, the same line logged; the previous theme folder and saved copy are then as they were
// and no staging folder is left. A failed permission change also logs "Error settings permission <why>".
SaveOutcome write(const PreparedTheme& theme);

}

}
