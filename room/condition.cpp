/*
 * Turns a one-line condition text into a tree of Cond nodes and later works out that tree against
 * a live environment. parseCondition splits the text into tokens, then descends through or, and,
 * not and single tests, checking each name against CondNames as it goes, so a bad name is reported
 * at parse time and not during play. evaluate walks the finished tree and asks CondEnv for the
 * current values; conditionFlags walks it only to gather flag names. Both rely on the shape the
 * parser builds: names, a, b and kids are filled according to op.
 */
#include "room/condition.h"

#include <cctype>

namespace bv {

namespace {

// The cast matters in these helpers: the cctype functions are undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
bool isIdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

struct Token {
    enum class Kind { Word, Number, Not, And, Or, Open, Close, Compare, End };
    Kind kind = Kind::End;
    std::string text;
};

// Recursive descent over one text, used for a single run(). It keeps references to the text and
// the names, so both must outlive it. A null CondPtr means failure, with the reason in error_.
class Parser {
public:
    Parser(const std::string& text, const CondNames& names) : s_(text), names_(names) {}

    Result<CondPtr> run() {
        if (!lex()) return Result<CondPtr>::fail(error_);
        // lex() always appends an End token, so a lone token means the text was empty or only
        // whitespace.
        if (toks_.size() == 1) return Result<CondPtr>::fail("empty condition");
        CondPtr c = parseOr();
        if (!c) return Result<CondPtr>::fail(error_);
        // parseOr stops at the first token it cannot use, so leftovers such as the second word of
        // "a b" must be refused here or they would be silently dropped.
        if (peek().kind != Token::Kind::End)
            return Result<CondPtr>::fail("unexpected '" + peek().text + "'");
        return c;
    }

private:
    bool lex() {
        size_t i = 0;
        while (i < s_.size()) {
            char c = s_[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (c == '(' || c == ')') {
                toks_.push_back(
                    {c == '(' ? Token::Kind::Open : Token::Kind::Close, std::string(1, c)});
                // Two-character operators are tried before the lone "!", otherwise "a != 3" would
                // split into a negation and a stray "=". A single "=", "&" or "|" matches no
                // branch and ends as an unexpected character.
                ++i;
            } else if ((c == '=' || c == '!') && i + 1 < s_.size() && s_[i + 1] == '=') {
                toks_.push_back({Token::Kind::Compare, s_.substr(i, 2)});
                i += 2;
            } else if (c == '<' || c == '>') {
                size_t n = i + 1 < s_.size() && s_[i + 1] == '=' ? 2 : 1;
                toks_.push_back({Token::Kind::Compare, s_.substr(i, n)});
                i += n;
            } else if (c == '!') {
                toks_.push_back({Token::Kind::Not, "!"});
                ++i;
            } else if ((c == '&' || c == '|') && i + 1 < s_.size() && s_[i + 1] == c) {
                toks_.push_back({c == '&' ? Token::Kind::And : Token::Kind::Or, s_.substr(i, 2)});
                i += 2;
            } else if (isDigit(c)) {
                size_t j = i;
                while (j < s_.size() && isDigit(s_[j])) ++j;
                // Nine digits at most keeps the later std::stoi within int: 999999999 fits, while
                // a ten-digit number might throw.
                if (j - i > 9) return fail("number too long");
                toks_.push_back({Token::Kind::Number, s_.substr(i, j - i)});
                i = j;
            } else if (isIdentStart(c)) {
                size_t j = i;
                while (j < s_.size() && isIdentChar(s_[j])) ++j;
                // One "a-b" range inside a name: obj_taken31-54, Clue1-3_saw.
                if (j < s_.size() && s_[j] == '-' && isDigit(s_[j - 1]) && j + 1 < s_.size() &&
                    isDigit(s_[j + 1])) {
                    // The dash is taken only between two digits, and only once per word. In
                    // "a1-2-3" the word ends at "a1-2" and the second dash is then refused as an
                    // unexpected character.
                    ++j;
                    while (j < s_.size() && isIdentChar(s_[j])) ++j;
                }
                std::string w = s_.substr(i, j - i);
                Token t{Token::Kind::Word, w};
                // Only the whole lower-case word becomes an operator, so "nothing" or "order" is
                // still an ordinary name.
                if (w == "not") t.kind = Token::Kind::Not;
                if (w == "and") t.kind = Token::Kind::And;
                if (w == "or") t.kind = Token::Kind::Or;
                toks_.push_back(t);
                i = j;
            } else {
                return fail(std::string("unexpected character '") + c + "'");
            }
        }
        toks_.push_back({Token::Kind::End, "end of condition"});
        return true;
    }

    // The first reason is kept, since it lies closest to the cause; callers further up may report
    // a vaguer one without overwriting it.
    bool fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return false;
    }
    CondPtr none(std::string why) {
        fail(std::move(why));
        return nullptr;
    }

    const Token& peek() const { return toks_[pos_]; }
    // Never moves past the End token, so peek() stays in range however often a failing rule takes.
    Token take() { return toks_[pos_ < toks_.size() - 1 ? pos_++ : pos_]; }

    CondPtr join(Cond::Op op, CondPtr a, CondPtr b) {
        auto c = std::make_shared<Cond>();
        c->op = op;
        c->kids = {std::move(a), std::move(b)};
        return c;
    }

    // The loosest level: "a or b and c" becomes Or(a, And(b, c)). Repeated operators group to the
    // left, so "a or b or c" is Or(Or(a, b), c).
    CondPtr parseOr() {
        CondPtr left = parseAnd();
        while (left && peek().kind == Token::Kind::Or) {
            take();
            CondPtr right = parseAnd();
            if (!right) return nullptr;
            left = join(Cond::Op::Or, left, right);
        }
        return left;
    }

    CondPtr parseAnd() {
        CondPtr left = parseUnary();
        while (left && peek().kind == Token::Kind::And) {
            take();
            CondPtr right = parseUnary();
            if (!right) return nullptr;
            left = join(Cond::Op::And, left, right);
        }
        return left;
    }

    // Negation binds tighter than "and": "not a and b" is And(Not(a), b). It does cover a whole
    // comparison, because parseAtom consumes "pcount >= 30" as one unit.
    CondPtr parseUnary() {
        if (peek().kind == Token::Kind::Not) {
            take();
            CondPtr inner = parseUnary();
            if (!inner) return nullptr;
            auto c = std::make_shared<Cond>();
            c->op = Cond::Op::Not;
            c->kids = {inner};
            return c;
        }
        if (peek().kind == Token::Kind::Open) {
            take();
            CondPtr inner = parseOr();
            if (!inner) return nullptr;
            if (peek().kind != Token::Kind::Close) return none("missing ')'");
            take();
            return inner;
        }
        return parseAtom();
    }

    // Returns -1 on failure. That cannot be mistaken for a value, because the lexer has no
    // negative numbers; callers test for below zero.
    int number(const char* what) {
        if (peek().kind != Token::Kind::Number) {
            fail(std::string("expected ") + what + " after '" + toks_[pos_ ? pos_ - 1 : 0].text +
                 "'");
            return -1;
        }
        return std::stoi(take().text);
    }

    // Returns an empty string on failure, which no lexed word can be. The operators "not", "and"
    // and "or" are not words here.
    std::string word(const char* what) {
        if (peek().kind != Token::Kind::Word) {
            fail(std::string("expected ") + what);
            return {};
        }
        return take().text;
    }

    // Expands the range at parse time, so the node carries each flag by name and one unknown
    // member rejects the whole condition. A name without a dash gives a list of one.
    CondPtr flagRange(const std::string& text, Cond::Op op) {
        auto names = expandRange(text);
        if (!names) return none(names.error());
        for (const auto& n : names.value())
            if (names_.flag && !names_.flag(n)) return none("unknown flag " + n);
        auto c = std::make_shared<Cond>();
        c->op = op;
        c->names = names.value();
        return c;
    }

    // Reserved words are tested first, so a bare "scene" or "holds" starts its own form and is not
    // read as a flag. Each name check is skipped when its CondNames callback is unset.
    CondPtr parseAtom() {
        Token t = take();
        if (t.kind != Token::Kind::Word)
            return none(t.kind == Token::Kind::End ? "condition ends too early"
                                                   : "unexpected '" + t.text + "'");
        auto c = std::make_shared<Cond>();
        const std::string& w = t.text;
        if (w == "else" || w == "otherwise" || w == "true") {
            c->op = Cond::Op::True;
        } else if (w == "false") {
            c->op = Cond::Op::False;
        } else if (w == "holds") {
            c->op = Cond::Op::Holds;
            c->a = number("an item id");
            if (c->a < 0) return nullptr;
            if (names_.item && !names_.item(c->a))
                return none("unknown item " + std::to_string(c->a));
        } else if (w == "slot") {
            c->op = Cond::Op::SlotHolds;
            c->a = number("a slot number");
            if (c->a < 0) return nullptr;
            if (c->a < 1 || c->a > 30)
                return none("no slot " + std::to_string(c->a) + " (slots are 1 to 30)");
            // If no word follows at all, word() has already recorded its own error and the message
            // here is ignored.
            if (word("'holds'") != "holds") return none("expected 'holds' after the slot number");
            c->b = number("an item id");
            if (c->b < 0) return nullptr;
            if (names_.item && !names_.item(c->b))
                return none("unknown item " + std::to_string(c->b));
        } else if (w == "prop") {
            c->op = Cond::Op::PropShows;
            std::string name = word("a prop name");
            if (name.empty()) return nullptr;
            if (names_.prop && !names_.prop(name)) return none("unknown prop " + name);
            if (word("'shows'") != "shows") return none("expected 'shows' after the prop name");
            c->a = number("a picture number");
            if (c->a < 0) return nullptr;
            c->names = {name};
        } else if (w == "scene") {
            c->op = Cond::Op::Scene;
            std::string name = word("a scene label");
            if (name.empty()) return nullptr;
            if (names_.scene && !names_.scene(name)) return none("unknown scene " + name);
            c->names = {name};
        } else if (w == "any" || w == "all") {
            std::string range = word("a flag range");
            if (range.empty()) return nullptr;
            return flagRange(range, w == "any" ? Cond::Op::Any : Cond::Op::All);
        } else if (w.find('-') != std::string::npos) {
            // A bare range means all of it: "obj_taken31-54" holds only when all 24 flags are set.
            // This comes before the comparison test, so a range cannot be compared with a number.
            return flagRange(w, Cond::Op::All);
        } else if (peek().kind == Token::Kind::Compare) {
            // A number field against a number: pcount >= 30, charVar == 2.
            if (names_.number && !names_.number(w)) return none("no number field " + w);
            // The field must stand on the left and a literal number on the right; "30 <= pcount"
            // fails at its first token.
            c->op = Cond::Op::Compare;
            c->names = {w};
            c->compare = take().text;
            c->a = number("a number");
            if (c->a < 0) return nullptr;
        } else {
            if (names_.flag && !names_.flag(w)) return none("unknown flag " + w);
            c->op = Cond::Op::Flag;
            c->names = {w};
        }
        return c;
    }

    const std::string& s_;
    const CondNames& names_;
    std::vector<Token> toks_;
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace

// Splits the text into prefix, first number, last number and suffix: "Clue1-3_saw" gives
// Clue1_saw, Clue2_saw and Clue3_saw. Text without a dash comes back unchanged as the only entry.
Result<std::vector<std::string>> expandRange(const std::string& text) {
    using R = Result<std::vector<std::string>>;
    size_t dash = text.find('-');
    if (dash == std::string::npos) return std::vector<std::string>{text};
    if (text.find('-', dash + 1) != std::string::npos)
        return R::fail("more than one range in " + text);
    size_t a0 = dash;
    while (a0 > 0 && isDigit(text[a0 - 1])) --a0;
    size_t b1 = dash + 1;
    while (b1 < text.size() && isDigit(text[b1])) ++b1;
    // Both sides need digits and the first number needs a prefix, so "3-5" is refused.
    if (a0 == dash || b1 == dash + 1 || a0 == 0) return R::fail("bad range in " + text);
    // Six digits a side keeps std::stoi in range; the difference check below then limits the
    // result to 10000 names.
    if (dash - a0 > 6 || b1 - dash - 1 > 6) return R::fail("range too large in " + text);
    int from = std::stoi(text.substr(a0, dash - a0));
    int to = std::stoi(text.substr(dash + 1, b1 - dash - 1));
    if (to < from) return R::fail("range runs backwards in " + text);
    if (to - from >= 10000) return R::fail("range too large in " + text);
    std::string prefix = text.substr(0, a0), suffix = text.substr(b1);
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + suffix);
    return out;
}

Result<CondPtr> parseCondition(const std::string& text, const CondNames& names) {
    return Parser(text, names).run();
}

// And and Or stop as soon as the left side decides, so the environment may not be asked about the
// right side.
bool evaluate(const Cond& c, const CondEnv& env) {
    switch (c.op) {
        case Cond::Op::True:
            return true;
        case Cond::Op::False:
            return false;
        case Cond::Op::Flag:
            return env.flag(c.names[0]);
        case Cond::Op::All:
            for (const auto& n : c.names)
                if (!env.flag(n)) return false;
            return true;
        case Cond::Op::Any:
            for (const auto& n : c.names)
                if (env.flag(n)) return true;
            return false;
        case Cond::Op::Holds:
            return env.holds(c.a);
        case Cond::Op::SlotHolds:
            return env.slotItem(c.a) == c.b;
        case Cond::Op::PropShows:
            return env.propFrame(c.names[0]) == c.a;
        case Cond::Op::Scene:
            return env.scene() == c.names[0];
        case Cond::Op::Compare: {
            int64_t v = env.number(c.names[0]);
            const std::string& o = c.compare;
            // The lexer produces just six comparison texts, so whatever is left at the end is
            // ">=".
            return o == "=="   ? v == c.a
                   : o == "!=" ? v != c.a
                   : o == "<"  ? v < c.a
                   : o == "<=" ? v <= c.a
                   : o == ">"  ? v > c.a
                               : v >= c.a;
        }
        case Cond::Op::Not:
            return !evaluate(*c.kids[0], env);
        case Cond::Op::And:
            return evaluate(*c.kids[0], env) && evaluate(*c.kids[1], env);
        case Cond::Op::Or:
            return evaluate(*c.kids[0], env) || evaluate(*c.kids[1], env);
    }
    return false;
}

// Appends to out without clearing it, left to right, keeping duplicates and flags under a
// negation. The op is checked because names also holds props, scenes and number fields, which are
// not flags.
void conditionFlags(const Cond& c, std::vector<std::string>& out) {
    if (c.op == Cond::Op::Flag || c.op == Cond::Op::All || c.op == Cond::Op::Any)
        out.insert(out.end(), c.names.begin(), c.names.end());
    for (const auto& k : c.kids) conditionFlags(*k, out);
}

}  // namespace bv
