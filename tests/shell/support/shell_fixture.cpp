/*
 * Runs a whole shell for tests: Launch wires it to a virtual clock, fakes and a storage folder,
 * and ShellTest gives each test a folder and replaces one launch with the next. A test takes a
 * launch from relaunch, sets its settings and fakes, calls start, then moves time with advance.
 * The shell's saves are written when a frame ends, so advance, tap and readFile each end one
 * before the test looks at results.
 */
#include "tests/shell/support/shell_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "runtime/stage.h"
#include "runtime/strings.h"

namespace bv::test {

std::string minimalShellAssets() { return std::string(BRISVANE_TEST_DATA) + "/shell-min"; }
std::string realAssets() { return std::string(BRISVANE_SOURCE_DIR) + "/assets"; }

Launch::Launch(const std::string& storageDir, const std::string& assetsDir, std::shared_ptr<FileOps> ops)
    : levelsDir(storageDir + "/shipped") {
    storage = std::make_unique<Storage>(storageDir, std::move(ops));
    // As the game does: one launch at a time holds the folder.
    EXPECT_TRUE(storage->lock()) << "another launch holds " << storageDir;
    std::string assets = assetsDir.empty() ? minimalShellAssets() : assetsDir;
    ShellContext ctx{clock,
                     stage,
                     classes,
                     sound,
                     http,
                     settings,
                     services,
                     *storage,
                     [this](const std::string& id, const std::string& json) -> Status {
                         // The library must be loaded before its sounds can be listed. The first
                         // failure ends the load and goes back to the shell.
                         if (Status s = classes.loadLibraryJson(id, json); !s) return s;
                         for (const auto& name : classes.soundNames(id))
                             if (Status s = defineSound(sound, name, classes.soundRecipe(name)); !s) return s;
                         return {};
                     },
                     assets,
                     [this](const std::string& line) { log.push_back(line); },
                     {},
                     [this](const LevelSource& src) -> Result<std::unique_ptr<LevelRoot>> {
                         // Looked up at the moment of the call, so a test may set levelLoader
                         // after the launch is built.
                         if (!levelLoader) return Result<std::unique_ptr<LevelRoot>>::fail("no levels here");
                         return levelLoader(src);
                     },
                     levelsDir};
    shell = std::make_unique<ShellRoot>(std::move(ctx));
}

// The shell goes first because log and levelLoader are declared after it and would otherwise be
// destroyed while its callbacks could still use them.
Launch::~Launch() { shell.reset(); }

void Launch::start() {
    Status s = shell->start();
    ASSERT_TRUE(s) << s.error();
}

void Launch::advance(int64_t ms) {
    int64_t end = clock.now() + ms;
    while (clock.now() < end) {
        // With 100 ms to go and a task due in 30, the steps are 30 and then up to 70. A task due
        // now would give a step of 0 and an endless loop, hence the minimum of 1.
        int64_t step = end - clock.now();
        // Stop at each due task, so requests it starts get their real time.
        if (auto due = clock.untilNextDue()) step = std::min(step, std::max<int64_t>(*due, 1));
        if (http.busy()) {
            // Virtual time could outrun a real request, so while one is in flight each step is at
            // most 10 ms and is first spent pumping.
            step = std::min<int64_t>(step, 10);
            http.pumpFor(step);
        }
        clock.advance(step);
    }
    http.pump(0);
    shell->endOfFrame();
}

void Launch::tap(const VisualPtr& v) {
    ASSERT_TRUE(v && v->visibleOnStage()) << (v ? v->name() : "null");
    Point p = v->bounds().centre();
    stage.pointerDown(p);
    stage.pointerUp(p);
    shell->endOfFrame();
}

void Launch::dismissStartPopups() {
    // One at a time: each answered lets the next of them come.
    for (int i = 0; i < 4; ++i) {
        if (VisualPtr pop = shell->panel("beginner_pop"); pop->visible()) shell->begginerFun();
        shell->panel("Daily_Gift")->setVisible(false);
        // A completion popup already on screen ends the loop and is left open for the test.
        if (!shell->completionPopup || shell->completionPopup->visible()) break;
        shell->nextCompletionPopup();
    }
}

void Launch::playLevel(int n) {
    // An open level is left first: the wait below ends once MainRefMc is set, and the old level
    // would satisfy it at once.
    if (shell->MainRefMc) shell->MainMenu();
    shell->ssst = n;
    shell->urlstr = ShellRoot::levelFileName(n);
    shell->gotoPosition("game page");
    // Waits at most 200 steps of 50 ms, which is 10,000 ms on the virtual clock.
    for (int i = 0; i < 200 && !shell->MainRefMc; ++i) advance(50);
    ASSERT_TRUE(shell->MainRefMc) << "level " << n << " was not handed over";
}

bool Launch::logged(const std::string& part) const {
    for (const auto& l : log)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

void ShellTest::SetUp() {
    // Process id and test name keep parallel runs apart; leftovers under the same name are
    // removed.
    dir = std::filesystem::temp_directory_path() /
          ("bv-shell-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    strings().set("english", "t.caption", "New!");
}

void ShellTest::TearDown() {
    app.reset();
    std::filesystem::remove_all(dir);
}

Launch& ShellTest::relaunch(const std::string& assetsDir, std::shared_ptr<FileOps> ops) {
    // The old launch must be gone before the new one is built, since it holds the folder's lock
    // and the constructor expects to get it.
    app.reset();
    app = std::make_unique<Launch>(dir.string(), assetsDir, std::move(ops));
    return *app;
}

std::string ShellTest::readFile(const std::string& file) const {
    // A look at the disk happens between frames: the running frame ends first.
    if (app && app->shell) app->shell->endOfFrame();
    std::ifstream in(dir / file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void ShellTest::writeFile(const std::string& file, const std::string& bytes) const {
    std::ofstream out(dir / file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

Value ShellTest::readRecord(const std::string& file) const {
    auto v = parseJson(readFile(file));
    // A missing file reads as empty text; what does not parse comes back as a default Value.
    return v ? v.value() : Value();
}

}  // namespace bv::test
