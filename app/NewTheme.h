#pragma once

#include "model/ThemeElement.h"
#include "panels/GalleryHost.h"
#include "platform/core/Result.h"

#include <string>
#include <string_view>

namespace tintwright {

// The one road by which a new theme is made, for `tintwright new` and the gallery: the catalogue's
// records, filled from a preset's property list or with the colours the generator makes from a seed (as
// `tintwright generate --from` fills them, light and complementary), made a theme of the library and
// saved once, so that its theme folder is there for the phone.
namespace NewTheme {

// `made`: whether the theme is there afterwards (it is, when only its first save failed).
core::Result<void> make(std::string_view name, const NewThemeSource& source, ThemeElementList catalogue, bool& made);

}

}
