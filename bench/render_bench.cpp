// Drawing frames. A room of about 150 shapes (rects, rounded rects, ellipses,
// paths, a few gradients) and 20 texts in several scripts, some of it faded
// and rotated, drawn whole: goal under 6 ms a frame.
//
// The window's kept frame on the game's own screens, each against the floors
// measured in the same run: a blank frame (the background alone) and the
// naive floor (150 gradient shapes and 20 texts drawn whole, as a window that
// draws everything every frame would). A full redraw of a screen should cost
// at most half the naive floor; one button changing at most a tenth of a full
// redraw; a still screen should draw nothing at all.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cstdlib>

#include "bench/ratios.h"
#include "bench/screens.h"
#include "render/render.h"
#include "runtime/text.h"

namespace {

using bv::Color;
using bv::Paint;
using bv::Shape;
using bv::Visual;
using bv::VisualPtr;

Color hex(const char* h) {
    Color c;
    bv::Color::parse(h, c);
    return c;
}

Shape filled(Shape::Kind kind, bv::Rect box, const char* fill, const char* stroke = nullptr,
             double sw = 0) {
    Shape s;
    s.kind = kind;
    s.box = box;
    s.fill.kind = Paint::Kind::Solid;
    s.fill.color = hex(fill);
    if (stroke) s.stroke = hex(stroke), s.strokeWidth = sw;
    return s;
}

Shape gradient(bv::Rect box, const char* a, const char* b, double radius) {
    Shape s = filled(radius > 0 ? Shape::Kind::RoundRect : Shape::Kind::Rect, box, a);
    s.radius = radius;
    s.fill.kind = Paint::Kind::Linear;
    s.fill.from = {box.x, box.y};
    s.fill.to = {box.x, box.bottom()};
    s.fill.stops = {{0, hex(a)}, {1, hex(b)}};
    return s;
}

Shape pathShape(std::string d, const char* fill, const char* stroke) {
    Shape s = filled(Shape::Kind::Path, {}, fill, stroke, 2);
    s.path = std::move(d);
    return s;
}

VisualPtr node(std::vector<Shape> shapes, double x, double y) {
    VisualPtr v = Visual::make();
    v->setShapes(std::move(shapes));
    v->setPos(x, y);
    return v;
}

VisualPtr label(const std::string& text, double x, double y, double size, bool bold = false) {
    VisualPtr v = Visual::make();
    bv::TextField f;
    f.text = text;
    f.style.size = size;
    f.style.bold = bold;
    f.at = {x, y};
    v->setTextField(f);
    return v;
}

// Counts what the scene holds, to keep the benchmark honest about its size.
void count(const Visual& v, int& shapes, int& texts) {
    for (const Shape* s : v.drawnShapes()) (s->kind == Shape::Kind::Text ? texts : shapes)++;
    if (v.textField()) ++texts;
    for (const auto& c : v.children()) count(*c, shapes, texts);
}

VisualPtr roomScene() {
    using K = Shape::Kind;
    VisualPtr root = Visual::make("root");
    // Wall, floor and skirting: the gradients.
    root->addChild(node({gradient({0, 0, 1280, 520}, "#c9b79c", "#b3a084", 0),
                         gradient({0, 520, 1280, 200}, "#6b5844", "#564634", 0),
                         filled(K::Rect, {0, 510, 1280, 14}, "#5e3b26")},
                        0, 0));
    // Wall panels.
    for (int i = 0; i < 8; ++i)
        root->addChild(node({filled(K::RoundRect, {0, 0, 130, 300}, "#c4b195", "#a8967b", 2),
                             filled(K::RoundRect, {15, 15, 100, 120}, "#cdbb9f", "#a8967b", 2)},
                            40 + 155 * i, 120));
    // A bookcase with books.
    VisualPtr shelf = node({filled(K::Rect, {0, 0, 300, 380}, "#8a5a3b", "#5e3b26", 3)}, 80, 150);
    for (int row = 0; row < 4; ++row) {
        shelf->addChild(node({filled(K::Rect, {0, 0, 280, 8}, "#5e3b26")}, 10, 90.0 * row + 80));
        for (int b = 0; b < 7; ++b) {
            const char* colours[] = {"#3fb6a8", "#e4572e", "#f2c14e", "#6cc04a", "#3d4f63"};
            shelf->addChild(
                node({filled(K::Rect, {0, 0, 30, 60.0 + b % 3 * 6}, colours[b % 5], "#1d232b", 2)},
                     14 + 38.0 * b, 90.0 * row + 14 - b % 3 * 6));
        }
    }
    root->addChild(shelf);
    // A door with a brass knob, slightly open (rotated leaf).
    VisualPtr door =
        node({filled(K::RoundRect, {0, 0, 200, 360}, "#5e3b26", "#3b2416", 3)}, 520, 150);
    door->ownShapes()[0].radius = 8;
    door->addChild(node({filled(K::Ellipse, {160, 170, 24, 24}, "#c9a24a", "#8a6d2a", 2)}, 0, 0));
    for (int p = 0; p < 4; ++p)
        door->addChild(node({filled(K::RoundRect, {0, 0, 70, 140}, "#6e4630", "#3b2416", 2)},
                            20.0 + 90 * (p % 2), 30.0 + 170 * (p / 2)));
    root->addChild(door);
    // A table with a box, a lamp and loose objects.
    VisualPtr table = node({filled(K::Rect, {0, 0, 360, 24}, "#8a5a3b", "#5e3b26", 3),
                            filled(K::Rect, {20, 24, 20, 150}, "#5e3b26"),
                            filled(K::Rect, {320, 24, 20, 150}, "#5e3b26")},
                           820, 380);
    table->addChild(node({gradient({0, 0, 120, 80}, "#9aa4ad", "#6f7a84", 10)}, 30, -80));
    table->addChild(node({pathShape("M0 60 L30 0 L60 60 Z", "#f2c14e", "#8a6d2a"),
                          filled(K::Rect, {26, 60, 8, 40}, "#9aa4ad")},
                         200, -100));
    VisualPtr key = node(
        {filled(K::Ellipse, {0, 0, 24, 24}, "#f2c14e", "#8a6d2a", 2),
         filled(K::Rect, {22, 9, 40, 6}, "#f2c14e", "#8a6d2a", 2),
         filled(K::Rect, {50, 15, 6, 10}, "#f2c14e"), filled(K::Rect, {40, 15, 6, 8}, "#f2c14e")},
        280, -30);
    key->setRotation(-15);
    table->addChild(key);
    root->addChild(table);
    // Floor clutter: stars and stones (paths and ellipses).
    for (int i = 0; i < 12; ++i) {
        root->addChild(node({pathShape("M20 0 L26 14 L40 15 L29 24 L33 38 L20 30 L7 38 L11 24 "
                                       "L0 15 L14 14 Z",
                                       "#f2c14e", "#8a6d2a")},
                            60 + 95.0 * i, 600 + (i % 3) * 20));
        root->addChild(node({filled(K::Ellipse, {0, 0, 50, 26}, "#7d8590", "#5b626b", 2)},
                            90 + 95.0 * i, 660 - (i % 2) * 12));
    }
    // Curved shapes: a rug and a plant.
    root->addChild(
        node({pathShape("M0 40 C80 -10 260 -10 340 40 C260 90 80 90 0 40 Z", "#3d4f63", "#2f3e4e")},
             470, 560));
    for (int i = 0; i < 6; ++i)
        root->addChild(node({pathShape("M0 80 Q10 20 40 0 Q30 40 0 80 Z", "#6cc04a", "#3f7a2a")},
                            1160 + 6.0 * i, 420 - 8.0 * i));

    // A wall clock with twelve ticks and two hands (lines), and a framed picture.
    VisualPtr clock =
        node({filled(K::Ellipse, {-50, -50, 100, 100}, "#f5f3ee", "#5e3b26", 4)}, 1000, 190);
    for (int i = 0; i < 12; ++i) {
        Shape tick = filled(K::Line, {0, -44, 0, 8}, "#1d232b", "#1d232b", 3);
        VisualPtr t = node({tick}, 0, 0);
        t->setRotation(30.0 * i);
        clock->addChild(t);
    }
    clock->addChild(node({filled(K::Line, {0, 0, 24, -20}, "#1d232b", "#1d232b", 4),
                          filled(K::Line, {0, 0, -6, -38}, "#1d232b", "#1d232b", 3)},
                         0, 0));
    clock->addChild(label("XII", -12, -36, 14));
    root->addChild(clock);
    root->addChild(node({filled(K::Rect, {0, 0, 140, 100}, "#c9a24a", "#8a6d2a", 3),
                         gradient({10, 10, 120, 80}, "#3fb6a8", "#2f3e4e", 0),
                         filled(K::Ellipse, {70, 30, 40, 30}, "#f2c14e")},
                        400, 40));
    for (int i = 0; i < 5; ++i)
        root->addChild(node({filled(K::Ellipse, {0, 0, 40, 16}, "#2f3e4e")}, 520 + 60.0 * i, 592));

    // A chest on the floor, its lid a path.
    root->addChild(node(
        {filled(K::RoundRect, {0, 30, 160, 90}, "#8a5a3b", "#5e3b26", 3),
         pathShape("M0 30 Q80 -20 160 30 Z", "#5e3b26", "#3b2416"),
         filled(K::Rect, {20, 30, 12, 90}, "#c9a24a"),
         filled(K::Rect, {128, 30, 12, 90}, "#c9a24a"), filled(K::Rect, {0, 70, 160, 8}, "#5e3b26"),
         filled(K::RoundRect, {68, 50, 24, 30}, "#c9a24a", "#8a6d2a", 2),
         filled(K::Ellipse, {76, 58, 8, 8}, "#1d232b"), filled(K::Rect, {79, 64, 2, 8}, "#1d232b")},
        1000, 520));

    // Heads-up display: inventory bar with five slots, coins, buttons.
    VisualPtr hud = node({gradient({0, 0, 600, 110}, "#2f3e4e", "#1f2a36", 16)}, 340, 600);
    for (int i = 0; i < 5; ++i)
        hud->addChild(node({filled(K::RoundRect, {0, 0, 96, 96}, "#3d4f63", "#f5f3ee", 2)},
                           30.0 + 110 * i, 7));
    hud->addChild(node({pathShape("M0 20 L20 0 L20 40 Z", "#f5f3ee", "#1d232b")}, 6, 35));
    hud->addChild(node({pathShape("M20 20 L0 0 L0 40 Z", "#f5f3ee", "#1d232b")}, 575, 35));
    hud->addChild(label("1/5", 280, -26, 18));
    root->addChild(hud);
    VisualPtr coins = node({filled(K::RoundRect, {0, 0, 180, 56}, "#2f3e4e", "#f2c14e", 2),
                            filled(K::Ellipse, {10, 8, 40, 40}, "#f2c14e", "#8a6d2a", 2)},
                           1068, 32);
    coins->ownShapes()[0].radius = 28;
    coins->addChild(label("1250", 62, 10, 28, true));
    root->addChild(coins);
    for (int i = 0; i < 3; ++i) {
        VisualPtr b = node({filled(K::Ellipse, {0, 0, 64, 64}, "#3fb6a8", "#1d232b", 3)}, 1184,
                           110 + 80.0 * i);
        if (i == 2) b->setAlpha(0.4);  // disabled: faded as one
        b->addChild(label(i == 0 ? "?" : i == 1 ? "★" : "▶", 20, 12, 28, true));
        root->addChild(b);
    }
    for (int i = 0; i < 3; ++i)
        root->addChild(
            node({filled(K::Ellipse, {0, 0, 56, 56}, "#2f3e4e", "#f5f3ee", 2)}, 32 + 70.0 * i, 32));

    // A message panel, half faded in, with texts in several scripts.
    VisualPtr panel = node({filled(K::RoundRect, {0, 0, 520, 300}, "#2f3e4e", "#1d232b", 3),
                            filled(K::RoundRect, {0, 0, 520, 60}, "#f2c14e")},
                           380, 150);
    panel->ownShapes()[0].radius = 16;
    panel->ownShapes()[1].radius = 16;
    panel->setAlpha(0.9);
    panel->addChild(node({filled(K::Ellipse, {480, -16, 48, 48}, "#e4572e", "#1d232b", 2)}, 0, 0));
    const char* lines[] = {"Level complete!", "اكتمل المستوى",      "स्तर पूरा हुआ", "ผ่านด่านแล้ว",
                           "レベルクリア",    "关卡完成",           "레벨 완료",  "Уровень пройден",
                           "Niveau terminé",  "Hoàn thành màn chơi"};
    for (int i = 0; i < 10; ++i)
        panel->addChild(label(lines[i], 24 + 250.0 * (i % 2), 70 + 44.0 * (i / 2), 24));
    VisualPtr next =
        node({filled(K::RoundRect, {0, 0, 200, 56}, "#3fb6a8", "#1d232b", 2)}, 160, 290);
    next->ownShapes()[0].radius = 28;
    next->addChild(label("Next", 70, 12, 26, true));
    panel->addChild(next);
    root->addChild(panel);
    panel->addChild(label("Title", 200, 10, 40, true));
    root->addChild(label("Find the key to open the door", 40, 40 + 40, 18));
    root->addChild(label("Tap the box", 860, 260, 24));
    return root;
}

void BM_DrawRoomFrame(benchmark::State& state) {
    VisualPtr scene = roomScene();
    int shapes = 0, texts = 0;
    count(*scene, shapes, texts);
    bv::Renderer r;
    r.drawToSurface(*scene);  // warm the text layouts and fonts
    // To look at the scene: BRISVANE_BENCH_PNG=/tmp/room.png
    if (const char* png = std::getenv("BRISVANE_BENCH_PNG")) r.writePng(*scene, png);
    for (auto _ : state) benchmark::DoNotOptimize(r.drawToSurface(*scene));
    state.counters["shapes"] = shapes;
    state.counters["texts"] = texts;
}
BENCHMARK(BM_DrawRoomFrame)->Unit(benchmark::kMillisecond);

// The same room with nothing faded: what the groups of faded visuals cost.
void BM_DrawRoomFrameOpaque(benchmark::State& state) {
    VisualPtr scene = roomScene();
    std::vector<Visual*> stack{scene.get()};
    while (!stack.empty()) {
        Visual* v = stack.back();
        stack.pop_back();
        v->setAlpha(1);
        for (const auto& c : v->children()) stack.push_back(c.get());
    }
    bv::Renderer r;
    r.drawToSurface(*scene);
    for (auto _ : state) benchmark::DoNotOptimize(r.drawToSurface(*scene));
}
BENCHMARK(BM_DrawRoomFrameOpaque)->Unit(benchmark::kMillisecond);

// Measuring a label the game has measured before (hit tests and bounds do
// this every frame).
void BM_MeasureCachedText(benchmark::State& state) {
    bv::TextStyle st;
    st.size = 24;
    bv::measureText("Find the key to open the door", st);
    for (auto _ : state)
        benchmark::DoNotOptimize(bv::measureText("Find the key to open the door", st));
}
BENCHMARK(BM_MeasureCachedText);

// ---- the floors

// 150 shapes filled with gradients and 20 texts, drawn whole every frame.
VisualPtr naiveScene() {
    VisualPtr root = Visual::make("root");
    const char* tones[][2] = {{"#c9b79c", "#8a7a64"},
                              {"#3fb6a8", "#2f3e4e"},
                              {"#f2c14e", "#c9a24a"},
                              {"#e4572e", "#8a3b26"},
                              {"#6cc04a", "#3f7a2a"}};
    for (int i = 0; i < 150; ++i) {
        double x = (i % 15) * 84.0 + (i / 15 % 2) * 20, y = (i / 15) * 70.0;
        root->addChild(node(
            {gradient({0, 0, 110, 90}, tones[i % 5][0], tones[i % 5][1], i % 3 ? 12 : 0)}, x, y));
    }
    const char* lines[] = {"Level complete!", "اكتمل المستوى", "स्तर पूरा हुआ", "ผ่านด่านแล้ว",
                           "レベルクリア",    "关卡完成",      "레벨 완료",  "Уровень пройден",
                           "Niveau terminé",  "Hoàn thành"};
    for (int i = 0; i < 20; ++i)
        root->addChild(label(lines[i % 10], 40 + 310.0 * (i % 4), 40 + 130.0 * (i / 4), 26));
    return root;
}

void BM_NaiveFloor(benchmark::State& state) {
    VisualPtr scene = naiveScene();
    int shapes = 0, texts = 0;
    count(*scene, shapes, texts);
    bv::Renderer r;
    r.drawToSurface(*scene);
    for (auto _ : state) benchmark::DoNotOptimize(r.drawToSurface(*scene));
    state.counters["shapes"] = shapes;
    state.counters["texts"] = texts;
}
BENCHMARK(BM_NaiveFloor)->Unit(benchmark::kMillisecond);

// The stage background and nothing on it.
void BM_BlankFrame(benchmark::State& state) {
    VisualPtr empty = Visual::make("root");
    bv::Renderer r;
    r.drawToSurface(*empty);
    for (auto _ : state) benchmark::DoNotOptimize(r.drawToSurface(*empty));
}
BENCHMARK(BM_BlankFrame)->Unit(benchmark::kMillisecond);

// ---- the game's screens in the kept frame

bench::Screen* screenOr(benchmark::State& state, const std::string& name) {
    std::string why;
    bench::Screen* s = bench::Screen::get(name, why);
    if (!s) state.SkipWithError(why.c_str());
    return s;
}

// The whole stage drawn again from the cached layers, as when the window
// loses its picture.
void fullRedraw(benchmark::State& state, std::string name) {
    bench::Screen* s = screenOr(state, name);
    if (!s) return;
    for (auto _ : state) {
        s->window().redrawAll();
        benchmark::DoNotOptimize(s->window().update(s->root()));
    }
    state.counters["layers"] = s->window().layers();
}

// Everything afresh, the layers included: what a new screen costs once.
void firstDraw(benchmark::State& state, std::string name) {
    bench::Screen* s = screenOr(state, name);
    if (!s) return;
    for (auto _ : state) {
        s->window().reset();
        benchmark::DoNotOptimize(s->window().update(s->root()));
    }
}

// Ten seconds of the virtual clock on a still screen, frame by frame.
// Ten seconds of the virtual clock, frame by frame as the window has them,
// timed per second of the clock; core_pct is the share of a core it takes.
double clockSeconds(benchmark::State& state, bench::Screen& s) {
    double spent = 0;
    for (auto _ : state) {
        auto began = std::chrono::steady_clock::now();
        for (int i = 0; i < 10 * 30; ++i) s.frame();
        double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        spent += secs;
        state.SetIterationTime(secs / 10);
    }
    double seconds = 10.0 * double(state.iterations());
    state.counters["core_pct"] = 100 * spent / seconds;
    return seconds;
}

void stillScreen(benchmark::State& state, std::string name) {
    bench::Screen* s = screenOr(state, name);
    if (!s) return;
    int64_t before = s->window().stats().redraws;
    double seconds = clockSeconds(state, *s);
    state.counters["redraws_per_s"] = double(s->window().stats().redraws - before) / seconds;
}

// One button changing: the room's sound button shows its other picture, and
// back (what a tap on it shows).
void BM_OneButtonChange(benchmark::State& state) {
    bench::Screen* s = screenOr(state, "room");
    if (!s) return;
    bv::VisualPtr button = s->find("soundbtn");
    if (!button || button->totalFrames() < 2) return state.SkipWithError("no sound button");
    int first = button->currentFrame();
    int64_t pixels = 0;
    for (auto _ : state) {
        button->gotoAndStop(button->currentFrame() == 1 ? 2 : 1);
        for (const bv::PixelRect& r : s->window().update(s->root())) pixels += r.area();
    }
    button->gotoAndStop(first);
    s->window().update(s->root());
    state.counters["pixels"] = double(pixels) / double(state.iterations());
}

// The biggest button there is: the home screen's play button takes a pressed
// look (a little smaller) and back.
void BM_PlayButtonPressed(benchmark::State& state) {
    bench::Screen* s = screenOr(state, "home");
    if (!s) return;
    bv::VisualPtr button = s->find("play_mc");
    if (!button) return state.SkipWithError("no play button");
    bool down = false;
    int64_t pixels = 0;
    for (auto _ : state) {
        down = !down;
        button->setScale(down ? 0.96 : 1);
        for (const bv::PixelRect& r : s->window().update(s->root())) pixels += r.area();
    }
    button->setScale(1);
    s->window().update(s->root());
    state.counters["pixels"] = double(pixels) / double(state.iterations());
}

// The glow: ten seconds of the virtual clock on a room with its glow on,
// frame by frame as the window has them (drawn and copied to its surface),
// timed per second of the clock; against the same room still (its glow off,
// BM_StillScreen/room). The counter core_pct is the share of a core it takes
// (goal: at most 2).
void BM_SparklingRoom(benchmark::State& state, std::string screen) {
    bench::Screen* s = screenOr(state, screen);
    if (!s) return;
    auto before = s->window().stats();
    double seconds = clockSeconds(state, *s);
    auto after = s->window().stats();
    state.counters["redraws_per_s"] = double(after.redraws - before.redraws) / seconds;
    state.counters["pixels_per_frame"] =
        double(after.pixels - before.pixels) /
        double(std::max<int64_t>(after.redraws - before.redraws, 1));
}

// Grouped by screen, so each is reached once.
int registerScreens() {
    for (const bench::ScreenRoute& r : bench::screenRoutes()) {
        std::string n = r.name;
        if (n == "sparkling" || n == "sparkling10") {
            std::string level = n == "sparkling" ? "level01" : "level10";
            benchmark::RegisterBenchmark(("BM_SparklingRoom/" + level).c_str(), BM_SparklingRoom, n)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
            continue;
        }
        benchmark::RegisterBenchmark(("BM_FullRedraw/" + n).c_str(), fullRedraw, n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_FirstDraw/" + n).c_str(), firstDraw, n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_StillScreen/" + n).c_str(), stillScreen, n)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        static std::vector<std::unique_ptr<bench::RatioRegistration>> pairs;
        pairs.push_back(std::make_unique<bench::RatioRegistration>("BM_FullRedraw/" + n,
                                                                   "BM_NaiveFloor", "0.5"));
        pairs.push_back(
            std::make_unique<bench::RatioRegistration>("BM_FullRedraw/" + n, "BM_BlankFrame", ""));
        pairs.push_back(
            std::make_unique<bench::RatioRegistration>("BM_FirstDraw/" + n, "BM_NaiveFloor", ""));
        if (n == "home")
            benchmark::RegisterBenchmark("BM_PlayButtonPressed", BM_PlayButtonPressed)
                ->Unit(benchmark::kMillisecond);
        if (n == "room")
            benchmark::RegisterBenchmark("BM_OneButtonChange", BM_OneButtonChange)
                ->Unit(benchmark::kMillisecond);
    }
    return 0;
}
const int registered = registerScreens();

BENCH_RATIO("BM_OneButtonChange", "BM_FullRedraw/room", "0.1");
BENCH_RATIO("BM_OneButtonChange", "BM_FirstDraw/room", "");
BENCH_RATIO("BM_PlayButtonPressed", "BM_FullRedraw/home", "0.1");
BENCH_RATIO("BM_PlayButtonPressed", "BM_FirstDraw/home", "");

}  // namespace
