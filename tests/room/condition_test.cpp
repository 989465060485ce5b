/*
 * Takes conditions from text to answer. parseCondition checks a text against the names a CondNames
 * accepts and gives either a condition or an error; evaluate then reads that condition against a
 * CondEnv, here a room kept in plain maps. Since unknown names are caught while parsing, the
 * refusal cases need no room at all. The remaining tests cover the list of flags a condition reads
 * and the names a numbered range stands for.
 */
#include "room/condition.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace bv {
namespace {

// What a test leaves out reads as a cleared flag, an empty slot (item 0) or a prop on picture 0,
// so a case sets up only what it is about.
class FakeEnv : public CondEnv {
public:
    std::set<std::string> set;
    std::map<int, int> slots;  // slot -> item
    std::map<std::string, int> props;
    std::string at = "main1";
    bool flag(const std::string& n) const override { return set.count(n) != 0; }
    int slotItem(int s) const override { return slots.count(s) ? slots.at(s) : 0; }
    bool holds(int item) const override {
        for (const auto& [s, i] : slots)
            if (i == item) return true;
        return false;
    }
    int propFrame(const std::string& n) const override { return props.count(n) ? props.at(n) : 0; }
    std::string scene() const override { return at; }
};

CondNames names() {
    CondNames n;
    // rfind with position 0 matches only at the start, so whole families of flags are known by
    // their prefix, whatever number follows. A misspelling such as obj_tken5 matches none of them.
    n.flag = [](const std::string& f) {
        return f.rfind("obj_taken", 0) == 0 || f.rfind("obj_hit", 0) == 0 ||
               f.rfind("Clue", 0) == 0 || f == "open8" || f == "task1";
    };
    // Ids stop at 11, which makes 12 the first unknown item in the refusal cases.
    n.item = [](int id) { return id >= 1 && id <= 11; };
    n.prop = [](const std::string& p) { return p == "door" || p == "cave"; };
    n.scene = [](const std::string& s) { return s == "main1" || s == "zoom3"; };
    return n;
}

TEST(Condition, EvaluatesAgainstTheRoom) {
    FakeEnv env;
    env.set = {"obj_taken5", "obj_taken31", "obj_taken32", "obj_taken33", "Clue2_saw"};
    env.slots = {{1, 5}, {2, 3}};
    env.props = {{"door", 12}};
    // A plain range asks for all its flags, so obj_taken31-34 fails on the unset 34, while "any"
    // needs just one: obj_taken30-31 holds through 31 alone.
    struct Case {
        const char* text;
        bool want;
    } cases[] = {
        {"obj_taken5 && !obj_hit5", true},
        {"obj_taken5 and not obj_hit5", true},
        {"!obj_taken5 || obj_hit5", false},
        {"obj_hit5 || obj_taken5 && Clue2_saw", true},  // && binds tighter
        {"(obj_hit5 || obj_taken5) && Clue3_saw", false},
        {"obj_taken31-33", true},
        {"obj_taken31-34", false},
        {"any obj_taken34-40", false},
        {"any obj_taken30-31", true},
        {"!any obj_hit1-10", true},
        {"Clue2-3_saw", false},
        {"holds 3", true},
        {"holds 4", false},
        {"slot 2 holds 3", true},
        {"slot 1 holds 3", false},
        {"prop door shows 12", true},
        {"prop cave shows 1", false},  // not on the scene
        {"scene main1", true},
        {"scene zoom3", false},
        {"else", true},
        {"otherwise", true},
        {"false || true", true},
    };
    for (const auto& c : cases) {
        auto cond = parseCondition(c.text, names());
        // Stops the test at a text that does not parse, because the next line needs the parsed
        // condition.
        ASSERT_TRUE(cond.ok()) << c.text << ": " << cond.error();
        EXPECT_EQ(evaluate(*cond.value(), env), c.want) << c.text;
    }
}

TEST(Condition, RefusesWhatItCannotCheck) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "empty condition"},
        {"obj_taken5 &&", "ends too early"},
        {"obj_tken5", "unknown flag obj_tken5"},
        {"obj_taken1-3 && opn8", "unknown flag opn8"},
        {"(obj_taken5", "missing ')'"},
        {"obj_taken5)", "unexpected ')'"},
        {"obj_taken5 & obj_hit5", "unexpected character '&'"},
        {"obj_taken9-3", "runs backwards"},
        {"holds 12", "unknown item 12"},
        {"holds", "expected an item id"},
        {"slot 31 holds 3", "no slot 31"},
        {"slot 2 has 3", "expected 'holds'"},
        {"prop window shows 2", "unknown prop window"},
        {"prop door is 2", "expected 'shows'"},
        {"scene main9", "unknown scene main9"},
        {"obj_taken5 obj_hit5", "unexpected 'obj_hit5'"},
    };
    for (const auto& c : cases) {
        auto cond = parseCondition(c.text, names());
        ASSERT_FALSE(cond.ok()) << c.text;
        // Only a part of the message is compared, so the wording around it may change; the text
        // and the full error are printed on a mismatch.
        EXPECT_NE(cond.error().find(c.message), std::string::npos)
            << c.text << " -> " << cond.error();
    }
}

TEST(Condition, ListsTheFlagsItReads) {
    auto c = parseCondition("obj_taken5 && (any obj_hit1-2 || !Clue1_saw)", names());
    ASSERT_TRUE(c.ok());
    std::vector<std::string> flags;
    conditionFlags(*c.value(), flags);
    // Flags come in the order they are written, with ranges expanded, and those under "any" or "!"
    // count as read too.
    EXPECT_EQ(flags, (std::vector<std::string>{"obj_taken5", "obj_hit1", "obj_hit2", "Clue1_saw"}));
}

// The range belongs to the numbers right beside the dash, and the rest of the name is repeated:
// Clue2_saw1-2 keeps its first 2 and counts only the last number.
TEST(Condition, RangesExpandInsideAndAtTheEndOfNames) {
    struct Case {
        const char* text;
        std::vector<std::string> want;
    } cases[] = {
        {"open8", {"open8"}},
        {"obj_taken61-63", {"obj_taken61", "obj_taken62", "obj_taken63"}},
        {"Clue1-3_saw", {"Clue1_saw", "Clue2_saw", "Clue3_saw"}},
        {"Clue2_saw1-2", {"Clue2_saw1", "Clue2_saw2"}},
    };
    for (const auto& c : cases) {
        auto r = expandRange(c.text);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.error();
        EXPECT_EQ(r.value(), c.want) << c.text;
    }
    // Refused in turn: no number before the dash, none after it, two ranges in one name, a range
    // running backwards, no name at all, and one that runs forwards but would stand for 99999
    // names.
    for (const char* bad : {"obj_taken-3", "obj_taken3-", "a1-2-3", "x5-1", "-4", "n1-99999"})
        EXPECT_FALSE(expandRange(bad).ok()) << bad;
}

}  // namespace
}  // namespace bv
