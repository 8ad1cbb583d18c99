#pragma once

#include "model/ThemeModel.h"
#include "photo/BackgroundChange.h"

#include <cstdio>

namespace tintwright {

// A command's save of the editor's model, as "Save Theme" makes it: the saved copy on disk becomes the
// newest backup (Info.plist.previous, the older ones moving along) under the theme's lock, then the save
// pipeline runs on a save queue of its own (SavePipeline, which takes the lock again) and this waits for its
// end. Prints "Saved: <theme folder>" to `out` and returns 0, or logs why not and returns 1. The photo behind
// the conversation changes as `background` says.
int saveAsSaveThemeDoes(const ThemeModel& model, std::FILE* out, BackgroundChange background = BackgroundChange::keep());

}
