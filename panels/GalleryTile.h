#pragma once

#include "platform/ui/View.h"
#include "preview/CheckTally.h"

#include <memory>
#include <string>

namespace ui {
class Image;
class Label;
}

namespace tintwright {

// One theme in the gallery: its picture, its name under it (bold, after a dot, for the theme the window
// has open), and on the picture's corner a badge: the number of pairs that fail `check` in red, or a
// green tick when all pass. The chosen tile shows on a band of the accent colour.
class GalleryTile : public ui::View {
public:
    static constexpr double nameHeight = 18;
    // Around the picture, inside the chosen band.
    static constexpr double margin = 3;
    static constexpr std::string_view passedBadge = "✓";

    GalleryTile();
    std::string_view className() const override { return "GalleryTile"; }

    // What the tile shows; the picture is drawn at the size the tile leaves it.
    void show(std::string name, bool open, std::shared_ptr<const ui::Image> picture, CheckTally tally);
    const std::string& themeName() const { return m_name; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }

    // Where the picture lies in the tile.
    ui::Rect pictureFrame() const;

    void layoutSubviews() override;
    void draw(ui::GraphicsContext& context) override;
    // Adds "theme", "open", "chosen", "failingPairs" and "badge" (its text).
    void dumpProperties(core::Value& object) const override;

private:
    std::string m_name;
    bool m_open { false };
    bool m_chosen { false };
    CheckTally m_tally;
    std::shared_ptr<const ui::Image> m_picture;
    std::shared_ptr<ui::Label> m_nameLabel;
    std::shared_ptr<ui::Label> m_badge;
};

}
