#pragma once

#include "model/ThemeModel.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tintwright {

// What the editor does at start with a saved copy it cannot read, so that its next save cannot
// replace what the user saved: the file is moved aside (SavedCopy::moveAside), one line is logged,
// and an alert tells the user what happened and where the old file is.
class SavedCopyRecovery {
public:
    static constexpr std::string_view alertTitle = "Saved Settings Unreadable";

    // Moves the unreadable copy aside and logs one line saying why it was unreadable, where it went
    // (or why it could not be moved) and where the settings came from.
    static SavedCopyRecovery recover(const ThemeModel::UnreadableSavedCopy& found);

    // Where the unreadable copy lies now: beside it under a new name, or still where it was when it
    // could not be moved.
    const std::filesystem::path& keptAt() const { return m_keptAt; }
    // Says why the settings could not be read, where they came from instead and where the old file is.
    const std::string& alertMessage() const { return m_message; }

private:
    SavedCopyRecovery(std::filesystem::path keptAt, std::string message)
        : m_keptAt(std::move(keptAt)), m_message(std::move(message)) { }

    std::filesystem::path m_keptAt;
    std::string m_message;
};

}
