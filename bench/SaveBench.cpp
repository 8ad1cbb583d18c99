// One whole save (property list, both images, writes and swap) and each of its stages on its own, with
// the shipped catalogue, at scale 2, in a temporary device root.

#include "model/ElementCatalogue.h"
#include "model/ThemePropertyList.h"
#include "platform/core/Paths.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Image.h"
#include "writer/PreparedTheme.h"
#include "writer/ThemeFolderWriter.h"
#include "writer/ThemeImages.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using namespace tintwright;

// A fresh device root for one benchmark, removed when it ends.
class BenchDeviceRoot {
public:
    BenchDeviceRoot()
    {
        std::string pattern = (fs::temp_directory_path() / "tintwright-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_root = pattern;
        core::Paths::configure(m_root, fs::path(TW_SOURCE_DIR) / "resources");
        ui::Image::setScreenScale(2);
    }
    ~BenchDeviceRoot() { fs::remove_all(m_root); }

private:
    fs::path m_root;
};

ThemeElementList shippedRecords()
{
    return ElementCatalogue::readFile(fs::path(TW_SOURCE_DIR) / "resources/initialDatasource.txt");
}

PreparedTheme prepare(const ThemeElementList& records)
{
    return PreparedTheme::prepare(ThemePropertyList::fixedEntries(), records, ThemeLocations::current());
}

void WholeSave(benchmark::State& state)
{
    BenchDeviceRoot root;
    auto records = shippedRecords();
    for (auto _ : state) {
        SaveOutcome outcome = ThemeFolderWriter::write(prepare(records));
        if (!outcome.succeeded())
            state.SkipWithError(outcome.alertMessage().c_str());
    }
}

void PropertyListBuild(benchmark::State& state)
{
    auto records = shippedRecords();
    core::Value predefinedDict = ThemePropertyList::fixedEntries();
    for (auto _ : state) {
        auto xml = core::PropertyList::toXml(ThemePropertyList::build(predefinedDict, records));
        benchmark::DoNotOptimize(xml);
    }
}

void ListBackgroundEncode(benchmark::State& state)
{
    ui::Image::setScreenScale(2);
    core::Value propertyList = ThemePropertyList::build(ThemePropertyList::fixedEntries(), shippedRecords());
    for (auto _ : state) {
        auto bytes = ThemeImages::encode(propertyList, ThemeImages::listBackgroundKey, ThemeImages::listBackgroundSize);
        benchmark::DoNotOptimize(bytes);
    }
}

void UnreadIndicatorEncode(benchmark::State& state)
{
    ui::Image::setScreenScale(2);
    core::Value propertyList = ThemePropertyList::build(ThemePropertyList::fixedEntries(), shippedRecords());
    for (auto _ : state) {
        auto bytes = ThemeImages::encode(propertyList, ThemeImages::unreadIndicatorKey, ThemeImages::unreadIndicatorSize);
        benchmark::DoNotOptimize(bytes);
    }
}

// The second step alone: staging folder, flushed writes, the swap, the saved copy and the old folder's removal.
void WritesAndSwap(benchmark::State& state)
{
    BenchDeviceRoot root;
    PreparedTheme theme = prepare(shippedRecords());
    for (auto _ : state) {
        SaveOutcome outcome = ThemeFolderWriter::write(theme);
        if (!outcome.succeeded())
            state.SkipWithError(outcome.alertMessage().c_str());
    }
}

}

BENCHMARK(WholeSave)->Unit(benchmark::kMillisecond);
BENCHMARK(PropertyListBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListBackgroundEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(UnreadIndicatorEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(WritesAndSwap)->Unit(benchmark::kMillisecond);
