#pragma once
// Reading back the pictures the tests write, to check a colour where it must be.
#include <string>

namespace bv::test {

struct Rgb {
    int r, g, b;
};

// The colour at (x, y) of a PNG file; -1s when the file cannot be read.
Rgb pixelAt(const std::string& png, int x, int y);

}  // namespace bv::test
