#include "writer/SavePipeline.h"

#include "model/ThemeLock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"

#include <memory>

namespace tintwright {

namespace {

// The second step under the theme's lock, held until the completion has run, so that those told of the
// outcome see the saved copy as this save left it. The lock is taken here rather than in the first step:
// a save queued behind another must not hold it while the one before waits for the main thread.
void writeLocked(const PreparedTheme& theme, const SavePipeline::Completion& completion)
{
    auto lock = ThemeLock::take(theme.locations, core::FolderLock::Access::Exclusive);
    if (!lock.ok()) {
        auto outcome = SaveOutcome::notSaved(lock.failure().withPath(theme.locations.savedCopyFolder));
        core::log("{}", outcome.alertMessage());
        completion(outcome);
        return;
    }
    completion(ThemeFolderWriter::write(theme));
}

}

void SavePipeline::start(core::DispatchQueue& saveFileQueue, const core::Value& predefinedDict,
    const ThemeElementList& tableSource, Completion completion)
{
    start(saveFileQueue, predefinedDict, tableSource, BackgroundChange::keep(), std::move(completion));
}

void SavePipeline::start(core::DispatchQueue& saveFileQueue, const core::Value& predefinedDict,
    const ThemeElementList& tableSource, BackgroundChange background, Completion completion)
{
    // The paths are taken here, on the main thread, where the configuration lives.
    saveFileQueue.async([predefinedDict, tableSource, locations = ThemeLocations::current(),
                            background = std::move(background), completion = std::move(completion)]() mutable {
        auto theme = std::make_shared<PreparedTheme>(
            PreparedTheme::prepare(predefinedDict, tableSource, locations, std::move(background)));
        core::DispatchQueue::main().async([theme, completion = std::move(completion)] { writeLocked(*theme, completion); });
    });
}

}
