// A level's save record from outside (its block file): the room restores its
// flags, progress, scene and inventory from it. Any record must give a room
// that plays, never a crash or a value its fields cannot hold.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "room/loader.h"
#include "room/room_runtime.h"
#include "runtime/random.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/symbols.h"

namespace {

// A shell that hands the level the fuzzed record and takes what it stores.
class Shell : public bv::LevelShell {
public:
    explicit Shell(bv::ClassSpace& classes) : classes_(classes) {}
    bv::Value record;
    void responseFun() override {}
    void LGlowin(const bv::VisualPtr&, double, double, std::function<void()> done) override {
        if (done) done();
    }
    void main_langfun() override {}
    void shared_object(int64_t) override {}
    void MainMenu() override {}
    void storeData1(const bv::Value* r) override {
        if (r) record = *r;
    }
    bv::Value Game(int64_t) const override { return record; }
    bv::VisualPtr getClass(const std::string& name) override { return classes_.getClass(name); }
    void DatabaseRequest(int64_t, int64_t) override {}
    void earnCoins(int64_t) override {}
    void deductHint1PuzzleCoins(std::function<void(bool)> done, int64_t, const std::string&,
                                int) override {
        if (done) done(true);
    }
    void gliteronofffun() override {}
    void deductWalkthroughCoins1() override {}
    void rFun() override {}
    bv::VisualPtr pauseMc() override { return pause_; }
    void TonewPromotion() override {}
    void offlineGplay_btn_clicked() override {}

private:
    bv::ClassSpace& classes_;
    bv::VisualPtr pause_ = bv::Visual::make("pauseMc");
};

bv::VisualPtr findVisible(const bv::VisualPtr& v, const std::string& name) {
    if (!v->visible()) return nullptr;
    for (size_t i = v->children().size(); i-- > 0;)
        if (auto f = findVisible(v->children()[i], name)) return f;
    return v->name() == name ? v : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto package = [] {
        auto pkg = bv::readLevelDirectory(BRISVANE_FUZZ_TESTLEVEL);
        return pkg ? std::make_unique<bv::Package>(std::move(pkg.value())) : nullptr;
    }();
    if (!package) return 0;
    auto parsed = bv::parseJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!parsed || !parsed->isMap()) return 0;
    bv::Clock clock;
    bv::Stage stage(clock);
    bv::ClassSpace classes;
    bv::RecordingSoundSystem sound(clock);
    bv::SeededRandom random(1);
    bv::RoomContext ctx{clock, stage, classes, sound, random, {}};
    Shell shell(classes);
    shell.ssst = 1;
    shell.record = parsed.value();
    auto room = bv::loadRoom(*package, ctx);
    if (!room) return 0;
    // The common UI's singleton reaches this shell, as the shell's load sets it.
    bv::CommonCode common;
    common.rootAccess = &shell;
    room.value()->gameMc().setObjCommon(&common);
    stage.root()->addChild(room.value()->visual());
    room.value()->WalkThrough_url_no = 1;
    room.value()->getAccess(shell, shell.record, "english");
    clock.advance(1);
    // Continue when the record offers it, else Play; then a little play.
    for (const char* button : {"continue_btn", "play_btn"}) {
        if (auto b = findVisible(stage.root(), button)) {
            bv::Point p = b->bounds().centre();
            stage.pointerDown(p);
            stage.pointerUp(p);
            break;
        }
    }
    clock.advance(100);
    for (const char* name : {"downbtn", "upbtn"})
        if (auto b = findVisible(stage.root(), name)) {
            bv::Point p = b->bounds().centre();
            stage.pointerDown(p);
            stage.pointerUp(p);
        }
    clock.advance(1000);
    room.value()->unload();
    return 0;
}
