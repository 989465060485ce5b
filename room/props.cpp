// Props of the scenes, made afresh on every showing by their kinds
// (room/kinds/). The steps they run are room/steps.cpp's.
#include <cstdint>
#include <functional>

#include "room/room_runtime.h"
#include "runtime/stage.h"
#include "runtime/symbols.h"

namespace bv {

// Collects the matching visuals first and binds them afterwards, because a kind's bind may change
// the tree being walked. After a scene change props_ belongs to the new scene, so the rest of the
// old list is dropped.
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

// Works on a copy of props_, since a kind's reaction may show another scene and clear the list.
// Props whose visual is gone are skipped.
void RoomRuntime::flagChanged(const std::string& name) {
    if (unloaded_ || props_.empty()) return;
    std::vector<BoundProp> bound = props_;
    for (const BoundProp& bp : bound)
        if (VisualPtr v = bp.v.lock()) bp.def->kind->flagChanged(*this, v, *bp.def, name);
}

// A stage of 0 is absent. One animation with lock 2, release 4 and last 5 gives three scripts; two
// animations that share last 5 give one script there, which runs both end lists in the order
// given.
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
                      // The lock is marked as the scene's, so leaveScene() lifts it if the
                      // animation is cut short.
                      if (work.lock) lockBy(true);
                      if (work.release) data_.enabletrue();
                      if (work.last) {
                          self.stop();
                          hideTaken(self);
                          // An end step may unload the level, which resets life_; nothing of the
                          // room may be touched after that.
                          std::weak_ptr<int> alive = life_;
                          for (const Actions& a : work.end) {
                              run(a, &self);
                              if (alive.expired()) return;
                          }
                      }
                  }));
    }
}

// Looks at `from` itself and its parents, but not at `top`. A null `from` gives false.
bool RoomRuntime::within(const Visual* from, const Visual* top, const std::string& name) {
    for (const Visual* v = from; v && v != top; v = v->parent())
        if (v->name() == name) return true;
    return false;
}

// Keeps a script already on the picture: it is copied out and runs first, then the new one.
// Several props or a puzzle can so share one picture.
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

// Nearest first: under the visual itself, then on the scene with visible matches preferred, then
// anywhere in the room clip. A null self just skips the first search.
VisualPtr RoomRuntime::findNear(Visual* self, const std::string& name) const {
    if (self) {
        if (auto v = self->find(name)) return v;
    }
    if (auto v = findOnScene(name)) return v;
    return clip_ ? clip_->find(name) : nullptr;
}

}  // namespace bv
