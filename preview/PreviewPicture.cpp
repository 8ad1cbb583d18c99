/*
 * Renders the chosen preview pages into a bitmap once, at construction, and keeps the parts that
 * drawing reported. Recolouring, PNG output and the hand-over of the image all work on those
 * pixels afterwards.
 */
#include "preview/PreviewPicture.h"

#include "palette/VisionFilter.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>

namespace tintwright {

// Each side is rounded to whole pixels: 568 points at scale 1.3 are 738.4, which gives 738.
PreviewPicture::PreviewPicture(ThemePreview& preview, ThemePreview::Pages pages, double scale)
    : m_bitmap(static_cast<int>(std::lround(ThemePreview::pictureSize(pages).width * scale)),
        static_cast<int>(std::lround(ThemePreview::pictureSize(pages).height * scale)))
{
    m_bitmap.draw(scale, [&](ui::GraphicsContext& context) { m_parts = preview.draw(context, pages); });
}

void PreviewPicture::seenAs(Vision vision)
{
    VisionFilter(vision).apply(m_bitmap.row(0), static_cast<std::size_t>(m_bitmap.pixelWidth()),
        static_cast<std::size_t>(m_bitmap.pixelHeight()), m_bitmap.stride());
}

std::shared_ptr<ui::Image> PreviewPicture::takeImage(double imageScale)
{
    return std::move(m_bitmap).intoImage(imageScale);
}

std::string PreviewPicture::writePng(const std::filesystem::path& file) const
{
    return m_bitmap.writePng(file);
}

bool PreviewPicture::writePng(std::ostream& output) const
{
    // The bitmap reports a failure as a message, so an empty one means success.
    return m_bitmap.writePng(output).empty();
}

}
