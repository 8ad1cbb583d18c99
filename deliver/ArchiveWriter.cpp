/*
 * Forwards each entry to an encoder that the archive module's backend makes for the chosen format.
 * When the backend cannot be had, the constructor keeps the failure, the add calls do nothing, and
 * finish() reports it.
 */
#include "deliver/ArchiveWriter.h"

#include "deliver/ArchiveBackend.h"
#include "deliver/ArchiveModule.h"

namespace tintwright {

ArchiveWriter::ArchiveWriter(Format format)
{
    auto backend = ArchiveModule::backend();
    if (backend.ok())
        m_encoder = (*backend)->encoder(format);
    else
        m_unavailable = backend.failure();
}

// Defined here, where ArchiveEncoder is a complete type, because the unique_ptr member has to
// delete one.
ArchiveWriter::~ArchiveWriter() = default;

void ArchiveWriter::addFolder(std::string_view path, mode_t mode, const ArchiveOwner& owner)
{
    std::string name(path);
    // "icons" becomes "icons/", while "icons/" stays as it is.
    if (name.empty() || name.back() != '/')
        name += '/';
    if (m_encoder)
        m_encoder->add(name, true, {}, mode, owner);
}

void ArchiveWriter::addFile(std::string_view path, std::string_view bytes, mode_t mode, const ArchiveOwner& owner)
{
    if (m_encoder)
        m_encoder->add(path, false, bytes, mode, owner);
}

void ArchiveWriter::addLink(std::string_view path, std::string_view target, const ArchiveOwner& owner)
{
    if (m_encoder)
        m_encoder->addLink(path, target, owner);
}

core::Result<std::string> ArchiveWriter::finish()
{
    if (!m_encoder)
        return m_unavailable->withMessage("Could not write the archive: " + m_unavailable->message());
    return m_encoder->finish();
}

}
