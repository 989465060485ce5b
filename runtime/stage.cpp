/*
 * Turns raw pointer input and clock frames into changes on a tree of visuals. Pointer calls
 * hit-test the tree from its root, then send events from the target up through its parents,
 * updating hover, press and drag state on the way. Tweens and timelines are driven by tasks on the
 * shared clock: a tween has its own frame task and end timer, while playing timelines share one
 * frame listener. Visuals are mostly held weakly, so each use locks the pointer first and copes
 * with a visual that has gone.
 */
#include "runtime/stage.h"

#include <algorithm>

namespace bv {

namespace {
// Stages alive, newest last; they need not end in the order they began.
// Never destroyed, so a stage ending at program exit still finds it.
std::vector<Stage*>& liveStages() {
    static auto* live = new std::vector<Stage*>;
    return *live;
}
}  // namespace

Stage::Stage(Clock& clock) : clock_(clock), root_(Visual::make("root")) {
    root_->stage_ = this;
    liveStages().push_back(this);
}

Stage::~Stage() {
    // The frame listener registered under this token captures the stage, so it has to be cancelled
    // before the members go.
    clock_.cancelOwned(token_.get());
    std::erase(liveStages(), this);
    root_->stage_ = nullptr;
}

Stage* Stage::current() {
    // With stages A then B alive this gives B; if B ends first it falls back to A.
    return liveStages().empty() ? nullptr : liveStages().back();
}

// ---- pointer

Visual* Stage::targetAt(Point p) {
    return root_->hitTest(p);
}

void Stage::dispatch(EventType type, Visual* target, Point p) {
    if (!target) return;
    // Hold the whole chain: a handler may take visuals off the tree.
    std::vector<VisualPtr> chain;
    for (Visual* v = target; v; v = v->parent()) chain.push_back(v->shared_from_this());
    Event e;
    e.type = type;
    e.target = target;
    e.stage = p;
    for (auto& v : chain) {
        v->fire(e);
        if (e.stopped) break;
    }
}

void Stage::pointerDown(Point p) {
    // Hover and drag are brought up to this point first, and the target is looked up afterwards
    // because those handlers may have changed the tree.
    pointerMove(p);
    down_ = true;
    Visual* t = targetAt(p);
    pressed_ = t ? t->weak_from_this() : std::weak_ptr<Visual>();
    dispatch(EventType::Press, t, p);
}

void Stage::pointerUp(Point p) {
    pointerMove(p);
    bool wasDown = down_;
    down_ = false;
    Visual* t = targetAt(p);
    auto pressed = pressed_.lock();
    pressed_.reset();
    // Holds the target through the Release handlers, which may drop it, so the raw pointer is
    // still good for Tap.
    VisualPtr keep = t ? t->shared_from_this() : nullptr;
    dispatch(EventType::Release, t, p);
    // A tap needs press and release on the same visual; sliding off to another gives only Release.
    if (wasDown && t && pressed.get() == t) dispatch(EventType::Tap, t, p);
}

void Stage::pointerMove(Point p) {
    pointer_ = p;
    if (auto d = drag_.lock()) {
        Point local = d->parent() ? d->parent()->globalToLocal(p) : p;
        d->setPos(local.x - dragOffset_.x, local.y - dragOffset_.y);
    }
    // Tested after the drag has moved its visual, so hover matches the new layout.
    Visual* t = targetAt(p);
    auto old = hover_.lock();
    if (old.get() != t) {
        hover_ = t ? t->weak_from_this() : std::weak_ptr<Visual>();
        if (old) dispatch(EventType::Out, old.get(), p);
        if (t) dispatch(EventType::Over, t, p);
    }
    dispatch(EventType::Move, t, p);
}

// Forgetting the press means a later release cannot count as a tap. A drag in progress is kept.
void Stage::pointerLeft() {
    down_ = false;
    pressed_.reset();
    if (auto old = hover_.lock()) {
        hover_.reset();
        dispatch(EventType::Out, old.get(), pointer_);
    }
    fireApp(AppEvent::PointerLeft);
}

bool Stage::wantsHandCursor() const {
    for (Visual* v = hover_.lock().get(); v; v = v->parent())
        if (v->handCursor() && v->visibleOnStage()) return true;
    return false;
}

// ---- application events

void Stage::onApp(AppEvent type, const std::string& key, std::function<void()> fn) {
    auto& list = app_[type];
    // The first handler under a key wins; to replace it, call offApp() before adding the new one.
    for (const auto& h : list)
        if (h.key == key) return;
    list.push_back({key, std::move(fn)});
}

void Stage::offApp(AppEvent type, const std::string& key) {
    auto it = app_.find(type);
    if (it != app_.end())
        std::erase_if(it->second, [&](const AppHandler& h) { return h.key == key; });
}

void Stage::fireApp(AppEvent type) {
    auto it = app_.find(type);
    if (it == app_.end()) return;
    // Handlers may add or remove others while running. The copy keeps the loop valid, the key
    // check skips those removed meanwhile, and ones added now wait for the next firing.
    auto copy = it->second;
    for (auto& h : copy) {
        auto& now = app_[type];
        bool still = std::any_of(now.begin(), now.end(),
                                 [&](const AppHandler& x) { return x.key == h.key; });
        if (still && h.fn) h.fn();
    }
}

// ---- dragging

void Stage::startDrag(const VisualPtr& v, bool lockCentre) {
    if (!v) return;
    drag_ = v;
    if (lockCentre) {
        dragOffset_ = {0, 0};
        Point local = v->parent() ? v->parent()->globalToLocal(pointer_) : pointer_;
        v->setPos(local.x, local.y);
    } else {
        Point local = v->parent() ? v->parent()->globalToLocal(pointer_) : pointer_;
        // The grab point is kept in the parent's coordinates: grabbed at 50 with x at 30, the
        // offset is 20, so a pointer at 65 puts the visual at 45.
        dragOffset_ = {local.x - v->x(), local.y - v->y()};
    }
}

void Stage::stopDrag() {
    drag_.reset();
}

// ---- tweens

Clock::Id Stage::tween(const VisualPtr& v, TweenTarget to, int64_t durationMs, Owner owner,
                       std::function<void()> onComplete) {
    if (!v) return 0;
    // One tween per visual: the earlier one stops where it got to and its onComplete never runs.
    cancelTweens(v.get());
    struct State {
        double x0, y0, r0;
        int64_t start, dur;
        TweenTarget to;
    };
    auto st = std::make_shared<State>(
        State{v->x(), v->y(), v->rotation(), clock_.now(), std::max<int64_t>(durationMs, 0), to});
    std::weak_ptr<Visual> wv = v;
    auto apply = [st, wv](double t) {
        auto tweened = wv.lock();
        if (!tweened) return;
        t = std::clamp(t, 0.0, 1.0);
        // From 100 to 300 over 400 ms, 100 ms in gives t = 0.25 and x = 150. Properties without a
        // target are left alone.
        if (st->to.x) tweened->setX(st->x0 + (*st->to.x - st->x0) * t);
        if (st->to.y) tweened->setY(st->y0 + (*st->to.y - st->y0) * t);
        if (st->to.rotation) tweened->setRotation(st->r0 + (*st->to.rotation - st->r0) * t);
    };
    Tween tw;
    tw.v = v;
    const Visual* key = v.get();
    tw.frameId = clock_.onFrame(owner, [this, st, apply](int64_t) {
        // A zero duration would divide by zero here; the end timer alone places the visual then.
        if (st->dur > 0) apply(double(clock_.now() - st->start) / double(st->dur));
    });
    Clock::Id frameId = tw.frameId;
    tw.endId = clock_.after(st->dur, owner, [this, apply, key, frameId, wv, onComplete] {
        clock_.cancel(frameId);
        auto it = tweens_.find(key);
        // The entry goes before onComplete runs, so the callback can start a new tween on the same
        // visual. Comparing frameId avoids erasing an entry that belongs to another tween.
        if (it != tweens_.end() && it->second.frameId == frameId) tweens_.erase(it);
        if (wv.expired()) return;
        // Lands exactly on the target, wherever the last frame fell.
        apply(1.0);
        if (onComplete) onComplete();
    });
    tweens_[key] = tw;
    return tw.endId;
}

void Stage::cancelTweens(const Visual* v) {
    auto it = tweens_.find(v);
    if (it == tweens_.end()) return;
    clock_.cancel(it->second.frameId);
    clock_.cancel(it->second.endId);
    tweens_.erase(it);
}

bool Stage::tweening(const Visual* v) const {
    auto it = tweens_.find(v);
    return it != tweens_.end() && clock_.pending(it->second.endId);
}

// ---- playing timelines

void Stage::notePlaying(const VisualPtr& v) {
    // A second entry would tick the timeline twice per frame.
    for (const auto& w : playing_)
        if (w.lock() == v) return;
    playing_.push_back(v);
    updateFrameListener();
}

// Expired entries are swept out too. If nothing is left playing, the next frameTick() drops the
// listener.
void Stage::forgetPlaying(Visual* v) {
    auto gone = [v](const std::weak_ptr<Visual>& w) {
        auto p = w.lock();
        return !p || p.get() == v;
    };
    std::erase_if(playing_, gone);
    std::erase_if(asleep_, gone);
}

void Stage::visualRemoved(Visual*) {}

void Stage::wakeShown() {
    if (asleep_.empty()) return;
    bool woke = false;
    for (auto it = asleep_.begin(); it != asleep_.end();) {
        auto v = it->lock();
        if (!v || !v->isPlaying()) {
            it = asleep_.erase(it);
        } else if (!v->canSleep()) {
            // Woken before isPlaying() is asked again, since only a timeline still playing
            // afterwards goes back to being ticked.
            v->wake();
            it = asleep_.erase(it);
            if (v->isPlaying()) playing_.push_back(v), woke = true;
        } else {
            ++it;
        }
    }
    if (woke) updateFrameListener();
}

void Stage::frameTick() {
    // Timelines that start playing during this tick advance from the next one.
    auto snapshot = playing_;
    for (auto& w : snapshot) {
        auto v = w.lock();
        if (!v) continue;
        if (v->canSleep()) {
            // Not ticked from this frame on; its frames are counted.
            v->sleep(clock_.frameNumber() - 1);
            std::erase_if(playing_, [&](const std::weak_ptr<Visual>& x) { return x.lock() == v; });
            asleep_.push_back(v);
            continue;
        }
        v->tick();
    }
    std::erase_if(playing_, [](const std::weak_ptr<Visual>& w) {
        auto p = w.lock();
        return !p || !p->isPlaying();
    });
    updateFrameListener();
}

void Stage::updateFrameListener() {
    // The listener exists only while something plays. It may be cancelled from within its own
    // call, through frameTick().
    if (!playing_.empty() && !frameListener_) {
        frameListener_ = clock_.onFrame(token_, [this](int64_t) { frameTick(); });
    } else if (playing_.empty() && frameListener_) {
        clock_.cancel(frameListener_);
        frameListener_ = 0;
    }
}

}  // namespace bv
