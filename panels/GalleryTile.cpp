/*
 * Shows a theme in two layers: draw() paints the chosen band and the picture, and two label
 * subviews carry the name and the badge. show() and setChosen() store new state and ask for a
 * redraw when something differs, so repeating the same values costs no drawing. Drawing and label
 * layout both take their positions from pictureFrame(), which keeps the name and the badge in line
 * with the picture.
 */
#include "panels/GalleryTile.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"

#include <fmt/format.h>

#include <algorithm>

namespace tintwright {

namespace {

const ui::Color chosenBand { 0.04, 0.52, 1, 0.85 };
const ui::Color nameColor { 1, 1, 1, 1 };
const ui::Color failingFill { 0.86, 0.15, 0.15, 1 };
const ui::Color passingFill { 0.13, 0.6, 0.3, 1 };
constexpr double badgeHeight = 16;
constexpr double badgeInset = 4;

}

GalleryTile::GalleryTile()
    : m_nameLabel(std::make_shared<ui::Label>())
    , m_badge(std::make_shared<ui::Label>())
{
    m_nameLabel->setFont(ui::Font::systemFontOfSize(11));
    m_nameLabel->setTextColor(nameColor);
    m_nameLabel->setTextAlignment(ui::TextAlignment::Center);
    m_badge->setFont(ui::Font::boldSystemFontOfSize(10));
    m_badge->setTextColor(ui::Color::whiteColor());
    m_badge->setTextAlignment(ui::TextAlignment::Center);
    m_badge->setCornerRadius(badgeHeight / 2);
    m_badge->setClipsToBounds(true);
    addSubview(m_nameLabel);
    addSubview(m_badge);
}

void GalleryTile::show(std::string name, bool open, std::shared_ptr<const ui::Image> picture, CheckTally tally)
{
    // Pictures are compared by pointer, so a newly drawn one counts as a change even if it looks
    // the same.
    if (name == m_name && open == m_open && picture == m_picture && tally.failing == m_tally.failing
        && tally.checked == m_tally.checked)
        return;
    m_name = std::move(name);
    m_open = open;
    m_picture = std::move(picture);
    m_tally = tally;
    m_nameLabel->setText(m_open ? "● " + m_name : m_name);
    m_nameLabel->setFont(m_open ? ui::Font::boldSystemFontOfSize(11) : ui::Font::systemFontOfSize(11));
    m_badge->setText(m_tally.passes() ? std::string(passedBadge) : fmt::format("{}", m_tally.failing));
    m_badge->setBackgroundColor(m_tally.passes() ? passingFill : failingFill);
    setNeedsLayout();
    setNeedsDisplay();
}

void GalleryTile::setChosen(bool chosen)
{
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    setNeedsDisplay();
}

ui::Rect GalleryTile::pictureFrame() const
{
    // A tile of 100 by 80 gives a picture of 94 by 56 at (3, 3); the name then runs from 59 to 77,
    // which leaves the margin below it.
    return ui::Rect(margin, margin, bounds().width() - 2 * margin, bounds().height() - 2 * margin - nameHeight);
}

void GalleryTile::layoutSubviews()
{
    ui::Rect picture = pictureFrame();
    m_nameLabel->setFrame(ui::Rect(margin, picture.maxY(), picture.width(), nameHeight));
    // At least as wide as it is high, so a short text sits in a circle: a text 6 wide gives 14,
    // raised to 16, while one 12 wide gives 20.
    double badgeWidth = std::max(badgeHeight, m_badge->sizeThatFits({}).width + 8);
    m_badge->setFrame(ui::Rect(picture.maxX() - badgeInset - badgeWidth, picture.y() + badgeInset, badgeWidth, badgeHeight));
}

void GalleryTile::draw(ui::GraphicsContext& context)
{
    // Painted before the picture, so the band shows around it and behind the name.
    if (m_chosen)
        context.fillRoundedRect(bounds(), 6, chosenBand);
    if (m_picture)
        context.drawImage(*m_picture, pictureFrame());
}

void GalleryTile::dumpProperties(core::Value& object) const
{
    ui::View::dumpProperties(object);
    object["theme"] = m_name;
    object["open"] = m_open;
    object["chosen"] = m_chosen;
    object["failingPairs"] = m_tally.failing;
    object["badge"] = m_badge->text();
}

}
