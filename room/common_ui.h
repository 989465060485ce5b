#pragma once
// The common UI module's code: the CommonCode singleton's forwarding to the
// shell, the set-up of the in-level display fGamePlayUI and the promotion box
// of the level-complete screen fgameCong. Its art is assets/common/library.json,
// loaded into the shell's class space; rooms make its visuals by name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "room/level_contract.h"
#include "runtime/visual.h"

namespace bv {

// The buttons of the display reach the shell only through rootAccess; the
// checks, prices and panels are the shell's.
void gliteronfun(const CommonCode& common);
void deductWalkthroughCoins(const CommonCode& common);
// Opens the maker's walkthrough page that the shell gave the module, through
// the shell's opener (which tells the player when there is none or it cannot
// open); with no opener it does nothing.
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
// The fixed prices of a hint and of a level's glow.
constexpr int64_t kHintPrice = 5;
constexpr int64_t kGlowPrice = 25;

// The display's price tags show what a press on each button would charge
// now: a hint's price; the glow's while it is off, unpaid and not the free
// one; the walkthrough's while the shell says a press charges it. A button
// that charges nothing shows no tag.
void showPriceTags(Visual& ui, const LevelShell& shell);

// The display's own first-picture work: walkthrough and glow buttons wired to
// the shell through `common`, the price tags, the level number, the glow
// button's state. Every member is looked up by name; a missing one is skipped.
void setUpGamePlayUI(Visual& ui, CommonCode& common,
                     const std::function<void(const std::string&)>& playsound = {});
// Glow_btn's picture and price tag from the shell's glow lists.
void showGlowButton(Visual& ui, const LevelShellFields& shell);

// The languages that read from the right (Arabic among ours).
bool rightToLeft(const std::string& language);
// One piece of a row: its parts move together and keep their places among
// themselves. A turned piece is drawn as its mirror image instead (a bar that
// fills along the row, a switch, a tile and its words), every text in it and
// every icon (a part named icon) turned back where it lies, so that it reads.
struct RowPiece {
    RowPiece(VisualPtr part) : parts{std::move(part)} {}
    RowPiece(std::vector<VisualPtr> ps, bool turn = false) : parts(std::move(ps)), turned(turn) {}
    std::vector<VisualPtr> parts;
    bool turned = false;
};
// One row of a panel (a check box and its line, say), laid out for a
// left-to-right reading: in a right-to-left language its pieces trade places
// within the row's span, the first at its right end, and a number alone in
// its box hugs the other end; otherwise each part is back where the art put
// it. Safe to run again; a part keeps its place across the row, a text by its
// layout box, not the ink it happens to draw, a hidden part by what it draws
// when shown.
void mirrorRow(const std::vector<RowPiece>& pieces, bool rightToLeft);

// The level-complete screen's rows (its numbers and promotion box, more
// games, the buttons) in the reading direction of the language.
void mirrorCompleteScreen(Visual& cong, bool rightToLeft);

// The level-complete screen's promotion box: the online box with the loaded
// promotion visual while the level's end reward was claimed, else the offline
// box with the store button.
void Pause_promo_init(Visual& cong, LevelShell& shell, const VisualPtr& promotion);

}  // namespace bv
