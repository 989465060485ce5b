/*
 * Exercises the loading of a level package, meaning level.json, library.json and the strings
 * entries, into a running room. The refusal tests mostly take the sound test level as JSON trees,
 * spoil one place, pack the result again and look for the message that names that place. The loads
 * share the fixture's context, above all its class space and its sound table. A refused or
 * abandoned load therefore has to take back what it registered there, or a later load of the same
 * level would be turned away as already loaded. Further tests cover loading in pieces, the upgrade
 * of format 1 levels and the lifetime of the context.
 */
#include "room/loader.h"

#include <functional>

#include "runtime/package.h"
#include "runtime/strings.h"
#include "tests/room/support/room_fixture.h"

namespace bv::test {
namespace {

// The helpers return Value by value, yet a change made through the result reaches the tree it came
// from, because lists and objects are shared handles. The edits below depend on this: row(l,
// "drops", 3).set(1, ...) changes l itself.
class Loader : public RoomTest {
protected:
    // The first child list of a symbol of the library.
    static Value children(const Value& lib, const std::string& symbol) {
        // This is a handle on the symbol's own list, so a push() on the result adds an instance to
        // the library.
        return lib.get("symbols").get(symbol).get("children");
    }
    // Counts from 0, as the paths in the error messages do: row(l, "drops", 3) is the row reported
    // as drops[3].
    static Value row(const Value& level, const std::string& section, size_t i) {
        return level.get(section).at(i);
    }
    // Text that does not parse is recorded as a test failure and gives an empty Value, so the test
    // runs on. An ASSERT cannot be used here, since it only works in functions that return void.
    static Value parse(const std::string& json) {
        auto v = parseJson(json);
        EXPECT_TRUE(v.ok()) << json;
        return v.ok() ? v.value() : Value();
    }
};

TEST_F(Loader, TheTestLevelLoadsFromItsFolder) {
    // The result keeps ownership of the level; the cast pointer below only looks at it and stays
    // good as long as r holds it.
    auto r = loadLevelFromDirectory(testLevelDir(), ctx);
    ASSERT_TRUE(r.ok()) << r.error();
    auto* level = dynamic_cast<RoomRuntime*>(r.value().get());
    ASSERT_TRUE(level);
    EXPECT_EQ(level->WalkThrough_url_no, 99);
    EXPECT_TRUE(classes.hasLibrary("testlevel"));
    EXPECT_TRUE(sound.has("creak"));
    EXPECT_EQ(level->def().drops.size(), 4u);
    // The folder's strings reach the game's table.
    EXPECT_EQ(strings().get("testlevel.title", "french"), "Salle d'essai");
    // Unloading must take out both the library and the sounds, or the names would stay occupied
    // for the next load of this level.
    r.value()->unload();
    EXPECT_FALSE(classes.hasLibrary("testlevel"));
    EXPECT_FALSE(sound.has("creak"));
}

// The path leads one folder too deep, to a place with no level.json of its own, and the error has
// to name the missing entry.
TEST_F(Loader, AFolderWithoutTheLevelIsRefused) {
    auto r = loadLevelFromDirectory(testLevelDir() + "/strings", ctx);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("level.json: cannot be read"), std::string::npos) << r.error();
}

// Every way a package can be wrong is refused, naming the place, and leaves
// nothing of it loaded.
TEST_F(Loader, BrokenPackagesAreRefusedWithTheirPlace) {
    using Edit = std::function<void(Value & level, Value & lib)>;
    // One fault for each case. The edit gets both trees because some faults lie in the level, some
    // in the library, and some only show when the two are compared.
    struct Case {
        // Printed when a check fails, as the cases run in one loop and would otherwise be hard to
        // tell apart.
        const char* what;
        Edit edit;
        // Text that must occur somewhere in the error. It starts with the entry and the path to
        // the fault, counted from 0: the level declares five flags, so one pushed onto the end is
        // reported as flags[5]. Adding a flag, item, drop or prop to the test level can shift
        // these numbers.
        const char* message;
    } cases[] = {
        {"format", [](Value& l, Value&) { l.put("format", Value(3)); },
         "level.json: format: format 3 is not supported"},
        {"no format", [](Value& l, Value&) { l.erase("format"); },
         "level.json: format: expected the format number"},
        {"unknown section", [](Value& l, Value&) { l.put("dorps", Value::newList()); },
         "level.json: dorps: unknown section"},
        {"flag twice", [](Value& l, Value&) { l.get("flags").push(Value("open2")); },
         "level.json: flags[5]: open2 declared twice"},
        {"bad flag name", [](Value& l, Value&) { l.get("flags").push(Value("open it")); },
         "level.json: flags[5]: bad flag name open it"},
        {"item twice", [](Value& l, Value&) { l.get("items").push(parse("[2, \"Cog\"]")); },
         "level.json: items[5][0]: item 2 listed twice"},
        {"drop of an unknown item", [](Value& l, Value&) { row(l, "drops", 3).set(1, Value(12)); },
         "level.json: drops[3][1]: unknown item 12"},
        {"drop on a target the scene lacks",
         [](Value& l, Value&) { row(l, "drops", 0).set(2, Value("lamp2")); },
         "level.json: drops[0][2]: no lamp2 in scene main1"},
        {"drop on a target of another scene",
         [](Value& l, Value&) { row(l, "drops", 0).set(2, Value("machine")); },
         "level.json: drops[0][2]: no machine in scene main1"},
        {"drop with an unknown hit flag",
         [](Value& l, Value&) { row(l, "drops", 0).at(3).put("hit", Value("obj_hit9")); },
         "level.json: drops[0][3].hit: unknown flag obj_hit9"},
        {"stack rule on a single item",
         [](Value& l, Value&) { row(l, "drops", 2).at(3).put("count", Value(2)); },
         "level.json: drops[2][3].count: item 2 does not stack"},
        {"follow-up with a bad step",
         [](Value& l, Value&) {
             // The step list is added to a follow-up the row already has. Its steps are read at
             // load time, so a visual name the library lacks is caught before play, at do[0], the
             // first step.
             row(l, "drops", 1).at(3).get("then").put("do", parse("[\"unhide clueTxt\"]"));
         },
         "level.json: drops[1][3].then.do[0]: no visual named clueTxt in the library"},
        {"drop condition",
         [](Value& l, Value&) { row(l, "drops", 0).at(3).put("when", Value("open1 &&")); },
         "level.json: drops[0][3].when: condition ends too early"},
        {"scene of an unknown symbol",
         [](Value& l, Value&) { row(l, "scenes", 2).set(1, Value("TL_Nope")); },
         "level.json: scenes[2][1]: unknown symbol TL_Nope"},
        {"close-up without a way back",
         [](Value& l, Value&) { row(l, "scenes", 4).at(2).erase("back"); },
         "level.json: scenes[4]: a close-up needs its back scene"},
        {"way back to no scene",
         [](Value& l, Value&) { row(l, "scenes", 4).at(2).put("back", Value("main7")); },
         "level.json: scenes[4][2].back: unknown scene main7"},
        {"a label the router cannot read",
         [](Value& l, Value&) { row(l, "scenes", 3).set(0, Value("hall")); },
         "level.json: scenes[3][0]: a scene label is"},
        {"no start scene", [](Value& l, Value&) { row(l, "scenes", 0).set(0, Value("iner7")); },
         "level.json: scenes: a level needs a start scene"},
        {"hide condition",
         [](Value& l, Value&) {
             // The key is a button the scene has and the value is the condition that hides it;
             // here the condition names an undeclared flag.
             row(l, "scenes", 2).at(2).get("hide").put("zoom1", Value("obj_takn1"));
         },
         "level.json: scenes[2][2].hide.zoom1: unknown flag obj_takn1"},
        {"hide a button the scene lacks",
         [](Value& l, Value&) {
             // The reverse of the case above: the condition is acceptable and the button is not
             // found in the scene. Both report the same kind of path, so only the end of the
             // message tells them apart.
             row(l, "scenes", 3).set(2, parse("{\"hide\":{\"zoom1\":\"open1\"}}"));
         },
         "level.json: scenes[3][2].hide.zoom1: no zoom1 in scene main2"},
        {"clue flag",
         [](Value& l, Value&) { row(l, "scenes", 4).at(2).put("sets", parse("[\"Clue9_saw\"]")); },
         "level.json: scenes[4][2].sets[0]: unknown flag Clue9_saw"},
        {"inner view that is a room",
         [](Value& l, Value&) { row(l, "views", 0).set(1, Value("main2")); },
         "level.json: views[0][1]: main2 is not an inner view"},
        {"item picture symbol too short",
         [](Value& l, Value&) { l.get("items").push(parse("[6, \"Cog\"]")); },
         "level.json: settings.items: symbol TL_Items has 6 pictures; items need 7 (the last one "
         "empty)"},
        {"no item picture symbol", [](Value& l, Value&) { l.get("settings").erase("items"); },
         "level.json: settings.items: the item picture symbol is missing"},
        {"music the library lacks",
         [](Value& l, Value&) { l.get("settings").put("music", Value("bgMusic")); },
         "level.json: settings.music: unknown sound bgMusic"},
        {"play starting in an inner view",
         [](Value& l, Value&) { l.get("settings").put("first", Value("iner1")); },
         "level.json: settings.first: play starts in a room or a close-up"},
        {"unknown resume marker",
         [](Value& l, Value&) { l.get("settings").put("resume", Value("savedGame")); },
         "level.json: settings.resume: expected saveCheck or saved"},
        {"missions panel that never ends the level",
         [](Value& l, Value&) { l.get("settings").put("closeMissions", parse("[\"report\"]")); },
         "level.json: settings.closeMissions: closing the panel with every mission done must end "
         "the level"},
        {"unknown setting", [](Value& l, Value&) { l.get("settings").put("tooltip", Value(5)); },
         "level.json: settings.tooltip: unknown field"},
        {"unknown prop kind", [](Value& l, Value&) { row(l, "props", 2).set(1, Value("drawer")); },
         "level.json: props[2][1]: unknown prop kind drawer"},
        {"prop the library lacks",
         [](Value& l, Value&) { row(l, "props", 2).set(0, Value("cupboard")); },
         "level.json: props[2][0]: no visual named cupboard in the library"},
        {"opener without a flag", [](Value& l, Value&) { row(l, "props", 2).at(2).erase("flag"); },
         "level.json: props[2][2].flag: expected a name"},
        {"opener field misspelt",
         [](Value& l, Value&) { row(l, "props", 2).at(2).put("onse", Value(true)); },
         "level.json: props[2][2].onse: unknown field"},
        {"target stage flag",
         [](Value& l, Value&) {
             // Changes the second stage, which the path gives as stages[1].
             row(l, "props", 5).at(2).get("stages").at(1).put("hit", Value("obj_hit8"));
         },
         "level.json: props[5][2].stages[1].hit: unknown flag obj_hit8"},
        {"hint in an unknown scene",
         [](Value& l, Value&) { l.get("hints").put("main7", Value::newList()); },
         "level.json: hints.main7: unknown scene main7"},
        {"hint of an unknown kind",
         [](Value& l, Value&) { l.get("hints").get("main1").at(1).set(1, Value("arrow 1")); },
         "level.json: hints.main1[1][1]: unknown hint 'arrow 1'"},
        {"hint drawn in an unknown room",
         [](Value& l, Value&) {
             // A hint may point into another room by ending in "in" and a scene label, and that
             // label is checked against the level's scenes too.
             l.get("hints").get("main2").at(0).set(1, Value("spot 1 in main5"));
         },
         "level.json: hints.main2[0][1]: unknown scene main5"},
        {"hint condition",
         [](Value& l, Value&) {
             // Item numbers inside a hint's condition are checked against the item list, just as
             // those in drops are.
             l.get("hints").get("main2").at(1).set(0, Value("slot 3 holds 9"));
         },
         "level.json: hints.main2[1][0]: unknown item 9"},
        {"hint path in an unknown scene",
         [](Value& l, Value&) { l.put("hintPaths", parse("[[\"main7\", 1, 9]]")); },
         "level.json: hintPaths[0][0]: unknown scene main7"},
        {"hint path for an unknown item",
         [](Value& l, Value&) { l.put("hintPaths", parse("[[\"main1\", 9, 9]]")); },
         "level.json: hintPaths[0][1]: unknown item 9"},
        {"hint path on a picture the page arrows keep",
         [](Value& l, Value&) { l.put("hintPaths", parse("[[\"main1\", 1, 8]]")); },
         "level.json: hintPaths[0][2]: expected 9 to 10000"},
        {"two hint paths for one item in a scene",
         [](Value& l, Value&) {
             // Each path would pass alone, since pictures 9 and 10 lie in the allowed range of 9
             // to 10000. The first has no condition and so always holds, which means the second
             // could never be chosen; the later row is the one reported.
             l.put("hintPaths", parse("[[\"main1\", 1, 9], [\"main1\", 1, 10]]"));
         },
         "level.json: hintPaths[1]: an earlier path for item 1 in main1 always holds"},
        {"room clip the library lacks",
         [](Value& l, Value&) { l.get("settings").put("clip", Value("TL_Clip")); },
         "level.json: settings.clip: unknown symbol TL_Clip"},
        {"milestone condition",
         [](Value& l, Value&) { l.get("milestones").get("marks").set(2, Value("obj_taken2 ||")); },
         "level.json: milestones.marks[2]: condition ends too early"},
        {"puzzle kind",
         [](Value& l, Value&) {
             // A row holds the scene, the kind and the options, so the fault is at index 1.
             l.put("puzzles", parse("[[\"zoom1\", \"riddle\", {\"flag\": \"open3\"}]]"));
         },
         "level.json: puzzles[0][1]: unknown puzzle kind riddle"},
        {"puzzle next scene",
         [](Value& l, Value&) {
             // The kind dials is accepted here because the test level is format 1 and the upgrade
             // turns it into stepped. That lets the check get as far as the next scene.
             l.put("puzzles",
                   parse("[[\"zoom1\", \"dials\", {\"flag\": \"open3\", \"next\": \"main9\"}]]"));
         },
         "level.json: puzzles[0][2].next: unknown scene main9"},
        {"an object that gives no item",
         [](Value&, Value& b) {
             // The number in an instance's name ties it to the level's objects section. The level
             // has no row for 99, so nothing says which item it would give.
             children(b, "TL_Main2")
                 .push(parse("{\"name\": \"object99\", \"symbol\": \"TL_CoinObj\"}"));
         },
         "library.json: instance object99: object 99 gives no item"},
        {"an object without a number",
         [](Value&, Value& b) {
             // The name has a letter where the number belongs, so there is nothing to look up.
             children(b, "TL_Main2")
                 .push(parse("{\"name\": \"objectA\", \"symbol\": \"TL_CoinObj\"}"));
         },
         "library.json: instance objectA: an object's name is object followed by its number"},
        {"an object whose flag is not declared",
         [](Value& l, Value& b) {
             // Object 60 needs its row in the level first. Without it the load would stop at
             // "gives no item", as it does for object99, and the flag check would not be reached.
             l.get("objects").push(parse("[60, 60, 3]"));
             // The flag's name is built from the object's number, so 60 needs obj_taken60 among
             // the level's flags.
             children(b, "TL_Main2")
                 .push(parse("{\"name\": \"object60\", \"symbol\": \"TL_CoinObj\"}"));
         },
         "library.json: instance object60: flag obj_taken60 is not declared"},
        {"a button to a scene the level lacks",
         [](Value&, Value& b) {
             // A button's instance name doubles as the label of the scene it opens, so zoom7 needs
             // a scene zoom7 in the level.
             children(b, "TL_Main2").push(parse("{\"name\": \"zoom7\", \"symbol\": \"TL_Safe\"}"));
         },
         "library.json: instance zoom7: names a scene the level does not have"},
        {"library naming a missing symbol",
         [](Value&, Value& b) { children(b, "TL_Main1").at(0).put("symbol", Value("TL_Dor")); },
         "library.json: library testlevel: symbols.TL_Main1.children[0].symbol: unknown symbol "
         "TL_Dor"},
        {"sound recipe",
         [](Value&, Value& b) { b.get("sounds").get("but").put("frequency", Value(99999)); },
         "library.json: sounds.but:"},
        {"picture script step",
         [](Value&, Value& b) {
             // The first word of a step selects what it does, and here that word is unknown. The
             // path gives the actions key, 2, and then the step's place in the list, 0.
             b.get("symbols").get("TL_Door").get("actions").put("2", parse("[\"sond creak\"]"));
         },
         "library.json: symbols.TL_Door.actions.2[0]: unknown step 'sond'"},
        {"picture script sound",
         [](Value&, Value& b) {
             // Now the step is known and its argument is wrong: the library has no sound called
             // squeak.
             b.get("symbols").get("TL_Door").get("actions").put("2", parse("[\"sound squeak\"]"));
         },
         "library.json: symbols.TL_Door.actions.2[0]: unknown sound squeak"},
        {"picture script flag",
         [](Value&, Value& b) {
             // Conditions in the library's picture scripts use the level's flags, so the two
             // entries have to be checked together. The path ends in .if, as the condition is at
             // fault and not the steps under do.
             b.get("symbols").get("TL_Door").get("actions").put(
                 "3", parse("[{\"if\": \"open9\", \"do\": [\"lock\"]}]"));
         },
         "library.json: symbols.TL_Door.actions.3[0].if: unknown flag open9"},
    };
    // The cases share one context, so whatever one of them left behind would disturb those after
    // it.
    for (const auto& c : cases) {
        // New trees for each case, since the edits change them in place. This is why two cases can
        // both expect their added flag at flags[5].
        Value level = levelJson(), lib = libraryJson();
        c.edit(level, lib);
        auto r = loadLevel(packageOf(level, lib), ctx);
        // Stops the test at once, because without an error there is no message to compare.
        ASSERT_FALSE(r.ok()) << c.what;
        // A search rather than an exact match, as several expected texts are only the beginning of
        // the message.
        EXPECT_NE(r.error().find(c.message), std::string::npos)
            << c.what << "\n  got: " << r.error();
        // The library and the sound must be gone even when the fault was found late in the load.
        EXPECT_FALSE(classes.hasLibrary("testlevel")) << c.what;
        EXPECT_FALSE(sound.has("creak")) << c.what;
    }
}

// These faults cannot be made by editing a tree: an entry is absent, its text is cut short, or a
// strings entry is wrong in its name or its content.
TEST_F(Loader, PackagesMissingAPartOrNotJsonAreRefused) {
    Value level = levelJson(), lib = libraryJson();
    struct Case {
        // Entries are given as raw text so that broken JSON can be put in a package.
        std::vector<PackageEntry> entries;
        const char* message;
    } cases[] = {
        {{{"library.json", EntryKind::Library, toJson(lib)}}, "the package has no level.json"},
        {{{"level.json", EntryKind::Data, toJson(level)}}, "the package has no library.json"},
        {{{"level.json", EntryKind::Data, "{\"format\": 1,"},
          {"library.json", EntryKind::Library, toJson(lib)}},
         "level.json: "},
        {{{"level.json", EntryKind::Data, toJson(level)},
          {"library.json", EntryKind::Library, "[1, 2"}},
         "library.json: "},
        {{{"level.json", EntryKind::Data, toJson(level)},
          {"library.json", EntryKind::Library, toJson(lib)},
          {"strings/klingon.json", EntryKind::Data, "{}"}},
         "strings/klingon.json: not a language of the game"},
        {{{"level.json", EntryKind::Data, toJson(level)},
          {"library.json", EntryKind::Library, toJson(lib)},
          {"strings/german.json", EntryKind::Data, "{\"testlevel.title\": 7}"}},
         "strings/german.json: testlevel.title: expected a text"},
    };
    for (auto& c : cases) {
        // Building and opening must both succeed with these entries, which shows that the refusal
        // below comes from loadLevel and not from the package format.
        auto bytes = buildPackage(c.entries);
        ASSERT_TRUE(bytes.ok());
        auto pkg = openPackage(bytes.value(), VerifyPolicy::trusted());
        ASSERT_TRUE(pkg.ok());
        auto r = loadLevel(pkg.value(), ctx);
        ASSERT_FALSE(r.ok()) << c.message;
        // For the entries cut short, only the entry's name is required in the error, not the
        // parser's wording.
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
        EXPECT_FALSE(classes.hasLibrary("testlevel"));
    }
}

TEST_F(Loader, ALevelIsNotLoadedTwice) {
    // The fixture's load() puts the level into ctx, the same context the second attempt uses.
    load();
    auto again = loadLevelFromDirectory(testLevelDir(), ctx);
    ASSERT_FALSE(again.ok());
    EXPECT_NE(again.error().find("already loaded"), std::string::npos) << again.error();
    // The first one is untouched.
    EXPECT_TRUE(classes.hasLibrary("testlevel"));
    // Both loads use the same library and sound names. A refused load that cleaned up by name
    // would pull these out from under the running level.
    EXPECT_TRUE(sound.has("creak"));
}

// A load done ahead, a piece at a time, joins the class space and the sounds
// as it goes; finished, it is the level loadRoom gives; left unfinished or
// failing, it leaves nothing behind.
TEST_F(Loader, ALoadDoneAheadInPiecesIsTheLevelAndOneLeftLeavesNothing) {
    // Read once and used for all the loads below, so a LevelLoad must leave the package as it
    // found it.
    auto pkg = readLevelDirectory(testLevelDir());
    ASSERT_TRUE(pkg.ok()) << pkg.error();
    {
        // The block ends the life of this load and of its result before the class space is checked
        // again.
        LevelLoad load(pkg.value(), ctx);
        int pieces = 0;
        while (load.step()) ++pieces;
        // More than two steps shows that the work really is divided and not done in a single call.
        EXPECT_GT(pieces, 2);
        EXPECT_TRUE(classes.hasLibrary("testlevel")) << "its library is made ahead";
        EXPECT_TRUE(sound.has("creak")) << "and its sounds, to be made ahead too";
        // The level is handed over here, once; from then on the caller holds it and has to unload
        // it.
        auto r = load.finish();
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ(r.value()->WalkThrough_url_no, 99);
        EXPECT_EQ(r.value()->def().drops.size(), 4u);
        EXPECT_EQ(strings().get("testlevel.title", "french"), "Salle d'essai");
        EXPECT_FALSE(load.finish().ok()) << "loaded twice";
        r.value()->unload();
    }
    EXPECT_FALSE(classes.hasLibrary("testlevel"));
    // These loads are dropped without finish(), so the clean-up has to come from the LevelLoad
    // going away. With 0 no step is taken at all, 1 and 3 allow a few, and 100 is an upper limit
    // that the loop leaves early once step() answers false.
    for (int steps : {0, 1, 3, 100}) {
        {
            LevelLoad load(pkg.value(), ctx);
            // The count is tested before step() is called, so no more than the wanted number of
            // steps is taken.
            for (int i = 0; i < steps && load.step(); ++i) {
            }
        }
        EXPECT_FALSE(classes.hasLibrary("testlevel")) << steps << " pieces, then left";
        EXPECT_FALSE(sound.has("creak")) << steps << " pieces, then left";
    }
    // A fault met ahead is the fault the load reports, and nothing stays.
    Value level = levelJson();
    row(level, "drops", 3).set(1, Value(12));  // an item the level lacks
    // Builds a package that differs from the good one in level.json alone; the other entries are
    // copied over unchanged.
    PackageEntry e;
    e.name = "level.json";
    e.bytes = toJson(level);
    std::vector<PackageEntry> entries{e};
    for (const auto& x : pkg.value().entries())
        if (x.name != "level.json") entries.push_back(x);
    auto bytes = buildPackage(entries);
    ASSERT_TRUE(bytes.ok());
    auto broken = openPackage(bytes.value(), VerifyPolicy::trusted());
    ASSERT_TRUE(broken.ok());
    // The error of a load done in one go is the measure for the stepped one. It must also leave
    // nothing in ctx, as the next load uses the same context.
    std::string direct = loadRoom(broken.value(), ctx).error();
    EXPECT_NE(direct.find("drops[3][1]: unknown item 12"), std::string::npos) << direct;
    LevelLoad ahead(broken.value(), ctx);
    // step() answers false after a fault as well as at the end, so the loop cannot tell the two
    // apart; finish() does.
    while (ahead.step()) {
    }
    // Checked before finish() and while the load object still exists, so the clean-up may not wait
    // for either of them.
    EXPECT_FALSE(classes.hasLibrary("testlevel"));
    auto r = ahead.finish();
    ASSERT_FALSE(r.ok());
    // The whole text must agree, so a fault reads the same whichever way the level is loaded.
    EXPECT_EQ(r.error(), direct);
}

// A kind is accepted only when the engine plays it; the message lists those it does.
TEST_F(Loader, OnlyKindsTheEnginePlaysAreAccepted) {
    struct Case {
        const char* section;
        const char* row;
        // Ends with the opening bracket after which the list of known kinds follows, so the list
        // itself can grow without changing the test.
        const char* message;
    } cases[] = {
        {"puzzles", R"(["zoom1", "jigsaw", {"flag": "open3"}])",
         "puzzles[0][1]: unknown puzzle kind jigsaw ("},
        {"props", R"([["door", "teleporter", {}]])", "props[0][1]: unknown prop kind teleporter ("},
    };
    for (const auto& c : cases) {
        Value level = levelJson(), lib = libraryJson();
        // The puzzles text is a single row and still needs a list around it, while the props text
        // is already a list of rows.
        Value rows = std::string(c.section) == "puzzles" ? parse(std::string("[") + c.row + "]")
                                                         : parse(c.row);
        // Replaces the whole section, so the faulty row is the first one and is reported at index
        // 0.
        level.put(c.section, rows);
        auto r = loadLevel(packageOf(level, lib), ctx);
        ASSERT_FALSE(r.ok()) << c.section;
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
    }
}

TEST_F(Loader, EverySettingIsReadAndTheOldFormIsUpgraded) {
    Value level = levelJson(), lib = libraryJson();
    // The values checked at the end include what the upgrade from format 1 fills in, so a test
    // level of a newer format would make them meaningless.
    ASSERT_EQ(level.get("format").asInt(), 1);
    // A handle on the level's own settings; the puts below change level without storing s back.
    Value s = level.get("settings");
    s.put("resume", Value("saved"));
    s.put("startSetsSaveCheck", Value(false));
    s.put("startEndsWhenDone", Value(false));
    // The list has to contain a step that ends the level; "report" alone is one of the refused
    // cases above.
    s.put("closeMissions", parse("[\"end\", \"report\"]"));
    s.put("innerCloseRecounts", Value(true));
    s.put("incval", Value(3.99));
    s.put("dropOn", Value("press"));
    // An explicit null is accepted and read as a setting that is off.
    s.put("mission1", Value::null());
    load(level, lib);
    const LevelSettings& got = room->def().settings;
    EXPECT_EQ(got.closeMissions, (std::vector<std::string>{"end", "report"}));
    EXPECT_FALSE(got.mission1);
    // Format 1 kept its three hit zones and its inner-view recount.
    EXPECT_EQ(got.hitZones, (std::vector<std::string>{"hit1", "hit2", "hit3"}));
    // Set through the old name innerCloseRecounts above; the upgrade carries it over.
    EXPECT_TRUE(got.recountOnInnerClose);
    // The fraction must survive: 3.99 may not become 3 or 4 on the way.
    EXPECT_DOUBLE_EQ(got.incval, 3.99);
}

TEST_F(Loader, TheUpgradeTurnsOldPuzzleKindsIntoSteppedOnes) {
    // Calls the upgrade by itself on a level far too small to load, so only the rewriting is
    // tested.
    Value v1 = parse(R"({"format": 1, "settings": {"innerCloseRecounts": false},
                          "puzzles": [["zoom1", "dials", {}], ["zoom2", "tiles", {}], ["zoom3", "sequence", {}]]})");
    auto v2 = upgradeLevelJson(v1);
    ASSERT_TRUE(v2.ok()) << v2.error();
    EXPECT_EQ(v2->get("format").asInt(), kLevelFormat);
    // Two of the old kinds, dials and tiles, become stepped, while sequence keeps its name.
    EXPECT_EQ(v2->get("puzzles").at(0).at(1).asText(), "stepped");
    EXPECT_EQ(v2->get("puzzles").at(1).at(1).asText(), "stepped");
    EXPECT_EQ(v2->get("puzzles").at(2).at(1).asText(), "sequence");
    // A false value says nothing new, so the old field goes and no recount field takes its place.
    EXPECT_FALSE(v2->get("settings").has("innerCloseRecounts"));
    EXPECT_FALSE(v2->get("settings").has("recount"));
    // The old form is left as it was.
    EXPECT_EQ(v1.get("puzzles").at(0).at(1).asText(), "dials");
    // A form 2 level is taken as it is.
    auto same = upgradeLevelJson(v2.value());
    ASSERT_TRUE(same.ok());
    // The same tree comes back, not an equal copy, so upgrading a second time changes nothing.
    EXPECT_TRUE(same->sameRef(v2.value()));
}

TEST_F(Loader, ALevelKeepsNoHoldOnTheContextItWasLoadedWith) {
    {
        // The context is a local that ends with the block, but the five parts it is made of belong
        // to the fixture and live on. The room may keep hold of those parts, not of the context.
        RoomContext temporary{clock, stage, classes, sound, random};
        auto r = loadRoomFromDirectory(testLevelDir(), temporary);
        ASSERT_TRUE(r.ok()) << r.error();
        // The room is moved into the fixture, so it outlives both the result and the context.
        room = std::move(r.value());
    }
    // The visual is put on the stage by hand here, before play starts.
    stage.root()->addChild(room->visual());
    play();
    // Opening the close-up and taking the object make the room use its clock, stage and classes
    // after the context is gone; a reference kept to it would dangle here.
    tap("zoom1");
    takeObject("object1");
    // The object taken must arrive as item 1 in slot 1, which shows that play works through to its
    // result.
    EXPECT_EQ(room->slotItem(1), 1);
}

}  // namespace
}  // namespace bv::test
