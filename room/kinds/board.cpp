// Boards of cells: toggle boards of two-face tiles and cell grids (4 by 4,
// 5 by 5, or any rows). A press moves the pressed cell to its next picture,
// after the last either back to 1 (a toggle) or nowhere; the board is solved
// when every cell shows the picture of its place in the target rows.
#include "room/kinds.h"
#include "room/parse.h"
#include "runtime/visual.h"

namespace bv {

namespace {

struct Board : KindParams {
    std::vector<std::string> cells;  // row by row, as the target reads
    std::vector<int> target;         // the picture of each cell
    bool wrap = true;
};

class Play : public PuzzlePlay {
public:
    Play(PuzzleRun& run, const Board& p) : run_(run), p_(p) {
        for (const auto& v : run.controls(p.cells)) v->gotoAndStop(1);
    }
    std::vector<std::string> controls() const override { return p_.cells; }
    void tap(Visual& cell) override {
        run_.pressSound();
        int f = cell.currentFrame();
        if (f < cell.totalFrames())
            cell.gotoAndStop(f + 1);
        else if (p_.wrap)
            cell.gotoAndStop(1);
        for (size_t i = 0; i < p_.cells.size(); ++i) {
            VisualPtr c = run_.control(p_.cells[i]);
            if (!c || c->currentFrame() != p_.target[i]) return;
        }
        run_.answered();
    }

private:
    PuzzleRun& run_;
    const Board& p_;
};

class Kind : public PuzzleKind {
public:
    std::string name() const override { return "board"; }
    std::vector<std::string> options() const override { return {"cells", "target", "wrap"}; }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PuzzleDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Board>();
        if (!o.has("cells")) levelFail(w + ".cells", "a board needs its cells");
        s->cells = p.names(o.get("cells"), w + ".cells");
        // The target, a row per line of the board: "23132" or [2, 3, 10, 3, 2].
        Value rows = LevelParser::list(o.get("target"), w + ".target");
        size_t width = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            std::string wr = levelAt(w + ".target", r);
            std::vector<int> row;
            if (rows.at(r).isText()) {
                // A copy: the row Value is a temporary the text would outlive.
                const std::string text = rows.at(r).asText();
                for (char c : text) {
                    if (c < '1' || c > '9')
                        levelFail(wr, "expected pictures 1 to 9 (a list for 10 and up)");
                    row.push_back(c - '0');
                }
            } else {
                Value l = LevelParser::list(rows.at(r), wr);
                for (size_t i = 0; i < l.size(); ++i)
                    row.push_back(LevelParser::integer(l.at(i), levelAt(wr, i), 1, 1000));
            }
            if (row.empty()) levelFail(wr, "an empty row");
            if (width == 0) width = row.size();
            if (row.size() != width)
                levelFail(wr, "a row of " + std::to_string(row.size()) + " cells, the first has " +
                                  std::to_string(width));
            s->target.insert(s->target.end(), row.begin(), row.end());
        }
        if (s->target.size() != s->cells.size())
            levelFail(w + ".target", "the rows give " + std::to_string(s->target.size()) +
                                         " cells, the board has " +
                                         std::to_string(s->cells.size()));
        for (size_t i = 0; i < s->cells.size(); ++i)
            p.control(d, s->cells[i], levelAt(w + ".target", i / width), s->target[i]);
        if (o.has("wrap")) s->wrap = LevelParser::boolean(o.get("wrap"), w + ".wrap");
        return s;
    }
    std::unique_ptr<PuzzlePlay> arm(PuzzleRun& run) const override {
        return std::make_unique<Play>(run, run.def().as<Board>());
    }
};

}  // namespace

const PuzzleKind& boardPuzzle() {
    static const Kind k;
    return k;
}

}  // namespace bv
