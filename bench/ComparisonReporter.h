#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console's usual report, while it keeps each benchmark's real time per iteration for the
// comparison tables (with repetitions, the median). Colours only when standard output is a terminal.
class ComparisonReporter final : public benchmark::ConsoleReporter {
public:
    ComparisonReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    // Milliseconds by benchmark name, for the benchmarks that ran without error.
    const std::map<std::string, double>& milliseconds() const { return m_milliseconds; }

private:
    std::map<std::string, double> m_milliseconds;
};

}
