/*
 * Shows one offer as a row: swatches that draw paints directly, then two labels and a button laid
 * out as subviews. setOffer stores the offer, and layout, drawing, the property dump and the
 * button all read that stored copy.
 */
#include "panels/FixOfferRow.h"

#include "model/HexColor.h"
#include "panels/PanelButton.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace tintwright {

namespace {

constexpr double swatchSide = 24;
constexpr double swatchGap = 2;
constexpr double applyWidth = 44;
const ui::Color swatchEdge { 0.55, 0.55, 0.6, 1 };
const ui::Color textColor { 0.1, 0.1, 0.12, 1 };

}

FixOfferRow::FixOfferRow()
    : m_what(std::make_shared<ui::Label>())
    , m_detail(std::make_shared<ui::Label>())
    , m_apply(panelButton(std::string(applyTitle), [this] {
        // Reads m_offer at the click, so a row given another offer applies the one it shows now.
        if (onApply)
            onApply(m_offer);
    }))
{
    m_what->setFont(ui::Font::boldSystemFontOfSize(11));
    m_what->setTextColor(textColor);
    m_detail->setFont(ui::Font::systemFontOfSize(10));
    m_detail->setTextColor(textColor);
    m_detail->setAdjustsFontSizeToFitWidth(true);
    addSubview(m_what);
    addSubview(m_detail);
    addSubview(m_apply);
}

void FixOfferRow::setOffer(FixOffer offer)
{
    m_offer = std::move(offer);
    m_what->setText(m_offer.what);
    m_detail->setText(m_offer.detail);
    // The number of swatches decides where the labels start, and the swatches are painted by draw,
    // so both layout and display are out of date.
    setNeedsLayout();
    setNeedsDisplay();
}

ui::Rect FixOfferRow::swatchFrame(std::size_t index) const
{
    double y = (bounds().height() - swatchSide) / 2;
    return ui::Rect(static_cast<double>(index) * (swatchSide + swatchGap), y, swatchSide, swatchSide);
}

void FixOfferRow::layoutSubviews()
{
    ui::Rect bounds = this->bounds();
    // Two swatches end at 26 + 24 = 50, so the labels start at 56. The empty case is separate
    // because size() - 1 would wrap around at zero.
    double left = m_offer.swatches.empty() ? 0 : swatchFrame(m_offer.swatches.size() - 1).maxX() + 6;
    double width = std::max(0.0, bounds.width() - left - applyWidth - 4);
    m_what->setFrame(ui::Rect(left, 2, width, bounds.height() / 2 - 2));
    m_detail->setFrame(ui::Rect(left, bounds.height() / 2, width, bounds.height() / 2 - 2));
    m_apply->setFrame(ui::Rect(bounds.width() - applyWidth, (bounds.height() - 22) / 2, applyWidth, 22));
}

void FixOfferRow::draw(ui::GraphicsContext& context)
{
    for (std::size_t i = 0; i < m_offer.swatches.size(); ++i) {
        ui::Rect frame = swatchFrame(i);
        // The smaller fill on top leaves a one-point edge, which keeps a swatch close to the
        // background's colour visible.
        context.fillRoundedRect(frame, 4, swatchEdge);
        context.fillRoundedRect(ui::Rect(frame.x() + 1, frame.y() + 1, frame.width() - 2, frame.height() - 2), 3, m_offer.swatches[i]);
    }
}

void FixOfferRow::dumpProperties(core::Value& object) const
{
    ui::View::dumpProperties(object);
    core::Value swatches = core::Value::array();
    for (const auto& color : m_offer.swatches)
        swatches.push_back(HexColor::hexStringForColor(color));
    object["swatches"] = std::move(swatches);
}

}
