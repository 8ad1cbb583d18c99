// The program's launch: one white key window over the main screen with the editor, inside a navigation
// container, at its root.

#include "app/AppDelegate.h"
#include "editor/CustomViewController.h"
#include "model/ThemeLocations.h"
#include "panels/GalleryGridView.h"
#include "panels/GalleryViewController.h"
#include "model/ElementCatalogue.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Image.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "tests/support/Catalogue.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(AppDelegate, LaunchesTheEditorInANavigationControllerAtTheRootOfAWhiteKeyWindow)
{
    // The folder paths, the image folder and the main screen are set through static calls, not
    // handed to the delegate, so they are in place before the host launches it. The device root is
    // a temporary folder, which keeps the test off the real user's files.
    testsupport::TemporaryFolder root;
    std::filesystem::path resources = std::filesystem::path(TW_SOURCE_DIR) / "resources";
    core::Paths::configure(root.path(), resources);
    ui::Image::setResourceFolder(resources);
    // Deliberately not the 320 x 568 put back at the end: the window's frame is expected to be 320
    // x 480, so a window with a fixed size of its own would fail.
    ui::Screen::mainScreen().configure({ 320, 480 }, 2);

    auto delegate = std::make_shared<tintwright::AppDelegate>(testsupport::catalogueRecords(resources / "initialDatasource.txt"));
    ui::HeadlessHost host(delegate);
    host.launch();

    // Fatal, because the next line dereferences the window.
    ASSERT_TRUE(delegate->window());
    const ui::Window& window = *delegate->window();
    EXPECT_TRUE(window.isKeyWindow());
    EXPECT_EQ(window.backgroundColor(), ui::Color::whiteColor());
    EXPECT_EQ(window.frame(), ui::Rect(0, 0, 320, 480));
    // The cast gives null for a root of another type, and the assertion then stops the test before
    // the top controller is asked for.
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(window.rootViewController());
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(std::dynamic_pointer_cast<tintwright::CustomViewController>(navigation->topViewController()));

    host.application().terminate();
    // The main screen is shared by the whole process, so later tests would otherwise start with
    // the shorter one.
    ui::Screen::mainScreen().configure({ 320, 568 }, 2);
}

TEST(AppDelegate, AThemeDroppedOntoTheWindowBecomesANewThemeAndTheOpenOneStaysAsItIs)
{
    testsupport::TemporaryFolder root;
    std::filesystem::path resources = std::filesystem::path(TW_SOURCE_DIR) / "resources";
    // The device gets a subfolder, so the dropped theme can lie beside it in the same temporary
    // folder, outside the program's own tree.
    core::Paths::configure(root / "device", resources);
    ui::Image::setResourceFolder(resources);

    auto delegate = std::make_shared<tintwright::AppDelegate>(testsupport::catalogueRecords(resources / "initialDatasource.txt"));
    ui::HeadlessHost host(delegate);
    host.launch();
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(delegate->window()->rootViewController());
    auto editor = std::dynamic_pointer_cast<tintwright::CustomViewController>(navigation->topViewController());
    // Searches the editor's elements afresh on each call, so the same lambda serves before the
    // drop, after it and after the switch of theme. An unknown key gives null.
    auto record = [&](std::string_view key) {
        auto it = std::find_if(editor->elements().begin(), editor->elements().end(), [&](const auto& element) { return element->key == key; });
        return it == editor->elements().end() ? nullptr : *it;
    };
    ASSERT_TRUE(record("green-balloon-text-color"));
    auto before = record("green-balloon-text-color")->color;
    // If the open theme already had the dropped colour, finding it unchanged later would prove
    // nothing.
    ASSERT_NE(before, "#12345678");

    // Named by its folder, which the default theme's name takes already.
    auto shared = root / "shared" / "Tintwright";
    std::filesystem::create_directories(shared);
    ASSERT_TRUE(testsupport::succeeded(core::PropertyList::writeFile(shared / "Info.plist", core::Value { { "green-balloon-text-color", "#12345678" } })));
    delegate->openFile(host.application(), shared);

    EXPECT_EQ(record("green-balloon-text-color")->color, before);
    EXPECT_EQ(tintwright::ThemeLocations::selected(), "Tintwright");
    // No saved copy of the default theme appears either: the drop writes only under Themes, where
    // the taken name becomes "Tintwright 2".
    EXPECT_FALSE(std::filesystem::exists(root / "device/var/mobile/Documents/Tintwright/Info.plist"));
    auto made = core::PropertyList::readDictionaryFile(root / "device/var/mobile/Documents/Tintwright/Themes/Tintwright 2/Info.plist");
    ASSERT_TRUE(made.ok());
    EXPECT_EQ((*made)["green-balloon-text-color"], "#12345678");
    // The grid already has the new theme chosen, while the selected theme is still the old one
    // until openTheme runs.
    ASSERT_TRUE(delegate->gallery()->grid().chosenTheme());
    EXPECT_EQ(delegate->gallery()->grid().chosenTheme()->name, "Tintwright 2");

    // Opened from the gallery, the editor shows its choices.
    delegate->gallery()->openTheme();
    EXPECT_EQ(tintwright::ThemeLocations::selected(), "Tintwright 2");
    EXPECT_EQ(record("green-balloon-text-color")->color, "#12345678");
    host.application().terminate();
    // The selection is static state too, so the default is put back for the tests that follow.
    tintwright::ThemeLocations::select(std::string(tintwright::ThemeLocations::defaultThemeName));
}

}
