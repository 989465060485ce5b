#pragma once
// What an instance name means to the room. The tap router, the loader's
// content checks, the hint display and the headless runner all read names
// through these two functions, so a name means one thing everywhere.
//
//   backbtn        the close-up's way back
//   closeBtn1      leaves an inner view
//   ...zoom...     a close-up button (the scene of that name)
//   ...main...     a room button (the scene of that name)
//   object<N>      a loose object to take (N a decimal number)
#include <string>

namespace bv {

enum class NameKind { Other, Back, Close, CloseUp, Room, Object, BadObject };

NameKind classifyName(const std::string& name);

// N of "object<N>" (no sign, no leading zero, at most six digits); -1 otherwise.
int objectNumber(const std::string& name);

// The number a control stands for: the digits that end its name after its
// leading letters (N6 is 6, N10 is 10, N23 is 23); -1 when it has none.
int controlNumber(const std::string& name);

}  // namespace bv
