#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <memory>

namespace ui {
class Image;
}

namespace tintwright {

// The solid-colour image operation: an image of the rectangle's size in points at the main screen's scale,
// with an alpha channel, whose pixels inside the rectangle (in the image's own coordinates) are exactly the
// colour, alpha included. Outside the rectangle (a non-zero origin) the image stays fully transparent.
// Draws into a context of its own, so it may run on any thread.
std::shared_ptr<ui::Image> imageWithColor(const ui::Color& color, ui::Rect rect);

}
