/*
 * Remakes only the stages of the image whose input changed: a new original drops both the decode
 * and the placement, a new cover size decodes again, and a new placement alone renders again from
 * m_decoded. The mutex is held throughout, so simultaneous calls run one after another.
 */
#include "photo/ThemeJpegCache.h"

#include "photo/PhotoReader.h"
#include "photo/PlacedPhoto.h"

namespace tintwright {

core::Result<std::vector<uint8_t>> ThemeJpegCache::themeJpeg(const BackgroundPhoto& background)
{
    std::lock_guard lock(m_mutex);
    const DecodeRequest request = PlacedPhoto::decodeRequest(background.placement, PlacedPhoto::themeWidth, PlacedPhoto::themeHeight);
    if (m_original != background.original) {
        m_decoded.reset();
        m_placement.reset();
        m_original = background.original;
    }
    if (m_decoded && m_placement == background.placement)
        return m_jpeg;
    if (!m_decoded || !m_request || m_request->coverWidth != request.coverWidth || m_request->coverHeight != request.coverHeight) {
        auto reading = PhotoReader::read(background.original, request);
        if (!reading.ok()) {
            m_decoded.reset();
            return std::move(reading).failure();
        }
        m_decoded = std::move(*reading);
        m_request = request;
    }
    m_jpeg = PlacedPhoto::themeJpeg(*m_decoded, background.placement);
    m_placement = background.placement;
    // An empty image must not count as made, or the next call with this placement would return it
    // as a success.
    if (m_jpeg.empty()) {
        m_placement.reset();
        return core::Failure("out of memory");
    }
    return m_jpeg;
}

}
