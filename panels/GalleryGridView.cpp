/*
 * Lays out the library's themes as a scrolling grid and keeps tiles just for the rows in view.
 * layoutSubviews works out the visible index range, moves tiles outside it from m_shown to m_spare
 * and fills reused or new ones for the gaps. The choice is an index into m_themes, which taps and
 * keys change through chooseIndex; setThemes finds it again by name, since a new list may shift
 * the indices. Opening, renaming and deleting are left to callbacks, which can ask chosenTheme
 * what they apply to.
 */
#include "panels/GalleryGridView.h"

#include "panels/GalleryPictures.h"
#include "panels/GalleryTile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/Window.h"
#include "preview/ThemePreview.h"

#include <algorithm>
#include <cmath>

namespace tintwright {

GalleryGridView::GalleryGridView(GalleryPictures& pictures)
    : m_pictures(pictures)
{
    setClipsToBounds(true);
}

GalleryGridView::~GalleryGridView() = default;

ui::Size GalleryGridView::pictureSizeFor(double width)
{
    // There is a gap before, between and after the columns, hence one more gap than columns. The
    // picture takes its height from the page's proportions.
    double tileWidth = (width - spacing * (columns + 1)) / columns;
    double pictureWidth = tileWidth - 2 * GalleryTile::margin;
    return { pictureWidth, pictureWidth * ThemePreview::pageSize.height / ThemePreview::pageSize.width };
}

ui::Size GalleryGridView::tileSizeFor(double width)
{
    ui::Size picture = pictureSizeFor(width);
    return { picture.width + 2 * GalleryTile::margin, picture.height + 2 * GalleryTile::margin + GalleryTile::nameHeight };
}

ui::Size GalleryGridView::contentSize() const
{
    // Rounds up so a part-filled row counts: with three columns, seven themes give (7 + 2) / 3 = 3
    // rows, and none give 0.
    auto rows = (m_themes.size() + columns - 1) / columns;
    return { bounds().width(), spacing + static_cast<double>(rows) * (tileSizeFor(bounds().width()).height + spacing) };
}

ui::Rect GalleryGridView::tileFrame(std::size_t index) const
{
    ui::Size tile = tileSizeFor(bounds().width());
    auto column = static_cast<double>(index % columns);
    auto row = static_cast<double>(index / columns);
    return ui::Rect(spacing + column * (tile.width + spacing), spacing + row * (tile.height + spacing), tile.width, tile.height);
}

void GalleryGridView::setThemes(std::vector<LibraryTheme> themes, std::string openName)
{
    // The name is copied before the list is replaced, because chosenTheme points into m_themes.
    std::optional<std::string> chosen;
    if (auto* theme = chosenTheme())
        chosen = theme->name;
    m_themes = std::move(themes);
    m_openName = std::move(openName);
    m_chosen.reset();
    // Tries the earlier choice first and then the open theme; if neither is in the new list,
    // nothing is chosen.
    for (const auto& name : { chosen.value_or(m_openName), m_openName }) {
        auto found = std::find_if(m_themes.begin(), m_themes.end(), [&](const LibraryTheme& theme) { return theme.name == name; });
        if (found != m_themes.end()) {
            m_chosen = static_cast<std::size_t>(found - m_themes.begin());
            break;
        }
    }
    // Every tile shows anew: a theme may have changed under any of them.
    for (auto& [index, tile] : m_shown) {
        tile->removeFromSuperview();
        m_spare.push_back(std::move(tile));
    }
    m_shown.clear();
    // The same index may now stand for another theme, so an earlier tap must not complete a double
    // tap.
    m_lastTap.reset();
    setContentOffset(clampedOffset(contentOffset()));
    setNeedsLayout();
    if (onChoiceChange)
        onChoiceChange();
}

void GalleryGridView::openThemeChanged()
{
    m_pictures.openThemeChanged();
    m_openChanged = true;
    setNeedsLayout();
}

const LibraryTheme* GalleryGridView::chosenTheme() const
{
    return m_chosen && *m_chosen < m_themes.size() ? &m_themes[*m_chosen] : nullptr;
}

bool GalleryGridView::choose(std::string_view name)
{
    auto found = std::find_if(m_themes.begin(), m_themes.end(), [&](const LibraryTheme& theme) { return theme.name == name; });
    if (found == m_themes.end())
        return false;
    chooseIndex(static_cast<std::size_t>(found - m_themes.begin()));
    return true;
}

void GalleryGridView::chooseIndex(std::size_t index)
{
    if (m_themes.empty())
        return;
    index = std::min(index, m_themes.size() - 1);
    // Comes before the check for an unchanged choice, so choosing the same tile again still
    // scrolls it back into view.
    scrollRectToVisible(tileFrame(index));
    if (m_chosen == index)
        return;
    m_chosen = index;
    // Just the tiles in view need updating; the others get their mark from fill when they scroll
    // in.
    for (auto& [shownIndex, tile] : m_shown)
        tile->setChosen(shownIndex == index);
    if (auto* window = this->window())
        window->redrawFocusRing();
    setNeedsLayout();
    if (onChoiceChange)
        onChoiceChange();
}

void GalleryGridView::fill(GalleryTile& tile, std::size_t index)
{
    const LibraryTheme& theme = m_themes[index];
    bool open = theme.name == m_openName;
    const auto& entry = m_pictures.of(theme, open);
    tile.show(theme.name, open, entry.picture, entry.tally);
    tile.setChosen(m_chosen == index);
}

void GalleryGridView::layoutSubviews()
{
    ui::Size tile = tileSizeFor(bounds().width());
    double pitch = tile.height + spacing;
    double top = contentOffset().y;
    double bottom = top + bounds().height();
    std::size_t first = 0;
    std::size_t last = 0;
    // Besides an empty list, this rules out a view that ends within the top gap, where the
    // subtraction below would go negative before the cast to an unsigned index.
    bool any = !m_themes.empty() && bottom > spacing;
    if (any) {
        // Both ends are whole rows, and last is exclusive. Say pitch is 100, spacing 10 and there
        // are three columns: a view from 250 to 550 gives first = 2 * 3 = 6 and last = (5 + 1) * 3
        // = 18, cut to the number of themes.
        first = static_cast<std::size_t>(std::max(0.0, std::floor((top - spacing) / pitch))) * columns;
        last = std::min(m_themes.size(), (static_cast<std::size_t>(std::floor((bottom - spacing) / pitch)) + 1) * columns);
        any = first < last;
    }
    // Tiles gone out of view wait to be used again.
    std::erase_if(m_shown, [&](auto& shown) {
        if (any && shown.first >= first && shown.first < last)
            return false;
        shown.second->removeFromSuperview();
        m_spare.push_back(std::move(shown.second));
        return true;
    });
    if (!any)
        return;
    for (std::size_t index = first; index < last; ++index) {
        auto shown = std::find_if(m_shown.begin(), m_shown.end(), [&](const auto& pair) { return pair.first == index; });
        if (shown != m_shown.end()) {
            // A tile already in view keeps its content unless it shows the open theme and that
            // theme has changed.
            if (m_openChanged && m_themes[index].name == m_openName)
                fill(*shown->second, index);
            continue;
        }
        std::shared_ptr<GalleryTile> view;
        if (m_spare.empty()) {
            view = std::make_shared<GalleryTile>();
        } else {
            view = std::move(m_spare.back());
            m_spare.pop_back();
        }
        view->setFrame(tileFrame(index));
        fill(*view, index);
        addSubview(view);
        m_shown.emplace_back(index, std::move(view));
    }
    // Can be cleared even if the open theme's tile was out of view, since it is filled afresh when
    // it scrolls in.
    m_openChanged = false;
}

std::optional<std::size_t> GalleryGridView::indexAt(ui::Point contentPoint) const
{
    for (std::size_t index = 0; index < m_themes.size(); ++index) {
        ui::Rect frame = tileFrame(index);
        if (frame.contains(contentPoint))
            return index;
        // Frames run down row by row, so once one starts below the point no later one can contain
        // it.
        if (frame.y() > contentPoint.y)
            break;
    }
    return std::nullopt;
}

void GalleryGridView::tapEnded(const ui::Touch& touch)
{
    auto index = indexAt(convertFromWindow(touch.locationInWindow));
    if (!index)
        return;
    auto* application = ui::Application::shared();
    double now = application ? application->clock().now() : 0;
    bool twice = m_lastTap && m_lastTap->index == *index && now - m_lastTap->time <= doubleTapInterval;
    // A completed double tap is forgotten, so a quick third tap starts a new pair instead of
    // opening again.
    m_lastTap = twice ? std::nullopt : std::optional<Tap>(Tap { *index, now });
    // Chosen before onOpen runs, so the callback finds the tapped theme as the choice.
    chooseIndex(*index);
    if (twice && onOpen)
        onOpen();
}

std::size_t GalleryGridView::rowsPerPage() const
{
    double pitch = tileSizeFor(bounds().width()).height + spacing;
    // Counts whole rows, but at least one, so the page keys still move in a view shorter than a
    // tile.
    return std::max<std::size_t>(1, static_cast<std::size_t>(bounds().height() / pitch));
}

bool GalleryGridView::keyPressed(const ui::KeyPress& press)
{
    if (m_themes.empty())
        return false;
    std::size_t at = m_chosen.value_or(0);
    std::size_t lastIndex = m_themes.size() - 1;
    // A step past the top lands in the first row of the same column: with three columns, nine back
    // from index 7 gives 7 % 3 = 1.
    auto back = [&](std::size_t by) { return at >= by ? at - by : (at % columns); };
    // A step past the end stays put: with three columns and eight themes, Down from index 6 would
    // reach 9, so 6 remains.
    auto on = [&](std::size_t by) { return at + by <= lastIndex ? at + by : at; };
    switch (press.key) {
    case ui::Key::Left:
        chooseIndex(back(1));
        return true;
    case ui::Key::Right:
        chooseIndex(on(1));
        return true;
    case ui::Key::Up:
        chooseIndex(back(columns));
        return true;
    case ui::Key::Down:
        chooseIndex(on(columns));
        return true;
    case ui::Key::PageUp:
        chooseIndex(back(rowsPerPage() * columns));
        return true;
    case ui::Key::PageDown:
        // Unlike Down, this goes to the last theme when a full page would overshoot.
        chooseIndex(std::min(lastIndex, at + rowsPerPage() * columns));
        return true;
    case ui::Key::Home:
        chooseIndex(0);
        return true;
    case ui::Key::End:
        chooseIndex(lastIndex);
        return true;
    case ui::Key::Return:
    case ui::Key::Space:
        if (onOpen)
            onOpen();
        return true;
    case ui::Key::F2:
        if (onRename)
            onRename();
        return true;
    case ui::Key::Delete:
        if (onDelete)
            onDelete();
        return true;
    default:
        return false;
    }
}

ui::Rect GalleryGridView::focusRingRect() const
{
    if (!m_chosen)
        return bounds();
    // Cut to the bounds so that the ring of a partly scrolled tile stays inside the grid.
    return tileFrame(*m_chosen).intersection(bounds());
}

}
