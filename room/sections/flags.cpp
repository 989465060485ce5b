// The flags section: the level's own flags, numbers and texts, with their
// defaults, besides the engine's fields.
#include "room/parse.h"
#include "room/sections/sections.h"

namespace bv {

namespace {

using P = LevelParser;

}  // namespace

void flagsSection(P& p, LevelDef& def, const Value& v) {
    const std::string w = "flags";
    P::list(v, w);
    for (const auto& f : engineFlags()) def.flagSet.insert(f);
    for (const char* f : {"currentlabel", "pcount", "incval"}) def.flagSet.insert(f);
    auto declare = [&](const std::string& n, const std::string& where) {
        if (!levelName(n)) levelFail(where, "bad flag name " + n);
        if (def.flagSet.count(n)) levelFail(where, n + " declared twice (or an engine field)");
        def.flagSet.insert(n);
    };
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value e = v.at(i);
        if (e.isList()) {
            // A number or text field with its default: ["charVar", 0], ["charName", ""].
            if (e.size() != 2) levelFail(wi, "expected [name, default]");
            std::string n = P::text(e.at(0), levelAt(wi, 0));
            Value d = e.at(1);
            if (!d.isInt() && !d.isReal() && !d.isText() && !d.isBool())
                levelFail(levelAt(wi, 1), "a default is a number, a text or true or false");
            // Called only for its check; the value is stored as it was read.
            if (d.isReal()) P::real(d, levelAt(wi, 1));
            declare(n, levelAt(wi, 0));
            // ["open", false] means the same as the plain row "open" and becomes a flag, while
            // ["open", true] has to keep its default and becomes a field.
            if (d.isBool() && !d.asBool())
                def.flags.push_back(n);
            else
                def.fields.push_back({n, d});
            return;
        }
        auto names = expandRange(P::text(e, wi));
        if (!names) levelFail(wi, names.error());
        for (const auto& n : names.value()) {
            declare(n, wi);
            def.flags.push_back(n);
        }
    });
    // The limit covers both lists together; exactly 20000 still passes.
    if (def.flags.size() + def.fields.size() > 20000) levelFail(w, "too many flags");
}

}  // namespace bv
