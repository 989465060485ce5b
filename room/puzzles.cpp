// Puzzles of the scenes: the engine's side of every kind. A puzzle is found
// on its scene when the scene shows; solved, it goes straight to its last
// picture (or the next scene); otherwise its controls listen, from its `at`
// picture when it has one, and its kind (room/kinds/) judges the presses.
// When the answer is in and the clues hold, the engine solves it: controls
// dead, flag set, its steps, and after the pause its completion. Nothing but
// the solved flag is kept between showings.
#include <algorithm>
#include <memory>

#include "room/kinds.h"
#include "room/room_runtime.h"
#include "room/steps.h"
#include "runtime/symbols.h"

namespace bv {

// ---- PuzzleRun ------------------------------------------------------------------------------

PuzzleRun::PuzzleRun(RoomRuntime& room, const PuzzleDef& def, const VisualPtr& clip)
    : room_(room), def_(def), clip_(clip), gen_(room.sceneGen()) {}

VisualPtr PuzzleRun::control(const std::string& name) const {
    VisualPtr c = clip_.lock();
    return c ? c->find(name) : nullptr;
}

std::vector<VisualPtr> PuzzleRun::controls(const std::vector<std::string>& names) const {
    std::vector<VisualPtr> out;
    for (const auto& n : names)
        if (VisualPtr v = control(n)) out.push_back(v);
    return out;
}

void PuzzleRun::pressSound() {
    if (def_.sound.rfind("shared ", 0) == 0)
        room_.playsound(def_.sound.substr(7));
    else if (!def_.sound.empty())
        room_.playsound1(def_.sound);
}

bool PuzzleRun::cluesHold() const {
    return !def_.clues || room_.holds(*def_.clues);
}

bool PuzzleRun::answered() {
    if (solved_ || room_.sceneGen() != gen_ || room_.unloaded()) return false;
    if (!cluesHold()) return false;
    room_.solvePuzzle(*this);
    return true;
}

void PuzzleRun::after(int64_t ms, std::function<void()> fn) {
    uint64_t gen = gen_;
    RoomRuntime* r = &room_;
    room_.clock().after(ms, room_.sceneOwner(), room_.guard([r, gen, fn] {
        if (r->sceneGen() == gen) fn();
    }));
}

void PuzzleRun::lock() {
    room_.lockBy(true);
}

void PuzzleRun::unlock() {
    room_.data().enabletrue();
}

void PuzzleRun::run(const Actions& steps) {
    VisualPtr c = clip_.lock();
    room_.run(steps, c.get());
}

// ---- binding ----------------------------------------------------------------------------------

void RoomRuntime::bindPuzzles() {
    uint64_t gen = sceneGen_;
    for (const PuzzleDef& p : def_.puzzles) {
        if (p.scene != current_) continue;
        if (unloaded_ || sceneGen_ != gen) return;
        // Every visual of the clip's name shows the puzzle (two may share a flag).
        std::vector<VisualPtr> clips;
        if (p.name.empty()) {
            clips.push_back(sceneView_);
        } else {
            std::function<void(const VisualPtr&)> walk = [&](const VisualPtr& v) {
                for (const auto& c : v->children()) {
                    if (c->name() == p.name) clips.push_back(c);
                    walk(c);
                }
            };
            walk(sceneView_);
        }
        for (const VisualPtr& clip : clips) {
            bindPuzzle(p, clip);
            if (unloaded_ || sceneGen_ != gen) return;
        }
    }
}

void RoomRuntime::bindPuzzle(const PuzzleDef& p, const VisualPtr& clip) {
    bool own = clip != sceneView_;
    bool completes = p.kind->completes();
    if (own && completes) {
        // The completion: locked while it plays, the next scene on its last picture.
        Actions end;
        if (!p.next.empty()) end.push_back(showStep(p.next));
        animScripts(clip, {{p.anim, end}});
    }
    if (completes && data_.flag(p.flag)) {
        if (own && p.anim.last > 0)
            clip->gotoAndStop(p.anim.last);
        else if (!p.next.empty())
            showScene(p.next);
        return;
    }
    auto run = std::make_shared<PuzzleRun>(*this, p, clip);
    puzzleRuns_.push_back(run);
    if (p.at > 0 && own) {
        // The controls live on a later picture (a lock behind a cover, a
        // board that a drop brings): they listen from there on.
        std::weak_ptr<PuzzleRun> wr = run;
        std::weak_ptr<Visual> wc = clip;
        bool armed = false;
        auto arming = std::make_shared<bool>(armed);
        addScript(clip, p.at, guard([this, wr, wc, arming](Visual&) {
                      auto r = wr.lock();
                      VisualPtr c = wc.lock();
                      if (!r || !c || *arming || r->solved()) return;
                      *arming = true;
                      armPuzzle(r, c);
                  }));
        if (clip->currentFrame() == p.at) {
            *arming = true;
            armPuzzle(run, clip);
        }
        return;
    }
    armPuzzle(run, clip);
}

void RoomRuntime::armPuzzle(const std::shared_ptr<PuzzleRun>& run, const VisualPtr& clip) {
    const PuzzleDef& p = run->def();
    puzzlePlays_.push_back(p.kind->arm(*run));
    PuzzlePlay* play = puzzlePlays_.back().get();
    std::vector<std::string> names = play->controls();
    for (const auto& v : run->controls(names)) v->setHandCursor(true);
    std::weak_ptr<PuzzleRun> wr = run;
    std::weak_ptr<Visual> wclip = clip;
    uint64_t gen = sceneGen_;
    clip->on(EventType::Tap, "puzzle." + p.flag,
             guard([this, wr, wclip, play, names, gen](Event& e) {
                 auto r = wr.lock();
                 VisualPtr c = wclip.lock();
                 if (!r || !c || sceneGen_ != gen || r->solved()) return;
                 if (r->def().live && !holds(*r->def().live)) return;
                 // The control tapped: the tapped visual or the nearest of its parents named as
                 // one.
                 for (Visual* v = e.target; v && v != c.get(); v = v->parent()) {
                     if (std::find(names.begin(), names.end(), v->name()) != names.end()) {
                         play->tap(*v);
                         return;
                     }
                 }
             }));
}

void RoomRuntime::solvePuzzle(PuzzleRun& run) {
    const PuzzleDef& p = run.def();
    run.solved_ = true;
    VisualPtr clip = run.clip();
    if (clip) {
        clip->off(EventType::Tap, "puzzle." + p.flag);
        std::function<void(Visual&)> dead = [&](Visual& v) {
            v.setHandCursor(false);
            for (const auto& c : v.children()) dead(*c);
        };
        if (clip != sceneView_) dead(*clip);
    }
    data_.set(p.flag, Value(true));
    std::weak_ptr<int> alive = life_;
    run.run(p.now);
    if (alive.expired()) return;
    // The pause belongs to the scene: leave it, and the flag alone tells.
    std::weak_ptr<Visual> wclip = clip;
    bool own = clip && clip != sceneView_;
    const PuzzleDef* pp = &p;
    run.after(p.completeMs, [this, wclip, own, pp] {
        VisualPtr c = wclip.lock();
        std::weak_ptr<int> alive = life_;
        this->run(pp->then, c.get());
        if (alive.expired() || unloaded_) return;
        if (own && c && pp->anim.last > 0)
            c->gotoAndPlay(pp->play);
        else if (!pp->next.empty())
            showScene(pp->next);
    });
}

}  // namespace bv
