/*
 * Pins down how Value behaves and how it travels through JSON. The tests go from kinds and typed
 * reads to lists, maps, shared references and equality, then to writing, reading and round trips.
 * The later parts lean on the earlier ones: round trips are judged with ==, which tells an integer
 * from a real and a hole from a null, so a kind lost in the text shows up as a difference. listOf
 * and mapOf build the inputs, and most checks run over tables whose first field names the failing
 * row.
 */
#include "runtime/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace bv {
namespace {

using Kind = Value::Kind;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Undefined items keep their place and become holes. Nested containers are shared with the
// caller's own Value, not cloned, which the sharing tests make use of.
Value listOf(std::vector<Value> items) {
    Value l = Value::newList();
    for (auto& v : items) l.push(std::move(v));
    return l;
}

// Takes any entry, an undefined or null value included; what becomes of those is up to the reader
// or the JSON writer.
Value mapOf(std::vector<std::pair<std::string, Value>> entries) {
    Value m = Value::newMap();
    for (auto& [k, v] : entries) m.put(k, std::move(v));
    return m;
}

// ---- kinds and typed reads --------------------------------------------------

TEST(ValueKinds, ConstructorsPickTheKind) {
    struct Case {
        const char* what;
        Value v;
        Kind kind;
    };
    // The kind follows the C++ type and not the number: 2.0 stays a real. Unsigned values are
    // integers as long as they fit into int64_t and reals beyond that. A null C string still makes
    // a text, whereas a null list or map pointer makes a null, so a Value built from one doesn't
    // claim to be a container.
    const Case cases[] = {
        {"default", Value(), Kind::Undefined},
        {"null", Value::null(), Kind::Null},
        {"bool", Value(false), Kind::Bool},
        {"int", Value(0), Kind::Int},
        {"unsigned", Value(3u), Kind::Int},
        {"int64", Value(int64_t(-5)), Kind::Int},
        {"uint64 at int64 max", Value(uint64_t(std::numeric_limits<int64_t>::max())), Kind::Int},
        {"uint64 past int64 max", Value(std::numeric_limits<uint64_t>::max()), Kind::Real},
        {"double with integral value", Value(2.0), Kind::Real},
        {"c string", Value("x"), Kind::Text},
        {"null c string", Value(static_cast<const char*>(nullptr)), Kind::Text},
        {"std::string", Value(std::string("x")), Kind::Text},
        {"list", Value::newList(), Kind::List},
        {"map", Value::newMap(), Kind::Map},
        {"null list pointer", Value(std::shared_ptr<ValueList>()), Kind::Null},
        {"null map pointer", Value(std::shared_ptr<ValueMap>()), Kind::Null},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.kind(), c.kind) << c.what << " " << c.v.kindName();
}

// False, zero and the empty text are present: presence isn't truth.
TEST(ValueKinds, PresenceMeansNeitherUndefinedNorNull) {
    EXPECT_FALSE(Value().isPresent());
    EXPECT_FALSE(Value::null().isPresent());
    EXPECT_TRUE(Value(false).isPresent());
    EXPECT_TRUE(Value(0).isPresent());
    EXPECT_TRUE(Value("").isPresent());
}

TEST(ValueReads, NumbersConvertOnlyBetweenIntAndReal) {
    EXPECT_EQ(Value(2.9).asInt(), 2);
    // Cut off towards zero; rounding down would give -3.
    EXPECT_EQ(Value(-2.9).asInt(), -2);
    EXPECT_DOUBLE_EQ(Value(7).asReal(), 7.0);
    // Text and bools are not converted, even where the text looks like a number; the caller's
    // fallback comes back.
    EXPECT_EQ(Value("12").asInt(-1), -1);
    EXPECT_EQ(Value(true).asInt(-1), -1);
    EXPECT_DOUBLE_EQ(Value("1.5").asReal(-1.0), -1.0);
    // This and the next line together show that a number read as a bool gives the fallback: the
    // same 1 reads as false or as true depending on what was passed.
    EXPECT_FALSE(Value(1).asBool());
    EXPECT_TRUE(Value(1).asBool(true));
    EXPECT_TRUE(Value(true).asBool(false));
}

TEST(ValueReads, RealsOutsideIntRangeDoNotOverflow) {
    // NaN has no nearest integer, so it takes the fallback, while values that are merely too large
    // stop at the limit. Converting such doubles directly is undefined behaviour in C++.
    EXPECT_EQ(Value(kNaN).asInt(-7), -7);
    EXPECT_EQ(Value(1e300).asInt(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Value(-kInf).asInt(), std::numeric_limits<int64_t>::min());
}

TEST(ValueReads, TextFallbacks) {
    EXPECT_EQ(Value("hi").asText(), "hi");
    // A number isn't formatted into text; toJson is there for that.
    EXPECT_EQ(Value(3).asText(), "");
    EXPECT_EQ(Value::null().asText("none"), "none");
    EXPECT_EQ(Value("hi").asText("none"), "hi");
}

// ---- lists and maps ---------------------------------------------------------

TEST(ValueList, SetPastTheEndLeavesHoles) {
    Value l = Value::newList();
    // Writing index 3 of an empty list grows it to four items, with 0 to 2 left undefined.
    l.set(3, Value(9));
    ASSERT_EQ(l.size(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(l.at(i).isUndefined()) << i;
    EXPECT_EQ(l.at(3), Value(9));
    // Reading past the end gives undefined and doesn't grow the list, as the size at the end
    // confirms.
    EXPECT_TRUE(l.at(100).isUndefined());
    // An explicit null fills a hole and stays distinct from it; the JSON forms keep the two apart
    // as well.
    l.set(1, Value::null());
    EXPECT_TRUE(l.at(1).isNull());
    EXPECT_EQ(l.size(), 4u);
}

// A write to the wrong kind leaves the Value as it was, without throwing or turning it into a
// container; reads give undefined.
TEST(ValueList, ContainerOperationsOnOtherKindsDoNothing) {
    Value n(5);
    n.push(Value(1));
    n.set(0, Value(1));
    n.put("k", Value(1));
    n.erase("k");
    EXPECT_EQ(n, Value(5));
    EXPECT_EQ(n.size(), 0u);
    EXPECT_TRUE(n.at(0).isUndefined());
    EXPECT_TRUE(n.get("k").isUndefined());
    // Null for another kind, so a caller must check the pointer before using it.
    EXPECT_EQ(n.list(), nullptr);
    EXPECT_EQ(n.map(), nullptr);
    // A map is not a list and the other way round.
    Value m = Value::newMap();
    m.push(Value(1));
    EXPECT_EQ(m.size(), 0u);
    Value l = Value::newList();
    l.put("k", Value(1));
    EXPECT_EQ(l.size(), 0u);
}

TEST(ValueMap, GetHasAndErase) {
    Value m = mapOf({{"a", Value(1)}, {"n", Value::null()}});
    EXPECT_TRUE(m.has("a"));
    EXPECT_FALSE(m.has("n"));  // held, but null is not present
    // get tells the two apart where has can't: a held null comes back as null, a missing key as
    // undefined. size counts the held null too.
    EXPECT_TRUE(m.get("n").isNull());
    EXPECT_TRUE(m.get("zz").isUndefined());
    EXPECT_FALSE(m.has("zz"));
    EXPECT_EQ(m.size(), 2u);
    m.erase("a");
    EXPECT_FALSE(m.has("a"));
    EXPECT_EQ(m.size(), 1u);
}

// ---- sharing ----------------------------------------------------------------

TEST(ValueSharing, ListPutIntoMapIsTheSameList) {
    Value record = Value::newMap();
    Value items = Value::newList();
    record.put("items", items);
    // Seen through the record because put stored a reference to the list and not a copy of its
    // items.
    items.push(Value("key"));  // changed after it went in
    EXPECT_EQ(record.get("items").size(), 1u);
    EXPECT_EQ(record.get("items").at(0), Value("key"));
    EXPECT_TRUE(record.get("items").sameRef(items));

    Value alias = record;  // copying a Value copies the reference
    alias.put("extra", Value(1));
    EXPECT_TRUE(record.has("extra"));
}

TEST(ValueSharing, SameRefIsIdentityNotContents) {
    Value a = listOf({Value(1)});
    Value b = listOf({Value(1)});
    // Equality compares contents, so two separate lists with equal items are equal; sameRef asks
    // whether both refer to one container.
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a.sameRef(b));
    EXPECT_TRUE(a.sameRef(a));
    EXPECT_FALSE(Value(1).sameRef(Value(1)));  // scalars have no identity
}

TEST(ValueSharing, DeepCopyIsFreshAllTheWayDown) {
    Value inner = listOf({Value(1)});
    Value orig = mapOf({{"inner", inner}, {"n", Value(2)}});
    Value copy = orig.deepCopy();
    EXPECT_EQ(copy, orig);
    EXPECT_FALSE(copy.sameRef(orig));
    EXPECT_FALSE(copy.get("inner").sameRef(inner));
    // Each side is now changed once, the original's inner list and the copy's own entry, and
    // neither change may show on the other side.
    inner.push(Value(2));
    copy.put("n", Value(3));
    EXPECT_EQ(copy.get("inner").size(), 1u);
    EXPECT_EQ(orig.get("n"), Value(2));
}

TEST(ValueSharing, DeepCopyKeepsSharedPartsSharedAndSurvivesCycles) {
    Value shared = listOf({Value(1)});
    Value orig = listOf({shared, shared});
    // A plain recursive copy would split the shared list into two and never come back from this
    // reference.
    orig.push(orig);  // the list holds itself
    Value copy = orig.deepCopy();
    ASSERT_EQ(copy.size(), 3u);
    // One shared list in, one new list out: both places hold the same copy, which is not the
    // original.
    EXPECT_TRUE(copy.at(0).sameRef(copy.at(1)));
    EXPECT_FALSE(copy.at(0).sameRef(shared));
    // The reference to itself must lead to the copy; leading back to orig would tie the two
    // together.
    EXPECT_TRUE(copy.at(2).sameRef(copy));
    EXPECT_EQ(copy, orig);
    orig.list()->clear();  // break the cycles so the test does not leak
    copy.list()->clear();
}

// ---- equality ---------------------------------------------------------------

TEST(ValueEquality, KindsMustMatchAndNaNEqualsNaN) {
    struct Case {
        const char* what;
        Value a, b;
        bool equal;
    };
    // Strict kinds are what the JSON tests rely on: 1 and 1.0 differ at any depth, as do a hole
    // and a null, or a null entry and a missing one. NaN equals itself, unlike plain doubles, so
    // values holding it can be compared. The two zeros are equal, which means == can't show a lost
    // minus sign; that takes a look at the text.
    const Case cases[] = {
        {"int vs real", Value(1), Value(1.0), false},
        {"int vs int", Value(1), Value(int64_t(1)), true},
        {"nan vs nan", Value(kNaN), Value(kNaN), true},
        {"nan vs number", Value(kNaN), Value(0.0), false},
        {"zero vs negative zero", Value(0.0), Value(-0.0), true},
        {"undefined vs null", Value(), Value::null(), false},
        {"null vs null", Value::null(), Value::null(), true},
        {"bool vs int", Value(true), Value(1), false},
        {"text", Value("a"), Value("a"), true},
        {"text differs", Value("a"), Value("b"), false},
        {"hole vs null element", listOf({Value()}), listOf({Value::null()}), false},
        {"list length", listOf({Value(1)}), listOf({Value(1), Value(1)}), false},
        {"list order", listOf({Value(1), Value(2)}), listOf({Value(2), Value(1)}), false},
        {"nested int vs real", listOf({mapOf({{"x", Value(1)}})}),
         listOf({mapOf({{"x", Value(1.0)}})}), false},
        {"nested equal", mapOf({{"l", listOf({Value(kNaN), Value("t")})}}),
         mapOf({{"l", listOf({Value(kNaN), Value("t")})}}), true},
        {"map keys differ", mapOf({{"a", Value(1)}}), mapOf({{"b", Value(1)}}), false},
        {"map null vs missing", mapOf({{"a", Value::null()}}), Value::newMap(), false},
        {"list vs map", Value::newList(), Value::newMap(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        // Compared both ways round, as a check that looks only at the left side's size or keys
        // could pass in one direction.
        EXPECT_EQ(c.b == c.a, c.equal) << c.what << " (swapped)";
        EXPECT_EQ(c.a != c.b, !c.equal) << c.what;
    }
}

TEST(ValueEquality, CyclicValuesCompareWithoutLooping) {
    Value a = Value::newList();
    a.push(Value(1));
    // a is now [1, a]. Comparing it with b = [1, b] leads from the second items back to the pair a
    // and b itself, so the comparison has to notice a pair it is already working on.
    a.push(a);
    Value b = Value::newList();
    b.push(Value(1));
    b.push(b);
    Value c = Value::newList();
    c.push(Value(2));
    c.push(c);
    EXPECT_EQ(a, b);
    // The difference lies in the first item, 1 against 2; the cycle must not hide it.
    EXPECT_NE(a, c);
    // A list that holds itself keeps its own reference count above zero and would never be freed.
    for (Value* v : {&a, &b, &c}) v->list()->clear();
}

// ---- JSON writing -----------------------------------------------------------

TEST(JsonWrite, ExactForms) {
    struct Case {
        const char* what;
        Value v;
        std::string json;
    };
    // Forms beyond plain JSON keep what it can't express. A real always shows a point, so 1.0
    // reads back as a real. In a list null stands for a hole, so an explicit null becomes
    // {"$null":true}; in a map undefined entries are dropped and null can stay plain. A map whose
    // only key starts with $ would look like such a tag and is wrapped in $map, also when it
    // becomes a single key only after an undefined entry is dropped. Broken UTF-8 turns into
    // U+FFFD.
    const Case cases[] = {
        {"integer", Value(1), "1"},
        {"negative integer", Value(int64_t(-42)), "-42"},
        {"int64 min", Value(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {"integral real", Value(1.0), "1.0"},
        {"fraction", Value(0.5), "0.5"},
        {"negative zero", Value(-0.0), "-0.0"},
        {"huge real", Value(1e30), "1.0e+30"},
        {"tiny real", Value(1.5e-300), "1.5e-300"},
        {"nan", Value(kNaN), R"({"$real":"nan"})"},
        {"inf", Value(kInf), R"({"$real":"inf"})"},
        {"-inf", Value(-kInf), R"({"$real":"-inf"})"},
        {"bools", listOf({Value(true), Value(false)}), "[true,false]"},
        {"top-level null", Value::null(), "null"},
        {"top-level undefined", Value(), "null"},
        {"hole and explicit null", listOf({Value(), Value::null(), Value(1)}),
         R"([null,{"$null":true},1])"},
        {"map null entry and undefined entry", mapOf({{"a", Value::null()}, {"b", Value()}}),
         R"({"a":null})"},
        {"map keys sorted", mapOf({{"b", Value(2)}, {"a", Value(1)}}), R"({"a":1,"b":2})"},
        {"lone dollar key escaped", mapOf({{"$x", Value(1)}}), R"({"$map":{"$x":1}})"},
        {"dollar key among others", mapOf({{"$x", Value(1)}, {"y", Value(2)}}),
         R"({"$x":1,"y":2})"},
        {"dollar key lone once undefined is dropped", mapOf({{"$x", Value(1)}, {"y", Value()}}),
         R"({"$map":{"$x":1}})"},
        {"empty containers", listOf({Value::newList(), Value::newMap()}), "[[],{}]"},
        {"escapes", Value(std::string("q\"b\\n\n\t\x01", 8)), R"("q\"b\\n\n\t\u0001")"},
        {"utf8 kept", Value("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\x91"),
         "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x94\x91\""},
        {"invalid utf8 replaced",
         Value("a\xFF"
               "b\xC3"),
         "\"a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\""},
        {"nul byte", Value(std::string("a\0b", 3)), R"("a\u0000b")"},
    };
    for (const auto& c : cases) EXPECT_EQ(toJson(c.v), c.json) << c.what;
}

TEST(JsonWrite, PrettyFormReadsBackTheSame) {
    // Holds an integer, a real and a hole. The $solo key has levels beside it, so it needs no $map
    // wrapper.
    Value v = mapOf({{"levels", listOf({mapOf({{"id", Value(1)}, {"t", Value(2.5)}}), Value()})},
                     {"$solo", Value::newMap()}});
    std::string pretty = toJson(v, true);
    // Makes sure the spread-out form was really used; the compact one would read back just as
    // well.
    EXPECT_NE(pretty.find('\n'), std::string::npos);
    auto back = parseJson(pretty);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), v);
}

TEST(JsonWrite, ContainerInsideItselfIsWrittenAsNull) {
    Value l = listOf({Value(1)});
    l.push(l);
    Value m = Value::newMap();
    m.put("self", m);
    m.put("l", l);
    // While l is being written it meets itself as its second item and puts null there. Read back,
    // that null is a hole, so a cycle doesn't survive JSON.
    EXPECT_EQ(toJson(l), "[1,null]");
    // Inside m the list l is written as usual, and only the references that lead back to an open
    // container become null.
    EXPECT_EQ(toJson(m), R"({"l":[1,null],"self":null})");
    // Shared but not cyclic is written in full each time.
    Value s = listOf({Value(7)});
    // The first s is finished before the second starts. Only containers still being written count,
    // not those seen before.
    EXPECT_EQ(toJson(listOf({s, s})), "[[7],[7]]");
    // Frees the two cycles made above.
    l.list()->clear();
    m.map()->clear();
}

// ---- JSON reading -----------------------------------------------------------

TEST(JsonRead, NumbersKeepTheirKind) {
    struct Case {
        const char* json;
        Value expected;
    };
    // A point or an exponent makes a real, even for a whole number such as 1e2; digits alone make
    // an integer as long as they fit into int64_t. 9223372036854775808 is one past the largest and
    // becomes a real instead of wrapping round to a negative number. -0 has no point and is the
    // integer 0.
    const Case cases[] = {
        {"1", Value(1)},
        {"-0", Value(0)},
        {"1.0", Value(1.0)},
        {"1e2", Value(100.0)},
        {"-2.5E-1", Value(-0.25)},
        {"9223372036854775807", Value(std::numeric_limits<int64_t>::max())},
        {"-9223372036854775808", Value(std::numeric_limits<int64_t>::min())},
        {"9223372036854775808", Value(9223372036854775808.0)},
        {"18446744073709551615", Value(18446744073709551615.0)},
        {"1000000000000000000000000000000", Value(1e30)},
        {"-1000000000000000000000000000000", Value(-1e30)},
    };
    for (const auto& c : cases) {
        auto r = parseJson(c.json);
        ASSERT_TRUE(r.ok()) << c.json << ": " << r.error();
        EXPECT_EQ(r.value(), c.expected) << c.json << " read as " << r->kindName();
    }
}

TEST(JsonRead, NullsHolesAndTags) {
    auto r =
        parseJson(R"({"l":[null,{"$null":true},{"$real":"nan"}],"n":null,"x":{"$null":true}})");
    ASSERT_TRUE(r.ok()) << r.error();
    Value l = r->get("l");
    ASSERT_EQ(l.size(), 3u);
    // The same null means two things: a hole in a list, but a real null as a map entry, where
    // undefined is shown by leaving the key out.
    EXPECT_TRUE(l.at(0).isUndefined());
    EXPECT_TRUE(l.at(1).isNull());
    EXPECT_TRUE(l.at(2).isReal() && std::isnan(l.at(2).asReal()));
    EXPECT_TRUE(r->get("n").isNull());
    // The tag isn't needed in a map but is accepted there.
    EXPECT_TRUE(r->get("x").isNull());
    // Blanks around the value are allowed. At the top level null is read as null, although toJson
    // writes it for undefined as well.
    auto top = parseJson(" null ");
    ASSERT_TRUE(top.ok());
    EXPECT_TRUE(top->isNull());
}

TEST(JsonRead, DollarMapEscape) {
    struct Case {
        const char* json;
        Value expected;
    };
    // $map is an escape only when it is the sole key; its content is then taken as a plain map
    // whose own keys are literal, while the values below are read normally again. So
    // {"$map":{"$map":{"a":1}}} loses the outer layer and keeps the inner $map as a field. In the
    // last row the four layers go in pairs, an escape and then a literal key, and two are left.
    const Case cases[] = {
        {R"({"$map":{"$null":true}})", mapOf({{"$null", Value(true)}})},
        {R"({"$map":{}})", Value::newMap()},
        // The escaped map's own fields are read normally.
        {R"({"$map":{"$x":{"$null":true}}})", mapOf({{"$x", Value::null()}})},
        {R"({"$map":{"$map":{"a":1}}})", mapOf({{"$map", mapOf({{"a", Value(1)}})}})},
        // With a second key "$map" is just a field, and its value is read normally.
        {R"({"$map":{"a":1},"b":2})", mapOf({{"$map", mapOf({{"a", Value(1)}})}, {"b", Value(2)}})},
        {R"({"b":2,"$map":{"$real":"inf"}})", mapOf({{"$map", Value(kInf)}, {"b", Value(2)}})},
        {R"({"$map":{"$null":true},"b":2})", mapOf({{"$map", Value::null()}, {"b", Value(2)}})},
        {R"([{"$map":{"$map":{"$map":{"$map":{"a":[]}}}}}])",
         listOf({mapOf({{"$map", mapOf({{"$map", mapOf({{"a", Value::newList()}})}})}})})},
    };
    for (const auto& c : cases) {
        auto r = parseJson(c.json);
        ASSERT_TRUE(r.ok()) << c.json << ": " << r.error();
        EXPECT_EQ(r.value(), c.expected) << c.json << " read as " << toJson(r.value());
    }
}

TEST(JsonRead, MalformedInputIsAnErrorWithAnOffset) {
    struct Case {
        const char* what;
        std::string json;
    };
    // Several rows are sound JSON and are still refused. 1e400 doesn't fit a double and must not
    // become infinity. A sole key starting with $ that isn't a known tag is an error, as is a
    // known tag with the wrong content; the tag for NaN is nan in lower case. In the $map row with
    // a second key, $map is an ordinary field, but its value is again a map with a sole unknown
    // tag.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"blank", "  \n"},
        {"truncated list", "[1,2"},
        {"truncated map", R"({"a":)"},
        {"truncated string", R"("abc)"},
        {"trailing comma", "[1,]"},
        {"trailing garbage", "{} x"},
        {"two values", "1 2"},
        {"bare word", "nope"},
        {"single quotes", "'a'"},
        {"comment", "[1 /* c */]"},
        {"leading zero", "01"},
        {"bad escape", R"("\x41")"},
        {"short unicode escape", R"("\u12")"},
        {"lone high surrogate", R"("\ud800")"},
        {"lone low surrogate", R"("\udc00x")"},
        {"raw control char", std::string("\"a\x01\"")},
        {"invalid utf8 in string", "\"a\xFF\""},
        {"overlong utf8", "\"\xC0\xAF\""},
        {"truncated utf8", "\"\xE2\x82\""},
        {"encoded surrogate", "\"\xED\xA0\x80\""},
        {"invalid byte outside string", "[\x80]"},
        {"non-string key", "{1:2}"},
        {"number overflow", "1e400"},
        {"unknown tag", R"({"$foo":1})"},
        {"bare dollar tag", R"({"$":1})"},
        {"null tag false", R"([{"$null":false}])"},
        {"null tag text", R"({"$null":"yes"})"},
        {"real tag unknown", R"({"$real":"NaN"})"},
        {"real tag number", R"({"$real":1.5})"},
        {"map tag not a map", R"({"$map":[1]})"},
        {"map tag number", R"({"a":{"$map":3}})"},
        {"tag deep inside", R"({"a":[[{"b":{"$what":0}}]]})"},
        {"field named $map read normally", R"({"$map":{"$bad":1},"b":2})"},
        {"deep lists", std::string(100000, '[')},
        {"deep maps",
         [] {
             std::string s;
             // Never closed, so the depth limit has to step in long before the end: a parser that
             // recursed 100000 levels could run out of stack.
             for (int i = 0; i < 100000; ++i) s += R"({"a":)";
             return s;
         }()},
        {"deep mixed closed",
         [] {
             std::string s;
             // 5000 lists each holding a map are 10000 levels, closed properly below; nothing but
             // the depth is wrong with this text.
             for (int i = 0; i < 5000; ++i) s += R"([{"k":)";
             s += "1";
             for (int i = 0; i < 5000; ++i) s += "}]";
             return s;
         }()},
    };
    for (const auto& c : cases) {
        auto r = parseJson(c.json);
        EXPECT_FALSE(r.ok()) << c.what << " parsed as " << (r.ok() ? toJson(r.value()) : "");
        if (!r.ok()) {
            // Asked of each row, so errors about tags and depth must give a position just as
            // syntax errors do.
            EXPECT_NE(r.error().find("byte "), std::string::npos) << c.what << ": " << r.error();
        }
    }
}

TEST(JsonRead, ErrorsNameTheOffendingByte) {
    struct Case {
        std::string json;
        std::string expectedAt;
    };
    // Offsets count from 0. The 201st bracket is at byte 200; the x in [1,2,x] is at byte 5; a
    // text that just ends gives its length, 4. For $foo the place is the closing brace at byte 11,
    // where it is first known that no second key follows. The colon or blank after the number
    // keeps byte 5 from matching byte 50.
    const Case cases[] = {
        {std::string(201, '['), "byte 200:"},
        {"[1,2,x]", "byte 5 "},
        {"[1,2", "byte 4 "},
        {R"(  {"$foo":1})", "byte 11:"},
    };
    for (const auto& c : cases) {
        auto r = parseJson(c.json);
        ASSERT_FALSE(r.ok()) << c.json;
        EXPECT_NE(r.error().find(c.expectedAt), std::string::npos) << c.json << ": " << r.error();
    }
}

TEST(JsonRead, DepthLimitIsTwoHundred) {
    auto nested = [](int depth) {
        // Round brackets pick the constructor that repeats a character; braces would make a string
        // of two characters.
        return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
    };
    auto ok = parseJson(nested(200));
    EXPECT_TRUE(ok.ok()) << ok.error();
    auto tooDeep = parseJson(nested(201));
    // The text is balanced, so only the one level too many can be the reason, and the message has
    // to state the limit.
    ASSERT_FALSE(tooDeep.ok());
    EXPECT_NE(tooDeep.error().find("200"), std::string::npos) << tooDeep.error();
}

// ---- round trips ------------------------------------------------------------

TEST(JsonRoundTrip, ValuesComeBackEqualWithTheirKinds) {
    struct Case {
        const char* what;
        Value v;
    };
    // The reals need enough digits to come back bit for bit: 0.1 and 1/3 have no exact decimal
    // form a writer could cut short, and 5e-324 and 1.797e308 are the smallest and largest
    // positive doubles. The texts include a NUL, given with its length because a C string would
    // end there. The dollar rows hold maps that look like tags but are data, so they come back
    // only if writer and reader agree on the $map wrapper.
    const Case cases[] = {
        {"int", Value(1)},
        {"real one", Value(1.0)},
        {"int64 extremes", listOf({Value(std::numeric_limits<int64_t>::max()),
                                   Value(std::numeric_limits<int64_t>::min())})},
        {"awkward reals", listOf({Value(0.1), Value(1.0 / 3.0), Value(-0.0), Value(5e-324),
                                  Value(1.7976931348623157e308), Value(123456789012345680.0)})},
        {"non-finite", listOf({Value(kNaN), Value(kInf), Value(-kInf)})},
        {"text", listOf({Value(""), Value("tab\tquote\"slash\\"), Value(std::string("\0z", 2))})},
        {"unicode",
         mapOf({{"\xE2\x98\x83 key", Value("\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80")}})},
        {"holes and nulls", listOf({Value(), Value::null(), Value(), Value(0), Value::null()})},
        {"nested maps", mapOf({{"a", mapOf({{"b", mapOf({{"c", listOf({Value(true)})}})}})}})},
        {"null entry", mapOf({{"gone", Value::null()}, {"here", Value(false)}})},
        {"dollar keys", mapOf({{"$null", Value(true)}})},
        {"dollar key chain",
         mapOf({{"$map", mapOf({{"$map", mapOf({{"$real", Value("nan")}})}})}})},
        {"dollar key with others", mapOf({{"$map", Value(1)}, {"$real", Value(2)}})},
        {"escaped map holding tags", mapOf({{"$x", listOf({Value::null(), Value(kNaN)})}})},
        {"empty key", mapOf({{"", Value(1)}})},
    };
    for (const auto& c : cases) {
        for (bool pretty : {false, true}) {
            std::string json = toJson(c.v, pretty);
            auto back = parseJson(json);
            ASSERT_TRUE(back.ok()) << c.what << ": " << back.error() << "\n" << json;
            EXPECT_EQ(back.value(), c.v) << c.what << "\n" << json;
            // Writing the result again must give the same text. This catches what == lets pass,
            // such as -0.0 coming back as 0.0.
            EXPECT_EQ(toJson(back.value(), pretty), json) << c.what;
        }
    }
}

TEST(JsonRoundTrip, BigListsAndMaps) {
    Value list = Value::newList();
    Value map = Value::newMap();
    for (int i = 0; i < 200000; ++i) {
        // Mixes the kinds, with whole-numbered reals among them: 3 is an integer, 1 gives 0.5 and
        // 4 gives the real 2.0, which has to keep its point in the text.
        list.push(i % 3 == 0 ? Value(i) : Value(i * 0.5));
        // Every tenth number from 0 makes 20000 entries. The data is wide but only two levels
        // deep, so the depth limit plays no part.
        if (i % 10 == 0) map.put("k" + std::to_string(i), Value(i));
    }
    Value v = mapOf({{"list", list}, {"map", map}});
    auto back = parseJson(toJson(v));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->get("list").size(), 200000u);
    EXPECT_EQ(back->get("map").size(), 20000u);
    EXPECT_EQ(back.value(), v);
}

TEST(JsonRoundTrip, UndefinedEntriesAndTopLevelUndefinedDoNotSurvive) {
    // Undefined means "not there": dropped from maps, a hole in lists, and a
    // whole undefined value reads back as null.
    auto top = parseJson(toJson(Value()));
    ASSERT_TRUE(top.ok());
    EXPECT_TRUE(top->isNull());
    // Written as {}, so the key is gone and not there with a null.
    auto m = parseJson(toJson(mapOf({{"u", Value()}})));
    ASSERT_TRUE(m.ok());
    EXPECT_EQ(m->size(), 0u);
}

}  // namespace
}  // namespace bv
