#pragma once

namespace tintwright {

// `tintwright plist`: prints to standard output the theme property list (XML) that a save would write
// now, built from the catalogue and the saved copy under the configured device root. Log lines go to
// standard error. Returns the exit status.
int printThemePropertyList();

}
