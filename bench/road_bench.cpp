// A player's road, frame by frame: each shipped level's script played from a
// first start (logo, boot chain, home, level select, the level's page and its
// load, every room and close-up, the level-complete screen) as the window
// plays it: the clock steps to whatever is due next, and every step is a frame
// that runs what fell due, draws what changed into a kept frame and copies
// the changed areas to a window surface. The work of each frame is timed
// against the budget of a 60 Hz display (16.7 ms); the counters say how many
// frames went over it and the worst, and which frames were the moments that
// cost most (the level's load, entering its first room, the other scene
// changes, the first play of each music track, the home screen's first frame).
// Each level is played three times and each frame counts with the median of
// its three times, so a stray stall of the machine is not taken for the game's.
// What the window does while it waits for the next thing due (making what
// comes next) is given the same time here, and is not a frame's work.
//
// BRISVANE_ROAD_LOG=FILE writes every frame over 4 ms with its moment;
// BRISVANE_ROAD_CHECK=1 compares every frame with a whole drawing (slow) and
// fails the level on a difference.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/core/host.h"
#include "app/core/preparation.h"
#include "app/core/runner.h"
#include "bench/road.h"
#include "render/render.h"
#include "room/room_runtime.h"
#include "runtime/sound.h"
#include "shell/shell_root.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The window's side of a frame: the changed areas of the kept frame copied
// to the window's surface (what SDL_BlitSurface does before the update).
class WindowSurface {
public:
    WindowSurface() : pixels_(size_t(bv::Renderer::kWidth) * bv::Renderer::kHeight * 4) {}
    void show(cairo_surface_t* frame, const std::vector<bv::PixelRect>& areas) {
        const unsigned char* src = cairo_image_surface_get_data(frame);
        int stride = cairo_image_surface_get_stride(frame);
        for (const bv::PixelRect& r : areas)
            for (int y = r.y; y < r.y + r.h; ++y)
                std::memcpy(pixels_.data() + size_t(y) * bv::Renderer::kWidth * 4 + size_t(r.x) * 4,
                            src + size_t(y) * stride + size_t(r.x) * 4, size_t(r.w) * 4);
    }

private:
    std::vector<unsigned char> pixels_;
};

// The game as the window runs it; the runner's every update ends a frame.
class RoadHost : public bv::RunnerHost {
public:
    explicit RoadHost(bv::Host& host) : host_(host), ahead_(host, window_) {}

    bv::Stage& stage() override { return host_.stage(); }
    bv::Clock& clock() override { return host_.clock(); }
    bool networkBusy() override { return host_.networkBusy(); }
    void pumpNetwork(int ms) override { host_.pumpNetwork(ms); }
    bv::Status screenshot(const std::string& path) override { return host_.screenshot(path); }
    void quit() override { host_.quit(); }

    void update() override {
        host_.update();
        auto drawing = Clock::now();
        const bv::Visual& root = *host_.stage().root();
        int64_t cover = window_.stats().coverPixels, held = window_.stats().heldBack;
        if (window_.pending(root))
            surface_.show(window_.frame(),
                          window_.update(root, frameBegan_ + bv::Preparation::kDrawShare));
        double drawn = msSince(drawing);
        double work = msSince(frameBegan_);
        if (check_ && window_.stats().heldBack == held) checkFrame(root);
        frames_.push_back({work, moment(), drawn, window_.stats().coverPixels - cover,
                           window_.stats().heldBack > held});
        prepare(work);
        frameBegan_ = Clock::now();
    }

    // Work outside the game's frames (the runner reading its script) is not counted.
    void beginFrame() { frameBegan_ = Clock::now(); }
    // The next frame is the program's first, its start included.
    void markStart() { start_ = true; }

    // A script's wait, stepped as the runner steps it, to each thing due;
    // each step knows how long the window would wait before the next.
    void wait(int64_t ms) {
        bv::Clock& clock = host_.clock();
        int64_t end = clock.now() + std::max<int64_t>(ms, 0);
        while (clock.now() < end) {
            int64_t step = end - clock.now();
            if (auto due = clock.untilNextDue()) step = std::min(step, std::max<int64_t>(*due, 1));
            gap_ = step;
            update();
            clock.advance(step);
        }
        gap_ = -1;
        update();
    }

    // Milliseconds spent making what comes next, between the frames.
    double preparedMs() const { return preparedMs_; }
    // Frames whose kept picture differed from a whole drawing (checked
    // with BRISVANE_ROAD_CHECK set).
    int64_t mismatches() const { return mismatches_; }

private:
    void checkFrame(const bv::Visual& root) {
        cairo_surface_t* a = window_.frame();
        cairo_surface_t* b = whole_.drawToSurface(root);
        int stride = cairo_image_surface_get_stride(a);
        int64_t n = 0;
        for (int y = 0; y < bv::Renderer::kHeight; ++y)
            n += std::memcmp(cairo_image_surface_get_data(a) + size_t(y) * stride,
                             cairo_image_surface_get_data(b) + size_t(y) * stride,
                             size_t(bv::Renderer::kWidth) * 4) != 0;
        if (n) {
            ++mismatches_;
            if (mismatches_ <= 5) {
                std::string f = "/tmp/road-mismatch-" + std::to_string(mismatches_);
                cairo_surface_write_to_png(a, (f + "-kept.png").c_str());
                cairo_surface_write_to_png(b, (f + "-whole.png").c_str());
                std::fprintf(stderr, "frame %zu: %lld rows differ (%s)\n", frames_.size(),
                             (long long)n, f.c_str());
            }
        }
    }

    // What the window does while it waits for the next thing due: it makes
    // what comes next, in pieces, until a millisecond before that is due.
    // Each moment of the game's clock gets that time once, whatever number
    // of frames are made at it.
    void prepare(double frameMs) {
        bv::Clock& clock = host_.clock();
        if (clock.now() == preparedAt_) return;
        preparedAt_ = clock.now();
        auto due = clock.untilNextDue();
        // Between a script's other lines: until the next thing due, or a
        // frame's time at the soonest for the next input.
        double gap = gap_ >= 0 ? double(gap_) : due ? double(*due) : 1000.0 / 30;
        double budget = gap - frameMs - 1;
        if (budget <= 0 || !ahead_.pending()) return;
        auto began = Clock::now();
        auto until = began + std::chrono::microseconds(int64_t(budget * 1000));
        while (ahead_.pending() && Clock::now() < until)
            ahead_.run(std::min(until, Clock::now() + bv::Preparation::kFrameShare));
        preparedMs_ += msSince(began);
    }

public:
    std::vector<RoadFrame> take() { return std::move(frames_); }

private:
    // What this frame was, when it was one of the moments the road lists.
    std::string moment() {
        std::string m;
        if (start_) {
            start_ = false;
            return "start";
        }
        auto add = [&m](const std::string& what) { m += (m.empty() ? "" : ", ") + what; };
        bv::ShellRoot* shell = host_.shell();
        if (!shell) return m;
        std::string label = shell->positionLabel();
        if (label != label_) {
            if (label == "title1" && !homeSeen_) add("home");
            homeSeen_ = homeSeen_ || label == "title1";
            label_ = label;
        }
        bv::RoomRuntime* room = host_.room();
        if (room != room_) {
            if (room) add("load");
            room_ = room;
            scene_.clear();
            entered_ = false;
        }
        if (room && room->scene() != scene_) {
            scene_ = room->scene();
            const bv::SceneDef* s = room->def().scene(scene_);
            bool playable =
                s && (s->kind == bv::SceneKind::Room || s->kind == bv::SceneKind::CloseUp ||
                      s->kind == bv::SceneKind::Inner);
            if (playable && !entered_) {
                add("room entry " + scene_);
                entered_ = true;
            } else {
                add("scene " + scene_);
            }
        }
        if (auto* rec = dynamic_cast<bv::RecordingSoundSystem*>(&host_.sound())) {
            for (const bv::SoundEvent& e : rec->log())
                if (e.type == bv::SoundEvent::Type::Play && e.loops < 0 && e.channel &&
                    played_.insert(e.name).second)
                    add("music " + e.name);
            rec->clearLog();
        }
        return m;
    }

    bv::Host& host_;
    double preparedMs_ = 0;
    int64_t preparedAt_ = -1, gap_ = -1;
    bv::Renderer window_, whole_;
    bool check_ = std::getenv("BRISVANE_ROAD_CHECK") != nullptr;
    int64_t mismatches_ = 0;
    bv::Preparation ahead_;
    WindowSurface surface_;
    Clock::time_point frameBegan_;
    std::vector<RoadFrame> frames_;
    std::string label_, scene_;
    bv::RoomRuntime* room_ = nullptr;
    bool entered_ = false, homeSeen_ = false, start_ = false;
    std::set<std::string> played_;
};

}  // namespace

std::vector<RoadFrame> playRoad(const std::string& script, std::string& why) {
    // The save files go to memory when it can hold them: a disk's flush is
    // the disk's time, not the game's (the writes themselves are counted).
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "bv_road_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        why = "no temporary directory";
        return {};
    }
    std::vector<RoadFrame> frames;
    {
        bv::HostOptions o;
        o.headless = true;
        o.storageDir = pattern + "/storage";
        bv::Host host(o);
        RoadHost road(host);
        road.beginFrame();
        if (bv::Status st = host.start(); !st) {
            why = st.error();
        } else {
            bv::ScriptRunner runner(road);
            host.addCommands(runner);
            std::istringstream in(script);
            std::string line;
            std::ostringstream out;
            road.markStart();
            road.update();  // the first picture
            while (why.empty() && std::getline(in, line)) {
                std::vector<std::string> w = bv::splitWords(line);
                // Screenshots and printouts are the test's, not the player's.
                if (w.empty() || w[0][0] == '#' || w[0] == "shot" || w[0] == "print") continue;
                road.beginFrame();
                if (w[0] == "wait" && w.size() == 2)
                    road.wait(std::stoll(w[1]));
                else if (runner.run(line + "\n", out).exitCode != 0)
                    why = line + ": " + out.str();
            }
        }
        frames = road.take();
        if (road.mismatches())
            why = std::to_string(road.mismatches()) + " frames differ from a whole drawing";
        if (!host.quitRequested()) host.quit();
    }
    std::filesystem::remove_all(pattern, ec);
    return frames;
}

namespace {

constexpr double kBudgetMs = 1000.0 / 60;

struct LevelRoad {
    int frames = 0, over = 0;
    int held = 0, longestHold = 0;  // frames that showed their change late, and in a row
    double worst = 0, start = 0;
    std::string worstAt;
    std::map<std::string, double> moments;  // kind of moment -> its worst frame
};
std::map<int, LevelRoad>& roads() {
    static std::map<int, LevelRoad> r;
    return r;
}

std::string kindOf(const std::string& moment) {
    std::string k = moment.substr(0, moment.find(' '));
    if (k == "room") return "room entry";
    return k;
}

std::string readScript(const std::string& name) {
    std::ifstream f(std::string(BRISVANE_SOURCE_ROOT) + "/scripts/" + name);
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
}

// Plays the script `runs` times; each frame at its median over the runs.
// Empty (and why) when a run failed or the runs differ in their frames.
std::vector<RoadFrame> medianRoad(benchmark::State& state, const std::string& script,
                                  std::string& why) {
    std::vector<std::vector<RoadFrame>> runs;
    for (auto _ : state) {
        auto frames = playRoad(script, why);
        if (!why.empty()) return {};
        double total = 0;
        for (const RoadFrame& fr : frames) total += fr.ms;
        state.SetIterationTime(total / 1000);
        runs.push_back(std::move(frames));
    }
    size_t n = runs.front().size();
    for (const auto& r : runs)
        if (r.size() != n) {
            why = "the runs differ in their frames";
            return {};
        }
    std::vector<RoadFrame> out = runs.front();
    for (size_t i = 0; i < n; ++i) {
        std::vector<double> t;
        for (const auto& r : runs) t.push_back(r[i].ms);
        std::sort(t.begin(), t.end());
        out[i].ms = t[t.size() / 2];
    }
    return out;
}

void BM_LevelRoad(benchmark::State& state, int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.script", level);
    std::string script = readScript(name);
    if (script.empty()) return state.SkipWithError("no script");
    std::string why;
    std::vector<RoadFrame> frames = medianRoad(state, script, why);
    if (!why.empty()) return state.SkipWithError(why.c_str());
    LevelRoad road;
    std::ofstream log;
    if (const char* p = std::getenv("BRISVANE_ROAD_LOG")) log.open(p, std::ios::app);
    int hold = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const RoadFrame& fr = frames[i];
        const std::string& m = fr.moment;
        if (m == "start") {
            // The program's start, to the first picture: BM_StartToLogo's.
            road.start = fr.ms;
            continue;
        }
        ++road.frames;
        if (fr.ms > kBudgetMs) ++road.over;
        if (fr.ms > road.worst)
            road.worst = fr.ms, road.worstAt = m.empty() ? "frame " + std::to_string(i) : m;
        hold = fr.held ? hold + 1 : 0;
        road.held += fr.held;
        road.longestHold = std::max(road.longestHold, hold);
        for (size_t at = 0; at < m.size();) {
            size_t end = m.find(", ", at);
            std::string one = m.substr(at, end == std::string::npos ? std::string::npos : end - at);
            double& w = road.moments[kindOf(one)];
            w = std::max(w, fr.ms);
            at = end == std::string::npos ? m.size() : end + 2;
        }
        if (log && fr.ms > 4)
            log << "level " << level << " frame " << i << " " << fr.ms << " ms (drawing "
                << fr.drawMs << ", cover px " << fr.coverPixels << (fr.held ? ", held back" : "")
                << ") " << m << "\n";
    }
    state.counters["frames"] = road.frames;
    state.counters["over_16.7ms"] = road.over;
    state.counters["worst_ms"] = road.worst;
    state.counters["held"] = road.held;
    for (const auto& [kind, ms] : road.moments) state.counters[kind + "_ms"] = ms;
    state.SetLabel("worst: " + road.worstAt);
    roads()[level] = road;
}

// The home screen's first frame: from a first start to the home screen
// (past the logo and the boot chain), the frame that first shows it.
void BM_HomeFirstFrame(benchmark::State& state) {
    std::string why;
    std::vector<RoadFrame> frames = medianRoad(state, "wait 8000\n", why);
    if (!why.empty()) return state.SkipWithError(why.c_str());
    for (const RoadFrame& fr : frames)
        if (fr.moment.find("home") != std::string::npos) {
            state.counters["frame_ms"] = fr.ms;
            return;
        }
    state.SkipWithError("the home screen did not show");
}
BENCHMARK(BM_HomeFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int registerRoads() {
    for (int level = 1; level <= 10; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "BM_LevelRoad/level%02d", level);
        benchmark::RegisterBenchmark(name, BM_LevelRoad, level)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}
const int registered = registerRoads();

}  // namespace

void printRoads() {
    if (roads().empty()) return;
    const char* kinds[] = {"home", "load", "room entry", "scene", "music"};
    std::printf("\n%-8s %7s %5s %9s", "road", "frames", "over", "worst ms");
    for (const char* k : kinds) std::printf(" %10s", k);
    std::printf(" %5s %7s %9s\n", "held", "longest", "start ms");
    for (const auto& [level, r] : roads()) {
        std::printf("level%02d  %7d %5d %9.2f", level, r.frames, r.over, r.worst);
        for (const char* k : kinds) {
            auto it = r.moments.find(k);
            if (it == r.moments.end())
                std::printf(" %10s", "-");
            else
                std::printf(" %10.2f", it->second);
        }
        std::printf(" %5d %7d %9.2f   worst: %s\n", r.held, r.longestHold, r.start,
                    r.worstAt.c_str());
    }
    std::printf(
        "(over: frames whose work took more than %.1f ms, goal 0; held: frames that "
        "left a change to a later frame, goal 0)\n",
        kBudgetMs);
}

}  // namespace bench
