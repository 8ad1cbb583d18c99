#pragma once

#include "library/ThemeLibrary.h"
#include "model/ThemeElement.h"
#include "platform/graphics/Geometry.h"
#include "preview/CheckTally.h"
#include "preview/ThemePreview.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Image;
}

namespace tintwright {

class LivePreview;

// The gallery's picture of each theme (its conversation page, drawn by the preview) and how it fares in
// `check`, made when a tile first shows the theme, so that the work follows what is in view. Every theme
// but the open one is drawn as a save of it would write it now (its saved copy over the catalogue), all
// through one preview, whose text layouts serve them all; what is made is kept for the themes shown
// lately, and made again when the theme's files change. The open theme is drawn as the live preview draws
// it now (its photo too), and made again after each change the live preview tells.
class GalleryPictures {
public:
    struct Entry {
        std::shared_ptr<const ui::Image> picture;
        CheckTally tally;
    };
    // How many themes' pictures are kept: a few screens' worth.
    static constexpr std::size_t keptThemes = 40;

    // `size`: the pictures' size in points, drawn at `scale` pixels a point. The live preview is shared
    // with the window's preview.
    GalleryPictures(ThemeElementList catalogue, std::shared_ptr<LivePreview> live, ui::Size size, double scale);

    ui::Size size() const { return m_size; }

    // The theme's picture and tally; `open`: the theme the window has open, as the live preview holds it.
    const Entry& of(const LibraryTheme& theme, bool open);
    // The open theme changed: its entry is made again when next asked for.
    void openThemeChanged() { m_open.reset(); }
    // How many pictures have been drawn so far (for the benchmarks and tests of the work done).
    std::uint64_t picturesDrawn() const { return m_drawn; }

private:
    // When the theme's two property lists were last written, so that a change on disk is noticed.
    struct Stamp {
        std::optional<std::filesystem::file_time_type> savedCopy;
        std::optional<std::filesystem::file_time_type> themeFolder;
        bool operator==(const Stamp&) const = default;
    };
    struct Kept {
        Stamp stamp;
        Entry entry;
        std::uint64_t lastUse;
    };

    static Stamp stampOf(const LibraryTheme& theme);
    std::shared_ptr<const ui::Image> draw(ThemePreview& preview);
    void forgetOldest();

    ThemeElementList m_catalogue;
    std::shared_ptr<LivePreview> m_live;
    ui::Size m_size;
    double m_scale;
    ThemePreview m_preview;
    std::map<std::string, Kept> m_kept;
    std::optional<Entry> m_open;
    std::uint64_t m_uses { 0 };
    std::uint64_t m_drawn { 0 };
};

}
