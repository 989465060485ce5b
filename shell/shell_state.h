#pragma once
// State of the shell's start-up, storage and services, under the game's own
// field names. Part of ShellRoot (shell/shell_root.h).
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/clock.h"
#include "runtime/value.h"
#include "runtime/visual.h"

namespace bv {

class ConnectivityMonitor;

struct ShellState {
    // The main save record and the completion holder (its "data" map is the
    // completion map, saved as `completed`).
    Value sharedobj3 = Value::newMap();
    Value sharedobj = Value::newMap();

    // Level-block maps: "Game<N>" -> the save record of level N.
    Value Object1to20 = Value::newMap();
    Value Object21to40 = Value::newMap();
    Value Object41to60 = Value::newMap();
    Value Object61to80 = Value::newMap();
    Value Object81to101 = Value::newMap();

    // Device, app and starts.
    std::string DeviceId;
    std::string CurrentVer;
    std::string MyAirID;
    int64_t SessionNumber = 0;
    int64_t Loadstaticcount = 0;
    bool UniqueDatabaseVar = false;
    bool ArrayChecked1 = false;
    bool _isAppInBackground = false;

    // Common UI module and its class space (the shell's own).
    VisualPtr commonObj;
    bool sndAD = false;  // the shell's class space is in place (from position 2)

    // Music channels (0 = idle) and their volumes.
    uint64_t mySoundChanel = 0;
    double mySoundTransform = 0;
    uint64_t mySoundChanel2 = 0;
    double mySoundTransform2 = 0;

    // Tracking requests.
    std::string game_Name;
    std::string country_Name;
    std::string databaseURL;
    std::string databaseURL_level;
    std::string databaseURL_login;
    std::string databaseURL_install;
    bool trackingReady = false;  // the endpoints are set (from position 5)
    // The one form-field set every report sends: each report writes its own
    // fields into it, so it only grows over a run.
    std::vector<std::pair<std::string, std::string>> variables;

    // Cloud-save gate: its probes, and the pending limits of their windows.
    std::unique_ptr<ConnectivityMonitor> CloudMonitor;
    std::unique_ptr<ConnectivityMonitor> CloudMonitor2;
    Clock::Id DelayDrive = 0;
    Clock::Id DelayDrive2 = 0;

    // Connectivity monitor of the whole run (position 3).
    std::unique_ptr<ConnectivityMonitor> monitor;

    // Settings the boot puts in place.
    std::string _appId;
    std::string _databaseUrl;
    std::string _GameUrl;
    std::string IRONSRC_APP_KEY;
    std::string RewardPromoPath, RewardPromoPath1, exitPromoPath, exitPromoPath1;

    // The new-release button group and its promoted game.
    std::string PromoGameName;

    // Log text of the shell's log sinks.
    std::string alertmsg1;

    ShellState();
    ~ShellState();
};

}  // namespace bv
