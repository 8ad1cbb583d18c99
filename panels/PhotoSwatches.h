#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Label;
}

namespace tintwright {

// The photo's dominant colours beside the preview, as a row of swatches after a label ("Theme"): a click
// on one tells `onChoose` its colour, which the window makes a whole theme from. By keyboard it is a stop
// of the focus chain: Left and Right move between the swatches, Return or Space chooses as a click does.
class PhotoSwatches : public ui::View {
public:
    static constexpr double labelWidth = 40;
    static constexpr double swatchSide = 20;
    static constexpr double spacing = 6;

    explicit PhotoSwatches(std::string title);
    std::string_view className() const override { return "PhotoSwatches"; }

    const std::vector<ui::Color>& colors() const { return m_colors; }
    // Redrawn only when they differ from those shown.
    void setColors(std::vector<ui::Color> colors);
    // Where the swatch at the index lies, in the view's coordinates.
    ui::Rect swatchFrame(std::size_t index) const;

    std::function<void(const ui::Color& color)> onChoose;

    void layoutSubviews() override;
    void draw(ui::GraphicsContext& context) override;
    void touchesBegan(const ui::Touch& touch) override;
    void touchesEnded(const ui::Touch& touch) override;
    void touchesCancelled(const ui::Touch& touch) override;
    bool canBecomeFirstResponder() const override { return !m_colors.empty(); }
    void didReceiveKeyboardFocus(bool forward) override;
    bool keyPressed(const ui::KeyPress& press) override;
    ui::Rect focusRingRect() const override;
    // "swatches": the colours shown, as #RRGGBBAA texts.
    void dumpProperties(core::Value& object) const override;

private:
    // The swatch under a point of the window, if any.
    std::optional<std::size_t> swatchAt(ui::Point inWindow) const;
    void choose(std::size_t index);

    std::shared_ptr<ui::Label> m_label;
    std::vector<ui::Color> m_colors;
    // The swatch a touch began on, which it must end on to choose it.
    std::optional<std::size_t> m_pressed;
    std::size_t m_focused { 0 };
};

}
