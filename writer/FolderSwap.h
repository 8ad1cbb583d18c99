#pragma once

#include "platform/core/Result.h"

#include <filesystem>

namespace tintwright {

// Puts a complete folder in the place of another with one rename, so that a reader of the target path sees
// either the old entry or the new folder, never neither and never a mix. Whatever stands at the target (a
// folder, a file or a symbolic link) is moved as an entry, never followed. Both paths lie in one folder.
class FolderSwap {
public:
    enum class Method {
        // One atomic exchange of the two entries (renameat2 RENAME_EXCHANGE); where the file system cannot
        // exchange, falls back to MoveAside.
        Exchange,
        // The old entry is renamed aside, then the replacement renamed in: between the two renames the
        // target is missing for a moment.
        MoveAside,
    };

    FolderSwap(std::filesystem::path replacement, std::filesystem::path target, Method method = Method::Exchange);

    // Puts the replacement at the target. On failure nothing has moved.
    core::Result<void> swap();

    // After a successful swap, puts the old entry back at the target and the replacement back at its own
    // path.
    core::Result<void> undo();

    // Where the old entry lies after a successful swap, for the caller to delete: the replacement's path
    // after an exchange, asidePath() after a move aside; empty when nothing stood at the target.
    const std::filesystem::path& displaced() const { return m_displaced; }

    // Where MoveAside parks the old entry: the replacement's path with ".old" appended. A save cut short
    // between the two renames leaves the old entry here, for the next save to put back.
    static std::filesystem::path asidePath(const std::filesystem::path& replacement);
    static bool isAsidePath(const std::filesystem::path& path);

private:
    core::Result<void> moveAside();

    std::filesystem::path m_replacement;
    std::filesystem::path m_target;
    Method m_method;
    std::filesystem::path m_displaced;
    bool m_swapped { false };
    bool m_exchanged { false };
};

}
