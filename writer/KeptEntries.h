#pragma once

#include "platform/core/Result.h"

#include <filesystem>

namespace tintwright {

// The entries of the previous theme folder that a save does not write itself (a user's extra balloon
// images, a sounds folder), carried into the new folder unchanged. Every entry that is not a folder gets a
// second name there: a hard link, or a copy where none can be made; a symbolic link is carried as the link,
// never followed. A folder is made again with its permission bits and filled the same way. A name the new
// folder has already is the save's own and replaces the previous version; a folder both have is merged.
namespace KeptEntries {

// Carries what `previous` holds into `into`. There is nothing to carry when no real folder stands at
// `previous` (nothing, a file, or a symbolic link, which is not followed). The folders it makes are
// flushed to disk; flushing `into` and the folders that were there already is the caller's.
core::Result<void> carry(const std::filesystem::path& previous, const std::filesystem::path& into);

}

}
