// The benchmarks' entry point: Google Benchmark's usual run and report, then the comparison tables that
// set each figure beside what it is compared with.

#include "bench/Comparison.h"
#include "bench/ComparisonReporter.h"

#include <benchmark/benchmark.h>

#include <iostream>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    bench::ComparisonReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const auto& comparison : bench::Comparison::all())
        comparison.print(reporter.milliseconds(), std::cout);
    return 0;
}
