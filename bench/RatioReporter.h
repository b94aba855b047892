#pragma once

#include "bench/BenchmarkRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Prints the usual table and keeps each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // A benchmark's time against its baseline's, by their full names.
    struct Ratio {
        const char *label;
        std::string measured;
        std::string baseline;
    };

    // A bench program's main: runs the benchmarks the command line selects,
    // then prints the heading and each ratio. Returns the exit status.
    static int RunAndPrint(int argc, char **argv, const char *heading, std::initializer_list<Ratio> ratios)
    {
        RatioReporter reporter;
        if (!RunBenchmarks(argc, argv, reporter))
            return 1;
        std::printf("\n%s\n", heading);
        for (const Ratio &ratio : ratios)
            reporter.PrintRatio(ratio.label, ratio.measured, ratio.baseline);
        return 0;
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                m_seconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }

    void PrintRatio(const char *label, const std::string &measured, const std::string &baseline) const
    {
        const auto m = m_seconds.find(measured);
        const auto b = m_seconds.find(baseline);
        if (m != m_seconds.end() && b != m_seconds.end() && b->second > 0)
            std::printf("%-40s %6.2fx  (%s / %s)\n", label, m->second / b->second, measured.c_str(), baseline.c_str());
    }

private:
    std::map<std::string, double> m_seconds;
};
