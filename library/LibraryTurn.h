#pragma once

#include "platform/core/FileDescriptor.h"

namespace tintwright {

// One change to the library at a time across processes: an exclusive flock(2) on the folder of the named
// themes' saved copies (made where missing), held while the object lives and dropped by the kernel however
// the process ends. Changes are short, so a second one waits its turn. Where the folder cannot be made or
// locked (a read-only device root), the change goes on and fails at its first write, saying why.
class LibraryTurn {
public:
    LibraryTurn();
    LibraryTurn(const LibraryTurn&) = delete;
    LibraryTurn& operator=(const LibraryTurn&) = delete;

private:
    core::FileDescriptor m_folder;
};

}
