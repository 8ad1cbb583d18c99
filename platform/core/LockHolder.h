#pragma once

#include "platform/core/FileDescriptor.h"

#include <sys/types.h>

#include <optional>

namespace core {

// Who holds a lock another process could not take, so that a refusal can name it.
namespace LockHolder {

// A process holding an flock(2) on the open file or folder, as the system lists it (/proc/locks); none when
// the system does not say (no /proc, a holder outside this process's view).
std::optional<pid_t> of(const FileDescriptor& locked);

}

}
