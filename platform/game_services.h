#pragma once
// The platform's game services: sign-in, the player, leaderboards and saved
// games. Unsolicited reports (initialised, sign-in and sign-out results) go to
// the handlers set last; requests with a reply take their own callback. All
// of them arrive later on the game thread.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/result.h"

namespace bv {

struct GameServicesAvailability {
    bool ok = false;
    // For a failure: the platform can walk the player through a fix, and
    // showAvailabilityDialog() shows its own dialog for it.
    bool userRecoverable = false;
    std::string message;
};

struct GamePlayer {
    std::string id;
    std::string displayName;
    std::string alias;
};

struct SavedGame {
    std::string uniqueName;
    std::string description;
    std::string data;  // raw bytes; a listing leaves it empty, an open fills it
    // The stored version this handle was read at. A save made from a handle
    // older than what is stored now is a conflict: someone saved in between.
    int64_t revision = 0;
};

enum class SaveOutcome { Saved, Failed, Conflict };

struct GameServicesEvents {
    std::function<void()> initialised{};
    std::function<void()> signInSucceeded{};
    std::function<void(const std::string& why)> signInFailed{};
    std::function<void()> signOutSucceeded{};
};

class GameServices {
public:
    using SavedGamesDone = std::function<void(Result<std::vector<SavedGame>>)>;
    using CreateDone = std::function<void(Result<SavedGame>)>;
    using SaveDone = std::function<void(SaveOutcome, const std::string& why)>;
    using PlayerDone = std::function<void(Result<GamePlayer>)>;

    virtual ~GameServices() = default;
    virtual bool supported() const = 0;
    virtual GameServicesAvailability availability() = 0;
    virtual void showAvailabilityDialog(const GameServicesAvailability& failure) = 0;
    virtual void setEvents(GameServicesEvents events) = 0;
    // Reports through events.initialised.
    virtual void initialise(bool savedGamesEnabled) = 0;

    virtual bool signedIn() const = 0;
    // Reports through events.signInSucceeded or events.signInFailed.
    virtual void signIn() = 0;
    virtual bool disconnect() = 0;
    // Reports through events.signOutSucceeded.
    virtual void signOut() = 0;
    virtual void loadPlayer(PlayerDone done) = 0;

    virtual bool leaderboardsSupported() const = 0;
    virtual Status submitScore(const std::string& leaderboardId, int64_t score) = 0;
    // closed runs when the player leaves the leaderboard screen.
    virtual void showLeaderboard(const std::string& leaderboardId,
                                 std::function<void()> closed = {}) = 0;

    virtual bool savedGamesSupported() const = 0;
    // Every saved game there, also one that cannot be read: its open then
    // fails, and it is never taken for one that is not there.
    virtual void listSavedGames(bool forceReload, SavedGamesDone done) = 0;
    // A failed status means the open could not start; done is then not called.
    virtual Status openSavedGame(const SavedGame& game, SavedGamesDone done) = 0;
    virtual void createSavedGame(const std::string& uniqueName, CreateDone done) = 0;
    // Writes game.description and game.data into the saved game of
    // game.uniqueName; a conflict when game.revision is older than the stored
    // one, and then nothing is written.
    virtual void saveSavedGame(const SavedGame& game, SaveDone done) = 0;
};

}  // namespace bv
