#pragma once
// Value: the game's dynamic value. Records, save files, level data and
// settings are all Values. Lists and maps are shared by reference: copying a
// Value that holds a list copies the reference, so a list put into a record
// stays the same list as the field it came from.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/result.h"

namespace bv {

class Value;
using ValueList = std::vector<Value>;           // a hole is an Undefined element
using ValueMap = std::map<std::string, Value>;  // sorted, so saves are stable

class Value {
public:
    enum class Kind { Undefined, Null, Bool, Int, Real, Text, List, Map };

    Value() = default;  // undefined
    Value(bool b);
    Value(int i);
    Value(unsigned i);
    Value(int64_t i);
    Value(uint64_t i);
    Value(double d);
    Value(const char* s);
    Value(std::string s);
    Value(std::shared_ptr<ValueList> list);  // a null pointer makes a null Value
    Value(std::shared_ptr<ValueMap> map);    // likewise

    static Value null();
    static Value newList();  // a fresh empty shared list
    static Value newMap();   // a fresh empty shared map

    Kind kind() const { return kind_; }
    const char* kindName() const;
    bool isUndefined() const { return kind_ == Kind::Undefined; }
    bool isNull() const { return kind_ == Kind::Null; }
    // Present means neither undefined nor null: the record's "key is there" test.
    bool isPresent() const { return kind_ != Kind::Undefined && kind_ != Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isInt() const { return kind_ == Kind::Int; }
    bool isReal() const { return kind_ == Kind::Real; }
    bool isNumber() const { return isInt() || isReal(); }
    bool isText() const { return kind_ == Kind::Text; }
    bool isList() const { return kind_ == Kind::List; }
    bool isMap() const { return kind_ == Kind::Map; }

    // Typed reads with a fallback for the wrong kind. asInt accepts a real
    // (truncated) and asReal accepts an integer; nothing else converts.
    bool asBool(bool fallback = false) const;
    int64_t asInt(int64_t fallback = 0) const;
    double asReal(double fallback = 0.0) const;
    const std::string& asText() const;  // "" for anything but text
    std::string asText(const std::string& fallback) const;

    // The shared containers themselves (null when the value is not one).
    std::shared_ptr<ValueList> list() const;
    std::shared_ptr<ValueMap> map() const;

    // List access. at() past the end is undefined; set() grows with holes.
    // set() and push() on anything but a list, and put() and erase() on
    // anything but a map, do nothing.
    size_t size() const;  // list length or map entry count, 0 otherwise
    Value at(size_t index) const;
    void set(size_t index, Value v);
    void push(Value v);

    // Map access. get() of a missing key is undefined.
    Value get(const std::string& key) const;
    void put(const std::string& key, Value v);
    bool has(const std::string& key) const;  // present (not undefined, not null)
    void erase(const std::string& key);

    // How many times set, push, put or erase has changed a list or map on
    // this thread: a cheap way to tell that no record changed at all.
    static uint64_t changeCount();

    // Same shared list or map (identity, not contents).
    bool sameRef(const Value& other) const;

    // Deep equality: kinds must match (1 and 1.0 differ); NaN equals NaN.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // A deep copy: fresh lists and maps all the way down. A container reached
    // twice (or through a cycle) becomes one fresh container reached twice.
    Value deepCopy() const;

private:
    Kind kind_ = Kind::Undefined;
    bool b_ = false;
    int64_t i_ = 0;
    double d_ = 0.0;
    std::string s_;
    std::shared_ptr<ValueList> list_;
    std::shared_ptr<ValueMap> map_;
};

// JSON form of a Value (the save-file and data format).
//  - integers are written without a point, reals always with one (1.0), so
//    the kinds survive a round trip; NaN and infinities are {"$real":"nan"},
//    {"$real":"inf"}, {"$real":"-inf"};
//  - a hole in a list is written as null; an explicit null element of a list
//    is {"$null":true}; a map entry holding null is written as null, an
//    undefined map entry is left out;
//  - a map whose only key starts with '$' is one of these tags; a real map
//    with such a lone key is written as {"$map":{...}};
//  - a list or map inside itself is written as null where it recurs, and
//    text that is not UTF-8 has its bad bytes written as U+FFFD.
// Reading never throws: malformed text, nesting deeper than 200 levels, or an
// unknown tag is an error naming the problem and its byte offset where known.
Result<Value> parseJson(const std::string& text);
std::string toJson(const Value& v, bool pretty = false);

}  // namespace bv
