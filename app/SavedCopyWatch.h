#pragma once

#include "model/EditorListener.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tintwright {

// The saved copy's bytes as the editor last loaded or saved them, so that a saved copy another process
// has replaced since (an import from a terminal) is noticed before the editor's older choices are saved
// over it. Reads the file when made (right after the editor has loaded it), after every reload of the
// records and after every successful save (which, still holding the theme's lock, reads what it wrote).
class SavedCopyWatch : public EditorListener {
public:
    explicit SavedCopyWatch(std::filesystem::path savedCopy);

    const std::filesystem::path& savedCopy() const { return m_savedCopy; }
    // Watches another saved copy (the window opened or renamed its theme), as it is on disk now.
    void watch(std::filesystem::path savedCopy);

    // Whether the bytes on disk now differ from those known (a copy gone or come counts).
    bool changedOnDisk();
    // The same, but true only once for each state of the disk, so that a question put about it is not
    // put again when the user turns back to the window having answered it.
    bool changedOnDiskUnnoticed();

    void editorDidReloadElements(const ThemeElementList& elements) override;
    void editorDidFinishSave(const SaveOutcome& outcome) override;

private:
    // The file's bytes, none when there is no file to read.
    std::optional<std::string> read() const;
    void learn();

    std::filesystem::path m_savedCopy;
    std::optional<std::string> m_known;
    // The last state of the disk found changed.
    std::optional<std::optional<std::string>> m_noticed;
};

}
