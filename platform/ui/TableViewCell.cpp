/*
 * Builds a table row from a white background, a content view over it and two labels made on
 * demand. Asking for a label creates it and requests a layout pass, and layoutSubviews then gives
 * it its frame. Selection and highlight are separate flags that draw joins, so the grey band goes
 * away only when both are clear.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

const Color selectionBandColor = Color::colorWithWhite(0.85, 1);
// The built-in labels' margin from the cell's left and right edges.
constexpr double labelMargin = 15;
constexpr double titleFontSize = 18;
constexpr double detailFontSize = 12;

}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : m_style(style)
    , m_reuseIdentifier(std::move(reuseIdentifier))
    , m_contentView(std::make_shared<View>())
{
    setBackgroundColor(Color::whiteColor());
    addSubview(m_contentView);
}

TableViewCell::~TableViewCell() = default;

std::shared_ptr<Label> TableViewCell::makeLabel(double fontSize)
{
    // The new label has no frame until layoutSubviews runs, hence the layout request.
    auto label = std::make_shared<Label>();
    label->setFont(Font::systemFontOfSize(fontSize));
    // Behind whatever a subclass has put in the content view already.
    m_contentView->insertSubview(label, 0);
    setNeedsLayout();
    return label;
}

const std::shared_ptr<Label>& TableViewCell::textLabel()
{
    if (!m_textLabel)
        m_textLabel = makeLabel(titleFontSize);
    return m_textLabel;
}

// Whatever the style, the caller gets a label it can fill. In the default style it stays hidden
// and layoutSubviews leaves its frame alone.
const std::shared_ptr<Label>& TableViewCell::detailTextLabel()
{
    if (!m_detailTextLabel) {
        m_detailTextLabel = makeLabel(detailFontSize);
        m_detailTextLabel->setTextColor(Color::colorWithWhite(0.5, 1));
        // The default style has no second line.
        m_detailTextLabel->setHidden(m_style != TableViewCellStyle::Subtitle);
    }
    return m_detailTextLabel;
}

void TableViewCell::setSelected(bool selected, bool /*animated*/)
{
    // An unchanged state costs no redraw.
    if (selected == m_selected)
        return;
    m_selected = selected;
    setNeedsDisplay();
}

void TableViewCell::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    setNeedsDisplay();
}

void TableViewCell::prepareForReuse()
{
    // Goes through the virtual setter, so a subclass that overrides setSelected also sees the
    // reset. Label texts stay as they were.
    setSelected(false, false);
    setHighlighted(false);
}

void TableViewCell::layoutSubviews()
{
    Rect area = bounds();
    m_contentView->setFrame(Rect(0, 0, area.width(), area.height()));
    double width = std::max(0.0, area.width() - 2 * labelMargin);
    bool subtitle = m_style == TableViewCellStyle::Subtitle;
    // In the subtitle style the title takes the upper part and the detail line the lower part.
    double split = subtitle ? std::round(area.height() * 0.55) : area.height();
    if (m_textLabel)
        m_textLabel->setFrame(Rect(labelMargin, 0, width, split));
    if (m_detailTextLabel && subtitle)
        m_detailTextLabel->setFrame(Rect(labelMargin, split - 4, width, area.height() - split));
}

void TableViewCell::draw(GraphicsContext& context)
{
    if (m_selected || m_highlighted)
        context.fillRect(bounds(), selectionBandColor);
}

void TableViewCell::dumpProperties(core::Value& object) const
{
    View::dumpProperties(object);
    object["highlighted"] = m_selected || m_highlighted;
}

}
