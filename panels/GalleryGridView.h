#pragma once

#include "library/ThemeLibrary.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tintwright {

class GalleryPictures;
class GalleryTile;

// The themes as tiles in rows of two, scrolled as a list is (drag, wheel). Only the tiles in view exist,
// and they take their pictures from GalleryPictures as they come into view, so the work of a frame
// follows what shows, however many themes there are. One tile is the chosen one: a tap chooses, a double
// tap (or Return) opens. By keyboard the grid is one stop of the focus chain: the arrows move the choice
// (Up and Down a row), Home and End go to the first and last theme, Page Up and Page Down a screenful;
// Return opens, F2 renames and Delete deletes the chosen theme.
class GalleryGridView : public ui::ScrollView {
public:
    static constexpr int columns = 2;
    static constexpr double spacing = 6;
    // Two taps at most this far apart in time (seconds) on one tile are a double tap.
    static constexpr double doubleTapInterval = 0.4;

    explicit GalleryGridView(GalleryPictures& pictures);
    ~GalleryGridView() override;
    std::string_view className() const override { return "GalleryGridView"; }

    // The themes shown, in order, and which is open; the choice stays on the theme of the same name
    // where there is one still, else the open one.
    void setThemes(std::vector<LibraryTheme> themes, std::string openName);
    const std::vector<LibraryTheme>& themes() const { return m_themes; }
    // The open theme changed (the editor, live): its tile takes its new picture at the next layout.
    void openThemeChanged();

    const LibraryTheme* chosenTheme() const;
    // Chooses the theme of that name and scrolls its tile into view; false when there is none.
    bool choose(std::string_view name);

    std::function<void()> onChoiceChange;
    std::function<void()> onOpen;
    std::function<void()> onRename;
    std::function<void()> onDelete;

    // A tile's size, and its picture's, in a grid of that width.
    static ui::Size tileSizeFor(double width);
    static ui::Size pictureSizeFor(double width);

    ui::Size contentSize() const override;
    // The frame of the theme's tile, in content points.
    ui::Rect tileFrame(std::size_t index) const;

    void layoutSubviews() override;
    bool canBecomeFirstResponder() const override { return !m_themes.empty(); }
    bool keyPressed(const ui::KeyPress& press) override;
    ui::Rect focusRingRect() const override;

protected:
    void contentOffsetDidChange() override { setNeedsLayout(); }
    void tapEnded(const ui::Touch& touch) override;

private:
    void chooseIndex(std::size_t index);
    // Gives the tile what it shows now.
    void fill(GalleryTile& tile, std::size_t index);
    std::optional<std::size_t> indexAt(ui::Point contentPoint) const;
    std::size_t rowsPerPage() const;

    GalleryPictures& m_pictures;
    std::vector<LibraryTheme> m_themes;
    std::string m_openName;
    std::optional<std::size_t> m_chosen;
    bool m_openChanged { false };
    // The tiles in view, by theme index, and those waiting to be used again.
    std::vector<std::pair<std::size_t, std::shared_ptr<GalleryTile>>> m_shown;
    std::vector<std::shared_ptr<GalleryTile>> m_spare;
    struct Tap {
        std::size_t index;
        double time;
    };
    std::optional<Tap> m_lastTap;
};

}
