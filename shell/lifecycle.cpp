// Going to the background and coming back, and the Back key.
#include "runtime/sound.h"
#include "shell/shell_root.h"

namespace bv {

void ShellRoot::deActivate() {
    _isAppInBackground = true;
    if (position() >= 9) {
        stopAllSounds();
        sharedobj3.put("effectsoundoff", Value(effectsoundoff));
        sharedobj3.put("bgsoundoff", Value(bgsoundoff));
        panel("pauseMc")->setVisible(false);
        panel("popupMc")->setVisible(true);
        sharedobj3.put("languge", Value(languge));
        sharedobj3.put("str3", Value(str3));
    }
    stopAllSounds();
    MainStorage();
}

void ShellRoot::Activate() { _isAppInBackground = false; }

void ShellRoot::continueFun() {
    stopAllSounds();
    if (position() >= 3) {
        panel("popupMc")->setVisible(false);
        if (bgsoundoff) bgSoundFun();
    }
}

void ShellRoot::buttonPressed() {}

}  // namespace bv
