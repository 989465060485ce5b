// The scenes section: labels (their form is their kind) and symbols first,
// then each scene's options.
#include "room/names.h"
#include "room/parse.h"
#include "room/sections/sections.h"

namespace bv {

namespace {

using P = LevelParser;

// Scene kinds by label, as the router reads them: "start", "end"; an inner
// view begins with "iner"; a close-up contains "zoom"; a room contains "main".
bool labelKind(const std::string& label, SceneKind& kind) {
    // Labels over 40 characters are refused along with ill-formed ones, and a refused label leaves
    // kind as it was.
    if (label.empty() || label.size() > 40 || !levelName(label)) return false;
    if (label == "start") return kind = SceneKind::Start, true;
    if (label == "end") return kind = SceneKind::End, true;
    // Tested before the general name classes, so a label such as "inerzoom1" is an inner view
    // although it contains "zoom".
    if (label.rfind("iner", 0) == 0) return kind = SceneKind::Inner, true;
    NameKind k = classifyName(label);
    if (k == NameKind::CloseUp) return kind = SceneKind::CloseUp, true;
    if (k == NameKind::Room) return kind = SceneKind::Room, true;
    return false;
}

}  // namespace

// Reads label and symbol of each row and leaves the third element to sceneOptions, so that a scene
// can name one listed further down.
void sceneLabels(P& p, LevelDef& def, const Value& v) {
    const std::string w = "scenes";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() < 2 || row.size() > 3)
            levelFail(wi, "expected [label, symbol, {...}]");
        SceneDef s;
        s.label = P::text(row.at(0), levelAt(wi, 0));
        if (!labelKind(s.label, s.kind))
            levelFail(levelAt(wi, 0),
                      "a scene label is start, end, a room (main...), a close-up (...zoom...) or "
                      "an inner view (iner...), not " +
                          s.label);
        // Labels must be unique because sceneOptions finds its scene again by label alone.
        if (def.scene(s.label)) levelFail(levelAt(wi, 0), "scene " + s.label + " listed twice");
        s.symbol = P::text(row.at(1), levelAt(wi, 1));
        if (!p.library().symbols.count(s.symbol))
            levelFail(levelAt(wi, 1), "unknown symbol " + s.symbol);
        // Added last, once label and symbol have passed, so a refused row leaves no half-filled
        // scene behind.
        def.scenes.push_back(s);
    });
    if (!def.scene("start")) levelFail(w, "a level needs a start scene");
}

// Scene options come after the flags and settings they name.
void sceneOptions(P& p, LevelDef& def, const Value& v) {
    const std::string w = "scenes";
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        // A row whose label was refused has no scene to fill.
        SceneDef* found = nullptr;
        for (auto& sc : def.scenes)
            if (sc.label == v.at(i).at(0).asText()) found = &sc;
        if (!found) return;
        SceneDef& s = *found;
        Value opts = v.at(i).at(2);
        // With an empty map the checks below still run, so a close-up written without options
        // fails for its missing back.
        if (opts.isUndefined()) opts = Value::newMap();
        std::string wo = levelAt(wi, 2);
        P::onlyKeys(opts, wo, {"back", "hide", "sets", "do"});
        if (s.kind == SceneKind::CloseUp) {
            if (!opts.has("back")) levelFail(wi, "a close-up needs its back scene");
            s.back = p.sceneName(opts.get("back"), wo + ".back");
            // The lookup is dereferenced unchecked, so sceneName must return only labels that def
            // holds. Start, end and inner views are refused as back scenes.
            SceneKind bk = def.scene(s.back)->kind;
            if (bk != SceneKind::Room && bk != SceneKind::CloseUp)
                levelFail(wo + ".back", "a close-up goes back to a room or a close-up");
        } else if (opts.has("back")) {
            levelFail(wo + ".back", "only close-ups have a back scene");
        }
        Value hide = opts.get("hide");
        if (hide.isPresent()) {
            if (!hide.isMap()) levelFail(wo + ".hide", "expected {button: condition}");
            for (const auto& [name, c] : *hide.map()) {
                // The button must be placed by this scene's own symbol; a name placed only in
                // another scene's symbol is refused.
                if (!p.library().places(s.symbol, name))
                    levelFail(wo + ".hide." + name, "no " + name + " in scene " + s.label);
                s.hide.push_back({name, p.cond(c, wo + ".hide." + name)});
            }
        }
        Value sets = opts.get("sets");
        if (sets.isPresent()) {
            P::list(sets, wo + ".sets");
            for (size_t k = 0; k < sets.size(); ++k)
                s.sets.push_back(p.flag(sets.at(k), levelAt(wo + ".sets", k)));
        }
        // Passed on even when "do" is left out, so p.actions has to accept a missing value.
        s.enter = p.actions(opts.get("do"), wo + ".do");
    });
}

}  // namespace bv
