// Named assets of the shell's class space, effect sounds and the two music tracks.
#include "runtime/sound.h"
#include "runtime/symbols.h"
#include "shell/shell_root.h"

namespace bv {

VisualPtr ShellRoot::getClass(const std::string& name) {
    return ctx_.classes.getClass(name);
}

void ShellRoot::stopAllSounds() {
    ctx_.sound.stopAll();
}

void ShellRoot::Playsound(const std::string& name) {
    if (!effectsoundoff) return;
    if (!ctx_.sound.has(name)) return;  // an unknown name ends the step quietly
    PlayOptions once;
    ctx_.sound.play(name, once);
}

void ShellRoot::ClickSoundFun() {
    Playsound("clickingSnd");
}

void ShellRoot::coinSound() {
    Playsound("coinsnd1");
}

// Every music start silences everything first, so the two tracks never overlap.
void ShellRoot::bgSoundFun() {
    stopAllSounds();
    if (!bgsoundoff) {
        ctx_.sound.stop(mySoundChanel);
        return;
    }
    if (!ctx_.sound.has("bgSnd")) return;
    PlayOptions endless;
    endless.loops = -1;
    endless.volume = 0.3;
    mySoundChanel = ctx_.sound.play("bgSnd", endless);
    mySoundTransform = 0.3;
}

void ShellRoot::bgSoundFunCong() {
    stopAllSounds();
    if (!bgsoundoff) {
        ctx_.sound.stop(mySoundChanel2);
        return;
    }
    if (!ctx_.sound.has("congg_1")) return;
    PlayOptions endless;
    endless.loops = -1;
    endless.volume = 0.5;
    mySoundChanel2 = ctx_.sound.play("congg_1", endless);
    mySoundTransform2 = 0.5;
}

}  // namespace bv
