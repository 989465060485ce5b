// room/FORMAT.md lists what the engine's tables accept: every setting with
// its default, every step and hint form, every prop and puzzle kind. The
// lists and the tables must say the same.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "room/hint_actions.h"
#include "room/kinds.h"
#include "room/loader.h"
#include "room/sections/sections.h"
#include "room/steps.h"
#include "tests/room/support/room_fixture.h"

namespace bv::test {
namespace {

using Row = std::vector<std::string>;

std::string formatDoc() {
    std::ifstream in(BRISVANE_SOURCE_DIR "/room/FORMAT.md");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    for (std::string l; std::getline(ss, l);) out.push_back(l);
    return out;
}

std::string trim(std::string t) {
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// The cells of a table row; "\|" stays inside its cell.
Row cells(const std::string& line) {
    Row out;
    std::string cell;
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '|' && line[i - 1] != '\\') {
            out.push_back(trim(cell));
            cell.clear();
        } else {
            cell += line[i];
        }
    }
    return out;
}

// The rows of the first table under `heading` whose header row begins with
// `header` (before the next heading of that level or higher).
std::vector<Row> table(const std::string& heading, const std::string& header) {
    std::vector<std::string> doc = lines(formatDoc());
    size_t level = heading.find(' ');
    size_t i = 0;
    while (i < doc.size() && doc[i] != heading) ++i;
    EXPECT_LT(i, doc.size()) << "no heading " << heading;
    std::vector<Row> rows;
    for (++i; i < doc.size(); ++i) {
        const std::string& l = doc[i];
        size_t hashes = l.find_first_not_of('#');
        if (hashes > 0 && hashes <= level && hashes != std::string::npos && l[hashes] == ' ') break;
        if (l.rfind(header, 0) != 0) continue;
        for (i += 2; i < doc.size() && doc[i].rfind("|", 0) == 0; ++i)
            rows.push_back(cells(doc[i]));
        break;
    }
    EXPECT_FALSE(rows.empty()) << "no table " << header << " under " << heading;
    return rows;
}

// Every `code` span of a cell.
std::vector<std::string> spans(const std::string& cell) {
    std::vector<std::string> out;
    for (size_t a = cell.find('`'); a != std::string::npos; a = cell.find('`', a)) {
        size_t b = cell.find('`', a + 1);
        if (b == std::string::npos) break;
        out.push_back(cell.substr(a + 1, b - a - 1));
        a = b + 1;
    }
    return out;
}

std::string unquoted(std::string cell) {
    std::string out;
    for (char c : cell)
        if (c != '`') out += c;
    return out;
}

std::set<std::string> firstColumnForms(const std::vector<Row>& rows) {
    std::set<std::string> out;
    for (const Row& r : rows)
        for (const auto& f : spans(r.at(0))) out.insert(f);
    return out;
}

TEST(Format, TheSettingsTableListsEverySettingWithItsDefault) {
    std::map<std::string, std::string> doc, engine;
    for (const Row& r : table("## settings", "| field | default |"))
        doc[unquoted(r.at(0))] = unquoted(r.at(1));
    for (const Setting& s : levelSettings()) engine[s.name] = s.shown;
    EXPECT_EQ(doc, engine);
}

TEST(Format, TheStepsTableListsEveryFormOfEveryVerb) {
    std::set<std::string> engine;
    for (const StepVerb& v : stepVerbs()) engine.insert(v.forms.begin(), v.forms.end());
    EXPECT_EQ(firstColumnForms(table("## steps", "| step | does |")), engine);
}

TEST(Format, TheHintsTableListsEveryHintAndLeadingPart) {
    std::set<std::string> engine;
    for (const HintVerb& v : hintVerbs()) engine.insert(v.form);
    for (const HintLead& l : hintLeads()) engine.insert(l.form);
    EXPECT_EQ(firstColumnForms(table("## hints", "| hint | meaning |")), engine);
}

TEST(Format, EveryKindIsDescribed) {
    std::set<std::string> props = firstColumnForms(table("## props", "| kind | options |"));
    std::vector<std::string> names = propKindNames();
    EXPECT_EQ(props, std::set<std::string>(names.begin(), names.end()));
    std::set<std::string> puzzles;
    for (const auto& l : lines(formatDoc()))
        if (l.rfind("#### ", 0) == 0) puzzles.insert(l.substr(5, l.find(' ', 5) - 5));
    names = puzzleKindNames();
    EXPECT_EQ(puzzles, std::set<std::string>(names.begin(), names.end()));
}

class Settings : public RoomTest {};

// A level that names only its item pictures plays on the defaults the table gives.
TEST_F(Settings, LeftOutTheyTakeTheirDefaults) {
    Value level = levelJson(), lib = libraryJson();
    Value only = Value::newMap();
    only.put("items", level.get("settings").get("items"));
    level.put("settings", only);
    // Format 2, so no upgrade puts settings in.
    level.put("format", Value(kLevelFormat));
    load(level, lib);
    const LevelSettings& s = room->def().settings;
    EXPECT_EQ(s.first, "main1");
    EXPECT_EQ(s.resume, "saveCheck");
    EXPECT_TRUE(s.startSetsSaveCheck && s.startEndsWhenDone && s.reopenMissions);
    EXPECT_EQ(s.closeMissions, (std::vector<std::string>{"saveCheck", "report", "end"}));
    EXPECT_EQ(s.missionCount, 2);
    EXPECT_FALSE(s.mission1);
    EXPECT_FALSE(s.mission1AtStart);
    EXPECT_EQ(s.tooltipBound, room->def().maxItem());
    EXPECT_FALSE(s.recountOnLanding || s.recountOnDrop || s.recountOnInnerClose);
    EXPECT_TRUE(s.leaveClearsGlows && s.innerGlowRestores);
    EXPECT_EQ(s.hitZones, (std::vector<std::string>{"hit1", "hit2"}));
    EXPECT_DOUBLE_EQ(s.incval, 1.78);
    EXPECT_EQ(s.music, "bgSound");
    EXPECT_EQ(s.missions, "");
    EXPECT_EQ(s.clip, "");
    EXPECT_FALSE(s.dropOnPress || s.removelKeepsTaps || s.innerSlotStaysBlank);
}

// A refused setting leaves the others their defaults, so the sections read
// after the settings find what they would: one fault, not a train of them.
TEST_F(Settings, AFaultInOneLeavesTheOthersTheirDefaults) {
    Value level = levelJson(), lib = libraryJson();
    level.get("settings").put("first", Value("iner1"));
    level.get("settings").put("missionCount", Value(3));
    level.get("scenes").at(3).set(2, parseJson(R"({"do": ["mission 2"]})").value());
    auto r = loadLevel(packageOf(level, lib), ctx);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "level.json: settings.first: play starts in a room or a close-up");
}

}  // namespace
}  // namespace bv::test
