#pragma once

#include "model/ThemeElement.h"
#include "platform/core/Value.h"
#include "writer/BackgroundChange.h"
#include "writer/SaveOutcome.h"

#include <functional>

namespace core {
class DispatchQueue;
}

namespace tintwright {

// Runs a save in its two steps: the first (PreparedTheme::prepare) on the private serial save queue, the
// second (ThemeFolderWriter::write) queued from there onto the main queue, which then calls the completion
// on the main thread with the outcome. The second step takes the theme's lock (ThemeLock) first and
// releases it once the completion has run, so that two processes never save one theme at once; a lock
// another process keeps past the wait ends the save as "Not Saved", naming that process.
//
// The first step reads the records off the main thread unguarded, so the caller keeps them from being
// edited until the completion runs (the editor's progress overlay does). Results reach the main thread only
// through the main queue.
class SavePipeline {
public:
    using Completion = std::function<void(const SaveOutcome&)>;

    // Called on the main thread; returns at once. The queue must outlive the save's first step. The
    // dictionary and the list of records are copied here; the records themselves are shared.
    // The photo behind the conversation stays as it is kept.
    static void start(core::DispatchQueue& saveFileQueue, const core::Value& predefinedDict,
        const ThemeElementList& tableSource, Completion completion);
    // With a change of the photo behind the conversation, written with the rest of the save.
    static void start(core::DispatchQueue& saveFileQueue, const core::Value& predefinedDict,
        const ThemeElementList& tableSource, BackgroundChange background, Completion completion);
};

}
