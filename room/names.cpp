/*
 * Reads instance names by plain string tests, sorting a name into a kind and pulling the decimal
 * number off its end.
 */
#include "room/names.h"

namespace bv {

namespace {

// An empty tail is no number, and the six-digit limit keeps std::stoi below from overflowing an
// int.
bool digits(const std::string& s, size_t from) {
    if (from >= s.size() || s.size() - from > 6) return false;
    for (size_t i = from; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

}  // namespace

// The digit check runs before name[6] is read, so that character exists. "object12" gives 12;
// "object07" and "object" give -1.
int objectNumber(const std::string& name) {
    if (name.compare(0, 6, "object") != 0 || !digits(name, 6) || name[6] == '0') return -1;
    return std::stoi(name.substr(6));
}

// N07 gives 7. A name that starts with a digit, or has anything after its digits (N2a), gives -1.
int controlNumber(const std::string& name) {
    size_t i = 0;
    while (i < name.size() && (name[i] < '0' || name[i] > '9')) ++i;
    if (i == 0 || !digits(name, i)) return -1;
    return std::stoi(name.substr(i));
}

NameKind classifyName(const std::string& name) {
    if (name == "backbtn") return NameKind::Back;
    if (name == "closeBtn1") return NameKind::Close;
    // The order is the router's: a name with both "zoom" and "main" is a close-up.
    if (name.find("zoom") != std::string::npos) return NameKind::CloseUp;
    if (name.find("main") != std::string::npos) return NameKind::Room;
    // The word may stand anywhere, but only the exact object<N> form is takeable: "myobject3" is a
    // BadObject.
    if (name.find("object") != std::string::npos)
        return objectNumber(name) > 0 ? NameKind::Object : NameKind::BadObject;
    return NameKind::Other;
}

}  // namespace bv
