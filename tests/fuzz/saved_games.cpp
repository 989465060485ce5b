// Saved games and leaderboards written by other installations into the
// shared game-services folder. The first byte picks the file: the saved game
// (its envelope of revision, description and data) or the leaderboard. Any
// bytes are read or refused; a saved game taken is saved again and reads
// back as saved.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "platform/local_game_services.h"
#include "tests/fuzz/shell_env.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    return bv::fuzz::withoutLeakCheckPerInput(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bv::fuzz::ScratchDir scratch("saved-games");
    static bv::Clock clock;
    static bv::LocalGameServices* games = [] {
        auto* g = new bv::LocalGameServices(clock, scratch.path() + "/own",
                                            scratch.path() + "/shared", "Ada");
        g->initialise(true);
        g->signIn();
        clock.advance(0);
        return g;
    }();
    if (size == 0 || !games->signedIn()) return 0;
    const std::string player =
        scratch.path() + "/shared/players/" + bv::LocalGameServices::playerIdOf("Ada");
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        // The board's file, whatever its name: the first score made it.
        static const std::string board = [] {
            (void)games->submitScore("board", 1);
            for (const auto& e :
                 std::filesystem::directory_iterator(scratch.path() + "/shared/leaderboards"))
                if (e.path().extension() == ".json") return e.path().string();
            return std::string();
        }();
        if (board.empty()) return 0;
        {
            std::ofstream out(board, std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        for (const auto& row : games->leaderboard("board")) (void)row.name.size();
        // A score submitted over whatever the file held is on the board.
        if (!games->submitScore("board", 3)) return 0;
        bool mine = false;
        for (const auto& row : games->leaderboard("board"))
            mine = mine || (row.you && row.score >= 3);
        if (!mine) __builtin_trap();
        return 0;
    }
    std::filesystem::create_directories(player);
    {
        std::ofstream out(player + "/brisvane.json", std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::optional<bv::Result<std::vector<bv::SavedGame>>> listed;
    games->listSavedGames(true, [&](bv::Result<std::vector<bv::SavedGame>> r) { listed = r; });
    clock.advance(0);
    if (!listed || !*listed || listed->value().empty()) return 0;
    bv::SavedGame handle = listed->value().front();
    std::optional<bv::Result<std::vector<bv::SavedGame>>> opened;
    (void)games->openSavedGame(handle,
                               [&](bv::Result<std::vector<bv::SavedGame>> r) { opened = r; });
    clock.advance(0);
    if (!opened || !*opened || opened->value().size() != 1) return 0;
    bv::SavedGame game = opened->value().front();
    game.data += "!";
    std::optional<bv::SaveOutcome> saved;
    games->saveSavedGame(game, [&](bv::SaveOutcome o, const std::string&) { saved = o; });
    clock.advance(0);
    if (saved != bv::SaveOutcome::Saved) return 0;
    std::optional<bv::Result<std::vector<bv::SavedGame>>> again;
    (void)games->openSavedGame(handle,
                               [&](bv::Result<std::vector<bv::SavedGame>> r) { again = r; });
    clock.advance(0);
    if (!again || !*again || again->value().size() != 1 || again->value()[0].data != game.data)
        __builtin_trap();
    return 0;
}
