// The app's own store page, for a rating.
#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

void ShellRoot::Ratingfun1() {
    if (UrlOpener* u = ctx_.services.urlOpener.get(); u && !_GameUrl.empty()) u->open(_GameUrl);
}

void ShellRoot::rFun() {
    Analytics* a = ctx_.services.analytics.get();
    if (a && a->supported()) a->logEvent("RATE", {{"ITEM_ID", "LevelSetting"}, {"CONTENT_TYPE", "RATING_EVENT"}});
    Ratingfun1();
}

void ShellRoot::rFun1() {
    ClickSoundFun();
    Ratingfun1();
}

}  // namespace bv
