// The sparkle: a short animation played once over the screen when the
// new-game promotion popup is dismissed; it takes itself away at its end.
#include "economy/economy.h"
#include "shell/shell_root.h"

namespace bv {

void Economy::glitterFun() {
    // One sparkle at a time: a new one replaces one still playing.
    if (glitter_mc) glitter_mc->removeFromParent();
    glitter_mc = root_.getClass("glitter");
    if (!glitter_mc) return;
    glitter_mc->setName("glitter_mc");
    VisualPtr layer = root_.panel("GL");
    layer->setVisible(true);
    layer->addChild(glitter_mc);
    VisualPtr mc = glitter_mc->child("mc");
    if (!mc) return;
    mc->addFrameScript("a1", [this](Visual&) { glitterFun1(); });
    mc->addFrameScript("a2", [this](Visual&) { glitterFun2(); });
}

void Economy::glitterFun1() {
    if (!glitter_mc) return;
    glitter_mc->setVisible(true);
    // It plays on from here, its first picture of sparkle.
    if (VisualPtr mc = glitter_mc->child("mc")) mc->play();
}

void Economy::glitterFun2() {
    VisualPtr sparkle = std::move(glitter_mc);
    glitter_mc.reset();
    if (!sparkle) return;
    if (VisualPtr mc = sparkle->child("mc")) mc->stop();
    sparkle->setVisible(false);
    sparkle->removeFromParent();
    // Its animation is still running this script: let it go a turn later.
    ctx_.clock.after(0, token_, [sparkle] {});
    if (root_.positionLabel() == "gameselection")
        if (VisualPtr exm = root_.panel("news_btn")->child("exm")) exm->setVisible(true);
}

}  // namespace bv
