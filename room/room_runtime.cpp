/*
 * Runs one level from its start menu to its end screen. Scenes are shown through a queue: each
 * showing tears the old scene down, builds the new visual, runs its entry script, then binds props
 * and puzzles. Data holds the flags and counts, copies changes into the save record and tells the
 * props; taps on the room clip are routed by instance name. Callbacks outlive scenes, so they
 * compare sceneGen_, and code that may end the level holds a weak pointer to life_ and stops once
 * it has expired. The shell hands itself over in getAccess() before the start menu shows.
 */
#include "room/room_runtime.h"

#include <algorithm>
#include <cmath>

#include "room/common_ui.h"
#include "room/names.h"
#include "runtime/stage.h"
#include "runtime/symbols.h"

namespace bv {

namespace {

// The room's area in its clip: the stage the game is laid out for.
constexpr Rect kRoomArea{0, 0, 1280, 720};

// Depth first, prefers a match that shows, with every parent below `in` showing too. Failing that
// it gives the first hidden match met, and last of all whatever find() gives, which may lie inside
// a hidden branch. A null `in` gives null.
VisualPtr findVisible(const VisualPtr& in, const std::string& name) {
    if (!in) return nullptr;
    VisualPtr hidden;
    std::function<VisualPtr(const VisualPtr&)> walk = [&](const VisualPtr& v) -> VisualPtr {
        for (const auto& c : v->children()) {
            if (c->name() == name) {
                if (c->visible()) return c;
                if (!hidden) hidden = c;
            }
            // What lies inside a hidden branch does not show either, even if its own visible() is
            // true.
            if (!c->visible()) continue;
            if (auto f = walk(c)) return f;
        }
        return nullptr;
    };
    if (auto v = walk(in)) return v;
    return hidden ? hidden : in->find(name);
}

}  // namespace

// ---- Data -------------------------------------------------------------------

Data::Data(const LevelDef& def) {
    // The first declaration of a name wins: a level flag or field that repeats an engine name
    // keeps the engine's default, and order_ holds each name once.
    auto add = [&](const std::string& name, Value v) {
        if (defaults_.count(name)) return;
        defaults_[name] = v;
        order_.push_back(name);
    };
    add("currentlabel", Value(def.settings.first));
    add("pcount", Value(int64_t(0)));
    add("incval", Value(def.settings.incval));
    for (const auto& f : engineFlags()) add(f, Value(false));
    for (const auto& f : def.flags) add(f, Value(false));
    for (const auto& [f, d] : def.fields) add(f, d);
    values_ = defaults_;
    seeHintArr4 = Value::newList();
    // Fills index 0, so that the marks sit at 1 to 100 and a milestone's slot is its index.
    seeHintArr4.push(Value(""));
    for (int i = 1; i <= 100; ++i) seeHintArr4.push(Value(int64_t(0)));
}

Value Data::get(const std::string& name) const {
    if (name == "seeHintArr4") return seeHintArr4;
    auto it = values_.find(name);
    return it == values_.end() ? Value() : it->second;
}

// An undeclared name, or a field that is not a Boolean, reads as false.
bool Data::flag(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second.isBool() && it->second.asBool();
}

// glitter_on is the shell's setting, copied in by glitterfun(), so it stays out of the level's
// save record.
bool Data::mirrored(const std::string& name) const {
    return defaults_.count(name) && name != "glitter_on";
}

// The one write that reaches both the record and the props. An undeclared name or a value of the
// wrong kind is dropped without a word; code that writes values_ directly bypasses all of this on
// purpose or need.
void Data::set(const std::string& name, Value v) {
    auto d = defaults_.find(name);
    if (d == defaults_.end()) return;
    // Fields keep their kind: a flag stays a flag, a count a count.
    const Value& def = d->second;
    if (def.isBool() && !v.isBool()) return;
    if (def.isInt() && !v.isInt()) return;
    if (def.isReal()) v = Value(v.asReal(def.asReal()));
    if (def.isText() && !v.isText()) return;
    bool changed = !(values_[name] == v);
    values_[name] = v;
    // Written even when the value is unchanged, so a record that was just emptied still receives
    // the field.
    if (record_ && mirrored(name)) record_->put(name, v);
    // Comes last: the listener may read this store or set further flags, and must find the new
    // value in place.
    if (changed && changed_) changed_(name);
}

void Data::enablefalse() {
    locked_ = true;
    if (stageIns) {
        stageIns->setTakesPointer(false);
        stageIns->setChildrenTakePointer(false);
    }
}

// Locks are not counted: one call opens the room again however many times it was locked, and
// whoever locked it.
void Data::enabletrue() {
    locked_ = false;
    if (stageIns) {
        stageIns->setTakesPointer(true);
        stageIns->setChildrenTakePointer(true);
    }
}

// Goes back to the defaults without touching the record or telling the props. A caller that wants
// the saved game gone as well replaces the record itself, as playfun() does through clean(). The
// glitter setting survives.
void Data::resets() {
    Value glitter = values_["glitter_on"];
    values_ = defaults_;
    values_["glitter_on"] = glitter;
    seeHintArr4 = Value::newList();
}

// Takes each mirrored field from the record when its kind fits, and the default otherwise, so a
// damaged record cannot change a field's kind. Nothing is written back and no prop is told. In a
// real field the integer 40 is taken as the real 40; a stored 140 falls back to the default.
void Data::restoreFrom(const Value& record) {
    for (const auto& name : order_) {
        if (!mirrored(name)) continue;
        const Value& def = defaults_[name];
        Value v = record.get(name);
        bool fits = (def.isBool() && v.isBool()) || (def.isInt() && v.isInt()) ||
                    (def.isReal() && v.isNumber() && std::isfinite(v.asReal())) ||
                    (def.isText() && v.isText());
        // The numbers are progress, in percent: anything outside 0 to 100 is refused.
        if (fits && def.isNumber() && !(v.asReal() >= 0 && v.asReal() <= 100)) fits = false;
        values_[name] = !fits ? def : def.isReal() ? Value(v.asReal()) : v;
    }
}

// ---- the room clip as the shell sees it -------------------------------------

class RoomRuntime::Clip : public RoomClip {
public:
    // Holds a plain reference: the room owns this object through clipIface_, so the shell may not
    // use it after the room is gone.
    explicit Clip(RoomRuntime& r) : r_(r) {}
    VisualPtr visual() override { return r_.clip_; }
    std::string currentLabel() const override { return r_.current_; }
    bool hasSaveHolder() const override { return r_.holder_; }
    Value saveData() const override { return r_.record_; }
    void clearSave() override { r_.clean(); }
    void showScene(const std::string& label) override { r_.showScene(label); }
    VisualPtr mcGameCong() override { return r_.mcGameCong_; }
    VisualPtr mcGamePlayUI() override { return r_.mcGamePlayUI_; }
    void setObjCommon(CommonCode* common) override { r_.objCommon_ = common; }
    void removel() override { r_.removel(); }
    void rehookInput() override { r_.rehookInput(); }
    void sounseting() override { r_.sounseting(); }
    void updateCoins() override { r_.updateCoins(); }
    void glitterfun() override { r_.glitterfun(); }
    void GlowVisFalseFun() override { r_.GlowVisFalseFun(); }
    bool hintPictureShown() const override {
        return r_.mcHintContainer_ && r_.mcHintContainer_->visible();
    }

private:
    RoomRuntime& r_;
};

// ---- construction and the module's life ---------------------------------------

RoomRuntime::RoomRuntime(const RoomContext& ctx, LevelDef def, Scripts scripts)
    : ctx_(ctx), def_(std::move(def)), scripts_(std::move(scripts)), data_(def_) {
    WalkThrough_url_no = def_.level;
    clipIface_ = std::make_unique<Clip>(*this);
    // Registered under the level's id, the same id unload() gives to unloadLibrary(). It stands
    // before buildClip(), which makes the first visuals from the library.
    ctx_.classes.setActionRunner(def_.id,
                                 guard([this](Visual& v, const Value&) { runPictureScript(v); }));
    buildClip();
    data_.bindRecord(&record_);
    // Hooked up after the clip is built; from here on a changed value reaches the props of the
    // scene showing.
    data_.changed_ = [this](const std::string& name) { flagChanged(name); };
}

RoomRuntime::~RoomRuntime() {
    unload();
}

RoomClip& RoomRuntime::gameMc() {
    return *clipIface_;
}

void RoomRuntime::log(const std::string& line) const {
    if (ctx_.log) ctx_.log("level " + std::to_string(def_.level) + ": " + line);
}

// May be called again: the shell, language and stored progress are taken anew, but the start menu
// is scheduled just once. Progress that is not a map counts as none.
void RoomRuntime::getAccess(LevelShell& container, Value obj, const std::string& languge) {
    if (unloaded_) return;
    languge_ = languge;
    parentContainer = &container;
    obj_ = obj;
    container.responseFun();
    bbj = container.Game(WalkThrough_url_no);
    if (!bbj.isMap()) bbj = Value::newMap();
    if (!entered_) {
        entered_ = true;
        // The start menu shows one step after the module is attached, so its
        // script always runs after this hand-over.
        ctx_.clock.after(0, moduleOwner(), guard([this] {
                             // A scene shown in the meantime stays; the start menu does not
                             // replace it.
                             if (current_.empty()) showScene("start");
                         }));
    }
}

// Runs once, whether called by the shell or by the destructor. Timers, tweens, drag and sounds go
// first, then props and puzzles, then the visuals, and the library last.
void RoomRuntime::unload() {
    if (unloaded_) return;
    // Set before anything is torn down, so that showScene() and flagChanged(), if reached on the
    // way, return at once.
    unloaded_ = true;
    ctx_.clock.cancelOwned(moduleToken_.get());
    ctx_.clock.cancelOwned(sceneToken_.get());
    for (auto& f : flights_)
        if (f->copy) ctx_.stage.cancelTweens(f->copy.get());
    flights_.clear();
    // The stage has one drag for everybody; it is stopped only when it is this room's.
    if (dragMc_ && ctx_.stage.dragging() == dragMc_.get()) ctx_.stage.stopDrag();
    ctx_.stage.offApp(AppEvent::PointerLeft, "room.leavefun." + def_.id);
    for (ChannelId c : sharedChannels_) ctx_.sound.stop(c);
    sharedChannels_.clear();
    // The names are asked of the class space, so this has to come before unloadLibrary().
    for (const auto& name : ctx_.classes.soundNames(def_.id)) ctx_.sound.undefine(name);
    props_.clear();
    puzzlePlays_.clear();
    puzzleRuns_.clear();
    if (sceneView_) sceneView_->removeFromParent();
    sceneView_ = nullptr;
    if (clip_) clip_->clearHandlers();
    // Functions still on the call stack hold weak pointers to life_; the reset tells them to
    // return without touching the room.
    life_.reset();
    ctx_.classes.unloadLibrary(def_.id);
}

VisualPtr RoomRuntime::part(const VisualPtr& in, const std::string& name) {
    if (in) {
        if (auto v = in->find(name)) return v;
    }
    // A part the art lacks is a blank stand-in, so a missing button never stops a script.
    auto& s = standIns_[name];
    if (!s) s = Visual::make(name);
    return s;
}

VisualPtr RoomRuntime::hud(const std::string& name) {
    if (mcGamePlayUI_) {
        if (auto v = mcGamePlayUI_->find(name)) return v;
    }
    // Levels past the released count carry these on the room clip itself.
    return part(clip_, name);
}

VisualPtr RoomRuntime::findOnScene(const std::string& name) const {
    return findVisible(sceneView_, name);
}

// Makes the visuals of the scenes a tap could show next, dressed as they would look now, without
// showing them. Flags are read but none is set, and entry steps do not run, so looking ahead
// leaves the game's state alone.
std::vector<VisualPtr> RoomRuntime::scenesAhead() {
    std::vector<std::string> labels;
    // Leaves out an empty label, the scene already showing and repeats; two doors to one room make
    // one visual.
    auto add = [&](const std::string& label) {
        if (!label.empty() && label != current_ &&
            std::find(labels.begin(), labels.end(), label) == labels.end())
            labels.push_back(label);
    };
    const SceneDef* shown = def_.scene(current_);
    // Before any scene the start menu is next; from the start menu it is the scene where play
    // resumes.
    if (current_.empty() || (shown && shown->kind == SceneKind::Start))
        add(current_.empty() ? "start" : resumeLabel());
    if (shown && shown->kind == SceneKind::CloseUp) add(backstr_);
    std::function<void(const Visual&)> buttons = [&](const Visual& v) {
        for (const auto& c : v.children()) {
            if (!c->visible()) continue;
            NameKind k = classifyName(c->name());
            if ((k == NameKind::CloseUp || k == NameKind::Room) && def_.scene(c->name()))
                add(c->name());
            buttons(*c);
        }
    };
    // Only buttons that show can be tapped, so hidden branches are not searched. The start menu's
    // ways on were added above.
    if (sceneView_ && shown && shown->kind != SceneKind::Start) buttons(*sceneView_);
    std::vector<VisualPtr> out;
    previewing_ = true;
    Env env(*this);
    for (const std::string& label : labels) {
        const SceneDef* s = def_.scene(label);
        if (!s) continue;
        VisualPtr v = ctx_.classes.getClass(s->symbol, "scene");
        if (!v) continue;
        v->stop();
        localise(*v);
        // The same dressing entryScript() gives. Start and end scenes have no entry script, so
        // nothing is hidden on them.
        if (s->kind != SceneKind::Start && s->kind != SceneKind::End) {
            hideTaken(*v);
            for (const auto& [name, when] : s->hide) {
                if (!evaluate(*when, env)) continue;
                std::function<void(Visual&)> hideAll = [&, n = name](Visual& at) {
                    for (const auto& c : at.children()) {
                        if (c->name() == n) c->setVisible(false);
                        hideAll(*c);
                    }
                };
                hideAll(*v);
            }
        }
        out.push_back(v);
    }
    previewing_ = false;
    return out;
}

VisualPtr RoomRuntime::getClass(const std::string& name) {
    return parentContainer ? parentContainer->getClass(name) : nullptr;
}

// Stacks the layers from the bottom up: hit area, scenes, inventory, play UI, the level's own
// overlays, missions panel, end screen, flights. The order of the addChild() calls is the drawing
// order, so moving one changes what covers what.
void RoomRuntime::buildClip() {
    root_ = Visual::make("level" + std::to_string(def_.level));
    // A level may bring its room clip as a symbol: its own children (the hint
    // overlays and the puzzle hint page) lie over the engine's layers.
    if (!def_.settings.clip.empty()) clip_ = ctx_.classes.getClass(def_.settings.clip, "gameMc");
    if (!clip_) clip_ = Visual::make("gameMc");
    clip_->stop();
    // A copy of the list, taken before the engine's layers join; it tells the level's own children
    // from those added below.
    const std::vector<VisualPtr> art = clip_->children();
    root_->addChild(clip_);
    data_.stageIns = clip_;
    // Anything released over the room reaches its release handler.
    hit_ = Visual::make("roomHit");
    Shape back;
    back.kind = Shape::Kind::Rect;
    back.box = kRoomArea;
    back.hitOnly = true;
    hit_->setShapes({back});
    clip_->addChild(hit_);
    sceneLayer_ = Visual::make("scenes");
    clip_->addChild(sceneLayer_);
    buildInventory();
    mcGamePlayUiContainer_ = Visual::make("mcGamePlayUiContainer");
    clip_->addChild(mcGamePlayUiContainer_);
    // Adding them again lifts the level's own children above the layers made so far.
    for (const auto& v : art) clip_->addChild(v);
    if (!def_.settings.missions.empty())
        taskcompl_ = ctx_.classes.getClass(def_.settings.missions, "taskcompl");
    // A panel the level draws covers the room while it shows; a blank
    // stand-in (no art, so no close button either) never traps the input.
    bool drawn = taskcompl_ != nullptr;
    if (!taskcompl_) taskcompl_ = Visual::make("taskcompl");
    taskcompl_->setVisible(false);
    clip_->addChild(taskcompl_);
    if (drawn) coverRoom(taskcompl_);
    mcHintContainer_ = clip_->child("mcHintContainer");
    // The cover is measured in the panel's own coordinates, so the panel must already hang in the
    // clip.
    if (mcHintContainer_) coverRoom(mcHintContainer_);
    if (!mcHintContainer_) {
        mcHintContainer_ = Visual::make("mcHintContainer");
        clip_->addChild(mcHintContainer_);
    }
    mcHintContainer_->stop();
    mcHintContainer_->setVisible(false);
    congUI1_ = Visual::make("congUI1");
    clip_->addChild(congUI1_);
    overlay_ = Visual::make("flights");
    // Copies of items fly across the room here; without this they would catch the taps meant for
    // what lies beneath.
    overlay_->setTakesPointer(false);
    clip_->addChild(overlay_);
    buildHints();
    // The start menu comes first, and it shows without inventory or play UI.
    setPlayLayers(false);
}

// Uses its four visuals unchecked, so it may run only after buildClip() has made the inventory and
// the UI container.
void RoomRuntime::setPlayLayers(bool on) {
    inventory_mc_->setVisible(on);
    upbtn_->setVisible(on);
    downbtn_->setVisible(on);
    mcGamePlayUiContainer_->setVisible(on);
}

// ---- scenes -------------------------------------------------------------------

void RoomRuntime::showScene(const std::string& label) {
    // Requests go through a queue, so a scene asked for by an entry step, a prop or a puzzle waits
    // until the present one is fully shown. In that case the call returns before the new scene is
    // up.
    if (unloaded_) return;
    pending_.push_back(label);
    if (showing_) return;  // a scene asked for while one is being shown follows it
    showing_ = true;
    // Showing a scene can end the level; then not even showing_ may be touched any more.
    std::weak_ptr<int> alive = life_;
    int shown = 0;
    while (!pending_.empty()) {
        std::string next = pending_.front();
        pending_.pop_front();
        // Scenes that keep showing one another are cut off, not followed forever.
        if (++shown > 32) {
            log("scenes keep showing one another; stopped at " + current_);
            pending_.clear();
            break;
        }
        showOne(next);
        if (alive.expired()) return;
    }
    showing_ = false;
}

// Play resumes only in a room or close-up. A stored label that names a start, end or inner scene,
// or none at all, gives the level's first scene.
std::string RoomRuntime::resumeLabel() const {
    const SceneDef* s = def_.scene(data_.currentlabel());
    if (s && (s->kind == SceneKind::Room || s->kind == SceneKind::CloseUp)) return s->label;
    return def_.settings.first;
}

// Tears down the old scene and builds the asked one. "game1" stands for wherever play resumes.
void RoomRuntime::showOne(const std::string& asked) {
    std::string label = asked == "game1" ? resumeLabel() : asked;
    const SceneDef* s = def_.scene(label);
    // "game" is the engine's own; a level may leave "end" without art.
    if (!s && label != "game" && label != "end") {
        log("no scene " + label);
        return;
    }
    // Comes after the label check, so an unknown label leaves the present scene standing.
    leaveScene();
    current_ = label;
    // Raised before any script of the new scene runs: a callback that kept the old number now
    // knows its scene is gone.
    ++sceneGen_;
    // "game" has no picture of its own. It sets up the play UI, and startfun() then shows the
    // resume scene a moment later.
    if (label == "game") {
        setPlayLayers(true);
        setupScript();
        return;
    }
    if (!s) {
        setPlayLayers(false);
        endScript();
        return;
    }
    makeScene(s);
    switch (s->kind) {
        case SceneKind::Start:
            setPlayLayers(false);
            startScript();
            break;
        case SceneKind::End:
            setPlayLayers(false);
            endScript();
            break;
        case SceneKind::Room:
        case SceneKind::CloseUp:
            setPlayLayers(true);
            entryScript(*s);
            break;
        case SceneKind::Inner:
            setPlayLayers(true);
            entryScript(*s);
            break;
    }
    // Binding follows the entry script. Until here props_ is empty, so flags set on entry reach no
    // flagChanged(); the props find them already set when they are bound.
    if (!unloaded_ && current_ == label) bindProps();
    if (!unloaded_ && current_ == label) bindPuzzles();
}

// Ends what belongs to the scene: drag, timers, lock, props, puzzles and visual. Puzzle handlers
// hold weak pointers to their runs, so clearing puzzleRuns_ silences those that are left.
void RoomRuntime::leaveScene() {
    cancelDrag();
    // Nothing the old scene scheduled may fire into the new one, and an
    // animation cut short must not leave the room locked.
    ctx_.clock.cancelOwned(sceneToken_.get());
    // A new token gives the next scene's timers an owner of their own.
    sceneToken_ = std::make_shared<int>(0);
    // Opens only a lock the scene made; one made with lockBy(false) lasts across the change.
    if (lockedByScene_ && data_.locked()) data_.enabletrue();
    lockedByScene_ = false;
    props_.clear();
    puzzlePlays_.clear();
    puzzleRuns_.clear();
    if (sceneView_) sceneView_->removeFromParent();
    sceneView_ = nullptr;
}

void RoomRuntime::makeScene(const SceneDef* s) {
    sceneView_ = ctx_.classes.getClass(s->symbol, "scene");
    // A blank scene keeps sceneView_ non-null for the scripts that follow, which use it unchecked.
    if (!sceneView_) sceneView_ = Visual::make("scene");
    sceneView_->stop();
    sceneLayer_->addChild(sceneView_);
    localise(*sceneView_);
    wireCommonButtons(*sceneView_, common(), languge_, sharedSound());
}

// The shell's common code when it has given one, else the room's own. The way back to the shell is
// filled in if it is still empty.
CommonCode& RoomRuntime::common() {
    CommonCode& c = objCommon_ ? *objCommon_ : ownCommon_;
    if (!c.rootAccess) c.rootAccess = parentContainer;
    return c;
}

std::function<void(const std::string&)> RoomRuntime::sharedSound() {
    return guard([this](const std::string& name) { playsound(name); });
}

// The language picture is chosen before the children are read, so the walk goes through the
// children of that picture.
void RoomRuntime::localise(Visual& under) {
    showLanguage(under);
    for (const auto& c : under.children()) localise(*c);
}

void RoomRuntime::showLanguage(Visual& v) const {
    if (v.symbol() && v.symbol()->variants) v.gotoAndStop(v.symbol()->variantFrame(languge_));
}

// object12 is hidden once obj_taken12 is set. Names that are not object<N> are passed over, but
// their children are still searched.
void RoomRuntime::hideTaken(Visual& under) {
    for (const auto& c : under.children()) {
        int n = objectNumber(c->name());
        if (n > 0 && data_.flag("obj_taken" + std::to_string(n))) c->setVisible(false);
        hideTaken(*c);
    }
}

void RoomRuntime::entryScript(const SceneDef& s) {
    // Only a close-up replaces the way back, so an inner view opened from one leaves it as it was.
    if (s.kind == SceneKind::CloseUp) backstr_ = s.back;
    // An inner view is never where play resumes.
    if (s.kind != SceneKind::Inner) data_.set("currentlabel", Value(s.label));
    hideTaken(*sceneView_);
    Env env(*this);
    // Judged before the scene's own `sets` below: a flag the scene raises on entry hides nothing
    // until the scene is shown again.
    for (const auto& entry : s.hide) {
        const auto& name = entry.first;
        if (!evaluate(*entry.second, env)) continue;
        std::function<void(Visual&)> hideAll = [&](Visual& v) {
            for (const auto& c : v.children()) {
                if (c->name() == name) c->setVisible(false);
                hideAll(*c);
            }
        };
        hideAll(*sceneView_);
    }
    for (const auto& f : s.sets) data_.set(f, Value(true));
    // Last, so the steps find the scene dressed and its flags set; they may also end the level.
    run(s.enter, sceneView_.get());
}

void RoomRuntime::startScript() {
    lastPosition_ = 0;
    bgchannel_ = 0;
    // Despite its name, effectsoundoff true means effects are on, so the room's mute is its
    // opposite.
    pausemusic_ = parentContainer ? !parentContainer->effectsoundoff : false;
    data_.stageIns = clip_;
    holder_ = true;
    record_ = Value::newMap();
    // Replaces the empty record above with the stored one if that can be resumed. The continue
    // button below reads the result.
    call();
    VisualPtr play = part(sceneView_, "play_btn"), cont = part(sceneView_, "continue_btn");
    play->on(EventType::Tap, "playfun", guard([this](Event&) { playfun(); }));
    cont->on(EventType::Tap, "continuefun", guard([this](Event&) { continuefun(); }));
    bool resumable =
        def_.settings.resume == "saved" ? record_.has("saved") : record_.get("saveCheck").asBool();
    cont->setVisible(resumable);
}

// A record counts as a game under way when it has the level's `resume` field. Without it the store
// goes back to its defaults and the record starts empty.
void RoomRuntime::call() {
    record_ = bbj.isMap() ? bbj : Value::newMap();
    if (!record_.has(def_.settings.resume)) {
        data_.resets();
        record_ = Value::newMap();  // the shell does not hold it yet
    } else {
        sharedfun();
    }
}

// Fills the store from the record, then mends two fields. Both are written straight to values_, so
// the record keeps what it held.
void RoomRuntime::sharedfun() {
    data_.restoreFrom(record_);
    // A game under way counts with the level's factor; a record that lost it
    // (or holds no finite one) takes the level's constant.
    Value f = record_.get("incval");
    // restoreFrom() has already put the default here when the record's factor was missing; the
    // level's percentage, if it has one, takes its place.
    if ((!f.isNumber() || !std::isfinite(f.asReal())) && def_.milestonePercent > 0)
        data_.values_["incval"] = Value(def_.milestonePercent);
    // A record naming a scene the level lacks resumes in the first room.
    if (resumeLabel() != data_.currentlabel())
        data_.values_["currentlabel"] = Value(def_.settings.first);
}

void RoomRuntime::playfun() {
    playsound1("but1");
    // Play on a saved game always starts afresh.
    if (record_.has(def_.settings.resume) || record_.has("saved")) {
        data_.resets();
        clean();
    }
    showScene("game");
}

void RoomRuntime::continuefun() {
    playsound1("but1");
    showScene("game");
}

// Gives the shell the room's own new empty record by address, so the saved game is gone there too.
void RoomRuntime::clean() {
    record_ = Value::newMap();
    if (parentContainer) parentContainer->storeData1(&record_);
}

// Builds a new play UI and clears what is left of an earlier game. The first scene is not shown
// here but in startfun(), one millisecond later.
void RoomRuntime::setupScript() {
    taskcompl_->setVisible(false);
    // Playing again would otherwise lay a second UI over the first.
    if (mcGamePlayUI_) mcGamePlayUI_->removeFromParent();
    mcGamePlayUI_ = getClass("fGamePlayUI");
    if (!mcGamePlayUI_) mcGamePlayUI_ = Visual::make("fGamePlayUI");
    mcGamePlayUiContainer_->addChild(mcGamePlayUI_);
    setUpGamePlayUI(*mcGamePlayUI_, common(), sharedSound());
    invcnt_ = 0;
    clicked_ = false;
    dumobj_ = 0;
    dropCopy();
    // The timer belongs to the module, so leaving the scene does not cancel it; comparing
    // generations keeps it from starting play after the player has gone elsewhere.
    uint64_t gen = sceneGen_;
    ctx_.clock.after(1, moduleOwner(), guard([this, gen] {
                         if (sceneGen_ == gen) startfun();
                     }));
    ctx_.clock.after(50, moduleOwner(), guard([this] { updateCoins(); }));
    hintSetup();
    glitterfun();
    recount();
}

// Starts play once the UI exists: inventory, music, missions, progress and input, and then the
// first scene. hud() must already find the new UI, so setupScript() has to come first.
void RoomRuntime::startfun() {
    makeHintVisuals();
    dumobj_ = 0;
    hud("textbox")->setVisible(false);
    arrangeinventary();
    inerwindowfun();
    if (def_.settings.startSetsSaveCheck) data_.set("saveCheck", Value(true));
    startMusic();
    pausemusic_ = parentContainer ? !parentContainer->effectsoundoff : false;
    hud("soundbtn")->gotoAndStop(pausemusic_ ? 2 : 1);
    hud("task_mc")->on(EventType::Press, "task_Fun", guard([this](Event&) { task_Fun(); }));
    // A record whose mission-1 condition holds but whose mission is not done
    // (left between a take and its test) has it done now.
    if (def_.settings.mission1AtStart && !data_.flag("task1") && holds(*def_.settings.mission1))
        mission(1);
    // A mission that is done but has no _show flag was left before its panel was closed. The panel
    // marks all done missions at once, so one such mission is enough to open it.
    if (def_.settings.reopenMissions) {
        for (int m = 1; m <= def_.settings.missionCount; ++m) {
            std::string t = "task" + std::to_string(m);
            if (data_.flag(t) && !data_.flag(t + "_show")) {
                FinishAll();
                break;
            }
        }
    }
    recount();
    hookInput();
    // The missions as play starts: one that the scene completes as it is
    // restored (an exit door left opening) opens its panel, whose close ends it.
    bool done = allMissionsDone();
    showScene(resumeLabel());
    if (def_.settings.startEndsWhenDone && done && allMissionsDone()) {
        data_.set("saveCheck", Value(false));
        record_.put("saveCheck", Value(false));
        showScene("end");
    }
}

// Shows the end screen, tells the shell the level is finished, and wipes the store and record, so
// the level next starts afresh.
void RoomRuntime::endScript() {
    data_.enabletrue();
    data_.set("saveCheck", Value(false));
    // Put directly as well, because set() ignores a field the level does not declare.
    record_.put("saveCheck", Value(false));
    if (mcGameCong_) mcGameCong_->removeFromParent();
    mcGameCong_ = getClass("fgameCong");
    if (mcGameCong_) congUI1_->addChild(mcGameCong_);
    std::weak_ptr<int> alive = life_;
    // Called while the store still holds the finished game; it is wiped further down. The call may
    // end the level, hence the check after it.
    if (parentContainer) parentContainer->shared_object(WalkThrough_url_no);
    if (alive.expired()) return;
    // The screen's own first picture: its labels and its promotion box.
    if (mcGameCong_ && parentContainer) {
        localise(*mcGameCong_);
        wireCommonButtons(*mcGameCong_, common(), languge_, sharedSound());
        Pause_promo_init(*mcGameCong_, *parentContainer, parentContainer->exitPromoLoader());
    }
    ctx_.sound.stopAll();
    data_.resets();
    clean();
}

void RoomRuntime::updateCoins() {
    if (!parentContainer) return;
    VisualPtr coins = hud("earnbtn1");
    part(coins, "txtCoins")->setText(std::to_string(parentContainer->totalCoins));
    coins->on(EventType::Press, "earnfun", guard([this](Event&) { earnfun(); }));
}

void RoomRuntime::earnfun() {
    GlowVisFalseFun();
    if (parentContainer) parentContainer->earnCoins(0);
}

void RoomRuntime::afterNavigation() {
    GlowVisFalseFun();
    recount();
    reomvFin_ = false;
}

// Marks first, count second: the other way round, a milestone just reached would show one
// navigation late.
void RoomRuntime::recount() {
    loaderinc();
    hintloadfun();
}

// ---- input --------------------------------------------------------------------

void RoomRuntime::hookInput() {
    clip_->on(EventType::Tap, "zoomfun", guard([this](Event& e) { zoomfun(e); }));
    clip_->on(EventType::Release, "upfun", guard([this](Event& e) { upfun(e); }));
    // The app event is shared by all levels; the id in the name lets this one remove its own
    // handler alone.
    ctx_.stage.onApp(AppEvent::PointerLeft, "room.leavefun." + def_.id,
                     guard([this] { leavefun(); }));
    hud("mutebtn")->on(EventType::Tap, "mute_fun", guard([this](Event&) { mute_fun(); }));
    hud("soundbtn")->on(EventType::Tap, "sound_fun", guard([this](Event&) { sound_fun(); }));
    hud("pausebtn")->on(EventType::Tap, "pause_fun", guard([this](Event&) { pause_fun(); }));
    downbtn_->on(EventType::Tap, "down_Fun", guard([this](Event&) { down_Fun(); }));
    upbtn_->on(EventType::Tap, "up_Fun", guard([this](Event&) { up_Fun(); }));
    for (int n = 1; n <= kSlotCount; ++n) {
        slots_[n].view->on(EventType::Over, "zoomin", guard([this, n](Event&) { zoomin(n); }));
        slots_[n].view->on(EventType::Press, "downFun", guard([this, n](Event&) { downFun(n); }));
    }
}

void RoomRuntime::rehookInput() {
    if (!unloaded_) hookInput();
}

// Silences everything and takes the play input off until rehookInput() puts it back. A level with
// removelKeepsTaps keeps its taps, releases and the pointer-left handler.
void RoomRuntime::removel() {
    ctx_.sound.stopAll();
    for (int n = 1; n <= kSlotCount; ++n) {
        slots_[n].view->off(EventType::Over, "zoomin");
        slots_[n].view->off(EventType::Press, "downFun");
    }
    if (!def_.settings.removelKeepsTaps) {
        clip_->off(EventType::Tap, "zoomfun");
        clip_->off(EventType::Release, "upfun");
        ctx_.stage.offApp(AppEvent::PointerLeft, "room.leavefun." + def_.id);
    }
    hud("mutebtn")->off(EventType::Tap, "mute_fun");
    hud("pausebtn")->off(EventType::Tap, "pause_fun");
    downbtn_->off(EventType::Tap, "down_Fun");
    upbtn_->off(EventType::Tap, "up_Fun");
}

// Each panel gets one cover; a second call for the same panel changes nothing. The shape is
// measured once and belongs to the panel, so it moves along if the panel is moved later.
void RoomRuntime::coverRoom(const VisualPtr& panel) {
    if (!panel) return;
    std::erase_if(covers_, [](const std::weak_ptr<Visual>& w) { return w.expired(); });
    for (const auto& w : covers_)
        if (w.lock() == panel) return;
    covers_.push_back(panel);
    // The room's whole area in the panel's own coordinates: an invisible
    // shape of its own under all its children, so a touch anywhere off its
    // buttons lands on the panel itself, which routes nothing.
    Point a = panel->globalToLocal(clip_->localToGlobal({kRoomArea.x, kRoomArea.y}));
    Point b = panel->globalToLocal(clip_->localToGlobal({kRoomArea.right(), kRoomArea.bottom()}));
    Shape cover;
    cover.kind = Shape::Kind::Rect;
    // Minimum and absolute value keep the box's size positive when the panel is mirrored.
    cover.box = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    cover.hitOnly = true;
    panel->ownShapes().push_back(cover);
}

bool RoomRuntime::covered() const {
    for (const auto& w : covers_)
        if (VisualPtr v = w.lock(); v && v->visibleOnStage()) return true;
    return false;
}

// Also notes whose lock it is: true lets leaveScene() open it again, false leaves it until someone
// calls enabletrue().
void RoomRuntime::lockBy(bool scene) {
    data_.enablefalse();
    lockedByScene_ = scene;
}

// ---- the tap router -------------------------------------------------------------

void RoomRuntime::zoomfun(Event& e) {
    if (!e.target) return;
    std::string name = e.target->name();
    switch (classifyName(name)) {
        case NameKind::Back:
            if (backstr_.empty()) return;
            playsound1("but");
            showScene(backstr_);
            // After the scene is shown, so the count takes in flags that were set on entry.
            afterNavigation();
            break;
        case NameKind::Close: {
            clicked_ = false;
            GlowVisFalseFun();
            reomvFin_ = false;
            playsound1("close");
            int n = lastobj_;
            // The slot of the item that was viewed fills again. With no valid slot, or an empty
            // one, there is nothing to restore.
            if (n >= 1 && n <= kSlotCount && slots_[n].count > 0) {
                slots_[n].blank = false;
                refreshSlot(n);
                const ViewDef* d = def_.viewOf(slots_[n].item);
                // An item whose `spent` flag was set has served its purpose, so it leaves the
                // inventory instead of returning.
                if (d && !d->spent.empty() && data_.flag(d->spent)) visiblefalse(slots_[n].item);
            }
            std::string back = lastFrame_.empty() ? resumeLabel() : lastFrame_;
            showScene(back);
            if (def_.settings.recountOnInnerClose) recount();
            break;
        }
        case NameKind::CloseUp:
        case NameKind::Room:
            // A button whose scene the level lacks is ignored, without a sound.
            if (!def_.scene(name)) return;
            playsound1(classifyName(name) == NameKind::CloseUp ? "short" : "but");
            showScene(name);
            afterNavigation();
            break;
        case NameKind::Object:
            take(*e.target);
            break;
        default:
            break;
    }
}

// ---- progress and missions --------------------------------------------------------

void RoomRuntime::loaderinc() {
    Env env(*this);
    for (const auto& m : def_.milestones)
        if (evaluate(*m.when, env)) data_.seeHintArr4.set(size_t(m.slot), Value(int64_t(1)));
}

// Progress is the number of marks times the level's factor, rounded down: 12 marks at 2.5 give 30.
// Slots above milestoneBound do not count.
void RoomRuntime::hintloadfun() {
    int64_t marks = 0;
    for (int k = 1; k <= def_.milestoneBound; ++k) {
        Value v = data_.seeHintArr4.at(size_t(k));
        if (v.isInt() && v.asInt() == 1) ++marks;
    }
    // The small addition makes up for rounding in the factor: 3 marks at 33.3333333333333 come
    // just under 100 and would be cut to 99.
    int64_t pcount = int64_t(std::floor(double(marks) * data_.incval() + 1e-9));
    data_.set("pcount", Value(pcount));
    // Set after the count, so a resumed game's first count uses the factor from its record and
    // later ones the level's own.
    if (def_.milestonePercent > 0) data_.set("incval", Value(def_.milestonePercent));
    // Every mission done, the bar is full whatever the marks say, as the
    // missions panel shows it (a mission done as a scene shows comes before
    // the navigation's recount).
    hud("lbar")->gotoAndStop(allMissionsDone() ? 100 : int(std::max<int64_t>(1, pcount)));
    report(pcount);
}

// Sends at most 100, and nothing without a shell or with its progress reporting off.
void RoomRuntime::report(int64_t percent) {
    LevelShell* sh = parentContainer;
    if (!sh || !sh->databaseprogress) return;
    percent = std::min<int64_t>(percent, 100);
    sh->progressbarcount = percent;
    sh->DatabaseRequest(sh->ssst, percent);
}

// A level with no missions counts as having them all done.
bool RoomRuntime::allMissionsDone() const {
    for (int m = 1; m <= def_.settings.missionCount; ++m)
        if (!data_.flag("task" + std::to_string(m))) return false;
    return true;
}

// A number out of range or a mission already done is ignored, so the panel opens once per mission.
// The flag is set first because FinishAll() reads it.
void RoomRuntime::mission(int n) {
    std::string f = "task" + std::to_string(n);
    if (n < 1 || n > def_.settings.missionCount || data_.flag(f)) return;
    data_.set(f, Value(true));
    FinishAll();
}

// Fills the missions panel from the flags alone, so it serves a mission just done as well as a
// panel reopened at the start of play.
void RoomRuntime::FinishAll() {
    taskcompl_->setVisible(true);
    VisualPtr tb = part(part(taskcompl_, "mpan"), "Tbtn");
    tb->gotoAndStop(1);
    // The mission lines are the panel's own texts (the banner has a txt too).
    for (const char* t : {"txt", "txt1", "txt2"})
        if (VisualPtr v = taskcompl_->child(t)) showLanguage(*v);
    part(taskcompl_, "btclose")->on(EventType::Press, "taskclose_Fun", guard([this](Event&) {
                                        taskclose_Fun();
                                    }));
    // Each mission's mark; the banner names the latest mission done.
    for (int m = 1; m <= def_.settings.missionCount; ++m) {
        VisualPtr a = part(part(taskcompl_, "Mission" + std::to_string(m)), "a1");
        bool done = data_.flag("task" + std::to_string(m));
        a->gotoAndStop(done ? 2 : 1);
        // Picture 1 names no mission and picture m + 1 names mission m. With missions 1 and 3 done
        // the banner goes to 2, then 4, and stays at 2 if it has only three pictures.
        if (done && m + 1 <= tb->totalFrames()) tb->gotoAndStop(m + 1);
    }
    // Done after the banner has its final picture, since the text looked up is the one on that
    // picture.
    showLanguage(*part(tb, "txt"));
    // Read from the right, each mission's mark ends its line.
    const char* lines[] = {"txt", "txt1", "txt2"};
    for (int m = 1; m <= 3; ++m)
        mirrorRow(
            {taskcompl_->child("Mission" + std::to_string(m)), taskcompl_->child(lines[m - 1])},
            rightToLeft(languge_));
    if (allMissionsDone()) hud("lbar")->gotoAndStop(100);
}

void RoomRuntime::taskclose_Fun() {
    playsound1("close");
    GlowVisFalseFun();
    taskcompl_->setVisible(false);
    if (!data_.flag("task_show")) data_.set("task_show", Value(true));
    // Records that the player has seen these missions; without the _show flags startfun() could
    // open the panel again.
    for (int m = def_.settings.missionCount; m >= 1; --m) {
        std::string t = "task" + std::to_string(m);
        if (data_.flag(t)) data_.set(t + "_show", Value(true));
    }
    if (allMissionsDone()) closeMissions();
}

// Runs the level's closing steps in the order it lists them, and stops if one of them ends the
// level.
void RoomRuntime::closeMissions() {
    std::weak_ptr<int> alive = life_;
    for (const auto& step : def_.settings.closeMissions) {
        if (step == "saveCheck") {
            data_.set("saveCheck", Value(false));
        } else if (step == "report") {
            // The flag store alone: after the end the record is the finished
            // level's new empty one, and it stays empty.
            if (parentContainer && parentContainer->databaseprogress)
                data_.values_["pcount"] = Value(int64_t(100));
            report(100);
        } else if (step == "end") {
            showScene("end");
        }
        if (alive.expired()) return;
    }
}

// Written past set(), so a change of glitter tells no prop.
void RoomRuntime::glitterfun() {
    if (parentContainer) data_.values_["glitter_on"] = Value(parentContainer->glitter_on);
}

// ---- sound ------------------------------------------------------------------------

void RoomRuntime::playsound1(const std::string& name) {
    // pausemusic_ mutes the effects, in spite of its name; the music's own switch is pausesound_.
    if (pausemusic_) return;
    PlayOptions o;
    o.volume = 0.4;
    // The level's own effect of the name, else the engine's from the common UI.
    std::string sound = ctx_.sound.has(name) ? name : "fx_" + name;
    // The channel is kept so that sound_fun() can cut an effect still playing.
    subSoundChannel_ = ctx_.sound.play(sound, o);
}

// Plays one of the sounds shared with the shell, stored under the name with _1 added. It plays
// only while effectsoundoff is true, which here means effects are on.
void RoomRuntime::playsound(const std::string& name) {
    if (!parentContainer || !parentContainer->effectsoundoff) return;
    PlayOptions o;
    o.volume = 1.0;
    if (ChannelId c = ctx_.sound.play(name + "_1", o)) sharedChannels_.push_back(c);
    // Keeps the list short in a long game. The oldest channel is forgotten, not stopped, so
    // unload() no longer reaches it.
    if (sharedChannels_.size() > 64) sharedChannels_.erase(sharedChannels_.begin());
}

void RoomRuntime::startMusic() {
    // As with effects, bgsoundoff true means that music is on.
    if (parentContainer && parentContainer->bgsoundoff) {
        resumeMusic();
    } else {
        hud("mutebtn")->gotoAndStop(2);
        pausesound_ = true;
    }
}

// The level's music stops where it is and resumes from there.
void RoomRuntime::muteMusic() {
    // The position is read before the stop, while the channel is still playing.
    lastPosition_ = ctx_.sound.positionMs(bgchannel_);
    ctx_.sound.stop(bgchannel_);
    hud("mutebtn")->gotoAndStop(2);
    pausesound_ = true;
}

void RoomRuntime::resumeMusic() {
    PlayOptions o;
    o.volume = 0.5;
    o.loops = -1;
    // startScript() sets this to 0, so the same function serves the first start and every return
    // from mute.
    o.startMs = lastPosition_;
    bgchannel_ = ctx_.sound.play(def_.settings.music, o);
    hud("mutebtn")->gotoAndStop(1);
    pausesound_ = false;
}

void RoomRuntime::mute_fun() {
    playsound1("but1");
    GlowVisFalseFun();
    if (!pausesound_) {
        muteMusic();
    } else {
        resumeMusic();
    }
}

void RoomRuntime::sound_fun() {
    GlowVisFalseFun();
    if (!pausemusic_) {
        ctx_.sound.stop(subSoundChannel_);
        hud("soundbtn")->gotoAndStop(2);
        pausemusic_ = true;
    } else {
        hud("soundbtn")->gotoAndStop(1);
        pausemusic_ = false;
        // The switch is turned first, or the click that confirms it would itself be muted.
        playsound1("but1");
    }
}

void RoomRuntime::pause_fun() {
    GlowVisFalseFun();
    if (parentContainer) {
        if (VisualPtr p = parentContainer->pauseMc()) p->setVisible(true);
    }
    ctx_.sound.stopAll();
    // Played after stopAll(), which would otherwise cut it off.
    playsound1("but1");
}

// Applies the shell's music setting to the room. Music plays only if the shell has it on and the
// player has not muted it in the room.
void RoomRuntime::sounseting() {
    if (!parentContainer || !parentContainer->bgsoundoff || pausesound_) {
        muteMusic();
    } else {
        resumeMusic();
    }
}

}  // namespace bv
