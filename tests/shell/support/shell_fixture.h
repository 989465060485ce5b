#pragma once
// A shell on the virtual clock with test doubles for every outside service,
// over its own storage directory. Launching again over the same directory is
// the next start of the app.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/fakes.h"
#include "runtime/clock.h"
#include "runtime/http.h"
#include "runtime/settings.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/storage.h"
#include "runtime/symbols.h"
#include "shell/shell_root.h"

namespace bv::test {

// The time from launch to the home screen: the logo's 71 pictures, then the
// chain's 4,000 ms.
constexpr int64_t kLogoMs = 71 * 1000 / 30 + 1;
constexpr int64_t kChainMs = 4000;

struct Launch {
    Clock clock;
    Stage stage{clock};
    ClassSpace classes;
    RecordingSoundSystem sound{clock};
    HttpClient http;
    Settings settings;
    TestServices fakes = makeTestServices(clock);
    Services services = fakes.services();
    std::unique_ptr<Storage> storage;
    std::unique_ptr<ShellRoot> shell;
    std::vector<std::string> log;
    // Where shipped levels are looked for, and how a level is made (tests set it).
    std::string levelsDir;
    LevelLoader levelLoader;

    // assetsDir: the shell's art (the small test art by default).
    Launch(const std::string& storageDir, const std::string& assetsDir = {},
           std::shared_ptr<FileOps> ops = nullptr);
    ~Launch();
    // Builds the shell (after a test has set settings and fakes) and starts it.
    void start();
    // Advances the clock, letting real time pass for requests in flight; the
    // frame then ends, as the game's loop ends it (saves are written).
    void advance(int64_t ms);
    // The end of a frame without time passing: what it asked to save is written.
    void endFrame() { shell->endOfFrame(); }
    void toPosition2() { advance(kLogoMs); }
    void toHome() { advance(kLogoMs + kChainMs); }
    bool logged(const std::string& part) const;

    // A finger down and up on the visual's centre, as a player taps it, and
    // the end of that frame.
    void tap(const VisualPtr& v);
    // Answers what a start may put over the home screen: the beginner
    // question (beginner) and the day's gift (closed).
    void dismissStartPopups();
    // Opens shipped level n through the level page and waits for its hand-over.
    void playLevel(int n);
};

class ShellTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::unique_ptr<Launch> app;

    void SetUp() override;
    void TearDown() override;
    // Ends the running launch (if any) and makes the next one, not started.
    Launch& relaunch(const std::string& assetsDir = {}, std::shared_ptr<FileOps> ops = nullptr);
    std::string path(const std::string& file) const { return (dir / file).string(); }
    std::string readFile(const std::string& file) const;
    void writeFile(const std::string& file, const std::string& bytes) const;
    Value readRecord(const std::string& file) const;
};

std::string minimalShellAssets();
std::string realAssets();

}  // namespace bv::test
