// The puzzles section: the options every puzzle shares; each row's kind
// from the kind tables (room/kinds.h) reads its own.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/sections/sections.h"
#include "runtime/symbols.h"

namespace bv {

namespace {

using P = LevelParser;

}  // namespace

// Reads the options common to all puzzles into a PuzzleDef and leaves the rest to the parser of
// the row's kind. The scene comes first because the clip name and picture checks need it, and the
// kind comes before the options because it adds to the allowed keys. The kind's parser runs after
// the shared options are set, as it is handed the PuzzleDef too.
void puzzlesSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "puzzles";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() != 3 || !row.at(2).isMap())
            levelFail(wi, "expected [scene, kind, {...}]");
        PuzzleDef d;
        d.where = wi;
        d.scene = p.sceneName(row.at(0), levelAt(wi, 0));
        d.kindName = P::text(row.at(1), levelAt(wi, 1));
        d.kind = puzzleKind(d.kindName);
        if (!d.kind) {
            std::string all;
            for (const auto& n : puzzleKindNames()) all += (all.empty() ? "" : ", ") + n;
            levelFail(levelAt(wi, 1), "unknown puzzle kind " + d.kindName + " (" + all + ")");
        }
        Value o = row.at(2);
        std::string wo = levelAt(wi, 2);
        std::vector<std::string> keys{"flag", "clues", "live", "next",  "name", "completeMs",
                                      "anim", "play",  "at",   "sound", "now",  "then"};
        for (const auto& k : d.kind->options()) keys.push_back(k);
        // The shared keys and the kind's own are checked as one list, so a misspelt key fails here
        // before any option is read.
        P::onlyKeys(o, wo, keys);
        d.flag = p.flag(o.get("flag"), wo + ".flag");
        if (o.has("clues")) d.clues = p.cond(o.get("clues"), wo + ".clues");
        if (o.has("live")) d.live = p.cond(o.get("live"), wo + ".live");
        if (o.has("next")) d.next = p.sceneName(o.get("next"), wo + ".next");
        if (o.has("name")) {
            d.name = P::text(o.get("name"), wo + ".name");
            p.instanceIn(d.scene, d.name, wo + ".name");
        }
        // Pictures are checked against the clip, or the scene's own symbol.
        auto pictureOf = [&](int pic, const std::string& where) {
            if (d.name.empty()) {
                auto sym = p.library().symbols.find(def.scene(d.scene)->symbol);
                if (pic > sym->second->frames)
                    levelFail(where, "picture " + std::to_string(pic) + " of scene " + d.scene +
                                         ", which has " + std::to_string(sym->second->frames));
            } else {
                p.picture(pic, d.scene, d.name, where);
            }
        };
        if (o.has("completeMs"))
            d.completeMs = P::integer(o.get("completeMs"), wo + ".completeMs", 0, 60000);
        if (o.has("anim")) d.anim = p.anim(o.get("anim"), wo + ".anim");
        // Depends on anim, so it has to follow it: a lock of 15 makes play 15, and without a
        // positive lock it is 2. A written "play" overrules both.
        d.play = d.anim.lock > 0 ? d.anim.lock : 2;
        if (o.has("play")) d.play = P::integer(o.get("play"), wo + ".play", 1, 10000);
        if (o.has("at")) d.at = P::integer(o.get("at"), wo + ".at", 1, 10000);
        if (!d.name.empty()) {
            // Done after the defaults are settled, so a default picture the clip does not have is
            // reported as well as a written one.
            for (int pic : {d.anim.lock, d.anim.release, d.anim.last}) pictureOf(pic, wo + ".anim");
            pictureOf(d.play, wo + ".play");
            pictureOf(d.at, wo + ".at");
        }
        if (o.has("sound")) {
            Value s = o.get("sound");
            // "shared NAME": the shell's sound NAME_1, as the step of that name plays.
            if (s.isText() && s.asText().rfind("shared ", 0) == 0 && s.asText().size() > 7)
                d.sound = s.asText();
            else
                d.sound = s.isText() && s.asText().empty() ? "" : p.sound(s, wo + ".sound");
        } else {
            // The default sound does not pass through p.sound, so its name is added to the set
            // here.
            def.soundsNamed.insert(d.sound);
        }
        d.now = p.actions(o.get("now"), wo + ".now");
        d.then = p.actions(o.get("then"), wo + ".then");
        d.params = d.kind->parse(o, p, d, wo);
        // The move empties d, so it has to stay the last step, after the parser has used it.
        def.puzzles.push_back(std::move(d));
    });
}

}  // namespace bv
