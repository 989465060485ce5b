#pragma once
// Symbol libraries and the class space.
//
// Art is data: a module carries a library (JSON) of symbols, each with
// pictures, labels, shapes over picture ranges and named child placements
// with keyframes. Loading a library adds its symbols to the class space;
// getClass(name) makes a fresh visual of a symbol, and an unknown name gives
// an empty result.
//
// Library JSON, in brief (see symbols.cpp for every field):
//   { "templates": { "pill": { "params": {"w":200,"label":""}, "symbol": {... "$w" ...} } },
//     "symbols": {
//       "Door": { "frames": 12, "labels": {"shut":1, "open":12}, "stop": [1, 12],
//                 "shapes": [ {"rect":[0,0,120,240], "fill":"#8a5a3b", "stroke":"#5e3b26",
//                              "sw":3, "frames":[1,6]} ],
//                 "children": [ {"name":"knob", "symbol":"Knob", "at":[100,120],
//                                "frames":[1,12], "keys":[[1,{"x":100}],[12,{"x":20,"tween":1}]]}
//                                ],
//                 "hand": true },
//       "Play": { "use": "pill", "with": {"w": 240, "label": "play"} },
//       "Title": { "variants": "home.title", "text": {"size": 40, "bold": true} },
//       "Count": { "field": {"text": "0", "size": 28, "bold": true, "width": 120,
//                            "align": "right", "color": "#f2c14e", "at": [0, 0]} } },
//     "sounds": { "click": {"kind": "click"} } }
// A "variants" symbol is a localised text: one picture per language id,
// labelled by the id, each showing that language's string of the key.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/result.h"
#include "runtime/shape.h"
#include "runtime/value.h"
#include "runtime/visual.h"

namespace bv {

struct Keyframe {
    int frame = 1;
    // Values not given hold from the keyframe before.
    double x = 0, y = 0, sx = 1, sy = 1, rotation = 0, alpha = 1;
    bool tween = false;  // interpolate from the previous keyframe to this one
};

struct Placement {
    std::string name;  // instance name (may repeat across symbols)
    std::string symbolName;
    std::shared_ptr<const Symbol> symbol;  // resolved at load
    int from = 1, to = 1;                  // picture range it lives over
    std::vector<Keyframe> keys;            // at least one (the placement itself)
    bool visible = true;
    int startFrame = 0;  // 0: the child's own default
    bool play = false;   // the child starts playing when placed
};

struct RangedShape {
    int from = 1, to = 1;
    Shape shape;
};

// Runs the data scripts of a picture (set by the module that owns the
// library, e.g. the room engine for a level; none by default).
using ActionRunner = std::function<void(Visual&, const Value& actions)>;

struct Symbol {
    std::string name;
    std::string library;
    int frames = 1;
    std::map<std::string, int> labels;
    std::vector<RangedShape> shapes;
    std::vector<Placement> children;
    std::set<int> stops;    // a playing timeline stops on arriving here
    bool autoplay = false;  // starts playing when made
    bool hand = false;      // hand cursor and takes the pointer
    bool takesPointer = true;
    bool childrenTakePointer = true;
    bool variants = false;                 // localised text: pictures are languages
    std::map<int, Value> actions;          // data scripts per picture, run by the library's runner
    std::shared_ptr<ActionRunner> runner;  // one slot shared by the library's symbols
    // A text field the game sets from code (counters, versions): its style
    // and first text. Visuals of the symbol start with a copy.
    std::optional<TextField> field;

    std::string labelAt(int frame) const;  // label of frame or the last before it
    // The picture of a language in a variants symbol (either Chinese naming).
    int variantFrame(const std::string& language) const;
};

class ClassSpace {
public:
    // Loads a library under an id; the whole library is refused (nothing of
    // it added) when it is malformed or names a missing symbol or template,
    // with a message naming the place ("symbols.Door.children[0].symbol").
    // A name already defined by another loaded library is refused too.
    Status loadLibrary(const std::string& id, const Value& library);
    Status loadLibraryJson(const std::string& id, const std::string& jsonText);
    void unloadLibrary(const std::string& id);
    bool hasLibrary(const std::string& id) const;

    bool has(const std::string& name) const;
    std::shared_ptr<const Symbol> symbol(const std::string& name) const;
    // A fresh visual of the symbol, named `name` unless instanceName is given;
    // null when the name is unknown.
    VisualPtr getClass(const std::string& name, const std::string& instanceName = {}) const;
    // A sound recipe (see runtime/synth.h), or undefined when unknown.
    Value soundRecipe(const std::string& name) const;
    std::vector<std::string> soundNames(const std::string& libraryId) const;
    // The libraries loaded, and the symbols of one.
    std::vector<std::string> libraryIds() const;
    std::vector<std::shared_ptr<const Symbol>> symbolsOf(const std::string& libraryId) const;

    // The runner of the library's picture scripts (empty: none runs).
    void setActionRunner(const std::string& libraryId, ActionRunner runner);

private:
    struct Library {
        std::map<std::string, std::shared_ptr<Symbol>> symbols;
        std::map<std::string, Value> sounds;
        std::map<std::string, Value> templates;
        std::shared_ptr<ActionRunner> runner;
    };
    std::map<std::string, Library> libraries_;
    std::map<std::string, std::shared_ptr<Symbol>> symbols_;
    std::map<std::string, Value> sounds_;
    std::map<std::string, Value> templates_;
};

// Parses one shape of the library format (used by the loader and by code
// that builds shapes from data); `where` names the place for messages.
Result<Shape> parseShape(const Value& v, const std::string& where);

}  // namespace bv
