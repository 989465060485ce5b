#pragma once
// Pictures of the art for people to look at, and for tests to compare: the
// pixels a tree draws inside a box, and contact sheets of many PNGs.
#include <cstdint>
#include <string>
#include <vector>

#include "render/render.h"
#include "runtime/geometry.h"
#include "runtime/visual.h"

namespace bv::test {

// The stage drawn from root, the pixels (ARGB) inside r, row by row.
std::vector<uint32_t> drawnPixels(Renderer& renderer, const Visual& root, const Rect& r);

// The PNGs side by side, `cols` to a row, each scaled down to `cellWidth`
// with its caption under it, written as one PNG; false when it cannot be.
bool writeContactSheet(const std::vector<std::string>& pngs,
                       const std::vector<std::string>& captions, const std::string& path,
                       int cols = 5, int cellWidth = 320);

}  // namespace bv::test
