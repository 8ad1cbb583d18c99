#include "bench/WindowFrames.h"

#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <cairo.h>

#include <cmath>
#include <stdexcept>

namespace bench {

WindowFrames::WindowFrames(ui::HeadlessHost& host)
    : m_host(host)
{
    double scale = ui::Screen::mainScreen().scale();
    ui::Size size = host.window().bounds().size;
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(size.width * scale)),
        static_cast<int>(std::lround(size.height * scale)));
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_surface);
        throw std::runtime_error("cannot make the window's surface");
    }
}

WindowFrames::~WindowFrames()
{
    cairo_surface_destroy(m_surface);
}

void WindowFrames::drawAtRest()
{
    m_host.layout();
    draw();
}

void WindowFrames::drawScrolling(const ui::TableView& table)
{
    double before = table.contentOffset().y;
    m_host.scroll(m_direction * scrollStep);
    if (table.contentOffset().y == before) {
        m_direction = -m_direction;
        m_host.scroll(m_direction * scrollStep);
    }
    draw();
}

void WindowFrames::draw()
{
    m_host.application().render(m_surface, ui::Screen::mainScreen().scale());
}

}
