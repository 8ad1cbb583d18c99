#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {

class Label;

enum class TableViewCellStyle { Default, Subtitle };

// One row of a table. What it shows lives in its content view, which fills the cell: the built-in
// labels (created on first use) and whatever a subclass adds there. While selected or highlighted the
// cell draws a grey band over its background, under the content view. A table hands cells that
// scrolled out back through dequeueReusableCellWithIdentifier, so whoever fills a cell sets every item
// that a fill can change.
class TableViewCell : public View {
public:
    TableViewCell(TableViewCellStyle style, std::string reuseIdentifier);
    ~TableViewCell() override;
    std::string_view className() const override { return "TableViewCell"; }

    TableViewCellStyle style() const { return m_style; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    const std::shared_ptr<View>& contentView() const { return m_contentView; }

    // The style's built-in labels: the title, and in the subtitle style the smaller line under it.
    // Each is created and put at the back of the content view the first time it is asked for.
    const std::shared_ptr<Label>& textLabel();
    const std::shared_ptr<Label>& detailTextLabel();

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // Called before the table hands the cell out again: clears the selection and the highlight.
    virtual void prepareForReuse();

    // The content view fills the bounds and the built-in labels are placed; subclasses call this first.
    void layoutSubviews() override;
    void draw(GraphicsContext& context) override;
    // Adds "highlighted": whether the selection band shows.
    void dumpProperties(core::Value& object) const override;

private:
    std::shared_ptr<Label> makeLabel(double fontSize);

    TableViewCellStyle m_style;
    std::string m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<Label> m_textLabel;
    std::shared_ptr<Label> m_detailTextLabel;
    bool m_selected { false };
    bool m_highlighted { false };
};

}
