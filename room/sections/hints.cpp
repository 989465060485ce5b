// The hint chains of the scenes, the runs of rows they share and the item
// hints' hand paths. A rule's hint is read by the hint table (room/hint_actions.h).
#include "room/hint_actions.h"
#include "room/parse.h"
#include "room/sections/sections.h"

namespace bv {

namespace {

using P = LevelParser;

// Turns rows of a condition and a hint into HintRule lists, kept by run name in def.hintRuns and
// by scene in def.hints, and reads the hand paths into def.hintPaths. A scene's chain may take
// rows from a run, so hintRunsSection has to be called before hintsSection. The rows are copied
// into the chain at the place of the reference, which keeps the written order. A run may not name
// another run, so one lookup is enough. A bad run or scene name is reported through p.fault and
// its entry skipped, so the other entries are still read.
HintRule hintRow(P& p, const Value& r, const std::string& where) {
    if (!r.isList() || r.size() != 2 || !r.at(1).isText())
        levelFail(where, "expected [condition, hint]");
    HintRule rule;
    rule.when = p.cond(r.at(0), levelAt(where, 0));
    rule.action = readHint(p, r.at(1).asText(), levelAt(where, 1));
    return rule;
}

bool runReference(const Value& v) {
    // The search starts and ends at position 0, so this is a prefix test: "run intro 2" is a
    // reference, "runner" is not. The type is tested first because asText needs a text.
    return v.isText() && v.asText().rfind("run ", 0) == 0;
}

// "1, 3-25, 45": rows of a run (from 1), in the order written.
std::vector<size_t> runRows(const std::string& ranges, size_t size, const std::string& where) {
    std::vector<size_t> out;
    // No row numbers means the whole run, also when the run is empty.
    if (ranges.empty()) {
        for (size_t i = 0; i < size; ++i) out.push_back(i);
        return out;
    }
    auto number = [&](std::string t) -> size_t {
        while (!t.empty() && t.front() == ' ') t.erase(t.begin());
        while (!t.empty() && t.back() == ' ') t.pop_back();
        // Six digits at most keep the number far inside the range of stoul, so the size test below
        // is the one that decides.
        if (!levelDigits(t) || t.size() > 6)
            levelFail(where, "expected a row number, found '" + t + "'");
        size_t n = size_t(std::stoul(t));
        if (n < 1 || n > size)
            levelFail(where, "row " + t + " of a run of " + std::to_string(size) + " rows");
        // Rows are written from 1 but returned as indexes from 0.
        return n - 1;
    };
    size_t at = 0;
    // After a trailing comma, at equals the size. The loop still runs then, so the empty last part
    // is handed to number rather than silently dropped.
    while (at <= ranges.size()) {
        size_t comma = ranges.find(',', at);
        std::string part =
            ranges.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        size_t dash = part.find('-');
        if (dash == std::string::npos) {
            out.push_back(number(part));
        } else {
            // For a run of 10 rows, "1, 3-5" splits into "1" and " 3-5" and gives the indexes 0,
            // 2, 3, 4. Both ends are included, equal ends give one row, and a row named twice is
            // taken twice.
            size_t a = number(part.substr(0, dash)), b = number(part.substr(dash + 1));
            if (b < a) levelFail(where, "the range " + part + " runs backwards");
            for (size_t i = a; i <= b; ++i) out.push_back(i);
        }
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}

// A chain row naming a run: "run NAME" (all its rows), "run NAME ROWS", or
// ["run NAME ROW", hint] (that row's condition with a hint of its own).
void runRowsInto(P& p, const LevelDef& def, const Value& r, const std::string& where,
                 std::vector<HintRule>& out) {
    bool own = r.isList();
    // Callers have tested the text with runReference, so its first four characters are "run ".
    std::string text = (own ? r.at(0) : r).asText().substr(4);
    std::string w = own ? levelAt(where, 0) : where;
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    size_t sp = text.find(' ');
    // Only the first space splits: "intro 2, 5" gives the name "intro" and the rows "2, 5".
    // Without a space, sp is npos and substr takes the whole text as the name.
    std::string name = text.substr(0, sp);
    std::string rows = sp == std::string::npos ? "" : text.substr(sp + 1);
    auto it = def.hintRuns.find(name);
    if (it == def.hintRuns.end()) {
        std::string all;
        for (const auto& [n, rr] : def.hintRuns) all += (all.empty() ? "" : ", ") + n;
        levelFail(w, "unknown run " + name + (all.empty() ? " (no hintRuns)" : " (" + all + ")"));
    }
    std::vector<size_t> picked = runRows(rows, it->second.size(), w);
    if (!own) {
        for (size_t i : picked) out.push_back(it->second[i]);
        return;
    }
    if (!r.at(1).isText()) levelFail(where, "expected [\"run NAME ROW\", hint]");
    // The count is taken after the rows are expanded, so a run with a single row may be named
    // without a row number.
    if (picked.size() != 1) levelFail(w, "a run's row with a hint of its own names one row");
    // A copy: the condition stays, the hint is replaced, and the run keeps its own row for other
    // chains.
    HintRule rule = it->second[picked[0]];
    rule.action = readHint(p, r.at(1).asText(), levelAt(where, 1));
    out.push_back(rule);
}

}  // namespace

void hintRunsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "hintRuns";
    if (!v.isMap()) levelFail(w, "expected {name: [[condition, hint], ...]}");
    for (const auto& entry : *v.map()) {
        const std::string& name = entry.first;
        const Value& rows = entry.second;
        std::string wr = w + "." + name;
        try {
            // A space ends the name in a reference, so a run with a space in its name could not be
            // reached.
            if (name.empty() || name.find(' ') != std::string::npos || !levelName(name))
                levelFail(wr, "a run's name is one word");
            P::list(rows, wr);
        } catch (const LevelError& e) {
            p.fault(e.what);
            continue;
        }
        // Creates the entry even for an empty list, so the run counts as known and a reference to
        // it adds no rows.
        auto& out = def.hintRuns[name];
        p.rows(rows.size(), [&](size_t i) {
            Value r = rows.at(i);
            // Catches both forms of reference, the plain text and the list that starts with one;
            // the size is tested before the first element is read.
            if (runReference(r) || (r.isList() && r.size() > 0 && runReference(r.at(0))))
                levelFail(levelAt(wr, i), "a run's rows are its own: it names no other run");
            out.push_back(hintRow(p, r, levelAt(wr, i)));
        });
    }
}

void hintsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "hints";
    if (!v.isMap()) levelFail(w, "expected {scene: [[condition, hint], ...]}");
    for (const auto& entry : *v.map()) {
        const std::string& scene = entry.first;
        const Value& rules = entry.second;
        std::string ws = w + "." + scene;
        try {
            if (!def.scene(scene)) levelFail(ws, "unknown scene " + scene);
            P::list(rules, ws);
        } catch (const LevelError& e) {
            p.fault(e.what);
            continue;
        }
        auto& out = def.hints[scene];
        p.rows(rules.size(), [&](size_t i) {
            Value r = rules.at(i);
            std::string wi = levelAt(ws, i);
            // A list of another length goes to hintRow even if it starts with a reference, and is
            // refused there with the usual message.
            if (runReference(r) || (r.isList() && r.size() == 2 && runReference(r.at(0))))
                runRowsInto(p, def, r, wi, out);
            else
                out.push_back(hintRow(p, r, wi));
        });
    }
}

void hintPathsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "hintPaths";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value r = v.at(i);
        if (!r.isList() || r.size() < 3 || r.size() > 4)
            levelFail(wi, "expected [scene, item, picture] or [scene, item, picture, condition]");
        HintPath h;
        h.scene = p.sceneName(r.at(0), levelAt(wi, 0));
        h.item = p.itemId(r.at(1), levelAt(wi, 1));
        // Pictures 7 and 8 of the overlay are the page arrows and the slot.
        h.picture = P::integer(r.at(2), levelAt(wi, 2), 9, 10000);
        if (r.size() == 4) h.when = p.cond(r.at(3), levelAt(wi, 3));
        // A path without a condition ends the search for its scene and item, so one listed after
        // it could not be reached. Paths with conditions go first and the one without goes last;
        // the same item in another scene is not affected.
        for (const auto& o : def.hintPaths)
            if (o.scene == h.scene && o.item == h.item && !o.when)
                levelFail(wi, "an earlier path for item " + std::to_string(h.item) + " in " +
                                  h.scene + " always holds");
        def.hintPaths.push_back(h);
    });
}

}  // namespace bv
