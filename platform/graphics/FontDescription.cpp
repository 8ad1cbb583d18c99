/*
 * Turns a Font into a Pango description that the caller owns.
 */
#include "platform/graphics/FontDescription.h"

#include <pango/pango.h>

namespace ui {

PangoFontDescription* newFontDescription(const Font& font)
{
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, Font::family());
    // PANGO_SCALE is 1024, so a pointSize of 13 is passed as 13312.
    pango_font_description_set_absolute_size(description, font.pointSize * PANGO_SCALE);
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    return description;
}

}
