#include "photo/Photo.h"

namespace tintwright {

Photo::Photo(std::shared_ptr<ui::Image> picture, PhotoFormat format, int fullWidth, int fullHeight)
    : m_picture(std::move(picture))
    , m_format(format)
    , m_fullWidth(fullWidth)
    , m_fullHeight(fullHeight)
{
}

}
