/*
 * Chains the two steps of a save across two queues: the task on the save queue prepares the theme,
 * then queues a second task on the main queue that writes it and reports the outcome.
 */
#include "writer/SavePipeline.h"

#include "platform/core/DispatchQueue.h"
#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"

#include <memory>

namespace tintwright {

void SavePipeline::start(core::DispatchQueue& saveFileQueue, const core::Value& predefinedDict,
    const ThemeElementList& tableSource, Completion completion)
{
    // The paths are taken here, on the main thread, where the configuration lives.
    saveFileQueue.async([predefinedDict, tableSource, locations = ThemeLocations::current(),
                            completion = std::move(completion)]() mutable {
        auto theme = std::make_shared<PreparedTheme>(PreparedTheme::prepare(predefinedDict, tableSource, locations));
        // The outer lambda is mutable for the sake of this move; a const capture would be copied
        // instead.
        core::DispatchQueue::main().async([theme, completion = std::move(completion)] {
            completion(ThemeFolderWriter::write(*theme));
        });
    });
}

}
