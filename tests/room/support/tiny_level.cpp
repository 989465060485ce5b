/*
 * Builds a level's two JSON documents, level and library, in memory so that a test can load them
 * with no files on disk. The constructor lays down a start menu and one room, and the other
 * methods append to those same documents. Scenes and symbols have to exist before anything is
 * placed on them. Text that does not parse fails the test at the helper that was given it.
 */
#include "tests/room/support/tiny_level.h"

#include <gtest/gtest.h>

#include "runtime/sound.h"

namespace bv::test {

namespace {

// After a parse failure the test is marked failed but runs on with an empty map, so callers can
// use the result unchecked.
Value json(const std::string& text) {
    auto v = parseJson(text);
    EXPECT_TRUE(v.ok()) << text << ": " << v.error();
    return v.ok() ? v.value() : Value::newMap();
}

}  // namespace

std::string boxSymbol(int frames, int w, int h) {
    static const char* colours[] = {"#8a5a3b", "#3fb6a8", "#e4572e", "#6cc04a", "#f2c14e",
                                    "#9aa4ad", "#2f3e4e", "#c9a24a", "#7d8590", "#5e3b26"};
    std::string shapes;
    for (int f = 1; f <= frames; ++f) {
        if (f > 1) shapes += ",";
        shapes += "{\"rect\": [0, 0, " + std::to_string(w) + ", " + std::to_string(h) +
                  "], \"fill\": \"" + colours[(f - 1) % 10] + "\", \"frames\": [" +
                  std::to_string(f) + ", " + std::to_string(f) + "]}";
    }
    // Every picture is a stop, so a box rests on whichever one it is sent to: three frames give
    // "stop": [1, 2, 3].
    return "{\"frames\": " + std::to_string(frames) + ", \"stop\": [" +
           [&] {
               std::string s;
               for (int f = 1; f <= frames; ++f) s += (f > 1 ? ", " : "") + std::to_string(f);
               return s;
           }() +
           "], \"shapes\": [" + shapes + "]}";
}

TinyLevel::TinyLevel() {
    level = json(R"({
        "format": 2, "level": 7, "id": "tiny",
        "settings": {"items": "T_Items"},
        "flags": ["obj_taken1-4", "obj_hit1-4"],
        "items": [[1, "Key"], [2, "Gear"], [3, "Coin", "stack"], [4, "Note"]],
        "scenes": [["start", "T_Start"]],
        "props": [], "drops": [], "puzzles": []
    })");
    library = json(R"({"symbols": {}, "sounds": {"bgSound": {"kind": "click"}}})");
    symbol("T_Items", boxSymbol(5, 60, 60));
    symbol("T_Button", boxSymbol(1, 200, 60));
    symbol("T_Start", R"({"shapes": [{"rect": [0, 0, 1280, 720], "fill": "#1f2a36"}],
        "children": [{"name": "play_btn", "symbol": "T_Button", "at": [540, 400]},
                     {"name": "continue_btn", "symbol": "T_Button", "at": [540, 500]}]})");
    // Comes last because it writes into both documents, which must already hold "symbols" and
    // "scenes".
    scene("main1");
}

void TinyLevel::symbol(const std::string& name, const std::string& text) {
    library.get("symbols").put(name, json(text));
}

void TinyLevel::scene(const std::string& label, const std::string& options) {
    symbol("T_" + label,
           R"({"shapes": [{"rect": [0, 0, 1280, 720], "fill": "#c9b79c"}], "children": []})");
    Value row = Value::newList();
    row.push(Value(label));
    row.push(Value("T_" + label));
    row.push(json(options));
    level.get("scenes").push(row);
}

void TinyLevel::place(const std::string& in, const std::string& instance,
                      const std::string& symbolName, double x, double y, const std::string& extra) {
    // A scene's label finds its T_ symbol, so "main1" gives "T_main1"; a name with no such symbol,
    // like "T_Lock", is taken as it stands.
    std::string sym = library.get("symbols").has("T_" + in) ? "T_" + in : in;
    // A Value map is shared by reference, so the child pushed through `s` lands in the library
    // itself.
    Value s = library.get("symbols").get(sym);
    ASSERT_TRUE(s.isMap()) << "no symbol " << sym;
    if (!s.get("children").isList()) s.put("children", Value::newList());
    Value c = json(extra);
    // Set after `extra` is parsed, so these arguments win over the same keys there.
    c.put("name", Value(instance));
    c.put("symbol", Value(symbolName));
    Value at = Value::newList();
    at.push(Value(x));
    at.push(Value(y));
    c.put("at", at);
    s.get("children").push(c);
}

void TinyLevel::row(const std::string& section, const std::string& text) {
    // Rows keep the order of the calls, and a test may reach one by its index.
    if (!level.get(section).isList()) level.put(section, Value::newList());
    level.get(section).push(json(text));
}

void TinyLevel::flags(const std::vector<std::string>& names) {
    for (const auto& n : names) level.get("flags").push(Value(n));
}

void TinyLevel::setting(const std::string& key, const std::string& text) {
    level.get("settings").put(key, json(text));
}

void defineEngineSounds(SoundSystem& sound) {
    for (const char* n : {"but", "but1", "but2", "short", "close", "itemcollect", "fit"}) {
        Value recipe = Value::newMap();
        recipe.put("kind", Value("click"));
        ASSERT_TRUE(defineSound(sound, std::string("fx_") + n, recipe).ok());
    }
}

}  // namespace bv::test
