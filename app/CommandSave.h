#pragma once

#include "model/ThemeModel.h"

#include <cstdio>

namespace tintwright {

// A command's save of the editor's model, as "Save Theme" makes it: the save's two steps (PreparedTheme,
// then ThemeFolderWriter) write the theme folder and the saved copy, after the saved copy they replace
// is kept as Info.plist.previous beside it, the earlier ones moving along (as an import keeps them), all
// under the theme's lock (ThemeLock). Prints the outcome's message to `out` and returns 0 when saved, 1
// otherwise (the reason logged).
int saveAsSaveThemeDoes(const ThemeModel& model, std::FILE* out);

}
