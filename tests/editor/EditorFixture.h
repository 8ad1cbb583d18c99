#pragma once

// The real editor, launched by AppDelegate in the in-process headless host, on a catalogue written by
// the test into a temporary resource folder (with the real button and backdrop images beside it) and a
// temporary device root. Input goes through the host; the drawn window can be sampled in points.

#include "editor/AppDelegate.h"
#include "editor/CustomTableCell.h"
#include "editor/CustomViewController.h"
#include "picker/ColorPickerViewController.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Value.h"
#include "platform/graphics/Image.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Colours read as components in failure messages.
inline void PrintTo(const Color& color, std::ostream* out)
{
    *out << "(" << color.red() << ", " << color.green() << ", " << color.blue() << ", " << color.alpha() << ")";
}

inline void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}

}

namespace editor_test {

// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tintwright-editor-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Collects the messages logged while it lives.
class LogCapture {
public:
    LogCapture()
    {
        core::setLogSink([this](std::string_view message) {
            std::lock_guard lock(m_mutex);
            m_lines.emplace_back(message);
        });
    }
    ~LogCapture() { core::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    size_t count(std::string_view line) const
    {
        size_t n = 0;
        for (const auto& l : lines())
            n += l == line;
        return n;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// One catalogue entry with all seven members.
inline core::Value element(std::string key, std::string name, core::Value color, core::Value options = nullptr,
    core::Value value = nullptr, core::Value section = "Colors", std::string description = "What it colours")
{
    return core::Value { { "key", std::move(key) }, { "name", std::move(name) },
        { "description", std::move(description) }, { "color", std::move(color) },
        { "options", std::move(options) }, { "value", std::move(value) }, { "section", std::move(section) } };
}

struct Pixel {
    int red { 0 };
    int green { 0 };
    int blue { 0 };
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << p.red << ", " << p.green << ", " << p.blue << ")";
}

inline bool near(const Pixel& pixel, int red, int green, int blue, int tolerance = 4)
{
    return std::abs(pixel.red - red) <= tolerance && std::abs(pixel.green - green) <= tolerance
        && std::abs(pixel.blue - blue) <= tolerance;
}

// What the window shows, at scale 2.
class Snapshot {
public:
    explicit Snapshot(ui::Application& application)
    {
        ui::Rect bounds = application.keyWindow()->bounds();
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(bounds.width() * scale),
            static_cast<int>(bounds.height() * scale));
        application.render(m_surface, scale);
    }
    ~Snapshot() { cairo_surface_destroy(m_surface); }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    Pixel at(ui::Point point) const
    {
        int x = static_cast<int>(point.x * scale);
        int y = static_cast<int>(point.y * scale);
        const unsigned char* row = cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        uint32_t word = reinterpret_cast<const uint32_t*>(row)[x];
        return Pixel { int((word >> 16) & 0xff), int((word >> 8) & 0xff), int(word & 0xff) };
    }

private:
    static constexpr double scale = 2;
    cairo_surface_t* m_surface;
};

inline ui::Point centerOf(ui::Rect rect) { return ui::Point { rect.midX(), rect.midY() }; }

// The first button under the view (itself included) whose current title is `title`.
inline std::shared_ptr<ui::Button> findButton(ui::View& view, std::string_view title)
{
    for (const auto& child : view.subviews()) {
        if (auto button = std::dynamic_pointer_cast<ui::Button>(child); button && button->currentTitle() == title)
            return button;
        if (auto found = findButton(*child, title))
            return found;
    }
    return nullptr;
}

// The running editor on a catalogue of the test's own.
class EditorApp {
public:
    // Writes the catalogue (a JSON document, or raw text when given as a string) into `resources`,
    // with the real images beside it, and launches the editor on `deviceRoot`.
    EditorApp(const std::filesystem::path& resources, const std::filesystem::path& deviceRoot,
        const core::Value& catalogue, ui::Size screen = { 320, 568 })
    {
        std::filesystem::create_directories(resources);
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TW_SOURCE_DIR) / "resources")) {
            if (entry.path().extension() == ".png")
                std::filesystem::copy_file(entry.path(), resources / entry.path().filename(),
                    std::filesystem::copy_options::overwrite_existing);
        }
        std::ofstream(resources / "initialDatasource.txt") << (catalogue.is_string() ? catalogue.get<std::string>() : catalogue.dump());

        core::Paths::configure(deviceRoot, resources);
        ui::Image::setResourceFolder(resources);
        ui::Image::setScreenScale(2);
        ui::Screen::mainScreen().configure(screen, 2);

        delegate = std::make_shared<tintwright::AppDelegate>();
        host = std::make_unique<ui::HeadlessHost>(delegate);
        host->launch();
    }
    ~EditorApp()
    {
        host->application().terminate();
        host.reset();
        delegate.reset();
    }

    ui::Window& window() { return *delegate->window(); }
    ui::NavigationController& navigation()
    {
        return dynamic_cast<ui::NavigationController&>(*window().rootViewController());
    }
    tintwright::CustomViewController& editor()
    {
        return dynamic_cast<tintwright::CustomViewController&>(*navigation().topViewController());
    }
    ui::TableView& table() { return *editor().tableView; }

    std::shared_ptr<tintwright::CustomTableCell> cell(int section, int row)
    {
        return std::dynamic_pointer_cast<tintwright::CustomTableCell>(table().cellForRowAtIndexPath({ section, row }));
    }
    // Taps the middle of the row as it lies on screen now.
    void tapRow(int section, int row)
    {
        auto shown = cell(section, row);
        ASSERT_TRUE(shown) << "row " << section << "/" << row << " is not on screen";
        host->tap(centerOf(shown->windowFrame()));
    }
    // Taps the button titled `title` somewhere under `view`.
    void tapButton(ui::View& view, std::string_view title)
    {
        auto button = findButton(view, title);
        ASSERT_TRUE(button) << "no button titled " << title;
        host->tap(centerOf(button->windowFrame()));
    }

    // The action sheet or alert that shows over the window now, or null.
    template<typename Overlay>
    std::shared_ptr<Overlay> topmost()
    {
        for (const auto& child : window().subviews()) {
            if (auto overlay = std::dynamic_pointer_cast<Overlay>(child))
                return overlay;
        }
        return nullptr;
    }

    Snapshot snapshot() { return Snapshot(host->application()); }

    std::shared_ptr<tintwright::AppDelegate> delegate;
    std::unique_ptr<ui::HeadlessHost> host;
};

// A fixture with temporary folders; each test launches the editor on the catalogue it needs.
class EditorTest : public ::testing::Test {
protected:
    EditorApp& launch(const core::Value& catalogue, ui::Size screen = { 320, 568 })
    {
        app = std::make_unique<EditorApp>(resources(), deviceRoot(), catalogue, screen);
        return *app;
    }
    void relaunch()
    {
        app.reset();
        app = std::make_unique<EditorApp>(resources(), deviceRoot(), readCatalogue(), ui::Size { 320, 568 });
    }
    void TearDown() override { app.reset(); }

    std::filesystem::path resources() const { return m_folder.path() / "resources"; }
    std::filesystem::path deviceRoot() const { return m_folder.path() / "device"; }

    tintwright::CustomViewController& editor() { return app->editor(); }

    LogCapture log;
    std::unique_ptr<EditorApp> app;

private:
    core::Value readCatalogue() const
    {
        std::ifstream in(resources() / "initialDatasource.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TemporaryFolder m_folder;
};

}
