#pragma once

#include "tests/support/FileBytes.h"

#include <filesystem>
#include <map>
#include <string>

namespace testsupport {

// Everything under a folder, by path relative to it: a file's bytes, "<folder>" for a folder and "<link> "
// and its target for a symbolic link (never followed). Two folders with equal contents hold the same
// entries with the same bytes; a missing folder has no contents.
inline std::map<std::string, std::string> folderContents(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> contents;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return contents;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        auto relative = it->path().lexically_relative(folder).generic_string();
        if (it->is_symlink())
            contents[relative] = "<link> " + std::filesystem::read_symlink(it->path()).string();
        else if (it->is_directory())
            contents[relative] = "<folder>";
        else
            contents[relative] = readBytes(it->path());
    }
    return contents;
}

// Writes each entry of `contents` (as folderContents gives them) under the folder.
inline void writeFolder(const std::filesystem::path& folder, const std::map<std::string, std::string>& contents)
{
    std::filesystem::create_directories(folder);
    for (const auto& [path, bytes] : contents) {
        if (bytes == "<folder>") {
            std::filesystem::create_directories(folder / path);
        } else if (bytes.starts_with("<link> ")) {
            std::filesystem::create_directories((folder / path).parent_path());
            std::filesystem::create_symlink(bytes.substr(7), folder / path);
        } else {
            writeBytes(folder / path, bytes);
        }
    }
}

}
