#pragma once

#include "platform/ui/View.h"

namespace ui {

// A bar whose translucent background is a blur of what is already drawn behind it, tinted with the bar
// tint colour.
class Toolbar : public View {
public:
    explicit Toolbar(Rect frame = Rect::null());
    std::string_view className() const override { return "Toolbar"; }

    const std::optional<Color>& barTintColor() const { return m_barTintColor; }
    void setBarTintColor(std::optional<Color> color);

    void draw(GraphicsContext& context) override;
    void dumpProperties(core::Value& object) const override;

private:
    std::optional<Color> m_barTintColor;
};

}
