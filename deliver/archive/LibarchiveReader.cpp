#include "deliver/archive/LibarchiveReader.h"

#include <archive.h>
#include <archive_entry.h>

#include <fmt/format.h>

#include <filesystem>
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

// Whether a link's target, taken from the folder holding `linkPath`, stays inside the archive's folder.
bool staysInside(std::string_view linkPath, std::string_view target)
{
    if (target.empty() || target.front() == '/')
        return false;
    auto resolved = (std::filesystem::path(std::string(linkPath)).parent_path() / std::string(target)).lexically_normal();
    auto text = resolved.generic_string();
    return !resolved.is_absolute() && text != ".." && !text.starts_with("../");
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
        break;
    }
    if (archive_read_open_memory(a, bytes.data(), bytes.size()) != ARCHIVE_OK)
        return ArchiveHandle(nullptr, archive_read_free);
    return handle;
}

}

DeliveryResult LibarchiveReader::read(std::string_view bytes, ArchiveReader::Format format, std::vector<ThemeFile>& entries)
{
    entries.clear();
    ArchiveHandle handle = openReader(bytes, format);
    if (!handle)
        return DeliveryResult::failure("Not an archive that can be read");
    archive* a = handle.get();

    std::uint64_t total = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        int status = archive_read_next_header(a, &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status < ARCHIVE_WARN)
            return DeliveryResult::failure("The archive is damaged or cut short: " + reason(a));
        if (entries.size() >= ArchiveReader::maxEntries)
            return DeliveryResult::failure(fmt::format("The archive has more than {} entries", ArchiveReader::maxEntries));

        const char* rawName = archive_entry_pathname(entry);
        std::string name = rawName ? rawName : "";
        auto path = relativePath(name);
        if (!path)
            return DeliveryResult::failure("The archive's entry \"" + name + "\" points outside its folder");

        if (const char* hardlink = archive_entry_hardlink(entry)) {
            if (!relativePath(hardlink))
                return DeliveryResult::failure("The archive's link \"" + name + "\" points outside its folder");
            continue;
        }
        auto type = archive_entry_filetype(entry);
        if (type == AE_IFLNK) {
            const char* target = archive_entry_symlink(entry);
            if (!staysInside(*path, target ? target : ""))
                return DeliveryResult::failure("The archive's link \"" + name + "\" points outside its folder");
            continue;
        }
        if (path->empty() || (type != AE_IFDIR && type != AE_IFREG))
            continue;
        if (type == AE_IFDIR) {
            entries.push_back({ std::move(*path), true, {} });
            continue;
        }

        auto claimed = archive_entry_size_is_set(entry) ? static_cast<std::uint64_t>(archive_entry_size(entry)) : 0;
        if (claimed > ThemeFiles::maxFileSize || total + claimed > ArchiveReader::maxTotalSize)
            return DeliveryResult::failure(fmt::format("The archive's entry \"{}\" claims {} bytes, too large for a theme", name, claimed));

        std::string data;
        data.reserve(claimed);
        char buffer[16384];
        for (;;) {
            la_ssize_t got = archive_read_data(a, buffer, sizeof buffer);
            if (got == 0)
                break;
            if (got < 0)
                return DeliveryResult::failure("The archive is damaged or cut short: " + reason(a));
            data.append(buffer, static_cast<size_t>(got));
            if (data.size() > ThemeFiles::maxFileSize || total + data.size() > ArchiveReader::maxTotalSize)
                return DeliveryResult::failure("The archive's entry \"" + name + "\" is too large for a theme");
        }
        total += data.size();
        entries.push_back({ std::move(*path), false, std::move(data) });
    }
    return DeliveryResult::success();
}

}
