// Puzzles of the scenes: dials and tiles that step through their pictures,
// button sequences, each tested with its clue flags after every tap. A
// puzzle keeps nothing between showings but its solved flag.
#include "room/puzzles.h"

#include <algorithm>
#include <memory>
#include <set>

#include "room/room_runtime.h"
#include "runtime/symbols.h"

namespace bv {

namespace {

// The number a control stands for: its name without the leading letters (N6 is 6).
int controlNumber(const std::string& name) {
    size_t i = 0;
    while (i < name.size() && (name[i] < '0' || name[i] > '9')) ++i;
    if (i == name.size() || name.size() - i > 6) return 0;
    for (size_t j = i; j < name.size(); ++j)
        if (name[j] < '0' || name[j] > '9') return 0;
    return std::stoi(name.substr(i));
}

}  // namespace

PuzzleSetup puzzleSetup(const PuzzleDef& p) {
    PuzzleSetup s;
    const Value& o = p.params;
    if (o.has("controls")) {
        if (auto names = expandRange(o.get("controls").asText())) s.controls = names.value();
    }
    Value answer = o.get("answer");
    for (size_t i = 0; i < answer.size(); ++i) s.answer.push_back(int(answer.at(i).asInt()));
    s.wrap = o.has("wrap") ? o.get("wrap").asBool(true) : true;
    s.pictures = int(o.get("pictures").asInt(0));
    Value anim = o.get("anim");
    if (anim.size() == 3)
        s.anim = Anim{int(anim.at(0).asInt()), int(anim.at(1).asInt()), int(anim.at(2).asInt())};
    s.play = int(o.get("play").asInt(s.anim.lock > 0 ? s.anim.lock : 2));
    return s;
}

void RoomRuntime::bindPuzzles() {
    uint64_t gen = sceneGen_;
    for (const PuzzleDef& p : def_.puzzles) {
        if (p.scene != current_) continue;
        if (unloaded_ || sceneGen_ != gen) return;
        VisualPtr clip = p.name.empty() ? sceneView_ : findOnScene(p.name);
        if (!clip) continue;
        const PuzzleDef* pp = &p;
        PuzzleSetup setup = puzzleSetup(p);
        bool own = clip != sceneView_;
        if (own) {
            // The completion: locked while it plays, the next scene on its last picture.
            Actions end;
            if (!p.next.empty()) {
                Action show;
                show.kind = Action::Kind::Show;
                show.name = p.next;
                end.push_back(show);
            }
            animScripts(clip, {{setup.anim, end}});
        }
        if (data_.flag(p.flag)) {
            if (own && setup.anim.last > 0)
                clip->gotoAndStop(setup.anim.last);
            else if (!p.next.empty())
                showScene(p.next);
            continue;
        }
        // Every control starts on its first picture; nothing of an earlier showing is kept.
        for (const auto& c : setup.controls)
            if (VisualPtr v = clip->find(c)) {
                v->gotoAndStop(1);
                v->setHandCursor(true);
            }
        auto state = std::make_shared<PuzzleState>();
        state->setup = setup;
        std::weak_ptr<Visual> wclip = clip;
        clip->on(EventType::Tap, "puzzle." + p.flag, guard([this, pp, state, wclip, gen](Event& e) {
                     VisualPtr c = wclip.lock();
                     if (!c || sceneGen_ != gen || state->solved) return;
                     puzzleTap(*pp, *state, c, e);
                 }));
    }
}

void RoomRuntime::puzzleTap(const PuzzleDef& p, PuzzleState& st, const VisualPtr& clip, Event& e) {
    // The control tapped: the tapped visual or the nearest of its parents named as one.
    const std::vector<std::string>& names = st.setup.controls;
    Visual* control = nullptr;
    for (Visual* v = e.target; v && v != clip.get(); v = v->parent()) {
        if (std::find(names.begin(), names.end(), v->name()) != names.end()) {
            control = v;
            break;
        }
    }
    if (!control) return;
    playsound1("but2");
    const std::vector<int>& answer = st.setup.answer;
    bool right = false;
    if (p.kind == "sequence") {
        int n = controlNumber(control->name());
        if (st.count < int(answer.size()) && answer[size_t(st.count)] == n)
            ++st.count;
        else
            st.count = 0;
        right = !answer.empty() && st.count == int(answer.size());
    } else {
        int last = st.setup.pictures > 0 ? st.setup.pictures : control->totalFrames();
        int f = control->currentFrame();
        if (f < last)
            control->gotoAndStop(f + 1);
        else if (st.setup.wrap)
            control->gotoAndStop(1);
        right = !answer.empty() && answer.size() <= names.size();
        for (size_t i = 0; right && i < answer.size(); ++i) {
            VisualPtr c = clip->find(names[i]);
            right = c && c->currentFrame() == answer[i];
        }
    }
    if (!right) return;
    Env env(*this);
    if (p.clues && !evaluate(*p.clues, env)) return;
    st.solved = true;
    for (const auto& n : names)
        if (VisualPtr c = clip->find(n)) c->setHandCursor(false);
    data_.set(p.flag, Value(true));
    // The pause belongs to the scene: leave it, and the flag alone tells.
    std::weak_ptr<Visual> wclip = clip;
    uint64_t gen = sceneGen_;
    bool own = clip != sceneView_;
    std::string next = p.next;
    int from = st.setup.play;
    ctx_.clock.after(p.completeMs, sceneOwner(), guard([this, wclip, gen, own, next, from] {
                         if (sceneGen_ != gen) return;
                         VisualPtr c = wclip.lock();
                         if (own && c)
                             c->gotoAndPlay(from);
                         else if (!next.empty())
                             showScene(next);
                     }));
}

}  // namespace bv
