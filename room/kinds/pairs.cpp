// Card pairs: two picks make an attempt; a pick of the other card of the
// held one's pair matches them (they take no more presses), anything else
// is a miss. Cards that turn show their face (picture 2) when picked and
// turn back on a miss, at once or after a pause that locks the room's input;
// cards that do not turn show nothing until matched, when the pair's first
// card shows picture 2. Solved when every pair is matched.
#include <algorithm>

#include "room/kinds.h"
#include "room/parse.h"
#include "runtime/visual.h"

namespace bv {

namespace {

struct Pairs : KindParams {
    std::vector<std::string> first, second;  // first[i] pairs with second[i]
    bool turn = true;
    int64_t missMs = 0;  // 0: a missed pair turns back within the press
};

class Play : public PuzzlePlay {
public:
    Play(PuzzleRun& run, const Pairs& p) : run_(run), p_(p), matched_(p.first.size(), false) {
        for (const auto& v : run.controls(p.first)) v->gotoAndStop(1);
        for (const auto& v : run.controls(p.second)) v->gotoAndStop(1);
    }
    std::vector<std::string> controls() const override {
        std::vector<std::string> out = p_.first;
        out.insert(out.end(), p_.second.begin(), p_.second.end());
        return out;
    }
    void tap(Visual& card) override {
        size_t pair = pairOf(card.name());
        if (pair >= matched_.size() || matched_[pair]) return;  // matched cards are done
        run_.pressSound();
        // A card already face up takes no pick (the held one, or a miss turning back).
        if (p_.turn && card.currentFrame() == 2) return;
        if (p_.turn) card.gotoAndStop(2);
        if (held_.empty()) {
            held_ = card.name();
            return;
        }
        std::string first = held_;
        held_.clear();
        if (first != card.name() && pairOf(first) == pair) {
            matched_[pair] = true;
            for (const std::string* n : {&p_.first[pair], &p_.second[pair]})
                if (VisualPtr v = run_.control(*n)) v->setHandCursor(false);
            if (!p_.turn)
                if (VisualPtr v = run_.control(p_.first[pair])) v->gotoAndStop(2);
            if (std::all_of(matched_.begin(), matched_.end(), [](bool m) { return m; }))
                run_.answered();
            return;
        }
        if (!p_.turn) return;  // the held pick is simply dropped
        std::vector<std::string> back{first, card.name()};
        if (p_.missMs == 0) {
            turnBack(back);
            return;
        }
        run_.lock();
        run_.after(p_.missMs, [this, back] {
            run_.unlock();
            turnBack(back);
        });
    }

private:
    size_t pairOf(const std::string& name) const {
        for (const auto* list : {&p_.first, &p_.second}) {
            auto it = std::find(list->begin(), list->end(), name);
            if (it != list->end()) return size_t(it - list->begin());
        }
        return matched_.size();
    }
    void turnBack(const std::vector<std::string>& cards) {
        for (const auto& n : cards)
            if (VisualPtr v = run_.control(n)) v->gotoAndStop(1);
    }
    PuzzleRun& run_;
    const Pairs& p_;
    std::vector<bool> matched_;
    std::string held_;  // the first pick of the attempt
};

class Kind : public PuzzleKind {
public:
    std::string name() const override { return "pairs"; }
    std::vector<std::string> options() const override { return {"pairs", "turn", "missMs"}; }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PuzzleDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Pairs>();
        // ["N1-8", "N9-16"]: the k-th card of the one pairs with the k-th of the other.
        Value l = LevelParser::list(o.get("pairs"), w + ".pairs");
        if (l.size() != 2) levelFail(w + ".pairs", "expected [cards, their partners]");
        s->first = p.names(l.at(0), levelAt(w + ".pairs", 0));
        s->second = p.names(l.at(1), levelAt(w + ".pairs", 1));
        if (s->first.size() != s->second.size()) levelFail(w + ".pairs", "one partner per card");
        std::vector<std::string> all = s->first;
        all.insert(all.end(), s->second.begin(), s->second.end());
        std::vector<std::string> sorted = all;
        std::sort(sorted.begin(), sorted.end());
        auto dup = std::adjacent_find(sorted.begin(), sorted.end());
        if (dup != sorted.end()) levelFail(w + ".pairs", *dup + " is in two pairs");
        if (o.has("turn")) s->turn = LevelParser::boolean(o.get("turn"), w + ".turn");
        if (o.has("missMs")) {
            if (!s->turn) levelFail(w + ".missMs", "cards that do not turn have no miss to show");
            s->missMs = LevelParser::integer(o.get("missMs"), w + ".missMs", 0, 10000);
        }
        // A turning card shows its face on picture 2; otherwise the first card of a pair does.
        for (const auto& c : s->turn ? all : s->first) p.control(d, c, w + ".pairs", 2);
        for (const auto& c : s->second) p.control(d, c, w + ".pairs");
        return s;
    }
    std::unique_ptr<PuzzlePlay> arm(PuzzleRun& run) const override {
        return std::make_unique<Play>(run, run.def().as<Pairs>());
    }
};

}  // namespace

const PuzzleKind& pairsPuzzle() {
    static const Kind k;
    return k;
}

}  // namespace bv
