#pragma once
// The platform's share sheet: a text and a link, no image. A finished share
// is reported to the completion handler attached at that moment, whichever
// share it belongs to.
#include <functional>
#include <string>

namespace bv {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual bool supported() const = 0;
    // An empty handler detaches.
    virtual void setOnComplete(std::function<void()> handler) = 0;
    virtual void share(const std::string& text, const std::string& link) = 0;
};

}  // namespace bv
