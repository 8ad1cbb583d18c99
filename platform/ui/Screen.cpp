/*
 * Holds the one screen object, made on first use and shared by its callers.
 */
#include "platform/ui/Screen.h"

namespace ui {

Screen& Screen::mainScreen()
{
    static Screen screen;
    return screen;
}

void Screen::configure(Size size, double scale)
{
    m_bounds = Rect(0, 0, size.width, size.height);
    m_scale = scale;
}

}
