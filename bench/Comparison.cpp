/*
 * Prints benchmark times as aligned text tables. Each table looks its times up by benchmark name,
 * formats all cells, then measures column widths and writes the lines. The tables live in one
 * shared list, so they can be registered anywhere and printed after the run.
 */
#include "bench/Comparison.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

namespace bench {

namespace {

std::optional<double> measured(const std::map<std::string, double>& milliseconds, const std::string& name)
{
    auto found = milliseconds.find(name);
    if (found == milliseconds.end())
        return std::nullopt;
    return found->second;
}

std::string figure(double milliseconds)
{
    return milliseconds < 1 ? fmt::format("{:.3f} ms", milliseconds) : fmt::format("{:.2f} ms", milliseconds);
}

}

void Comparison::print(const std::map<std::string, double>& milliseconds, std::ostream& out) const
{
    bool anyMeasured = std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
        return std::any_of(row.benchmarks.begin(), row.benchmarks.end(),
            [&](const std::string& name) { return measured(milliseconds, name).has_value(); });
    });
    // With none of its benchmarks run, for instance under a filter, the table is left out, title
    // included.
    if (!anyMeasured)
        return;

    std::vector<std::vector<std::string>> cells;
    for (const Row& row : rows) {
        std::vector<std::string> line { row.label };
        for (size_t column = 0; column < columns.size(); ++column) {
            // A row may name fewer benchmarks than there are columns; those cells, like unmeasured
            // ones, show "-".
            auto time = column < row.benchmarks.size() ? measured(milliseconds, row.benchmarks[column]) : std::nullopt;
            if (!time) {
                line.push_back("-");
                continue;
            }
            std::string cell = figure(*time);
            // The first row is the baseline and gets no ratio. It is recognised by address, so the
            // loop must take rows by reference; a copy would never match. With a baseline of 2 ms
            // and a budget of 16 ms, 3 ms prints as "3.00 ms  x1.5  (19% of budget)".
            auto first = &row == &rows.front() ? std::nullopt : measured(milliseconds, rows.front().benchmarks[column]);
            if (first && *first > 0)
                cell += fmt::format("  x{:.3g}", *time / *first);
            if (budgetMilliseconds)
                cell += fmt::format("  ({:.0f}% of budget)", 100 * *time / *budgetMilliseconds);
            line.push_back(std::move(cell));
        }
        cells.push_back(std::move(line));
    }
    if (budgetMilliseconds) {
        std::vector<std::string> line { budgetLabel };
        // The label is already there, so resizing fills the remaining cells, one per column, with
        // the same budget figure.
        line.resize(columns.size() + 1, figure(*budgetMilliseconds));
        cells.push_back(std::move(line));
    }

    std::vector<std::string> header { "" };
    header.insert(header.end(), columns.begin(), columns.end());
    // Each line holds one cell per column plus the label, the same count as the header, so
    // indexing widths by cell stays in range.
    std::vector<size_t> widths(header.size(), 0);
    auto widen = [&](const std::vector<std::string>& line) {
        for (size_t i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], line[i].size());
    };
    widen(header);
    for (const auto& line : cells)
        widen(line);

    auto printLine = [&](const std::vector<std::string>& line) {
        std::string text;
        // The inner braces take the width from the next argument: a column whose widest cell has 8
        // characters is padded to 11.
        for (size_t i = 0; i < line.size(); ++i)
            text += fmt::format("{:<{}}", line[i], widths[i] + 3);
        // Drops the last column's padding. For a line of spaces alone the search gives npos, and
        // adding 1 wraps to 0, so all of it is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        out << "  " << text << '\n';
    };
    out << '\n' << title << '\n';
    printLine(header);
    for (const auto& line : cells)
        printLine(line);
}

std::vector<Comparison>& Comparison::all()
{
    // Created on first call, so initialisers of static objects in other source files can add
    // tables whatever order they run in.
    static std::vector<Comparison> comparisons;
    return comparisons;
}

}
