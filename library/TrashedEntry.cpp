#include "library/TrashedEntry.h"

#include "platform/core/Files.h"
#include "platform/core/Handle.h"

#include <fmt/format.h>
#include <gio/gio.h>
#include <unistd.h>

#include <set>
#include <vector>

namespace tintwright {

namespace fs = std::filesystem;

namespace {

using KeyFile = core::Handle<GKeyFile, g_key_file_free>;
using Text = core::Handle<gchar, g_free>;

// A trash folder that may hold the entry, and the folder its records' paths are relative to (empty: they
// are absolute).
struct TrashFolder {
    fs::path folder;
    fs::path top;
};

// The trashes GIO may choose for the path, where the freedesktop.org trash layout puts them: the user's
// own, and those at the top of each folder above it (the top of its mount is one of them).
std::vector<TrashFolder> trashFoldersFor(const fs::path& path)
{
    std::vector<TrashFolder> folders { { fs::path(g_get_user_data_dir()) / "Trash", {} } };
    auto uid = std::to_string(::getuid());
    for (fs::path top = path.parent_path();; top = top.parent_path()) {
        folders.push_back({ top / ".Trash" / uid, top });
        folders.push_back({ top / (".Trash-" + uid), top });
        if (top == top.parent_path())
            break;
    }
    return folders;
}

// The records (info/NAME.trashinfo) of the trash that name `path` as the entry's original place.
std::set<fs::path> recordsOf(const fs::path& path)
{
    std::set<fs::path> records;
    for (const auto& trash : trashFoldersFor(path)) {
        auto names = core::Files::listFolder(trash.folder / "info");
        if (!names.ok())
            continue;
        for (const auto& name : *names) {
            if (!name.ends_with(".trashinfo"))
                continue;
            fs::path record = trash.folder / "info" / name;
            KeyFile file(g_key_file_new());
            if (!g_key_file_load_from_file(file.get(), record.c_str(), G_KEY_FILE_NONE, nullptr))
                continue;
            Text escaped(g_key_file_get_string(file.get(), "Trash Info", "Path", nullptr));
            Text original(escaped ? g_uri_unescape_string(escaped.get(), nullptr) : nullptr);
            if (!original)
                continue;
            fs::path place(original.get());
            if (place.is_relative())
                place = trash.top / place;
            if (place.lexically_normal() == path)
                records.insert(record);
        }
    }
    return records;
}

}

core::Result<TrashedEntry> TrashedEntry::trash(const fs::path& path)
{
    fs::path original = fs::absolute(path).lexically_normal();
    auto before = recordsOf(original);

    core::Handle<GFile, g_object_unref> file(g_file_new_for_path(original.c_str()));
    GError* error = nullptr;
    if (!g_file_trash(file.get(), nullptr, &error)) {
        auto message = fmt::format("Could not move {} to the trash: {}", original.string(), error->message);
        g_error_free(error);
        return core::Failure(std::move(message), original);
    }

    TrashedEntry trashed;
    trashed.m_original = original;
    for (const auto& record : recordsOf(original)) {
        if (before.contains(record))
            continue;
        trashed.m_info = record;
        trashed.m_inTrash = record.parent_path().parent_path() / "files" / record.stem();
    }
    return trashed;
}

core::Result<void> TrashedEntry::restore() const
{
    if (m_inTrash.empty()) {
        return core::Failure(fmt::format("{} went to a trash this program cannot restore from; restore it "
                                         "from the desktop's trash",
                                 m_original.string()),
            m_original);
    }
    TRY(core::Files::createFolders(m_original.parent_path(), 0755).after("Could not create"));
    if (auto moved = core::Files::renameWithoutReplacing(m_inTrash, m_original); !moved.ok()) {
        if (moved.failure().code() == std::errc::file_exists)
            return moved.failure().withMessage(fmt::format("{} exists again; nothing restored", m_original.string()));
        return moved.failure().after("Could not restore");
    }
    // The entry is back whatever these two leave: a stale record, or a rename not yet flushed.
    (void)core::Files::removeRecursively(m_info);
    (void)core::Files::syncFolder(m_original.parent_path());
    return {};
}

}
