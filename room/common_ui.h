#pragma once
// The common UI module's code: the CommonCode singleton's forwarding to the
// shell, the set-up of the in-level display fGamePlayUI and the promotion box
// of the level-complete screen fgameCong. Its art is assets/common/library.json,
// loaded into the shell's class space; rooms make its visuals by name.
#include <cstdint>
#include <functional>
#include <string>

#include "room/level_contract.h"
#include "runtime/visual.h"

namespace bv {

// The buttons of the display reach the shell only through rootAccess; the
// checks, prices and panels are the shell's.
void gliteronfun(const CommonCode& common);
void deductWalkthroughCoins(const CommonCode& common);
// Opens the maker's walkthrough page that the shell gave the module; with no
// address or opener it does nothing, and a failure to open is silent.
void funMoregame(const CommonCode& common);

// The module's small buttons and labels wherever a level or the module's own
// screens place them, found by their symbol under `root`: language and main
// menu reach the shell (then `playsound("ClickSnd1")`), rate and more-games,
// next, and the home buttons that never show. Labels show `language`. Safe to
// run again over the same tree.
void wireCommonButtons(Visual& root, CommonCode& common, const std::string& language,
                       const std::function<void(const std::string&)>& playsound);

// The walkthrough price by the number of completed levels.
int64_t walkthroughPrice(int64_t completedLevels);

// The display's own first-picture work: walkthrough and glow buttons wired to
// the shell through `common`, the price tags, the level number, the glow
// button's state. Every member is looked up by name; a missing one is skipped.
void setUpGamePlayUI(Visual& ui, CommonCode& common,
                     const std::function<void(const std::string&)>& playsound = {});
// Glow_btn's picture and price tag from the shell's glow lists.
void showGlowButton(Visual& ui, const LevelShellFields& shell);

// The level-complete screen's promotion box: the online box with the loaded
// promotion visual while the level's end reward was claimed, else the offline
// box with the store button.
void Pause_promo_init(Visual& cong, LevelShell& shell, const VisualPtr& promotion);

}  // namespace bv
