#pragma once

#include "palette/Vision.h"
#include "platform/graphics/Bitmap.h"
#include "preview/PreviewPart.h"
#include "preview/ThemePreview.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace tintwright {

// One drawing of a preview: an ARGB32 image of points x scale pixels, and the parts it shows.
class PreviewPicture {
public:
    PreviewPicture(ThemePreview& preview, ThemePreview::Pages pages, double scale);

    const ui::Bitmap& bitmap() const { return m_bitmap; }
    // Redraws the picture as the kind of vision sees it (VisionFilter).
    void seenAs(Vision vision);
    const std::vector<PreviewPart>& parts() const { return m_parts; }

    // Hands the pixels over as an image of `imageScale` pixels a point (to be shown at another size than
    // the preview's own); the picture holds nothing afterwards.
    std::shared_ptr<ui::Image> takeImage(double imageScale);

    // Writes the picture as a PNG file; on failure, a message saying why.
    std::string writePng(const std::filesystem::path& file) const;
    // Writes the picture as a PNG to the stream; false when it could not be written.
    bool writePng(std::ostream& output) const;

private:
    ui::Bitmap m_bitmap;
    std::vector<PreviewPart> m_parts;
};

}
