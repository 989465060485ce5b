// Sliding tiles: each place shows the picture of the tile lying on it, one
// picture is the gap. A press on a place searches its neighbours, in the
// table's order, for the gap; found, the tile slides into it. The board is
// tested after every press, moved or not. The neighbour table makes any
// board: three by three, two rows of three, or a ring.
#include <algorithm>

#include "room/kinds.h"
#include "room/parse.h"
#include "runtime/visual.h"

namespace bv {

namespace {

struct Sliding : KindParams {
    std::vector<std::string> places;
    // Kept from 0, while the level counts places from 1. A two by two board given as [[2, 3], [1,
    // 4], [1, 4], [2, 3]] is stored as [[1, 2], [0, 3], [0, 3], [1, 2]].
    std::vector<std::vector<size_t>> neighbours;  // by place, indices into places
    std::vector<int> start, answer;               // the picture of each place
    int gap = 0;
};

// The board is not stored here: the picture each place currently shows is the only record of where
// the tiles lie. Anything else that changes those pictures changes the game.
class Play : public PuzzlePlay {
public:
    Play(PuzzleRun& run, const Sliding& p) : run_(run), p_(p) {
        for (size_t i = 0; i < p.places.size(); ++i)
            if (VisualPtr v = run.control(p.places[i])) v->gotoAndStop(p.start[i]);
    }
    std::vector<std::string> controls() const override { return p_.places; }
    // On a two by two board showing 1 2 3 4 with gap 4, a press on place 3 finds the gap at place
    // 4 and leaves 1 2 4 3. A press on place 2 then sees 1 and 3 beside it, so nothing moves. A
    // press on the gap itself moves nothing either, as no other place shows the gap.
    void tap(Visual& place) override {
        run_.pressSound();
        auto it = std::find(p_.places.begin(), p_.places.end(), place.name());
        if (it == p_.places.end()) return;
        for (size_t n : p_.neighbours[size_t(it - p_.places.begin())]) {
            VisualPtr q = run_.control(p_.places[n]);
            if (q && q->currentFrame() == p_.gap) {
                // The neighbour must take the tile first; once the pressed place shows the gap,
                // its old picture is lost.
                q->gotoAndStop(place.currentFrame());
                place.gotoAndStop(p_.gap);
                break;
            }
        }
        for (size_t i = 0; i < p_.places.size(); ++i) {
            VisualPtr v = run_.control(p_.places[i]);
            // One place that differs, or whose visual is not found, leaves the board unsolved.
            if (!v || v->currentFrame() != p_.answer[i]) return;
        }
        run_.answered();
    }

private:
    PuzzleRun& run_;
    const Sliding& p_;
};

class Kind : public PuzzleKind {
public:
    std::string name() const override { return "sliding"; }
    std::vector<std::string> options() const override {
        return {"places", "neighbours", "answer", "start", "gap"};
    }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PuzzleDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Sliding>();
        if (!o.has("places")) levelFail(w + ".places", "sliding tiles need their places");
        s->places = p.names(o.get("places"), w + ".places");
        const size_t n = s->places.size();
        if (n < 2) levelFail(w + ".places", "expected at least two places");
        // By default the gap is the highest picture, so nine places use picture 9.
        s->gap = int(n);
        if (o.has("gap")) s->gap = LevelParser::integer(o.get("gap"), w + ".gap", 1, 1000);
        auto pictures = [&](const char* field, std::vector<int>& out) {
            std::string wf = w + "." + field;
            Value l = LevelParser::list(o.get(field), wf);
            if (l.size() != n) levelFail(wf, "one picture per place");
            for (size_t i = 0; i < n; ++i) {
                out.push_back(LevelParser::integer(l.at(i), levelAt(wf, i), 1, 1000));
                p.control(d, s->places[i], levelAt(wf, i), out.back());
            }
            // The slide relies on a single gap: with none no tile could move, and with two the
            // table's order would choose between them.
            if (std::count(out.begin(), out.end(), s->gap) != 1)
                levelFail(wf, "exactly one place shows the gap, picture " + std::to_string(s->gap));
        };
        if (o.has("start")) {
            pictures("start", s->start);
        } else {
            // Without a start, place 1 shows picture 1, place 2 picture 2 and so on. Every number
            // from 1 to n then appears once, so the gap is there exactly when it is at most n.
            for (size_t i = 0; i < n; ++i) {
                s->start.push_back(int(i + 1));
                p.control(d, s->places[i], w + ".places", int(i + 1));
            }
            if (s->gap > int(n))
                levelFail(w + ".gap", "no place starts on the gap; give \"start\"");
        }
        pictures("answer", s->answer);
        // Sorted copies are compared, so the order of the places drops out but repeats still
        // count: from 1 2 3 4, the answer 2 1 3 4 passes and 2 2 3 4 fails.
        std::vector<int> a = s->start, b = s->answer;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b) levelFail(w + ".answer", "the answer must be the start's tiles rearranged");
        // The table, by place number from 1: [[2, 4], [1, 3, 5], ...].
        Value t = LevelParser::list(o.get("neighbours"), w + ".neighbours");
        if (t.size() != n) levelFail(w + ".neighbours", "one list per place");
        for (size_t i = 0; i < n; ++i) {
            std::string wi = levelAt(w + ".neighbours", i);
            Value l = LevelParser::list(t.at(i), wi);
            std::vector<size_t> row;
            for (size_t k = 0; k < l.size(); ++k) {
                int m = LevelParser::integer(l.at(k), levelAt(wi, k), 1, int(n));
                if (size_t(m) == i + 1)
                    levelFail(levelAt(wi, k), "a place is not its own neighbour");
                if (std::find(row.begin(), row.end(), size_t(m - 1)) != row.end())
                    levelFail(levelAt(wi, k), "place " + std::to_string(m) + " twice");
                // An empty row is accepted too; a press on such a place finds no gap and moves
                // nothing.
                row.push_back(size_t(m - 1));
            }
            s->neighbours.push_back(row);
        }
        // A tile that slides one way must be able to slide back.
        for (size_t i = 0; i < n; ++i)
            for (size_t m : s->neighbours[i]) {
                // This needs a loop of its own, because a row can name a place whose list comes
                // later. If place 1 lists 2 but place 2 lists only 3, the error is reported at
                // place 2's list, where the entry is absent.
                const auto& back = s->neighbours[m];
                if (std::find(back.begin(), back.end(), i) == back.end())
                    levelFail(levelAt(w + ".neighbours", m),
                              "place " + std::to_string(i + 1) + " lists " + std::to_string(m + 1) +
                                  ", but " + std::to_string(m + 1) + " does not list " +
                                  std::to_string(i + 1));
            }
        return s;
    }
    std::unique_ptr<PuzzlePlay> arm(PuzzleRun& run) const override {
        return std::make_unique<Play>(run, run.def().as<Sliding>());
    }
};

}  // namespace

// One shared object serves all sliding puzzles, as the board's state lives in the visuals and its
// rules in the parameters.
const PuzzleKind& slidingPuzzle() {
    static const Kind k;
    return k;
}

}  // namespace bv
