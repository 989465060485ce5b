// The app's own store page, for a rating.
#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

void ShellRoot::Ratingfun1() {
    // The store page, or a word on the screen that it cannot be opened here.
    openLink(_GameUrl);
}

void ShellRoot::rFun() {
    logRatingEvent("LevelSetting");
    Ratingfun1();
}

void ShellRoot::rFun1() {
    ClickSoundFun();
    Ratingfun1();
}

}  // namespace bv
