/*
 * Works out where device files, settings and resources lie, and turns every configured or derived
 * base folder into an absolute, normalised path. The device root and resource folder live in one
 * shared record, filled by configure or by the first call that needs them. Device paths are then
 * joined below that root.
 */
#include "platform/core/Paths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace core {

namespace fs = std::filesystem;

namespace {

struct Configured {
    std::optional<fs::path> deviceRoot;
    std::optional<fs::path> resourceFolder;
};

Configured& configured()
{
    static Configured paths;
    return paths;
}

// Relative options are taken from the current folder, so every path the program logs is absolute.
fs::path absolutePath(const fs::path& path)
{
    std::error_code error;
    fs::path result = fs::absolute(path, error);
    if (error)
        return path;
    // Purely textual, so the folder need not exist yet and symbolic links stay unresolved.
    result = result.lexically_normal();
    // "/x/." normalises to "/x/"; the root is logged and joined without the trailing separator.
    if (!result.has_filename() && result.has_relative_path())
        result = result.parent_path();
    return result;
}

// A variable set to the empty string counts as unset, so the caller's fallback applies.
std::optional<fs::path> environmentPath(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return fs::path(value);
}

// HOME wins over the user database, so a changed HOME moves the default folders too.
fs::path homeFolder()
{
    if (auto home = environmentPath("HOME"))
        return *home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

}

fs::path Paths::defaultDeviceRoot(const std::optional<fs::path>& option)
{
    if (option)
        return absolutePath(*option);
    if (auto root = environmentPath("TINTWRIGHT_DEVICE_ROOT"))
        return absolutePath(*root);
    fs::path dataHome = environmentPath("XDG_DATA_HOME").value_or(homeFolder() / ".local/share");
    return absolutePath(dataHome / "tintwright/device");
}

fs::path Paths::configFolder()
{
    fs::path configHome = environmentPath("XDG_CONFIG_HOME").value_or(homeFolder() / ".config");
    return absolutePath(configHome / "tintwright");
}

fs::path Paths::besideExecutable(const fs::path& relative)
{
    std::error_code error;
    fs::path executableFolder = fs::read_symlink("/proc/self/exe", error).parent_path();
    if (error)
        return absolutePath(relative);
    return absolutePath(executableFolder / relative);
}

// No lock guards the record, and deviceRoot() and resourceFolder() return references into it, so
// call this before other threads ask for paths.
void Paths::configure(fs::path deviceRoot, fs::path resourceFolder)
{
    configured().deviceRoot = absolutePath(deviceRoot);
    configured().resourceFolder = absolutePath(resourceFolder);
}

const fs::path& Paths::deviceRoot()
{
    auto& paths = configured();
    if (!paths.deviceRoot)
        paths.deviceRoot = defaultDeviceRoot(std::nullopt);
    return *paths.deviceRoot;
}

const fs::path& Paths::resourceFolder()
{
    auto& paths = configured();
    if (!paths.resourceFolder)
        paths.resourceFolder = absolutePath(".");
    return *paths.resourceFolder;
}

fs::path Paths::documentsFolder()
{
    return devicePath("/var/mobile/Documents");
}

// Joining an absolute path would discard the root, hence relative_path(): with root "/data",
// "/var/mobile/Library" becomes "/data/var/mobile/Library".
fs::path Paths::devicePath(const fs::path& absoluteDevicePath)
{
    return deviceRoot() / absoluteDevicePath.relative_path();
}

}
