// The items, their names in the languages, the objects that give them and
// the inner views they open.
#include "room/parse.h"
#include "room/sections/sections.h"
#include "runtime/strings.h"

namespace bv {

namespace {

using P = LevelParser;

}  // namespace

// Fills def.items and then reads the sections that refer to items: names by language, object
// ranges and inner views. Items have to be read first, since the name lists are measured against
// def.maxItem(); the views also need the scenes, whose kind they test. Only the items are
// required, and the other sections return at once when they are undefined. Each record is checked
// against those already stored before it is added.
void itemsSection(P& p, LevelDef& def, const Value& v) {
    const std::string w = "items";
    P::list(v, w);
    if (v.size() == 0) levelFail(w, "a level needs at least one item");
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() < 2 || row.size() > 3)
            levelFail(wi, "expected [id, \"name\"] or [id, \"name\", \"stack\"]");
        ItemDef item;
        item.id = P::integer(row.at(0), levelAt(wi, 0), 1, 999);
        if (!row.at(1).isText()) levelFail(levelAt(wi, 1), "expected the English name");
        item.name = row.at(1).asText();
        if (row.size() == 3) {
            // The one word accepted here sets the mark that a drop rule's "count" demands of its
            // items.
            if (!row.at(2).isText() || row.at(2).asText() != "stack")
                levelFail(levelAt(wi, 2), "expected \"stack\"");
            item.stack = true;
        }
        if (def.items.count(item.id))
            levelFail(levelAt(wi, 0), "item " + std::to_string(item.id) + " listed twice");
        def.items[item.id] = item;
    });
}

void itemNamesSection(P&, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "itemNames";
    if (!v.isMap()) levelFail(w, "expected {language: [names from item 1]}");
    for (const auto& [lang, names] : *v.map()) {
        std::string wl = w + "." + lang;
        if (!isLanguageId(lang)) levelFail(wl, "unknown language");
        P::list(names, wl);
        // A shorter list is fine, a longer one is not: if maxItem() is 12, 12 names pass and 13
        // fail.
        if (int(names.size()) > def.maxItem()) levelFail(wl, "more names than items");
        std::vector<std::string> out;
        for (size_t i = 0; i < names.size(); ++i) {
            if (!names.at(i).isText()) levelFail(levelAt(wl, i), "expected a name");
            out.push_back(names.at(i).asText());
        }
        // Stored only after the whole list has passed, so a bad name leaves no partial list for
        // the language.
        def.itemNames[lang] = out;
    }
}

void objectsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "objects";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() != 3) levelFail(wi, "expected [from, to, item]");
        ObjectRange r;
        r.from = P::integer(row.at(0), levelAt(wi, 0), 1, 99999);
        // The lower bound is r.from, so a range never runs backwards; equal ends make a range of
        // one object.
        r.to = P::integer(row.at(1), levelAt(wi, 1), r.from, 99999);
        r.item = p.itemId(row.at(2), levelAt(wi, 2));
        for (const auto& o : def.objects)
            if (r.from <= o.to && o.from <= r.to) levelFail(wi, "overlaps an earlier range");
        def.objects.push_back(r);
    });
}

void viewsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "views";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() < 2 || row.size() > 3)
            levelFail(wi, "expected [item, view, spent flag]");
        ViewDef d;
        d.item = p.itemId(row.at(0), levelAt(wi, 0));
        d.view = p.sceneName(row.at(1), levelAt(wi, 1));
        // The scene is used without a null test, which relies on p.sceneName having accepted the
        // name.
        if (def.scene(d.view)->kind != SceneKind::Inner)
            levelFail(levelAt(wi, 1), d.view + " is not an inner view");
        if (row.size() == 3) d.spent = p.flag(row.at(2), levelAt(wi, 2));
        // One view per item. The lookup has to come before the push, or the row would find itself.
        if (def.viewOf(d.item))
            levelFail(levelAt(wi, 0), "item " + std::to_string(d.item) + " listed twice");
        def.views.push_back(d);
    });
}

}  // namespace bv
