#pragma once
// Benchmarks that are measured against a floor in the same run: after all
// entries ran, the table at the end prints each entry's time over its floor's.
#include <string>
#include <vector>

namespace bench {

struct Ratio {
    std::string entry, floor, goal;  // goal: what the ratio should stay under, for the reader
};

// Every pair registered (at static initialisation).
std::vector<Ratio>& ratios();

struct RatioRegistration {
    RatioRegistration(std::string entry, std::string floor, std::string goal) {
        ratios().push_back({std::move(entry), std::move(floor), std::move(goal)});
    }
};

}  // namespace bench

#define BENCH_CAT2(a, b) a##b
#define BENCH_CAT(a, b) BENCH_CAT2(a, b)
// BENCH_RATIO("BM_FullRedraw/home", "BM_NaiveFloor", "0.5");
#define BENCH_RATIO(entry, floor, goal) \
    static ::bench::RatioRegistration BENCH_CAT(ratio_, __LINE__)(entry, floor, goal)
