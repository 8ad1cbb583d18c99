/*
 * Writes a text style's colour, point size and alignment into a view's dump.
 */
#include "platform/ui/TextStyle.h"

#include "platform/ui/ViewTreeDump.h"

namespace ui {

void TextStyle::dump(core::Value& object) const
{
    object["textColor"] = dumpColor(color);
    object["fontSize"] = font.pointSize;
    object["textAlignment"] = dumpTextAlignment(alignment);
}

}
