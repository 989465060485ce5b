// The props section: each row's kind from the kind tables (room/kinds.h),
// its options read by that kind.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/sections/sections.h"

namespace bv {

namespace {

using P = LevelParser;

// Builds a PropDef from each row, with the kind found by name supplying both the option names it
// allows and the parser that reads them. The shared "in" option is read here, through sceneList,
// which accepts one scene or a list. Name, kind and scenes are set before the kind's parser is
// called, since it is given the PropDef as well.
std::vector<std::string> sceneList(P& p, const Value& v, const std::string& where) {
    std::vector<std::string> out;
    if (v.isText()) {
        out.push_back(p.sceneName(v, where));
    } else {
        P::list(v, where);
        for (size_t i = 0; i < v.size(); ++i)
            out.push_back(p.sceneName(v.at(i), levelAt(where, i)));
    }
    return out;
}

}  // namespace

void propsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "props";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() < 2 || row.size() > 3)
            levelFail(wi, "expected [name, kind, {...}]");
        PropDef d;
        d.name = p.instance(row.at(0), levelAt(wi, 0));
        d.kindName = P::text(row.at(1), levelAt(wi, 1));
        d.kind = propKind(d.kindName);
        if (!d.kind) {
            std::string all;
            for (const auto& n : propKindNames()) all += (all.empty() ? "" : ", ") + n;
            levelFail(levelAt(wi, 1), "unknown prop kind " + d.kindName + " (" + all + ")");
        }
        Value o = row.at(2);
        // A row without options continues with an empty map, so the key check and the kind's
        // parser need no special case.
        if (o.isUndefined()) o = Value::newMap();
        std::string wo = levelAt(wi, 2);
        std::vector<std::string> keys = d.kind->options();
        keys.push_back("in");
        P::onlyKeys(o, wo, keys);
        if (o.has("in")) {
            d.scenes = sceneList(p, o.get("in"), wo + ".in");
            for (const auto& s : d.scenes) p.instanceIn(s, d.name, wo + ".in");
        }
        for (const auto& other : def.props) {
            if (other.name != d.name) continue;
            // No scenes means no limit, so such a prop clashes with any other of its name. "door"
            // in scene a and "door" in scene b may both stand, but a "door" without "in" clashes
            // with either.
            bool clash = other.scenes.empty() || d.scenes.empty();
            for (const auto& a : other.scenes)
                for (const auto& b : d.scenes) clash = clash || a == b;
            if (clash)
                levelFail(levelAt(wi, 0), "prop " + d.name + " listed twice for the same scene");
        }
        d.params = d.kind->parse(o, p, d, wo);
        def.props.push_back(std::move(d));
    });
}

}  // namespace bv
