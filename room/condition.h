#pragma once
// Conditions of level data: one readable line per rule, parsed and checked
// when the level loads, evaluated against the running room.
//
//   obj_taken5 && !obj_hit5          flags, with && || ! and parentheses
//   not Clue2_saw or open8           the same with words
//   obj_taken31-54                   every flag of the range is set
//   any obj_taken49-53               at least one of them is set
//   holds 7                          some slot holds item 7
//   slot 3 holds 7                   slot 3 holds item 7
//   prop door shows 12               the prop door on the scene shows picture 12
//   scene main4                      the room shows that scene
//   pcount >= 30, charVar == 2       a number field against a number (== != < <= > >=)
//   else, otherwise, true, false
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/result.h"

namespace bv {

struct Cond;
using CondPtr = std::shared_ptr<const Cond>;

struct Cond {
    enum class Op {
        True,
        False,
        Flag,
        All,
        Any,
        Holds,
        SlotHolds,
        PropShows,
        Scene,
        Compare,
        Not,
        And,
        Or
    };
    Op op = Op::True;
    std::vector<std::string> names;  // Flag (one), All/Any (the range), PropShows/Scene (one)
    // SlotHolds: slot a holds item b; Holds: item a; PropShows: picture a; Compare: the number a
    int a = 0, b = 0;
    std::string compare;  // Compare: == != < <= > >=
    std::vector<CondPtr> kids;
};

// What a condition may name; a missing check accepts every name.
struct CondNames {
    std::function<bool(const std::string&)> flag;
    std::function<bool(int)> item;
    std::function<bool(const std::string&)> prop;
    std::function<bool(const std::string&)> scene;
    std::function<bool(const std::string&)> number;  // a number field
};

// What a condition reads of the running room.
class CondEnv {
public:
    virtual ~CondEnv() = default;
    virtual bool flag(const std::string& name) const = 0;
    virtual int slotItem(int slot) const = 0;  // 0 when free
    virtual bool holds(int item) const = 0;
    virtual int propFrame(const std::string& name) const = 0;  // 0 when not on the scene
    virtual std::string scene() const = 0;
    virtual int64_t number(const std::string&) const { return 0; }
};

Result<CondPtr> parseCondition(const std::string& text, const CondNames& names);
bool evaluate(const Cond& c, const CondEnv& env);
// Every flag the condition reads, in order of appearance.
void conditionFlags(const Cond& c, std::vector<std::string>& out);

// "obj_taken31-54" -> obj_taken31 ... obj_taken54; "Clue1-3_saw" -> Clue1_saw,
// Clue2_saw, Clue3_saw; a name without a range is itself. At most 10000 names.
Result<std::vector<std::string>> expandRange(const std::string& text);

}  // namespace bv
