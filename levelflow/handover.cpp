// What a running level and the common UI call on the shell.
#include "levelflow/levelflow.h"
#include "runtime/stage.h"
#include "shell/shell_root.h"

namespace bv {

void LevelFlow::LGlowin(const VisualPtr& clip, double x, double y,
                        std::function<void()> onComplete) {
    TweenTarget to;
    to.x = x;
    to.y = y;
    ctx_.stage.tween(clip, to, 900, token_, std::move(onComplete));
}

void LevelFlow::main_langfun() {
    if (MainRefMc) MainRefMc->gameMc().visual()->setVisible(false);
    root_.panel("languagePanel")->setVisible(true);
    root_.panel("Titlecontinue5")->setVisible(true);
}

}  // namespace bv
