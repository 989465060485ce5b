#include "app/core/preparation.h"

#include "app/core/host.h"
#include "render/render.h"
#include "runtime/sound.h"

namespace bv {

Preparation::Preparation(Host& host, Renderer& window) : host_(host), window_(window) {}

bool Preparation::run(Time deadline) {
    if (!host_.started()) return false;
    auto more = [deadline] { return std::chrono::steady_clock::now() < deadline; };
    host_.sound().prepare(more);
    return pending();
}

bool Preparation::pending() const {
    return host_.started() && host_.sound().preparing();
}

}  // namespace bv
