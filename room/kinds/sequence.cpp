// Button sequences: presses that match the answer from its start count, any
// other press sets the count to 0 and is not a first press of a new try.
// Optional lamps light per button or in order and go out on a wrong press;
// a pressed button may show a sunk picture for a moment.
#include <algorithm>

#include "room/kinds.h"
#include "room/names.h"
#include "room/parse.h"
#include "runtime/visual.h"

namespace bv {

namespace {

struct Sequence : KindParams {
    std::vector<std::string> buttons;
    // Matched by number, not by name: if two buttons end in the same number, either one counts as
    // that press.
    std::vector<int> answer;  // the numbers of the buttons in order (N6 is 6)
    std::vector<std::string> lamps;
    bool lampsInOrder =
        false;  // lamp k lights at the k-th right press; else the pressed button's lamp
    bool lampPlays =
        false;  // every press plays its button's lamp from 2 (the lamp's own pictures do the rest)
    int pressed = 0;  // the sunk picture of a pressed button; 0: none
    int64_t pressMs = 150;
};

class Play : public PuzzlePlay {
public:
    Play(PuzzleRun& run, const Sequence& p) : run_(run), p_(p) {
        for (const auto& v : run.controls(p.buttons)) v->gotoAndStop(1);
        lampsOut();
    }
    std::vector<std::string> controls() const override { return p_.buttons; }
    // With the answer 3, 1, 2 the presses 3, 1, 3 take count_ to 1, 2 and 0. The last 3 is not
    // taken as a start, so the player has to press 3 once more to get back to 1.
    void tap(Visual& button) override {
        run_.pressSound();
        int n = controlNumber(button.name());
        if (p_.pressed) {
            button.gotoAndStop(p_.pressed);
            // The timer holds a weak pointer, so it does not keep the button alive and does
            // nothing if the button is gone before pressMs has passed.
            std::weak_ptr<Visual> wb = button.weak_from_this();
            run_.after(p_.pressMs, [wb] {
                if (VisualPtr b = wb.lock()) b->gotoAndStop(1);
            });
        }
        // This runs before the press is judged, so a wrong press plays its lamp too. The index
        // fits because parse allows lampPlays only with one lamp per button.
        if (p_.lampPlays)
            if (VisualPtr l = run_.control(p_.lamps[lampOf(button.name())])) l->gotoAndPlay(2);
        // After a full match count_ equals the answer's size, so the size is tested first to keep
        // the index in range. One more press then counts as wrong and sets the count back to 0.
        bool right = count_ < int(p_.answer.size()) && p_.answer[size_t(count_)] == n;
        if (right) {
            ++count_;
            if (!p_.lamps.empty() && !p_.lampPlays) {
                // count_ has already gone up, so the first right press lights lamp 0 in order
                // mode. In button mode the lamp has the same position in its list as the button.
                size_t lamp = p_.lampsInOrder ? size_t(count_ - 1) : lampOf(button.name());
                if (lamp < p_.lamps.size())
                    if (VisualPtr l = run_.control(p_.lamps[lamp])) l->gotoAndStop(2);
            }
        } else {
            count_ = 0;
            // Lamps that play are left to run on; putting them out here would cut off the one this
            // press has just started.
            if (!p_.lampPlays) lampsOut();
        }
        // parse refuses an empty answer, so a count just set to 0 cannot pass for a finished one.
        if (count_ == int(p_.answer.size())) run_.answered();
    }

private:
    // Gives the button's position in the list, counted from 0; a name that is not listed gives the
    // size of the list.
    size_t lampOf(const std::string& button) const {
        auto it = std::find(p_.buttons.begin(), p_.buttons.end(), button);
        return size_t(it - p_.buttons.begin());
    }
    void lampsOut() {
        for (const auto& l : run_.controls(p_.lamps)) l->gotoAndStop(1);
    }
    PuzzleRun& run_;
    const Sequence& p_;
    // How many presses of the answer are matched so far, and so also the index of the next one
    // expected.
    int count_ = 0;  // cout
};

class Kind : public PuzzleKind {
public:
    std::string name() const override { return "sequence"; }
    std::vector<std::string> options() const override {
        return {"controls", "answer", "lamps", "lampOrder", "lampPlays", "pressed", "pressMs"};
    }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PuzzleDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Sequence>();
        if (!o.has("controls")) levelFail(w + ".controls", "a sequence needs its buttons");
        s->buttons = p.names(o.get("controls"), w + ".controls");
        std::vector<int> numbers;
        for (const auto& b : s->buttons) {
            p.control(d, b, w + ".controls");
            int n = controlNumber(b);
            if (n < 0) levelFail(w + ".controls", "a button's name ends in its number, not " + b);
            numbers.push_back(n);
        }
        Value a = LevelParser::list(o.get("answer"), w + ".answer");
        if (a.size() < 1 || a.size() > 20) levelFail(w + ".answer", "expected 1 to 20 presses");
        for (size_t i = 0; i < a.size(); ++i) {
            int n = LevelParser::integer(a.at(i), levelAt(w + ".answer", i), 0, 100000);
            if (std::find(numbers.begin(), numbers.end(), n) == numbers.end())
                levelFail(levelAt(w + ".answer", i), "no button numbered " + std::to_string(n));
            s->answer.push_back(n);
        }
        if (o.has("lamps")) {
            s->lamps = p.names(o.get("lamps"), w + ".lamps");
            for (const auto& l : s->lamps) {
                p.control(d, l, w + ".lamps", 2);
            }
        }
        if (o.has("lampOrder")) {
            std::string m = LevelParser::text(o.get("lampOrder"), w + ".lampOrder");
            if (m != "button" && m != "order")
                levelFail(w + ".lampOrder", "expected button or order");
            s->lampsInOrder = m == "order";
        }
        if (o.has("lampPlays")) {
            s->lampPlays = LevelParser::boolean(o.get("lampPlays"), w + ".lampPlays");
            // Needs lampOrder to have been read already, since lamps that light in order have no
            // fixed button to play for.
            if (s->lampPlays && (s->lamps.empty() || s->lampsInOrder))
                levelFail(w + ".lampPlays", "a lamp per button plays");
        }
        // In button mode four buttons need four lamps, or none at all. In order mode an answer of
        // three presses needs at least three lamps; more are allowed, and the spare ones stay
        // dark.
        if (!s->lampsInOrder && !s->lamps.empty() && s->lamps.size() != s->buttons.size())
            levelFail(w + ".lamps", "one lamp per button (or \"lampOrder\": \"order\")");
        if (s->lampsInOrder && s->lamps.size() < s->answer.size())
            levelFail(w + ".lamps", "one lamp per press of the answer");
        if (o.has("pressed")) {
            // Starts at 2 because picture 1 is the button at rest and 0 in the field means no sunk
            // picture.
            s->pressed = LevelParser::integer(o.get("pressed"), w + ".pressed", 2, 1000);
            for (const auto& b : s->buttons) p.control(d, b, w + ".pressed", s->pressed);
        }
        if (o.has("pressMs"))
            s->pressMs = LevelParser::integer(o.get("pressMs"), w + ".pressMs", 1, 2000);
        return s;
    }
    // Play keeps a reference to these parameters and to the run, so both must outlive it.
    std::unique_ptr<PuzzlePlay> arm(PuzzleRun& run) const override {
        return std::make_unique<Play>(run, run.def().as<Sequence>());
    }
};

}  // namespace

const PuzzleKind& sequencePuzzle() {
    static const Kind k;
    return k;
}

}  // namespace bv
