// Props of the scenes, made afresh on every showing by their kinds
// (room/kinds/), and the steps of picture scripts.
#include <cstdint>
#include <functional>

#include "room/room_runtime.h"
#include "runtime/stage.h"
#include "runtime/symbols.h"

namespace bv {

void RoomRuntime::bindProps() {
    if (!sceneView_) return;
    std::vector<std::pair<VisualPtr, const PropDef*>> found;
    std::function<void(const VisualPtr&)> walk = [&](const VisualPtr& v) {
        for (const auto& c : v->children()) {
            if (const PropDef* p = def_.prop(c->name(), current_)) found.push_back({c, p});
            walk(c);
        }
    };
    walk(sceneView_);
    uint64_t gen = sceneGen_;
    for (const auto& [v, p] : found) {
        props_.push_back({v, p});
        p->kind->bind(*this, v, *p);
        // A prop may show another scene as it is restored.
        if (unloaded_ || sceneGen_ != gen) return;
    }
}

void RoomRuntime::animScripts(const VisualPtr& v,
                              const std::vector<std::pair<Anim, Actions>>& anims) {
    // One script per picture, doing in order what each stage wants there.
    struct Work {
        bool lock = false, release = false, last = false;
        std::vector<Actions> end;
    };
    std::map<int, Work> at;
    for (const auto& [a, end] : anims) {
        if (a.lock > 0) at[a.lock].lock = true;
        if (a.release > 0) at[a.release].release = true;
        if (a.last > 0) {
            at[a.last].last = true;
            at[a.last].end.push_back(end);
        }
    }
    uint64_t gen = sceneGen_;
    for (const auto& [frame, w] : at) {
        Work work = w;
        addScript(v, frame, guard([this, work, gen](Visual& self) {
                      if (sceneGen_ != gen) return;  // a prop kept past its scene
                      if (work.lock) lockBy(true);
                      if (work.release) data_.enabletrue();
                      if (work.last) {
                          self.stop();
                          hideTaken(self);
                          std::weak_ptr<int> alive = life_;
                          for (const Actions& a : work.end) {
                              run(a, &self);
                              if (alive.expired()) return;
                          }
                      }
                  }));
    }
}

bool RoomRuntime::within(const Visual* from, const Visual* top, const std::string& name) {
    for (const Visual* v = from; v && v != top; v = v->parent())
        if (v->name() == name) return true;
    return false;
}

void RoomRuntime::addScript(const VisualPtr& v, int frame, FrameScript fn) {
    const FrameScript* before = v->frameScript(frame);
    if (!before) {
        v->addFrameScript(frame, std::move(fn));
        return;
    }
    FrameScript first = *before;
    v->addFrameScript(frame, [first, fn](Visual& self) {
        first(self);
        fn(self);
    });
}

VisualPtr RoomRuntime::findAnyOnScene(const std::string& name) const {
    // Hidden ones too: a note shows what it hid.
    return sceneView_ ? sceneView_->find(name) : nullptr;
}

bool RoomRuntime::holds(const Cond& c) const {
    Env env(*this);
    return evaluate(c, env);
}

VisualPtr RoomRuntime::findNear(Visual* self, const std::string& name) const {
    if (self) {
        if (auto v = self->find(name)) return v;
    }
    if (auto v = findOnScene(name)) return v;
    return clip_ ? clip_->find(name) : nullptr;
}

// ---- steps ----------------------------------------------------------------------------

void RoomRuntime::runPictureScript(Visual& v) {
    if (unloaded_ || previewing_) return;
    auto it = scripts_.find({v.symbol(), v.currentFrame()});
    if (it != scripts_.end()) run(it->second, &v);
}

void RoomRuntime::run(const Actions& actions, Visual* self) {
    // Steps that start scripts that start steps (a picture sending itself to
    // itself) stop here rather than run the game out of stack.
    if (runDepth_ >= 32) {
        log("picture scripts nest too deep; the rest is skipped");
        return;
    }
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } depth(runDepth_);
    std::weak_ptr<int> alive = life_;
    using K = Action::Kind;
    for (const Action& a : actions) {
        if (alive.expired() || unloaded_) return;
        switch (a.kind) {
            case K::Lock:
                lockBy(true);
                break;
            case K::Unlock:
                data_.enabletrue();
                break;
            case K::Stop:
                if (self) self->stop();
                break;
            case K::Play:
                if (self) self->play();
                break;
            case K::PlayAt:
                if (self) self->gotoAndPlay(a.number);
                break;
            case K::GotoAt:
                if (self) self->gotoAndStop(a.number);
                break;
            case K::PlayProp:
                if (VisualPtr t = findNear(self, a.name)) {
                    if (a.number)
                        t->gotoAndPlay(a.number);
                    else
                        t->play();
                }
                break;
            case K::GotoProp:
                if (VisualPtr t = findNear(self, a.name)) t->gotoAndStop(a.number);
                break;
            case K::HideTaken:
                if (self)
                    hideTaken(*self);
                else if (sceneView_)
                    hideTaken(*sceneView_);
                break;
            case K::Hide:
            case K::Unhide:
                if (VisualPtr t = findNear(self, a.name)) t->setVisible(a.kind == K::Unhide);
                break;
            case K::Set:
                data_.set(a.name, Value(true));
                break;
            case K::Clear:
                data_.set(a.name, Value(false));
                break;
            case K::Toggle:
                data_.set(a.name, Value(!data_.flag(a.name)));
                break;
            case K::Put:
                data_.set(a.name, a.value);
                break;
            case K::Add: {
                // Counts saturate rather than wrap.
                int64_t v = data_.number(a.name), d = a.number;
                int64_t sum = d > 0 && v > INT64_MAX - d   ? INT64_MAX
                              : d < 0 && v < INT64_MIN - d ? INT64_MIN
                                                           : v + d;
                data_.set(a.name, Value(sum));
                break;
            }
            case K::Recount:
                recount();
                break;
            case K::ClearHints:
                GlowVisFalseFun();
                break;
            case K::UseOne:
                if (int n = slotOf(a.number)) useOne(n);
                break;
            case K::Show:
                showScene(a.name);
                break;
            case K::Sound:
                playsound1(a.name);
                break;
            case K::Shared:
                playsound(a.name);
                break;
            case K::Missions:
                FinishAll();
                break;
            case K::Removel:
                removel();
                break;
            case K::Mission:
                mission(a.number);
                break;
            case K::Remove:
                visiblefalse(a.number);
                break;
            case K::Home:
                if (parentContainer) parentContainer->MainMenu();
                return;  // the level may be gone
            case K::If: {
                Env env(*this);
                run(evaluate(*a.cond, env) ? a.then : a.otherwise, self);
                break;
            }
            case K::After: {
                std::weak_ptr<Visual> ws = self ? self->weak_from_this() : std::weak_ptr<Visual>();
                const Actions* steps = &a.then;
                uint64_t gen = sceneGen_;
                ctx_.clock.after(a.ms, sceneOwner(), guard([this, ws, steps, gen] {
                                     if (sceneGen_ != gen) return;
                                     VisualPtr s = ws.lock();
                                     run(*steps, s.get());
                                 }));
                break;
            }
        }
    }
}

}  // namespace bv
