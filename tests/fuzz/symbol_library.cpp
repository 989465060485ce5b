// A symbol library from outside (a level module's library.json): its shapes,
// timelines and sound recipes. Any text must load or be refused with a
// reason; what loads must make its visuals, play their timelines and
// synthesise its sounds without a crash, a leak or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/clock.h"
#include "runtime/stage.h"
#include "runtime/symbols.h"
#include "runtime/synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = bv::parseJson(text);
    if (!parsed) return 0;
    bv::Clock clock;
    bv::Stage stage(clock);
    bv::ClassSpace classes;
    if (!classes.loadLibrary("fuzz", parsed.value())) return 0;
    bv::Value symbols = parsed->get("symbols");
    if (symbols.isMap()) {
        int made = 0;
        for (const auto& [name, def] : *symbols.map()) {
            if (++made > 64) break;
            bv::VisualPtr v = classes.getClass(name);
            if (!v) continue;
            stage.root()->addChild(v);
            (void)v->bounds();
            v->gotoAndPlay(1);
        }
        // Some pictures of every timeline, as the stage plays them.
        clock.advance(400);
        for (const auto& child : stage.root()->children()) {
            child->gotoAndStop(child->totalFrames());
            (void)child->bounds();
        }
    }
    int sounds = 0;
    for (const auto& name : classes.soundNames("fuzz")) {
        if (++sounds > 8) break;
        (void)bv::synthesize(classes.soundRecipe(name));
    }
    stage.root()->removeAllChildren();
    return 0;
}
