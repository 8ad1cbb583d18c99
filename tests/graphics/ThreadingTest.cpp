#include "platform/graphics/Image.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Jpeg.h"

#include "tests/graphics/SurfaceSampling.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace graphics_test;

namespace {

// The save encodes its images on a queue of its own while the main thread keeps loading named images
// and drawing; run under ThreadSanitizer this shows the shared state is guarded.
TEST(GraphicsThreads, ImageContextsAndJpegRunBesideNamedImageLoading)
{
    TemporaryFolder folder;
    std::filesystem::path savedFolder = ui::Image::resourceFolder();
    ui::Image::setResourceFolder(folder.path());
    cairo_surface_t* png = createSurface(4, 4);
    cairo_surface_write_to_png(png, (folder.path() / "shared@2x.png").c_str());
    cairo_surface_destroy(png);

    std::vector<size_t> sizes(4);
    std::vector<std::shared_ptr<ui::Image>> loaded(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&, i] {
            ui::ImageContext context({ 24, 24 }, false, 0);
            context.fillRect({ 0, 0, 24, 24 }, ui::Color(0, 0, 1, 1));
            sizes[i] = ui::jpegRepresentation(*context.image(), 0.8f).size();
            loaded[i] = ui::Image::imageNamed("shared");
        });
    }
    std::shared_ptr<ui::Image> onMain = ui::Image::imageNamed("shared.png");
    for (std::thread& thread : threads)
        thread.join();

    ASSERT_NE(onMain, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(sizes[i], 0u);
        EXPECT_EQ(loaded[i], onMain) << "one shared copy of a named image";
    }
    ui::Image::setResourceFolder(savedFolder);
}

}
