/*
 * Puts one library scene on the host's stage and reacts to taps on its named children. start()
 * loads the library before it asks for a class from it, then hangs tap handlers on the children it
 * finds, so a missing child just goes without its behaviour. The handlers share the tap count and
 * the language index held here.
 */
#include "app/core/demo.h"

#include "app/core/host.h"
#include "runtime/sound.h"
#include "runtime/storage.h"
#include "runtime/strings.h"

namespace bv {

Demo::Demo(Host& host) : host_(host) {}

Demo::~Demo() {
    host_.clock().cancelOwned(token_.get());
    // The tap handlers capture this object, so the scene must leave the stage with it; scene_ is
    // still null if start() failed early.
    if (scene_) scene_->removeFromParent();
}

Status Demo::start() {
    auto text =
        readTextFile(host_.options().assetsDir + "/demo/library.json", FileLimit::kSymbolLibrary);
    if (!text) return Status::fail(text.error());
    if (Status s = host_.loadLibrary("demo", text.value()); !s) return s;
    scene_ = host_.classes().getClass("DemoScene", "demo");
    if (!scene_) return Status::fail("the demo library has no DemoScene");
    host_.stage().root()->addChild(scene_);

    counter_ = Visual::make("counter");
    TextField f;
    f.style.size = 24;
    f.style.bold = true;
    f.style.color = Color{0.114, 0.137, 0.169, 1};
    f.style.align = TextAlign::Centre;
    f.style.width = 240;
    counter_->setTextField(f);
    counter_->setText("Star taps: 0");
    counter_->setPos(60, 250);
    counter_->setTakesPointer(false);
    scene_->addChild(counter_);

    if (auto spinner = scene_->child("spinner")) {
        // The raw pointer keeps the handler from owning the visual that owns the handler.
        spinner->on(EventType::Tap, "count", [this, sp = spinner.get()](Event&) {
            counter_->setText("Star taps: " + std::to_string(++taps_));
            sp->gotoAndPlay(2);  // one turn, then it rests
            host_.sound().play("click", {});
        });
    }
    if (auto door = scene_->child("door")) {
        door->on(EventType::Tap, "toggle", [this, d = door.get()](Event&) {
            // Taps during the opening are ignored, so the animation cannot restart halfway.
            if (d->isPlaying()) return;
            if (d->currentLabel() == "open") {
                d->gotoAndStop("shut");
            } else {
                d->gotoAndPlay(2);
                host_.sound().play("door", {});
            }
        });
    }
    if (auto button = scene_->child("languageButton")) {
        button->on(EventType::Tap, "next", [this](Event&) {
            // Wraps round: with three languages, index 2 leads to 0.
            setLanguage((language_ + 1) % languageIds().size());
            host_.sound().play("click", {});
        });
    }
    host_.stage().onApp(AppEvent::Deactivate, "demo", [this] { host_.sound().stopAll(); });
    return {};
}

void Demo::setLanguage(size_t index) {
    language_ = index;
    // The language id doubles as the frame label in the localised children below.
    const std::string& id = languageIds()[index];
    strings().setCurrent(id);
    // Panels switch their texts when shown; the demo switches its own.
    for (const char* name : {"title", "hint", "languageName"})
        if (auto v = scene_->child(name)) v->gotoAndStop(id);
}

}  // namespace bv
