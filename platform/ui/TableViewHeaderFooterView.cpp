/*
 * Shows a section title on a coloured band. The constructor and prepareForReuse apply the same
 * default colours, and a restyled header keeps its colours until prepareForReuse runs. The band is
 * painted from the stored tint at each draw, while the title is a label placed by layoutSubviews.
 */
#include "platform/ui/TableViewHeaderFooterView.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTreeDump.h"

#include <algorithm>

namespace ui {

namespace {

const Color defaultBandColor = Color::colorWithWhite(0.97, 1);
const Color defaultTitleColor = Color::colorWithWhite(0.2, 1);
constexpr double titleMargin = 15;
constexpr double titleFontSize = 14;

}

TableViewHeaderFooterView::TableViewHeaderFooterView(Rect frame)
    : View(frame)
    , m_textLabel(std::make_shared<Label>())
    , m_tintColor(defaultBandColor)
{
    m_textLabel->setFont(Font::boldSystemFontOfSize(titleFontSize));
    m_textLabel->setTextColor(defaultTitleColor);
    addSubview(m_textLabel);
}

TableViewHeaderFooterView::~TableViewHeaderFooterView() = default;

void TableViewHeaderFooterView::setTintColor(Color color)
{
    m_tintColor = std::move(color);
    setNeedsDisplay();
}

void TableViewHeaderFooterView::prepareForReuse()
{
    // Only the two colours go back; the title and its font stay as they were last set.
    setTintColor(defaultBandColor);
    m_textLabel->setTextColor(defaultTitleColor);
}

void TableViewHeaderFooterView::layoutSubviews()
{
    Rect area = bounds();
    // A 320-point band gives a label 290 wide; a band narrower than both margins gives 0, not a
    // negative width.
    m_textLabel->setFrame(Rect(titleMargin, 0, std::max(0.0, area.width() - 2 * titleMargin), area.height()));
}

void TableViewHeaderFooterView::draw(GraphicsContext& context)
{
    context.fillRect(bounds(), m_tintColor);
}

void TableViewHeaderFooterView::dumpProperties(core::Value& object) const
{
    View::dumpProperties(object);
    object["tintColor"] = dumpColor(m_tintColor);
}

}
