// The hint kinds: each row reads its hint at load and puts it in the room's
// pick when its rule fires.
#include "room/hint_actions.h"

#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

// What a hint's reader is given: its words, the whole text (for messages),
// the level reader and the place.
struct HintReader {
    // The three references borrow readHint's arguments, so a reader must not keep this object
    // beyond the call.
    LevelParser& p;
    const std::string& text;
    const std::string& where;
    std::vector<std::string> w;

    int number(size_t k) const {
        // Word 0 is the hint's own name, so arguments start at 1. A missing word or one that is
        // not digits fails here, before stoi sees it.
        if (k >= w.size() || !levelDigits(w[k]))
            levelFail(where, "expected a number in '" + text + "'");
        return std::stoi(w[k]);
    }
};

namespace {

using K = HintAction::Kind;
using H = HintAction;

std::string trim(std::string t) {
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

bool readSpot(HintReader& r, H& h) {
    // The shape is tested before anything that can fail: a mismatch returns false with h untouched
    // and the next row gets its try, while a bad number after a match is an error.
    if (r.w.size() != 4 || r.w[0] != "spot" || r.w[2] != "in") return false;
    h.number = r.number(1);
    h.room = r.p.sceneName(Value(r.w[3]), r.where);
    return true;
}

bool spot(RoomRuntime&, const H& h, HintPick& pick) {
    // showHint switches to this scene before it draws. HID serves twice, as the id charged for and
    // as the overlay's frame.
    pick.backFrame = h.room;
    pick.HID = h.number;
    pick.ComeId = 2;
    return true;
}

bool readItem(HintReader& r, H& h) {
    if (r.w.size() != 2 || r.w[0] != "item") return false;
    h.number = r.p.itemId(Value(r.number(1)), r.where);
    return true;
}

bool item(RoomRuntime&, const H& h, HintPick& pick) {
    pick.invDisNo = h.number;
    // ComeId 1 makes the charge gate use 1600 + N, so item 5 is asked for as 1605, and makes
    // showHint search the slots.
    pick.ComeId = 1;
    return true;
}

bool readGlow(HintReader& r, H& h) {
    const auto& w = r.w;
    if (w.empty() || w[0] != "glow" || !(w.size() == 2 || (w.size() == 3 && w[2] == "free")))
        return false;
    h.number = r.number(1);
    h.free = w.size() == 3;
    return true;
}

bool glow(RoomRuntime&, const H& h, HintPick& pick) {
    // Only ever set here; ShowHintCheckzoom clears it as it draws the free glow, so a later paid
    // glow does not inherit it.
    if (h.free) pick.NavigationGlow = true;
    pick.DummyNo = h.number;
    pick.ComeId = 3;
    return true;
}

bool readPage(HintReader& r, H& h) {
    if (r.w.size() != 2 || r.w[0] != "page") return false;
    h.number = r.number(1);
    return true;
}

bool page(RoomRuntime&, const H& h, HintPick& pick) {
    pick.hintId = h.number;
    pick.ComeId = 4;
    return true;
}

bool readWayBack(HintReader& r, H&) {
    return r.w.size() == 2 && r.w[0] == "way" && r.w[1] == "back";
}

bool wayBack(RoomRuntime& room, const H&, HintPick&) {
    // The glow is drawn at once and false skips the charge gate. The pick keeps the values of the
    // hint before it.
    room.DownVisible();
    return false;
}

bool readNone(HintReader& r, H&) {
    return r.w.size() == 1 && r.w[0] == "none";
}

bool none(RoomRuntime&, const H&, HintPick&) {
    return false;
}

bool readShowFirst(HintReader& r, const std::string& part, H& h) {
    if (part.rfind("show ", 0) != 0) return false;
    // A filled showFirst is the sign of a repeat, since h starts empty for each hint.
    if (!h.showFirst.empty()) levelFail(r.where, "two scenes to show first");
    h.showFirst = r.p.sceneName(Value(trim(part.substr(5))), r.where);
    return true;
}

bool readLeave(HintReader&, const std::string& part, H& h) {
    // Only a mark: runHintRule leaves the inner view before it shows a scene, in whichever order
    // the two parts were written.
    if (part != "leave") return false;
    h.leaveInner = true;
    return true;
}

}  // namespace

const std::vector<HintVerb>& hintVerbs() {
    // Built once and kept, so the row pointers hintVerb gives out stay valid.
    static const std::vector<HintVerb> t{
        {K::Spot, "spot N in ROOM", readSpot, spot},     // hint id N
        {K::Item, "item N", readItem, item},             // 1600 + N
        {K::Glow, "glow N [free]", readGlow, glow},      // 1800 + N; a free glow has none
        {K::Page, "page N", readPage, page},             // 1200 + N
        {K::WayBack, "way back", readWayBack, wayBack},  // free
        {K::None, "none", readNone, none},
    };
    return t;
}

const std::vector<HintLead>& hintLeads() {
    static const std::vector<HintLead> t{
        {"show SCENE; hint", readShowFirst},
        {"leave; hint", readLeave},
    };
    return t;
}

const HintVerb* hintVerb(HintAction::Kind kind) {
    for (const HintVerb& v : hintVerbs())
        if (v.kind == kind) return &v;
    return nullptr;
}

HintAction readHint(LevelParser& p, const std::string& s, const std::string& where) {
    HintAction h;
    // The word list stays empty until the leading parts are consumed, so their readers must work
    // from the part they are passed.
    HintReader r{p, s, where, {}};
    std::string rest = s;
    // The leading parts, each ended by ';'.
    for (;;) {
        size_t semi = rest.find(';');
        std::string head = trim(rest.substr(0, semi));
        bool lead = false;
        for (const HintLead& l : hintLeads())
            if (l.read(r, head, h)) {
                lead = true;
                break;
            }
        // The rest keeps any later ';', so "item 5; leave" splits into "item", "5;" and "leave"
        // and no row takes it.
        if (!lead) break;
        // "leave" alone ends here too. With a closing ';' the rest is empty instead, no row
        // matches, and the hint is refused.
        if (semi == std::string::npos) {
            rest = "none";  // "show SCENE" alone: the scene, no hint
            break;
        }
        rest = rest.substr(semi + 1);
    }
    for (size_t i = 0; i < rest.size();) {
        while (i < rest.size() && rest[i] == ' ') ++i;
        size_t j = i;
        while (j < rest.size() && rest[j] != ' ') ++j;
        if (j > i) r.w.push_back(rest.substr(i, j - i));
        i = j;
    }
    for (const HintVerb& v : hintVerbs())
        if (v.read(r, h)) {
            // The readers leave the kind to this line; runHintRule later finds the player by it.
            h.kind = v.kind;
            return h;
        }
    std::string forms, leads;
    for (const HintVerb& v : hintVerbs()) forms += v.form + ", ";
    for (const HintLead& l : hintLeads())
        leads += (leads.empty() ? "'" : " or '") + l.form.substr(0, l.form.find(';') + 1) + "'";
    levelFail(where, "unknown hint '" + s + "' (" + forms + "after " + leads + ")");
}

}  // namespace bv
