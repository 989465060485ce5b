// The app's own store page, for a rating.
#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

void ShellRoot::Ratingfun1() {
    if (UrlOpener* u = ctx_.services.urlOpener.get(); u && !_GameUrl.empty()) u->open(_GameUrl);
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
