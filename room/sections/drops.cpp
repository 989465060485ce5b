// The drop rules, in test order.
#include "room/parse.h"
#include "room/sections/sections.h"

namespace bv {

namespace {

using P = LevelParser;

}  // namespace

// Builds one DropRule from each row and appends it to def.drops in written order, so the order of
// the rows is the order of the rules. Scene, items and target are resolved first, because the
// picture checks of the options are made against that scene and target. The options are then read
// in a fixed order in which a later key can overrule an earlier one. The rule is stored as the
// last step, so a row that fails a check adds nothing.
void dropsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "drops";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() < 3 || row.size() > 4)
            levelFail(wi, "expected [scene, item, target, {...}]");
        DropRule r;
        r.where = wi;
        r.scene = p.sceneName(row.at(0), levelAt(wi, 0));
        Value items = row.at(1);
        // A single item and a list both end up in r.items, so the steps below handle only a list.
        // An empty list is refused, which leaves at least one item in a rule.
        if (items.isList()) {
            if (items.size() == 0) levelFail(levelAt(wi, 1), "expected an item or a list of items");
            for (size_t k = 0; k < items.size(); ++k)
                r.items.push_back(p.itemId(items.at(k), levelAt(levelAt(wi, 1), k)));
        } else {
            r.items.push_back(p.itemId(items, levelAt(wi, 1)));
        }
        r.target = P::text(row.at(2), levelAt(wi, 2));
        p.instanceIn(r.scene, r.target, levelAt(wi, 2));
        Value o = row.at(3);
        std::string wo = levelAt(wi, 3);
        if (!o.isMap()) levelFail(wo, "expected {\"hit\": flag, ...}");
        P::onlyKeys(o, wo,
                    {"hit", "wait", "when", "count", "use", "play", "child", "goto", "sets", "do",
                     "contact", "then"});
        r.hit = p.flag(o.get("hit"), wo + ".hit");
        if (o.has("wait")) {
            r.wait = P::integer(o.get("wait"), wo + ".wait", 0, 10000);
            // The wait is also a picture number of the target, so the range check alone is not
            // enough.
            p.picture(r.wait, r.scene, r.target, wo + ".wait");
        }
        if (o.has("when")) r.when = p.cond(o.get("when"), wo + ".when");
        if (o.has("count")) {
            r.count = P::integer(o.get("count"), wo + ".count", 1, 9999);
            // A count makes All the default, and "use" is read afterwards so that it can overrule
            // it: {"count": 3, "use": "none"} ends as None.
            r.use = DropRule::Use::All;
            for (int item : r.items)
                if (!def.item(item)->stack)
                    levelFail(wo + ".count", "item " + std::to_string(item) + " does not stack");
        }
        if (o.has("use")) {
            std::string u = P::text(o.get("use"), wo + ".use");
            if (u != "one" && u != "all" && u != "none")
                levelFail(wo + ".use", "expected one, all or none");
            r.use = u == "all"    ? DropRule::Use::All
                    : u == "none" ? DropRule::Use::None
                                  : DropRule::Use::One;
        }
        // There are three cases: null gives 0, a number from 1 to 10000 is taken, and a missing
        // key keeps the default of DropRule.
        Value play = o.get("play");
        if (play.isNull())
            r.play = 0;  // the target does not move
        else if (play.isPresent())
            r.play = P::integer(play, wo + ".play", 1, 10000);
        if (o.has("child")) {
            r.playChild = p.instance(o.get("child"), wo + ".child");
            // With a child the picture belongs to the child, not to the target, and is checked
            // without a scene name.
            if (r.play) p.picture(r.play, "", r.playChild, wo + ".play");
        } else if (r.play) {
            p.picture(r.play, r.scene, r.target, wo + ".play");
        }
        if (o.has("goto")) {
            r.gotoPicture = P::integer(o.get("goto"), wo + ".goto", 1, 10000);
            p.picture(r.gotoPicture, r.scene, r.target, wo + ".goto");
            // A goto replaces the play, which has already been checked by now: {"play": 5, "goto":
            // 12} leaves gotoPicture 12 and play 0.
            r.play = 0;
        }
        if (o.has("sets")) {
            Value s = P::list(o.get("sets"), wo + ".sets");
            for (size_t k = 0; k < s.size(); ++k)
                r.sets.push_back(p.flag(s.at(k), levelAt(wo + ".sets", k)));
        }
        r.steps = p.actions(o.get("do"), wo + ".do");
        if (o.has("contact")) r.contact = P::boolean(o.get("contact"), wo + ".contact");
        if (o.has("then")) {
            Value t = o.get("then");
            std::string wt = wo + ".then";
            if (!t.isMap())
                levelFail(wt, "expected {\"when\": flags, \"after\": ms, \"do\": [...]}");
            P::onlyKeys(t, wt, {"when", "after", "do"});
            r.thenWhen = p.cond(t.get("when"), wt + ".when");
            if (t.has("after")) r.thenAfter = P::integer(t.get("after"), wt + ".after", 0, 60000);
            r.thenDo = p.actions(t.get("do"), wt + ".do");
            if (r.thenDo.empty()) levelFail(wt + ".do", "a follow-up needs steps");
        }
        def.drops.push_back(std::move(r));
    });
}

}  // namespace bv
