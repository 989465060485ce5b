// Counters: each button counts its presses; solved when every count is
// exactly its answer, whatever the order of the presses. Counts only grow,
// so one press too many spoils the showing until the scene is shown again.
#include <algorithm>

#include "room/kinds.h"
#include "room/parse.h"
#include "runtime/visual.h"

namespace bv {

namespace {

struct Counter : KindParams {
    std::vector<std::string> buttons;
    std::vector<int> counts;  // the presses each button needs
};

class Play : public PuzzlePlay {
public:
    Play(PuzzleRun& run, const Counter& p) : run_(run), p_(p), counts_(p.buttons.size(), 0) {}
    std::vector<std::string> controls() const override { return p_.buttons; }
    void tap(Visual& button) override {
        run_.pressSound();
        auto it = std::find(p_.buttons.begin(), p_.buttons.end(), button.name());
        if (it == p_.buttons.end()) return;
        int& c = counts_[size_t(it - p_.buttons.begin())];
        if (c < 1000000) ++c;
        if (counts_ == p_.counts) run_.answered();
    }

private:
    PuzzleRun& run_;
    const Counter& p_;
    std::vector<int> counts_;
};

class Kind : public PuzzleKind {
public:
    std::string name() const override { return "counter"; }
    std::vector<std::string> options() const override { return {"controls", "counts"}; }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PuzzleDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Counter>();
        if (!o.has("controls")) levelFail(w + ".controls", "a counter needs its buttons");
        s->buttons = p.names(o.get("controls"), w + ".controls");
        for (const auto& b : s->buttons) p.control(d, b, w + ".controls");
        Value l = LevelParser::list(o.get("counts"), w + ".counts");
        if (l.size() != s->buttons.size()) levelFail(w + ".counts", "one count per button");
        for (size_t i = 0; i < l.size(); ++i)
            s->counts.push_back(LevelParser::integer(l.at(i), levelAt(w + ".counts", i), 0, 1000));
        if (std::all_of(s->counts.begin(), s->counts.end(), [](int c) { return c == 0; }))
            levelFail(w + ".counts", "every count 0: no press could ever solve it");
        return s;
    }
    std::unique_ptr<PuzzlePlay> arm(PuzzleRun& run) const override {
        return std::make_unique<Play>(run, run.def().as<Counter>());
    }
};

}  // namespace

const PuzzleKind& counterPuzzle() {
    static const Kind k;
    return k;
}

}  // namespace bv
