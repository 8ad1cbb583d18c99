// Any bytes as a photo dropped onto the window (JPEG, PNG, WebP or HEIC, told by their first bytes):
// reading never crashes and refuses with a message or gives an upright, opaque picture no larger than
// the file's, which places on the screen, veiled and blurred, and gives at most six colours. The request
// a decoder gets (the size to cover) comes from the input's last two bytes, so every reduced scale is
// reached.
#include "photo/DecodedPixels.h"
#include "photo/PhotoPalette.h"
#include "photo/PhotoReader.h"
#include "photo/PlacedPhoto.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tintwright;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DecodeRequest request;
    if (size >= 2)
        request = { 1 + data[size - 2] * 8, 1 + data[size - 1] * 8 };
    auto reading = PhotoReader::read(bytes, request);
    if (!reading.ok()) {
        if (reading.failure().message().empty())
            abort();
        return 0;
    }
    const Photo& photo = **reading;
    const ui::Image& picture = photo.picture();
    if (picture.pixelWidth() < 1 || picture.pixelHeight() < 1 || picture.pixelWidth() > photo.fullWidth()
        || picture.pixelHeight() > photo.fullHeight()
        || static_cast<long long>(photo.fullWidth()) * photo.fullHeight() > maximumPhotoPixels)
        abort();
    for (int y = 0; y < picture.pixelHeight(); ++y) {
        const uint32_t* row = picture.row(y);
        for (int x = 0; x < picture.pixelWidth(); ++x)
            if (row[x] >> 24 != 0xff)
                abort();
    }
    // A small screen keeps each run quick; the placement, blur and veil are the same code at any size.
    PhotoPlacement placement { .zoom = 1.0 + data[0] % 4, .focus = { (data[0] >> 2 & 7) / 7.0, (data[0] >> 5) / 7.0 },
        .dim = 0.3, .blur = 4 };
    if (!PlacedPhoto::render(photo, placement, 32, 57))
        abort();
    if (PhotoPalette::of(photo).size() > PhotoPalette::colours)
        abort();
    return 0;
}
