/*
 * Prints each batch of runs, then files one time per benchmark in a map under its function name
 * and arguments, where a later run replaces an earlier one.
 */
#include "bench/ComparisonReporter.h"

#include <unistd.h>

namespace bench {

ComparisonReporter::ComparisonReporter()
    : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
{
}

void ComparisonReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median)
            continue;
        // The adjusted time is in the run's own unit, so 250 us becomes 250 / 1e6 * 1e3 = 0.25 ms.
        double milliseconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        m_milliseconds[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] = milliseconds;
    }
}

}
