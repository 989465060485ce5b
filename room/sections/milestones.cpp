// The milestones: the marks progress is counted by.
#include <algorithm>

#include "room/parse.h"
#include "room/sections/sections.h"

namespace bv {

namespace {

using P = LevelParser;

}  // namespace

// Reads the percent and the marks, giving each mark a slot from 1 to 100, and sets the bound from
// the highest slot used. The bound comes last because it depends on all the rows.
void milestonesSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "milestones";
    if (!v.isMap()) levelFail(w, "expected {\"bound\": N, \"percent\": P, \"marks\": [...]}");
    P::onlyKeys(v, w, {"bound", "percent", "marks"});
    def.milestonePercent = P::real(v.get("percent"), w + ".percent");
    if (def.milestonePercent <= 0) levelFail(w + ".percent", "expected a positive percent");
    Value marks = P::list(v.get("marks"), w + ".marks");
    int next = 1, highest = 0;
    p.rows(marks.size(), [&](size_t i) {
        std::string wi = levelAt(w + ".marks", i);
        Milestone m;
        Value r = marks.at(i);
        if (r.isList()) {
            if (r.size() != 2) levelFail(wi, "expected [slot, condition] or a condition");
            m.slot = P::integer(r.at(0), levelAt(wi, 0), 1, 100);
            m.when = p.cond(r.at(1), levelAt(wi, 1));
        } else {
            // A bare condition takes the slot after the previous row's: the marks A, [5, B], C get
            // the slots 1, 5 and 6.
            m.slot = next;
            m.when = p.cond(r, wi);
        }
        // Needed for counted slots: a bare condition after slot 100 would get 101.
        if (m.slot > 100) levelFail(wi, "milestone slots are 1 to 100");
        next = m.slot + 1;
        highest = std::max(highest, m.slot);
        def.milestones.push_back(m);
    });
    // Without marks this is 0. A written bound may raise it up to 100 but not go below the highest
    // slot.
    def.milestoneBound = highest;
    if (v.has("bound")) def.milestoneBound = P::integer(v.get("bound"), w + ".bound", highest, 100);
}

}  // namespace bv
