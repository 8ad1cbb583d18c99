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

std::string ThemePackage::controlFile(std::string_view version)
{
    return fmt::format("Package: {}\n"
                       "Name: Tintwright\n"
                       "Version: {}\n"
                       "Architecture: {}\n"
                       "Section: Themes\n"
                       "Maintainer: Tintwright <tintwright@localhost>\n"
                       "Description: A biteSMS theme made with Tintwright\n"
                       " Install it, then choose the theme \"Tintwright\" in biteSMS's settings.\n",
        packageName, version, architecture);
}

DeliveryResult ThemePackage::deb(const std::vector<ThemeFile>& theme, std::string_view version, std::string& bytes)
{
    const ArchiveOwner root;
    const ArchiveOwner mobile { mobileId, mobileId, "mobile" };

    std::string control;
    ArchiveWriter controlArchive(ArchiveWriter::Format::TarGzip);
    controlArchive.addFolder("./", folderMode, root);
    controlArchive.addFile("./control", controlFile(version), fileMode, root);
    if (auto result = controlArchive.finish(control); !result)
        return result;

    std::string data;
    ArchiveWriter dataArchive(ArchiveWriter::Format::TarGzip);
    dataArchive.addFolder("./", folderMode, root);
    // Down to where biteSMS looks: the first folder ("var") stays root's, mobile owns the folders below it.
    std::string folder = ".";
    bool first = true;
    for (const auto& part : std::filesystem::path(ThemeLocations::themesFolderOnPhone).relative_path()) {
        folder = fmt::format("{}/{}", folder, part.string());
        dataArchive.addFolder(folder, folderMode, first ? root : mobile);
        first = false;
    }
    addTheme(dataArchive, fmt::format("{}/{}", folder, ThemeLocations::themeFolderName), theme, mobile);
    if (auto result = dataArchive.finish(data); !result)
        return result;

    ArchiveWriter package(ArchiveWriter::Format::Ar);
    package.addFile("debian-binary", "2.0\n", fileMode);
    package.addFile("control.tar.gz", control, fileMode);
    package.addFile("data.tar.gz", data, fileMode);
    return package.finish(bytes);
}

DeliveryResult ThemePackage::zip(const std::vector<ThemeFile>& theme, std::string& bytes)
{
    ArchiveWriter archive(ArchiveWriter::Format::Zip);
    addTheme(archive, ThemeLocations::themeFolderName, theme, {});
    return archive.finish(bytes);
}

}
