#pragma once
// Game services on the desktop, kept in a directory: a local player under a
// name the player sets, a leaderboard, and saved games with revisions. Several
// installations may share the directory; the player's name decides whose
// saved games they see, so the same name on two machines is one player.
//
// Whether this installation is signed in is its own (a file in its storage);
// everything else lives in the shared directory:
//   players/<player id>/<saved game name>.json  {revision, description, data}
//   leaderboards/<board id>.json                {<player id>: {name, score}}
// A saved game whose file is there but cannot be read (damaged, over its size
// cap) is listed, fails to open, and is never made anew or saved over.
// Every answer comes later, on the game thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/game_services.h"
#include "platform/later.h"

namespace bv {

class Stage;
class Visual;

class LocalGameServices : public GameServices {
public:
    static constexpr const char* kSessionFile = "games-session.json";
    // storageDir: this installation's storage; sharedDir: the games directory
    // ("" keeps it inside storageDir). playerName may be empty: sign-in then
    // fails. stage, when given, shows the leaderboard screen.
    LocalGameServices(Clock& clock, std::string storageDir, std::string sharedDir,
                      std::string playerName, Stage* stage = nullptr);
    ~LocalGameServices() override;

    // A name a player may take: 1 to 40 bytes of UTF-8, no control characters.
    static bool validName(const std::string& name);
    // The player id a name gives (32 hex digits, the same on every machine).
    static std::string playerIdOf(const std::string& name);

    bool supported() const override { return true; }
    GameServicesAvailability availability() override { return {true, false, ""}; }
    void showAvailabilityDialog(const GameServicesAvailability&) override {}
    void setEvents(GameServicesEvents events) override { events_ = std::move(events); }
    void initialise(bool savedGamesEnabled) override;
    bool signedIn() const override { return signedIn_; }
    void signIn() override;
    bool disconnect() override;
    void signOut() override;
    void loadPlayer(PlayerDone done) override;
    bool leaderboardsSupported() const override { return true; }
    Status submitScore(const std::string& leaderboardId, int64_t score) override;
    void showLeaderboard(const std::string& leaderboardId, std::function<void()> closed) override;
    bool savedGamesSupported() const override { return savedGames_; }
    void listSavedGames(bool forceReload, SavedGamesDone done) override;
    Status openSavedGame(const SavedGame& game, SavedGamesDone done) override;
    void createSavedGame(const std::string& uniqueName, CreateDone done) override;
    void saveSavedGame(const SavedGame& game, SaveDone done) override;

    const std::string& sharedDir() const { return shared_; }
    // The leaderboard's rows, best first (what its screen shows).
    struct Row {
        std::string name;
        int64_t score = 0;
        bool you = false;
    };
    std::vector<Row> leaderboard(const std::string& leaderboardId) const;
    // The leaderboard screen while it is shown, else null.
    std::shared_ptr<Visual> screen() const { return screen_; }

private:
    std::string playerDir() const;
    std::string boardFile(const std::string& leaderboardId) const;
    void setSignedIn(bool in);
    void closeScreen();
    // Runs work under dir's lock when it can be had at once (true), else
    // tries again on the clock for a few seconds; a lock that stays taken
    // gives busy() instead, and this run plays on signed out.
    bool underLock(const std::string& dir, std::function<void()> work,
                   std::function<void()> busy = {}, int64_t waited = 0);
    void servicesBusy(const std::string& dir);

    Later later_;
    std::string storage_;
    std::string shared_;
    std::string name_;
    std::string id_;
    Stage* stage_;
    GameServicesEvents events_;
    bool signedIn_ = false;
    bool savedGames_ = false;
    bool busyTold_ = false;
    std::shared_ptr<Visual> screen_;
    std::function<void()> screenClosed_;
};

}  // namespace bv
