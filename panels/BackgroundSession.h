#pragma once

#include "model/EditorListener.h"
#include "photo/BackgroundChange.h"
#include "photo/BackgroundPhoto.h"
#include "photo/Photo.h"
#include "photo/PhotoPalette.h"
#include "photo/ThemeJpegCache.h"
#include "platform/core/Result.h"
#include "platform/graphics/Geometry.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Image;
}

namespace tintwright {

// The photo behind the conversation as the window holds it: the one kept beside the saved copy, or one
// the user dropped or chose since, placed as the user pans, zooms, dims and blurs it. The editor's next
// save writes it (changeForSave); until then nothing on disk changes. The photo is decoded only as finely
// as the preview needs at the zoom shown (a second, finer copy while zoomed in past the first), and placed
// once per change.
class BackgroundSession : public EditorListener {
public:
    // The preview's page in pixels: 320 x 568 points at the window's usual scale.
    static constexpr int previewWidth = 640;
    static constexpr int previewHeight = 1136;
    // What a notch of the mouse wheel (40 points of scrolling) zooms by.
    static constexpr double zoomPerNotch = 1.1;

    explicit BackgroundSession(std::filesystem::path savedCopyFolder);

    // The window's theme has another saved copy folder (another theme opened, or the open one renamed):
    // the next loadKept reads there, and saves keep the photo there.
    void setSavedCopyFolder(std::filesystem::path folder) { m_savedCopyFolder = std::move(folder); }
    // Takes the photo kept beside the saved copy again (at the start, and when an import replaced it),
    // forgetting what was not saved.
    void loadKept();
    // The photo at the path becomes the background, placed to just cover the screen. When it cannot, the
    // failure says why ("not a JPEG, PNG, WebP or HEIC image"), and nothing changed.
    core::Result<void> choose(const std::filesystem::path& path);
    // No photo: the colour shows again.
    void remove();

    bool hasPhoto() const { return m_background.has_value(); }
    // The placement shown; the default one without a photo.
    PhotoPlacement placement() const;
    void pan(ui::Point byPoints);
    // Zooms by the factor about the screen's centre.
    void zoom(double factor);
    void resetPlacement();
    void setDim(double dim);
    void setBlur(double blur);

    // The placed photo at the preview's size, made again only after a change; null without a photo.
    std::shared_ptr<const ui::Image> placedPicture();
    // The same without the veil, for finding the veil a theme's texts need; null without a photo.
    std::shared_ptr<const ui::Image> placedPictureWithoutDim() const;
    // The photo's dominant colours (PhotoPalette), found once for each photo; empty without a photo.
    const std::vector<PhotoPalette::Swatch>& swatches();

    // What the editor's save does with the background; the session then waits for that save's outcome.
    // The placed photo is kept from one save to the next, so that a save with the photo as it was does
    // not decode it again.
    BackgroundChange changeForSave();
    // Whether the photo or its placement differs from the one last kept (at the start, at an import, by
    // the last successful save).
    bool hasUnsavedChange() const { return shown() != m_kept; }

    // Called after every change of what the session shows (the live preview).
    std::function<void()> onChange;
    // Called whenever hasUnsavedChange may answer differently (the window's title).
    std::function<void()> onUnsavedChange;

    void editorDidFinishSave(const SaveOutcome& outcome) override;
    void editorDidReloadElements(const ThemeElementList& elements) override;

private:
    // What a save writes of the background, to tell whether the photo shown is the one kept.
    struct State {
        bool hasPhoto { false };
        // Which photo, counted up at every choice (0 without a photo).
        unsigned photo { 0 };
        PhotoPlacement placement;
        bool operator==(const State&) const = default;
    };

    State shown() const;
    void setPlacement(const PhotoPlacement& placement);
    // The photo decoded at the scale the preview needs, or finer.
    std::shared_ptr<const Photo> decode(double zoom) const;
    // The photo decoded to just cover the preview; false when it cannot be read.
    bool decodeWhole();
    // Makes sure a decoded photo serves the zoom without enlarging it, decoding a finer one when none
    // does; false when it cannot be read.
    bool decodeFor(double zoom);
    // The coarsest decoded photo that serves the zoom: placing it is cheap.
    const Photo& photoFor(double zoom) const;
    void changed();

    std::filesystem::path m_savedCopyFolder;
    std::optional<BackgroundPhoto> m_background;
    // Decoded to just cover the preview, and the largest zoom it serves without being enlarged.
    std::shared_ptr<const Photo> m_photo;
    double m_photoZoom { 0 };
    // Decoded finer for a zoom beyond that, while one is needed.
    std::shared_ptr<const Photo> m_finer;
    double m_finerZoom { 0 };
    std::shared_ptr<const ui::Image> m_placed;
    std::optional<std::vector<PhotoPalette::Swatch>> m_swatches;
    unsigned m_photoCount { 0 };
    State m_kept;
    // What the save under way writes, until its outcome.
    std::optional<State> m_saving;
    // Shared with the saves, which use it on the save queue.
    std::shared_ptr<ThemeJpegCache> m_saveCache { std::make_shared<ThemeJpegCache>() };
};

}
