#pragma once

#include <benchmark/benchmark.h>

// Runs the benchmarks the command line selects, reporting to the reporter;
// false when the command line holds arguments the library does not know.
inline bool RunBenchmarks(int argc, char **argv, benchmark::BenchmarkReporter &reporter)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}
