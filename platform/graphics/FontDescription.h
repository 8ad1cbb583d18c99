#pragma once

#include "platform/graphics/Font.h"

typedef struct _PangoFontDescription PangoFontDescription;

namespace ui {

// The font's Pango description, for the caller to free (pango_font_description_free): the system family at
// the font's size, absolute (one point of the font is one unit of user space, whatever the resolution
// setting), plain or bold.
PangoFontDescription* newFontDescription(const Font& font);

}
