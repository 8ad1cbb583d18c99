#pragma once

#include "platform/core/Result.h"

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tintwright {

class ArchiveEncoder;

// Who owns an entry in an archive (as user and group alike).
struct ArchiveOwner {
    uid_t uid { 0 };
    gid_t gid { 0 };
    std::string name { "root" };
};

// Writes an archive into memory through libarchive (in the archive module, ArchiveModule), one entry at a
// time. Every entry gets the owner and the mode it is given; times are the moment of writing.
class ArchiveWriter {
public:
    enum class Format {
        Ar,      // the outer container of a .deb (member names of up to 15 characters)
        Tar,     // POSIX tar, as a push streams it
        TarGzip, // the control and data members of a .deb
        Zip,     // deflated
    };

    explicit ArchiveWriter(Format format);
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    // `path` as it is to appear in the archive; a folder's path gets its trailing "/" here.
    void addFolder(std::string_view path, mode_t mode, const ArchiveOwner& owner = {});
    void addFile(std::string_view path, std::string_view bytes, mode_t mode, const ArchiveOwner& owner = {});
    // A symbolic link to `target`, written as it is given.
    void addLink(std::string_view path, std::string_view target, const ArchiveOwner& owner = {});

    // Closes the archive and gives its bytes. Fails, with libarchive's reason, when any entry could not be
    // written (or with the module's, when it cannot be loaded).
    core::Result<std::string> finish();

private:
    std::unique_ptr<ArchiveEncoder> m_encoder; // null when the module cannot be loaded
    std::optional<core::Failure> m_unavailable; // why, then
};

}
