#pragma once

#include "photo/PhotoFormat.h"
#include "platform/graphics/Image.h"

#include <memory>

namespace tintwright {

// A photo read for use as a background: upright, in sRGB, opaque, possibly decoded at a reduced scale.
class Photo {
public:
    Photo(std::shared_ptr<ui::Image> picture, PhotoFormat format, int fullWidth, int fullHeight);

    // The decoded pixels (scale 1: a point is a pixel).
    const ui::Image& picture() const { return *m_picture; }
    const std::shared_ptr<ui::Image>& sharedPicture() const { return m_picture; }
    PhotoFormat format() const { return m_format; }
    // The upright size of the whole photo in the file; the picture may have fewer pixels.
    int fullWidth() const { return m_fullWidth; }
    int fullHeight() const { return m_fullHeight; }

    // Whether every pixel lies within `tolerance` (in 0 to 255 per component) of the first: a picture of
    // one flat colour, as a theme's list background made from a colour is, JPEG's noise aside.
    bool isOneColour(int tolerance = 4) const;

private:
    std::shared_ptr<ui::Image> m_picture;
    PhotoFormat m_format;
    int m_fullWidth;
    int m_fullHeight;
};

}
