/*
 * Each draw call produces one frame and leaves its pixel count in m_pixelsDrawn. Most change or
 * lay out the host's window, then let update() refresh the kept picture; drawWholeWindow() fills a
 * separate bitmap instead.
 */
#include "bench/WindowFrames.h"

#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <stdexcept>

namespace bench {

// m_wholeWindow takes its size from m_picture, so the class must declare m_picture first.
WindowFrames::WindowFrames(ui::HeadlessHost& host)
    : m_host(host)
    , m_picture(host.window().bounds().size, ui::Screen::mainScreen().scale())
    , m_wholeWindow(m_picture.pixelWidth(), m_picture.pixelHeight())
{
    if (!m_wholeWindow.isValid())
        throw std::runtime_error("cannot make the window's surface");
    m_host.layout();
    update();
}

void WindowFrames::drawAtRest()
{
    m_host.layout();
    update();
}

void WindowFrames::drawScrolling(const ui::TableView& table)
{
    double before = table.contentOffset().y;
    m_host.scroll(m_direction * scrollStep);
    // An unmoved offset means an edge: the direction flips and this same frame scrolls back,
    // rather than passing with nothing moved.
    if (table.contentOffset().y == before) {
        m_direction = -m_direction;
        m_host.scroll(m_direction * scrollStep);
    }
    update();
}

void WindowFrames::drawHighlightToggled(ui::Control& control)
{
    control.setHighlighted(!control.isHighlighted());
    m_host.layout();
    update();
}

void WindowFrames::drawWholeWindow()
{
    m_host.layout();
    m_host.application().render(m_wholeWindow, m_picture.scale());
    m_pixelsDrawn = static_cast<long>(m_wholeWindow.pixelWidth()) * m_wholeWindow.pixelHeight();
}

void WindowFrames::update()
{
    // Rectangles of 10 x 4 and 5 x 2 give 50; none gives 0.
    m_pixelsDrawn = 0;
    for (const ui::PixelRect& rect : m_picture.update(m_host.window()))
        m_pixelsDrawn += static_cast<long>(rect.width) * rect.height;
}

}
