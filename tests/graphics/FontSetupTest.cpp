// Text laid out on the font map prepared in the background measures and draws exactly as on a thread's own.

#include "platform/graphics/FontSetup.h"
#include "platform/graphics/TextLayout.h"

#include "tests/graphics/SurfaceSampling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace graphics_test;

namespace {

struct Rendering {
    std::vector<ui::Size> sizes;
    std::vector<uint8_t> pixels;
};

// Plain and bold text of a few sizes, measured and drawn at scale 2, on a thread of its own (so with a
// Pango context of its own).
Rendering renderOnANewThread()
{
    Rendering rendering;
    std::thread([&rendering] {
        const int width = 400, height = 300;
        cairo_surface_t* surface = createSurface(width, height);
        cairo_t* cairo = cairo_create(surface);
        cairo_scale(cairo, 2, 2);
        double y = 0;
        for (ui::Font font : { ui::Font::systemFontOfSize(17), ui::Font::boldSystemFontOfSize(17),
                 ui::Font::systemFontOfSize(12), ui::Font::boldSystemFontOfSize(26) }) {
            ui::TextLayout layout;
            layout.setText("Saved àéîõü 0123 Wq");
            layout.setFont(font);
            rendering.sizes.push_back(layout.size());
            layout.draw(cairo, { 4, y }, ui::Color(0.1, 0.2, 0.3, 1));
            y += layout.size().height;
        }
        cairo_destroy(cairo);
        cairo_surface_flush(surface);
        const uint8_t* data = cairo_image_surface_get_data(surface);
        rendering.pixels.assign(data, data + static_cast<size_t>(cairo_image_surface_get_stride(surface)) * height);
        cairo_surface_destroy(surface);
    }).join();
    return rendering;
}

TEST(FontSetup, TextOnThePreparedFontMapIsTheSameAsWithout)
{
    ui::FontSetup::beginInBackground({ ui::Font::systemFontOfSize(13) });
    // Harmless again: one preparation, taken by the first thread that lays out text.
    ui::FontSetup::beginInBackground({});
    Rendering prepared = renderOnANewThread();
    Rendering own = renderOnANewThread();
    ASSERT_EQ(prepared.sizes.size(), own.sizes.size());
    for (size_t index = 0; index < own.sizes.size(); ++index) {
        EXPECT_EQ(prepared.sizes[index].width, own.sizes[index].width) << index;
        EXPECT_EQ(prepared.sizes[index].height, own.sizes[index].height) << index;
        EXPECT_GT(own.sizes[index].width, 0) << index;
    }
    EXPECT_TRUE(prepared.pixels == own.pixels);
    EXPECT_TRUE(std::any_of(own.pixels.begin(), own.pixels.end(), [](uint8_t byte) { return byte != 0; }));
}

}
