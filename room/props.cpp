// Props of the scenes (openers, drop targets, messages, reveals, notes, home
// button, sparkles, tap spots) and the steps of picture scripts.
#include <functional>

#include "room/room_runtime.h"
#include "runtime/stage.h"
#include "runtime/symbols.h"

namespace bv {

namespace {

// Whether `from` is, or lies inside, a visual named `name` below `top`.
bool within(const Visual* from, const Visual* top, const std::string& name) {
    for (const Visual* v = from; v && v != top; v = v->parent())
        if (v->name() == name) return true;
    return false;
}

}  // namespace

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
        bindProp(v, *p);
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
        v->addFrameScript(frame, guard([this, work, gen](Visual& self) {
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

void RoomRuntime::bindProp(const VisualPtr& v, const PropDef& p) {
    std::weak_ptr<Visual> wv = v;
    const PropDef* pp = &p;
    using K = PropDef::Kind;
    switch (p.kind) {
        case K::Opener: {
            animScripts(v, {{p.anim, p.end}});
            v->on(EventType::Tap, "opener",
                  guard([this, wv, pp](Event& e) { openerTap(wv, *pp, e); }));
            if (data_.flag(p.flag))
                v->gotoAndStop(p.anim.last);
            else
                v->stop();
            break;
        }
        case K::Target: {
            std::vector<std::pair<Anim, Actions>> anims;
            for (const auto& st : p.stages) anims.push_back({st.anim, st.end});
            animScripts(v, anims);
            EventType on = def_.settings.dropOnPress ? EventType::Press : EventType::Release;
            v->on(on, "target", guard([this, wv, pp](Event& e) { targetRelease(wv, *pp, e); }));
            if (on == EventType::Press)
                v->on(EventType::Release, "target",
                      guard([this, wv, pp](Event& e) { targetRelease(wv, *pp, e); }));
            bool restored = false;
            for (size_t k = p.stages.size(); k-- > 0 && !restored;) {
                if (data_.flag(p.stages[k].hit) && p.stages[k].anim.last > 0) {
                    v->gotoAndStop(p.stages[k].anim.last);
                    restored = true;
                }
            }
            if (!restored) v->stop();
            break;
        }
        case K::Message: {
            animScripts(v, {{Anim{p.anim.lock, p.anim.release, 0}, {}}});
            uint64_t gen = sceneGen_;
            // It rests on its first picture until a prop starts it again.
            v->addFrameScript(1, guard([this, gen, pp](Visual& self) {
                                  self.stop();
                                  if (sceneGen_ == gen && pp->anim.lock > 0 && lockedByScene_)
                                      data_.enabletrue();
                              }));
            v->stop();
            break;
        }
        case K::Reveal: {
            Env env(*this);
            bool shown = false;
            for (const auto& [cond, pic] : p.show) {
                if (!evaluate(*cond, env)) continue;
                v->gotoAndStop(pic < 0 ? v->totalFrames() : pic);
                shown = true;
                break;
            }
            if (!shown) v->stop();
            hideTaken(*v);
            if (shown) run(p.end, v.get());
            break;
        }
        case K::Note: {
            if (data_.flag(p.flag)) {
                v->setVisible(false);
                break;
            }
            for (const auto& h : p.hides)
                if (VisualPtr t = findOnScene(h)) t->setVisible(false);
            part(v, p.button)->on(EventType::Tap, "note", guard([this, wv, pp](Event&) {
                                      VisualPtr note = wv.lock();
                                      if (!note || data_.flag(pp->flag)) return;
                                      data_.set(pp->flag, Value(true));
                                      note->setVisible(false);
                                      for (const auto& h : pp->hides)
                                          if (VisualPtr t = findAnyOnScene(h)) t->setVisible(true);
                                      run(pp->then, note.get());
                                  }));
            break;
        }
        case K::Home:
            v->setHandCursor(true);
            v->on(EventType::Press, "home", guard([this](Event&) {
                      // The shell unloads the level from inside this call.
                      if (parentContainer) parentContainer->MainMenu();
                  }));
            break;
        case K::Sparkle: {
            v->setHandCursor(true);
            VisualPtr g = part(v, p.child);
            g->setTakesPointer(false);
            if (data_.flag("glitter_on")) {
                g->setVisible(true);
                g->gotoAndPlay(2);
            } else {
                g->setVisible(false);
                g->gotoAndStop(1);
            }
            break;
        }
        case K::Spot:
            v->setHandCursor(true);
            break;
    }
}

VisualPtr RoomRuntime::findAnyOnScene(const std::string& name) const {
    // Hidden ones too: a note shows what it hid.
    return sceneView_ ? sceneView_->find(name) : nullptr;
}

void RoomRuntime::openerTap(const std::weak_ptr<Visual>& wv, const PropDef& p, Event& e) {
    VisualPtr v = wv.lock();
    if (!v) return;
    if (!p.handle.empty() && !within(e.target, v.get(), p.handle)) return;
    int f = v->currentFrame();
    if (f == 1) {
        data_.set(p.flag, Value(!data_.flag(p.flag)));
        GlowVisFalseFun();
        v->gotoAndPlay(2);
    } else if (f == p.anim.last && !p.once) {
        data_.set(p.flag, Value(!data_.flag(p.flag)));
        GlowVisFalseFun();
        v->gotoAndStop(1);
    }
}

void RoomRuntime::targetRelease(const std::weak_ptr<Visual>& wv, const PropDef& p, Event& e) {
    VisualPtr v = wv.lock();
    if (!v) return;
    bool hasZone = false, inZone = false;
    for (const auto& z : p.hitZones) {
        if (v->find(z)) hasZone = true;
        if (within(e.target, v.get(), z)) inZone = true;
    }
    if (hasZone && !inZone) return;
    std::weak_ptr<int> alive = life_;
    // The drop check first (the room's own release handler then finds it done).
    if (e.type == EventType::Release) upfun(e);
    if (alive.expired() || e.type != EventType::Release) return;
    if (!p.message.empty() && v->currentFrame() == 1) {
        if (VisualPtr m = findNear(v.get(), p.message)) m->gotoAndPlay(p.messageFrom);
    }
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
    if (unloaded_) return;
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
            case K::Mission: {
                std::string f = a.number == 1 ? "task1" : "task2";
                if (!data_.flag(f)) {
                    data_.set(f, Value(true));
                    FinishAll();
                }
                break;
            }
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
