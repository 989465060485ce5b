/*
 * Spends spare frame time on work the game would otherwise do at a worse moment. run() goes in
 * order of urgency: level load, requests for pictures, sounds, text layout, then the window's own
 * drawing, stopping at the deadline. The finders take a flag: with true they queue work and mark
 * it as asked for, with false they just tell pending() whether there is some. Those marks keep the
 * same work from being queued again every frame.
 */
#include "app/core/preparation.h"

#include <cstdio>

#include "app/core/host.h"
#include "levelflow/levelflow.h"
#include "render/render.h"
#include "room/room_runtime.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"
#include "runtime/text.h"
#include "shell/shell_root.h"

namespace bv {

Preparation::Preparation(Host& host, Renderer& window) : host_(host), window_(window) {}

bool Preparation::lookAhead(bool ask) {
    ShellRoot* shell = host_.shell();
    if (!shell) return false;
    bool asked = false;
    VisualPtr view = host_.stage().root()->child("shell");
    if (!shellAsked_ && view) {
        // Each of the shell's screens stands on a backdrop of its own.
        asked = true;
        if (ask) {
            shellAsked_ = true;
            auto symbol = host_.classes().symbol("ShellRoot");
            for (const Placement& p : symbol ? symbol->children : std::vector<Placement>{}) {
                // Named placements are skipped; the unnamed ones with a symbol are the backdrops.
                if (!p.symbol || !p.name.empty()) continue;
                VisualPtr v = host_.classes().getClass(p.symbolName);
                if (!v) continue;
                // The copy takes the pose of the placement's first keyframe, so that it is drawn
                // ahead at the scale and rotation it starts with.
                const Keyframe& k = p.keys.front();
                v->setPos(k.x, k.y);
                v->setScaleXY(k.sx, k.sy);
                v->setRotation(k.rotation);
                v->setAlpha(k.alpha);
                window_.ahead(v, *view);
            }
        }
    }
    RoomRuntime* room = host_.room();
    // A new room or a new scene within it counts as a change. scene_ is weak, so a scene that has
    // been destroyed reads as null and cannot pass for a new one at the same address.
    if (room && room->sceneLayer() && (room != room_ || scene_.lock() != room->sceneVisual())) {
        asked = true;
        if (ask) {
            room_ = room;
            scene_ = room->sceneVisual();
            for (const VisualPtr& v : room->scenesAhead()) window_.ahead(v, *room->sceneLayer());
        }
    }
    // Forgets the room once it is gone, since a later one could be allocated at the same address.
    if (!room) room_ = nullptr;
    return asked;
}

bool Preparation::findTexts(bool ask) {
    const std::string language = strings().current();
    bool found = false;
    for (const std::string& id : host_.classes().libraryIds()) {
        // Keyed by library and language, so a language change queues a library's texts once more.
        if (textsOf_.count({id, language})) continue;
        found = true;
        if (!ask) break;
        textsOf_.insert({id, language});
        for (const auto& symbol : host_.classes().symbolsOf(id)) {
            // A localised text shows the picture of its language only.
            int only = symbol->variants ? symbol->variantFrame(language) : 0;
            for (const RangedShape& rs : symbol->shapes) {
                const Shape& sh = rs.shape;
                if (sh.kind != Shape::Kind::Text || (only && (only < rs.from || only > rs.to)))
                    continue;
                std::string lang = symbol->variants ? symbol->labelAt(only) : language;
                std::string text = sh.textKey.empty() ? sh.text : strings().get(sh.textKey, lang);
                if (!text.empty()) texts_.push_back({text, sh.style});
            }
            if (symbol->field && !symbol->field->text.empty())
                texts_.push_back({symbol->field->text, symbol->field->style});
        }
    }
    return found;
}

std::string Preparation::levelToLoad() {
    ShellRoot* shell = host_.shell();
    if (!shell || shell->levelFlow().levelAttached() || shell->positionLabel() != "game page")
        return "";
    // Levels count from 1 to offlinecount inclusive; level 3 gives "/level03" and level 12
    // "/level12".
    if (shell->ssst < 1 || shell->ssst > shell->levelFlow().offlinecount) return "";
    char dir[32];
    std::snprintf(dir, sizeof dir, "/level%02d", int(shell->ssst));
    return host_.levelsDirectory() + dir;
}

bool Preparation::run(Time deadline) {
    if (!host_.started()) return false;
    auto more = [deadline] { return std::chrono::steady_clock::now() < deadline; };
    // The level first: its load ends the page's animation, at a set time.
    std::string level = levelToLoad();
    if (level.empty()) {
        host_.dropAhead();
    } else {
        host_.loadAhead(level);
        // The time is checked before each piece. With 12 ms left, a piece that takes 4 ms leaves
        // 8, under kLoadPiece, and no other starts.
        while (deadline - std::chrono::steady_clock::now() >= kLoadPiece && host_.stepAhead()) {
        }
    }
    lookAhead(true);
    // Sounds first: a track not made stalls its first play longest.
    if (host_.sound().prepare(more)) return true;
    findTexts(true);
    while (!texts_.empty() && more()) {
        measureText(texts_.front().first, texts_.front().second);
        texts_.pop_front();
    }
    if (!texts_.empty()) return true;
    window_.prepare(more);
    return pending();
}

bool Preparation::pending() {
    if (!host_.started()) return false;
    std::string level = levelToLoad();
    // Differs both when a load should begin and when one begun for a page since left should be
    // dropped.
    if (level != host_.loadingAhead()) return true;
    return host_.aheadLeft() || host_.sound().preparing() || !texts_.empty() ||
           window_.preparing() || lookAhead(false) || findTexts(false);
}

}  // namespace bv
