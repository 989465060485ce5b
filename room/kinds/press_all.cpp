// Press-every-button clue devices (a clock whose buttons each set its hand):
// each press may show a pointer's picture for that button; once every button
// has been pressed in the showing, in any order, the device writes its flag,
// and again at every press after that. It never completes: it keeps
// listening, also on later showings with its flag set.
#include <algorithm>

#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"
#include "runtime/visual.h"

namespace bv {

namespace {

struct PressAll : KindParams {
    std::vector<std::string> buttons;
    std::string pointer;     // shows the pressed button's picture; "" = none
    std::vector<int> shows;  // the pointer's picture per button
};

class Play : public PuzzlePlay {
public:
    Play(PuzzleRun& run, const PressAll& p) : run_(run), p_(p), pressed_(p.buttons.size(), false) {}
    std::vector<std::string> controls() const override { return p_.buttons; }
    void tap(Visual& button) override {
        run_.pressSound();
        auto it = std::find(p_.buttons.begin(), p_.buttons.end(), button.name());
        if (it == p_.buttons.end()) return;
        size_t k = size_t(it - p_.buttons.begin());
        if (!p_.pointer.empty())
            if (VisualPtr v = run_.control(p_.pointer)) v->gotoAndStop(p_.shows[k]);
        pressed_[k] = true;
        if (std::all_of(pressed_.begin(), pressed_.end(), [](bool b) { return b; }) &&
            run_.cluesHold())
            run_.room().data().set(run_.def().flag, Value(true));
    }

private:
    PuzzleRun& run_;
    const PressAll& p_;
    std::vector<bool> pressed_;
};

class Kind : public PuzzleKind {
public:
    std::string name() const override { return "pressAll"; }
    std::vector<std::string> options() const override { return {"controls", "pointer", "shows"}; }
    bool completes() const override { return false; }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PuzzleDef& d,
                                            const std::string& w) const override {
        for (const char* f : {"next", "then", "now", "anim", "play", "completeMs"})
            if (o.has(f)) levelFail(w + "." + f, "a press-every-button device never completes");
        auto s = std::make_shared<PressAll>();
        if (!o.has("controls"))
            levelFail(w + ".controls", "a press-every-button device needs its buttons");
        s->buttons = p.names(o.get("controls"), w + ".controls");
        for (const auto& b : s->buttons) p.control(d, b, w + ".controls");
        if (o.has("pointer") != o.has("shows"))
            levelFail(w + (o.has("pointer") ? ".shows" : ".pointer"),
                      "a pointer and its pictures go together");
        if (o.has("pointer")) {
            s->pointer = LevelParser::text(o.get("pointer"), w + ".pointer");
            p.control(d, s->pointer, w + ".pointer");
            Value l = LevelParser::list(o.get("shows"), w + ".shows");
            if (l.size() != s->buttons.size()) levelFail(w + ".shows", "one picture per button");
            for (size_t i = 0; i < l.size(); ++i) {
                std::string wi = levelAt(w + ".shows", i);
                s->shows.push_back(LevelParser::integer(l.at(i), wi, 1, 1000));
                p.control(d, s->pointer, wi, s->shows.back());
            }
        }
        return s;
    }
    std::unique_ptr<PuzzlePlay> arm(PuzzleRun& run) const override {
        return std::make_unique<Play>(run, run.def().as<PressAll>());
    }
};

}  // namespace

const PuzzleKind& pressAllPuzzle() {
    static const Kind k;
    return k;
}

}  // namespace bv
