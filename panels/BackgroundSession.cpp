/*
 * Keeps one background photo in memory as its original bytes and a placement, and renders it at
 * the preview's size. loadKept and choose bring in a photo with its first decoding; later edits
 * pass through setPlacement, which limits the placement, decodes finer if the zoom calls for it
 * and then stores it. These paths end in changed(), and the picture is rendered again when next
 * asked for. For a save, changeForSave notes the state being written, and editorDidFinishSave
 * makes it the kept state if the save succeeded.
 */
#include "panels/BackgroundSession.h"

#include "model/SaveOutcome.h"
#include "model/ThemeLock.h"
#include "photo/PhotoReader.h"
#include "photo/PlacedPhoto.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace tintwright {

namespace {

// The largest zoom at which the decoded picture covers the preview without being enlarged; any zoom for
// a picture decoded whole. Decoding no finer than that keeps each frame's placing cheap.
double zoomCovered(const Photo& photo)
{
    const double width = photo.picture().pixelWidth(), height = photo.picture().pixelHeight();
    if (width >= photo.fullWidth() && height >= photo.fullHeight())
        return PhotoPlacement::maximumZoom;
    // At zoom 1 the full picture is scaled by cover, so the decoded share of the full size divided
    // by cover is the zoom where decoded and preview pixels match. A 4000 x 3000 photo has cover
    // max(0.16, 0.379); decoded at 2000 x 1500 it serves up to 0.5 / 0.379, about 1.32.
    const double cover = std::max(BackgroundSession::previewWidth / double(photo.fullWidth()),
        BackgroundSession::previewHeight / double(photo.fullHeight()));
    return std::min(width / photo.fullWidth(), height / photo.fullHeight()) / cover;
}

}

BackgroundSession::BackgroundSession(std::filesystem::path savedCopyFolder)
    : m_savedCopyFolder(std::move(savedCopyFolder))
{
    loadKept();
}

void BackgroundSession::loadKept()
{
    auto kept = BackgroundPhoto::readKept(m_savedCopyFolder, ThemeLock::wait);
    if (!kept.ok())
        core::log("The background photo is left out of the preview: {}", kept.failure().message());
    m_background = kept.ok() ? std::move(*kept) : std::nullopt;
    m_photo.reset();
    m_finer.reset();
    m_swatches.reset();
    ++m_photoCount;
    // This decoding comes first because decodeFor measures the zoom against m_photoZoom, which
    // decodeWhole sets for the new photo.
    if (m_background && !decodeWhole())
        m_background.reset();
    if (m_background && !decodeFor(m_background->placement.zoom))
        m_background.reset();
    // Taken after the decoding, so a photo that could not be decoded does not count as an unsaved
    // removal: the next save asks to keep what is stored.
    m_kept = shown();
    changed();
}

core::Result<void> BackgroundSession::choose(const std::filesystem::path& path)
{
    auto original = core::Files::readFile(path, BackgroundPhoto::maximumOriginalBytes);
    if (!original.ok()) {
        if (original.failure().code() == std::errc::file_too_large)
            return original.failure().withMessage("the file is too large for a photo");
        return std::move(original).failure();
    }
    // Built in a local and moved into the members once the reader accepts it, so an early return
    // leaves the shown photo alone.
    BackgroundPhoto chosen;
    chosen.original = std::move(*original);
    auto reading = PhotoReader::read(chosen.original, { previewWidth, previewHeight });
    if (!reading.ok())
        return reading.failure().withPath(path);
    chosen.format = (*reading)->format();
    m_background = std::move(chosen);
    m_photo = std::move(*reading);
    m_photoZoom = zoomCovered(*m_photo);
    m_finer.reset();
    m_swatches.reset();
    ++m_photoCount;
    changed();
    return {};
}

void BackgroundSession::remove()
{
    if (!m_background)
        return;
    m_background.reset();
    m_photo.reset();
    m_finer.reset();
    m_swatches.reset();
    changed();
}

PhotoPlacement BackgroundSession::placement() const
{
    return m_background ? m_background->placement : PhotoPlacement {};
}

void BackgroundSession::setPlacement(const PhotoPlacement& placement)
{
    if (!m_background || !m_photo)
        return;
    PhotoPlacement limited = placement.limitedFor(m_photo->fullWidth(), m_photo->fullHeight());
    // Compared after limiting, so a pan or zoom that the limits cancel out neither renders again
    // nor calls back.
    if (limited == m_background->placement)
        return;
    // Decoded before the placement is stored: on failure the old placement stays, with a decoding
    // that already serves it.
    if (!decodeFor(limited.zoom))
        return;
    m_background->placement = limited;
    changed();
}

void BackgroundSession::pan(ui::Point byPoints)
{
    if (m_photo)
        setPlacement(placement().panned(byPoints, m_photo->fullWidth(), m_photo->fullHeight()));
}

void BackgroundSession::zoom(double factor)
{
    if (!m_photo)
        return;
    const ui::Point centre { PhotoPlacement::screenSize.width / 2, PhotoPlacement::screenSize.height / 2 };
    setPlacement(placement().zoomed(factor, centre, m_photo->fullWidth(), m_photo->fullHeight()));
}

void BackgroundSession::resetPlacement()
{
    PhotoPlacement reset;
    reset.dim = placement().dim;
    reset.blur = placement().blur;
    setPlacement(reset);
}

void BackgroundSession::setDim(double dim)
{
    PhotoPlacement changed = placement();
    changed.dim = dim;
    setPlacement(changed);
}

void BackgroundSession::setBlur(double blur)
{
    PhotoPlacement changed = placement();
    changed.blur = blur;
    setPlacement(changed);
}

std::shared_ptr<const Photo> BackgroundSession::decode(double zoom) const
{
    // Rounded up so the request does not fall short; zoom 1.5 asks for 960 x 1704.
    DecodeRequest request { static_cast<int>(std::ceil(previewWidth * zoom)), static_cast<int>(std::ceil(previewHeight * zoom)) };
    auto reading = PhotoReader::read(m_background->original, request);
    if (!reading.ok()) {
        core::log("The background photo is left out of the preview: {}", reading.failure().message());
        return nullptr;
    }
    return std::move(*reading);
}

bool BackgroundSession::decodeWhole()
{
    m_photo = decode(PhotoPlacement::minimumZoom);
    m_photoZoom = m_photo ? zoomCovered(*m_photo) : 0;
    return m_photo != nullptr;
}

bool BackgroundSession::decodeFor(double zoom)
{
    // The slack absorbs rounding in zoomCovered's divisions, so a zoom equal to the covered one
    // needs no new decoding. A finer copy survives zooming out, ready for zooming in again.
    if (zoom <= m_photoZoom * (1 + 1e-9) || (m_finer && zoom <= m_finerZoom * (1 + 1e-9)))
        return true;
    auto finer = decode(zoom);
    if (!finer)
        return false;
    m_finer = std::move(finer);
    m_finerZoom = zoomCovered(*m_finer);
    return true;
}

const Photo& BackgroundSession::photoFor(double zoom) const
{
    // The same slack as in decodeFor, so both agree on when the first decoding is enough.
    return zoom <= m_photoZoom * (1 + 1e-9) || !m_finer ? *m_photo : *m_finer;
}

std::shared_ptr<const ui::Image> BackgroundSession::placedPicture()
{
    if (!m_background || !m_photo)
        return nullptr;
    if (!m_placed)
        m_placed = PlacedPhoto::render(photoFor(m_background->placement.zoom), m_background->placement, previewWidth, previewHeight);
    return m_placed;
}

std::shared_ptr<const ui::Image> BackgroundSession::placedPictureWithoutDim() const
{
    if (!m_background || !m_photo)
        return nullptr;
    PhotoPlacement undimmed = m_background->placement;
    undimmed.dim = 0;
    return PlacedPhoto::render(photoFor(undimmed.zoom), undimmed, previewWidth, previewHeight);
}

const std::vector<PhotoPalette::Swatch>& BackgroundSession::swatches()
{
    // Taken from the first decoding, not from m_finer, so the colours do not depend on the zoom.
    if (!m_swatches)
        m_swatches = m_photo ? PhotoPalette::of(*m_photo) : std::vector<PhotoPalette::Swatch> {};
    return *m_swatches;
}

BackgroundSession::State BackgroundSession::shown() const
{
    if (!m_background)
        return {};
    return { .hasPhoto = true, .photo = m_photoCount, .placement = m_background->placement };
}

BackgroundChange BackgroundSession::changeForSave()
{
    // A snapshot, because the placement may change while the save runs; such later edits then
    // still differ from m_kept and show as unsaved.
    m_saving = shown();
    BackgroundChange change = !hasUnsavedChange() ? BackgroundChange::keep()
        : m_background                           ? BackgroundChange::choose(*m_background)
                                                 : BackgroundChange::remove();
    change.cache = m_saveCache;
    return change;
}

void BackgroundSession::editorDidFinishSave(const SaveOutcome& outcome)
{
    if (outcome.succeeded() && m_saving)
        m_kept = *m_saving;
    m_saving.reset();
    if (onUnsavedChange)
        onUnsavedChange();
}

void BackgroundSession::editorDidReloadElements(const ThemeElementList&)
{
    loadKept();
}

void BackgroundSession::changed()
{
    // Dropped before the callbacks, which may ask for placedPicture at once and would get the old
    // one.
    m_placed.reset();
    if (onChange)
        onChange();
    if (onUnsavedChange)
        onUnsavedChange();
}

}
