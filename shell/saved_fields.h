#pragma once
// The keys of the main save record and the ShellRoot fields they save, with
// each field's type and the values it may hold, so the restore copies only
// values that fit: anything else is refused for that field alone, which keeps
// its default.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "runtime/value.h"

namespace bv {

class ShellRoot;

// The largest balances a save may hold. Sums that would pass them stop there,
// so the game never writes a value its own restore refuses.
inline constexpr int64_t kMaxCoins = 1'000'000'000;
inline constexpr double kMaxKeys = 1'000'000'000;

// a + b, held to [0, kMaxCoins].
int64_t addCoins(int64_t a, int64_t b);

struct SavedField {
    enum class Kind { Integer, Real, Boolean, Text, List, Map };
    // What the entries of a list may be; a hole is always allowed.
    enum class Entries { Any, Levels, Coins, Texts };
    std::string key;
    std::variant<int64_t*, double*, bool*, std::string*, Value*> field;
    Kind kind;
    // Restored by the general step of the restore (the rest have steps of
    // their own, in the restore's order).
    bool general = true;
    // Numbers: the range a stored value must lie in. A real may also be NaN
    // where that is the field's "not set".
    double min = 0, max = 0;
    bool nanAllowed = false;
    // A number past the range loads as the nearest end of it (the balances:
    // sums stop at the largest, so a larger one means "as much as there is").
    bool saturates = false;
    Entries entries = Entries::Any;
    // Texts: the values allowed; empty means any.
    std::vector<std::string> allowed;

    Value get() const;
    // Copies a stored value into the field when it fits; otherwise the field
    // keeps its value and `why` says what was wrong. A list is taken with its
    // unfit entries turned into holes (each named in `why`).
    bool set(const Value& stored, std::string& why) const;
};

// Lists of level numbers (opened, entered, glow on...): whether n is in one,
// and adding it only when absent.
bool listHolds(const Value& list, int64_t n);
void addOnce(Value& list, int64_t n);

// Keys older versions of the game wrote that no value lives under any more
// (the coin balance beside tcoin); a restore takes them out of the record.
void dropRetiredKeys(Value& record);

// Every saved key of the shell, bound to the fields of this shell.
std::vector<SavedField> savedFields(ShellRoot& shell);
const SavedField* findSavedField(const std::vector<SavedField>& fields, const std::string& key);

}  // namespace bv
