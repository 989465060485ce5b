// Stepped controls: dials, wheels, tiles and gauges that move to their next
// picture on a press, tapped directly or turned by buttons of their own
// (M<k> driving N<k>). Solved when every control shows its answer picture.
#include <algorithm>

#include "room/kinds.h"
#include "room/parse.h"
#include "runtime/visual.h"

namespace bv {

namespace {

// The lists run in parallel: controls[i] is turned by buttons[i], when there are buttons, and must
// show answer[i]. parse refuses lists of unequal length, so the play indexes them without checks.
struct Stepped : KindParams {
    std::vector<std::string> controls;  // in answer order
    std::vector<std::string> buttons;   // buttons[i] turns controls[i]; empty: tap the control
    std::vector<int> answer;            // the picture of each control
    int pictures = 0;                   // the pictures a control steps through; 0: all it has
    int step = 1;                       // pictures per press
    bool wrap = true;                   // after the last picture: back to 1, or stay
    bool buttonsStep = false;           // a button steps with its control (a wheel's crank)
};

// One run of the puzzle. The pictures the controls show are its only progress; it keeps references
// to the run and the options, so both must outlive it.
class Play : public PuzzlePlay {
public:
    Play(PuzzleRun& run, const Stepped& p) : run_(run), p_(p) {
        // Controls start on picture 1. The answer is checked only in tap, so even an answer of all
        // 1s needs a press first.
        for (const auto& v : run.controls(p.controls)) v->gotoAndStop(1);
        if (p.buttonsStep)
            for (const auto& v : run.controls(p.buttons)) v->gotoAndStop(1);
    }
    std::vector<std::string> controls() const override {
        // With buttons, only they are listed as controls to tap; the controls they turn are not.
        return p_.buttons.empty() ? p_.controls : p_.buttons;
    }
    void tap(Visual& control) override {
        run_.pressSound();
        const std::vector<std::string>& by = p_.buttons.empty() ? p_.controls : p_.buttons;
        // The position of the tapped name picks the control: tapping buttons[2] turns controls[2].
        // Without buttons both lists are the same and a control turns itself.
        auto it = std::find(by.begin(), by.end(), control.name());
        if (it == by.end()) return;
        VisualPtr c = run_.control(p_.controls[size_t(it - by.begin())]);
        if (!c) return;
        advance(*c);
        if (p_.buttonsStep) advance(control);
        // Checked after each press. A control that can't be found counts as wrong, so the puzzle
        // stays unsolved.
        for (size_t i = 0; i < p_.answer.size(); ++i) {
            VisualPtr v = run_.control(p_.controls[i]);
            if (!v || v->currentFrame() != p_.answer[i]) return;
        }
        run_.answered();
    }

private:
    void advance(Visual& c) const {
        // `pictures` can only shorten the range: 6 on a control of 10 frames gives 6, while 20
        // gives 10.
        int last = p_.pictures > 0 ? std::min(p_.pictures, c.totalFrames()) : c.totalFrames();
        int f = c.currentFrame();
        // Moves one picture at a time so that wrapping falls right with larger steps. From 5 with
        // last 6 and step 3 it goes 6, 1, 2; without wrap it stays on 6.
        for (int k = 0; k < p_.step; ++k) {
            if (f < last)
                ++f;
            else if (p_.wrap)
                f = 1;
        }
        c.gotoAndStop(f);
    }
    PuzzleRun& run_;
    const Stepped& p_;
};

class Kind : public PuzzleKind {
public:
    std::string name() const override { return "stepped"; }
    std::vector<std::string> options() const override {
        return {"controls", "buttons", "answer", "pictures", "step", "wrap", "buttonsStep"};
    }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PuzzleDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Stepped>();
        if (!o.has("controls")) levelFail(w + ".controls", "a stepped puzzle needs its controls");
        s->controls = p.names(o.get("controls"), w + ".controls");
        if (o.has("buttons")) {
            s->buttons = p.names(o.get("buttons"), w + ".buttons");
            if (s->buttons.size() != s->controls.size())
                levelFail(w + ".buttons", "one button per control");
        }
        Value a = LevelParser::list(o.get("answer"), w + ".answer");
        if (a.size() != s->controls.size()) levelFail(w + ".answer", "one picture per control");
        if (o.has("pictures"))
            s->pictures = LevelParser::integer(o.get("pictures"), w + ".pictures", 2, 1000);
        if (o.has("step")) s->step = LevelParser::integer(o.get("step"), w + ".step", 1, 100);
        if (o.has("wrap")) s->wrap = LevelParser::boolean(o.get("wrap"), w + ".wrap");
        if (o.has("buttonsStep")) {
            // The key is refused without buttons even when its value is false.
            if (s->buttons.empty()) levelFail(w + ".buttonsStep", "the controls have no buttons");
            s->buttonsStep = LevelParser::boolean(o.get("buttonsStep"), w + ".buttonsStep");
        }
        for (size_t i = 0; i < a.size(); ++i) {
            std::string wi = levelAt(w + ".answer", i);
            s->answer.push_back(LevelParser::integer(a.at(i), wi, 1, 1000));
            // With `pictures` left at 0 there is no limit to compare with here; the answer picture
            // is still handed to p.control below.
            if (s->pictures && s->answer.back() > s->pictures)
                levelFail(wi, "beyond the pictures the control steps through");
            p.control(d, s->controls[i], wi, s->answer.back());
        }
        for (const auto& b : s->buttons) p.control(d, b, w + ".buttons");
        return s;
    }
    // Each arming makes a new Play, which puts the controls back on picture 1.
    std::unique_ptr<PuzzlePlay> arm(PuzzleRun& run) const override {
        return std::make_unique<Play>(run, run.def().as<Stepped>());
    }
};

}  // namespace

// A single shared instance is enough, as the kind has no fields and the state of a run lives in
// Play.
const PuzzleKind& steppedPuzzle() {
    static const Kind k;
    return k;
}

}  // namespace bv
