/*
 * Keeps a window's position and size on disk as JSON, treating what it reads back as possibly
 * damaged. Reading passes through an existence check, a size-limited read, a parse and a range
 * check on each number, and yields a placement only if all four numbers pass. Failures in either
 * direction end in the log, so callers need no error handling.
 */
#include "app/WindowPlacementFile.h"

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

#include <string>

namespace tintwright {

namespace {

// No placement file is more than a few dozen bytes; anything far larger is not one.
constexpr std::uintmax_t maximumFileBytes = 4096;

// Both bounds are inclusive and tested before narrowing to int: 4294967396 is refused instead of
// wrapping to 100. A fraction, 640.0 or the string "640" gives none.
std::optional<int> wholeNumber(const core::Value& object, const char* name, long long lowest, long long highest)
{
    auto member = object.find(name);
    if (member == object.end() || !member->is_number_integer())
        return std::nullopt;
    long long number = member->get<long long>();
    if (number < lowest || number > highest)
        return std::nullopt;
    return static_cast<int>(number);
}

}

std::filesystem::path WindowPlacementFile::defaultPath()
{
    return core::Paths::configFolder() / "window.json";
}

std::optional<ui::WindowPlacement> WindowPlacementFile::read() const
{
    // Tested apart from the read so that a missing file, as on a first run, logs nothing.
    if (!core::Files::entryExists(m_path))
        return std::nullopt;
    auto contents = core::Files::readFile(m_path, maximumFileBytes);
    if (!contents.ok()) {
        core::log("The window's placement {} cannot be read ({}): the window opens in its default place",
            m_path.string(), contents.failure().message());
        return std::nullopt;
    }
    auto parsed = core::Json::parse(*contents);
    // These start empty, so unparsable text or a non-object falls into the same refusal as a
    // missing number.
    std::optional<int> x, y, width, height;
    if (parsed.ok() && parsed->is_object()) {
        x = wholeNumber(*parsed, "x", -maximumExtent, maximumExtent);
        y = wholeNumber(*parsed, "y", -maximumExtent, maximumExtent);
        width = wholeNumber(*parsed, "width", 1, maximumExtent);
        height = wholeNumber(*parsed, "height", 1, maximumExtent);
    }
    if (!x || !y || !width || !height) {
        core::log("The window's placement {} is not four whole numbers x, y, width and height: the window "
                  "opens in its default place",
            m_path.string());
        return std::nullopt;
    }
    return ui::WindowPlacement { *x, *y, *width, *height };
}

void WindowPlacementFile::write(const ui::WindowPlacement& placement) const
{
    core::Value object = core::Value::object();
    object["x"] = placement.x;
    object["y"] = placement.y;
    object["width"] = placement.width;
    object["height"] = placement.height;
    // The lambda gives TRY a Result to return, so a failed folder and a failed write meet in one
    // check.
    auto written = [&]() -> core::Result<void> {
        TRY(core::Files::createFolders(m_path.parent_path(), 0700));
        return core::Files::writeAtomically(m_path, object.dump() + "\n");
    }();
    if (!written.ok())
        core::log("The window's placement cannot be kept in {}: {}", m_path.string(), written.failure().message());
}

}
