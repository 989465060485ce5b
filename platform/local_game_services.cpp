/*
 * Keeps one player's sign-in, scores and saved games as JSON files and draws the leaderboard over
 * the stage. Calls are answered through later_, so a task tests the state again or relies on a
 * test made when it was queued. Scores, new games and saves are read, compared and written inside
 * underLock, which retries on the clock while another installation holds the folder. A successful
 * signIn, and initialise with saved games enabled, must come before the saved-game calls. If a
 * lock stays taken, signedIn_ falls and later requests are refused as not signed in.
 */
#include "platform/local_game_services.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "runtime/stage.h"
#include "runtime/storage.h"
#include "runtime/visual.h"

namespace bv {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A saved game bigger than this is not a save record.
constexpr size_t kMaxSavedGameBytes = 4 << 20;

// Writes two digits a byte, high half first, so the byte 0x3f gives "3f" and a 16-byte hash gives
// 32 characters.
std::string hex(const unsigned char* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// An unkeyed 16-byte hash, so the same text gives the same digits on every machine. Player folders
// and board files are named by it: a change of length or prefix would leave the existing ones
// unfound.
std::string hashHex(const std::string& text) {
    unsigned char out[16];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    return hex(out, sizeof out);
}

std::string toBase64(const std::string& bytes) {
    // The encoded length counts the closing zero byte: 3 bytes ask for 5 characters, and the
    // resize below cuts the string to the 4 that matter.
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::strlen(out.c_str()));
    return out;
}

// Decoded bytes are never longer than their text, so text.size() is room enough. With no end
// pointer given, the whole text must decode or the call fails. Empty text decodes to empty bytes,
// which is what a newly made saved game holds.
std::optional<std::string> fromBase64(const std::string& text) {
    std::string out(text.size(), '\0');
    size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                          text.size(), nullptr, &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    out.resize(len);
    return out;
}

// Missing, too large, unparsable and not an object all come back as the same nullopt. Where a
// damaged file must be told from an absent one, readGameFile is the one to use.
std::optional<json> readJson(const Storage& dir, const std::string& name) {
    auto bytes = dir.readBytes(name);
    if (!bytes || bytes->size() > kMaxSavedGameBytes) return std::nullopt;
    json j = json::parse(bytes.value(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// Malformed UTF-8 in a string is written as the replacement character; with the default handler
// dump would throw instead.
bool writeJson(Storage& dir, const std::string& name, const json& j) {
    return bool(dir.writeBytes(name, j.dump(1, ' ', false, json::error_handler_t::replace)));
}

// One saved game at a time across every installation that shares the
// directory: the revision test and the write happen under this lock. It is
// only tried: another installation may hang while it holds it, and this one
// must not hang with it.
class DirLock {
public:
    // The lock belongs to this open of the file, so a second DirLock on the same folder finds it
    // busy even within one process. O_CLOEXEC keeps a child process from inheriting the descriptor
    // and with it the lock.
    explicit DirLock(const std::string& dir) {
        fd_ = ::open((dir + "/saves.lock").c_str(),
                     O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        // Without a lock file to lock (a folder that cannot hold one) the
        // work goes on as it would alone.
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            // Only a lock held elsewhere counts as busy. Any other flock failure leaves busy_
            // false, and the work goes on unlocked as it does when the file cannot be opened.
            busy_ = errno == EWOULDBLOCK;
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~DirLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    // A copy would close the same descriptor a second time and release the lock while the other
    // still counts on it.
    DirLock(const DirLock&) = delete;
    DirLock& operator=(const DirLock&) = delete;
    bool busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

// A lock held elsewhere is tried again this often, for at most this long.
constexpr int64_t kLockRetryMs = 100;
constexpr int64_t kLockWaitMs = 3000;

std::string fileOf(const std::string& uniqueName) {
    return uniqueName + ".json";
}

// The name becomes a file name and is read back by cutting off ".json", so it may hold no dot of
// its own. The limit of 64 is in bytes, without the ending.
bool validGameName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && Storage::validName(fileOf(name)) &&
           name.find('.') == std::string::npos;
}

// A saved game's file as the provider finds it. One that is there but cannot
// be read (damaged, too large, not a file) is never taken for one that is not
// there: nothing is made or written over it, so whatever it holds stays.
struct GameFile {
    enum class State { Absent, Readable, Unreadable };
    State state = State::Absent;
    json envelope;
    std::string data;  // the saved game's bytes, when readable
    std::string why;   // what is wrong, when unreadable
};

// The state turns Unreadable as soon as the file is known to exist and Readable only at the very
// end, so every early return in between reports a file that must not be written over.
GameFile readGameFile(const std::string& dir, const std::string& file) {
    GameFile g;
    FileRead r = readFileWithin(dir + "/" + file, kMaxSavedGameBytes);
    if (r.error == StorageError::Missing) return g;
    g.state = GameFile::State::Unreadable;
    if (!r.ok()) {
        g.why = r.reason;
        return g;
    }
    json j = json::parse(r.bytes, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        g.why = "it is damaged";
        return g;
    }
    // This points into j, so the bytes are decoded into a string of their own before j is moved
    // into the envelope.
    const json* data = j.contains("data") ? &j["data"] : nullptr;
    std::optional<std::string> bytes =
        data && data->is_string() ? fromBase64(data->get<std::string>()) : std::nullopt;
    // A file without a revision is accepted, and handleFrom then leaves the field at its default.
    // One that is there must be a whole number from 0 up: -1, 1.5 or "3" make the file unreadable.
    bool revisionOk = !j.contains("revision") ||
                      (j["revision"].is_number_integer() && j["revision"].get<int64_t>() >= 0);
    if (!bytes || !revisionOk) {
        g.why = "its data is damaged";
        return g;
    }
    g.state = GameFile::State::Readable;
    g.envelope = std::move(j);
    g.data = std::move(*bytes);
    return g;
}

// Fills in the description and revision but not the data; openSavedGame adds the bytes itself. A
// field of the wrong type is passed over and keeps its default.
SavedGame handleFrom(const std::string& name, const json& j) {
    SavedGame g;
    g.uniqueName = name;
    if (j.contains("description") && j["description"].is_string()) g.description = j["description"];
    if (j.contains("revision") && j["revision"].is_number_integer()) g.revision = j["revision"];
    return g;
}

template <class T>
Result<T> notSignedIn() {
    return Result<T>::fail("not signed in");
}

}  // namespace

// True means work has already run when this returns. False means it was put off or given up, so a
// caller may not count on its results yet. While the service lives, either work or busy runs in
// the end, not both.
bool LocalGameServices::underLock(const std::string& dir, std::function<void()> work,
                                  std::function<void()> busy, int64_t waited) {
    // A first call has waited 0 and skips this test, as the callers have just checked the sign-in
    // themselves.
    if (waited > 0 && !signedIn_) {
        // Signed out while it waited: the work is not done.
        if (busy) busy();
        return false;
    }
    {
        // The inner scope releases the lock before a retry is queued or busy is called.
        DirLock lock(dir);
        if (!lock.busy()) {
            // The caller's answer is given inside work, so it runs with the lock still held. A
            // create or save started from that answer is queued through later_ and takes the lock
            // only after this scope has ended.
            work();
            return true;
        }
    }
    // Tries come at 0, 100, 200 and so on up to 3000 ms waited, 31 in all, before giving up.
    if (waited >= kLockWaitMs) {
        // Signs out before busy runs, so a handler that asks signedIn() already gets false.
        servicesBusy(dir);
        if (busy) busy();
        return false;
    }
    later_.after(kLockRetryMs, [this, dir, work = std::move(work), busy = std::move(busy), waited] {
        underLock(dir, work, busy, waited + kLockRetryMs);
    });
    return false;
}

void LocalGameServices::servicesBusy(const std::string& dir) {
    // Signed out for this run only: the sign-in stays remembered for the next.
    signedIn_ = false;
    // The message is printed once for each service object, even if the player signs in again and
    // meets another stuck lock.
    if (busyTold_) return;
    busyTold_ = true;
    std::fprintf(stderr,
                 "brisvane: the game services are busy: %s stays locked by another game; "
                 "playing on signed out\n",
                 dir.c_str());
}

// shared_ is built from storage_, not from the parameter, which has been moved from by then. This
// needs storage_ to stay declared before shared_ in the class, since members are initialised in
// that order.
LocalGameServices::LocalGameServices(Clock& clock, std::string storageDir, std::string sharedDir,
                                     std::string playerName, Stage* stage)
    : later_(clock),
      storage_(std::move(storageDir)),
      shared_(sharedDir.empty() ? storage_ + "/games" : std::move(sharedDir)),
      name_(std::move(playerName)),
      stage_(stage) {
    // Without the library no id can be hashed. Clearing the name leaves id_ empty, and signIn then
    // fails. A result of 1 only means it was set up before.
    if (sodium_init() < 0) name_.clear();
    // An empty id_ marks a player who cannot sign in; nothing sets it after this.
    if (validName(name_)) id_ = playerIdOf(name_);
    // The sign-in is remembered for the player it was made with.
    Storage own(storage_);
    // A changed player name gives another id, so the remembered sign-in no longer matches and the
    // run starts signed out.
    if (auto j = readJson(own, kSessionFile); j && !id_.empty())
        signedIn_ = j->value("signedIn", false) && j->value("player", std::string()) == id_;
}

// Takes the panel off the stage, because its close button holds a pointer to this object. The
// closed callback queued here is not run, as later_ goes away with the service.
LocalGameServices::~LocalGameServices() {
    closeScreen();
}

// The limit counts bytes, not letters: 20 two-byte letters fill it. Bytes are read as unsigned so
// that those from 0x80 up are not taken for control characters.
bool LocalGameServices::validName(const std::string& name) {
    if (name.empty() || name.size() > 40) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return false;
    // Whole UTF-8 only.
    json probe = name;
    // dump with its default strict handler throws on malformed UTF-8, and that throw is the test.
    try {
        (void)probe.dump();
    } catch (...) {
        return false;
    }
    return true;
}

// The "player:" and "board:" prefixes keep the two kinds of hash apart when a player and a board
// share a text.
std::string LocalGameServices::playerIdOf(const std::string& name) {
    return hashHex("player:" + name);
}

// Needs a non-empty id_, or the path would be the folder of all players. signedIn_ guarantees it:
// it becomes true only where id_ has been checked.
std::string LocalGameServices::playerDir() const {
    return shared_ + "/players/" + id_;
}

// Hashing lets a board id hold characters a file name cannot, such as a slash.
std::string LocalGameServices::boardFile(const std::string& leaderboardId) const {
    return hashHex("board:" + leaderboardId) + ".json";
}

// The flag changes even if the file cannot be written: the sign-in then holds for this run, but
// the session file keeps its old content. Signing out stores an empty player.
void LocalGameServices::setSignedIn(bool in) {
    signedIn_ = in;
    Storage own(storage_);
    (void)writeJson(own, kSessionFile,
                    json{{"signedIn", in}, {"player", in ? id_ : std::string()}});
}

// The saved-games switch takes effect at once and only the event waits. Handlers are looked up
// when the event is delivered, so they may still be set after this call.
void LocalGameServices::initialise(bool savedGamesEnabled) {
    savedGames_ = savedGamesEnabled;
    later_.after(0, [this] {
        if (events_.initialised) events_.initialised();
    });
}

// The player's folder is made before the sign-in counts, so that saves and their lock file have a
// place to go. A folder that is already there is no error, so signing in again succeeds.
void LocalGameServices::signIn() {
    later_.after(0, [this] {
        if (id_.empty()) {
            if (events_.signInFailed) events_.signInFailed("no player name is set");
            return;
        }
        std::error_code ec;
        fs::create_directories(playerDir(), ec);
        if (ec) {
            if (events_.signInFailed) events_.signInFailed("the games directory cannot be used");
            return;
        }
        setSignedIn(true);
        if (events_.signInSucceeded) events_.signInSucceeded();
    });
}

// When nobody is signed in there is no event at all, unlike signOut, which sends one either way.
bool LocalGameServices::disconnect() {
    if (!signedIn_) return false;
    signOut();
    return true;
}

// The flag falls at once, so a queued list, create or save that has not run yet answers "not
// signed in".
void LocalGameServices::signOut() {
    setSignedIn(false);
    later_.after(0, [this] {
        if (events_.signOutSucceeded) events_.signOutSucceeded();
    });
}

void LocalGameServices::loadPlayer(PlayerDone done) {
    if (!done) return;
    later_.after(0, [this, done = std::move(done)] {
        if (!signedIn_) {
            done(notSignedIn<GamePlayer>());
            return;
        }
        done(GamePlayer{id_, name_, name_});
    });
}

// Returns the real outcome only when the lock was free. If the board is busy, the caller gets a
// default Status and does not hear how the retry ended.
Status LocalGameServices::submitScore(const std::string& leaderboardId, int64_t score) {
    if (!signedIn_) return Status::fail("not signed in");
    // Shared, because a retry may write the outcome long after this call has returned.
    auto written = std::make_shared<Status>();
    auto submit = [this, leaderboardId, score, written] {
        Storage boards(shared_ + "/leaderboards");
        json j = readJson(boards, boardFile(leaderboardId)).value_or(json::object());
        // A new player's entry is created here as null, so best below falls to INT64_MIN and any
        // score beats it.
        json& mine = j[id_];
        // A board keeps each player's best.
        int64_t best =
            mine.is_object() && mine.contains("score") && mine["score"].is_number_integer()
                ? mine["score"].get<int64_t>()
                : INT64_MIN;
        // With 300 stored, a score of 250 leaves 300 and still refreshes the name. Other players'
        // entries stay as they were read.
        mine = json{{"name", name_}, {"score", std::max(best, score)}};
        if (!writeJson(boards, boardFile(leaderboardId), j))
            *written = Status::fail("the leaderboard cannot be written");
    };
    Storage boards(shared_ + "/leaderboards");
    // A board that is busy takes the score a little later, or not at all.
    if (!underLock(boards.dir(), submit)) return {};
    return *written;
}

// Entries without a whole-number score are left out rather than failing the board. It needs no
// sign-in.
std::vector<LocalGameServices::Row> LocalGameServices::leaderboard(
    const std::string& leaderboardId) const {
    std::vector<Row> rows;
    Storage boards(shared_ + "/leaderboards");
    auto j = readJson(boards, boardFile(leaderboardId));
    if (!j) return rows;
    for (const auto& [id, e] : j->items()) {
        if (!e.is_object() || !e.contains("score") || !e["score"].is_number_integer()) continue;
        Row r;
        r.name = e.value("name", std::string("?"));
        r.score = e["score"];
        r.you = id == id_;
        rows.push_back(r);
    }
    // The JSON object yields its entries ordered by player id, and the stable sort keeps that
    // order among equal scores, so ties do not swap places between readings.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.score > b.score; });
    return rows;
}

// The reload flag is ignored, since each call reads the folder afresh.
void LocalGameServices::listSavedGames(bool, SavedGamesDone done) {
    if (!done) return;
    later_.after(0, [this, done = std::move(done)] {
        if (!signedIn_) return done(notSignedIn<std::vector<SavedGame>>());
        if (!savedGames_)
            return done(Result<std::vector<SavedGame>>::fail("saved games are not enabled"));
        std::vector<SavedGame> out;
        std::error_code ec;
        fs::directory_iterator it(playerDir(), ec), end;
        // A folder that does not exist yet is an empty list, not a failure: the loop is skipped
        // and an empty result is answered.
        if (ec && ec != std::errc::no_such_file_or_directory)
            return done(Result<std::vector<SavedGame>>::fail("the saved games cannot be listed"));
        for (; !ec && it != end; it.increment(ec)) {
            std::string file = it->path().filename().string();
            // "slot1.json" gives "slot1", a bare ".json" has no name to give, and the lock file is
            // passed over for its ending.
            if (file.size() <= 5 || file.substr(file.size() - 5) != ".json") continue;
            std::string name = file.substr(0, file.size() - 5);
            if (!validGameName(name)) continue;
            // One that cannot be read is listed all the same: it is there, and
            // opening it says what is wrong.
            GameFile g = readGameFile(playerDir(), file);
            // A file that vanished after the folder was read comes back Absent and is left out.
            if (g.state == GameFile::State::Readable)
                out.push_back(handleFrom(name, g.envelope));
            else if (g.state == GameFile::State::Unreadable)
                out.push_back(SavedGame{name, "", "", 0});
        }
        // An error in mid-listing ends the loop, and this turns the partial list into a failure,
        // so a game is not quietly missing.
        if (ec && ec != std::errc::no_such_file_or_directory)
            return done(Result<std::vector<SavedGame>>::fail("the saved games cannot be listed"));
        // A directory gives its entries in no set order.
        std::sort(out.begin(), out.end(), [](const SavedGame& a, const SavedGame& b) {
            return a.uniqueName < b.uniqueName;
        });
        done(out);
    });
}

// A refusal known at once is returned, and done is then not called. Trouble with the file itself
// comes through done, after this has returned success.
Status LocalGameServices::openSavedGame(const SavedGame& game, SavedGamesDone done) {
    if (!signedIn_) return Status::fail("not signed in");
    if (!savedGames_) return Status::fail("saved games are not enabled");
    if (!validGameName(game.uniqueName)) return Status::fail("not a saved game name");
    if (!done) return {};
    later_.after(0, [this, name = game.uniqueName, done = std::move(done)] {
        GameFile file = readGameFile(playerDir(), fileOf(name));
        if (file.state == GameFile::State::Absent)
            return done(
                Result<std::vector<SavedGame>>::fail("there is no saved game of that name"));
        if (file.state == GameFile::State::Unreadable)
            return done(
                Result<std::vector<SavedGame>>::fail("the saved game cannot be read: " + file.why));
        SavedGame g = handleFrom(name, file.envelope);
        g.data = std::move(file.data);
        // The answer is a list of one because it shares its callback type with listSavedGames. Its
        // revision is the one saveSavedGame later compares.
        done(std::vector<SavedGame>{g});
    });
    return {};
}

// Asking for a name that exists is no error: the stored game's handle is given, without its data,
// and the file stays untouched.
void LocalGameServices::createSavedGame(const std::string& uniqueName, CreateDone done) {
    later_.after(0, [this, uniqueName, done = std::move(done)] {
        auto answer = [done](Result<SavedGame> r) {
            if (done) done(std::move(r));
        };
        if (!signedIn_) return answer(notSignedIn<SavedGame>());
        if (!savedGames_) return answer(Result<SavedGame>::fail("saved games are not enabled"));
        if (!validGameName(uniqueName))
            return answer(Result<SavedGame>::fail("not a saved game name"));
        // Looking for the file and writing it happen under one lock, so two installations cannot
        // both find the name free and overwrite each other.
        auto create = [this, uniqueName, answer] {
            Storage dir(playerDir());
            GameFile there = readGameFile(dir.dir(), fileOf(uniqueName));
            if (there.state == GameFile::State::Readable)
                return answer(handleFrom(uniqueName, there.envelope));
            if (there.state == GameFile::State::Unreadable)
                return answer(Result<SavedGame>::fail(
                    "a saved game of that name is there but cannot be read (" + there.why + ")"));
            if (!writeJson(dir, fileOf(uniqueName),
                           json{{"revision", 0}, {"description", ""}, {"data", ""}}))
                return answer(Result<SavedGame>::fail("the saved game cannot be written"));
            SavedGame g;
            g.uniqueName = uniqueName;
            answer(g);
        };
        underLock(Storage(playerDir()).dir(), create,
                  [answer] { answer(Result<SavedGame>::fail("the game services are busy")); });
    });
}

// The game is copied into the task, so the caller may change its own meanwhile. The answer carries
// no new revision: after a save over revision 3 the file holds 4, and saving the same handle again
// gives Conflict until its revision is brought up to date.
void LocalGameServices::saveSavedGame(const SavedGame& game, SaveDone done) {
    later_.after(0, [this, game, done = std::move(done)] {
        auto answer = [done](SaveOutcome o, const std::string& why) {
            if (done) done(o, why);
        };
        if (!signedIn_) return answer(SaveOutcome::Failed, "not signed in");
        if (!savedGames_) return answer(SaveOutcome::Failed, "saved games are not enabled");
        if (!validGameName(game.uniqueName))
            return answer(SaveOutcome::Failed, "not a saved game name");
        // Base64 grows data by a third: 2 MiB becomes about 2.8 million characters, which leaves
        // room under the 4 MiB reading cap for the description and the rest.
        if (game.data.size() > kMaxSavedGameBytes / 2)
            return answer(SaveOutcome::Failed, "too large");
        auto save = [this, game, answer] {
            Storage dir(playerDir());
            GameFile stored = readGameFile(dir.dir(), fileOf(game.uniqueName));
            if (stored.state == GameFile::State::Absent)
                return answer(SaveOutcome::Failed, "no saved game of that name");
            if (stored.state == GameFile::State::Unreadable)
                return answer(SaveOutcome::Failed,
                              "the saved game there cannot be read (" + stored.why + ")");
            int64_t revision = handleFrom(game.uniqueName, stored.envelope).revision;
            // If two installations both open revision 3, the first save stores 4 and the second,
            // still at 3, is refused because 4 > 3. The test must stay under the lock with the
            // write, or both could pass it.
            if (revision > game.revision)
                return answer(SaveOutcome::Conflict, "saved elsewhere in between");
            json j{{"revision", revision + 1},
                   {"description", game.description},
                   {"data", toBase64(game.data)}};
            if (!writeJson(dir, fileOf(game.uniqueName), j))
                return answer(SaveOutcome::Failed, "the saved game cannot be written");
            answer(SaveOutcome::Saved, "");
        };
        underLock(Storage(playerDir()).dir(), save,
                  [answer] { answer(SaveOutcome::Failed, "the game services are busy"); });
    });
}

// ---- the leaderboard screen: the platform's own, drawn over the game

namespace {

// A radius of 0 gives plain corners, and without an edge colour the stroke keeps the shape's
// defaults.
Shape box(double x, double y, double w, double h, const char* fill, double r = 0,
          const char* edge = nullptr) {
    Shape s;
    s.kind = r > 0 ? Shape::Kind::RoundRect : Shape::Kind::Rect;
    s.box = {x, y, w, h};
    s.radius = r;
    s.fill.kind = Paint::Kind::Solid;
    Color::parse(fill, s.fill.color);
    if (edge) {
        Color::parse(edge, s.stroke);
        s.strokeWidth = 2;
    }
    return s;
}

// The width serves as both box and text width, so centred and right-aligned text is placed within
// w from x. The height follows the size: 30 gives 42.
Shape label(const std::string& text, double x, double y, double size, double w, TextAlign align,
            const char* color = "#f5f3ee", bool bold = false) {
    Shape s;
    s.kind = Shape::Kind::Text;
    s.box = {x, y, w, size * 1.4};
    s.text = text;
    s.style.size = size;
    s.style.bold = bold;
    s.style.width = w;
    s.style.align = align;
    Color::parse(color, s.style.color);
    return s;
}

}  // namespace

void LocalGameServices::showLeaderboard(const std::string& leaderboardId,
                                        std::function<void()> closed) {
    // With no stage to draw on, closed is still called, so a caller that waits for it goes on.
    if (!stage_) {
        later_.after(0, [closed = std::move(closed)] {
            if (closed) closed();
        });
        return;
    }
    // Must come before the new callback is stored: it queues the callback of a screen still open,
    // which would otherwise be overwritten and never called.
    closeScreen();
    screenClosed_ = std::move(closed);
    constexpr double W = 1280, H = 720, x = 340, y = 90, w = 600, h = 540;
    // Later shapes cover earlier ones: backdrop, shadow, panel, header. The last box, 18 high,
    // squares off the header's rounded lower corners, from 58 to its full 76.
    std::vector<Shape> shapes = {
        box(0, 0, W, H, "#000000b0"),
        box(x, y + 8, w, h, "#00000066", 18),
        box(x, y, w, h, "#2f3e4e", 18, "#f5f3ee55"),
        box(x, y, w, 76, "#3fb6a8", 18),
        box(x, y + 58, w, 18, "#3fb6a8"),
        label("Leaderboard", x, y + 18, 30, w, TextAlign::Centre, "#f5f3ee", true)};
    std::vector<Row> rows = leaderboard(leaderboardId);
    if (rows.empty())
        shapes.push_back(label("No scores yet", x, y + 250, 24, w, TextAlign::Centre, "#f5f3eeb0"));
    double ry = y + 100;
    // Eight rows are what fits. They start at 190 and step by 52, so the eighth is at 554 and its
    // band ends at 594, inside the panel's bottom edge at 630; a ninth would end at 646.
    for (size_t i = 0; i < rows.size() && i < 8; ++i, ry += 52) {
        const Row& r = rows[i];
        // Pushed before the row's texts so that it lies beneath them. A player ranked below eighth
        // is not shown.
        if (r.you) shapes.push_back(box(x + 24, ry - 6, w - 48, 46, "#f2c14e33", 10));
        shapes.push_back(
            label(std::to_string(i + 1), x + 40, ry, 24, 40, TextAlign::Left, "#f2c14e", true));
        // The name column is 360 wide and ends at x + 450, just where the score's begins.
        shapes.push_back(label(r.name, x + 90, ry, 24, w - 240, TextAlign::Left));
        shapes.push_back(label(std::to_string(r.score), x + w - 150, ry, 24, 110, TextAlign::Right,
                               "#f5f3ee", true));
    }
    screen_ = Visual::make("gamesLeaderboard");
    screen_->setShapes(std::move(shapes));
    VisualPtr close = Visual::make("close");
    Shape ring;
    ring.kind = Shape::Kind::Ellipse;
    ring.box = {-24, -24, 48, 48};
    ring.fill.kind = Paint::Kind::Solid;
    Color::parse("#e4572e", ring.fill.color);
    Shape cross;
    cross.kind = Shape::Kind::Path;
    cross.path = "M -8 -8 L 8 8 M 8 -8 L -8 8";
    Color::parse("#f5f3ee", cross.stroke);
    cross.strokeWidth = 5;
    close->setShapes({ring, cross});
    // The button is drawn around its own origin, so this places its centre at (900, 128), halfway
    // down the 76-high header.
    close->setPos(x + w - 40, y + 38);
    close->setHandCursor(true);
    close->on(EventType::Tap, "close", [this](Event&) { closeScreen(); });
    screen_->addChild(close);
    stage_->root()->addChild(screen_);
}

// Does nothing when no screen is open, so the close button, a new screen and the destructor can
// all call it.
void LocalGameServices::closeScreen() {
    if (!screen_) return;
    screen_->removeFromParent();
    screen_.reset();
    if (auto closed = std::move(screenClosed_)) {
        // A moved-from function is not sure to be empty, so it is cleared by hand to keep the
        // callback from being called twice. Queuing it lets the handler open another leaderboard
        // without running inside this call.
        screenClosed_ = {};
        later_.after(0, std::move(closed));
    }
}

}  // namespace bv
