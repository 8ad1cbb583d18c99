/*
 * Paints the status bar and, right below it, the navigation bar, in colours of its own that take
 * nothing from the theme. Texts and fonts are set once at construction; draw() measures them to
 * centre them and records both bars as parts.
 */
#include "preview/PageChrome.h"


namespace tintwright {

namespace {

const ui::Color barColor(0.97, 0.97, 0.97, 1);
const ui::Color tintColor(0, 0.48, 1, 1);

}

PageChrome::PageChrome(const std::string& title, const std::string& leftButton)
{
    m_time.setText("9:41");
    m_time.setFont(ui::Font::boldSystemFontOfSize(12));
    m_title.setText(title);
    m_title.setFont(ui::Font::boldSystemFontOfSize(16));
    m_leftButton.setText(leftButton);
    m_leftButton.setFont(ui::Font::systemFontOfSize(16));
}

void PageChrome::draw(PageCanvas& canvas, double width)
{
    canvas.fillRect(ui::Rect(0, 0, width, statusBarHeight), barColor);
    auto time = m_time.size();
    canvas.drawText(m_time, { (width - time.width) / 2, (statusBarHeight - time.height) / 2 }, ui::Color::blackColor());
    canvas.addPart("status-bar", ui::Rect(0, 0, width, statusBarHeight));

    ui::Rect bar(0, statusBarHeight, width, navigationBarHeight);
    canvas.fillRect(bar, barColor);
    // Drawn after the bar's fill, which would otherwise cover it: the line lies inside the bar,
    // from 63.5 to 64.
    canvas.fillRect(ui::Rect(0, bar.maxY() - 0.5, width, 0.5), PageCanvas::hairlineColor);
    auto title = m_title.size();
    canvas.drawText(m_title, { (width - title.width) / 2, bar.midY() - title.height / 2 }, ui::Color::blackColor());
    canvas.drawText(m_leftButton, { 10, bar.midY() - m_leftButton.size().height / 2 }, tintColor);
    canvas.addPart("navigation-bar", bar);
}

}
