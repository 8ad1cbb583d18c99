// The table view's frame time (lay out, then draw what changed in the window's kept picture, at scale 2)
// with 20 rows and with 10,000, at rest and while scrolling: drawing and scrolling cost what is visible,
// so both sizes should cost the same.

#include "bench/BenchEnvironment.h"
#include "bench/Comparison.h"
#include "bench/WindowFrames.h"
#include "platform/hosts/HeadlessHost.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <string>

namespace {

// A white window whose root controller's view holds a full-window table.
class TableScreen final : public ui::ApplicationDelegate {
public:
    // Leaves the root view empty: the benchmark adds the table after launch, when it can reach the
    // view through the controller.
    bool didFinishLaunchingWithOptions(ui::Application&) override
    {
        window = std::make_shared<ui::Window>(ui::Screen::mainScreen().bounds());
        window->setBackgroundColor(ui::Color::whiteColor());
        controller = std::make_shared<ui::ViewController>();
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        return true;
    }

    // Shared with the benchmark, which adds the table through the controller and drops both
    // references before the host goes.
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> controller;
};

// Subtitle cells with a title and a line under it, in titled sections of twenty rows.
class NumberedRows final : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // Section counts, row counts and row numbers all derive from this value, so they stay in step
    // when it changes.
    static constexpr int rowsPerSection = 20;

    explicit NumberedRows(int rows) : m_rows(rows) { }

    // Rounds up so that a part-filled last section still counts: 45 rows give 64 / 20 = 3
    // sections, 20 rows give 1, and no rows give none.
    int numberOfSectionsInTableView(ui::TableView&) override { return (m_rows + rowsPerSection - 1) / rowsPerSection; }
    std::string titleForHeaderInSection(ui::TableView&, int section) override { return fmt::format("Section {}", section); }
    int numberOfRowsInSection(ui::TableView&, int section) override
    {
        // Full sections are capped at twenty and the last takes what is left: with 45 rows,
        // section 2 has min(20, 45 - 40) = 5.
        return std::min(rowsPerSection, m_rows - section * rowsPerSection);
    }
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override
    {
        // A reused cell may still hold another row's text, so both labels are set below whether
        // the cell is new or not. The identifier must match the one given to new cells, or none
        // would be found for reuse.
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        if (!cell)
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "Row");
        // Turns the section and row back into one running number: section 3, row 7 is row 67.
        int number = indexPath.section * rowsPerSection + indexPath.row;
        cell->textLabel()->setText(fmt::format("Row {}", number));
        cell->detailTextLabel()->setText(fmt::format("The line under row {}", number));
        return cell;
    }

private:
    int m_rows;
};

enum class Motion { AtRest, Scrolling };

void TableFrame(benchmark::State& state, int rows, Motion motion)
{
    bench::BenchEnvironment environment;
    // Declared outside the block below because the table is given plain pointers to it; it has to
    // outlive the host and the table, which go at the block's end.
    NumberedRows source(rows);
    auto screen = std::make_shared<TableScreen>();
    {
        // The inner block destroys the host while the screen, the row source and the environment
        // still exist.
        ui::HeadlessHost host(screen);
        host.launch();
        auto table = std::make_shared<ui::TableView>(screen->controller->view()->bounds());
        table->setDataSource(&source);
        table->setDelegate(&source);
        screen->controller->view()->addSubview(table);
        bench::WindowFrames frames(host);
        // One more frame after the one the WindowFrames constructor draws, so that work left over
        // from the first layout is not timed.
        frames.drawAtRest();

        for (auto _ : state) {
            if (motion == Motion::Scrolling)
                frames.drawScrolling(*table);
            else
                frames.drawAtRest();
        }
        // The screen outlives this block, so its own references to the window and controller are
        // let go here, while the host is still there.
        screen->window.reset();
        screen->controller.reset();
    }
}

// Each name must equal the function name, a slash and the case name registered below; one that
// matches no benchmark shows as "-". The budget comes to about 16.67 ms.
const bench::Comparison::Registration comparison({
    .title = "Table view: one frame (lay out + draw what changed of the 320 x 568-point window at scale 2)",
    .columns = { "at rest", "scrolling" },
    .rows = {
        { "20 rows", { "TableFrame/rows20_atRest", "TableFrame/rows20_scrolling" } },
        { "10,000 rows", { "TableFrame/rows10000_atRest", "TableFrame/rows10000_scrolling" } },
    },
    .budgetMilliseconds = 1000.0 / 60,
    .budgetLabel = "60 Hz frame",
});

}

BENCHMARK_CAPTURE(TableFrame, rows20_atRest, 20, Motion::AtRest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TableFrame, rows20_scrolling, 20, Motion::Scrolling)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TableFrame, rows10000_atRest, 10000, Motion::AtRest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TableFrame, rows10000_scrolling, 10000, Motion::Scrolling)->Unit(benchmark::kMillisecond);
