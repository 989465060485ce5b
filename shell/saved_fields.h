#pragma once
// The keys of the main save record and the ShellRoot fields they save, with
// each field's type, so the restore copies only values of the right kind.
#include <string>
#include <variant>
#include <vector>

#include "runtime/value.h"

namespace bv {

class ShellRoot;

struct SavedField {
    enum class Kind { Integer, Real, Boolean, Text, List, Map };
    std::string key;
    std::variant<int64_t*, double*, bool*, std::string*, Value*> field;
    Kind kind;
    // Restored by the general step of the restore (the rest have steps of
    // their own, in the restore's order).
    bool general = true;

    Value get() const;
    // Copies a stored value into the field when its kind fits; otherwise the
    // field keeps its value and `why` says what was wrong.
    bool set(const Value& stored, std::string& why) const;
};

// Lists of level numbers (opened, entered, glow on...): whether n is in one,
// and adding it only when absent.
bool listHolds(const Value& list, int64_t n);
void addOnce(Value& list, int64_t n);

// Every saved key of the shell, bound to the fields of this shell.
std::vector<SavedField> savedFields(ShellRoot& shell);
const SavedField* findSavedField(const std::vector<SavedField>& fields, const std::string& key);

}  // namespace bv
