/*
 * Runs a complete save from a command, which has no event loop: backs up the saved copy, starts
 * the pipeline, then works the queues itself until the outcome is in.
 */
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
        // Held for this block only, since the pipeline takes the same lock itself once started.
        auto lock = ThemeLock::take(locations, core::FolderLock::Access::Exclusive);
        if (!lock.ok()) {
            core::log("{}", SaveOutcome::notSaved(lock.failure().withPath(locations.savedCopyFolder)).alertMessage());
            return 1;
        }
        // Nothing to keep where no saved copy can be read.
        if (auto onDisk = core::Files::readFile(locations.savedCopy()); onDisk.ok()) {
            // Giving up here comes before the pipeline starts, so a copy that could not be backed
            // up is not replaced.
            if (auto kept = core::BackupGenerations(locations.savedCopy()).keep(*onDisk); !kept.ok()) {
                core::log("Not saved: could not keep {}: {}", kept.failure().path().string(), kept.failure().message());
                return 1;
            }
        }
    }
    auto queue = core::DispatchQueue::createSerial("org.tintwright.Tintwright.savefilequeue2");
    std::optional<SaveOutcome> outcome;
    SavePipeline::start(*queue, model.predefinedDict, model.tableSource, std::move(background),
        [&outcome](const SaveOutcome& result) { outcome = result; });
    // The callback writes to a local, so this may not return before it has run. Draining can queue
    // further private work, hence the loop.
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
