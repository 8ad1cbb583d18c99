/*
 * Loads a picture by name and makes its middle stretchable, passing on null when loading yields
 * nothing.
 */
#include "picker/StretchableButtonImage.h"

namespace tintwright {

namespace {

constexpr ui::EdgeInsets buttonCapInsets { 18, 18, 18, 18 };

}

std::shared_ptr<ui::Image> StretchableButtonImage::named(std::string_view name)
{
    auto image = ui::Image::imageNamed(name);
    return image ? image->resizableImageWithCapInsets(buttonCapInsets) : nullptr;
}

}
