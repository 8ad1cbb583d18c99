#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {

class Label;

// A section header of a plain table: a band in its tint colour (light grey until set) with the
// section's title in its text label (dark until set). The table owns its headers and reuses them.
class TableViewHeaderFooterView : public View {
public:
    explicit TableViewHeaderFooterView(Rect frame = Rect::null());
    ~TableViewHeaderFooterView() override;
    std::string_view className() const override { return "TableViewHeaderFooterView"; }

    const std::shared_ptr<Label>& textLabel() const { return m_textLabel; }
    // The colour of the band.
    const Color& tintColor() const { return m_tintColor; }
    void setTintColor(Color color);

    // Puts back the default band and title colours before the header shows another section.
    virtual void prepareForReuse();

    void layoutSubviews() override;
    void draw(GraphicsContext& context) override;
    // Adds "tintColor".
    void dumpProperties(core::Value& object) const override;

private:
    std::shared_ptr<Label> m_textLabel;
    Color m_tintColor;
};

}
