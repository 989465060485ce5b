// What a running level and the common UI call on the shell by name: each
// goes to the subsystem that owns it.
#include "online/online.h"
#include "shell/shell_root.h"

namespace bv {

void ShellRoot::TonewPromotion() {
    online().TonewPromotion();
}

void ShellRoot::offlineGplay_btn_clicked() {
    online().offlineGplay_btn_clicked();
}

VisualPtr ShellRoot::exitPromoLoader() {
    return online().exitPromoLoader();
}

}  // namespace bv
