/*
 * Builds the whole box in its constructor and keeps both subviews as members, so the accessors can
 * hand out the same objects that are on show.
 */
#include "editor/ProgressOverlay.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"

namespace tintwright {

ProgressOverlay::ProgressOverlay(std::string message)
    : ui::View(ui::Rect(0, 0, 150, 130))
{
    setCornerRadius(15);
    setOpaque(false);
    setBackgroundColor(ui::Color::colorWithWhite(0, 0.55));

    m_label = std::make_shared<ui::Label>(ui::Rect(0, 0, 150, 80));
    m_label->setFont(ui::Font::boldSystemFontOfSize(16));
    m_label->setTextColor(ui::Color::whiteColor());
    m_label->setTextAlignment(ui::TextAlignment::Center);
    m_label->setLineBreakMode(ui::LineBreakMode::WordWrap);
    m_label->setNumberOfLines(0);
    m_label->setText(std::move(message));
    addSubview(m_label);

    m_indicator = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
    // Centred across the box to within half a point: (150 - 37) / 2 is 56.5, taken as 57.
    m_indicator->setFrame(ui::Rect(57, 65, 37, 37));
    m_indicator->startAnimating();
    addSubview(m_indicator);
}

}
