#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// A table of figures printed after the benchmarks ran, so that what a benchmark is compared with stands
// beside it: rows by columns, each cell the real time per iteration of one benchmark. Every row after
// the first also shows its ratio to the first row's cell of the same column; a budget, when given, is
// printed as a last row and each cell says what share of it the benchmark takes.
struct Comparison {
    struct Row {
        std::string label;
        // One benchmark name per column.
        std::vector<std::string> benchmarks;
    };

    std::string title;
    std::vector<std::string> columns;
    std::vector<Row> rows;
    std::optional<double> budgetMilliseconds {};
    std::string budgetLabel {};

    // Prints the table from the measured times (milliseconds by benchmark name). A benchmark that did
    // not run (filtered out, or failed) shows as "-"; a table with no measured cell prints nothing.
    void print(const std::map<std::string, double>& milliseconds, std::ostream& out) const;

    // The tables the benchmark files declare, in the order they were declared.
    static std::vector<Comparison>& all();

    // Declares a table from a namespace-scope object of a benchmark file, as BENCHMARK declares a
    // benchmark.
    struct Registration {
        explicit Registration(Comparison comparison) { all().push_back(std::move(comparison)); }
    };
};

}
