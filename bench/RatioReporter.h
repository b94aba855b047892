#pragma once

#include "bench/BenchmarkRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Prints the usual table and keeps each benchmark's time per iteration: the
// median of its repetitions when there are several (on a shared machine one
// repetition swings a lot), else its one run.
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
            if (run.error_occurred || run.iterations <= 0)
                continue;
            const std::string name = run.run_name.str();
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_medians[name] = seconds;
            else if (run.run_type == Run::RT_Iteration)
                m_seconds[name] = seconds;
        }
    }

    void PrintRatio(const char *label, const std::string &measured, const std::string &baseline) const
    {
        const double m = Seconds(measured);
        const double b = Seconds(baseline);
        if (m > 0 && b > 0)
            std::printf("%-40s %6.2fx  (%s / %s)\n", label, m / b, measured.c_str(), baseline.c_str());
    }

private:
    // 0 when the benchmark did not run.
    double Seconds(const std::string &name) const
    {
        const auto median = m_medians.find(name);
        if (median != m_medians.end())
            return median->second;
        const auto one = m_seconds.find(name);
        return one != m_seconds.end() ? one->second : 0;
    }

    std::map<std::string, double> m_seconds;
    std::map<std::string, double> m_medians;
};
