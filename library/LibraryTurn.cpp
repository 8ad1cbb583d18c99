#include "library/LibraryTurn.h"

#include "model/ThemeLocations.h"
#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace tintwright {

LibraryTurn::LibraryTurn()
    : m_folder(-1, {})
{
    auto folder = ThemeLocations::namedThemesFolder();
    core::Files::createFolders(folder, 0755);
    m_folder = core::FileDescriptor::open(folder, O_RDONLY | O_DIRECTORY);
    if (m_folder.valid()) {
        while (::flock(m_folder.get(), LOCK_EX) != 0 && errno == EINTR) { }
    }
}

}
