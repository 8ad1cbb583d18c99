/*
 * Fills the catalogue's records from the preset, the seed or neither, creates the theme in the
 * library from them, then writes its theme folder from the same dictionary and records. A failure
 * up to the library step leaves `made` false; a failed folder write returns a failure with `made`
 * already true.
 */
#include "app/NewTheme.h"

#include "library/Presets.h"
#include "library/ThemeLibrary.h"
#include "model/SavedCopy.h"
#include "model/ThemeLocations.h"
#include "model/ThemePropertyList.h"
#include "preview/GeneratedTheme.h"
#include "preview/PhotoTheme.h"
#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"

#include <fmt/format.h>

namespace tintwright {

core::Result<void> NewTheme::make(std::string_view name, const NewThemeSource& source, ThemeElementList records, bool& made)
{
    made = false;
    if (source.preset)
        SavedCopy::restore(records, TRY(Presets::read(*source.preset)));
    // Runs after the preset step, so if both sources are given the generated changes go over the
    // preset's values.
    if (source.seed)
        records = PhotoTheme::withChanges(records, GeneratedTheme::changes(*source.seed, Scheme::Light, Harmony::Complementary));
    auto predefinedDict = ThemePropertyList::fixedEntries();
    predefinedDict["name"] = std::string(name);
    TRY(ThemeLibrary::create(name, ThemePropertyList::build(predefinedDict, records)));
    made = true;
    auto outcome = ThemeFolderWriter::write(PreparedTheme::prepare(predefinedDict, records, ThemeLocations::forTheme(name)));
    if (!outcome.succeeded())
        return core::Failure(fmt::format("Made the theme \"{}\", but its theme folder could not be written: {}",
            name, outcome.alertMessage()));
    return {};
}

}
