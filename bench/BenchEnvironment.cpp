/*
 * Sets up a throwaway device root and points the process-wide paths, image settings and main
 * screen at it. Both constructors create the temporary folder first and finish in configure().
 * Since those settings are shared by the process, the environment constructed last is in effect.
 */
#include "bench/BenchEnvironment.h"

#include "model/ElementCatalogue.h"
#include "model/ThemeModel.h"

#include "platform/core/Paths.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace bench {

namespace fs = std::filesystem;

namespace {

fs::path makeTemporaryFolder()
{
    // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds the
    // real path.
    std::string pattern = (fs::temp_directory_path() / "tintwright-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

}

fs::path BenchEnvironment::shippedResources()
{
    return fs::path(TW_SOURCE_DIR) / "resources";
}

// m_folder is declared first, so it is ready when the other paths derive from it.
BenchEnvironment::BenchEnvironment()
    : m_folder(makeTemporaryFolder())
    , m_deviceRoot(m_folder / "device")
    , m_resourceFolder(shippedResources())
{
    configure();
}

BenchEnvironment::BenchEnvironment(const std::string& catalogueText)
    : m_folder(makeTemporaryFolder())
    , m_deviceRoot(m_folder / "device")
    , m_resourceFolder(m_folder / "resources")
{
    fs::create_directories(m_resourceFolder);
    for (const auto& entry : fs::directory_iterator(shippedResources())) {
        if (entry.path().extension() == ".png")
            fs::copy_file(entry.path(), m_resourceFolder / entry.path().filename());
    }
    // The temporary stream closes at the end of this statement, leaving the catalogue flushed
    // before configure() runs.
    std::ofstream(m_resourceFolder / "initialDatasource.txt") << catalogueText;
    configure();
}

BenchEnvironment::~BenchEnvironment()
{
    // With an error code, a failed removal is ignored instead of throwing from the destructor.
    std::error_code error;
    fs::remove_all(m_folder, error);
}

void BenchEnvironment::configure()
{
    fs::create_directories(m_deviceRoot);
    core::Paths::configure(m_deviceRoot, m_resourceFolder);
    ui::Image::setResourceFolder(m_resourceFolder);
    ui::Image::setScreenScale(2);
    // 320 x 568 points at scale 2 make 640 x 1136 pixels.
    ui::Screen::mainScreen().configure(ui::Size { 320, 568 }, 2);
}

tintwright::ThemeElementList BenchEnvironment::catalogue(const std::filesystem::path& file)
{
    auto records = tintwright::ElementCatalogue::readFile(file);
    if (!records.ok())
        throw std::runtime_error(records.failure().message());
    return std::move(*records);
}

tintwright::ThemeElementList BenchEnvironment::defaultCatalogue()
{
    return catalogue(tintwright::ThemeModel::defaultCataloguePath());
}

}
