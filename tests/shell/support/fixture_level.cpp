/*
 * Stands in for a real level: getAccess notes in the log what the shell hands over, then ties the
 * room to the shell and takes the shell's record as its save data. The level and its room share
 * one log, so calls to either land in one ordered list.
 */
#include "tests/shell/support/fixture_level.h"

namespace bv::test {

FixtureRoom::FixtureRoom(std::shared_ptr<FixtureLog> log)
    : log_(std::move(log)), view_(Visual::make("gameMc")) {
    Shape s;
    s.kind = Shape::Kind::Rect;
    s.box = {0, 0, 1280, 720};
    s.fill.kind = Paint::Kind::Solid;
    s.fill.color = Color{0.3, 0.25, 0.2, 1};
    view_->setShapes({s});
}

void FixtureRoom::clearSave() {
    data = Value::newMap();
    // Before getAccess has run there is no shell, so just the room's own data is emptied.
    if (shell) shell->storeData1(&data);
}

void FixtureRoom::setObjCommon(CommonCode* c) {
    common = c;
    log_->calls.push_back("setObjCommon");
}

FixtureLevel::FixtureLevel(std::shared_ptr<FixtureLog> log)
    : log_(log), view_(Visual::make("level")), room_(log) {
    view_->addChild(room_.visual());
}

void FixtureLevel::getAccess(LevelShell& container, Value obj, const std::string& languge) {
    (void)obj;
    log_->calls.push_back("getAccess");
    log_->seenLanguage = languge;
    // These notes come before responseFun, so they show what the shell had ready on entry.
    log_->seenLevelNumber = WalkThrough_url_no;
    log_->recordWasReady = container.Game(WalkThrough_url_no).isMap();
    log_->rootAccessWasSet = room_.common && room_.common->rootAccess == &container;
    log_->wasOnStageAtEntry = view_->parent() != nullptr;
    room_.shell = &container;
    container.responseFun();
    // The start scene makes the save holder, holding the shell's record.
    room_.holder = true;
    room_.data = container.Game(WalkThrough_url_no);
    room_.label = "start";
}

}  // namespace bv::test
