/*
 * Checks how Settings loads JSON, falls back to defaults and reports trouble without leaking
 * values. Most loading tests start from fullSettings(), a valid object built from the
 * Settings::known() table, change an entry or two and load it through fromJson or a temporary
 * file. Lines collects the log, and its line count is the main verdict: none for good input, one
 * for a bad entry, one for a document that cannot be used at all. expectNoSecret then searches
 * those lines for the markers fullSettings() planted.
 */
#include "runtime/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace bv {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Collects log lines instead of writing them to stderr.
struct Lines {
    std::vector<std::string> lines;
    // The sink captures this rather than a copy of the vector, so a Lines object must stay in
    // place and outlive the Settings using it. Declaring it first is enough, since locals are
    // destroyed in reverse order.
    LogSink sink() {
        return [this](const std::string& l) { lines.push_back(l); };
    }
};

// A complete, valid settings object whose every value is marked secret, so a
// test can tell whether a value leaked into the log.
nlohmann::json fullSettings() {
    // The object is built from known(), so a setting added to that table gets a valid value here
    // without a change to the tests.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& info : Settings::known()) {
        switch (info.kind) {
            case Settings::Kind::Text:
                j[info.name] = "SECRET-" + info.name;
                break;
            case Settings::Kind::List:
                // Three strings in braces become a JSON array of three. The empty first item is a
                // legal entry and must not cause a log line.
                j[info.name] = {"", "SECRET-1-" + info.name, "SECRET-2-" + info.name};
                break;
            case Settings::Kind::Integer:
                // The upper limit is itself a legal value. A number cannot carry the SECRET
                // marker, so expectNoSecret does not recognise this one.
                j[info.name] = info.max;
                break;
            case Settings::Kind::HexKey:
                // A key must be hex digits, which rules out the word SECRET; the run of 64 a's is
                // its marker instead.
                j[info.name] = std::string(64, 'a');
                break;
        }
    }
    return j;
}

// Looks for both markers, the word and the run of a's, so it is useful only on logs from input
// that contains them.
void expectNoSecret(const std::vector<std::string>& lines) {
    for (const auto& l : lines) {
        EXPECT_THAT(l, Not(HasSubstr("SECRET"))) << "a value reached the log";
        EXPECT_THAT(l, Not(HasSubstr(std::string(64, 'a'))));
    }
}

// A Settings built without a file logs nothing here and must answer for each known name with the
// default of its kind.
TEST(Settings, DefaultsPointNowhere) {
    Settings s;
    for (const auto& info : Settings::known()) {
        SCOPED_TRACE(info.name);
        switch (info.kind) {
            case Settings::Kind::Text:
            case Settings::Kind::HexKey:
                // The referral marker is the one text that must not be empty.
                if (info.name == "constanString")
                    EXPECT_THAT(s.text(info.name), SizeIs(4));
                else
                    EXPECT_EQ(s.text(info.name), "");
                break;
            case Settings::Kind::List:
                EXPECT_THAT(s.list(info.name), IsEmpty());
                break;
            case Settings::Kind::Integer:
                EXPECT_EQ(s.integer(info.name), info.defaultInteger);
                break;
        }
    }
}

// Guards the exact spelling of these names, odd ones included: find() gives null for a name it
// does not know, so a renamed entry in the table fails here.
TEST(Settings, KnowsTheGameNamedSettings) {
    for (const char* name : {"server_path",
                             "new_server_path",
                             "databaseURL",
                             "databaseURL_level",
                             "databaseURL_login",
                             "databaseURL_install",
                             "RewardPromoPath",
                             "RewardPromoPath1",
                             "exitPromoPath",
                             "exitPromoPath1",
                             "IRONSRC_APP_KEY",
                             "_databaseUrl",
                             "_appId",
                             "_GameUrl",
                             "Lead_ID",
                             "arrWalkthroughUrl_Russia",
                             "moreArrN",
                             "newpromarr1",
                             "modulePublicKey",
                             "constanString",
                             "key"})
        EXPECT_NE(Settings::find(name), nullptr) << name;
}

// An empty log is a strong check, because a missing setting, a value of the wrong kind and an
// unknown key would each add a line.
TEST(Settings, ShippedFileIsCompleteAndWellTyped) {
    Lines log;
    Settings s(defaultSettingsPath(), log.sink());
    EXPECT_THAT(log.lines, IsEmpty());
}

TEST(Settings, ReadsEveryKindOfValue) {
    nlohmann::json j = fullSettings();
    j["server_path"] = "https://levels.example/files/";
    j["arrWalkthroughUrl_Russia"] = {"", "https://v.example/1", "https://v.example/2"};
    j["key"] = 4660;
    // Digits and capital letters both count as hex, and the text comes back as written, without a
    // change of case.
    j["modulePublicKey"] = std::string(32, '0') + std::string(32, 'F');
    Lines log;
    Settings s = Settings::fromJson(j.dump(), log.sink());
    EXPECT_THAT(log.lines, IsEmpty());
    EXPECT_EQ(s.text("server_path"), "https://levels.example/files/");
    EXPECT_THAT(s.list("arrWalkthroughUrl_Russia"), SizeIs(3));
    // Indexes start at 0 and the empty first entry counts, so index 2 is the last of the three
    // items and index 3 gives an empty string instead of failing.
    EXPECT_EQ(s.item("arrWalkthroughUrl_Russia", 2), "https://v.example/2");
    EXPECT_EQ(s.item("arrWalkthroughUrl_Russia", 3), "");  // past the end
    EXPECT_EQ(s.integer("key"), 4660);
    EXPECT_EQ(s.text("modulePublicKey"), std::string(32, '0') + std::string(32, 'F'));
}

struct BadEntry {
    const char* name;
    nlohmann::json value;  // a discarded value stands for "left out"
    const char* why;
};

class SettingsBadEntry : public ::testing::TestWithParam<BadEntry> {};

// One bad entry costs just that setting: it takes its default, the log names it in quotes without
// its value, and the rest of the file still applies.
TEST_P(SettingsBadEntry, TakesDefaultWithOneLineNamingIt) {
    const BadEntry& c = GetParam();
    nlohmann::json j = fullSettings();
    // A discarded value is not valid JSON once dumped, so the key is erased; storing it would
    // spoil the whole document and test something else.
    if (c.value.is_discarded())
        j.erase(c.name);
    else
        j[c.name] = c.value;
    Lines log;
    Settings s = Settings::fromJson(j.dump(), log.sink());

    // ASSERT rather than EXPECT, because the next statement indexes the first line and must not
    // run on an empty log.
    ASSERT_THAT(log.lines, SizeIs(1)) << c.why;
    EXPECT_THAT(log.lines[0], HasSubstr(std::string("'") + c.name + "'"));
    expectNoSecret(log.lines);

    const Settings::Info* info = Settings::find(c.name);
    ASSERT_NE(info, nullptr);
    switch (info->kind) {
        case Settings::Kind::Text:
        case Settings::Kind::HexKey:
            EXPECT_EQ(s.text(c.name), info->defaultText);
            break;
        case Settings::Kind::List:
            EXPECT_THAT(s.list(c.name), IsEmpty());
            break;
        case Settings::Kind::Integer:
            EXPECT_EQ(s.integer(c.name), info->defaultInteger);
            break;
    }
    // The other settings still come from the file.
    EXPECT_EQ(s.text("Lead_ID"), "SECRET-Lead_ID");
}

// Rows are named by index because test names must be unique and settings repeat: key alone has
// four rows. Its range ends at 65535, so 70000 fails, as do -1 and 5.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsBadEntry,
    ::testing::Values(BadEntry{"IRONSRC_APP_KEY",
                               nlohmann::json(nlohmann::json::value_t::discarded), "missing"},
                      BadEntry{"server_path", 42, "number for text"},
                      BadEntry{"server_path", nullptr, "null for text"},
                      BadEntry{"_databaseUrl", {"SECRET-in-a-list"}, "list for text"},
                      BadEntry{"moreArrN", "SECRET-text-for-list", "text for list"},
                      BadEntry{"newpromarr1", {"SECRET-a", 5}, "list holding a number"},
                      BadEntry{"key", "SECRET-text", "text for a number"},
                      BadEntry{"key", 70000, "above 16 bits"}, BadEntry{"key", -1, "negative"},
                      BadEntry{"key", 5.5, "not whole"},
                      BadEntry{"modulePublicKey", "SECRETdeadbeef", "not 64 hex digits"},
                      BadEntry{"modulePublicKey", std::string(63, 'a') + "g", "a non-hex digit"}),
    [](const auto& row) { return std::to_string(row.index); });

TEST(Settings, UnknownKeyIsOneLineAndTheRestLoads) {
    nlohmann::json j = fullSettings();
    j["server_pathh"] = "SECRET-typo";
    Lines log;
    Settings s = Settings::fromJson(j.dump(), log.sink());
    ASSERT_THAT(log.lines, SizeIs(1));
    // The closing quote matters: without it, a line about server_path could not be told from one
    // about the misspelt name.
    EXPECT_THAT(log.lines[0], HasSubstr("'server_pathh'"));
    expectNoSecret(log.lines);
    EXPECT_EQ(s.text("server_path"), "SECRET-server_path");
}

// The lines must follow the order of known(), since line i is compared with entry i. The count is
// asserted first so that the indexing stays in range.
TEST(Settings, EmptyObjectNamesEachMissingSettingOnce) {
    Lines log;
    Settings::fromJson("{}", log.sink());
    ASSERT_THAT(log.lines, SizeIs(Settings::known().size()));
    for (size_t i = 0; i < log.lines.size(); ++i)
        EXPECT_THAT(log.lines[i], HasSubstr("'" + Settings::known()[i].name + "'"));
}

class SettingsMalformed : public ::testing::TestWithParam<std::string> {};

// A document that is broken or is not an object yields no values, even those that could be read
// before the break, and gives a single line rather than one per setting.
TEST_P(SettingsMalformed, AllDefaultsAndOneLine) {
    Lines log;
    Settings s = Settings::fromJson(GetParam(), log.sink());
    ASSERT_THAT(log.lines, SizeIs(1));
    expectNoSecret(log.lines);
    EXPECT_EQ(s.text("IRONSRC_APP_KEY"), "");
    EXPECT_EQ(s.text("server_path"), "");
}

// The rows mix broken syntax, such as a cut string, a trailing comma and bytes that are not UTF-8,
// with valid JSON that is not an object. Parser messages from nlohmann can quote the text last
// read, so passing one on would put SECRET in the log.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsMalformed,
                         ::testing::Values("", "{", "{\"IRONSRC_APP_KEY\": \"SECRET-cut",
                                           "{\"server_path\": \"SECRET-a\",}", "[\"SECRET\"]",
                                           "\"SECRET\"", "null", "12",
                                           std::string("{\"a\":\"\xff\xfe SECRET\"}")));

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern must be a writable string; afterwards
        // it holds the real directory name.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bv-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failed clean-up there instead of throwing out
        // of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string write(const std::string& text) {
        std::string path = dir_ + "/settings.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a caller opens the path.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string dir_;
};

TEST_F(SettingsFile, ReadsTheFile) {
    nlohmann::json j = fullSettings();
    Lines log;
    Settings s(write(j.dump(2)), log.sink());
    EXPECT_THAT(log.lines, IsEmpty());
    EXPECT_EQ(s.text("Lead_ID"), "SECRET-Lead_ID");
}

TEST_F(SettingsFile, UnreadableGivesDefaultsAndOneLine) {
    // The second path is the directory itself: it exists but has no text to read, and must be
    // treated like an absent file.
    for (std::string path : {dir_ + "/absent.json", dir_}) {
        SCOPED_TRACE(path);
        Lines log;
        Settings s(path, log.sink());
        EXPECT_THAT(log.lines, SizeIs(1));
        EXPECT_EQ(s.text("server_path"), "");
    }
}

TEST_F(SettingsFile, MalformedFileGivesDefaultsAndOneLine) {
    Lines log;
    Settings s(write("{\"server_path\": \"SECRET-x\""), log.sink());
    ASSERT_THAT(log.lines, SizeIs(1));
    expectNoSecret(log.lines);
    EXPECT_EQ(s.text("server_path"), "");
}

TEST_F(SettingsFile, WithoutASinkLinesGoToStderr) {
    std::string path = dir_ + "/absent.json";
    ::testing::internal::CaptureStderr();
    // Capture has to be running before this constructor, because the line about the absent file is
    // written while loading.
    Settings s(path);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("absent.json"));
}

// Four wrong calls involve two names, and two lines result: a repeat stays quiet, even when
// server_path is asked for first as a list and then as an integer.
TEST(Settings, MisuseLogsOnceAndGivesEmpty) {
    Lines log;
    Settings s = Settings::fromJson(fullSettings().dump(), log.sink());
    ASSERT_THAT(log.lines, IsEmpty());
    EXPECT_EQ(s.text("no_such_setting"), "");
    EXPECT_EQ(s.text("no_such_setting"), "");
    EXPECT_THAT(s.list("server_path"), IsEmpty());  // a text, not a list
    EXPECT_EQ(s.integer("server_path"), 0);
    EXPECT_THAT(log.lines, SizeIs(2));
    expectNoSecret(log.lines);
}

// A setter returns false for an unknown name, another kind or a value out of range, and leaves the
// stored value alone: after 65536 is refused, key still reads 65535.
TEST(Settings, SettersCheckNameKindAndValue) {
    Settings s;
    EXPECT_TRUE(s.setText("server_path", "http://127.0.0.1:1/"));
    EXPECT_EQ(s.text("server_path"), "http://127.0.0.1:1/");
    EXPECT_TRUE(s.setList("moreArrN", {"", "a"}));
    EXPECT_EQ(s.item("moreArrN", 1), "a");
    EXPECT_TRUE(s.setInteger("key", 65535));

    EXPECT_FALSE(s.setText("no_such_setting", "x"));
    EXPECT_FALSE(s.setText("moreArrN", "x"));
    EXPECT_FALSE(s.setList("server_path", {}));
    EXPECT_FALSE(s.setInteger("key", 65536));
    EXPECT_FALSE(s.setText("modulePublicKey", "abc"));
    EXPECT_EQ(s.integer("key"), 65535);
    EXPECT_EQ(s.text("modulePublicKey"), "");
}

}  // namespace
}  // namespace bv
