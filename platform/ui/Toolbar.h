#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <vector>

namespace ui {

// A bar whose translucent background is a blur of what is already drawn behind it, tinted with the bar
// tint colour. In a picture kept from frame to frame, the blurred backdrop is kept too and reused while
// nothing drawn behind the bar changed.
class Toolbar : public View {
public:
    explicit Toolbar(Rect frame = Rect::null());
    ~Toolbar() override;
    std::string_view className() const override { return "Toolbar"; }

    const std::optional<Color>& barTintColor() const { return m_barTintColor; }
    void setBarTintColor(std::optional<Color> color);

    void draw(GraphicsContext& context) override;
    void dumpProperties(core::Value& object) const override;
    void didMoveToWindow() override;

    // Told by the window of every change (source: the view that changed, null for the whole window;
    // rect in window points). A change drawn before the bar, over it, makes the kept backdrop stale;
    // the bar's own contents and tint, drawn after the blur, do not.
    void noteDamage(const View* source, Rect rect);

private:
    // The blurred backdrop of the last frame: its pixels and where they lie in the target surface.
    struct Backdrop {
        int x { 0 };
        int y { 0 };
        int width { 0 };
        int height { 0 };
        int radius { 0 };
        std::vector<uint32_t> pixels;
        bool current { false };
    };

    std::optional<Color> m_barTintColor;
    Backdrop m_backdrop;
    // The window this bar is registered with (the bar leaves it before the window goes).
    Window* m_registeredWindow { nullptr };
};

}
