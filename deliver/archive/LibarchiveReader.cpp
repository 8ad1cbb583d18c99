#include "deliver/archive/LibarchiveReader.h"

#include <archive.h>
#include <archive_entry.h>

#include <fmt/format.h>

#include <algorithm>
#include <locale.h>
#include <memory>
#include <optional>

namespace tintwright {

namespace {

using ArchiveHandle = std::unique_ptr<archive, int (*)(archive*)>;

// The entry's path without a leading "./" and trailing "/"; nothing when it is absolute or climbs out.
std::optional<std::string> relativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return std::nullopt;
    std::string result;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        auto part = path.substr(start, end - start);
        if (part == "..")
            return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!result.empty())
                result += '/';
            result += part;
        }
        start = end + 1;
    }
    return result;
}

std::string reason(archive* handle)
{
    const char* text = archive_error_string(handle);
    return text ? text : "damaged archive";
}

ArchiveHandle openReader(std::string_view bytes, ArchiveReader::Format format)
{
    ArchiveHandle handle(archive_read_new(), archive_read_free);
    archive* a = handle.get();
    switch (format) {
    case ArchiveReader::Format::Ar:
        archive_read_support_format_ar(a);
        archive_read_support_filter_none(a);
        break;
    case ArchiveReader::Format::Tar:
        archive_read_support_format_tar(a);
        archive_read_support_filter_none(a);
        archive_read_support_filter_gzip(a);
        archive_read_support_filter_xz(a);
        archive_read_support_filter_lzma(a);
        archive_read_support_filter_zstd(a);
        archive_read_support_filter_bzip2(a);
        break;
    case ArchiveReader::Format::Zip:
        archive_read_support_format_zip_seekable(a);
        archive_read_support_filter_none(a);
        // A name without the zip's UTF-8 flag is CP437, as the zip format has it.
        archive_read_set_format_option(a, "zip", "hdrcharset", "CP437");
        break;
    }
    if (archive_read_open_memory(a, bytes.data(), bytes.size()) != ARCHIVE_OK)
        return ArchiveHandle(nullptr, archive_read_free);
    return handle;
}

// For as long as it lives, names are read as UTF-8 on this thread: libarchive turns an entry's name into the
// current locale's character set, which in the program's C locale cannot hold a name beyond ASCII.
class Utf8Names {
public:
    Utf8Names()
        : m_locale(::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr)))
        , m_previous(m_locale ? ::uselocale(m_locale) : static_cast<locale_t>(nullptr))
    {
    }
    ~Utf8Names()
    {
        if (m_locale) {
            ::uselocale(m_previous);
            ::freelocale(m_locale);
        }
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    locale_t m_locale;
    locale_t m_previous;
};

// Why an entry's data could not be read: an encrypted entry or a compression method libarchive lacks
// (Deflate64, ...) is said as such, since nothing is wrong with the archive itself.
core::Failure dataFailure(archive* handle, archive_entry* entry, const std::string& name)
{
    if (archive_entry_is_encrypted(entry))
        return core::Failure("The archive is encrypted (its entry \"" + name
            + "\" needs a password): unpack it with its password and import the folder");
    auto why = reason(handle);
    if (why.starts_with("Unsupported ZIP compression method"))
        return core::Failure("The archive's entry \"" + name + "\" is compressed with a method that cannot be read here ("
            + why + "): unpack it with the program that made it and import the folder");
    return core::Failure("The archive is damaged or cut short: " + why);
}

}

core::Result<std::vector<ThemeFile>> LibarchiveReader::read(std::string_view bytes, ArchiveReader::Format format)
{
    std::vector<ThemeFile> entries;
    Utf8Names utf8;
    ArchiveHandle handle = openReader(bytes, format);
    if (!handle) {
        // A zip is read from its list of entries at the end; without one, the end is missing.
        if (format == ArchiveReader::Format::Zip)
            return core::Failure("The zip archive is cut short: the list of its entries, at its end, is missing");
        return core::Failure("Not an archive that can be read");
    }
    archive* a = handle.get();

    std::uint64_t total = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        int status = archive_read_next_header(a, &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status < ARCHIVE_WARN)
            return core::Failure("The archive is damaged or cut short: " + reason(a));
        if (entries.size() >= ArchiveReader::maxEntries)
            return core::Failure(fmt::format("The archive has more than {} entries", ArchiveReader::maxEntries));

        const char* rawName = archive_entry_pathname(entry);
        if (!rawName)
            return core::Failure("The archive has an entry whose name cannot be read as text: " + reason(a));
        std::string name = rawName;
        auto path = relativePath(name);
        if (!path)
            return core::Failure("The archive's entry \"" + name + "\" points outside its folder");

        if (const char* hardlink = archive_entry_hardlink(entry)) {
            auto target = relativePath(hardlink);
            if (!target)
                return core::Failure("The archive's link \"" + name + "\" points outside its folder");
            // A second name for a file read before it: a copy of that file, which counts toward the total.
            auto original = std::find_if(entries.begin(), entries.end(),
                [&](const ThemeFile& file) { return file.path == *target && file.isFile(); });
            if (original == entries.end() || path->empty())
                continue;
            if (total + original->bytes.size() > ArchiveReader::maxTotalSize)
                return core::Failure("The archive's link \"" + name + "\" is too large for a theme");
            total += original->bytes.size();
            entries.push_back({ std::move(*path), false, original->bytes, {} });
            continue;
        }
        // An ar archive has only files, whatever its mode field says (GNU ar writes 644, without a type).
        auto type = format == ArchiveReader::Format::Ar ? AE_IFREG : archive_entry_filetype(entry);
        if (type == AE_IFLNK) {
            const char* target = archive_entry_symlink(entry);
            if (!path->empty() && target && *target)
                entries.push_back({ std::move(*path), false, {}, target });
            continue;
        }
        if (path->empty() || (type != AE_IFDIR && type != AE_IFREG))
            continue;
        if (type == AE_IFDIR) {
            entries.push_back({ std::move(*path), true, {}, {} });
            continue;
        }

        auto claimed = archive_entry_size_is_set(entry) ? static_cast<std::uint64_t>(archive_entry_size(entry)) : 0;
        if (claimed > ThemeFiles::maxFileSize || total + claimed > ArchiveReader::maxTotalSize)
            return core::Failure(fmt::format("The archive's entry \"{}\" claims {} bytes, too large for a theme", name, claimed));

        std::string data;
        data.reserve(claimed);
        char buffer[16384];
        for (;;) {
            la_ssize_t got = archive_read_data(a, buffer, sizeof buffer);
            if (got == 0)
                break;
            if (got < 0)
                return dataFailure(a, entry, name);
            data.append(buffer, static_cast<size_t>(got));
            if (data.size() > ThemeFiles::maxFileSize || total + data.size() > ArchiveReader::maxTotalSize)
                return core::Failure("The archive's entry \"" + name + "\" is too large for a theme");
        }
        total += data.size();
        entries.push_back({ std::move(*path), false, std::move(data), {} });
    }
    return entries;
}

}
