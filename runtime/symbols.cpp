/*
 * Reads a JSON library into Symbol objects and keeps them in a registry by name, from which
 * visuals are made. The small readers at the top check one value each and throw a LoadError
 * carrying the path of the bad value; parseShape and loadLibrary catch it and return a failed
 * result. A Loader gathers one library in its own maps, expanding templates, parsing symbols and
 * then linking children once the library's symbols are known. ClassSpace copies those maps into
 * its shared ones only after the load and the duplicate checks succeed, so a refused library
 * leaves the registry as it was. The symbols of a library share one action runner, which unloading
 * empties.
 */
#include "runtime/symbols.h"

#include <functional>

#include "runtime/strings.h"

namespace bv {

namespace {

// Thrown inside this file only, and not derived from std::exception, so a handler has to name this
// type to catch it.
struct LoadError {
    std::string what;
};

// Being noreturn lets a reader use its value straight after the check, and lets shape() end its
// chain of cases without a dummy result.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw LoadError{where + ": " + what};
}

// Flags may be written true/false or 1/0.
bool flag(const Value& v, bool fallback = false) {
    if (v.isBool()) return v.asBool();
    if (v.isNumber()) return v.asReal() != 0;
    // A missing value lands here, and so does text or a list: a flag of the wrong type takes the
    // fallback instead of refusing the library.
    return fallback;
}

double num(const Value& v, const std::string& where) {
    if (!v.isNumber()) fail(where, "expected a number");
    return v.asReal();
}

// For picture numbers and other whole values. The limits are tested on the 64-bit value, before
// the cast, so narrowing to int cannot change the number.
int integer(const Value& v, const std::string& where) {
    if (!v.isInt()) fail(where, "expected an integer");
    int64_t i = v.asInt();
    if (i < -1000000 || i > 1000000) fail(where, "out of range");
    return int(i);
}

// Both bounds are inclusive, and passing the same number twice demands an exact count. Callers
// rely on this and index the result without checking its size. An element that is not a number is
// reported with its index, as in "rect[2]".
std::vector<double> numbers(const Value& v, const std::string& where, size_t minCount,
                            size_t maxCount) {
    if (!v.isList()) fail(where, "expected a list of numbers");
    if (v.size() < minCount || v.size() > maxCount) fail(where, "wrong number of values");
    std::vector<double> out;
    for (size_t i = 0; i < v.size(); ++i)
        out.push_back(num(v.at(i), where + "[" + std::to_string(i) + "]"));
    return out;
}

Color color(const Value& v, const std::string& where) {
    Color c;
    if (!v.isText() || !Color::parse(v.asText(), c))
        fail(where, "expected a colour like \"#1f2a36\"");
    return c;
}

// Plain text is a solid colour; a map must hold "linear" as [x1, y1, x2, y2] and at least two
// stops. With [0, 0, 0, 100] the gradient runs from (0, 0) to (0, 100).
Paint paint(const Value& v, const std::string& where) {
    Paint p;
    if (v.isText()) {
        p.kind = Paint::Kind::Solid;
        p.color = color(v, where);
        return p;
    }
    if (!v.isMap() || !v.has("linear")) fail(where, "expected a colour or a linear gradient");
    auto line = numbers(v.get("linear"), where + ".linear", 4, 4);
    p.kind = Paint::Kind::Linear;
    p.from = {line[0], line[1]};
    p.to = {line[2], line[3]};
    Value stops = v.get("stops");
    if (!stops.isList() || stops.size() < 2) fail(where + ".stops", "expected two or more stops");
    for (size_t i = 0; i < stops.size(); ++i) {
        std::string w = where + ".stops[" + std::to_string(i) + "]";
        Value s = stops.at(i);
        if (!s.isList() || s.size() != 2) fail(w, "expected [offset, colour]");
        p.stops.push_back({num(s.at(0), w), color(s.at(1), w)});
    }
    return p;
}

// Starts from the style passed in and overwrites just the fields that are present, so a missing
// field keeps its default. An undefined value returns the starting style unchanged, while any
// other value that is not a map is refused.
TextStyle textStyle(const Value& v, const std::string& where, TextStyle st = {}) {
    if (v.isUndefined()) return st;
    if (!v.isMap()) fail(where, "expected a text style");
    if (v.has("size")) st.size = num(v.get("size"), where + ".size");
    if (v.has("bold")) st.bold = flag(v.get("bold"));
    if (v.has("color")) st.color = color(v.get("color"), where + ".color");
    if (v.has("width")) st.width = num(v.get("width"), where + ".width");
    if (v.has("font")) st.family = v.get("font").asText();
    if (v.has("align")) {
        std::string a = v.get("align").asText();
        if (a == "left")
            st.align = TextAlign::Left;
        else if (a == "center" || a == "centre")
            st.align = TextAlign::Centre;
        else if (a == "right")
            st.align = TextAlign::Right;
        else
            fail(where + ".align", "expected left, center or right");
    }
    return st;
}

// The first key found decides the kind, in the order tested here: a map with both "rect" and
// "text" becomes a rectangle. The kinds other than text then share the fill and stroke handling at
// the end.
Shape shape(const Value& v, const std::string& where) {
    if (!v.isMap()) fail(where, "expected a shape");
    Shape s;
    if (v.has("rect")) {
        auto r = numbers(v.get("rect"), where + ".rect", 4, 4);
        s.box = {r[0], r[1], r[2], r[3]};
        s.kind = Shape::Kind::Rect;
        // The mere presence of "r" selects the rounded kind, even when the radius is 0.
        if (v.has("r")) {
            s.kind = Shape::Kind::RoundRect;
            s.radius = num(v.get("r"), where + ".r");
        }
    } else if (v.has("ellipse")) {
        auto e = numbers(v.get("ellipse"), where + ".ellipse", 4, 4);
        s.kind = Shape::Kind::Ellipse;
        // Written as centre and radii but stored as a bounding box: [50, 40, 20, 10] becomes x 30,
        // y 30, width 40, height 20.
        s.box = {e[0] - e[2], e[1] - e[3], 2 * e[2], 2 * e[3]};
    } else if (v.has("circle")) {
        auto e = numbers(v.get("circle"), where + ".circle", 3, 3);
        s.kind = Shape::Kind::Ellipse;
        // Same conversion with one radius for both axes: [50, 50, 10] becomes x 40, y 40, width
        // 20, height 20.
        s.box = {e[0] - e[2], e[1] - e[2], 2 * e[2], 2 * e[2]};
    } else if (v.has("poly")) {
        // Six numbers are three points, the fewest that enclose an area. The even count checked
        // next keeps p[i + 1] in range in the loop.
        auto p = numbers(v.get("poly"), where + ".poly", 6, 20000);
        if (p.size() % 2) fail(where + ".poly", "expected x, y pairs");
        s.kind = Shape::Kind::Polygon;
        for (size_t i = 0; i < p.size(); i += 2) s.points.push_back({p[i], p[i + 1]});
    } else if (v.has("path")) {
        if (!v.get("path").isText()) fail(where + ".path", "expected path text");
        s.kind = Shape::Kind::Path;
        s.path = v.get("path").asText();
    } else if (v.has("line")) {
        auto l = numbers(v.get("line"), where + ".line", 4, 4);
        s.kind = Shape::Kind::Line;
        // The box holds the start point and the signed distance to the end, so its width or height
        // can be negative: [10, 20, 4, 50] gives x 10, y 20, width -6, height 30.
        s.box = {l[0], l[1], l[2] - l[0], l[3] - l[1]};
        if (!v.has("sw")) s.strokeWidth = 2;
        // A line has no fill to show it, so it gets a dark stroke by default. This has to come
        // before the shared handling below, where a written "stroke" or "sw" replaces the default.
        s.stroke = Color{0.11, 0.14, 0.17, 1};
    } else if (v.has("text") || v.has("key")) {
        s.kind = Shape::Kind::Text;
        // Literal text wins over a string key when both are given. The key is only stored here,
        // not looked up, so the shape does not depend on the language at load time.
        if (v.has("text")) {
            if (!v.get("text").isText()) fail(where + ".text", "expected text");
            s.text = v.get("text").asText();
        } else {
            if (!v.get("key").isText()) fail(where + ".key", "expected a string key");
            s.textKey = v.get("key").asText();
        }
        if (v.has("at")) {
            auto a = numbers(v.get("at"), where + ".at", 2, 2);
            s.box.x = a[0], s.box.y = a[1];
        }
        // The style fields sit beside "text" in the same map, so the shape itself is passed as the
        // style. Its width also becomes the width of the box.
        s.style = textStyle(v, where);
        s.box.w = s.style.width;
        // Text leaves here: its colour comes from the style, and the fill, stroke, width and hit
        // fields below are not read for it.
        return s;
    } else {
        fail(where,
             "unknown shape (expected rect, ellipse, circle, poly, path, line, text or key)");
    }
    if (v.has("fill")) s.fill = paint(v.get("fill"), where + ".fill");
    if (v.has("stroke")) s.stroke = color(v.get("stroke"), where + ".stroke");
    if (v.has("sw")) s.strokeWidth = num(v.get("sw"), where + ".sw");
    // A stroke colour without a width would otherwise keep whatever width the shape started with;
    // 2 is the same default a line gets.
    if (v.has("stroke") && !v.has("sw")) s.strokeWidth = 2;
    s.hitOnly = flag(v.get("hit"));
    return s;
}

// Picture numbers are 1-based and both ends are included. With 10 frames, a missing value gives 1
// to 10, the value 4 gives 4 to 4, and [3, 8] gives 3 to 8; [8, 3] and [3, 11] are refused.
std::pair<int, int> range(const Value& v, const std::string& where, int frames) {
    if (v.isUndefined()) return {1, frames};
    int a, b;
    if (v.isInt()) {
        a = b = integer(v, where);
    } else {
        if (!v.isList() || v.size() != 2) fail(where, "expected a picture or [from, to]");
        a = integer(v.at(0), where + "[0]");
        b = integer(v.at(1), where + "[1]");
    }
    if (a < 1 || b < a || b > frames)
        fail(where, "picture range outside 1.." + std::to_string(frames));
    return {a, b};
}

// Replaces "$p" strings by parameter values and "${p}" inside strings by their text.
Value substitute(const Value& v, const Value& params, const std::string& where) {
    if (v.isText()) {
        const std::string& s = v.asText();
        // A string that is nothing but a parameter returns the parameter itself, so it keeps its
        // type: "$w" with w = 40 yields the number 40, usable where num() wants one. A lone "$" is
        // too short to match and stays text, and "${" is left to the scan below.
        if (s.size() > 1 && s[0] == '$' && s[1] != '{') {
            std::string p = s.substr(1);
            if (!params.map() || !params.map()->count(p))
                fail(where, "unknown template parameter " + p);
            return params.get(p);
        }
        std::string out;
        size_t i = 0;
        while (i < s.size()) {
            size_t open = s.find("${", i);
            if (open == std::string::npos) {
                out += s.substr(i);
                break;
            }
            // The search starts at the opening mark, so a closing brace earlier in the text is not
            // mistaken for its end.
            size_t close = s.find('}', open);
            if (close == std::string::npos) fail(where, "unclosed ${ in template text");
            out += s.substr(i, open - i);
            std::string p = s.substr(open + 2, close - open - 2);
            if (!params.map() || !params.map()->count(p))
                fail(where, "unknown template parameter " + p);
            Value pv = params.get(p);
            // Text goes in without quotes, anything else as its JSON form. With n = "A", "Box
            // ${n}" becomes "Box A".
            out += pv.isText() ? pv.asText() : toJson(pv);
            // Continues after the closing brace in the source string, so inserted text is not
            // scanned again and a parameter containing "${" cannot start another replacement.
            i = close + 1;
        }
        return Value(out);
    }
    if (v.isList()) {
        // Lists and maps are rebuilt instead of edited, because one template is expanded many
        // times with different parameters and has to stay as written. Map keys are copied as they
        // are; only the values are substituted.
        Value out = Value::newList();
        for (size_t i = 0; i < v.size(); ++i) out.push(substitute(v.at(i), params, where));
        return out;
    }
    if (v.isMap()) {
        Value out = Value::newMap();
        for (const auto& [k, x] : *v.map()) out.put(k, substitute(x, params, where));
        return out;
    }
    return v;
}

// Holds the work on a single library until ClassSpace accepts it. It keeps references to the
// registry's template and symbol maps, so those must outlive it, and it only reads them.
class Loader {
public:
    Loader(const std::string& id, const std::map<std::string, Value>& globalTemplates,
           const std::map<std::string, std::shared_ptr<Symbol>>& loaded)
        : id_(id), globalTemplates_(globalTemplates), loaded_(loaded) {}

    std::map<std::string, std::shared_ptr<Symbol>> symbols;
    std::map<std::string, Value> templates;
    std::map<std::string, Value> sounds;
    // Each symbol copies this pointer, not the function behind it. A runner assigned later, or
    // emptied on unload, is therefore seen by symbols that already exist.
    std::shared_ptr<ActionRunner> runner = std::make_shared<ActionRunner>();

    // The order matters: templates are stored first because parsing a symbol expands them, and
    // children are linked last because they may name symbols that come later in the library. It
    // throws LoadError on the first problem.
    void load(const Value& lib) {
        if (!lib.isMap()) fail("library", "expected a JSON object");
        // An unknown section is refused so that a misspelt one does not vanish silently. The
        // "name" and "version" entries are accepted but not read here.
        for (const auto& [k, v] : *lib.map()) {
            if (k != "symbols" && k != "templates" && k != "sounds" && k != "name" &&
                k != "version")
                fail("library." + k, "unknown section");
        }
        Value t = lib.get("templates");
        if (t.isPresent()) {
            if (!t.isMap()) fail("templates", "expected an object");
            for (const auto& [name, def] : *t.map()) {
                if (!def.isMap() || !def.get("symbol").isMap())
                    fail("templates." + name, "expected {\"params\": {...}, \"symbol\": {...}}");
                templates[name] = def;
            }
        }
        // A recipe is only checked to be a map and stored whole; its contents are not examined at
        // this point.
        Value snd = lib.get("sounds");
        if (snd.isPresent()) {
            if (!snd.isMap()) fail("sounds", "expected an object");
            for (const auto& [name, def] : *snd.map()) {
                if (!def.isMap()) fail("sounds." + name, "expected a sound recipe");
                sounds[name] = def;
            }
        }
        Value syms = lib.get("symbols");
        if (syms.isPresent()) {
            if (!syms.isMap()) fail("symbols", "expected an object");
            for (const auto& [name, def] : *syms.map()) {
                if (name.empty()) fail("symbols", "empty symbol name");
                parseSymbol(name, def, "symbols." + name, 0);
            }
        }
        // Runs only when the symbol map is complete; any earlier and a reference to a later symbol
        // would be reported as unknown.
        resolve();
    }

private:
    // The library's own template hides a global one of the same name. Returns null when neither
    // exists. The pointer leads into the map itself, which is no longer changed once symbols are
    // being parsed.
    const Value* findTemplate(const std::string& name) const {
        auto it = templates.find(name);
        if (it != templates.end()) return &it->second;
        auto g = globalTemplates_.find(name);
        return g == globalTemplates_.end() ? nullptr : &g->second;
    }

    // Builds a plain definition from a "use" entry: the template's defaults, then the "with"
    // values over them, then substitution, then the fields written beside "use". A definition
    // without "use" comes back as it is.
    Value expand(const Value& def, const std::string& where, int depth) {
        if (!def.has("use")) return def;
        // Stops a template that uses itself, directly or through others, which would otherwise
        // expand without end. Depths 0 to 16 are allowed.
        if (depth > 16) fail(where, "templates nest too deep");
        std::string tname = def.get("use").asText();
        const Value* t = findTemplate(tname);
        if (!t) fail(where + ".use", "unknown template " + tname);
        Value params = Value::newMap();
        Value defaults = t->get("params");
        if (defaults.isMap())
            for (const auto& [k, v] : *defaults.map()) params.put(k, v);
        Value with = def.get("with");
        if (with.isMap()) {
            for (const auto& [k, v] : *with.map()) {
                // The "params" map also declares which names exist, so a misspelt parameter is
                // refused here instead of being ignored. A template without "params" accepts none.
                if (!defaults.isMap() || !defaults.map()->count(k))
                    fail(where + ".with." + k, "template " + tname + " has no parameter " + k);
                params.put(k, v);
            }
        }
        Value out = substitute(t->get("symbol"), params, "templates." + tname);
        // Fields beside "use" override the template's (e.g. a different hand flag).
        for (const auto& [k, v] : *def.map())
            if (k != "use" && k != "with") out.put(k, v);
        // The template's symbol may itself use a template, so the result is expanded again. Outer
        // fields win at each level: if a symbol sets "hand" to 1 and its template sets it to 0
        // while using another, the 1 has already replaced the 0 and overrides the next one too.
        return expand(out, where, depth + 1);
    }

    // Parses one definition and records it under its name. Inline children come back here through
    // placement() with a greater depth, so one call can add several symbols. Child pointers stay
    // unset until resolve().
    std::shared_ptr<Symbol> parseSymbol(const std::string& name, const Value& rawDef,
                                        const std::string& where, int depth) {
        if (!rawDef.isMap()) fail(where, "expected a symbol object");
        if (depth > 32) fail(where, "inline children nest too deep");
        // Inline children get generated names, so this also catches a symbol whose written name
        // equals a generated one.
        if (symbols.count(name)) fail(where, "symbol defined twice");
        Value def = expand(rawDef, where, 0);
        auto sym = std::make_shared<Symbol>();
        sym->runner = runner;
        sym->name = name;
        sym->library = id_;
        symbols[name] = sym;

        // A variants symbol has one picture per language, each showing the same string key. It
        // returns at the end of this block, so frames, labels, stops, children, field and actions
        // are not read for it.
        if (def.has("variants")) {
            if (!def.get("variants").isText()) fail(where + ".variants", "expected a string key");
            sym->variants = true;
            const auto& ids = languageIds();
            sym->frames = int(ids.size());
            bool dummy = flag(def.get("dummy"));
            TextStyle st = textStyle(def.get("text"), where + ".text");
            Point at;
            if (def.get("text").has("at")) {
                auto a = numbers(def.get("text").get("at"), where + ".text.at", 2, 2);
                at = {a[0], a[1]};
            }
            for (size_t i = 0; i < ids.size(); ++i) {
                std::string label = ids[i];
                // These two short labels are the ones variantFrame() translates back, so either
                // spelling leads to the same picture.
                if (dummy && label == "Chinesesimplified") label = "chineses";
                if (dummy && label == "Chinesetraditional") label = "chineseT";
                // Pictures count from 1 while ids count from 0: "english" at index 0 is picture 1.
                // The text shape below covers that single picture, so one language shows at a
                // time.
                sym->labels[label] = int(i + 1);
                RangedShape rs;
                rs.from = rs.to = int(i + 1);
                rs.shape.kind = Shape::Kind::Text;
                rs.shape.textKey = def.get("variants").asText();
                rs.shape.style = st;
                rs.shape.box = {at.x, at.y, st.width, 0};
                sym->shapes.push_back(rs);
            }
            if (def.has("shapes")) {
                Value shapes = def.get("shapes");
                for (size_t i = 0; i < shapes.size(); ++i) {
                    RangedShape rs;
                    rs.shape = shape(shapes.at(i), where + ".shapes[" + std::to_string(i) + "]");
                    rs.from = 1, rs.to = sym->frames;
                    // Inserting at i puts the extra shapes ahead of the language texts while
                    // keeping their written order: with two of them, they take places 0 and 1 and
                    // the texts start at 2.
                    sym->shapes.insert(sym->shapes.begin() + i, rs);
                }
            }
            flags(*sym, def, where);
            return sym;
        }

        // Read before everything below, since labels, stops, shapes, children and actions are
        // checked against this count.
        if (def.has("frames")) {
            sym->frames = integer(def.get("frames"), where + ".frames");
            if (sym->frames < 1 || sym->frames > 10000)
                fail(where + ".frames", "expected 1..10000");
        }
        Value labels = def.get("labels");
        if (labels.isPresent()) {
            if (!labels.isMap()) fail(where + ".labels", "expected {label: picture}");
            for (const auto& [l, f] : *labels.map()) {
                int fr = integer(f, where + ".labels." + l);
                if (fr < 1 || fr > sym->frames)
                    fail(where + ".labels." + l, "picture out of range");
                sym->labels[l] = fr;
            }
        }
        // Accepts "end" alone or a list that may mix numbers and "end". With 12 frames, [3, "end"]
        // stops on pictures 3 and 12.
        Value stops = def.get("stop");
        if (stops.isPresent()) {
            if (stops.isText() && stops.asText() == "end") {
                sym->stops.insert(sym->frames);
            } else {
                if (!stops.isList())
                    fail(where + ".stop", "expected a list of pictures or \"end\"");
                for (size_t i = 0; i < stops.size(); ++i) {
                    std::string w = where + ".stop[" + std::to_string(i) + "]";
                    Value s = stops.at(i);
                    int f = s.isText() && s.asText() == "end" ? sym->frames : integer(s, w);
                    if (f < 1 || f > sym->frames) fail(w, "picture out of range");
                    sym->stops.insert(f);
                }
            }
        }
        Value shapes = def.get("shapes");
        if (shapes.isPresent()) {
            if (!shapes.isList()) fail(where + ".shapes", "expected a list");
            for (size_t i = 0; i < shapes.size(); ++i) {
                std::string w = where + ".shapes[" + std::to_string(i) + "]";
                RangedShape rs;
                rs.shape = shape(shapes.at(i), w);
                // Each shape carries its own span of pictures in "frames"; without it the shape
                // shows on all of them.
                auto [a, b] = range(shapes.at(i).get("frames"), w + ".frames", sym->frames);
                rs.from = a, rs.to = b;
                sym->shapes.push_back(std::move(rs));
            }
        }
        Value kids = def.get("children");
        if (kids.isPresent()) {
            if (!kids.isList()) fail(where + ".children", "expected a list");
            // The owner is passed along because its frame count limits each child's range and its
            // number of children so far goes into the names of inline symbols.
            for (size_t i = 0; i < kids.size(); ++i)
                sym->children.push_back(placement(
                    *sym, kids.at(i), where + ".children[" + std::to_string(i) + "]", depth));
        }
        Value field = def.get("field");
        if (field.isPresent()) {
            if (!field.isMap()) fail(where + ".field", "expected a text field style");
            TextField f;
            f.style = textStyle(field, where + ".field");
            if (field.has("text")) f.text = field.get("text").asText();
            if (field.has("at")) {
                auto a = numbers(field.get("at"), where + ".field.at", 2, 2);
                f.at = {a[0], a[1]};
            }
            sym->field = f;
        }
        Value actions = def.get("actions");
        if (actions.isPresent()) {
            if (!actions.isMap()) fail(where + ".actions", "expected {picture: actions}");
            for (const auto& [k, a] : *actions.map()) {
                // A key is either a picture number or a label. Text that is not a number makes
                // stoi throw, and the label is tried instead, so labels have to be read before
                // this. Zero stands for not found, since pictures start at 1, and the range check
                // then refuses it.
                int f = 0;
                try {
                    f = std::stoi(k);
                } catch (...) {
                    f = sym->labels.count(k) ? sym->labels[k] : 0;
                }
                if (f < 1 || f > sym->frames) fail(where + ".actions." + k, "no such picture");
                sym->actions[f] = a;
            }
        }
        flags(*sym, def, where);
        return sym;
    }

    // Shared by the variants path and the ordinary one. Playing and the hand are off unless asked
    // for, while both pointer flags are on unless turned off.
    void flags(Symbol& sym, const Value& def, const std::string&) {
        sym.autoplay = flag(def.get("play"), false);
        sym.hand = flag(def.get("hand"), false);
        sym.takesPointer = flag(def.get("pointer"), true);
        sym.childrenTakePointer = flag(def.get("childrenPointer"), true);
    }

    // Reads where, when and how a child appears in its owner. The child is either a symbol named
    // by "symbol" or an inline one, which is parsed and registered on the way. Only the name is
    // stored; the link is made in resolve().
    Placement placement(const Symbol& owner, const Value& def, const std::string& where,
                        int depth) {
        if (!def.isMap()) fail(where, "expected a child placement");
        Placement p;
        p.name = def.get("name").asText();
        auto [a, b] = range(def.get("frames"), where + ".frames", owner.frames);
        p.from = a, p.to = b;
        if (def.has("symbol")) {
            if (!def.get("symbol").isText()) fail(where + ".symbol", "expected a symbol name");
            // Not looked up yet: the symbol may be defined further on in this library.
            p.symbolName = def.get("symbol").asText();
        } else if (def.has("shapes") || def.has("children") || def.has("use") ||
                   def.has("variants")) {
            // An inline symbol of its own, named after its place.
            Value inner = Value::newMap();
            for (const auto& [k, v] : *def.map()) {
                // These keys describe the placement and are dropped, so that what remains is a
                // symbol definition. Left in, "frames" would be taken as the inner symbol's
                // picture count, when here it means the span within the owner.
                if (k == "name" || k == "frames" || k == "at" || k == "scale" || k == "rotation" ||
                    k == "alpha" || k == "visible" || k == "keys" || k == "start" || k == "playing")
                    continue;
                inner.put(k, v);
            }
            // The inner symbol's own picture count is written as "innerFrames" and renamed here,
            // because "frames" is already taken by the placement.
            if (def.has("innerFrames")) inner.put("frames", def.get("innerFrames"));
            inner.erase("innerFrames");
            // The number is the child's index, as the child is added to the owner only after this
            // returns. It keeps equal or missing names apart: the third child "knob" of "door"
            // becomes "door/knob#2".
            p.symbolName = owner.name + "/" + (p.name.empty() ? "child" : p.name) + "#" +
                           std::to_string(owner.children.size());
            parseSymbol(p.symbolName, inner, where, depth + 1);
        } else {
            fail(where, "a child needs a symbol or shapes of its own");
        }
        // The values written on the placement form a first keyframe at the start of its range. The
        // list is therefore never empty, and back() below is valid from the first key on.
        Keyframe base;
        base.frame = p.from;
        if (def.has("at")) {
            auto at = numbers(def.get("at"), where + ".at", 2, 2);
            base.x = at[0], base.y = at[1];
        }
        if (def.has("scale")) {
            Value s = def.get("scale");
            if (s.isList()) {
                auto sc = numbers(s, where + ".scale", 2, 2);
                base.sx = sc[0], base.sy = sc[1];
            } else {
                base.sx = base.sy = num(s, where + ".scale");
            }
        }
        if (def.has("rotation")) base.rotation = num(def.get("rotation"), where + ".rotation");
        if (def.has("alpha")) base.alpha = num(def.get("alpha"), where + ".alpha");
        p.keys.push_back(base);
        Value keys = def.get("keys");
        if (keys.isPresent()) {
            if (!keys.isList()) fail(where + ".keys", "expected [[picture, {...}], ...]");
            for (size_t i = 0; i < keys.size(); ++i) {
                std::string w = where + ".keys[" + std::to_string(i) + "]";
                Value k = keys.at(i);
                if (!k.isList() || k.size() != 2 || !k.at(1).isMap())
                    fail(w, "expected [picture, {...}]");
                // Starts as a copy of the previous keyframe, so a key states only what changes:
                // after x = 10, the key [5, {"y": 20}] still has x 10. The tween flag is the
                // exception, being read afresh for each key.
                Keyframe kf = p.keys.back();
                kf.frame = integer(k.at(0), w + "[0]");
                if (kf.frame < p.from || kf.frame > p.to)
                    fail(w, "keyframe outside the child's pictures");
                // Only the first key may repeat the starting picture, in which case it replaces
                // the base keyframe below. For a child starting at 1, keys at 1, 5, 9 and keys at
                // 5, 9 both give three keyframes, while 5, 5 is refused.
                if (kf.frame <= p.keys.back().frame && !(i == 0 && kf.frame == p.from))
                    fail(w, "keyframes must rise");
                Value m = k.at(1);
                if (m.has("x")) kf.x = num(m.get("x"), w + ".x");
                if (m.has("y")) kf.y = num(m.get("y"), w + ".y");
                // "scale" sets both axes first, so "sx" or "sy" beside it can still change one of
                // them.
                if (m.has("scale")) kf.sx = kf.sy = num(m.get("scale"), w + ".scale");
                if (m.has("sx")) kf.sx = num(m.get("sx"), w + ".sx");
                if (m.has("sy")) kf.sy = num(m.get("sy"), w + ".sy");
                if (m.has("rotation")) kf.rotation = num(m.get("rotation"), w + ".rotation");
                if (m.has("alpha")) kf.alpha = num(m.get("alpha"), w + ".alpha");
                kf.tween = flag(m.get("tween"));
                if (kf.frame == p.from)
                    p.keys.back() = kf;
                else
                    p.keys.push_back(kf);
            }
        }
        p.visible = flag(def.get("visible"), true);
        p.play = flag(def.get("playing"), false);
        // The upper limit depends on the placed symbol's frame count, which is not known yet;
        // resolve() checks it.
        if (def.has("start")) p.startFrame = integer(def.get("start"), where + ".start");
        return p;
    }

    // Looks in this library first, then among the symbols of libraries already loaded, so a
    // library can only build on ones loaded before it. Returns null when the name is in neither.
    std::shared_ptr<const Symbol> lookup(const std::string& name) const {
        auto it = symbols.find(name);
        if (it != symbols.end()) return it->second;
        auto l = loaded_.find(name);
        return l == loaded_.end() ? nullptr : l->second;
    }

    // Links the children to their symbols, then looks for cycles. The search follows the pointers
    // set by the first loop, so the two cannot change places.
    void resolve() {
        for (auto& [name, sym] : symbols) {
            for (size_t i = 0; i < sym->children.size(); ++i) {
                Placement& p = sym->children[i];
                p.symbol = lookup(p.symbolName);
                std::string where = "symbols." + name + ".children[" + std::to_string(i) + "]";
                if (!p.symbol) fail(where + ".symbol", "unknown symbol " + p.symbolName);
                if (p.startFrame > p.symbol->frames) fail(where + ".start", "picture out of range");
            }
        }
        // A symbol that contains itself would place children forever.
        std::map<const Symbol*, int> state;
        // Depth-first walk with 0 for unseen, 1 for on the current path and 2 for finished.
        // Meeting a 1 means the path has returned to itself: with A placing B and B placing A, the
        // error path reads "A > B > A".
        std::function<void(const Symbol*, const std::string&)> visit =
            [&](const Symbol* s, const std::string& path) {
                int& st = state[s];
                // A finished symbol is not walked again, so one placed in many others costs a
                // single visit and is not mistaken for a cycle.
                if (st == 2) return;
                if (st == 1) fail("symbols." + path, "symbol contains itself");
                st = 1;
                for (const auto& c : s->children)
                    visit(c.symbol.get(), path + " > " + c.symbolName);
                st = 2;
            };
        for (auto& [name, sym] : symbols) visit(sym.get(), name);
    }

    std::string id_;
    const std::map<std::string, Value>& globalTemplates_;
    const std::map<std::string, std::shared_ptr<Symbol>>& loaded_;
};

}  // namespace

// Gives the 1-based picture for a language, in the same order in which parseSymbol() lays out the
// variants. An unknown language gives picture 1, the first id.
int Symbol::variantFrame(const std::string& language) const {
    std::string id = language == "chineses"   ? "Chinesesimplified"
                     : language == "chineseT" ? "Chinesetraditional"
                                              : language;
    const auto& ids = languageIds();
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) return int(i + 1);
    return 1;
}

// Finds the label with the highest picture not after the given one. With "open" at 1 and "shut" at
// 5, frame 4 gives "open" and frame 5 gives "shut"; a frame before the first label gives empty
// text.
std::string Symbol::labelAt(int frame) const {
    std::string best;
    int bestFrame = 0;
    for (const auto& [l, f] : labels) {
        if (f <= frame && f > bestFrame) best = l, bestFrame = f;
    }
    return best;
}

// Lets code outside a library load read a single shape, turning the internal exception into a
// failed result.
Result<Shape> parseShape(const Value& v, const std::string& where) {
    try {
        return shape(v, where);
    } catch (const LoadError& e) {
        return Result<Shape>::fail(e.what);
    }
}

// Loads all or nothing. The parsing and the duplicate checks come before the first write to a
// member, so each early return leaves the registry untouched.
Status ClassSpace::loadLibrary(const std::string& id, const Value& library) {
    // An id has to be unloaded before it can be loaded again.
    if (libraries_.count(id)) return Status::fail("library " + id + " is already loaded");
    Loader loader(id, templates_, symbols_);
    try {
        loader.load(library);
    } catch (const LoadError& e) {
        // Refused symbols may place each other (a cycle is one reason to
        // refuse them): let go of those links, or the cycle keeps them alive.
        for (auto& [name, s] : loader.symbols)
            for (auto& c : s->children) c.symbol.reset();
        return Status::fail("library " + id + ": " + e.what);
    }
    // Names are unique across libraries, which is what lets unloadLibrary() erase by name alone.
    // Links need no clearing on these returns: the load has finished, so the symbols are known to
    // hold no cycle.
    for (const auto& [name, s] : loader.symbols)
        if (symbols_.count(name))
            return Status::fail("library " + id + ": symbols." + name +
                                ": already defined by library " + symbols_.at(name)->library);
    for (const auto& [name, s] : loader.sounds)
        if (sounds_.count(name))
            return Status::fail("library " + id + ": sounds." + name + ": already defined");
    // The library keeps its own copy of each map as a record of what it brought in, so that
    // unloading knows what to take out.
    Library lib;
    lib.runner = loader.runner;
    lib.symbols = loader.symbols;
    lib.sounds = loader.sounds;
    lib.templates = loader.templates;
    for (const auto& [name, s] : lib.symbols) symbols_[name] = s;
    for (const auto& [name, s] : lib.sounds) sounds_[name] = s;
    // Unlike symbols and sounds, a template name may repeat: emplace keeps the one already there.
    // The later library has still used its own version, since findTemplate() looks there first.
    for (const auto& [name, t] : lib.templates) templates_.emplace(name, t);
    libraries_[id] = std::move(lib);
    return {};
}

Status ClassSpace::loadLibraryJson(const std::string& id, const std::string& jsonText) {
    auto v = parseJson(jsonText);
    if (!v) return Status::fail("library " + id + ": " + v.error());
    return loadLibrary(id, v.value());
}

void ClassSpace::unloadLibrary(const std::string& id) {
    auto it = libraries_.find(id);
    // Unloading an id that is not loaded does nothing.
    if (it == libraries_.end()) return;
    // Visuals made from the library may outlive it; their scripts no longer run.
    if (it->second.runner) *it->second.runner = nullptr;
    for (const auto& [name, s] : it->second.symbols) symbols_.erase(name);
    for (const auto& [name, s] : it->second.sounds) sounds_.erase(name);
    for (const auto& [name, t] : it->second.templates) {
        auto g = templates_.find(name);
        // Another library may have put its own template under this name first. Comparing the
        // reference makes sure that only the entry this library contributed is removed.
        if (g != templates_.end() && g->second.sameRef(t)) templates_.erase(g);
    }
    // Comes last because the loops above read from this entry. Symbols still held by visuals or by
    // other libraries' placements live on through their shared pointers.
    libraries_.erase(it);
}

bool ClassSpace::hasLibrary(const std::string& id) const {
    return libraries_.count(id) != 0;
}

bool ClassSpace::has(const std::string& name) const {
    return symbols_.count(name) != 0;
}

std::shared_ptr<const Symbol> ClassSpace::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : it->second;
}

// Returns null for an unknown name. An empty instance name falls back to the symbol's name.
VisualPtr ClassSpace::getClass(const std::string& name, const std::string& instanceName) const {
    auto s = symbol(name);
    if (!s) return nullptr;
    VisualPtr v = Visual::make(instanceName.empty() ? name : instanceName);
    // A variants symbol opens on the picture of the language current at this moment; other symbols
    // open on picture 1.
    v->attachSymbol(s, s->variants ? s->variantFrame(strings().current()) : 1);
    return v;
}

// An unknown name gives a default Value instead of an error.
Value ClassSpace::soundRecipe(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? Value() : it->second;
}

// An unknown library gives an empty list, the same as a library without sounds.
std::vector<std::string> ClassSpace::soundNames(const std::string& libraryId) const {
    std::vector<std::string> out;
    auto it = libraries_.find(libraryId);
    if (it != libraries_.end())
        for (const auto& [n, s] : it->second.sounds) out.push_back(n);
    return out;
}

std::vector<std::string> ClassSpace::libraryIds() const {
    std::vector<std::string> out;
    for (const auto& [id, lib] : libraries_) out.push_back(id);
    return out;
}

// Inline symbols are included too, under generated names such as "door/knob#2".
std::vector<std::shared_ptr<const Symbol>> ClassSpace::symbolsOf(
    const std::string& libraryId) const {
    std::vector<std::shared_ptr<const Symbol>> out;
    auto it = libraries_.find(libraryId);
    if (it != libraries_.end())
        for (const auto& [n, s] : it->second.symbols) out.push_back(s);
    return out;
}

// Writes through the shared pointer, so symbols and visuals made before this call use the new
// runner as well. An id that is not loaded is ignored, so the library has to be loaded first.
void ClassSpace::setActionRunner(const std::string& libraryId, ActionRunner runner) {
    auto it = libraries_.find(libraryId);
    if (it != libraries_.end() && it->second.runner) *it->second.runner = std::move(runner);
}

}  // namespace bv
