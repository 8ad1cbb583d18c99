#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class Image;

enum class ButtonType { Custom };
enum class ControlState { Normal, Highlighted };

// A custom-type button: a background image and a title per state (the highlighted state falls back to
// the normal one), a title label whose font the owner sets, and a title colour (white by default).
class Button : public Control {
public:
    explicit Button(Rect frame = Rect::null());
    static std::shared_ptr<Button> buttonWithType(ButtonType type);
    std::string_view className() const override { return "Button"; }

    void setBackgroundImage(std::shared_ptr<Image> image, ControlState state);
    void setTitle(std::string title, ControlState state);
    void setTitleColor(Color color, ControlState state);
    // The title of the current state.
    std::string currentTitle() const;
    Color currentTitleColor() const;
    std::shared_ptr<Image> currentBackgroundImage() const;
    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }

    void setHighlighted(bool highlighted) override;
    // Return (Enter) and Space press the focused button, as a tap does.
    bool keyPressed(const KeyPress& press) override;
    void layoutSubviews() override;
    void draw(GraphicsContext& context) override;
    void dumpProperties(core::Value& object) const override;

private:
    ControlState currentState() const;
    void updateTitleLabel();

    std::map<ControlState, std::shared_ptr<Image>> m_backgroundImages;
    std::map<ControlState, std::string> m_titles;
    std::map<ControlState, Color> m_titleColors;
    std::shared_ptr<Label> m_titleLabel;
};

}
