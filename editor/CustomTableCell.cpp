/*
 * Builds a table row from three labels and places them by plain arithmetic. The constructor fixes
 * fonts and alignment and hands the labels to the content view; each layout pass then works the
 * frames out again from the current sizes.
 */
#include "editor/CustomTableCell.h"

namespace tintwright {

CustomTableCell::CustomTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
    , _name(std::make_shared<ui::Label>())
    , _description(std::make_shared<ui::Label>())
    , _colorLabel(std::make_shared<ui::Label>())
{
    _name->setTextAlignment(ui::TextAlignment::Left);
    _name->setFont(ui::Font::systemFontOfSize(21));
    _name->setTextColor(ui::Color::blackColor());
    _name->setAdjustsFontSizeToFitWidth(true);

    _description->setTextAlignment(ui::TextAlignment::Left);
    _description->setFont(ui::Font::systemFontOfSize(12));
    _description->setTextColor(ui::Color::blackColor());
    _description->setAdjustsFontSizeToFitWidth(true);
    _description->setNumberOfLines(0);

    _colorLabel->setTextAlignment(ui::TextAlignment::Right);
    _colorLabel->setFont(ui::Font::systemFontOfSize(9));
    _colorLabel->setTextColor(ui::Color::blackColor());

    // Added in this order so that colorLabel lies in front where the frames overlap.
    contentView()->addSubview(_name);
    contentView()->addSubview(_description);
    contentView()->addSubview(_colorLabel);
}

void CustomTableCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    ui::Rect content = contentView()->bounds();
    double cellWidth = bounds().width();

    _name->setFrame(ui::Rect(5, 0, content.width() - 60, content.height() - 20));
    double nameHeight = _name->frame().height();
    // In a row 320 wide and 50 high the name covers y 0 to 30, so the description starts at 25 and
    // ends at 50, the row's bottom edge. The colour label runs from x 245 to 315, over the name's
    // last 20 points.
    _description->setFrame(ui::Rect(5, nameHeight - 5, cellWidth - 5, 25));
    _colorLabel->setFrame(ui::Rect(cellWidth - 75, 0, 70, 15));
}

}
