#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameSurface.h"
#include "platform/ui/Window.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace testsupport {

// The window's picture kept as the window host keeps it (redrawing only what changed since the last
// update), checked against the whole window drawn afresh.
class KeptPicture {
public:
    KeptPicture(ui::Application& application, double scale = 2)
        : m_application(application)
        , m_picture(application.keyWindow()->bounds().size, scale)
    {
    }

    // Brings the kept picture up to date; returns the pixel rectangles that were drawn again.
    std::vector<ui::PixelRect> update() { return m_picture.update(*m_application.keyWindow()); }

    // Updates, then compares every pixel with a whole redraw; names the first pixel that differs.
    ::testing::AssertionResult updatedMatchesWholeRedraw()
    {
        update();
        int width = m_picture.pixelWidth(), height = m_picture.pixelHeight();
        ui::Bitmap whole(width, height);
        m_application.render(whole, m_picture.scale());
        long differing = 0;
        int firstX = -1, firstY = -1;
        uint32_t keptPixel = 0, wholePixel = 0;
        for (int y = 0; y < height; ++y) {
            const uint32_t* a = m_picture.row(y);
            const uint32_t* b = whole.row(y);
            for (int x = 0; x < width; ++x) {
                if (a[x] == b[x])
                    continue;
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                    keptPixel = a[x];
                    wholePixel = b[x];
                }
            }
        }
        if (differing == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << fmt::format("{} pixels differ from a whole redraw, the first at pixel "
                                                            "({}, {}): kept {:08x}, whole {:08x}",
                                                    differing, firstX, firstY, keptPixel, wholePixel);
    }

private:
    ui::Application& m_application;
    ui::FrameSurface m_picture;
};

}
