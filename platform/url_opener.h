#pragma once
// Opens a link in the browser, the store app or the mail app. The game does
// not learn what the player did there.
#include <string>

namespace bv {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the link was refused or could not be handed on.
    virtual bool open(const std::string& url) = 0;
};

}  // namespace bv
