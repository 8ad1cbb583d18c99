#pragma once

// The real editor, at the root of a window in the in-process headless host as the program puts it there,
// on a catalogue written by the test into a temporary resource folder (with the real button and backdrop images beside it) and a
// temporary device root. Input goes through the host; the drawn window can be sampled in points.

#include "editor/CustomTableCell.h"
#include "editor/CustomViewControllerParts.h"
#include "model/ElementCatalogue.h"
#include "picker/ColorPickerViewController.h"
#include "platform/core/Paths.h"
#include "platform/core/Value.h"
#include "platform/graphics/Image.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/Catalogue.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelSampling.h"
#include "tests/support/Printing.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/ViewSearch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace editor_test {

using testsupport::buttonsTitled;
using testsupport::centerOf;
using testsupport::findButton;
using testsupport::LogCapture;
using testsupport::near;
using testsupport::Pixel;
using testsupport::Snapshot;

// One catalogue entry with all seven members.
inline core::Value element(std::string key, std::string name, core::Value color, core::Value options = nullptr,
    core::Value value = nullptr, core::Value section = "Colors", std::string description = "What it colours")
{
    return core::Value { { "key", std::move(key) }, { "name", std::move(name) },
        { "description", std::move(description) }, { "color", std::move(color) },
        { "options", std::move(options) }, { "value", std::move(value) }, { "section", std::move(section) } };
}

// Launches the editor inside a navigation container at the root of a white key window over the main screen.
class EditorDelegate : public ui::ApplicationDelegate {
public:
    explicit EditorDelegate(tintwright::ThemeElementList records) : catalogue(std::move(records)) { }

    bool didFinishLaunchingWithOptions(ui::Application&) override
    {
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setBackgroundColor(ui::Color::whiteColor());
        window->makeKeyAndVisible();
        window->setRootViewController(
            ui::NavigationController::initWithRootViewController(tintwright::CustomViewController::initFromAppDelegate(std::move(catalogue))));
        return true;
    }
    tintwright::ThemeElementList catalogue;
    std::shared_ptr<ui::Window> window;
};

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
        testsupport::writeBytes(resources / "initialDatasource.txt",
            catalogue.is_string() ? catalogue.get<std::string>() : catalogue.dump());

        core::Paths::configure(deviceRoot, resources);
        ui::Image::setResourceFolder(resources);
        ui::Image::setScreenScale(2);
        ui::Screen::mainScreen().configure(screen, 2);

        delegate = std::make_shared<EditorDelegate>(testsupport::catalogueRecords(resources / "initialDatasource.txt"));
        host = std::make_unique<ui::HeadlessHost>(delegate);
        host->launch();
    }
    ~EditorApp()
    {
        host->application().terminate();
        host.reset();
        delegate.reset();
    }

    ui::Window& window() { return *delegate->window; }
    ui::NavigationController& navigation()
    {
        return dynamic_cast<ui::NavigationController&>(*window().rootViewController());
    }
    tintwright::CustomViewController& editor()
    {
        return dynamic_cast<tintwright::CustomViewController&>(*navigation().topViewController());
    }
    ui::TableView& table() { return *editor().parts().tableView(); }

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
        return testsupport::topmost<Overlay>(window());
    }

    Snapshot snapshot() { return Snapshot(host->application()); }

    std::shared_ptr<EditorDelegate> delegate;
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
    core::Value readCatalogue() const { return testsupport::readBytes(resources() / "initialDatasource.txt"); }

    testsupport::TemporaryFolder m_folder;
};

}
