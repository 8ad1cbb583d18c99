#pragma once

#include "model/ThemePropertyList.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StepGate.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/writer/SampleThemes.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Temporary device roots, sample records, folder listings and JPEG decoding for the writer's tests.
namespace writer_test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, configured as the device root for the test's
// lifetime and removed afterwards.
class TemporaryDeviceRoot {
public:
    explicit TemporaryDeviceRoot(const fs::path& parent = fs::temp_directory_path())
        : m_folder(parent)
    {
        core::Paths::configure(path(), fs::path(TW_SOURCE_DIR) / "resources");
    }

    const fs::path& path() const { return m_folder.path(); }
    fs::path themesFolder() const { return m_folder / "var/mobile/Library/biteThemes"; }
    fs::path themeFolder() const { return themesFolder() / "Tintwright"; }
    fs::path savedCopyFolder() const { return m_folder / "var/mobile/Documents/Tintwright"; }
    fs::path savedCopy() const { return savedCopyFolder() / "Info.plist"; }

private:
    testsupport::TemporaryFolder m_folder;
};

// Every entry below the folder, by path relative to it; folders end in "/".
inline std::set<std::string> listing(const fs::path& folder)
{
    std::set<std::string> names;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        std::string name = fs::relative(it->path(), folder).string();
        names.insert(it->is_directory() && !it->is_symlink() ? name + "/" : name);
    }
    return names;
}

inline const std::set<std::string> themeFiles { "Info.plist", "ListBackground@2x.jpg", "UIKit/",
    "UIKit/UnreadIndicator@2x.png" };

inline std::string contents(const fs::path& path)
{
    return core::Files::readFile(path).valueOr("<unreadable>");
}

inline void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(testsupport::succeeded(core::Files::writeAtomically(path, text))) << path;
}

// Every file below a folder with its bytes, to compare a folder before and after.
inline std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& name : listing(folder))
        files[name] = name.ends_with("/") ? std::string() : contents(folder / name);
    return files;
}

// Every entry below a folder as it is, links not followed: a folder's or a file's kind and permission bits,
// a file's bytes, a link's target. Two equal results mean the folder is unchanged.
inline std::map<std::string, std::string> entries(const fs::path& folder)
{
    std::map<std::string, std::string> found;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        struct stat status;
        if (::lstat(it->path().c_str(), &status) != 0)
            continue;
        std::string mode = std::to_string(status.st_mode & 07777);
        std::string& entry = found[it->path().lexically_relative(folder).string()];
        if (S_ISLNK(status.st_mode))
            entry = "link to " + fs::read_symlink(it->path()).string();
        else if (S_ISDIR(status.st_mode))
            entry = "folder " + mode;
        else if (S_ISREG(status.st_mode))
            entry = "file " + mode + " " + contents(it->path());
        else
            entry = "special " + mode;
    }
    return found;
}

inline mode_t permissionBits(const fs::path& path)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

// A decoded JPEG: its pixel size and RGB pixels.
struct DecodedJpeg {
    int width { 0 };
    int height { 0 };
    std::vector<uint8_t> rgb;

    // The largest difference of any channel of any pixel from the colour.
    int largestDifference(int red, int green, int blue) const
    {
        int largest = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
            largest = std::max({ largest, std::abs(rgb[i] - red), std::abs(rgb[i + 1] - green),
                std::abs(rgb[i + 2] - blue) });
        }
        return largest;
    }
};

inline std::optional<DecodedJpeg> decodeJpeg(std::string_view bytes)
{
    tjhandle decoder = tjInitDecompress();
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    DecodedJpeg image;
    int subsampling = 0, colorspace = 0;
    std::optional<DecodedJpeg> result;
    if (tjDecompressHeader3(decoder, data, bytes.size(), &image.width, &image.height, &subsampling, &colorspace) == 0) {
        image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
        if (tjDecompress2(decoder, data, bytes.size(), image.rgb.data(), image.width, 0, image.height, TJPF_RGB, 0) == 0)
            result = std::move(image);
    }
    tjDestroy(decoder);
    return result;
}

inline std::optional<DecodedJpeg> decodeJpeg(const std::vector<uint8_t>& bytes)
{
    return decodeJpeg(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

using testsupport::LogCapture;
using testsupport::Step;
using testsupport::StepGate;
using testsupport::TakenStep;
using testsupport::stepName;

}
