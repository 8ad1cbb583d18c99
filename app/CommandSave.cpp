#include "app/CommandSave.h"

#include "deliver/ThemeImport.h"
#include "model/ThemeLocations.h"
#include "model/ThemeLock.h"
#include "platform/core/BackupGenerations.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"

#include <fmt/format.h>

namespace tintwright {

int saveAsSaveThemeDoes(const ThemeModel& model, std::FILE* out)
{
    auto locations = ThemeLocations::current();
    auto savedCopy = locations.savedCopy();
    // One process saves the theme at a time, as the editor's saves do.
    core::FolderLock::Refusal refusal;
    auto lock = ThemeLock::take(locations, core::FolderLock::Access::Exclusive, refusal);
    if (!lock) {
        core::log("{}", SaveOutcome::notSaved(locations.savedCopyFolder, refusal.reason()).alertMessage());
        return 1;
    }
    if (auto previous = core::Files::readFile(savedCopy)) {
        if (auto error = core::BackupGenerations(savedCopy).keep(*previous)) {
            core::log("Not saved: could not keep the saved copy as {}: {}", ThemeImport::previousCopyName, error.reason());
            return 1;
        }
    }
    auto outcome = ThemeFolderWriter::write(PreparedTheme::prepare(model.predefinedDict, model.tableSource, locations));
    if (!outcome.succeeded()) {
        core::log("{}", outcome.alertMessage());
        return 1;
    }
    fmt::print(out, "{}: {}\n", outcome.alertTitle(), locations.themeFolder.string());
    std::fflush(out);
    return 0;
}

}
