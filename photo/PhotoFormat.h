#pragma once

#include <optional>
#include <string_view>

namespace tintwright {

// The kinds of picture a background can be made from, told by their first bytes, never by a file's name.
enum class PhotoFormat { Jpeg, Png, WebP, Heic };

// The format whose signature the bytes start with; nothing for anything else.
std::optional<PhotoFormat> sniffPhotoFormat(std::string_view bytes);

// The name the format is known by in messages ("JPEG") and the file extension a kept original gets ("jpg").
std::string_view photoFormatName(PhotoFormat format);
std::string_view photoFormatExtension(PhotoFormat format);

}
