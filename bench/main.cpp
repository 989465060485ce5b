// The benchmark program: Google Benchmark's console output, then the table of
// ratios against the floors measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/ratios.h"
#include "bench/road.h"
#include "bench/screens.h"

namespace bench {

// The list is built on the first call, so a registration running at static initialisation in
// another source file finds it ready whatever order the files start in.
std::vector<Ratio>& ratios() {
    static std::vector<Ratio> list;
    return list;
}

namespace {

// The console as usual, and each entry's time per iteration kept by name.
class Collecting : public benchmark::ConsoleReporter {
public:
    Collecting() : ConsoleReporter(OO_None) {}
    std::map<std::string, double> seconds;
    // The base class prints first. Repetitions arrive before their aggregates under the same run
    // name, so the median overwrites the single times.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            std::string name = r.run_name.str();
            // Dividing by the unit's multiplier brings entries shown in different units to
            // seconds: 2 ms becomes 2 / 1000 = 0.002.
            double t = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            seconds[name] = t;
        }
    }
};

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::Collecting reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::Screen::release();
    bench::printRoads();
    bool header = false;
    for (const bench::Ratio& r : bench::ratios()) {
        auto e = reporter.seconds.find(r.entry), f = reporter.seconds.find(r.floor);
        // A pair is left out when a filter or an error kept either side from being timed; a zero
        // floor would divide by zero.
        if (e == reporter.seconds.end() || f == reporter.seconds.end() || f->second <= 0) continue;
        if (!header) {
            std::printf("\n%-44s %-34s %9s  %s\n", "entry", "against", "ratio", "goal");
            header = true;
        }
        // The goal is only printed: 3 ms against 6 ms shows 0.500, and missing it leaves the exit
        // status at 0.
        std::string goal = r.goal.empty() ? "" : "at most " + r.goal;
        std::printf("%-44s %-34s %9.3f  %s\n", r.entry.c_str(), r.floor.c_str(),
                    e->second / f->second, goal.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
