#pragma once
// A stand-in level that keeps the level contract and notes what the shell
// did to it, in order.
#include <memory>
#include <string>
#include <vector>

#include "room/level_contract.h"
#include "runtime/result.h"

namespace bv::test {

struct FixtureLog {
    std::vector<std::string> calls;
    std::string seenLanguage;
    int64_t seenLevelNumber = 0;
    bool recordWasReady = false;    // Game<N> was set when getAccess ran
    bool rootAccessWasSet = false;  // the common UI reached the shell first
    bool wasOnStageAtEntry = false;
    int updateCoinsCalls = 0;  // the room was told to refresh its coin text
};

class FixtureRoom : public RoomClip {
public:
    explicit FixtureRoom(std::shared_ptr<FixtureLog> log);
    VisualPtr visual() override { return view_; }
    std::string currentLabel() const override { return label; }
    bool hasSaveHolder() const override { return holder; }
    Value saveData() const override { return data; }
    void clearSave() override;
    void showScene(const std::string& l) override { label = l; }
    VisualPtr mcGameCong() override { return cong; }
    VisualPtr mcGamePlayUI() override { return hud; }
    void setObjCommon(CommonCode* c) override;
    void removel() override { log_->calls.push_back("removel"); }
    void rehookInput() override { log_->calls.push_back("rehookInput"); }
    void sounseting() override { log_->calls.push_back("sounseting"); }
    void updateCoins() override { ++log_->updateCoinsCalls; }
    void glitterfun() override {}
    void GlowVisFalseFun() override { log_->calls.push_back("GlowVisFalseFun"); }
    bool hintPictureShown() const override { return false; }

    std::string label;  // starts with no label, as a room before its first scene
    // The level-complete screen and the in-level display, when a test gives them.
    VisualPtr cong, hud;
    bool holder = false;
    Value data = Value::newMap();
    CommonCode* common = nullptr;
    LevelShell* shell = nullptr;

private:
    std::shared_ptr<FixtureLog> log_;
    VisualPtr view_;
};

class FixtureLevel : public LevelRoot {
public:
    explicit FixtureLevel(std::shared_ptr<FixtureLog> log);
    VisualPtr visual() override { return view_; }
    RoomClip& gameMc() override { return room_; }
    void getAccess(LevelShell& container, Value obj, const std::string& languge) override;
    void unload() override { log_->calls.push_back("unload"); }
    FixtureRoom& room() { return room_; }

private:
    std::shared_ptr<FixtureLog> log_;
    VisualPtr view_;
    FixtureRoom room_;
};

}  // namespace bv::test
