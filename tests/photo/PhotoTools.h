#pragma once

// Photos made by the test with the real tools a user's photos come from: ImageMagick, cjpeg, heif-enc and
// exiftool, in a folder of the test's own.

#include "photo/Photo.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace photo_test {

struct Rgb {
    int red { 0 };
    int green { 0 };
    int blue { 0 };
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

// Whether each component lies within `tolerance` of the other's.
inline bool near(const Rgb& a, const Rgb& b, int tolerance)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
        && std::abs(a.blue - b.blue) <= tolerance;
}

// The colour of a pixel of an image.
inline Rgb pixelOf(const ui::Image& image, int x, int y)
{
    uint32_t p = image.row(y)[x];
    return { static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p & 0xff) };
}

inline Rgb pixelOf(const tintwright::Photo& photo, double fx, double fy)
{
    const ui::Image& picture = photo.picture();
    return pixelOf(picture, static_cast<int>(fx * picture.pixelWidth()), static_cast<int>(fy * picture.pixelHeight()));
}

// A folder where the tools run and their files lie.
class Workshop {
public:
    // Runs the shell command line in the folder; a failing tool fails the test's set-up with its output.
    void run(const std::string& commandLine) const
    {
        auto outcome = testsupport::runShellCommand(commandLine, m_folder.path());
        if (outcome.status != 0)
            throw std::runtime_error(commandLine + " failed: " + outcome.standardError + outcome.standardOutput);
    }
    std::string bytes(const std::string& name) const { return testsupport::readBytes(m_folder / name); }
    void write(const std::string& name, std::string_view bytes) const { testsupport::writeBytes(m_folder / name, bytes); }
    std::filesystem::path operator/(const std::string& name) const { return m_folder / name; }
    const std::filesystem::path& path() const { return m_folder.path(); }

    // An 80 x 60 picture in four flat quarters: red top left, green top right, blue bottom left, white
    // bottom right, written as a PNG. Flat parts survive JPEG and HEIC coding well enough to be told apart.
    std::string quarters(const std::string& name = "quarters.png") const
    {
        run("convert -size 40x30 \\( xc:'#FF0000' xc:'#00FF00' +append \\) \\( xc:'#0000FF' xc:'#FFFFFF' +append \\) "
            "-append -strip PNG24:" + name);
        return name;
    }

private:
    testsupport::TemporaryFolder m_folder;
};

const Rgb red { 255, 0, 0 }, green { 0, 255, 0 }, blue { 0, 0, 255 }, white { 255, 255, 255 };

// The quarter colours of an upright picture made by Workshop::quarters, sampled in each quarter's middle.
inline void expectQuarters(const tintwright::Photo& photo, int tolerance)
{
    EXPECT_PRED3(near, pixelOf(photo, 0.25, 0.25), red, tolerance) << "top left";
    EXPECT_PRED3(near, pixelOf(photo, 0.75, 0.25), green, tolerance) << "top right";
    EXPECT_PRED3(near, pixelOf(photo, 0.25, 0.75), blue, tolerance) << "bottom left";
    EXPECT_PRED3(near, pixelOf(photo, 0.75, 0.75), white, tolerance) << "bottom right";
}

}
