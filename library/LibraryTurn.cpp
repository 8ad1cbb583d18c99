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
    // Failing here, the change fails at its first write and says why there.
    (void)core::Files::createFolders(folder, 0755);
    auto opened = core::FileDescriptor::open(folder, O_RDONLY | O_DIRECTORY);
    if (!opened.ok())
        return;
    m_folder = std::move(*opened);
    while (::flock(m_folder.get(), LOCK_EX) != 0 && errno == EINTR) { }
}

}
