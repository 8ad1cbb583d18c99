/*
 * Builds a theme's .deb and .zip as strings of bytes. Both go through addTheme, which turns the
 * entry list into archive entries under one folder; the .deb puts that into a gzipped tar, beside
 * a second one for the control file, inside an ar archive. An inner archive that fails to finish
 * ends the build, so no package is made around a broken part.
 */
#include "deliver/ThemePackage.h"

#include "deliver/ArchiveWriter.h"
#include "model/ThemeLocations.h"

#include <fmt/format.h>

#include <filesystem>

namespace tintwright {

namespace {

constexpr mode_t fileMode = 0644;
constexpr mode_t folderMode = 0755;

}

void ThemePackage::addTheme(ArchiveWriter& archive, std::string_view folder, const std::vector<ThemeFile>& theme,
    const ArchiveOwner& owner)
{
    archive.addFolder(folder, folderMode, owner);
    // Takes the list's order as it is: parents have to come before their children, as
    // ThemeFiles::read sorts them.
    for (const auto& file : theme) {
        auto path = fmt::format("{}/{}", folder, file.path);
        if (file.folder)
            archive.addFolder(path, folderMode, owner);
        else if (file.isLink())
            archive.addLink(path, file.link, owner);
        else
            archive.addFile(path, file.bytes, fileMode, owner);
    }
}

std::string ThemePackage::packageNameFor(std::string_view themeName)
{
    if (themeName == ThemeLocations::defaultThemeName)
        return std::string(packageName);
    std::string slug;
    bool gap = false;
    for (char c : themeName) {
        // Only ASCII letters are lowered, whatever the locale; the bytes of other letters count as
        // a gap.
        char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) {
            // A dash is written only when a kept character follows a gap, so " Blue 2!" gives
            // "blue-2": the first gap meets an empty slug and the last has nothing after it.
            if (gap && !slug.empty())
                slug += '-';
            slug += lower;
            gap = false;
        } else {
            gap = true;
        }
    }
    if (slug.empty()) {
        // The bytes are taken as unsigned so that each gives two digits: "é" in UTF-8 gives
        // "c3a9".
        for (unsigned char c : themeName)
            slug += fmt::format("{:02x}", c);
    }
    return fmt::format("{}.{}", packageName, slug);
}

std::uintmax_t ThemePackage::installedKiB(const std::vector<ThemeFile>& theme)
{
    // The theme folder itself, then its entries.
    std::uintmax_t kib = 1;
    // Adding 1023 before the division rounds up: 1 byte and 1024 bytes count 1, 1025 bytes count
    // 2. An empty file or a link has no bytes and counts 0.
    for (const auto& file : theme)
        kib += file.folder ? 1 : (file.bytes.size() + 1023) / 1024;
    return kib;
}

std::string ThemePackage::controlFile(const Identity& identity, std::string_view version, std::uintmax_t installedKiB)
{
    // The last line starts with a space because the control format reads such a line as a
    // continuation of Description.
    return fmt::format("Package: {}\n"
                       "Name: {}\n"
                       "Version: {}\n"
                       "Architecture: {}\n"
                       "Section: Themes\n"
                       "Priority: optional\n"
                       "Installed-Size: {}\n"
                       "Maintainer: {}\n"
                       "Author: {}\n"
                       "Description: biteSMS theme \"{}\", made with Tintwright\n"
                       " Install it, then choose the theme \"{}\" in biteSMS's settings.\n",
        packageNameFor(identity.themeName), identity.themeName, version, architecture, installedKiB, identity.maintainer,
        identity.maintainer, identity.themeName, identity.themeName);
}

core::Result<std::string> ThemePackage::deb(const std::vector<ThemeFile>& theme, const Identity& identity,
    std::string_view version)
{
    const ArchiveOwner root;
    const ArchiveOwner mobile { mobileId, mobileId, "mobile" };

    ArchiveWriter controlArchive(ArchiveWriter::Format::TarGzip);
    controlArchive.addFolder("./", folderMode, root);
    controlArchive.addFile("./control", controlFile(identity, version, installedKiB(theme)), fileMode, root);
    auto control = TRY(controlArchive.finish());

    ArchiveWriter dataArchive(ArchiveWriter::Format::TarGzip);
    dataArchive.addFolder("./", folderMode, root);
    // Down to where biteSMS looks: the first folder ("var") stays root's, mobile owns the folders below it.
    std::string folder = ".";
    bool first = true;
    // relative_path drops a leading slash, which would otherwise be a part of its own and use up
    // the turn of the first folder, the one that stays root's.
    for (const auto& part : std::filesystem::path(ThemeLocations::themesFolderOnPhone).relative_path()) {
        folder = fmt::format("{}/{}", folder, part.string());
        dataArchive.addFolder(folder, folderMode, first ? root : mobile);
        first = false;
    }
    addTheme(dataArchive, fmt::format("{}/{}", folder, identity.themeName), theme, mobile);
    auto data = TRY(dataArchive.finish());

    // dpkg expects these three members in this order.
    ArchiveWriter package(ArchiveWriter::Format::Ar);
    package.addFile("debian-binary", "2.0\n", fileMode);
    package.addFile("control.tar.gz", control, fileMode);
    package.addFile("data.tar.gz", data, fileMode);
    return package.finish();
}

core::Result<std::string> ThemePackage::zip(const std::vector<ThemeFile>& theme, std::string_view themeName)
{
    ArchiveWriter archive(ArchiveWriter::Format::Zip);
    addTheme(archive, themeName, theme, {});
    return archive.finish();
}

}
