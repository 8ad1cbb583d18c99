#pragma once

#include "panels/PairFix.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace ui {
class Button;
class Label;
}

namespace tintwright {

// One fix of the fix panel: its new colours as swatches (none for a veil), what it moves and what it
// gives, and "Apply", which tells `onApply` the offer.
class FixOfferRow : public ui::View {
public:
    static constexpr double height = 36;
    static constexpr std::string_view applyTitle = "Apply";

    FixOfferRow();
    std::string_view className() const override { return "FixOfferRow"; }

    const FixOffer& offer() const { return m_offer; }
    void setOffer(FixOffer offer);

    std::function<void(const FixOffer& offer)> onApply;

    void layoutSubviews() override;
    void draw(ui::GraphicsContext& context) override;
    // "swatches": the new colours, as #RRGGBBAA texts.
    void dumpProperties(core::Value& object) const override;

private:
    ui::Rect swatchFrame(std::size_t index) const;

    FixOffer m_offer;
    std::shared_ptr<ui::Label> m_what;
    std::shared_ptr<ui::Label> m_detail;
    std::shared_ptr<ui::Button> m_apply;
};

}
