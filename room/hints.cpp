// Hints in a level: the hint button runs the chain of rules of the scene on
// show, the charge gate checks the paid keys and asks the shell to charge,
// the coin flies, and the pick is drawn as a spot, a scene glow, the way-back
// glow, an item hint (the slot, the page arrows or a hand path) or a puzzle
// page. Every player action that clears hints calls GlowVisFalseFun.
#include <string>

#include "room/hint_actions.h"
#include "room/room_runtime.h"
#include "runtime/stage.h"

namespace bv {

namespace {

constexpr int kHintFlightMs = 600;

// Keys are text; a save written by an older build may hold them as numbers.
bool hasKey(const Value& list, const std::string& key) {
    if (!list.isList()) return false;
    for (size_t i = 0; i < list.size(); ++i) {
        Value v = list.at(i);
        if (v.isText() && v.asText() == key) return true;
        if (v.isInt() && std::to_string(v.asInt()) == key) return true;
    }
    return false;
}

void noTouches(Visual& v) {
    v.setTakesPointer(false);
    v.setChildrenTakePointer(false);
}

}  // namespace

// ---- building and set-up ----------------------------------------------------------

void RoomRuntime::buildHints() {
    // The level's clip brings the overlays; a level without them gets blank
    // ones, so a hint it asks for draws nothing rather than failing.
    auto overlay = [&](const char* name) {
        VisualPtr v = clip_->child(name);
        if (!v) {
            v = Visual::make(name);
            clip_->addChild(v);
        }
        v->stop();
        v->setVisible(false);
        noTouches(*v);
        return v;
    };
    BGHintpath_mc_ = overlay("BGHintpath_mc");
    FreeZoomHintpath_mc_ = overlay("FreeZoomHintpath_mc");
    DownHintpath_mc_ = overlay("DownHintpath_mc");
    InvenHintpath_mc_ = overlay("InvenHintpath_mc");
}

VisualPtr RoomRuntime::hintOverlay(const std::string& name) const {
    if (name == "BGHintpath_mc") return BGHintpath_mc_;
    if (name == "FreeZoomHintpath_mc") return FreeZoomHintpath_mc_;
    if (name == "DownHintpath_mc") return DownHintpath_mc_;
    if (name == "InvenHintpath_mc") return InvenHintpath_mc_;
    if (name == "mcHintContainer") return mcHintContainer_;
    return nullptr;
}

VisualPtr RoomRuntime::slotGlowHolder(int n) const {
    return n < 1 || n > kSlotCount ? nullptr : slots_[n].mj;
}

VisualPtr RoomRuntime::overlayPart(const VisualPtr& overlay, const std::string& name) const {
    return overlay ? overlay->child(name) : nullptr;
}

void RoomRuntime::hintSetup() {
    Mc_root = parentContainer;
    pick_ = HintPick{};
    reomvFin_ = reomvFin1_ = GetFin_ = GolwDISINV_ = false;
    IMX_ = IMY_ = 0;
    kMLL_ = HitHHno_ = FHitHHno_ = GetFinNo_ = 0;
    for (int& j : jArr_) j = 0;
    for (const VisualPtr& o :
         {BGHintpath_mc_, FreeZoomHintpath_mc_, DownHintpath_mc_, InvenHintpath_mc_})
        o->setVisible(false);
    FreeZoomHintpath_mc_->gotoAndStop(1);
    InvenHintpath_mc_->stop();
    VisualPtr coin = hud("coin5");
    if (coinFlying_) {
        // A flight cut off by a new set-up puts the coin back where it started.
        ctx_.stage.cancelTweens(coin.get());
        coin->setPos(startX_, startY_);
        coinFlying_ = false;
    }
    bought_.reset();
    coin->setVisible(false);
    hookHintButton(true);
    part(mcHintContainer_, "btnclose")->on(EventType::Press, "hintclose", guard([this](Event&) {
                                               hintclose();
                                           }));
    mcHintContainer_->setVisible(false);
    mcHintContainer_->stop();
    for (int p = 1; p <= kSlotsShown; ++p) noTouches(*Hhit_[p]);
}

void RoomRuntime::makeHintVisuals() {
    auto make = [&](VisualPtr& v, const char* cls, const char* name) {
        if (v) v->removeFromParent();
        v = getClass(cls);
        if (!v) v = Visual::make(name);
        v->setName(name);
        noTouches(*v);
    };
    make(hintGlow_, "MHintani_mc", "hintGlow");
    make(ghintGlow_, "MHintani_mc1", "ghintGlow");
    make(Hand_Mc1_, "Hand_Mc", "Hand_Mc1");
    for (int p = 1; p <= kSlotsShown; ++p) noTouches(*Hhit_[p]);
}

void RoomRuntime::hookHintButton(bool on) {
    VisualPtr b = hud("hint_btn");
    if (on)
        b->on(EventType::Press, "BghintFun", guard([this](Event&) { BghintFun(); }));
    else
        b->off(EventType::Press, "BghintFun");
}

// ---- the request and the rules ----------------------------------------------------------

void RoomRuntime::BghintFun() {
    HintCountFun1();
}

void RoomRuntime::HintCountFun1() {
    GlowVisFalseFun();
    const SceneDef* s = def_.scene(current_);
    if (s && s->kind == SceneKind::Room && def_.hints.count(current_)) {
        runHintChain(current_);
        return;
    }
    conditionCheck();
}

void RoomRuntime::conditionCheck() {
    // The close-up and inner-view chains; a room without a chain gives nothing.
    const SceneDef* s = def_.scene(current_);
    if (!s || (s->kind != SceneKind::CloseUp && s->kind != SceneKind::Inner)) return;
    runHintChain(current_);
}

bool RoomRuntime::runHintChain(const std::string& scene) {
    auto it = def_.hints.find(scene);
    if (it == def_.hints.end()) return false;
    Env env(*this);
    for (const HintRule& rule : it->second) {
        if (!evaluate(*rule.when, env)) continue;
        runHintRule(rule);
        return true;
    }
    return false;
}

void RoomRuntime::runHintRule(const HintRule& rule) {
    const HintAction& a = rule.action;
    if (a.leaveInner) {
        // As the close button does: the inspected slot shows its item again
        // (and leaves the inventory when the view was spent).
        const SceneDef* s = def_.scene(current_);
        if (s && s->kind == SceneKind::Inner) {
            restoreInnerLook();
            int n = lastobj_;
            if (n >= 1 && n <= kSlotCount && slots_[n].count > 0) {
                const ViewDef* d = def_.viewOf(slots_[n].item);
                if (d && !d->spent.empty() && data_.flag(d->spent)) visiblefalse(slots_[n].item);
            }
            std::weak_ptr<int> alive = life_;
            if (a.showFirst.empty()) showScene(lastFrame_.empty() ? resumeLabel() : lastFrame_);
            if (alive.expired() || unloaded_) return;
        }
    }
    if (!a.showFirst.empty() && a.showFirst != current_) {
        // The scene changes now, whatever the charge's outcome; leaving an
        // inner view so gives the inspected slot its look back first.
        restoreInnerLook();
        std::weak_ptr<int> alive = life_;
        showScene(a.showFirst);
        if (alive.expired() || unloaded_) return;
    }
    const HintVerb* hint = hintVerb(a.kind);
    if (hint && hint->play(*this, a, pick_)) ShowHintCheckzoom();
}

// ---- the charge gate and the coin --------------------------------------------------------

void RoomRuntime::ShowHintCheckzoom() {
    if (pick_.ComeId == 3 && pick_.NavigationGlow) {
        // A free scene glow has no id and no key; the shell is not told.
        pick_.NavigationGlow = false;
        showHint();
        return;
    }
    switch (pick_.ComeId) {
        case 1:
            pick_.zoomID = 1600 + pick_.invDisNo;
            break;
        case 2:
            pick_.zoomID = pick_.HID;
            break;
        case 3:
            pick_.zoomID = 1800 + pick_.DummyNo;
            break;
        case 4:
            pick_.zoomID = 1200 + pick_.hintId;
            break;
        default:
            return;
    }
    LevelShell* sh = Mc_root ? Mc_root : parentContainer;
    if (!sh) return;
    std::string key = std::to_string(sh->ssst) + std::to_string(pick_.zoomID);
    if (hasKey(sh->ZSarrShownHint, key)) {
        showHint();  // paid before in this level
        return;
    }
    // Drawn only when the shell answers, and as it was asked: a request made
    // meanwhile (unpaid, or refused) does not change what this one shows.
    HintPick asked = pick_;
    sh->deductHint1PuzzleCoins(guard([this, asked](bool ok) {
                                   if (ok) bought_ = asked;
                                   funHintCallBackFunction(ok);
                               }),
                               sh->ssst, key, pick_.ComeId);
}

void RoomRuntime::funHintCallBackFunction(bool ok) {
    LevelShell* sh = Mc_root ? Mc_root : parentContainer;
    if (!ok || !sh || !sh->hintvar || unloaded_) return;
    VisualPtr coin = hud("coin5");
    VisualPtr jk = mcGamePlayUI_ ? mcGamePlayUI_->child("jk") : nullptr;
    if (!jk) jk = part(clip_, "jk");
    // A second charge during a flight keeps the first start position.
    if (!coinFlying_) {
        startX_ = coin->x();
        startY_ = coin->y();
    }
    coinFlying_ = true;
    coin->setVisible(true);
    Point to{jk->x(), jk->y()};
    if (coin->parent() && jk->parent() && coin->parent() != jk->parent())
        to = coin->parent()->globalToLocal(jk->localToGlobal({0, 0}));
    TweenTarget t;
    t.x = to.x;
    t.y = to.y;
    ctx_.stage.tween(coin, t, kHintFlightMs, moduleOwner(), guard([this] { coinfunction(); }));
}

void RoomRuntime::coinfunction() {
    coinFlying_ = false;
    VisualPtr coin = hud("coin5");
    coin->setPos(startX_, startY_);
    coin->setVisible(false);
    // The hint bought last is the one drawn, whatever was asked during the flight.
    if (bought_) pick_ = *bought_;
    bought_.reset();
    showHint();
    updateCoins();
}

// ---- drawing ------------------------------------------------------------------------------

void RoomRuntime::restoreInnerLook() {
    const SceneDef* s = def_.scene(current_);
    if (!s || s->kind != SceneKind::Inner) return;
    // As closing the inner view does: the inspected slot shows its item again.
    for (int n = 1; n <= kSlotCount; ++n) slots_[n].view->setAlpha(1);
    int n = lastobj_;
    if (n >= 1 && n <= kSlotCount && slots_[n].count > 0) {
        slots_[n].blank = false;
        refreshSlot(n);
    }
}

void RoomRuntime::showHint() {
    if (unloaded_) return;
    switch (pick_.ComeId) {
        case 2: {
            restoreInnerLook();
            std::weak_ptr<int> alive = life_;
            if (pick_.backFrame != current_) showScene(pick_.backFrame);
            if (alive.expired() || unloaded_) return;
            BGHintGlow();
            break;
        }
        case 3:
            // The glow lies over the view on show; some levels keep the
            // inspected slot as the open view has it.
            if (def_.settings.innerGlowRestores) restoreInnerLook();
            DummyHandVis();
            break;
        case 1:
            InventoryDisplay();
            BGHintpath_mc_->setVisible(false);
            break;
        case 4:
            mcHintContainer_->setVisible(true);
            mcHintContainer_->gotoAndStop(pick_.hintId);
            break;
        default:
            break;
    }
}

void RoomRuntime::BGHintGlow() {
    BGHintpath_mc_->setVisible(true);
    BGHintpath_mc_->gotoAndStop(pick_.HID);
    noTouches(*BGHintpath_mc_);
    VisualPtr at = overlayPart(BGHintpath_mc_, "mcHintVis");
    if (hintGlow_) (at ? at : BGHintpath_mc_)->addChild(hintGlow_);
    glowsound();
}

void RoomRuntime::DummyHandVis() {
    FreeZoomHintpath_mc_->setVisible(true);
    // One glow number may mark a different place in each scene that uses it:
    // a picture labelled "N SCENE" is glow N in that scene.
    int pic = FreeZoomHintpath_mc_->frameOfLabel(std::to_string(pick_.DummyNo) + " " + current_);
    FreeZoomHintpath_mc_->gotoAndStop(pic > 0 ? pic : pick_.DummyNo);
    noTouches(*FreeZoomHintpath_mc_);
    VisualPtr at = overlayPart(FreeZoomHintpath_mc_, "mcHintVis");
    if (hintGlow_) (at ? at : FreeZoomHintpath_mc_)->addChild(hintGlow_);
    glowsound();
}

void RoomRuntime::DownVisible() {
    // One picture drawn around its origin, put on the way out of the scene
    // shown: the back button of a close-up, the close button of an inner view.
    VisualPtr out = findOnScene("backbtn");
    if (!out || !out->visibleOnStage()) out = findOnScene("closeBtn1");
    if (out && out->visibleOnStage()) {
        Rect r = out->bounds(clip_.get());
        DownHintpath_mc_->setPos(r.x + r.w / 2, r.y + r.h / 2);
    }
    DownHintpath_mc_->setVisible(true);
    noTouches(*DownHintpath_mc_);
    if (hintGlow_) DownHintpath_mc_->addChild(hintGlow_);
    glowsound();
}

int RoomRuntime::placeOfSlot(int n) const {
    const Slot& s = slots_[n];
    int place = 0;
    if (!s.view->visible()) return 0;
    for (int p = 1; p <= kSlotsShown; ++p)
        if (s.view->overlaps(*Hhit_[p])) place = p;
    return place;
}

void RoomRuntime::InventoryDisplay() {
    GetFin_ = false;
    HitHHno_ = 0;
    for (int& j : jArr_) j = 0;
    const int item = pick_.invDisNo;
    for (int n = 1; n <= kSlotCount; ++n) {
        const Slot& s = slots_[n];
        // The slot shows the item: it holds it and its picture is the item's.
        bool shows = s.count > 0 && s.item == item && s.icon->currentFrame() == item;
        if (shows) HitHHno_ = n;
        int p = placeOfSlot(n);
        if (p) jArr_[p] = n;
        if (shows && p) {
            GetFin_ = true;
            GetFinNo_ = n;
            FHitHHno_ = p;
        }
    }
    if (!GetFin_) {
        // On another page: the arrow towards it glows.
        kMLL_ = 0;
        for (int p = 1; p <= kSlotsShown; ++p)
            if (jArr_[p] && HitHHno_ < jArr_[p]) kMLL_ = 1;
        InvenHintpath_mc_->gotoAndStop(7);
        InvenHintVis();
        return;
    }
    InvenHintpath_mc_->setVisible(true);
    InvenHintpath_mc_->gotoAndStop(8);
    InvenHintVis();
}

void RoomRuntime::InvenHintVis() {
    InvenHintpath_mc_->setVisible(true);
    noTouches(*InvenHintpath_mc_);
    GolwDISINV_ = true;
    if (InvenHintpath_mc_->currentFrame() == 7) {
        reomvFin_ = true;
        VisualPtr at = overlayPart(InvenHintpath_mc_, kMLL_ == 1 ? "mcHintVis" : "mcHintVis1");
        if (ghintGlow_) (at ? at : InvenHintpath_mc_)->addChild(ghintGlow_);
        glowsound();
        return;
    }
    reomvFin_ = false;
    int picture = 0;
    for (const auto& h : def_.hintPaths)
        if (h.scene == current_ && h.item == pick_.invDisNo && (!h.when || holds(*h.when))) {
            picture = h.picture;
            break;
        }
    if (picture) {
        InvenHintpath_mc_->gotoAndStop(picture);
        GlowInventory();
        return;
    }
    // No path in this scene: only the slot glows, without a sound.
    if (VisualPtr dest = overlayPart(InvenHintpath_mc_, "mcHintVis1")) dest->setVisible(false);
    if (VisualPtr mj = slotGlowHolder(GetFinNo_)) {
        mj->setVisible(true);
        if (ghintGlow_) mj->addChild(ghintGlow_);
    }
}

void RoomRuntime::GlowInventory() {
    reomvFin1_ = true;
    for (int p = 1; p <= kSlotsShown; ++p)
        if (VisualPtr h = overlayPart(InvenHintpath_mc_, "ImcHintVis" + std::to_string(p)))
            noTouches(*h);
    VisualPtr holder = overlayPart(InvenHintpath_mc_, "ImcHintVis" + std::to_string(FHitHHno_));
    VisualPtr dest = overlayPart(InvenHintpath_mc_, "mcHintVis1");
    VisualPtr mj = slotGlowHolder(GetFinNo_);
    if (mj) {
        mj->setVisible(true);
        if (ghintGlow_) mj->addChild(ghintGlow_);
    }
    LevelShell* sh = Mc_root ? Mc_root : parentContainer;
    if (!holder || !dest || !sh) {
        // Art without a hand path: the slot glow alone.
        reomvFin1_ = false;
        return;
    }
    IMX_ = holder->x();
    IMY_ = holder->y();
    handHolder_ = holder;
    // Presses do nothing until the hand has arrived.
    hookHintButton(false);
    if (Hand_Mc1_) {
        holder->addChild(Hand_Mc1_);
        Hand_Mc1_->setVisible(true);
    }
    holder->setVisible(true);
    glowsound1();
    // The hand travels from the slot to where the item is used.
    sh->LGlowin(holder, dest->x(), dest->y(), guard([this] { TYROncompleteFunction(); }));
}

void RoomRuntime::TYROncompleteFunction() {
    if (!reomvFin_ && reomvFin1_) {
        if (VisualPtr h = handHolder_.lock()) {
            h->setVisible(false);
            h->setPos(IMX_, IMY_);
        }
        if (VisualPtr mj = slotGlowHolder(GetFinNo_)) mj->setVisible(false);
    }
    hookHintButton(true);
}

// ---- clearing, the page's close and the sounds -------------------------------------------------

void RoomRuntime::GlowVisFalseFun() {
    reomvFin1_ = false;
    for (const VisualPtr& o :
         {BGHintpath_mc_, FreeZoomHintpath_mc_, DownHintpath_mc_, InvenHintpath_mc_})
        if (o && o->visible()) o->setVisible(false);
    if (GolwDISINV_) {
        GolwDISINV_ = false;
        for (int n = 1; n <= kSlotCount; ++n)
            if (ghintGlow_ && slots_[n].mj && ghintGlow_->parent() == slots_[n].mj.get())
                ghintGlow_->removeFromParent();
    }
}

void RoomRuntime::hintclose() {
    mcHintContainer_->setVisible(false);
    playsound1("close");
}

// Shared sounds: they follow the game's effects setting, not the display's button.
void RoomRuntime::glowsound() {
    playsound("glSound");
}

void RoomRuntime::glowsound1() {
    playsound("glSound1");
}

}  // namespace bv
