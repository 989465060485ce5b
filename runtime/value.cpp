/*
 * Holds one dynamically typed value: a kind tag says which payload field counts, and the readers
 * test it first, handing back a fallback or a default Value on a mismatch instead of failing.
 * Lists and maps sit behind shared pointers, so copies of a Value share one container and a write
 * through one shows in the others until deepCopy separates them. The writing methods ignore a
 * value of the wrong kind and otherwise bump a per-thread counter; edits made directly through the
 * pointers from list() or map() bypass it. Equality and deep copying recurse through nested
 * containers and keep track of those already met, so cycles end.
 */
#include "runtime/value.h"

#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace bv {

namespace {

// asText() returns a reference, so its empty answer needs an object that outlives the call.
const std::string kEmptyText;

}  // namespace

Value::Value(bool b) : kind_(Kind::Bool), b_(b) {}
Value::Value(int i) : kind_(Kind::Int), i_(i) {}
Value::Value(unsigned i) : kind_(Kind::Int), i_(i) {}
Value::Value(int64_t i) : kind_(Kind::Int), i_(i) {}
Value::Value(uint64_t i) {
    // Past int64 there is no exact integer to hold it; keep the magnitude.
    if (i > uint64_t(std::numeric_limits<int64_t>::max())) {
        kind_ = Kind::Real;
        // A double has 53 significant bits, so the result may round: 2^63 is kept exactly, but
        // 2^64 - 1 becomes 2^64.
        d_ = double(i);
    } else {
        kind_ = Kind::Int;
        i_ = int64_t(i);
    }
}
Value::Value(double d) : kind_(Kind::Real), d_(d) {}
Value::Value(const char* s) : kind_(Kind::Text), s_(s ? s : "") {}
Value::Value(std::string s) : kind_(Kind::Text), s_(std::move(s)) {}
// A null pointer becomes Null, so this never makes a List without a container; size(), at() and
// the writers dereference list_ relying on that.
Value::Value(std::shared_ptr<ValueList> list) {
    if (list) {
        kind_ = Kind::List;
        list_ = std::move(list);
    } else {
        kind_ = Kind::Null;
    }
}
Value::Value(std::shared_ptr<ValueMap> map) {
    if (map) {
        kind_ = Kind::Map;
        map_ = std::move(map);
    } else {
        kind_ = Kind::Null;
    }
}

Value Value::null() {
    Value v;
    v.kind_ = Kind::Null;
    return v;
}

Value Value::newList() {
    return Value(std::make_shared<ValueList>());
}
Value Value::newMap() {
    return Value(std::make_shared<ValueMap>());
}

const char* Value::kindName() const {
    switch (kind_) {
        case Kind::Undefined:
            return "undefined";
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "bool";
        case Kind::Int:
            return "int";
        case Kind::Real:
            return "real";
        case Kind::Text:
            return "text";
        case Kind::List:
            return "list";
        case Kind::Map:
            return "map";
    }
    return "?";
}

bool Value::asBool(bool fallback) const {
    return kind_ == Kind::Bool ? b_ : fallback;
}

// Reals are cut toward zero: 2.9 gives 2 and -2.9 gives -2. Bools and texts are not converted;
// they give the fallback.
int64_t Value::asInt(int64_t fallback) const {
    if (kind_ == Kind::Int) return i_;
    if (kind_ != Kind::Real) return fallback;
    // Casting NaN or an out-of-range real is undefined behaviour; clamp instead.
    if (std::isnan(d_)) return fallback;
    // The literal rounds to 2^63, the first double too large for int64, hence >= rather than >.
    // The next double below it, 2^63 - 1024, still casts exactly.
    if (d_ >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (d_ <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return int64_t(d_);
}

double Value::asReal(double fallback) const {
    if (kind_ == Kind::Real) return d_;
    if (kind_ == Kind::Int) return double(i_);
    return fallback;
}

const std::string& Value::asText() const {
    return kind_ == Kind::Text ? s_ : kEmptyText;
}

// Returns a copy, so passing a temporary as the fallback leaves no dangling reference.
std::string Value::asText(const std::string& fallback) const {
    return kind_ == Kind::Text ? s_ : fallback;
}

std::shared_ptr<ValueList> Value::list() const {
    return kind_ == Kind::List ? list_ : nullptr;
}
std::shared_ptr<ValueMap> Value::map() const {
    return kind_ == Kind::Map ? map_ : nullptr;
}

// Holes in a list count; a text gives 0, not its length.
size_t Value::size() const {
    if (kind_ == Kind::List) return list_->size();
    if (kind_ == Kind::Map) return map_->size();
    return 0;
}

Value Value::at(size_t index) const {
    if (kind_ != Kind::List || index >= list_->size()) return Value();
    return (*list_)[index];
}

namespace {
// Counts changes through set, push, put and erase on this thread (the game's).
thread_local uint64_t changes = 0;
}  // namespace

// Two readings on one thread that differ mean some container was written between them, not which
// one. Calls that alter nothing, such as erasing an absent key, count too.
uint64_t Value::changeCount() {
    return changes;
}

void Value::set(size_t index, Value v) {
    if (kind_ != Kind::List) return;
    ++changes;
    // Setting index 5 in a list of 2 grows it to 6 and leaves slots 2 to 4 as holes.
    if (index >= list_->size()) list_->resize(index + 1);  // new slots are holes
    (*list_)[index] = std::move(v);
}

void Value::push(Value v) {
    if (kind_ != Kind::List) return;
    ++changes;
    list_->push_back(std::move(v));
}

Value Value::get(const std::string& key) const {
    if (kind_ != Kind::Map) return Value();
    auto it = map_->find(key);
    return it == map_->end() ? Value() : it->second;
}

void Value::put(const std::string& key, Value v) {
    if (kind_ != Kind::Map) return;
    ++changes;
    (*map_)[key] = std::move(v);
}

// A key that is stored can still answer false, when its value is not isPresent().
bool Value::has(const std::string& key) const {
    if (kind_ != Kind::Map) return false;
    auto it = map_->find(key);
    return it != map_->end() && it->second.isPresent();
}

void Value::erase(const std::string& key) {
    if (kind_ != Kind::Map) return;
    ++changes;
    map_->erase(key);
}

// Tests identity, not content: two equal but separate lists differ, and scalars give false even
// against themselves.
bool Value::sameRef(const Value& other) const {
    if (kind_ != other.kind_) return false;
    if (kind_ == Kind::List) return list_ == other.list_;
    if (kind_ == Kind::Map) return map_ == other.map_;
    return false;
}

namespace {

// Pairs of containers being compared further up; meeting one again means a
// cycle, which is taken as equal so cyclic values compare without looping.
using PairPath = std::vector<std::pair<const void*, const void*>>;

bool deepEqual(const Value& a, const Value& b, PairPath& path);

bool onPath(const PairPath& path, const void* a, const void* b) {
    for (const auto& p : path)
        if (p.first == a && p.second == b) return true;
    return false;
}

bool deepEqual(const Value& a, const Value& b, PairPath& path) {
    // Kinds must match before contents are looked at, so Int 1 and Real 1.0 are unequal.
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case Value::Kind::Undefined:
        case Value::Kind::Null:
            return true;
        case Value::Kind::Bool:
            return a.asBool() == b.asBool();
        case Value::Kind::Int:
            return a.asInt() == b.asInt();
        case Value::Kind::Real: {
            double x = a.asReal(), y = b.asReal();
            // NaN counts as equal to NaN, so a value holding one still equals its deep copy.
            return x == y || (std::isnan(x) && std::isnan(y));
        }
        case Value::Kind::Text:
            return a.asText() == b.asText();
        case Value::Kind::List: {
            auto la = a.list(), lb = b.list();
            if (la == lb) return true;
            if (la->size() != lb->size()) return false;
            // Taking the pair as equal hides no difference: the comparison of the same pair
            // further up is still running and will find it.
            if (onPath(path, la.get(), lb.get())) return true;
            path.emplace_back(la.get(), lb.get());
            bool eq = true;
            for (size_t i = 0; eq && i < la->size(); ++i) eq = deepEqual((*la)[i], (*lb)[i], path);
            // Popping keeps only the enclosing pairs on the path, so siblings do not see each
            // other's entries.
            path.pop_back();
            return eq;
        }
        case Value::Kind::Map: {
            auto ma = a.map(), mb = b.map();
            if (ma == mb) return true;
            if (ma->size() != mb->size()) return false;
            if (onPath(path, ma.get(), mb.get())) return true;
            path.emplace_back(ma.get(), mb.get());
            bool eq = true;
            // Walking in step relies on equal maps yielding their keys in the same order; the size
            // check above keeps ib in range.
            for (auto ia = ma->begin(), ib = mb->begin(); eq && ia != ma->end(); ++ia, ++ib)
                eq = ia->first == ib->first && deepEqual(ia->second, ib->second, path);
            path.pop_back();
            return eq;
        }
    }
    return false;
}

// Copies keep the shape of the original: a container reached twice (or
// through a cycle) becomes one fresh container reached twice.
Value copyDeep(const Value& v, std::unordered_map<const void*, Value>& done) {
    if (v.isList()) {
        auto src = v.list();
        auto it = done.find(src.get());
        if (it != done.end()) return it->second;
        Value out = Value::newList();
        // Registered before the elements are copied, so a list that contains itself finds this
        // entry and points to the new list instead of recursing forever.
        done.emplace(src.get(), out);
        auto dst = out.list();
        dst->reserve(src->size());
        for (const auto& e : *src) dst->push_back(copyDeep(e, done));
        return out;
    }
    if (v.isMap()) {
        auto src = v.map();
        auto it = done.find(src.get());
        if (it != done.end()) return it->second;
        Value out = Value::newMap();
        done.emplace(src.get(), out);
        auto dst = out.map();
        for (const auto& [k, e] : *src) dst->emplace_hint(dst->end(), k, copyDeep(e, done));
        return out;
    }
    return v;
}

}  // namespace

bool Value::operator==(const Value& other) const {
    PairPath path;
    return deepEqual(*this, other, path);
}

Value Value::deepCopy() const {
    // Lives for one call, so sharing is preserved inside one copy but never between two copies.
    std::unordered_map<const void*, Value> done;
    return copyDeep(*this, done);
}

}  // namespace bv
