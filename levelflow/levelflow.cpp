// The shell's screens as far as the start-up reaches them.
#include "runtime/sound.h"
#include "shell/shell_root.h"

namespace bv {

// The level version list and the support-mail texts come with the level flow.
void ShellRoot::levelVersionCheckFun() {}
void ShellRoot::ContactDetails() {}

void ShellRoot::promoyesfun() { panel("promoyes")->setVisible(true); }

void ShellRoot::enterHome() {
    panel("languagePanel")->setVisible(false);
    panel("earnbtn1")->setVisible(false);
    outerfalse();
    // The install report goes once per installation, the flag first.
    if (!UniqueDatabaseVar) {
        UniqueDatabaseVar = true;
        sharedobj3.put("UniqueDatabaseVar", Value(true));
        uniqplayerDatabaseRequest();
    }
    panel("txtCoins")->setText(std::to_string(totalCoins));
    for (const char* t : {"txt1", "txt2", "offlinemode"}) panel(t)->gotoAndStop(languge);
    panel("promoyes")->setVisible(false);
    panel("txtCoins2")->setText(std::to_string(static_cast<int64_t>(NewTotalKeyCount)));
    if (auto exm = panel("news_btn")->child("exm"))
        if (!get_now && newGamelaunch == "YES") exm->setVisible(true);
    panel("news_btn")->setVisible(levels_completed_totally >= 3);
}

}  // namespace bv
