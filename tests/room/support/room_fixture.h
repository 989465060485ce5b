#pragma once
// The room engine on the real runtime (virtual clock, stage, class space,
// recording sound) with a fake shell that records what the level asks of it,
// and the test level of tests/data/levels/testlevel.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "room/level_contract.h"
#include "room/loader.h"
#include "room/room_runtime.h"
#include "runtime/clock.h"
#include "runtime/package.h"
#include "runtime/random.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/symbols.h"

namespace bv::test {

std::string testLevelDir();
Value readJsonFile(const std::string& path);

// A shell that keeps the level records and logs every call a level makes.
class FakeShell : public LevelShell {
public:
    explicit FakeShell(ClassSpace& classes, Stage* on = nullptr) : stage(on), classes_(classes) {}

    std::vector<std::string> calls;  // "responseFun", "storeData1", "MainMenu", ...
    std::map<int64_t, Value> games;  // Game<N>
    std::vector<Value> stored;       // each record handed to storeData1, as it was then
    std::vector<std::pair<int64_t, int64_t>> reports;  // DatabaseRequest(level, percent)
    VisualPtr pause = Visual::make("pauseMc");
    std::function<void()> onMainMenu;
    // Hint charges as the level asked for them; the test answers them.
    struct HintRequest {
        std::function<void(bool)> done;
        int64_t level = 0;
        std::string key;
        int kind = 0;
    };
    std::vector<HintRequest> hintRequests;
    // LGlowin moves the clip on this stage when set (else it only records).
    Stage* stage;
    std::shared_ptr<int> token = std::make_shared<int>(0);

    int count(const std::string& call) const;

    void responseFun() override { calls.push_back("responseFun"); }
    void LGlowin(const VisualPtr& clip, double x, double y,
                 std::function<void()> onComplete) override;
    void main_langfun() override { calls.push_back("main_langfun"); }
    void shared_object(int64_t level) override {
        calls.push_back("shared_object " + std::to_string(level));
    }
    void MainMenu() override {
        calls.push_back("MainMenu");
        if (onMainMenu) onMainMenu();
    }
    void storeData1(const Value* record) override;
    Value Game(int64_t level) const override;
    VisualPtr getClass(const std::string& name) override { return classes_.getClass(name); }
    void DatabaseRequest(int64_t level, int64_t progress) override {
        calls.push_back("DatabaseRequest");
        reports.push_back({level, progress});
    }
    void earnCoins(int64_t) override { calls.push_back("earnCoins"); }
    void deductHint1PuzzleCoins(std::function<void(bool)> done, int64_t level,
                                const std::string& key, int kind) override {
        calls.push_back("deductHint1PuzzleCoins");
        hintRequests.push_back({std::move(done), level, key, kind});
    }
    // Answers the latest charge as the shell does when the coins cover it:
    // 5 coins, the key recorded, hintvar set, then done(true).
    void payHint();
    // The player closed the not-enough page: done(false).
    void declineHint();
    void gliteronofffun() override {}
    void deductWalkthroughCoins1() override {}
    void rFun() override { calls.push_back("rFun"); }
    VisualPtr pauseMc() override {
        calls.push_back("pauseMc");
        return pause;
    }
    void TonewPromotion() override {}
    void offlineGplay_btn_clicked() override {}

private:
    ClassSpace& classes_;
    mutable std::map<int64_t, Value> made_;
};

// Builds a package in memory from the two documents (and any extra entries).
Package packageOf(const Value& level, const Value& library, std::vector<PackageEntry> extra = {});

class RoomTest : public ::testing::Test {
protected:
    Clock clock;
    Stage stage{clock};
    ClassSpace classes;
    RecordingSoundSystem sound{clock};
    SeededRandom random{7};
    std::vector<std::string> logLines;
    RoomContext ctx{clock, stage,  classes,
                    sound, random, [this](const std::string& l) { logLines.push_back(l); }};
    FakeShell shell{classes, &stage};
    std::unique_ptr<RoomRuntime> room;

    void SetUp() override;
    void TearDown() override;

    Value levelJson() const;  // the test level's documents, fresh copies
    Value libraryJson() const;

    // Loads the level (the test level by default), attaches it and enters it.
    void load();
    void load(const Value& level, const Value& library);
    void enter();
    // From the start menu through Play (or Continue) into play.
    void play(const char* button = "play_btn");

    // Pointer input through the stage, at a visual's centre.
    VisualPtr find(const std::string& name) const;  // topmost visible of that name on the stage
    void tap(const std::string& name);
    void tapVisual(const VisualPtr& v);
    void dragTo(const VisualPtr& from, const VisualPtr& to, bool release = true);
    void dragItem(int item, const std::string& target);
    void advance(int64_t ms) { clock.advance(ms); }

    // After a press of the hint button: the shell was asked for the charge
    // `key` (none when empty), which is paid and its coin flown for `flight`
    // ms; the room is at `after`, and the hint shown is `kind` (a HintPick
    // ComeId; 0 none, -1 the way-back glow) with `number`: the spot, the item
    // slot, the glow or the puzzle page.
    void expectHint(const char* key, const std::string& after, int kind, int number,
                    int64_t flight = 600);

    // Taps an object and lets its flight land.
    void takeObject(const std::string& name);
    int played(const std::string& sound) const;  // Play calls of that sound name
    Value rec(const std::string& key) const { return room->record().get(key); }
};

}  // namespace bv::test
