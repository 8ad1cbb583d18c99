#include "panels/BackgroundSession.h"

#include "photo/PhotoReader.h"
#include "photo/PlacedPhoto.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "writer/SaveOutcome.h"

#include <algorithm>
#include <cmath>

namespace tintwright {

BackgroundSession::BackgroundSession(std::filesystem::path savedCopyFolder)
    : m_savedCopyFolder(std::move(savedCopyFolder))
{
    loadKept();
}

void BackgroundSession::loadKept()
{
    auto kept = BackgroundPhoto::readKept(m_savedCopyFolder);
    if (!kept.ok())
        core::log("The background photo is left out of the preview: {}", kept.failure().message());
    m_background = kept.ok() ? std::move(*kept) : std::nullopt;
    m_photo.reset();
    m_swatches.reset();
    m_decodedZoom = 0;
    ++m_photoCount;
    if (m_background && !decodeFor(m_background->placement.zoom))
        m_background.reset();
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
    BackgroundPhoto chosen;
    chosen.original = std::move(*original);
    auto reading = PhotoReader::read(chosen.original, { previewWidth, previewHeight });
    if (!reading.photo)
        return core::Failure(reading.problem, path);
    chosen.format = reading.photo->format();
    m_background = std::move(chosen);
    m_photo = std::move(reading.photo);
    m_swatches.reset();
    m_decodedZoom = PhotoPlacement::minimumZoom;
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
    if (limited == m_background->placement)
        return;
    if (limited.zoom > m_decodedZoom && !decodeFor(PhotoPlacement::maximumZoom))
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

bool BackgroundSession::decodeFor(double zoom)
{
    DecodeRequest request { static_cast<int>(std::ceil(previewWidth * zoom)), static_cast<int>(std::ceil(previewHeight * zoom)) };
    auto reading = PhotoReader::read(m_background->original, request);
    if (!reading.photo) {
        core::log("The background photo is left out of the preview: {}", reading.problem);
        return false;
    }
    m_photo = std::move(reading.photo);
    m_decodedZoom = zoom;
    return true;
}

std::shared_ptr<const ui::Image> BackgroundSession::placedPicture()
{
    if (!m_background || !m_photo)
        return nullptr;
    if (!m_placed)
        m_placed = PlacedPhoto::render(*m_photo, m_background->placement, previewWidth, previewHeight);
    return m_placed;
}

std::shared_ptr<const ui::Image> BackgroundSession::placedPictureWithoutDim() const
{
    if (!m_background || !m_photo)
        return nullptr;
    PhotoPlacement undimmed = m_background->placement;
    undimmed.dim = 0;
    return PlacedPhoto::render(*m_photo, undimmed, previewWidth, previewHeight);
}

const std::vector<PhotoPalette::Swatch>& BackgroundSession::swatches()
{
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
    m_saving = shown();
    if (!hasUnsavedChange())
        return BackgroundChange::keep();
    return m_background ? BackgroundChange::choose(*m_background) : BackgroundChange::remove();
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
    m_placed.reset();
    if (onChange)
        onChange();
    if (onUnsavedChange)
        onUnsavedChange();
}

}
