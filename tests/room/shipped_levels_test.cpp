// Every shipped level (each levels/levelNN folder) on the room engine, with
// the real common UI module: the loader keeps every row of the level's
// tables, and every scene shows and is drawn as the player sees it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "render/render.h"
#include "tests/room/support/shipped_level.h"

namespace bv::test {
namespace {

class ShippedLevels : public ShippedLevelTest, public ::testing::WithParamInterface<int> {
protected:
    ShippedLevels() : ShippedLevelTest(GetParam()) {}

    // The rules a chain of level.json writes out: a row, a run's rows
    // ("run NAME"), or the rows of a run it names ("run NAME 1, 3-25").
    size_t rulesOf(const Value& chain) {
        size_t n = 0;
        for (const auto& row : *chain.list()) {
            if (row.isList()) {
                ++n;
                continue;
            }
            std::istringstream in(row.asText());
            std::string run, name, part;
            in >> run >> name;
            EXPECT_EQ(run, "run") << row.asText();
            bool listed = false;
            while (std::getline(in, part, ',')) {
                listed = true;
                size_t dash = part.find('-');
                n += dash == std::string::npos ? 1
                                               : size_t(std::stoi(part.substr(dash + 1)) -
                                                        std::stoi(part.substr(0, dash)) + 1);
            }
            if (!listed) n += levelJson().get("hintRuns").get(name).size();
        }
        return n;
    }
};

// Each table as level.json writes it, row for row: a row the loader merged
// or dropped (two items under one number, a chain cut short) would leave a
// player without what the level was written with.
TEST_P(ShippedLevels, TheLoaderKeepsEveryRow) {
    loadLevel();
    const LevelDef& d = room->def();
    const Value& level = levelJson();
    EXPECT_EQ(d.scenes.size(), level.get("scenes").size());
    EXPECT_EQ(d.items.size(), level.get("items").size());
    EXPECT_EQ(d.objects.size(), level.get("objects").size());
    EXPECT_EQ(d.views.size(), level.get("views").size());
    EXPECT_EQ(d.props.size(), level.get("props").size());
    EXPECT_EQ(d.drops.size(), level.get("drops").size());
    EXPECT_EQ(d.puzzles.size(), level.get("puzzles").size());
    EXPECT_EQ(d.hintPaths.size(), level.get("hintPaths").size());
    EXPECT_EQ(d.milestones.size(), level.get("milestones").get("marks").size());
    EXPECT_EQ(d.hints.size(), level.get("hints").size());
    for (const auto& [scene, chain] : *level.get("hints").map()) {
        ASSERT_TRUE(d.hints.count(scene)) << scene;
        EXPECT_EQ(d.hints.at(scene).size(), rulesOf(chain)) << scene;
    }
    // A language's table names every item, from item 1.
    EXPECT_EQ(d.itemNames.size(), level.get("itemNames").size());
    for (const auto& [language, names] : d.itemNames)
        EXPECT_EQ(names.size(), d.items.size()) << language;
}

// Every room, close-up and inner view drawn as the player sees it, resumed
// at the first room and again with every prop opened and every lock solved
// (nothing taken: what each one frees), then the missions panel, the start
// menu and the level-complete screen over the end; into BV_SHOTS_DIR when
// set (to look at them), else a temporary directory.
TEST_P(ShippedLevels, DrawsEveryScene) {
    namespace fs = std::filesystem;
    const char* keep = std::getenv("BV_SHOTS_DIR");
    fs::path dir = keep ? fs::path(keep) / levelId(number)
                        : fs::temp_directory_path() /
                              ("bv-" + levelId(number) + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Renderer r;
    Flags opened;
    for (const char* pass : {"", "-open"}) {
        SCOPED_TRACE(*pass ? "every prop opened" : "at rest");
        again();
        resumeAt(firstRoom(), opened);
        for (const auto& s : room->def().scenes) {
            if (s.kind != SceneKind::Room && s.kind != SceneKind::CloseUp &&
                s.kind != SceneKind::Inner)
                continue;
            room->showScene(s.label);
            advance(40);
            fs::path png = dir / (s.label + pass + ".png");
            EXPECT_TRUE(r.writePng(*stage.root(), png.string())) << s.label;
            EXPECT_GT(fs::file_size(png), 5000u) << s.label;
        }
        for (const auto& f : room->def().flags)
            if (f.rfind("obj_taken", 0) != 0 && f.rfind("task", 0) != 0 && f != "saveCheck")
                opened.push_back(f);
    }
    room->FinishAll();
    EXPECT_TRUE(r.writePng(*stage.root(), (dir / "missions.png").string()));
    room->taskclose_Fun();
    room->showScene("start");
    EXPECT_TRUE(r.writePng(*stage.root(), (dir / "start.png").string()));
    room->showScene("end");
    advance(40);
    ASSERT_TRUE(room->gameMc().mcGameCong());
    EXPECT_TRUE(r.writePng(*stage.root(), (dir / "end.png").string()));
    if (!keep) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevels, ::testing::ValuesIn(shippedLevels()),
                         levelTestName);

}  // namespace
}  // namespace bv::test
