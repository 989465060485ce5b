// The desktop's game services: a sign-in remembered per installation and
// player, saved games with revisions in a directory several installations
// share, conflicts, the leaderboard and its screen.
#include "platform/local_game_services.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>

#include "runtime/clock.h"
#include "runtime/stage.h"
#include "runtime/visual.h"
#include "tests/platform/support/temp_dir.h"

namespace bv {
namespace {

using test::TempDir;

// Services are local to the test bodies, so they end before the clock, the directory and the
// counters that their handlers refer to. Several of them in one process stand for several
// machines: each has its own install folder, while all are given the same shared folder and the
// same clock, so one turn of the clock serves them all.
class LocalGames : public ::testing::Test {
protected:
    Clock clock;
    TempDir dir;
    std::string install(const std::string& name) const { return dir.file("install-" + name); }
    std::string shared() const { return dir.file("shared"); }

    // Plays one start of the program. The counters belong to the fixture and not to the service,
    // so a test that makes several services sees their events added together.
    std::unique_ptr<LocalGameServices> make(const std::string& installation,
                                            const std::string& player, Stage* stage = nullptr) {
        auto g = std::make_unique<LocalGameServices>(clock, install(installation), shared(), player,
                                                     stage);
        GameServicesEvents e;
        e.signInSucceeded = [this] { ++signedIn; };
        e.signInFailed = [this](const std::string&) { ++failed; };
        e.signOutSucceeded = [this] { ++signedOut; };
        e.initialised = [this] { ++initialised; };
        // The handlers go in before initialise, so that its event is counted; a test can expect
        // initialised to be 1 as soon as the first service is returned.
        g->setEvents(e);
        g->initialise(true);
        // Moves no time, but delivers what is already due; answers and events come through the
        // clock and not from inside the call that asked for them.
        clock.advance(0);
        return g;
    }
    // A fatal assertion leaves only this helper, not the test that called it. A caller that must
    // stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
    void signIn(LocalGameServices& g) {
        g.signIn();
        clock.advance(0);
        ASSERT_TRUE(g.signedIn());
    }
    // Turns an answer by callback into a return value: the callback fills got during one turn of
    // the clock, and silence becomes the failure "no answer". The callback refers to a local
    // variable, so this pattern, used by the next helpers too, suits only work that is answered
    // within that turn.
    Result<SavedGame> create(LocalGameServices& g, const std::string& name = "brisvane") {
        std::optional<Result<SavedGame>> got;
        g.createSavedGame(name, [&](Result<SavedGame> r) { got = r; });
        clock.advance(0);
        return got.value_or(Result<SavedGame>::fail("no answer"));
    }
    Result<std::vector<SavedGame>> list(LocalGameServices& g) {
        std::optional<Result<std::vector<SavedGame>>> got;
        g.listSavedGames(true, [&](Result<std::vector<SavedGame>> r) { got = r; });
        clock.advance(0);
        return got.value_or(Result<std::vector<SavedGame>>::fail("no answer"));
    }
    // Folds three outcomes into one result: a refusal by the call itself, an error given to the
    // callback, and a list of games. Only a list of exactly one game counts as success.
    Result<SavedGame> open(LocalGameServices& g, const SavedGame& handle) {
        std::optional<Result<std::vector<SavedGame>>> got;
        Status started =
            g.openSavedGame(handle, [&](Result<std::vector<SavedGame>> r) { got = r; });
        // Refused on the spot: the reason is in the returned status, so there is no callback to
        // wait for.
        if (!started) return Result<SavedGame>::fail(started.error());
        clock.advance(0);
        if (!got) return Result<SavedGame>::fail("no answer");
        if (!*got) return Result<SavedGame>::fail(got->error());
        if (got->value().size() != 1) return Result<SavedGame>::fail("no game");
        return got->value()[0];
    }
    // The handle is taken by value, so the caller's copy keeps its old data and can be saved again
    // later. Its revision is passed on unchanged, and that is what decides between Saved and
    // Conflict. An answer that never comes reads as Failed.
    SaveOutcome save(LocalGameServices& g, SavedGame handle, const std::string& data) {
        handle.data = data;
        handle.description = "a save";
        std::optional<SaveOutcome> got;
        g.saveSavedGame(handle, [&](SaveOutcome o, const std::string&) { got = o; });
        clock.advance(0);
        return got.value_or(SaveOutcome::Failed);
    }
    int signedIn = 0, failed = 0, signedOut = 0, initialised = 0;
};

TEST_F(LocalGames, ASignInIsRememberedForItsInstallationAndItsPlayer) {
    auto g = make("a", "Ada");
    EXPECT_EQ(initialised, 1);
    EXPECT_FALSE(g->signedIn());
    g->signIn();
    EXPECT_EQ(signedIn, 0) << "the answer comes later";
    clock.advance(0);
    EXPECT_EQ(signedIn, 1);
    EXPECT_TRUE(g->signedIn());
    // The object goes away here, so the sign-in found by the next start must have been kept
    // outside it.
    g.reset();

    EXPECT_TRUE(make("a", "Ada")->signedIn()) << "the next start remembers it";
    EXPECT_FALSE(make("b", "Ada")->signedIn()) << "another installation has its own";
    EXPECT_FALSE(make("a", "Grace")->signedIn()) << "another name is another player";

    auto again = make("a", "Ada");
    // Disconnecting counts at once for signedIn(), while its event waits for the clock. It also
    // forgets the remembered sign-in, which the last start in this test shows.
    EXPECT_TRUE(again->disconnect());
    EXPECT_FALSE(again->signedIn());
    clock.advance(0);
    EXPECT_EQ(signedOut, 1);
    EXPECT_FALSE(again->disconnect()) << "nothing left to disconnect";
    EXPECT_FALSE(make("a", "Ada")->signedIn());
}

// The names are an empty one, one of 41 bytes, one with a control character and one that is not
// valid UTF-8. Each is refused at sign-in, not when the service is made.
TEST_F(LocalGames, ANameThatCannotBeAPlayerFailsTheSignIn) {
    for (const std::string& name : {std::string(""), std::string(41, 'x'), std::string("tab\there"),
                                    std::string("bad \xff utf8")}) {
        SCOPED_TRACE(name);
        // Every round adds to the same counter, so it is set back to show exactly one failure for
        // each name.
        failed = 0;
        auto g = make("a", name);
        g->signIn();
        clock.advance(0);
        EXPECT_EQ(failed, 1);
        EXPECT_FALSE(g->signedIn());
    }
    // Letters beyond ASCII are fine in a name. The id depends on the name alone, so every
    // installation finds the same folder for a player, and it tells upper from lower case.
    EXPECT_TRUE(LocalGameServices::validName("Åsa Ødegård"));
    EXPECT_EQ(LocalGameServices::playerIdOf("Ada"), LocalGameServices::playerIdOf("Ada"));
    EXPECT_NE(LocalGameServices::playerIdOf("Ada"), LocalGameServices::playerIdOf("ada"));
}

// The revision goes up by one with each save that succeeds: 0 when created, 1 after "first", 2
// after B's save, 3 after "third". A save must carry the revision now stored: A's "stale" still
// carries 1 when the file is at 2, so it is a conflict, and A has to open the game again before
// "third" is taken.
TEST_F(LocalGames, SavedGamesKeepRevisionsAndAnOlderHandleIsAConflict) {
    auto a = make("a", "Ada");
    ASSERT_NO_FATAL_FAILURE(signIn(*a));
    ASSERT_TRUE(list(*a).ok());
    EXPECT_TRUE(list(*a).value().empty());
    auto made = create(*a);
    ASSERT_TRUE(made.ok()) << made.error();
    EXPECT_EQ(made.value().revision, 0);
    EXPECT_EQ(save(*a, made.value(), "first"), SaveOutcome::Saved);

    // A second installation of the same player sees it.
    auto b = make("b", "Ada");
    ASSERT_NO_FATAL_FAILURE(signIn(*b));
    auto listed = list(*b);
    ASSERT_TRUE(listed.ok());
    ASSERT_EQ(listed.value().size(), 1u);
    EXPECT_EQ(listed.value()[0].uniqueName, "brisvane");
    EXPECT_EQ(listed.value()[0].description, "a save");
    EXPECT_TRUE(listed.value()[0].data.empty()) << "a listing carries no data";
    auto fromB = open(*b, listed.value()[0]);
    ASSERT_TRUE(fromB.ok());
    EXPECT_EQ(fromB.value().data, "first");
    EXPECT_EQ(fromB.value().revision, 1);

    // Both read revision 1; B saves first, so A's save is a conflict and writes nothing.
    auto fromA = open(*a, listed.value()[0]);
    ASSERT_TRUE(fromA.ok());
    // The length is given because a plain literal would end at the null byte: 6 letters, the null
    // and 5 letters make 12. Saved data is bytes, not text.
    EXPECT_EQ(save(*b, fromB.value(), std::string("second\0bytes", 12)), SaveOutcome::Saved);
    EXPECT_EQ(save(*a, fromA.value(), "stale"), SaveOutcome::Conflict);
    auto now = open(*a, fromA.value());
    ASSERT_TRUE(now.ok());
    EXPECT_EQ(now.value().data, std::string("second\0bytes", 12));
    EXPECT_EQ(now.value().revision, 2);
    EXPECT_EQ(save(*a, now.value(), "third"), SaveOutcome::Saved);

    // Creating a name that exists gives it back, untouched.
    auto again = create(*b);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().revision, 3);

    // Another player sees none of it.
    auto other = make("c", "Grace");
    ASSERT_NO_FATAL_FAILURE(signIn(*other));
    EXPECT_TRUE(list(*other).value().empty());
}

TEST_F(LocalGames, SignedOutOrWithUnsafeNamesNothingIsReadOrWritten) {
    auto g = make("a", "Ada");
    EXPECT_FALSE(list(*g).ok());
    EXPECT_FALSE(create(*g).ok());
    // The refusal comes back in the status, so an empty callback is enough here.
    EXPECT_FALSE(g->openSavedGame(SavedGame{"brisvane", "", ""}, {}).ok());
    EXPECT_EQ(save(*g, SavedGame{"brisvane", "", ""}, "x"), SaveOutcome::Failed);
    EXPECT_FALSE(g->submitScore("board", 3).ok());
    ASSERT_NO_FATAL_FAILURE(signIn(*g));
    // A name becomes part of a file path, so separators, dots and the empty name are all refused,
    // for creating, opening and saving alike.
    for (const char* name : {"../escape", "a/b", ".hidden", "", "x.json"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(create(*g, name).ok());
        EXPECT_FALSE(g->openSavedGame(SavedGame{name, "", ""}, {}).ok());
        EXPECT_EQ(save(*g, SavedGame{name, "", ""}, "x"), SaveOutcome::Failed);
    }
    // From the player's own folder, "../escape" with .json added would have landed here, one level
    // up.
    EXPECT_FALSE(std::filesystem::exists(shared() + "/players/escape.json"));
    // A damaged file is an error, never a crash.
    ASSERT_TRUE(create(*g).ok());
    // Built by hand from the layout on disk, a folder for each player id and a .json file for each
    // game, so the test can change the file without the service knowing.
    std::string file =
        shared() + "/players/" + LocalGameServices::playerIdOf("Ada") + "/brisvane.json";
    // The damage sits at three depths: sound JSON whose data does not decode, text that is no
    // JSON, and JSON that is an array where an object is needed.
    for (const char* damage : {"{\"revision\":1,\"data\":\"***\"}", "not json", "[]"}) {
        SCOPED_TRACE(damage);
        // The stream is a temporary and closes at the end of the statement, so the damage is on
        // disk before the service opens the file.
        std::ofstream(file, std::ios::trunc) << damage;
        EXPECT_FALSE(open(*g, SavedGame{"brisvane", "", ""}).ok());
    }
}

// A directory gets a fixed text, so the case that puts one in the file's place can be compared
// like the others. A path that is not there reads as empty.
std::string bytesOf(const std::string& path) {
    if (std::filesystem::is_directory(path)) return "(a directory)";
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The damage function gets the path and the last good contents; a case either alters those or
// ignores them and writes its own.
struct DamageCase {
    const char* what;
    std::function<void(const std::string& file, const std::string& good)> damage;
};

// A saved game that is there but cannot be read is never taken for one that
// is not: it is listed, its open says why it failed, and neither a creation
// nor a save of that name writes over it.
TEST_F(LocalGames, ASavedGameThatCannotBeReadIsThereAndNothingIsWrittenOverIt) {
    auto g = make("a", "Ada");
    ASSERT_NO_FATAL_FAILURE(signIn(*g));
    auto made = create(*g);
    ASSERT_TRUE(made.ok());
    ASSERT_EQ(save(*g, made.value(), R"({"levels_completed_totally":"9","tcoin":5000})"),
              SaveOutcome::Saved);
    std::string file =
        shared() + "/players/" + LocalGameServices::playerIdOf("Ada") + "/brisvane.json";
    // Taken from a file the service wrote itself, at revision 1, so every case starts from
    // contents known to be accepted.
    const std::string good = bytesOf(file);
    const std::vector<DamageCase> cases = {
        {"cut by 3 bytes",
         [](const std::string& f, const std::string& ok) {
             writeBytes(f, ok.substr(0, ok.size() - 3));
         }},
        {"over the size a saved game may have",
         [](const std::string& f, const std::string& ok) {
             // 4 << 20 is 4194304, so the blanks alone pass 4 MiB whatever the length of the good
             // file. The JSON stays valid, which leaves the size as the only reason to refuse it.
             writeBytes(f, ok + std::string((4 << 20) + 1, ' '));  // whitespace: still JSON
         }},
        {"data that is not base64",
         [](const std::string& f, const std::string&) {
             writeBytes(f, R"({"revision":1,"description":"x","data":"***"})");
         }},
        {"a revision that is no count",
         [](const std::string& f, const std::string&) {
             writeBytes(f, R"({"revision":"one","description":"x","data":""})");
         }},
        {"a directory in its place",
         [](const std::string& f, const std::string&) {
             // The file has to go first, as a directory cannot be created over it.
             std::filesystem::remove(f);
             std::filesystem::create_directory(f);
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A directory left at this path would keep the good bytes from being written, so whatever
        // the last case left is cleared away first.
        std::filesystem::remove_all(file);
        writeBytes(file, good);
        c.damage(file, good);
        // Taken after the damage and before any call to the service; the check at the end of the
        // round compares with this, not with the good contents.
        const std::string damaged = bytesOf(file);

        auto listed = list(*g);
        ASSERT_TRUE(listed.ok()) << listed.error();
        ASSERT_EQ(listed.value().size(), 1u) << "it is there";
        EXPECT_EQ(listed.value()[0].uniqueName, "brisvane");
        auto opened = open(*g, listed.value()[0]);
        ASSERT_FALSE(opened.ok());
        EXPECT_NE(opened.error().find("cannot be read"), std::string::npos) << opened.error();
        EXPECT_FALSE(create(*g).ok());
        EXPECT_EQ(save(*g, listed.value()[0], "a fresh record"), SaveOutcome::Failed);
        SavedGame later = listed.value()[0];
        // Far above the good file's revision of 1. Neither the listed revision nor a higher one
        // gets past a file that cannot be read, and the answer is Failed, not Conflict.
        later.revision = 1000;
        EXPECT_EQ(save(*g, later, "a fresh record"), SaveOutcome::Failed);
        EXPECT_EQ(bytesOf(file), damaged) << "left byte for byte as it was";
    }

    // One that is not there is absent, and only then made.
    std::filesystem::remove_all(file);
    ASSERT_TRUE(list(*g).ok());
    EXPECT_TRUE(list(*g).value().empty());
    auto none = open(*g, SavedGame{"brisvane", "", "", 0});
    ASSERT_FALSE(none.ok());
    // The wording sets a missing game apart from the "cannot be read" of a damaged one.
    EXPECT_NE(none.error().find("no saved game"), std::string::npos) << none.error();
    EXPECT_TRUE(create(*g).ok());
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST_F(LocalGames, TheLeaderboardKeepsEachPlayersBestAndItsScreenShowsAndCloses) {
    Stage stage(clock);
    auto ada = make("a", "Ada", &stage);
    auto grace = make("b", "Grace", &stage);
    ASSERT_NO_FATAL_FAILURE(signIn(*ada));
    ASSERT_NO_FATAL_FAILURE(signIn(*grace));
    EXPECT_TRUE(ada->submitScore("CgkI0123456789AB", 7).ok());
    EXPECT_TRUE(grace->submitScore("CgkI0123456789AB", 9).ok());
    EXPECT_TRUE(ada->submitScore("CgkI0123456789AB", 4).ok())
        << "a lower score is taken and not kept";
    EXPECT_TRUE(ada->submitScore("other board", 99).ok());
    // No turn of the clock lies between the submits and this read: with the lock free, a score is
    // there once submitScore returns. Of Ada's 7 and 4 the 7 stays, Grace's 9 comes first, and the
    // 99 belongs to another board. The you flag is relative to the service that asks.
    auto rows = ada->leaderboard("CgkI0123456789AB");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Grace");
    EXPECT_EQ(rows[0].score, 9);
    EXPECT_FALSE(rows[0].you);
    EXPECT_EQ(rows[1].name, "Ada");
    EXPECT_EQ(rows[1].score, 7);
    EXPECT_TRUE(rows[1].you);

    bool closed = false;
    ada->showLeaderboard("CgkI0123456789AB", [&] { closed = true; });
    VisualPtr screen = ada->screen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->visibleOnStage());
    VisualPtr close = screen->child("close");
    ASSERT_TRUE(close);
    Point p = close->bounds().centre();
    // A press and a release at one point make the tap, sent through the stage as a player's would
    // be.
    stage.pointerDown(p);
    stage.pointerUp(p);
    // The service lets go of its screen during the tap. The test still holds its own pointer, so
    // it can check that the visual has left its parent.
    EXPECT_FALSE(ada->screen());
    EXPECT_EQ(screen->parent(), nullptr);
    EXPECT_FALSE(closed) << "reported later";
    clock.advance(0);
    EXPECT_TRUE(closed);
}

// Another installation holding a lock of the shared folder: the work waits on
// the clock, runs once the lock is free, and is given up after a few seconds.
TEST_F(LocalGames, ALockHeldElsewhereIsWaitedForAFewSecondsAtMost) {
    auto ada = make("a", "Ada");
    signIn(*ada);
    ASSERT_TRUE(create(*ada));
    const std::string boards = shared() + "/leaderboards";
    // The lock file is made inside this folder, so the folder has to exist before the lock can be
    // taken.
    std::filesystem::create_directories(boards);
    // An flock lock belongs to the open file description, so it can keep out a service in the same
    // process. It lasts until the descriptor is closed. LOCK_NB makes a lock that is already taken
    // fail the test instead of hanging it.
    auto holdLock = [](const std::string& d) {
        int fd = ::open((d + "/saves.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        return fd;
    };
    int held = holdLock(boards);
    EXPECT_TRUE(ada->submitScore("board", 7));  // taken, to be written later
    clock.advance(500);
    EXPECT_TRUE(ada->leaderboard("board").empty());
    ::close(held);  // let go in time
    // The waiting score is tried again as the clock moves, so no second submit is needed.
    clock.advance(200);
    ASSERT_EQ(ada->leaderboard("board").size(), 1u);
    EXPECT_EQ(ada->leaderboard("board")[0].score, 7);

    // Held for good: the save is given up, and the run plays on signed out.
    auto games = list(*ada);
    ASSERT_TRUE(games && games.value().size() == 1);
    // Locks go by folder: saved games use the one in the player's folder, scores the one beside
    // the boards.
    held = holdLock(shared() + "/players/" + LocalGameServices::playerIdOf("Ada"));
    std::optional<std::pair<SaveOutcome, std::string>> saved;
    SavedGame handle = games.value()[0];
    handle.data = "x";
    // The save helper will not do here, because it turns the clock once without moving time and
    // returns before this answer comes.
    ada->saveSavedGame(handle, [&](SaveOutcome o, const std::string& why) { saved = {o, why}; });
    clock.advance(2900);
    EXPECT_FALSE(saved) << "still waiting";
    EXPECT_TRUE(ada->signedIn());
    // The limit lies between the two steps: at 2900 the save still waits, at 3100 it has been
    // given up.
    clock.advance(200);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->first, SaveOutcome::Failed);
    EXPECT_EQ(saved->second, "the game services are busy");
    EXPECT_FALSE(ada->signedIn());
    ::close(held);
    // For this run only: the next start is signed in again.
    auto again = make("a", "Ada");
    // Giving up ends the sign-in in memory only, unlike disconnect(), which also forgets the
    // remembered one.
    EXPECT_TRUE(again->signedIn());
}

}  // namespace
}  // namespace bv
