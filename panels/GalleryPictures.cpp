/*
 * Makes and caches a picture and a check tally for each theme asked for. With a live preview, the
 * open theme's entry comes from it and stays in m_open until openThemeChanged(); other themes are
 * drawn through m_preview and kept in m_kept by name, with the file times they were made from and
 * the count of their last use. A returned reference lasts until its entry is remade or dropped.
 */
#include "panels/GalleryPictures.h"

#include "model/ThemeModel.h"
#include "panels/LivePreview.h"
#include "platform/graphics/Image.h"
#include "preview/PreviewPicture.h"

#include <algorithm>
#include <system_error>

namespace tintwright {

namespace fs = std::filesystem;

GalleryPictures::GalleryPictures(ThemeElementList catalogue, std::shared_ptr<LivePreview> live, ui::Size size, double scale)
    : m_catalogue(std::move(catalogue))
    , m_live(std::move(live))
    , m_size(size)
    , m_scale(scale)
{
}

GalleryPictures::Stamp GalleryPictures::stampOf(const LibraryTheme& theme)
{
    auto written = [](const fs::path& path) -> std::optional<fs::file_time_type> {
        std::error_code error;
        auto time = fs::last_write_time(path, error);
        // A file whose time can't be read gives no time; two such results compare equal, so the
        // entry still counts as current.
        if (error)
            return std::nullopt;
        return time;
    };
    return Stamp { written(theme.locations.savedCopy()), written(theme.locations.themePropertyList()) };
}

std::shared_ptr<const ui::Image> GalleryPictures::draw(ThemePreview& preview)
{
    // Drawn at the tile's own pixels, so that showing it scales nothing.
    double pixelsPerPreviewPoint = m_size.width * m_scale / ThemePreview::pageSize.width;
    PreviewPicture picture(preview, ThemePreview::Pages::Conversation, pixelsPerPreviewPoint);
    ++m_drawn;
    return picture.takeImage(m_scale);
}

const GalleryPictures::Entry& GalleryPictures::of(const LibraryTheme& theme, bool open)
{
    if (open && m_live) {
        if (!m_open)
            m_open = Entry { draw(m_live->preview()), CheckTally::of(PreviewTheme::fromPropertyList(m_live->propertyList())) };
        return *m_open;
    }
    ++m_uses;
    // Taken before the files are read: a write in between leaves an older stamp here, so the next
    // request draws again.
    auto stamp = stampOf(theme);
    auto found = m_kept.find(theme.name);
    if (found != m_kept.end() && found->second.stamp == stamp) {
        found->second.lastUse = m_uses;
        return found->second.entry;
    }
    auto propertyList = ThemeModel::propertyListOf(m_catalogue, theme.locations);
    m_preview.setPropertyList(propertyList);
    Entry entry { draw(m_preview), CheckTally::of(PreviewTheme::fromPropertyList(propertyList)) };
    if (found == m_kept.end()) {
        // Room is made before inserting, so m_kept holds at most keptThemes entries and the new
        // one can't be the one dropped.
        if (m_kept.size() >= keptThemes)
            forgetOldest();
        found = m_kept.emplace(theme.name, Kept { stamp, std::move(entry), m_uses }).first;
    } else {
        found->second = Kept { stamp, std::move(entry), m_uses };
    }
    return found->second.entry;
}

void GalleryPictures::forgetOldest()
{
    auto oldest = std::min_element(m_kept.begin(), m_kept.end(),
        [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    if (oldest != m_kept.end())
        m_kept.erase(oldest);
}

}
