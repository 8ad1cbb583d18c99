#pragma once

#include "photo/BackgroundChange.h"
#include "platform/core/Result.h"
#include "writer/StagedFile.h"

#include <filesystem>
#include <memory>

namespace tintwright {

// The files a save keeps beside the saved copy for the photo behind the conversation (the original and its
// Background.json), replaced as the saved copy is: staged first, committed together with it, and undone with
// it when the save is taken back. Keeping the photo as it is touches nothing.
class KeptBackgroundFiles {
public:
    KeptBackgroundFiles(std::filesystem::path folder, BackgroundChange change);
    ~KeptBackgroundFiles();
    KeptBackgroundFiles(const KeptBackgroundFiles&) = delete;
    KeptBackgroundFiles& operator=(const KeptBackgroundFiles&) = delete;

    // Writes the chosen photo's files beside their targets, flushed, with the mode.
    core::Result<void> stage(mode_t mode);
    // Puts the staged files in place; for a removed photo, moves Background.json aside, after which no photo
    // is kept. The caller flushes the folder.
    core::Result<void> commit();
    // After a commit, puts the previous files back.
    void undo();
    // Once the save is whole: removes what no longer belongs to the kept photo (another format's original,
    // the removed photo's files).
    void finish();

private:
    std::filesystem::path m_folder;
    BackgroundChange m_change;
    std::unique_ptr<StagedFile> m_original;
    std::unique_ptr<StagedFile> m_placement;
    // Where a removed photo's Background.json waits until the save is whole.
    std::filesystem::path m_aside;
    bool m_movedAside { false };
};

}
