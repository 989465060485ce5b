// Start-up in a window: from starting the program to the first real picture
// of the game (the maker's logo, not the empty stage the window shows while
// the game loads), against an SDL window that opens the same way and shows a
// blank frame, measured in the same run. Each is ended the moment that frame
// is shown (bench_first_frame_exit is loaded into it), so nothing of its own
// ending is counted. Goal: the game within 1.5 times the window. Needs a
// display (Xvfb will do); without one both entries are skipped.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratios.h"

namespace {

// Seconds from fork to the child's exit at its first frame; negative when it
// did not get there.
double firstFrameSeconds(const std::vector<std::string>& args, std::string& why,
                         bool picture = false) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child < 0) {
        why = std::string("fork: ") + std::strerror(errno);
        return -1;
    }
    if (child == 0) {
        setenv("LD_PRELOAD", BENCH_FIRST_FRAME_EXIT, 1);
        if (picture) setenv("BENCH_EXIT_AT", "picture", 1);
        alarm(30);  // a program that never shows a frame is ended
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = args[0] + " did not show a frame (status " + std::to_string(status) + ")";
        return -1;
    }
    return seconds;
}

// Times args; with `yardstick`, that too after each run, and the median of
// the pairs' ratios becomes a counter (pairs keep the ratio fair when the
// machine's speed drifts).
void timeFirstFrame(benchmark::State& state, const std::vector<std::string>& args,
                    const std::vector<std::string>& yardstick = {}, bool picture = false) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    std::string why;
    if (firstFrameSeconds(args, why, picture) < 0) {  // the first start also writes the save files
        state.SkipWithError(why.c_str());
        return;
    }
    std::vector<double> ratios;
    for (auto _ : state) {
        double s = firstFrameSeconds(args, why, picture);
        if (s < 0) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(s);
        if (!yardstick.empty()) {
            state.PauseTiming();
            double y = firstFrameSeconds(yardstick, why);
            state.ResumeTiming();
            if (y > 0) ratios.push_back(s / y);
        }
    }
    if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        state.counters["vs_window"] = ratios[ratios.size() / 2];
    }
}

void BM_StartToLogo(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "bv_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return state.SkipWithError("no temporary directory");
    timeFirstFrame(state, {BRISVANE_GAME, "--storage", pattern}, {BENCH_EMPTY_WINDOW}, true);
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_StartToLogo)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_EmptyWindowFirstFrame(benchmark::State& state) {
    timeFirstFrame(state, {BENCH_EMPTY_WINDOW});
}
BENCHMARK(BM_EmptyWindowFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

BENCH_RATIO("BM_StartToLogo/iterations:10/manual_time",
            "BM_EmptyWindowFirstFrame/iterations:10/manual_time", "1.5");

}  // namespace
