/*
 * Holds a decoded picture with its format and full size, and tests whether the picture is one flat
 * colour.
 */
#include "photo/Photo.h"

#include <cstdint>
#include <cstdlib>

namespace tintwright {

Photo::Photo(std::shared_ptr<ui::Image> picture, PhotoFormat format, int fullWidth, int fullHeight)
    : m_picture(std::move(picture))
    , m_format(format)
    , m_fullWidth(fullWidth)
    , m_fullHeight(fullHeight)
{
}

bool Photo::isOneColour(int tolerance) const
{
    // Needs a picture of at least one pixel, since this read comes before any look at the size.
    const uint32_t first = m_picture->row(0)[0];
    auto near = [&](uint32_t pixel, int shift) {
        return std::abs(int(pixel >> shift & 0xff) - int(first >> shift & 0xff)) <= tolerance;
    };
    for (int y = 0; y < m_picture->pixelHeight(); ++y) {
        const uint32_t* row = m_picture->row(y);
        for (int x = 0; x < m_picture->pixelWidth(); ++x) {
            // With tolerance 4, a first red of 100 accepts 96 to 104. Alpha, the top byte, is not
            // compared.
            if (!near(row[x], 16) || !near(row[x], 8) || !near(row[x], 0))
                return false;
        }
    }
    return true;
}

}
