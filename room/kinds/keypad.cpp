// Keypads: digit buttons type into a display; enter opens the lock only when
// the display holds exactly the code typed from empty. Each digit that
// follows the code counts one, any other sets the count to 0 and is not a
// first digit; a display past its limit empties itself, so a wrong entry has
// to be cleared (or overflowed) before the code can be typed again.
#include <algorithm>

#include "room/kinds.h"
#include "room/names.h"
#include "room/parse.h"
#include "runtime/visual.h"

namespace bv {

namespace {

struct Keypad : KindParams {
    std::vector<std::string> digits;  // the digit buttons; a button's digit ends its name
    std::vector<int> code;
    std::string display;  // the text visual the digits show on
    size_t limit = 0;     // the most characters the display holds
    std::string enter, clear;
    bool enterSound = true;
};

class Play : public PuzzlePlay {
public:
    Play(PuzzleRun& run, const Keypad& p) : run_(run), p_(p) { show(); }
    std::vector<std::string> controls() const override {
        std::vector<std::string> out = p_.digits;
        out.push_back(p_.enter);
        if (!p_.clear.empty()) out.push_back(p_.clear);
        return out;
    }
    void tap(Visual& button) override {
        const std::string& n = button.name();
        if (n == p_.enter) {
            if (p_.enterSound) run_.pressSound();
            if (count_ == p_.code.size()) run_.answered();
            return;
        }
        run_.pressSound();
        if (n == p_.clear) {
            count_ = 0;
            typed_.clear();
            show();
            return;
        }
        int d = controlNumber(n);
        typed_ += char('0' + d);
        // A digit past the full code is a wrong digit.
        if (count_ < p_.code.size() && p_.code[count_] == d)
            ++count_;
        else
            count_ = 0;
        if (typed_.size() > p_.limit) {
            count_ = 0;
            typed_.clear();
        }
        show();
    }

private:
    void show() {
        if (VisualPtr v = run_.control(p_.display)) v->setText(typed_);
    }
    PuzzleRun& run_;
    const Keypad& p_;
    size_t count_ = 0;
    std::string typed_;
};

class Kind : public PuzzleKind {
public:
    std::string name() const override { return "keypad"; }
    std::vector<std::string> options() const override {
        return {"digits", "code", "display", "limit", "enter", "clear", "enterSound"};
    }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PuzzleDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Keypad>();
        for (const char* f : {"digits", "code", "display", "enter"})
            if (!o.has(f)) levelFail(w + "." + f, std::string("a keypad needs its ") + f);
        s->digits = p.names(o.get("digits"), w + ".digits");
        std::vector<int> have;
        for (const auto& b : s->digits) {
            p.control(d, b, w + ".digits");
            int n = controlNumber(b);
            if (n < 0 || n > 9)
                levelFail(w + ".digits", "a digit button's name ends in 0 to 9, not " + b);
            if (std::find(have.begin(), have.end(), n) != have.end())
                levelFail(w + ".digits", "two buttons for the digit " + std::to_string(n));
            have.push_back(n);
        }
        std::string code = LevelParser::text(o.get("code"), w + ".code");
        for (char c : code) {
            if (c < '0' || c > '9') levelFail(w + ".code", "expected digits, not " + code);
            if (std::find(have.begin(), have.end(), c - '0') == have.end())
                levelFail(w + ".code", std::string("no button for the digit ") + c);
            s->code.push_back(c - '0');
        }
        s->display = LevelParser::text(o.get("display"), w + ".display");
        p.control(d, s->display, w + ".display");
        s->limit = s->code.size();
        if (o.has("limit")) {
            s->limit = size_t(LevelParser::integer(o.get("limit"), w + ".limit", 1, 40));
            if (s->limit < s->code.size())
                levelFail(w + ".limit", "the display must hold the whole code");
        }
        s->enter = LevelParser::text(o.get("enter"), w + ".enter");
        p.control(d, s->enter, w + ".enter");
        if (o.has("clear")) {
            s->clear = LevelParser::text(o.get("clear"), w + ".clear");
            p.control(d, s->clear, w + ".clear");
            if (s->clear == s->enter) levelFail(w + ".clear", "clear and enter are one button");
        }
        for (const std::string* b : {&s->enter, &s->clear})
            if (std::find(s->digits.begin(), s->digits.end(), *b) != s->digits.end())
                levelFail(w, *b + " is a digit button");
        if (o.has("enterSound"))
            s->enterSound = LevelParser::boolean(o.get("enterSound"), w + ".enterSound");
        return s;
    }
    std::unique_ptr<PuzzlePlay> arm(PuzzleRun& run) const override {
        return std::make_unique<Play>(run, run.def().as<Keypad>());
    }
};

}  // namespace

const PuzzleKind& keypadPuzzle() {
    static const Kind k;
    return k;
}

}  // namespace bv
