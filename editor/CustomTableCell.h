#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace tintwright {

// One row of the element table: the element's name in large type at the left, its description in
// small type under it, and at the top right the colour's hex text or the chosen option's title. The
// cell only makes and places the labels; the editor sets their texts, text colours and the row's
// background on every fill. The labels live as long as the cell and are never replaced.
class CustomTableCell : public ui::TableViewCell {
public:
    CustomTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
    std::string_view className() const override { return "CustomTableCell"; }

    const std::shared_ptr<ui::Label>& name() const { return _name; }
    const std::shared_ptr<ui::Label>& description() const { return _description; }
    const std::shared_ptr<ui::Label>& colorLabel() const { return _colorLabel; }

    // Base layout, then, with CW x CH the content view's size and BW the cell's width:
    // name (5, 0, CW - 60, CH - 20); description (5, h - 5, BW - 5, 25) with h the name's height;
    // colorLabel (BW - 75, 0, 70, 15).
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> _name;
    std::shared_ptr<ui::Label> _description;
    std::shared_ptr<ui::Label> _colorLabel;
};

}
