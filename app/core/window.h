#pragma once
#include "runtime/result.h"

namespace bv {

class Host;

// Runs the game in an SDL window until it is closed. The 1280 x 720 stage is
// stretched to fill the window in both directions. Fails (without touching
// the host) when no window can be opened.
Status runWindow(Host& host);

}  // namespace bv
