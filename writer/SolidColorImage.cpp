/*
 * Fills the rectangle at its own origin in a canvas of its size, so 10 by 10 at (4, 0) colours
 * only the right 6 columns.
 */
#include "writer/SolidColorImage.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageContext.h"

namespace tintwright {

std::shared_ptr<ui::Image> imageWithColor(const ui::Color& color, ui::Rect rect)
{
    ui::ImageContext context(rect.size, false, 0);
    context.fillRect(rect, color);
    return context.image();
}

}
