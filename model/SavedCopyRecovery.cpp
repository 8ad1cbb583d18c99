/*
 * Moves an unreadable saved copy out of the way, then builds the log line and the alert text from
 * how that move went. Both branches return a recovery whose path is where the file lies at that
 * moment.
 */
#include "model/SavedCopyRecovery.h"

#include "model/SavedCopy.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace tintwright {

SavedCopyRecovery SavedCopyRecovery::recover(const ThemeModel::UnreadableSavedCopy& found)
{
    // The move comes first because the log line, the message and the kept path all depend on its
    // result.
    auto movedTo = SavedCopy::moveAside(found.path);
    std::string_view source = found.settingsSource();
    if (!movedTo.ok()) {
        core::log("SAVED COPY UNREADABLE {} ({}): could not move it aside ({}); settings taken from {}",
            found.path.string(), found.problem, movedTo.failure().message(), source);
    } else {
        core::log("SAVED COPY UNREADABLE {} ({}): moved to {}; settings taken from {}", found.path.string(),
            found.problem, movedTo->string(), source);
    }

    std::string message = fmt::format("The settings you saved last could not be read ({}). ", found.problem);
    message += found.restoredFromTheme
        ? "They were taken from the theme itself instead."
        : "The theme holds none either, so every element starts from its default.";
    // With the file still in its old place, the alert has to ask the user to copy it before saving
    // again.
    if (!movedTo.ok()) {
        message += fmt::format(" The unreadable file could not be moved aside ({}) and the next save replaces it: "
                               "copy it from {} first to keep it.",
            movedTo.failure().message(), found.path.string());
        return SavedCopyRecovery(found.path, std::move(message));
    }
    // The path is put into the message before the next line moves it out of the result.
    message += fmt::format(" The unreadable file was kept as {}.", movedTo->string());
    return SavedCopyRecovery(std::move(*movedTo), std::move(message));
}

}
