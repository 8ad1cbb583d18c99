#include "app/CommandSave.h"

#include "model/ThemeLocations.h"
#include "model/ThemeLock.h"
#include "platform/core/BackupGenerations.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "writer/SavePipeline.h"

#include <fmt/format.h>

#include <optional>

namespace tintwright {

int saveAsSaveThemeDoes(const ThemeModel& model, std::FILE* out, BackgroundChange background)
{
    auto locations = ThemeLocations::current();
    {
        core::FolderLock::Refusal refusal;
        auto lock = ThemeLock::take(locations, core::FolderLock::Access::Exclusive, refusal);
        if (!lock) {
            core::log("{}", SaveOutcome::notSaved(locations.savedCopyFolder, refusal.reason()).alertMessage());
            return 1;
        }
        if (auto onDisk = core::Files::readFile(locations.savedCopy())) {
            if (auto error = core::BackupGenerations(locations.savedCopy()).keep(*onDisk)) {
                core::log("Not saved: could not keep {}: {}", error.path().string(), error.reason());
                return 1;
            }
        }
    }
    auto queue = core::DispatchQueue::createSerial("org.tintwright.Tintwright.savefilequeue2");
    std::optional<SaveOutcome> outcome;
    SavePipeline::start(*queue, model.predefinedDict, model.tableSource, std::move(background),
        [&outcome](const SaveOutcome& result) { outcome = result; });
    while (!outcome) {
        core::DispatchQueue::waitForPrivateQueuesIdle();
        core::DispatchQueue::drainMain();
    }
    if (!outcome->succeeded()) {
        core::log("{}", outcome->alertMessage());
        return 1;
    }
    fmt::print(out, "{}: {}\n", outcome->alertTitle(), locations.themeFolder.string());
    std::fflush(out);
    return 0;
}

}
