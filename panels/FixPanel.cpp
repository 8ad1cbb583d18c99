/*
 * Shows the contrast result and the offered fixes for one part of the previewed theme. m_part
 * drives it: showPart sets it, refresh looks the part up among the preview's current pairs, and
 * show fills the labels and rows, or close hides the panel if the part has no pair. Applying a
 * row's offer or fixing everything hands the changes to the apply callback; the panel does not
 * alter the theme itself.
 */
#include "panels/FixPanel.h"

#include "panels/FixOfferRow.h"
#include "panels/LivePreview.h"
#include "panels/PanelButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusChain.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace tintwright {

namespace {

constexpr double margin = 8;
const ui::Color textColor { 0.1, 0.1, 0.12, 1 };
const ui::Color panelFill { 0.97, 0.97, 0.98, 1 };

std::shared_ptr<ui::Label> panelLabel(ui::Font font, int lines)
{
    auto label = std::make_shared<ui::Label>();
    label->setFont(font);
    label->setTextColor(textColor);
    label->setNumberOfLines(lines);
    if (lines != 1)
        label->setLineBreakMode(ui::LineBreakMode::WordWrap);
    return label;
}

}

FixPanel::FixPanel(std::shared_ptr<LivePreview> preview)
    : m_preview(std::move(preview))
    , m_title(panelLabel(ui::Font::boldSystemFontOfSize(13), 1))
    , m_pair(panelLabel(ui::Font::systemFontOfSize(10), 3))
    , m_score(panelLabel(ui::Font::systemFontOfSize(11), 1))
    , m_whyNot(panelLabel(ui::Font::systemFontOfSize(10), 4))
    , m_fixAll(panelButton(std::string(fixAllTitle), [this] { fixAll(); }))
    , m_close(panelButton(std::string(closeTitle), [this] { close(); }))
{
    setBackgroundColor(panelFill);
    setCornerRadius(6);
    setHidden(true);
    m_title->setAdjustsFontSizeToFitWidth(true);
    for (auto* view : { &m_title, &m_pair, &m_score })
        addSubview(*view);
    for (auto& row : m_offers) {
        row = std::make_shared<FixOfferRow>();
        row->onApply = [this](const FixOffer& offer) {
            if (apply)
                apply(offer.changes, offer.dim);
        };
        addSubview(row);
    }
    addSubview(m_whyNot);
    addSubview(m_fixAll);
    addSubview(m_close);
}

FixPanel::~FixPanel() = default;

void FixPanel::showPart(std::string_view part)
{
    m_part = std::string(part);
    refresh();
}

void FixPanel::refresh()
{
    // An empty part means closed, so a refresh after a preview change does not reopen the panel.
    if (m_part.empty())
        return;
    auto fix = PairFix::of(m_preview->preview().pairs(), m_part);
    if (!fix) {
        close();
        return;
    }
    show(*fix);
}

void FixPanel::close()
{
    // Cleared along with hiding, or the next refresh would bring the panel back.
    m_part.clear();
    setHidden(true);
}

void FixPanel::focusFirstControl()
{
    ui::Window* shownIn = window();
    if (!shownIn || isHidden())
        return;
    ui::FocusChain chain(*shownIn);
    // The chain belongs to the whole window, so stops outside this panel are passed over.
    for (ui::View* stop : chain.stops()) {
        if (stop->isDescendantOf(*this)) {
            shownIn->focusByKeyboard(*stop);
            return;
        }
    }
}

void FixPanel::show(const PairFix& fix)
{
    m_title->setText((fix.passes ? "Reads well: " : "Hard to read: ") + fix.part);
    m_pair->setText(fix.pair);
    m_score->setText(fix.score);
    for (std::size_t i = 0; i < m_offers.size(); ++i) {
        // With one offer the first row shows and the second hides. Offers beyond the number of
        // rows are not shown.
        m_offers[i]->setHidden(i >= fix.offers.size());
        if (i < fix.offers.size())
            m_offers[i]->setOffer(fix.offers[i]);
    }
    m_whyNot->setText(fix.whyNot);
    setHidden(false);
}

void FixPanel::fixAll()
{
    // Works on the whole theme, not just the part shown. An empty result is not passed on, so the
    // window gets no change that does nothing; nullopt leaves the dim alone.
    auto changes = ThemeFixes::fixAll(m_preview->propertyList());
    if (!changes.empty() && apply)
        apply(changes, std::nullopt);
}

void FixPanel::layoutSubviews()
{
    double inner = bounds().width() - 2 * margin;
    m_title->setFrame(ui::Rect(margin, margin, inner, 16));
    m_pair->setFrame(ui::Rect(margin, 26, inner, 40));
    m_score->setFrame(ui::Rect(margin, 68, inner, 14));
    double y = 86;
    // Hidden rows keep their space, so the text below does not jump. At the panel's height of 244
    // the rows start at 86 and 124, the explanation runs from 162 to 208, and the buttons start at
    // 212.
    for (auto& row : m_offers) {
        row->setFrame(ui::Rect(margin, y, inner, FixOfferRow::height));
        y += FixOfferRow::height + 2;
    }
    m_whyNot->setFrame(ui::Rect(margin, y, inner, 46));
    double buttonsY = bounds().height() - margin - 24;
    m_fixAll->setFrame(ui::Rect(margin, buttonsY, 90, 24));
    m_close->setFrame(ui::Rect(bounds().width() - margin - 60, buttonsY, 60, 24));
}

}
