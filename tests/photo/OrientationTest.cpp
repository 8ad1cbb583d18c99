#include "photo/PhotoReader.h"

#include "tests/photo/PhotoTools.h"
#include "tests/support/Succeeded.h"

#include <gtest/gtest.h>

using namespace photo_test;
using tintwright::PhotoReader;

namespace {

// What ImageMagick does to the upright picture to get the stored one that the orientation tag turns back
// upright: the inverse of each EXIF orientation.
std::string storedFromUpright(int orientation)
{
    switch (orientation) {
    case 2: return "-flop";
    case 3: return "-rotate 180";
    case 4: return "-flip";
    case 5: return "-transpose";
    case 6: return "-rotate 270";
    case 7: return "-transverse";
    case 8: return "-rotate 90";
    default: return "";
    }
}

// Each of the eight orientations, tagged by exiftool on a JPEG stored turned, reads as the same upright
// picture.
TEST(Orientation, EveryJpegOrientationGivesTheSameUprightPicture)
{
    Workshop workshop;
    workshop.quarters();
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE("orientation " + std::to_string(orientation));
        std::string name = "o" + std::to_string(orientation) + ".jpg";
        workshop.run("convert quarters.png " + storedFromUpright(orientation) + " ppm:- | cjpeg -quality 95 > " + name
            + " && exiftool -q -overwrite_original -n -Orientation=" + std::to_string(orientation) + " " + name);
        auto reading = PhotoReader::read(workshop.bytes(name));
        ASSERT_TRUE(testsupport::succeeded(reading));
        EXPECT_EQ((*reading)->picture().pixelWidth(), 80);
        EXPECT_EQ((*reading)->picture().pixelHeight(), 60);
        EXPECT_EQ((*reading)->fullWidth(), 80);
        expectQuarters(**reading, 40);
    }
}

// PNG (eXIf) and WebP (EXIF) carry the tag in chunks of their own.
TEST(Orientation, PngAndWebpOrientationTagsAreHonoured)
{
    Workshop workshop;
    workshop.quarters();
    for (const char* extension : { "png", "webp" }) {
        for (int orientation : { 3, 6, 8 }) {
            SCOPED_TRACE(std::string(extension) + " orientation " + std::to_string(orientation));
            std::string name = "o" + std::to_string(orientation) + "." + extension;
            workshop.run("convert quarters.png " + storedFromUpright(orientation) + " -define webp:lossless=true " + name
                + " && exiftool -q -overwrite_original -n -Orientation=" + std::to_string(orientation) + " " + name
                + " && exiftool -n -Orientation " + name + " | grep -q ': " + std::to_string(orientation) + "'");
            auto reading = PhotoReader::read(workshop.bytes(name));
            ASSERT_TRUE(testsupport::succeeded(reading));
            EXPECT_EQ((*reading)->picture().pixelWidth(), 80);
            expectQuarters(**reading, 0);
        }
    }
}

}
