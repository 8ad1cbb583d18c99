#pragma once

#include "model/SaveOutcome.h"
#include "model/ThemeElement.h"
#include "photo/BackgroundChange.h"
#include "platform/core/Value.h"

#include <functional>

namespace core {
class DispatchQueue;
}

namespace tintwright {

// The save, from the records to the files on disk. Its road through writer/, in the order it runs:
//
//   SavePipeline::start       main thread: takes the paths and queues the first step
//   PreparedTheme::prepare    save queue: the property list, its XML and the two images (ThemeImages: the
//                             JPEGs of what SolidColorImage draws), or the photo behind the conversation
//   ThemeLock::take           main queue: the theme's lock, held until the completion has run
//   ThemeFolderWriter::write  what earlier saves left is cleared (Leftovers); a staging folder gets the
//                             theme's files and the previous folder's other entries (KeptEntries); the saved
//                             copy (StagedFile) and the photo's files (KeptBackgroundFiles) are staged; the
//                             folder goes in place (FolderSwap), then the staged files
//   the completion            main thread: the SaveOutcome, which the alert shows
//
// The first step runs on the private serial save queue, the second is queued from there onto the main
// queue. The lock keeps two processes from saving one theme at once; a lock another process keeps past
// the wait ends the save as "Not Saved", naming that process.
//
// The first step reads the records off the main thread unguarded, so the caller keeps them from being
// edited until the completion runs (the editor's progress overlay does). Results reach the main thread only
// through the main queue.
namespace SavePipeline {

using Completion = std::function<void(const SaveOutcome&)>;

// Called on the main thread; returns at once. The queue must outlive the save's first step. The
// dictionary and the list of records are copied here; the records themselves are shared.
// The photo behind the conversation stays as it is kept.
void start(core::DispatchQueue& saveFileQueue, const core::Value& predefinedDict,
    const ThemeElementList& tableSource, Completion completion);
// With a change of the photo behind the conversation, written with the rest of the save.
void start(core::DispatchQueue& saveFileQueue, const core::Value& predefinedDict,
    const ThemeElementList& tableSource, BackgroundChange background, Completion completion);

}

}
