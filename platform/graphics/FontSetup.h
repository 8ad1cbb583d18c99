#pragma once

#include "platform/graphics/Font.h"

#include <vector>

typedef struct _PangoContext PangoContext;

namespace ui {

// How text gets its Pango context, and the font set-up done ahead of it. The first text laid out in a
// process waits about 10 ms for fonts to be set up (fontconfig's configuration, the system font's faces,
// their shaping data); beginInBackground() does that work on a thread of its own at launch, into a font map
// that the first thread to lay out text takes over, so that launching and saving do not wait for it. The
// text measures and draws exactly as it would without: same font map kind, same faces, same options.
class FontSetup {
public:
    // Starts the set-up on a thread of its own; later calls do nothing. Every letter and digit is laid out
    // in the system font at its default size, plain and bold, and in each of the fonts given (those the
    // first texts of a run are set in), so that their faces are found, loaded and shaped, and the glyphs
    // measured, before the first text needs them.
    static void beginInBackground(std::vector<Font> firstFonts);

    // A new context for the calling thread's text, which the thread alone uses (Pango's font maps are not
    // shared between threads): the first caller after beginInBackground() gets one on the prepared font map,
    // once it is ready; every other thread one on its own default font map. Metrics are not hinted and
    // glyph positions not rounded, so a layout measures the same in points at every drawing scale.
    static PangoContext* createThreadContext();
};

}
