/*
 * Builds one archive in memory: the constructor picks the format and opens the archive over a
 * string, add and addLink each describe an entry and hand it to one shared write step, and finish
 * closes the archive and gives the string away. All of them share one error text: once it is set,
 * later entries are skipped and finish returns a failure instead of bytes. Entries come first and
 * finish last, since closing writes the archive's end and the bytes are then moved out.
 */
#include "deliver/archive/LibarchiveWriter.h"

#include <archive.h>
#include <archive_entry.h>

#include <ctime>

namespace tintwright {

namespace {

la_ssize_t appendToString(archive*, void* context, const void* buffer, size_t length)
{
    // Returning the full length tells libarchive that the whole block was taken.
    static_cast<std::string*>(context)->append(static_cast<const char*>(buffer), length);
    return static_cast<la_ssize_t>(length);
}

}

void LibarchiveWriter::Closer::operator()(archive* handle) const
{
    archive_write_free(handle);
}

LibarchiveWriter::LibarchiveWriter(ArchiveWriter::Format format)
    : m_archive(archive_write_new())
{
    int status = ARCHIVE_OK;
    switch (format) {
    case ArchiveWriter::Format::Ar:
        status = archive_write_set_format_ar_svr4(m_archive.get());
        break;
    case ArchiveWriter::Format::Tar:
        status = archive_write_set_format_ustar(m_archive.get());
        break;
    case ArchiveWriter::Format::TarGzip:
        status = archive_write_set_format_ustar(m_archive.get());
        // The filter is added only once the format is accepted, so status keeps the first failure.
        if (status == ARCHIVE_OK)
            status = archive_write_add_filter_gzip(m_archive.get());
        break;
    case ArchiveWriter::Format::Zip:
        status = archive_write_set_format_zip(m_archive.get());
        break;
    }
    // Only a plain tar stream keeps the customary padding to whole blocks; a compressed or ar member ends
    // where its data does, as the tools that read them expect.
    if (status == ARCHIVE_OK && format != ArchiveWriter::Format::Tar)
        status = archive_write_set_bytes_per_block(m_archive.get(), 0);
    // libarchive keeps the address of m_bytes, so this object must stay where it is while the
    // archive is open.
    if (status == ARCHIVE_OK)
        status = archive_write_open2(m_archive.get(), &m_bytes, nullptr, appendToString, nullptr, nullptr);
    if (status != ARCHIVE_OK)
        fail();
}

LibarchiveWriter::Entry LibarchiveWriter::newEntry(std::string_view path, const ArchiveOwner& owner) const
{
    Entry entry(archive_entry_new(), archive_entry_free);
    // The view need not end in a zero byte, hence the temporary string; libarchive copies it.
    archive_entry_copy_pathname(entry.get(), std::string(path).c_str());
    archive_entry_set_uid(entry.get(), owner.uid);
    archive_entry_set_gid(entry.get(), owner.gid);
    archive_entry_copy_uname(entry.get(), owner.name.c_str());
    archive_entry_copy_gname(entry.get(), owner.name.c_str());
    archive_entry_set_mtime(entry.get(), std::time(nullptr), 0);
    return entry;
}

void LibarchiveWriter::add(std::string_view path, bool folder, std::string_view bytes, mode_t mode, const ArchiveOwner& owner)
{
    if (!m_error.empty())
        return;
    auto entry = newEntry(path, owner);
    archive_entry_set_filetype(entry.get(), folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry.get(), mode);
    // The size is part of the header, which is written before the data, so it must match the bytes
    // that follow.
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(bytes.size()));
    write(entry.get(), bytes);
}

void LibarchiveWriter::addLink(std::string_view path, std::string_view target, const ArchiveOwner& owner)
{
    if (!m_error.empty())
        return;
    auto entry = newEntry(path, owner);
    archive_entry_set_filetype(entry.get(), AE_IFLNK);
    archive_entry_set_perm(entry.get(), 0777);
    archive_entry_copy_symlink(entry.get(), std::string(target).c_str());
    write(entry.get(), {});
}

void LibarchiveWriter::write(archive_entry* entry, std::string_view bytes)
{
    if (archive_write_header(m_archive.get(), entry) != ARCHIVE_OK)
        return fail();
    // An empty entry has no data to write; a short count is a failure just as a negative one is.
    if (!bytes.empty() && archive_write_data(m_archive.get(), bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size()))
        return fail();
    if (archive_write_finish_entry(m_archive.get()) != ARCHIVE_OK)
        return fail();
}

core::Result<std::string> LibarchiveWriter::finish()
{
    // Closing pushes buffered data and the archive's end through appendToString, so it must happen
    // before m_bytes is moved out.
    if (m_error.empty() && archive_write_close(m_archive.get()) != ARCHIVE_OK)
        fail();
    if (!m_error.empty())
        return core::Failure("Could not write the archive: " + m_error);
    return std::move(m_bytes);
}

void LibarchiveWriter::fail()
{
    const char* reason = archive_error_string(m_archive.get());
    // The fallback text keeps m_error from staying empty, since an empty m_error means success to
    // the other methods.
    m_error = reason ? reason : "unknown error";
}

}
