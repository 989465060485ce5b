#include "shell/saved_fields.h"

#include <algorithm>
#include <cmath>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "online/online.h"
#include "shell/shell_root.h"

namespace bv {

Value SavedField::get() const {
    return std::visit(
        [](auto* p) -> Value {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, int64_t>) return Value(*p);
            if constexpr (std::is_same_v<T, double>) return Value(*p);
            if constexpr (std::is_same_v<T, bool>) return Value(*p);
            if constexpr (std::is_same_v<T, std::string>) return Value(*p);
            if constexpr (std::is_same_v<T, Value>) return *p;
        },
        field);
}

int64_t addCoins(int64_t a, int64_t b) {
    // Both come from checked fields or the game's own prices; wide enough.
    __int128 sum = __int128(a) + __int128(b);
    if (sum < 0) return 0;
    if (sum > kMaxCoins) return kMaxCoins;
    return int64_t(sum);
}

namespace {

std::string shown(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "infinity" : "-infinity";
    std::string t = std::to_string(v);
    while (t.size() > 1 && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

bool whole(const Value& v) {
    if (v.isInt()) return true;
    double d = v.asReal();
    return v.isReal() && std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15;
}

bool entryFits(SavedField::Entries rule, const Value& e) {
    using E = SavedField::Entries;
    if (!e.isPresent()) return true;  // a hole
    switch (rule) {
        case E::Any:
            return true;
        // An empty text is an empty entry too: the paid-walkthrough list fills
        // the levels before a paid one with it, as the spent count fills slot 0.
        case E::Levels:
            return (e.isText() && e.asText().empty()) ||
                   (whole(e) && e.asInt() >= 0 && e.asInt() <= 100);
        case E::Coins:
            return (e.isText() && e.asText().empty()) ||
                   (whole(e) && e.asInt() >= 0 && e.asInt() <= kMaxCoins);
        case E::Texts:
            return e.isText();
    }
    return false;
}

}  // namespace

bool SavedField::set(const Value& v, std::string& why) const {
    static const char* names[] = {"an integer", "a number", "a boolean",
                                  "a text",     "a list",   "a map"};
    auto refuse = [&](std::string what) {
        why = std::move(what);
        return false;
    };
    auto outOfRange = [&](double d) {
        return refuse(shown(d) + " is outside " + shown(min) + " to " + shown(max));
    };
    if (saturates && v.isNumber() && (kind == Kind::Integer || kind == Kind::Real)) {
        double d = v.asReal();
        if (std::isnan(d) && !nanAllowed) return refuse("NaN is not a value of this field");
        if (d > max || d < min) {
            double end = d > max ? max : min;
            why = shown(d) + " is outside " + shown(min) + " to " + shown(max) + "; it loads as " +
                  shown(end);
            if (kind == Kind::Integer)
                *std::get<int64_t*>(field) = int64_t(end);
            else
                *std::get<double*>(field) = end;
            return true;
        }
    }
    switch (kind) {
        case Kind::Integer:
            if (!whole(v)) break;
            if (double(v.asInt()) < min || double(v.asInt()) > max)
                return outOfRange(double(v.asInt()));
            *std::get<int64_t*>(field) = v.asInt();
            return true;
        case Kind::Real: {
            if (!v.isNumber()) break;
            double d = v.asReal();
            if (std::isnan(d) && !nanAllowed) return refuse("NaN is not a value of this field");
            if (!std::isnan(d) && !(d >= min && d <= max)) return outOfRange(d);
            *std::get<double*>(field) = d;
            return true;
        }
        case Kind::Boolean:
            if (!v.isBool()) break;
            *std::get<bool*>(field) = v.asBool();
            return true;
        case Kind::Text:
            if (!v.isText()) break;
            if (!allowed.empty() &&
                std::find(allowed.begin(), allowed.end(), v.asText()) == allowed.end())
                return refuse("\"" + v.asText().substr(0, 40) + "\" is not one of its values");
            *std::get<std::string*>(field) = v.asText();
            return true;
        case Kind::List: {
            if (!v.isList()) break;
            // The same list: the record and the field share it. An entry that
            // does not fit becomes a hole; the rest of the list stays.
            std::string holes;
            for (size_t i = 0; i < v.size(); ++i) {
                if (entryFits(entries, v.at(i))) continue;
                holes += (holes.empty() ? "" : ", ") + std::to_string(i);
                Value(v).set(i, Value());
            }
            if (!holes.empty()) why = "entries " + holes + " did not fit and were dropped";
            *std::get<Value*>(field) = v;
            return true;
        }
        case Kind::Map:
            if (!v.isMap()) break;
            *std::get<Value*>(field) = v;
            return true;
    }
    return refuse(std::string("expected ") + names[int(kind)] + ", found " + v.kindName());
}

SavedField& SavedFieldTable::add(const char* key, SavedField::Target p, Kind kind, bool general) {
    SavedField field;
    field.key = key;
    field.field = p;
    field.kind = kind;
    field.general = general;
    fields_.push_back(std::move(field));
    return fields_.back();
}

SavedField& SavedFieldTable::count(const char* key, int64_t* p, double lo, double hi,
                                   bool general) {
    SavedField& x = add(key, p, Kind::Integer, general);
    x.min = lo;
    x.max = hi;
    return x;
}

SavedField& SavedFieldTable::real(const char* key, double* p, double lo, double hi, bool nan) {
    SavedField& x = add(key, p, Kind::Real);
    x.min = lo;
    x.max = hi;
    x.nanAllowed = nan;
    return x;
}

SavedField& SavedFieldTable::list(const char* key, Value* p, Entries entries, bool general) {
    SavedField& x = add(key, p, Kind::List, general);
    x.entries = entries;
    return x;
}

SavedField& SavedFieldTable::text(const char* key, std::string* p, std::vector<std::string> allowed,
                                  bool general) {
    SavedField& x = add(key, p, Kind::Text, general);
    x.allowed = std::move(allowed);
    return x;
}

std::vector<SavedField> savedFields(ShellRoot& s) {
    using K = SavedField::Kind;
    std::vector<SavedField> f;
    SavedFieldTable t(f);
    // The shell's own. Restored by steps of their own: the sound switches and
    // the block copies.
    t.add("effectsoundoff", &s.effectsoundoff, K::Boolean, false);
    t.add("bgsoundoff", &s.bgsoundoff, K::Boolean, false);
    t.add("ArrayChecked1", &s.ArrayChecked1, K::Boolean, false);
    t.add("Object1to20", &s.Object1to20, K::Map, false);
    t.add("Object21to40", &s.Object21to40, K::Map, false);
    t.add("Object41to60", &s.Object41to60, K::Map, false);
    t.add("Object61to80", &s.Object61to80, K::Map, false);
    t.add("Object81to101", &s.Object81to101, K::Map, false);
    // The general step.
    t.count("SessionNumber", &s.SessionNumber, 0, t.kBig);
    t.add("UniqueDatabaseVar", &s.UniqueDatabaseVar, K::Boolean);
    // Written beside the table's keys; restoring it changes nothing the game reads.
    t.count("Loadstaticcount", &s.Loadstaticcount, 0, 3);
    // Then each subsystem's.
    s.levelFlow().addSavedFields(t);
    s.economy().addSavedFields(t);
    s.online().addSavedFields(t);
    return f;
}

bool listHolds(const Value& list, int64_t n) {
    for (size_t i = 0; i < list.size(); ++i) {
        Value v = list.at(i);
        if (v.isNumber() && v.asInt() == n) return true;
    }
    return false;
}

void addOnce(Value& list, int64_t n) {
    if (!listHolds(list, n)) list.push(Value(n));
}

void dropRetiredKeys(Value& record) {
    if (record.isMap()) record.erase("totalCoins");
}

const SavedField* findSavedField(const std::vector<SavedField>& fields, const std::string& key) {
    for (const auto& f : fields)
        if (f.key == key) return &f;
    return nullptr;
}

}  // namespace bv
