// Dot patterns: the dots of a grid (a dot's name ends in its row and column
// digits, N23 is row 2, column 3) are joined by presses. Each press lights its
// dot and adds its name to the path; a press on one of the eight dots around
// the path's end draws a line to it on a layer over the clip, any other dot
// clears the path, its lines and its lights (that press starts nothing). The
// path, as the names joined, must equal the answer.
#include <algorithm>
#include <cstdlib>

#include "room/kinds.h"
#include "room/names.h"
#include "room/parse.h"
#include "runtime/visual.h"

namespace bv {

namespace {

struct Pattern : KindParams {
    std::vector<std::string> dots;
    std::string path;   // the answer, the dots' names joined
    std::string layer;  // the drawing layer made over the clip
    double lineWidth = 10;
    Color lineColour{0, 1, 0, 1};
};

bool neighbours(const std::string& a, const std::string& b) {
    int p = controlNumber(a), q = controlNumber(b);
    int dr = std::abs(p / 10 - q / 10), dc = std::abs(p % 10 - q % 10);
    return dr <= 1 && dc <= 1 && (dr || dc);
}

class Play : public PuzzlePlay {
public:
    Play(PuzzleRun& run, const Pattern& p) : run_(run), p_(p) {
        for (const auto& v : run.controls(p.dots)) v->gotoAndStop(1);
        if (VisualPtr clip = run.clip()) {
            layer_ = Visual::make(p.layer);
            layer_->setTakesPointer(false);
            clip->addChild(layer_);  // on top of everything the clip holds
        }
    }
    std::vector<std::string> controls() const override { return p_.dots; }
    void tap(Visual& dot) override {
        run_.pressSound();
        dot.gotoAndStop(2);
        path_ += dot.name();
        if (end_.empty()) {
            end_ = dot.name();
            return;
        }
        if (dot.name() == end_) return;  // pressed again: its name counts, nothing is drawn
        if (neighbours(end_, dot.name())) {
            line(end_, dot.name());
            end_ = dot.name();
        } else {
            reset();
        }
        if (path_ == p_.path && run_.answered()) {
            // The lines go when the completion starts.
            std::weak_ptr<Visual> wl = layer_;
            run_.after(run_.def().completeMs, [wl] {
                if (VisualPtr l = wl.lock()) l->setShapes({});
            });
        }
    }

private:
    Point at(const std::string& name) const {
        VisualPtr clip = run_.clip();
        VisualPtr d = run_.control(name);
        if (!clip || !d) return {};
        return clip->globalToLocal(d->localToGlobal({0, 0}));
    }
    void line(const std::string& from, const std::string& to) {
        if (!layer_) return;
        Point a = at(from), b = at(to);
        Shape s;
        s.kind = Shape::Kind::Line;
        s.box = {a.x, a.y, b.x - a.x, b.y - a.y};
        s.stroke = p_.lineColour;
        s.strokeWidth = p_.lineWidth;
        std::vector<Shape> shapes = layer_->ownShapes();
        shapes.push_back(s);
        layer_->setShapes(std::move(shapes));
    }
    void reset() {
        end_.clear();
        path_.clear();
        if (layer_) layer_->setShapes({});
        for (const auto& v : run_.controls(p_.dots)) v->gotoAndStop(1);
    }
    PuzzleRun& run_;
    const Pattern& p_;
    VisualPtr layer_;
    std::string path_;  // the names pressed since the last reset
    std::string end_;   // the dot that ends the path so far
};

class Kind : public PuzzleKind {
public:
    std::string name() const override { return "pattern"; }
    std::vector<std::string> options() const override {
        return {"dots", "path", "layer", "lineWidth", "lineColour"};
    }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PuzzleDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Pattern>();
        if (!o.has("dots")) levelFail(w + ".dots", "a pattern needs its dots");
        s->dots = p.names(o.get("dots"), w + ".dots");
        for (const auto& n : s->dots) {
            int rc = controlNumber(n);
            if (rc < 11 || rc > 99 || rc % 10 == 0)
                levelFail(w + ".dots",
                          "a dot's name ends in its row and column, 1 to 9 each, not " + n);
            for (const auto& m : s->dots)
                if (&m != &n && controlNumber(m) == rc)
                    levelFail(w + ".dots", n + " and " + m + " are one place");
            p.control(d, n, w + ".dots", 2);
        }
        // The path: a list of dots, or their names joined ("N31N21N11").
        std::vector<std::string> steps;
        std::string wp = w + ".path";
        Value v = o.get("path");
        if (v.isText()) {
            std::string t = LevelParser::text(v, wp);
            for (size_t i = 0; i < t.size();) {
                size_t best = 0;
                for (const auto& n : s->dots)
                    if (n.size() > best && t.compare(i, n.size(), n) == 0) best = n.size();
                if (!best) levelFail(wp, "no dot at '" + t.substr(i) + "'");
                steps.push_back(t.substr(i, best));
                i += best;
            }
        } else {
            steps = p.names(v, wp);
            for (const auto& n : steps)
                if (std::find(s->dots.begin(), s->dots.end(), n) == s->dots.end())
                    levelFail(wp, "no dot " + n);
        }
        if (steps.size() < 2) levelFail(wp, "a path joins at least two dots");
        for (size_t i = 1; i < steps.size(); ++i)
            if (steps[i - 1] == steps[i])
                levelFail(wp, steps[i] + " twice in a row draws no line");
            else if (!neighbours(steps[i - 1], steps[i]))
                levelFail(wp, steps[i - 1] + " to " + steps[i] + " is no line (not neighbours)");
        for (const auto& n : steps) s->path += n;
        s->layer = "line";
        if (o.has("layer")) s->layer = LevelParser::text(o.get("layer"), w + ".layer");
        if (o.has("lineWidth")) {
            s->lineWidth = LevelParser::real(o.get("lineWidth"), w + ".lineWidth");
            if (!(s->lineWidth > 0 && s->lineWidth <= 100))
                levelFail(w + ".lineWidth", "expected more than 0 and at most 100");
        }
        if (o.has("lineColour")) {
            std::string c = LevelParser::text(o.get("lineColour"), w + ".lineColour");
            if (!Color::parse(c, s->lineColour)) levelFail(w + ".lineColour", "not a colour: " + c);
        }
        return s;
    }
    std::unique_ptr<PuzzlePlay> arm(PuzzleRun& run) const override {
        return std::make_unique<Play>(run, run.def().as<Pattern>());
    }
};

}  // namespace

const PuzzleKind& patternPuzzle() {
    static const Kind k;
    return k;
}

}  // namespace bv
